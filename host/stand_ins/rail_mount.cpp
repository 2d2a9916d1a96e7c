#include "host/stand_ins/rail_mount.hpp"

#include <algorithm>
#include <utility>

#include "host/actions/actions.hpp"

namespace host {

// The names carry the rule's own prefix: they share one unit of a unity build with others.
namespace {

// A line less than this above the part's drawing stands on the part's own top: its drawn rail
// and the clamp of what is fitted there take it up (two rails' height), and a riser would be a
// sliver laid over the part's rail.
constexpr double kMountLineMeetsPart = 12;
// How far the riser's foot runs into the part, so no seam shows between them.
constexpr double kMountFootOverlap = 1;
// The rail itself along the top of the riser: as tall as a side rail's plate reaches either side
// of its line.
constexpr double kMountRailHeight = 6;
// The cross slots along the rail's top: as deep and as wide as a rail's, as far apart as a
// picatinny rail's.
constexpr double kMountSlotDepth = 3, kMountSlotWidth = 3, kMountSlotPitch = 7;
// The least rail that still shows its slots: drawn so where a bolt stands into the foot of the
// rail's height, rather than cut.
constexpr double kMountShallowRail = kMountSlotDepth * 1.5 + 0.5;
// The lightening cuts along a tall riser's side: their pitch, their length and how far in from
// the riser's edges they stand.
constexpr double kMountCutPitch = 18, kMountCutLength = 11, kMountCutMargin = 2.5;
// A riser this tall or more carries the cuts; one lower is a plain block.
constexpr double kMountCutRiser = 9;
// How far a riser keeps from a part the user works, and the least piece worth drawing between
// two such parts (shorter, it reads as a crumb, not a riser).
constexpr double kMountClearOfWorked = 1.5, kMountLeastPiece = 8;
// The widest block a rail carried on past its line to a mount at its part's end stands on there.
constexpr double kMountBlock = 16;
// What a drawing may reach into another and still only touch it.
constexpr double kMountTouch = 2;

void paintPiece(engine::VectorPainter& p, const Shade& s, const RailMountPiece& m) {
    const double w = m.right - m.left;
    const double railFoot = std::min(m.foot, m.top + m.railHeight);
    // The riser: a foot from under the rail down to the part along each of its feet.
    for (const auto& [fl, fr] : m.feet) {
        if (m.foot <= railFoot) break;
        paintMountFoot(p, s, {fl, railFoot, fr, m.foot});
    }
    // The rail on top, the length of the riser, its cross slots cut along its top.
    p.rect(m.left, m.top, w, railFoot - m.top);
    fillBody(p, s, m.top, railFoot);
    if (railFoot - m.top > kMountSlotDepth * 1.5 && w > kMountSlotWidth * 2) {
        const int slots = std::max(1, int((w - kMountSlotWidth) / kMountSlotPitch));
        const double margin = (w - (slots - 1) * kMountSlotPitch - kMountSlotWidth) / 2;
        for (int i = 0; i < slots; ++i)
            p.rect(m.left + margin + i * kMountSlotPitch, m.top, kMountSlotWidth, kMountSlotDepth);
        fillRecess(p, s);
    }
}

}  // namespace

void paintMountFoot(engine::VectorPainter& p, const Shade& s, const engine::Bounds& foot) {
    const double fl = foot.xMin, fr = foot.xMax, top = foot.yMin, bottom = foot.yMax;
    const double fw = fr - fl;
    const double slope = std::min({kMountEndSlope, (bottom - top) / 2, fw / 6});
    p.polygon({{fl + slope, top}, {fr - slope, top}, {fr, bottom}, {fl, bottom}});
    fillBody(p, s, top, bottom);
    const double cutTop = top + kMountCutMargin;
    const double cutFoot = bottom - kMountCutMargin - kMountFootOverlap;
    if (bottom - top >= kMountCutRiser && shows(p, cutFoot - cutTop)) {
        const double span = fw - 2 * (slope + kMountCutMargin);
        const int cuts = int((span - kMountCutLength) / kMountCutPitch) + 1;
        if (cuts > 0) {
            const double first = fl + (fw - ((cuts - 1) * kMountCutPitch + kMountCutLength)) / 2;
            for (int i = 0; i < cuts; ++i)
                p.rect(first + i * kMountCutPitch, cutTop, kMountCutLength, cutFoot - cutTop);
            fillRecess(p, s);
        }
    }
}

std::optional<engine::Bounds> railMountFor(const Rail& rail, const engine::Transform& toContent,
                                           const engine::Bounds& box) {
    const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
    const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
    const double line = a.y;
    if (line >= box.yMin - kMountLineMeetsPart) return std::nullopt;
    // Along the part only: a riser's foot past the part's end would stand on nothing.
    const double left = std::max(std::min(a.x, b.x), box.xMin);
    const double right = std::min(std::max(a.x, b.x), box.xMax);
    if (right - left < kMountLeastPiece) return std::nullopt;
    return engine::Bounds{left, line, right, box.yMin + kMountFootOverlap};
}

std::vector<RailMountStretch> railMountLeftClear(const engine::Bounds& mount,
                                                 const std::pair<double, double>& along,
                                                 const std::vector<PaintedBeneath>& beneath,
                                                 double leastFoot, double widestMount) {
    using Cuts = std::vector<std::pair<double, double>>;
    // What stands across x from..to, to within a touch.
    auto across = [](const engine::Bounds& w, double from, double to) {
        return w.xMax > from + kMountTouch && w.xMin < to - kMountTouch;
    };
    auto mattersUnder = [&](const PaintedBeneath& b) {
        return b.keptInSight || b.painted.yMin < mount.yMin - kMountTouch;
    };
    // A part kept in sight that stands only into the foot of the rail's height has the rail
    // drawn shallower over it, still deep enough for its slots.
    double railHeight = std::min(mount.height(), kMountRailHeight);
    for (const PaintedBeneath& b : beneath) {
        const engine::Bounds& w = b.painted;
        if (!b.keptInSight || !across(w, mount.xMin, mount.xMax)) continue;
        if (w.yMin >= mount.yMin + kMountShallowRail - kMountTouch &&
            w.yMin < mount.yMin + railHeight - kMountTouch && w.yMax > mount.yMin)
            railHeight = std::min(railHeight, kMountShallowRail);
    }
    const double railFoot = mount.yMin + railHeight;
    // The gaps the rail leaves (in its own height) and those its riser leaves (below it), for
    // what stands across from..to.
    auto cutsAcross = [&](double from, double to, Cuts& railCuts, Cuts& footCuts) {
        for (const PaintedBeneath& b : beneath) {
            const engine::Bounds& w = b.painted;
            if (!across(w, from, to) || !mattersUnder(b)) continue;
            const std::pair<double, double> cut{w.xMin - kMountClearOfWorked,
                                                w.xMax + kMountClearOfWorked};
            // Only what stands between the line and the part: not what the riser's foot runs
            // into.
            if (w.yMin < railFoot - kMountTouch && w.yMax > mount.yMin + kMountTouch)
                railCuts.push_back(cut);
            else if (w.yMin < mount.yMax - kMountTouch && w.yMax > railFoot)
                footCuts.push_back(cut);
        }
    };
    Cuts railCuts, footCuts;
    cutsAcross(mount.xMin, mount.xMax, railCuts, footCuts);
    // What is left of from..to once the cuts are taken out, stretches shorter than `least` left
    // out.
    auto leftOf = [](double from, double to, Cuts cuts, double least) {
        std::sort(cuts.begin(), cuts.end());
        Cuts out;
        auto keep = [&](double end) {
            if (end - from >= least) out.emplace_back(from, end);
        };
        for (const auto& [l, r] : cuts) {
            if (l > from) keep(std::min(l, to));
            from = std::max(from, r);
        }
        keep(to);
        return out;
    };
    // Along the part past the line's ends, where the rail is carried on to a mount.
    Cuts aheadRail, aheadFoot;
    cutsAcross(along.first, along.second, aheadRail, aheadFoot);
    // The mount nearest a stretch's end `end` on the part beyond it towards `to`, no wider than
    // a mount's block, and the rail carried on to it: none where the rail meets a part in its
    // way first.
    auto mountBeyond = [&](double end, double to) -> std::optional<std::pair<double, double>> {
        const bool ahead = to < end;
        const Cuts feet = leftOf(std::min(end, to), std::max(end, to), aheadFoot, leastFoot);
        if (feet.empty()) return std::nullopt;
        std::pair<double, double> f = ahead ? feet.back() : feet.front();
        const double widest = widestMount > 0 ? widestMount : kMountBlock;
        if (ahead)
            f.first = std::max(f.first, f.second - widest);
        else
            f.second = std::min(f.second, f.first + widest);
        const double from = ahead ? f.first : end, till = ahead ? end : f.second;
        for (const auto& c : aheadRail)
            if (c.second > from && c.first < till) return std::nullopt;
        return f;
    };
    // The block at the part's end `to` bridging the parts that run out through that end, the
    // rail carried on to it from `end`: none where anything else stands there, or where the
    // rail meets a part in its way first.
    auto bridgeAt = [&](double end, double to) -> std::optional<std::pair<double, double>> {
        const bool ahead = to < end;
        const std::pair<double, double> f =
            ahead ? std::pair{to, to + kMountBlock} : std::pair{to - kMountBlock, to};
        bool bridges = false;
        for (const PaintedBeneath& b : beneath) {
            const engine::Bounds& w = b.painted;
            if (!across(w, f.first, f.second) || !mattersUnder(b) ||
                !(w.yMin < mount.yMax - kMountTouch && w.yMax > railFoot))
                continue;
            const bool runsOut = ahead ? w.xMin <= to + kMountTouch : w.xMax >= to - kMountTouch;
            if (!b.runs || !runsOut) return std::nullopt;
            bridges = true;
        }
        if (!bridges) return std::nullopt;
        const double from = std::min(f.first, end), till = std::max(f.second, end);
        for (const auto& c : aheadRail)
            if (c.second > from && c.first < till) return std::nullopt;
        return f;
    };
    std::vector<RailMountStretch> out;
    for (const auto& [l, r] : leftOf(mount.xMin, mount.xMax, railCuts, kMountLeastPiece)) {
        RailMountStretch s{{l, mount.yMin, r, mount.yMax}, {}, railHeight};
        Cuts within;
        for (const auto& c : footCuts)
            if (c.second > l && c.first < r) within.push_back(c);
        s.feet = leftOf(l, r, within, leastFoot);
        if (s.feet.empty()) {
            if (l <= mount.xMin)
                if (const auto m = mountBeyond(l, along.first)) {
                    s.rail.xMin = m->first;
                    s.feet.push_back(*m);
                    s.carriedOn = true;
                }
            if (r >= mount.xMax)
                if (const auto m = mountBeyond(r, along.second)) {
                    s.rail.xMax = m->second;
                    s.feet.push_back(*m);
                    s.carriedOn = true;
                }
            // Where the part's top at an end is taken only by what runs out through it, the
            // rail's mount there bridges it.
            const bool front = !s.feet.empty() && s.feet.front().first < l;
            const bool rear = !s.feet.empty() && s.feet.back().second > r;
            if (!front && l <= mount.xMin)
                if (const auto m = bridgeAt(l, along.first)) {
                    s.rail.xMin = m->first;
                    s.feet.insert(s.feet.begin(), *m);
                    s.carriedOn = true;
                }
            if (!rear && r >= mount.xMax)
                if (const auto m = bridgeAt(r, along.second)) {
                    s.rail.xMax = std::max(s.rail.xMax, m->second);
                    s.feet.push_back(*m);
                    s.carriedOn = true;
                }
        }
        if (!s.feet.empty()) out.push_back(std::move(s));
    }
    return out;
}

void paintRailPlate(engine::VectorPainter& p, const Shade& s, const RailPlate& plate) {
    const engine::Bounds& b = plate.box;
    const double w = b.width(), h = b.height();
    p.rect(b.xMin, b.yMin, w, h);
    fillBody(p, s, b.yMin, b.yMax);
    if (plate.edge != SlottedEdge::None && h > kMountSlotDepth * 2) {
        const int slots = std::max(1, int((w - kMountSlotWidth) / kMountSlotPitch));
        const double margin = (w - (slots - 1) * kMountSlotPitch - kMountSlotWidth) / 2;
        const double y = plate.edge == SlottedEdge::Top ? b.yMin : b.yMax - kMountSlotDepth;
        for (int i = 0; i < slots; ++i)
            p.rect(b.xMin + margin + i * kMountSlotPitch, y, kMountSlotWidth, kMountSlotDepth);
        fillRecess(p, s);
    }
}

SDL_Surface* drawRailMounts(const Shade& s, double w, double h, double pixelsPerUnit,
                            const std::vector<RailMountPiece>& pieces,
                            const std::optional<RailPlate>& plate) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    if (plate) paintRailPlate(p, s, *plate);
    for (const RailMountPiece& m : pieces) paintPiece(p, s, m);
    return p.toSurface();
}

}  // namespace host
