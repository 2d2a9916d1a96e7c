// fnballista and iwidan: where their accessories mount, fnballista's rotary safety with its offset
// touch target, iwidan's sliding catch and offset grip, and the categories iwidan does without.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/actions/actions.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_bolt_ballista_test {

namespace {

using gun_test::BuiltGun;

// Every accessory that mounts sits on a rail of the part its gun mounts accessories on:
// fnballista's barrel guard, iwidan's upper receiver (it builds no barrel guard); the sights on
// the upper receiver's top rail on both.
TEST(BoltBallista, AccessoriesSitOnTheRailsOfTheirMountPart) {
    const std::pair<const char*, const char*> guns[] = {{"fnballista", "cover"},
                                                        {"iwidan", "receiverupper"}};
    for (const auto& [gun, mountPart] : guns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        auto railsOf = [&](const char* name) {
            const auto* part = h.parts.get(name);
            const auto* rec = g.record(name);
            std::vector<host::Rail> rails;
            if (part && rec && rec->rails)
                for (const auto& text : *rec->rails)
                    if (auto rail = host::parseRail(text, part->x, part->y)) rails.push_back(*rail);
            return rails;
        };
        ASSERT_FALSE(railsOf(mountPart).empty());
        int mounted = 0;
        for (const auto* item : g.alternatives("accessory")) {
            SCOPED_TRACE(item->parts_id);
            // Sights sit over the receiver, whatever part carries the other accessories.
            auto rails = railsOf(item->family == "sight" ? "receiverupper" : mountPart);
            h.custom.fitAccessory(1, item->parts_id);
            ASSERT_TRUE(h.parts.has("accessory1")) << "not mounted";
            const auto& slot = *h.mountGroup[1];
            bool onRail = std::any_of(rails.begin(), rails.end(), [&](const host::Rail& r) {
                return slot.y == r.y && slot.x >= r.xStart && slot.x <= r.xEnd;
            });
            EXPECT_TRUE(onRail) << "slot at " << slot.x - g.cx() << ", " << slot.y - g.cy();
            ++mounted;
        }
        EXPECT_GT(mounted, 0);
    }
}

// The safety remembers how far the bolt stood from it when it was built; the bolt moved
// afterwards does not change that, a safety rebuilt later takes the bolt's new place.
TEST(BoltBallista, FnballistaSafetyKeepsItsDistanceToTheBolt) {
    BuiltGun g("fnballista");
    ASSERT_TRUE(g.loaded());
    auto offset = [&] { return g.mech<host::Selector>("selector")->bolt_offsetX; };
    ASSERT_TRUE(g.mech<host::Selector>("selector"));
    EXPECT_EQ(offset(), -59);
    g.rebuild("bolt", [&](host::Request& r) {
        r.x = g.cx() + 250;
        r.is_replace = true;
    });
    EXPECT_EQ(offset(), -59);
    g.rebuild("selector", [](host::Request& r) { r.is_replace = true; });
    EXPECT_EQ(offset(), 14);

    // The second touch target stands 20 behind the pivot, unturned, and works the safety.
    const auto* lever = g.part("selector");
    const auto* touch = g.part("selector_touch");
    ASSERT_TRUE(lever && touch);
    EXPECT_EQ(touch->x, lever->x + 20);
    EXPECT_EQ(touch->y, lever->y);
    EXPECT_EQ(touch->anchorX, lever->anchorX);
    EXPECT_EQ(touch->anchorY, lever->anchorY);
    EXPECT_EQ(touch->rotation, 0);
    EXPECT_TRUE(touch->onTouch);
    EXPECT_EQ(g.record("selector_touch")->id, "selector");
}

// iwidan's catch slides 2 forward from wherever it is drawn to let the magazine go.
TEST(BoltBallista, IwidanCatchSlidesFromWhereItIsDrawn) {
    BuiltGun g("iwidan");
    ASSERT_TRUE(g.loaded());
    const auto* part = g.part("magazinecatch");
    const auto* c = g.mech<host::SlidingCatch>("magazinecatch");
    ASSERT_TRUE(part && c);
    EXPECT_EQ(g.record("magazinecatch")->type, "right");
    EXPECT_EQ(c->start_x, part->x);
    EXPECT_EQ(c->release_x, part->x - 2);
    EXPECT_EQ(c->end_x, part->x - 2);
    EXPECT_FALSE(c->is_knock);
}

// The grip moves by its item's offsets while its label stays where the default grip's is.
TEST(BoltBallista, IwidanGripLabelStaysPutWhenItsItemMovesIt) {
    BuiltGun g("iwidan");
    ASSERT_TRUE(g.loaded());
    const auto* item = g.item("grip02");
    ASSERT_TRUE(item && item->offsetX == 10 && item->offsetY == -4);
    g.host().custom.fit("grip", "grip02");
    const auto* grip = g.part("grip");
    ASSERT_TRUE(grip);
    EXPECT_EQ(grip->x, g.cx() + 304);
    EXPECT_EQ(grip->y, g.cy() + 9);
    const auto& info = g.host().partsInfo.at("grip");
    EXPECT_EQ(info.custom_offset_x, 20);
    EXPECT_EQ(info.custom_offset_y, 24);
    EXPECT_FALSE(grip->onTouch) << "only fnballista's grip takes the hand";
}

// iwidan has no barrel guard and no grip safety: asked for either, it builds nothing.
TEST(BoltBallista, IwidanBuildsNoBarrelGuardOrGripSafety) {
    BuiltGun g("iwidan");
    ASSERT_TRUE(g.loaded());
    const auto& list = g.module().createPartsList();
    for (const char* category : {"cover", "gripsafety"}) {
        SCOPED_TRACE(category);
        EXPECT_EQ(std::count(list.begin(), list.end(), category), 0);
        g.rebuild(category, [](host::Request& r) { r.is_replace = true; });
        EXPECT_TRUE(g.host().parts.namesOf(category).empty());
    }
}

}  // namespace

}  // namespace layout_bolt_ballista_test
