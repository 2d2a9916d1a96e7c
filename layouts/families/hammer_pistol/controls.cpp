// The template's controls on the frame: the safety lever between fire and safe, the push catch
// and the slide stop.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

void cz75bControls(HammerPistol& g) {
    g.selector.anchor = {0.75, 0.5};
    g.selector.at = {270, -170, std::nullopt};
    g.selector.startNo = 1;
    g.selector.isBody = false;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = 1;
    sel.move_speed = 1;
    sel.is_burst_continue = false;
    // The lever goes on safe only over a hammer at full cock, and only with the slide home.
    sel.denyCockedFull = true;
    sel.denyCockedHalf = true;
    sel.denyBoltReady = true;
    sel.positions = {frameLeverPosition(0, false, 1, "single"),
                     frameLeverPosition(20, true, 0, std::nullopt)};
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 50, true, -50, -10);

    g.magazinecatch = partAt("magazinecatch", 156, -39);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true, -4, -1);

    g.boltstop = turningStop(56, -183, -7);
    g.boltstop.anchor = engine::Point{0.17, 0.57};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 30, 30, true);
}

}  // namespace layouts
