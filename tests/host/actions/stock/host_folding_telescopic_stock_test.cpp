// The folding telescopic stocks: a body of 20 frames that folds and unfolds through its touch
// area, hiding its butt, cheek piece and lever while folded; unfolded, a butt that slides out onto
// the nearest of its stops (along a slant where the record gives one), a cheek piece that slides
// and tilts about its anchor in its stops, a lever that rides the butt, an empty 1 by 1 cheek
// piece never shown, and records without a butt or a cheek piece. Built from stock records on a
// rifle without a mechanism of its own, in place of that rifle's stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/actions.hpp"
#include "host/actions/stock/travel.hpp"
#include "layouts/families/modular_carbine/members.hpp"
#include "tests/stock_in_hand.hpp"

namespace host_folding_telescopic_stock_test {

namespace {

using gun_test::GunInHand;
using gun_test::StockInHand;

// Long enough for a fold or a butt's frames to run their whole sheet.
constexpr double kRunMs = 600;

bool playedOne(const std::vector<std::string>& played, const std::string& sound) {
    return std::any_of(played.begin(), played.end(),
                       [&](const std::string& p) { return p.find(sound) != std::string::npos; });
}

// A folding telescopic stock: a 20-frame body that folds, a three-frame butt sliding 100 back in
// four stops; the cheek piece and the lever as the case adds them.
host::StockParams foldingStock(const host::Host& h, const std::string& type) {
    host::StockParams p;
    p.gun_id = h.activeGunID;
    p.category = "stock";
    p.type = type;
    p.anchorX = 0;
    p.anchorY = 0.5;
    layouts::foldingTelescopicStock(p, h.Screen.CENTER_X + 70, h.Screen.CENTER_Y, {450, 210},
                                    {245, 125}, {40, 100, 240, -50}, 3, {40, 150, 425, -10}, 100,
                                    4);
    return p;
}

// A cheek piece of one frame as large as the stock's, its touch area high on the stock.
host::StockPiece cheekPiece(double distanceX, double distanceY, double step, double endDegree) {
    return layouts::oneFrameCheek({440, 184}, 0, 0, {120, 30, 300, -90}, {distanceX, distanceY},
                                  {0.88, 0.16}, endDegree, step);
}

// hk416a7 with a folding telescopic stock in place of its own.
class FoldingGun : public StockInHand {
  public:
    explicit FoldingGun(const std::function<void(host::StockParams&)>& change = {},
                        const std::string& type = "foldingTelescopic")
        : StockInHand("hk416a7") {
        if (!loaded()) return;
        host::StockParams p = foldingStock(h(), type);
        if (change) change(p);
        buildStock(p);
    }
    engine::DisplayObject* butt() { return part("stock_butt"); }
    // A touch on the stock's touch area, and the time for its frames to run.
    void foldOrUnfold() {
        tap("stock_touch");
        wait(kRunMs);
    }
    bool folded() { return status("isStockFolded").isTrue(); }
};

}  // namespace

// Each folding telescopic kind folds through its 20 frames on a touch of its touch area and
// unfolds back through them on the next, "stock1" folding and "stock2" unfolding; the plain
// folding stock still does.
TEST(FoldingTelescopicStock, FoldsAndUnfoldsThroughItsFrames) {
    for (const char* type : {"foldingTelescopic", "foldingTelescopicWithCheek",
                             "foldingTelescopicWithCheek2", "folding"}) {
        SCOPED_TRACE(type);
        FoldingGun g({}, type);
        ASSERT_TRUE(g.loaded());
        ASSERT_TRUE(g.part("stock_touch"));
        EXPECT_EQ(g.frame("stock"), 1);
        g.tap("stock_touch");
        g.wait(100);
        const int midway = g.frame("stock");
        EXPECT_GT(midway, 1) << "it runs through its frames";
        EXPECT_LT(midway, 20);
        g.wait(kRunMs);
        EXPECT_EQ(g.frame("stock"), 20);
        EXPECT_TRUE(g.folded());
        EXPECT_TRUE(playedOne(g.played(), "stock1"));
        g.foldOrUnfold();
        EXPECT_EQ(g.frame("stock"), 1);
        EXPECT_FALSE(g.folded());
        EXPECT_TRUE(playedOne(g.played(), "stock2"));
    }
}

// The butt, its shadow and the cheek piece are drawn in the folded frames: they are hidden from
// the moment the stock starts to fold until it has run back to its first frame, and stand again
// where they stood; a pattern layer hidden of its own stays hidden.
TEST(FoldingTelescopicStock, PiecesHideWhileFoldedAndStandAgainUnfolded) {
    FoldingGun g([](host::StockParams& p) { p.cheek = cheekPiece(6, 0, 2, 3); },
                 "foldingTelescopicWithCheek");
    ASSERT_TRUE(g.loaded());
    g.drag("stock_butt_touch", 50);
    const double buttX = g.butt()->x;
    const std::vector<std::string> pieces = {"stock_butt", "stock_butt_shadow", "stock_cheek"};
    for (const auto& n : pieces) ASSERT_TRUE(g.part(n) && g.part(n)->isVisible) << n;

    g.tap("stock_touch");
    g.wait(1000.0 / 60);
    for (const auto& n : pieces) EXPECT_FALSE(g.part(n)->isVisible) << n << " while folding";
    g.wait(kRunMs);
    for (const auto& n : pieces) EXPECT_FALSE(g.part(n)->isVisible) << n << " folded";

    g.tap("stock_touch");
    g.wait(100);
    EXPECT_FALSE(g.butt()->isVisible) << "still unfolding";
    g.wait(kRunMs);
    for (const auto& n : pieces) EXPECT_TRUE(g.part(n)->isVisible) << n << " unfolded";
    EXPECT_EQ(g.butt()->x, buttX) << "it stands where it stood";
}

// Folded, or still unfolding, the butt and the cheek piece move nothing and the gun says why;
// unfolded again, the butt slides.
TEST(FoldingTelescopicStock, AFoldedStockRefusesTheButtAndCheek) {
    FoldingGun g([](host::StockParams& p) { p.cheek = cheekPiece(0, 10, 2, 0); },
                 "foldingTelescopicWithCheek");
    ASSERT_TRUE(g.loaded());
    const double home = g.butt()->x;
    const double cheekY = g.part("stock_cheek")->y;
    g.foldOrUnfold();
    for (const char* area : {"stock_butt_touch", "stock_cheek_touch"}) {
        g.tap(area);
        g.drag(area, 80, -80);
        EXPECT_EQ(g.said(),
                  (std::vector<std::string>{"notice stock_folded", "notice stock_folded"}))
            << area;
    }
    EXPECT_EQ(g.butt()->x, home);
    EXPECT_EQ(g.part("stock_cheek")->y, cheekY);
    EXPECT_EQ(g.status("buttOut").number(-1), 0);

    g.tap("stock_touch");
    g.drag("stock_butt_touch", 80);
    EXPECT_EQ(g.butt()->x, home) << "still unfolding";
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_folded"});
    g.wait(kRunMs);
    g.drag("stock_butt_touch", 80);
    EXPECT_NEAR(g.butt()->x - home, 75, 1e-6);
    EXPECT_TRUE(g.said().empty());
}

// A butt held out by the finger when the stock starts to fold rests on its nearest stop.
TEST(FoldingTelescopicStock, AButtHeldWhileFoldingRestsOnAStop) {
    FoldingGun g;
    ASSERT_TRUE(g.loaded());
    const double home = g.butt()->x;
    g.down(1, "stock_butt_touch");
    g.move(1, 60, 0);
    EXPECT_NEAR(g.butt()->x - home, 60, 1e-6);
    g.tap("stock_touch");
    g.move(1, 30, 0);
    g.up(1);
    EXPECT_NEAR(g.butt()->x - home, 50, 1e-6);
    EXPECT_NEAR(g.status("buttOut").number(), 50, 1e-3);
}

// Unfolded, a drag on the butt's touch area slides it out onto the nearest of its four stops of
// 25, never behind home or past its travel; its touch area rides with it and its three frames
// follow its share of the travel.
TEST(FoldingTelescopicStock, TheButtSettlesOnTheNearestStop) {
    struct Case {
        double drag, out;
        int frame;
    };
    const Case cases[] = {{10, 0, 1},  {13, 25, 2},  {30, 25, 2},   {40, 50, 2}, {62, 50, 2},
                          {63, 75, 3}, {90, 100, 3}, {400, 100, 3}, {-50, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        FoldingGun g;
        ASSERT_TRUE(g.loaded());
        const double home = g.butt()->x, touchHome = g.part("stock_butt_touch")->x;
        g.drag("stock_butt_touch", c.drag);
        EXPECT_NEAR(g.butt()->x - home, c.out, 1e-6);
        EXPECT_NEAR(g.part("stock_butt_touch")->x - touchHome, c.out, 1e-6);
        EXPECT_NEAR(g.status("buttOut").number(-1), c.out, 1e-3);
        EXPECT_EQ(g.frame("stock_butt"), c.frame);
    }
}

// A butt whose record gives a travel down as well runs along that slant: 100 back and 7 down at
// the end, in proportion at every stop, the finger's drag measured along the slant.
TEST(FoldingTelescopicStock, AButtWithATravelDownRunsAlongItsSlant) {
    FoldingGun g([](host::StockParams& p) { p.butt_distanceY = 7; });
    ASSERT_TRUE(g.loaded());
    const engine::Point home{g.butt()->x, g.butt()->y};
    g.drag("stock_butt_touch", 50);
    EXPECT_NEAR(g.butt()->x - home.x, 50, 1e-6);
    EXPECT_NEAR(g.butt()->y - home.y, 3.5, 1e-6);
    g.drag("stock_butt_touch", 300);
    EXPECT_NEAR(g.butt()->x - home.x, 100, 1e-6);
    EXPECT_NEAR(g.butt()->y - home.y, 7, 1e-6);
    EXPECT_NEAR(g.status("buttOut").number(), std::hypot(100, 7), 1e-3);
    g.drag("stock_butt_touch", -300);
    EXPECT_NEAR(g.butt()->x, home.x, 1e-6);
    EXPECT_NEAR(g.butt()->y, home.y, 1e-6);
}

// The cheek piece slides by its distances (rearwards by distanceX, up by distanceY) in its stops
// and turns about its own anchor by its share of end_degree; a tap moves it one stop on, and from
// the end home. Its touch area and pattern layers go with it.
TEST(FoldingTelescopicStock, TheCheekPieceStepsAndTurnsToItsEndAngle) {
    struct Stop {
        double dx, dy, degree;
    };
    struct Case {
        const char* what;
        double distanceX, distanceY, step, endDegree;
        std::vector<Stop> taps;
    };
    const Case cases[] = {
        {"back 6, turning 3 degrees, in 2 stops", 6, 0, 2, 3, {{3, 0, 1.5}, {6, 0, 3}, {0, 0, 0}}},
        {"forward 15 and up 25 in 10 stops", -15, 25, 10, 0, {{-1.5, -2.5, 0}, {-3, -5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FoldingGun g(
            [&](host::StockParams& p) {
                p.cheek = cheekPiece(c.distanceX, c.distanceY, c.step, c.endDegree);
                p.is_changeable = true;
            },
            "foldingTelescopicWithCheek");
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* cheek = g.part("stock_cheek");
        ASSERT_TRUE(cheek && g.part("stock_cheek_touch"));
        EXPECT_EQ(cheek->anchorX, 0.88);
        EXPECT_EQ(cheek->anchorY, 0.16);
        const engine::Point home{cheek->x, cheek->y};
        const engine::Point touchHome{g.part("stock_cheek_touch")->x,
                                      g.part("stock_cheek_touch")->y};
        for (const Stop& s : c.taps) {
            g.tap("stock_cheek_touch");
            EXPECT_NEAR(cheek->x - home.x, s.dx, 1e-6);
            EXPECT_NEAR(cheek->y - home.y, s.dy, 1e-6);
            EXPECT_NEAR(cheek->rotation, s.degree, 1e-6);
            EXPECT_NEAR(g.part("stock_cheek_touch")->x - touchHome.x, s.dx, 1e-6);
            EXPECT_NEAR(g.part("stock_cheek_touch")->y - touchHome.y, s.dy, 1e-6);
            for (int i = 1; i <= 3; ++i)
                if (auto* layer = g.part("stock_cheek_layer" + std::to_string(i))) {
                    EXPECT_EQ(layer->x, cheek->x);
                    EXPECT_EQ(layer->rotation, cheek->rotation);
                }
        }
        // A drag past the end stands it at the end of its travel, turned to its end angle.
        g.drag("stock_cheek_touch", c.distanceX * 10, -c.distanceY * 10);
        EXPECT_NEAR(cheek->x - home.x, c.distanceX, 1e-6);
        EXPECT_NEAR(cheek->y - home.y, -c.distanceY, 1e-6);
        EXPECT_NEAR(cheek->rotation, c.endDegree, 1e-6);
        EXPECT_NEAR(g.status("cheekOut").number(), std::hypot(c.distanceX, c.distanceY), 1e-3);
    }
}

// The lever of "foldingTelescopicWithCheek2" is part of the butt: it rides it, takes no touch of
// its own and locks nothing (the butt moves without it held).
TEST(FoldingTelescopicStock, TheLeverRidesTheButt) {
    FoldingGun g(
        [](host::StockParams& p) {
            p.cheek = cheekPiece(-15, 25, 10, 0);
            p.lever_sprite_num = 1;
            p.lever_sprite_width = 450;
            p.lever_sprite_height = 210;
            p.lever_sprite_cols = p.lever_sprite_rows = 1;
            p.butt_distanceX = 85;
            p.butt_step = 6;
        },
        "foldingTelescopicWithCheek2");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* lever = g.part("stock_lever");
    ASSERT_TRUE(lever);
    EXPECT_FALSE(lever->onTouch);
    EXPECT_FALSE(g.part("stock_lever_touch"));
    EXPECT_TRUE(host::leverRidesButt(g.h().parts));
    const double leverHome = lever->x, buttHome = g.butt()->x;
    EXPECT_EQ(leverHome, buttHome);
    g.drag("stock_butt_touch", 400);
    EXPECT_TRUE(g.said().empty()) << "no lever to hold";
    EXPECT_NEAR(g.butt()->x - buttHome, 85, 1e-6);
    EXPECT_NEAR(lever->x - leverHome, 85, 1e-6);
    g.tap("stock_touch");
    g.wait(1000.0 / 60);
    EXPECT_FALSE(lever->isVisible) << "it folds away with the butt";
    g.wait(kRunMs);
    g.foldOrUnfold();
    EXPECT_TRUE(lever->isVisible);
    g.drag("stock_butt_touch", -400);
    EXPECT_NEAR(lever->x, leverHome, 1e-9);
}

// A release lever is another kind: on a folding telescopic stock without the riding lever, a
// lever block makes the lever the hand must hold.
TEST(FoldingTelescopicStock, AReleaseLeverStillLocksTheButtOnOtherKinds) {
    FoldingGun g([](host::StockParams& p) {
        p.lever_sprite_num = 5;
        p.lever_sprite_width = 40;
        p.lever_sprite_height = 20;
        p.lever_sprite_cols = 5;
        p.lever_sprite_rows = 1;
        p.lever_offsetX = 100;
    });
    ASSERT_TRUE(g.loaded());
    EXPECT_FALSE(host::leverRidesButt(g.h().parts));
    const double home = g.butt()->x;
    g.drag("stock_butt_touch", 60);
    EXPECT_EQ(g.butt()->x, home);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_lever"});
}

// A cheek piece of one 1 by 1 frame is an empty place: kept under its name, never shown (not
// after a fold either), with no touch area and no pattern layers.
TEST(FoldingTelescopicStock, AnEmptyCheekPieceIsNotShown) {
    FoldingGun g(
        [](host::StockParams& p) {
            host::StockPiece c;
            c.sprite_num = 1;
            c.sprite_width = c.sprite_height = 1;
            c.touch_width = c.touch_height = 0;
            c.distanceX = c.distanceY = 0;
            c.step = 0;
            c.anchorX = c.anchorY = 0;
            c.end_degree = 0;
            p.cheek = c;
            p.butt_distanceY = 7;
            p.is_changeable = true;
        },
        "foldingTelescopicWithCheek");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* cheek = g.part("stock_cheek");
    ASSERT_TRUE(cheek);
    EXPECT_FALSE(cheek->isVisible);
    EXPECT_FALSE(g.part("stock_cheek_touch"));
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(g.part("stock_cheek_layer" + std::to_string(i)));
    g.foldOrUnfold();
    g.foldOrUnfold();
    EXPECT_FALSE(cheek->isVisible);
    EXPECT_TRUE(g.butt()->isVisible);
}

// A record without a butt block (and without a cheek piece) builds what it has: the body with its
// touch area and shadow, which folds and unfolds; a touch where a butt would be moves nothing.
TEST(FoldingTelescopicStock, ARecordWithoutAButtBuildsWhatItHas) {
    FoldingGun g([](host::StockParams& p) {
        p.butt_sprite_num = 0;
        p.butt_touch_width = p.butt_touch_height = 0;
    });
    ASSERT_TRUE(g.loaded());
    for (const char* absent :
         {"stock_butt", "stock_butt_touch", "stock_butt_shadow", "stock_cheek", "stock_lever"})
        EXPECT_FALSE(g.part(absent)) << absent;
    ASSERT_TRUE(g.part("stock") && g.part("stock_shadow") && g.part("stock_touch"));
    g.foldOrUnfold();
    EXPECT_EQ(g.frame("stock"), 20);
    g.foldOrUnfold();
    EXPECT_EQ(g.frame("stock"), 1);
}

// A stock built anew while the gun stands folded is drawn folded, its pieces hidden, and unfolds
// from there; its butt stands home.
TEST(FoldingTelescopicStock, RebuiltWhileFoldedItStandsFolded) {
    FoldingGun g;
    ASSERT_TRUE(g.loaded());
    g.drag("stock_butt_touch", 100);
    g.foldOrUnfold();
    ASSERT_TRUE(g.folded());
    g.rebuild();
    EXPECT_EQ(g.frame("stock"), 20);
    EXPECT_FALSE(g.butt()->isVisible);
    EXPECT_EQ(g.status("buttOut").number(-1), 0);
    g.foldOrUnfold();
    EXPECT_EQ(g.frame("stock"), 1);
    EXPECT_TRUE(g.butt()->isVisible);
}

// The modular carbines' own stocks: each folds and unfolds through its touch area, refuses its
// butt while folded, and unfolded runs its butt and cheek piece to the ends of their travels (a
// lever that rides the butt with it); an empty cheek piece is never shown.
TEST(FoldingTelescopicStock, TheModularCarbinesStocksWork) {
    struct Travel {
        double dx, dy, degree;
    };
    struct Case {
        const char* gun;
        Travel butt;
        std::optional<Travel> cheek;  // unset: no cheek piece the hand reaches
        bool leverRides, emptyCheek;
    };
    const Case cases[] = {
        {"arx160", {100, 0, 0}, std::nullopt, false, false},
        {"acr", {100, 0, 0}, Travel{6, 0, 3}, false, false},
        {"hk433", {85, 0, 0}, Travel{-15, -25, 0}, true, false},
        {"cz805", {100, 7, 0}, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* butt = g.part("stock_butt");
        ASSERT_TRUE(butt && g.part("stock_touch") && g.part("stock_butt_touch"));
        const engine::Point home{butt->x, butt->y};

        g.tap("stock_touch");
        g.wait(kRunMs);
        EXPECT_EQ(g.frame("stock"), 20);
        EXPECT_TRUE(g.status("isStockFolded").isTrue());
        EXPECT_FALSE(butt->isVisible);
        g.said();
        g.drag("stock_butt_touch", 300, 300);
        EXPECT_EQ(butt->x, home.x);
        EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_folded"});
        g.tap("stock_touch");
        g.wait(kRunMs);
        EXPECT_EQ(g.frame("stock"), 1);
        EXPECT_TRUE(butt->isVisible);

        engine::DisplayObject* lever = g.part("stock_lever");
        const double leverX = lever ? lever->x : 0;
        g.drag("stock_butt_touch", 300, 300 * c.butt.dy / c.butt.dx);
        EXPECT_NEAR(butt->x - home.x, c.butt.dx, 1e-6);
        EXPECT_NEAR(butt->y - home.y, c.butt.dy, 1e-6);
        EXPECT_EQ(c.leverRides, lever != nullptr);
        if (c.leverRides) {
            EXPECT_NEAR(lever->x - leverX, c.butt.dx, 1e-6);
        }

        engine::DisplayObject* cheek = g.part("stock_cheek");
        if (c.emptyCheek) {
            ASSERT_TRUE(cheek);
            EXPECT_FALSE(cheek->isVisible);
            EXPECT_FALSE(g.part("stock_cheek_touch"));
        }
        if (!c.cheek) continue;
        ASSERT_TRUE(cheek && g.part("stock_cheek_touch"));
        const engine::Point cheekHome{cheek->x, cheek->y};
        g.drag("stock_cheek_touch", c.cheek->dx * 10, c.cheek->dy * 10);
        EXPECT_NEAR(cheek->x - cheekHome.x, c.cheek->dx, 1e-6);
        EXPECT_NEAR(cheek->y - cheekHome.y, c.cheek->dy, 1e-6);
        EXPECT_NEAR(cheek->rotation, c.cheek->degree, 1e-6);
    }
}

}  // namespace host_folding_telescopic_stock_test
