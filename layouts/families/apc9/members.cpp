// What the moved, suppressed and short members of the line share over the template.
#include "layouts/families/apc9/apc9.hpp"

namespace layouts {

void shiftAction(Apc9Gun& g, double dx) {
    // The cocker and the handle follow the bolt; the chamber and fire points stay.
    for (PartSpec* p : {&g.bolt, &g.boltstop, &g.hammer, &g.magazinecatch}) p->at.dx += dx;
    g.trigger.at.dx += dx;
    g.trigger.marker.x += dx;
    g.selector.at.dx += dx;
    g.magazine.dx += dx;
    g.barrel.at.dx += dx;
    g.barrel.markerDx += dx;
}

void movedBody(Apc9Gun& g) {
    g.body.at("receiverinner").at.dx = -50;
    g.body.at("receiverlower").at.dx = 4;
    g.body.at("grip").at.dx = 124;
}

void suppressedBody(Apc9Gun& g, double handguardDx, const std::string& handguardRail,
                    double handguardLabelX) {
    movedBody(g);
    g.body.at("receiverupper").at.dx = -63;
    g.body.at("receiverupper").rails = host::Strings{"top,-205,227,-51"};
    g.body.at("siderail").at = {-289, -99, std::nullopt};
    g.body.at("siderail").info->custom_offset_x = -30;
    g.body.at("bottomrail").at = {-286, -49, std::nullopt};
    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {handguardDx, -112.5, std::nullopt};
    handguard.rails = host::Strings{handguardRail};
    handguard.touch.reset();
    handguard.info->custom_offset_x = handguardLabelX;
    handguard.info->custom_offset_y = 20;
    g.restackShape.handguardUnderControls = true;
}

void shortStock(Apc9Gun& g) {
    apc9TelescopicStock(g);
    g.restackShape.stockOverBodyFor = {"stock04", "stock01"};
    g.restackShape.stockOverBodyWithoutRecord = true;
    // Any stock that gives both item offsets has them taken off the label's offsets.
    g.offsetRules = {{"stock",
                      180,
                      0,
                      {{{}, std::nullopt, std::nullopt}},
                      false,
                      {},
                      OffsetRule::LessItemOffsets::Both}};
}

}  // namespace layouts
