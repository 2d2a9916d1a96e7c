// The restack's tail and switches: custom offsets picked by the fitted part (its id or the id
// it derives from), and the debug transparency rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "tests/gun_fixture.hpp"

namespace {

using gun_test::BuiltGun;

class Restack : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, Restack, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

bool matchesAny(const host::ItemRecord& item, const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        if (item.parts_id == id || item.parent_parts_id == id) return true;
    return false;
}

// Each rule of the gun, over every part of its category: the first line naming the part or
// the part it derives from gives the offsets, otherwise the default; an axis a rule leaves
// out keeps what the category's branch wrote.
TEST_P(Restack, CustomOffsetsFollowTheFittedPart) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto& rules = g.module().layout().offsetRules;
    if (rules.empty()) GTEST_SKIP() << GetParam() << " has no offset rules";
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.category);
        h.custom.fit(rule.category, std::nullopt);
        ASSERT_TRUE(h.partsInfo.count(rule.category));
        const host::PartInfo asDefault = h.partsInfo[rule.category];
        if (rule.defaultX) {
            EXPECT_EQ(asDefault.custom_offset_x, *rule.defaultX);
        }
        if (rule.defaultY) {
            EXPECT_EQ(asDefault.custom_offset_y, *rule.defaultY);
        }
        for (const auto* item : g.alternatives(rule.category)) {
            SCOPED_TRACE(item->parts_id);
            std::optional<double> x = rule.defaultX, y = rule.defaultY;
            for (const auto& m : rule.matches) {
                if (!matchesAny(*item, m.ids)) continue;
                if (m.x) x = m.x;
                if (m.y) y = m.y;
                break;
            }
            h.custom.fit(rule.category, item->parts_id);
            const host::PartInfo& info = h.partsInfo[rule.category];
            EXPECT_EQ(info.custom_offset_x, x.value_or(asDefault.custom_offset_x));
            EXPECT_EQ(info.custom_offset_y, y.value_or(asDefault.custom_offset_y));
        }
    }
}

// The cases the rules exist for, on the guns that have them.
TEST(RestackOffsets, KnownPartsGetTheirOffsets) {
    struct Case {
        const char* gun;
        const char* category;
        std::optional<std::string> parts_id;
        double x;
        std::optional<double> y;
    };
    const Case cases[] = {
        {"ak47", "mounter", std::nullopt, -90, -120},
        {"ak47", "mounter", "mounter02", -90, -70},
        {"ak47", "mounter", "mounter03", -90, -70},
        {"akm", "stock", "stock05", 450, std::nullopt},  // derives from stock02
        {"akm", "stock", "stock03", 200, std::nullopt},
        {"akm", "stock", std::nullopt, 200, std::nullopt},
        {"ak74", "handguard", "handguard03", -300, std::nullopt},
        {"aks74u", "stock", "stock03", 180, std::nullopt},
        {"aks74u", "stock", std::nullopt, 500, std::nullopt},
        {"aks74u", "mounter", "mounter02", -20, -70},
    };
    int run = 0;
    std::map<std::string, std::unique_ptr<BuiltGun>> guns;
    for (const auto& c : cases) {
        if (!layouts::findGun(c.gun)) continue;  // joins once the gun is registered
        SCOPED_TRACE(testing::Message() << c.gun << " " << c.parts_id.value_or("default"));
        auto& g = guns[c.gun];
        if (!g) g = std::make_unique<BuiltGun>(c.gun);
        g->host().custom.fit(c.category, c.parts_id);
        const host::PartInfo& info = g->host().partsInfo[c.category];
        EXPECT_EQ(info.custom_offset_x, c.x);
        if (c.y) {
            EXPECT_EQ(info.custom_offset_y, *c.y);
        }
        ++run;
    }
    EXPECT_GE(run, 3);
}

// With the transparency switch on, every row whose object exists gets its opacity; rows for
// layers the parts do not have are passed over.
TEST_P(Restack, TransparencySwitchAppliesItsRows) {
    BuiltGun g(GetParam(), [] {
        host::DevSwitches d;
        d.transparentParts = true;
        return d;
    }());
    ASSERT_TRUE(g.loaded());
    int applied = 0;
    for (const auto& row : g.module().transPartsList()) {
        if (const auto* o = g.part(row.name)) {
            EXPECT_EQ(o->alpha, row.alpha) << row.name;
            ++applied;
        }
    }
    EXPECT_GT(applied, 0);
    BuiltGun plain(GetParam());
    for (const auto& row : plain.module().transPartsList())
        if (const auto* o = plain.part(row.name)) {
            EXPECT_EQ(o->alpha, 1) << row.name;
        }
}

// A gun with no accessory fitted draws no slot group and no slot shadow group: the slot loops
// of the restack find nothing to raise.
TEST_P(Restack, EmptySlotsAreNotDrawn) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (size_t n = 1; n < h.mountGroup.size(); ++n) {
        EXPECT_EQ(h.mountGroup[n]->parent(), nullptr) << "slot " << n;
        EXPECT_EQ(h.mountShadowGroup[n]->parent(), nullptr) << "slot " << n;
    }
}

}  // namespace
