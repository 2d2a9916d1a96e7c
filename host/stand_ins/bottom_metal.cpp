#include "host/stand_ins/bottom_metal.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/texture.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/clear_painted.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace bottom_metal {

constexpr double kStep = 0.5;  // how finely the lower is read, across and down (content units)
// How wide a stretch of the lower below the stock must be to count as its well or its guard, not
// the rounding of an edge.
constexpr double kLeastStretch = 2;

// A stock's drawing, whichever kind of stock it is: its pieces (a butt, a cheek pad) are drawn as
// shapes of their own.
bool isStock(const StandInLook& look) {
    return look.shape.starts_with("stock");
}

// What one column of the lower, a step wide, shows with the stock drawn over it.
struct Column {
    std::optional<double> top;  // the top of the lower's drawing (content units)
    // The lower paints below the stock's drawing there, or clear of the stock's column.
    bool below = false;
    bool covered = false;  // the stock paints over the lower there
    int painted = 0;       // how many steps down the lower paints
    int shown = 0;         // how many of them the stock leaves in sight
    bool shows() const { return shown > 0; }
    // The stock is over nearly all of the lower's height there: the lower seen at most round a
    // rounded corner of its front, not round a strut that crosses the lower's side.
    bool hidden() const { return covered && shown * 4 < painted; }
};

// Where the stock drawn as `stock` over the lower drawn as `lower` is cleared: the front of the
// stretch (content units) and, for each column a step wide back from it, the top of the lower's
// drawing, from which the stock is cleared down (no number where the lower paints nothing in
// the column). Nothing where the lower does not show below the stock, or ahead of the stock's
// front, in two stretches with the stock over its body between them: a skeleton stock whose front
// post stands over the lower's rear between the well ahead of it and the guard behind.
std::vector<double> clearedOver(const PaintedPart& lower, const PaintedPart& stock) {
    const engine::Bounds lb = lower.paintsWithin(), sb = stock.paintsWithin();
    // The whole length of the lower: its well may stand ahead of the stock's front.
    const double x0 = lb.xMin, x1 = lb.xMax;
    if (!(std::min(lb.xMax, sb.xMax) > std::max(lb.xMin, sb.xMin)) || !std::isfinite(x0) ||
        !std::isfinite(x1) || !std::isfinite(lb.yMin) || !std::isfinite(lb.yMax) ||
        sb.yMin >= lb.yMax || sb.yMax <= lb.yMin)
        return {};
    const int n = int((x1 - x0) / kStep);
    std::vector<Column> columns(size_t(std::max(n, 0)));
    // Where each paints over the lower's box, read a row at a time: the columns' middles, and
    // the rows' middles a step apart down from its top.
    std::vector<double> xs(columns.size()), ys;
    for (int c = 0; c < n; ++c) xs[size_t(c)] = x0 + (c + 0.5) * kStep;
    for (double y = lb.yMin + kStep / 2; y < lb.yMax; y += kStep) ys.push_back(y);
    std::vector<uint8_t> lowerAt(xs.size() * ys.size()), stockAt(lowerAt.size());
    const PaintedRows lowerRows(lower, lb, xs), stockRows(stock, sb, xs);
    for (size_t r = 0; r < ys.size(); ++r) {
        const auto row = [&](std::vector<uint8_t>& at) {
            return std::span<uint8_t>(at).subspan(r * xs.size(), xs.size());
        };
        lowerRows.mark(ys[r], row(lowerAt));
        stockRows.mark(ys[r], row(stockAt));
    }
    for (int c = 0; c < n; ++c) {
        Column& col = columns[size_t(c)];
        bool stockAbove = false;
        for (size_t r = 0; r < ys.size(); ++r) {
            const double y = ys[r];
            const size_t at = r * xs.size() + size_t(c);
            const bool s = stockAt[at];
            if (lowerAt[at]) {
                if (!col.top) col.top = y;
                ++col.painted;
                if (s) col.covered = true;
                if (!s) ++col.shown;
                if (!s && stockAbove) col.below = true;
            }
            stockAbove = stockAbove || s;
        }
        // Ahead of the stock's front, or behind its end, the lower shows whole.
        if (!stockAbove && col.shows()) col.below = true;
    }
    // The stretches where the lower shows below the stock, as [first, last] columns.
    std::vector<std::pair<int, int>> stretches;
    const int least = int(std::ceil(kLeastStretch / kStep));
    for (int c = 0; c < n;) {
        if (!columns[size_t(c)].below) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < n && columns[size_t(end + 1)].below) ++end;
        if (end - c + 1 >= least) stretches.emplace_back(c, end);
        c = end + 1;
    }
    if (stretches.size() < 2) return {};
    // Between each two, the lower's body runs on hidden under the stock's body, not seen round
    // a strut or a rod of it that crosses the lower's side.
    for (size_t i = 0; i + 1 < stretches.size(); ++i)
        for (int c = stretches[i].second + 1; c < stretches[i + 1].first; ++c)
            if (!columns[size_t(c)].hidden()) return {};
    const int first = stretches.front().first, last = stretches.back().second;
    // The stock's body over the lower ends above the foot of the well and the guard: one whose
    // body runs on below them (a deep sporter's belly) holds the bottom metal let into it, and
    // is left whole. A strut leaving the body below the guard (a folding stock's) is no belly.
    double foot = lb.yMin;
    for (int c = first; c <= last; ++c)
        for (double y = lb.yMax - kStep / 2; y > foot; y -= kStep)
            if (lower.paints({x0 + (c + 0.5) * kStep, y})) {
                foot = y;
                break;
            }
    for (size_t i = 0; i + 1 < stretches.size(); ++i)
        for (int c = stretches[i].second + 1; c < stretches[i + 1].first; ++c)
            for (double y = foot + kStep; y < sb.yMax; y += kStep)
                if (stock.paints({x0 + (c + 0.5) * kStep, y})) return {};
    std::vector<double> out{x0 + first * kStep};
    for (int c = first; c <= last; ++c)
        out.push_back(columns[size_t(c)].top.value_or(std::numeric_limits<double>::infinity()));
    return out;
}

// How deep the bottom metal let into such a belly shows (content units): a floor plate's edge.
constexpr double kPlateDepth = 6;
// The seam round the plate, drawn in its finish's outline (content units), and how many columns
// from the plate's front or rear it reaches.
constexpr double kSeam = 0.75;
constexpr int kSeamColumns = int(kSeam / kStep) + 1;

// Where the stock drawn as `stock` runs on below the lower drawn as `lower` under its body: the
// front of the stretch (content units) and, for each column a step wide back from it, the
// stock's belly line there, no number where the stock's body does not run on below the lower's
// underside there. Nothing where it does so nowhere along a stretch longer than the rounding of
// an edge: a stock whose belly meets the lower round its edge, or a skeleton's bar above it.
std::vector<double> bellyUnder(const PaintedPart& lower, const PaintedPart& stock) {
    const engine::Bounds lb = lower.paintsWithin(), sb = stock.paintsWithin();
    if (!std::isfinite(lb.xMin) || !std::isfinite(lb.xMax) || !std::isfinite(lb.yMin) ||
        !std::isfinite(lb.yMax) || !std::isfinite(sb.yMax) || sb.yMax <= lb.yMax)
        return {};
    const int n = int((lb.xMax - lb.xMin) / kStep);
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<double> line(size_t(std::max(n, 0)), kNone);
    int first = n, last = -1, front = -1;
    for (int c = 0; c < n; ++c) {
        const double x = lb.xMin + (c + 0.5) * kStep;
        std::optional<double> foot;
        for (double y = lb.yMax - kStep / 2; y > lb.yMin && !foot; y -= kStep)
            if (lower.paints({x, y})) foot = y;
        if (foot && front < 0) front = c;
        // The stock's body over the lower's underside, run on down to where it ends.
        if (!foot || !stock.paints({x, *foot})) continue;
        double belly = *foot;
        while (belly + kStep < sb.yMax && stock.paints({x, belly + kStep})) belly += kStep;
        if (belly - *foot < StandInBottomMetal::kDeepBelly) continue;
        line[size_t(c)] = belly + kStep / 2;
        first = std::min(first, c);
        last = c;
    }
    // The belly runs on below the lower from its front, the well's rear: a stock's wrist lapping
    // the rear of a lower whose well stands clear ahead of the stock holds no bottom metal.
    const int least = int(std::ceil(kLeastStretch / kStep));
    if (last - first + 1 < least || first - front > 2 * least) return {};
    std::vector<double> out{lb.xMin + first * kStep};
    out.insert(out.end(), line.begin() + first, line.begin() + last + 1);
    return out;
}

// How much of the lower's depth, from its underside up, a stock's bar laid over the lower's body
// leaves in sight: the bottom metal seen as a strip below the bar.
constexpr double kStripShare = 0.25;

// Where the stock drawn as `stock`, its bar laid over the lower drawn as `lower`, comes down so
// near the lower's underside between its well and its guard that less than a strip of the lower
// shows below it (kStripShare of the lower's depth in the column): the front of the stretch
// (content units) and, for each column a step wide back from it, the height from which the stock
// is cleared down so that the strip shows. Nothing where there is no such stretch longer than the
// rounding of an edge with the lower run deeper just ahead of it and just behind it, shown below
// the stock there (the well and the guard), or where the stock's body runs on below the lower in
// it (a deep belly, or a post standing down past it). Where the trigger (`trigger`, if drawn)
// hangs out of the lower within the stretch, its top under the bar, the strip reaches up along
// the stretch to the trigger's top, so that the trigger comes out of the bottom metal rather
// than out of the stock's bar.
std::vector<double> stripUnder(const PaintedPart& lower, const PaintedPart& stock,
                               const PaintedPart* trigger) {
    const engine::Bounds lb = lower.paintsWithin(), sb = stock.paintsWithin();
    if (!std::isfinite(lb.xMin) || !std::isfinite(lb.xMax) || !std::isfinite(lb.yMin) ||
        !std::isfinite(lb.yMax) || !(std::min(lb.xMax, sb.xMax) > std::max(lb.xMin, sb.xMin)))
        return {};
    const int n = int((lb.xMax - lb.xMin) / kStep);
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // Each column's foot (none where the lower paints nothing) and, where the bar lies in it so,
    // the height it is cleared from.
    std::vector<double> foot(size_t(std::max(n, 0)), -kNone), line(foot.size(), kNone);
    std::vector<bool> shownBelow(foot.size(), false);
    for (int c = 0; c < n; ++c) {
        const double x = lb.xMin + (c + 0.5) * kStep;
        std::optional<double> top;
        for (double y = lb.yMin + kStep / 2; y < lb.yMax && !top; y += kStep)
            if (lower.paints({x, y})) top = y;
        for (double y = lb.yMax - kStep / 2; y > lb.yMin; y -= kStep)
            if (lower.paints({x, y})) {
                foot[size_t(c)] = y;
                break;
            }
        if (!top) continue;
        const double bottom = foot[size_t(c)];
        shownBelow[size_t(c)] = !stock.paints({x, bottom});
        if (!stock.paints({x, *top})) continue;
        const double from = bottom - (bottom - *top) * kStripShare;
        // The bar: the stock over the lower from its top, ending above its underside.
        if (!stock.paints({x, from}) || stock.paints({x, bottom + kStep})) continue;
        line[size_t(c)] = from;
    }
    const int least = int(std::ceil(kLeastStretch / kStep));
    // The lower run deeper than the stretch's deepest foot at `c`, shown below the stock there.
    const auto deeper = [&](int c, double than) {
        return c >= 0 && c < n && shownBelow[size_t(c)] && foot[size_t(c)] > than + kLeastStretch;
    };
    for (int c = 0; c < n;) {
        if (!std::isfinite(line[size_t(c)])) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < n && std::isfinite(line[size_t(end + 1)])) ++end;
        const double deepest = *std::max_element(foot.begin() + c, foot.begin() + end + 1);
        if (end - c + 1 >= least && deeper(c - 1, deepest) && deeper(end + 1, deepest)) {
            std::vector<double> out{lb.xMin + c * kStep};
            out.insert(out.end(), line.begin() + c, line.begin() + end + 1);
            std::optional<double> root;
            for (int at = c; trigger && at <= end; ++at) {
                const double x = lb.xMin + (at + 0.5) * kStep;
                for (double y = lb.yMin + kStep / 2; y < foot[size_t(at)]; y += kStep)
                    if (trigger->paints({x, y})) {
                        root = std::min(root.value_or(y), y);
                        break;
                    }
            }
            if (root)
                for (size_t i = 1; i < out.size(); ++i) out[i] = std::min(out[i], *root);
            return out;
        }
        c = end + 1;
    }
    return {};
}

// `image`'s drawing as `redraw` changes a copy of its texture, kept under `key` and the drawing:
// the drawing itself where `redraw` changes nothing. Only a drawing that covers its whole texture
// is read pixel by pixel against its box.
template <class Redraw>
engine::TexturePtr redrawn(const engine::Image& image, DrawingKey key, engine::Assets& assets,
                           Redraw&& redraw) {
    const engine::TexturePtr own = image.texture();
    const engine::Bounds local = image.localBounds();
    if (!own || !(local.width() > 0 && local.height() > 0)) return own;
    const engine::TextureRegion& r = image.region();
    if (!(r.x == 0 && r.y == 0 &&
          ((r.w <= 0 && r.h <= 0) || (r.w == own->pixelWidth() && r.h == own->pixelHeight()))))
        return own;
    key << PaintedPart(image, false).key();
    return assets.kept(key.text(), [&]() -> engine::TexturePtr {
        engine::TexturePtr copy = engine::copyOf(*own);
        if (!copy) return copy;
        return redraw(*copy) ? copy : own;
    });
}

// `image`'s drawing with the bottom metal let into the belly given by `belly` (as bellyUnder
// gives it): a plate in `shade` along the belly's underside, its seam round it. The drawing
// itself where there is no such belly.
engine::TexturePtr plateDrawing(const engine::Image& image, const std::vector<double>& belly,
                                const Shade& shade, engine::Assets& assets) {
    if (belly.size() < 2) return image.texture();
    DrawingKey key("bottom metal let into the stock's belly");
    key << shade;
    for (const double v : belly) key << v;
    const double from = belly.front();
    const int columns = int(belly.size()) - 1;
    const auto lineAt = [&](int at) {
        return at >= 0 && at < columns ? belly[size_t(at) + 1]
                                       : std::numeric_limits<double>::infinity();
    };
    return redrawn(image, std::move(key), assets, [&](engine::Texture& copy) {
        return paintPainted(copy, image, [&](engine::Point c) -> std::optional<engine::Color> {
            const int at = int(std::floor((c.x - from) / kStep));
            const double line = lineAt(at);
            if (!std::isfinite(line) || c.y < line - kPlateDepth || c.y > line) return std::nullopt;
            const double up = line - c.y;  // how far above the belly's underside
            const bool end = !std::isfinite(lineAt(at - kSeamColumns)) ||
                             !std::isfinite(lineAt(at + kSeamColumns));
            if (up > kPlateDepth - kSeam || end) return shade.edge;
            return mixColor(shade.base, shade.dark, float(1 - up / kPlateDepth));
        });
    });
}

// `image`'s drawing cleared in each column of `over` (as clearedOver gives it) from the top it
// gives down, where `lower` paints: below the lower's body between the well and the guard the
// stock's belly still closes the guard's loop. The drawing itself where nothing is cleared.
engine::TexturePtr clearedDrawing(const engine::Image& image, const std::vector<double>& over,
                                  const PaintedPart& lower, engine::Assets& assets) {
    if (over.size() < 2) return image.texture();
    DrawingKey key("cleared over the lower's bottom metal");
    key << lower.key();
    for (const double v : over) key << v;
    const double from = over.front();
    const int columns = int(over.size()) - 1;
    return redrawn(image, std::move(key), assets, [&](engine::Texture& copy) {
        return clearPainted(copy, image, [&](engine::Point c) {
            const double at = std::floor((c.x - from) / kStep);
            return at >= 0 && at < columns && !(c.y < over[size_t(at) + 1]) && lower.paints(c);
        });
    });
}

}  // namespace bottom_metal

void StandInBottomMetal::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    addClearable(drawn_, image, look);
}

void StandInBottomMetal::takeAway() {
    restoreCleared(drawn_);
}

void StandInBottomMetal::settle(
    const Parts& parts, const engine::Group& root, engine::Assets& assets,
    const std::function<bool(const engine::DisplayObject&)>& wellClosed) {
    takeAway();
    std::vector<std::shared_ptr<engine::Image>> stocks;
    std::vector<std::pair<std::shared_ptr<engine::Image>, Shade>> lowers;
    for (const Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!image || !drawn_parts::under(*image, root) || !drawn_parts::drawnAtRest(*image) ||
            drawn_parts::isPartItself(image->name) ||
            isPlaceholderBox(image->width(), image->height()))
            continue;
        if (closesOverMagazine(d.look.shape) && wellClosed(*image))
            lowers.emplace_back(image, d.look.shade);
        // A skeleton stock, whose body may close a well within it, is still a stock laid over
        // the lower's bottom metal where the lower's own well and guard show below it. One
        // folded over its hinge (its drawing turned end for end) lies along the receiver's side,
        // drawn over the lower as a stock folded beside it is, and is left whole.
        if (bottom_metal::isStock(d.look) && !(image->pose() && image->pose()->a < 0))
            stocks.push_back(image);
    }
    // The trigger hanging out of the lower, as it is drawn.
    std::optional<PaintedPart> trigger;
    if (const engine::DisplayObject* t = parts.get("trigger");
        t && drawn_parts::under(*t, root) && drawn_parts::drawnAtRest(*t) &&
        !isPlaceholderBox(t->width(), t->height()))
        trigger.emplace(*t, false);
    for (const auto& stock : stocks)
        for (const auto& [lower, lowerShade] : lowers) {
            if (lower == stock || !drawn_parts::drawnBefore(root, *lower, *stock)) continue;
            const PaintedPart drawnLower(*lower), drawnStock(*stock, false);
            DrawingKey key("stock over the lower's bottom metal");
            key << drawnLower.key() << drawnStock.key();
            const std::vector<double> over = assets.keptNumbers(
                key.text(), [&] { return bottom_metal::clearedOver(drawnLower, drawnStock); });
            // A stock whose belly runs on below the lower holds the bottom metal let into it.
            // The lower's own body, not what is drawn beneath it.
            const PaintedPart ownLower(*lower, false);
            std::vector<double> belly;
            if (over.size() < 2) {
                DrawingKey bellyKey("stock's belly under the lower");
                // Under the lower's own body: its well closed over the magazine lies hidden in
                // the stock's inlet.
                bellyKey << ownLower.key() << drawnStock.key();
                belly = assets.keptNumbers(bellyKey.text(), [&] {
                    return bottom_metal::bellyUnder(ownLower, drawnStock);
                });
            }
            // A bar laid over the lower's body leaves a strip of its underside in sight.
            std::vector<double> strip;
            if (over.size() < 2 && belly.size() < 2) {
                DrawingKey stripKey("stock's bar over the lower");
                stripKey << ownLower.key() << drawnStock.key();
                if (trigger) stripKey << trigger->key();
                strip = assets.keptNumbers(stripKey.text(), [&] {
                    return bottom_metal::stripUnder(ownLower, drawnStock,
                                                    trigger ? &*trigger : nullptr);
                });
                if (strip.size() < 2) continue;
            }
            std::vector<std::string> names = parts.layerNames(stock->name);
            names.insert(names.begin(), stock->name);
            for (const std::string& name : names) {
                Drawn* d = drawn_parts::entryOf(drawn_, parts.get(name));
                if (!d) continue;
                auto image = d->image.lock();
                const engine::TexturePtr own = image->texture();
                const engine::TexturePtr drawn =
                    over.size() >= 2
                        ? bottom_metal::clearedDrawing(*image, over, drawnLower, assets)
                    : belly.size() >= 2
                        ? bottom_metal::plateDrawing(*image, belly, lowerShade, assets)
                        : bottom_metal::clearedDrawing(*image, strip, ownLower, assets);
                if (!drawn || drawn == own) continue;
                if (!d->cleared) d->own = own;
                d->cleared = drawn;
                image->setTexture(drawn);
            }
            break;
        }
}

}  // namespace host
