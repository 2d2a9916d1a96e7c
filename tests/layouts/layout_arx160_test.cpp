// arx160, the template of the modular carbines: the muzzle on the fitted barrel (a refused
// screw-on device gives the default muzzle on its own place), the cocker group riding the bolt,
// the pushed-up bolt stop holding the bolt open and letting it go, the lever starting on full,
// the magazine's path and store record, the upper receiver's rails, the trigger group's pivot,
// and the records the gun cannot use.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/muzzle_on_barrel.hpp"

namespace layout_arx160_test {

namespace {

using gun_test::BuiltGun;

constexpr const char* kGun = "arx160";

// The default barrel and "barrel02" are threaded; "barrel03" and its variant "barrel04" are not.
// A refused screw-on device gives the default muzzle at the default's own place: the refused
// device's offsetX moves nothing. A clamp-on device fits anywhere, moved by its own offset.
TEST(Arx160, MuzzleStandsOnTheFittedBarrel) {
    gun_test::expectMuzzleOnFittedBarrel(
        kGun, {
                  {{{"muzzle", "muzzle03"}}, "muzzle03", -4, -50},
                  {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}}, "muzzle02", 0, -50},
                  {{{"barrel", "barrel03"}, {"muzzle", "muzzle03"}}, nullptr, 0, -50},
                  {{{"barrel", "barrel04"}, {"muzzle", "muzzle03"}}, nullptr, 0, -50},
                  {{{"barrel", "barrel03"}, {"muzzle", "muzzle04"}}, "muzzle04", -6, -50},
              });
}

// The refused device's id goes on as absent: the store keeps the default muzzle.
TEST(Arx160, ARefusedScrewOnMuzzlePassesOnNoPartId) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    g.host().custom.fit("barrel", std::string("barrel03"));
    host::Request r = g.rebuild("muzzle", [](host::Request& q) {
        q.parts_id = std::string("muzzle03");
        q.is_replace = true;
    });
    EXPECT_EQ(r.parts_id, std::nullopt);
    EXPECT_EQ(g.record("muzzle")->parts_id, std::nullopt);
}

// The invisible 80 x 50 cocker stands on the bolt; its group, anchored by its lower right
// corner, 420 ahead. Neither casts a shadow nor takes the hand, which draws the bolt by the
// handle 62 behind and 3 above the bolt. Rebuilding the bolt alone leaves them where they were.
TEST(Arx160, CockerGroupAndHandleRideTheBolt) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    engine::DisplayObject* bolt = g.part("bolt");
    engine::DisplayObject* cocker = g.part("cocker");
    engine::DisplayObject* handle = g.part("cockhandle");
    ASSERT_TRUE(bolt && cocker && handle);
    gun_test::expectAt(bolt, g, {-27, -65});
    EXPECT_EQ(cocker->x, bolt->x);
    EXPECT_EQ(cocker->y, bolt->y);
    EXPECT_EQ(cocker->width(), 80);
    EXPECT_EQ(cocker->height(), 50);
    EXPECT_EQ(cocker->parent(), h.cockerGroup.get());
    EXPECT_FALSE(cocker->onTouch);
    EXPECT_FALSE(h.parts.has("cocker_shadow"));
    auto& group = *h.cockerGroup;
    EXPECT_EQ(group.anchorX, 1);
    EXPECT_EQ(group.anchorY, 1);
    EXPECT_EQ(group.x, bolt->x - 420);
    EXPECT_EQ(group.y, bolt->y);
    const auto* link = g.mech<host::CockerLink>("cocker");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->is_boltlink);
    EXPECT_FALSE(link->is_bolthook);
    EXPECT_EQ(g.record("cockhandle")->type, std::optional<std::string>("fixed"));
    EXPECT_EQ(handle->x - bolt->x, 62);
    EXPECT_EQ(handle->y - bolt->y, -3);

    const double gx = group.x, hx = handle->x;
    g.rebuild("bolt", [](host::Request& r) { r.is_replace = true; });
    EXPECT_EQ(h.cockerGroup->x, gx);
    EXPECT_EQ(g.part("cockhandle")->x, hx);
    EXPECT_EQ(g.part("cocker"), cocker);
}

// The image-less stop rests 90 below the centre; on the last round the bolt stays back with the
// stop 1 lower, and a push 4 up lets the bolt run home, feeding a magazine put in meanwhile.
TEST(Arx160, PushUpStopHoldsTheBoltOpenAndLetsItGo) {
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* stop = g.part("boltstop");
    ASSERT_NE(stop, nullptr);
    const double rest = g.h().Screen.CENTER_Y + 90;
    EXPECT_EQ(stop->y, rest);
    const auto* rec = host::recordOf<host::BoltStop>(stop);
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(rec->is_no_boltstop);
    EXPECT_EQ(rec->enabled_y, rest + 1);
    EXPECT_EQ(rec->end_y, rest - 4);

    ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g));
    EXPECT_EQ(g.status("bolt").text(), "held");
    EXPECT_EQ(stop->y, rest + 1);

    g.h().actions.mechanism.setMagazineRounds(5);
    g.down(0, "boltstop");
    EXPECT_EQ(stop->y, rest - 4);
    g.up(0);
    g.wait(300);
    EXPECT_NE(g.status("bolt").text(), "held");
    EXPECT_EQ(stop->y, rest);
    EXPECT_EQ(g.status("chamber").text(), "round");
}

// The lever comes up on full (80 degrees, position 3), also when refitted; a rotation given to
// the rebuild turns it and names the nearest position.
TEST(Arx160, SelectorStartsOnFull) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    EXPECT_EQ(g.part("selector")->rotation, 80);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    h.gunStatus.set("selectedNo", 1);
    g.rebuild("selector", [](host::Request& r) { r.is_replace = true; });
    EXPECT_EQ(g.part("selector")->rotation, 80);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 3);
    g.rebuild("selector", [](host::Request& r) {
        r.is_replace = true;
        r.rotation = 30;
    });
    EXPECT_EQ(g.part("selector")->rotation, 30);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 2);
}

// The magazine drops straight down 600, slowing over its first 30, and names the stored
// magazine it is; with none in the store it is the default part and names none.
TEST(Arx160, MagazinePathAndStoredRecord) {
    gun_test::StoredMagazineGun g(kGun);
    ASSERT_TRUE(g.loaded());
    g.fit("magazine02");
    auto& h = g.host();
    const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
    ASSERT_NE(path, nullptr);
    gun_test::expectAt(g.part("magazine"), g, {-14, -50});
    EXPECT_EQ(path->start_x, h.magazineGroup->x);
    EXPECT_EQ(path->end_x, path->start_x);
    EXPECT_EQ(path->end_y, path->start_y + 600);
    EXPECT_NEAR(path->slow_y, path->start_y + 30, 1e-9);
    EXPECT_EQ(path->slow_x, path->start_x);
    const auto stored = g.store().magazineInGun(kGun);
    ASSERT_TRUE(stored.mag_id);
    EXPECT_EQ(path->mag_id, std::optional<double>(double(*stored.mag_id)));
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 20);

    g.emptyStore();
    g.module().createGunLayout(kGun);
    path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->mag_id, std::nullopt);
    EXPECT_EQ(g.record("magazine")->parts_id, std::optional<std::string>("magazine01"));
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 0);
}

// A stored magazine of a part the catalogue does not know is shown as the default magazine,
// holding its own rounds; nothing is lost from the store.
TEST(Arx160, StoredMagazineOfAnUnknownPartIsTheDefaultWithItsRounds) {
    gun_test::StoredMagazineGun g(kGun);
    ASSERT_TRUE(g.loaded());
    int64_t magId = g.store().addMagazine(kGun, std::string("magazine99"), 12);
    g.store().setMagazineInGun(kGun, magId);
    g.module().createGunLayout(kGun);
    auto& h = g.host();
    ASSERT_TRUE(g.part("magazine"));
    EXPECT_EQ(g.record("magazine")->parts_id, std::optional<std::string>("magazine01"));
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 30);
    EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 12);
    bool kept = false;
    for (const auto& m : g.store().magazines(kGun))
        if (m.mag_id == magId) kept = m.num == 12;
    EXPECT_TRUE(kept) << "the stored rounds were lost";
}

// The upper receiver carries the three rails every accessory is placed by; the accessory record
// without a placement is not mounted, and one with it goes on the receiver's top rail.
TEST(Arx160, AccessoriesGoOnTheUpperReceiversRails) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    const host::PartRecord* upper = g.record("receiverupper");
    ASSERT_NE(upper, nullptr);
    const host::Strings rails{"top,-275,275,-65", "left,-280,-105,-18", "bottom,-285,-215,37"};
    EXPECT_EQ(upper->rails, std::optional<host::Strings>(rails));
    EXPECT_EQ(upper->default_rails, std::optional<host::Strings>(rails));
    gun_test::expectUnplacedAccessoryNotMounted(g, "accessory01", 1);
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory01"));
    ASSERT_TRUE(h.parts.has("accessory1"));
    EXPECT_NEAR(h.mountGroup[1]->y, g.part("receiverupper")->y - 65, 1e-9);
}

// The trigger group turns about its marker 15 ahead of and 66 above the trigger; its shadow
// group takes the group's rotation, the barrel's shadow group only its place.
TEST(Arx160, TriggerGroupTurnsAboutItsMarker) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    engine::DisplayObject* trigger = g.part("trigger");
    engine::DisplayObject* marker = g.part("trigger_center");
    ASSERT_TRUE(trigger && marker);
    gun_test::expectAt(trigger, g, {150, 57});
    EXPECT_EQ(marker->x - trigger->x, 15);
    EXPECT_EQ(marker->y - trigger->y, -66);
    EXPECT_EQ(h.triggerGroup->x, marker->x);
    EXPECT_EQ(h.triggerGroup->y, marker->y);
    g.rebuild("trigger", [](host::Request& r) {
        r.is_replace = true;
        r.rotation = -6;
    });
    EXPECT_EQ(h.triggerGroup->rotation, -6);
    EXPECT_EQ(h.triggerShadowGroup->rotation, -6);
    g.rebuild("muzzle", [](host::Request& r) {
        r.is_replace = true;
        r.rotation = 3;
    });
    EXPECT_EQ(h.barrelGroup->rotation, 3);
    EXPECT_EQ(h.barrelShadowGroup->rotation, 0);
}

}  // namespace

}  // namespace layout_arx160_test
