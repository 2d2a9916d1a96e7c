// The host pieces the roller-delayed rifles add, on a rifle built in the test from a template's
// data: the trigger's and the rotating catch's second touch areas, the push catch drawn smaller
// while pressed and the image-less push area, the raised and turned accessory, and the swing
// handle's frames as it locks up in its notch and is slapped out of it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/module.hpp"
#include "layouts/runtime/swing_handle.hpp"
#include "layouts/runtime/touch_area.hpp"
#include "tests/gun_hand.hpp"
#include "tests/layout_in_hand.hpp"

namespace host_roller_touch_test {

namespace {

using layouts::TouchAreaSpec;

// The rifle's stroke (the template's bolt end_x behind its closed place).
constexpr double kStroke = 130;

struct RollerOptions {
    std::optional<engine::Point> triggerAt;  // from the screen centre; unset: the template's
    bool triggerTouch = true;
    // The catch's touch area, at from the screen centre or (catchAreaFromCatch) from the catch.
    bool catchTouch = true;
    layouts::At catchAreaAt{63, 10, std::nullopt};
    // Set: the catch is a "push" button with this record (no second area then).
    std::optional<host::MagazineCatch> pushCatch;
    bool pushCatchNoImage = false;
    bool raisesPopup2 = true;
    // The swing handle's lock-up frames; unset: a swing handle that shows no lift.
    bool lockUpFrames = true;
};

layouts::GunLayout rollerRifle(const RollerOptions& o) {
    layouts::RotatingBoltRifle g = layouts::ak47();
    if (o.triggerAt) g.trigger.at = {o.triggerAt->x, o.triggerAt->y, std::nullopt};
    if (o.triggerTouch)
        g.trigger.touchArea = TouchAreaSpec{
            "trigger_touch", "trigger", 150, 100, {1, 0, 0, 0.01f}, {10, 20, std::nullopt}};
    g.accessory.raisesPopup2 = o.raisesPopup2;
    std::get<host::BoltTravel>(g.bolt.mech).cock_up = true;
    // A ten-frame swing handle: five frames of swing, five more up into the notch.
    layouts::PartSpec handle = layouts::swingHandle(-82, -15, 90, 80, *g.cockhandle.info);
    handle.sprite = layouts::frameStrip(90, 80, 1, 10, "swing", 100);
    host::ChargingHandle frames{1, 5, std::nullopt};
    if (o.lockUpFrames) {
        frames.cockup_return_max_sprite_no = 5;
        frames.cockup_max_sprite_no = 10;
    }
    handle.mech = frames;
    g.cockhandle = handle;
    if (o.pushCatch) {
        g.magazinecatch.type = "push";
        g.magazinecatch.anchor.reset();
        g.magazinecatch.mech = *o.pushCatch;
        if (o.pushCatchNoImage) {
            g.magazinecatch.noImage = true;
            g.magazinecatch.noImageWidth = 80;
            g.magazinecatch.noImageHeight = 100;
        }
    }
    // The touch areas lie above everything, so the test's finger lands on them.
    g.restack.push_back(layouts::raise("trigger_touch"));
    g.restack.push_back(layouts::raise("magazinecatch_touch"));
    layouts::GunLayout l = layouts::rotatingBoltLayout(g);
    if (o.catchTouch && !o.pushCatch)
        l.branches["magazinecatch"] =
            layouts::withTouchArea(l.branches["magazinecatch"], TouchAreaSpec{"magazinecatch_touch",
                                                                              "magazinecatch",
                                                                              80,
                                                                              100,
                                                                              {0, 1, 0, 0.01f},
                                                                              o.catchAreaAt,
                                                                              "rotate",
                                                                              true});
    return l;
}

// The rifle in the hand, built whole from the test's layout.
class RollerInHand : public gun_test::LayoutInHand {
  public:
    explicit RollerInHand(const RollerOptions& o = {}) : LayoutInHand("ak47", rollerRifle(o)) {}
    gun_test::GunInHand& g() { return hand(); }
    double cx() { return h().Screen.CENTER_X; }
    double cy() { return h().Screen.CENTER_Y; }
};

bool magazineIn(RollerInHand& r) {
    return r.g().status("isMagazineInserted").isTrue();
}

// A tap on `part` drops the magazine that is in; the next tap brings one in.
void expectTapsDropAndBring(RollerInHand& r, const std::string& part) {
    ASSERT_TRUE(magazineIn(r));
    r.g().tap(part);
    r.g().wait(1500);
    EXPECT_FALSE(magazineIn(r));
    r.g().tap(part);
    r.g().wait(1500);
    EXPECT_TRUE(magazineIn(r));
}

// A touch area `name` standing at `want` from the screen centre; its record.
const host::PartRecord* areaAt(RollerInHand& r, const std::string& name, engine::Point want) {
    engine::DisplayObject* area = r.h().parts.get(name);
    if (!area) {
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    EXPECT_DOUBLE_EQ(area->x, r.cx() + want.x);
    EXPECT_DOUBLE_EQ(area->y, r.cy() + want.y);
    EXPECT_EQ(area->parent(), r.h().gunMain.get());
    return host::findRecord(area);
}

}  // namespace

// ---- the trigger's touch area ----

TEST(RollerTriggerTouch, StandsOffTheTriggerAndGoesWithIt) {
    struct Case {
        engine::Point trigger, area;  // from the screen centre
    };
    // g3a3's and hk33a2's triggers: the area keeps its offset from the trigger.
    const Case cases[] = {{{141, 34}, {151, 54}}, {{127, 10}, {137, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trigger.x) + "," + std::to_string(c.trigger.y));
        RollerOptions o;
        o.triggerAt = c.trigger;
        RollerInHand r(o);
        ASSERT_TRUE(r.loaded());
        auto& h = r.h();
        const host::PartRecord* rec = areaAt(r, "trigger_touch", c.area);
        ASSERT_NE(rec, nullptr);
        engine::DisplayObject* area = h.parts.get("trigger_touch");
        EXPECT_DOUBLE_EQ(area->width(), 150);
        EXPECT_DOUBLE_EQ(area->height(), 100);
        EXPECT_EQ(rec->id, std::optional<std::string>("trigger"));
        EXPECT_FALSE(rec->category);
        EXPECT_FALSE(rec->parts_id);
        EXPECT_FALSE(rec->is_body);
        EXPECT_EQ(h.parts.ownerOf("trigger_touch"), "trigger");

        // Refitting the trigger takes the old area off and makes one anew.
        std::weak_ptr<engine::DisplayObject> old = area->weak_from_this();
        h.custom.fit("trigger", std::nullopt);
        engine::DisplayObject* again = h.parts.get("trigger_touch");
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(old.expired() || old.lock()->parent() == nullptr);
        EXPECT_DOUBLE_EQ(again->x, r.cx() + c.area.x);
        EXPECT_EQ(again->parent(), h.gunMain.get());
    }
}

TEST(RollerTriggerTouch, APressOnTheAreaFiresAsOneOnTheTriggerDoes) {
    for (const char* pressed : {"trigger", "trigger_touch"}) {
        SCOPED_TRACE(pressed);
        RollerInHand r;
        ASSERT_TRUE(r.loaded());
        auto& g = r.g();
        r.h().actions.mechanism.setMagazineRounds(1);
        g.drag("cockhandle", kStroke + 10);
        g.wait(300);
        ASSERT_EQ(g.status("chamber").text(), "round");
        g.tap(pressed);
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
    }
}

TEST(RollerTriggerTouch, AGunWithoutTheAreaHasNone) {
    RollerOptions o;
    o.triggerTouch = false;
    RollerInHand r(o);
    ASSERT_TRUE(r.loaded());
    EXPECT_FALSE(r.h().parts.has("trigger_touch"));
}

// ---- the rotating catch's touch area ----

TEST(RollerCatchTouch, StandsWhereItIsGivenAndWorksTheCatch) {
    struct Case {
        const char* name;
        layouts::At at;
        engine::Point want;  // from the screen centre; the template's catch is at (76, -15)
    };
    const Case cases[] = {
        {"from the screen centre", {63, 10, std::nullopt}, {63, 10}},
        {"from the catch", {-17, 3, "magazinecatch"}, {59, -12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RollerOptions o;
        o.catchAreaAt = c.at;
        RollerInHand r(o);
        ASSERT_TRUE(r.loaded());
        const host::PartRecord* rec = areaAt(r, "magazinecatch_touch", c.want);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->id, std::optional<std::string>("magazinecatch"));
        EXPECT_EQ(rec->type, std::optional<std::string>("rotate"));
        EXPECT_EQ(rec->is_body, std::optional<bool>(true));
        EXPECT_FALSE(rec->category);
        EXPECT_EQ(r.h().parts.ownerOf("magazinecatch_touch"), "magazinecatch");

        expectTapsDropAndBring(r, "magazinecatch_touch");
    }
}

// ---- the push catch ----

TEST(RollerPushCatch, IsDrawnAtItsEndScaleOnlyWhileHeldIn) {
    struct Case {
        const char* name;
        std::optional<double> endX, endY;
        double heldX, heldY;
    };
    const Case cases[] = {
        {"both scales", 0.9, 0.8, 0.9, 0.8},
        {"x only", 0.95, std::nullopt, 0.95, 1},
        {"no scales", std::nullopt, std::nullopt, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RollerOptions o;
        host::MagazineCatch m;
        m.end_scale_x = c.endX;
        m.end_scale_y = c.endY;
        o.pushCatch = m;
        RollerInHand r(o);
        ASSERT_TRUE(r.loaded());
        auto& g = r.g();
        engine::DisplayObject* button = g.part("magazinecatch");
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(r.h().parts.has("magazinecatch_touch"));
        const double builtRotation = button->rotation;
        g.down(0, "magazinecatch");
        g.wait(100);
        EXPECT_DOUBLE_EQ(button->xScale, c.heldX);
        EXPECT_DOUBLE_EQ(button->yScale, c.heldY);
        EXPECT_DOUBLE_EQ(button->rotation, builtRotation) << "a button without angles turned";
        g.up(0);
        g.wait(200);
        EXPECT_DOUBLE_EQ(button->xScale, 1);
        EXPECT_DOUBLE_EQ(button->yScale, 1);
        EXPECT_FALSE(magazineIn(r)) << "the press let the magazine go";
    }
}

TEST(RollerPushCatch, AnImageLessForcedOpenAreaDropsAndBringsTheMagazine) {
    RollerOptions o;
    host::MagazineCatch m;
    m.is_force_open = true;
    o.pushCatch = m;
    o.pushCatchNoImage = true;
    RollerInHand r(o);
    ASSERT_TRUE(r.loaded());
    auto& g = r.g();
    ASSERT_NE(g.part("magazinecatch"), nullptr);
    EXPECT_DOUBLE_EQ(g.part("magazinecatch")->width(), 80);
    expectTapsDropAndBring(r, "magazinecatch");
}

// ---- the swing handle locked up ----

TEST(RollerSwingHandle, RunsOnThroughItsLiftAndDropsOutOfTheNotch) {
    struct Case {
        const char* name;
        bool frames;
        int lockedFrame, slappedFrame;
    };
    const Case cases[] = {
        {"with lock-up frames", true, 10, 5},
        {"without them", false, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RollerOptions o;
        o.lockUpFrames = c.frames;
        RollerInHand r(o);
        ASSERT_TRUE(r.loaded());
        auto& g = r.g();
        auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(handle->frame(), 1);
        g.down(0, "cockhandle");
        g.move(0, kStroke + 10, 0);
        EXPECT_EQ(handle->frame(), 5) << "swung out at the end of the stroke";
        g.move(0, 0, -15);
        EXPECT_EQ(handle->frame(), c.lockedFrame);
        g.up(0);
        ASSERT_TRUE(g.status("isHandleLocked").isTrue());
        g.wait(500);
        EXPECT_EQ(handle->frame(), c.lockedFrame) << "a locked handle swung back by itself";

        // Slapped out of the notch: it drops and swings home while the bolt runs.
        g.down(0, "cockhandle");
        EXPECT_FALSE(g.status("isHandleLocked").isTrue());
        EXPECT_EQ(handle->frame(), c.slappedFrame);
        g.up(0);
        g.wait(500);
        EXPECT_EQ(handle->frame(), 1);
    }
}

// ---- the raised accessory ----

TEST(RollerPopup2, IsRaisedAboveItsMountAndTurnedOnlyWhereTheGunAsks) {
    struct Case {
        const char* name;
        bool gunRaises;
        const char* type;
        bool raised;
    };
    const Case cases[] = {
        {"popup2 on a gun that raises it", true, "popup2", true},
        {"another type", true, "dot", false},
        {"popup2 on a gun without the step", false, "popup2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RollerOptions o;
        o.raisesPopup2 = c.gunRaises;
        RollerInHand r(o);
        ASSERT_TRUE(r.loaded());
        auto& h = r.h();
        const host::ItemRecord* dot = h.data.getItemDetail(h.activeGunID, "accessory01");
        ASSERT_NE(dot, nullptr);
        host::ItemRecord item = *dot;
        item.parts_id = "accessory91";
        item.type = c.type;
        auto& cat = const_cast<host::GunCatalogue&>(h.data.gun(h.activeGunID));
        cat.items[item.parts_id] = item;
        cat.itemOrder.push_back(item.parts_id);
        h.custom.fitAccessory(1, item.parts_id);
        engine::DisplayObject* image = h.parts.get("accessory1");
        ASSERT_NE(image, nullptr) << "the sight did not mount";
        EXPECT_DOUBLE_EQ(image->rotation, c.raised ? 90 : 0);
        const engine::Group& slot = *h.mountGroup[1];
        if (engine::DisplayObject* mount = h.parts.get("accessory1_mount")) {
            EXPECT_EQ(slot.indexOf(image) > slot.indexOf(mount), c.raised);
        } else {
            EXPECT_EQ(slot.indexOf(image), int(slot.numChildren()) - 1);
        }
    }
}

}  // namespace host_roller_touch_test
