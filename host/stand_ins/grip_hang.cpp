#include "host/stand_ins/grip_hang.hpp"

#include <algorithm>
#include <optional>

#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

// A rifle's pistol grip as the layouts that give the grip a box of its own size it for their
// trigger: 70 by 130 for a trigger 40 tall.
constexpr double kGripWidthShare = 1.75, kGripHeightShare = 3.25;
// How far the grip's top runs up into the part it hangs from, as a share of its height: hidden
// beneath the part, so that no seam of background shows where they meet.
constexpr double kRootShare = 0.04;
// How far above and below the trigger's swing the part's underside is looked for, as shares of
// the trigger's height.
constexpr double kUndersideAbove = 2, kUndersideBelow = 2;

bool hungPartShown(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0;
}

// Where the guard round the swing ends behind it, in content units: the guard the guard rule drew
// round it, the part's own guard that stands round it, else where a guard drawn round it in the
// part's form would end (the guard rule's clearance and thickness for the swing).
double guardRear(const engine::Image& part, const StandInLook& look, const engine::Bounds& swing,
                 const StandInTriggerGuard& guard) {
    const GuardForm form = guardFormFor(look);
    const double tall = swing.height();
    double rear = swing.xMax + std::clamp(tall * 0.15, 2.0, 6.0) +
                  std::clamp(tall * form.thickness, 2.5, 6.0);
    if (const engine::Image* drawnOn = guard.guardedBy(); drawnOn && drawnOn->backing())
        rear = std::max(rear, drawnOn->contentTransform().apply(drawnOn->backing()->box).xMax);
    const StandInLook drawn = guard.drawnAnew(&part).value_or(look);
    const engine::Bounds local = part.localBounds();
    const auto own = ownGuard(drawn.shape, local.width(), local.height(), drawn.detail);
    if (own && !drawn.detail.guardless) {
        const engine::Transform toContent = part.contentTransform();
        const double front = toContent.apply(engine::Point{local.xMin + own->front, 0}).x;
        const double back = toContent.apply(engine::Point{local.xMin + own->rear, 0}).x;
        const double midX = (swing.xMin + swing.xMax) / 2;
        if (std::min(front, back) <= midX && std::max(front, back) >= midX)
            rear = std::max(rear, std::max(front, back));
    }
    return rear;
}

// The lowest point of the first stretch `part` paints down the column at `x`, from `from` to
// `to`; none where it paints nowhere there.
std::optional<double> hungUndersideAt(const PaintedPart& part, double x, double from, double to) {
    std::optional<double> last;
    for (double y = from; y <= to; y += 0.5) {
        if (part.paints({x, y}))
            last = y;
        else if (last)
            break;
    }
    return last;
}

}  // namespace

void StandInGripHang::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (part && part->texture() && look.carriedGrip) drawn_.push_back({part, look});
}

void StandInGripHang::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) d.part.lock()->setHanging(std::nullopt);
}

void StandInGripHang::settle(const engine::DisplayObject* trigger, const StandInTriggerGuard& guard,
                             engine::Assets& assets) {
    takeAway();
    const std::optional<engine::Bounds>& swing = guard.swing();
    if (drawn_.empty() || !trigger || !swing || !hungPartShown(*trigger) ||
        isPlaceholderBox(trigger->width(), trigger->height()))
        return;
    const double t = trigger->height();
    const double w = t * kGripWidthShare, h = t * kGripHeightShare;
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (!hungPartShown(*part) || isPlaceholderBox(part->width(), part->height())) continue;
        const double front = guardRear(*part, d.look, *swing, guard);
        // The part's own drawing across the grip's top: the grip meets it where it is lowest
        // there and runs up into it, so no background shows between them anywhere along its top.
        const PaintedPart drawing(*part, false);
        std::optional<double> underside;
        constexpr int kColumns = 8;
        for (int i = 0; i <= kColumns; ++i) {
            const double x = front + 1 + (w - 2) * i / kColumns;
            const auto at = hungUndersideAt(drawing, x, swing->yMin - t * kUndersideAbove,
                                            swing->yMax + t * kUndersideBelow);
            if (at) underside = std::min(underside.value_or(*at), *at);
        }
        if (!underside) continue;  // the part does not stand over where the grip would hang
        const double top = *underside - h * kRootShare;
        // Kept in the part's own units, so that the grip moves, hides and casts its shadow with
        // it.
        const engine::Transform toPart = part->contentTransform().inverse();
        engine::Bounds box;
        for (const engine::Point c :
             {engine::Point{front, top}, engine::Point{front + w, top},
              engine::Point{front, top + h}, engine::Point{front + w, top + h}})
            box.add(toPart.apply(c));
        const double bw = box.width(), bh = box.height();
        if (!(bw > 0 && bh > 0)) continue;
        const CarriedGrip& grip = *d.look.carriedGrip;
        DrawingKey key("grip hung from its part");
        key << grip.shape << grip.shade << bw << bh;
        auto texture = assets.drawnKept(key.text(), bw, bh, [&](double dw, double dh, double ppu) {
            return drawShape(grip.shape, grip.shade, ShapeDetail{}, dw, dh, ppu);
        });
        part->setHanging(engine::Image::Underlay{texture, box});
    }
}

}  // namespace host
