// The hk417 line's muzzle on its barrel: a screw-on device fits only a threaded barrel (the
// default barrel is threaded); a refused device leaves the default muzzle at the barrel's front
// end with no offset and no device data, and the request no longer names it. A fitted device is
// moved along the barrel by its offsetX alone: the muzzle keeps its height.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"
#include "tests/muzzle_on_barrel.hpp"

namespace layout_g28_muzzle_test {

namespace {

using gun_test::BuiltGun;

TEST(G28Muzzle, ScrewOnDevicesNeedAThreadedBarrel) {
    gun_test::expectMuzzleOnFittedBarrel("g28", {{{{"muzzle", "muzzle02"}}, "muzzle02", 10, -62.5},
                                                 {{{"muzzle", "muzzle03"}}, "muzzle03", -4, -62.5},
                                                 {{{"muzzle", "muzzle04"}}, "muzzle04", 0, -62.5}});
    gun_test::expectMuzzleOnFittedBarrel(
        "hk417", {{{{"muzzle", "muzzle02"}}, "muzzle02", 10, -65},
                  {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}}, "muzzle02", 10, -65},
                  {{{"barrel", "barrel04"}, {"muzzle", "muzzle02"}}, nullptr, 0, -65},
                  {{{"barrel", "barrel06"}, {"muzzle", "muzzle03"}}, nullptr, 0, -65},
                  {{{"barrel", "barrel04"}, {"muzzle", "muzzle04"}}, "muzzle04", 0, -65}});
}

// A barrel whose record gives no thread flag, or that has no record at all, counts as
// unthreaded: the device asked for is dropped from the request, and the default muzzle takes no
// device data.
TEST(G28Muzzle, RefusedDeviceLeavesTheDefaultMuzzle) {
    struct Case {
        const char* gun;
        const char* barrel;
        bool barrelHasRecord;
    };
    const Case cases[] = {{"g28", "barrel_plain", true},
                          {"g28", "barrel_unknown", false},
                          {"hk417", "barrel04", true},
                          {"hk417", "barrel_unknown", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.barrel);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.barrelHasRecord && !g.item(std::string(c.barrel))) {
            host::ItemRecord plain;
            plain.parts_id = c.barrel;
            plain.category = "barrel";
            plain.name_jp = plain.name_en = "plain";
            g.addItem(plain);
        }
        g.rebuild("barrel", [&](host::Request& r) { r.parts_id = c.barrel; });
        const host::Request asked =
            g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle02"; });
        EXPECT_FALSE(asked.parts_id.has_value());
        const auto* rec = g.record("muzzle");
        ASSERT_NE(rec, nullptr);
        EXPECT_FALSE(rec->parts_id.has_value());
        EXPECT_FALSE(rec->details.has_value());
        const engine::DisplayObject* barrel = g.part("barrel");
        const engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_TRUE(barrel && muzzle);
        EXPECT_NEAR(muzzle->x, barrel->x - barrel->width() * barrel->xScale, 1e-9);
    }
}

// A fitted device keeps its catalogue data on the muzzle.
TEST(G28Muzzle, FittedDeviceCarriesItsData) {
    for (const char* gun : {"g28", "hk417"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("muzzle", "muzzle02");
        const auto* rec = g.record("muzzle");
        ASSERT_NE(rec, nullptr);
        ASSERT_TRUE(rec->details.has_value());
        EXPECT_EQ(*rec->details, g.item(std::string("muzzle02"))->muzzles);
    }
}

}  // namespace

}  // namespace layout_g28_muzzle_test
