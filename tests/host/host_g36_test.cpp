// The host's side of the g36 carbines: the cheek-lever stock ("tacticalCheekLever"), whose cheek
// piece turns about its anchor in steps only while the lever in it is held and whose butt slides
// out onto its stops. Built from a stock record on a rifle without a mechanism of its own, in
// place of that rifle's stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "host/actions/stock/travel.hpp"
#include "layouts/module.hpp"
#include "layouts/runtime/stock_branch.hpp"
#include "tests/stock_in_hand.hpp"

namespace host_g36_test {

namespace {

using gun_test::GunInHand;
using gun_test::StockInHand;

// The up-and-down way that turns the cheek piece's front end (to the left of its anchor) by
// `degrees`.
double riseFor(double degrees) {
    return 0.866 * 195 * degrees * M_PI / 180;
}

// A cheek-lever stock: a one-frame body, a butt sliding 100 back in five stops, a cheek piece
// turning to 10 degrees in five stops and a five-frame lever in it.
host::StockParams cheekLeverStock(const host::Host& h) {
    host::StockParams p;
    p.gun_id = h.activeGunID;
    p.category = "stock";
    p.type = "tacticalCheekLever";
    p.anchorX = 0;
    p.anchorY = 0.5;
    p.x = h.Screen.CENTER_X + 294;
    p.y = h.Screen.CENTER_Y - 76;
    p.stock_sprite_width = 214;
    p.stock_sprite_height = 85;
    p.stock_shadow_sprite_width = 193;
    p.stock_shadow_sprite_height = 97;
    p.butt_sprite_num = 1;
    p.butt_sprite_width = 204;
    p.butt_sprite_height = 167;
    p.butt_sprite_cols = p.butt_sprite_rows = 1;
    p.butt_offsetX = 83;
    p.butt_offsetY = 34;
    p.butt_touch_width = 94;
    p.butt_touch_height = 167;
    p.butt_touch_offsetX = 155;
    p.butt_distanceX = 100;
    p.butt_step = 5;
    p.butt_shadow_sprite_width = 129;
    p.butt_shadow_sprite_height = 110;
    p.cheek = layouts::oneFrameCheek({195, 53}, 189, -25, {192, 50, -65, 2}, {0, 0}, {0.866, 0.358},
                                     10, 5);
    p.lever_sprite_num = 5;
    p.lever_sprite_width = 195;
    p.lever_sprite_height = 53;
    p.lever_sprite_cols = 1;
    p.lever_sprite_rows = 5;
    p.lever_offsetX = 189;
    p.lever_offsetY = -25;
    return p;
}

// hk416a7 with a cheek-lever stock in place of its own.
class CheekLeverGun : public StockInHand {
  public:
    CheekLeverGun() : StockInHand("hk416a7") {
        if (!loaded()) return;
        // The stock is built here without the restack that lays its touch areas over the
        // buffer tube the butt slides on; the tube, which only shows its hint, takes none.
        if (engine::DisplayObject* tube = part("extention")) tube->onTouch = nullptr;
        buildStock(cheekLeverStock(h()));
    }
    double cheekDegree() { return part("stock_cheek")->rotation; }
    bool leverHeld() { return status("isStockLeverHeld").isTrue(); }
};

}  // namespace

// The builder makes the body, butt, cheek piece and lever with their touch areas; the body
// takes no touch of its own, and the lever stands over the cheek piece about the same anchor.
TEST(CheekLeverStock, BuildsItsPiecesWithTheLeverOverTheCheek) {
    CheekLeverGun g;
    ASSERT_TRUE(g.loaded());
    for (const char* n :
         {"stock", "stock_shadow", "stock_butt", "stock_butt_touch", "stock_butt_shadow",
          "stock_cheek", "stock_cheek_touch", "stock_lever", "stock_lever_touch"})
        EXPECT_TRUE(g.part(n)) << n;
    EXPECT_FALSE(g.part("stock_touch"));
    EXPECT_FALSE(g.part("stock")->onTouch);
    auto* cheek = g.part("stock_cheek");
    auto* lever = g.part("stock_lever");
    EXPECT_EQ(lever->x, cheek->x);
    EXPECT_EQ(lever->y, cheek->y);
    EXPECT_EQ(lever->anchorX, cheek->anchorX);
    EXPECT_EQ(lever->anchorY, cheek->anchorY);
    EXPECT_EQ(g.frame("stock_lever"), 1);
    // The lever's area lies over the front end of the cheek piece, inside the piece's own area.
    engine::Bounds area = g.part("stock_lever_touch")->contentBounds();
    engine::Bounds piece = g.part("stock_cheek")->contentBounds();
    EXPECT_NEAR(area.xMin, piece.xMin, 1e-6);
    EXPECT_NEAR(area.xMax - area.xMin, (piece.xMax - piece.xMin) / 4, 1e-6);
}

// Without the lever held, a drag or a tap on the cheek piece moves nothing and says why.
TEST(CheekLeverStock, TheCheekStaysWithoutTheLever) {
    CheekLeverGun g;
    ASSERT_TRUE(g.loaded());
    const double y = g.part("stock_cheek_touch")->y;
    g.drag("stock_cheek_touch", 0, -riseFor(10));
    g.tap("stock_cheek_touch");
    EXPECT_EQ(g.said(), (std::vector<std::string>{"notice stock_lever", "notice stock_lever"}));
    EXPECT_EQ(g.cheekDegree(), 0);
    EXPECT_EQ(g.part("stock_cheek_touch")->y, y);
    EXPECT_TRUE(g.played().empty());
}

// A drag begun on the lever presses it (its frames run to the fifth and stay while it is held)
// and turns the cheek piece with the finger; let go, the lever's frames run back and the piece
// settles on the nearest of its stops every 2 degrees, never past 10 nor below 0; the lever and
// the touch areas turn with it.
TEST(CheekLeverStock, TheLeverTurnsTheCheekOntoItsStops) {
    struct Case {
        double rise;  // in degrees of the front end's way
        double settled;
    };
    const Case cases[] = {{1.5, 2}, {2.9, 2}, {3.2, 4}, {6.6, 6}, {9.2, 10}, {30, 10}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise);
        CheekLeverGun g;
        ASSERT_TRUE(g.loaded());
        const engine::Point pivot{g.part("stock_cheek")->x, g.part("stock_cheek")->y};
        auto* area = g.part("stock_cheek_touch");
        const double reach = std::hypot(area->x - pivot.x, area->y - pivot.y);
        g.down(1, "stock_lever_touch");
        g.move(1, 0, -riseFor(c.rise));
        g.wait(300);
        EXPECT_TRUE(g.leverHeld());
        EXPECT_EQ(g.frame("stock_lever"), 5);
        EXPECT_NEAR(g.cheekDegree(), std::clamp(c.rise, 0.0, 10.0), 0.05) << "follows the finger";
        g.up(1);
        g.wait(300);
        EXPECT_FALSE(g.leverHeld());
        EXPECT_EQ(g.frame("stock_lever"), 1);
        EXPECT_NEAR(g.cheekDegree(), c.settled, 1e-6);
        EXPECT_NEAR(g.status("cheekDegree").number(-1), c.settled, 1e-3);
        EXPECT_NEAR(g.part("stock_lever")->rotation, c.settled, 1e-6);
        EXPECT_NEAR(area->rotation, c.settled, 1e-6);
        EXPECT_NEAR(std::hypot(area->x - pivot.x, area->y - pivot.y), reach, 1e-6)
            << "the touch area swings about the anchor";
        if (c.settled > 0) {
            EXPECT_LT(area->y, pivot.y + 2) << "its front end rises";
        }
    }
}

// With the lever held by one finger, taps of another on the cheek piece turn it one stop
// further each, and from the end back home; let go of the lever, the piece stays and taps move
// it no more.
TEST(CheekLeverStock, ASecondFingerTurnsTheCheekWhileTheLeverIsHeld) {
    CheekLeverGun g;
    ASSERT_TRUE(g.loaded());
    g.down(1, "stock_lever_touch");
    std::vector<double> stood;
    for (int i = 0; i < 6; ++i) {
        g.down(2, "stock_cheek_touch");
        g.up(2);
        stood.push_back(std::round(g.cheekDegree() * 1000) / 1000);
    }
    EXPECT_EQ(stood, (std::vector<double>{2, 4, 6, 8, 10, 0}));
    g.down(2, "stock_cheek_touch");
    g.up(2);
    g.up(1);
    EXPECT_NEAR(g.cheekDegree(), 2, 1e-6);
    EXPECT_TRUE(g.said().empty());
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.cheekDegree(), 2, 1e-6);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_lever"});
}

// The butt slides out by 100 onto the nearest of its five stops with the lever not held, and a
// stock built anew stands closed, its cheek piece home and its lever up.
TEST(CheekLeverStock, TheButtSlidesFreelyOntoItsStops) {
    struct Case {
        double drag, out;
    };
    const Case cases[] = {{9, 0}, {11, 20}, {47, 40}, {95, 100}, {300, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        CheekLeverGun g;
        ASSERT_TRUE(g.loaded());
        const double home = g.part("stock_butt")->x;
        g.drag("stock_butt_touch", c.drag);
        EXPECT_NEAR(g.part("stock_butt")->x - home, c.out, 1e-6);
        EXPECT_NEAR(g.status("buttOut").number(-1), c.out, 1e-3);
        EXPECT_TRUE(g.said().empty());
        EXPECT_EQ(g.cheekDegree(), 0) << "the cheek piece stays";
    }
    CheekLeverGun g;
    ASSERT_TRUE(g.loaded());
    g.drag("stock_butt_touch", 60);
    g.down(1, "stock_lever_touch");
    g.move(1, 0, -riseFor(6));
    g.rebuild();
    EXPECT_EQ(g.part("stock_butt")->x, g.part("stock")->x + 83);
    EXPECT_EQ(g.cheekDegree(), 0);
    EXPECT_FALSE(g.leverHeld());
    EXPECT_EQ(g.frame("stock_lever"), 1);
    g.up(1);
    EXPECT_EQ(g.cheekDegree(), 0) << "the finger on the old lever moves nothing";
}

// On the alfaakl itself, through its own stacking of the stock's touch areas over the gun: the
// cheek piece stays without the lever and turns with it, the butt slides out.
TEST(CheekLeverStock, WorksOnTheAlfaakl) {
    GunInHand g("alfaakl");
    ASSERT_TRUE(g.loaded());
    auto* cheek = g.part("stock_cheek");
    ASSERT_TRUE(cheek && g.part("stock_lever_touch"));
    g.drag("stock_cheek_touch", 0, -riseFor(10));
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_lever"});
    EXPECT_EQ(cheek->rotation, 0);
    g.down(1, "stock_lever_touch");
    g.move(1, 0, -riseFor(4));
    g.up(1);
    EXPECT_NEAR(cheek->rotation, 4, 1e-6);
    EXPECT_NEAR(g.status("cheekDegree").number(-1), 4, 1e-3);
    const double home = g.part("stock_butt")->x;
    g.drag("stock_butt_touch", 62);
    EXPECT_NEAR(g.part("stock_butt")->x - home, 60, 1e-6);
    EXPECT_NEAR(cheek->rotation, 4, 1e-6);
}

// The alfaakl has no hold-open: the last round fired, the bolt runs home on the empty magazine,
// where the g36c's stop holds it back.
TEST(G36Carbines, OnlyTheAlfaaklLetsTheBoltHomeOnTheLastRound) {
    struct Case {
        const char* gun;
        const char* bolt;
    };
    for (const Case& c : {Case{"g36c", "held"}, Case{"alfaakl", "closed"}}) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* stop = host::recordOf<host::BoltStop>(g.part("boltstop"));
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->is_no_boltstop, std::string(c.gun) == "alfaakl");
        g.h().actions.mechanism.setMagazineRounds(1);
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
        g.tap("trigger");
        g.wait(500);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("chamber").text(), "empty");
        EXPECT_EQ(g.status("bolt").text(), c.bolt);
    }
}

// The alfaakl's selector turns about its own centre: full (90) as built, and a tap at a time
// round safe (-90) and single (0), the lever's middle never moving.
TEST(G36Carbines, TheAlfaaklSelectorTurnsAboutItsCentre) {
    GunInHand g("alfaakl");
    ASSERT_TRUE(g.loaded());
    auto* lever = g.part("selector");
    ASSERT_TRUE(lever);
    EXPECT_EQ(lever->anchorX, 0.5);
    EXPECT_EQ(lever->anchorY, 0.5);
    auto middle = [&] {
        engine::Bounds b = lever->contentBounds();
        return engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    };
    const engine::Point at = middle();
    EXPECT_EQ(g.status("selectedNo").integer(), 3);
    EXPECT_DOUBLE_EQ(lever->rotation, 90);
    std::vector<std::pair<int, double>> stood;
    for (int i = 0; i < 3; ++i) {
        g.tap("selector");
        g.wait(500);
        stood.emplace_back(g.status("selectedNo").integer(), lever->rotation);
        EXPECT_NEAR(middle().x, at.x, 1e-6);
        EXPECT_NEAR(middle().y, at.y, 1e-6);
    }
    EXPECT_EQ(stood, (std::vector<std::pair<int, double>>{{1, -90}, {2, 0}, {3, 90}}));
}

// The g36's built-in bipod is worked by the shared legs' action outside the bolt actions: a tap
// on the near leg swings the legs down to 92 degrees, the far ones with them, and the next folds
// them along the barrel again.
TEST(G36Carbines, TheG36BipodUnfoldsTo92AndFolds) {
    GunInHand g("g36");
    ASSERT_TRUE(g.loaded());
    // The bipod part with an item record: the one whose legs are drawn.
    host::Request r = g.h().custom.requestFor("bipod", std::nullopt);
    r.parts_id = "bipod01";
    r.is_replace = true;
    g.session().module()->generateParts(r);
    g.wait(100);
    ASSERT_TRUE(g.part("bipod_foot"));
    const engine::Bounds folded = g.part("bipod_foot")->contentBounds();
    g.tap("bipod_foot");
    g.wait(1000);
    EXPECT_TRUE(g.status("isBipodOpen").isTrue());
    for (const char* leg : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"})
        EXPECT_NEAR(g.part(leg)->rotation, 92, 1e-6) << leg;
    const engine::Bounds open = g.part("bipod_foot")->contentBounds();
    EXPECT_GT(open.yMax - open.yMin, folded.yMax - folded.yMin) << "the leg stands down";
    EXPECT_GT(open.yMax, folded.yMax);
    g.tap("bipod_foot");
    g.wait(1000);
    EXPECT_FALSE(g.status("isBipodOpen").isTrue());
    EXPECT_NEAR(g.part("bipod_foot")->rotation, 0, 1e-6);
}

}  // namespace host_g36_test
