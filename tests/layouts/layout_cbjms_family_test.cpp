// The submachine guns with a grip safety: where the rounds of cbjms's and bm12's staggered
// columns lie, the barrel nut that shows exactly while no catalogue muzzle is fitted (whatever
// the device asked for, refused or unknown), where a device stands and where its label does,
// the markers both guns hide, the starting controls, and bm12's forward drop path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_cbjms_family_test {

namespace {

using column_test::expectPlaces;
using column_test::fromFirst;
using column_test::placesFromCentre;
using gun_test::BuiltGun;

// The stagger multiplies the first steps by 2.3, 1.84, 1.472, 1.1776, then 1 on cbjms's step of
// 11 straight down; bm12's by 1.7, 1.36, 1.088, then 1 on its step of 0.76 forward and 8.3 down,
// every round turned 3. Round 1 stands off the magazine's corner.
TEST(GripSafetySmgColumn, RoundsLieWhereTheWorkedExamplesPutThem) {
    struct Case {
        const char* gun;
        size_t capacity;
        column_test::Place first;  // round 1 from the screen centre
        std::vector<column_test::Place> fromRoundOne;
    };
    const Case cases[] = {
        {"cbjms",
         32,
         {1, 92, -118, 0},
         {{2, 0, 25.3, 0},
          {3, 0, 45.54, 0},
          {4, 0, 61.732, 0},
          {5, 0, 74.6856, 0},
          {6, 0, 85.6856, 0},
          {7, 0, 96.6856, 0},
          {32, 0, 85.6856 + 26 * 11, 0}}},
        {"bm12",
         30,
         {1, 28, -123, 3},
         {{2, -1.292, 14.11, 0},
          {3, -2.3256, 25.398, 0},
          {4, -3.15248, 34.4284, 0},
          {5, -3.91248, 42.7284, 0},
          {6, -4.67248, 51.0284, 0},
          {7, -5.43248, 59.3284, 0},
          {30, -4.67248 - 24 * 0.76, 51.0284 + 24 * 8.3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto places = placesFromCentre(g);
        ASSERT_EQ(places.size(), c.capacity);
        expectPlaces(places, {c.first}, 1e-9);
        expectPlaces(fromFirst(places), c.fromRoundOne, 1e-6);
    }
}

// Fits the barrel, then the muzzle, as the user does; each restacks the gun.
void fit(BuiltGun& g, const std::optional<std::string>& barrel,
         const std::optional<std::string>& muzzle) {
    g.rebuild("barrel", [&](host::Request& r) {
        r.parts_id = barrel;
        r.is_replace = true;
    });
    g.rebuild("muzzle", [&](host::Request& r) {
        r.parts_id = muzzle;
        r.is_replace = true;
    });
}

struct Fit {
    const char* what;
    std::optional<std::string> barrel, muzzle;
    std::optional<std::string> built;  // the muzzle part the gun ends up with
    bool nutShown;
    bool details;  // the built muzzle carries its item's device data
};

// At every restack the barrel nut and its shadow show exactly while the fitted muzzle has a part
// id the catalogue knows; a device refused for an unthreaded barrel leaves the default muzzle, and
// an id without an item record is built as asked but has no details and hides nothing.
TEST(CbjmsBarrelNut, ShowsWhileNoCatalogueMuzzleIsFitted) {
    const Fit cases[] = {
        {"default muzzle", std::nullopt, std::nullopt, std::nullopt, true, false},
        {"suppressor on the threaded barrel", std::nullopt, std::string("muzzle02"),
         std::string("muzzle02"), false, true},
        {"screw-on device without device data", std::nullopt, std::string("muzzle05"),
         std::string("muzzle05"), false, false},
        {"suppressor refused by the unthreaded barrel", std::string("barrel02"),
         std::string("muzzle02"), std::nullopt, true, false},
        {"suppressor refused by a barrel without a flag", std::string("barrel03"),
         std::string("muzzle02"), std::nullopt, true, false},
        {"clamp-on device on the unthreaded barrel", std::string("barrel02"),
         std::string("muzzle04"), std::string("muzzle04"), false, true},
        {"muzzle id without an item record", std::nullopt, std::string("muzzle99"),
         std::string("muzzle99"), true, false},
    };
    for (const Fit& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltGun g("cbjms");
        ASSERT_TRUE(g.loaded());
        fit(g, c.barrel, c.muzzle);
        const host::PartRecord* muzzle = g.record("muzzle");
        ASSERT_NE(muzzle, nullptr);
        EXPECT_EQ(muzzle->parts_id, c.built);
        EXPECT_EQ(muzzle->details.has_value(), c.details);
        ASSERT_NE(g.part("barrelnut"), nullptr);
        ASSERT_NE(g.part("barrelnut_shadow"), nullptr);
        EXPECT_EQ(g.part("barrelnut")->isVisible, c.nutShown);
        EXPECT_EQ(g.part("barrelnut_shadow")->isVisible, c.nutShown);
        // A rebuild of another part restacks again and comes to the same answer.
        g.rebuild("cover", [](host::Request& r) { r.is_replace = true; });
        EXPECT_EQ(g.part("barrelnut")->isVisible, c.nutShown);
        EXPECT_EQ(g.part("barrelnut_shadow")->isVisible, c.nutShown);
    }
}

// The device stands on the barrel's front end, moved by the offsetX of the device built; its label
// comes back by that device's offsets on cbjms (so it stays at 0, 0) and stays at -10, -20 on bm12.
// A refused screw-on device moves nothing: the default muzzle takes no offset from its record.
TEST(GripSafetySmgMuzzle, DevicePlaceAndLabelFollowTheDeviceBuilt) {
    struct Case {
        const char* gun;
        std::optional<std::string> barrel, muzzle;
        double dx;  // the muzzle from the barrel's front end
        double y;   // from the screen centre
        double labelX, labelY;
    };
    const Case cases[] = {
        {"cbjms", std::nullopt, std::nullopt, 0, -144, 0, 0},
        {"cbjms", std::nullopt, std::string("muzzle03"), -4, -144, 4, -2},
        {"cbjms", std::string("barrel02"), std::string("muzzle03"), 0, -144, 0, 0},
        {"cbjms", std::string("barrel02"), std::string("muzzle04"), 6, -144, -6, 0},
        {"bm12", std::nullopt, std::string("muzzle03"), -6, -138, -10, -20},
        {"bm12", std::string("barrel02"), std::string("muzzle04"), 0, -138, -10, -20},
        {"bm12", std::nullopt, std::string("muzzle04"), -4, -138, -10, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.barrel.value_or("default barrel") + " " +
                     c.muzzle.value_or("default muzzle"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        fit(g, c.barrel, c.muzzle);
        const engine::DisplayObject* barrel = g.part("barrel");
        const engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_NE(barrel, nullptr);
        ASSERT_NE(muzzle, nullptr);
        EXPECT_NEAR(muzzle->x, barrel->x - barrel->width() * barrel->xScale + c.dx, 1e-9);
        EXPECT_NEAR(muzzle->y, g.cy() + c.y, 1e-9);
        const auto& info = g.host().partsInfo.at("muzzle");
        EXPECT_EQ(info.custom_offset_x, c.labelX);
        EXPECT_EQ(info.custom_offset_y, c.labelY);
    }
}

// Every rotation-centre marker of both guns is an invisible rectangle drawn at opacity 0.01.
TEST(GripSafetySmgMarkers, EveryMarkerIsDrawnAtOnePercent) {
    for (const char* gun : {"cbjms", "bm12"}) {
        for (const char* marker : {"trigger_center", "barrel_center"}) {
            SCOPED_TRACE(std::string(gun) + " " + marker);
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            const auto* rect = dynamic_cast<const engine::Rect*>(g.part(marker));
            ASSERT_NE(rect, nullptr);
            EXPECT_FLOAT_EQ(rect->fill.a, 0.01f);
        }
    }
}

// A fresh gun: cbjms's selector slid to full, 24 behind the safety button that shares its safe
// stop's point; bm12's push selector on full, frame 1, its safety button apart. Both safeties
// are off, showing frame 1.
TEST(GripSafetySmgControls, FreshGunStandsOnFullWithTheSafetyOff) {
    struct Case {
        const char* gun;
        int selectedNo;
        double selectorDx, safetyDx;
    };
    const Case cases[] = {{"cbjms", 3, 67, 43}, {"bm12", 1, 154, 219}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& status = g.host().gunStatus;
        EXPECT_EQ(status.get("selectedNo").integer(-1), c.selectedNo);
        EXPECT_EQ(status.get("selectedOrgNo").integer(-1), c.selectedNo);
        EXPECT_EQ(status.get("safetyNo").integer(-1), 1);
        const auto* sel = g.mech<host::Selector>("selector");
        ASSERT_NE(sel, nullptr);
        const host::SelectorPosition& on = sel->positions.at(size_t(c.selectedNo - 1));
        EXPECT_EQ(on.mode, std::optional<std::string>("full"));
        EXPECT_EQ(on.fire_num, 999);
        EXPECT_NEAR(g.part("selector")->x, g.cx() + c.selectorDx, 1e-9);
        EXPECT_NEAR(g.part("selector")->y, g.cy() - 86, 1e-9);
        const auto* safety = dynamic_cast<const engine::Sprite*>(g.part("safety"));
        ASSERT_NE(safety, nullptr);
        EXPECT_NEAR(safety->x, g.cx() + c.safetyDx, 1e-9);
        EXPECT_EQ(safety->frame(), 1);
        // Only the safety button's second position is safe on bm12, which has no safe stop.
        if (std::string(c.gun) == "bm12") {
            for (const auto& p : sel->positions) EXPECT_FALSE(p.is_safety);
        }
    }
}

// bm12's magazine leaves by a path that ends 80 ahead of and 600 below its start, turned to -20,
// slowing 48 straight below its start; cbjms's drops 5 back and 600 down, unturned, slowing at 30.
TEST(GripSafetySmgMagazine, DropPathEndsWhereEachGunThrowsIt) {
    struct Case {
        const char* gun;
        double endDx, endDegree, slowDy;
    };
    const Case cases[] = {{"cbjms", 5, 0, 30}, {"bm12", -80, -20, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(path->end_x - path->start_x, c.endDx, 1e-9);
        EXPECT_NEAR(path->end_y - path->start_y, 600, 1e-9);
        EXPECT_NEAR(path->end_degree, c.endDegree, 1e-9);
        EXPECT_NEAR(path->slow_x, path->start_x, 1e-9);
        EXPECT_NEAR(path->slow_y - path->start_y, c.slowDy, 1e-9);
    }
}

// The stored magazine's own record gives the capacity: a count above it shows as the capacity,
// and a part the catalogue does not know holds nothing (no round images, no places) without
// failing the build.
TEST(GripSafetySmgMagazine, StoredMagazineCapacityComesFromItsRecord) {
    struct Case {
        const char* what;
        std::optional<std::string> parts_id;
        int num, capacity, shown;
    };
    const Case cases[] = {
        {"the shorter magazine", "magazine02", 12, 20, 12},
        {"more rounds than it holds", "magazine02", 50, 20, 20},
        {"a part with no record", "magazine90", 30, 0, 0},
    };
    for (const char* gun : {"cbjms", "bm12"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gun) + ": " + c.what);
            gun_test::StoredMagazineGun g(gun);
            ASSERT_TRUE(g.loaded());
            auto& h = g.host();
            g.store().setMagazineInGun(gun, g.store().addMagazine(gun, c.parts_id, c.num));
            g.module().createGunLayout(gun);
            EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), c.capacity);
            EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(-1), c.shown);
            EXPECT_EQ(h.parts.list("magazine_ammo").size(), size_t(c.capacity));
            EXPECT_EQ(h.magazineAmmoPlace.size(), size_t(c.capacity));
            EXPECT_TRUE(h.parts.has("magazine"));
        }
    }
}

}  // namespace

}  // namespace layout_cbjms_family_test
