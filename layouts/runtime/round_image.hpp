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

}  // namespace layouts
