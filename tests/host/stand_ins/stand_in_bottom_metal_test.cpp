// Every gun whose lower receiver carries both its magazine well and its trigger guard, in every
// stock its catalogue fits: the lower's underside between the well and the guard is seen, no
// stock drawn over the lower's body there, so that the well and the guard read as one bottom
// metal rather than as hanging out of the stock. A deep stock whose belly runs on below the
// lower holds the bottom metal let into it: metal is seen along the belly's underside there. The
// magazine seated in the well is seen below the stock laid over it, as a detachable box shows
// below a real stock's belly, not hidden under the stock's body.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "host/host.hpp"
#include "host/stand_ins/bottom_metal.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_bottom_metal_test {

namespace {

constexpr double kStep = 1;  // how finely the lower's underside is followed
// How far above the lower's underside the stock may still paint: the anti-aliasing of the edge
// where the stock meets the lower.
constexpr double kEdge = 1.5;
// How much of the lower's underside must show beyond that edge: a skeleton's bar laid just above
// it still leaves a strip of the bottom metal in sight.
constexpr double kSeen = 1.5;
// How far below the lower's underside a stock's belly runs on for the stock to hold the bottom
// metal let into it: the drawing's own measure of a deep belly, which a shallower belly meeting
// the lower round its edge must not be read as.
constexpr double kDeepBelly = host::StandInBottomMetal::kDeepBelly;
// How far above the belly's underside its bottom metal is read, clear of the outline.
constexpr double kPlateRead = 2.5;
// How far above it the stock's own surface is read.
constexpr double kStockRead = 15;

// How much of the magazine's box below the lower must be seen, clear of the stock's drawing.
constexpr double kMagazineSeen = 0.5;

// Guns whose stock is still drawn over the lower's underside between its well and its guard, and
// why.
const std::map<std::string, std::string> kStockOverTheLower = {};

bool drawn(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

// The colour `image`'s own drawing paints at a content point; none where it paints nothing.
std::optional<SDL_Color> colourAt(const engine::Image& image, engine::Point p) {
    const engine::TexturePtr t = image.texture();
    const engine::Bounds local = image.localBounds();
    if (!t || !t->surface() || !(local.width() > 0 && local.height() > 0)) return std::nullopt;
    const engine::Point l = (image.contentTransform() * image.posing()).inverse().apply(p);
    const int px = int((l.x - local.xMin) / local.width() * t->pixelWidth());
    const int py = int((l.y - local.yMin) / local.height() * t->pixelHeight());
    if (px < 0 || py < 0 || px >= t->pixelWidth() || py >= t->pixelHeight()) return std::nullopt;
    SDL_Surface* s = t->surface();
    const auto* at = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
    if (at[3] == 0) return std::nullopt;
    return SDL_Color{at[0], at[1], at[2], at[3]};
}

// How far apart two colours' hues lie, however light or dark each is: a plate's lit top and its
// shaded underside are one metal, and wood is another surface in any light.
double hueApart(SDL_Color a, SDL_Color b) {
    const double sa = std::max(1, a.r + a.g + a.b), sb = std::max(1, b.r + b.g + b.b);
    return std::abs(a.r / sa - b.r / sb) + std::abs(a.g / sa - b.g / sb) +
           std::abs(a.b / sa - b.b / sb);
}

// Along the lower's underside between the magazine's rear and the trigger's front (content
// units): how much of it the stock paints over within kEdge + kSeen of it, and, where the stock's
// belly runs on below it, how much of that belly shows the stock's own surface rather than the
// lower's metal.
struct Underside {
    double covered = 0;
    double woodenBelly = 0;
};

Underside underside(const engine::DisplayObject& lower, const engine::DisplayObject& stock,
                    const engine::DisplayObject& magazine, const engine::DisplayObject& trigger,
                    const engine::DisplayObject* magazineCatch) {
    const host::PaintedPart drawnLower(lower, false), drawnStock(stock, false);
    std::optional<host::PaintedPart> drawnCatch;
    if (drawn(magazineCatch)) drawnCatch.emplace(*magazineCatch, false);
    const engine::Bounds box = lower.contentBounds(), stockBox = stock.contentBounds();
    const double from = std::max(magazine.contentBounds().xMax, box.xMin);
    const double to = std::min(trigger.contentBounds().xMin, box.xMax);
    const auto* stockImage = dynamic_cast<const engine::Image*>(&stock);
    const auto* lowerImage = dynamic_cast<const engine::Image*>(&lower);
    Underside out;
    for (double x = from + kStep / 2; x < to; x += kStep) {
        std::optional<double> foot;
        for (double y = box.yMax; y > box.yMin && !foot; y -= kStep / 2)
            if (drawnLower.paints({x, y})) foot = y;
        if (!foot) continue;
        // A catch set in the stock's side just below the lower's underside stands in an opening
        // cut in the stock for it: the belly is not read through it.
        bool catchBelow = false;
        for (double y = *foot; drawnCatch && y < *foot + kDeepBelly && !catchBelow; y += kStep / 2)
            catchBelow = drawnCatch->paints({x, y});
        if (catchBelow) continue;
        // The belly: the stock's body run on down from the lower's underside.
        double belly = *foot;
        while (belly < stockBox.yMax && drawnStock.paints({x, belly + kStep / 2}))
            belly += kStep / 2;
        // Where the stock lies over the lower's underside (not cleared round it), its belly run on
        // below it.
        if (drawnStock.paints({x, *foot - kEdge}) && belly - *foot >= kDeepBelly) {
            if (!stockImage || !lowerImage) continue;
            const auto seen = colourAt(*stockImage, {x, belly - kPlateRead});
            const auto wood = colourAt(*stockImage, {x, belly - kStockRead});
            const auto metal = colourAt(*lowerImage, {x, *foot - kPlateRead});
            if (seen && wood && metal && hueApart(*seen, *wood) < hueApart(*seen, *metal))
                out.woodenBelly += kStep;
            continue;
        }
        for (double y = *foot; y > *foot - kSeen; y -= kStep / 2)
            if (drawnStock.paints({x, y - kEdge})) {
                out.covered += kStep;
                break;
            }
    }
    return out;
}

}  // namespace

// The parts of a gun whose lower, drawn beneath the stock, holds the magazine's well ahead of the
// trigger, fitted with one of its stocks.
struct LaidOver {
    const engine::DisplayObject *lower, *stock, *magazine, *trigger;
};

// Calls `check` with each stock the gun's catalogue fits (the default first) that is laid so over
// the lower, the stock named in what fails.
void forEachStockOverTheLower(gun_test::BuiltGun& g,
                              const std::function<void(const LaidOver&)>& check) {
    for (const auto& stockId : g.choices("stock")) {
        g.host().custom.fit("stock", stockId);
        SCOPED_TRACE("stock " + stockId.value_or("default"));
        const LaidOver laid{g.part("receiverlower"), g.part("stock"), g.part("magazine"),
                            g.part("trigger")};
        if (!drawn(laid.lower) || !drawn(laid.stock) || !drawn(laid.magazine) ||
            !drawn(laid.trigger) || !g.host().gunGlobal)
            continue;
        // Only a lower drawn beneath the stock, its well round the magazine ahead of the trigger.
        const engine::Bounds mag = laid.magazine->contentBounds(),
                             box = laid.lower->contentBounds();
        if (!(mag.xMax < laid.trigger->contentBounds().xMin && mag.xMax > box.xMin &&
              mag.yMax > box.yMax))
            continue;
        std::vector<const engine::DisplayObject*> order;
        gun_test::drawnInOrder(*g.host().gunGlobal, order, g.host().gunShadow.get());
        const auto at = [&](const engine::DisplayObject* o) {
            return std::find(order.begin(), order.end(), o);
        };
        if (at(laid.stock) < at(laid.lower)) continue;
        check(laid);
    }
}

class BottomMetal : public testing::TestWithParam<std::string> {};

TEST_P(BottomMetal, TheLowersUndersideIsSeenBetweenItsWellAndItsGuard) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const bool known = kStockOverTheLower.count(g.id()) > 0;
    bool anyCovered = false;
    forEachStockOverTheLower(g, [&](const LaidOver& laid) {
        const Underside seen = underside(*laid.lower, *laid.stock, *laid.magazine, *laid.trigger,
                                         g.part("magazinecatch"));
        anyCovered = anyCovered || seen.covered > 0 || seen.woodenBelly > 0;
        if (known) return;
        EXPECT_EQ(seen.covered, 0) << g.id() << ": the stock is drawn over " << seen.covered
                                   << " units of the lower's underside between its well and its "
                                      "guard";
        EXPECT_EQ(seen.woodenBelly, 0)
            << g.id() << ": the stock's belly, run on below the lower, shows no bottom metal "
            << "over " << seen.woodenBelly << " units between the well and the guard";
    });
    if (known) {
        EXPECT_TRUE(anyCovered) << g.id() << " is mended: take it off kStockOverTheLower";
    }
}

// The magazine seated in the lower's well is seen below the stock laid over it, whatever the
// stock: a deep stock's body drawn over it hides it no more than a skeleton's bar does.
TEST_P(BottomMetal, TheSeatedMagazineIsSeenUnderTheStock) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    forEachStockOverTheLower(g, [&](const LaidOver& laid) {
        // Below the lower, where the magazine stands out of the well.
        const engine::Bounds mag = laid.magazine->contentBounds();
        const double from = laid.lower->contentBounds().yMax;
        const host::PaintedPart stock(*laid.stock, false);
        constexpr int kSamples = 12;  // across the magazine's box and down its stretch
        int read = 0, seen = 0;
        for (int i = 0; i < kSamples; ++i)
            for (int j = 0; j < kSamples; ++j) {
                const engine::Point p{mag.xMin + mag.width() * (i + 0.5) / kSamples,
                                      from + (mag.yMax - from) * (j + 0.5) / kSamples};
                ++read;
                seen += !stock.paints(p);
            }
        EXPECT_GE(seen, kMagazineSeen * read)
            << g.id() << ": the stock hides the magazine seated in the well, " << seen << " of "
            << read << " of its points below the lower seen";
    });
}

INSTANTIATE_TEST_SUITE_P(Registered, BottomMetal, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_bottom_metal_test
