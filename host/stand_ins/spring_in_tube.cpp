/*
 * Gathers springs and tubes as they are drawn, then poses a spring lying along a tube so that its
 * drawing falls within the tube's slot. Settling first takes back the poses of the last pass, then
 * reads the tubes' boxes, then matches the springs against them. The place a spring was last laid
 * in outlives that taking back, so a spring turned out of line can still be drawn there.
 */
#include "host/stand_ins/spring_in_tube.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

// The shapes drawn as a tube filling its box across.
const std::set<std::string>& tubeShapes() {
    static const std::set<std::string> shapes = {"tube", "cocking_tube"};
    return shapes;
}

// Compared exactly, with no tolerance: a pose counts as this rule's own only while it is the very
// one it set.
bool samePose(const std::optional<engine::Transform>& a, const engine::Transform& b) {
    return a && a->a == b.a && a->b == b.b && a->c == b.c && a->d == b.d && a->tx == b.tx &&
           a->ty == b.ty;
}

}  // namespace

std::optional<engine::Bounds> springInTube(const engine::Bounds& spring,
                                           const engine::Bounds& tube) {
    if (spring.empty() || tube.empty() || spring.width() <= spring.height() ||
        tube.width() <= tube.height())
        return std::nullopt;
    const double x0 = std::max(spring.xMin, tube.xMin), x1 = std::min(spring.xMax, tube.xMax);
    const bool crosses = spring.yMin < tube.yMax && tube.yMin < spring.yMax;
    // A spring from 0 to 100 and a tube from 60 to 200 share 40, under half of 100, so it is not
    // laid; a tube starting at 50 would take it.
    if (!crosses || x1 - x0 < spring.width() / 2) return std::nullopt;
    return engine::Bounds{x0, tube.yMin + tube.height() * kTubeSlotTop, x1,
                          tube.yMin + tube.height() * kTubeSlotBottom};
}

void StandInSprings::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    const bool spring = look.shape == "spring";
    if (part && (spring || tubeShapes().contains(look.shape)))
        drawn_.push_back({part, spring, std::nullopt, std::nullopt});
}

void StandInSprings::takeAway() {
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        // A pose set by something else since is left alone, though this rule forgets its own
        // either way.
        if (part && d.posed && samePose(part->pose(), *d.posed)) part->setPose(std::nullopt);
        d.posed.reset();
    }
}

void StandInSprings::settle(const engine::Group& root) {
    takeAway();
    // Dropped before the loops below, which use a spring's locked pointer without checking it.
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    // With this rule's poses already taken back, a pose still found here is another's, and its
    // part is passed over.
    const auto seen = [&](const engine::Image& o) {
        return drawn_parts::under(o, root) && drawn_parts::drawnAtRest(o) && !o.pose();
    };
    std::vector<engine::Bounds> tubes;
    for (const Drawn& d : drawn_)
        if (auto part = d.part.lock(); !d.spring && seen(*part))
            tubes.push_back(part->contentBounds());
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (!d.spring || !seen(*part)) continue;
        const engine::Bounds box = part->contentBounds();
        bool laid = false;
        for (const engine::Bounds& tube : tubes) {
            const auto in = springInTube(box, tube);
            if (!in) continue;
            laid = true;
            d.laidIn = *in;
            // In shares of the spring's own box, as a pose is given.
            const engine::Bounds local = part->localBounds();
            // Worked out in the part's own units: a box from 0 to 100 laid into 20 to 80 gets
            // scale 0.6 and shift 0.2.
            const engine::Bounds to = part->contentTransform().inverse().apply(*in);
            if (!(local.width() > 0 && local.height() > 0)) break;
            const double sx = to.width() / local.width(), sy = to.height() / local.height();
            d.posed = engine::Transform{sx,
                                        0,
                                        0,
                                        sy,
                                        (to.xMin - local.xMin) / local.width(),
                                        (to.yMin - local.yMin) / local.height()};
            part->setPose(d.posed);
            break;
        }
        // Turned out of the tube it lay in (its box now across the tube's line), the spring is
        // still the tube's: it is drawn where it lay, turned back with the box's turn undone.
        if (laid || !d.laidIn ||
            std::none_of(tubes.begin(), tubes.end(), [&](const engine::Bounds& t) {
                // Once no tube's box overlaps the remembered place, the spring stays in its own
                // box.
                return t.xMin < d.laidIn->xMax && d.laidIn->xMin < t.xMax &&
                       t.yMin < d.laidIn->yMax && d.laidIn->yMin < t.yMax;
            }))
            continue;
        const engine::Bounds local = part->localBounds();
        if (!(local.width() > 0 && local.height() > 0 && d.laidIn->width() > 0)) continue;
        const engine::Transform shares = engine::Transform::translate(local.xMin, local.yMin) *
                                         engine::Transform::scale(local.width(), local.height());
        const engine::Transform rect =
            engine::Transform::translate(d.laidIn->xMin, d.laidIn->yMin) *
            engine::Transform::scale(d.laidIn->width(), d.laidIn->height());
        // Read from the right: the unit square goes to the remembered place, then into the part's
        // units, which cancels its turn, then into shares of its box.
        d.posed = shares.inverse() * part->contentTransform().inverse() * rect;
        part->setPose(d.posed);
    }
}

}  // namespace host
