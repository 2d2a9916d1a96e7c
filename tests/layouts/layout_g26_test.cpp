// The compact striker pistols g26, g19 and g43 side by side, one row per gun: where the rounds
// lie down the double and the single column, the whole gun placed, the muzzle on a threaded and
// an unthreaded barrel, the sights moved by their items, the slide group built held open, the
// trigger's larger touch area (its reach, and a trigger refitted after the gun was placed), the
// safety stub rebuilt turned, the magazine catch over or under the accessory slots, the
// categories g43 does not build, and the records that the catalogue may lack.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/shapes.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/held_open_slide.hpp"
#include "tests/muzzle_on_barrel.hpp"

namespace layout_g26_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::triggerAreasIn;

const char* const kCompacts[] = {"g26", "g19", "g43"};

struct Place {
    double x, y;
};

bool inside(const engine::Bounds& b, engine::Point p) {
    return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax;
}

}  // namespace

TEST(CompactPistols, EveryOneIsASlidePistol) {
    for (const char* gun : kCompacts) {
        SCOPED_TRACE(gun);
        const auto* g = layouts::findGun(gun);
        ASSERT_NE(g, nullptr) << "not registered";
        EXPECT_EQ(g->family, "slide_pistol");
    }
}

// Round 1 lies on the column's start; g26's double column starts with twice the step and the
// factor decays by 0.8 to 1 after each round, g43's single column keeps twice the step for every
// round; a magazine of one round has only the first.
TEST(CompactPistols, RoundsLieDownTheColumn) {
    struct Case {
        const char* gun;
        const char* magazine;  // nullptr: a one-round magazine made for the case
        Place start;
        std::initializer_list<std::pair<int, Place>> rounds;  // round, from the start
    };
    const Case cases[] = {
        {"g26",
         "magazine01",
         {76, -87},
         {{1, {0, 0}},
          {2, {15.6, 36}},
          {3, {28.08, 64.8}},
          {4, {38.064, 87.84}},
          {5, {46.0512, 106.272}},
          {10, {85.0512, 196.272}}}},
        {"g19", "magazine02", {94, -120}, {{1, {0, 0}}, {2, {15.6, 36}}, {10, {85.0512, 196.272}}}},
        {"g43", "magazine01", {97, -91}, {{1, {0, 0}}, {2, {16, 42}}, {6, {80, 210}}}},
        {"g43", "magazine02", {97, -91}, {{2, {16, 42}}, {6, {80, 210}}, {10, {144, 378}}}},
        {"g26", nullptr, {76, -87}, {{1, {0, 0}}}},
        {"g43", nullptr, {97, -91}, {{1, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + (c.magazine ? c.magazine : "one round"));
        gun_test::StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        std::string magazine = c.magazine ? c.magazine : "magazine91";
        if (!c.magazine) {
            host::ItemRecord one = *g.item("magazine01");
            one.parts_id = magazine;
            one.max_magazine_num = 1;
            g.addItem(one);
        }
        g.fit(magazine);
        const auto& places = g.host().magazineAmmoPlace;
        const int capacity = *g.item(magazine)->max_magazine_num;
        ASSERT_EQ(places.size(), size_t(capacity));
        EXPECT_EQ(g.host().parts.list("magazine_ammo").size(), size_t(capacity));
        for (const auto& [round, p] : c.rounds) {
            SCOPED_TRACE(round);
            ASSERT_LE(size_t(round), places.size());
            EXPECT_NEAR(places[size_t(round - 1)].x, g.cx() + c.start.x + p.x, 1e-9);
            EXPECT_NEAR(places[size_t(round - 1)].y, g.cy() + c.start.y + p.y, 1e-9);
            EXPECT_DOUBLE_EQ(places[size_t(round - 1)].rotation, 0);
        }
    }
}

// The whole gun stands by its anchor (g26 and g43 56 % across, g19 62 %; 52 % down): a gun
// 1000 wide and 600 high stands 60 (g19 120) right of the centre and 12 below it.
TEST(CompactPistols, WholeGunPlacedByItsAnchor) {
    struct Case {
        const char* gun;
        double anchorX;
    };
    for (const Case& c : {Case{"g26", 0.56}, Case{"g19", 0.62}, Case{"g43", 0.56}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::Group& gun = *g.host().gunGlobal;
        EXPECT_DOUBLE_EQ(gun.anchorX, c.anchorX);
        EXPECT_DOUBLE_EQ(gun.anchorY, 0.52);
        EXPECT_NEAR(gun.x, g.cx() + gun.width() * (c.anchorX - 0.5), 1e-9);
        EXPECT_NEAR(gun.y, g.cy() + gun.height() * 0.02, 1e-9);
        const host::PartRecord* rec = host::findRecord(&gun);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->org_x, std::optional<double>(gun.x));
        EXPECT_EQ(rec->org_y, std::optional<double>(gun.y));
    }
}

// The muzzle hangs at the barrel's front end on the bore line, moved by the built device's own
// offsets: a screw-on device on the unthreaded default barrel is refused, and the default muzzle
// built in its place keeps its own place whatever offsets the refused device's record gives
// ("muzzle03": 4 and -2); on the threaded barrel the device is fitted and moved; the clamp-on
// "muzzle04" fits every barrel.
TEST(CompactPistols, MuzzleAndTheThreadRule) {
    struct Case {
        const char* gun;
        double boreY;
    };
    for (const Case& c : {Case{"g26", -144}, Case{"g19", -178}, Case{"g43", -151}}) {
        const double y = c.boreY;
        gun_test::expectMuzzleOnFittedBarrel(
            c.gun, {{{}, nullptr, 0, y},
                    {{{"muzzle", "muzzle02"}}, nullptr, 0, y},
                    {{{"muzzle", "muzzle03"}}, nullptr, 0, y},
                    {{{"muzzle", "muzzle04"}}, "muzzle04", 30, y - 1},
                    {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}}, "muzzle02", 0, y},
                    {{{"barrel", "barrel02"}, {"muzzle", "muzzle03"}}, "muzzle03", 4, y - 2},
                    {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}, {"barrel", "barrel03"}},
                     nullptr,
                     0,
                     y}});
    }
}

// A barrel 300 wide, unthreaded: its muzzle stands 300 ahead of the barrel's rear end (g26 at
// CX - 274), the default barrel is unthreaded, and the barrel group, which the slide takes
// along, turns about its marker at (CX + 20, CY - 150).
TEST(CompactPistols, ShortBarrelCarriesTheMuzzleAtItsFront) {
    struct Case {
        const char* gun;
        double muzzleX, boreY;
    };
    for (const Case& c :
         {Case{"g26", -274, -144}, Case{"g19", -268, -178}, Case{"g43", -274, -151}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const auto* points = g.mech<host::BarrelPoints>("barrel");
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->is_screw, std::optional<int>(0));
        host::ItemRecord shortBarrel = *g.item("barrel03");
        shortBarrel.parts_id = "barrel91";
        shortBarrel.width = 300;
        g.addItem(shortBarrel);
        h.custom.fit("barrel", "barrel91");
        g.rebuild("muzzle");
        expectAt(g.part("muzzle"), g, {c.muzzleX, c.boreY});
        EXPECT_EQ(g.part("muzzle")->parent(), h.barrelGroup.get());
        EXPECT_DOUBLE_EQ(h.barrelGroup->x, g.cx() + 20);
        EXPECT_DOUBLE_EQ(h.barrelGroup->y, g.cy() - 150);
        const auto* motion = host::recordOf<host::GroupMotion>(h.barrelGroup.get());
        ASSERT_NE(motion, nullptr);
        EXPECT_TRUE(motion->is_move);
    }
}

// A fitted muzzle that the catalogue does not know is built plain: no device data, no crash.
TEST(CompactPistols, MuzzleWithoutItsRecordHasNoDetails) {
    for (const char* gun : kCompacts) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("muzzle", [](host::Request& r) { r.parts_id = std::string("muzzle99"); });
        ASSERT_NE(g.record("muzzle"), nullptr);
        EXPECT_FALSE(g.record("muzzle")->details.has_value());
        EXPECT_EQ(g.part("muzzle")->parent(), g.host().barrelGroup.get());
    }
}

// Sights ride in the slide group, moved by their items: a front sight whose item gives 4 and
// -2 stands at (CX - 352, CY - 184) on g26.
TEST(CompactPistols, SightsMovedByTheirItems) {
    struct Case {
        const char* gun;
        const char* category;
        const char* part;  // nullptr: the default
        double x, y;
    };
    const Case cases[] = {
        {"g26", "frontsight", nullptr, -356, -182},
        {"g26", "frontsight", "frontsight02", -352, -184},
        {"g26", "rearsight", "rearsight02", 192, -190},
        {"g19", "frontsight", nullptr, -362, -213},
        {"g19", "frontsight", "frontsight02", -358, -215},
        {"g19", "rearsight", nullptr, 258, -216},
        {"g43", "frontsight", "frontsight02", -352, -184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.category + " " + (c.part ? c.part : "default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.part) g.host().custom.fit(c.category, c.part);
        expectAt(g.part(c.category), g, {c.x, c.y});
        EXPECT_EQ(g.part(c.category)->parent(), g.host().cockerGroup.get());
    }
}

// Built held open, the slide group stands the carrier's hold-open travel behind its closed place
// (g26 CX + 471, g19 CX + 509) with both sights in it; the carrier and its touch zone are built
// closed and the mechanism then takes them to the stop. A slide refitted held open is drawn held
// open once.
TEST(CompactPistols, SlideGroupHeldOpenAndRefitted) {
    using gun_test::HeldOpenBuild;
    using gun_test::SlidePlace;
    struct Case {
        const char* gun;
        double groupX, groupY, travel;
        std::initializer_list<SlidePlace> places;
    };
    const Case cases[] = {
        {"g26",
         311,
         -65,
         160,
         {{"bolt", -77, -130, true},
          {"cockhandle", -77, -130, true},
          {"frontsight", -356, -182, false},
          {"rearsight", 188, -187, false}}},
        {"g19",
         344,
         -97,
         165,
         {{"bolt", -44, -162, true},
          {"cockhandle", -44, -162, true},
          {"frontsight", -362, -213, false},
          {"rearsight", 258, -216, false}}},
        {"g43",
         311,
         -65,
         160,
         {{"bolt", -77, -130, true},
          {"frontsight", -356, -182, false},
          {"rearsight", 188, -187, false}}},
    };
    for (const Case& c : cases) {
        gun_test::expectHeldOpenSlideGroup(
            c.gun, c.groupX, c.groupY, c.travel,
            {{false}, {true}, {true, "cocker02"}, {false, "cocker03"}}, c.places);
        app::GunSession s;
        ASSERT_TRUE(s.load(c.gun, {{"isBoltstopEnabled", host::Value(true)}}));
        for (const char* sight : {"frontsight", "rearsight"})
            EXPECT_EQ(s.host()->parts.get(sight)->parent(), s.host()->cockerGroup.get()) << sight;
        EXPECT_EQ(s.host()->gunStatus.get("bolt").text(), "held");
    }
}

// g26 and g43 carry the 180 by 140 area 30 behind and 20 below the trigger, in gunMain outside
// the trigger group, with the trigger's id and handler; g19 has none.
TEST(CompactPistols, TriggerTouchAreaBesideTheTriggerGroup) {
    struct Case {
        const char* gun;
        std::optional<Place> area;  // unset: none
        Place trigger;
    };
    const Case cases[] = {
        {"g26", Place{-30, 17}, {-60, -3}},
        {"g19", std::nullopt, {-28, -42}},
        {"g43", Place{-19, 11}, {-49, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        expectAt(g.part("trigger"), g, {c.trigger.x, c.trigger.y});
        const engine::DisplayObject* marker = g.part("trigger_center");
        ASSERT_NE(marker, nullptr);
        EXPECT_DOUBLE_EQ(marker->x, g.part("trigger")->x + 40);
        EXPECT_DOUBLE_EQ(marker->y, g.part("trigger")->y - 48);
        if (!c.area) {
            EXPECT_FALSE(h.parts.has("trigger_touch"));
            EXPECT_EQ(triggerAreasIn(h), 0);
            continue;
        }
        auto* area = dynamic_cast<engine::Rect*>(g.part("trigger_touch"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->width(), 180);
        EXPECT_EQ(area->height(), 140);
        EXPECT_FLOAT_EQ(area->fill.a, 0.01f);
        expectAt(area, g, {c.area->x, c.area->y});
        const auto* rec = host::findRecord(area);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->id, "trigger");
        EXPECT_FALSE(rec->category.has_value());
        EXPECT_TRUE(bool(area->onTouch));
        EXPECT_EQ(area->parent(), h.gunMain.get());
        EXPECT_EQ(h.parts.ownerOf("trigger_touch"), "trigger");
        EXPECT_EQ(triggerAreasIn(h), 1);
    }
}

// The trigger group turns about its marker 40 right of and 48 above the trigger, and its pivot
// is measured over the trigger alone: a blade reaching far past the trigger leaves it as it was.
TEST(CompactPistols, TriggerGroupPivotIgnoresTheBlade) {
    for (const char* gun : kCompacts) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const engine::Group& group = *h.triggerGroup;
        const double ax = group.anchorX, ay = group.anchorY;
        const engine::DisplayObject* trigger = g.part("trigger");
        EXPECT_DOUBLE_EQ(group.x, trigger->x + 40);
        EXPECT_DOUBLE_EQ(group.y, trigger->y - 48);
        host::ItemRecord big;
        big.parts_id = "triggersafety91";
        big.category = "triggersafety";
        big.name_jp = big.name_en = "Long blade";
        big.width = 60;
        big.height = 160;
        g.addItem(big);
        g.rebuild("triggersafety",
                  [](host::Request& r) { r.parts_id = std::string("triggersafety91"); });
        EXPECT_DOUBLE_EQ(group.anchorX, ax);
        EXPECT_DOUBLE_EQ(group.anchorY, ay);
        EXPECT_DOUBLE_EQ(group.x, g.part("trigger")->x + 40);
        EXPECT_DOUBLE_EQ(group.y, g.part("trigger")->y - 48);
        EXPECT_DOUBLE_EQ(h.triggerShadowGroup->anchorX, ax);
        EXPECT_DOUBLE_EQ(h.triggerShadowGroup->rotation, group.rotation);
    }
}

// "trigger" refitted alone once the gun is placed: the new trigger, its blade, its marker and
// its touch area stand where the first build drew them, inside the placed gun, the group settled
// again over the new trigger alone; the old area goes with the old trigger, and the new one lies
// right under the trigger group until the restack lays it in its place. It moves with the gun.
TEST(CompactPistols, TriggerRefittedAfterThePlacingStaysWhereItBelongs) {
    for (const char* gun : kCompacts) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const bool hasArea = h.parts.has("trigger_touch");
        auto contentOf = [&](const char* name) {
            const engine::Bounds b = g.part(name)->contentBounds();
            return engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        };
        std::vector<const char*> names = {"trigger", "triggersafety", "trigger_center"};
        if (hasArea) names.push_back("trigger_touch");
        std::vector<engine::Point> before;
        for (const char* n : names) before.push_back(contentOf(n));
        const double restDegree = h.triggerGroup->rotation;
        engine::ObjectPtr old = h.parts.ptr("trigger_touch");

        // Without the restack, as a build step would run it.
        g.rebuild("trigger", [](host::Request& r) {
            r.parts_id = std::string("trigger02");
            r.is_replace = host::Value(false);
        });
        EXPECT_DOUBLE_EQ(h.triggerGroup->rotation, restDegree);
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const engine::Point now = contentOf(names[i]);
            EXPECT_NEAR(now.x, before[i].x, 1e-6);
            EXPECT_NEAR(now.y, before[i].y, 1e-6);
            EXPECT_TRUE(gun_test::isUnder(*g.part(names[i]), h.gunGlobal.get()));
        }
        EXPECT_EQ(triggerAreasIn(h), hasArea ? 1 : 0);
        if (hasArea) {
            EXPECT_NE(h.parts.ptr("trigger_touch"), old);
            EXPECT_EQ(old->parent(), nullptr) << "the old area went with the old trigger";
            EXPECT_EQ(h.gunMain->indexOf(g.part("trigger_touch")),
                      h.gunMain->indexOf(h.triggerGroup.get()) - 1);
        }
        // The gun moved: all of it goes along.
        h.gunGlobal->x += 50;
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_NEAR(contentOf(names[i]).x, before[i].x + 50, 1e-6);
        }
    }
}

// A finger inside g26's and g43's touch area but off the trigger image and its blade works the
// trigger as the trigger does: the blade is pressed and the chambered round fires. On g19 the
// same place beside the trigger reaches nothing; its trigger image fires.
TEST(CompactPistols, TouchBesideTheTriggerFiresOnlyWhereTheAreaIs) {
    struct Case {
        const char* gun;
        bool fires;
    };
    for (const Case& c : {Case{"g26", true}, Case{"g19", false}, Case{"g43", true}}) {
        SCOPED_TRACE(c.gun);
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
        auto& h = g.h();
        // 110 behind and 80 below the trigger's place: inside the area's lower rear corner.
        const engine::DisplayObject* trigger = g.part("trigger");
        const engine::Point at =
            h.gunMain->localToContent(engine::Point{trigger->x + 110, trigger->y + 80});
        ASSERT_FALSE(inside(trigger->contentBounds(), at));
        ASSERT_FALSE(inside(g.part("triggersafety")->contentBounds(), at));
        if (c.fires) {
            ASSERT_TRUE(inside(g.part("trigger_touch")->contentBounds(), at));
        }
        auto& touches = g.session().stage().touches();
        touches.dispatch(engine::TouchPhase::Began, 4, at.x, at.y);
        g.wait(1000.0 / 60);
        if (c.fires) {
            const auto* blade = host::recordOf<host::TriggerSafety>(g.part("triggersafety"));
            ASSERT_NE(blade, nullptr);
            EXPECT_DOUBLE_EQ(g.part("triggersafety")->rotation, blade->end_degree);
        }
        touches.dispatch(engine::TouchPhase::Ended, 4, at.x, at.y);
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), c.fires ? 1 : 0);
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), c.fires ? 2 : 1);
    }
}

// The safety stub's record gives no hint offsets: they are 0. Rebuilt with a turn handed in, the
// stub stands at that turn and the status names the position it stands at (safe at 11).
TEST(CompactPistols, SafetyStubRebuiltTurnedAgreesWithItsStatus) {
    struct Case {
        std::optional<double> rotation;
        int selectedNo;
    };
    for (const char* gun : kCompacts) {
        for (const Case& c : {Case{std::nullopt, 1}, Case{11, 2}, Case{0, 1}}) {
            SCOPED_TRACE(std::string(gun) + " " +
                         (c.rotation ? std::to_string(*c.rotation) : "none"));
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            const host::PartInfo& info = g.host().partsInfo.at("selector");
            EXPECT_EQ(info.hint_offset_x, 0);
            EXPECT_EQ(info.hint_offset_y, 0);
            g.rebuild("selector", [&](host::Request& r) { r.rotation = c.rotation; });
            EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.rotation.value_or(0));
            EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), c.selectedNo);
            EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), c.selectedNo);
            EXPECT_EQ(g.host().gunStatus.get("isSafety").isTrue(), c.selectedNo == 2);
        }
    }
}

// With an accessory on the frame's rail: on g26 and g43 the magazine catch, the trigger's touch
// area and the fire point lie over the slot; on g19 the slot lies over the catch and the fire
// point.
TEST(CompactPistols, MagazineCatchOverOrUnderTheSlots) {
    struct Case {
        const char* gun;
        bool catchOver;
    };
    for (const Case& c : {Case{"g26", true}, Case{"g19", false}, Case{"g43", true}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        h.custom.fitAccessory(1, std::string("accessory02"));
        ASSERT_TRUE(h.parts.has("accessory1"));
        const int slot = h.gunMain->indexOf(h.mountGroup[1].get());
        ASSERT_GE(slot, 0);
        std::vector<const char*> over = {"magazinecatch", "firepoint"};
        if (c.catchOver) over.push_back("trigger_touch");
        for (const char* n : over) {
            SCOPED_TRACE(n);
            EXPECT_EQ(h.gunMain->indexOf(g.part(n)) > slot, c.catchOver);
        }
        EXPECT_GT(slot, h.gunMain->indexOf(g.part("grip")));
        EXPECT_GT(slot, h.gunMain->indexOf(g.part("receiverlower")));
    }
}

// An accessory whose record gives no placement is not mounted and the slot stays empty.
TEST(CompactPistols, AccessoryWithoutPlacementIsNotMounted) {
    for (const char* gun : kCompacts) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        gun_test::expectUnplacedAccessoryNotMounted(g, "accessory01", 1);
    }
}

// g43 has neither magazine well nor back strap: a build of either makes nothing and, asked with
// a restack, restacks the gun as it stands.
TEST(CompactPistols, G43BuildsNoMagwellOrBackstrap) {
    BuiltGun g("g43");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto stacking = gun_test::stackingOf(g.objects());
    for (const char* category : {"magwell", "backstrap"}) {
        SCOPED_TRACE(category);
        EXPECT_FALSE(h.parts.has(category));
        EXPECT_FALSE(h.partsInfo.count(category));
        g.rebuild(category, [](host::Request& r) { r.is_replace = host::Value(true); });
        EXPECT_TRUE(h.parts.namesOf(category).empty());
        EXPECT_EQ(gun_test::stackingOf(g.objects()), stacking);
    }
    // g26 builds both.
    BuiltGun g26("g26");
    ASSERT_TRUE(g26.loaded());
    EXPECT_TRUE(g26.host().parts.has("magwell"));
    EXPECT_TRUE(g26.host().parts.has("backstrap"));
}

}  // namespace layout_g26_test
