// an94 over the push-selector template: its magazine column, the bolt with its barrel coupling
// and two closing speeds and the parts placed from it, the barrel group that carries the front
// sight and rides back with the bolt, the drum rear sight's frames, the labels that follow the
// fitted stock and mounter, the start state of the selector and of the two-frame safety, the
// selector's touch area, and the an94's own parts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layouts {
PushSelectorRifle an94();
}

namespace layout_an94_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

// ---- magazine column ----

// The column from round 1: the stagger boost falls from 2 to 1 by round 6, and the column bends
// further at rounds 11, 25 and 30, each bend on top of the ones before it.
TEST(An94Column, RoundsLieOnTheWorkedColumn) {
    auto places = layouts::columnPlaces(layouts::an94().magazine.column, 30);
    ASSERT_EQ(places.size(), 30u);
    const host::AmmoPlace first = places[0];
    for (host::AmmoPlace& p : places) {
        p.x -= first.x;
        p.y -= first.y;
        p.rotation -= first.rotation;
    }
    column_test::expectPlaces(places,
                              {{1, 0, 0, 0},
                               {2, -1.6, 10, 1.6},
                               {3, -2.88, 18, 2.88},
                               {5, -4.7232, 29.52, 4.7232},
                               {6, -5.5232, 34.52, 5.5232},
                               {11, -10.6732, 60.22, 9.5732},
                               {25, -39.1232, 139.92, 21.4232},
                               {30, -56.2232, 167.92, 25.8232}},
                              1e-4);
}

class An94Built : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"an94"};
};

// The first round and the ready point keep their places whatever item offsets move the
// magazine, which hangs by its top left corner.
TEST_F(An94Built, RoundStartKeepsItsPlaceUnderMagazineOffsets) {
    struct Case {
        const char* parts_id;
        double dx, dy;  // the magazine's place
    };
    for (const Case& c : {Case{"magazine01", -18, -75}, Case{"magazine03", -8, -79}}) {
        SCOPED_TRACE(c.parts_id);
        auto& h = g.host();
        g.emptyStore();
        g.store().addMagazine(g.id(), std::string(c.parts_id), 8);
        g.rebuild("magazine");
        const engine::DisplayObject* mag = g.part("magazine");
        ASSERT_NE(mag, nullptr);
        EXPECT_DOUBLE_EQ(mag->x - g.cx(), c.dx);
        EXPECT_DOUBLE_EQ(mag->y - g.cy(), c.dy);
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_DOUBLE_EQ(column->ammo_start_x - g.cx(), 115);
        EXPECT_DOUBLE_EQ(column->ammo_start_y - g.cy(), -60);
        EXPECT_DOUBLE_EQ(column->ammo_ready_x - g.cx(), 55);
        EXPECT_DOUBLE_EQ(column->ammo_ready_y - g.cy(), -75);
        ASSERT_FALSE(h.magazineAmmoPlace.empty());
        EXPECT_NEAR(h.magazineAmmoPlace[0].x - g.cx(), 115, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[0].y - g.cy(), -60, 1e-9);
    }
}

// ---- bolt group ----

// The bolt's stops lie behind its closed place, the barrel coupling over its first 50; it is
// built at the normal of its two closing speeds. The cocker, its group and the charging handle
// are placed from the bolt; the trigger group stands on its marker.
TEST_F(An94Built, BoltStationsAndThePartsPlacedFromTheBolt) {
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    const engine::DisplayObject* bolt = g.part("bolt");
    EXPECT_DOUBLE_EQ(bolt->x - g.cx(), 31);
    EXPECT_DOUBLE_EQ(bolt->y - g.cy(), -91);
    struct Station {
        const char* name;
        double value, dx;
    };
    const Station stations[] = {{"start_x", t->start_x, 31},
                                {"lock_x", t->lock_x, 33},
                                {"cock_start_x", t->cock_start_x, 31},
                                {"cock_end_x", t->cock_end_x, 81},
                                {"barrel_start_x", t->barrel_start_x, 31},
                                {"barrel_end_x", t->barrel_end_x, 81},
                                {"sound_x", t->sound_x, 91},
                                {"extract_x", t->extract_x, 121},
                                {"safety_x", t->safety_x, 119},
                                {"insert_x", t->insert_x, 124},
                                {"stop_x", t->stop_x, 159},
                                {"end_x", t->end_x, 161},
                                {"jammed_x", t->jammed_x, 61}};
    for (const Station& s : stations) EXPECT_DOUBLE_EQ(s.value - g.cx(), s.dx) << s.name;
    EXPECT_DOUBLE_EQ(t->barrel_action_per, 0.8);
    EXPECT_DOUBLE_EQ(t->barrel_start_degree, 0);
    EXPECT_DOUBLE_EQ(t->barrel_end_degree, 0);
    EXPECT_EQ(t->close_normal_speed, std::optional<double>(60));
    EXPECT_EQ(t->close_fast_speed, std::optional<double>(1));
    EXPECT_DOUBLE_EQ(t->close_speed, 60);

    auto& h = g.host();
    const engine::DisplayObject* cocker = g.part("cocker");
    const engine::DisplayObject* handle = g.part("cockhandle");
    const engine::DisplayObject* marker = g.part("trigger_center");
    ASSERT_TRUE(cocker && handle && marker);
    struct Placed {
        const char* name;
        const engine::DisplayObject* obj;
        double dx, dy;
    };
    const Placed placed[] = {{"cocker", cocker, 100, -94},
                             {"cockerGroup", h.cockerGroup.get(), 116, -94},
                             {"cockhandle", handle, -28, -106},
                             {"trigger_center", marker, 224, -62},
                             {"triggerGroup", h.triggerGroup.get(), 224, -62}};
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        EXPECT_DOUBLE_EQ(p.obj->x - g.cx(), p.dx);
        EXPECT_DOUBLE_EQ(p.obj->y - g.cy(), p.dy);
    }
    const auto* tg = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    ASSERT_NE(tg, nullptr);
    EXPECT_LT(tg->ready_degree, tg->lock_degree);
    EXPECT_LT(tg->lock_degree, tg->start_degree);
    EXPECT_DOUBLE_EQ(tg->fire_degree, -5);
    EXPECT_DOUBLE_EQ(tg->end_degree, -7);
}

// A rebuilt bolt starts again at the normal closing speed, whatever was in force.
TEST_F(An94Built, ARebuiltBoltClosesAtTheNormalSpeed) {
    auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_NE(t, nullptr);
    t->close_speed = 1;
    g.rebuild("bolt");
    EXPECT_DOUBLE_EQ(g.mech<host::BoltTravel>("bolt")->close_speed, 60);
}

// ---- barrel group ----

// The barrel group rests on its marker and moves; the front sight and its shadow ride in the
// barrel's groups and take no touch. A new muzzle anchors the group again, now with the front
// sight among its contents, on the same marker.
TEST_F(An94Built, TheFrontSightRidesInTheMovingBarrelGroup) {
    auto& h = g.host();
    EXPECT_DOUBLE_EQ(h.barrelGroup->x - g.cx(), -12);
    EXPECT_DOUBLE_EQ(h.barrelGroup->y - g.cy(), -101);
    const auto* motion = host::recordOf<host::GroupMotion>(h.barrelGroup.get());
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->is_move);
    EXPECT_DOUBLE_EQ(motion->start_x, h.barrelGroup->x);
    EXPECT_DOUBLE_EQ(motion->start_y, h.barrelGroup->y);

    engine::DisplayObject* sight = g.part("frontsight");
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->parent(), h.barrelGroup.get());
    EXPECT_EQ(g.part("frontsight_shadow")->parent(), h.barrelShadowGroup.get());
    EXPECT_FALSE(sight->onTouch);
    EXPECT_FALSE(g.record("frontsight")->is_body);

    const engine::Bounds before = sight->contentBounds();
    h.barrelGroup->x -= 30;
    const engine::Bounds moved = sight->contentBounds();
    EXPECT_NEAR(moved.xMin, before.xMin - 30, 1e-9);
    h.barrelGroup->x += 30;

    g.rebuild("muzzle");
    EXPECT_DOUBLE_EQ(h.barrelGroup->x - g.cx(), -12);
    EXPECT_DOUBLE_EQ(h.barrelGroup->y - g.cy(), -101);
    EXPECT_EQ(g.part("frontsight")->parent(), h.barrelGroup.get());
    const engine::Bounds after = g.part("frontsight")->contentBounds();
    EXPECT_NEAR(after.xMin, before.xMin, 1e-9);
    EXPECT_NEAR(after.yMin, before.yMin, 1e-9);
}

// Drawn by hand, the bolt takes the barrel group back 0.8 of its travel over the first 50 and
// no further, never turning it; let go, both come home.
TEST(An94BarrelGroup, RidesBackWithTheBoltAndComesHome) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    auto& group = *g.h().barrelGroup;
    const double restX = group.x, restY = group.y;
    g.down(0, "cockhandle");
    struct Step {
        double by, barrelBack;
    };
    for (const Step& s : {Step{25, 20}, Step{25, 40}, Step{60, 40}}) {
        g.move(0, s.by, 0);
        SCOPED_TRACE("barrel back " + std::to_string(s.barrelBack));
        EXPECT_NEAR(group.x - restX, s.barrelBack, 1e-6);
        EXPECT_DOUBLE_EQ(group.y, restY);
        EXPECT_DOUBLE_EQ(group.rotation, 0);
    }
    g.up(0);
    g.wait(500);
    EXPECT_DOUBLE_EQ(group.x, restX);
    EXPECT_EQ(g.status("bolt").text(), "closed");
}

// ---- rear sight ----

// The drum is a sprite of 40 frames of 50 by 35, whatever rear-sight part is asked for, built on
// its first; each tap turns it on a frame, round from the last to the first.
TEST(An94RearSight, TheDrumStepsThroughItsFortyFrames) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    host::Request r = g.h().custom.requestFor("rearsight");
    r.parts_id = "rearsight02";
    g.h().module->generateParts(r);
    auto* drum = dynamic_cast<engine::Sprite*>(g.part("rearsight"));
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(host::findRecord(drum)->type, std::optional<std::string>("an94sprite"));
    EXPECT_EQ(drum->length(), 40);
    EXPECT_DOUBLE_EQ(drum->width(), 50);
    EXPECT_DOUBLE_EQ(drum->height(), 35);
    EXPECT_EQ(drum->frame(), 1);
    EXPECT_FALSE(drum->isPlaying());
    const double cx = g.h().Screen.CENTER_X, cy = g.h().Screen.CENTER_Y;
    EXPECT_DOUBLE_EQ(drum->x - cx, 205);
    EXPECT_DOUBLE_EQ(drum->y - cy, -132);
    for (int tap = 1; tap <= 40; ++tap) {
        g.tap("rearsight");
        const int expected = tap % 40 + 1;
        ASSERT_EQ(drum->frame(), expected) << "tap " << tap;
        EXPECT_EQ(g.status("rearSightNo").integer(), expected);
    }
}

// ---- labels ----

// The stock's label stands nearer the receiver for the short stocks and their variants, 420
// for any other fitted one; the default keeps its branch's. The mounter's starts from its first
// pair on every restack, the long mounter lowers it and the side mounter also moves it forward,
// each with its variants. The hand guard has no rule: its label stays as built.
TEST_F(An94Built, LabelsFollowTheFittedStockAndMounter) {
    auto& h = g.host();
    struct Case {
        const char* category;
        std::optional<std::string> fitted;
        double labelX, labelY;
    };
    const Case cases[] = {
        {"stock", "stock02", 150, -40},
        {"stock", "stock04", 150, -40},  // a variant of "stock03"
        {"stock", "stock05", 420, -40},
        {"stock", "stock_unknown", 420, -40},
        {"stock", std::nullopt, 420, -40},
        {"mounter", "mounter02", -110, -70},
        {"mounter", "mounter04", -110, -70},  // a variant of "mounter02"
        {"mounter", "mounter03", -170, -70},
        {"mounter", "mounter05", -170, -70},  // a variant of "mounter03"
        {"mounter", "mounter_unknown", -110, -100},
        {"mounter", std::nullopt, -110, -100},
        {"handguard", "handguard_unknown", -140, -20},
        {"handguard", std::nullopt, -140, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.fitted.value_or("default"));
        g.rebuild(c.category, [&](host::Request& r) { r.parts_id = c.fitted; });
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_y, c.labelY);
        g.module().globalLayerClean();
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_y, c.labelY);
    }
}

// ---- selector and safety ----

// Built, the selector stands on full, unturned, its three positions firing on, two and one with
// none safe; the safety button stands off safe on its first frame.
TEST_F(An94Built, StartsOnFullWithTheSafetyOff) {
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("safetyNo").integer(), 1);
    EXPECT_FALSE(h.gunStatus.get("isSafety").isTrue());
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 0);
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->positions.size(), 3u);
    struct Position {
        int fire;
        const char* mode;
    };
    const Position positions[] = {{999, "full"}, {2, "burst"}, {1, "single"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sel->positions[i].fire_num, positions[i].fire);
        EXPECT_EQ(sel->positions[i].mode, std::optional<std::string>(positions[i].mode));
        EXPECT_EQ(sel->positions[i].sprite_no, std::optional<int>(int(i + 1)));
        EXPECT_FALSE(sel->positions[i].is_safety);
    }
    auto* safety = dynamic_cast<engine::Sprite*>(g.part("safety"));
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(g.record("safety")->type, std::optional<std::string>("pushsprite"));
    EXPECT_EQ(safety->length(), 2);
    EXPECT_EQ(safety->frame(), 1);
    EXPECT_DOUBLE_EQ(safety->x - g.cx(), 168);
    EXPECT_DOUBLE_EQ(safety->y - g.cy(), -46);
}

// Each press of the button moves it to its other position and shows that position's frame; a
// refit keeps the gun where it stands, status and frame agreeing.
TEST(An94Safety, PressesAndRefitsKeepStatusAndFrameTogether) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    auto rebuild = [&] {
        host::Request r = g.h().custom.requestFor("safety");
        g.h().module->generateParts(r);
    };
    struct Step {
        bool press;
        int no;
        bool safe;
    };
    for (const Step& s :
         {Step{true, 2, true}, Step{false, 2, true}, Step{true, 1, false}, Step{false, 1, false}}) {
        if (s.press)
            g.tap("safety");
        else
            rebuild();
        SCOPED_TRACE(std::string(s.press ? "pressed" : "rebuilt") + " to " + std::to_string(s.no));
        auto* safety = dynamic_cast<engine::Sprite*>(g.part("safety"));
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(g.status("safetyNo").integer(), s.no);
        EXPECT_EQ(safety->frame(), s.no);
        EXPECT_EQ(g.status("isSafety").isTrue(), s.safe);
    }
}

// The selector's area over its place steps it round full, burst and single; it lies clear of
// the trigger and of the safety button, so that neither touch is taken for the other.
TEST(An94Selector, ItsTouchAreaStepsItRoundClearOfItsNeighbours) {
    GunInHand g("an94");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* area = g.part("selector_touch");
    ASSERT_NE(area, nullptr);
    const engine::Bounds a = area->contentBounds();
    const engine::Bounds button = g.part("selector")->contentBounds();
    const double x = (button.xMin + button.xMax) / 2, y = (button.yMin + button.yMax) / 2;
    EXPECT_TRUE(a.xMin <= x && x <= a.xMax);
    EXPECT_TRUE(a.yMin <= y && y <= a.yMax);
    for (const char* neighbour : {"trigger", "safety"}) {
        SCOPED_TRACE(neighbour);
        const engine::Bounds n = g.part(neighbour)->contentBounds();
        const bool apart =
            n.xMax <= a.xMin || a.xMax <= n.xMin || n.yMax <= a.yMin || a.yMax <= n.yMin;
        EXPECT_TRUE(apart);
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(sprite, nullptr);
    const int fires[] = {2, 1, 999};
    for (int i = 0; i < 3; ++i) {
        g.tap("selector_touch");
        EXPECT_EQ(g.status("selectedNo").integer(), (i + 1) % 3 + 1);
        EXPECT_EQ(sprite->frame(), (i + 1) % 3 + 1);
        EXPECT_EQ(g.status("selectedFireNum").integer(), fires[i]);
        EXPECT_FALSE(g.status("isSafety").isTrue());
    }
}

// ---- the an94's own parts ----

// The gas tube carries the lower rail and reads "Gastube"; the trigger assembly, take-down and
// stock release levers stand where they belong; there is no cleaning rod and no rear-sight base,
// and asking for either builds nothing.
TEST_F(An94Built, ItsOwnPartsAndTheOnesItLacks) {
    auto& h = g.host();
    const host::PartRecord* tube = g.record("gastube");
    ASSERT_NE(tube, nullptr);
    ASSERT_TRUE(tube->rails);
    EXPECT_EQ(*tube->rails, host::Strings{"bottom,-158,-23,5"});
    EXPECT_FALSE(g.record("barrel")->rails);
    EXPECT_EQ(h.partsInfo["gastube"].name_en, "Gastube");
    EXPECT_EQ(h.partsInfo["cover"].name_en, "Gasblock");
    EXPECT_TRUE(h.partsInfo["cover"].is_custom);
    EXPECT_FALSE(h.partsInfo["handguard"].is_custom);
    struct Placed {
        const char* name;
        double dx, dy;
    };
    for (const Placed& p : {Placed{"gastube", -285, -57}, Placed{"triggerguard", 216, -30},
                            Placed{"takedownlever", -99, -97},
                            Placed{"stockreleaselever", 286, -56}, Placed{"grip", 231, -41}}) {
        SCOPED_TRACE(p.name);
        const engine::DisplayObject* part = g.part(p.name);
        ASSERT_NE(part, nullptr);
        EXPECT_DOUBLE_EQ(part->x - g.cx(), p.dx);
        EXPECT_DOUBLE_EQ(part->y - g.cy(), p.dy);
    }
    const size_t inMain = h.gunMain->numChildren();
    for (const char* absent : {"unit", "rearsight_base"}) {
        SCOPED_TRACE(absent);
        g.rebuild(absent);
        EXPECT_EQ(g.part(absent), nullptr);
        EXPECT_EQ(h.gunMain->numChildren(), inMain);
    }
}

}  // namespace

}  // namespace layout_an94_test
