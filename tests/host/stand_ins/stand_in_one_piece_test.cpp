// Every gun's drawn parts hold together as one gun: its headless picture at rest is one piece on
// the background, shadows included; and what stands in a placeholder's box or a touch area
// draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/canvas.hpp"
#include "engine/renderer.hpp"
#include "engine/shapes.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/drawn_joins.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_one_piece_test {

namespace {

// Guns still drawn in more than one piece at rest, and what keeps them apart: none now.
const std::set<std::string> kNotYetOnePiece = {};

// Guns whose parts at rest hold together only by a shadow, drawn without their shadows, and
// what floats: none now.
const std::map<std::string, std::string> kApartButForShadows = {};

// Guns with a join still seen only over what is drawn behind it, by the part joined, and why:
// none now.
const std::map<std::string, std::string> kJoinOverWhatIsDrawn = {};

// Guns whose lower still stands clear below the part drawn above it, and why: none now.
const std::set<std::string> kLowerStillClear = {};

}  // namespace

class DrawnWhole : public testing::TestWithParam<std::string> {};

// Drawn with its shadows as the user sees it, and without them: a part clear of the gun is seen
// to float though its shadow falls on the gun.
TEST_P(DrawnWhole, AtRestIsOnePiece) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    const auto seen = gun_test::piecesSeenOnScreen(s);
    gun_test::expectOnePiece(gun, seen, kNotYetOnePiece.count(gun) > 0,
                             kApartButForShadows.count(gun) > 0);
}

namespace {

// Counts what a drawing paints: quads with some opacity, and whether any texture they draw
// holds a pixel that is not clear.
struct PaintCounter : engine::Canvas {
    int painted = 0;
    void drawQuad(const engine::Quad& q) override {
        if (q.color.a <= 0) return;
        if (!q.texture) {
            ++painted;
            return;
        }
        for (int y = 0; y < q.texture->pixelHeight(); ++y)
            for (int x = 0; x < q.texture->pixelWidth(); ++x)
                if (q.texture->pixel(x, y) & 0xff) {
                    ++painted;
                    return;
                }
    }
};

// An object that stands for nothing to be seen: a part in a placeholder's box, or a touch area.
// A touch area of a control the gun shows on another part draws that control where the finger
// goes, and is checked there: every other still draws nothing.
bool isPlaceholder(const engine::DisplayObject& o) {
    if (const auto* rect = dynamic_cast<const engine::Rect*>(&o))
        return rect->fill.a < engine::Rect::kUnseenOpacity && !(rect->onTouch && rect->picture());
    return dynamic_cast<const engine::Image*>(&o) && host::isPlaceholderBox(o.width(), o.height());
}

// The parts whose joins are seen only over what the gun draws behind them in every pose a join
// is drawn to hold in (the bolt home and drawn back, the butt in and out).
std::set<std::string> joinsOverInEveryPose(host::Host& h) {
    auto eachPose = [&h](const std::function<void()>& f) {
        h.actions.mechanism.eachBoltPose([&] { host::eachButtPose(h.parts, f); });
    };
    // Where each part stands in each pose, from where it stood in the first.
    std::map<std::string, std::vector<std::pair<double, double>>> moved;
    std::map<std::string, std::pair<double, double>> first;
    eachPose([&] {
        for (const std::string& n : h.parts.names())
            if (const engine::DisplayObject* o = h.parts.get(n)) {
                const engine::Bounds b = o->contentBounds();
                const auto at = first.try_emplace(n, b.xMin, b.yMin).first;
                moved[n].emplace_back(b.xMin - at->second.first, b.yMin - at->second.second);
            }
    });
    const gun_test::Holds holds = [&moved](const std::string& joined, const std::string& beneath) {
        return moved[joined] == moved[beneath];
    };
    std::optional<std::set<std::string>> overInEveryPose;
    eachPose([&] {
        std::set<std::string> over = gun_test::joinsSeenOverWhatIsDrawn(h, holds);
        if (overInEveryPose)
            std::erase_if(*overInEveryPose, [&](const std::string& n) { return !over.count(n); });
        else
            overInEveryPose = std::move(over);
    });
    return overInEveryPose.value_or(std::set<std::string>{});
}

}  // namespace

// A post, stem or tang is drawn only to bridge a gap: none is seen wholly over what the gun
// already draws behind it, as over a part run up beneath the part it meets, in every pose a join
// is drawn to hold in (the bolt home and drawn back, the butt in and out). What is drawn behind
// it holds the joined part only where it stays with it in all of them: a lever's stem over the
// slide reaches the frame the lever turns in.
TEST_P(DrawnWhole, NoJoinIsSeenOverWhatTheGunDrawsBehindIt) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    gun_test::putOnScreen(s);
    const std::set<std::string> overInEveryPose = joinsOverInEveryPose(*s.host());
    const auto known = kJoinOverWhatIsDrawn.find(GetParam());
    for (const std::string& part : overInEveryPose)
        if (known == kJoinOverWhatIsDrawn.end() || known->second != part)
            ADD_FAILURE() << part << "'s join is seen only over what the gun draws behind it";
    // Kept honest: a gun mended leaves the list.
    if (known != kJoinOverWhatIsDrawn.end()) {
        EXPECT_TRUE(overInEveryPose.count(known->second))
            << GetParam() << "'s " << known->second
            << " is joined only across a gap now: take it off";
    }
}

// So with each grip of the gun's catalogue fitted: a grip whose root is drawn up to the part
// above it along its whole top carries no post over that root, and one whose root meets that
// part only in part is still joined across what it leaves open.
TEST_P(DrawnWhole, NoGripOfTheCatalogueHasAJoinSeenOverWhatIsDrawn) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    std::vector<std::string> grips;
    for (const auto* item : s.catalogue().alternatives(GetParam(), "grip"))
        grips.push_back(item->parts_id);
    if (grips.empty()) GTEST_SKIP() << "no other grip in the catalogue";
    for (const std::string& grip : grips) {
        s.host()->custom.fit("grip", grip);
        gun_test::putOnScreen(s);
        if (joinsOverInEveryPose(*s.host()).count("grip"))
            ADD_FAILURE() << "with grip " << grip
                          << " fitted, its join is seen only over what the gun draws behind it";
    }
}

TEST_P(DrawnWhole, PlaceholdersAndTouchAreasDrawNothing) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn);
    int placeholders = 0;
    for (const engine::DisplayObject* o : drawn) {
        if (!isPlaceholder(*o)) continue;
        ++placeholders;
        PaintCounter c;
        o->draw(c, engine::Transform{}, 1.0);
        EXPECT_EQ(c.painted, 0) << "a " << o->width() << " by " << o->height() << " object at "
                                << o->contentBounds().xMin << ", " << o->contentBounds().yMin
                                << " paints";
    }
    RecordProperty("placeholders", placeholders);
}

namespace {

// The gun's headless picture as the gun screen shows it, in RGBA32.
stand_in_test::SurfacePtr pictureOf(app::GunSession& s) {
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return {nullptr, SDL_FreeSurface};
    renderer->render(s.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    return {SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_RGBA32, 0),
            SDL_FreeSurface};
}

// How many pixels of `box` (content units, one to a pixel) differ between two pictures.
int changedIn(const SDL_Surface* a, const SDL_Surface* b, const engine::Bounds& box) {
    int n = 0;
    for (int y = std::max(0, int(box.yMin)); y < std::min(a->h, int(box.yMax)); ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = std::max(0, int(box.xMin)); x < std::min(a->w, int(box.xMax)); ++x)
            n += !std::equal(ra + 4 * x, ra + 4 * x + 3, rb + 4 * x);
    }
    return n;
}

// How many pixels of `box` show the background the pictures are drawn on.
int backgroundIn(const SDL_Surface* a, const engine::Bounds& box) {
    const int bg[3] = {199, 204, 209};
    int n = 0;
    for (int y = std::max(0, int(box.yMin)); y < std::min(a->h, int(box.yMax)); ++y) {
        const auto* row = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        for (int x = std::max(0, int(box.xMin)); x < std::min(a->w, int(box.xMax)); ++x)
            n += std::abs(row[4 * x] - bg[0]) <= 2 && std::abs(row[4 * x + 1] - bg[1]) <= 2 &&
                 std::abs(row[4 * x + 2] - bg[2]) <= 2;
    }
    return n;
}

}  // namespace

// A cheek piece the user moves with a tap is seen to move: it is drawn where it lies on the
// stock, not hidden under the stock's stand-in, and leaves no opening in the stock behind it.
TEST_P(DrawnWhole, ATappedCheekPieceIsSeenToMove) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    host::Host& h = *s.host();
    app::placeGun(h, app::gunArea(s.stage()));
    s.advance(s.stage().clock().frameMs());
    engine::DisplayObject* cheek = h.parts.get("stock_cheek");
    engine::DisplayObject* touch = h.parts.get("stock_cheek_touch");
    if (!cheek || !touch || !cheek->isShown() || !touch->isShown() || !touch->onTouch)
        GTEST_SKIP() << "no cheek piece worked by a touch";
    const auto before = pictureOf(s);
    ASSERT_TRUE(before);
    const engine::Bounds was = cheek->contentBounds();
    const engine::Bounds t = touch->contentBounds();
    const double x = (t.xMin + t.xMax) / 2, y = (t.yMin + t.yMax) / 2;
    s.stage().touches().dispatch(engine::TouchPhase::Began, 0, x, y);
    s.advance(1000.0 / 60);
    s.stage().touches().dispatch(engine::TouchPhase::Ended, 0, x, y);
    s.advance(500);
    const engine::Bounds is = cheek->contentBounds();
    if (std::abs(is.yMin - was.yMin) + std::abs(is.xMin - was.xMin) < 1)
        GTEST_SKIP() << "a tap does not move this cheek piece";
    const auto after = pictureOf(s);
    ASSERT_TRUE(after);
    const engine::Bounds where{std::min(was.xMin, is.xMin), std::min(was.yMin, is.yMin),
                               std::max(was.xMax, is.xMax), std::max(was.yMax, is.yMax)};
    // A rise of a few units along a piece this wide changes a strip of pixels along its edge.
    EXPECT_GT(changedIn(before.get(), after.get(), where), int(was.xMax - was.xMin))
        << "the cheek piece moved from " << was.yMin << " to " << is.yMin << " unseen";
    // Raised, the place it left shows what lies behind it there (the stock, or the gap above a
    // stock it stands on), as the gun drawn without the piece does: no opening cut for it stays.
    if (is.yMax < was.yMax - 1) {
        const engine::Bounds left{was.xMin, std::max(was.yMin, is.yMax), was.xMax, was.yMax};
        const int open = backgroundIn(after.get(), left);
        std::vector<std::string> piece = {"stock_cheek", "stock_cheek_shadow"};
        for (auto& layer : h.parts.layerNames("stock_cheek")) piece.push_back(layer);
        for (const std::string& n : piece)
            if (auto* o = h.parts.get(n)) o->isVisible = false;
        h.utools.settleStandIns();
        const auto without = pictureOf(s);
        ASSERT_TRUE(without);
        EXPECT_LE(open, backgroundIn(without.get(), left) + int(left.xMax - left.xMin) / 10)
            << open << " pixels of background where the cheek piece stood";
    }
}

// A lower reaches up to what the gun draws above its top, with every lower of the catalogue
// fitted: about its middle, no stretch of background stands between the lower's top and the
// part drawn just above it (within a hand's breadth, 60 units), as a lower standing clear below
// its hand guard shows. The middle column and two a few units either side are read, the least
// gap kept: one column alone may fall just beside what stands on the lower (under a rail's
// overhang past the end of the riser it stands on).
TEST_P(DrawnWhole, ALowerReachesThePartAboveIt) {
    const std::string& gun = GetParam();
    gun_test::BuiltGun g(gun);
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    std::vector<std::optional<std::string>> lowers = {std::nullopt};
    for (const host::ItemRecord* item : h.data.alternatives(gun, "receiverlower"))
        lowers.push_back(item->parts_id);
    std::string clear;
    for (const auto& parts_id : lowers) {
        if (parts_id)
            g.rebuild("receiverlower", [&](host::Request& r) {
                r.parts_id = parts_id;
                r.is_replace = true;
            });
        const engine::DisplayObject* lower = g.part("receiverlower");
        if (!lower || !lower->isShown() || lower->paintAlpha() < 0.1) continue;
        const host::PaintedPart low(*lower);
        const engine::Bounds a = low.paintsWithin();
        const double unit = lower->contentBounds().height() / lower->height();
        // The gap over the lower's top in the column at `x`: none where it draws nothing there.
        const auto gapAt = [&](double x) -> std::optional<double> {
            double top = a.yMax + 1;
            for (double y = a.yMin; y <= a.yMax && top > a.yMax; y += 1)
                if (low.paints({x, y})) top = y;
            if (top > a.yMax) return std::nullopt;
            // The lowest point above the lower's top that another part paints in the column.
            double underside = -1e9;
            for (const std::string& name : h.parts.names()) {
                const engine::DisplayObject* o = h.parts.get(name);
                if (!o || o == lower || name.find("shadow") != name.npos ||
                    name.find("touch") != name.npos || !o->isShown() || o->paintAlpha() < 0.1)
                    continue;
                const host::PaintedPart paint(*o);
                const engine::Bounds b = paint.paintsWithin();
                if (x < b.xMin || x > b.xMax) continue;
                for (double y = std::min(top, b.yMax); y >= b.yMin && y > underside; y -= 1)
                    if (paint.paints({x, y})) {
                        underside = y;
                        break;
                    }
            }
            return top - underside;
        };
        std::optional<double> gap;
        const double middle = (a.xMin + a.xMax) / 2;
        for (double x : {middle - 8 * unit, middle, middle + 8 * unit})
            if (const auto at = gapAt(x)) gap = std::min(gap.value_or(*at), *at);
        if (gap && *gap > 2 && *gap < 60 * unit)
            clear += " " + parts_id.value_or("the default lower") + " (" +
                     std::to_string(*gap / unit) + " clear)";
    }
    // Kept honest: a gun mended leaves the list.
    EXPECT_NE(clear.empty(), kLowerStillClear.contains(gun))
        << (clear.empty() ? "mended: take it off the list"
                          : "the lower stands clear below the part above it:" + clear);
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWhole, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

namespace {

// A stock piece stood at a share of its travel (0 home, 1 its end), then left there or
// brought to rest, which settles the drawn parts again where the rest can change them.
struct PieceStep {
    const char* piece;
    double share;
    bool rests;
};

struct RestCase {
    const char* name;
    std::vector<PieceStep> steps;
};

// A rest where the piece already stood leaves the last settle's drawing: each case rests a piece
// several times where it stood as well.
const RestCase kRestCases[] = {
    {"moved out", {{"stock_butt", 1, true}}},
    {"rested again and again where it stood",
     {{"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 1, true}}},
    {"moved out and back",
     {{"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 0, true},
      {"stock_butt", 0, true}}},
    {"moved and back before it rests",
     {{"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 0, false},
      {"stock_butt", 1, true}}},
    {"moved elsewhere",
     {{"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 0.5, true},
      {"stock_butt", 0.5, true}}},
    {"another piece moved",
     {{"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_butt", 1, true},
      {"stock_cheek", 1, true},
      {"stock_cheek", 1, true}}},
};

// A hecate2 in the gun screen, its butt and cheek piece home.
struct RestingGun {
    app::GunSession s;
    host::Host* h = nullptr;
    explicit RestingGun() {
        if (!s.load("hecate2")) return;
        h = s.host();
        app::placeGun(*h, app::gunArea(s.stage()));
        s.advance(s.stage().clock().frameMs());
    }
    // Stands the piece at its share of its travel; false where it does not travel.
    bool stand(const PieceStep& step) {
        const host::StockPieceWay* way = host::stockPieceWay(step.piece);
        if (!way) return false;
        const double was = host::pieceOut(h->parts, *way);
        host::standPieceOut(h->parts, *way, 0);
        const double end = host::standPieceOut(h->parts, *way, std::numeric_limits<double>::max());
        host::standPieceOut(h->parts, *way, was);
        if (end <= 0) return false;
        host::standPieceOut(h->parts, *way, end * step.share);
        return true;
    }
};

}  // namespace

// A rest settles the drawn parts only where that can change them: the gun is drawn as it is
// where every rest settles them in full.
TEST(DrawnAfterRest, AsWhereEveryRestSettlesInFull) {
    RestingGun resting, settling;
    ASSERT_TRUE(resting.h && settling.h);
    for (const RestCase& c : kRestCases) {
        SCOPED_TRACE(c.name);
        for (const PieceStep& step : c.steps) {
            ASSERT_TRUE(resting.stand(step) && settling.stand(step)) << step.piece;
            if (!step.rests) continue;
            host::recutOverPieces(*resting.h);
            settling.h->utools.settleStandIns();
            const auto rested = pictureOf(resting.s), settled = pictureOf(settling.s);
            ASSERT_TRUE(rested && settled);
            const engine::Bounds all{0, 0, double(rested->w), double(rested->h)};
            EXPECT_EQ(changedIn(rested.get(), settled.get(), all), 0);
        }
    }
}

}  // namespace stand_in_one_piece_test
