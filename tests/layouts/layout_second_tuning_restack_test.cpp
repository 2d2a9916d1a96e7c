// The second-tuning rifles' rules over their own orders, on the built guns: the slot holding the
// grenade launcher "accessory73" (or a launcher made on it) lies under the hand guard on
// ddm4pdw and gau5aasdw while every other slot lies over it, the hand guard then also over the
// side rail; aachb's front sight lies over the hand guard only while the fitted sight has an
// item record.
#include <gtest/gtest.h>

#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_second_tuning_restack_test {

namespace {

using gun_test::BuiltGun;

// Where an object stands among gunMain's children; -1 when it is not there.
int at(BuiltGun& g, const engine::DisplayObject* o) {
    const auto& children = g.host().gunMain->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == o) return int(i);
    return -1;
}

TEST(SecondTuningRestack, GrenadeLauncherSlotUnderTheHandguard) {
    struct Case {
        const char* gun;
        const char* launcher;  // nullptr: a scope in its place
        bool under;
    };
    const Case cases[] = {{"gau5aasdw", "accessory73", true}, {"gau5aasdw", "accessory74", true},
                          {"ddm4pdw", "accessory73", true},   {"ddm4pdw", "accessory74", true},
                          {"gau5aasdw", nullptr, false},      {"ddm4pdw", nullptr, false},
                          {"ddmk18", "accessory01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + (c.launcher ? c.launcher : "none"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        h.custom.fitAccessory(1, std::string("accessory01"));
        h.custom.fitAccessory(2, std::string(c.launcher ? c.launcher : "accessory02"));
        h.custom.fitAccessory(3, std::string("accessory04"));
        const int handguard = at(g, g.part("handguard"));
        const int siderail = at(g, g.part("siderail"));
        const int slot1 = at(g, h.mountGroup[1].get());
        const int slot2 = at(g, h.mountGroup[2].get());
        const int slot3 = at(g, h.mountGroup[3].get());
        ASSERT_GE(handguard, 0);
        ASSERT_GE(slot1, 0);
        ASSERT_GE(slot2, 0);
        ASSERT_GE(slot3, 0);
        EXPECT_GT(slot1, handguard);
        EXPECT_GT(slot3, handguard);
        if (c.under) {
            EXPECT_LT(slot2, handguard);
            EXPECT_GT(slot2, siderail);
            EXPECT_GT(handguard, siderail);
        } else {
            EXPECT_GT(slot2, handguard);
            EXPECT_LT(slot1, slot2);
            EXPECT_LT(slot2, slot3);
        }
    }
}

TEST(SecondTuningRestack, AachbFrontSightOverTheHandguardOnlyWithARecord) {
    struct Case {
        const char* sight;  // nullptr: the default sight, which has no record
        bool over;
    };
    const Case cases[] = {{nullptr, false}, {"frontsight02", true}, {"frontsight_unknown", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sight ? c.sight : "default");
        BuiltGun g("aachb");
        ASSERT_TRUE(g.loaded());
        if (c.sight) g.rebuild("frontsight", [&](host::Request& r) { r.parts_id = c.sight; });
        g.module().globalLayerClean();
        const int handguard = at(g, g.part("handguard"));
        const int sight = at(g, g.part("frontsight"));
        ASSERT_GE(sight, 0);
        EXPECT_EQ(sight > handguard, c.over);
        // The hand guard's layers go with it.
        if (const auto* layer = g.part("handguard_layer1")) {
            EXPECT_GT(at(g, layer), handguard);
        }
    }
}

}  // namespace

}  // namespace layout_second_tuning_restack_test
