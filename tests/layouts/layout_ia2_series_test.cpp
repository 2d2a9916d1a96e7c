// The rifles of the ia2 series side by side, one row per gun: the thrown cases' scales, the
// round column's straight run, the catch's angles, the bolt stop and where the bolt and what
// rides it stand, and the whole gun's placing. A member adds its rows here; a gun not yet
// registered is passed over.
#include <gtest/gtest.h>

#include <string>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_ia2_series_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;

const char* const kSeries[] = {"ia2", "ia2762ass", "ia2762car"};

TEST(Ia2Series, EveryMemberIsOfTheSeries) {
    for (const char* gun : kSeries) {
        SCOPED_TRACE(gun);
        const auto* g = layouts::findGun(gun);
        if (!g) continue;
        EXPECT_EQ(g->family, "ia2_series");
    }
    ASSERT_NE(layouts::findGun("ia2"), nullptr);
}

// Every thrown case starts at its gun's scale and shrinks to its end scale, a little
// see-through, on a light body.
TEST(Ia2Series, ThrownCasesTakeTheGunsScales) {
    struct Case {
        const char* gun;
        double start, end;
    };
    const Case cases[] = {{"ia2", 0.8, 0.4}, {"ia2762ass", 1, 0.7}, {"ia2762car", 1, 0.7}};
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto& thrown = g.host().extractAmmoGroup;
        ASSERT_GT(thrown.size(), 1u);
        for (size_t i = 1; i < thrown.size(); ++i) {
            SCOPED_TRACE(i);
            const auto* k = host::recordOf<host::Cartridge>(thrown[i].get());
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->startXscale, c.start);
            EXPECT_EQ(k->startYscale, c.start);
            EXPECT_EQ(k->endXscale, c.end);
            EXPECT_EQ(k->endYscale, c.end);
            EXPECT_DOUBLE_EQ(thrown[i]->xScale, c.start);
            EXPECT_DOUBLE_EQ(thrown[i]->alpha, 0.7);
        }
        EXPECT_EQ(g.module().layout().cartridges.caseDensity, 5);
    }
}

// Up to round 14 the columns of the three guns step alike (the stagger settling to the plain
// 5.5); past it ia2's bends and the 7.62 guns' column runs straight down at angle 0.
TEST(Ia2Series, ColumnsRunStraightWhereTheyDoNotBend) {
    struct Case {
        const char* gun;
        bool bends;
    };
    const Case cases[] = {{"ia2", true}, {"ia2762ass", false}, {"ia2762car", false}};
    const double steps[] = {14.3, 11.44, 9.152, 7.3216, 5.85728};
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto& p = g.host().magazineAmmoPlace;
        ASSERT_GE(p.size(), 15u);
        for (size_t i = 1; i < p.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const double step = i <= 5 ? steps[i - 1] : 5.5;
            EXPECT_NEAR(p[i].y - p[i - 1].y, step, 1e-9);
            if (!c.bends || i + 1 < 15) {
                EXPECT_NEAR(p[i].x, p[0].x, 1e-9);
                EXPECT_NEAR(p[i].rotation, 0, 1e-9);
            }
        }
    }
}

// The catch turns about its pivot and lets the magazine go at its release angle, one short of
// its end; the bolt stop rests where the gun puts it, engaged 1 and pushed 4 below its rest.
TEST(Ia2Series, CatchAnglesAndBoltStop) {
    struct Case {
        const char* gun;
        double release, end;
        bool imageLess;
        double stopX, stopY, hintX, hintY;
    };
    const Case cases[] = {{"ia2", 5, 6, true, 116, -9, -230, -80},
                          {"ia2762ass", 9, 10, false, -8, -17, 0, 0},
                          {"ia2762car", 9, 10, false, -8, -17, 0, 0}};
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* catchRec = g.record("magazinecatch");
        ASSERT_NE(catchRec, nullptr);
        EXPECT_EQ(catchRec->type, std::optional<std::string>("rotate"));
        const auto* turn = g.mech<host::MagazineCatch>("magazinecatch");
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(turn->start_degree, 0);
        EXPECT_EQ(turn->release_degree, c.release);
        EXPECT_EQ(turn->end_degree, c.end);

        const engine::DisplayObject* stop = g.part("boltstop");
        expectAt(stop, g, {c.stopX, c.stopY});
        EXPECT_EQ(g.record("boltstop")->type, std::optional<std::string>("pushdown"));
        if (c.imageLess) {
            EXPECT_EQ(stop->width(), 1);
            EXPECT_EQ(stop->height(), 1);
        }
        const auto* s = g.mech<host::BoltStop>("boltstop");
        ASSERT_TRUE(s && s->start_y && s->enabled_y && s->end_y);
        EXPECT_DOUBLE_EQ(*s->start_y, stop->y);
        EXPECT_DOUBLE_EQ(*s->enabled_y, stop->y + 1);
        EXPECT_DOUBLE_EQ(*s->end_y, stop->y + 4);
        const auto& info = g.host().partsInfo.at("boltstop");
        EXPECT_EQ(info.hint_offset_x, c.hintX);
        EXPECT_EQ(info.hint_offset_y, c.hintY);
    }
}

// The handle area rides the bolt 70 ahead of it and 2 below, the cocker stands on the bolt
// unlinked, its group 120 behind and 49 below; on the 7.62 guns all of them stand 28 further
// forward while the barrel's marker stays at 150 ahead of the centre.
TEST(Ia2Series, BoltAndWhatRidesIt) {
    struct Case {
        const char* gun;
        double boltX;
    };
    const Case cases[] = {{"ia2", -50}, {"ia2762ass", -78}, {"ia2762car", -78}};
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        expectAt(g.part("bolt"), g, {c.boltX, -97});
        const engine::DisplayObject* handle = g.part("cockhandle");
        expectAt(handle, g, {c.boltX - 70, -95});
        EXPECT_EQ(handle->width(), 60);
        EXPECT_EQ(handle->height(), 60);
        const auto* h = g.record("cockhandle");
        EXPECT_EQ(h->type, std::optional<std::string>("fixed"));
        EXPECT_EQ(h->offset_x, std::optional<double>(-70));
        EXPECT_EQ(h->offset_y, std::optional<double>(2));
        const auto* link = g.mech<host::CockerLink>("cocker");
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->is_boltlink);
        EXPECT_FALSE(link->is_bolthook);
        const engine::Group& cockerGroup = *g.host().cockerGroup;
        EXPECT_NEAR(cockerGroup.x, g.cx() + c.boltX + 120, 1e-9);
        EXPECT_NEAR(cockerGroup.y, g.cy() - 97 + 49, 1e-9);
        expectAt(g.part("barrel_center"), g, {-150, -83});
    }
}

// The whole gun hangs 62 % across and 48 % down its bounds and stands with their middle on the
// screen's: a gun 1000 by 400 stands 120 right of and 8 above the centre.
TEST(Ia2Series, WholeGunStandsOnTheScreensMiddle) {
    for (const char* gun : kSeries) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& gg = *g.host().gunGlobal;
        EXPECT_EQ(gg.anchorX, 0.62);
        EXPECT_EQ(gg.anchorY, 0.48);
        const auto* rec = host::findRecord(&gg);
        ASSERT_TRUE(rec && rec->org_x && rec->org_y);
        EXPECT_NEAR(*rec->org_x, g.cx() + gg.width() * 0.12, 1e-6);
        EXPECT_NEAR(*rec->org_y, g.cy() - gg.height() * 0.02, 1e-6);
    }
}

}  // namespace

}  // namespace layout_ia2_series_test
