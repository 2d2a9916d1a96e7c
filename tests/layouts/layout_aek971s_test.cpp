// The push-selector rifle template's own: the safety button as built and kept over a refit, the
// selector's touch area, and the cleaning rod that a refit leaves single. What it shares with asval
// and an94 is checked gun by gun in layout_push_selector_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_aek971s_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

class Aek971sBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"aek971s"};
};

// ---- selector and safety ----

// Built, the safety button stands off safe at full size.
TEST_F(Aek971sBuilt, TheSafetyButtonStartsOutAtFullSize) {
    const engine::DisplayObject* safety = g.part("safety");
    ASSERT_NE(safety, nullptr);
    EXPECT_EQ(g.record("safety")->type, std::optional<std::string>("push"));
    EXPECT_DOUBLE_EQ(safety->xScale, 1);
    EXPECT_DOUBLE_EQ(safety->yScale, 1);
}

// A refit of the safety button keeps the gun where it stands: on safe it stays on safe, drawn
// pressed in, and off safe it stays off; status and drawing agree either way.
TEST(Aek971sSafety, ARebuiltSafetyKeepsTheGunsPosition) {
    GunInHand g("aek971s");
    ASSERT_TRUE(g.loaded());
    auto rebuild = [&] {
        host::Request r = g.h().custom.requestFor("safety");
        g.h().module->generateParts(r);
    };
    struct Step {
        bool press;
        int no;
        double scale;
        bool safe;
    };
    const Step steps[] = {
        {true, 2, 0.9, true}, {false, 2, 0.9, true}, {true, 1, 1, false}, {false, 1, 1, false}};
    for (const Step& s : steps) {
        if (s.press)
            g.tap("safety");
        else
            rebuild();
        SCOPED_TRACE(std::string(s.press ? "pressed" : "rebuilt") + " to " + std::to_string(s.no));
        const engine::DisplayObject* safety = g.part("safety");
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(g.status("safetyNo").integer(), s.no);
        EXPECT_DOUBLE_EQ(safety->xScale, s.scale);
        EXPECT_DOUBLE_EQ(safety->yScale, s.scale);
        EXPECT_EQ(g.status("isSafety").isTrue(), s.safe);
    }
    // A position the button does not have counts as off safe.
    g.h().setGunStatus("safetyNo", 7);
    rebuild();
    EXPECT_EQ(g.status("safetyNo").integer(), 1);
    EXPECT_DOUBLE_EQ(g.part("safety")->xScale, 1);
}

// The selector's sprite is a unit square: the area over its place takes the finger for it and
// steps it round its four positions; a new selector brings a single area of its own.
TEST(Aek971sSelector, ItsTouchAreaStepsItRound) {
    GunInHand g("aek971s");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* area = g.part("selector_touch");
    ASSERT_NE(area, nullptr);
    const engine::DisplayObject* selector = g.part("selector");
    EXPECT_DOUBLE_EQ(area->x, selector->x);
    EXPECT_DOUBLE_EQ(area->y, selector->y);
    EXPECT_GE(area->width(), 60);
    EXPECT_GE(area->height(), 40);
    auto* sprite = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(sprite, nullptr);
    for (int no : {2, 3, 4, 1}) {
        g.tap("selector_touch");
        EXPECT_EQ(g.status("selectedNo").integer(), no);
        EXPECT_EQ(sprite->frame(), no);
        EXPECT_EQ(g.status("isSafety").isTrue(), no == 4);
    }
    host::Request r = g.h().custom.requestFor("selector");
    g.h().module->generateParts(r);
    EXPECT_EQ(g.h().parts.namesOf("selector").size(), 2u);
    int areas = 0;
    for (const auto& child : g.h().gunMain->children())
        if (child.get() == g.part("selector_touch")) ++areas;
    EXPECT_EQ(areas, 1);
    EXPECT_EQ(g.h().parts.ownerOf("selector_touch"), "selector");
}

// ---- cleaning rod ----

// The rod's record names no category or part, yet a refit takes the old rod and its shadow off
// with its category: one rod stays, as many objects as before.
TEST_F(Aek971sBuilt, ACleaningRodRefitLeavesOneRod) {
    auto& h = g.host();
    const host::PartRecord* rec = g.record("unit");
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(rec->category);
    EXPECT_FALSE(rec->parts_id);
    const size_t inMain = h.gunMain->numChildren(), inShadow = h.gunShadow->numChildren();
    for (int i = 0; i < 2; ++i) {
        g.rebuild("unit");
        EXPECT_EQ(h.gunMain->numChildren(), inMain);
        EXPECT_EQ(h.gunShadow->numChildren(), inShadow);
        const engine::DisplayObject* rod = g.part("unit");
        ASSERT_NE(rod, nullptr);
        EXPECT_DOUBLE_EQ(rod->x - g.cx(), -38);
        EXPECT_DOUBLE_EQ(rod->y - g.cy(), -64);
        EXPECT_EQ(h.parts.ownerOf("unit"), "unit");
        EXPECT_EQ(h.parts.ownerOf("unit_shadow"), "unit");
    }
}

}  // namespace

}  // namespace layout_aek971s_test
