// The suppressed push-selector rifle's own: the suppressor's pivot and fire point, the lower
// receiver's near image and its shadow, the upper receiver moved by its item offsets, and the
// safety lever as built and refitted. What it shares with aek971s and an94
// is checked gun by gun in layout_push_selector_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "layouts/families/push_selector/push_selector.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_asval_test {

namespace {

using gun_test::BuiltGun;

class AsvalBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"asval"};
};

// ---- suppressor ----

// The suppressor pivots on its breech end and carries no rail; its fire point is CX - 480,
// CY - 98, with the larger open flash and the smaller suppressed one; the fixed cap on its
// front end meets the suppressor's front end and takes no item height.
TEST_F(AsvalBuilt, SuppressorHangsFromItsBreechWithTheCapOnItsFront) {
    const engine::DisplayObject* barrel = g.part("barrel");
    const engine::DisplayObject* muzzle = g.part("muzzle");
    ASSERT_TRUE(barrel && muzzle);
    const auto* p = g.mech<host::BarrelPoints>("barrel");
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->insert_x - g.cx(), -80);
    EXPECT_DOUBLE_EQ(p->insert_y - g.cy(), -95);
    EXPECT_DOUBLE_EQ(p->firepoint_x - g.cx(), -480);
    EXPECT_DOUBLE_EQ(p->firepoint_y - g.cy(), -98);
    EXPECT_DOUBLE_EQ(p->fire_scale, 1.4);
    EXPECT_DOUBLE_EQ(p->fire_suppress_scale, 0.1);
    EXPECT_FALSE(g.record("barrel")->rails);
    EXPECT_EQ(g.host().partsInfo["barrel"].name_en, "Suppressor");
    EXPECT_FALSE(g.host().partsInfo["muzzle"].is_custom);
    // In the group's own frame, laid out about the marker at the barrel's place.
    EXPECT_DOUBLE_EQ(muzzle->x, barrel->x - barrel->width());
    EXPECT_DOUBLE_EQ(muzzle->y - barrel->y, -95 - -109);
    // A cap whose item would lift it keeps its height; its x offset moves it along.
    g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle02"; });
    muzzle = g.part("muzzle");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_DOUBLE_EQ(muzzle->x, barrel->x - barrel->width() - 3);
    EXPECT_DOUBLE_EQ(muzzle->y - barrel->y, -95 - -109);
}

// ---- lower receiver ----

// The near image stands 80 left of and 56 above the lower receiver, its own shadow picture 3
// below it in the parts layer, and each colour pattern of the receiver comes with one of the
// near image, in that order; the restack lifts the near image over the magwell and the grip.
TEST_F(AsvalBuilt, LowerReceiverNearImageAndItsShadow) {
    g.rebuild("receiverlower", [](host::Request& r) {
        r.parts_id = "receiverlower02";
        r.pattern_id = "02";
        r.is_changeable = true;
    });
    auto& h = g.host();
    const engine::DisplayObject* lower = g.part("receiverlower");
    const engine::DisplayObject* near = g.part("receiverlower_near");
    const engine::DisplayObject* shadow = g.part("receiverlower_near_shadow");
    ASSERT_TRUE(lower && near && shadow);
    EXPECT_DOUBLE_EQ(lower->x - g.cx(), 48);
    EXPECT_DOUBLE_EQ(lower->y - g.cy(), -75);
    EXPECT_DOUBLE_EQ(near->x - g.cx(), -32);
    EXPECT_DOUBLE_EQ(near->y - g.cy(), -131);
    EXPECT_DOUBLE_EQ(shadow->x - g.cx(), -32);
    EXPECT_DOUBLE_EQ(shadow->y - g.cy(), -128);
    EXPECT_EQ(shadow->parent(), h.gunMain.get());
    EXPECT_NE(g.part("receiverlower_shadow"), nullptr);
    EXPECT_EQ(g.part("receiverlower_shadow")->parent(), h.gunShadow.get());
    std::vector<std::string> layers;
    for (const auto& child : h.gunMain->children())
        for (const char* name : {"receiverlower_layer1", "receiverlower_near_layer1",
                                 "receiverlower_layer2", "receiverlower_near_layer2"})
            if (child.get() == g.part(name)) layers.push_back(name);
    ASSERT_EQ(layers.size(),
              2u * h.utools.getLayoutsPatterns(true, "02", "receiverlower02").size());
    for (const char* name : {"receiverlower_near_layer1"}) {
        const engine::DisplayObject* layer = g.part(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_DOUBLE_EQ(layer->x, near->x);
        EXPECT_DOUBLE_EQ(layer->y, near->y);
        EXPECT_FALSE(layer->isVisible);
    }
    auto index = [&](const char* name) {
        const auto& kids = h.gunMain->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == g.part(name)) return int(i);
        return -1;
    };
    for (const char* under : {"grip", "magwell", "receiverlower", "receiverupper"}) {
        SCOPED_TRACE(under);
        EXPECT_LT(index(under), index("receiverlower_near_shadow"));
        EXPECT_LT(index("receiverlower_near_shadow"), index("receiverlower_near"));
    }
}

// ---- upper receiver ----

// A fitted upper receiver moves by its item offsets; the front rails never do.
TEST_F(AsvalBuilt, AFittedUpperReceiverMovesByItsItemOffsets) {
    g.rebuild("receiverupper", [](host::Request& r) { r.parts_id = "receiverupper02"; });
    EXPECT_DOUBLE_EQ(g.part("receiverupper")->x - g.cx(), 98);
    EXPECT_DOUBLE_EQ(g.part("receiverupper")->y - g.cy(), -116);
    EXPECT_DOUBLE_EQ(g.part("cover")->x - g.cx(), -245);
    EXPECT_DOUBLE_EQ(g.part("cover")->y - g.cy(), -96);
}

// ---- selector and safety ----

// Built, the selector takes no touch area of its own, and the lever stands turned to fire at
// -20.
TEST_F(AsvalBuilt, StartsWithTheLeverTurnedToFire) {
    auto& h = g.host();
    EXPECT_EQ(g.part("selector_touch"), nullptr);
    const engine::DisplayObject* safety = g.part("safety");
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(g.record("safety")->type, std::optional<std::string>("rotate"));
    EXPECT_DOUBLE_EQ(safety->rotation, -20);
    EXPECT_DOUBLE_EQ(safety->anchorX, 0.86);
    EXPECT_DOUBLE_EQ(safety->anchorY, 0.72);
    EXPECT_DOUBLE_EQ(safety->x - g.cx(), 133);
    EXPECT_DOUBLE_EQ(safety->y - g.cy(), -75);
    const auto* lever = g.mech<host::PushSafety>("safety");
    ASSERT_NE(lever, nullptr);
    ASSERT_EQ(lever->positions.size(), 2u);
    EXPECT_TRUE(lever->positions[0].is_safety);
    EXPECT_EQ(lever->positions[0].degree, std::optional<double>(0));
    EXPECT_FALSE(lever->positions[1].is_safety);
    EXPECT_EQ(lever->positions[1].degree, std::optional<double>(-20));
    EXPECT_EQ(lever->lock_degree, std::optional<double>(11));
    EXPECT_TRUE(h.partsInfo["safety"].is_custom);
}

// A refit of the lever keeps the gun where it stands, and a rotation handed to it turns it
// there, the status following the lever as drawn: 15 lies nearer safe than fire.
TEST_F(AsvalBuilt, ARebuiltLeverKeepsTheGunsPosition) {
    struct Step {
        int before;
        std::optional<double> rotation;
        int no;
        double drawn;
    };
    const Step steps[] = {
        {2, std::nullopt, 2, -20}, {1, std::nullopt, 1, 0}, {2, 15, 1, 15}, {1, -18, 2, -18}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.before) + " -> " + std::to_string(s.no));
        g.host().setGunStatus("safetyNo", s.before);
        g.rebuild("safety", [&](host::Request& r) { r.rotation = s.rotation; });
        EXPECT_EQ(g.host().gunStatus.get("safetyNo").integer(), s.no);
        EXPECT_DOUBLE_EQ(g.part("safety")->rotation, s.drawn);
        EXPECT_EQ(g.host().gunStatus.get("isSafety").isTrue(), s.no == 1);
    }
}

}  // namespace

}  // namespace layout_asval_test
