// The slot scale: an accessory whose item record carries `accessories.scale` is drawn with its
// whole slot, and the slot's shadow, at that scale about the sight point; the slot's margins stay
// those of its own size, and the next accessory in the slot is drawn at its own scale.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/gun_fixture.hpp"

namespace layout_accessory_scale_test {

namespace {

using gun_test::BuiltGun;

// An accessory this gun mounts in slot 1 with nothing but its own images (no launcher, bipod or
// grip pieces of a family builder).
std::optional<std::string> plainAccessory(BuiltGun& g) {
    for (const auto* item : g.alternatives("accessory")) {
        if (item->gl_name || item->family == "bipod" || item->family == "foregrip" ||
            item->family == "monopod" || item->family == "spritehandle")
            continue;
        g.host().custom.fitAccessory(1, item->parts_id);
        const bool mounted = g.host().parts.has("accessory1");
        g.host().custom.fitAccessory(1, std::nullopt);
        if (mounted) return item->parts_id;
    }
    return std::nullopt;
}

// What slot 1 looks like once an accessory is fitted.
struct SlotState {
    double x = 0, y = 0, xScale = 0, yScale = 0;
    double twinX = 0, twinY = 0, twinXScale = 0, twinYScale = 0;
    double top = 0, bottom = 0, left = 0, right = 0;
};

SlotState slotOne(BuiltGun& g) {
    auto& h = g.host();
    const auto& group = *h.mountGroup[1];
    const auto& twin = *h.mountShadowGroup[1];
    SlotState s{group.x, group.y, group.xScale, group.yScale,
                twin.x,  twin.y,  twin.xScale,  twin.yScale};
    const host::PartRecord* rec = host::findRecord(&group);
    const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
    if (slot) {
        s.top = slot->margin_top;
        s.bottom = slot->margin_bottom;
        s.left = slot->margin_left;
        s.right = slot->margin_right;
    }
    return s;
}

// The same accessory under another id, with or without a scale.
std::string scaledCopy(BuiltGun& g, const std::string& from, const std::string& id,
                       std::optional<double> scale) {
    host::ItemRecord copy = *g.item(from);
    copy.parts_id = id;
    copy.accessories->scale = scale;
    g.addItem(copy);
    return id;
}

// The guns whose accessories take a scale, and one gun of the frame they are written on.
std::vector<std::string> scaledMountGuns() {
    std::vector<std::string> out;
    for (const auto& id : gun_test::registeredGunIds())
        if (id == "ar10por" || id == "ar10sud" || id == "c7a2" || id == "gau5aasdw")
            out.push_back(id);
    return out;
}

class SlotScale : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Guns, SlotScale, testing::ValuesIn(scaledMountGuns()), gun_test::gunName);

TEST_P(SlotScale, TheItemsScaleSetsTheSlotAndItsShadowAtTheSightPoint) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const std::optional<std::string> base = plainAccessory(g);
    if (!base) GTEST_SKIP() << "no plain accessory mounts on " << GetParam();
    const std::string plain = scaledCopy(g, *base, "accessory_fx_plain", std::nullopt);
    const std::string small = scaledCopy(g, *base, "accessory_fx_small", 0.8);
    const std::string large = scaledCopy(g, *base, "accessory_fx_large", 1.25);

    h.custom.fitAccessory(1, plain);
    ASSERT_TRUE(h.parts.has("accessory1"));
    const SlotState own = slotOne(g);
    h.custom.fitAccessory(1, std::nullopt);

    struct Case {
        const char* what;
        std::vector<std::string> fitted;  // in turn, into slot 1
        double scale;
    };
    const Case cases[] = {
        {"a scale of 0.8", {small}, 0.8},
        {"a scale above 1", {large}, 1.25},
        {"no scale", {plain}, 1},
        {"no scale after 0.8 in the same slot", {small, plain}, 1},
        {"0.8 after no scale", {plain, small}, 0.8},
        {"0.8 after 1.25", {large, small}, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& id : c.fitted) h.custom.fitAccessory(1, id);
        ASSERT_TRUE(h.parts.has("accessory1"));
        const SlotState s = slotOne(g);
        EXPECT_DOUBLE_EQ(s.xScale, c.scale);
        EXPECT_DOUBLE_EQ(s.yScale, c.scale);
        EXPECT_DOUBLE_EQ(s.twinXScale, c.scale) << "the shadow twin does not follow";
        EXPECT_DOUBLE_EQ(s.twinYScale, c.scale) << "the shadow twin does not follow";
        // Scaled about the sight point: the slot stands where the unscaled one does, its
        // shadow with it, and its margins are those of its own size.
        EXPECT_DOUBLE_EQ(s.x, own.x);
        EXPECT_DOUBLE_EQ(s.y, own.y);
        EXPECT_DOUBLE_EQ(s.twinX, own.twinX);
        EXPECT_DOUBLE_EQ(s.twinY, own.twinY);
        EXPECT_DOUBLE_EQ(s.top, own.top);
        EXPECT_DOUBLE_EQ(s.bottom, own.bottom);
        EXPECT_DOUBLE_EQ(s.left, own.left);
        EXPECT_DOUBLE_EQ(s.right, own.right);
        // Drawn at that scale: the accessory's drawn width on the gun is the scale times its own.
        const auto* image = h.parts.get("accessory1");
        ASSERT_TRUE(image);
        const engine::Bounds drawn = image->boundsIn(h.mountGroup[1]->parent());
        EXPECT_NEAR(drawn.width(), c.scale * image->width() * image->xScale, 1e-6);
        h.custom.fitAccessory(1, std::nullopt);
        EXPECT_DOUBLE_EQ(h.mountGroup[1]->xScale, 1) << "an emptied slot keeps its scale";
        EXPECT_DOUBLE_EQ(h.mountShadowGroup[1]->yScale, 1) << "an emptied slot keeps its scale";
    }
}

// An accessory that cannot be mounted sets no scale: the slot is left as an empty one.
TEST_P(SlotScale, AnAccessoryThatCannotBeMountedSetsNoScale) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const std::optional<std::string> base = plainAccessory(g);
    if (!base) GTEST_SKIP() << "no plain accessory mounts on " << GetParam();
    host::ItemRecord nowhere = *g.item(*base);
    nowhere.parts_id = "accessory_fx_nowhere";
    nowhere.accessories->scale = 0.8;
    // Excluded from every part of the gun, it has no rail to go on.
    nowhere.accessories->exclude_category = g.module().layout().createPartsList;
    g.addItem(nowhere);
    h.custom.fitAccessory(1, nowhere.parts_id);
    ASSERT_FALSE(h.parts.has("accessory1"));
    EXPECT_DOUBLE_EQ(h.mountGroup[1]->xScale, 1);
    EXPECT_DOUBLE_EQ(h.mountShadowGroup[1]->xScale, 1);
}

}  // namespace

}  // namespace layout_accessory_scale_test
