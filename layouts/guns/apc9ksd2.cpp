// apc9ksd2: the short suppressed model: the short model's action, barrel and stock rules, the
// suppressed model's body with a shorter railed handguard, and a slimmer butt whose lever
// stands one nearer.
#include "layouts/families/apc9/apc9.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

Apc9Gun apc9ksd2() {
    Apc9Gun g = apc9();
    g.gun_id = "apc9ksd2";
    shiftAction(g, 70);
    suppressedBody(g, -266, "top,-77,-3,-54", 40);

    shortStock(g);
    host::StockParams& s = g.stock;
    s.butt_sprite_width = 441;
    s.butt_sprite_height = 176;
    s.butt_offsetY = 23;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 410;
    s.butt_touch_offsetY = 0;
    s.butt_shadow_sprite_width = 243;
    s.butt_shadow_sprite_height = 114;
    s.lever_offsetX = 33;
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("apc9ksd2", "apc9", [] { return apc9Layout(apc9ksd2()); });

}  // namespace layouts
