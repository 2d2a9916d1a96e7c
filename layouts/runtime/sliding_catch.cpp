/*
 * Installs a placed callback that turns a sliding catch's relative travel into x positions.
 */
#include "layouts/runtime/sliding_catch.hpp"

#include "host/parts.hpp"

namespace layouts {

void slidesFromItsPlace(PartSpec& magazineCatch) {
    magazineCatch.placed = [](Build&, engine::DisplayObject& obj) {
        if (auto* c = host::record(obj).as<host::SlidingCatch>()) {
            // Added in place, so a second run on the same record would shift it twice.
            c->start_x += obj.x;
            c->release_x += obj.x;
            c->end_x += obj.x;
        }
    };
}

}  // namespace layouts
