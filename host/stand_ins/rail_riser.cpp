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

// The cross slots of a rail drawn out on a riser's far edge: as deep and as wide as a rail's,
// as far apart as a picatinny rail's.
constexpr double kSlotDepth = 3, kSlotWidth = 3, kSlotPitch = 7;

// Which edge of a riser carries a rail's slots: none for a side rail's plate, whose rail is the
// layout's own part beside it.
enum class SlottedEdge { None, Top, Bottom };

SDL_Surface* drawPlate(const Shade& s, double w, double h, double pixelsPerUnit,
                       SlottedEdge slotted) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    p.rect(0, 0, w, h);
    fillBody(p, s, 0, h);
    if (slotted != SlottedEdge::None && h > kSlotDepth * 2) {
        const int slots = std::max(1, int((w - kSlotWidth) / kSlotPitch));
        const double margin = (w - (slots - 1) * kSlotPitch - kSlotWidth) / 2;
        const double y = slotted == SlottedEdge::Top ? 0 : h - kSlotDepth;
        for (int i = 0; i < slots; ++i) p.rect(margin + i * kSlotPitch, y, kSlotWidth, kSlotDepth);
        fillRecess(p, s);
    }
    return p.toSurface();
}

// The riser's box in content units under a rail standing off `box`; none where the line meets
// the part's drawing. A side rail's plate reaches past its line either side; a top or bottom
// rail drawn out where the drawn gun carries it ends at its line, where the mount's foot sits.
std::optional<engine::Bounds> riserFor(const Rail& rail, const engine::Transform& toContent,
                                       const engine::Bounds& box) {
    const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
    const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
    const double line = a.y;
    if (line >= box.yMin - kLineMeetsPart && line <= box.yMax + kLineMeetsPart) return std::nullopt;
    const double half = rail.side == "left" ? kHalfRail : 0;
    engine::Bounds r{std::min(a.x, b.x), line - half, std::max(a.x, b.x), line + half};
    if (line < box.yMin)
        r.yMax = std::max(r.yMax, box.yMin + kRiserOverlap);
    else
        r.yMin = std::min(r.yMin, box.yMax - kRiserOverlap);
    return r;
}

// Whether a rail stands where a riser may carry it: a side rail, or a top or bottom rail the
// drawn gun carries clear of a body its line is laid inside.
bool drawnOut(const Rail& rail) {
    return rail.side == "left" || rail.laidInside;
}

}  // namespace

void StandInRailRisers::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    // A rail part (a block clamped on the frame's rail) is laid on the cover as a mounter is.
    drawn_.push_back({part, look.shade, look.shape == "mounter" || look.shape == "rail"});
}

void StandInRailRisers::place(const engine::DisplayObject& main, const Moved& drawnAt) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (const Drawn& d : drawn_) {
        if (!d.mount) continue;
        auto part = d.part.lock();
        part->setPose(std::nullopt);
        if (!part->parent()) continue;
        const auto at = drawnAt(*part);
        if (!at) continue;
        const engine::Bounds box = part->localBounds();
        if (!(box.width() > 0 && box.height() > 0)) continue;
        const engine::Transform toPart =
            part->contentTransform().inverse() * main.contentTransform();
        const engine::Bounds to = toPart.apply(*at);
        // In shares of the box, turned over top to bottom: the rail along the cover's underside.
        const double sx = to.width() / box.width(), sy = to.height() / box.height();
        part->setPose(engine::Transform{sx, 0, 0, -sy, (to.xMin - box.xMin) / box.width(),
                                        (to.yMax - box.yMin) / box.height()});
    }
}

void StandInRailRisers::settle(engine::Assets& assets, const Parts& parts,
                               const std::vector<Rail>& rails) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (const Drawn& d : drawn_) {
        auto part = d.part.lock();
        part->setRiser(std::nullopt);
        if (!part->parent()) continue;
        const engine::Transform toContent = part->parent()->contentTransform();
        const engine::Bounds box = part->contentBounds();
        engine::Bounds riser;
        bool slotted = false;
        for (const Rail& rail : rails) {
            if (parts.get(rail.part) != part.get() || !drawnOut(rail)) continue;
            if (const auto r = riserFor(rail, toContent, box)) {
                riser.add(*r);
                slotted = slotted || rail.side != "left";
            }
        }
        if (riser.empty()) continue;
        // Drawn in the part's own units, so that it moves, hides and casts its shadow with it.
        const engine::Transform toPart = part->contentTransform().inverse();
        const engine::Bounds local = toPart.apply(riser);
        const double w = local.width(), h = local.height();
        if (!(w > 0 && h > 0)) continue;
        // A rail drawn out carries its slots on the edge away from the part, where it stands.
        const SlottedEdge edge = !slotted                                ? SlottedEdge::None
                                 : local.yMin < part->localBounds().yMin ? SlottedEdge::Top
                                                                         : SlottedEdge::Bottom;
        DrawingKey key("rail riser");
        key << d.shade << w << h << int(edge);
        auto texture =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                return drawPlate(d.shade, dw, dh, pixelsPerUnit, edge);
            });
        part->setRiser(engine::Image::Underlay{texture, local});
    }
}

}  // namespace host
