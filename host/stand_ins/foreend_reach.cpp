#include "host/stand_ins/foreend_reach.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/vector_painter.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/barrel_block.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace foreend_reach {

// How far above the hand guard's top what it reaches up to is looked for, as a share of its
// height, and how far the reach runs into both, hidden beneath them.
constexpr double kLookAbove = 1.5;
constexpr double kOverlap = 1.5;
// Columns along the hand guard where the underside above it is found; its rounded ends are left
// as they are drawn.
constexpr int kColumns = 24;
constexpr double kEndShare = 0.06;
// How far inside the end of the part it meets the last column is read, where that part paints;
// the reach is drawn on out to that end itself, so none of that part's end stands over a sliver
// of background.
constexpr double kInsideEnd = 0.5;
// How tall each band of the reach's front is that runs forward to what stands ahead of it, and
// how finely that is looked for.
constexpr double kAheadBand = 2;
constexpr double kAheadStep = 0.5;
// A part's top standing no further than this from where it was read runs on level: its end's
// corner rounds off within it.
constexpr double kLevel = 2;
// Where parts drawn beneath both already paint more than this share of the gap between a part and
// the one it meets (a barrel and a bolt under a receiver no deeper than a carrying handle), they
// are what the gun shows there, and the reach closes only what they leave open beneath them; else
// they are inside the gun, and the reach covers them.
constexpr double kFilledBetween = 0.9;
// Background no taller than this down a column between two drawings is their edges' smoothing
// where they meet, not a gap.
constexpr double kSmoothed = 1;
// The magazine leaves the gun: nothing reaches it.
constexpr std::string_view kLeavesTheGun = "magazine";
// `reach` (drawn w x h in the part's units from `box`'s corner) with `beneath`, a drawing the
// part already has behind it (a guard drawn round the trigger), laid over it in one picture
// covering both boxes: its own box and that picture's.
engine::TexturePtr withBeneath(
    engine::Assets& assets, const std::string& key, const engine::Image::Underlay& beneath,
    const std::function<void(engine::VectorPainter&, engine::Point, double)>& reach,
    engine::Bounds& box) {
    const engine::Bounds own = box;
    box.add(beneath.box);
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0) || !beneath.texture) return nullptr;
    beneath.texture->drawAllPending();
    return assets.drawnKept(key + " | over " + std::to_string(beneath.texture->serial()), w, h,
                            [&](double dw, double dh, double ppu) {
                                engine::VectorPainter p(dw, dh, ppu);
                                reach(p, {own.xMin - box.xMin, own.yMin - box.yMin}, h);
                                SDL_Surface* out = p.toSurface();
                                SDL_Surface* from = beneath.texture->surface();
                                if (!out || !from) return out;
                                const double kx = out->w / w, ky = out->h / h;
                                SDL_Rect at{int(std::lround((beneath.box.xMin - box.xMin) * kx)),
                                            int(std::lround((beneath.box.yMin - box.yMin) * ky)),
                                            int(std::lround(beneath.box.width() * kx)),
                                            int(std::lround(beneath.box.height() * ky))};
                                SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
                                SDL_BlitScaled(from, nullptr, out, &at);
                                return out;
                            });
}

// Where `met` first paints up from a part's top `top` at `x`, within `reach` above it.
std::optional<double> undersideOver(const PaintedPart& met, double x, double top, double reach) {
    for (double y = top - 0.5; y >= top - reach; y -= 0.5)
        if (met.paints({x, y})) return y;
    return std::nullopt;
}

// What the gun draws at rest whose box reaches into `within`, but `part`, the part it meets and
// the magazine, which leaves the gun.
std::vector<PaintedPart> seenAbout(const Parts& parts, const engine::Group& root,
                                   const engine::DisplayObject& part,
                                   const engine::DisplayObject& meets,
                                   const engine::Bounds& within) {
    std::vector<PaintedPart> seen;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &part || o == &meets || name == kLeavesTheGun ||
            drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o) || isPlaceholderBox(o->width(), o->height()))
            continue;
        const engine::Bounds b = o->contentBounds();
        if (b.xMin > within.xMax || b.xMax < within.xMin || b.yMax < within.yMin ||
            b.yMin > within.yMax)
            continue;
        seen.emplace_back(*o, false);
    }
    return seen;
}

// The front the reach runs forward to from `from` to close the slot ahead of it, from `upper`
// down to `lower`: in each band of rows, to the first part it meets there, followed forward no
// further than the reach is tall (a wider gap is the gun's own), so that it stands beneath no
// part it meets. Every part seen at rest counts but `part`, the one it meets and the magazine,
// which leaves the gun. Corners of the outline down the front; none where some band meets
// nothing, the gap ahead open there rather than a slot.
std::vector<engine::Point> frontAhead(const Parts& parts, const engine::Group& root,
                                      const engine::DisplayObject& part,
                                      const engine::DisplayObject& meets, double from, double upper,
                                      double lower) {
    const double tall = lower - upper;
    if (!(tall > 0)) return {};
    const std::vector<PaintedPart> ahead =
        seenAbout(parts, root, part, meets, {from - tall, upper, from, lower});
    // Down the front a band at a time, each to the nearest part met along any of its rows.
    std::vector<engine::Point> front;
    const int bands = std::max(1, int(std::ceil(tall / kAheadBand)));
    for (int band = 0; band < bands; ++band) {
        const double y0 = upper + tall * band / bands, y1 = upper + tall * (band + 1) / bands;
        std::optional<double> stop;
        for (double y = y0; y <= y1; y += kAheadStep)
            for (double x = from; x >= from - tall; x -= kAheadStep)
                if (std::any_of(ahead.begin(), ahead.end(), [&](const PaintedPart& a) {
                        return a.paints({x, y});
                    })) {
                    stop = std::max(stop.value_or(x), x);
                    break;
                }
        // A band with nothing ahead leaves the gap open there: no slot closed all round.
        if (!stop) return {};
        front.push_back({*stop, y0});
        front.push_back({*stop, y1});
    }
    return front;
}

// Where `part`'s top, read at `from` down its box `box`, runs on level toward `to`: the last
// column it paints within kLevel of that top, and where `open` (a column and the part's top
// there) says nothing stands over it; none where it stops at `from`. The slots between the
// teeth of a rail along the top dip below it and come back up to it: the top runs on across
// them to the last tooth, and a top read first in such a slot stands at the teeth's level.
template <class Open>
std::optional<double> topRunsTo(const PaintedPart& part, const engine::Bounds& box, double from,
                                double to, const Open& open) {
    const auto topAt = [&](double x) -> std::optional<double> {
        for (double y = box.yMin; y <= box.yMax; y += kAheadStep)
            if (part.paints({x, y})) return y;
        return std::nullopt;
    };
    std::optional<double> level = topAt(from);
    if (!level) return std::nullopt;
    const double step = to > from ? kAheadStep : -kAheadStep;
    std::optional<double> end;
    for (double x = from + step; (to - x) * step >= 0; x += step) {
        const std::optional<double> top = topAt(x);
        if (!top || !open(x, *top)) break;
        if (*top > *level + kLevel) continue;
        level = std::min(*level, *top);
        end = x;
    }
    return end;
}

// How near the underside of what closes the gap above a part past the end of the part it meets
// comes down onto the part's top to close it there, how finely that top is followed, and how far
// on past where it closes the seam between them is covered.
constexpr double kClosedAt = 1;
constexpr double kPastStep = 1;
constexpr double kSeam = 8;

// The gap past the end of the part that `part`'s top meets: its top's points and its
// underside's, each overlapping what bounds it.
struct Past {
    std::vector<engine::Point> top, underside;
};

// Past `end`, the end of the part another meets, on away from it to `limit`: the gap between that
// part's top (`topAt`) and the underside of `closers` above it, no taller than `tallest`, as far as
// that underside comes down onto the top. None where it never does before the top ends, or where
// nothing of `closers` stands over the top within `tallest`: the gap is open there, the gun's
// own. `toTheTopsEnd`: where `closers` still stand over the top within `tallest` as far as the top
// ends (a cheek rest running on past the housing's rear), the gap is closed over it all the same,
// out to that end.
template <class TopAt>
std::optional<Past> closedPast(const TopAt& topAt, const std::vector<PaintedPart>& closers,
                               double end, double limit, double tallest,
                               bool toTheTopsEnd = false) {
    const double step = limit > end ? kPastStep : -kPastStep;
    Past past;
    for (double x = end + step; (limit - x) * step >= 0; x += step) {
        const std::optional<double> ownTop = topAt(x);
        if (!ownTop) {
            if (toTheTopsEnd && !past.top.empty()) return past;
            return std::nullopt;
        }
        std::optional<double> under;
        for (double y = *ownTop - kAheadStep; y >= *ownTop - tallest && !under; y -= kAheadStep)
            if (std::any_of(closers.begin(), closers.end(), [&](const PaintedPart& c) {
                    return c.paints({x, y});
                }))
                under = y;
        if (!under) return std::nullopt;
        past.top.push_back({x, *ownTop + kOverlap});
        past.underside.push_back({x, *under - kOverlap});
        if (*ownTop - *under <= kClosedAt + kAheadStep) {
            // On a little past where it closes, beneath the seam along which the edges of the two
            // drawings meet, so that no background shows through their blur.
            for (double seam = x + step; std::abs(seam - x) <= kSeam && (limit - seam) * step >= 0;
                 seam += step)
                if (const std::optional<double> t = topAt(seam)) {
                    past.top.push_back({seam, *t + kOverlap});
                    past.underside.push_back({seam, *t - kOverlap});
                }
            return past;
        }
    }
    if (toTheTopsEnd && !past.top.empty()) return past;
    return std::nullopt;
}

// Past `end`, the end of the part another meets, on away from it to `limit`, along the part's top
// (`topAt`, followed finely down between the teeth of a rail there): the gap between that top and
// the underside of `overs`, drawn over the part, no taller than `tallest`, as far as they stand
// over the top. The reach, drawn with the part beneath them, shows only where they leave the top
// open below them.
template <class TopAt>
Past runUnder(const TopAt& topAt, const std::vector<PaintedPart>& overs, double end, double limit,
              double tallest) {
    const double step = limit > end ? kAheadStep : -kAheadStep;
    Past past;
    std::optional<double> level;
    size_t levelUpTo = 0;  // the columns up to the last whose top stands at the first one's level
    for (double x = end + step; (limit - x) * step >= 0; x += step) {
        const std::optional<double> ownTop = topAt(x);
        if (!ownTop) break;
        std::optional<double> under;
        for (double y = *ownTop - kAheadStep; y >= *ownTop - tallest && !under; y -= kAheadStep)
            if (std::any_of(overs.begin(), overs.end(), [&](const PaintedPart& o) {
                    return o.paints({x, y});
                }))
                under = y;
        if (!under) break;
        past.top.push_back({x, *ownTop + kOverlap});
        past.underside.push_back({x, *under - kOverlap});
        if (!level) level = *ownTop;
        if (std::abs(*ownTop - *level) <= kLevel) levelUpTo = past.top.size();
    }
    // Between the teeth the top dips and comes back up; where it falls away for good (a rounded
    // end) the reach stops, or it would stand out past that end below what is drawn over it.
    past.top.resize(levelUpTo);
    past.underside.resize(levelUpTo);
    return past;
}

// A part standing over another's top (a cover, a cheek rest) that the reach rising round the
// magazine's top runs up to, and whether it is drawn over the part the reach is drawn with: the
// reach then runs on hidden beneath it, else it stops at its edge's own blur and leaves it seen.
struct Riser {
    PaintedPart drawn;
    bool over = false;
};

// Past `end`, the end of the part another meets, over the magazine standing there with its top
// at `seatedTop` above the part's top (`topAt`) out to `far`, no further than `limit`: the gap up
// from that top to the first of `risers` painting within `tallest` above it. Across a seam where
// none paints the underside runs on level a seam's width; past that, up to the magazine's top.
template <class TopAt>
Past risenOver(const TopAt& topAt, const std::vector<Riser>& risers, double seatedTop, double end,
               double far, double limit, double tallest) {
    const double step = far > end ? kPastStep : -kPastStep;
    const double to = (limit - far) * step < 0 ? limit : far;
    Past past;
    std::optional<double> last;
    double carried = 0;
    for (double x = end + step; (to - x) * step >= 0; x += step) {
        const std::optional<double> ownTop = topAt(x);
        if (!ownTop || !(seatedTop < *ownTop - kLevel)) break;
        std::optional<double> under;
        for (double y = *ownTop - kAheadStep; y >= *ownTop - tallest && !under; y -= kAheadStep)
            for (const Riser& r : risers)
                if (r.drawn.paints({x, y})) {
                    under = y - (r.over ? kOverlap : kAheadStep);
                    break;
                }
        if (under) {
            last = under;
            carried = 0;
        } else if (last && (carried += kPastStep) <= kSeam) {
            under = last;
        } else {
            under = seatedTop;
        }
        past.top.push_back({x, *ownTop + kOverlap});
        past.underside.push_back({x, *under});
    }
    return past;
}

// Where a block drawn spanning the gap (`spanning`) stands between, cuts the reach's columns
// (`top` and `underside`, front to rear) to the longest run clear of the parts standing between
// that stay seen: those blocks and the parts the user works; none left where no column is clear.
void keepClearOf(const std::vector<const engine::DisplayObject*>& between,
                 const std::vector<const engine::DisplayObject*>& spanning,
                 std::vector<engine::Point>& top, std::vector<engine::Point>& underside) {
    std::vector<std::pair<double, double>> stops;
    bool spanned = false;
    for (const engine::DisplayObject* o : between) {
        // Its own drawing, not a join drawn beneath it down to the part.
        const PaintedPart drawn(*o, false);
        const engine::Bounds b = drawn.paintsWithin();
        if (b.empty()) continue;
        const bool spans = std::find(spanning.begin(), spanning.end(), o) != spanning.end();
        // Clear of its edge's blur by a seam's width.
        if (o->onTouch || spans) stops.emplace_back(b.xMin - kSeam, b.xMax + kSeam);
        spanned = spanned || spans;
    }
    // Only beside a block spanning the gap is the reach a frame drawn up along it, round what
    // stands in it: elsewhere it runs up along its whole length.
    if (!spanned) return;
    if (stops.empty()) return;
    const auto clear = [&](size_t i) {
        return std::none_of(stops.begin(), stops.end(), [&](const auto& s) {
            return top[i].x >= s.first && top[i].x <= s.second;
        });
    };
    std::optional<std::pair<size_t, size_t>> longest;
    for (size_t i = 0; i < top.size(); ++i) {
        if (!clear(i)) continue;
        size_t j = i;
        while (j + 1 < top.size() && clear(j + 1)) ++j;
        if (!longest || top[j].x - top[i].x > top[longest->second].x - top[longest->first].x)
            longest = std::pair{i, j};
        i = j;
    }
    if (!longest) {
        top.clear();
        underside.clear();
        return;
    }
    top =
        std::vector<engine::Point>(top.begin() + longest->first, top.begin() + longest->second + 1);
    underside = std::vector<engine::Point>(underside.begin() + longest->first,
                                           underside.begin() + longest->second + 1);
}

// Where background shows between the top of `part` (`own`, its top read by `topAt`) and the
// underside of `met` above it, from `from` to `to` along it a unit apart, where nothing else the
// gun draws at rest paints, down a column taller than edges' smoothing: each such column's `x`,
// the underside of `met` there and how far down from it background shows before what stands
// beneath paints (no further than that underside where something paints right under it), after
// each other. Kept with the drawings, as every build reads them again.
std::vector<double> openBeneath(const Parts& parts, const engine::Group& root,
                                const engine::DisplayObject& part, const engine::DisplayObject& met,
                                const PaintedPart& own,
                                const std::function<std::optional<double>(double)>& topAt,
                                double from, double to, double reach, engine::Assets& assets) {
    const PaintedPart above(met, false);
    const engine::Bounds box = part.contentBounds();
    const std::vector<PaintedPart> others =
        seenAbout(parts, root, part, met, {from, box.yMin - reach, to, box.yMax});
    DrawingKey key("background between a part and the part it meets");
    key << from << to << reach;
    std::string text = key.text() + own.key() + above.key();
    for (const PaintedPart& o : others) text += o.key();
    return assets.keptNumbers(text, [&] {
        std::vector<double> found;
        // Each drawing is asked only within its box: a column crosses few of them.
        std::vector<engine::Bounds> within;
        for (const PaintedPart& o : others) within.push_back(o.paintsWithin());
        const engine::Bounds metWithin = above.paintsWithin();
        const auto clear = [&](double x, double y) {
            for (size_t i = 0; i < others.size(); ++i)
                if (x >= within[i].xMin && x <= within[i].xMax && y >= within[i].yMin &&
                    y <= within[i].yMax && others[i].paints({x, y}))
                    return false;
            return true;
        };
        for (double x = from; x <= to; x += 1) {
            if (x < metWithin.xMin || x > metWithin.xMax) continue;
            const std::optional<double> ownTop = topAt(x);
            if (!ownTop) continue;
            // Up from the top, on its half-unit rows, only where the part met paints at all.
            std::optional<double> under;
            const double skip = std::max(0.0, std::ceil((*ownTop - 0.5 - metWithin.yMax) / 0.5));
            for (double y = *ownTop - 0.5 - skip * 0.5;
                 y >= std::max(*ownTop - reach, metWithin.yMin) && !under; y -= 0.5)
                if (above.paints({x, y})) under = y;
            if (!under) continue;
            double open = 0;
            for (double y = *ownTop - 0.5; y > *under; y -= 0.5)
                if (clear(x, y)) open += 0.5;
            if (open <= kSmoothed) continue;
            double foot = *under;
            while (foot + 0.5 < *ownTop && clear(x, foot + 0.5)) foot += 0.5;
            found.insert(found.end(), {x, *under, foot});
        }
        return found;
    });
}

// The pieces hung from the underside of the part met down to what stands beneath it, along each
// run of columns of `open` (as openBeneath gives them) where background shows right beneath that
// underside and the reach up from below (its underside `reached`, in order along it) stops short
// of it: each an outline on the content area, into both edges by `into`.
std::vector<std::vector<engine::Point>> hungBeneath(const std::vector<double>& open,
                                                    const std::vector<engine::Point>& reached,
                                                    double into) {
    // The reach's underside at `x`, between the columns it was read at; none past its ends.
    const auto reachAt = [&](double x) -> std::optional<double> {
        for (size_t i = 1; i < reached.size(); ++i) {
            const engine::Point a = reached[i - 1], b = reached[i];
            if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
            return b.x == a.x ? std::min(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
        return std::nullopt;
    };
    std::vector<std::vector<engine::Point>> pieces;
    std::vector<engine::Point> top, foot;
    const auto close = [&] {
        if (top.size() >= 2) {
            std::vector<engine::Point> outline = top;
            outline.insert(outline.end(), foot.rbegin(), foot.rend());
            pieces.push_back(std::move(outline));
        }
        top.clear();
        foot.clear();
    };
    for (size_t i = 0; i + 2 < open.size(); i += 3) {
        const double x = open[i], under = open[i + 1], down = open[i + 2];
        if (!top.empty() && x - top.back().x > 1) close();
        const std::optional<double> reach = reachAt(x);
        if (down - under <= kSmoothed || (reach && *reach < down - kSmoothed)) {
            close();
            continue;
        }
        top.push_back({x, under - into});
        foot.push_back({x, down + into});
    }
    close();
    return pieces;
}

}  // namespace foreend_reach

bool reachesUpToHousing(std::string_view shape) {
    return shape == "handguard_moulded";
}

void StandInForeendReach::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    // Every stand-in is kept: a part that another reaches up to is drawn with that reach. A
    // trigger is hung from the part it meets by a rule of its own, never drawn reaching it, and a
    // stock is drawn on forward to the receiver it meets.
    const bool ownRule = look.shape == "trigger" || look.opensOverParts;
    if (part && part->texture())
        drawn_.push_back({part, look.shade, nullptr, std::nullopt, reachesUpToHousing(look.shape),
                          look.meets, ownRule, std::nullopt, spansBetween(look.shape)});
}

void StandInForeendReach::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (d.drawn && part->backing() && part->backing()->texture == d.drawn)
            part->setBacking(d.beneath);
        d.drawn = nullptr;
        d.beneath.reset();
        d.reach.reset();
    }
}

std::optional<engine::Bounds> StandInForeendReach::reachOn(
    const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.drawn && d.part.lock().get() == &part) return d.reach;
    return std::nullopt;
}

void StandInForeendReach::settle(const Parts& parts, const engine::Group& root,
                                 engine::Assets& assets, const EachPose& eachPose) {
    takeAway();
    std::set<const engine::DisplayObject*> moving;
    // Only a part met by name may move with the action.
    if (!eachPose || std::none_of(drawn_.begin(), drawn_.end(),
                                  [](const Drawn& d) { return d.meets && !d.ownRule; }))
        return settleHere(parts, root, assets, moving, false);
    // Where each part met stands in every pose: one standing elsewhere in some pose moves with
    // the action.
    std::vector<std::pair<const engine::DisplayObject*, engine::Bounds>> first;
    eachPose([&] {
        for (const Drawn& d : drawn_) {
            const engine::DisplayObject* meets =
                d.meets && !d.ownRule ? parts.get(*d.meets) : nullptr;
            if (!meets) continue;
            const engine::Bounds b = meets->contentBounds();
            const auto seen = std::find_if(first.begin(), first.end(),
                                           [&](const auto& f) { return f.first == meets; });
            if (seen == first.end())
                first.emplace_back(meets, b);
            else if (seen->second.xMin != b.xMin || seen->second.yMin != b.yMin ||
                     seen->second.xMax != b.xMax || seen->second.yMax != b.yMax)
                moving.insert(meets);
        }
    });
    settleHere(parts, root, assets, moving, false);
    if (moving.empty()) return;
    bool home = true;
    eachPose([&] {
        if (home) settleHere(parts, root, assets, moving, true);
        home = false;
    });
}

void StandInForeendReach::settleHere(const Parts& parts, const engine::Group& root,
                                     engine::Assets& assets,
                                     const std::set<const engine::DisplayObject*>& moving,
                                     bool standingOnly) {
    using engine::Point;
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        // A part the layout stands clear below the one its top meets (a lower receiver under its
        // upper) reaches that part alone, wherever its box stands below that part's: clear below
        // it, or boxed taller up into it (a railed hand guard whose teeth alone touch the gas
        // tube over it, the slots between them open beneath the tube).
        const engine::DisplayObject* meets = d.meets && !d.ownRule ? parts.get(*d.meets) : nullptr;
        const bool reachesMet = meets && meets != part.get() &&
                                part->contentBounds().yMin > meets->contentBounds().yMin &&
                                part->contentBounds().yMax > meets->contentBounds().yMax;
        if (!d.moulded && !reachesMet) continue;
        // A guard drawn round the trigger on a hand guard is its backing already; a part
        // reaching the one it meets draws its reach with it.
        if (!drawn_parts::under(*part, root) || !drawn_parts::drawnAtRest(*part) ||
            (part->backing() && !reachesMet))
            continue;
        const engine::Transform toContent = part->contentTransform();
        // A part drawn moved up out of its box against the part it meets (StandInLowerRaise)
        // reaches on from where it is drawn.
        const engine::Bounds box = toContent.apply(
            part->pose() ? part->posing().apply(part->localBounds()) : part->localBounds());
        // A reach up to a part that moves with the action (a bolt) stands on this part, where it
        // stays as that part runs back: drawn with this part, it is drawn over what the gun draws
        // between the two, which it stops short of beneath (`stops`) so that they stay seen.
        // Beside a block drawn spanning the gap (a barrel block) the reach is that block's frame
        // under the part's travel, and goes with it.
        const bool spanned = std::any_of(drawn_.begin(), drawn_.end(), [](const Drawn& other) {
            return other.spans && !other.part.expired();
        });
        const bool onOwn = reachesMet && moving.count(meets) && !spanned;
        if (onOwn != standingOnly) continue;
        std::vector<PaintedPart> stops;
        // What the gun draws above: every other part seen at rest, but those the user works.
        std::vector<PaintedPart> above;
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || o == part.get() || (reachesMet && o != meets) || o->onTouch ||
                drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
                !drawn_parts::drawnAtRest(*o) || isPlaceholderBox(o->width(), o->height()))
                continue;
            const engine::Bounds b = o->contentBounds();
            if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMin > box.yMin) continue;
            above.emplace_back(*o, false);
        }
        if (onOwn)
            for (const std::string& name : parts.names()) {
                const engine::DisplayObject* o = parts.get(name);
                if (!o || o == part.get() || o == meets || drawn_parts::isPartItself(name) ||
                    !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) ||
                    isPlaceholderBox(o->width(), o->height()) || !engine::drawnOver(*o, *meets) ||
                    engine::drawnOver(*o, *part))
                    continue;
                const engine::Bounds b = o->contentBounds();
                if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMin > box.yMin) continue;
                stops.emplace_back(*o, false);
            }
        const PaintedPart own(*part, false);
        const double reach = box.height() * foreend_reach::kLookAbove;
        // Along the top, from end to end: the hand guard's own top and the underside above it.
        std::vector<Point> top, underside;
        const double x0 = box.xMin + box.width() * foreend_reach::kEndShare;
        const double x1 = box.xMax - box.width() * foreend_reach::kEndShare;
        std::vector<double> readAt;
        for (int i = 0; i <= foreend_reach::kColumns; ++i)
            readAt.push_back(x0 + (x1 - x0) * i / foreend_reach::kColumns);
        // Where the part it meets ends above it, the reach runs on to that end: up into a
        // receiver's corner chamfered above it, along a gas tube to its plug. Each end's column
        // is read just inside it and drawn at the end (`drawnAt`).
        std::vector<std::pair<double, double>> endColumns;
        if (const auto ends = reachesMet ? paintedBounds(*meets, assets) : std::nullopt)
            for (const double end : {ends->xMin, ends->xMax}) {
                const double read = end < ends->xMax ? end + foreend_reach::kInsideEnd
                                                     : end - foreend_reach::kInsideEnd;
                if (read > x0 && read < x1) {
                    readAt.push_back(read);
                    endColumns.emplace_back(read, end);
                }
            }
        const auto drawnAt = [&](double x) {
            for (const auto& [read, end] : endColumns)
                if (read == x) return end;
            return x;
        };
        // A part reaching the one it meets reaches it on out to the ends of its flat top, as far
        // as it stands under that part: no stretch of background is left there beneath that
        // part. It stops short of a part drawn over it standing between them (a lever on the
        // side) and beneath the part it meets, which the reach, drawn beneath that part, would
        // cover.
        std::vector<PaintedPart> over;
        std::optional<PaintedPart> metDrawn;
        if (reachesMet) {
            for (const std::string& name : parts.names()) {
                const engine::DisplayObject* o = parts.get(name);
                if (!o || o == part.get() || o == meets || name == foreend_reach::kLeavesTheGun ||
                    drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
                    !drawn_parts::drawnAtRest(*o) || isPlaceholderBox(o->width(), o->height()) ||
                    !engine::drawnOver(*o, *part) || engine::drawnOver(*o, *meets))
                    continue;
                const engine::Bounds b = o->contentBounds();
                if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMax < box.yMin - reach ||
                    b.yMin > box.yMax)
                    continue;
                over.emplace_back(*o, false);
            }
            metDrawn.emplace(*meets, false);
        }
        // Parts drawn beneath both (a barrel, a bolt, a hammer) standing between the part's top
        // and the one it meets: the reach, laid with either, would be drawn over them. Where they
        // fill nearly all the gap they are what the gun shows there, and the reach fills only
        // what they leave open beneath them, column by column, up to the first of them or the
        // part it meets.
        std::vector<PaintedPart> between;
        std::vector<const engine::DisplayObject*> betweenParts;
        if (reachesMet)
            for (const std::string& name : parts.names()) {
                const engine::DisplayObject* o = parts.get(name);
                if (!o || o == part.get() || o == meets || name == foreend_reach::kLeavesTheGun ||
                    drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
                    !drawn_parts::drawnAtRest(*o) || isPlaceholderBox(o->width(), o->height()) ||
                    engine::drawnOver(*o, *part) || engine::drawnOver(*o, *meets))
                    continue;
                const engine::Bounds b = o->contentBounds();
                if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMax < box.yMin - reach ||
                    b.yMin > box.yMax)
                    continue;
                between.emplace_back(*o, false);
                betweenParts.push_back(o);
            }
        const auto ownTopAt = [&](double x) -> std::optional<double> {
            for (double y = box.yMin; y <= box.yMax; y += 0.5)
                if (own.paints({x, y})) return y;
            return std::nullopt;
        };
        // The top and the underside above it along the columns, each column's pair of points
        // laid one after the other: read from the drawings, and kept under them and where they
        // stand, as every build of the gun reads them again.
        const auto search = [&]() -> std::vector<double> {
            std::vector<double> columns = readAt;
            if (metDrawn) {
                const auto open = [&](double x, double ownTop) {
                    for (double y = ownTop - 0.5; y >= ownTop - reach; y -= 0.5) {
                        if (metDrawn->paints({x, y})) return true;
                        if (std::any_of(over.begin(), over.end(), [&](const PaintedPart& o) {
                                return o.paints({x, y});
                            }))
                            return false;
                    }
                    return false;
                };
                for (const auto& [from, to] : {std::pair{x0, box.xMin}, std::pair{x1, box.xMax}})
                    if (const auto end = foreend_reach::topRunsTo(own, box, from, to, open))
                        columns.push_back(*end);
            }
            // Up from the part's top: where the first part above paints, and whether that is one
            // standing between.
            const auto undersideAt =
                [&](double x, double ownTop,
                    bool withBetween) -> std::optional<std::pair<double, bool>> {
                for (double y = ownTop - 0.5; y >= ownTop - reach; y -= 0.5) {
                    for (const PaintedPart& a : above)
                        if (a.paints({x, y})) {
                            // Beneath the first of what stands between that stays seen.
                            for (double s = ownTop - 0.5; s > y; s -= 0.5)
                                if (std::any_of(stops.begin(), stops.end(),
                                                [&](const PaintedPart& o) {
                                                    return o.paints({x, s});
                                                }))
                                    return std::pair{s, true};
                            return std::pair{y, false};
                        }
                    if (withBetween)
                        for (const PaintedPart& b : between)
                            if (b.paints({x, y})) return std::pair{y, true};
                }
                return std::nullopt;
            };
            std::sort(columns.begin(), columns.end());
            std::vector<Point> top, underside;
            // How much of the gap, up from the part's top to the one it meets, they paint along
            // the columns at x0, x0 + step, ... up to x1; each column's top and underside up to
            // the first part above it are kept in `top` and `underside`.
            const auto filledAlong = [&](double x0, double x1, double step) {
                double gap = 0, filled = 0;
                for (double x = x0; x <= x1; x += step) {
                    const std::optional<double> ownTop = ownTopAt(x);
                    const auto met = ownTop ? undersideAt(x, *ownTop, false) : std::nullopt;
                    const auto under = ownTop ? undersideAt(x, *ownTop, true) : std::nullopt;
                    if (!met || !under) continue;
                    for (double y = *ownTop - 0.5; y > met->first; y -= 0.5) {
                        gap += 1;
                        if (std::any_of(between.begin(), between.end(), [&](const PaintedPart& b) {
                                return b.paints({x, y});
                            }))
                            filled += 1;
                    }
                    top.push_back({x, *ownTop + foreend_reach::kOverlap});
                    // Into what stands between no further than its edge's own blur: it stays
                    // seen.
                    underside.push_back(
                        {x, under->first - (under->second ? foreend_reach::kAheadStep
                                                          : foreend_reach::kOverlap)});
                }
                return filled > gap * foreend_reach::kFilledBetween;
            };
            // Read first along a few columns; only a gap they fill there is followed column by
            // column.
            const double coarse =
                std::max(foreend_reach::kAheadStep,
                         (columns.back() - columns.front()) / foreend_reach::kColumns);
            bool showsBetween =
                !between.empty() && filledAlong(columns.front(), columns.back(), coarse);
            top.clear();
            underside.clear();
            if (showsBetween)
                showsBetween =
                    filledAlong(columns.front(), columns.back(), foreend_reach::kAheadStep);
            if (!showsBetween) {
                top.clear();
                underside.clear();
            }
            const auto readAlong = [&](const std::vector<double>& along) {
                top.clear();
                underside.clear();
                for (const double x : along) {
                    const std::optional<double> ownTop = ownTopAt(x);
                    if (!ownTop) continue;
                    const auto under = undersideAt(x, *ownTop, false);
                    if (!under) continue;
                    top.push_back({drawnAt(x), *ownTop + foreend_reach::kOverlap});
                    underside.push_back(
                        {drawnAt(x), under->first - (under->second ? foreend_reach::kAheadStep
                                                                   : foreend_reach::kOverlap)});
                }
            };
            if (top.empty()) {
                readAlong(columns);
                // A top that does not run level from column to column (a rail's teeth along a
                // receiver's top) is followed finely, so that the reach fills down between the
                // teeth beneath it: read only at the columns, it would cross them at random and
                // leave their gaps under it loops of background.
                bool level = true;
                for (size_t i = 1; i < top.size() && level; ++i)
                    level = std::abs(top[i].y - top[i - 1].y) <= foreend_reach::kLevel;
                if (!level) {
                    std::vector<double> finely = columns;
                    for (double x = columns.front(); x < columns.back();
                         x += foreend_reach::kAheadStep)
                        finely.push_back(x);
                    std::sort(finely.begin(), finely.end());
                    finely.erase(std::unique(finely.begin(), finely.end()), finely.end());
                    readAlong(finely);
                }
            }
            std::vector<double> found;
            for (size_t i = 0; i < top.size(); ++i)
                found.insert(found.end(), {top[i].x, top[i].y, underside[i].x, underside[i].y});
            return found;
        };
        DrawingKey read("hand guard's top and the underside above it");
        read << box << reach << x0 << x1 << double(readAt.size());
        for (const double x : readAt) read << x;
        for (const auto& [at, end] : endColumns) read << at << end;
        std::string text = read.text() + own.key();
        for (const auto* list : {&above, &over, &between, &stops}) {
            text += "\n" + std::to_string(list->size()) + "\n";
            for (const PaintedPart& o : *list) text += o.key();
        }
        if (metDrawn) text += "met\n" + metDrawn->key();
        const std::vector<double> found = assets.keptNumbers(text, search);
        for (size_t i = 0; i + 3 < found.size(); i += 4) {
            top.push_back({found[i], found[i + 1]});
            underside.push_back({found[i + 2], found[i + 3]});
        }
        // Beside a block drawn spanning the gap (one the barrel is locked into on the frame) it
        // stops short of what stands between them that is to stay seen: that block and a part
        // the user works (a hammer standing up out of a pistol's frame); it reaches along the
        // longest stretch they leave clear.
        if (reachesMet && top.size() >= 2) {
            std::vector<const engine::DisplayObject*> spanning;
            for (const Drawn& other : drawn_)
                if (auto o = other.part.lock(); o && other.spans) spanning.push_back(o.get());
            foreend_reach::keepClearOf(betweenParts, spanning, top, underside);
        }
        // Past an end of the part it meets, another part drawn on to that same part over its top
        // (a stock run forward to the receiver's rear, over a lower running on behind the
        // receiver) closes the gap from above: the reach runs on beneath that part's underside,
        // as tall as the gap at the end at most, to where the underside comes down onto the top.
        // The real lower's rear rises there to meet the stock under the receiver's end.
        if (reachesMet && !top.empty()) {
            std::vector<PaintedPart> closers;
            for (const Drawn& other : drawn_) {
                auto o = other.part.lock();
                if (!o || o == part || o.get() == meets || other.meets != d.meets ||
                    !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) ||
                    isPlaceholderBox(o->width(), o->height()))
                    continue;
                closers.emplace_back(*o, false);
            }
            const auto ends = closers.empty() ? std::nullopt : paintedBounds(*meets, assets);
            const PaintedPart met(*meets, false);
            for (const bool rear : {true, false}) {
                if (!ends) break;
                const double end = rear ? ends->xMax : ends->xMin;
                const double inside =
                    rear ? end - foreend_reach::kInsideEnd : end + foreend_reach::kInsideEnd;
                if (inside <= x0 || inside >= x1) continue;
                // The gap at the end, up from the part's top to the underside of the one it
                // meets.
                const std::optional<double> ownTop = ownTopAt(inside);
                if (!ownTop) continue;
                const std::optional<double> metUnder =
                    foreend_reach::undersideOver(met, inside, *ownTop, reach);
                if (!metUnder) continue;
                const auto past =
                    foreend_reach::closedPast(ownTopAt, closers, end, rear ? box.xMax : box.xMin,
                                              *ownTop - *metUnder + foreend_reach::kLevel);
                if (!past) continue;
                // In order along the part, front to rear.
                if (rear) {
                    top.insert(top.end(), past->top.begin(), past->top.end());
                    underside.insert(underside.end(), past->underside.begin(),
                                     past->underside.end());
                } else {
                    top.insert(top.begin(), past->top.rbegin(), past->top.rend());
                    underside.insert(underside.begin(), past->underside.rbegin(),
                                     past->underside.rend());
                }
            }
        }
        // Past an end of the part it meets, the magazine seated in the gun may stand with its top
        // above this part's top (a bullpup's magazine behind its upper, under the cheek rest):
        // the real housing rises round the magazine's top there, up to what stands over it. The
        // reach runs on from that end over the magazine's stretch up to the underside of the
        // first part standing above this one (its box's middle above this part's top: a part
        // housed in it, a hammer on its pin, is covered), and on past the magazine beneath what
        // comes down onto the top, or stands over it out to the top's end (a cheek rest running on
        // past the housing's rear, held to it by a post), so that with the magazine out, taken
        // out or never put in, no background stands walled in where its top was, nor beneath what
        // stands over it behind. The magazine is read seated wherever it stands, so the reach is
        // drawn the same whatever it does.
        if (reachesMet && !onOwn && !top.empty())
            if (const auto ends = paintedBounds(*meets, assets))
                if (const auto seated = seatedMagazineBox(parts)) {
                    // The part the reach is drawn with, as it is laid below.
                    const engine::DisplayObject* layer = part.get();
                    for (const Drawn& m : drawn_)
                        if (auto met = m.part.lock(); met.get() == meets && !met->backing())
                            layer = met.get();
                    std::vector<foreend_reach::Riser> risers;
                    for (const std::string& name : parts.names()) {
                        const engine::DisplayObject* o = parts.get(name);
                        if (!o || o == part.get() || o == meets || name.rfind("magazine", 0) == 0 ||
                            name.find("ammo") != std::string::npos ||
                            drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
                            !drawn_parts::drawnAtRest(*o) ||
                            isPlaceholderBox(o->width(), o->height()))
                            continue;
                        const engine::Bounds b = o->contentBounds();
                        if (b.xMax < box.xMin || b.xMin > box.xMax ||
                            (b.yMin + b.yMax) / 2 >= box.yMin || b.yMax < box.yMin - reach)
                            continue;
                        risers.push_back({PaintedPart(*o, false), engine::drawnOver(*o, *layer)});
                    }
                    DrawingKey rise("reach risen round the magazine's top past its part's end");
                    rise << box << ends->xMin << ends->xMax << *seated << reach;
                    std::string text = rise.text() + own.key();
                    for (const foreend_reach::Riser& r : risers)
                        text += r.drawn.key() + (r.over ? "over\n" : "beneath\n");
                    const auto riseAround = [&]() -> std::vector<double> {
                        std::vector<double> found;
                        for (const bool rear : {false, true}) {
                            const double end = rear ? ends->xMax : ends->xMin;
                            const double nearSide = rear ? seated->xMin : seated->xMax;
                            const double farSide = rear ? seated->xMax : seated->xMin;
                            const double dir = rear ? 1 : -1;
                            foreend_reach::Past past;
                            if ((nearSide - end) * dir <= foreend_reach::kSeam &&
                                (farSide - end) * dir > 0)
                                past = foreend_reach::risenOver(ownTopAt, risers, seated->yMin, end,
                                                                farSide, rear ? box.xMax : box.xMin,
                                                                reach);
                            // On past the magazine beneath what comes down onto the top or
                            // stands over it to its end, as tall as the gap over the magazine at
                            // most.
                            if (!past.top.empty()) {
                                double tallest = 0;
                                for (size_t i = 0; i < past.top.size(); ++i)
                                    tallest =
                                        std::max(tallest, past.top[i].y - past.underside[i].y);
                                std::vector<PaintedPart> closers;
                                for (const foreend_reach::Riser& r : risers)
                                    closers.push_back(r.drawn);
                                if (const auto on = foreend_reach::closedPast(
                                        ownTopAt, closers, past.top.back().x,
                                        rear ? box.xMax : box.xMin, tallest, true)) {
                                    past.top.insert(past.top.end(), on->top.begin(), on->top.end());
                                    past.underside.insert(past.underside.end(),
                                                          on->underside.begin(),
                                                          on->underside.end());
                                }
                            }
                            found.push_back(double(past.top.size()));
                            for (size_t i = 0; i < past.top.size(); ++i)
                                found.insert(found.end(),
                                             {past.top[i].x, past.top[i].y, past.underside[i].x,
                                              past.underside[i].y});
                        }
                        return found;
                    };
                    const std::vector<double> found = risers.empty()
                                                          ? std::vector<double>{0, 0}
                                                          : assets.keptNumbers(text, riseAround);
                    // Each end's columns as kept, away from the end: the front's, then the
                    // rear's.
                    size_t at = 0;
                    for (const bool rear : {false, true}) {
                        const size_t n = at < found.size() ? size_t(found[at++]) : 0;
                        std::vector<Point> t, u;
                        for (size_t i = 0; i < n && at + 3 < found.size(); ++i, at += 4) {
                            t.push_back({found[at], found[at + 1]});
                            u.push_back({found[at + 2], found[at + 3]});
                        }
                        if (t.empty()) continue;
                        if (rear && t.front().x > top.back().x) {
                            top.insert(top.end(), t.begin(), t.end());
                            underside.insert(underside.end(), u.begin(), u.end());
                        } else if (!rear && t.front().x < top.front().x) {
                            top.insert(top.begin(), t.rbegin(), t.rend());
                            underside.insert(underside.begin(), u.rbegin(), u.rend());
                        }
                    }
                }
        // A reach standing on this part past an end of the part it meets that moves (a bolt's
        // rear) runs on beneath what is drawn over this part there (a cover over the receiver's
        // top rail), down between the teeth of its top, as far as that stands over the top: the
        // magazine's top is no longer what shows there.
        if (onOwn && !top.empty())
            if (const auto ends = paintedBounds(*meets, assets)) {
                std::vector<PaintedPart> overs;
                for (const std::string& name : parts.names()) {
                    const engine::DisplayObject* o = parts.get(name);
                    if (!o || o == part.get() || o == meets || o->onTouch ||
                        drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
                        !drawn_parts::drawnAtRest(*o) ||
                        isPlaceholderBox(o->width(), o->height()) || !engine::drawnOver(*o, *part))
                        continue;
                    const engine::Bounds b = o->contentBounds();
                    if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMin > box.yMin) continue;
                    overs.emplace_back(*o, false);
                }
                DrawingKey run("reach run on under what is drawn over its part");
                run << box << ends->xMin << ends->xMax << top.front().y - underside.front().y
                    << top.back().y - underside.back().y;
                std::string text = run.text() + own.key();
                for (const PaintedPart& o : overs) text += o.key();
                const auto runOn = [&]() -> std::vector<double> {
                    std::vector<double> found;
                    for (const bool rear : {false, true}) {
                        const double tallest = (rear ? top.back().y - underside.back().y
                                                     : top.front().y - underside.front().y) +
                                               foreend_reach::kLevel;
                        const foreend_reach::Past past =
                            foreend_reach::runUnder(ownTopAt, overs, rear ? ends->xMax : ends->xMin,
                                                    rear ? box.xMax : box.xMin, tallest);
                        found.push_back(double(past.top.size()));
                        for (size_t i = 0; i < past.top.size(); ++i)
                            found.insert(found.end(), {past.top[i].x, past.top[i].y,
                                                       past.underside[i].x, past.underside[i].y});
                    }
                    return found;
                };
                const std::vector<double> found =
                    overs.empty() ? std::vector<double>{0, 0} : assets.keptNumbers(text, runOn);
                // Each end's run as kept: its count of columns, then each column's two points.
                size_t at = 0;
                const auto nextRun = [&] {
                    foreend_reach::Past past;
                    const size_t n = at < found.size() ? size_t(found[at++]) : 0;
                    for (size_t i = 0; i < n && at + 3 < found.size(); ++i, at += 4) {
                        past.top.push_back({found[at], found[at + 1]});
                        past.underside.push_back({found[at + 2], found[at + 3]});
                    }
                    return past;
                };
                const foreend_reach::Past front = nextRun();
                const foreend_reach::Past rear = nextRun();
                const std::vector<Point>&frontTop = front.top, &frontUnder = front.underside;
                const std::vector<Point>&rearTop = rear.top, &rearUnder = rear.underside;
                // In order along the part, front to rear, where they lie past its ends.
                if (!rearTop.empty() && rearTop.front().x > top.back().x) {
                    top.insert(top.end(), rearTop.begin(), rearTop.end());
                    underside.insert(underside.end(), rearUnder.begin(), rearUnder.end());
                }
                if (!frontTop.empty() && frontTop.front().x < top.front().x) {
                    top.insert(top.begin(), frontTop.rbegin(), frontTop.rend());
                    underside.insert(underside.begin(), frontUnder.rbegin(), frontUnder.rend());
                }
            }
        if (top.size() < 2) continue;
        // A part meeting another across a gap that what the gun draws there fills all along (a
        // barrel and a bolt under the receiver, between it and a bullpup's housing) shows no
        // background between them: no reach is drawn for it.
        const std::vector<double> open =
            reachesMet ? foreend_reach::openBeneath(parts, root, *part, *meets, own, ownTopAt,
                                                    top.front().x, top.back().x, reach, assets)
                       : std::vector<double>{};
        if (reachesMet && open.empty()) continue;
        // Where the gap shows background right beneath the part met, above what stands between
        // (a bolt under a receiver shallower than the gun's own), that part is drawn on down to it
        // there, beneath its drawing.
        std::vector<std::vector<Point>> hung =
            foreend_reach::hungBeneath(open, underside, foreend_reach::kAheadStep);
        // A part reaching the one it meets leaves no slot ahead of it under that part: its front
        // runs on to what stands just ahead of it there (a lever or catch on the gun's side).
        const std::vector<Point> front =
            reachesMet ? foreend_reach::frontAhead(parts, root, *part, *meets, top.front().x,
                                                   underside.front().y, top.front().y)
                       : std::vector<Point>{};
        std::vector<Point> outline = underside;
        outline.insert(outline.end(), top.rbegin(), top.rend());
        outline.insert(outline.end(), front.rbegin(), front.rend());
        // A reach up to another part is drawn beneath that part, where nothing is drawn there
        // yet, so that the guard and what else this part has beneath it stay its own; else
        // beneath this part, with what it has there laid over it.
        Drawn* on = &d;
        if (reachesMet && !onOwn)
            for (Drawn& m : drawn_)
                if (auto met = m.part.lock(); met.get() == meets && !met->backing()) on = &m;
        const std::shared_ptr<engine::Image> onPart = on->part.lock();
        // Drawn with the part, through the pose its drawing stands in (a gas tube run on to its
        // block): laid in the part's own units as that pose leaves them.
        const engine::Transform toPart = (onPart->contentTransform() * onPart->posing()).inverse();
        engine::Bounds piece;
        for (Point& c : outline) piece.add(c = toPart.apply(c));
        for (auto& hanging : hung)
            for (Point& c : hanging) piece.add(c = toPart.apply(c));
        const double w = piece.width(), h = piece.height();
        if (!(w > 0 && h > 0)) continue;
        const engine::Bounds reached = piece;
        for (Point& c : outline) c = {c.x - piece.xMin, c.y - piece.yMin};
        for (auto& hanging : hung)
            for (Point& c : hanging) c = {c.x - piece.xMin, c.y - piece.yMin};
        // What is hung beneath the part met is drawn in that part's finish.
        Shade metShade = d.shade;
        for (const Drawn& m : drawn_)
            if (auto met = m.part.lock(); met && met.get() == meets) metShade = m.shade;
        DrawingKey key("hand guard run up to its housing");
        key << d.shade << outline << w << h;
        if (!hung.empty()) key << metShade;
        for (const auto& hanging : hung) key << hanging;
        const Shade& shade = d.shade;
        const auto paintReach = [&](engine::VectorPainter& p, Point at, double tall) {
            const auto placed = [&](std::vector<Point> points) {
                for (Point& c : points) c = {c.x + at.x, c.y + at.y};
                return points;
            };
            p.polygon(placed(outline));
            fillBody(p, shade, 0, tall);
            if (hung.empty()) return;
            for (const auto& hanging : hung) p.polygon(placed(hanging));
            fillBody(p, metShade, 0, tall);
        };
        const std::optional<engine::Image::Underlay> beneath = onPart->backing();
        auto texture =
            beneath ? foreend_reach::withBeneath(assets, key.text(), *beneath, paintReach, piece)
                    : assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
                          engine::VectorPainter p(dw, dh, ppu);
                          paintReach(p, {0, 0}, h);
                          return p.toSurface();
                      });
        if (!texture) continue;
        onPart->setBacking(engine::Image::Underlay{texture, piece});
        on->drawn = texture;
        on->beneath = beneath;
        if (!on->reach)
            on->reach = reached;
        else
            on->reach->add(reached);
    }
}

}  // namespace host
