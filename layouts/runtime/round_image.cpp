/*
 * Makes round sprites: the first is loaded through the host from the gun's own sheet, and further
 * ones reuse that sheet.
 */
#include "layouts/runtime/round_image.hpp"

#include "layouts/runtime/build.hpp"

namespace layouts {

std::shared_ptr<engine::Sprite> roundImage(Build& b, const std::string& gun_id, int ammo_no,
                                           double width, double height) {
    return roundImage(b.host, gun_id, ammo_no, width, height);
}

std::shared_ptr<engine::Sprite> roundImage(host::Host& host, const std::string& gun_id, int ammo_no,
                                           double width, double height) {
    host::AmmoImageOptions o;
    o.ammo_no = ammo_no;
    o.width = width;
    o.height = height;
    o.numFrames = 2;
    o.sheetContentWidth = width;
    // Two frames stand one above the other, so a round 20 high needs 40 of sheet height.
    o.sheetContentHeight = 2 * height;
    return host.utools.loadAmmoImage("materials/" + gun_id + "/images/ammos.png", o);
}

std::shared_ptr<engine::Sprite> roundLike(const engine::Sprite& round) {
    // Only the sheet is taken over: the new sprite gets no animation sequences, even if the given
    // round has some.
    return std::make_shared<engine::Sprite>(round.sheet(), std::vector<engine::SpriteSequence>{});
}

}  // namespace layouts
