// The scaled-mount rifles' parts moved by their fitted items: a muzzle device with offsets
// (-12, 3) on the three guns, a screw-on device refused on an unthreaded barrel (the default
// muzzle stands at the barrel's front end, taking nothing of the device asked for), the hand
// guard, and which parts of which gun follow their items' offsets; every label stays put.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_scaled_mount_offsets_test {

namespace {

using gun_test::BuiltGun;

const char* const kGuns[] = {"ar10por", "ar10sud", "c7a2"};

double barrelFront(BuiltGun& g) {
    const engine::DisplayObject* b = g.part("barrel");
    return b->x - b->width() * b->xScale;
}

// "muzzle02" is screw-on with offsets (-12, 3): 12 further left on every gun, 3 lower only on
// ar10por; the label keeps the gun's constants.
TEST(ScaledMountOffsets, MuzzleDeviceOffsets) {
    struct Case {
        const char* gun;
        double dy, lowered, labelX;
    };
    const Case cases[] = {{"ar10por", -61, 3, -90}, {"ar10sud", -54, 0, 30}, {"c7a2", -94, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::DisplayObject* m = g.part("muzzle");
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(m->x, barrelFront(g), 1e-9);
        EXPECT_NEAR(m->y, g.cy() + c.dy, 1e-9);
        g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle02"; });
        m = g.part("muzzle");
        EXPECT_NEAR(m->x, barrelFront(g) - 12, 1e-9);
        EXPECT_NEAR(m->y, g.cy() + c.dy + c.lowered, 1e-9);
        ASSERT_TRUE(g.record("muzzle")->details.has_value());
        const host::PartInfo& label = g.host().partsInfo.at("muzzle");
        EXPECT_EQ(label.custom_offset_x, c.labelX);
        EXPECT_EQ(label.custom_offset_y, 25);
        EXPECT_TRUE(label.is_custom);
    }
}

// On an unthreaded barrel a screw-on device is refused: the default muzzle is built at the
// barrel's front end on the muzzle's line, without the device's offsets or data, and the request
// no longer names it. A clamp-on device still fits there.
TEST(ScaledMountOffsets, RefusedMuzzleTakesNothingOfTheDevice) {
    struct Case {
        const char* gun;
        double dy;
    };
    for (const Case& c : {Case{"ar10por", -61}, Case{"ar10sud", -54}, Case{"c7a2", -94}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (!g.item("barrel03")) {
            host::ItemRecord plain;
            plain.parts_id = "barrel03";
            plain.category = "barrel";
            plain.name_jp = plain.name_en = "barrel03";
            plain.is_screw = 0;
            g.addItem(plain);
        }
        g.host().custom.fit("muzzle", "muzzle02");
        g.rebuild("barrel", [](host::Request& r) { r.parts_id = "barrel03"; });
        const host::Request asked =
            g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle02"; });
        EXPECT_FALSE(asked.parts_id.has_value());
        const engine::DisplayObject* m = g.part("muzzle");
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(g.record("muzzle")->parts_id.has_value());
        EXPECT_FALSE(g.record("muzzle")->details.has_value());
        EXPECT_NEAR(m->x, barrelFront(g), 1e-9);
        EXPECT_NEAR(m->y, g.cy() + c.dy, 1e-9);

        g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle04"; });
        EXPECT_EQ(g.record("muzzle")->parts_id, std::optional<std::string>("muzzle04"));
        EXPECT_TRUE(g.record("muzzle")->details.has_value());
    }
}

// ar10por's hand guard with offsets (10, 5) lies at (+34, -46), its pattern layers with it; its
// label stays at (-140, 0).
TEST(ScaledMountOffsets, HandguardFollowsItsItemAndKeepsItsLabel) {
    BuiltGun g("ar10por");
    ASSERT_TRUE(g.loaded());
    g.rebuild("handguard", [](host::Request& r) {
        r.parts_id = "handguard02";
        r.pattern_id = "01";
    });
    gun_test::expectAt(g.part("handguard"), g, {34, -46});
    for (const auto* layer : g.host().parts.layersOf("handguard")) {
        EXPECT_EQ(layer->x, g.part("handguard")->x);
        EXPECT_EQ(layer->y, g.part("handguard")->y);
    }
    const host::PartInfo& label = g.host().partsInfo.at("handguard");
    EXPECT_EQ(label.custom_offset_x, -140);
    EXPECT_EQ(label.custom_offset_y, 0);
}

// Which parts follow their items: the bottom rail on ar10por only, the mounter on ar10por and
// ar10sud; the receivers never. Every label keeps its constants.
TEST(ScaledMountOffsets, WhichPartsFollowTheirItems) {
    struct Case {
        const char* gun;
        const char* category;
        const char* item;
        double ox, oy;
        bool follows;
    };
    const Case cases[] = {
        {"ar10por", "bottomrail", "bottomrail02", 10, 5, true},
        {"ar10sud", "bottomrail", "bottomrail02", 10, 5, false},
        {"ar10por", "mounter", "mounter02", 0, -6, true},
        {"ar10sud", "mounter", "mounter03", 6, 0, true},
        {"c7a2", "mounter", "mounter02", 0, -6, false},
        {"ar10por", "grip", "grip03", 4, -3, true},
        {"c7a2", "frontsight", "frontsight02", 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.item);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::DisplayObject* before = g.part(c.category);
        ASSERT_NE(before, nullptr);
        const double x = before->x, y = before->y;
        const host::PartInfo label = g.host().partsInfo.at(c.category);
        g.rebuild(c.category, [&](host::Request& r) { r.parts_id = c.item; });
        const engine::DisplayObject* after = g.part(c.category);
        EXPECT_NEAR(after->x, x + (c.follows ? c.ox : 0), 1e-9);
        EXPECT_NEAR(after->y, y + (c.follows ? c.oy : 0), 1e-9);
        EXPECT_EQ(g.host().partsInfo.at(c.category).custom_offset_x, label.custom_offset_x);
        EXPECT_EQ(g.host().partsInfo.at(c.category).custom_offset_y, label.custom_offset_y);
    }
}

}  // namespace

}  // namespace layout_scaled_mount_offsets_test
