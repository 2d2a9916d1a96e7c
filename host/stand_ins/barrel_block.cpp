#include "host/stand_ins/barrel_block.hpp"

#include <algorithm>
#include <optional>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace barrel_block {

// How far above and below its box what the block spans to is looked for, as a share of its
// height, and how far the block runs into both, hidden beneath them.
constexpr double kLookBeyond = 3;
constexpr double kOverlap = 1.5;
// Columns across the box where what stands above and below is found.
constexpr int kColumns = 16;
constexpr double kStep = 0.5;

}  // namespace barrel_block

bool spansBetween(std::string_view shape) {
    return shape == "barrel_block";
}

void StandInBarrelBlock::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (image && image->texture() && spansBetween(look.shape))
        drawn_.push_back({image, look, image->texture(), false, {}});
}

void StandInBarrelBlock::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!d.posed) continue;
        image->setPicture(d.own, {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
        image->setPose(std::nullopt);
        d.posed = false;
    }
}

void StandInBarrelBlock::settle(const Parts& parts, const engine::Group& root,
                                engine::Assets& assets) {
    using engine::Point;
    takeAway();
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!drawn_parts::under(*image, root) || !drawn_parts::drawnAtRest(*image)) continue;
        const engine::Bounds box = image->contentBounds();
        if (!(box.width() > 0 && box.height() > 0)) continue;
        // What the gun draws above and below the box, but the parts the user works: a lever
        // standing on the block is drawn over it, not a part it stops at.
        std::vector<PaintedPart> near;
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || o == image.get() || o->onTouch || drawn_parts::isPartItself(name) ||
                !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) ||
                isPlaceholderBox(o->width(), o->height()))
                continue;
            const engine::Bounds b = o->contentBounds();
            if (b.xMax < box.xMin || b.xMin > box.xMax) continue;
            near.emplace_back(*o, false);
        }
        const auto paintedAt = [&](Point p) {
            return std::any_of(near.begin(), near.end(),
                               [&](const PaintedPart& n) { return n.paints(p); });
        };
        const double beyond = box.height() * barrel_block::kLookBeyond;
        std::optional<double> top, bottom;
        for (int i = 0; i <= barrel_block::kColumns; ++i) {
            const double x = box.xMin + box.width() * (i + 0.5) / (barrel_block::kColumns + 1);
            for (double y = box.yMin; y >= box.yMin - beyond; y -= barrel_block::kStep)
                if (paintedAt({x, y})) {
                    top = std::min(top.value_or(y), y);
                    break;
                }
            for (double y = box.yMax; y <= box.yMax + beyond; y += barrel_block::kStep)
                if (paintedAt({x, y})) {
                    bottom = std::max(bottom.value_or(y), y);
                    break;
                }
        }
        // Standing clear of nothing above or below, it is drawn as its box lies.
        if (!top && !bottom) continue;
        const double from = top ? *top - barrel_block::kOverlap : box.yMin;
        const double to = bottom ? *bottom + barrel_block::kOverlap : box.yMax;
        // Drawn in the part's own units, which move with it.
        const engine::Bounds own = image->localBounds();
        const double h = box.height(), share = (to - from) / h;
        const double w = own.width(), tall = own.height() * share;
        if (!(share > 0 && w > 0)) continue;
        DrawingKey key("block spanning the gap it stands in");
        key << d.look.shape << d.look.shade << double(d.look.detail.count) << w << tall;
        const StandInLook& look = d.look;
        const engine::TexturePtr spanned =
            assets.drawnKept(key.text(), w, tall, [&](double dw, double dh, double ppu) {
                return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
            });
        if (!spanned) continue;
        image->setPicture(spanned,
                          {0, 0, double(spanned->pixelWidth()), double(spanned->pixelHeight())});
        image->setPose(engine::Transform{1, 0, 0, share, 0, (from - box.yMin) / h});
        d.posed = true;
        d.span = {own.xMin, own.yMin + (from - box.yMin) / h * own.height(), own.xMax,
                  own.yMin + (to - box.yMin) / h * own.height()};
    }
}

bool StandInBarrelBlock::places(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.posed && d.image.lock().get() == &part; });
}

std::optional<engine::Bounds> StandInBarrelBlock::spanOf(const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.posed && d.image.lock().get() == &part) return d.span;
    return std::nullopt;
}

}  // namespace host
