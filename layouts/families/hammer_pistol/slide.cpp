// The template's slide assembly: the carrier with its travel, the slide group and its touch
// zone, the sights, and the barrel group that tilts as the slide runs back.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/runtime/pistol_slide.hpp"

namespace layouts {

PartSpec slideRider(const char* category, double dx, double dy, host::PartInfo info) {
    PartSpec s = partAt(category, dx, dy);
    s.at.from = "cocker";
    s.id = category;
    s.info = std::move(info);
    s.isBody = false;
    s.container = "cockerGroup";
    s.shadowContainer = "cockShadowGroup";
    return s;
}

void cz75bSlideAndBarrel(HammerPistol& g) {
    // The carrier: every stop of the slide is a distance behind its closed place.
    g.bolt = pistolCarrier(-40, -198,
                           {.barrelEnd = 100,
                            .barrelEndDegree = 0.5,
                            .extract = 170,
                            .insert = 170,
                            .stop = 175,
                            .end = 183,
                            .insertingDonePer = 0.9,
                            .closeSpeed = 160});

    g.slide.groupOffsetX = 388;
    g.slide.groupOffsetY = 73;
    g.slide.info = partInfo("スライド", "Slide", -70, -10, true, 0, -30);

    g.cockhandle = pistolSlideTouchZone(700, 130, {1, 1, 0, 0.01f});

    g.body["frontsight"] = slideSight("frontsight", -368, -263,
                                      partInfo("フロントサイト", "Front sight", 40, 50, true));
    g.body["rearsight"] =
        slideSight("rearsight", 245, -264, partInfo("リアサイト", "Rear sight", 20, 15, true));

    g.barrel = pistolBarrel(
        90, -205,
        {.insertX = 20, .insertY = -223, .fireX = -430, .fireY = -220, .suppressedTrimY = -20},
        partInfo("バレル", "Barrel", -460, 90, true));
    g.barrel.patterns = false;

    g.muzzle = pistolMuzzle(-222, partInfo("サプレッサー", "Suppressor", -60, 10, true));
}

}  // namespace layouts
