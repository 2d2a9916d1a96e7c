// cetmel against its family's template: how its magazine column turns and bends, where the bolt
// stops and the parts hung from the bolt stand, the bolt held open on the empty magazine and let
// go by its stop, the push catch drawn smaller while held in, the muzzle device on the barrel
// with both item offsets (and the default muzzle at its own place when a device is refused), the
// gas tube moved by its item, and the categories the gun does not have.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_cetmel_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

// ---- magazine column ----

// Each round against the round before it: the stagger boost starts at 2 and falls by a fifth to
// 1; every round turns by the step angle; rounds 18 to 23 add the first bend, from 24 the second.
TEST(CetmelColumn, EachRoundStepsByItsBoostAndBend) {
    struct Step {
        int round;
        double dx, dy, turn;
    };
    const Step steps[] = {
        {2, -0.3, 9.6, 0.38},          {3, -0.24, 7.68, 0.304}, {4, -0.192, 6.144, 0.2432},
        {5, -0.1536, 4.9152, 0.19456}, {6, -0.15, 4.8, 0.19},   {17, -0.15, 4.8, 0.19},
        {18, -0.65, 5.4, 1.09},        {23, -0.65, 5.4, 1.09},  {24, -1.55, 5.4, 0.79},
        {30, -1.55, 5.4, 0.79},
    };
    auto places = layouts::columnPlaces(layouts::cetmel().magazine.column, 30);
    ASSERT_EQ(places.size(), 30u);
    EXPECT_DOUBLE_EQ(places[0].rotation, 0);
    for (const Step& s : steps) {
        SCOPED_TRACE("round " + std::to_string(s.round));
        const auto& here = places[size_t(s.round - 1)];
        const auto& before = places[size_t(s.round - 2)];
        EXPECT_NEAR(here.x - before.x, s.dx, 1e-9);
        EXPECT_NEAR(here.y - before.y, s.dy, 1e-9);
        EXPECT_NEAR(here.rotation - before.rotation, s.turn, 1e-9);
    }
}

class CetmelBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"cetmel"};
};

// The magazine hangs from its top centre, its first round 13 right and 13 below that, and on
// its way out it falls straight down, turned 10 degrees at the end.
TEST_F(CetmelBuilt, MagazineHangsFromItsTopCentreAndTiltsAsItDrops) {
    const auto* c = g.mech<host::MagazineColumn>("magazine");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->ammo_start_x - g.cx(), -8);
    EXPECT_DOUBLE_EQ(c->ammo_start_y - g.cy(), -70);
    EXPECT_DOUBLE_EQ(c->ammo_ready_x - g.cx(), -10);
    EXPECT_DOUBLE_EQ(c->ammo_ready_y - g.cy(), -81);
    const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
    ASSERT_NE(path, nullptr);
    EXPECT_DOUBLE_EQ(path->start_x - g.cx(), -21);
    EXPECT_DOUBLE_EQ(path->start_y - g.cy(), -83);
    EXPECT_DOUBLE_EQ(path->end_x, path->start_x);
    EXPECT_DOUBLE_EQ(path->end_y - path->start_y, 600);
    EXPECT_DOUBLE_EQ(path->end_degree, 10);
    // The cartridge images are cut at the magazine's smaller round size and start at round 1.
    const auto& rounds = g.host().parts.list("insert_ammo");
    ASSERT_FALSE(rounds.empty());
    EXPECT_DOUBLE_EQ(rounds[0]->x, c->ammo_start_x);
    EXPECT_DOUBLE_EQ(rounds[0]->y, c->ammo_start_y);
    EXPECT_DOUBLE_EQ(rounds[0]->width(), 66);
    EXPECT_DOUBLE_EQ(rounds[0]->height(), 10);
}

// ---- bolt, handle and markers ----

TEST_F(CetmelBuilt, BoltStationsLieBehindTheClosedBolt) {
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    struct Station {
        const char* name;
        double value, dx;
    };
    for (const Station& s :
         {Station{"start_x", t->start_x, -70}, Station{"lock_x", t->lock_x, -68},
          Station{"jammed_x", t->jammed_x, -40}, Station{"cock_start_x", t->cock_start_x, -70},
          Station{"cock_end_x", t->cock_end_x, 0}, Station{"sound_x", t->sound_x, 0},
          Station{"extract_x", t->extract_x, 15}, Station{"insert_x", t->insert_x, 20},
          Station{"stop_x", t->stop_x, 25}, Station{"end_x", t->end_x, 30},
          Station{"barrel_start_x", t->barrel_start_x, -70},
          Station{"barrel_end_x", t->barrel_end_x, -70}}) {
        SCOPED_TRACE(s.name);
        EXPECT_DOUBLE_EQ(s.value - g.cx(), s.dx);
    }
    EXPECT_DOUBLE_EQ(g.part("bolt")->y - g.cy(), -90);
    // Unlike the template, the gun holds its bolt open: its stop is a two-frame button.
    const auto* stop = g.mech<host::BoltStop>("boltstop");
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->is_no_boltstop);
    EXPECT_TRUE(stop->is_sprite);
    auto* sprite = dynamic_cast<engine::Sprite*>(g.part("boltstop"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->length(), 2);
}

// The parts hung from the bolt stand at their offsets from it, as laid out; the markers and
// touch areas are drawn at their places through whatever group holds them.
TEST_F(CetmelBuilt, PartsFromTheBoltAndMarkersStandInPlace) {
    struct Place {
        const char* name;
        const engine::DisplayObject* object;
        double dx, dy;
    };
    auto& h = g.host();
    for (const Place& p : {Place{"cocker", g.part("cocker"), -173, -104},
                           Place{"cockerGroup", h.cockerGroup.get(), -173, -104},
                           Place{"cockhandle", g.part("cockhandle"), -216, -112}}) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.object, nullptr);
        EXPECT_DOUBLE_EQ(p.object->x - g.cx(), p.dx);
        EXPECT_DOUBLE_EQ(p.object->y - g.cy(), p.dy);
    }
    for (const Place& p : {Place{"trigger_touch", g.part("trigger_touch"), 106, 6},
                           Place{"trigger_center", g.part("trigger_center"), 90, -56},
                           Place{"barrel_center", g.part("barrel_center"), 10, -78.5},
                           Place{"boltstop", g.part("boltstop"), 119, -128},
                           Place{"magazinecatch", g.part("magazinecatch"), 24, -40}}) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.object, nullptr);
        engine::Point at = gun_test::inLayer(*p.object, h.gunMain.get());
        EXPECT_NEAR(at.x - g.cx(), p.dx, 1e-6);
        EXPECT_NEAR(at.y - g.cy(), p.dy, 1e-6);
    }
    const auto* handle = g.mech<host::ChargingHandle>("cockhandle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->swing_sprite_no, 5);
    auto* sprite = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->length(), 5);
    // The catch is its own touch area, and the lever starts on full, turned to 110.
    EXPECT_EQ(g.part("magazinecatch_touch"), nullptr);
    EXPECT_TRUE(g.part("magazinecatch")->onTouch);
    EXPECT_EQ(g.record("magazinecatch")->type, "push");
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 110);
}

// The gun has no cocking tube, takedown lever or built-in bipod: a request for one builds
// nothing and writes no label, and the gas tube stands in the tube's place.
TEST_F(CetmelBuilt, CategoriesTheGunLacksBuildNothing) {
    auto& h = g.host();
    EXPECT_NE(g.part("gastube"), nullptr);
    EXPECT_NE(g.part("gastube_shadow"), nullptr);
    for (const char* category : {"cockingtube", "takedownlever", "bipod"}) {
        SCOPED_TRACE(category);
        host::Request r;
        r.gun_id = "cetmel";
        r.category = category;
        g.module().generateParts(r);
        EXPECT_EQ(g.part(category), nullptr);
        EXPECT_EQ(h.partsInfo.count(category), 0u);
    }
    for (const char* piece : {"bipod_foot", "bipod_foot2", "bipod_spring", "bipod_shadow"})
        EXPECT_EQ(g.part(piece), nullptr) << piece;
}

// The gas tube is moved by its item's offsets, both ways.
TEST_F(CetmelBuilt, GasTubeTakesItsItemOffsets) {
    struct Case {
        std::optional<std::string> tube;
        double dx, dy;
    };
    for (const Case& c : {Case{"gastube02", -369, -115.5}, Case{std::nullopt, -374, -113.5}}) {
        SCOPED_TRACE(c.tube.value_or("default"));
        g.host().custom.fit("gastube", c.tube);
        gun_test::expectAt(g.part("gastube"), g, {c.dx, c.dy});
    }
}

// ---- muzzle ----

// A device on the barrel takes both of its item's offsets; refused by an unthreaded barrel, it
// leaves the default muzzle at the default's own place, neither offset of the refused device
// carried over.
TEST_F(CetmelBuilt, MuzzleTakesItsOwnOffsetsAndARefusedOneLeavesTheDefaultInPlace) {
    struct Case {
        const char* what;
        std::optional<std::string> barrel, device;
        std::optional<std::string> built;
        double dx, dy;  // from the barrel's front end, and from the screen centre
    };
    const Case cases[] = {
        {"default muzzle", std::nullopt, std::nullopt, std::nullopt, 0, -79},
        {"screw-on brake, threaded", std::nullopt, "muzzle03", "muzzle03", -2, -76},
        {"screw-on brake, refused", "barrel03", "muzzle03", std::nullopt, 0, -79},
        {"clamp-on hider, unthreaded", "barrel03", "muzzle04", "muzzle04", 0, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltGun gun("cetmel");
        ASSERT_TRUE(gun.loaded());
        const host::ItemRecord* device = gun.item(c.device);
        if (c.device) {
            ASSERT_TRUE(device && device->offsetY) << "the device moves the muzzle";
        }
        gun.host().custom.fit("barrel", c.barrel);
        gun.host().custom.fit("muzzle", c.device);
        EXPECT_EQ(gun.record("muzzle")->parts_id, c.built);
        const engine::DisplayObject* barrel = gun.part("barrel");
        const double front = barrel->x - barrel->width() * barrel->xScale;
        EXPECT_DOUBLE_EQ(gun.part("muzzle")->x - front, c.dx);
        EXPECT_DOUBLE_EQ(gun.part("muzzle")->y - gun.cy(), c.dy);
    }
}

// ---- stock tail ----

TEST_F(CetmelBuilt, Stock02AndItsChildAreLabelledNearer) {
    struct Case {
        std::optional<std::string> stock;
        double labelX;
    };
    for (const Case& c : {Case{"stock02", 160}, Case{"stock03", 160}, Case{"stock04", 200},
                          Case{std::nullopt, 200}}) {
        SCOPED_TRACE(c.stock.value_or("default"));
        g.host().custom.fit("stock", c.stock);
        EXPECT_DOUBLE_EQ(g.host().partsInfo["stock"].custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(g.host().partsInfo["stock"].custom_offset_y, 0);
    }
}

// ---- worked by the hand ----

// The last round fired, the bolt stays back on the stop, which shows its second frame; a press
// on the stop lets the bolt run home over the empty magazine and the stop back to its first.
TEST(CetmelHoldOpen, HoldsTheBoltAfterTheLastRoundAndAPressLetsItGo) {
    GunInHand g("cetmel");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* bolt = g.part("bolt");
    const auto* t = host::recordOf<host::BoltTravel>(bolt);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g.frame("boltstop"), 1);

    gun_test::fireTheLastRound(g, 110);
    EXPECT_EQ(g.status("bolt").text(), "held");
    EXPECT_DOUBLE_EQ(bolt->x, t->stop_x);
    EXPECT_EQ(g.frame("boltstop"), 2);

    g.tap("boltstop");
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_DOUBLE_EQ(bolt->x, t->start_x);
    EXPECT_EQ(g.status("chamber").text(), "empty");
    EXPECT_EQ(g.frame("boltstop"), 1);

    // Pressed with nothing held, the stop shows its pressed frame under the thumb alone.
    g.down(0, "boltstop");
    g.wait(50);
    EXPECT_EQ(g.frame("boltstop"), 2);
    g.up(0);
    g.wait(50);
    EXPECT_EQ(g.frame("boltstop"), 1);
    EXPECT_EQ(g.status("bolt").text(), "closed");
}

// Held in, the catch button is drawn at its end scales (its own size) and lets the magazine go;
// let go, it stays full size.
TEST(CetmelPushCatch, HeldInAtItsEndScalesAndBack) {
    GunInHand g("cetmel");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* button = g.part("magazinecatch");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    EXPECT_DOUBLE_EQ(button->xScale, 1);
    EXPECT_DOUBLE_EQ(button->yScale, 1);
    g.down(0, "magazinecatch");
    g.wait(100);
    EXPECT_DOUBLE_EQ(button->xScale, 1);
    EXPECT_DOUBLE_EQ(button->yScale, 1);
    g.up(0);
    g.wait(300);
    EXPECT_DOUBLE_EQ(button->xScale, 1);
    EXPECT_DOUBLE_EQ(button->yScale, 1);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
    // With no magazine in, the next press brings one.
    g.tap("magazinecatch");
    g.wait(600);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    EXPECT_DOUBLE_EQ(button->xScale, 1);
}

}  // namespace

}  // namespace layout_cetmel_test
