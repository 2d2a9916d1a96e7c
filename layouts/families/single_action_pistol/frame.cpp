// The template's still parts on the frame, as the frame-lever hammer pistols' stand (the frame
// that carries the accessories, the grip, its screw and the accessory mounter), and its order.
#include "layouts/families/single_action_pistol/single_action_pistol.hpp"

namespace layouts {

void browninghpFrame(SingleActionPistol& g) {
    PartSpec& frame = g.body.at("receiverlower");
    frame.at = {75, 48, std::nullopt};
    frame.info = partInfo("フレーム", "Frame", -250, -140, true);
    // The grip panels stand where the frame puts them, whatever the fitted grip's offsets.
    PartSpec& grip = g.body.at("grip");
    grip.at = {270, 67, std::nullopt};
    grip.info = partInfo("グリップ", "Grip", 30, -70, true);
    PartSpec& screw = g.body.at("gripscrew");
    screw.at = {321, 68, std::nullopt};
    screw.info = partInfo("留めビス", "Screw", 0, 20, true);
}

void browninghpAccessories(SingleActionPistol& g) {
    PartSpec& mounter = g.body.at("mounter");
    mounter.at = {-35, -173, std::nullopt};
    mounter.info = partInfo("アクセサリーマウンター", "Accessory mounter", 60, -100, true);
}

RestackOrder browninghpOrder() {
    RestackOrder o;
    o.push_back(raise("bolt"));
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"barrel", "barrel_center"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "magazineGroup", "hammer", "trigger", "trigger_center",
                 "triggerGroup", "cockhandle"});
    o.push_back(withLayers("cocker"));
    raiseAll(o, {"frontsight", "rearsight", "cockerGroup"});
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"magazinecatch", "boltstop", "selector"});
    o.push_back(withLayers("grip"));
    raiseAll(o, {"gripscrew", "mounter"});
    return o;
}

}  // namespace layouts
