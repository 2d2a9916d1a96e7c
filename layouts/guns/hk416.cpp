// hk416: the first rifle of the line. Against the template: no side rail, a trigger guard and
// lower receiver drawn higher, a lever that turns a quarter turn per position, a shorter top
// rail, a larger bolt stop, the grip lower and further back, and the magazine seated higher.
#include "layouts/families/hk416/hk416.hpp"

#include "layouts/registry.hpp"

namespace layouts {

namespace {

Hk416Rifle hk416() {
    Hk416Rifle g = hk416a7();
    g.gun_id = "hk416";
    dropCategories(g, {"siderail"});
    g.triggerguard.at.dy = -9;
    quarterTurnSelector(g);
    g.selector.at = {229, -9, std::nullopt};
    g.receiverupper.rails = host::Strings{"top,-121,95,-40"};
    g.receiverlower.at = {172, -9, std::nullopt};
    g.magazinecatch.info->hint_offset_x = 10;
    g.magazinecatch.info->hint_offset_y = 40;
    largeBoltStop(g, 144, -32);
    g.grip.at = {212, 10, std::nullopt};
    g.magazine.dy = -44;
    hk416Fore(g);
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("hk416", "upper_lower_receiver", [] { return hk416Layout(hk416()); });

}  // namespace layouts
