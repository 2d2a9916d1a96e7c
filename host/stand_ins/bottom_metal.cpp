#include "host/stand_ins/bottom_metal.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/texture.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/clear_painted.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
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
    for (int c = 0; c < n; ++c) {
        Column& col = columns[size_t(c)];
        const double x = x0 + (c + 0.5) * kStep;
        bool stockAbove = false;
        for (double y = lb.yMin + kStep / 2; y < lb.yMax; y += kStep) {
            const bool s = stock.paints({x, y});
            if (lower.paints({x, y})) {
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

// `image`'s drawing cleared in each column of `over` (as clearedOver gives it) from the top it
// gives down, where `lower` paints: below the lower's body between the well and the guard the
// stock's belly still closes the guard's loop. The drawing itself where nothing is cleared.
engine::TexturePtr clearedDrawing(const engine::Image& image, const std::vector<double>& over,
                                  const PaintedPart& lower, engine::Assets& assets) {
    const engine::TexturePtr own = image.texture();
    const engine::Bounds local = image.localBounds();
    if (!own || over.size() < 2 || !(local.width() > 0 && local.height() > 0)) return own;
    const engine::TextureRegion& r = image.region();
    // Only a drawing that covers its whole texture is read pixel by pixel against its box.
    if (!(r.x == 0 && r.y == 0 &&
          ((r.w <= 0 && r.h <= 0) || (r.w == own->pixelWidth() && r.h == own->pixelHeight()))))
        return own;
    DrawingKey key("cleared over the lower's bottom metal");
    key << PaintedPart(image, false).key() << lower.key();
    for (const double v : over) key << v;
    return assets.kept(key.text(), [&]() -> engine::TexturePtr {
        engine::TexturePtr copy = engine::copyOf(*own);
        if (!copy) return copy;
        const double from = over.front();
        const int columns = int(over.size()) - 1;
        const bool cleared = clearPainted(*copy, image, [&](engine::Point c) {
            const double at = std::floor((c.x - from) / kStep);
            return at >= 0 && at < columns && !(c.y < over[size_t(at) + 1]) && lower.paints(c);
        });
        return cleared ? copy : own;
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
    std::vector<std::shared_ptr<engine::Image>> lowers, stocks;
    for (const Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!image || !drawn_parts::under(*image, root) || !drawn_parts::drawnAtRest(*image) ||
            drawn_parts::isPartItself(image->name) ||
            isPlaceholderBox(image->width(), image->height()))
            continue;
        if (closesOverMagazine(d.look.shape) && wellClosed(*image)) lowers.push_back(image);
        // A skeleton stock, whose body may close a well within it, is still a stock laid over
        // the lower's bottom metal where the lower's own well and guard show below it.
        if (bottom_metal::isStock(d.look)) stocks.push_back(image);
    }
    for (const auto& stock : stocks)
        for (const auto& lower : lowers) {
            if (lower == stock || !drawn_parts::drawnBefore(root, *lower, *stock)) continue;
            const PaintedPart drawnLower(*lower), drawnStock(*stock, false);
            DrawingKey key("stock over the lower's bottom metal");
            key << drawnLower.key() << drawnStock.key();
            const std::vector<double> over = assets.keptNumbers(
                key.text(), [&] { return bottom_metal::clearedOver(drawnLower, drawnStock); });
            if (over.size() < 2) continue;
            std::vector<std::string> names = parts.layerNames(stock->name);
            names.insert(names.begin(), stock->name);
            for (const std::string& name : names) {
                Drawn* d = drawn_parts::entryOf(drawn_, parts.get(name));
                if (!d) continue;
                auto image = d->image.lock();
                const engine::TexturePtr own = image->texture();
                const engine::TexturePtr cleared =
                    bottom_metal::clearedDrawing(*image, over, drawnLower, assets);
                if (!cleared || cleared == own) continue;
                if (!d->cleared) d->own = own;
                d->cleared = cleared;
                image->setTexture(cleared);
            }
            break;
        }
}

}  // namespace host
