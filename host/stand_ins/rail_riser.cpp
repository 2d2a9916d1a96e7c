#include "host/stand_ins/rail_riser.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/group.hpp"
#include "engine/vector_painter.hpp"
#include "host/actions/actions.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/finish.hpp"

namespace host {

namespace {

// A line this close to the part's drawing meets it: anti-aliasing and the mount's foot.
constexpr double kLineMeetsPart = 2;
// How far the plate reaches past the line, either side of it: a side rail's own height.
constexpr double kHalfRail = 6;
constexpr double kRiserOverlap = 1;  // how far the riser runs into the part

SDL_Surface* drawPlate(const Shade& s, double w, double h, double pixelsPerUnit) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    p.rect(0, 0, w, h);
    fillBody(p, s, 0, h);
    return p.toSurface();
}

// The riser's box in content units under a side rail standing off `box`; none where the line
// meets the part's drawing.
std::optional<engine::Bounds> riserFor(const Rail& rail, const engine::Transform& toContent,
                                       const engine::Bounds& box) {
    const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
    const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
    const double line = a.y;
    if (line >= box.yMin - kLineMeetsPart && line <= box.yMax + kLineMeetsPart) return std::nullopt;
    engine::Bounds r{std::min(a.x, b.x), line - kHalfRail, std::max(a.x, b.x), line + kHalfRail};
    if (line < box.yMin)
        r.yMax = std::max(r.yMax, box.yMin + kRiserOverlap);
    else
        r.yMin = std::min(r.yMin, box.yMax - kRiserOverlap);
    return r;
}

}  // namespace

void StandInRailRisers::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    drawn_.push_back({part, look.shade});
}

void StandInRailRisers::settle(engine::Assets& assets) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (const Drawn& d : drawn_) {
        auto part = d.part.lock();
        part->setRiser(std::nullopt);
        const PartRecord* rec = findRecord(part.get());
        if (!rec || !rec->rails || !part->parent()) continue;
        const engine::Transform toContent = part->parent()->contentTransform();
        const engine::Bounds box = part->contentBounds();
        engine::Bounds riser;
        for (const auto& text : *rec->rails) {
            const auto rail = parseRail(text, part->x, part->y);
            if (!rail || rail->side != "left") continue;
            if (const auto r = riserFor(*rail, toContent, box)) riser.add(*r);
        }
        if (riser.empty()) continue;
        // Drawn in the part's own units, so that it moves, hides and casts its shadow with it.
        const engine::Transform toPart = part->contentTransform().inverse();
        const engine::Bounds local = toPart.apply(riser);
        const double w = local.width(), h = local.height();
        if (!(w > 0 && h > 0)) continue;
        DrawingKey key("rail riser");
        key << d.shade << w << h;
        auto texture =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                return drawPlate(d.shade, dw, dh, pixelsPerUnit);
            });
        part->setRiser(engine::Image::Underlay{texture, local});
    }
}

}  // namespace host
