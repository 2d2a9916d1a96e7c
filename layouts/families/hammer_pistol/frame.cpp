// The template's still parts on the frame: the frame that carries the accessories, the grip
// and its screw.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"

namespace layouts {

void cz75bFrame(HammerPistol& g) {
    g.body["receiverlower"] = framePart("receiverlower", 101, 16, Finish::OptionThenShadow,
                                        partInfo("フレーム", "Frame", -320, -100, true), true);
    g.body["grip"] = framePart("grip", 285, 52, Finish::Neither,
                               partInfo("グリップ", "Grip", -15, 30, true), true);
    g.body["gripscrew"] = framePart("gripscrew", 349, 52, Finish::Neither,
                                    partInfo("留めビス", "Screw", 40, 0, true));
}

}  // namespace layouts
