// ia2, the template of its series: where the rounds of its staggered column lie and how the
// magazine group stacks them, the barrel's thread flag against screw-on and clamped devices,
// the hand guard, fore-end and stock against their items' offsets, the two rails that carry no
// identity, the transparency rows that meet only the parts there are, and the bolt held open a
// unit short of its feed point that still chambers a round when the stop lets it go.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_ia2_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;

constexpr const char* kGun = "ia2";

// Rounds laid relative to round 1: (x, y, rotation) of each against round 1's.
std::vector<host::AmmoPlace> fromFirst(const std::vector<host::AmmoPlace>& places) {
    std::vector<host::AmmoPlace> out;
    for (const auto& p : places)
        out.push_back({p.x - places[0].x, p.y - places[0].y, p.rotation - places[0].rotation});
    return out;
}

// The 30-round column: the stagger 2.6, 2.08, 1.664, 1.3312, 1.06496 and then 1 lengthens the
// first steps of 5.5; from round 15 each round bends 0.8 forward and turns 1.2 more, from round
// 26 it bends 1.5 forward and turns no more.
TEST(Ia2Column, RoundsLieWhereTheWorkedExamplePutsThem) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_EQ(places.size(), 30u);
    EXPECT_NEAR(places[0].x, g.cx() - 149 + 84, 1e-9);
    EXPECT_NEAR(places[0].y, g.cy() - 80 + 12, 1e-9);
    column_test::expectPlaces(fromFirst(places),
                              {{2, 0, 14.3, 0},
                               {3, 0, 25.74, 0},
                               {4, 0, 34.892, 0},
                               {5, 0, 42.2136, 0},
                               {6, 0, 48.07088, 0},
                               {7, 0, 53.57088, 0},
                               {14, 0, 92.07088, 0},
                               {15, -0.8, 97.57088, 1.2},
                               {16, -1.6, 103.07088, 2.4},
                               {25, -8.8, 152.57088, 13.2},
                               {26, -10.3, 158.07088, 13.2},
                               {27, -11.8, 163.57088, 13.2},
                               {30, -16.3, 180.07088, 13.2}},
                              1e-6);
}

// With 0, 1 and 5 rounds of room the group holds that many round images and places, stacked back
// to front with the even rounds first, then the odd ones, then the magazine over them; the
// group's path names no magazine whatever the store holds, the gun status does.
TEST(Ia2Magazine, CapacitySetsRoundsAndTheirStacking) {
    struct Case {
        int capacity;
        std::vector<int> backToFront;  // round numbers; 0 is the magazine image
    };
    const Case cases[] = {{0, {0}}, {1, {1, 0}}, {5, {2, 4, 1, 3, 5, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        g.emptyStore();
        std::optional<int64_t> stored;
        if (c.capacity > 0) {
            host::ItemRecord small;
            small.parts_id = "magazine_small";
            small.category = "magazine";
            small.name_jp = small.name_en = "small";
            small.max_magazine_num = c.capacity;
            g.addItem(small);
            stored = g.store().addMagazine(g.id(), small.parts_id, c.capacity);
        }
        g.rebuild("magazine");
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), c.capacity);
        ASSERT_EQ(h.magazineAmmoPlace.size(), size_t(c.capacity));
        const auto& rounds = h.parts.list("magazine_ammo");
        ASSERT_EQ(rounds.size(), size_t(c.capacity));
        std::vector<const engine::DisplayObject*> want;
        for (int n : c.backToFront)
            want.push_back(n == 0 ? g.part("magazine") : rounds[size_t(n - 1)].get());
        std::vector<const engine::DisplayObject*> got;
        for (const auto& child : h.magazineGroup->children()) got.push_back(child.get());
        EXPECT_EQ(got, want);
        if (c.capacity == 1) {
            EXPECT_NEAR(h.magazineAmmoPlace[0].x, g.cx() - 65, 1e-9);
            EXPECT_NEAR(h.magazineAmmoPlace[0].y, g.cy() - 68, 1e-9);
            EXPECT_EQ(h.magazineAmmoPlace[0].rotation, 0);
        }
        const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->mag_id.has_value());
        if (stored) {
            EXPECT_EQ(h.gunStatus.get("nowMagazineMagID").integer(-1), *stored);
        } else {
            EXPECT_TRUE(h.gunStatus.get("nowMagazineMagID").isNil());
        }
    }
}

// The thread flag each barrel leaves, and which devices it keeps: the default barrel is
// threaded; a barrel whose record gives no flag, gives 0, or that has no record at all is not,
// and refuses a screw-on device for the default muzzle; a clamped device goes on every barrel.
TEST(Ia2Barrel, ThreadFlagDecidesWhichDevicesStay) {
    struct Case {
        const char* what;
        std::optional<std::string> barrel;
        std::optional<int> isScrew;
    };
    const Case cases[] = {
        {"default barrel", std::nullopt, 1},
        {"record without a flag", std::string("barrel04"), std::nullopt},
        {"flag 0", std::string("barrel03"), 0},
        {"threaded record", std::string("barrel02"), 1},
        {"no record", std::string("barrel99"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("barrel", [&](host::Request& r) {
            r.parts_id = c.barrel;
            r.is_replace = true;
        });
        const auto* points = g.mech<host::BarrelPoints>("barrel");
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->is_screw, c.isScrew);
        const bool threaded = c.isScrew == 1;
        for (const char* device : {"muzzle02", "muzzle04"}) {
            SCOPED_TRACE(device);
            host::Request r = g.rebuild("muzzle", [&](host::Request& q) {
                q.parts_id = device;
                q.is_replace = true;
            });
            const bool screwOn = g.item(device)->is_screw == 1;
            const std::optional<std::string> kept =
                screwOn && !threaded ? std::nullopt : std::optional<std::string>(device);
            EXPECT_EQ(r.parts_id, kept);
            ASSERT_NE(g.record("muzzle"), nullptr);
            EXPECT_EQ(g.record("muzzle")->parts_id, kept);
        }
    }
}

// The hand guard and the fore-end move by their items' offsets, each axis where the item gives
// it, and their colour layers lie on them; the stock stays where the layout puts it and its
// label comes back by the item's offsets instead.
TEST(Ia2Body, ItemOffsetsMoveTheFurnitureAndTheStockLabel) {
    struct Case {
        const char* category;
        std::optional<std::string> parts_id;
        double x, y;  // the part's place (the stock's label offsets)
    };
    const Case cases[] = {
        {"handguard", std::nullopt, -111, -76},
        {"handguard", std::string("handguard02"), -111 + 12, -76},
        {"handguard", std::string("handguard03"), -111 - 6, -76 + 2},
        {"foreend", std::nullopt, -152, -1},
        {"foreend", std::string("foreend02"), -152 + 10, -1 - 12},
        {"foreend", std::string("foreend03"), -152, -1 - 8},
        {"stock", std::nullopt, 450, -70},
        {"stock", std::string("stock02"), 430, -60},
        {"stock", std::string("stock03"), 430, -70},
    };
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.parts_id.value_or("default"));
        g.rebuild(c.category, [&](host::Request& r) {
            r.parts_id = c.parts_id;
            r.pattern_id = "02";
            r.is_changeable = true;
            r.is_replace = true;
        });
        if (std::string(c.category) == "stock") {
            const auto& info = g.host().partsInfo.at("stock");
            EXPECT_EQ(info.custom_offset_x, c.x);
            EXPECT_EQ(info.custom_offset_y, c.y);
            expectAt(g.part("stock"), g, {-152, 1});
            continue;
        }
        const engine::DisplayObject* part = g.part(c.category);
        expectAt(part, g, {c.x, c.y});
        const auto* item = g.item(c.parts_id);
        const size_t layers = item ? item->patterns.size() : 0;
        for (size_t i = 1; i <= layers; ++i) {
            const auto* layer = g.part(std::string(c.category) + "_layer" + std::to_string(i));
            ASSERT_NE(layer, nullptr);
            expectAt(layer, g, {c.x, c.y});
            EXPECT_EQ(layer->anchorX, part->anchorX);
            EXPECT_EQ(layer->anchorY, part->anchorY);
        }
    }
    EXPECT_EQ(g.part("handguard")->anchorX, 1);
    EXPECT_EQ(g.part("handguard")->anchorY, 0.5);
}

// The side and bottom rails carry neither category nor part id, yet a refit leaves one rail of
// its kind in the gun, at its place with its rail string, its default rails the same list.
TEST(Ia2Body, RailsWithoutIdentityAreReplacedOnRefit) {
    struct Case {
        const char* category;
        const char* refit;
        const char* rail;
        double x, y;
    };
    const Case cases[] = {{"siderail", "siderail02", "left,-77,71,2", -341, -79},
                          {"bottomrail", "bottomrail02", "bottom,-73,75,10", -340, -48}};
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        for (const std::optional<std::string>& fitted :
             {std::optional<std::string>(c.refit), std::optional<std::string>()}) {
            g.rebuild(c.category, [&](host::Request& r) {
                r.parts_id = fitted;
                r.is_replace = true;
            });
            const host::PartRecord* rec = g.record(c.category);
            ASSERT_NE(rec, nullptr);
            EXPECT_FALSE(rec->category.has_value());
            EXPECT_FALSE(rec->parts_id.has_value());
            ASSERT_TRUE(rec->rails.has_value());
            EXPECT_EQ(*rec->rails, host::Strings{c.rail});
            EXPECT_EQ(rec->default_rails, *rec->rails);
            expectAt(g.part(c.category), g, {c.x, c.y});
            int carriers = 0;
            for (const auto& child : g.host().gunMain->children()) {
                const host::PartRecord* r = host::findRecord(child.get());
                carriers += r && r->rails && *r->rails == host::Strings{c.rail};
            }
            EXPECT_EQ(carriers, 1);
        }
    }
}

// With the transparency switch on and no part in a colour pattern, the 13 rows of the plain
// parts take their opacity and the 33 layer rows meet nothing.
TEST(Ia2Lists, TransparencyMeetsThePlainPartsOnly) {
    host::DevSwitches d;
    d.transparentParts = true;
    BuiltGun g(kGun, d);
    ASSERT_TRUE(g.loaded());
    const auto& rows = g.module().transPartsList();
    ASSERT_EQ(rows.size(), 46u);
    int applied = 0;
    for (const auto& row : rows)
        if (const auto* o = g.part(row.name)) {
            EXPECT_EQ(o->alpha, row.alpha) << row.name;
            ++applied;
        }
    EXPECT_EQ(applied, 13);
}

// The last round fired, the bolt stands held at 93, a unit short of where it feeds at 94: held
// open it is behind the top round all the same, so with a new magazine in, the stop pressed
// down sends it home with a round, as a bolt drawn through its whole stroke does.
TEST(Ia2Bolt, HeldShortOfItsFeedPointItStillFeedsWhenLetGo) {
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_TRUE(t);
    ASSERT_LT(t->stop_x, t->insert_x);
    ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g, 150));
    ASSERT_EQ(g.status("bolt").text(), "held");
    g.tap("magazinecatch");
    g.wait(500);
    g.tap("magazinecatch");
    g.wait(500);
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    const int64_t loaded = g.status("nowMagazineInsertNum").integer();
    ASSERT_GT(loaded, 0);
    EXPECT_EQ(g.status("bolt").text(), "held");
    g.tap("boltstop");
    g.wait(300);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), loaded - 1);
}

}  // namespace

}  // namespace layout_ia2_test
