// ak203, the template of the ak12 series: the lever that starts on full and every build returns
// there; the cocker and its group behind the bolt; the leaf rear sight's 15 settings; the hand
// guard moved by its item while its rails and label stay; the lower receiver's near wall and
// the drawing order around it; case smoke and cases in front of the gun.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/leaf_rear_sight_walk.hpp"

namespace layout_ak203_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

constexpr const char* kGun = "ak203";

int indexIn(BuiltGun& g, const std::string& name) {
    const auto* o = g.part(name);
    return o && o->parent() ? o->parent()->indexOf(o) : -1;
}

// Built fresh, the lever stands on full (-12); moved to single and rebuilt it is back on full;
// rebuilt at a given angle it shows that angle, and the gun is on the position the lever shows
// (at 0, safe), never on full behind a lever that shows safe.
TEST(Ak203Action, SelectorStartsOnFullAtEveryBuild) {
    GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    auto expectOnFull = [&](const char* when, double shown) {
        SCOPED_TRACE(when);
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 2);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 2);
        EXPECT_EQ(g.part("selector")->rotation, shown);
    };
    expectOnFull("built fresh", -12);
    const auto* sel = host::recordOf<host::Selector>(g.part("selector"));
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->positions.size(), 3u);
    EXPECT_EQ(sel->positions[1].fire_num, 999);
    EXPECT_EQ(sel->positions[2].fire_num, 1);
    EXPECT_TRUE(sel->positions[0].is_safety);

    g.tap("selector");
    ASSERT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    host::Request r = h.custom.requestFor("selector");
    g.session().module()->generateParts(r);
    expectOnFull("rebuilt after a move to single", -12);
    r = h.custom.requestFor("selector");
    r.rotation = 0;
    g.session().module()->generateParts(r);
    EXPECT_EQ(g.part("selector")->rotation, 0);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_TRUE(h.gunStatus.get("isSafety").isTrue());
}

// The cocker lies 16 behind and 5 above the bolt; its group hangs 32 behind the bolt at the
// bolt's height, and the charging handle rides 84 ahead of and 17 above it.
TEST(Ak203Action, CockerAndHandleStandOffTheBolt) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::DisplayObject* bolt = g.part("bolt");
    ASSERT_NE(bolt, nullptr);
    gun_test::expectAt(bolt, g, {80, -73});
    EXPECT_EQ(g.part("cocker")->x, bolt->x + 16);
    EXPECT_EQ(g.part("cocker")->y, bolt->y - 5);
    EXPECT_EQ(h.cockerGroup->x, bolt->x + 32);
    EXPECT_EQ(h.cockerGroup->y, bolt->y);
    EXPECT_EQ(g.part("cockhandle")->x, bolt->x - 84);
    EXPECT_EQ(g.part("cockhandle")->y, bolt->y - 17);
    const auto* stop = g.mech<host::BoltStop>("boltstop");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->is_no_boltstop);
}

// The leaf steps 13 towards the muzzle over its 15 settings, 13/15 a setting, starting from
// setting 1 at (-27, -133) at every build.
TEST(Ak203Sights, LeafRearSightStepsThroughItsFifteenSettings) {
    GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    const auto* s = host::recordOf<host::RearSightSteps>(g.part("rearsight"));
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->x_width, 13.0 / 15.0);
    EXPECT_EQ(s->x_step, 15);
    EXPECT_EQ(s->y_offset_array.size(), 15u);
    EXPECT_DOUBLE_EQ(s->start_x - g.h().Screen.CENTER_X, -27);
    EXPECT_DOUBLE_EQ(s->end_x - g.h().Screen.CENTER_X, -40);
    sight_test::walkLeafRearSight(g);
}

// A hand guard whose item gives offsetX 10 stands 10 further back with its pattern layers; its
// rails and label stay as the branch writes them.
TEST(Ak203Body, HandGuardMovedByItsItemKeepsRailsAndLabel) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_EQ(g.item("handguard02")->offsetX, std::optional<double>(10));
    h.custom.fit("handguard", "handguard02");
    gun_test::expectAt(g.part("handguard"), g, {-14, -84});
    ASSERT_NE(g.part("handguard_layer1"), nullptr) << "the item's patterns make no layers";
    EXPECT_EQ(g.part("handguard_layer1")->x, g.part("handguard")->x);
    const host::Strings rails{"top,-210,-70,-43", "bottom,-200,-69,42"};
    EXPECT_EQ(g.record("handguard")->rails, std::optional<host::Strings>(rails));
    EXPECT_EQ(g.record("handguard")->default_rails, std::optional<host::Strings>(rails));
    EXPECT_EQ(h.partsInfo.at("handguard").custom_offset_x, -100);
    EXPECT_EQ(h.partsInfo.at("handguard").custom_offset_y, 20);
}

// The lower receiver's near wall stands at the receiver's place, its layers paired with the
// receiver's; in gunMain it lies over the receiver and the magazine well, under the hand guard;
// the mounter lies under the magazine group and the bolt, the lever over the hand guard and the
// side rail.
TEST(Ak203Body, NearWallAndDrawingOrder) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    g.host().custom.fit("receiverlower", "receiverlower02");
    const engine::DisplayObject* lower = g.part("receiverlower");
    const engine::DisplayObject* near = g.part("receiverlower_near");
    ASSERT_TRUE(lower && near);
    EXPECT_EQ(near->x, lower->x);
    EXPECT_EQ(near->y, lower->y);
    for (const char* layer : {"receiverlower_layer1", "receiverlower_near_layer1",
                              "receiverlower_layer2", "receiverlower_near_layer2"}) {
        SCOPED_TRACE(layer);
        ASSERT_NE(g.part(layer), nullptr);
        EXPECT_EQ(g.part(layer)->x, lower->x);
        EXPECT_EQ(g.part(layer)->y, lower->y);
    }
    auto below = [&](const char* a, const char* b) {
        SCOPED_TRACE(std::string(a) + " under " + b);
        ASSERT_GE(indexIn(g, a), 0);
        ASSERT_GE(indexIn(g, b), 0);
        EXPECT_LT(indexIn(g, a), indexIn(g, b));
    };
    below("receiverlower", "receiverlower_near");
    below("magwell", "receiverlower_near");
    below("receiverlower_near", "handguard");
    below("mounter", "bolt");
    below("siderail", "selector");
    below("handguard", "selector");
    below("rearsight", "cockhandle");
    auto& h = g.host();
    EXPECT_LT(indexIn(g, "mounter"), h.gunMain->indexOf(h.magazineGroup.get()));
}

// Fired from the right, the case smoke and the thrown cases are in front of the gun; of the
// gun's objects only the muzzle flash hangs behind it. A thrown case starts at its own size,
// unfaded, and grows as it flies.
TEST(Ak203Effects, CasesAndTheirSmokeInFront) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const char* smoke : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"}) {
        auto e = h.engine.particles.emitterPtr(smoke);
        ASSERT_TRUE(e) << smoke;
        EXPECT_EQ(e->parent(), h.gunNear.get()) << smoke;
    }
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i) {
        SCOPED_TRACE(i);
        const auto& group = h.extractAmmoGroup[size_t(i)];
        EXPECT_EQ(group->parent(), h.gunNear.get());
        EXPECT_EQ(group->xScale, 1);
        EXPECT_EQ(group->alpha, 1);
        const auto* c = host::recordOf<host::Cartridge>(group.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->endXscale, std::optional<double>(1.3));
    }
    for (const auto& child : h.gunFar->children())
        EXPECT_EQ(child.get(), g.part("fireflash")) << "only the flash hangs behind the gun";
}

}  // namespace

}  // namespace layout_ak203_test
