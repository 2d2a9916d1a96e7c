#include "app/gun_placement.hpp"

#include <algorithm>
#include <set>

#include "host/actions/pose_keeper.hpp"
#include "host/host.hpp"

namespace app {

engine::Bounds gunArea(double contentWidth, double contentHeight) {
    engine::Bounds area;
    area.add(engine::Point{kGunMargin, kStatusLineBottom + kGunMargin});
    area.add(
        engine::Point{contentWidth - kGunMargin, contentHeight - kButtonRowHeight - kGunMargin});
    return area;
}

GunRoom gunRoom(host::Host& host) {
    GunRoom room;
    engine::Bounds& reach = room.body;
    if (!host.gunGlobal) return room;
    // The parts and their shadows; the effects' layers stay out: the flash and the smoke show
    // for a moment off the muzzle, and the gun is fitted and centred by its own body.
    const engine::Group* measured[] = {host.gunShadow.get(), host.gunMain.get()};
    // Nor do the rounds on their way in or out: where one lies depends on what was done last.
    std::set<const engine::DisplayObject*> passing;
    for (const auto& g : host.removeAmmoGroup) passing.insert(g.get());
    for (const char* list : {"insert_ammo", "remove_ammo"})
        for (const auto& o : host.parts.list(list)) passing.insert(o.get());
    // The shadows are tied to their parts each frame: in a pose they are brought along first.
    engine::DisplayObject* flash = host.parts.get("fireflash");
    auto measure = [&] {
        if (flash && host.actions.mechanism.placeFlash())
            room.flash.add(flash->boundsIn(host.gunGlobal.get()));
        host.syncShadows();
        for (const engine::Group* layer : measured) {
            if (!layer) continue;
            const engine::Transform t = layer->localTransform();
            for (size_t i = 0; i < layer->numChildren(); ++i) {
                const engine::DisplayObject& o = *layer->child(i);
                if (o.outsideBounds || passing.count(&o)) continue;
                reach.add((t * o.localTransform()).apply(o.localBounds()));
            }
        }
    };
    {
        // The magazine is measured in place: one dropped or on its way is put home for it.
        host::PoseKeeper kept;
        kept.keep(flash);
        if (engine::Group* mag = host.magazineGroup.get(); mag && mag->pivot) {
            kept.keep(mag);
            mag->x = mag->pivot->x;
            mag->y = mag->pivot->y;
            mag->rotation = 0;
        }
        host::FamilyMechanism* family = host.actions.family.get();
        host.actions.misc.eachPose([&] {
            host.actions.mechanism.eachPose(
                [&] { family ? family->eachPose(measure) : measure(); });
        });
    }
    host.syncShadows();
    return room;
}

namespace {

// How far to move [lo, hi] to bring it inside [from, to] (centred where it is longer).
double shiftInto(double lo, double hi, double from, double to) {
    if (hi - lo > to - from) return (from + to) / 2 - (lo + hi) / 2;
    if (lo < from) return from - lo;
    if (hi > to) return to - hi;
    return 0;
}

}  // namespace

GunPlacement fitReach(const engine::Bounds& reach, const engine::Bounds& flash, engine::Point pivot,
                      const engine::Bounds& area) {
    GunPlacement p;
    if (reach.empty() || area.empty()) return p;
    engine::Bounds whole = reach;
    whole.add(flash);
    p.scale = kMaxGunScale;
    if (whole.width() > 0) p.scale = std::min(p.scale, area.width() / whole.width());
    if (whole.height() > 0) p.scale = std::min(p.scale, area.height() / whole.height());
    // gunGlobal draws its own point q at (x, y) + scale * (q - pivot): the reach's middle goes
    // to the area's middle, then over as far as the flash needs to stay inside too.
    auto drawnX = [&](double q) { return p.x + p.scale * (q - pivot.x); };
    auto drawnY = [&](double q) { return p.y + p.scale * (q - pivot.y); };
    p.x = (area.xMin + area.xMax) / 2 - p.scale * ((reach.xMin + reach.xMax) / 2 - pivot.x);
    p.y = (area.yMin + area.yMax) / 2 - p.scale * ((reach.yMin + reach.yMax) / 2 - pivot.y);
    p.x += shiftInto(drawnX(whole.xMin), drawnX(whole.xMax), area.xMin, area.xMax);
    p.y += shiftInto(drawnY(whole.yMin), drawnY(whole.yMax), area.yMin, area.yMax);
    return p;
}

GunPlacement placementFor(host::Host& host, const engine::Bounds& area) {
    if (!host.gunGlobal) return {};
    const GunRoom room = gunRoom(host);
    return fitReach(room.body, room.flash, host.gunGlobal->pivotPoint(), area);
}

GunPlacement placeGun(host::Host& host, const engine::Bounds& area) {
    GunPlacement p = placementFor(host, area);
    if (!host.gunGlobal) return p;
    engine::Group& gun = *host.gunGlobal;
    host::PartRecord& rec = host::record(gun);
    gun.x += p.x - rec.org_x.value_or(gun.x);
    gun.y += p.y - rec.org_y.value_or(gun.y);
    gun.xScale = gun.yScale = p.scale;
    rec.org_x = p.x;
    rec.org_y = p.y;
    return p;
}

}  // namespace app
