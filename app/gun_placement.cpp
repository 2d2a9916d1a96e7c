#include "app/gun_placement.hpp"

#include <algorithm>
#include <set>

#include "engine/stage.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/host.hpp"
#include "host/stand_ins/magazine_fit.hpp"

namespace app {

engine::Bounds gunArea(double contentWidth, double contentHeight) {
    engine::Bounds area;
    area.add(engine::Point{kGunMargin, kStatusLineBottom + kGunMargin});
    area.add(
        engine::Point{contentWidth - kGunMargin, contentHeight - kButtonRowHeight - kGunMargin});
    return area;
}

engine::Bounds gunArea(const engine::Stage& stage) {
    return gunArea(stage.contentWidth(), stage.contentHeight());
}

namespace {

// Holds the drawn parts as they stand while it lives, and lets them settle once when it goes
// (unless they were held already, as while a gun is built).
class StandInsStill {
  public:
    explicit StandInsStill(host::Utools& utools)
        : utools_(utools), heldAlready_(utools.standInsHeld()) {
        utools_.holdStandIns();
    }
    StandInsStill(const StandInsStill&) = delete;
    StandInsStill& operator=(const StandInsStill&) = delete;
    ~StandInsStill() {
        if (!heldAlready_) utools_.letStandInsSettle();
    }

  private:
    host::Utools& utools_;
    bool heldAlready_;
};

}  // namespace

engine::Bounds gunRoom(host::Host& host) {
    engine::Bounds reach;
    if (!host.gunGlobal) return reach;
    // The parts and their shadows; the effects' layers stay out: the flash and the smoke show
    // for a moment off the muzzle, and the gun is fitted and centred by its own body.
    const engine::Group* measured[] = {host.gunShadow.get(), host.gunMain.get()};
    // Nor do the rounds on their way in or out: where one lies depends on what was done last.
    std::set<const engine::DisplayObject*> passing;
    for (const auto& g : host.removeAmmoGroup) passing.insert(g.get());
    for (const char* list : {"insert_ammo", "remove_ammo"})
        for (const auto& o : host.parts.list(list)) passing.insert(o.get());
    // The magazine built out of the gun: the build makes a round for each unit of the fitted
    // magazine's capacity, and none where it left the magazine out.
    const engine::Group* seatedOut = nullptr;
    if (const engine::Group* mag = host.magazineGroup.get();
        mag && host.gunMain && mag->parent() == host.gunMain.get() &&
        host.parts.list("magazine_ammo").empty())
        seatedOut = mag;
    // The shadows are tied to their parts each frame: in a pose they are brought along first.
    auto measure = [&] {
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
        // What is drawn out past its box is measured as drawn, so that the gun is fitted with
        // all of it in its area: a muzzle device drawn out ahead of its box, and a base pad hung
        // beneath its magazine's foot, measured with the magazine home, shown or not, so that
        // the gun stands where it stood with its magazine taken out.
        const auto drawnOut = [&](const engine::Image& part) {
            engine::Transform t = part.localTransform() * part.posing();
            for (const engine::Group* g = part.parent(); g && g != host.gunGlobal.get();
                 g = g->parent())
                t = g->localTransform() * t;
            reach.add(t.apply(part.localBounds()));
        };
        for (const engine::Image* device : host.utools.devicesDrawnOut())
            if (device->isShown()) drawnOut(*device);
        for (const engine::Image* pad : host.utools.padsHung()) drawnOut(*pad);
        // A magazine built out of the gun has no rounds made for it: the column it holds seated
        // full is measured in their place, so the gun built with its magazine out stands where
        // it stood with the magazine taken out.
        if (seatedOut)
            for (const host::ColumnRound& r : host::roundsAt(host.seatedColumn))
                reach.add((host.gunMain->localTransform() * seatedOut->localTransform() * r.toGroup)
                              .apply(r.box));
    };
    {
        // The poses are only measured: the drawn parts are not settled in each pose on the way,
        // but at most once after, in the pose the gun is given back in, so that what the gun at
        // rest shows is what its rest pose draws, whatever was measured last.
        const StandInsStill still(host.utools);
        // The magazine is measured in place: one dropped or on its way is put home for it.
        host::PoseKeeper kept;
        if (engine::Group* mag = host.magazineGroup.get(); mag && mag->pivot) {
            kept.keep(mag);
            // A base pad drawn apart from the group stands with it there, shown as it was.
            engine::DisplayObject* pad = host.parts.get("magazine_bumper");
            kept.keep(pad);
            const bool padShown = pad && pad->isVisible;
            mag->x = mag->pivot->x;
            mag->y = mag->pivot->y;
            mag->rotation = 0;
            host.actions.mechanism.placeBumper();
            if (pad) pad->isVisible = padShown;
        }
        host::FamilyMechanism* family = host.actions.family.get();
        host.actions.misc.eachPose([&] {
            host.actions.mechanism.eachPose([&] {
                family ? family->eachPose(measure) : host.actions.stockTravel.eachPose(measure);
            });
        });
    }
    host.syncShadows();
    return reach;
}

GunPlacement fitReach(const engine::Bounds& reach, engine::Point pivot,
                      const engine::Bounds& area) {
    GunPlacement p;
    if (reach.empty() || area.empty()) return p;
    p.scale = kMaxGunScale;
    if (reach.width() > 0) p.scale = std::min(p.scale, area.width() / reach.width());
    if (reach.height() > 0) p.scale = std::min(p.scale, area.height() / reach.height());
    // gunGlobal draws its own point q at (x, y) + scale * (q - pivot): the reach's middle goes
    // to the area's middle.
    p.x = (area.xMin + area.xMax) / 2 - p.scale * ((reach.xMin + reach.xMax) / 2 - pivot.x);
    p.y = (area.yMin + area.yMax) / 2 - p.scale * ((reach.yMin + reach.yMax) / 2 - pivot.y);
    return p;
}

GunPlacement placementFor(host::Host& host, const engine::Bounds& area) {
    if (!host.gunGlobal) return {};
    return fitReach(gunRoom(host), host.gunGlobal->pivotPoint(), area);
}

void standGunAt(host::Host& host, const GunPlacement& p) {
    if (!host.gunGlobal) return;
    engine::Group& gun = *host.gunGlobal;
    host::PartRecord& rec = host::record(gun);
    gun.x += p.x - rec.org_x.value_or(gun.x);
    gun.y += p.y - rec.org_y.value_or(gun.y);
    gun.xScale = gun.yScale = p.scale;
    rec.org_x = p.x;
    rec.org_y = p.y;
}

GunPlacement placeGun(host::Host& host, const engine::Bounds& area) {
    GunPlacement p = placementFor(host, area);
    standGunAt(host, p);
    return p;
}

}  // namespace app
