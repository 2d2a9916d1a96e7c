// Item-offset compensation on the second-tuning rifles: a part moved by its fitted item's
// offsets either takes its label back by the same amounts, each axis on its own (the label then
// stands where it would without the item), or keeps its label's built-in offsets and so carries
// the label with it. Which parts do which is each gun's.
#include <gtest/gtest.h>

#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_second_tuning_compensation_test {

namespace {

using gun_test::BuiltGun;

TEST(SecondTuningCompensation, LabelsOfPartsMovedByTheirItems) {
    struct Case {
        const char* gun;
        const char* category;
        const char* part;
        double x, y;              // where the part stands, from the screen centre
        double customX, customY;  // its label's offsets
    };
    const Case cases[] = {
        // Compensated: the label stands still.
        {"gau5aasdw", "handguard", "handguard02", -54, -63, -120, 0},
        {"gau5aasdw", "bottomrail", "bottomrail02", -399, -29, 10, 35},
        {"gau5aasdw", "frontsight", "frontsight02", -328, -62, -6, -28},
        {"ddmk18", "bottomrail", "bottomrail02", -336, -24, 110, 35},
        {"ddm4pdw", "handguard", "handguard02", -69, -66.5, -45, -27},
        // One axis only: the other keeps both its place and its label.
        {"gau5aasdw", "handguard", "handguard03", -34, -67, -140, 4},
        {"ddm4pdw", "handguard", "handguard03", -94, -63.5, -20, -30},
        // Plain: the part moves, its label moves with it.
        {"ddmk18", "handguard", "handguard02", 5, -69, -125, 0},
        {"ddmk18", "frontsight", "frontsight02", -267, -67, 50, -100},
        {"ddmk18", "grip", "grip03", 212, -23, 80, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.part);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit(c.category, c.part);
        gun_test::expectAt(g.part(c.category), g, {c.x, c.y});
        const host::PartInfo& info = g.host().partsInfo.at(c.category);
        EXPECT_EQ(info.custom_offset_x, c.customX);
        EXPECT_EQ(info.custom_offset_y, c.customY);
    }
}

// The muzzle's label on ddm4pdw and gau5aasdw moves back by the fitted device's offsetX (0 for
// a device without one and for the default muzzle); aachb's and ddmk18's keep their own.
TEST(SecondTuningCompensation, MuzzleLabelAgainstTheDevicesOffset) {
    struct Case {
        const char* gun;
        const char* muzzle;  // nullptr: the default muzzle
        double labelX;
    };
    const Case cases[] = {{"ddm4pdw", "muzzle03", -12}, {"ddm4pdw", "muzzle02", -10},
                          {"ddm4pdw", "muzzle04", 0},   {"ddm4pdw", nullptr, 0},
                          {"gau5aasdw", "muzzle03", 4}, {"gau5aasdw", "muzzle02", -10},
                          {"aachb", "muzzle02", 0},     {"ddmk18", "muzzle02", -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + (c.muzzle ? c.muzzle : "default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.muzzle) g.host().custom.fit("muzzle", c.muzzle);
        EXPECT_EQ(g.host().partsInfo.at("muzzle").custom_offset_x, c.labelX);
    }
}

}  // namespace

}  // namespace layout_second_tuning_compensation_test
