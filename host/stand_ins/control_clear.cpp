#include "host/stand_ins/control_clear.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets.hpp"
#include "host/actions/trigger_poses.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

// Named, not anonymous: the build joins the host's files into one unit.
namespace control_clear {

using engine::Bounds;
using engine::Point;

// What a control may be drawn on: the frame or receiver beside the trigger, not what leaves the
// gun, the trigger, the grip under the hand, another control or a piece of another part.
constexpr std::string_view kCarriesNone[] = {"magazine", "ammo",   "trigger", "grip",     "shadow",
                                             "touch",    "_layer", "_pnt",    "_near",    "case",
                                             "selector", "catch",  "stock",   "accessory"};
// How far apart the points the drawing is read at lie, and the places tried for it, in the
// gun's units.
constexpr double kRead = 2, kStep = 1;
// How far from its box the drawing may be moved, in shares of its larger side: beside the guard
// it stood in, never across the gun.
constexpr double kFarthest = 2.5;
// How far the drawing keeps from where the trigger swings, in the gun's units: the finger's
// edge of room round the blade.
constexpr double kClearOfPull = 2;

bool carries(const std::string& name) {
    return std::none_of(std::begin(kCarriesNone), std::end(kCarriesNone),
                        [&](std::string_view n) { return name.find(n) != std::string::npos; });
}

struct Drawn {
    const engine::DisplayObject* object;
    std::string name;
    PaintedPart painted;
    Bounds within;
};

std::vector<Drawn> drawnParts(const engine::Group& root,
                              const std::map<const engine::DisplayObject*, std::string>& names) {
    std::vector<Drawn> out;
    StandingPlaces places;  // nothing moves while one pose is looked at
    forEachNamedShown(root, names, [&](const engine::DisplayObject& o, const std::string& name) {
        if (name.find("shadow") != std::string::npos) return;
        PaintedPart painted(o, places.contentTransform(o));
        const Bounds within = painted.paintsWithin();
        out.push_back({&o, name, std::move(painted), within});
    });
    return out;
}

bool within(const engine::DisplayObject& o, const engine::Group& g) {
    for (const engine::Group* up = o.parent(); up; up = up->parent())
        if (up == &g) return true;
    return false;
}

// Where a control's drawing may stand, read once per half unit of the content area over the
// region the places tried reach: -1 not read yet, 0 no, 1 yes.
class Ground {
  public:
    Ground(const Bounds& region) : region_(region) {
        cols_ = size_t(std::ceil(region.width() * 2)) + 2;
        rows_ = size_t(std::ceil(region.height() * 2)) + 2;
        read_.assign(cols_ * rows_, -1);
    }
    template <class Read>
    bool at(Point p, Read read) {
        const long c = std::lround((p.x - region_.xMin) * 2),
                   r = std::lround((p.y - region_.yMin) * 2);
        if (c < 0 || r < 0 || size_t(c) >= cols_ || size_t(r) >= rows_) return false;
        int8_t& v = read_[size_t(r) * cols_ + size_t(c)];
        if (v < 0) v = read(p) ? 1 : 0;
        return v == 1;
    }

  private:
    Bounds region_;
    size_t cols_ = 0, rows_ = 0;
    std::vector<int8_t> read_;
};

}  // namespace control_clear

double shareOver(const PaintedPart& trigger, const PaintedPart& control) {
    const engine::Bounds box = trigger.paintsWithin();
    const engine::Bounds over = control.paintsWithin();
    if (over.xMin > box.xMax || box.xMin > over.xMax || over.yMin > box.yMax ||
        box.yMin > over.yMax)
        return 0;
    int painted = 0, covered = 0;
    for (double y = std::floor(box.yMin) + 0.5; y < box.yMax; y += 1)
        for (double x = std::floor(box.xMin) + 0.5; x < box.xMax; x += 1) {
            if (!trigger.paints({x, y})) continue;
            ++painted;
            if (control.paints({x, y})) ++covered;
        }
    return double(covered) / std::max(1, painted);
}

std::shared_ptr<engine::Image> drawOverOn(engine::Image& control, engine::Image& on) {
    if (on.overlay() || !control.texture()) return nullptr;
    // The control's drawing as it now stands, in the part's own units as its picture is posed.
    const engine::Transform into = (on.contentTransform() * on.posing()).inverse() *
                                   control.contentTransform() * control.posing();
    // Laid square on it, as a catch stands on a frame's side: a turn between them leaves it.
    constexpr double kSquare = 1e-6;
    if (std::abs(into.b) > kSquare || std::abs(into.c) > kSquare || into.a <= 0 || into.d <= 0)
        return nullptr;
    on.setOverlay(engine::Image::Underlay{control.texture(), into.apply(control.localBounds()),
                                          control.shared_from_this(), control.region()});
    return std::static_pointer_cast<engine::Image>(on.shared_from_this());
}

void StandInControlClear::takeAway() {
    for (const auto& weak : moved_)
        if (auto image = weak.lock()) image->setHeldShift(std::nullopt);
    moved_.clear();
}

bool StandInControlClear::places(const engine::DisplayObject& part) const {
    return std::any_of(moved_.begin(), moved_.end(),
                       [&](const auto& d) { return d.lock().get() == &part; });
}

void StandInControlClear::settle(const Parts& parts, const engine::Group& root,
                                 engine::Group& triggerGroup, const PartRecord* record,
                                 engine::Assets& assets) {
    using namespace control_clear;
    takeAway();
    auto* trigger = dynamic_cast<engine::Image*>(parts.get("trigger"));
    if (!trigger || !drawn_parts::under(*trigger, root) || !drawn_parts::drawnAtRest(*trigger) ||
        isPlaceholderBox(trigger->width(), trigger->height()))
        return;
    // The catches and selectors drawn in their boxes: not what rides the trigger.
    std::vector<std::shared_ptr<engine::Image>> candidates;
    for (std::string_view name : kControlsClearOfThePull) {
        auto image = std::dynamic_pointer_cast<engine::Image>(parts.ptr(std::string(name)));
        if (!image || image->heldShift() || !image->onTouch || !drawn_parts::under(*image, root) ||
            !drawn_parts::drawnAtRest(*image) || within(*image, triggerGroup) ||
            isPlaceholderBox(image->width(), image->height()))
            continue;
        candidates.push_back(image);
    }
    if (candidates.empty()) return;
    std::map<const engine::DisplayObject*, std::string> names;
    for (const std::string& n : parts.names()) names[parts.get(n)] = n;
    const std::vector<Drawn> drawn = drawnParts(root, names);
    const auto indexOf = [&](const engine::DisplayObject* o) {
        return size_t(std::find_if(drawn.begin(), drawn.end(),
                                   [&](const Drawn& d) { return d.object == o; }) -
                      drawn.begin());
    };
    const size_t triggerAt = indexOf(trigger);
    if (triggerAt == drawn.size()) return;
    std::erase_if(candidates, [&](const auto& c) { return indexOf(c.get()) == drawn.size(); });
    // What the trigger hangs from is drawn where its pin is: a control so drawn covers the
    // trigger's root as it swings into it, and is not over it.
    const engine::DisplayObject* pin = parts.get("trigger_center");
    const std::optional<Point> pinAt =
        pin ? std::optional<Point>(pin->contentTransform().apply(Point{0, 0})) : std::nullopt;
    // Where the trigger swings, and how much of it each control drawn over it hides at a step
    // of the pull.
    std::vector<PaintedPart> swing;
    std::vector<double> share(candidates.size(), 0);
    eachTriggerPose(triggerGroup, record, [&] {
        const PaintedPart own(*trigger, false);
        swing.push_back(own);
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Drawn& d = drawn[indexOf(candidates[i].get())];
            if (indexOf(candidates[i].get()) <= triggerAt || (pinAt && d.painted.paints(*pinAt)))
                continue;
            // Kept under both drawings and where they stand: every build of the gun reads the
            // same share again at every step of the pull.
            const double over =
                assets
                    .keptNumbers("control over the pull\n" + own.key() + d.painted.key(),
                                 [&] { return std::vector<double>{shareOver(own, d.painted)}; })
                    .front();
            share[i] = std::max(share[i], over);
        }
    });
    // Whether the trigger paints at a point at some step of its pull, or within the finger's
    // edge of room round it.
    // Read only near where the trigger paints at all: each reading is a point of the trigger at
    // every step of its pull.
    Bounds swept = swing.front().paintsWithin();
    for (const PaintedPart& t : swing) swept.add(t.paintsWithin());
    const Bounds near{swept.xMin - kClearOfPull, swept.yMin - kClearOfPull,
                      swept.xMax + kClearOfPull, swept.yMax + kClearOfPull};
    const auto swungOver = [&](Point p) {
        if (p.x < near.xMin || p.x > near.xMax || p.y < near.yMin || p.y > near.yMax) return false;
        return std::any_of(swing.begin(), swing.end(), [&](const PaintedPart& t) {
            return t.paints(p) || t.paints({p.x - kClearOfPull, p.y}) ||
                   t.paints({p.x + kClearOfPull, p.y}) || t.paints({p.x, p.y - kClearOfPull}) ||
                   t.paints({p.x, p.y + kClearOfPull});
        });
    };
    for (size_t i = 0; i < candidates.size(); ++i) {
        engine::Image& control = *candidates[i];
        const size_t self = indexOf(&control);
        const PaintedPart& own = drawn[self].painted;
        const Bounds box = drawn[self].within;
        if (share[i] <= kControlOverTrigger) continue;
        // The points of the drawing, read a little apart, its edge among them.
        std::vector<Point> points;
        for (double y = box.yMin + 1; y <= box.yMax - 1 + 1e-9; y += kRead)
            for (double x = box.xMin + 1; x <= box.xMax - 1 + 1e-9; x += kRead)
                if (own.paints({x, y})) points.push_back({x, y});
        if (points.empty()) continue;
        const double farthest = kFarthest * std::max(box.width(), box.height());
        const Bounds region{box.xMin - farthest, box.yMin - farthest, box.xMax + farthest,
                            box.yMax + farthest};
        const auto near = [&](const Drawn& d) {
            return d.within.xMin <= region.xMax && region.xMin <= d.within.xMax &&
                   d.within.yMin <= region.yMax && region.yMin <= d.within.yMax;
        };
        std::vector<const Drawn*> beneath, over;
        for (size_t j = 0; j < self; ++j)
            if (near(drawn[j])) beneath.push_back(&drawn[j]);
        for (size_t j = self + 1; j < drawn.size(); ++j)
            if (near(drawn[j]) && !drawn[j].name.starts_with(drawn[self].name))
                over.push_back(&drawn[j]);
        // Whether a point of the drawing stands there on a part that carries it, in sight.
        const auto carriedAt = [&](Point p) {
            const auto paints = [&](const Drawn* d) {
                return p.x >= d->within.xMin && p.x <= d->within.xMax && p.y >= d->within.yMin &&
                       p.y <= d->within.yMax && d->painted.paints(p);
            };
            if (std::any_of(over.begin(), over.end(), paints)) return false;
            for (auto d = beneath.rbegin(); d != beneath.rend(); ++d)
                if (paints(*d)) return carries((*d)->name);
            return false;
        };
        // The place found (none: nowhere within reach), kept under every drawing it is read from
        // and where each stands: every build asks it again of the same gun.
        const auto search = [&]() -> std::vector<double> {
            Ground ground(region);
            const auto liesOn = [&](Point p) { return !swungOver(p) && carriedAt(p); };
            // Nearest first, the places as near as one another in the order they are laid out: laid
            // out a ring a unit wide at a time, each ring put in order only once the search reaches
            // it (most controls find their place in the first few).
            std::vector<std::pair<double, Point>> tries;
            std::vector<size_t> ringEnds(size_t(farthest) + 2, 0);
            for (double dy = -farthest; dy <= farthest; dy += kStep)
                for (double dx = -farthest; dx <= farthest; dx += kStep)
                    if (const double d = std::hypot(dx, dy); d <= farthest) {
                        tries.push_back({d, {dx, dy}});
                        ++ringEnds[size_t(d) + 1];
                    }
            for (size_t r = 1; r < ringEnds.size(); ++r) ringEnds[r] += ringEnds[r - 1];
            {
                std::vector<std::pair<double, Point>> byRing(tries.size());
                std::vector<size_t> next(ringEnds.begin(), ringEnds.end() - 1);
                for (const auto& t : tries) byRing[next[size_t(t.first)]++] = t;
                tries = std::move(byRing);
            }
            for (size_t r = 0, at = 0; at < tries.size(); ++at) {
                while (at == ringEnds[r]) {
                    ++r;
                    std::stable_sort(
                        tries.begin() + long(ringEnds[r - 1]), tries.begin() + long(ringEnds[r]),
                        [](const auto& a, const auto& b) { return a.first < b.first; });
                }
                const Point by = tries[at].second;
                const bool whole = std::all_of(points.begin(), points.end(), [&](Point p) {
                    return ground.at({p.x + by.x, p.y + by.y}, liesOn);
                });
                if (whole) return {by.x, by.y};
            }
            return {};
        };
        DrawingKey key("control clear of the pull");
        key << box << farthest;
        std::string text = key.text() + own.key();
        for (const Drawn* d : beneath) text += d->name + '\n' + d->painted.key();
        text += "over\n";
        for (const Drawn* d : over) text += d->painted.key();
        text += "swing\n";
        for (const PaintedPart& t : swing) text += t.key();
        const std::vector<double> found = assets.keptNumbers(text, search);
        if (found.size() != 2) continue;
        const Point by{found[0], found[1]};
        // Held in the units of the control's holder's holder, as a shift is given.
        const engine::Group* holder = control.parent();
        const engine::Group* above = holder ? holder->parent() : nullptr;
        const engine::Transform toContent = above ? above->contentTransform() : engine::Transform{};
        const engine::Transform turn{toContent.a, toContent.b, toContent.c, toContent.d, 0, 0};
        control.setHeldShift(turn.inverse().apply(by));
        moved_.push_back(candidates[i]);
    }
}

}  // namespace host
