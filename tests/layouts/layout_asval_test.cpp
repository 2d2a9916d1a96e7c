// The suppressed push-selector rifle: its twice-bent magazine column and the path that rocks the
// magazine out, the bolt and the parts placed from it, the suppressor's pivot and fire point,
// the lower receiver's near image and its shadow, the leaf rear sight's steps, the labels that
// follow the fitted stock and mounter, and the start state of the two-mode selector and the
// safety lever.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/leaf_rear_sight_walk.hpp"

namespace layout_asval_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

// ---- magazine column ----

// The column from round 1: the stagger boost falls from 2.6 to 1 by round 7, and the column
// bends further at rounds 11 and 21; a 20-round part never reaches the second bend, a 10-round
// one not even the first.
TEST(AsvalColumn, RoundsLieOnTheWorkedColumn) {
    const std::vector<column_test::Place> worked = {{1, 0, 0, 0},
                                                    {2, -2.86, 15.6, 2.34},
                                                    {3, -5.148, 28.08, 4.212},
                                                    {4, -6.9784, 38.064, 5.7096},
                                                    {5, -8.4427, 46.0512, 6.9077},
                                                    {6, -9.6142, 52.441, 7.8661},
                                                    {7, -10.7142, 58.441, 8.7661},
                                                    {10, -14.0142, 76.441, 11.4661},
                                                    {11, -15.5142, 82.441, 12.3661},
                                                    {20, -29.0142, 136.441, 20.4661},
                                                    {21, -31.3142, 142.441, 21.3661},
                                                    {30, -52.0142, 196.441, 29.4661}};
    const host::MagazineColumn column = layouts::asval().magazine.column;
    auto places = layouts::columnPlaces(column, 30);
    ASSERT_EQ(places.size(), 30u);
    const auto fromFirst = column_test::fromFirst(places);
    column_test::expectPlaces(fromFirst, worked, 1e-4);
    // Once the boost has died away: the plain step, then each bend added to it.
    column_test::expectSteps(
        fromFirst, {{8, 10, -1.1, 6, 0.9}, {11, 20, -1.5, 6, 0.9}, {21, 30, -2.3, 6, 0.9}});
    for (size_t capacity : {10u, 20u})
        column_test::expectCutShort(layouts::columnPlaces(column, capacity), places, capacity);
}

class AsvalBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"asval"};
};

// The magazine hangs by its top right corner at one place whatever magazine part is stored (the
// item's offsets never move it), round 1 at CX + 12, CY - 83; it rocks forward to CX + 89 on its
// way out and ends 100 left of and 600 below its seat.
TEST_F(AsvalBuilt, MagazineStandsStillAndRocksOutOnItsPath) {
    struct Case {
        const char* parts_id;
        size_t capacity;
    };
    for (const Case& c : {Case{"magazine01", 30}, Case{"magazine02", 20}, Case{"magazine03", 10}}) {
        SCOPED_TRACE(c.parts_id);
        auto& h = g.host();
        g.emptyStore();
        g.store().addMagazine(g.id(), std::string(c.parts_id), 8);
        g.rebuild("magazine");
        const engine::DisplayObject* mag = g.part("magazine");
        ASSERT_NE(mag, nullptr);
        EXPECT_DOUBLE_EQ(mag->x - g.cx(), 79);
        EXPECT_DOUBLE_EQ(mag->y - g.cy(), -94);
        EXPECT_DOUBLE_EQ(mag->anchorX, 1);
        EXPECT_DOUBLE_EQ(mag->anchorY, 0);
        EXPECT_DOUBLE_EQ(h.magazineGroup->anchorX, 1);
        EXPECT_DOUBLE_EQ(h.magazineGroup->anchorY, 0);
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), int(c.capacity));
        ASSERT_EQ(h.magazineAmmoPlace.size(), c.capacity);
        EXPECT_NEAR(h.magazineAmmoPlace[0].x - g.cx(), 12, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[0].y - g.cy(), -83, 1e-9);
        const auto* col = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(col, nullptr);
        EXPECT_DOUBLE_EQ(col->ammo_ready_x - g.cx(), 10);
        EXPECT_DOUBLE_EQ(col->ammo_ready_y - g.cy(), -88);

        const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
        ASSERT_NE(path, nullptr);
        ASSERT_TRUE(path->medium_x && path->medium_y && path->medium_degree);
        struct Point {
            const char* name;
            double x, y, degree;
        };
        const Point points[] = {{"start", path->start_x, path->start_y, path->start_degree},
                                {"medium", *path->medium_x, *path->medium_y, *path->medium_degree},
                                {"slow", path->slow_x, path->slow_y, path->slow_degree},
                                {"end", path->end_x, path->end_y, path->end_degree}};
        const Point worked[] = {{"start", 79, -94, 0},
                                {"medium", 89, -92, 13},
                                {"slow", 89, -82, 10},
                                {"end", -21, 506, 0}};
        for (size_t i = 0; i < std::size(points); ++i) {
            SCOPED_TRACE(points[i].name);
            EXPECT_NEAR(points[i].x - g.cx(), worked[i].x, 1e-9);
            EXPECT_NEAR(points[i].y - g.cy(), worked[i].y, 1e-9);
            EXPECT_DOUBLE_EQ(points[i].degree, worked[i].degree);
        }
        EXPECT_DOUBLE_EQ(path->slow_per, 0.98);
    }
}

// ---- bolt group ----

// The bolt's stops lie behind its closed place; the cocker, its group and the charging handle
// are placed from the bolt; the trigger group stands on its marker.
TEST_F(AsvalBuilt, BoltStationsAndThePartsPlacedFromTheBolt) {
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    const engine::DisplayObject* bolt = g.part("bolt");
    EXPECT_DOUBLE_EQ(bolt->x - g.cx(), -31);
    EXPECT_DOUBLE_EQ(bolt->y - g.cy(), -106);
    struct Station {
        const char* name;
        double value, dx;
    };
    const Station stations[] = {{"start_x", t->start_x, -31},
                                {"lock_x", t->lock_x, -29},
                                {"cock_start_x", t->cock_start_x, -31},
                                {"cock_end_x", t->cock_end_x, 19},
                                {"barrel_start_x", t->barrel_start_x, -31},
                                {"barrel_end_x", t->barrel_end_x, -31},
                                {"sound_x", t->sound_x, 29},
                                {"safety_x", t->safety_x, 47},
                                {"extract_x", t->extract_x, 64},
                                {"stop_x", t->stop_x, 69},
                                {"insert_x", t->insert_x, 87},
                                {"end_x", t->end_x, 89},
                                {"jammed_x", t->jammed_x, -1}};
    for (const Station& s : stations) EXPECT_DOUBLE_EQ(s.value - g.cx(), s.dx) << s.name;
    EXPECT_DOUBLE_EQ(t->close_speed, 66);
    EXPECT_DOUBLE_EQ(t->move_extract_time, 10);
    EXPECT_DOUBLE_EQ(t->physics_force_x, 240);
    EXPECT_DOUBLE_EQ(t->physics_force_y, -90);
    EXPECT_DOUBLE_EQ(t->barrel_action_per, 0);

    struct Placed {
        const char* name;
        double x, y;
    };
    auto& h = g.host();
    const engine::DisplayObject* cocker = g.part("cocker");
    const engine::DisplayObject* handle = g.part("cockhandle");
    const engine::DisplayObject* marker = g.part("trigger_center");
    const engine::DisplayObject* center = g.part("barrel_center");
    ASSERT_TRUE(cocker && handle && marker && center);
    const Placed placed[] = {
        {"cocker", cocker->x, cocker->y},
        {"cockerGroup", h.cockerGroup->x, h.cockerGroup->y},
        {"cockhandle", handle->x, handle->y},
        {"trigger_center", marker->x, marker->y},
        {"triggerGroup", h.triggerGroup->x, h.triggerGroup->y},
        {"triggerShadowGroup", h.triggerShadowGroup->x, h.triggerShadowGroup->y},
        {"barrel_center", center->x, center->y},
        {"barrelGroup", h.barrelGroup->x, h.barrelGroup->y},
        {"barrelShadowGroup", h.barrelShadowGroup->x, h.barrelShadowGroup->y}};
    const Placed expected[] = {{"cocker", -15, -101},
                               {"cockerGroup", 1, -101},
                               {"cockhandle", -23, -100},
                               {"trigger_center", 116, -78},
                               {"triggerGroup", 116, -78},
                               {"triggerShadowGroup", 116, -78},
                               {"barrel_center", -151, -109},
                               {"barrelGroup", -151, -109},
                               {"barrelShadowGroup", -151, -109}};
    for (size_t i = 0; i < std::size(placed); ++i) {
        SCOPED_TRACE(placed[i].name);
        EXPECT_DOUBLE_EQ(placed[i].x - g.cx(), expected[i].x);
        EXPECT_DOUBLE_EQ(placed[i].y - g.cy(), expected[i].y);
    }
    EXPECT_DOUBLE_EQ(h.triggerGroup->rotation, 0);
    const auto* trigger = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    ASSERT_NE(trigger, nullptr);
    EXPECT_DOUBLE_EQ(trigger->fire_degree, -14);
    EXPECT_DOUBLE_EQ(trigger->end_degree, -16);
}

// ---- suppressor ----

// The suppressor pivots on its breech end and carries no rail; its fire point is CX - 480,
// CY - 98, with the larger open flash and the smaller suppressed one; the fixed cap on its
// front end meets the suppressor's front end and takes no item height.
TEST_F(AsvalBuilt, SuppressorHangsFromItsBreechWithTheCapOnItsFront) {
    const engine::DisplayObject* barrel = g.part("barrel");
    const engine::DisplayObject* muzzle = g.part("muzzle");
    ASSERT_TRUE(barrel && muzzle);
    const auto* p = g.mech<host::BarrelPoints>("barrel");
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->insert_x - g.cx(), -80);
    EXPECT_DOUBLE_EQ(p->insert_y - g.cy(), -95);
    EXPECT_DOUBLE_EQ(p->firepoint_x - g.cx(), -480);
    EXPECT_DOUBLE_EQ(p->firepoint_y - g.cy(), -98);
    EXPECT_DOUBLE_EQ(p->fire_scale, 1.4);
    EXPECT_DOUBLE_EQ(p->fire_suppress_scale, 0.1);
    EXPECT_FALSE(g.record("barrel")->rails);
    EXPECT_EQ(g.host().partsInfo["barrel"].name_en, "Suppressor");
    EXPECT_FALSE(g.host().partsInfo["muzzle"].is_custom);
    // In the group's own frame, laid out about the marker at the barrel's place.
    EXPECT_DOUBLE_EQ(muzzle->x, barrel->x - barrel->width());
    EXPECT_DOUBLE_EQ(muzzle->y - barrel->y, -95 - -109);
    // A cap whose item would lift it keeps its height; its x offset moves it along.
    g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle02"; });
    muzzle = g.part("muzzle");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_DOUBLE_EQ(muzzle->x, barrel->x - barrel->width() - 3);
    EXPECT_DOUBLE_EQ(muzzle->y - barrel->y, -95 - -109);
}

// ---- lower receiver ----

// The near image stands 80 left of and 56 above the lower receiver, its own shadow picture 3
// below it in the parts layer, and each colour pattern of the receiver comes with one of the
// near image, in that order; the restack lifts the near image over the magwell and the grip.
TEST_F(AsvalBuilt, LowerReceiverNearImageAndItsShadow) {
    g.rebuild("receiverlower", [](host::Request& r) {
        r.parts_id = "receiverlower02";
        r.pattern_id = "02";
        r.is_changeable = true;
    });
    auto& h = g.host();
    const engine::DisplayObject* lower = g.part("receiverlower");
    const engine::DisplayObject* near = g.part("receiverlower_near");
    const engine::DisplayObject* shadow = g.part("receiverlower_near_shadow");
    ASSERT_TRUE(lower && near && shadow);
    EXPECT_DOUBLE_EQ(lower->x - g.cx(), 48);
    EXPECT_DOUBLE_EQ(lower->y - g.cy(), -75);
    EXPECT_DOUBLE_EQ(near->x - g.cx(), -32);
    EXPECT_DOUBLE_EQ(near->y - g.cy(), -131);
    EXPECT_DOUBLE_EQ(shadow->x - g.cx(), -32);
    EXPECT_DOUBLE_EQ(shadow->y - g.cy(), -128);
    EXPECT_EQ(shadow->parent(), h.gunMain.get());
    EXPECT_NE(g.part("receiverlower_shadow"), nullptr);
    EXPECT_EQ(g.part("receiverlower_shadow")->parent(), h.gunShadow.get());
    std::vector<std::string> layers;
    for (const auto& child : h.gunMain->children())
        for (const char* name : {"receiverlower_layer1", "receiverlower_near_layer1",
                                 "receiverlower_layer2", "receiverlower_near_layer2"})
            if (child.get() == g.part(name)) layers.push_back(name);
    ASSERT_EQ(layers.size(),
              2u * h.utools.getLayoutsPatterns(true, "02", "receiverlower02").size());
    for (const char* name : {"receiverlower_near_layer1"}) {
        const engine::DisplayObject* layer = g.part(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_DOUBLE_EQ(layer->x, near->x);
        EXPECT_DOUBLE_EQ(layer->y, near->y);
        EXPECT_FALSE(layer->isVisible);
    }
    auto index = [&](const char* name) {
        const auto& kids = h.gunMain->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == g.part(name)) return int(i);
        return -1;
    };
    for (const char* under : {"grip", "magwell", "receiverlower", "receiverupper"}) {
        SCOPED_TRACE(under);
        EXPECT_LT(index(under), index("receiverlower_near_shadow"));
        EXPECT_LT(index("receiverlower_near_shadow"), index("receiverlower_near"));
    }
}

// ---- rear sight ----

// The leaf is built at its start in step 1 and steps 20 towards the muzzle in 15 steps, level
// for seven of them, then a unit lower for six and two lower for the last two.
TEST(AsvalRearSight, StepsAlongItsBaseByItsOffsets) {
    GunInHand g("asval");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* sight = g.part("rearsight");
    ASSERT_NE(sight, nullptr);
    auto* s = host::recordOf<host::RearSightSteps>(sight);
    ASSERT_NE(s, nullptr);
    const double cx = g.h().Screen.CENTER_X, cy = g.h().Screen.CENTER_Y;
    EXPECT_DOUBLE_EQ(s->start_x - cx, -170);
    EXPECT_DOUBLE_EQ(s->end_x - cx, -190);
    EXPECT_DOUBLE_EQ(s->start_y - cy, -147);
    EXPECT_EQ(s->position, 1);
    EXPECT_EQ(s->x_step, 15);
    EXPECT_NEAR(s->x_width, 20.0 / 15, 1e-12);
    const std::vector<double> lifts = {0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -2, -2};
    EXPECT_EQ(s->y_offset_array, lifts);
    EXPECT_DOUBLE_EQ(s->rotate_step, -0.55);
    sight_test::walkLeafRearSight(g);
}

// ---- labels ----

// Every restack puts the stock's label back to 500, the default stock's included, before the
// short stocks and their variants bring it in to 130; the mounter's starts from its first pair
// and the forward mounters lower it; the hand guard's keeps its branch's whatever is fitted.
TEST_F(AsvalBuilt, LabelsFollowTheFittedStockAndMounter) {
    auto& h = g.host();
    struct Case {
        const char* category;
        std::optional<std::string> fitted;
        double labelX, labelY;
    };
    const Case cases[] = {
        {"stock", "stock02", 130, 0},
        {"stock", "stock04", 130, 0},  // a variant of "stock03"
        {"stock", "stock03", 130, 0},
        {"stock", "stock05", 500, 0},
        {"stock", "stock_unknown", 500, 0},
        {"stock", std::nullopt, 500, 0},
        {"handguard", "handguard03", -60, 50},
        {"handguard", "handguard02", -60, 50},
        {"handguard", std::nullopt, -60, 50},
        {"mounter", "mounter02", -90, -70},
        {"mounter", "mounter05", -90, -70},  // a variant of "mounter03"
        {"mounter", "mounter_unknown", -90, -120},
        {"mounter", std::nullopt, -90, -120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.fitted.value_or("default"));
        g.rebuild(c.category, [&](host::Request& r) { r.parts_id = c.fitted; });
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_y, c.labelY);
        g.module().globalLayerClean();
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
    }
    // A fitted upper receiver moves by its item offsets; the front rails never do.
    g.rebuild("receiverupper", [](host::Request& r) { r.parts_id = "receiverupper02"; });
    EXPECT_DOUBLE_EQ(g.part("receiverupper")->x - g.cx(), 98);
    EXPECT_DOUBLE_EQ(g.part("receiverupper")->y - g.cy(), -116);
    EXPECT_DOUBLE_EQ(g.part("cover")->x - g.cx(), -245);
    EXPECT_DOUBLE_EQ(g.part("cover")->y - g.cy(), -96);
}

// ---- selector and safety ----

// Built, the selector stands on full showing its first frame, unturned, with two modes and no
// safe one, and the lever stands turned to fire at -20 with the safety off.
TEST_F(AsvalBuilt, StartsOnFullWithTheLeverTurnedToFire) {
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("safetyNo").integer(), 2);
    EXPECT_FALSE(h.gunStatus.get("isSafety").isTrue());
    auto* selector = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->frame(), 1);
    EXPECT_DOUBLE_EQ(selector->rotation, 0);
    EXPECT_EQ(g.part("selector_touch"), nullptr);
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->positions.size(), 2u);
    EXPECT_EQ(sel->positions[0].fire_num, 999);
    EXPECT_EQ(sel->positions[1].fire_num, 1);
    for (const auto& p : sel->positions) EXPECT_FALSE(p.is_safety);

    const engine::DisplayObject* safety = g.part("safety");
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(g.record("safety")->type, std::optional<std::string>("rotate"));
    EXPECT_DOUBLE_EQ(safety->rotation, -20);
    EXPECT_DOUBLE_EQ(safety->anchorX, 0.86);
    EXPECT_DOUBLE_EQ(safety->anchorY, 0.72);
    EXPECT_DOUBLE_EQ(safety->x - g.cx(), 133);
    EXPECT_DOUBLE_EQ(safety->y - g.cy(), -75);
    const auto* lever = g.mech<host::PushSafety>("safety");
    ASSERT_NE(lever, nullptr);
    ASSERT_EQ(lever->positions.size(), 2u);
    EXPECT_TRUE(lever->positions[0].is_safety);
    EXPECT_EQ(lever->positions[0].degree, std::optional<double>(0));
    EXPECT_FALSE(lever->positions[1].is_safety);
    EXPECT_EQ(lever->positions[1].degree, std::optional<double>(-20));
    EXPECT_EQ(lever->lock_degree, std::optional<double>(11));
    EXPECT_TRUE(h.partsInfo["safety"].is_custom);
}

// A refit of the lever keeps the gun where it stands, and a rotation handed to it turns it
// there, the status following the lever as drawn: 15 lies nearer safe than fire.
TEST_F(AsvalBuilt, ARebuiltLeverKeepsTheGunsPosition) {
    struct Step {
        int before;
        std::optional<double> rotation;
        int no;
        double drawn;
    };
    const Step steps[] = {
        {2, std::nullopt, 2, -20}, {1, std::nullopt, 1, 0}, {2, 15, 1, 15}, {1, -18, 2, -18}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.before) + " -> " + std::to_string(s.no));
        g.host().setGunStatus("safetyNo", s.before);
        g.rebuild("safety", [&](host::Request& r) { r.rotation = s.rotation; });
        EXPECT_EQ(g.host().gunStatus.get("safetyNo").integer(), s.no);
        EXPECT_DOUBLE_EQ(g.part("safety")->rotation, s.drawn);
        EXPECT_EQ(g.host().gunStatus.get("isSafety").isTrue(), s.no == 1);
    }
}

}  // namespace

}  // namespace layout_asval_test
