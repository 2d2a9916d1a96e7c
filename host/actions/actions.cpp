#include "host/actions/actions.hpp"

#include <cmath>

#include "host/host.hpp"

namespace host {

namespace {

// The touch with its travel from where it began measured in the gun's own units, as the part
// actions read drags: the gun may be drawn smaller or larger than its natural size, and the
// part must follow the finger. Where the touch began stays where it is on screen.
engine::TouchEvent inGunUnits(const Host& host, const engine::TouchEvent& e) {
    if (!host.gunGlobal) return e;
    engine::Transform t = host.gunGlobal->contentTransform();
    double scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    if (scale <= 0 || scale == 1) return e;
    engine::TouchEvent g = e;
    g.x = e.xStart + (e.x - e.xStart) / scale;
    g.y = e.yStart + (e.y - e.yStart) / scale;
    return g;
}

}  // namespace

engine::TouchListener Actions::handler(const std::string& action, engine::DisplayObject* part) {
    // The part takes its touch; what the touch does is the action's mechanism.
    std::weak_ptr<engine::DisplayObject> weak = part->weak_from_this();
    std::erase_if(actionOf_, [](const auto& entry) { return entry.second.first.expired(); });
    actionOf_[part] = {weak, action};
    Host* host = &host_;
    return [host, action, weak](const engine::TouchEvent& touch) {
        auto p = weak.lock();
        if (!p) return false;
        const engine::TouchEvent e = inGunUnits(*host, touch);
        if (host->actions.family)
            if (auto taken = host->actions.family->touch(action, e, p.get())) return *taken;
        GunMechanism& m = host->actions.mechanism;
        if (action == "bolt") {
            if (auto taken = m.touchFreeBarrel(e, p.get())) return *taken;
            return m.touchBolt(e);
        }
        if (action == "trigger") return m.touchTrigger(e);
        if (action == "hammer")
            if (auto taken = host->actions.hammer.touch(e)) return *taken;
        if (action == "firingpinlock") return host->actions.firingPinLock.touch(e, p.get());
        // A touch on the grip, or on the grip safety, squeezes the grip safety; the part still
        // shows its hint, and a trigger drawn inside its outline still gets the touch, unless
        // the touch latches the grip safety in (that finger pulls nothing).
        if (action == "grip" || action == "gripsafety") {
            host->actions.gripSafety.squeeze(e);
            if (host->actions.gripSafety.latched()) return true;
        }
        // A grip that folds turns by the drag.
        if (action == "grip")
            if (const PartRecord* rec = findRecord(p.get());
                rec && rec->id && rec->as<FoldAngles>())
                return host->actions.misc.touch(e, p.get());
        if (action == "magazinecatch") return m.touchMagazineCatch(e);
        if (action == "magazinewell") return m.touchMagazineWell(e);
        if (action == "selector") return m.touchSelector(e);
        if (action == "burstselector")
            if (auto taken = host->actions.burstselector.press(e)) return *taken;
        if (action == "safety" || action == "safety_rotate")
            if (auto taken = host->actions.safety.press(e)) return *taken;
        if (action == "boltstop") return m.touchBoltStop(e, p.get());
        if (action == "rearsight") {
            if (auto taken = host->actions.misc.touchRearSight(e, p.get())) return *taken;
            return m.touchRearSight(e);
        }
        if (action == "stock") {
            if (auto taken = host->actions.stockTravel.touch(e, p.get())) return *taken;
            return m.touchStock(e);
        }
        if (action == "accessory") return m.touchAccessory(e, p.get());
        if (action == "misc") {
            if (auto taken = m.touchBarrelRelease(e, p.get())) return *taken;
            return host->actions.misc.touch(e, p.get());
        }
        if (action == "bipod")
            if (auto taken = host->actions.builtInBipod.touchLegs(e)) return *taken;
        if (action == "bipod_foot")
            if (auto taken = host->actions.builtInBipod.touchFeet(e)) return *taken;
        if (action == "port")
            if (auto taken = host->actions.bullpup.touchPort(e, p.get())) return *taken;
        if (action == "dustcover")
            if (auto taken = host->actions.dustPlate.touchCover(e, p.get())) return *taken;
        if (action == "glsight")
            if (auto taken = host->actions.bullpup.touchGlSight(e, p.get())) return *taken;
        if (action == "foregrip")
            if (auto taken = host->actions.bullpup.touchForegrip(e)) return *taken;
        if (action == "frontsight")
            if (auto taken = host->actions.misc.touchFrontSight(e, p.get())) return *taken;
        if (action == "handle" && host->actions.carryingHandle.present()) {
            host->actions.carryingHandle.touch(e);
            host->actions.carryingHandle.place();
            return true;
        }
        const PartRecord* rec = findRecord(p.get());
        return m.touchHint(e, rec && rec->category ? *rec->category : action);
    };
}

std::string Actions::actionOf(const engine::DisplayObject* part) const {
    auto it = actionOf_.find(part);
    if (it == actionOf_.end() || it->second.first.lock().get() != part) return "";
    return it->second.second;
}

namespace {

// Whether the object is a drawing the user sees the part by: a picture, not a touch area.
bool isDrawing(const engine::DisplayObject& o) {
    return !o.isGroup() && !o.asRect() && o.paintAlpha() > 0;
}

}  // namespace

void Actions::standDrawingsForTheirTouches() {
    const Parts& parts = host_.parts;
    auto standFor = [](engine::DisplayObject* drawing, engine::DisplayObject* touch) {
        if (!drawing || !touch || drawing == touch || drawing->onTouch || !touch->onTouch ||
            !isDrawing(*drawing) || !drawing->touchedAt.expired())
            return;
        drawing->touchedAt = touch->weak_from_this();
        // The parts drawn beneath keep their boxes and areas: the drawing answers where none
        // takes the touch (a hammer or selector under the slide's rear is still worked there).
        drawing->touchedAtKeepsBeneath = true;
    };
    // The bolt's touch: the zone or handle given the bolt's action, or a region standing for it.
    engine::DisplayObject* boltTouch = nullptr;
    for (const char* name : {"cockhandle", "cocker"})
        if (engine::DisplayObject* o = parts.get(name); o && actionOf(o) == "bolt") {
            boltTouch = o;
            break;
        }
    for (const char* name : {"cocker", "bolt"}) standFor(parts.get(name), boltTouch);
    constexpr std::string_view kArea = "_touch";
    for (const std::string& name : parts.names())
        if (name.size() > kArea.size() && name.ends_with(kArea))
            standFor(parts.get(std::string_view(name).substr(0, name.size() - kArea.size())),
                     parts.get(name));
    builtInBipod.standMountForLegs();
}

}  // namespace host
