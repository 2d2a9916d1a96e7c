// The template's still body: the upper receiver with its top rail, the inner and lower
// receivers, the accessory mounter, the side and bottom rails, the handguard and the grip.
#include "layouts/families/apc9/apc9.hpp"

namespace layouts {

// The handguard, grip, lower receiver and side rail pass through movedByItem; the other pieces
// keep the places given here.
void apc9Body(Apc9Gun& g) {
    PartSpec upper =
        framePart("receiverupper", -160, -115, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 130, -30, true), true);
    // Side, from, to and offset: the rail spans 467, from -220 to 247.
    upper.rails = host::Strings{"top,-220,247,-51"};

    PartSpec mounter =
        framePart("mounter", -82, -120, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 0, 0, false));
    // The place is the middle of the bottom edge, so a taller mounter grows upwards and its foot
    // stays at -120.
    mounter.anchor = engine::Point{0.5, 1};

    PartSpec handguard =
        movedByItem(framePart("handguard", -362, -107, Finish::OptionThenShadow,
                              partInfo("ハンドガード", "Handguard", -40, -40, true), true));
    // Hung by its centre, so a handguard of another size spreads evenly about its place; a new
    // anchor needs new coordinates too.
    handguard.anchor = engine::Point{0.5, 0.5};
    handguard.touch = "handguard";

    PartSpec grip = movedByItem(framePart("grip", 54, 40, Finish::ShadowOnly,
                                          partInfo("グリップ", "Grip", 10, 0, true), true));
    grip.touch = "grip";

    // Replaces the whole map with copies of the specs above, so a member's own changes to the body
    // must come after this call. The order of entries here has no effect on drawing, since the map
    // sorts by key and the restack order decides what lies on top.
    g.body = {
        {"receiverupper", upper},
        {"receiverinner", framePart("receiverinner", -150, -83, Finish::Neither,
                                    partInfo("インナーレシーバー", "Inner receiver", 0, 0, false))},
        {"receiverlower",
         movedByItem(framePart("receiverlower", -66, -30, Finish::ShadowOnly,
                               partInfo("ロワーレシーバー", "Lower receiver", -40, -20, true),
                               true))},
        {"mounter", mounter},
        {"siderail", movedByItem(framePart("siderail", -326, -97, Finish::OptionOnly,
                                           partInfo("サイドレイル", "Side rail", 50, -20, true)))},
        {"bottomrail", framePart("bottomrail", -327, -71, Finish::ShadowThenOption,
                                 partInfo("ボトムレイル", "Bottom rail", 0, 40, true))},
        {"handguard", handguard},
        {"grip", grip},
    };

    // Names a category from the map above, so the two spellings must agree.
    g.accessory.mountCategory = "handguard";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);
}

}  // namespace layouts
