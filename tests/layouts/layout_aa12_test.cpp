// aa12: shells in one column down to the gun's `max_ammo_num`, the rest on shell 1's place; the
// tube rule of the other shotgun beside it; the rear sight's label by the fitted sight; the
// trigger group standing at the trigger's point; the two-position selector; where the effects
// and the cases hang.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "layouts/families/aa12/aa12.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_aa12_test {

namespace {

using column_test::limitedTo;
using column_test::Place;

using gun_test::BuiltGun;

// aa12's column with the magazine at (-7, -40), as offsets from the centre.
host::MagazineColumn aa12Column() {
    host::MagazineColumn c = layouts::aa12().magazine.column;
    c.ammo_start_x += -7;
    c.ammo_start_y += -40;
    return c;
}

TEST(Aa12Shells, ColumnStepsDownToTheLimitAndLaysTheRestOnShellOne) {
    struct Case {
        const char* what;
        int capacity;
        std::optional<int> limit;
        std::vector<Place> places;
    };
    const Place first{1, 57, -15, 0};
    const Case cases[] = {
        {"no limit",
         9,
         std::nullopt,
         {first,
          {2, 55.47, 7.1, 0.51},
          {3, 53.94, 29.2, 1.02},
          {7, 47.82, 117.6, 3.06},
          {8, 46.29, 139.7, 3.62},
          {9, 44.76, 161.8, 4.18}}},
        {"capacity at the limit", 8, 8, {first, {7, 47.82, 117.6, 3.06}, {8, 46.29, 139.7, 3.62}}},
        {"capacity past the limit",
         12,
         8,
         {{8, 46.29, 139.7, 3.62}, {9, 57, -15, 0}, {12, 57, -15, 0}}},
        // Below 8 no shell takes the first bend.
        {"limit 7", 9, 7, {{7, 47.82, 117.6, 3.06}, {8, 57, -15, 0}, {9, 57, -15, 0}}},
        {"limit 1", 4, 1, {first, {2, 57, -15, 0}, {4, 57, -15, 0}}},
        {"limit 0", 3, 0, {first, {2, 57, -15, 0}, {3, 57, -15, 0}}},
        {"one shell", 1, 8, {first}},
        // From 90 on the second bend replaces the first: 1.8 further toward the muzzle each.
        {"100 shells, limit 95",
         100,
         95,
         {{89, 57 - 88 * 1.53, -15 + 88 * 22.1, 88 * 0.51 + 82 * 0.05},
          {90, 57 - 89 * 1.53 - 1.8, -15 + 89 * 22.1, 89 * 0.51 + 82 * 0.05},
          {91, 57 - 90 * 1.53 - 3.6, -15 + 90 * 22.1, 90 * 0.51 + 82 * 0.05},
          {96, 57, -15, 0}}},
    };
    const host::MagazineColumn c = aa12Column();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto places =
            layouts::shellPlaces(c, k.capacity, limitedTo(k.limit), layouts::ShellPolicy::Box);
        ASSERT_EQ(places.size(), size_t(k.capacity));
        column_test::expectPlaces(places, k.places);
    }
    EXPECT_TRUE(layouts::shellPlaces(c, 0, limitedTo(8), layouts::ShellPolicy::Box).empty());
}

// A tube lays every shell on its row whatever limit the gun gives; only a box stops at it.
TEST(ShotgunShells, TubeIgnoresTheShownShellLimit) {
    const host::MagazineColumn c = aa12Column();
    auto tube = layouts::shellPlaces(c, 12, limitedTo(3), layouts::ShellPolicy::Tube);
    auto unlimited =
        layouts::shellPlaces(c, 12, limitedTo(std::nullopt), layouts::ShellPolicy::Box);
    ASSERT_EQ(tube.size(), unlimited.size());
    for (size_t i = 0; i < tube.size(); ++i) {
        EXPECT_DOUBLE_EQ(tube[i].x, unlimited[i].x) << i;
        EXPECT_DOUBLE_EQ(tube[i].y, unlimited[i].y) << i;
        EXPECT_DOUBLE_EQ(tube[i].rotation, unlimited[i].rotation) << i;
    }
}

// The spark is made first and hangs right after the muzzle fire, in front of the gun.
TEST(ShotgunShells, ShotSparkComesFirstAndHangsAfterTheMuzzleFire) {
    layouts::Effects e = layouts::gunEffects("PropertiesFireNormal", "Properties1");
    layouts::addShotSpark(e);
    ASSERT_GE(e.steps.size(), 2u);
    ASSERT_TRUE(e.steps[0].type);
    EXPECT_EQ(e.steps[0].type->name, "SparkParticles");
    EXPECT_EQ(e.steps[0].type->preset, "PropertiesShotSpark");
    ASSERT_TRUE(e.steps[1].emitter);
    EXPECT_EQ(e.steps[1].emitter->name, "ShotSpark");
    EXPECT_EQ(e.steps[1].emitter->type, "SparkParticles");
    const std::vector<std::string> hung{
        "MuzzleSmokeEmitter", "FireBarrett",      "ShotSpark",   "FireSuppress",
        "FireMuzzleExtra1",   "FireMuzzleExtra2", "SmokeBarrett"};
    EXPECT_EQ(e.muzzleEmitters, hung);
}

// aa12 with only the magazines a case stores.
struct Aa12 : BuiltGun {
    Aa12() : BuiltGun("aa12") {
        for (const auto& m : store().magazines("aa12")) store().removeMag("aa12", m.mag_id);
    }
    void fit(const std::optional<std::string>& parts_id, int num) {
        int64_t id = store().addMagazine("aa12", parts_id, num);
        store().setMagazineInGun("aa12", id);
        module().createGunLayout("aa12");
    }
};

TEST(Aa12Layout, StoredMagazineGivesCapacityAndTheSamePlacesForEveryPart) {
    Aa12 g;
    ASSERT_TRUE(g.loaded());
    const int limit = *g.catalogue().gun("aa12").gunDetails.max_ammo_num;
    g.fit("magazine03", 32);
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 32);
    EXPECT_EQ(h.parts.list("magazine_ammo").size(), 32u);
    const auto big = h.magazineAmmoPlace;
    ASSERT_EQ(big.size(), 32u);
    for (size_t i = size_t(limit); i < big.size(); ++i) {
        EXPECT_DOUBLE_EQ(big[i].x, big[0].x) << i + 1;
        EXPECT_DOUBLE_EQ(big[i].y, big[0].y) << i + 1;
    }
    EXPECT_NEAR(big[0].x, g.cx() + 57, 1e-9);
    EXPECT_NEAR(big[0].y, g.cy() - 15, 1e-9);
    g.fit("magazine02", 20);
    const auto& drum = h.magazineAmmoPlace;
    ASSERT_EQ(drum.size(), 20u);
    for (size_t i = 0; i < drum.size(); ++i) {
        EXPECT_DOUBLE_EQ(drum[i].x, big[i].x) << i + 1;
        EXPECT_DOUBLE_EQ(drum[i].y, big[i].y) << i + 1;
    }
    // The path drops 600 and 50 toward the muzzle without turning, slowing 2 left of and 30
    // below the seat.
    const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
    ASSERT_NE(path, nullptr);
    EXPECT_DOUBLE_EQ(path->end_x, path->start_x - 50);
    EXPECT_DOUBLE_EQ(path->end_y, path->start_y + 600);
    EXPECT_DOUBLE_EQ(path->slow_x, path->start_x - 2);
    EXPECT_DOUBLE_EQ(path->slow_y, path->start_y + 30);
    for (auto degree :
         {path->start_degree, path->medium_degree.value_or(0), path->slow_degree, path->end_degree})
        EXPECT_DOUBLE_EQ(degree, 0);
}

// Built as the app first builds it, the gun holds its default box full: a shell is drawn for
// each one the box holds, down the column to the gun's limit and the rest on shell 1's place.
TEST(Aa12Layout, DefaultBuildDrawsEveryShellItsBoxHolds) {
    struct Case {
        const char* what;
        std::optional<std::string> box;  // unset: the default box, as first built
    };
    for (const Case& k :
         {Case{"default box", std::nullopt}, Case{"box past the limit", "magazine03"}}) {
        SCOPED_TRACE(k.what);
        BuiltGun g("aa12");
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        if (k.box) {
            int64_t id = g.store().addMagazine("aa12", k.box, *g.item(k.box)->max_magazine_num);
            g.store().setMagazineInGun("aa12", id);
            g.rebuild("magazine");
        }
        const host::ItemRecord* box = g.item(g.record("magazine")->parts_id);
        ASSERT_TRUE(box && box->max_magazine_num);
        const int capacity = *box->max_magazine_num;
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), capacity);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), capacity);
        EXPECT_TRUE(h.gunStatus.get("isMagazineInserted").isTrue());
        EXPECT_TRUE(h.magazineGroup->isVisible);
        host::MagazineColumn column = layouts::aa12().magazine.column;
        column.ammo_start_x += g.cx() - 7;
        column.ammo_start_y += g.cy() - 40;
        const auto places = layouts::shellPlaces(
            column, capacity, g.catalogue().gun("aa12").gunDetails, layouts::ShellPolicy::Box);
        const auto& shells = h.parts.list("magazine_ammo");
        ASSERT_EQ(shells.size(), size_t(capacity));
        for (size_t i = 0; i < shells.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_TRUE(shells[i]->isVisible);
            EXPECT_EQ(shells[i]->parent(), h.magazineGroup.get());
            EXPECT_NEAR(shells[i]->x, places[i].x, 1e-9);
            EXPECT_NEAR(shells[i]->y, places[i].y, 1e-9);
            EXPECT_NEAR(shells[i]->rotation, places[i].rotation, 1e-9);
        }
        // Past the limit every shell lies on shell 1's place.
        const int limit = *g.catalogue().gun("aa12").gunDetails.max_ammo_num;
        for (int i = limit; i < capacity; ++i) {
            EXPECT_DOUBLE_EQ(shells[size_t(i)]->x, shells[0]->x) << i + 1;
            EXPECT_DOUBLE_EQ(shells[size_t(i)]->y, shells[0]->y) << i + 1;
        }
    }
}

TEST(Aa12Layout, RearSightLabelFollowsTheFirstRuleThatNamesTheSight) {
    struct Case {
        std::optional<std::string> sight;
        double x, y;
        // Set: the sight's record is given this parent first.
        std::optional<std::string> parent = std::nullopt;
    };
    const Case cases[] = {
        {std::nullopt, 0, -50},
        {"rearsight02", 0, -70},
        {"rearsight02_black", 0, -70},
        {"rearsight04", 230, -70},
        {"rearsight04_tan", 230, -70},
        // Its own id names the second rule, its parent the third: the second wins.
        {"rearsight03", 0, -70},
        // Its own id names the third rule, its parent the first: the first wins, parent or not.
        {"rearsight04", 0, -70, "rearsight02"},
    };
    Aa12 g;
    ASSERT_TRUE(g.loaded());
    auto& items = const_cast<host::GunCatalogue&>(g.catalogue().gun("aa12")).items;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sight.value_or("default") + " parent " + k.parent.value_or("as listed"));
        if (k.parent) items.at(*k.sight).parent_parts_id = k.parent;
        g.rebuild("rearsight", [&](host::Request& r) { r.parts_id = k.sight; });
        const auto& info = g.host().partsInfo.at("rearsight");
        EXPECT_DOUBLE_EQ(info.custom_offset_x, k.x);
        EXPECT_DOUBLE_EQ(info.custom_offset_y, k.y);
    }
}

// The group turns about the trigger's pivot but stands at the trigger's point, so the trigger is
// drawn 26 right of and 52 below where it was laid out.
TEST(Aa12Layout, TriggerGroupStandsAtTheTriggersPoint) {
    Aa12 g;
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto* trigger = g.part("trigger");
    auto* marker = g.part("trigger_center");
    ASSERT_TRUE(trigger && marker);
    EXPECT_DOUBLE_EQ(h.triggerGroup->x, g.cx() + 162);
    EXPECT_DOUBLE_EQ(h.triggerGroup->y, g.cy() + 18);
    EXPECT_DOUBLE_EQ(trigger->x - marker->x, 26);
    EXPECT_DOUBLE_EQ(trigger->y - marker->y, 52);
    engine::Point drawn = gun_test::inLayer(*trigger, h.gunMain.get());
    EXPECT_NEAR(drawn.x, trigger->x + 26, 1e-6);
    EXPECT_NEAR(drawn.y, trigger->y + 52, 1e-6);
    EXPECT_DOUBLE_EQ(h.triggerShadowGroup->x, h.triggerGroup->x);
    EXPECT_DOUBLE_EQ(h.triggerShadowGroup->y, h.triggerGroup->y);
}

// Two positions, safe and full; every build of the selector starts on full.
TEST(Aa12Layout, SelectorOfSafeAndFullStartsOnFull) {
    Aa12 g;
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* s = g.mech<host::Selector>("selector");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->positions.size(), 2u);
    EXPECT_TRUE(s->positions[0].is_safety);
    EXPECT_EQ(s->positions[1].fire_num, 999);
    h.setGunStatus("selectedNo", 1);
    g.rebuild("selector");
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 2);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 2);
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 90);
}

// What the mechanism reads off the dust cover and the bolt is in the gun's own coordinates.
TEST(Aa12Layout, DustCoverAndBoltStopsLieWhereTheGunIs) {
    Aa12 g;
    ASSERT_TRUE(g.loaded());
    const auto* cover = g.mech<host::SwitchTravel>("switch");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->mode, "slide");
    EXPECT_DOUBLE_EQ(cover->start_x, g.part("switch")->x);
    EXPECT_DOUBLE_EQ(cover->end_x, cover->start_x + 50);
    const auto* bolt = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_DOUBLE_EQ(bolt->start_x, g.part("bolt")->x);
    // Held open just behind the end of the pull.
    EXPECT_DOUBLE_EQ(bolt->stop_x - bolt->end_x, 3);
    const auto* handle = g.mech<host::ChargingHandle>("cockhandle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->swing_sprite_no, 5);
    EXPECT_EQ(g.record("cockhandle")->type, "swing");
}

// The cases and their smoke fly behind the gun; the spark and the muzzle fire in front.
TEST(Aa12Layout, CasesHangBehindTheGunAndTheSparkInFront) {
    Aa12 g;
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto in = [&](const char* emitter, engine::Group& layer) {
        auto e = h.engine.particles.emitterPtr(emitter);
        return e && e->parent() == &layer;
    };
    for (const char* smoke : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"})
        EXPECT_TRUE(in(smoke, *h.gunFar)) << smoke;
    for (const char* front : {"ShotSpark", "FireBarrett", "FireSuppress"})
        EXPECT_TRUE(in(front, *h.gunNear)) << front;
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i)
        EXPECT_EQ(h.extractAmmoGroup[size_t(i)]->parent(), h.gunFar.get()) << i;
}

}  // namespace

namespace {

using gun_test::GunInHand;

}  // namespace

// On the gun itself: the handle swings out through its five frames as the hand draws the bolt
// to the end of its pull, riding with the bolt, and swings back once let go; the dust cover
// slides open as the bolt first moves back and stays open through the next stroke and a rebuild
// of the cover.
TEST(Aa12Mechanism, HandleSwingsOutAndTheDustCoverStaysOpen) {
    GunInHand g("aa12");
    ASSERT_TRUE(g.loaded());
    auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
    ASSERT_TRUE(handle);
    ASSERT_EQ(handle->length(), 5);
    const auto* bolt = host::recordOf<host::BoltTravel>(g.part("bolt"));
    const auto* cover = host::recordOf<host::SwitchTravel>(g.part("switch"));
    ASSERT_TRUE(bolt && cover);
    const double pull = bolt->end_x - bolt->start_x;
    const double handleFromBolt = g.part("cockhandle")->x - g.part("bolt")->x;
    auto& m = g.h().actions.mechanism;
    EXPECT_EQ(handle->frame(), 1);
    EXPECT_DOUBLE_EQ(g.part("switch")->x, cover->start_x);

    g.down(0, "cockhandle");
    g.move(0, pull / 2, 0);
    EXPECT_EQ(handle->frame(), 3);
    EXPECT_NEAR(m.boltTravel(), pull / 2, 1e-6);
    g.move(0, pull, 0);
    EXPECT_EQ(handle->frame(), 5);
    EXPECT_DOUBLE_EQ(m.boltTravel(), pull) << "the hand draws the bolt to end_x, not stop_x";
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->x - g.part("bolt")->x, handleFromBolt);
    g.wait(100);
    EXPECT_TRUE(g.status("isSwitchOpen").isTrue());
    EXPECT_DOUBLE_EQ(g.part("switch")->x, cover->end_x);
    g.up(0);
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(handle->frame(), 1);
    EXPECT_DOUBLE_EQ(g.part("switch")->x, cover->end_x) << "open after the bolt ran home";

    g.drag("cockhandle", pull);
    g.wait(300);
    host::Request coverRequest = g.h().custom.requestFor("switch");
    g.session().module()->generateParts(coverRequest);
    g.wait(20);
    const auto* rebuilt = host::recordOf<host::SwitchTravel>(g.part("switch"));
    ASSERT_TRUE(rebuilt);
    EXPECT_DOUBLE_EQ(g.part("switch")->x, rebuilt->end_x) << "a rebuilt cover is drawn open";
}

}  // namespace layout_aa12_test
