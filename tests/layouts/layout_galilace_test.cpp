// The folding-bipod rifles with a dust plate: galilace and galilace32. Their columns at the band
// edges, the first round that keeps its place under a magazine's offsets, the labels that follow
// the fitted stock and hand guard (a missing part read as the default one), the capacity of a
// stored magazine whose part has no record, the dust plate following the bolt, and the catches
// that drop the magazine.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/actions/dust_cover/dust_plate.hpp"
#include "layouts/families/galil/galil.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/magazine_path.hpp"

namespace layout_galilace_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

// Fits a stored magazine of `parts_id` holding `num` rounds and draws the gun with it.
void fitStored(BuiltGun& g, const std::optional<std::string>& parts_id, int num) {
    g.emptyStore();
    g.store().setMagazineInGun(g.id(), g.store().addMagazine(g.id(), parts_id, num));
    g.rebuild("magazine");
}

// ---- magazine column ----

// Each round steps from the one before by the stagger boost, falling from 2 to 1 by round 6, and
// takes the bend of its band: rounds 11 to 21, 22 to 29, and 30 on.
TEST(GalilaceColumn, RoundsStepByTheirBandAtTheBandEdges) {
    struct Row {
        const char* gun;
        int round;
        double dx, dy, ddegree;  // from the round before
    };
    const Row rows[] = {
        {"galilace", 2, -0.1, 10, 0.6},      {"galilace", 3, -0.08, 8, 0.48},
        {"galilace", 10, -0.05, 5, 0.3},     {"galilace", 11, -0.45, 5.5, 0.31},
        {"galilace", 21, -0.45, 5.5, 0.31},  {"galilace", 22, -1.05, 5.6, 0.31},
        {"galilace", 29, -1.05, 5.6, 0.31},  {"galilace", 30, -1.45, 5.01, 0.7},
        {"galilace32", 2, -1.56, 10, 2},     {"galilace32", 3, -1.248, 8, 1.6},
        {"galilace32", 10, -0.78, 5, 1},     {"galilace32", 11, -1.98, 5.5, 1.1},
        {"galilace32", 21, -1.98, 5.5, 1.1}, {"galilace32", 22, -3.38, 5.6, 1.2},
        {"galilace32", 29, -3.38, 5.6, 1.2}, {"galilace32", 30, -2.18, 5.01, 1.4},
    };
    for (const char* gun : {"galilace", "galilace32"}) {
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        fitStored(g, std::string("magazine01"), 10);
        const auto& places = g.host().magazineAmmoPlace;
        ASSERT_GE(places.size(), 30u) << gun;
        for (const Row& r : rows) {
            if (std::string(r.gun) != gun) continue;
            SCOPED_TRACE(std::string(gun) + " round " + std::to_string(r.round));
            const host::AmmoPlace& p = places[size_t(r.round - 1)];
            const host::AmmoPlace& before = places[size_t(r.round - 2)];
            EXPECT_NEAR(p.x - before.x, r.dx, 1e-9);
            EXPECT_NEAR(p.y - before.y, r.dy, 1e-9);
            EXPECT_NEAR(p.rotation - before.rotation, r.ddegree, 1e-9);
        }
    }
}

// The magazine and its whole path move by the item offsets; the first round and the ready round
// stay where they lie in the default magazine. galilace's magazine drops straight down, turned
// nowhere; galilace32's turns 10 degrees past a point just below its start and at its slow point.
TEST(GalilaceMagazine, RoundStartKeepsItsPlaceUnderMagazineOffsets) {
    struct Case {
        const char* gun;
        const char* parts_id;
        double dx, dy;          // the magazine's place
        double startX, startY;  // round 1
        std::optional<double> mediumDegree;
        double slowDegree;
    };
    const Case cases[] = {
        {"galilace", "magazine01", 75, -72, 30, -64, std::nullopt, 0},
        {"galilace", "magazine02", 81, -76, 30, -64, std::nullopt, 0},
        {"galilace32", "magazine01", 77, -85, 30, -73, 10, 10},
        {"galilace32", "magazine02", 81, -79, 30, -73, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.parts_id);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        fitStored(g, std::string(c.parts_id), 5);
        auto& h = g.host();
        const engine::DisplayObject* mag = g.part("magazine");
        ASSERT_NE(mag, nullptr);
        EXPECT_DOUBLE_EQ(mag->x - g.cx(), c.dx);
        EXPECT_DOUBLE_EQ(mag->y - g.cy(), c.dy);
        ASSERT_FALSE(h.magazineAmmoPlace.empty());
        EXPECT_NEAR(h.magazineAmmoPlace[0].x - g.cx(), c.startX, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[0].y - g.cy(), c.startY, 1e-9);
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_NEAR(column->ammo_ready_x - g.cx(), c.startX - 2, 1e-9);
        EXPECT_NEAR(column->ammo_ready_y - g.cy(), c.startY - 5, 1e-9);
        const host::MagazinePath* path = gun_test::expectDropPath(h, *mag);
        ASSERT_NE(path, nullptr);
        EXPECT_DOUBLE_EQ(path->slow_degree, c.slowDegree);
        EXPECT_EQ(path->medium_degree, c.mediumDegree);
        if (c.mediumDegree) {
            EXPECT_DOUBLE_EQ(*path->medium_y - path->start_y, 2);
        }
    }
}

// A stored magazine whose part has no item record (an unknown part, or none named) holds its own
// rounds but is drawn as the gun's default magazine with that magazine's capacity: it never
// keeps the capacity of the magazine drawn before it, and never shows rounds it has no place for.
TEST(GalilaceMagazine, MagazineWithoutARecordTakesTheDefaultMagazinesCapacity) {
    for (const char* gun : {"galilace", "galilace32"}) {
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const int defaultCapacity = int(*g.item(std::string("magazine01"))->max_magazine_num);
        for (const std::optional<std::string>& id :
             {std::optional<std::string>("magazine_unknown"), std::optional<std::string>()}) {
            SCOPED_TRACE(std::string(gun) + " " + id.value_or("no part"));
            fitStored(g, std::string("magazine04"), 10);
            ASSERT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 10);
            fitStored(g, id, 20);
            EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), defaultCapacity);
            EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 20);
            EXPECT_EQ(h.magazineAmmoPlace.size(), size_t(defaultCapacity));
            EXPECT_EQ(h.parts.list("magazine_ammo").size(), size_t(defaultCapacity));
            EXPECT_EQ(g.record("magazine")->parts_id, std::optional<std::string>("magazine01"));
        }
    }
}

// ---- labels ----

// The stock's label stands at 126 for the shorter stocks and their variants, otherwise at 120;
// the hand guard's at -30 for the long hand guard and its variants whatever their offsets, and
// otherwise where the fitted hand guard's offsets leave it (0, 30 less them).
TEST(GalilaceLabels, LabelsFollowTheFittedStockAndHandguard) {
    struct Case {
        const char* category;
        std::optional<std::string> fitted;
        double labelX, labelY;
    };
    const Case cases[] = {
        {"stock", "stock05", 126, -10},  // a variant of "stock03"
        {"stock", "stock02", 126, -10},        {"stock", "stock04", 126, -10},
        {"stock", "stock06", 120, -10},        {"stock", "stock01", 120, -10},  // no such part
        {"stock", std::nullopt, 120, -10},     {"handguard", "handguard04", -30, 30},
        {"handguard", "handguard05", -30, 32},  // a variant, moved up by 2
        {"handguard", "handguard02", -4, 28},  {"handguard", std::nullopt, 0, 30},
    };
    for (const char* gun : {"galilace", "galilace32"}) {
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gun) + " " + c.category + " " + c.fitted.value_or("default"));
            h.custom.fit(c.category, c.fitted);
            EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
            EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_y, c.labelY);
        }
    }
}

TEST(GalilaceLabels, MissingStockOrHandguardReadsAsTheDefaultPart) {
    BuiltGun g("galilace");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("stock", std::string("stock03"));
    h.custom.fit("handguard", std::string("handguard04"));
    ASSERT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, 126);
    ASSERT_DOUBLE_EQ(h.partsInfo["handguard"].custom_offset_x, -30);
    for (const char* category : {"stock", "handguard"}) h.parts.removeOwned(category);
    ASSERT_FALSE(h.parts.has("stock"));
    g.module().globalLayerClean();
    EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, 120);
    EXPECT_DOUBLE_EQ(h.partsInfo["handguard"].custom_offset_x, 0);
    EXPECT_DOUBLE_EQ(h.partsInfo["handguard"].custom_offset_y, 30);
}

// ---- dust plate ----

// Closed with the bolt home, opening frame by frame as it runs back until the case can leave at
// the extract stop, open from there to the end of the stroke.
TEST(GalilaceDustPlate, FrameRuleOpensThePlateByTheExtractStop) {
    host::BoltTravel t;
    t.start_x = 100;
    t.extract_x = 170;
    t.end_x = 230;
    struct Row {
        double boltX;
        int frame;
    };
    for (const Row& r :
         {Row{-5, 1}, Row{0, 1}, Row{1, 2}, Row{35, 21}, Row{69, 39}, Row{70, 40}, Row{130, 40}}) {
        SCOPED_TRACE(r.boltX);
        EXPECT_EQ(host::DustPlateAction::frameFor(t, r.boltX, 40), r.frame);
    }
    // Without an extract stop the plate opens over the whole stroke.
    t.extract_x = 0;
    EXPECT_EQ(host::DustPlateAction::frameFor(t, 65, 40), 21);
    EXPECT_EQ(host::DustPlateAction::frameFor(t, 130, 40), 40);
}

TEST(GalilaceDustPlate, PlateFollowsTheBoltAndAPlateFittedAnewStandsWithIt) {
    for (const char* gun : {"galilace", "galilace32"}) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        auto* plate = dynamic_cast<engine::Sprite*>(g.part("dustplate"));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->length(), 40);
        EXPECT_FALSE(plate->onTouch);
        EXPECT_EQ(g.frame("dustplate"), 1);
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_NE(t, nullptr);

        g.down(0, "cockhandle");
        g.move(0, 35, 0);
        EXPECT_NEAR(g.status("boltX").number(), 35, 1e-6);
        EXPECT_EQ(g.frame("dustplate"), 21);
        g.move(0, 200, 0);
        EXPECT_NEAR(g.status("boltX").number(), t->end_x - t->start_x, 1e-6);
        EXPECT_EQ(g.frame("dustplate"), 40);
        // Fitted anew with the bolt held back, the plate is drawn open at once.
        g.h().custom.fit("dustplate", std::string("dustplate02"));
        g.wait(20);
        EXPECT_EQ(g.frame("dustplate"), 40);
        g.up(0);
        g.wait(400);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.frame("dustplate"), 1);
    }
}

// ---- catches ----

// galilace's button is drawn a touch smaller while held in and lets the magazine drop; the next
// press brings one. galilace32's catch turns on its pivot and drops it too.
TEST(GalilaceCatch, PushCatchHeldInDropsTheMagazine) {
    GunInHand g("galilace");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* button = g.part("magazinecatch");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(host::findRecord(button)->type, "push");
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    g.down(0, "magazinecatch");
    g.wait(50);
    EXPECT_DOUBLE_EQ(button->xScale, 0.99);
    EXPECT_DOUBLE_EQ(button->yScale, 0.99);
    g.up(0);
    g.wait(600);
    EXPECT_DOUBLE_EQ(button->xScale, 1);
    EXPECT_DOUBLE_EQ(button->yScale, 1);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
    EXPECT_FALSE(g.h().magazineGroup->isVisible);
    g.tap("magazinecatch");
    g.wait(600);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
}

TEST(GalilaceCatch, TurningCatchOfGalilace32LiesUnderTheGripAndDropsTheMagazine) {
    struct Case {
        const char* gun;
        const char* type;
        bool catchOverGrip;
    };
    for (const Case& c : {Case{"galilace", "push", true}, Case{"galilace32", "rotate", false}}) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* catchPart = g.part("magazinecatch");
        engine::DisplayObject* grip = g.part("grip");
        ASSERT_TRUE(catchPart && grip);
        EXPECT_EQ(host::findRecord(catchPart)->type, c.type);
        const auto& main = *g.h().gunMain;
        EXPECT_EQ(main.indexOf(catchPart) > main.indexOf(grip), c.catchOverGrip);
        g.tap("magazinecatch");
        g.wait(600);
        EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
    }
}

// ---- cases ----

// galilace throws its cases behind the gun, from smaller sheets on galilace32; galilar in front.
TEST(GalilaceCases, CasesFlyBehindTheGun) {
    struct Case {
        const char* gun;
        bool behind;
        double caseWidth;
    };
    for (const Case& c :
         {Case{"galilace", true, 100}, Case{"galilace32", true, 87}, Case{"galilar", false, 100}}) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        ASSERT_GT(h.extractAmmoGroup.size(), 1u);
        const engine::Group* holder = h.extractAmmoGroup[1]->parent();
        EXPECT_EQ(holder, c.behind ? h.gunFar.get() : h.gunNear.get());
        const engine::DisplayObject* round = h.parts.item("extract_ammo", 1);
        ASSERT_NE(round, nullptr);
        EXPECT_DOUBLE_EQ(round->width(), c.caseWidth);
    }
}

}  // namespace

}  // namespace layout_galilace_test
