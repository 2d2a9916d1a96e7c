// bu9: the trigger's larger touch area made with the trigger and put in under the trigger group,
// also when the trigger alone is fitted anew; the selector strip; the firing-pin block in the
// slide group; the categories the gun does not build.
#include <gtest/gtest.h>

#include <string>

#include "engine/shapes.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_bu9_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::inLayer;
using gun_test::triggerAreasIn;

}  // namespace

// The 180 by 140 area stands 30 behind and 20 below the trigger, in gunMain outside the trigger
// group (it does not turn with it), with the trigger's id and handler and no category or part
// id; the restack lays it over the magazine catch.
TEST(Bu9, TriggerTouchAreaIsBuiltBesideTheTriggerGroup) {
    BuiltGun g("bu9");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto* area = dynamic_cast<engine::Rect*>(g.part("trigger_touch"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->width(), 180);
    EXPECT_EQ(area->height(), 140);
    EXPECT_FLOAT_EQ(area->fill.a, 0.01f);
    expectAt(area, g, {-35, -6});
    expectAt(g.part("trigger"), g, {-65, -26});
    const auto* rec = host::findRecord(area);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->id, "trigger");
    EXPECT_FALSE(rec->category.has_value());
    EXPECT_FALSE(rec->parts_id.has_value());
    EXPECT_TRUE(bool(area->onTouch));
    EXPECT_EQ(area->parent(), h.gunMain.get());
    EXPECT_EQ(h.parts.ownerOf("trigger_touch"), "trigger");
    EXPECT_EQ(h.gunMain->indexOf(area), h.gunMain->indexOf(g.part("magazinecatch")) + 1);
    EXPECT_EQ(triggerAreasIn(h), 1);
}

// A trigger fitted alone: the old area goes with the old trigger, the new one is made with the
// new trigger and put in right under the trigger group, which is settled again on its marker so
// the trigger lands where it is drawn; the restack then lays the area in its place.
TEST(Bu9, TriggerRebuiltAloneBringsItsOwnTouchAreaUnderTheGroup) {
    BuiltGun g("bu9");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    // Held, so that the old area can still be asked where it is once the gun has let it go.
    engine::ObjectPtr old = h.parts.ptr("trigger_touch");
    ASSERT_NE(old, nullptr);
    for (const char* trigger : {"trigger02", "trigger03"}) {
        SCOPED_TRACE(trigger);
        // Without the restack, as a build step would run it.
        g.rebuild("trigger", [&](host::Request& r) {
            r.parts_id = std::string(trigger);
            r.is_replace = host::Value(false);
        });
        engine::ObjectPtr area = h.parts.ptr("trigger_touch");
        ASSERT_NE(area, nullptr);
        EXPECT_NE(area, old);
        EXPECT_EQ(old->parent(), nullptr) << "the old area went with the old trigger";
        EXPECT_EQ(area->parent(), h.gunMain.get());
        EXPECT_EQ(h.gunMain->indexOf(area.get()), h.gunMain->indexOf(h.triggerGroup.get()) - 1);
        EXPECT_EQ(triggerAreasIn(h), 1);
        expectAt(area.get(), g, {-35, -6});
        EXPECT_EQ(h.triggerGroup->rotation, 0);
        engine::Point drawn = inLayer(*g.part("trigger"), h.gunMain.get());
        EXPECT_NEAR(drawn.x, g.cx() - 65, 1e-9);
        EXPECT_NEAR(drawn.y, g.cy() - 26, 1e-9);
        old = area;
    }
    // Fitted by the user: rebuilt and restacked.
    h.custom.fit("trigger", std::string("trigger02"));
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(triggerAreasIn(h), 1);
    EXPECT_EQ(h.gunMain->indexOf(g.part("trigger_touch")),
              h.gunMain->indexOf(g.part("magazinecatch")) + 1);
}

// The blade rebuilt alone keeps the one area and puts it back right under the trigger group.
TEST(Bu9, BladeRebuiltAloneKeepsTheAreaUnderTheGroup) {
    BuiltGun g("bu9");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    engine::ObjectPtr area = h.parts.ptr("trigger_touch");
    g.rebuild("triggersafety", [](host::Request& r) { r.is_replace = host::Value(false); });
    EXPECT_EQ(h.parts.ptr("trigger_touch"), area);
    EXPECT_EQ(h.gunMain->indexOf(area.get()), h.gunMain->indexOf(h.triggerGroup.get()) - 1);
    EXPECT_EQ(triggerAreasIn(h), 1);
}

// The strip, 100 by 10, turns from single fire at 0 to safe at 20; the gun starts on single.
// Rebuilt with a turn it follows the angle drawn.
TEST(Bu9, SelectorStripStartsOnSingleAndFollowsTheAngleDrawn) {
    BuiltGun g("bu9");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto* strip = dynamic_cast<engine::Rect*>(g.part("selector"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width(), 100);
    EXPECT_EQ(strip->height(), 10);
    EXPECT_EQ(strip->anchorX, 0.75);
    EXPECT_EQ(strip->anchorY, 0.5);
    expectAt(strip, g, {270, -170});
    EXPECT_EQ(strip->rotation, 0);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
    EXPECT_FALSE(h.gunStatus.get("isSafety").isTrue());
    const auto* sel = host::recordOf<host::Selector>(strip);
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->positions.size(), 2u);
    EXPECT_EQ(sel->positions[0].mode, std::optional<std::string>("single"));
    EXPECT_EQ(sel->positions[0].fire_num, 1);
    EXPECT_TRUE(sel->positions[1].is_safety);
    EXPECT_EQ(sel->positions[1].degree, 20);

    g.rebuild("selector", [](host::Request& r) { r.rotation = 20; });
    EXPECT_EQ(g.part("selector")->rotation, 20);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 2);
    EXPECT_TRUE(h.gunStatus.get("isSafety").isTrue());
}

// The block hangs by its bottom centre in the slide group at CX + 124, resting at CY - 170 with
// its lift to CY - 178; an item's offsets move where it is drawn, not those heights. It has no
// id, touch, shadow or label, and lies over the front sight and under the slide image.
TEST(Bu9, FiringPinBlockRidesInTheSlideGroup) {
    BuiltGun g("bu9");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    struct Case {
        const char* id;  // null: the default block
        double x, y;
    };
    host::ItemRecord moved;
    moved.parts_id = "afpb02";
    moved.category = "afpb";
    moved.name_jp = moved.name_en = "block";
    moved.offsetX = -2;
    moved.offsetY = 4;
    g.addItem(moved);
    for (const Case& c : {Case{nullptr, 124, -170}, Case{"afpb02", 122, -166}}) {
        SCOPED_TRACE(c.id ? c.id : "default");
        if (c.id) h.custom.fit("afpb", std::string(c.id));
        engine::DisplayObject* block = g.part("afpb");
        ASSERT_NE(block, nullptr);
        expectAt(block, g, {c.x, c.y});
        EXPECT_EQ(block->anchorX, 0.5);
        EXPECT_EQ(block->anchorY, 1);
        EXPECT_EQ(block->parent(), h.cockerGroup.get());
        const auto* p = host::recordOf<host::FiringPinBlock>(block);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->start_y, g.cy() - 170);
        EXPECT_DOUBLE_EQ(p->end_y, g.cy() - 178);
        const auto* rec = host::findRecord(block);
        EXPECT_FALSE(rec->id.has_value());
        EXPECT_FALSE(rec->is_body.value_or(false));
        EXPECT_FALSE(bool(block->onTouch));
        EXPECT_EQ(g.part("afpb_shadow"), nullptr);
        EXPECT_EQ(h.partsInfo.count("afpb"), 0u);
        auto& slide = *h.cockerGroup;
        EXPECT_LT(slide.indexOf(g.part("frontsight")), slide.indexOf(block));
        EXPECT_LT(slide.indexOf(block), slide.indexOf(g.part("cocker")));
    }
}

// The categories bu9 lists none of build nothing when asked for: only the removal and the
// restack run.
TEST(Bu9, CategoriesItDoesNotHaveBuildNothing) {
    BuiltGun g("bu9");
    ASSERT_TRUE(g.loaded());
    const auto before = g.host().parts.names();
    for (const char* category : {"mounter", "backstrap", "guide", "takedownlever"}) {
        SCOPED_TRACE(category);
        g.rebuild(category);
        EXPECT_EQ(g.part(category), nullptr);
        EXPECT_EQ(g.host().partsInfo.count(category), 0u);
    }
    EXPECT_EQ(g.host().parts.names(), before);
}

}  // namespace layout_bu9_test
