#include "host/stand_ins/run_to.hpp"

#include <algorithm>
#include <cmath>

#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/well_close.hpp"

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

// How much further than `run` the drawing of `image` (as runOn reads it) must run on, beneath the
// part it meets, for its end to close round the front of the magazine seated under it (`seated`):
// a magazine well laid out behind the magazine's top runs on to the hand guard ahead of it, and
// where that guard laps back over the magazine's top, the magazine stands out ahead of the well's
// end below the guard, where the real well closes round it. None where the part met does not
// stand over the magazine at the end. Read on the rows the end is drawn in
// that the part met leaves open there: on each, as far as the magazine is drawn on unbroken ahead
// of the end and seen there. None where it is seen ahead of the end on none.
double onRoundTheMagazine(const engine::Image& image, const engine::Bounds& box,
                          const engine::Transform& toContent, const engine::DisplayObject& met,
                          const Run& run, const PaintedPart& seated) {
    const PaintedPart own(image, toContent, false);
    const PaintedPart ahead(met, met.contentTransform(), false);
    const double end = run.toLeft ? box.xMin + kStep / 2 : box.xMax - kStep / 2;
    const double sign = run.toLeft ? -1 : 1;
    const auto at = [&](double t, double y) {
        return toContent.apply(engine::Point{end + sign * (run.reach + t), y});
    };
    // Only where the part met laps back over the magazine's top at the end: the magazine stands
    // under it there.
    bool lapped = false;
    for (double y = box.yMin + kStep / 2; y < box.yMax && !lapped; y += kStep)
        lapped = ahead.paints(at(0, y)) && seated.paints(at(0, y));
    if (!lapped) return 0;
    double further = 0;
    for (double y = box.yMin + kStep / 2; y < box.yMax; y += kStep) {
        if (!own.paints(toContent.apply(engine::Point{end, y})) || ahead.paints(at(0, y))) continue;
        double t = 0;
        const auto seenAt = [&](double u) {
            return seated.paints(at(u, y)) && !ahead.paints(at(u, y));
        };
        while (run.reach + t + kStep <= kLongestReach && seenAt(t + kStep / 2)) t += kStep;
        further = std::max(further, t);
    }
    return further;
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
        d.own = image->pose();
        spread(d, *image, run->reach, run->toLeft);
    }
}

void StandInRunTo::spread(Drawn& d, engine::Image& image, double reach, bool toLeft) {
    // The drawing, pressed into the box, is spread on over the box and the run.
    const double share = reach / image.localBounds().width();
    const engine::Transform pose =
        toLeft ? engine::Transform::translate(-share, 0) * engine::Transform::scale(1 + share, 1)
               : engine::Transform::scale(1 + share, 1);
    d.reach = reach;
    d.toLeft = toLeft;
    d.ran = pose;
    d.running = true;
    image.setPose(pose);
}

void StandInRunTo::closeRoundTheMagazine(const Parts& parts, const engine::Group& root) {
    for (Drawn& d : drawn_) {
        if (!d.running) continue;
        auto image = d.image.lock();
        const engine::DisplayObject* met = parts.get(d.runsTo);
        if (!image || !met) continue;
        double further = 0;
        whileMagazineSeated(parts, [&](engine::Image& magazine) {
            // A well: drawn over the magazine, which rises into its box from below.
            const engine::Bounds well = image->contentBounds(), seated = magazine.contentBounds();
            if (&magazine == image.get() || !drawn_parts::under(magazine, root) ||
                !engine::drawnOver(*image, magazine) || seated.yMin <= well.yMin ||
                seated.yMin >= well.yMax || seated.yMax <= well.yMax)
                return;
            further = run_to::onRoundTheMagazine(
                *image, image->localBounds(), image->contentTransform(), *met,
                run_to::Run{d.reach, d.toLeft}, PaintedPart(magazine));
        });
        if (further > 0) spread(d, *image, d.reach + further, d.toLeft);
    }
}

}  // namespace host
