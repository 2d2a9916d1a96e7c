// The places and stops that the members of the apx series give against their template: the
// slide's travel, the bore line and the trigger with its blade.
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

void setApxSlideTravel(SlidePistol& g, const ApxSlideTravel& s) {
    g.bolt.at = {s.x, s.y, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = s.end;
    t.stop_x = s.stop;
    t.extract_x = t.insert_x = s.extractInsert;
}

void setApxBore(SlidePistol& g, const ApxBore& b) {
    g.barrel.at = {b.barrelX, b.barrelY, std::nullopt};
    g.barrel.points.insert_x = b.insertX;
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = b.boreY;
}

void setApxTrigger(SlidePistol& g, const ApxTrigger& p) {
    g.trigger.at = {p.x, p.y, std::nullopt};
    g.blade.dx = p.bladeDx;
    g.blade.dy = p.bladeDy;
    g.blade.anchor = p.bladeAnchor;
    g.blade.safety.end_degree = p.bladeEnd;
    g.blade.group.ready_degree = p.ready;
    g.blade.group.fire_degree = p.fire;
    g.blade.group.end_degree = p.end;
}

}  // namespace layouts
