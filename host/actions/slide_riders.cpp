// The frame parts that ride with the slide at their offsets from it: the barrel bushing and the
// plug lying on the frame in front of the slide's nose, where the carrier syncs them
// (`is_bushing_sync`, `is_plug_sync`, offsets from the slide image), and a second plug (`plug2`)
// at its offsets from the slide's touch zone. Each part's shadow and pattern layers come along.
#include <string>

#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

void GunMechanism::ridersRebuilt() {
    if (const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"))) placeSlideRiders(*t);
}

void GunMechanism::placeSlideRiders(const BoltTravel& t) {
    struct Rider {
        const char* name;
        // The part its offsets are taken from, and how far the slide has carried that part
        // from where its x reads (the slide image stands still in the slide's group).
        const char* from;
        double carried;
        bool synced;
    };
    const Rider riders[] = {
        {"bushing", "cocker", travel_, t.is_bushing_sync.value_or(false)},
        {"plug", "cocker", travel_, t.is_plug_sync.value_or(false)},
        {"plug2", "cockhandle", 0, true},
    };
    for (const Rider& r : riders) {
        engine::DisplayObject* part = host_.parts.get(r.name);
        const PartRecord* rec = findRecord(part);
        const engine::DisplayObject* from = host_.parts.get(r.from);
        if (!r.synced || !rec || !from || !rec->offset_x || !rec->offset_y) continue;
        const double x = from->x + r.carried + *rec->offset_x;
        const double y = from->y + *rec->offset_y;
        moveWithCompany(host_.parts, r.name, x - part->x, y - part->y);
    }
}

}  // namespace host
