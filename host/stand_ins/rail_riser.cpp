#include "host/stand_ins/rail_riser.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/group.hpp"
#include "engine/vector_painter.hpp"
#include "host/actions/actions.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/clamp_behind.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/painted_in_poses.hpp"
#include "host/stand_ins/rail_hangs.hpp"
#include "host/stand_ins/rail_mount.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

namespace {

// A line this close to the part's drawing meets it: anti-aliasing and the mount's foot.
constexpr double kLineMeetsPart = 2;
// How far the plate reaches past the line, either side of it: a side rail's own height.
constexpr double kHalfRail = 6;
constexpr double kRiserOverlap = 1;  // how far the riser runs into the part
// How much deeper into its part a rail's mount at the part's end reaches than a riser along
// the line does.
constexpr double kEndMountReach = 5;
// The least foot a handle standing clear above its part stands on: a mount's block, not a post.
constexpr double kHandleLeastFoot = 12;
// How deep a carrying handle's bar is that a mount is clamped on: a rail's height.
constexpr double kHandleBar = 6;

// A mount drawn with clamps of its own (`clamps`, back from its front at `front`) stands on its
// part by them: its feet are those under the clamps, the mount between them open as its drawing
// is. The clamps that find no foot under them (a part the user works stands there) are put in
// `bare`, as their spans along the mount, and where one does, so are those that find a foot
// under part of them alone: the mount is footed behind that part, each clamp whole, and those
// clamps' own feet are left out.
std::vector<RailMountStretch> underClamps(const std::vector<RailMountStretch>& found,
                                          const MountClamps& clamps, double front,
                                          std::vector<std::pair<double, double>>& bare) {
    std::vector<RailMountStretch> out;
    std::array<bool, std::tuple_size_v<MountClamps>> footed{};
    std::array<double, std::tuple_size_v<MountClamps>> footWidth{};
    for (RailMountStretch s : found) {
        std::vector<std::pair<double, double>> feet;
        for (const auto& [l, r] : s.feet)
            for (size_t i = 0; i < clamps.size(); ++i) {
                const double a = std::max(l, front + clamps[i].first);
                const double z = std::min(r, front + clamps[i].second);
                if (z - a < kHandleLeastFoot) continue;
                feet.emplace_back(a, z);
                footed[i] = true;
                footWidth[i] += z - a;
            }
        if (feet.empty()) continue;
        s.feet = std::move(feet);
        out.push_back(std::move(s));
    }
    std::vector<std::pair<double, double>> partly;
    for (size_t i = 0; i < clamps.size(); ++i) {
        const std::pair<double, double> span{front + clamps[i].first, front + clamps[i].second};
        if (!footed[i])
            bare.push_back(span);
        else if (footWidth[i] < span.second - span.first - kRiserOverlap)
            partly.push_back(span);
    }
    if (bare.empty() || partly.empty()) return out;
    bare.insert(bare.end(), partly.begin(), partly.end());
    // A clamp drawn whole behind keeps no part of a foot of its own in front of that one.
    const auto inPartly = [&](const std::pair<double, double>& foot) {
        return std::any_of(partly.begin(), partly.end(), [&](const auto& span) {
            return foot.first >= span.first && foot.second <= span.second;
        });
    };
    std::vector<RailMountStretch> kept;
    for (RailMountStretch& s : out) {
        std::erase_if(s.feet, inPartly);
        if (!s.feet.empty()) kept.push_back(std::move(s));
    }
    return kept;
}

SDL_Surface* drawPlate(const Shade& s, double w, double h, double pixelsPerUnit,
                       SlottedEdge slotted) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    paintRailPlate(p, s, {engine::Bounds{0, 0, w, h}, slotted});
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

// How far below a top rail's line its part's drawing may lie and still carry what is fitted
// there: the clamp's jaws reach that far down onto the part's top.
constexpr double kFootGap = 3;
// How far either side of a column the drawing's top is read: a rail the part's own picture
// draws under the line is read at its teeth, not at the bottom of a cross slot between them.
constexpr double kSlotReach = 5;
// The columns read along the line, and the steps down each.
constexpr double kColumnStep = 2, kDownStep = 0.5;
// A piece out of the end of the part's body is one whose top lies more than this below the
// body's end (deeper than the slots of a rail the part's own picture draws), along at most this
// share of the drawing's length.
constexpr double kEndPieceStep = 10, kLongestEndPiece = 0.2;

// The riser's box under the line from `a` to `b` as riserDownToDrawing (below) reads it from the
// drawing, column by column along the line.
std::optional<engine::Bounds> readRiserDown(const PaintedPart& painted, engine::Point a,
                                            engine::Point b, const engine::Bounds& box) {
    const double line = a.y;
    // The drawing's top in each column along the line over the part: none where it draws
    // nothing there.
    const double from = std::max(std::min(a.x, b.x), box.xMin);
    std::vector<std::optional<double>> tops;
    for (double x = from; x <= std::min(std::max(a.x, b.x), box.xMax); x += kColumnStep) {
        std::optional<double> top;
        for (double y = line; y <= box.yMax && !top; y += kDownStep)
            if (painted.paints({x, y})) top = y;
        tops.push_back(top);
    }
    const auto reach = ptrdiff_t(kSlotReach / kColumnStep);
    const std::pair<size_t, size_t> body = railedBodyColumns(tops);
    const auto first = ptrdiff_t(body.first), n = ptrdiff_t(body.second);
    std::optional<double> left, right, deepest;
    int drawn = 0, clear = 0;
    for (ptrdiff_t i = first; i < n; ++i) {
        if (!tops[size_t(i)]) continue;
        double top = *tops[size_t(i)];
        for (ptrdiff_t j = std::max(first, i - reach); j <= std::min(n - 1, i + reach); ++j)
            if (tops[size_t(j)]) top = std::min(top, *tops[size_t(j)]);
        ++drawn;
        clear += top - line > kFootGap;
        const double x = from + double(i) * kColumnStep;
        left = left.value_or(x);
        right = x;
        // Down to the bottom of the part's own rail's slots beneath it, so none shows a gap
        // under the riser.
        deepest = std::max(deepest.value_or(*tops[size_t(i)]), *tops[size_t(i)]);
    }
    if (clear * 2 <= drawn || *right - *left < kColumnStep) return std::nullopt;
    return engine::Bounds{*left, line, *right, *deepest + kRiserOverlap};
}

// The riser's box in content units under a top rail laid within a mount's reach of its part's
// box, where the part's drawing lies clear below the line along most of it: a thin gas tube, a
// cover whose top falls away to its front, a hand guard drawn with its own rail lower than the
// line (its receiver's rail carried on level). A rail along the line over the columns where the
// part is drawn, its riser down behind the drawing to the deepest of its tops there (a slot's
// bottom in the part's own rail), so it shows only where the drawing falls short of the line and
// what is fitted there stands on it, not on a post over the gap. None where the drawing comes up to
// the line along most of it (the part's top or its own rail carries the line), or where the line
// lies inside the part's box.
std::optional<engine::Bounds> riserDownToDrawing(engine::Assets& assets, const Rail& rail,
                                                 const engine::Transform& toContent,
                                                 const engine::DisplayObject& part,
                                                 const engine::Bounds& box) {
    const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
    const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
    const double line = a.y;
    if (line > box.yMin + kLineMeetsPart) return std::nullopt;
    const PaintedPart painted(part, false);
    // Read once for the drawing standing there under the line: kept for the next build.
    DrawingKey key("riser down to the drawing");
    key << a << b << box << painted.key();
    const std::vector<double> kept = assets.keptNumbers(key.text(), [&]() -> std::vector<double> {
        const auto r = readRiserDown(painted, a, b, box);
        if (!r) return {};
        return {r->xMin, r->yMin, r->xMax, r->yMax};
    });
    if (kept.size() != 4) return std::nullopt;
    return engine::Bounds{kept[0], kept[1], kept[2], kept[3]};
}

// Whether a rail stands where a riser may carry it: a side rail, or a top or bottom rail the
// drawn gun carries clear of a body its line is laid inside.
bool drawnOut(const Rail& rail) {
    return rail.side == "left" || rail.laidInside;
}

// A top rail the layout lays clear above its part, where nothing else carries its line.
bool standsClearAbove(const Rail& rail) {
    return rail.side == "top" && !rail.laidInside;
}

// Where the drawn parts beneath `carrier` that the user works (a charging handle, a rear sight)
// or that move with the action (a bolt, its carrier) paint, in content units, in each pose of
// `posed` (home and drawn back): a riser drawn with the carrier would cover
// them there, and they must stay in sight. What is drawn over the carrier stays in sight, and a
// still part beneath it (a gas tube's cover) is one a real rail's riser stands in front of too.
// A handle standing on the part `on` stands on nothing else: every other part beneath it is
// kept in sight. Where `drawnOver` is given, the parts drawn over the carrier that move with
// the action (a charging handle riding the bolt under a carrying handle) are put there, in
// each pose: a foot behind one is seen only while it stands elsewhere.
std::vector<PaintedBeneath> paintedBeneath(PaintedInPoses& posed,
                                           const engine::DisplayObject& carrier,
                                           const engine::DisplayObject* on = nullptr,
                                           std::vector<PaintedBeneath>* drawnOver = nullptr) {
    const std::vector<PaintedInPoses::Seen>& seen = posed.seen(carrier);
    const size_t at = posed.drawnAt(carrier);
    std::vector<PaintedBeneath> out;
    for (const PaintedInPoses::Seen& s : seen) {
        if (s.part == &carrier || s.part == on || (s.drawn > at && !drawnOver)) continue;
        const engine::Bounds& first = s.painted.front();
        const bool moves = std::any_of(s.painted.begin(), s.painted.end(), [&](const auto& b) {
            return b.xMin != first.xMin || b.yMin != first.yMin || b.xMax != first.xMax ||
                   b.yMax != first.yMax;
        });
        if (s.drawn > at) {
            if (moves)
                for (const engine::Bounds& b : s.painted) drawnOver->push_back({b, true});
            continue;
        }
        for (const engine::Bounds& b : s.painted)
            out.push_back({b, on || s.worked || moves, moves && !s.worked});
    }
    return out;
}

// Whether each foot of `stretches` stands, along its whole width, behind one of `over` in
// some pose, down to the top `top` it stands on.
bool everyFootBehind(const std::vector<RailMountStretch>& stretches,
                     const std::vector<PaintedBeneath>& over, double top) {
    for (const RailMountStretch& s : stretches)
        for (const std::pair<double, double>& foot : s.feet)
            if (std::none_of(over.begin(), over.end(), [&](const PaintedBeneath& o) {
                    const engine::Bounds& b = o.painted;
                    return b.xMin <= foot.first && b.xMax >= foot.second &&
                           b.yMax >= top - kLineMeetsPart;
                }))
                return false;
    return true;
}

// How far a side rail drawn under what is fitted on it reaches past that accessory's drawing at
// either end, and how far past it the rail the gun draws must reach to be seen beside it.
constexpr double kSideRailPast = 10, kSideRailSeen = 4;

// Whether `o` is drawn by a fitted slot.
bool inSlot(const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (const PartRecord* rec = findRecord(g); rec && rec->as<SlotRecord>()) return true;
    return false;
}

// The least share of its length a rail part cut short of the magazine keeps, and how far short of
// the magazine's drawing it ends.
constexpr double kLeastKept = 0.25, kShortOfMagazine = 2;

// The share of its box's length, its front kept, that a rail part carrying no line of its own is
// drawn where its box reaches back across the magazine's face: it ends short of the magazine, as
// nothing is fitted on it there. None where it stands clear of the magazine.
std::optional<double> shortOfMagazine(const Parts& parts, const engine::DisplayObject& part,
                                      engine::Assets& assets) {
    const PartRecord* rec = findRecord(&part);
    const engine::DisplayObject* magazine = parts.get("magazine");
    if (!rec || (rec->rails && !rec->rails->empty()) || !magazine) return std::nullopt;
    const engine::Bounds box = part.contentBounds();
    if (!(box.width() > 0)) return std::nullopt;
    // The magazine read seated, so the part is drawn the same with it in, out or never put in.
    const std::optional<engine::Transform> seated = seatedMagazineTransform(parts);
    if (!seated) return std::nullopt;
    const PaintedPart painted(*magazine, *seated, false);
    // Read from the magazine's drawing across the part's box alone, so kept with the drawing:
    // every build of the gun reads it again.
    DrawingKey key("a magazine's face across a rail part's box");
    key << box;
    const std::vector<double> found = assets.keptNumbers(key.text() + painted.key(), [&] {
        std::optional<double> front;
        for (double y = box.yMin + 0.5; y < box.yMax; y += 1)
            for (double x = box.xMin; x <= box.xMax && (!front || x < *front); x += 1)
                if (painted.paints({x, y})) {
                    front = x;
                    break;
                }
        return front ? std::vector<double>{*front} : std::vector<double>{};
    });
    if (found.empty()) return std::nullopt;
    const double share = (found.front() - kShortOfMagazine - box.xMin) / box.width();
    if (share < kLeastKept || share >= 1) return std::nullopt;
    return share;
}

}  // namespace

std::pair<size_t, size_t> railedBodyColumns(const std::vector<std::optional<double>>& tops) {
    const auto n = ptrdiff_t(tops.size());
    if (n < 3) return {0, size_t(n)};
    // The column where the body ends walking in from the end column `outer` towards `inner`:
    // `outer` itself where no such piece stands there.
    const auto bodyEnd = [&](ptrdiff_t outer, ptrdiff_t inner) {
        const ptrdiff_t in = inner > outer ? 1 : -1;
        const double longest = double((inner - outer) * in) * kLongestEndPiece;
        ptrdiff_t end = outer;  // the end's last drawn column
        while (end != inner && !tops[size_t(end)]) end += in;
        for (ptrdiff_t i = end; i != inner && double((i - end) * in) <= longest; i += in) {
            const std::optional<double>& body = tops[size_t(i + in)];
            if (!tops[size_t(i)] || !body || !(*tops[size_t(i)] - *body > kEndPieceStep)) continue;
            // Every column from here out lies that far below the body's end.
            bool below = true;
            for (ptrdiff_t j = i; j != outer - in && below; j -= in)
                below = !tops[size_t(j)] || *tops[size_t(j)] - *body > kEndPieceStep;
            if (below) return i + in;
        }
        return outer;
    };
    const ptrdiff_t last = bodyEnd(n - 1, 0);
    return {size_t(bodyEnd(0, last)), size_t(last + 1)};
}

bool railedAhead(const std::string& part) {
    return part == "gastube" || part == "cover" || part == "handguard";
}

std::optional<std::pair<engine::Bounds, Shade>> StandInRailRisers::sideRailUnder(
    engine::Assets& assets, const Parts& parts, const std::vector<Rail>& rails,
    const engine::Image& fitted) const {
    const engine::Group* group = fitted.parent();
    const PartRecord* rec = group ? findRecord(group) : nullptr;
    const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
    if (!slot || slot->arrow != std::optional<std::string>("left") || !group->parent() ||
        !fitted.isShown())
        return std::nullopt;
    const auto painted = paintedBounds(fitted, assets);
    if (!painted) return std::nullopt;
    // The line the slot was mounted on, where it was placed however its drawing was moved.
    const engine::Point placed = group->parent()->contentTransform().apply(
        engine::Point{group->x - slot->drawn_shift, group->y});
    for (const Rail& rail : rails) {
        const engine::DisplayObject* on = parts.get(rail.part);
        if (rail.side != "left" || !on || !on->parent() || !on->isShown()) continue;
        const engine::Transform toContent = on->parent()->contentTransform();
        const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
        const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
        const double from = std::min(a.x, b.x), to = std::max(a.x, b.x);
        if (std::abs(a.y - placed.y) > 0.5 || placed.x < from - 0.5 || placed.x > to + 0.5)
            continue;
        // Where the gun draws that rail already: a rail part's own drawing, or the riser out to a
        // line standing off its part. Seen past the accessory at either end, it needs no other.
        const auto own = std::find_if(drawn_.begin(), drawn_.end(),
                                      [&](const Drawn& d) { return d.part.lock().get() == on; });
        std::optional<engine::Bounds> drawnRail;
        if (own != drawn_.end() && (own->mount || own->onSide))
            drawnRail = paintedBounds(*on, assets);
        else
            drawnRail = riserFor(rail, toContent, on->contentBounds());
        if (drawnRail && (drawnRail->xMin <= painted->xMin - kSideRailSeen ||
                          drawnRail->xMax >= painted->xMax + kSideRailSeen))
            return std::nullopt;
        // Otherwise a rail is drawn under it along the line, reaching past it either way as far
        // as the parts drawn behind the rail's middle run: it clamps onto a rail seen on them.
        const engine::Point middle{(from + to) / 2, a.y};
        double lo = from, hi = to;
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            const PartRecord* r = o ? findRecord(o) : nullptr;
            if (!r || !r->category || o->isGroup() || !o->isShown() || inSlot(*o)) continue;
            const engine::Bounds box = o->contentBounds();
            if (middle.x < box.xMin || middle.x > box.xMax || middle.y < box.yMin ||
                middle.y > box.yMax || !PaintedPart(*o, false).paints(middle))
                continue;
            lo = std::min(lo, box.xMin);
            hi = std::max(hi, box.xMax);
        }
        const engine::Bounds plate{
            std::max(lo, std::min(from, painted->xMin - kSideRailPast)), a.y - kHalfRail,
            std::min(hi, std::max(to, painted->xMax + kSideRailPast)), a.y + kHalfRail};
        if (own != drawn_.end()) return std::pair{plate, own->shade};
        // A rail part drawn from art: the accessory's own shade.
        const auto self = std::find_if(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
            return d.part.lock().get() == &fitted;
        });
        if (self != drawn_.end()) return std::pair{plate, self->shade};
        return std::nullopt;
    }
    return std::nullopt;
}

void StandInRailRisers::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look,
                            bool underOnly) {
    // A rail part (a block clamped on the frame's rail) is laid on the cover as a mounter is.
    const bool railed = look.shape == "mounter" || look.shape == "rail" ||
                        look.shape == "handguard_rail" || look.shape == "revolver_sight_rail";
    drawn_.push_back({part, look.shade, look.shape == "mounter" || look.shape == "rail",
                      look.standsOn, look.onHandle, underOnly, railed, look.shape == "rail_side",
                      false, handleBridgeFeet(look.shape, 1, 1).has_value(), look.shape});
}

bool StandInRailRisers::drawsRail(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.railed && d.part.lock().get() == &part; });
}

std::vector<const engine::DisplayObject*> StandInRailRisers::railed() const {
    std::vector<const engine::DisplayObject*> out;
    for (const Drawn& d : drawn_)
        if (const auto part = d.part.lock(); part && d.railed) out.push_back(part.get());
    return out;
}

std::vector<const engine::DisplayObject*> StandInRailRisers::onSide() const {
    std::vector<const engine::DisplayObject*> out;
    for (const Drawn& d : drawn_)
        if (const auto part = d.part.lock(); part && d.onSide) out.push_back(part.get());
    return out;
}

bool StandInRailRisers::standsOnAPart(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.standsOn && d.part.lock().get() == &part; });
}

std::vector<const engine::DisplayObject*> StandInRailRisers::standingOn(
    const Parts& parts, const engine::DisplayObject& part) const {
    std::vector<const engine::DisplayObject*> out;
    for (const Drawn& d : drawn_)
        if (const auto handle = d.part.lock();
            handle && d.standsOn && parts.get(*d.standsOn) == &part)
            out.push_back(handle.get());
    return out;
}

void StandInRailRisers::place(const engine::DisplayObject& main, const Parts& parts,
                              engine::Assets& assets, const Moved& drawnAt) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        if (!d.mount) continue;
        auto part = d.part.lock();
        if (d.placed) part->setPose(std::nullopt);
        d.placed = false;
        if (!part->parent()) continue;
        const auto at = drawnAt(*part);
        if (!at) {
            // (A pose another rule set is its own: a rail laid on the part it is fixed under.)
            if (const auto share =
                    !part->pose() ? shortOfMagazine(parts, *part, assets) : std::nullopt) {
                part->setPose(engine::Transform{*share, 0, 0, 1, 0, 0});
                d.placed = true;
            }
            continue;
        }
        const engine::Bounds box = part->localBounds();
        if (!(box.width() > 0 && box.height() > 0)) continue;
        const engine::Transform toPart =
            part->contentTransform().inverse() * main.contentTransform();
        const engine::Bounds to = toPart.apply(*at);
        // In shares of the box, turned over top to bottom: the rail along the cover's underside.
        const double sx = to.width() / box.width(), sy = to.height() / box.height();
        part->setPose(engine::Transform{sx, 0, 0, -sy, (to.xMin - box.xMin) / box.width(),
                                        (to.yMax - box.yMin) / box.height()});
        d.placed = true;
    }
}

std::vector<RailMountStretch> StandInRailRisers::handleMounts(
    const Parts& parts, const Drawn& d, PaintedInPoses& posed,
    std::vector<ClampFoot>* behind) const {
    const auto part = d.part.lock();
    const engine::DisplayObject* on = d.standsOn ? parts.get(*d.standsOn) : nullptr;
    if (!part || !part->parent() || !on || !on->isShown()) return {};
    const engine::Bounds box = part->contentBounds();
    if (on->contentBounds().yMin - box.yMax < kLineMeetsPart) return {};
    const engine::Bounds base = on->contentBounds();
    // A mount clamped on a carrying handle stands on the handle's bar: the bar runs at the foot
    // of its box, its clamps closed on it, the handle's feet down from there.
    const double top = d.onHandle ? box.yMax - kHandleBar : box.yMin;
    const engine::Bounds mount{box.xMin, top, box.xMax, base.yMin + kRiserOverlap};
    std::vector<PaintedBeneath> over;
    std::vector<PaintedBeneath> beneath = paintedBeneath(posed, *part, on, &over);
    // A bridge's feet are found as wide as the part's top is clear for them.
    const double widest = d.bridge ? base.width() : 0;
    auto found =
        railMountLeftClear(mount, {base.xMin, base.xMax}, beneath, kHandleLeastFoot, widest);
    // Where every foot stands behind a part drawn over the handle that moves over it (the
    // charging handle's drum at rest), the handle stands on nothing the user sees: its feet are
    // sought clear of those parts too, carried on to the part's ends.
    if (!over.empty() && !found.empty() && everyFootBehind(found, over, base.yMin)) {
        // A bar a mount is clamped on runs on behind such a part, seen over it: only the feet
        // keep clear of it.
        if (d.onHandle)
            for (PaintedBeneath& o : over)
                o.painted.yMin = std::max(o.painted.yMin, top + kHandleBar);
        beneath.insert(beneath.end(), over.begin(), over.end());
        found =
            railMountLeftClear(mount, {base.xMin, base.xMax}, beneath, kHandleLeastFoot, widest);
    }
    const auto clamps = mountClamps(d.shape, box.width());
    if (!clamps) return found;
    std::vector<std::pair<double, double>> bare;
    std::vector<RailMountStretch> under = underClamps(found, *clamps, box.xMin, bare);
    // A clamp over a part the user works or the action moves comes down onto the part it stands
    // on behind that part, drawn by a still part drawn beneath it; where none is, the mount
    // keeps the feet it found, rather than standing on one clamp.
    std::vector<ClampFoot> feet;
    for (const auto& [l, r] : bare) {
        // Its top as wide as the clamp, the foot's ends sloping out from there.
        const engine::Bounds foot{l - kMountEndSlope, box.yMax - kRiserOverlap, r + kMountEndSlope,
                                  base.yMin + kRiserOverlap};
        const auto carrier = behind ? clampFootCarrier(posed, *part, on, foot) : nullptr;
        if (!carrier) return found;
        feet.push_back({carrier, foot});
    }
    if (behind) *behind = std::move(feet);
    return under;
}

std::optional<StandInRailRisers::StandingFeet> StandInRailRisers::handleFeet(
    engine::Assets& assets, const Parts& parts, const engine::DisplayObject& handle,
    const EachPose& eachPose) const {
    for (const Drawn& d : drawn_) {
        if (!d.bridge || d.part.lock().get() != &handle) continue;
        std::optional<StandingFeet> out;
        PaintedInPoses posed(assets, parts, eachPose);
        for (const RailMountStretch& s : handleMounts(parts, d, posed))
            for (const std::pair<double, double>& foot : s.feet) {
                if (!out) out = StandingFeet{foot, foot, s.rail.yMax};
                if (foot.first < out->front.first) out->front = foot;
                if (foot.second > out->rear.second) out->rear = foot;
            }
        // Two feet, one either side of what it stands over.
        if (out && out->front.second < out->rear.first) return out;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<engine::Bounds> StandInRailRisers::feetDrawnFor(
    const engine::DisplayObject& mount) const {
    std::optional<engine::Bounds> out;
    for (const FeetDrawn& f : feetDrawnOn_)
        if (f.mount.lock().get() == &mount) {
            const engine::Bounds at = mount.contentTransform().inverse().apply(f.at);
            if (!out) out = at;
            out->add(at);
        }
    return out;
}

void StandInRailRisers::drawFeetBehind(engine::Assets& assets, std::vector<ClampFoot> feet,
                                       const Shade& shade,
                                       const std::shared_ptr<engine::Image>& mount) {
    while (!feet.empty()) {
        // The feet one part carries are drawn as one piece over it.
        const std::shared_ptr<engine::Image> carrier = feet.front().carrier;
        const engine::Transform toLocal =
            (carrier->contentTransform() * carrier->posing()).inverse();
        const engine::Transform seen = toLocal.inverse();
        const double sx = std::hypot(seen.a, seen.b), sy = std::hypot(seen.c, seen.d);
        std::vector<engine::Bounds> boxes;
        engine::Bounds local, at;
        std::erase_if(feet, [&](const ClampFoot& f) {
            if (f.carrier != carrier) return false;
            boxes.push_back(toLocal.apply(f.foot));
            local.add(boxes.back());
            at.add(f.foot);
            return true;
        });
        const double w = local.width() * sx, h = local.height() * sy;
        if (!(w > 0 && h > 0)) continue;
        DrawingKey key("clamp feet");
        key << shade << w << h;
        for (engine::Bounds& b : boxes) {
            b = {(b.xMin - local.xMin) * sx, (b.yMin - local.yMin) * sy, (b.xMax - local.xMin) * sx,
                 (b.yMax - local.yMin) * sy};
            key << b;
        }
        auto texture = assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            engine::VectorPainter p(dw, dh, ppu);
            for (const engine::Bounds& b : boxes) paintMountFoot(p, shade, b);
            return p.toSurface();
        });
        carrier->setOverlay(engine::Image::Underlay{texture, local, mount});
        feetDrawnOn_.push_back({carrier, texture, mount, at});
    }
}

void StandInRailRisers::settle(engine::Assets& assets, const Parts& parts,
                               const std::vector<Rail>& rails, const EachPose& eachPose,
                               const std::vector<UnderRail>& underRails) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (const Drawn& d : drawn_) d.part.lock()->setRiser(std::nullopt);
    for (const FeetDrawn& f : feetDrawnOn_)
        if (const auto on = f.on.lock(); on && on->overlay() && on->overlay()->texture == f.texture)
            on->setOverlay(std::nullopt);
    feetDrawnOn_.clear();
    // Every mount asks where the parts paint in each pose: the poses are walked once for all.
    PaintedInPoses posed(assets, parts, eachPose);
    for (const Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (!part->parent()) continue;
        const engine::Transform toContent = part->parent()->contentTransform();
        const engine::Bounds box = part->contentBounds();
        engine::Bounds riser;
        bool slotted = false;
        // A rail drawn along a top rail's line over its part carries its slots on its top,
        // wherever the line lies against the part's box.
        bool slottedOnTop = false;
        std::vector<engine::Bounds> mounts;
        for (const Rail& rail : rails) {
            if (d.underOnly || parts.get(rail.part) != part.get()) continue;
            if (standsClearAbove(rail)) {
                if (const auto m = railMountFor(rail, toContent, box)) {
                    mounts.push_back(*m);
                } else if (const auto r =
                               railedAhead(rail.part)
                                   ? riserDownToDrawing(assets, rail, toContent, *part, box)
                                   : std::nullopt) {
                    riser.add(*r);
                    slotted = slottedOnTop = true;
                }
                continue;
            }
            if (!drawnOut(rail)) continue;
            if (const auto r = riserFor(rail, toContent, box)) {
                riser.add(*r);
                slotted = slotted || rail.side != "left";
            }
        }
        // What is fitted on a side rail the gun does not draw seen beside it stands on a rail
        // drawn beneath it, in the shade of the part carrying the rail.
        Shade shade = d.shade;
        if (const auto under = sideRailUnder(assets, parts, rails, *part)) {
            riser.add(under->first);
            shade = under->second;
        }
        std::vector<StandInRailHangs::RailAlong> clear;
        std::vector<RailMountStretch> stretches;
        for (const UnderRail& u : underRails)
            if (u.part == part.get() && u.onTop) {
                stretches.push_back(
                    {u.box, {{u.box.xMin, u.box.xMax}}, StandInRailHangs::kRailUnderHeight});
            } else if (u.part == part.get()) {
                riser.add(u.box);
                slotted = true;
                clear.push_back({u.box, u.top});
            }
        if (!mounts.empty()) {
            const auto beneath = paintedBeneath(posed, *part);
            for (const engine::Bounds& m : mounts)
                for (RailMountStretch& s : railMountLeftClear(m, {box.xMin, box.xMax}, beneath)) {
                    // A mount at the part's end stands on the part's drawing where its edge
                    // falls away (a receiver's chamfered front), drawn beneath it.
                    if (s.carriedOn) s.rail.yMax += kEndMountReach;
                    stretches.push_back(std::move(s));
                }
        }
        // A handle standing clear above the part it stands on: its rail carried on from its top
        // to a mount on that part where nothing stands between them, clear of what it stands
        // over. A handle drawn as a bridge stands on its own feet there (StandInFixedUnder).
        // A clamp of its mount over what moves is footed behind that, but for a mount clamped
        // on a carrying handle's bar.
        if (!d.bridge) {
            std::vector<ClampFoot> behind;
            for (RailMountStretch& s :
                 handleMounts(parts, d, posed, d.onHandle ? nullptr : &behind))
                stretches.push_back(std::move(s));
            drawFeetBehind(assets, std::move(behind), d.shade, part);
        }
        if (riser.empty() && stretches.empty()) continue;
        // Drawn in the part's own units, so that it moves, hides and casts its shadow with it,
        // and where its drawing is drawn: the riser is drawn through the part's pose, so a part
        // drawn reaching past its box carries its rail where its drawing's top is. (A mount is
        // posed anew after this, turned over onto its rail.)
        const engine::Transform toPart =
            d.mount ? part->contentTransform().inverse()
                    : (part->contentTransform() * part->posing()).inverse();
        engine::Bounds all = riser;
        for (const RailMountStretch& m : stretches) all.add(m.rail);
        const engine::Bounds local = toPart.apply(all);
        const double w = local.width(), h = local.height();
        if (!(w > 0 && h > 0)) continue;
        // Drawn at the size it is seen: a pose that stretches the part's drawing (a cover laid
        // down onto the hand guard beneath it) stretches the riser with it, and its rail's slots
        // and its feet keep their measure through that.
        const engine::Transform seen = toPart.inverse();
        const double sx = std::hypot(seen.a, seen.b), sy = std::hypot(seen.c, seen.d);
        if (!(sx > 0 && sy > 0)) continue;
        // A rail drawn out carries its slots on the edge away from the part, where it stands.
        std::optional<RailPlate> plate;
        if (!riser.empty()) {
            const engine::Bounds r = toPart.apply(riser);
            plate = RailPlate{{(r.xMin - local.xMin) * sx, (r.yMin - local.yMin) * sy,
                               (r.xMax - local.xMin) * sx, (r.yMax - local.yMin) * sy},
                              !slotted ? SlottedEdge::None
                              : slottedOnTop || r.yMin < part->localBounds().yMin
                                  ? SlottedEdge::Top
                                  : SlottedEdge::Bottom};
        }
        DrawingKey key("rail riser");
        key << shade << w << h << sx << sy;
        // A rail drawn along an underside is left clear above it.
        for (auto& c : clear) {
            c = StandInRailHangs::within(std::move(c), toPart, local);
            for (const engine::Point& p : c.top) key << p.x << p.y;
        }
        if (stretches.empty()) {
            key << int(plate->edge);
            auto texture = assets.drawnKept(
                key.text(), w * sx, h * sy, [&](double dw, double dh, double pixelsPerUnit) {
                    SDL_Surface* s = drawPlate(shade, dw, dh, pixelsPerUnit, plate->edge);
                    StandInRailHangs::clearAbove(s, w, h, clear);
                    return s;
                });
            part->setRiser(engine::Image::Underlay{texture, local});
            continue;
        }
        std::vector<RailMountPiece> pieces;
        for (const RailMountStretch& m : stretches) {
            const engine::Bounds b = toPart.apply(m.rail);
            RailMountPiece piece{(b.xMin - local.xMin) * sx,
                                 (b.xMax - local.xMin) * sx,
                                 (b.yMin - local.yMin) * sy,
                                 (b.yMax - local.yMin) * sy,
                                 {},
                                 m.railHeight};
            key << piece.left << piece.right << piece.top << piece.foot << piece.railHeight;
            for (const auto& [l, r] : m.feet) {
                const double a = (toPart.apply(engine::Point{l, m.rail.yMin}).x - local.xMin) * sx;
                const double z = (toPart.apply(engine::Point{r, m.rail.yMin}).x - local.xMin) * sx;
                piece.feet.emplace_back(std::min(a, z), std::max(a, z));
                key << piece.feet.back().first << piece.feet.back().second;
            }
            pieces.push_back(std::move(piece));
        }
        if (plate)
            key << plate->box.xMin << plate->box.yMin << plate->box.xMax << plate->box.yMax
                << int(plate->edge);
        auto texture = assets.drawnKept(
            key.text(), w * sx, h * sy, [&](double dw, double dh, double pixelsPerUnit) {
                SDL_Surface* s = drawRailMounts(shade, dw, dh, pixelsPerUnit, pieces, plate);
                StandInRailHangs::clearAbove(s, w, h, clear);
                return s;
            });
        part->setRiser(engine::Image::Underlay{texture, local});
    }
}

}  // namespace host
