#include "host/stand_ins/frame_parts.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sprite.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/magazine_fit.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named, not anonymous: the build joins the host's files into one unit.
namespace frame_parts {

using engine::Bounds;
using engine::Point;
using engine::Transform;

// How finely the frame's and the slide's drawings are read, in content units.
constexpr double kStep = 0.5;
// Where across its box a trigger's blade is read against the frame: the column of its pivot.
constexpr double kTriggerColumn = 0.64;
// A hammer the slide stands over shows through it where the slide hides at least this share of
// its box (the slide is cut to show it); less hidden, it shows its spur behind the slide, at
// the size the slide leaves, unless its box reaches out behind the slide's rear by less than
// the second share of its width: the spur that shows there is a sliver, the rest hidden under
// the slide, the frame and the grip, and the slide is cut to show it all.
// The share of a magazine's floor plate that, standing below the butt's foot, shows it there.
constexpr double kPlateShows = 0.5;
constexpr double kHiddenByTheSlide = 0.75, kSpurBehindTheSlide = 0.2;
// How far above level behind its pin a cocked hammer's spur points, in degrees.
constexpr double kCockedSpurRise = 20;
// How wide the edge drawn along a grip's front strap is taken to be.
constexpr double kStrapEdge = 1;
// The most a front strap is drawn forward over what stands ahead of it, as a share of the
// guard's opening along its top: more is no magazine standing in its well.
constexpr double kStrapForwardMost = 0.2;
// How far a magazine's drawn outline reaches past its wall's line.
constexpr double kWallOutline = 1.5;
// How far a trigger drawn ahead of the grip's front strap stands clear of it at full pull.
constexpr double kTriggerClear = 2;

bool isFrame(const StandInLook& look) {
    return frameGripOutline(look.shape, 1, 1, look.detail).has_value() ||
           revolverGripFrame(look.shape, 1, 1).has_value();
}

// The map on the content area that scales by `s` about `from` and puts that point at `to`.
Transform scaledAbout(Point from, double s, Point to) {
    return Transform::translate(to.x, to.y) * Transform::scale(s, s) *
           Transform::translate(-from.x, -from.y);
}

// Where a trigger standing up in `frame` is drawn instead, as a map on the content area; none
// where it hangs in the guard's opening already (or the frame does not stand over its top).
std::optional<Transform> triggerHung(const engine::Image& trigger, const engine::Image& frame) {
    const Bounds b = trigger.contentBounds();
    if (!(b.width() > 0 && b.height() > 0)) return std::nullopt;
    const PaintedPart painted(frame, false);
    const double x = b.xMin + b.width() * kTriggerColumn;
    // The frame's top over the blade (the blade's own top may stand over the slide's foot)...
    std::optional<double> inFrame;
    for (double y = b.yMin + kStep; y <= b.yMin + kTriggerInFrame * b.height(); y += kStep)
        if (painted.paints({x, y})) {
            inFrame = y;
            break;
        }
    if (!inFrame) return std::nullopt;
    // ...and the opening's top, where the frame stops painting down the blade's column.
    std::optional<double> top;
    for (double y = *inFrame; y <= b.yMax; y += kStep)
        if (!painted.paints({x, y})) {
            top = y;
            break;
        }
    if (!top || *top - b.yMin <= kTriggerInFrame * b.height()) return std::nullopt;
    // Its bottom: the guard's bar, where the frame paints again below it.
    std::optional<double> bar;
    for (double y = *top; y <= *top + 2 * b.height(); y += kStep)
        if (painted.paints({x, y})) {
            bar = y;
            break;
        }
    const double drawnTop = *top - kTriggerTopInFrame * b.height();
    double s = 1;
    if (bar) {
        const double lowest = *top + kTriggerReach * (*bar - *top);
        if (drawnTop + b.height() > lowest) s = (lowest - drawnTop) / b.height();
    }
    if (s <= 0) return std::nullopt;
    return scaledAbout({x, b.yMin}, s, {x, drawnTop});
}

// Where a hammer larger than its slide leaves room for is drawn instead: at a hammer's size, the
// pin its shape pivots on on the point it turns about.
std::optional<Transform> hammerSized(const engine::Image& hammer, double slideHeight) {
    const Bounds b = hammer.contentBounds();
    const double across = std::max(b.width(), b.height());
    if (!(across > kHammerBoxMost * slideHeight)) return std::nullopt;
    const Bounds local = hammer.localBounds();
    const HammerPivot pin = hammerPivot(local.width(), local.height());
    const Point pivot =
        hammer.localToContent({local.xMin + pin.centre.x, local.yMin + pin.centre.y});
    // The layout's anchor is the point the hammer turns about.
    const Point turnsAbout = hammer.localToContent({0, 0});
    return scaledAbout(pivot, kHammerDrawn * slideHeight / across, turnsAbout);
}

// Stands a hammer at its record's lowered turn while it lives, and gives it back its own.
class Lowered {
  public:
    explicit Lowered(engine::Image& hammer) : hammer_(hammer), own_(hammer.rotation) {
        if (const Hammer* rec = recordOf<Hammer>(&hammer)) hammer.rotation = rec->start_degree;
    }
    ~Lowered() { hammer_.rotation = own_; }
    Lowered(const Lowered&) = delete;
    Lowered& operator=(const Lowered&) = delete;

  private:
    engine::Image& hammer_;
    double own_;
};

// How far a hammer's drawing is turned forward about its pin: its spur sweeps up and back as a
// hammer's does half laid back, so that laid back to full cock by the turn its record gives it
// the spur would hang below the slide's rear past the frame's tang. A lowered hammer stands
// upright behind the slide, and cocked it lies back with its spur up behind the slide, clear
// above the tang. None for a hammer with no such turn.
std::optional<double> hammerTurnedForward(engine::Image& hammer) {
    const Hammer* rec = recordOf<Hammer>(&hammer);
    const Bounds local = hammer.localBounds();
    if (!rec || !(rec->full_degree > rec->start_degree) ||
        !(local.width() > 0 && local.height() > 0))
        return std::nullopt;
    const HammerPivot pin = hammerPivot(local.width(), local.height());
    // The spur's tip, above level behind the pin, as drawn in the hammer's box.
    const double tip = std::atan2(pin.centre.y, local.width() - pin.centre.x) * 180 / M_PI;
    const double forward = rec->full_degree - rec->start_degree + kCockedSpurRise - tip;
    if (!(forward > 0)) return std::nullopt;
    return forward;
}

// The map on the content area that turns `hammer`'s drawing `forward` degrees towards the
// muzzle about the point `pin`, in the hammer's own turning sense.
Transform turnedAbout(const engine::Image& hammer, Point pin, double forward) {
    const Transform t = hammer.contentTransform();
    const double sense = t.a * t.d - t.b * t.c < 0 ? -1 : 1;
    return Transform::translate(pin.x, pin.y) * Transform::rotate(-sense * forward) *
           Transform::translate(-pin.x, -pin.y);
}

// Where a revolver's hammer whose pin the layout sets behind its frame's drawing is drawn
// instead: moved along the pin's line until the pin stands on the frame's drawn edge, so that
// the hammer's body stands in the frame's top strap slot, beneath the frame, and the spur rises
// behind it, rather than the body standing apart on a stub. None where the pin stands in the
// frame's drawing already, beside the frame's box, or farther from its edge than the hammer's
// box is wide.
std::optional<Transform> hammerInFrame(const engine::Image& hammer, const engine::Image& frame) {
    const Bounds local = hammer.localBounds(), b = hammer.contentBounds();
    const Bounds f = frame.contentBounds();
    if (!(local.width() > 0 && local.height() > 0 && b.width() > 0)) return std::nullopt;
    const HammerPivot pin = hammerPivot(local.width(), local.height());
    const Point pivot =
        hammer.localToContent({local.xMin + pin.centre.x, local.yMin + pin.centre.y});
    if (pivot.y < f.yMin || pivot.y > f.yMax) return std::nullopt;
    const PaintedPart painted(frame, false);
    if (painted.paints(pivot)) return std::nullopt;
    // Towards the frame's middle along the pin's line, to where its drawing begins.
    const double way = pivot.x > (f.xMin + f.xMax) / 2 ? -1 : 1;
    for (double run = kStep; run <= b.width(); run += kStep)
        if (painted.paints({pivot.x + way * run, pivot.y}))
            return Transform::translate(way * run, 0);
    return std::nullopt;
}

// How far a sight whose box stands at `r` (content units) on the top of `slide` is drawn moved
// to stand on it: a rear sight part way along the slide at its rear, and either one whose box
// sinks it into the slide raised to stand on the top, its base alone in the slide as a sight's
// base sits in its dovetail. None where it does not stand on the slide's top.
std::optional<Point> standingOnTop(const Bounds& r, const engine::Image& slide, bool rear,
                                   double tallest = kSightTallest) {
    const Bounds s = slide.contentBounds();
    // A sight on the slide's top: along it, and standing over its upper half; a front one may lap
    // over the slide's nose and stand up to its own height clear above the slide.
    if (!(r.width() > 0 && s.width() > 0) || (rear ? r.xMin : (r.xMin + r.xMax) / 2) < s.xMin ||
        r.xMax > s.xMax || r.yMax < s.yMin - (rear ? 0 : r.height()) ||
        r.yMin > s.yMin + s.height() / 2)
        return std::nullopt;
    const PaintedPart painted(slide, false);
    // The slide's drawn top at a point along it.
    const auto topAt = [&](double x) -> std::optional<double> {
        for (double y = s.yMin; y <= s.yMax; y += kStep)
            if (painted.paints({x, y})) return y;
        return std::nullopt;
    };
    double dx = 0;
    if (rear && s.xMax - r.xMax > kRearSightMost * s.width())
        dx = s.xMax - kRearSightBack * s.width() - r.xMax;
    if (!rear) {
        // A front sight standing ahead of the slide's nose, or over its chamfer, is drawn back to
        // where the slide's top under its front stands as high as under its back, the whole base
        // on the flat of the top.
        double x = std::max(r.xMin, s.xMin);
        for (; x <= s.xMax - r.width(); x += kStep) {
            const auto t = topAt(x), back = topAt(x + r.width());
            if (t && back && *t <= *back + 1) break;
        }
        if (x > s.xMax - r.width()) return std::nullopt;
        dx = x - r.xMin;
    }
    // The slide's top under the sight's middle, where it will stand.
    const std::optional<double> top = topAt((r.xMin + r.xMax) / 2 + dx);
    double dy = 0;
    const double rise = std::min(kSightAbove * r.height(), tallest * s.height());
    // Sunk into the slide's face it is raised; a front sight standing clear above the top is
    // let down until its foot sits on it.
    if (top) dy = std::min(0.0, *top - rise - r.yMin);
    if (top && !rear && r.yMax < *top) dy = *top + kSightSeat - r.yMax;
    return Point{dx, dy};
}

// Where a sight standing on its slide's top is drawn instead (standingOnTop). A sight held apart
// from the slide (`held` false) is drawn so only where the layout stands its box wholly below
// the slide, along it (left over the frame), laid on the slide's top (sightLaidOn).
std::optional<Transform> sightOnSlide(const engine::Image& sight, const engine::Image& slide,
                                      bool rear, bool held) {
    const Bounds r = sight.contentBounds(), s = slide.contentBounds();
    if (!held) {
        const double middle = (r.xMin + r.xMax) / 2;
        if (!(r.width() > 0 && s.width() > 0) || middle < s.xMin || middle > s.xMax ||
            r.yMin < s.yMax)
            return std::nullopt;
        return sightLaidOn(sight, slide, rear, kSightTallest);
    }
    const auto moved = standingOnTop(r, slide, rear);
    if (!moved || (moved->x == 0 && moved->y == 0)) return std::nullopt;
    return Transform::translate(moved->x, moved->y);
}

// Where a firing pin standing clear behind its frame is drawn instead: on its own line at the
// frame's rear, its front half in the frame as the pin stands in its hole.
std::optional<Transform> pinAtFrame(const engine::Image& pin, const engine::Image& frame) {
    const Bounds p = pin.contentBounds(), f = frame.contentBounds();
    const double y = (p.yMin + p.yMax) / 2;
    if (!(p.width() > 0) || y < f.yMin || y > f.yMax || p.xMin <= f.xMin) return std::nullopt;
    const PaintedPart painted(frame, false);
    if (painted.paints({p.xMin, y})) return std::nullopt;
    for (double x = std::min(p.xMin, f.xMax); x >= f.xMin; x -= kStep)
        if (painted.paints({x, y})) {
            if (p.xMin - x <= p.width() / 2) return std::nullopt;
            return Transform::translate(x - p.width() / 2 - p.xMin, 0);
        }
    return std::nullopt;
}

// Where a magazine seated in the grip of `frame`, drawn beneath it, is drawn instead where its
// floor plate stands above the butt's foot: stretched down from its top until the plate stands
// below the foot, the rest of it inside the grip. None where half the plate or more stands
// below the foot already, the magazine stands clear of the grip or the frame draws no grip.
std::optional<Transform> magazineToButt(const engine::Image& magazine, const StandInLook& look,
                                        const engine::Image& frame, const StandInLook& frameLook,
                                        double forward = 0, double drawnBack = 0) {
    const Bounds local = frame.localBounds();
    const auto grip =
        frameGripOutline(frameLook.shape, local.width(), local.height(), frameLook.detail);
    if (!grip || grip->size() < 5) return std::nullopt;
    const auto at = [&](size_t i) {
        return frame.localToContent({local.xMin + (*grip)[i].x, local.yMin + (*grip)[i].y});
    };
    // The grip's top (its front and back there), its back's foot and the butt's foot.
    const Point frontTop = at(0), backTop = at(1), back = at(2), foot = at(4);
    Bounds m = magazine.contentBounds();
    m.xMin += drawnBack;
    m.xMax += drawnBack;
    if (!(m.height() > 0) || m.yMax <= frontTop.y) return std::nullopt;
    // Within the grip where the magazine's drawing ends.
    const auto across = [&](Point from, Point to) {
        return from.x + (to.x - from.x) * (m.yMax - from.y) / (to.y - from.y);
    };
    // The front strap drawn `forward` over a magazine laid ahead of the grip holds it too.
    const double front = across(frontTop, foot) - forward, rear = across(backTop, back);
    if (std::min(m.xMax, rear) - std::max(m.xMin, front) <= 0) return std::nullopt;
    const Bounds box = magazine.localBounds();
    const auto plate = magazineFloorPlate(look.shape, box.width(), box.height(), look.detail);
    const double plateDrawn = plate ? *plate * m.height() / box.height() : 0;
    if (!(m.height() > plateDrawn)) return std::nullopt;
    // Half the plate below the foot already shows the magazine there.
    if (m.yMax - foot.y >= plateDrawn * kPlateShows) return std::nullopt;
    const double s = (foot.y - m.yMin) / (m.height() - plateDrawn);
    return Transform::translate(0, m.yMin) * Transform::scale(1, s) *
           Transform::translate(0, -m.yMin);
}

// The map on the content area that lays the base pad `pad` beneath the drawn foot of the
// magazine it belongs to (its drawing, round its column where it is drawn so, as its pose lays
// it): across the foot of that drawing, as deep as the magazine's box reaches below the pad's (at
// least a unit), scaled as the magazine's drawing. Given before the pad's own held shift (drawn
// back with the magazine), which then carries it.
Transform padUnder(const engine::Image& pad, const engine::Image& magazine) {
    const Bounds own = magazine.localBounds(), from = pad.contentBounds();
    if (!(own.height() > 0 && from.width() > 0 && from.height() > 0)) return Transform{};
    const Transform drawing = magazine.contentTransform() * magazine.posing();
    const Bounds drawn = drawing.apply(magazine.underlay() ? magazine.underlay()->box : own);
    // The floor plate's width, read along the drawing's last rows.
    const PaintedPart painted(magazine);
    Bounds foot;
    for (double x = drawn.xMin; x <= drawn.xMax; x += kStep)
        if (painted.paints({x, drawn.yMax - 2 * kStep})) foot.add(Point{x, drawn.yMax});
    if (!(foot.width() > 0)) foot = drawn;
    const double deep =
        std::max(1.0, (own.height() - pad.localBounds().height()) * drawn.height() / own.height());
    const Transform toContent = pad.contentTransform();
    const Transform shift = toContent * pad.heldShifting() * toContent.inverse();
    return shift.inverse() * Transform::translate(foot.xMin, drawn.yMax) *
           Transform::scale(foot.width() / from.width(), deep / from.height()) *
           Transform::translate(-from.xMin, -from.yMin);
}

// The front strap of the grip `frame` draws, on the content area: from the grip's top to the
// butt's foot; none where the frame draws no grip.
std::optional<std::pair<Point, Point>> frontStrapOf(const engine::Image& frame,
                                                    const StandInLook& look) {
    const Bounds local = frame.localBounds();
    const auto grip = frameGripOutline(look.shape, local.width(), local.height(), look.detail);
    if (!grip || grip->size() < 5) return std::nullopt;
    const Transform toContent = frame.contentTransform() * frame.posing();
    const auto at = [&](size_t i) {
        return toContent.apply(Point{local.xMin + (*grip)[i].x, local.yMin + (*grip)[i].y});
    };
    const Point top = at(0), foot = at(4);
    if (!(foot.y > top.y)) return std::nullopt;
    return std::pair{top, foot};
}

// Where the strap from `top` to `foot` stands across at the height `y`.
double strapAt(Point top, Point foot, double y) {
    return top.x + (foot.x - top.x) * (y - top.y) / (foot.y - top.y);
}

// Whether a drawing lying over `at` on the content area stands in the grip behind the strap
// from `top` to `foot`: its middle behind the strap halfway down what of it stands in the grip.
bool standsInGrip(const Bounds& at, Point top, Point foot) {
    const double from = std::max(at.yMin, top.y), to = std::min(at.yMax, foot.y);
    if (!(to > from)) return false;
    return (at.xMin + at.xMax) / 2 > strapAt(top, foot, (from + to) / 2);
}

// Where the front strap of `frame` stands over its guard's opening, on the content area: the
// strap's line from the grip's top to the butt's foot, the rows of the opening from its top to
// the bar's inside, and the opening's length along its top, from the bow's inside back to the
// strap. None where the frame draws no grip or no guard of its own.
struct StrapOverOpening {
    Point top, foot;
    double fromY, toY, opening, inside;
};
std::optional<StrapOverOpening> strapOverOpening(const engine::Image& frame,
                                                 const StandInLook& look) {
    const Bounds local = frame.localBounds();
    const auto grip = frameGripOutline(look.shape, local.width(), local.height(), look.detail);
    const auto under = frameUnderside(look.shape, local.width(), local.height(), look.detail);
    const auto guard = ownGuard(look.shape, local.width(), local.height(), look.detail);
    if (!grip || grip->size() < 5 || !under || !guard) return std::nullopt;
    const auto at = [&](Point p) {
        return frame.localToContent({local.xMin + p.x, local.yMin + p.y});
    };
    StrapOverOpening s{at((*grip)[0]), at((*grip)[4]), 0, 0, 0, 0};
    if (!(s.foot.y > s.top.y)) return std::nullopt;
    s.fromY = at({0, under->dustBottom}).y;
    s.toY = at({0, guard->bottom - guard->bar}).y;
    s.inside = at({guard->front + guard->bar, 0}).x;
    s.opening = strapAt(s.top, s.foot, s.fromY) - at({under->guardFront, 0}).x;
    if (!(s.toY > s.fromY && s.opening > 0)) return std::nullopt;
    return s;
}

// How far ahead of the strap `strap` the wall `wall` (points top to bottom, on the content area)
// stands at its furthest over the opening's rows; none where the wall passes none of them.
std::optional<double> wallAheadOf(const std::vector<Point>& wall, const StrapOverOpening& strap) {
    std::optional<double> ahead;
    for (size_t i = 0; i + 1 < wall.size(); ++i) {
        const Point a = wall[i], b = wall[i + 1];
        if (!(b.y > a.y)) continue;
        const double from = std::max(a.y, strap.fromY - kStrapEdge), to = std::min(b.y, strap.toY);
        for (double y = from; y <= to; y += kStep) {
            const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            ahead = std::max(ahead.value_or(0.0), strapAt(strap.top, strap.foot, y) - x);
        }
    }
    return ahead;
}

// How far the front strap of `frame` is to be drawn forward over the magazine `magazine`, seated
// beneath it in its grip, whose layout lays it ahead of the grip: far enough to stand over the
// magazine's front wall as it is drawn round its column (the rounds of `rounds`, in its group)
// wherever it passes the guard's opening, drawn on down to the butt as the grip then holds it.
// None where the strap's usual reach over a magazine in its well covers it, where it stands
// further ahead than the strap may be drawn, or clear of the grip, 0; none where the magazine
// holds no column to measure.
std::optional<double> magazineAheadOfGrip(const engine::Image& magazine, const StandInLook& look,
                                          const engine::Image& frame, const StandInLook& frameLook,
                                          const std::vector<ColumnRound>& rounds) {
    std::vector<Point> wall = frontWallAbout(magazine, rounds);
    if (wall.size() < 2) return std::nullopt;
    const auto strap = strapOverOpening(frame, frameLook);
    if (!strap) return 0.0;
    // Its column in the grip behind the strap: the middle of its rounds.
    Bounds column;
    const Transform groupToContent =
        magazine.parent() ? magazine.parent()->contentTransform() : Transform{};
    for (const ColumnRound& r : rounds) column.add((groupToContent * r.toGroup).apply(r.box));
    if (!(column.width() > 0) || !standsInGrip(column, strap->top, strap->foot)) return 0.0;
    for (Point& p : wall) p = magazine.localToContent(p);
    const std::optional<double> ahead = wallAheadOf(wall, *strap);
    if (!ahead || !(*ahead > kStrapForwardMost * strap->opening) ||
        *ahead > kMagazineAheadMost * strap->opening)
        return 0.0;
    // Drawn on down to the butt, its wall is stretched with it.
    double most = *ahead;
    if (const auto seated = magazineToButt(magazine, look, frame, frameLook, *ahead)) {
        for (Point& p : wall) p = seated->apply(p);
        most = std::max(most, wallAheadOf(wall, *strap).value_or(0.0));
    }
    if (most > kMagazineAheadMost * strap->opening) return 0.0;
    return most + kWallOutline;
}

// How far back the trigger's drawing reaches over its pull, on the content area: its painted
// bounds at rest and at each step of the travel `record` gives its group; the group put back.
std::optional<Bounds> pullReach(const engine::Image& trigger, engine::Group& group,
                                engine::Assets& assets) {
    const PartRecord* record = findRecord(&group);
    const auto* t = record ? record->as<TriggerGroup>() : nullptr;
    const auto slide = t ? TriggerSlide::of(record, *t) : std::nullopt;
    const double restX = group.x, restRotation = group.rotation;
    std::optional<Bounds> reach;
    const auto take = [&] {
        if (const auto b = paintedBounds(trigger, assets)) {
            if (!reach) reach = *b;
            reach->add(*b);
        }
    };
    take();
    constexpr int kSteps = 8;
    for (int i = 1; t && i <= kSteps; ++i) {
        const double pull = double(i) / kSteps;
        if (slide)
            group.x = slide->xAt(pull);
        else
            group.rotation = TriggerTravel(*t).angleAt(pull);
        take();
    }
    group.x = restX;
    group.rotation = restRotation;
    return reach;
}

// The shift (content units) that draws a trigger reaching over `reach` through its pull ahead of
// the front strap of `frame` drawn `ahead` further forward, clear of it at full pull, and up to the
// frame's underside above it, the share of its height a pistol's trigger keeps in the frame
// standing in it. None where the opening ahead of that strap leaves the trigger no room clear of
// the bow's inside.
std::optional<Point> triggerAheadOfStrap(const engine::Image& trigger, const Bounds& reach,
                                         const engine::Image& frame, const StandInLook& frameLook,
                                         double ahead, engine::Assets& assets) {
    const auto strap = strapOverOpening(frame, frameLook);
    const auto drawn = paintedBounds(trigger, assets);
    if (!strap || !drawn || !(drawn->height() > 0)) return std::nullopt;
    // The strap as the seat draws it forward, at the opening's top, where it leans furthest ahead.
    const double strapFront =
        strapAt(strap->top, strap->foot, strap->fromY) - ahead - 2 * kStep - kStrapEdge;
    const double back = std::max(0.0, reach.xMax - (strapFront - kTriggerClear));
    if (reach.xMin - back < strap->inside + kTriggerClear) return std::nullopt;
    // Up to the underside over the blade's middle, where it then stands.
    const PaintedPart painted(frame, false);
    const double x = (drawn->xMin + drawn->xMax) / 2 - back;
    double up = 0;
    for (double y = drawn->yMin - kStep; y >= drawn->yMin - 2 * drawn->height(); y -= kStep)
        if (painted.paints({x, y})) {
            up = std::max(0.0, drawn->yMin - (y + kStep - kTriggerTopInFrame * drawn->height()));
            break;
        }
    if (painted.paints({x, drawn->yMin})) up = 0;
    return Point{-back, -up};
}

// `own`, the drawing of a frame over `box` (its own units), with the front strap from `top` to
// `foot` (the same units) drawn `by` further forward from `from` down: each row where the
// drawing stands clear ahead of the strap takes the strap's edge and the body behind it moved
// forward, so that the guard's rear leg and the grip's front run that much thicker.
engine::TexturePtr strapDrawnForward(const engine::TexturePtr& own, const Bounds& box, Point top,
                                     Point foot, double from, double by, engine::Assets& assets) {
    DrawingKey key("front strap drawn forward");
    key << double(own->serial()) << box << top << foot << from << by;
    return assets.kept(key.text(), [&] {
        engine::TexturePtr copy = engine::copyOf(*own);
        SDL_Surface* s = copy ? copy->surface() : nullptr;
        if (!s) return copy;
        const int pw = copy->pixelWidth(), ph = copy->pixelHeight();
        const double ux = box.width() / pw, uy = box.height() / ph;
        const int shift = int(std::lround(by / ux)), edge = int(std::ceil(kStrapEdge / ux));
        SDL_LockSurface(s);
        std::vector<uint8_t> row(size_t(pw) * 4);
        for (int py = 0; py < ph; ++py) {
            const double y = box.yMin + (py + 0.5) * uy;
            if (y < from - kStrapEdge || y > foot.y) continue;
            auto* pixels = static_cast<uint8_t*>(s->pixels) + py * s->pitch;
            const int strap = int(std::lround((strapAt(top, foot, y) - box.xMin) / ux));
            const int first = strap - shift - edge;
            if (first < 0 || strap + shift + edge >= pw) continue;
            std::copy_n(pixels, row.size(), row.begin());
            for (int px = first; px <= strap + edge; ++px)
                std::copy_n(row.begin() + (px + shift) * 4, 4, pixels + px * 4);
        }
        SDL_UnlockSurface(s);
        return copy;
    });
}

// Where `o` stands in the drawing order under `root`: its place in each holder from the root.
std::vector<int> placeInOrder(const engine::DisplayObject& o, const engine::Group& root) {
    std::vector<int> at;
    for (const engine::DisplayObject* p = &o; p && p != &root; p = p->parent())
        if (const engine::Group* holder = p->parent()) at.insert(at.begin(), holder->indexOf(p));
    return at;
}

// How much of `box` lies within `over`, as a share of its area.
double shareUnder(const Bounds& box, const Bounds& over) {
    const double w = std::min(box.xMax, over.xMax) - std::max(box.xMin, over.xMin);
    const double h = std::min(box.yMax, over.yMax) - std::max(box.yMin, over.yMin);
    const double area = box.width() * box.height();
    return w > 0 && h > 0 && area > 0 ? w * h / area : 0;
}

// Whether the magazine `magazine` stands where its group's path seats it in the gun, shown or
// not.
bool standsSeated(const engine::Image& magazine) {
    engine::Group* group = magazine.parent();
    const auto* path = group ? recordOf<MagazinePath>(group) : nullptr;
    return path && group->x == path->start_x && group->y == path->start_y &&
           group->rotation == path->start_degree;
}

// Calls `f` with each part drawn under `root` at rest over `o` (later in the drawing order),
// but those of `o` itself where it is a group.
void eachDrawnOver(const engine::DisplayObject& o, const engine::Group& root,
                   const std::function<void(const engine::DisplayObject&)>& f) {
    const std::vector<int> at = placeInOrder(o, root);
    std::vector<const engine::DisplayObject*> todo{&root};
    while (!todo.empty()) {
        const engine::DisplayObject* p = todo.back();
        todo.pop_back();
        if (const auto* g = dynamic_cast<const engine::Group*>(p)) {
            if (p == &o || (p != &root && !p->isShown())) continue;
            for (const auto& child : g->children()) todo.push_back(child.get());
            continue;
        }
        if (drawn_parts::drawnAtRest(*p) && placeInOrder(*p, root) > at) f(*p);
    }
}

// Whether the column `rounds` of the group `group`, drawn `back` further back (content units),
// stands inside the grip of `frame`: each round behind the front strap drawn no further forward
// than over a magazine in its well and, below the opening's top, ahead of the rear of what is
// drawn over the group under `root` at its row (the frame, a housing on the grip's back), none of
// it below the butt's foot.
bool columnFitsGrip(const std::vector<ColumnRound>& rounds, const engine::Group& group,
                    const engine::Image& frame, const StandInLook& frameLook, double back,
                    const engine::Group& root) {
    const auto strap = strapOverOpening(frame, frameLook);
    if (!strap || rounds.empty()) return false;
    const Transform groupToContent = group.contentTransform();
    std::vector<Bounds> drawnBack;
    Bounds all;
    for (const ColumnRound& r : rounds) {
        Bounds b = (groupToContent * r.toGroup).apply(r.box);
        b.xMin += back;
        b.xMax += back;
        drawnBack.push_back(b);
        all.add(b);
    }
    // What is drawn over the group where the column would stand.
    std::vector<Bounds> over;
    eachDrawnOver(group, root, [&](const engine::DisplayObject& o) {
        const Bounds w = PaintedPart(o).paintsWithin();
        if (w.xMax >= all.xMin && w.xMin <= all.xMax && w.yMax >= all.yMin && w.yMin <= all.yMax)
            over.push_back(w);
    });
    for (const Bounds& b : drawnBack) {
        const double y = (b.yMin + b.yMax) / 2;
        if (y > strap->foot.y) return false;
        const double front = strapAt(strap->top, strap->foot, std::max(y, strap->fromY)) -
                             kStrapForwardMost * strap->opening;
        if (b.xMin < front) return false;
        // Above the guard's opening it lies in the frame's and the slide's body; below, its
        // rear within the reach of what is drawn over it there.
        if (y < strap->fromY) continue;
        double rear = b.xMin;
        for (bool further = true; further;) {
            further = false;
            for (const Bounds& w : over)
                if (w.yMin <= y && w.yMax >= y && w.xMin <= rear && w.xMax > rear) {
                    rear = w.xMax;
                    further = true;
                }
        }
        if (b.xMax > rear) return false;
    }
    return true;
}

// Whether the boxes `a` and `b` lap over each other.
bool laps(const Bounds& a, const Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// A fitted muzzle device whose drawing stands wholly or mostly under what is drawn over it (no
// more than kDeviceSeenMost of it seen) is drawn out ahead of that, its rear this share of its
// height ahead of the front over the bore: the barrel's threaded end seen between them.
constexpr double kThreadOut = 0.25;

std::optional<double> deviceOut(const engine::DisplayObject& device, double bore,
                                const engine::Group& root, bool ownToo, double seenMost,
                                std::optional<double> backTo, engine::Assets& assets) {
    const PartRecord* rec = findRecord(&device);
    if (!rec || (!rec->parts_id && !ownToo)) return std::nullopt;
    const PaintedPart drawn(device, false);
    const Bounds within = drawn.paintsWithin();
    if (!(within.width() > 0 && within.height() > 0)) return std::nullopt;
    // What is drawn over it near its drawing: reaching on ahead of it along the bore, as far as
    // what covers the barrel may (a part squashed flat, as one folded away, draws nothing there).
    std::vector<PaintedPart> over;
    eachDrawnOver(device, root, [&](const engine::DisplayObject& o) {
        PaintedPart painted(o, false);
        const Bounds w = painted.paintsWithin();
        if (std::isfinite(w.width()) && std::isfinite(w.height()) && w.xMax >= within.xMin &&
            w.xMin <= within.xMax && w.yMax >= within.yMin && w.yMin <= within.yMax &&
            w.yMin <= bore && w.yMax >= bore)
            over.push_back(std::move(painted));
    });
    const Bounds box = device.contentBounds();
    // Read point by point over the whole device: kept under the drawings and where they stand,
    // for the next build of the gun.
    DrawingKey key("device drawn out");
    key << bore << seenMost << double(backTo.has_value()) << backTo.value_or(0) << box
        << double(over.size()) << drawn.key();
    for (const PaintedPart& o : over) key << o.key();
    const std::vector<double> found = assets.keptNumbers(key.text(), [&]() -> std::vector<double> {
        const auto covered = [&](Point p) {
            return std::any_of(over.begin(), over.end(),
                               [&](const PaintedPart& o) { return o.paints(p); });
        };
        int painted = 0, seen = 0;
        for (double x = within.xMin; x <= within.xMax; x += 1)
            for (double y = within.yMin; y <= within.yMax; y += 1)
                if (drawn.paints({x, y})) {
                    ++painted;
                    seen += !covered({x, y});
                }
        if (!(painted > 0) || seen > seenMost * painted) return {};
        // The front of what covers it along the bore: forward from the device's front where that
        // is covered, else from its rear, under it.
        double front = covered({within.xMin, bore}) ? within.xMin : within.xMax;
        if (!covered({front, bore}) || (backTo && !covered({*backTo, bore}))) return {};
        while (covered({front - kStep, bore})) front -= kStep;
        const double out = box.xMax - (front - kThreadOut * box.height());
        if (!(out > 0)) return {};
        return {out};
    });
    if (found.empty()) return std::nullopt;
    return found.front();
}

bool isFiringPin(const engine::Image& image) {
    const PartRecord* rec = findRecord(&image);
    return rec && rec->category == "firingpin";
}

std::optional<Transform> sightLaidOn(const engine::Image& sight, const engine::Image& on, bool rear,
                                     double tallest) {
    const Bounds r = sight.contentBounds(), s = on.contentBounds();
    if (!(r.width() > 0 && s.width() > 0)) return std::nullopt;
    const Point laid{rear ? s.xMax - kRearSightBack * s.width() - r.xMax : s.xMin - r.xMin,
                     s.yMin - r.yMin};
    const auto moved =
        standingOnTop(Bounds{r.xMin + laid.x, r.yMin + laid.y, r.xMax + laid.x, r.yMax + laid.y},
                      on, rear, tallest);
    if (!moved) return std::nullopt;
    return Transform::translate(laid.x + moved->x, laid.y + moved->y);
}

}  // namespace frame_parts

std::optional<double> guideRodFrom(const engine::Bounds& rod, const engine::Bounds& slide,
                                   const engine::Bounds& frame) {
    // Lying along, inside the slide's height and length, its front no further ahead than the
    // slide's: hidden at rest.
    if (!(rod.width() > 2 * rod.height()) || rod.yMin < slide.yMin || rod.yMax > slide.yMax ||
        rod.xMin < slide.xMin - frame_parts::kStep || rod.xMax > slide.xMax)
        return std::nullopt;
    // Over the frame, whose top stands no higher than the rod's.
    if (frame.yMin < rod.yMin || frame.xMin >= rod.xMax || frame.xMax <= rod.xMin)
        return std::nullopt;
    return std::max(rod.xMin, frame.xMin);
}

std::optional<double> guideRodInSight(const engine::Bounds& rod, const engine::Bounds& slide) {
    if (!(rod.width() > 2 * rod.height()) || rod.yMin < slide.yMin || rod.yMax > slide.yMax ||
        !(rod.xMin < slide.xMin - frame_parts::kStep) || !(rod.xMax > slide.xMin) ||
        rod.xMax > slide.xMax)
        return std::nullopt;
    return slide.xMin - rod.xMin;
}

std::optional<double> barrelRunBack(const engine::Bounds& barrel, const engine::Bounds& slide,
                                    const engine::Bounds& back) {
    if (!(barrel.width() > 0) || barrel.yMin < slide.yMin || barrel.yMax > slide.yMax ||
        !(barrel.xMin < slide.xMin - frame_parts::kStep) ||
        barrel.xMax > slide.xMin + frame_parts::kStep || !(back.xMin > barrel.xMax))
        return std::nullopt;
    return back.xMin - barrel.xMax + barrel.height();
}

std::optional<BarrelBore> barrelBore(double top, double bottom, double line) {
    const double h = bottom - top;
    if (!(h > 0)) return std::nullopt;
    double tube = kBarrelTube * h;
    if (line > (top + bottom) / 2) tube = std::min(tube, 2 * (bottom - line));
    if (!(tube >= kBarrelTubeLeast * h) || !(line + tube / 2 > top)) return std::nullopt;
    return BarrelBore{std::min(top, line - tube / 2), line - tube / 2, line + tube / 2};
}

namespace frame_parts {

// The shift on the content area that moves `point` square across the line through `onBore`
// along `along` onto it.
engine::Point ontoLine(engine::Point point, engine::Point onBore, engine::Point along) {
    const double length = std::hypot(along.x, along.y);
    if (!(length > 0)) return {0, 0};
    const engine::Point u{along.x / length, along.y / length};
    // How far the point stands off the line, square across it.
    const double off = (point.x - onBore.x) * -u.y + (point.y - onBore.y) * u.x;
    return {off * u.y, -off * u.x};
}

// Whether a ring fitted on a pistol's barrel beneath its slide (a barrel bushing) is drawn round
// the bore: the real one is concentric with the barrel, the muzzle through it, while a layout may
// set its box above or below the bore. So is a ring whose box `ring` laps over `barrel` (the
// barrel's box and that of the device on its front), its middle further than kRingOnBore off the
// bore's line, which runs through `onBore` along `along` (each at rest): it is drawn moved square
// across the bore onto the line (ontoLine).
constexpr double kRingOnBore = 0.25;
bool ringOnBore(const Bounds& ring, const Bounds& barrel, Point onBore, Point along) {
    if (!laps(ring, barrel)) return false;
    const Point shift =
        ontoLine({(ring.xMin + ring.xMax) / 2, (ring.yMin + ring.yMax) / 2}, onBore, along);
    return std::hypot(shift.x, shift.y) >= kRingOnBore;
}

// The slide's rule for its barrel (declared with deviceOut, the bore line reads it too).
bool barrelBeneath(const Bounds& barrel, const Bounds& slide, std::optional<double> bore) {
    const double line = bore.value_or((barrel.yMin + barrel.yMax) / 2);
    return barrel.width() > 2 * barrel.height() && barrel.xMax > slide.xMin + kStep &&
           barrel.xMin < slide.xMax && line > slide.yMin && line < slide.yMax;
}

// The muzzle device drawn on the barrel `parts` lists, held with it; none where there is none.
const engine::DisplayObject* deviceOnBarrel(const Parts& parts) {
    const engine::DisplayObject* barrel = parts.get("barrel");
    const engine::DisplayObject* muzzle = parts.get("muzzle");
    if (barrel && muzzle && muzzle->parent() == barrel->parent() &&
        drawn_parts::drawnAtRest(*muzzle) && !isPlaceholderBox(muzzle->width(), muzzle->height()))
        return muzzle;
    return nullptr;
}

// A point of the bore on the content area, of the barrel `parts` lists: the middle of the
// muzzle device drawn on it, else its fire point. None for no barrel, or one with no fire point.
std::optional<Point> borePoint(const Parts& parts) {
    const engine::DisplayObject* barrel = parts.get("barrel");
    if (!barrel) return std::nullopt;
    if (const engine::DisplayObject* muzzle = deviceOnBarrel(parts)) {
        const Bounds m = muzzle->localBounds();
        return muzzle->localToContent({(m.xMin + m.xMax) / 2, (m.yMin + m.yMax) / 2});
    }
    const PartRecord* rec = findRecord(barrel);
    const BarrelPoints* points = rec ? rec->as<BarrelPoints>() : nullptr;
    if (!points) return std::nullopt;
    const Point fire{points->firepoint_x, points->firepoint_y};
    const engine::Group* holder = barrel->parent();
    return holder ? holder->localToContent(fire) : fire;
}

// The line of the bore, down the units of `image` (the barrel `parts` lists, or a pattern layer
// laid over it in the same holder). None for a part held elsewhere, or a barrel with no fire
// point.
std::optional<double> boreLine(const Parts& parts, const engine::Image& image) {
    const engine::DisplayObject* barrel = parts.get("barrel");
    if (!barrel || barrel->parent() != image.parent()) return std::nullopt;
    const std::optional<Point> at = borePoint(parts);
    if (!at) return std::nullopt;
    return image.contentTransform().inverse().apply(*at).y;
}

}  // namespace frame_parts

void StandInFrameParts::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    // A sheet's frames are posed one by one as they show.
    if (!image || dynamic_cast<const engine::Sprite*>(image.get())) return;
    std::optional<Kind> kind;
    if (look.shape.starts_with("slide"))
        kind = Kind::Slide;
    else if (frame_parts::isFrame(look))
        kind = Kind::Frame;
    else if (look.shape == "trigger")
        kind = Kind::Trigger;
    else if (look.shape == "trigger_safety")
        kind = Kind::TriggerSafety;
    else if (look.shape == "hammer")
        kind = Kind::Hammer;
    else if (look.shape == "rear_sight" || look.shape == "rear_sight_notch")
        kind = Kind::RearSight;
    else if (look.shape.starts_with("front_sight"))
        kind = Kind::FrontSight;
    else if (look.shape == "pin")
        kind = Kind::FiringPin;
    else if (followsColumn(look.shape))
        kind = Kind::Magazine;
    else if (look.shape == "tube")
        kind = Kind::GuideRod;
    else if (look.shape == "barrel")
        kind = Kind::Barrel;
    else if (look.shape == "ring")
        kind = Kind::Ring;
    else if (look.shape == "base_pad")
        kind = Kind::BasePad;
    else if (look.shape == "belt_clip")
        kind = Kind::Clip;
    if (kind) drawn_.push_back({.image = image, .look = look, .kind = *kind});
}

void StandInFrameParts::takeAway() {
    unseat();
    for (const auto& weak : riders_)
        if (auto image = weak.lock()) image->setHeldShift(std::nullopt);
    riders_.clear();
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (image && d.posed) image->setPose(std::nullopt);
        if (image && d.shifted) image->setHeldShift(std::nullopt);
        if (image && d.rodOwn) image->setPicture(d.rodOwn, d.rodRegion);
        d.rodOwn = nullptr;
        d.posed = d.shifted = d.onBore = false;
        d.onSlide.reset();
    }
    for (const auto& weak : drawnBack_)
        if (auto piece = std::dynamic_pointer_cast<engine::Image>(weak.lock()))
            piece->setHeldShift(std::nullopt);
    drawnBack_.clear();
    if (auto device = deviceOut_.lock()) device->setPose(std::nullopt);
    deviceOut_.reset();
}

void StandInFrameParts::unseat() {
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (image && d.cut) image->setTexture(d.own);
        d.cut = false;
        d.own = nullptr;
    }
}

bool StandInFrameParts::places(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) {
                           return (d.posed || d.shifted) && d.image.lock().get() == &part;
                       }) ||
           std::any_of(riders_.begin(), riders_.end(),
                       [&](const auto& weak) { return weak.lock().get() == &part; }) ||
           deviceOut_.lock().get() == &part;
}

std::optional<engine::Bounds> StandInFrameParts::boreDrawnBack(
    const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.kind == Kind::Barrel && d.posed && d.image.lock().get() == &part)
            return part.localBounds();
    return std::nullopt;
}

void StandInFrameParts::pose(Drawn& d, const engine::Transform& contentMap) {
    auto image = d.image.lock();
    const engine::Bounds b = image->localBounds();
    if (!(b.width() > 0 && b.height() > 0)) return;
    const engine::Transform toContent = image->contentTransform();
    const engine::Transform local = toContent.inverse() * contentMap * toContent;
    // In shares of the box, as a pose is given.
    const engine::Transform shares = engine::Transform::translate(b.xMin, b.yMin) *
                                     engine::Transform::scale(b.width(), b.height());
    image->setPose(shares.inverse() * local * shares);
    d.posed = true;
}

void StandInFrameParts::drawBack(const engine::ObjectPtr& piece, double back) {
    auto image = std::dynamic_pointer_cast<engine::Image>(piece);
    if (!image) return;
    for (Drawn& d : drawn_)
        if (d.image.lock() == image) {
            shiftBy(d, {back, 0});
            return;
        }
    // A round of its column: held in the units of its group's holder, as a drawn part is.
    const engine::Group* holder = image->parent();
    const engine::Group* above = holder ? holder->parent() : nullptr;
    const engine::Transform toContent = above ? above->contentTransform() : engine::Transform{};
    const engine::Transform turn{toContent.a, toContent.b, toContent.c, toContent.d, 0, 0};
    image->setHeldShift(turn.inverse().apply(engine::Point{back, 0}));
    drawnBack_.push_back(image);
}

void StandInFrameParts::shiftBy(Drawn& d, engine::Point shift) {
    auto image = d.image.lock();
    // Held in the units of the holder's holder, so that the holder's pull carries the drawing
    // as it carries the box.
    const engine::Group* holder = image->parent();
    const engine::Group* above = holder ? holder->parent() : nullptr;
    const engine::Transform toContent = above ? above->contentTransform() : engine::Transform{};
    const engine::Transform turn{toContent.a, toContent.b, toContent.c, toContent.d, 0, 0};
    image->setHeldShift(turn.inverse().apply(shift));
    d.shifted = true;
}

void StandInFrameParts::settle(const Parts& parts, const SeatedColumn& seated,
                               const engine::Group& root, engine::Group* triggerGroup,
                               engine::Group* magazineGroup, engine::Assets& assets) {
    takeAway();
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    const auto seen = [&](const Drawn& d) {
        auto image = d.image.lock();
        const engine::Bounds b = image->localBounds();
        return drawn_parts::under(*image, root) && drawn_parts::drawnAtRest(*image) &&
               !isPlaceholderBox(b.width(), b.height());
    };
    const auto each = [&](Kind kind, const auto& f) {
        for (Drawn& d : drawn_)
            if (d.kind == kind && seen(d)) f(d, *d.image.lock());
    };
    double slideHeight = 0;
    std::vector<int> slideOrder;
    engine::Bounds slideBox;
    each(Kind::Slide, [&](Drawn&, engine::Image& slide) {
        slideHeight = std::max(slideHeight, slide.contentBounds().height());
        slideOrder = std::max(slideOrder, frame_parts::placeInOrder(slide, root));
        slideBox.add(slide.contentBounds());
    });
    // A magazine the layout lays ahead of its frame's grip, seated beneath the frame: how far
    // the strap is to be drawn forward over it. Measured about the column the layout lays out for
    // it seated full, with its group at the place it is seated in, so that with the magazine
    // dropping, taken out or built out of the gun the frame and the trigger keep their places;
    // where the layout gives no such column, about the rounds in its group, and with none there,
    // as far as the last one seated asked.
    const std::vector<engine::ObjectPtr>& rounds = parts.list("magazine_ammo");
    const std::vector<ColumnRound> seatedRounds = roundsAt(seated);
    each(Kind::Frame, [&](Drawn& f, engine::Image& frame) {
        const std::vector<int> frameAt = frame_parts::placeInOrder(frame, root);
        std::optional<double> ahead;
        bool measured = false;
        // Whether each magazine so laid, drawn back by what it stands ahead, stands inside the
        // grip, and the group that carries it.
        bool fits = true;
        engine::Group* carried = nullptr;
        for (Drawn& d : drawn_) {
            auto magazine = d.image.lock();
            const PartRecord* rec = magazine ? findRecord(magazine.get()) : nullptr;
            if (!magazine || d.kind != Kind::Magazine || !rec || rec->category != "magazine" ||
                !drawn_parts::under(*magazine, root) ||
                !(frame_parts::placeInOrder(*magazine, root) < frameAt))
                continue;
            const bool inGroup = magazineGroup && magazine->parent() == magazineGroup;
            const auto measure = [&] {
                const std::vector<ColumnRound> column =
                    inGroup && !seatedRounds.empty() ? seatedRounds : roundsIn(*magazine, rounds);
                const auto a =
                    frame_parts::magazineAheadOfGrip(*magazine, d.look, frame, f.look, column);
                if (a) {
                    measured = true;
                    ahead = std::max(ahead.value_or(0.0), *a);
                }
                if (a && *a > 0)
                    fits = fits && inGroup &&
                           frame_parts::columnFitsGrip(column, *magazineGroup, frame, f.look, *a,
                                                       root);
                if (a && *a > 0) carried = magazine->parent();
            };
            auto* path = inGroup ? recordOf<MagazinePath>(magazineGroup) : nullptr;
            if (!path) {
                if (drawn_parts::drawnAtRest(*magazine)) measure();
                continue;
            }
            const double x = magazineGroup->x, y = magazineGroup->y, turn = magazineGroup->rotation;
            magazineGroup->x = path->start_x;
            magazineGroup->y = path->start_y;
            magazineGroup->rotation = path->start_degree;
            measure();
            magazineGroup->x = x;
            magazineGroup->y = y;
            magazineGroup->rotation = turn;
        }
        if (measured) f.magazineAhead = ahead.value_or(0.0);
        // Where the whole column, drawn back so far, stands inside the grip, the magazine and
        // every piece its group carries (its rounds) are drawn there, behind the frame's own
        // front strap, as the real magazine stands in its well: the grip keeps its shape and the
        // trigger stands at its box ahead of the strap, where a strap drawn forward over the
        // magazine would put the trigger that much further ahead of its box.
        f.magazineBack = 0;
        if (f.magazineAhead > 0 && fits && carried) {
            f.magazineBack = f.magazineAhead;
            f.magazineAhead = 0;
            for (const engine::ObjectPtr& piece : carried->children())
                drawBack(piece, f.magazineBack);
            if (const engine::ObjectPtr bumper = parts.ptr("magazine_bumper"))
                drawBack(bumper, f.magazineBack);
        }
    });
    each(Kind::Trigger, [&](Drawn& d, engine::Image& trigger) {
        std::optional<engine::Transform> hung;
        each(Kind::Frame, [&](Drawn&, engine::Image& frame) {
            if (!hung) hung = frame_parts::triggerHung(trigger, frame);
        });
        if (!hung) {
            // Standing over the front of a magazine laid ahead of the grip, it is drawn ahead of
            // the strap drawn forward over the magazine; where it has no room there, the strap
            // is drawn no further forward than over a magazine in its well.
            if (!triggerGroup || trigger.parent() != triggerGroup) return;
            std::optional<engine::Point> shift;
            each(Kind::Frame, [&](Drawn& f, engine::Image& frame) {
                if (shift || !(f.magazineAhead > 0 || f.magazineBack > 0)) return;
                const auto reach = frame_parts::pullReach(trigger, *triggerGroup, assets);
                if (reach)
                    shift = frame_parts::triggerAheadOfStrap(trigger, *reach, frame, f.look,
                                                             f.magazineAhead, assets);
                if (!shift) f.magazineAhead = 0;
            });
            if (!shift) return;
            shiftBy(d, *shift);
            each(Kind::TriggerSafety, [&](Drawn& safety, engine::Image& lever) {
                if (lever.parent() == trigger.parent()) shiftBy(safety, *shift);
            });
            return;
        }
        pose(d, *hung);
        // The safety standing in the trigger's face rides with it.
        each(Kind::TriggerSafety, [&](Drawn& safety, engine::Image& lever) {
            if (lever.parent() == trigger.parent()) pose(safety, *hung);
        });
    });
    exposed_.clear();
    if (slideHeight > 0)
        each(Kind::Hammer, [&](Drawn& d, engine::Image& hammer) {
            // Measured lowered, as it stands at rest: laid back, the hammer is the same drawing
            // turned about its pin.
            const frame_parts::Lowered lowered(hammer);
            // One beneath the slide, seen through the opening cut in it, keeps its own size (the
            // slide is cut for it where it stands) and is turned as any other; one the slide
            // stands over shows only its spur behind the slide, which the slide leaves at a
            // spur's size.
            const engine::Bounds box = hammer.contentBounds();
            const double spur = box.xMax - slideBox.xMax;
            const bool sliver = spur > 0 && spur < frame_parts::kSpurBehindTheSlide * box.width();
            const bool showsThrough =
                frame_parts::placeInOrder(hammer, root) < slideOrder &&
                frame_parts::shareUnder(box, slideBox) < frame_parts::kHiddenByTheSlide && !sliver;
            // One the user does not work lying within the slide's length is hidden inside the
            // gun, and no opening is cut for it; one reaching out behind the slide is exposed,
            // and the slide is opened for it as for one he works.
            if (showsThrough && !hammer.onTouch) {
                if (!(spur > 0)) return;
                exposed_.insert(&hammer);
            }
            const auto sized =
                showsThrough ? std::nullopt : frame_parts::hammerSized(hammer, slideHeight);
            // One of its own size whose spur alone shows behind the slide is turned as any
            // other, its foot held in the frame.
            const auto forward = frame_parts::hammerTurnedForward(hammer);
            if (!sized && !forward) return;
            const engine::Transform own = sized.value_or(engine::Transform{});
            pose(d, forward ? frame_parts::turnedAbout(hammer, hammer.localToContent({0, 0}),
                                                       *forward) *
                                  own
                            : own);
        });
    // A clip carried on the frame's side stands on the frame below the slide, which runs clear
    // of it: where its box reaches up over the slide's foot, it is drawn from that foot down to
    // its box's foot, the slide's rear (and the hammer behind it) left in sight and to the finger.
    if (slideHeight > 0)
        each(Kind::Clip, [&](Drawn& d, engine::Image& clip) {
            const engine::Bounds box = clip.contentBounds();
            const double foot = slideBox.yMax;
            if (!(box.yMin < foot && foot < box.yMax) || box.xMax <= slideBox.xMin ||
                box.xMin >= slideBox.xMax)
                return;
            pose(d, engine::Transform::translate(0, foot) *
                        engine::Transform::scale(1, (box.yMax - foot) / box.height()) *
                        engine::Transform::translate(0, -box.yMin));
        });
    // A revolver's hammer, beneath its frame, stands in the frame's slot.
    each(Kind::Hammer, [&](Drawn& d, engine::Image& hammer) {
        if (d.posed) return;
        const std::vector<int> at = frame_parts::placeInOrder(hammer, root);
        std::optional<engine::Transform> moved;
        each(Kind::Frame, [&](Drawn& f, engine::Image& frame) {
            if (!moved && revolverGripFrame(f.look.shape, 1, 1) &&
                at < frame_parts::placeInOrder(frame, root))
                moved = frame_parts::hammerInFrame(hammer, frame);
        });
        if (!moved) return;
        pose(d, *moved);
        // A lever turning on the hammer's pin, drawn beside it (a cylinder release), rides with it.
        const engine::Bounds local = hammer.localBounds(), box = hammer.contentBounds();
        const double reach = hammerPivot(local.width(), local.height()).radius * box.width() /
                             std::max(local.width(), 1e-9);
        const engine::Point turnsAbout = hammer.localToContent({0, 0});
        const engine::Point to = moved->apply(turnsAbout);
        const engine::Group* above = hammer.parent() ? hammer.parent()->parent() : nullptr;
        const engine::Transform toContent = above ? above->contentTransform() : engine::Transform{};
        const engine::Transform turn{toContent.a, toContent.b, toContent.c, toContent.d, 0, 0};
        const engine::Point shift =
            turn.inverse().apply(engine::Point{to.x - turnsAbout.x, to.y - turnsAbout.y});
        for (const std::string& name : parts.names()) {
            auto rider = std::dynamic_pointer_cast<engine::Image>(parts.ptr(name));
            if (!rider || rider.get() == &hammer || rider->parent() != hammer.parent() ||
                drawn_parts::isPartItself(name) || !drawn_parts::drawnAtRest(*rider) ||
                rider->pose() || rider->heldShift())
                continue;
            const engine::Point pin = rider->localToContent({0, 0});
            if (std::hypot(pin.x - turnsAbout.x, pin.y - turnsAbout.y) > reach) continue;
            std::vector<std::shared_ptr<engine::Image>> riding = {rider};
            for (const std::string& layer : parts.layerNames(name))
                if (auto image = std::dynamic_pointer_cast<engine::Image>(parts.ptr(layer)))
                    riding.push_back(image);
            for (const auto& image : riding) {
                image->setHeldShift(shift);
                riders_.push_back(image);
            }
        }
    });
    for (const Kind sights : {Kind::RearSight, Kind::FrontSight})
        each(sights, [&](Drawn& d, engine::Image& sight) {
            std::optional<engine::Transform> moved;
            each(Kind::Slide, [&](Drawn&, engine::Image& slide) {
                if (moved) return;
                const bool held = slide.parent() == sight.parent();
                moved = frame_parts::sightOnSlide(sight, slide, sights == Kind::RearSight, held);
                // Held apart from the slide, the sight is carried with it as it runs
                // (followSlides).
                if (moved && !held) {
                    d.onSlide = std::static_pointer_cast<engine::Image>(slide.shared_from_this());
                    d.slideAt = slide.localToContent({0, 0});
                }
            });
            if (moved) pose(d, *moved);
        });
    // A well fitted under the butt hangs from its foot, drawn over the magazine: the plate
    // stands below the foot all the same, ahead of the well where the well stands behind the
    // magazine's front, so that taken out the magazine is seen gone. One built out of the gun,
    // unseen where it is seated, is drawn so as well: the strap the seat draws forward over it
    // then stands where it does over the magazine seated.
    const auto toButt = [&](Drawn& d, engine::Image& magazine) {
        const PartRecord* rec = findRecord(&magazine);
        if (!rec || rec->category != "magazine") return;
        const std::vector<int> at = frame_parts::placeInOrder(magazine, root);
        std::optional<engine::Transform> seated;
        each(Kind::Frame, [&](Drawn& f, engine::Image& frame) {
            if (!seated && at < frame_parts::placeInOrder(frame, root))
                seated = frame_parts::magazineToButt(
                    magazine, d.look, frame, f.look, f.magazineAhead,
                    magazine.heldShift() && f.magazineBack > 0 ? f.magazineBack : 0.0);
        });
        if (seated) pose(d, *seated);
    };
    each(Kind::Magazine, toButt);
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (d.kind == Kind::Magazine && image && !seen(d) && drawn_parts::under(*image, root) &&
            frame_parts::standsSeated(*image) &&
            !isPlaceholderBox(image->localBounds().width(), image->localBounds().height()))
            toButt(d, *image);
    }
    each(Kind::FiringPin, [&](Drawn& d, engine::Image& pin) {
        if (!frame_parts::isFiringPin(pin)) return;
        std::optional<engine::Transform> moved;
        each(Kind::Frame, [&](Drawn&, engine::Image& frame) {
            if (!moved) moved = frame_parts::pinAtFrame(pin, frame);
        });
        if (moved) pose(d, *moved);
    });
}

void StandInFrameParts::settleGuideRods(const Parts& parts, const engine::Group& root,
                                        engine::Assets& assets, const EachPose& eachPose) {
    const auto seen = [&](const Drawn& d) {
        auto image = d.image.lock();
        if (!image) return false;
        const engine::Bounds b = image->localBounds();
        return drawn_parts::under(*image, root) && drawn_parts::drawnAtRest(*image) &&
               !isPlaceholderBox(b.width(), b.height());
    };
    std::vector<Drawn*> rods, slides, frames, rings;
    for (Drawn& d : drawn_) {
        if (!seen(d)) continue;
        if ((d.kind == Kind::GuideRod || d.kind == Kind::Barrel) && !d.posed && !d.rodOwn)
            rods.push_back(&d);
        if (d.kind == Kind::Ring && !d.posed && !d.shifted && !d.onBore) rings.push_back(&d);
        if (d.kind == Kind::Slide) slides.push_back(&d);
        if (d.kind == Kind::Frame) frames.push_back(&d);
    }
    // A guide rod is drawn within a frame; a barrel beneath its slide with or without one (a
    // pistol's slide in a carrier).
    if (frames.empty()) std::erase_if(rods, [](const Drawn* r) { return r->kind != Kind::Barrel; });
    if (rods.empty() || slides.empty()) return;
    // Each slide where it stands home: the pose its drawing reaches furthest forward in; and held
    // back, furthest back.
    // A barrel, which may run back a little with it, is measured where it stands then, and so
    // are the rings that may stand on it and its bore.
    std::vector<std::optional<engine::Bounds>> home(slides.size()), back(slides.size());
    std::vector<std::vector<engine::Bounds>> atHome(slides.size()), ringsAtHome(slides.size());
    // The bore, and the box of the muzzle device on the barrel's front, over which a ring may
    // stand as well.
    struct Bore {
        engine::Point at, along;
        engine::Bounds device;
    };
    std::vector<std::optional<Bore>> boreAtHome(slides.size());
    // How far forward the device on the barrel's front is drawn out from under what covers it.
    std::vector<std::optional<double>> outAtHome(slides.size());
    const engine::DisplayObject* barrel = parts.get("barrel");
    const auto measure = [&] {
        for (size_t i = 0; i < slides.size(); ++i)
            if (const auto b = paintedBounds(*slides[i]->image.lock(), assets)) {
                if (!home[i] || b->xMin < home[i]->xMin) {
                    home[i] = b;
                    atHome[i].clear();
                    for (const Drawn* r : rods)
                        atHome[i].push_back(r->image.lock()->contentBounds());
                    ringsAtHome[i].clear();
                    for (const Drawn* r : rings)
                        ringsAtHome[i].push_back(r->image.lock()->contentBounds());
                    const std::optional<engine::Point> at = frame_parts::borePoint(parts);
                    boreAtHome[i].reset();
                    if (at) {
                        const engine::Transform t = barrel->contentTransform();
                        const engine::DisplayObject* device = frame_parts::deviceOnBarrel(parts);
                        boreAtHome[i] = Bore{
                            *at, {t.a, t.b}, device ? device->contentBounds() : engine::Bounds{}};
                        outAtHome[i] =
                            device ? frame_parts::deviceOut(*device, at->y, root, false,
                                                            kDeviceSeenMost, std::nullopt, assets)
                                   : std::nullopt;
                    }
                }
                if (!back[i] || b->xMin > back[i]->xMin) back[i] = b;
            }
    };
    eachPose ? eachPose(measure) : measure();
    // The rod's drawing made anew `w` by `h` units as `shape` draws it with `detail`, kept under
    // `kind`, its own picture kept to put back; false where nothing could be drawn.
    const auto drawAnew = [&](Drawn& r, engine::Image& rod, const char* kind,
                              const std::string& shape, const ShapeDetail& detail, double w,
                              double h) {
        DrawingKey key(kind);
        key << shape << r.look.shade << w << h << detail.bareTip << detail.tubeFrom
            << detail.tubeTo;
        const Shade& shade = r.look.shade;
        const engine::TexturePtr drawn =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
                return drawShape(shape, shade, detail, dw, dh, ppu);
            });
        if (!drawn) return false;
        r.rodOwn = rod.texture();
        r.rodRegion = rod.region();
        rod.setPicture(drawn, {0, 0, double(drawn->pixelWidth()), double(drawn->pixelHeight())});
        return true;
    };
    // The rings standing on a barrel drawn round its bore, and how thick its tube is drawn
    // (content units).
    std::vector<Drawn*> ringsOn;
    std::optional<double> tube;
    for (size_t n = 0; n < rods.size(); ++n) {
        Drawn* r = rods[n];
        auto rod = r->image.lock();
        const engine::Bounds box = rod->contentBounds();
        std::optional<double> from, inSight, runBack, out;
        bool beneath = false;
        size_t slideAt = 0;
        for (size_t i = 0; i < slides.size() && !from && !inSight && !runBack && !beneath; ++i) {
            slideAt = i;
            auto slide = slides[i]->image.lock();
            // One riding with the slide, or drawn over it, is the slide's own.
            if (!home[i] || rod->parent() == slide->parent() ||
                !(frame_parts::placeInOrder(*rod, root) < frame_parts::placeInOrder(*slide, root)))
                continue;
            if (r->kind == Kind::Barrel) {
                if (n >= atHome[i].size()) continue;
                runBack = barrelRunBack(atHome[i][n], *home[i], *back[i]);
                beneath = runBack || frame_parts::barrelBeneath(
                                         atHome[i][n], *home[i],
                                         boreAtHome[i] ? std::optional<double>(boreAtHome[i]->at.y)
                                                       : std::nullopt);
                if (beneath) out = outAtHome[i];
                // A ring standing on it, or on the device on its front, is drawn round its bore.
                engine::Bounds reach = atHome[i][n];
                if (boreAtHome[i]) reach.add(boreAtHome[i]->device);
                for (size_t k = 0; beneath && boreAtHome[i] && k < rings.size(); ++k) {
                    if (frame_parts::ringOnBore(ringsAtHome[i][k], reach, boreAtHome[i]->at,
                                                boreAtHome[i]->along))
                        rings[k]->onBore = true;
                    if (frame_parts::laps(ringsAtHome[i][k], reach)) ringsOn.push_back(rings[k]);
                }
                continue;
            }
            for (const Drawn* f : frames)
                if (const auto frame = paintedBounds(*f->image.lock(), assets); frame && !from)
                    from = guideRodFrom(box, *home[i], *frame);
            if (!inSight) inSight = guideRodInSight(box, *home[i]);
        }
        if (!from && !inSight && !beneath) continue;
        const engine::Bounds local = rod->localBounds();
        const engine::Transform toContent = rod->contentTransform();
        if (beneath) {
            // Its front drawn as its box draws it, the bore's length on behind it beneath the
            // slide: the drawing as much wider than the box, spread back past the box's rear,
            // along the barrel however it is tilted.
            const double along = std::hypot(toContent.a, toContent.b);
            if (!(along > 0) || !(local.width() > 0) || !(local.height() > 0)) continue;
            // Out past what covers the device, to the device drawn out ahead of it.
            const double ahead = out ? *out / along : 0;
            const double w = local.width() + (runBack ? *runBack / along : 0) + ahead;
            ShapeDetail detail = r->look.detail;
            if (runBack) detail.bareTip = local.width() + ahead;
            // Its tube round the bore, the drawing reaching up past the box's top where the bore
            // runs higher, down to the box's foot.
            const std::optional<double> line = frame_parts::boreLine(parts, *rod);
            const std::optional<BarrelBore> bore =
                line ? barrelBore(local.yMin, local.yMax, *line) : std::nullopt;
            if (!runBack && !bore) continue;
            const double top = bore ? bore->top : local.yMin, h = local.yMax - top;
            if (bore) {
                detail.tubeFrom = (bore->tubeTop - top) / h;
                detail.tubeTo = (bore->tubeBottom - top) / h;
            }
            if (!drawAnew(*r, *rod, "barrel beneath its slide", r->look.shape, detail, w, h))
                continue;
            rod->setPose(engine::Transform{w / local.width(), 0, 0, h / local.height(),
                                           -ahead / local.width(),
                                           (top - local.yMin) / local.height()});
            r->posed = true;
            // The device drawn on the end so run out, its box where the layout puts it.
            auto device = std::dynamic_pointer_cast<engine::Image>(parts.ptr("muzzle"));
            const double forward =
                device ? std::hypot(device->contentTransform().a, device->contentTransform().b) : 0;
            if (ahead > 0 && forward > 0 && device->localBounds().width() > 0 && !device->pose()) {
                device->setPose(engine::Transform::translate(
                    -*out / forward / device->localBounds().width(), 0));
                deviceOut_ = device;
            }
            if (bore)
                tube = (bore->tubeBottom - bore->tubeTop) * std::hypot(toContent.c, toContent.d);
            continue;
        }
        const double scale = toContent.a;
        if (!(scale > 0) || toContent.b != 0 || toContent.c != 0 || !(local.width() > 0)) continue;
        // The spring is pressed between the rod's head and the slide's front: held back, the
        // slide keeps it inside, and what it leaves in sight ahead of its front is the bare rod.
        // How far from the drawing's front, in the rod's units, the rod is so drawn bare.
        const auto bareAheadOfTheSlideHeldBack = [&](double drawnFront) {
            return std::max(0.0, (back[slideAt]->xMin - drawnFront + box.height()) / scale);
        };
        if (!from) {
            // Bare as far as it is seen at rest and as far as the slide held back leaves in
            // sight, and a little on under the slide, where the plain rod's end is hidden.
            const double w = local.width(), h = local.height();
            ShapeDetail detail = r->look.detail;
            detail.bareTip =
                std::max((*inSight + box.height()) / scale, bareAheadOfTheSlideHeldBack(box.xMin));
            if (!(h > 0) || !(detail.bareTip < w)) continue;
            drawAnew(*r, *rod, "guide rod seen at the muzzle", "guide_rod", detail, w, h);
            continue;
        }
        const double w = (box.xMax - *from) / scale, h = local.height();
        if (!(w > 0 && h > 0)) continue;
        ShapeDetail detail = r->look.detail;
        detail.bareTip = bareAheadOfTheSlideHeldBack(*from);
        if (!drawAnew(*r, *rod, "guide rod in its spring", "guide_rod", detail, w, h)) continue;
        // Its box's rear stretch, in shares of the box, as a pose is given.
        rod->setPose(engine::Transform{w / local.width(), 0, 0, 1, 1 - w / local.width(), 0});
        r->posed = true;
    }
    // A ring on the barrel is a little larger than the tube it stands round, whatever its box's
    // height: drawn so across the middle of its box, which the bore runs through.
    for (Drawn* r : ringsOn) {
        auto ring = r->image.lock();
        const engine::Bounds local = ring->localBounds();
        const engine::Transform toContent = ring->contentTransform();
        const double across = std::hypot(toContent.c, toContent.d);
        if (!tube || r->rodOwn || !(across > 0) || !(local.height() > 0)) continue;
        const double h = kRingOverTube * *tube / across;
        if (!(h < local.height())) continue;
        if (!drawAnew(*r, *ring, "ring round its barrel's tube", r->look.shape, r->look.detail,
                      local.width(), h))
            continue;
        const double share = h / local.height();
        ring->setPose(engine::Transform{1, 0, 0, share, 0, (1 - share) / 2});
        r->posed = true;
    }
    // The rings on the bore where the gun stands now.
    followBore(parts);
}

void StandInFrameParts::followBore(const Parts& parts) {
    // Asked every frame: the bore is looked for only where a ring stands on it.
    if (std::none_of(drawn_.begin(), drawn_.end(), [](const Drawn& d) { return d.onBore; })) return;
    const engine::DisplayObject* barrel = parts.get("barrel");
    const std::optional<engine::Point> at = barrel ? frame_parts::borePoint(parts) : std::nullopt;
    for (Drawn& d : drawn_) {
        auto ring = d.image.lock();
        if (!d.onBore || !ring || !at) continue;
        const engine::Bounds box = ring->contentBounds();
        const engine::Transform t = barrel->contentTransform();
        shiftBy(d, frame_parts::ontoLine({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2},
                                         *at, {t.a, t.b}));
    }
}

void StandInFrameParts::followSlides() {
    for (Drawn& d : drawn_) {
        auto slide = d.onSlide.lock();
        if (!slide || !d.image.lock()) continue;
        const engine::Point at = slide->localToContent({0, 0});
        if (at.x == d.slideAt.x && at.y == d.slideAt.y && !d.shifted) continue;
        shiftBy(d, {at.x - d.slideAt.x, at.y - d.slideAt.y});
    }
}

std::vector<const engine::Image*> StandInFrameParts::padsHung() const {
    std::vector<const engine::Image*> out;
    for (const Drawn& d : drawn_)
        if (const auto pad = d.image.lock(); pad && d.kind == Kind::BasePad && d.posed)
            out.push_back(pad.get());
    return out;
}

void StandInFrameParts::seat(const engine::Group& root, engine::Assets& assets) {
    const auto seen = [&](const engine::Image& image) {
        return drawn_parts::under(image, root) && drawn_parts::drawnAtRest(image);
    };
    // A base pad hangs beneath the magazine it belongs to, drawn round its rounds by now.
    for (Drawn& d : drawn_) {
        auto pad = d.image.lock();
        const PartRecord* rec = pad && d.kind == Kind::BasePad ? findRecord(pad.get()) : nullptr;
        if (!rec || !drawn_parts::under(*pad, root)) continue;
        for (const Drawn& m : drawn_) {
            auto magazine = m.image.lock();
            const PartRecord* own = magazine ? findRecord(magazine.get()) : nullptr;
            if (m.kind == Kind::Magazine && own && own->category == rec->category &&
                own->parts_id == rec->parts_id && drawn_parts::under(*magazine, root)) {
                pose(d, frame_parts::padUnder(*pad, *magazine));
                break;
            }
        }
    }
    for (Drawn& f : drawn_) {
        auto frame = f.image.lock();
        if (!frame || f.kind != Kind::Frame || f.cut || !seen(*frame) || !frame->texture())
            continue;
        // A frame drawn wider than its box (its grip reaching a back strap behind it) is posed
        // back into the box along its length alone: its drawing then stands as its shape lays
        // it out from the box's front.
        const std::optional<engine::Transform>& posed = frame->pose();
        if (posed && !(posed->a >= 1 && posed->b == 0 && posed->c == 0 && posed->d == 1 &&
                       posed->tx == 0 && posed->ty == 0))
            continue;
        const double wider = posed ? posed->a : 1;
        const engine::TextureRegion& r = frame->region();
        const engine::Texture& own = *frame->texture();
        if (r.x != 0 || r.y != 0 ||
            !((r.w <= 0 && r.h <= 0) || (r.w == own.pixelWidth() && r.h == own.pixelHeight())))
            continue;
        const engine::Point o = frame->localToContent({0, 0}), ox = frame->localToContent({1, 0}),
                            oy = frame->localToContent({0, 1});
        const double scale = ox.x - o.x;
        if (ox.y != o.y || oy.x != o.x || !(scale > 0)) continue;
        const engine::Bounds local = frame->localBounds();
        const auto grip =
            frameGripOutline(f.look.shape, local.width(), local.height(), f.look.detail);
        const auto under =
            frameUnderside(f.look.shape, local.width(), local.height(), f.look.detail);
        if (!grip || grip->size() < 5 || !under) continue;
        const auto at = [&](size_t i) {
            return engine::Point{local.xMin + (*grip)[i].x, local.yMin + (*grip)[i].y};
        };
        const engine::Point top = at(0), foot = at(4);
        const double from = local.yMin + under->dustBottom;
        if (!(foot.y > from)) continue;
        // The most it may be drawn forward, in content units.
        double most = frame_parts::kStrapForwardMost *
                      (frame_parts::strapAt(top, foot, from) - (local.xMin + under->guardFront)) *
                      scale;
        if (!(most > 0)) continue;
        const auto drawForward = [&](double ahead) {
            const engine::Bounds drawing{local.xMin, local.yMin, local.xMin + local.width() * wider,
                                         local.yMax};
            const engine::TexturePtr drawnForward =
                frame_parts::strapDrawnForward(frame->texture(), drawing, top, foot, from,
                                               (ahead + frame_parts::kStep) / scale, assets);
            if (!drawnForward) return;
            f.own = frame->texture();
            f.cut = true;
            frame->setTexture(drawnForward);
        };
        // Over a magazine laid ahead of the grip, as far as the settle found its column stands,
        // as the layout lays it out seated: drawn so with the magazine in, dropping or out of the
        // gun alike, whatever of it is drawn now.
        if (f.magazineAhead > 0) {
            drawForward(f.magazineAhead);
            continue;
        }
        const std::vector<int> frameAt = frame_parts::placeInOrder(*frame, root);
        // What stands in the frame's grip beneath it: a magazine seated there and every piece of
        // its group (its rounds).
        std::vector<PaintedPart> inGrip;
        for (const Drawn& d : drawn_) {
            auto magazine = d.image.lock();
            if (!magazine || d.kind != Kind::Magazine || !drawn_parts::under(*magazine, root) ||
                !(frame_parts::placeInOrder(*magazine, root) < frameAt))
                continue;
            // One built out of the gun stands unseen where it is seated, drawn as it is there
            // (its rounds are not made): the frame is drawn round it as round it seated.
            const bool shown = seen(*magazine);
            if (!shown && !frame_parts::standsSeated(*magazine)) continue;
            const PartRecord* rec = findRecord(magazine.get());
            if (!rec || rec->category != "magazine") continue;
            const engine::Bounds box = PaintedPart(*magazine).paintsWithin();
            if (!frame_parts::standsInGrip(box, frame->localToContent(top),
                                           frame->localToContent(foot)))
                continue;
            if (!shown)
                inGrip.emplace_back(*magazine);
            else if (const engine::Group* group = magazine->parent())
                for (const auto& piece : group->children())
                    if (drawn_parts::drawnAtRest(*piece)) inGrip.emplace_back(*piece);
        }
        // How far ahead of the strap they paint in the guard's opening, where the frame does not;
        // with no magazine seated (taken out), as far as the last one seated did, so that the
        // frame keeps its shape.
        const engine::Point c0 = frame->localToContent(top), c1 = frame->localToContent(foot);
        // Over the opening's rows alone: below it the strap is only drawn on as straight.
        const auto guard = ownGuard(f.look.shape, local.width(), local.height(), f.look.detail);
        if (!guard) continue;
        const double fromY = frame->localToContent({local.xMin, from}).y;
        const double toY =
            frame->localToContent({local.xMin, local.yMin + guard->bottom - guard->bar}).y +
            frame_parts::kStrapEdge;
        const PaintedPart painted(*frame, false);
        const auto measure = [&] {
            double found = 0;
            for (const PaintedPart& drawn : inGrip) {
                const engine::Bounds b = drawn.paintsWithin();
                for (double y = std::max(b.yMin, fromY - frame_parts::kStrapEdge);
                     y <= std::min(b.yMax, toY); y += frame_parts::kStep) {
                    const double strap = frame_parts::strapAt(c0, c1, y);
                    for (double x = std::max(b.xMin, strap - most); x < strap - found;
                         x += frame_parts::kStep)
                        if (drawn.paints({x, y}) && !painted.paints({x, y})) {
                            found = strap - x;
                            break;
                        }
                }
            }
            return std::vector<double>{found};
        };
        // Kept under the drawings of the frame and of what stands in its grip, and the strap's
        // line: every build of a pistol asks it.
        double ahead = f.strapForward;
        if (!inGrip.empty()) {
            DrawingKey key("strap ahead of the magazine");
            key << most << fromY << toY << c0.x << c0.y << c1.x << c1.y;
            std::string text = key.text() + painted.key();
            for (const PaintedPart& piece : inGrip) text += piece.key();
            ahead = assets.keptNumbers(text, measure).front();
        }
        if (!inGrip.empty()) f.strapForward = ahead;
        if (ahead > 0) drawForward(ahead);
    }
}

}  // namespace host
