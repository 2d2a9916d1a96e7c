// hk433: the muzzle's label by the fitted barrel, the side rail and grip moved by their items
// with their labels kept, the upper receiver's near image with its colour-pattern layers and
// where the restack puts it, and the handle's frames as the bolt is drawn.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_hk433_test {

namespace {

using gun_test::BuiltGun;

constexpr const char* kGun = "hk433";

// The muzzle's custom_offset_x after each barrel is fitted in turn on one gun: the label follows
// the barrel at every restack, and a barrel matching no row brings it back to -50. "barrel02"
// derives from "barrel04", yet its own id is tested first.
TEST(Hk433, MuzzleLabelFollowsTheFittedBarrel) {
    struct Case {
        const char* barrel;  // nullptr: the default barrel
        double labelX;
    };
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_TRUE(h.partsInfo.count("muzzle"));
    EXPECT_EQ(h.partsInfo.at("muzzle").custom_offset_x, -50);
    ASSERT_NE(g.item("barrel02"), nullptr);
    ASSERT_EQ(g.item("barrel02")->parent_parts_id, std::optional<std::string>("barrel04"));
    for (const Case& c : {Case{"barrel02", -80},
                          {"barrel03", -50},
                          {"barrel04", 30},
                          {"barrel06", -80},
                          {"barrel05", 30},
                          {nullptr, -50}}) {
        SCOPED_TRACE(c.barrel ? c.barrel : "default");
        h.custom.fit("barrel", c.barrel ? std::optional<std::string>(c.barrel) : std::nullopt);
        EXPECT_EQ(g.record("barrel")->parts_id,
                  c.barrel ? std::optional<std::string>(c.barrel) : std::nullopt);
        EXPECT_EQ(h.partsInfo.at("muzzle").custom_offset_x, c.labelX);
        EXPECT_EQ(h.partsInfo.at("muzzle").custom_offset_y, -10);
    }
}

// Each item offset moves its part where the item gives it, and comes off the label, so the label
// stands in one place whichever part is fitted.
TEST(Hk433, SideRailAndGripMoveByTheirItemsAndKeepTheirLabels) {
    struct Case {
        const char* category;
        const char* parts_id;  // nullptr: the default part
        double dx, dy;         // from the screen centre
        double labelX, labelY;
    };
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    for (const Case& c : {Case{"siderail", nullptr, -240, -55, -20, 10},
                          {"siderail", "siderail02", -228, -55, -32, 10},
                          {"siderail", "siderail03", -246, -53, -14, 8},
                          {"grip", nullptr, 201, -14, 120, 80},
                          {"grip", "grip02", 196, -11, 125, 77},
                          {"grip", "grip03", 201, -18, 120, 84}}) {
        SCOPED_TRACE(std::string(c.category) + " " + (c.parts_id ? c.parts_id : "default"));
        g.host().custom.fit(c.category,
                            c.parts_id ? std::optional<std::string>(c.parts_id) : std::nullopt);
        gun_test::expectAt(g.part(c.category), g, {c.dx, c.dy});
        const host::PartInfo& info = g.host().partsInfo.at(c.category);
        EXPECT_EQ(info.custom_offset_x, c.labelX);
        EXPECT_EQ(info.custom_offset_y, c.labelY);
    }
    // The grip is drawn, hung by its top-left corner, and takes no touch.
    const engine::DisplayObject* grip = g.part("grip");
    EXPECT_EQ(grip->anchorX, 0);
    EXPECT_EQ(grip->anchorY, 0);
    EXPECT_FALSE(grip->onTouch);
    EXPECT_NE(g.part("grip_shadow"), nullptr);
}

// With two colour patterns the upper receiver brings four hidden layers, the receiver's and its
// near image's in turn, all at the receiver's place; the near image goes with the receiver when
// another is fitted.
TEST(Hk433, UpperReceiverNearImageTakesItsOwnLayers) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    g.rebuild("receiverupper", [](host::Request& r) {
        r.parts_id = "receiverupper02";
        r.pattern_id = "02";
        r.is_changeable = true;
        r.is_replace = true;
    });
    ASSERT_EQ(h.utools.getLayoutsPatterns(true, "02", "receiverupper02").size(), 2u);
    const engine::DisplayObject* upper = g.part("receiverupper");
    const engine::DisplayObject* near = g.part("receiverupper_near");
    ASSERT_TRUE(upper && near);
    gun_test::expectAt(upper, g, {65, -67});
    EXPECT_EQ(near->x, upper->x);
    EXPECT_EQ(near->y, upper->y);
    std::vector<std::string> layers;
    for (const auto& child : h.gunMain->children())
        for (const char* name : {"receiverupper_layer1", "receiverupper_near_layer1",
                                 "receiverupper_layer2", "receiverupper_near_layer2"})
            if (child.get() == g.part(name)) {
                layers.push_back(name);
                EXPECT_EQ(child->x, upper->x) << name;
                EXPECT_EQ(child->y, upper->y) << name;
                EXPECT_FALSE(child->isVisible) << name;
            }
    EXPECT_EQ(layers.size(), 4u);

    g.host().custom.fit("receiverupper", std::nullopt);
    EXPECT_NE(g.part("receiverupper_near"), nullptr);
    EXPECT_EQ(g.part("receiverupper_near_layer1"), nullptr);
}

// In the parts layer the near image lies over the trigger guard, the catch, the trunnion and
// the lockwork and under both receivers and the hand guard; the gas block lies over the barrel
// group and the catch under the trigger guard.
TEST(Hk433, NearImageLiesBetweenTheLockworkAndTheReceivers) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::Group& main = *h.gunMain;
    auto at = [&](const char* name) -> int {
        if (std::string(name) == "barrelGroup") return main.indexOf(h.barrelGroup.get());
        if (std::string(name) == "triggerGroup") return main.indexOf(h.triggerGroup.get());
        if (std::string(name) == "cockerGroup") return main.indexOf(h.cockerGroup.get());
        return main.indexOf(g.part(name));
    };
    const std::vector<const char*> rising = {
        "barrelGroup",   "gasblock",      "cockerGroup",  "triggerGroup",
        "trunions",      "magazinecatch", "triggerguard", "receiverupper_near",
        "receiverlower", "receiverupper", "handguard",    "siderail",
        "boltstop",      "grip",          "selector",     "cockhandle"};
    for (size_t i = 0; i + 1 < rising.size(); ++i) {
        SCOPED_TRACE(std::string(rising[i]) + " under " + rising[i + 1]);
        ASSERT_GE(at(rising[i]), 0);
        EXPECT_LT(at(rising[i]), at(rising[i + 1]));
    }
}

// Drawn back through the stroke, the handle swings out to its last frame and rides the bolt;
// let go, it runs home with the bolt on its first frame.
TEST(Hk433, HandleSwingsOutAsTheBoltIsDrawn) {
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* bolt = g.part("bolt");
    engine::DisplayObject* handle = g.part("cockhandle");
    ASSERT_TRUE(bolt && handle);
    const auto* swing = host::recordOf<host::ChargingHandle>(handle);
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->swing_sprite_no, 5);
    EXPECT_EQ(g.frame("cockhandle"), 1);
    const double boltX = bolt->x, handleX = handle->x;
    g.down(0, "cockhandle");
    g.move(0, 190, 0);
    EXPECT_EQ(g.frame("cockhandle"), 5);
    EXPECT_GT(bolt->x, boltX + 100);
    EXPECT_EQ(handle->x - bolt->x, handleX - boltX);
    g.up(0);
    g.wait(500);
    EXPECT_EQ(bolt->x, boltX);
    EXPECT_EQ(handle->x, handleX);
    EXPECT_EQ(g.frame("cockhandle"), 1);
}

}  // namespace

}  // namespace layout_hk433_test
