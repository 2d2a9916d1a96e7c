// The long stocks' moving pieces: a telescopic butt slides over its travel and settles on the
// nearest of its stops (or anywhere, with no stops), its frames following; hk416c's butt moves
// only while its release lever is held; g95ka1's cheek piece rises in its ten stops and its
// monopod stays; the bolt actions still read a step as a length.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/actions/stock/travel.hpp"
#include "tests/gun_hand.hpp"

namespace mechanism_stock_test {

namespace {

using gun_test::GunInHand;

bool playedOne(const std::vector<std::string>& played, const std::string& sound) {
    return std::any_of(played.begin(), played.end(),
                       [&](const std::string& p) { return p.find(sound) != std::string::npos; });
}

}  // namespace

// Where a piece comes to rest: on its stops, at the ends of its travel, one stop on for a tap
// (from the end back home); a free travel (no stops) keeps where the finger left it and is never
// divided by its step.
TEST(StockTravel, NextStopOfATravel) {
    struct Case {
        const char* what;
        double from, along;
        bool tap;
        double full, stopLength, want;
    };
    const double sixth = 110.0 / 6;
    const Case cases[] = {
        {"drag to the nearest of six stops", 0, 50, false, 110, sixth, 3 * sixth},
        {"drag short of half a stop stays", sixth, 9, false, 110, sixth, sixth},
        {"drag past the end", 0, 500, false, 110, sixth, 110},
        {"drag behind home", 2 * sixth, -500, false, 110, sixth, 0},
        {"tap one stop on", 0, 0, true, 110, sixth, sixth},
        {"tap at the end goes home", 110, 0, true, 110, sixth, 0},
        {"free drag keeps the place", 0, 47, false, 130, 0, 47},
        {"free drag from a place", 47, -20, false, 130, 0, 27},
        {"free tap goes to the end", 47, 0, true, 130, 0, 130},
        {"free tap at the end goes home", 130, 0, true, 130, 0, 0},
        {"length steps: the last one short", 20, 0, true, 25, 10, 25},
        {"length steps: drag rounds to a step", 0, 14, false, 25, 10, 10},
        {"no travel", 0, 50, false, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(host::nextStop(c.from, c.along, c.tap, c.full, c.stopLength), c.want, 1e-9)
            << c.what;
    EXPECT_NEAR(host::stopLengthOf(110, 6), sixth, 1e-12);
    EXPECT_EQ(host::stopLengthOf(130, 0), 0);  // no stops: never divided
    EXPECT_EQ(host::stopLengthOf(0, 6), 0);
}

// hk416a7's butt follows the finger while it drags, then settles on the nearest of its six stops;
// its touch area rides with it and its five frames follow its share of the travel.
TEST(TelescopicStock, ButtFollowsTheFingerAndSettlesOnTheNearestStop) {
    GunInHand g("hk416a7");
    ASSERT_TRUE(g.loaded());
    const auto* t = host::recordOf<host::StockPieceTravel>(g.part("stock_butt"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->distanceX, 110);
    ASSERT_EQ(t->step, 6);
    const double touchX = g.part("stock_butt_touch")->x;
    EXPECT_EQ(g.status("buttOut").number(-1), 0);
    EXPECT_EQ(g.frame("stock_butt"), 1);

    g.down(0, "stock_butt_touch");
    g.move(0, 50, 0);
    EXPECT_NEAR(g.part("stock_butt")->x - t->start_x, 50, 1e-6) << "it follows the finger";
    g.up(0);
    EXPECT_NEAR(g.status("buttOut").number(), 55, 1e-3);
    EXPECT_NEAR(g.part("stock_butt")->x, t->start_x + 55, 1e-6);
    EXPECT_NEAR(g.part("stock_butt_touch")->x, touchX + 55, 1e-6);
    EXPECT_EQ(g.frame("stock_butt"), 3);
    EXPECT_TRUE(playedOne(g.played(), "stock1"));

    g.drag("stock_butt_touch", 300);
    EXPECT_NEAR(g.status("buttOut").number(), 110, 1e-6);
    EXPECT_EQ(g.frame("stock_butt"), 5);
    g.tap("stock_butt_touch");  // from the end, home
    EXPECT_NEAR(g.status("buttOut").number(), 0, 1e-6);
    EXPECT_EQ(g.frame("stock_butt"), 1);
    EXPECT_TRUE(playedOne(g.played(), "stock2"));

    // Let go where it stood, it plays nothing.
    g.drag("stock_butt_touch", -40);
    EXPECT_TRUE(g.played().empty());

    // Built anew, the stock stands closed.
    g.drag("stock_butt_touch", 300);
    g.h().custom.fit("stock", std::nullopt);
    EXPECT_EQ(g.status("buttOut").number(-1), 0);
    // The rebuilt butt is a new object with a record of its own.
    const auto* rebuilt = host::recordOf<host::StockPieceTravel>(g.part("stock_butt"));
    ASSERT_TRUE(rebuilt);
    EXPECT_NEAR(g.part("stock_butt")->x, rebuilt->start_x, 1e-6);
}

// hk416c's butt moves only with its release lever held, and then anywhere over its 130 units:
// without the lever a drag moves nothing and says why; the lever's five frames run on while it
// is pressed and back once let go; the hand that squeezes the lever pulls the butt with it.
TEST(TelescopicStock, ButtMovesOnlyWhileTheReleaseLeverIsHeld) {
    GunInHand g("hk416c");
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.part("stock_lever"));
    ASSERT_EQ(host::recordOf<host::StockPieceTravel>(g.part("stock_butt"))->step, 0);

    g.drag("stock_butt_touch", 80);
    EXPECT_EQ(g.status("buttOut").number(-1), 0);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_lever"});
    EXPECT_TRUE(g.played().empty());

    g.down(1, "stock_lever");
    g.wait(300);
    EXPECT_TRUE(g.status("isStockLeverHeld").isTrue());
    EXPECT_EQ(g.frame("stock_lever"), 5);
    g.drag("stock_butt_touch", 47);  // a second finger
    EXPECT_NEAR(g.status("buttOut").number(), 47, 1e-6) << "no stops: it stays where let go";
    EXPECT_TRUE(g.said().empty());
    g.up(1);
    g.wait(300);
    EXPECT_FALSE(g.status("isStockLeverHeld").isTrue());
    EXPECT_EQ(g.frame("stock_lever"), 1);
    EXPECT_NEAR(g.status("buttOut").number(), 47, 1e-6);

    // Let go of the lever mid-drag, the butt locks where it stands and the finger on it moves
    // it no more.
    g.down(1, "stock_lever");
    g.down(2, "stock_butt_touch");
    g.move(2, 20, 0);
    g.up(1);
    g.move(2, 30, 0);
    g.up(2);
    EXPECT_NEAR(g.status("buttOut").number(), 67, 1e-6);

    g.drag("stock_lever", 30);
    EXPECT_NEAR(g.status("buttOut").number(), 97, 1e-6);
    g.drag("stock_lever", 300);
    EXPECT_NEAR(g.status("buttOut").number(), 130, 1e-6);
    g.drag("stock_lever", -500);
    EXPECT_NEAR(g.status("buttOut").number(), 0, 1e-6);
    // A tap on the lever moves nothing.
    g.tap("stock_lever");
    EXPECT_NEAR(g.status("buttOut").number(), 0, 1e-6);

    // Built anew with the lever held, the stock stands closed with its lever up: the finger on
    // the old lever frees nothing.
    g.down(1, "stock_lever");
    g.drag("stock_butt_touch", 60);
    g.h().custom.fit("stock", std::nullopt);
    EXPECT_FALSE(g.status("isStockLeverHeld").isTrue());
    EXPECT_EQ(g.status("buttOut").number(-1), 0);
    g.said();
    g.drag("stock_butt_touch", 50);
    EXPECT_EQ(g.status("buttOut").number(-1), 0);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_lever"});
    g.up(1);
    EXPECT_FALSE(g.status("isStockLeverHeld").isTrue());
}

// g95ka1's cheek piece rises over its 25 units in ten stops of 2.5, never along x, its touch
// area with it; the monopod takes no touch and never moves.
TEST(TelescopicStock, CheekRisesInTenStopsAndTheMonopodStays) {
    GunInHand g("g95ka1");
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* cheek = g.part("stock_cheek");
    ASSERT_TRUE(cheek);
    const double x = cheek->x, y = cheek->y, touchY = g.part("stock_cheek_touch")->y;
    const engine::Point monopod{g.part("stock_monopod")->x, g.part("stock_monopod")->y};
    EXPECT_FALSE(g.part("stock_monopod_touch"));

    g.drag("stock_cheek_touch", 30, -12);
    EXPECT_NEAR(g.status("cheekOut").number(), 12.5, 1e-6);
    EXPECT_NEAR(cheek->y, y - 12.5, 1e-6);
    EXPECT_EQ(cheek->x, x);
    EXPECT_NEAR(g.part("stock_cheek_touch")->y, touchY - 12.5, 1e-6);
    EXPECT_EQ(g.status("buttOut").number(-1), 0) << "the cheek's touch is not the butt's";
    for (int i = 0; i < 5; ++i) g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 25, 1e-6);
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 0, 1e-6);
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 2.5, 1e-6);
    EXPECT_EQ(g.part("stock_monopod")->x, monopod.x);
    EXPECT_EQ(g.part("stock_monopod")->y, monopod.y);
}

// The bolt actions read a step as a length: aw's cheek piece rises 20 in steps of 10, so a drag
// of 6 comes to rest a whole step up (read as ten stops over 20 it would rest at 6).
TEST(TelescopicStock, BoltActionsStillStepByALength) {
    GunInHand g("aw");
    ASSERT_TRUE(g.loaded());
    const auto* t = host::recordOf<host::StockPieceTravel>(g.part("stock_cheek"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->step, 10);
    ASSERT_EQ(t->distanceY, 20);
    g.drag("stock_cheek_touch", 0, -6);
    EXPECT_NEAR(g.status("cheekOut").number(), 10, 1e-6);
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 20, 1e-6);
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 0, 1e-6);
}

// A release lever whose kind gives a margin and a travel: it takes the hand on its frame narrowed
// by the margin at each side, and is drawn down by its travel while pressed, its touch area with
// it; let go, it comes back up.
TEST(TelescopicStock, ALeverIsDrawnDownByItsTravelAndTakenWithinItsMargin) {
    GunInHand g("hk416c");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    host::StockParams p;
    p.gun_id = "hk416c";
    p.category = "stock";
    p.type = "telescopic";
    p.x = h.Screen.CENTER_X + 303;
    p.y = h.Screen.CENTER_Y - 43;
    p.butt_sprite_num = p.butt_sprite_cols = p.butt_sprite_rows = 1;
    p.butt_sprite_width = 300;
    p.butt_sprite_height = 110;
    p.butt_offsetX = -150;
    p.butt_touch_width = 50;
    p.butt_touch_height = 100;
    p.butt_touch_offsetX = 330;
    p.butt_distanceX = 100;
    p.lever_sprite_num = p.lever_sprite_rows = 5;
    p.lever_sprite_cols = 1;
    p.lever_sprite_width = 130;
    p.lever_sprite_height = 80;
    p.lever_offsetX = 70;
    p.lever_marginX = 25;
    p.lever_distanceY = 6;
    h.utools.removeLayoutParts("stock", std::nullopt);
    h.parts.setOwner("stock");
    h.actions.stock.createParts(p);
    h.parts.setOwner("");

    engine::DisplayObject* lever = g.part("stock_lever");
    engine::DisplayObject* area = g.part("stock_lever_touch");
    ASSERT_TRUE(lever && area);
    EXPECT_FALSE(lever->onTouch) << "the hand takes it on its narrowed area";
    EXPECT_EQ(area->width(), 80);
    EXPECT_EQ(area->height(), 80);
    const double leverY = lever->y, areaY = area->y;
    g.down(1, "stock_lever_touch");
    EXPECT_TRUE(g.status("isStockLeverHeld").isTrue());
    EXPECT_EQ(lever->y, leverY + 6);
    EXPECT_EQ(area->y, areaY + 6);
    g.drag("stock_butt_touch", 40);
    EXPECT_NEAR(g.status("buttOut").number(), 40, 1e-6);
    g.up(1);
    EXPECT_EQ(lever->y, leverY);
    EXPECT_EQ(area->y, areaY);
    EXPECT_FALSE(g.status("isStockLeverHeld").isTrue());
}

}  // namespace mechanism_stock_test
