// The roller-delayed template: how its magazine column staggers and bends, where the bolt stops
// and the handle far ahead of it stand, and how the fitted stock restacks and labels itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_g3a3_test {

namespace {

using gun_test::BuiltGun;

// ---- magazine column ----

// The stagger of round i against round i - 1: the column's boost, which starts at 3 and falls
// by a fifth each round to 1.
struct BoostCase {
    int round;
    double boost;
};

class G3a3ColumnBoost : public testing::TestWithParam<BoostCase> {};

TEST_P(G3a3ColumnBoost, EachRoundStepsByTheBoostOfItsPlace) {
    const BoostCase& c = GetParam();
    const host::MagazineColumn column = layouts::g3a3().magazine.column;
    auto places = layouts::columnPlaces(column, 20);
    ASSERT_EQ(places.size(), 20u);
    const auto& here = places[size_t(c.round - 1)];
    const auto& before = places[size_t(c.round - 2)];
    EXPECT_NEAR(here.x - before.x, column.step_x * c.boost, 1e-9);
    EXPECT_NEAR(here.y - before.y, column.step_y * c.boost, 1e-9);
    EXPECT_NEAR(here.rotation, before.rotation, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, G3a3ColumnBoost,
                         testing::Values(BoostCase{2, 3}, BoostCase{3, 2.4}, BoostCase{4, 1.92},
                                         BoostCase{5, 1.536}, BoostCase{6, 1.2288}, BoostCase{7, 1},
                                         BoostCase{8, 1}, BoostCase{20, 1}),
                         [](const testing::TestParamInfo<BoostCase>& i) {
                             return "round" + std::to_string(i.param.round);
                         });

TEST(G3a3Column, FirstRoundsLieWhereTheBoostsAddUp) {
    auto places = layouts::columnPlaces(layouts::g3a3().magazine.column, 3);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_NEAR(places[1].x - places[0].x, -0.45, 1e-9);
    EXPECT_NEAR(places[1].y - places[0].y, 14.4, 1e-9);
    EXPECT_NEAR(places[2].x - places[0].x, -0.81, 1e-9);
    EXPECT_NEAR(places[2].y - places[0].y, 25.92, 1e-9);
}

// Long magazines bend: from round 50 each round takes the first bend on top of its step, from
// round 60 the second bend instead.
struct BendCase {
    int capacity, round;
    int bend;  // 0 none, 1 first, 2 second
};

class G3a3ColumnBend : public testing::TestWithParam<BendCase> {};

TEST_P(G3a3ColumnBend, RoundsPastABendPointTakeThatBend) {
    const BendCase& c = GetParam();
    const host::MagazineColumn col = layouts::g3a3().magazine.column;
    auto places = layouts::columnPlaces(col, c.capacity);
    ASSERT_EQ(places.size(), size_t(c.capacity));
    double ax = 0, ay = 0, ad = 0;
    if (c.bend == 1) ax = *col.add_x1, ay = *col.add_y1, ad = *col.add_degree1;
    if (c.bend == 2) ax = *col.add_x2, ay = *col.add_y2, ad = *col.add_degree2;
    const auto& here = places[size_t(c.round - 1)];
    const auto& before = places[size_t(c.round - 2)];
    // Far past the stagger every plain step is the column's own.
    EXPECT_NEAR(here.x - before.x, col.step_x + ax, 1e-9);
    EXPECT_NEAR(here.y - before.y, col.step_y + ay, 1e-9);
    EXPECT_NEAR(here.rotation - before.rotation, col.step_degree + ad, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, G3a3ColumnBend,
                         testing::Values(BendCase{49, 49, 0}, BendCase{55, 49, 0},
                                         BendCase{55, 50, 1}, BendCase{55, 55, 1},
                                         BendCase{65, 59, 1}, BendCase{65, 60, 2},
                                         BendCase{65, 65, 2}),
                         [](const testing::TestParamInfo<BendCase>& i) {
                             return "capacity" + std::to_string(i.param.capacity) + "_round" +
                                    std::to_string(i.param.round);
                         });

TEST(G3a3Column, ShortMagazineNeverBendsAndTheLastRoundKeepsItsTurn) {
    auto places = layouts::columnPlaces(layouts::g3a3().magazine.column, 49);
    ASSERT_EQ(places.size(), 49u);
    for (const auto& p : places) EXPECT_NEAR(p.rotation, 0, 1e-9);
}

// ---- bolt and handle ----

class G3a3Built : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"g3a3"};
};

// Every stop of the bolt's travel lies its distance behind the closed bolt.
TEST_F(G3a3Built, BoltStationsLieBehindTheClosedBolt) {
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    struct Station {
        const char* name;
        double value, dx;
    };
    const double cx = g.cx();
    for (const Station& s :
         {Station{"start_x", t->start_x, -57}, Station{"lock_x", t->lock_x, -55},
          Station{"jammed_x", t->jammed_x, -27}, Station{"cock_start_x", t->cock_start_x, -57},
          Station{"cock_end_x", t->cock_end_x, 13}, Station{"sound_x", t->sound_x, 13},
          Station{"extract_x", t->extract_x, 28}, Station{"insert_x", t->insert_x, 73},
          Station{"stop_x", t->stop_x, 81}, Station{"end_x", t->end_x, 84},
          Station{"barrel_start_x", t->barrel_start_x, -57},
          Station{"barrel_end_x", t->barrel_end_x, -57}}) {
        SCOPED_TRACE(s.name);
        EXPECT_DOUBLE_EQ(s.value - cx, s.dx);
    }
    // The handle locks up at the rear, and the bolt never holds itself open.
    EXPECT_TRUE(t->cock_up);
    const auto* stop = g.mech<host::BoltStop>("boltstop");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->is_no_boltstop);
}

TEST_F(G3a3Built, CockerAndHandleStandFromTheBolt) {
    auto& h = g.host();
    struct Place {
        const char* name;
        const engine::DisplayObject* object;
        double dx, dy;
    };
    for (const Place& p : {Place{"cocker", g.part("cocker"), -57, -73},
                           Place{"cockerGroup", h.cockerGroup.get(), -77, -99},
                           Place{"cockhandle", g.part("cockhandle"), -269, -95}}) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.object, nullptr);
        EXPECT_DOUBLE_EQ(p.object->x - g.cx(), p.dx);
        EXPECT_DOUBLE_EQ(p.object->y - g.cy(), p.dy);
    }
    const host::PartRecord* handle = g.record("cockhandle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->type, "swing");
    EXPECT_DOUBLE_EQ(handle->offset_x.value_or(0), -212);
    EXPECT_DOUBLE_EQ(handle->offset_y.value_or(0), -22);
    // The hand works the bolt through the handle alone.
    EXPECT_TRUE(g.part("cockhandle")->onTouch);
    EXPECT_FALSE(g.part("bolt")->onTouch);
}

// The handle is placed from the bolt where the bolt stands when the handle is built.
TEST_F(G3a3Built, RebuiltHandleFollowsTheBoltWhereverItStands) {
    engine::DisplayObject* bolt = g.part("bolt");
    bolt->x += 40;
    bolt->y -= 3;
    g.rebuild("cockhandle");
    g.rebuild("cocker");
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->x, bolt->x - 212);
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->y, bolt->y - 22);
    EXPECT_DOUBLE_EQ(g.host().cockerGroup->x, bolt->x - 20);
    EXPECT_DOUBLE_EQ(g.host().cockerGroup->y, bolt->y - 26);
}

// Markers, touch areas and the round start stand where the layout puts them, drawn through
// whatever group holds them.
TEST_F(G3a3Built, MarkersAndTouchAreasStandInPlace) {
    struct Place {
        const char* name;
        double dx, dy;
    };
    const engine::DisplayObject* main = g.host().gunMain.get();
    for (const Place& p : {Place{"trigger_touch", 151, 54}, Place{"trigger_center", 140, -10},
                           Place{"magazinecatch_touch", 63, 10}, Place{"barrel_center", 10, -58},
                           Place{"boltstop", 138, -37}}) {
        SCOPED_TRACE(p.name);
        const engine::DisplayObject* o = g.part(p.name);
        ASSERT_NE(o, nullptr);
        engine::Point at = gun_test::inLayer(*o, main);
        EXPECT_NEAR(at.x - g.cx(), p.dx, 1e-6);
        EXPECT_NEAR(at.y - g.cy(), p.dy, 1e-6);
    }
    // The trigger answers on its image and on the larger area, both as the trigger.
    for (const char* name : {"trigger", "trigger_touch"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(g.part(name)->onTouch);
        EXPECT_EQ(g.record(name)->id, "trigger");
    }
    for (const char* name : {"magazinecatch", "magazinecatch_touch"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(g.part(name)->onTouch);
        EXPECT_EQ(g.record(name)->id, "magazinecatch");
        EXPECT_EQ(g.record(name)->type, "rotate");
    }
}

// The magazine's first round and the point a round is readied at.
TEST_F(G3a3Built, RoundStartAndReadyPoint) {
    const auto* c = g.mech<host::MagazineColumn>("magazine");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->ammo_start_x - g.cx(), 26);
    EXPECT_DOUBLE_EQ(c->ammo_start_y - g.cy(), -39);
    EXPECT_DOUBLE_EQ(c->ammo_ready_x - g.cx(), 24);
    EXPECT_DOUBLE_EQ(c->ammo_ready_y - g.cy(), -50);
}

// The lever starts on full, and a rebuilt lever starts there again whatever it was moved to.
TEST_F(G3a3Built, SelectorStartsAndRestartsOnFull) {
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 130);
    h.setGunStatus("selectedNo", 1);
    g.part("selector")->rotation = 0;
    g.rebuild("selector");
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 130);
}

// ---- the stock tail ----

// "stock02" and every stock derived from it are restacked once more, the stock image over the
// rest of the gun's front pieces, and label nearer the receiver; any other stock, the default
// included, keeps the list's stacking and the label at 200.
TEST_F(G3a3Built, Stock02AndItsVariantsAreRaisedAgainAndLabelledNearer) {
    auto& h = g.host();
    auto& main = *h.gunMain;
    struct Case {
        std::optional<std::string> stock;
        bool raised;
        double labelX;
    };
    for (const Case& c : {Case{"stock02", true, 160}, Case{"stock03", true, 160},
                          Case{"stock04", false, 200}, Case{std::nullopt, false, 200}}) {
        SCOPED_TRACE(c.stock.value_or("default"));
        h.custom.fit("stock", c.stock);
        EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_y, 0);
        ASSERT_NE(g.part("stock"), nullptr);
        EXPECT_EQ(main.indexOf(g.part("stock")) > main.indexOf(g.part("grip")), c.raised);
        auto before = gun_test::stackingOf(g.objects());
        g.module().globalLayerClean();
        EXPECT_EQ(gun_test::stackingOf(g.objects()), before);
    }
}

}  // namespace

}  // namespace layout_g3a3_test
