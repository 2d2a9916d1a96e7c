/*
 * Swaps a part's texture between the one it had when added and one with its rows reversed, by the
 * arrow of the slot holding it. A part must have its upright texture before `add`, which keeps
 * that texture beside a weak reference. Each `settle` decides afresh, so a part can turn over and
 * back.
 */
#include "host/stand_ins/accessory_hang.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/group.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

// The shape drawn in its box with its rows the other way up.
SDL_Surface* drawTurnedOver(const StandInLook& look, double w, double h, double pixelsPerUnit) {
    SDL_Surface* s = drawShape(look.shape, look.shade, look.detail, w, h, pixelsPerUnit);
    // A null surface is passed on, and one that can't be locked is returned upright.
    if (!s || SDL_LockSurface(s) != 0) return s;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    std::vector<unsigned char> row(size_t(s->pitch));
    // Whole rows of `pitch` bytes trade places from the outside in, so the pixel format doesn't
    // matter; with 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = pixels + size_t(top) * size_t(s->pitch);
        unsigned char* b = pixels + size_t(bottom) * size_t(s->pitch);
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
    SDL_UnlockSurface(s);
    return s;
}

// Whether the accessory slot holding `part` (its group) hangs it under a rail.
bool hungUnderRail(const engine::DisplayObject& part) {
    // A part with no parent, no slot record or no arrow counts as not hung.
    const engine::DisplayObject* slotGroup = part.parent();
    const PartRecord* rec = slotGroup ? findRecord(slotGroup) : nullptr;
    const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
    return slot && slot->arrow == std::optional<std::string>("down");
}

}  // namespace

void StandInAccessoryHangs::add(const std::shared_ptr<engine::Image>& part,
                                const StandInLook& look) {
    if (part && clampsAtFoot(look.shape) && !isPlaceholderBox(part->width(), part->height()))
        drawn_.push_back({part, look, part->texture()});
}

void StandInAccessoryHangs::settle(engine::Assets& assets) {
    // Expired parts go first, because the loop below uses each locked pointer unchecked.
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (const Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (!hungUnderRail(*part)) {
            if (part->texture() != d.drawn) part->setTexture(d.drawn);
            continue;
        }
        const double w = part->width(), h = part->height();
        // The key carries each input of the drawing bar the pixel scale, and its opening words
        // mark it as the turned one.
        DrawingKey key("turned over");
        key << d.look.shape << d.look.shade << double(d.look.detail.count) << w << h;
        part->setTexture(
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                return drawTurnedOver(d.look, dw, dh, pixelsPerUnit);
            }));
    }
}

}  // namespace host
