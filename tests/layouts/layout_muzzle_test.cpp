// Muzzle devices: the thread rule between device and barrel, where the muzzle sits on the
// barrel, and how each muzzle build settles the barrel group on its marker.
#include <gtest/gtest.h>

#include "host/fit_refusal.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_muzzle_test {

namespace {

using gun_test::BuiltGun;

class Muzzle : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, Muzzle, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

bool screwOn(const host::ItemRecord& item) {
    return item.is_screw && *item.is_screw == 1;
}

// Where a muzzle's right end sits: the barrel's front end, or as deep inside it as the gun
// seats its devices on that barrel (offset_x of the muzzle's record).
double barrelFront(BuiltGun& g) {
    const engine::DisplayObject* barrel = g.part("barrel");
    const host::PartRecord* muzzle = g.record("muzzle");
    double seat = muzzle && muzzle->offset_x ? *muzzle->offset_x : 0;
    return barrel->x - barrel->width() * barrel->xScale + seat;
}

// A screw-on device needs a threaded barrel; in its place the default muzzle is built, at the
// default muzzle's own place, and the device is no longer fitted.
TEST_P(Muzzle, ThreadRuleDecidesWhichMuzzleIsBuilt) {
    BuiltGun probe(GetParam());
    ASSERT_TRUE(probe.loaded());
    const auto* points = probe.mech<host::BarrelPoints>("barrel");
    ASSERT_NE(points, nullptr);
    const bool defaultThreaded = points->is_screw && *points->is_screw == 1;
    std::optional<std::string> unthreaded, screw, screwWithOffset, clamp;
    for (const auto* item : probe.alternatives("barrel"))
        if (!unthreaded && item->is_screw && *item->is_screw == 0) unthreaded = item->parts_id;
    for (const auto* item : probe.alternatives("muzzle")) {
        if (screwOn(*item) && !screw && item->muzzles) screw = item->parts_id;
        if (screwOn(*item) && !screwWithOffset && item->offsetX) screwWithOffset = item->parts_id;
        if (!screwOn(*item) && !clamp) clamp = item->parts_id;
    }

    enum class Barrel { Default, Unthreaded, WithoutRecord };
    struct Case {
        const char* what;
        Barrel barrel;
        std::optional<std::string> device;
        bool built;
    };
    const Case cases[] = {
        {"screw-on device, default barrel", Barrel::Default, screw, defaultThreaded},
        {"screw-on device, unthreaded barrel", Barrel::Unthreaded, screw, false},
        {"screw-on device, barrel without a record", Barrel::WithoutRecord, screw, false},
        {"offset screw-on device, default barrel", Barrel::Default, screwWithOffset,
         defaultThreaded},
        {"offset screw-on device, unthreaded barrel", Barrel::Unthreaded, screwWithOffset, false},
        {"clamp-on device, default barrel", Barrel::Default, clamp, true},
        {"clamp-on device, unthreaded barrel", Barrel::Unthreaded, clamp, true},
        {"clamp-on device, barrel without a record", Barrel::WithoutRecord, clamp, true},
    };
    int run = 0;
    for (const auto& c : cases) {
        if (!c.device || (c.barrel == Barrel::Unthreaded && !unthreaded)) continue;
        SCOPED_TRACE(c.what);
        BuiltGun g(GetParam());
        auto& h = g.host();
        if (c.barrel == Barrel::Unthreaded) h.custom.fit("barrel", unthreaded);
        if (c.barrel == Barrel::WithoutRecord)
            g.rebuild("barrel", [](host::Request& r) { r.parts_id = "nosuch"; });
        h.custom.fit("muzzle", c.device);

        const host::ItemRecord* device = g.item(c.device);
        const host::PartRecord* rec = g.record("muzzle");
        ASSERT_NE(rec, nullptr);
        const double front = barrelFront(g);
        // A muzzle that files its identity names the device built; one that files none (the
        // select-fire rifles') leaves it to the customisation state, checked below.
        if (c.built) {
            if (rec->category) {
                EXPECT_EQ(rec->parts_id, c.device);
            }
            EXPECT_EQ(rec->details, device->muzzles);
            EXPECT_EQ(g.part("muzzle")->x, front + device->offsetX.value_or(0));
            EXPECT_EQ(g.store().fittedPart(g.id(), "muzzle"), c.device);
        } else {
            EXPECT_EQ(rec->parts_id, std::nullopt);
            EXPECT_FALSE(rec->details.has_value());
            // The default muzzle takes its own place, not the refused device's offset.
            EXPECT_EQ(g.part("muzzle")->x, front);
            EXPECT_EQ(g.store().fittedPart(g.id(), "muzzle"), std::nullopt);
        }
        // The request reaches the finishing update as the rule left it.
        EXPECT_EQ(h.customInfo["muzzle"].parts_id, c.built ? c.device : std::nullopt);
        // And the menu and the command line are told why the device did not go on.
        EXPECT_EQ(host::fitRefusal(h, "muzzle", *c.device),
                  c.built ? host::FitRefusal::None : host::FitRefusal::NeedsThread);
        ++run;
    }
    if (run == 0) GTEST_SKIP() << GetParam() << " has no muzzle devices";
}

// Every muzzle build settles the barrel group anew: its pivot and position on the barrel's
// marker whatever the device's length, its anchor naming the marker in its members' box, its
// shadow twin placed the same, and the angle it had kept.
TEST_P(Muzzle, EveryMuzzleSettlesTheBarrelGroupOnItsMarker) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto& group = *h.barrelGroup;
    auto& twin = *h.barrelShadowGroup;
    std::vector<std::optional<std::string>> devices{std::nullopt};
    for (const auto* item : g.alternatives("muzzle")) devices.push_back(item->parts_id);
    for (const auto& device : devices) {
        SCOPED_TRACE(device.value_or("default"));
        group.rotation = 3;
        h.custom.fit("muzzle", device);
        const engine::DisplayObject* marker = g.part("barrel_center");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(group.x, marker->x);
        EXPECT_EQ(group.y, marker->y);
        engine::Point pivot = group.pivotPoint();
        EXPECT_EQ(pivot.x, marker->x);
        EXPECT_EQ(pivot.y, marker->y);
        engine::Bounds b;
        for (const auto& c : group.children())
            if (c->name.find("_layer") == std::string::npos)
                b.add(c->localTransform().apply(c->localBounds()));
        EXPECT_NEAR(group.anchorX, (marker->x - b.xMin) / b.width(), 1e-9);
        EXPECT_NEAR(group.anchorY, (marker->y - b.yMin) / b.height(), 1e-9);
        EXPECT_EQ(group.rotation, 3) << "a muzzle build without a rotation keeps the angle";
        EXPECT_EQ(twin.anchorX, group.anchorX);
        EXPECT_EQ(twin.anchorY, group.anchorY);
        EXPECT_EQ(twin.x, group.x);
        EXPECT_EQ(twin.y, group.y);
        const auto* rec = host::findRecord(&group);
        ASSERT_TRUE(rec && rec->as<host::GroupMotion>());
        EXPECT_EQ(rec->as<host::GroupMotion>()->start_x, group.x);
        EXPECT_EQ(rec->as<host::GroupMotion>()->start_y, group.y);
        EXPECT_EQ(g.part("muzzle")->anchorX, 1);
        EXPECT_EQ(g.part("muzzle")->anchorY, 0.5);
        EXPECT_EQ(g.part("muzzle")->parent(), &group);
        EXPECT_EQ(g.part("muzzle_shadow")->parent(), &twin);
    }
}

// A barrel of another length carries the muzzle at its own front end, and the thread rule is
// decided against the barrel now fitted.
TEST_P(Muzzle, FittingABarrelKeepsTheMuzzleAtItsFront) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::optional<std::string> screw;
    for (const auto* item : g.alternatives("muzzle"))
        if (screwOn(*item) && !item->offsetX && !screw) screw = item->parts_id;
    // A device refused by an unthreaded default barrel is not fitted at all.
    const auto* defaultBarrel = g.record("barrel")->as<host::BarrelPoints>();
    bool defaultThreaded = defaultBarrel && defaultBarrel->is_screw == 1;
    int run = 0;
    for (const auto* barrel : g.alternatives("barrel")) {
        SCOPED_TRACE(barrel->parts_id);
        h.custom.fit("muzzle", screw);
        h.custom.fit("barrel", barrel->parts_id);
        EXPECT_EQ(g.part("muzzle")->x, barrelFront(g));
        bool threaded = barrel->is_screw && *barrel->is_screw == 1;
        if (screw) {
            EXPECT_EQ(g.record("muzzle")->parts_id,
                      threaded && defaultThreaded ? screw : std::nullopt);
            // Fitted on this barrel, the device stays only where it is threaded.
            h.custom.fit("muzzle", screw);
            EXPECT_EQ(g.record("muzzle")->parts_id, threaded ? screw : std::nullopt);
            EXPECT_EQ(g.part("muzzle")->x, barrelFront(g));
        }
        h.custom.fit("muzzle", std::nullopt);
        h.custom.fit("barrel", std::nullopt);
        ++run;
    }
    if (run == 0) GTEST_SKIP() << GetParam() << " has no alternative barrels";
}

}  // namespace

}  // namespace layout_muzzle_test
