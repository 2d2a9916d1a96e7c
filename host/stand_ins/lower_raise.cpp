#include "host/stand_ins/lower_raise.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace lower_raise {

// A trigger hanging out below the lower's body by less than this share of its height hangs in
// the body: no finger reaches it there.
constexpr double kHangsOutLeast = 0.25;
// A trigger hanging out below a run-up lower's body by less than this share of its height hangs
// in its guard by too little of its length: the opening is raised into the body.
constexpr double kHangsOutMost = 0.5;
// How much of a trigger hanging out of a part's underside stays in the part: its root, where it
// turns on its pin, as a trigger hung from a lower's underside is.
constexpr double kRootShare = 0.2;
// Columns along the stretch where the lower stands under the part it meets, its rounded ends
// left out, where the gap between them is read.
constexpr int kColumns = 24;
constexpr double kEndShare = 0.06;
constexpr double kStep = 0.5;
// How far a part may be drawn on up behind the underside of the part it meets, drawn over it, as
// a share of that part's height.
constexpr double kTuckMost = 0.1;
// A part whose top stands no further than this below the lower's body hangs from it.
constexpr double kHungMeets = 4;

// Where `part` paints first going down the column `x` from `from` to `to`; none where it paints
// nowhere there.
std::optional<double> topAt(const PaintedPart& part, double x, double from, double to) {
    for (double y = from; y <= to; y += kStep)
        if (part.paints({x, y})) return y;
    return std::nullopt;
}

// Moves up by `gap` with the lower `part` (its box `box` on the content area) each part drawn
// beneath it in its holder that stands up out of it from inside: its drawing's foot within the
// lower's box, its top above it. The shift is held in the units of the part's holder's holder,
// so that the part still turns about its pin carried up with it.
template <class Seen>
void raiseHoused(const engine::Image& part, const engine::Bounds& box, double gap, const Seen& seen,
                 engine::Assets& assets, std::vector<std::weak_ptr<engine::Image>>& housed) {
    const engine::Group* holder = part.parent();
    if (!holder) return;
    for (const auto& child : holder->children()) {
        if (child.get() == &part) break;
        auto image = std::dynamic_pointer_cast<engine::Image>(child);
        if (!image || !seen(*image) || image->pose() || image->heldShift()) continue;
        const std::optional<engine::Bounds> drawn = paintedBounds(*image, assets);
        if (!drawn || drawn->yMin >= box.yMin || drawn->yMax <= box.yMin ||
            drawn->yMax > box.yMax || drawn->xMin < box.xMin || drawn->xMax > box.xMax)
            continue;
        const engine::Group* above = holder->parent();
        const engine::Transform toContent = above ? above->contentTransform() : engine::Transform{};
        const engine::Transform turn{toContent.a, toContent.b, toContent.c, toContent.d, 0, 0};
        image->setHeldShift(turn.inverse().apply(engine::Point{0, -gap}));
        housed.push_back(image);
    }
}

// Moves up by `gap` with the lower `part` (its box `box` on the content area, its own drawing
// `own` as it stood before) each part of its holder hung from its underside: a grip whose top
// stands at the lower's body there or just below it, its foot below the lower's box. Left where
// it is, it would stand clear below the lower by the gap; it is drawn with its top on the body.
template <class Seen>
void raiseHung(const engine::Image& part, const PaintedPart& own, const engine::Bounds& box,
               double gap, const Seen& seen, engine::Assets& assets,
               std::vector<std::weak_ptr<engine::Image>>& hung) {
    const engine::Group* holder = part.parent();
    if (!holder) return;
    for (const auto& child : holder->children()) {
        auto image = std::dynamic_pointer_cast<engine::Image>(child);
        if (!image || image.get() == &part || !seen(*image) || image->pose() || image->heldShift())
            continue;
        const std::optional<engine::Bounds> drawn = paintedBounds(*image, assets);
        if (!drawn || drawn->yMin <= box.yMin || drawn->yMax <= box.yMax ||
            drawn->xMin < box.xMin || drawn->xMax > box.xMax)
            continue;
        // Across its top: how far below the lower's body it stands where nearest, within reach.
        std::optional<double> below;
        for (double x = drawn->xMin + kStep; x < drawn->xMax; x += 1) {
            const std::optional<double> top = topAt(own, x, box.yMin, box.yMax);
            if (!top) continue;
            std::optional<double> foot;
            for (double y = *top; y <= box.yMax && !foot; y += kStep)
                if (!own.paints({x, y})) foot = y;
            if (foot && drawn->yMin >= *foot - kStep && drawn->yMin <= *foot + kHungMeets)
                below = std::min(below.value_or(kHungMeets), std::max(0.0, drawn->yMin - *foot));
        }
        if (!below) continue;
        const engine::Group* above = holder->parent();
        const engine::Transform toContent = above ? above->contentTransform() : engine::Transform{};
        const engine::Transform turn{toContent.a, toContent.b, toContent.c, toContent.d, 0, 0};
        // Up by the gap, and on to the body's underside where it stood just clear of it.
        image->setHeldShift(turn.inverse().apply(engine::Point{0, -gap - *below}));
        hung.push_back(image);
    }
}

// Where the opening of the guard of `part` (its box `box` on the content area), drawn over the
// trigger and run up to the part above it, must rise into its body for the trigger hanging
// within its box (`hangs`) to be seen below the body all but its root, in the part's own units:
// none where the body's underside leaves most of the trigger seen, or the trigger hangs
// elsewhere.
std::optional<double> openedToTheRoot(const engine::Image& part, const PaintedPart& own,
                                      const engine::Bounds& box, const engine::Bounds& hangs,
                                      const engine::DisplayObject& trigger,
                                      engine::Assets& assets) {
    const engine::Bounds local = part.localBounds();
    const double midX = (hangs.xMin + hangs.xMax) / 2;
    if (hangs.yMin < box.yMin || midX < box.xMin || midX > box.xMax ||
        !engine::drawnOver(part, trigger) || !(local.height() > 0 && box.height() > 0))
        return std::nullopt;
    // The body's underside about the trigger: the highest a column finds it within a trigger's
    // width either side, where the part draws no wall down past it (a well's, which the guard
    // drawn round the swing moves ahead). Read from the drawing alone, so kept with it: every
    // build of the gun reads it again.
    DrawingKey key("a lower's underside about the trigger");
    key << box << hangs;
    const std::vector<double> found = assets.keptNumbers(key.text() + own.key(), [&] {
        std::optional<double> foot;
        for (double x = hangs.xMin - hangs.width(); x <= hangs.xMax + hangs.width(); x += 1) {
            const std::optional<double> top = topAt(own, x, box.yMin, box.yMax);
            if (!top) continue;
            double y = *top;
            while (y <= box.yMax && own.paints({x, y})) y += kStep;
            foot = std::min(foot.value_or(y), y);
        }
        return foot ? std::vector<double>{*foot} : std::vector<double>{};
    });
    if (found.empty()) return std::nullopt;
    const double foot = found.front();
    const double root = hangs.yMin + hangs.height() * kRootShare;
    if (hangs.yMax - foot >= hangs.height() * kHangsOutMost || root >= foot) return std::nullopt;
    return (root - box.yMin) * local.height() / box.height();
}

}  // namespace lower_raise

namespace lr = lower_raise;

void StandInLowerRaise::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    // A trigger meeting its part is hung from it by a rule of its own, and a stock meeting its
    // receiver is drawn on forward to it.
    if (part && look.meets && look.shape != "trigger" && !look.opensOverParts)
        drawn_.push_back({part, *look.meets, false, std::nullopt});
}

void StandInLowerRaise::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        if (d.raised) d.part.lock()->setPose(std::nullopt);
        d.raised = false;
        d.opened.reset();
    }
    for (const auto& weak : housed_)
        if (auto housed = weak.lock()) housed->setHeldShift(std::nullopt);
    housed_.clear();
}

bool StandInLowerRaise::raises(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.raised && d.part.lock().get() == &part; }) ||
           std::any_of(housed_.begin(), housed_.end(),
                       [&](const auto& h) { return h.lock().get() == &part; });
}

std::optional<double> StandInLowerRaise::openedTo(const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.opened && d.part.lock().get() == &part) return d.opened;
    return std::nullopt;
}

bool StandInLowerRaise::meetsAbove(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.part.lock().get() == &part; });
}

void StandInLowerRaise::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets) {
    takeAway();
    const auto seen = [&](const engine::DisplayObject& o) {
        return drawn_parts::under(o, root) && drawn_parts::drawnAtRest(o) &&
               !isPlaceholderBox(o.width(), o.height());
    };
    const engine::DisplayObject* trigger = parts.get("trigger");
    if (!trigger || !seen(*trigger)) return;
    const std::optional<engine::Bounds> hangs = paintedBounds(*trigger, assets);
    if (!hangs || hangs->empty()) return;
    const double midX = (hangs->xMin + hangs->xMax) / 2;
    // The trigger's foot down its middle, where the finger lies on it.
    const PaintedPart pulled(*trigger, false);
    std::optional<double> fingerAt;
    for (double y = hangs->yMin; y <= hangs->yMax; y += lr::kStep)
        if (pulled.paints({midX, y})) fingerAt = y;
    if (!fingerAt) return;
    const double holdLeast = hangs->height() * lr::kHangsOutLeast;
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        const engine::DisplayObject* met = parts.get(d.meets);
        if (!met || met == part.get() || !seen(*part) || !seen(*met)) continue;
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        if (box.yMin <= metBox.yMax) continue;
        const PaintedPart own(*part, false);
        // A part run up to the one it meets with the trigger hanging inside its box, its body
        // drawn over it: the guard's opening rises into the body to the trigger's root, so the
        // finger's whole hold shows.
        if (hangs->yMin >= box.yMin) {
            d.opened = lr::openedToTheRoot(*part, own, box, *hangs, *trigger, assets);
            continue;
        }
        // Otherwise only a part standing clear below the one it meets, the trigger hanging over
        // it from above its top.
        if (midX < box.xMin || midX > box.xMax) continue;
        // Down the trigger's middle: where the part's body ends below its top; and the gap, up
        // from the part's top to the underside of the one it meets, where both stand (the
        // narrowest is closed, so that the part is drawn over none of the other's). Read from the
        // two drawings alone, so kept with them: every build of the gun reads them again.
        const PaintedPart above(*met, false);
        DrawingKey key("a lower's foot and its gap to the part above");
        key << midX << box << metBox;
        const std::vector<double> measured =
            assets.keptNumbers(key.text() + own.key() + above.key(), [&] {
                const std::optional<double> top = lr::topAt(own, midX, box.yMin, box.yMax);
                if (!top) return std::vector<double>{};
                double foot = box.yMax;
                for (double y = *top; y <= box.yMax; y += lr::kStep)
                    if (!own.paints({midX, y})) {
                        foot = y;
                        break;
                    }
                const double x0 = std::max(box.xMin, metBox.xMin) + box.width() * lr::kEndShare;
                const double x1 = std::min(box.xMax, metBox.xMax) - box.width() * lr::kEndShare;
                std::optional<double> gap;
                for (int i = 0; x1 > x0 && i <= lr::kColumns; ++i) {
                    const double x = x0 + (x1 - x0) * i / lr::kColumns;
                    const std::optional<double> ownTop = lr::topAt(own, x, box.yMin, box.yMax);
                    if (!ownTop) continue;
                    for (double y = *ownTop - lr::kStep; y >= metBox.yMin; y -= lr::kStep)
                        if (above.paints({x, y})) {
                            gap = std::min(gap.value_or(*ownTop - y), *ownTop - y);
                            break;
                        }
                }
                return gap ? std::vector<double>{foot, *gap} : std::vector<double>{foot};
            });
        if (measured.empty()) continue;
        const double foot = measured.front();
        if (*fingerAt - foot >= holdLeast) continue;
        const std::optional<double> gap =
            measured.size() > 1 ? std::optional<double>(measured[1]) : std::nullopt;
        const engine::Bounds local = part->localBounds();
        if (!gap || *gap <= lr::kStep || !(local.width() > 0 && local.height() > 0)) continue;
        // Moved up by the gap; where that leaves the trigger short of a finger's hold below it
        // and the part it meets is drawn over it, on up a little behind that part's underside.
        const double tuck = engine::drawnOver(*met, *part)
                                ? std::clamp(holdLeast - (*fingerAt - foot + *gap) + lr::kStep, 0.0,
                                             metBox.height() * lr::kTuckMost)
                                : 0.0;
        const double lift = *gap + tuck;
        const engine::Point at =
            part->contentTransform().inverse().apply(engine::Point{box.xMin, box.yMin - lift});
        part->setPose(engine::Transform::translate((at.x - local.xMin) / local.width(),
                                                   (at.y - local.yMin) / local.height()));
        d.raised = true;
        // Moved up, the body's underside still hides the trigger but for its tip: the guard's
        // opening rises into the body to the trigger's root, so the finger's whole hold shows.
        const double root = hangs->yMin + hangs->height() * lr::kRootShare;
        if (root < foot - lift && box.height() > 0)
            d.opened = (root - (box.yMin - lift)) * local.height() / box.height();
        lr::raiseHoused(*part, box, lift, seen, assets, housed_);
        lr::raiseHung(*part, own, box, lift, seen, assets, housed_);
    }
}

}  // namespace host
