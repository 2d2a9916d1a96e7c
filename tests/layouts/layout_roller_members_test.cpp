// The roller-delayed members over their template: hk33a2's curved column and its restacked
// bipod and mounter, where each gun's trigger and catch areas stand and that a touch beside the
// catch leaves the magazine in, ak4c's railed furniture at fixed places, its one stock label and
// its tactical butt that steps out only while its lever is held.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/actions/stock/travel.hpp"
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_roller_members_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

// ---- hk33a2's column ----

// The step from round - 1 to round: the stagger starts at 2 and falls by a fifth a round to 1;
// from round 10 the first bend is added, from round 18 the second instead.
struct StepCase {
    int round;
    double dx, dy, degree;
};

class Hk33a2ColumnStep : public testing::TestWithParam<StepCase> {};

TEST_P(Hk33a2ColumnStep, EachRoundStepsFromTheOneBefore) {
    const StepCase& c = GetParam();
    auto places = layouts::columnPlaces(layouts::hk33a2().magazine.column, 30);
    ASSERT_EQ(places.size(), 30u);
    const auto& here = places[size_t(c.round - 1)];
    const auto& before = places[size_t(c.round - 2)];
    EXPECT_NEAR(here.x - before.x, c.dx, 1e-9);
    EXPECT_NEAR(here.y - before.y, c.dy, 1e-9);
    EXPECT_NEAR(here.rotation - before.rotation, c.degree, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Hk33a2ColumnStep,
                         testing::Values(StepCase{2, -0.5, 9.6, 0.2}, StepCase{3, -0.4, 7.68, 0.16},
                                         StepCase{4, -0.32, 6.144, 0.128},
                                         StepCase{5, -0.256, 4.9152, 0.1024},
                                         StepCase{6, -0.25, 4.8, 0.1}, StepCase{9, -0.25, 4.8, 0.1},
                                         StepCase{10, -1, 5.4, 0.9}, StepCase{17, -1, 5.4, 0.9},
                                         StepCase{18, -1.65, 5.4, 0.7},
                                         StepCase{30, -1.65, 5.4, 0.7}),
                         [](const testing::TestParamInfo<StepCase>& i) {
                             return "round" + std::to_string(i.param.round);
                         });

TEST(Hk33a2Column, NineRoundsNeverBend) {
    const host::MagazineColumn c = layouts::hk33a2().magazine.column;
    auto places = layouts::columnPlaces(c, 9);
    ASSERT_EQ(places.size(), 9u);
    // 0.1 a round, staggered: 2 + 1.6 + 1.28 + 1.024 + four plain rounds.
    EXPECT_NEAR(places[8].rotation - places[0].rotation, 0.1 * (2 + 1.6 + 1.28 + 1.024 + 4), 1e-9);
}

// ---- places every member gives from its own parts ----

struct MemberPlaces {
    const char* gun;
    double triggerTouchX, triggerTouchY, triggerCenterX, triggerCenterY;
    double catchX, catchY;
    // A point the template's catch area covers on this gun but off its own catch.
    double besideX, besideY;
};

class RollerMember : public testing::TestWithParam<MemberPlaces> {};

// The trigger's area and marker keep their distances from the trigger; the catch's area lies
// over the catch wherever the gun puts it.
TEST_P(RollerMember, TouchAreasStandFromTheirParts) {
    const MemberPlaces& m = GetParam();
    BuiltGun g(m.gun);
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* main = g.host().gunMain.get();
    struct Place {
        const char* name;
        double dx, dy;
    };
    for (const Place& p : {Place{"trigger_touch", m.triggerTouchX, m.triggerTouchY},
                           Place{"trigger_center", m.triggerCenterX, m.triggerCenterY},
                           Place{"magazinecatch", m.catchX, m.catchY},
                           Place{"magazinecatch_touch", m.catchX - 17, m.catchY + 3}}) {
        SCOPED_TRACE(p.name);
        const engine::DisplayObject* o = g.part(p.name);
        ASSERT_NE(o, nullptr);
        engine::Point at = gun_test::inLayer(*o, main);
        EXPECT_NEAR(at.x - g.cx(), p.dx, 1e-6);
        EXPECT_NEAR(at.y - g.cy(), p.dy, 1e-6);
    }
    engine::Bounds area = g.part("magazinecatch_touch")->contentBounds();
    engine::Bounds catchImage = g.part("magazinecatch")->contentBounds();
    EXPECT_LE(area.xMin, catchImage.xMin);
    EXPECT_GE(area.xMax, catchImage.xMax);
    EXPECT_LE(area.yMin, catchImage.yMin);
    EXPECT_GE(area.yMax, catchImage.yMax);
}

// A tap on the catch drops the magazine; one beside the catch, where the template's area would
// lie, leaves it in.
TEST_P(RollerMember, OnlyATouchOnTheCatchDropsTheMagazine) {
    const MemberPlaces& m = GetParam();
    GunInHand g(m.gun);
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    const double cx = g.h().Screen.CENTER_X, cy = g.h().Screen.CENTER_Y;
    engine::Point beside =
        g.h().gunMain->contentTransform().apply(engine::Point{cx + m.besideX, cy + m.besideY});
    auto& touches = g.session().stage().touches();
    touches.dispatch(engine::TouchPhase::Began, 0, beside.x, beside.y);
    touches.dispatch(engine::TouchPhase::Ended, 0, beside.x, beside.y);
    g.wait(1500);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    g.tap("magazinecatch");
    g.wait(1500);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
}

INSTANTIATE_TEST_SUITE_P(Guns, RollerMember,
                         testing::Values(MemberPlaces{"hk33a2", 137, 30, 126, -34, 57, -19, 30, 50},
                                         MemberPlaces{"ak4c", 198, 58, 187, -6, 118, 9, 30, 10}),
                         [](const testing::TestParamInfo<MemberPlaces>& i) {
                             return std::string(i.param.gun);
                         });

// ---- hk33a2 as built ----

class Hk33a2Built : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    size_t at(const char* name) {
        const engine::DisplayObject* o = g.part(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? size_t(g.host().gunMain->indexOf(o)) : 0;
    }
    BuiltGun g{"hk33a2"};
};

TEST_F(Hk33a2Built, CockerGroupStandsOnTheBoltAndTheHandleAheadOfIt) {
    const auto& h = g.host();
    EXPECT_DOUBLE_EQ(h.cockerGroup->x - g.cx(), -110);
    EXPECT_DOUBLE_EQ(h.cockerGroup->y - g.cy(), -102);
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->x - g.cx(), -110 - 156);
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->y - g.cy(), -102 - 17);
    const host::PartRecord* handle = g.record("cockhandle");
    ASSERT_NE(handle, nullptr);
    EXPECT_DOUBLE_EQ(handle->offset_x.value_or(0), -156);
    EXPECT_DOUBLE_EQ(handle->offset_y.value_or(0), -17);
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->end_x - t->start_x, 123);
    EXPECT_DOUBLE_EQ(t->stop_x - t->start_x, 120);
    EXPECT_DOUBLE_EQ(t->insert_x - t->start_x, 90);
}

TEST_F(Hk33a2Built, SelectorTurnsThroughNegativeAnglesFromFull) {
    EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 3);
    EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), 3);
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 0);
    const auto* s = g.mech<host::Selector>("selector");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->positions.size(), 3u);
    EXPECT_DOUBLE_EQ(s->positions[0].degree, -116);
    EXPECT_DOUBLE_EQ(s->positions[1].degree, -75);
}

// The magazine drops straight and swings away: a slow point 6 below its start, the end 600
// below at 60 degrees.
TEST_F(Hk33a2Built, MagazineSwingsAwayAsItDrops) {
    const host::MagazinePath* p = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->start_x - g.cx(), 51);
    EXPECT_DOUBLE_EQ(p->start_y - g.cy(), -76);
    EXPECT_NEAR(p->slow_y - p->start_y, 6, 1e-9);
    EXPECT_DOUBLE_EQ(p->medium_y.value_or(0) - p->start_y, 2);
    EXPECT_DOUBLE_EQ(p->medium_degree.value_or(-1), 0);
    EXPECT_DOUBLE_EQ(p->end_y - p->start_y, 600);
    EXPECT_DOUBLE_EQ(p->end_degree, 60);
    const auto* c = g.mech<host::MagazineColumn>("magazine");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->ammo_start_x - g.cx(), 13);
    EXPECT_DOUBLE_EQ(c->ammo_start_y - g.cy(), -66);
}

// The grip hangs by its top-left corner from the screen centre whichever grip is fitted.
TEST_F(Hk33a2Built, GripHangsFromTheScreenCentre) {
    for (const std::optional<std::string>& grip : {std::optional<std::string>{}, {"grip02"}}) {
        SCOPED_TRACE(grip.value_or("default"));
        g.host().custom.fit("grip", grip);
        engine::Bounds b = g.part("grip")->contentBounds();
        engine::Point corner = g.host().gunMain->localToContent(engine::Point{g.cx(), g.cy()});
        EXPECT_NEAR(b.xMin, corner.x, 1e-6);
        EXPECT_NEAR(b.yMin, corner.y, 1e-6);
    }
}

// The far legs lie behind the magazine; the bipod, its near legs and the spring over the hand
// guard and under the bolt stop; the mounter between the catch and the upper receiver. A
// restack keeps it so.
TEST_F(Hk33a2Built, BipodAndMounterAreRestackedInTheirPlaces) {
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass) g.module().globalLayerClean();
        EXPECT_LT(at("bipod_foot_far2"), at("bipod_foot_far"));
        EXPECT_LT(at("bipod_foot_far"),
                  size_t(g.host().gunMain->indexOf(g.host().magazineGroup.get())));
        EXPECT_LT(at("handguard"), at("bipod"));
        EXPECT_LT(at("bipod"), at("bipod_foot2"));
        EXPECT_LT(at("bipod_foot2"), at("bipod_foot"));
        EXPECT_LT(at("bipod_foot"), at("bipod_spring"));
        EXPECT_LT(at("bipod_spring"), at("boltstop"));
        EXPECT_LT(at("magazinecatch"), at("mounter"));
        EXPECT_LT(at("mounter"), at("receiverupper"));
    }
}

TEST_F(Hk33a2Built, BipodLegsFoldTheOtherWayAboutTheirFrontEnds) {
    const engine::DisplayObject* foot = g.part("bipod_foot");
    ASSERT_NE(foot, nullptr);
    EXPECT_DOUBLE_EQ(foot->x - g.cx(), -358);
    EXPECT_DOUBLE_EQ(foot->y - g.cy(), -68);
    EXPECT_DOUBLE_EQ(foot->anchorX, 0.04);
    EXPECT_EQ(g.record("bipod_foot")->type, "rotation_left");
    const auto* fold = g.mech<host::LegFold>("bipod_foot");
    ASSERT_NE(fold, nullptr);
    EXPECT_DOUBLE_EQ(fold->start_degree, 1.5);
    EXPECT_DOUBLE_EQ(fold->end_degree, 90);
    const auto* ext = g.mech<host::LegExtension>("bipod_foot2");
    ASSERT_NE(ext, nullptr);
    EXPECT_DOUBLE_EQ(ext->start_anchorX, 0.04);
    EXPECT_DOUBLE_EQ(ext->end_anchorX, 0.04);
    const engine::DisplayObject* spring = g.part("bipod_spring");
    ASSERT_NE(spring, nullptr);
    EXPECT_DOUBLE_EQ(spring->x - g.cx(), 14);
    EXPECT_DOUBLE_EQ(spring->y - g.cy(), -3);
    EXPECT_DOUBLE_EQ(spring->rotation, 0);
    EXPECT_DOUBLE_EQ(spring->xScale, 1);
}

// ---- ak4c as built ----

class Ak4cBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    size_t at(const std::string& name) {
        const engine::DisplayObject* o = g.part(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? size_t(g.host().gunMain->indexOf(o)) : 0;
    }
    BuiltGun g{"ak4c"};
};

// The hand guard, mounter and front sight stand where the gun puts them whatever part is
// fitted, item offsets or not.
TEST_F(Ak4cBuilt, FixedFurnitureIgnoresItemOffsets) {
    struct Case {
        const char* category;
        const char* part;
        double dx, dy;
    };
    for (const Case& c :
         {Case{"handguard", "handguard03", -209, -61}, Case{"mounter", "mounter02", 0, 0},
          Case{"frontsight", "frontsight02", -393, -85}}) {
        SCOPED_TRACE(c.part);
        const host::ItemRecord* item = g.item(std::string(c.part));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->offsetX || item->offsetY) << "the case needs an item with offsets";
        for (const std::optional<std::string>& fitted :
             {std::optional<std::string>{}, std::optional<std::string>{c.part}}) {
            g.host().custom.fit(c.category, fitted);
            gun_test::expectAt(g.part(c.category), g, {c.dx, c.dy});
        }
    }
}

// Every stock keeps the one label and the one place in the order: there is no stock tail.
TEST_F(Ak4cBuilt, EveryStockKeepsOneLabelAndOnePlace) {
    auto& h = g.host();
    for (const std::optional<std::string>& stock :
         {std::optional<std::string>{"stock02"}, {"stock03"}, {"stock04"}, {}}) {
        SCOPED_TRACE(stock.value_or("default"));
        h.custom.fit("stock", stock);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, 150);
            EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_y, 0);
            EXPECT_EQ(h.partsInfo["stock"].name_en, "Butt stock");
            EXPECT_LT(at("stock"), at("grip"));
            EXPECT_LT(at("stock_cheek"), at("handguard"));
            g.module().globalLayerClean();
        }
    }
}

// A front sight with patterns gets a hidden layer for each right above it, under the catch.
TEST_F(Ak4cBuilt, FrontSightLayersLieRightAboveIt) {
    auto& h = g.host();
    EXPECT_EQ(g.part("frontsight_layer1"), nullptr);
    h.custom.fit("frontsight", "frontsight02");
    const engine::DisplayObject* sight = g.part("frontsight");
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const engine::DisplayObject* layer = g.part("frontsight_layer" + std::to_string(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->isVisible);
        EXPECT_EQ(layer->x, sight->x);
        EXPECT_EQ(layer->y, sight->y);
        EXPECT_EQ(layer->anchorX, sight->anchorX);
        EXPECT_EQ(at("frontsight_layer" + std::to_string(i)), at("frontsight") + size_t(i));
        EXPECT_LT(at("frontsight_layer" + std::to_string(i)), at("magazinecatch"));
    }
    EXPECT_EQ(g.part("frontsight_layer3"), nullptr);
}

// The rails lie over the hand guard, the side rail over the under rail, and the bolt stop,
// takedown lever and grip over both; a rail refitted comes back there, the under rail alone
// with its shadow.
TEST_F(Ak4cBuilt, RailsLieOverTheHandGuardAndRebuildAlone) {
    auto& h = g.host();
    for (const char* refit : {"", "siderail", "bottomrail"}) {
        SCOPED_TRACE(refit);
        if (*refit) h.custom.fit(refit, std::string(refit) + "02");
        EXPECT_LT(at("handguard"), at("bottomrail"));
        EXPECT_LT(at("bottomrail"), at("siderail"));
        for (const char* above : {"boltstop", "takedownlever", "grip"})
            EXPECT_LT(at("siderail"), at(above)) << above;
        EXPECT_NE(g.part("bottomrail_shadow"), nullptr);
        EXPECT_EQ(g.part("siderail_shadow"), nullptr);
    }
    EXPECT_EQ(g.part("cover"), nullptr);
}

TEST_F(Ak4cBuilt, UpperReceiverCarriesItsTopRail) {
    const host::PartRecord* r = g.record("receiverupper");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->rails);
    EXPECT_EQ(*r->rails, host::Strings{"top,-120,75,-51"});
    EXPECT_EQ(r->default_rails, *r->rails);
}

TEST_F(Ak4cBuilt, SelectorStartsOnFullAt130) {
    EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 3);
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 130);
    const auto* s = g.mech<host::Selector>("selector");
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->positions.at(1).degree, 45);
}

// ---- ak4c's tactical butt ----

constexpr double kStop = 95.0 / 3;

class Ak4cButt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    double out() { return g.status("buttOut").number(-1); }
    GunInHand g{"ak4c"};
};

TEST_F(Ak4cButt, IsBuiltAsATacticalStockWithItsPieces) {
    EXPECT_EQ(g.h().parts.get("stock") ? host::findRecord(g.part("stock"))->type : std::nullopt,
              std::optional<std::string>("tactical"));
    for (const char* piece : {"stock_butt", "stock_butt_touch", "stock_cheek", "stock_lever"})
        EXPECT_NE(g.part(piece), nullptr) << piece;
    EXPECT_EQ(g.part("stock_cheek_touch"), nullptr);
    auto* lever = dynamic_cast<engine::Sprite*>(g.part("stock_lever"));
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->length(), 5);
    const auto* t = host::recordOf<host::StockPieceTravel>(g.part("stock_butt"));
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->distanceX, 95);
    EXPECT_DOUBLE_EQ(t->step, 3);
    EXPECT_EQ(out(), 0);
}

// Without the lever the butt stays and says why.
TEST_F(Ak4cButt, StaysLockedWithoutTheLever) {
    g.drag("stock_butt_touch", 60);
    EXPECT_EQ(out(), 0);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_lever"});
}

// Drawn by the lever it steps out a stop at a time to the end of its travel and no further,
// and back home and no further; the lever shows its last frame while held, its first let go.
TEST_F(Ak4cButt, StepsOutAndBackByTheLever) {
    const double touchX = g.part("stock_butt_touch")->x;
    struct Step {
        double drag, out;
    };
    for (const Step& s : {Step{20, kStop}, Step{30, 2 * kStop}, Step{35, 95}, Step{40, 95},
                          Step{-30, 2 * kStop}, Step{-300, 0}, Step{-40, 0}}) {
        SCOPED_TRACE(s.drag);
        g.down(0, "stock_lever");
        g.wait(200);
        EXPECT_EQ(g.frame("stock_lever"), 5);
        EXPECT_TRUE(g.status("isStockLeverHeld").isTrue());
        g.move(0, s.drag, 0);
        g.up(0);
        g.wait(200);
        EXPECT_NEAR(out(), s.out, 1e-3);
        EXPECT_NEAR(g.part("stock_butt_touch")->x - touchX, s.out, 1e-6);
        EXPECT_EQ(g.frame("stock_lever"), 1);
        EXPECT_FALSE(g.status("isStockLeverHeld").isTrue());
    }
}

// With the lever held by one finger, another drags the butt onto its nearest stop; let go of
// the lever, the butt stays there and locks again.
TEST_F(Ak4cButt, ASecondFingerMovesTheButtWhileTheLeverIsHeld) {
    g.down(1, "stock_lever");
    g.wait(200);
    g.drag("stock_butt_touch", 70);
    EXPECT_NEAR(out(), 2 * kStop, 1e-3);
    g.up(1);
    g.wait(200);
    g.drag("stock_butt_touch", -70);
    EXPECT_NEAR(out(), 2 * kStop, 1e-3);
}

}  // namespace

}  // namespace layout_roller_members_test
