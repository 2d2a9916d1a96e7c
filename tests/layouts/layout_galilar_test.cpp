// The folding-bipod rifle template: its curved magazine column, the round start that stays put
// under a magazine's offsets, the labels that follow the fitted stock and hand guard (also when
// a part is missing), the flip sights built turned, the bipod that is drawn whatever its record,
// and its legs dragged about their pivot.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "layouts/families/galil/galil.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/magazine_path.hpp"

namespace layout_galilar_test {

namespace {

using gun_test::BuiltGun;

// ---- magazine column ----

// The 35-round column from round 1: the stagger boost falls from 2 to 1 by round 6, and the
// column bends further at rounds 11, 22 and 30.
TEST(GalilarColumn, ThirtyFiveRoundsLieOnTheWorkedColumn) {
    const std::vector<column_test::Place> worked = {{1, 0, 0, 0},
                                                    {2, -0.6, 10, 1.2},
                                                    {3, -1.08, 18, 2.16},
                                                    {4, -1.464, 24.4, 2.928},
                                                    {5, -1.7712, 29.52, 3.5424},
                                                    {6, -2.0712, 34.52, 4.1424},
                                                    {10, -3.2712, 54.52, 6.5424},
                                                    {11, -4.1712, 60.02, 7.1524},
                                                    {21, -13.1712, 115.02, 13.2524},
                                                    {22, -14.6712, 120.62, 13.8624},
                                                    {29, -25.1712, 159.82, 18.1324},
                                                    {30, -26.8712, 164.83, 19.1324},
                                                    {35, -35.3712, 189.88, 24.1324}};
    const host::MagazineColumn column = layouts::galilar().magazine.column;
    auto places = layouts::columnPlaces(column, 35);
    ASSERT_EQ(places.size(), 35u);
    column_test::expectPlaces(column_test::fromFirst(places), worked, 1e-4);
    // A shorter magazine is the same column cut short: the last bend never comes.
    column_test::expectCutShort(layouts::columnPlaces(column, 25), places, 25);
}

class GalilarBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"galilar"};
};

// The magazine hangs by its top right corner and its item offsets move it and its path, while
// the first round stays where it lies in the default magazine.
TEST_F(GalilarBuilt, RoundStartKeepsItsPlaceUnderMagazineOffsets) {
    struct Case {
        const char* parts_id;
        double dx, dy;  // the magazine's place
        size_t capacity;
    };
    for (const Case& c : {Case{"magazine01", 114, -84, 35}, Case{"magazine02", 124, -89, 25}}) {
        SCOPED_TRACE(c.parts_id);
        auto& h = g.host();
        g.emptyStore();
        g.store().addMagazine(g.id(), std::string(c.parts_id), 20);
        g.rebuild("magazine");
        const engine::DisplayObject* mag = g.part("magazine");
        ASSERT_NE(mag, nullptr);
        EXPECT_DOUBLE_EQ(mag->x - g.cx(), c.dx);
        EXPECT_DOUBLE_EQ(mag->y - g.cy(), c.dy);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 20);
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), int(c.capacity));
        ASSERT_EQ(h.magazineAmmoPlace.size(), c.capacity);
        EXPECT_NEAR(h.magazineAmmoPlace[0].x - g.cx(), 64, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[0].y - g.cy(), -74, 1e-9);
        EXPECT_NE(gun_test::expectDropPath(h, *mag), nullptr);
    }
}

// ---- labels ----

// The stock's label stands nearer the receiver for the shorter stocks and their variants, the
// hand guard's for the long hand guard and its variants; anything else, an unknown part or a
// missing one, keeps the built-in offsets.
TEST_F(GalilarBuilt, LabelsFollowTheFittedStockAndHandguard) {
    auto& h = g.host();
    struct Case {
        const char* category;
        std::optional<std::string> fitted;
        double labelX;
    };
    const Case cases[] = {
        {"stock", "stock05", 126},  // a variant of "stock03"
        {"stock", "stock02", 126},         {"stock", "stock04", 126},
        {"stock", "stock01", 420},         {"stock", std::nullopt, 420},
        {"handguard", "handguard04", -30}, {"handguard", "handguard05", -30},
        {"handguard", "handguard02", 30},  {"handguard", std::nullopt, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.fitted.value_or("default"));
        h.custom.fit(c.category, c.fitted);
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
    }
}

TEST_F(GalilarBuilt, MissingStockOrHandguardReadsAsTheDefaultPart) {
    auto& h = g.host();
    h.custom.fit("stock", std::string("stock03"));
    h.custom.fit("handguard", std::string("handguard04"));
    ASSERT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, 126);
    for (const char* category : {"stock", "handguard"}) h.parts.removeOwned(category);
    ASSERT_FALSE(h.parts.has("stock"));
    g.module().globalLayerClean();
    EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, 420);
    EXPECT_DOUBLE_EQ(h.partsInfo["handguard"].custom_offset_x, 30);
}

// ---- accessory slots ----

// A slot 100 wide and 40 high hung by (0.5, 0.25) measures its margins from that point; a sight
// fitted on the side rail gets the margins of its own group.
TEST_F(GalilarBuilt, SlotMarginsAreMeasuredFromTheSlotsAnchor) {
    const layouts::Margins m = layouts::marginsOf(100, 40, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(m.top, 10);
    EXPECT_DOUBLE_EQ(m.bottom, 30);
    EXPECT_DOUBLE_EQ(m.left, 50);
    EXPECT_DOUBLE_EQ(m.right, 50);
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory01"));
    ASSERT_TRUE(h.parts.has("accessory1"));
    const engine::Group& group = *h.mountGroup[1];
    const auto* slot = host::findRecord(&group)->as<host::SlotRecord>();
    ASSERT_NE(slot, nullptr);
    const engine::Bounds b = group.childrenBounds();
    EXPECT_NEAR(slot->margin_top, b.height() * group.anchorY, 1e-9);
    EXPECT_NEAR(slot->margin_top + slot->margin_bottom, b.height(), 1e-9);
    EXPECT_NEAR(slot->margin_left + slot->margin_right, b.width(), 1e-9);
}

// ---- galilsr ----

// The fore-end parts stand further back on galilsr, the barrel and its fire point do not, and
// a moved part's item offsets count from its new place.
TEST(Galilsr, ForeEndPartsStandFurtherBack) {
    BuiltGun g("galilsr");
    ASSERT_TRUE(g.loaded());
    struct Place {
        const char* name;
        double dx, dy;
    };
    for (const Place& p : {Place{"gastube", -142, -115}, Place{"frontsight", -297, -144},
                           Place{"gasblock", -305, -107}, Place{"barrel", 11, -83}}) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(g.part(p.name), nullptr);
        EXPECT_DOUBLE_EQ(g.part(p.name)->x - g.cx(), p.dx);
        EXPECT_DOUBLE_EQ(g.part(p.name)->y - g.cy(), p.dy);
    }
    BuiltGun ar("galilar");
    ASSERT_TRUE(ar.loaded());
    const auto* points = g.mech<host::BarrelPoints>("barrel");
    const auto* arPoints = ar.mech<host::BarrelPoints>("barrel");
    ASSERT_TRUE(points && arPoints);
    EXPECT_DOUBLE_EQ(points->firepoint_x, arPoints->firepoint_x);
    EXPECT_DOUBLE_EQ(points->insert_x, arPoints->insert_x);
    EXPECT_EQ(g.host().partsInfo["boltstop"].name_en, "Bolt stop");
    g.host().custom.fit("gastube", std::string("gastube02"));
    EXPECT_DOUBLE_EQ(g.part("gastube")->x - g.cx(), -132);
}

// ---- sights and bipod ----

TEST_F(GalilarBuilt, FlipSightsAreBuiltTurnedToTheirStart) {
    struct Case {
        const char* name;
        const char* type;
        double rotation;
    };
    for (const Case& c :
         {Case{"frontsight", "rotation_right180", 180}, Case{"rearsight", "rotation_right", 90}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(g.part(c.name), nullptr);
        EXPECT_EQ(g.record(c.name)->type, c.type);
        EXPECT_DOUBLE_EQ(g.part(c.name)->rotation, c.rotation);
        EXPECT_TRUE(g.part(c.name)->onTouch);
    }
}

// A tap turns the front sight half a turn from its start, and the next one back.
TEST(GalilarSights, ATapTurnsTheFrontSightHalfATurnAndBack) {
    app::GunSession s;
    ASSERT_TRUE(s.load("galilar"));
    engine::DisplayObject* sight = s.host()->parts.get("frontsight");
    ASSERT_NE(sight, nullptr);
    auto tap = [&] {
        const engine::Bounds b = sight->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        s.stage().touches().dispatch(engine::TouchPhase::Began, 0, x, y);
        s.stage().touches().dispatch(engine::TouchPhase::Ended, 0, x, y);
        s.advance(1000);
    };
    tap();
    EXPECT_NEAR(std::fmod(sight->rotation, 360), 0, 1e-6);
    tap();
    EXPECT_NEAR(sight->rotation, 180, 1e-6);
}

// The bipod is part of the gun: a bipod whose part has no record is still drawn with its legs,
// folded, about the near leg's pivot.
TEST_F(GalilarBuilt, BipodIsDrawnFoldedWithOrWithoutARecord) {
    for (const std::optional<std::string>& id :
         {std::optional<std::string>{}, std::optional<std::string>{"bipod_unknown"}}) {
        SCOPED_TRACE(id.value_or("default"));
        g.rebuild("bipod", [&](host::Request& r) { r.parts_id = id; });
        for (const char* name :
             {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2", "bipod_spring"}) {
            SCOPED_TRACE(name);
            const engine::DisplayObject* o = g.part(name);
            ASSERT_NE(o, nullptr);
            EXPECT_DOUBLE_EQ(o->rotation, 0);
        }
        const engine::DisplayObject* foot = g.part("bipod_foot");
        EXPECT_DOUBLE_EQ(foot->x - g.cx(), -373);
        EXPECT_DOUBLE_EQ(foot->y - g.cy(), -44);
        EXPECT_TRUE(foot->onTouch);
        EXPECT_TRUE(g.part("bipod_foot2")->onTouch);
        EXPECT_FALSE(g.part("bipod_foot_far")->onTouch);
    }
}

// The legs follow a finger dragged about their pivot, the far legs and spring with them; let
// go, they spring to the nearer end, with the sound of where they end up. A touch that hardly
// moves is a tap.
TEST(GalilarBipod, DraggedLegsFollowTheFingerAndSettleAtTheNearerEnd) {
    struct Case {
        const char* name;
        bool startOpen;
        double toDegree;  // where the finger ends, about the pivot
        bool letGo;
        double degree;  // the legs once settled
        std::optional<std::string> sound;
    };
    const Case cases[] = {
        {"held half way", false, 45, false, 45, std::nullopt},
        {"let go short of half", false, 30, true, 0, std::nullopt},
        {"let go past half", false, 60, true, 90, "bipod_open"},
        {"swung right down", false, 120, false, 90, "bipod_ready"},
        {"folded up from open", true, 20, true, 0, "bipod_close"},
        {"a touch that hardly moves is a tap", false, 2, true, 90, "bipod_open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::GunSession s;
        ASSERT_TRUE(s.load("galilar"));
        host::Host& h = *s.host();
        engine::DisplayObject* foot = h.parts.get("bipod_foot");
        ASSERT_NE(foot, nullptr);
        const engine::Point pivot = foot->parent()->localToContent({foot->x, foot->y});
        auto at = [&](double degree) {
            const double r = degree * 3.14159265358979323846 / 180;
            return engine::Point{pivot.x + 60 * std::cos(r), pivot.y + 60 * std::sin(r)};
        };
        auto& touches = s.stage().touches();
        const double from = c.startOpen ? 90 : 0;
        if (c.startOpen) {
            touches.dispatch(engine::TouchPhase::Began, 0, at(0).x, at(0).y);
            touches.dispatch(engine::TouchPhase::Ended, 0, at(0).x, at(0).y);
            s.advance(1000);
            ASSERT_DOUBLE_EQ(foot->rotation, 90);
            h.gunStatus.set("bipodSound", host::Value{});
        }
        touches.dispatch(engine::TouchPhase::Began, 0, at(from).x, at(from).y);
        const double step = (c.toDegree - from) / 4;
        for (int i = 1; i <= 4; ++i) {
            engine::Point p = at(from + step * i);
            touches.dispatch(engine::TouchPhase::Moved, 0, p.x, p.y);
        }
        if (c.letGo) {
            engine::Point p = at(c.toDegree);
            touches.dispatch(engine::TouchPhase::Ended, 0, p.x, p.y);
            s.advance(1000);
        }
        for (const char* name : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"})
            EXPECT_NEAR(h.parts.get(name)->rotation, c.degree, 1e-6) << name;
        EXPECT_EQ(h.gunStatus.get("isBipodOpen").isTrue(), c.degree >= 90);
        const host::Value sound = h.gunStatus.get("bipodSound");
        if (c.sound)
            EXPECT_EQ(sound.text(), *c.sound);
        else
            EXPECT_TRUE(sound.isNil()) << sound.text();
    }
}

}  // namespace

}  // namespace layout_galilar_test
