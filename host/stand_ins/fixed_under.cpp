#include "host/stand_ins/fixed_under.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

bool drawnAgainOver(engine::Image& image, const StandInLook& look, const engine::Bounds& to,
                    DrawingKey key, engine::Assets& assets) {
    const engine::Bounds local = image.localBounds();
    const engine::Bounds at = image.contentTransform().inverse().apply(to);
    const double lw = local.width(), lh = local.height();
    key << look.shape << look.shade << at.width() << at.height();
    auto texture = assets.drawnKept(
        key.text(), at.width(), at.height(), [&](double dw, double dh, double pixelsPerUnit) {
            return drawShape(look.shape, look.shade, look.detail, dw, dh, pixelsPerUnit);
        });
    if (!texture) return false;
    image.setPicture(texture,
                     {0, 0, double(texture->pixelWidth()), double(texture->pixelHeight())});
    image.setPose(
        engine::Transform::translate((at.xMin - local.xMin) / lw, (at.yMin - local.yMin) / lh) *
        engine::Transform::scale(at.width() / lw, at.height() / lh));
    return true;
}

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace fixed_under {

// In content units. A part whose drawing stands this near what holds it meets it already; one
// further below than the reach is held by something else. What is laid on another runs this
// far into it, so no seam shows between them.
constexpr double kMeets = 2;
constexpr double kReach = 40;
constexpr double kOverlap = 1;
// How far apart the columns an underside is read along stand, and how far down the magazine's
// top the well's front is read.
constexpr double kColumn = 2;
constexpr double kBelowLips = 6;
// A guard pressed thinner than this between its receiver and its rail is left in its box.
constexpr double kThinnest = 4;
// Within this either side of a column, a rail's teeth along a top have a slot between them.
constexpr double kToothPitch = 9;
// and its teeth stand at least this far up off the floor between them.
constexpr double kToothHeight = 1.5;
// The parts the user takes off the gun hold nothing to it.
constexpr std::string_view kLeavesTheGun = "magazine";

bool isRailShape(std::string_view shape) {
    return shape == "rail" || shape == "rail_under" || shape == "rail_side";
}

// A hand guard's body, moulded or wooden, which another such drawn over it may cover; a railed
// one (its top rail along its top) is covered so as well.
bool isGuardBody(std::string_view shape) {
    return shape == "handguard" || shape == "handguard_wood" || shape == "handguard_rail";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The straight line through a row of points read along a part's edge (x, y): through the
// median of each half of the row, so that a few points off the line (a rounded end, something
// standing ahead of the part) do not tilt it. A point on it and its slope.
struct Line {
    double x = 0, y = 0, slope = 0;
};
Line lineThrough(const std::vector<engine::Point>& row) {
    const size_t half = row.size() / 2;
    std::vector<double> xs, ys;
    const auto middle = [&](size_t from, size_t to) {
        xs.clear();
        ys.clear();
        for (size_t i = from; i < to; ++i) {
            xs.push_back(row[i].x);
            ys.push_back(row[i].y);
        }
        return engine::Point{median(xs), median(ys)};
    };
    if (half < 2) {
        const engine::Point m = middle(0, row.size());
        return {m.x, m.y, 0};
    }
    const engine::Point a = middle(0, half), b = middle(half, row.size());
    return {a.x, a.y, b.x > a.x ? (b.y - a.y) / (b.x - a.x) : 0};
}

// Where `part` paints lowest in the column `x` between `below` and `above` (content units, read
// upwards from `below`): its underside there; none where it paints nowhere in the column.
std::optional<double> undersideAt(const PaintedPart& part, double x, double below, double above) {
    for (double y = below; y >= above; y -= 0.5)
        if (part.paints({x, y})) return y;
    return std::nullopt;
}

// A translation that draws `part` with its box's top-left corner at `to` (content units), in
// shares of its box as a pose is given.
std::optional<engine::Transform> movedTo(const engine::Image& part, engine::Point to) {
    const engine::Bounds box = part.localBounds();
    if (!(box.width() > 0 && box.height() > 0)) return std::nullopt;
    const engine::Point at = part.contentTransform().inverse().apply(to);
    return engine::Transform::translate((at.x - box.xMin) / box.width(),
                                        (at.y - box.yMin) / box.height());
}

// The drawing `look` makes of a part `w` x `h` at `pixelsPerUnit`, pressed into its box's top
// `share` of its height, the rest of the box left clear.
SDL_Surface* drawnPressed(const StandInLook& look, double w, double h, double share,
                          double pixelsPerUnit) {
    return drawShapeWithin(look.shape, look.shade, look.detail, w, h, w, h * share, 0, 0,
                           pixelsPerUnit);
}

// Whether `o` is drawn by a fitted slot: an accessory hangs from the rail under a hand guard and
// never holds the guard up.
bool inSlot(const engine::DisplayObject& o) {
    return slotDrawing(o) != nullptr;
}

// The rest of the gun a part is laid against: every other part drawn under `root` at rest, but
// what leaves the gun and what a slot draws, in the order the gun names them.
std::vector<const engine::DisplayObject*> restOfGun(const Parts& parts, const engine::Group& root,
                                                    const engine::DisplayObject& but) {
    std::vector<const engine::DisplayObject*> out;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &but || drawn_parts::isPartItself(name) || name.starts_with(kLeavesTheGun) ||
            !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) || inSlot(*o))
            continue;
        out.push_back(o);
    }
    return out;
}

// Draws `image` again as `look` over `to` (content units, from its box's top), its front and rear
// feet run down to `front` and `rear` below its box's own foot `boxFoot`; false where no drawing
// came of it.
bool drawnOnFeet(engine::Image& image, StandInLook look, const engine::Bounds& to, double boxFoot,
                 double front, double rear, const char* what, engine::Assets& assets) {
    look.detail.footFront = (front - to.yMin) / to.height();
    look.detail.footRear = (rear - to.yMin) / to.height();
    look.detail.footBox = (boxFoot - to.yMin) / to.height();
    DrawingKey key(what);
    key << look.detail.footFront << look.detail.footRear << look.detail.footBox;
    return drawnAgainOver(image, look, to, std::move(key), assets);
}

// Draws `image` again as `look` from `top` (content units) down to the foot of its box `box`, the
// shape told where in that its box's top lies and how far along it, from `heldFrom` back, what
// it is drawn up to stands over it; false where no drawing came of it.
// `extended`: an extension runs into its front in place of its cap.
bool drawnUpTo(engine::Image& image, StandInLook look, const engine::Bounds& box, double top,
               double heldFrom, bool extended, engine::Assets& assets) {
    const engine::Bounds to{box.xMin, top, box.xMax, box.yMax};
    if (!(to.height() > box.height())) return false;
    look.detail.tubeFrom = (box.yMin - top) / to.height();
    look.detail.ringAt = std::max(0.0, (heldFrom - box.xMin) / box.width());
    look.detail.extended = extended;
    DrawingKey key("drawn up to the barrel over it");
    key << look.detail.tubeFrom << look.detail.ringAt << (extended ? "extended" : "capped");
    return drawnAgainOver(image, look, to, std::move(key), assets);
}

}  // namespace fixed_under

namespace fu = fixed_under;

void StandInFixedUnder::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (!part) return;
    std::optional<Kind> kind;
    if (look.shape == "rail_under")
        kind = Kind::Rail;
    else if (look.shape == "cleaning_rod")
        kind = Kind::Rod;
    else if (look.shape == "tube_magazine")
        kind = Kind::Tube;
    else if (look.shape == "handguard_lower")
        kind = Kind::LowerGuard;
    else if (look.shape == "handguard_upper")
        kind = Kind::UpperGuard;
    else if (look.shape.starts_with("barrel"))
        kind = Kind::Barrel;
    else if (fu::isRailShape(look.shape))
        kind = Kind::Carried;
    else if (handleBridgeFeet(look.shape, 1, 1))
        kind = Kind::Bridge;
    else if (look.standsOn)
        kind = Kind::StandsOn;
    else if (fu::isGuardBody(look.shape))
        kind = Kind::Guard;
    else if (look.shape == "bipod" || look.shape == "bipod_mount")
        kind = Kind::Hung;
    if (kind) drawn_.push_back({part, *kind, look, part->texture(), false, std::nullopt, 0});
}

void StandInFixedUnder::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        if (!d.laid) continue;
        auto part = d.part.lock();
        part->setPose(std::nullopt);
        if (d.kind == Kind::LowerGuard && d.own) part->setTexture(d.own);
        if ((d.kind == Kind::UpperGuard || d.kind == Kind::Guard || d.kind == Kind::Bridge ||
             d.kind == Kind::Tube || d.kind == Kind::Hung) &&
            d.own)
            part->setPicture(d.own,
                             {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
        d.laid = false;
    }
}

std::optional<double> StandInFixedUnder::movedBy(const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.laid && (d.kind == Kind::Rail || d.kind == Kind::StandsOn) &&
            d.part.lock().get() == &part)
            return d.raisedBy;
    return std::nullopt;
}

bool StandInFixedUnder::isRail(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        return (d.kind == Kind::Rail || d.kind == Kind::Carried) && d.part.lock().get() == &part;
    });
}

bool StandInFixedUnder::lays(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.laid && d.part.lock().get() == &part; });
}

void StandInFixedUnder::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets, const FeetOn& feetOn) {
    takeAway();
    const auto seen = [&](const engine::DisplayObject& o) {
        return drawn_parts::under(o, root) && drawn_parts::drawnAtRest(o);
    };
    // A hand guard first: a rail fixed under it is laid on where it is drawn.
    for (Drawn& d : drawn_)
        if (d.kind == Kind::LowerGuard) layLowerGuard(d, parts, root, assets);
    // A gas tube's cover: drawn so, or a hand guard's body standing over another's along most
    // of its length, the tube between them.
    for (Drawn& d : drawn_)
        if (d.kind == Kind::UpperGuard || (d.kind == Kind::Guard && coversGuard(d, root)))
            layUpperGuard(d, parts, root, assets);
    for (Drawn& d : drawn_)
        if (d.kind == Kind::StandsOn) raiseOntoTop(d, parts, root, assets);
    for (Drawn& d : drawn_)
        if (d.kind == Kind::Bridge) layBridge(d, parts, root, assets, feetOn);
    // A rod or a tube magazine hangs under the barrel; a rail under any body.
    const auto underBarrel = [](Kind k) { return k == Kind::Rod || k == Kind::Tube; };
    if (std::none_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
            return d.kind == Kind::Rail || d.kind == Kind::Carried || underBarrel(d.kind);
        }))
        return;

    // What a part may be fixed under: every other drawn part of the gun, where it paints.
    struct Holder {
        const engine::DisplayObject* part;
        engine::Bounds box;
        bool barrel = false, rod = false, rail = false;
    };
    std::vector<Holder> holders;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || drawn_parts::isPartItself(name) || name.starts_with(fu::kLeavesTheGun) ||
            !seen(*o))
            continue;
        if (const auto b = paintedBounds(*o, assets)) holders.push_back({o, *b});
    }
    for (const Drawn& d : drawn_) {
        auto part = d.part.lock();
        for (Holder& h : holders)
            if (h.part == part.get()) {
                h.barrel = h.barrel || d.kind == Kind::Barrel;
                h.rod = h.rod || d.kind == Kind::Rod;
                h.rail = h.rail || d.kind == Kind::Carried || d.kind == Kind::Rail;
            }
    }
    for (Drawn& d : drawn_) {
        // A rail drawn teeth up (fixed on any face) that stands just below a body's underside
        // lies on it: only the seam is closed, as far as a drawing meeting it stands.
        const bool seam = d.kind == Kind::Carried;
        if (d.kind != Kind::Rail && !seam && !underBarrel(d.kind)) continue;
        auto part = d.part.lock();
        if (!seen(*part)) continue;
        const auto own = paintedBounds(*part, assets);
        if (!own || own->empty()) continue;
        // A rod or tube is held at its front, where it meets the barrel; a rail all along its
        // length. A tube ahead of the barrel's front (an extension run back to the tube's cap
        // under a short barrel) is clamped from where the barrel starts over it.
        std::optional<double> nearest, heldFrom;
        for (const Holder& h : holders) {
            // A rail is fixed to a body (a hand guard, a barrel), never to another rail: a side
            // rail standing beside it, or one fixed under the same body.
            if (h.part == part.get() || (underBarrel(d.kind) ? !h.barrel : h.rod || h.rail) ||
                (seam && fu::inSlot(*h.part)))
                continue;
            // Over most of its length; a tube, over the quarter its clamp is read along.
            const bool tube = d.kind == Kind::Tube;
            const double along = std::min(h.box.xMax, own->xMax) - std::max(h.box.xMin, own->xMin);
            if (along < own->width() / (tube ? 4 : 2) || h.box.yMin >= own->yMin) continue;
            const double front = tube ? std::max(own->xMin, h.box.xMin) : own->xMin;
            const double x0 = front + fu::kColumn / 2;
            const double x1 = underBarrel(d.kind) ? std::min(own->xMax, front + own->width() / 4)
                                                  : own->xMax - fu::kColumn / 2;
            const PaintedPart holder(*h.part, false);
            // Read down the holder's drawing column by column, and kept under it and the stretch
            // read: every build of the gun reads it again. The columns read first, then the
            // underside in each column where it has one.
            DrawingKey read("a holder's underside over what is fixed under it");
            read << x0 << x1 << own->yMin;
            std::vector<double> underside = assets.keptNumbers(read.text() + holder.key(), [&] {
                std::vector<double> found{0};
                for (double x = x0; x <= x1; x += fu::kColumn, ++found.front())
                    if (const auto y = fu::undersideAt(holder, x, own->yMin + fu::kMeets,
                                                       own->yMin - fu::kReach))
                        found.push_back(*y);
                return found;
            });
            const int columns = int(underside.front());
            underside.erase(underside.begin());
            // Along it for most of the stretch read, not only where a corner reaches over it. A
            // tube's clamp reaches up into the barrel wherever along that stretch it stands.
            if (underside.empty() || int(underside.size()) * 2 < columns) continue;
            const double y = tube ? *std::min_element(underside.begin(), underside.end())
                                  : fu::median(underside);
            if (!nearest || y > *nearest) {
                nearest = y;
                heldFrom = front;
            }
        }
        if (!nearest || (seam ? own->yMin <= *nearest || own->yMin - *nearest > fu::kMeets
                              : own->yMin - *nearest <= fu::kMeets))
            continue;
        const engine::Bounds box = part->contentBounds();
        // A tube magazine stays where the layout lays the rounds in it, its clamp ring drawn up
        // round the barrel from just behind its cap. A tube already drawn on along its line (an
        // extension run back to the tube's cap) is drawn so over the length it runs.
        if (d.kind == Kind::Tube) {
            engine::Bounds run =
                part->contentTransform().apply(part->posing().apply(part->localBounds()));
            // An extension over the tube's front is screwed on there: the tube is drawn from
            // the extension's rear back, the two end to end.
            const auto front = extensionRear(*part, *own, parts, root, assets);
            if (front) run.xMin = std::max(run.xMin, *front);
            d.laid = fu::drawnUpTo(*part, d.look, {run.xMin, box.yMin, run.xMax, box.yMax},
                                   *nearest - fu::kOverlap, *heldFrom, front.has_value(), assets);
            continue;
        }
        const double dy = *nearest - fu::kOverlap - own->yMin;
        const auto pose = fu::movedTo(*part, {box.xMin, box.yMin + dy});
        if (!pose) continue;
        part->setPose(pose);
        d.laid = true;
        d.raisedBy = dy;
    }
    for (Drawn& d : drawn_)
        if (d.kind == Kind::Hung) reachRaisedRail(d, root, assets);
}

void StandInFixedUnder::reachRaisedRail(Drawn& d, const engine::Group& root,
                                        engine::Assets& assets) {
    // A bipod fitted in a slot hangs from its rail as drawn with what the slot draws.
    auto part = d.part.lock();
    if (part->pose() || fu::inSlot(*part) || !drawn_parts::under(*part, root) ||
        !drawn_parts::drawnAtRest(*part) || !d.own)
        return;
    const engine::Bounds box = part->contentBounds();
    for (const Drawn& r : drawn_) {
        const auto rail = r.part.lock();
        if (r.kind != Kind::Rail || !r.laid || r.raisedBy >= 0 || !rail) continue;
        // Hung from the rail's box: its top within it, along it over most of its own width.
        const engine::Bounds from = rail->contentBounds();
        const double along = std::min(from.xMax, box.xMax) - std::max(from.xMin, box.xMin);
        // Drawn up by no more than half its height, else it would read as a column: a rail
        // raised further is left to the joins, which stand the mount on a post under it.
        if (along < box.width() / 2 || box.yMin < from.yMin || box.yMin > from.yMax + fu::kMeets ||
            -r.raisedBy > box.height() / 2)
            continue;
        const engine::Bounds to{box.xMin, box.yMin + r.raisedBy, box.xMax, box.yMax};
        DrawingKey key("drawn up to its raised rail");
        d.laid = drawnAgainOver(*part, d.look, to, std::move(key), assets);
        return;
    }
}

std::optional<double> StandInFixedUnder::extensionRear(const engine::DisplayObject& tube,
                                                       const engine::Bounds& own,
                                                       const Parts& parts,
                                                       const engine::Group& root,
                                                       engine::Assets& assets) const {
    for (const Drawn& o : drawn_) {
        const auto ext = o.part.lock();
        if (o.kind != Kind::Tube || !o.look.runsTo || !ext || ext.get() == &tube ||
            parts.get(*o.look.runsTo) != &tube || !drawn_parts::under(*ext, root) ||
            !drawn_parts::drawnAtRest(*ext))
            continue;
        const auto at = paintedBounds(*ext, assets);
        // On the tube's line, ahead of the tube's front or from it forward.
        if (!at || at->yMin >= own.yMax || own.yMin >= at->yMax || at->xMin > own.xMin + fu::kMeets)
            continue;
        // Its rear end at the tube's front: the tube runs plain to it.
        if (std::abs(at->xMax - own.xMin) <= fu::kMeets) return own.xMin;
        // Drawn over the tube's front (a tube long enough to reach under the extension's box):
        // the tube stops where the extension's rear stands, running just into it.
        if (at->xMax > own.xMin && at->xMax < own.xMax - own.width() / 2)
            return at->xMax - fu::kOverlap;
    }
    return std::nullopt;
}

bool StandInFixedUnder::coversGuard(const Drawn& d, const engine::Group& root) const {
    const auto part = d.part.lock();
    if (!part || !drawn_parts::under(*part, root) || !drawn_parts::drawnAtRest(*part)) return false;
    const engine::Bounds box = part->contentBounds();
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& o) {
        const auto below = o.part.lock();
        if (o.kind != Kind::Guard || !below || below == part || !drawn_parts::under(*below, root) ||
            !drawn_parts::drawnAtRest(*below))
            return false;
        const engine::Bounds b = below->contentBounds();
        const double along = std::min(b.xMax, box.xMax) - std::max(b.xMin, box.xMin);
        return along >= box.width() / 2 && b.yMin >= box.yMax - fu::kMeets &&
               b.yMin <= box.yMax + fu::kReach;
    });
}

void StandInFixedUnder::raiseOntoTop(Drawn& d, const Parts& parts, const engine::Group& root,
                                     engine::Assets& assets) {
    auto part = d.part.lock();
    const engine::DisplayObject* on = parts.get(*d.look.standsOn);
    if (!on || on == part.get() || part->pose() || !drawn_parts::under(*part, root) ||
        !drawn_parts::drawnAtRest(*part) || !drawn_parts::under(*on, root) ||
        !drawn_parts::drawnAtRest(*on))
        return;
    const auto own = paintedBounds(*part, assets);
    if (!own || own->empty()) return;
    // The gun drawn over it: every other drawn part but what a slot draws and what leaves the
    // gun, each with what is drawn beneath it (a hand guard run up to the part it meets).
    std::vector<PaintedPart> over;
    for (const engine::DisplayObject* o : fu::restOfGun(parts, root, *part)) {
        const engine::Bounds b = o->contentBounds();
        if (b.xMax < own->xMin || b.xMin > own->xMax || b.yMin > own->yMin ||
            b.yMax < own->yMin - fu::kReach)
            continue;
        over.emplace_back(*o);
    }
    // The tops found, kept with the drawings they were read from, so a gun built again lays
    // the mount without looking: none where it is let into the part along too little of its
    // length.
    const PaintedPart onDrawn(*on);
    DrawingKey key("a mount's tops along the part it stands on");
    key << *own << onDrawn.key() << double(over.size());
    for (const PaintedPart& o : over) key << o.key();
    const std::vector<double> tops = assets.keptNumbers(key.text(), [&] {
        const auto paints = [&](engine::Point p) {
            return std::any_of(over.begin(), over.end(),
                               [&](const PaintedPart& o) { return o.paints(p); });
        };
        // Column by column along the mount: where the gun is drawn on up from just above the
        // mount's top, through the part it stands on, the top of the gun's drawing there.
        std::vector<double> found;
        int columns = 0;
        for (double x = own->xMin + fu::kColumn / 2; x < own->xMax; x += fu::kColumn, ++columns) {
            std::optional<double> top;
            bool through = false;
            for (double y = own->yMin - fu::kOverlap; y >= own->yMin - fu::kReach && paints({x, y});
                 y -= 0.5) {
                top = y;
                through = through || onDrawn.paints({x, y});
            }
            if (top && through) found.push_back(*top);
        }
        // Let into that part along most of its length, not only where a corner stands over it.
        if (int(found.size()) * 2 < columns) found.clear();
        return found;
    });
    if (tops.empty()) return;
    const double dy = fu::median(tops) + fu::kOverlap - own->yMax;
    if (dy >= -fu::kMeets) return;
    const engine::Bounds box = part->contentBounds();
    const auto pose = fu::movedTo(*part, {box.xMin, box.yMin + dy});
    if (!pose) return;
    part->setPose(pose);
    d.laid = true;
    d.raisedBy = dy;
}

void StandInFixedUnder::layLowerGuard(Drawn& d, const Parts& parts, const engine::Group& root,
                                      engine::Assets& assets) {
    auto guard = d.part.lock();
    if (!drawn_parts::under(*guard, root) || !drawn_parts::drawnAtRest(*guard) || !d.own) return;
    // The well's front: where the magazine standing in it is drawn foremost just below its top,
    // read with the magazine seated wherever it stands now, so that the guard stands the same with
    // the magazine in, dropping, out or never put in.
    const engine::DisplayObject* magazine = parts.get(std::string(fu::kLeavesTheGun));
    if (magazine && drawn_parts::under(*magazine, root))
        whileMagazineSeated(parts, [&](engine::Image& image) {
            engine::Bounds mb = image.contentBounds();
            if (image.underlay()) mb.add(image.contentTransform().apply(image.underlay()->box));
            const PaintedPart drawn(image);
            std::optional<double> front;
            for (double y = mb.yMin + 1; y <= mb.yMin + fu::kBelowLips; y += 1)
                for (double x = mb.xMin; x <= mb.xMax && x < front.value_or(mb.xMax + 1); x += 0.5)
                    if (drawn.paints({x, y})) {
                        front = x;
                        break;
                    }
            if (front) d.wellFront = front;
        });
    if (!d.wellFront) return;
    const engine::Bounds box = guard->contentBounds();
    const double w = box.width(), h = box.height();
    const double x0 = *d.wellFront - w, x1 = *d.wellFront;
    // The underside of what stands above the stretch: the receiver and the barrel it holds.
    std::vector<PaintedPart> above;
    std::vector<engine::Bounds> aboveBoxes;
    struct RailBelow {
        const engine::DisplayObject* part;
        engine::Bounds box;
    };
    std::vector<RailBelow> rails;
    for (const Drawn& o : drawn_)
        if (o.kind == Kind::Carried || o.kind == Kind::Rail)
            if (auto rail = o.part.lock();
                rail && drawn_parts::under(*rail, root) && drawn_parts::drawnAtRest(*rail))
                if (const auto b = paintedBounds(*rail, assets)) rails.push_back({rail.get(), *b});
    for (const engine::DisplayObject* o : fu::restOfGun(parts, root, *guard)) {
        if (std::any_of(rails.begin(), rails.end(),
                        [&](const RailBelow& r) { return r.part == o; }))
            continue;
        const auto b = paintedBounds(*o, assets);
        if (!b || b->xMax < x0 || b->xMin > x1) continue;
        above.emplace_back(*o, false);
        aboveBoxes.push_back(*b);
    }
    const double from = box.yMax, to = box.yMin - 2 * h;
    std::vector<double> tops;
    for (double x = x0 + fu::kColumn / 2; x <= x1; x += fu::kColumn) {
        std::optional<double> first;
        for (size_t i = 0; i < above.size(); ++i) {
            if (x < aboveBoxes[i].xMin || x > aboveBoxes[i].xMax) continue;
            if (const auto y = fu::undersideAt(above[i], x, std::min(from, aboveBoxes[i].yMax),
                                               std::max(to, aboveBoxes[i].yMin)))
                if (!first || *y > *first) first = y;
        }
        if (first) tops.push_back(*first);
    }
    if (tops.empty()) return;
    const double top = fu::median(tops) - fu::kOverlap;
    // Down to a rail fixed along under it there, which covers its foot; else its own height.
    double bottom = top + h;
    for (const RailBelow& r : rails) {
        const double along = std::min(r.box.xMax, x1) - std::max(r.box.xMin, x0);
        if (along >= r.box.width() / 2 && r.box.yMin >= top - fu::kMeets && r.box.yMin < bottom)
            bottom = std::min(bottom, (r.box.yMin + r.box.yMax) / 2);
    }
    const double share = std::clamp((bottom - top) / h, 0.0, 1.0);
    if (share * h < fu::kThinnest) return;
    const engine::Bounds local = guard->localBounds();
    DrawingKey key("lower guard pressed");
    key << d.look.shape << d.look.shade << local.width() << local.height() << share;
    const StandInLook look = d.look;
    auto texture = assets.drawnKept(key.text(), local.width(), local.height(),
                                    [&](double dw, double dh, double pixelsPerUnit) {
                                        return fu::drawnPressed(look, dw, dh, share, pixelsPerUnit);
                                    });
    if (!texture || texture->pixelWidth() != d.own->pixelWidth() ||
        texture->pixelHeight() != d.own->pixelHeight())
        return;
    const auto pose = fu::movedTo(*guard, {x0, top});
    if (!pose) return;
    guard->setTexture(texture);
    guard->setPose(pose);
    d.laid = true;
}

void StandInFixedUnder::layUpperGuard(Drawn& d, const Parts& parts, const engine::Group& root,
                                      engine::Assets& assets) {
    auto guard = d.part.lock();
    if (!drawn_parts::under(*guard, root) || !drawn_parts::drawnAtRest(*guard) || !d.own) return;
    const engine::Bounds box = guard->contentBounds();
    const double h = box.height();
    if (!(box.width() > 0 && h > 0)) return;
    std::vector<PaintedPart> others;
    std::vector<engine::Bounds> otherBoxes;
    std::vector<const engine::DisplayObject*> otherParts;
    for (const engine::DisplayObject* o : fu::restOfGun(parts, root, *guard)) {
        const auto b = paintedBounds(*o, assets);
        if (!b || b->xMax < box.xMin || b->xMin > box.xMax + h || b->yMin > box.yMax + fu::kReach ||
            b->yMax < box.yMin)
            continue;
        others.emplace_back(*o, false);
        otherBoxes.push_back(*b);
        otherParts.push_back(o);
    }
    // The top of what stands beneath it, column by column along it: the highest top below its
    // box's foot (what runs inside the box, the gas tube it covers, is not beneath it). A part is
    // held inside another drawn over it whose top stands above its middle and which paints at its
    // foot (the barrel inside the lower hand guard, standing just proud of it): the cover lies on
    // the part holding it, not on it, so that nothing of the barrel shows between the two.
    // Read from the drawings, and kept under them, how they are drawn over one another and where
    // they stand: every build of the gun reads them again.
    const auto readTops = [&] {
        std::vector<double> tops;
        std::vector<std::optional<std::pair<double, double>>> spans(others.size());
        for (double x = box.xMin + fu::kColumn / 2; x <= box.xMax; x += fu::kColumn) {
            for (size_t i = 0; i < others.size(); ++i) {
                spans[i].reset();
                if (x < otherBoxes[i].xMin || x > otherBoxes[i].xMax) continue;
                for (double y = box.yMax - fu::kMeets; y <= box.yMax + fu::kReach; y += 0.5)
                    if (others[i].paints({x, y}) && !others[i].paints({x, y - 1})) {
                        double foot = y;
                        while (foot < otherBoxes[i].yMax && others[i].paints({x, foot + 0.5}))
                            foot += 0.5;
                        spans[i] = std::pair{y, foot};
                        break;
                    }
            }
            const auto holds = [&](size_t outer, size_t inner) {
                const auto [top, foot] = *spans[inner];
                return spans[outer] && spans[outer]->first > top &&
                       spans[outer]->first <= (top + foot) / 2 && others[outer].paints({x, foot}) &&
                       engine::drawnOver(*otherParts[outer], *otherParts[inner]);
            };
            std::optional<double> first;
            for (size_t i = 0; i < others.size(); ++i) {
                if (!spans[i]) continue;
                bool held = false;
                for (size_t j = 0; j < others.size() && !held; ++j) held = j != i && holds(j, i);
                if (!held && (!first || spans[i]->first < *first)) first = spans[i]->first;
            }
            if (first) tops.insert(tops.end(), {x, *first});
        }
        return tops;
    };
    DrawingKey read("what a laid cover lies on, column by column");
    read << box;
    std::string text = read.text();
    for (size_t i = 0; i < others.size(); ++i) {
        text += others[i].key();
        for (size_t j = 0; j < others.size(); ++j)
            text += engine::drawnOver(*otherParts[i], *otherParts[j]) ? '1' : '0';
    }
    const std::vector<double> flat = assets.keptNumbers(text, readTops);
    std::vector<engine::Point> tops;
    for (size_t i = 0; i + 1 < flat.size(); i += 2) tops.push_back({flat[i], flat[i + 1]});
    if (tops.empty()) return;
    // A top rail's teeth along that top would hold the cover up off its floor, the slots between
    // them left open under it: it lies down on the floor between the teeth, over them. A tooth's
    // top is a column with the floor deeper on both sides of it within a slot's reach (a slope or
    // a rounded end falls away on one side only).
    // The columns were read front to back: those within a slot's reach of one lie next to it.
    std::vector<engine::Point> floor = tops;
    for (size_t i = 0; i < tops.size(); ++i) {
        const engine::Point p = tops[i];
        std::optional<double> before, after;
        for (size_t j = i; j-- > 0 && p.x - tops[j].x <= fu::kToothPitch;)
            before = std::max(before.value_or(tops[j].y), tops[j].y);
        for (size_t j = i + 1; j < tops.size() && tops[j].x - p.x <= fu::kToothPitch; ++j)
            after = std::max(after.value_or(tops[j].y), tops[j].y);
        if (before && after && std::min(*before, *after) >= p.y + fu::kToothHeight)
            floor[i].y = std::min(*before, *after);
    }
    tops = floor;
    // Its underside a straight line along that top, a unit into it, never above its box's foot:
    // through the middle of the top along each half of it, where it slopes as a hand guard
    // narrowing to the muzzle does, the rounding at its ends left out.
    const fu::Line along = fu::lineThrough(tops);
    const auto footAt = [&](double x) {
        return std::max(box.yMax, along.y + along.slope * (x - along.x) + fu::kOverlap);
    };
    // Its rear on back to the front of what stands behind it down its height, where that stands
    // within the box's depth: read from the drawings too, and kept as the columns' tops are.
    const double rearFoot = footAt(box.xMax);
    DrawingKey behind("where a laid cover's rear meets what stands behind it");
    behind << rearFoot << double(otherBoxes.size());
    for (const engine::Bounds& b : otherBoxes) behind << b.xMin;
    const std::string rearText = behind.text() + text;
    const std::vector<double> rearAt = assets.keptNumbers(rearText, [&]() -> std::vector<double> {
        for (double x = box.xMax; x <= box.xMax + h; x += 0.5)
            for (size_t i = 0; i < others.size(); ++i) {
                if (otherBoxes[i].xMin < box.xMax - fu::kMeets) continue;
                for (double y = box.yMin + h / 4; y <= rearFoot - fu::kMeets; y += 1)
                    if (others[i].paints({x, y})) return {x + fu::kOverlap};
            }
        return {};
    });
    const std::optional<double> rear =
        rearAt.empty() ? std::nullopt : std::optional<double>(rearAt.front());
    const double x1 = std::max(box.xMax, rear.value_or(box.xMax));
    const double front = footAt(box.xMin), back = footAt(x1);
    if (x1 <= box.xMax && front <= box.yMax && back <= box.yMax) return;
    const engine::Bounds to{box.xMin, box.yMin, x1, std::max(front, back)};
    if (fu::drawnOnFeet(*guard, d.look, to, box.yMax, front, back, "upper guard laid", assets))
        d.laid = true;
}

void StandInFixedUnder::layBridge(Drawn& d, const Parts& parts, const engine::Group& root,
                                  engine::Assets& assets, const FeetOn& feetOn) {
    auto handle = d.part.lock();
    if (!drawn_parts::under(*handle, root) || !drawn_parts::drawnAtRest(*handle) || !d.own) return;
    const engine::Bounds box = handle->contentBounds();
    // Standing on a part over what that part carries: from its front foot to its rear, its bar
    // and rail at its box's height, each foot as wide as the shape draws one, or as the stretch
    // clear for it where that is narrower, next to what it bridges and on down to that part's
    // top.
    if (const auto feet = d.look.standsOn && feetOn ? feetOn(*handle) : std::nullopt) {
        const auto own =
            handleBridgeFeet(d.look.shape, feet->rear.second - feet->front.second, box.height());
        if (!own) return;
        const double foot = own->front.second - own->front.first;
        const double front = std::min(foot, feet->front.second - feet->front.first);
        const double rear = std::min(foot, feet->rear.second - feet->rear.first);
        const engine::Bounds to{feet->front.second - front, box.yMin, feet->rear.first + rear,
                                feet->foot};
        if (!(to.width() > 0 && to.height() > box.height())) return;
        StandInLook look = d.look;
        look.detail.footBox = box.height() / to.height();
        look.detail.footFrontWidth = front / to.width();
        look.detail.footRearWidth = rear / to.width();
        DrawingKey key("carrying handle on the part it stands on");
        key << look.detail.footBox << look.detail.footFrontWidth << look.detail.footRearWidth;
        d.laid = drawnAgainOver(*handle, look, to, std::move(key), assets);
        return;
    }
    const engine::Bounds local = handle->localBounds();
    const auto feet = handleBridgeFeet(d.look.shape, local.width(), local.height());
    if (!feet || !(box.width() > 0 && box.height() > 0)) return;
    // The feet along the gun, in content units.
    const engine::Transform toContent = handle->contentTransform();
    const auto along = [&](std::pair<double, double> f) {
        const double a = toContent.apply(engine::Point{local.xMin + f.first, local.yMin}).x;
        const double b = toContent.apply(engine::Point{local.xMin + f.second, local.yMin}).x;
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    const std::pair<double, double> spans[] = {along(feet->front), along(feet->rear)};
    // What stands beneath the handle within a reach below its box's foot: every other part of
    // the gun at rest but the parts the user works, which a foot standing on one would leave in
    // the air once it moves.
    std::vector<PaintedPart> beneath;
    for (const engine::DisplayObject* o : fu::restOfGun(parts, root, *handle)) {
        if (o->onTouch && !o->isBackdrop) continue;
        const auto b = paintedBounds(*o, assets);
        if (!b || b->xMax < box.xMin || b->xMin > box.xMax || b->yMax < box.yMax ||
            b->yMin > box.yMax + fu::kReach)
            continue;
        beneath.emplace_back(*o, false);
    }
    // The top of what stands beneath each foot, read down its columns from the box's foot (the
    // median of them, so a rail's slots or a rounded edge under one column do not set it), kept
    // with the drawings it was read from: none where nothing stands beneath a foot.
    DrawingKey key("what a carrying handle's feet stand on");
    key << box << spans[0].first << spans[0].second << spans[1].first << spans[1].second;
    std::string text = key.text();
    for (const PaintedPart& b : beneath) text += b.key();
    const std::vector<double> tops = assets.keptNumbers(text, [&] {
        std::vector<double> found;
        for (const auto& [x0, x1] : spans) {
            std::vector<double> column;
            for (double x = x0 + fu::kColumn / 2; x < x1; x += fu::kColumn)
                for (double y = box.yMax - fu::kMeets; y <= box.yMax + fu::kReach; y += 0.5)
                    if (std::any_of(beneath.begin(), beneath.end(), [&](const PaintedPart& b) {
                            return b.paints({x, y});
                        })) {
                        column.push_back(y);
                        break;
                    }
            // Beneath most of the foot, not only a corner of it.
            const int columns = int((x1 - x0) / fu::kColumn);
            if (int(column.size()) * 2 < columns) return std::vector<double>{};
            found.push_back(fu::median(column));
        }
        return found;
    });
    if (tops.size() != 2) return;
    const double front = tops[0] + fu::kOverlap, rear = tops[1] + fu::kOverlap;
    if (front <= box.yMax + fu::kMeets && rear <= box.yMax + fu::kMeets) return;
    const engine::Bounds to{box.xMin, box.yMin, box.xMax, std::max({front, rear, box.yMax})};
    if (fu::drawnOnFeet(*handle, d.look, to, box.yMax, std::max(front, box.yMax),
                        std::max(rear, box.yMax), "carrying handle on its feet", assets))
        d.laid = true;
}

}  // namespace host
