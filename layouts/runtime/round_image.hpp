// The round images every magazine, cylinder and cartridge pool is made of.
#pragma once

#include <memory>
#include <string>

#include "engine/sprite.hpp"

namespace host {
class Host;
}

namespace layouts {

struct Build;

// Round `ammo_no` from the gun's two-frame round sheet, one frame above the other: frame 1 the
// live round, frame 2 its empty case.
std::shared_ptr<engine::Sprite> roundImage(host::Host& host, const std::string& gun_id, int ammo_no,
                                           double width, double height);
std::shared_ptr<engine::Sprite> roundImage(Build& b, const std::string& gun_id, int ammo_no,
                                           double width, double height);
// Another round of the same picture as `round`, on the sheet it is drawn from: a column of
// rounds looks its sheet up once, not once a round.
std::shared_ptr<engine::Sprite> roundLike(const engine::Sprite& round);

}  // namespace layouts
