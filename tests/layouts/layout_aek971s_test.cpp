// The push-selector rifle template: its curved magazine column, the bolt and the parts placed
// from it, the leaf rear sight's steps, the labels that follow the fitted stock, hand guard and
// mounter, the start state of the selector button and the safety button, the safety kept over
// a refit, the selector's touch area, and the cleaning rod that a refit leaves single.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_aek971s_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

// ---- magazine column ----

// The column from round 1: the stagger boost falls from 2 to 1 by round 6, and the column bends
// further at rounds 11, 25 and 30; a shorter magazine is the same column cut short.
TEST(Aek971sColumn, RoundsLieOnTheWorkedColumn) {
    const std::vector<column_test::Place> worked = {{1, 0, 0, 0},
                                                    {2, -1.8, 11, 1.6},
                                                    {3, -3.24, 19.8, 2.88},
                                                    {4, -4.392, 26.84, 3.904},
                                                    {5, -5.3136, 32.472, 4.7232},
                                                    {6, -6.2136, 37.972, 5.5232},
                                                    {10, -9.8136, 59.972, 8.7232},
                                                    {11, -11.8636, 66.172, 9.5732},
                                                    {24, -38.5136, 146.772, 20.6232},
                                                    {25, -41.7136, 152.872, 21.4232},
                                                    {29, -54.5136, 177.272, 24.6232},
                                                    {30, -59.7136, 183.372, 25.8232},
                                                    {31, -64.9136, 189.472, 27.0232}};
    const host::MagazineColumn column = layouts::aek971s().magazine.column;
    auto places = layouts::columnPlaces(column, 31);
    ASSERT_EQ(places.size(), 31u);
    column_test::expectPlaces(column_test::fromFirst(places), worked, 1e-4);
    column_test::expectCutShort(layouts::columnPlaces(column, 10), places, 10);
}

class Aek971sBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"aek971s"};
};

// The magazine hangs by its top left corner and its item offsets move it and its path, while the
// first round stays at CX + 48, CY - 65.
TEST_F(Aek971sBuilt, RoundStartKeepsItsPlaceUnderMagazineOffsets) {
    struct Case {
        const char* parts_id;
        double dx, dy;  // the magazine's place
        size_t capacity;
    };
    for (const Case& c : {Case{"magazine01", -75, -78, 30}, Case{"magazine03", -65, -82, 10}}) {
        SCOPED_TRACE(c.parts_id);
        auto& h = g.host();
        g.emptyStore();
        g.store().addMagazine(g.id(), std::string(c.parts_id), 8);
        g.rebuild("magazine");
        const engine::DisplayObject* mag = g.part("magazine");
        ASSERT_NE(mag, nullptr);
        EXPECT_DOUBLE_EQ(mag->x - g.cx(), c.dx);
        EXPECT_DOUBLE_EQ(mag->y - g.cy(), c.dy);
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), int(c.capacity));
        ASSERT_EQ(h.magazineAmmoPlace.size(), c.capacity);
        EXPECT_NEAR(h.magazineAmmoPlace[0].x - g.cx(), 48, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[0].y - g.cy(), -65, 1e-9);
        const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_DOUBLE_EQ(path->start_x, mag->x);
        ASSERT_TRUE(path->medium_x && path->medium_y);
        EXPECT_DOUBLE_EQ(*path->medium_x, mag->x);
        EXPECT_DOUBLE_EQ(*path->medium_y - mag->y, 2);
        EXPECT_DOUBLE_EQ(path->slow_x, mag->x);
        EXPECT_DOUBLE_EQ(path->slow_y - mag->y, 30);
        EXPECT_DOUBLE_EQ(path->end_x, mag->x);
        EXPECT_DOUBLE_EQ(path->end_y - mag->y, 600);
    }
}

// ---- bolt group ----

// The bolt's stops lie behind its closed place; the cocker, its group and the charging handle
// are placed from the bolt; the trigger group stands on its marker.
TEST_F(Aek971sBuilt, BoltStationsAndThePartsPlacedFromTheBolt) {
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    const engine::DisplayObject* bolt = g.part("bolt");
    EXPECT_DOUBLE_EQ(bolt->x - g.cx(), 37);
    EXPECT_DOUBLE_EQ(bolt->y - g.cy(), -83);
    struct Station {
        const char* name;
        double value, dx;
    };
    const Station stations[] = {{"start_x", t->start_x, 37},
                                {"lock_x", t->lock_x, 39},
                                {"cock_start_x", t->cock_start_x, 37},
                                {"cock_end_x", t->cock_end_x, 87},
                                {"barrel_start_x", t->barrel_start_x, 37},
                                {"barrel_end_x", t->barrel_end_x, 37},
                                {"sound_x", t->sound_x, 97},
                                {"extract_x", t->extract_x, 127},
                                {"safety_x", t->safety_x, 125},
                                {"insert_x", t->insert_x, 130},
                                {"stop_x", t->stop_x, 165},
                                {"end_x", t->end_x, 167},
                                {"jammed_x", t->jammed_x, 67}};
    for (const Station& s : stations) EXPECT_DOUBLE_EQ(s.value - g.cx(), s.dx) << s.name;
    EXPECT_DOUBLE_EQ(t->close_speed, 50);
    EXPECT_DOUBLE_EQ(t->barrel_action_per, 0);

    struct Placed {
        const char* name;
        double dx, dy;
    };
    auto& h = g.host();
    const engine::DisplayObject* cocker = g.part("cocker");
    const engine::DisplayObject* handle = g.part("cockhandle");
    const engine::DisplayObject* marker = g.part("trigger_center");
    ASSERT_TRUE(cocker && handle && marker);
    const Placed placed[] = {
        {"cocker", cocker->x, cocker->y},
        {"cockerGroup", h.cockerGroup->x, h.cockerGroup->y},
        {"cockhandle", handle->x, handle->y},
        {"trigger_center", marker->x, marker->y},
        {"triggerGroup", h.triggerGroup->x, h.triggerGroup->y},
        {"triggerShadowGroup", h.triggerShadowGroup->x, h.triggerShadowGroup->y}};
    const Placed expected[] = {{"cocker", 87, -71},        {"cockerGroup", 103, -71},
                               {"cockhandle", -15, -93},   {"trigger_center", 156, -39},
                               {"triggerGroup", 156, -39}, {"triggerShadowGroup", 156, -39}};
    for (size_t i = 0; i < std::size(placed); ++i) {
        SCOPED_TRACE(placed[i].name);
        EXPECT_DOUBLE_EQ(placed[i].dx - g.cx(), expected[i].dx);
        EXPECT_DOUBLE_EQ(placed[i].dy - g.cy(), expected[i].dy);
    }
    EXPECT_DOUBLE_EQ(h.triggerGroup->rotation, 0);
}

// ---- rear sight ----

// The leaf is built at its start in step 1 and steps 23 towards the muzzle in 15 steps, each
// turning it a little and lifting it by its entry (the 15th one step short of the end); a tap
// steps it on, round from the last.
TEST(Aek971sRearSight, StepsAlongItsBaseByItsOffsets) {
    GunInHand g("aek971s");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* sight = g.part("rearsight");
    ASSERT_NE(sight, nullptr);
    auto* s = host::recordOf<host::RearSightSteps>(sight);
    ASSERT_NE(s, nullptr);
    const double cx = g.h().Screen.CENTER_X, cy = g.h().Screen.CENTER_Y;
    EXPECT_DOUBLE_EQ(s->start_x - cx, -38);
    EXPECT_DOUBLE_EQ(s->end_x - cx, -61);
    EXPECT_DOUBLE_EQ(s->start_y - cy, -153);
    EXPECT_EQ(s->position, 1);
    EXPECT_EQ(s->x_step, 15);
    EXPECT_NEAR(s->x_width, 23.0 / 15, 1e-12);
    EXPECT_DOUBLE_EQ(s->rotate_step, -0.55);
    const std::vector<double> lifts = {0, 0, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -2};
    EXPECT_EQ(s->y_offset_array, lifts);
    EXPECT_DOUBLE_EQ(sight->x - cx, -38);
    EXPECT_DOUBLE_EQ(sight->y - cy, -153);
    for (int step = 2; step <= 15; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        g.tap("rearsight");
        ASSERT_EQ(s->position, step);
        EXPECT_NEAR(sight->x, s->start_x - (step - 1) * 23.0 / 15, 1e-9);
        EXPECT_DOUBLE_EQ(sight->y, s->start_y + lifts[size_t(step - 1)]);
        EXPECT_NEAR(sight->rotation, (step - 1) * -0.55, 1e-9);
    }
    // The last step stands one step's width short of end_x.
    EXPECT_NEAR(sight->x, s->end_x + s->x_width, 1e-9);
    g.tap("rearsight");
    EXPECT_EQ(s->position, 1);
    EXPECT_DOUBLE_EQ(sight->x, s->start_x);
}

// ---- labels ----

// The stock's label stands nearer the receiver for the short stocks and their variants; any
// other fitted stock, one without a record included, takes 420, while the default keeps its
// branch's. The hand guard's likewise (-300, -150, default -140); the mounter's starts from its
// first pair on every restack, also for the default, and the two forward mounters and their
// variants lower it.
TEST_F(Aek971sBuilt, LabelsFollowTheFittedStockHandguardAndMounter) {
    auto& h = g.host();
    struct Case {
        const char* category;
        std::optional<std::string> fitted;
        double labelX, labelY;
    };
    const Case cases[] = {
        {"stock", "stock02", 150, 0},
        {"stock", "stock04", 150, 0},  // a variant of "stock03"
        {"stock", "stock03", 150, 0},
        {"stock", "stock05", 420, 0},
        {"stock", "stock_unknown", 420, 0},
        {"stock", std::nullopt, 420, 0},
        {"handguard", "handguard03", -300, -20},
        {"handguard", "handguard02", -150, -20},
        {"handguard", "handguard_unknown", -150, -20},
        {"handguard", std::nullopt, -140, -20},
        {"mounter", "mounter02", -90, -70},
        {"mounter", "mounter05", -90, -70},  // a variant of "mounter03"
        {"mounter", "mounter04", -90, -70},  // a variant of "mounter02"
        {"mounter", "mounter_unknown", -90, -120},
        {"mounter", std::nullopt, -90, -120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.fitted.value_or("default"));
        g.rebuild(c.category, [&](host::Request& r) { r.parts_id = c.fitted; });
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_y, c.labelY);
        // A second restack changes nothing.
        g.module().globalLayerClean();
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
    }
}

// ---- selector and safety ----

// Built, the selector button stands on full showing its first frame, unturned, and the safety
// button off safe at full size; the selector's four positions fire on, one, three and none.
TEST_F(Aek971sBuilt, StartsOnFullWithTheSafetyOff) {
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedFireNum").integer(), 999);
    EXPECT_EQ(h.gunStatus.get("safetyNo").integer(), 1);
    EXPECT_FALSE(h.gunStatus.get("isSafety").isTrue());
    auto* selector = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->frame(), 1);
    EXPECT_DOUBLE_EQ(selector->rotation, 0);
    EXPECT_EQ(g.record("selector")->type, std::optional<std::string>("pushselect"));
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->positions.size(), 4u);
    const int fires[] = {999, 1, 3, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sel->positions[i].fire_num, fires[i]);
        EXPECT_EQ(sel->positions[i].sprite_no, std::optional<int>(int(i + 1)));
        EXPECT_EQ(sel->positions[i].is_safety, i == 3);
    }
    const engine::DisplayObject* safety = g.part("safety");
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(g.record("safety")->type, std::optional<std::string>("push"));
    EXPECT_DOUBLE_EQ(safety->xScale, 1);
    EXPECT_DOUBLE_EQ(safety->yScale, 1);
}

// A refit of the safety button keeps the gun where it stands: on safe it stays on safe, drawn
// pressed in, and off safe it stays off; status and drawing agree either way.
TEST(Aek971sSafety, ARebuiltSafetyKeepsTheGunsPosition) {
    GunInHand g("aek971s");
    ASSERT_TRUE(g.loaded());
    auto rebuild = [&] {
        host::Request r = g.h().custom.requestFor("safety");
        g.h().module->generateParts(r);
    };
    struct Step {
        bool press;
        int no;
        double scale;
        bool safe;
    };
    const Step steps[] = {
        {true, 2, 0.9, true}, {false, 2, 0.9, true}, {true, 1, 1, false}, {false, 1, 1, false}};
    for (const Step& s : steps) {
        if (s.press)
            g.tap("safety");
        else
            rebuild();
        SCOPED_TRACE(std::string(s.press ? "pressed" : "rebuilt") + " to " + std::to_string(s.no));
        const engine::DisplayObject* safety = g.part("safety");
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(g.status("safetyNo").integer(), s.no);
        EXPECT_DOUBLE_EQ(safety->xScale, s.scale);
        EXPECT_DOUBLE_EQ(safety->yScale, s.scale);
        EXPECT_EQ(g.status("isSafety").isTrue(), s.safe);
    }
    // A position the button does not have counts as off safe.
    g.h().setGunStatus("safetyNo", 7);
    rebuild();
    EXPECT_EQ(g.status("safetyNo").integer(), 1);
    EXPECT_DOUBLE_EQ(g.part("safety")->xScale, 1);
}

// The selector's sprite is a unit square: the area over its place takes the finger for it and
// steps it round its four positions; a new selector brings a single area of its own.
TEST(Aek971sSelector, ItsTouchAreaStepsItRound) {
    GunInHand g("aek971s");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* area = g.part("selector_touch");
    ASSERT_NE(area, nullptr);
    const engine::DisplayObject* selector = g.part("selector");
    EXPECT_DOUBLE_EQ(area->x, selector->x);
    EXPECT_DOUBLE_EQ(area->y, selector->y);
    EXPECT_GE(area->width(), 60);
    EXPECT_GE(area->height(), 40);
    auto* sprite = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(sprite, nullptr);
    for (int no : {2, 3, 4, 1}) {
        g.tap("selector_touch");
        EXPECT_EQ(g.status("selectedNo").integer(), no);
        EXPECT_EQ(sprite->frame(), no);
        EXPECT_EQ(g.status("isSafety").isTrue(), no == 4);
    }
    host::Request r = g.h().custom.requestFor("selector");
    g.h().module->generateParts(r);
    EXPECT_EQ(g.h().parts.namesOf("selector").size(), 2u);
    int areas = 0;
    for (const auto& child : g.h().gunMain->children())
        if (child.get() == g.part("selector_touch")) ++areas;
    EXPECT_EQ(areas, 1);
    EXPECT_EQ(g.h().parts.ownerOf("selector_touch"), "selector");
}

// ---- cleaning rod ----

// The rod's record names no category or part, yet a refit takes the old rod and its shadow off
// with its category: one rod stays, as many objects as before.
TEST_F(Aek971sBuilt, ACleaningRodRefitLeavesOneRod) {
    auto& h = g.host();
    const host::PartRecord* rec = g.record("unit");
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(rec->category);
    EXPECT_FALSE(rec->parts_id);
    const size_t inMain = h.gunMain->numChildren(), inShadow = h.gunShadow->numChildren();
    for (int i = 0; i < 2; ++i) {
        g.rebuild("unit");
        EXPECT_EQ(h.gunMain->numChildren(), inMain);
        EXPECT_EQ(h.gunShadow->numChildren(), inShadow);
        const engine::DisplayObject* rod = g.part("unit");
        ASSERT_NE(rod, nullptr);
        EXPECT_DOUBLE_EQ(rod->x - g.cx(), -38);
        EXPECT_DOUBLE_EQ(rod->y - g.cy(), -64);
        EXPECT_EQ(h.parts.ownerOf("unit"), "unit");
        EXPECT_EQ(h.parts.ownerOf("unit_shadow"), "unit");
    }
}

}  // namespace

}  // namespace layout_aek971s_test
