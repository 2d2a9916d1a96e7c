#include "host/actions/actions.hpp"

#include "host/host.hpp"

namespace host {

engine::TouchListener Actions::handler(const std::string& action, engine::DisplayObject* part) {
    // The part takes its touch; what the touch does is the action's mechanism.
    std::weak_ptr<engine::DisplayObject> weak = part->weak_from_this();
    Host* host = &host_;
    return [host, action, weak](const engine::TouchEvent& e) {
        auto p = weak.lock();
        if (!p) return false;
        if (host->actions.family)
            if (auto taken = host->actions.family->touch(action, e, p.get())) return *taken;
        GunMechanism& m = host->actions.mechanism;
        if (action == "bolt") return m.touchBolt(e);
        if (action == "trigger") return m.touchTrigger(e);
        if (action == "magazinecatch") return m.touchMagazineCatch(e);
        if (action == "magazinewell") return m.touchMagazineWell(e);
        if (action == "selector") return m.touchSelector(e);
        if (action == "boltstop") return m.touchBoltStop(e);
        if (action == "rearsight") return m.touchRearSight(e);
        if (action == "stock") return m.touchStock(e);
        if (action == "accessory") return m.touchAccessory(e, p.get());
        if (action == "misc") return host->actions.misc.touch(e, p.get());
        const PartRecord* rec = findRecord(p.get());
        return m.touchHint(e, rec && rec->category ? *rec->category : action);
    };
}

}  // namespace host
