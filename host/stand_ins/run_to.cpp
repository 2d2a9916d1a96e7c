#include "host/stand_ins/run_to.hpp"

#include <algorithm>
#include <cmath>

#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace run_to {

// In the part's own units, the gun's: a gap no wider than anti-aliasing already meets, and one
// wider than a magazine well is set short of the hand guard ahead of it (the layout lays it out
// behind the magazine's top, which the real well closes round) stands so for a reason of its own.
constexpr double kMeets = 0.5;
constexpr double kLongestReach = 120;
constexpr double kOverlap = 1;  // how far the part runs into the part it reaches
constexpr double kStep = 0.5;   // how finely the line is followed on, and its rows read

bool samePose(const std::optional<engine::Transform>& a,
              const std::optional<engine::Transform>& b) {
    if (!a || !b) return !a && !b;
    return a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx &&
           a->ty == b->ty;
}

// How far past its box's end the drawing of `image` (standing in `box`, placed on the content
// area by `toContent`) must run on to meet `met`'s, and whether it runs on past the box's left
// end (else its right); none where it meets already or stands further off.
struct Run {
    double reach;
    bool toLeft;
};
std::optional<Run> runOn(const engine::Image& image, const engine::Bounds& box,
                         const engine::Transform& toContent, const engine::DisplayObject& met) {
    const PaintedPart own(image, toContent, false);
    const PaintedPart ahead(met, met.contentTransform(), false);
    const engine::Bounds within = ahead.paintsWithin();
    const engine::Point metMiddle = toContent.inverse().apply(
        engine::Point{(within.xMin + within.xMax) / 2, (within.yMin + within.yMax) / 2});
    if (metMiddle.x >= box.xMin && metMiddle.x <= box.xMax) return std::nullopt;
    const bool toLeft = metMiddle.x < box.xMin;
    const double end = toLeft ? box.xMin + kStep / 2 : box.xMax - kStep / 2;
    const double sign = toLeft ? -1 : 1;
    // The rows the drawing's end is drawn in: it runs on along them.
    std::vector<double> rows;
    for (double y = box.yMin + kStep / 2; y < box.yMax; y += kStep)
        if (own.paints(toContent.apply(engine::Point{end, y}))) rows.push_back(y);
    if (rows.empty()) return std::nullopt;
    const auto metAt = [&](double t) {
        for (const double y : rows) {
            const engine::Point at =
                toContent.apply(engine::Point{end + sign * (t + kStep / 2), y});
            if (at.x >= within.xMin && at.x <= within.xMax && at.y >= within.yMin &&
                at.y <= within.yMax && ahead.paints(at))
                return true;
        }
        return false;
    };
    for (double t = 0; t <= kLongestReach; t += kStep)
        if (metAt(t)) {
            if (t <= kMeets) return std::nullopt;
            return Run{t + kOverlap, toLeft};
        }
    return std::nullopt;
}

}  // namespace run_to

void StandInRunTo::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (part && part->texture() && look.runsTo)
        drawn_.push_back({part, *look.runsTo, std::nullopt, std::nullopt, false});
}

void StandInRunTo::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (d.running && run_to::samePose(image->pose(), d.ran)) image->setPose(d.own);
        d.running = false;
    }
}

bool StandInRunTo::runs(const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.running && d.image.lock().get() == &part) return true;
    return false;
}

void StandInRunTo::settle(const Parts& parts, const engine::Group& root) {
    takeAway();
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        const engine::DisplayObject* met = parts.get(d.runsTo);
        // A part drawn in a pose of its own (folded, turned) is drawn as it stands.
        if (!met || met == image.get() || image->pose() || !drawn_parts::under(*image, root) ||
            !drawn_parts::drawnAtRest(*image) || !drawn_parts::under(*met, root) ||
            !drawn_parts::drawnAtRest(*met))
            continue;
        const engine::Bounds box = image->localBounds();
        const double w = box.width();
        if (w <= 0 || box.height() <= 0) continue;
        const auto run = run_to::runOn(*image, box, image->contentTransform(), *met);
        if (!run) continue;
        // The drawing, pressed into the box, is spread on over the box and the run.
        const double share = run->reach / w;
        const engine::Transform pose = run->toLeft ? engine::Transform::translate(-share, 0) *
                                                         engine::Transform::scale(1 + share, 1)
                                                   : engine::Transform::scale(1 + share, 1);
        d.own = image->pose();
        d.ran = pose;
        d.running = true;
        image->setPose(pose);
    }
}

}  // namespace host
