// as50, the battle rifles' template: the handle and cocker group stand from the bolt however
// the gun was left; the barrel is threaded and stays put; the trigger turns about its own
// marker; the lever starts on single; the bipod's pieces share one pivot; the hand guard's
// rails; the grip moved by its item; the cases thrown in front of the gun; and the last round
// leaving the bolt closed on an empty chamber.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/temp_dir.hpp"

namespace layout_as50_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::GunInHand;

constexpr const char* kGun = "as50";

class As50Built : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{kGun};
};

// The handle stands 60 ahead of and 14 above the bolt, the cocker group 231 behind and 12 below
// it: built closed whether or not the gun was left held open.
TEST_F(As50Built, HandleAndCockerGroupStandFromTheClosedBolt) {
    auto& h = g.host();
    for (bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "held open" : "closed");
        h.setGunStatus("isBoltstopEnabled", heldOpen);
        for (const char* c : {"bolt", "cocker", "cockhandle"}) g.rebuild(c);
        expectAt(g.part("bolt"), g, {177, -39});
        expectAt(g.part("cocker"), g, {177, -39});
        expectAt(g.part("cockhandle"), g, {117, -53});
        expectAt(h.cockerGroup.get(), g, {408, -27});
        EXPECT_EQ(g.record("cockhandle")->offset_x, -60);
        EXPECT_EQ(g.record("cockhandle")->offset_y, -14);
    }
}

// The default barrel is threaded, so a screw-on device stays on it; the unthreaded barrel
// refuses it for the default muzzle, and a clamp-on device fits either.
TEST(As50Muzzle, ThreadRuleOnTheFittedBarrel) {
    struct Case {
        std::optional<const char*> barrel;
        const char* asked;
        std::optional<std::string> built;
    };
    for (const Case& c :
         {Case{std::nullopt, "muzzle02", "muzzle02"}, Case{"barrel02", "muzzle02", "muzzle02"},
          Case{"barrel03", "muzzle02", std::nullopt}, Case{"barrel03", "muzzle04", "muzzle04"}}) {
        SCOPED_TRACE(std::string(c.barrel.value_or("default")) + " " + c.asked);
        BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        if (c.barrel) g.host().custom.fit("barrel", std::string(*c.barrel));
        g.host().custom.fit("muzzle", std::string(c.asked));
        EXPECT_EQ(g.record("muzzle")->parts_id, c.built);
    }
}

// A device's own x offset moves it along the barrel; its y offset does not move it.
TEST_F(As50Built, MuzzleTakesOnlyItsItemsXOffset) {
    g.host().custom.fit("muzzle", std::string("muzzle03"));
    const auto* item = g.item("muzzle03");
    ASSERT_TRUE(item && item->offsetX && item->offsetY);
    engine::DisplayObject* barrel = g.part("barrel");
    EXPECT_DOUBLE_EQ(g.part("muzzle")->x, barrel->x - barrel->width() + 17 + *item->offsetX);
    EXPECT_DOUBLE_EQ(g.part("muzzle")->y, g.cy() - 27);
}

// The barrel group turns about its marker, neither moves with the action nor blows back, and
// still keeps its blowback stretch of 20.
TEST_F(As50Built, BarrelGroupStaysPut) {
    auto& h = g.host();
    expectAt(g.part("barrel_center"), g, {-12, -28});
    expectAt(h.barrelGroup.get(), g, {-12, -28});
    const auto* m = host::recordOf<host::GroupMotion>(h.barrelGroup.get());
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->is_move);
    EXPECT_EQ(m->is_blowback, std::optional<bool>(false));
    EXPECT_EQ(m->start_blowback_x, std::optional<double>(g.cx() - 12));
    EXPECT_EQ(m->end_blowback_x, std::optional<double>(g.cx() + 8));
    EXPECT_DOUBLE_EQ(m->start_x, h.barrelGroup->x);
    EXPECT_DOUBLE_EQ(m->start_y, h.barrelGroup->y);
}

// The trigger group stands on its marker, 32 ahead of and 38 above the trigger, and its shadow
// twin with it.
TEST_F(As50Built, TriggerGroupTurnsAboutItsMarker) {
    auto& h = g.host();
    expectAt(g.part("trigger_center"), g, {266, 41});
    expectAt(h.triggerGroup.get(), g, {266, 41});
    EXPECT_DOUBLE_EQ(h.triggerShadowGroup->x, h.triggerGroup->x);
    EXPECT_DOUBLE_EQ(h.triggerShadowGroup->y, h.triggerGroup->y);
    const auto* tg = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    ASSERT_NE(tg, nullptr);
    EXPECT_EQ(tg->action, "single");
    EXPECT_TRUE(tg->hammer_unlink_is_safety);
}

// The lever is built on single at 0 degrees, also when built again; safe lies at 110.
TEST_F(As50Built, LeverStartsOnSingle) {
    auto& h = g.host();
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        if (build) g.rebuild("selector");
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 2);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 2);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 0);
    }
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_TRUE(sel && sel->positions.size() == 2);
    EXPECT_DOUBLE_EQ(sel->positions[0].degree, 110);
    EXPECT_TRUE(sel->positions[0].is_safety);
}

// With its item record the bipod's legs and their second pieces all turn about one pivot, 5
// behind and 25 below the body; the spring hangs by its corner 4 behind and 11 below the body.
TEST_F(As50Built, BipodPiecesShareThePivot) {
    auto& h = g.host();
    expectAt(g.part("bipod"), g, {18, -14});
    ASSERT_NE(g.part("bipod_shadow"), nullptr);
    for (const char* leg : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"}) {
        SCOPED_TRACE(leg);
        expectAt(g.part(leg), g, {13, 11});
        EXPECT_DOUBLE_EQ(g.part(leg)->rotation, 0);
    }
    for (const char* second : {"bipod_foot2", "bipod_foot_far2"})
        EXPECT_DOUBLE_EQ(g.part(second)->anchorX, 1.33) << second;
    const auto* ext = g.mech<host::LegExtension>("bipod_foot2");
    ASSERT_NE(ext, nullptr);
    EXPECT_DOUBLE_EQ(ext->end_anchorX, 2.1);
    const auto* fold = g.mech<host::LegFold>("bipod_foot");
    ASSERT_NE(fold, nullptr);
    EXPECT_DOUBLE_EQ(fold->end_degree, -85);
    expectAt(g.part("bipod_spring"), g, {14, -3});
    EXPECT_DOUBLE_EQ(g.part("bipod_spring")->anchorX, 0);
    EXPECT_DOUBLE_EQ(g.part("bipod_spring")->anchorY, 0);
    // Back to front: the far leg's pieces behind the near ones, the spring in front.
    std::vector<int> order;
    for (const char* p :
         {"bipod_foot_far2", "bipod_foot_far", "bipod_foot2", "bipod_foot", "bipod_spring"})
        order.push_back(h.gunMain->indexOf(g.part(p)));
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
}

TEST_F(As50Built, HandGuardCarriesTheOnlyRails) {
    const host::Strings want{"top,-74,87,-38", "left,-67,17,16"};
    const auto* rec = g.record("handguard");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->rails, std::optional<host::Strings>(want));
    EXPECT_EQ(rec->default_rails, std::optional<host::Strings>(want));
    for (const char* c : {"mounter", "receiverupper", "receiverlower", "underrail", "barrel"})
        EXPECT_FALSE(g.record(c)->rails) << c;
}

// A grip whose item moves it 10 along x and gives no vertical offset stands 10 further back.
TEST_F(As50Built, GripMovedByItsItem) {
    expectAt(g.part("grip"), g, {296, 40});
    g.host().custom.fit("grip", std::string("grip02"));
    expectAt(g.part("grip"), g, {306, 40});
}

// The cases are thrown in front of the gun at 0.8 of their size, growing to 1.1; their smoke
// stays behind it.
TEST_F(As50Built, CasesInFrontSmokeBehind) {
    auto& h = g.host();
    ASSERT_GE(h.init.extractAmmoImageNum, 1);
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i) {
        SCOPED_TRACE(i);
        const auto& group = h.extractAmmoGroup[size_t(i)];
        EXPECT_EQ(group->parent(), h.gunNear.get());
        EXPECT_DOUBLE_EQ(group->xScale, 0.8);
        const auto* c = host::recordOf<host::Cartridge>(group.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->endXscale, 1.1);
    }
    for (const char* e : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"})
        EXPECT_EQ(h.engine.particles.emitter(e)->parent(), h.gunFar.get()) << e;
}

// A sprite handle on the mounter is a 20-frame sprite in its slot, whatever art there is. With
// its mount and front art the front image lies in the slot's front group on the mount image's
// anchors and place, the slot under the magazine and the front group over the grip and under the
// near bipod legs; without art there is no front image and the slot is built all the same. Any
// other accessory leaves the front group empty.
TEST(As50SpriteHandle, FrontImageOverTheBodyWhereTheArtHasOne) {
    for (bool art : {true, false}) {
        SCOPED_TRACE(art ? "mount and front art" : "no art");
        BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        gun_test::TempDir dir{"as50_handle"};
        if (art) {
            namespace fs = std::filesystem;
            fs::path custom = dir.path() / "materials" / kGun / "images_custom";
            fs::create_directories(custom);
            std::ofstream(custom / "accessory03_mount_up.png") << "not a picture";
            std::ofstream(custom / "accessory03_front_up.png") << "not a picture";
            h.engine.assets.setBaseDir(dir.path().string());
        }
        h.custom.fitAccessory(1, std::string("accessory03"));
        auto* handle = dynamic_cast<engine::Sprite*>(g.part("accessory1"));
        ASSERT_NE(handle, nullptr) << "the handle is no sprite";
        EXPECT_EQ(handle->length(), 20);
        EXPECT_DOUBLE_EQ(handle->width(), 155);
        EXPECT_DOUBLE_EQ(handle->height(), 230);
        const engine::Group& main = *h.gunMain;
        EXPECT_LT(main.indexOf(h.mountGroup[1].get()), main.indexOf(h.magazineGroup.get()));
        EXPECT_GT(main.indexOf(h.mountGroup[1].get()), main.indexOf(g.part("mounter")));
        const engine::Group& frontGroup = *h.mountFrontGroup[1];
        engine::DisplayObject* front = g.part("accessory1_front");
        if (!art) {
            EXPECT_EQ(front, nullptr);
            EXPECT_EQ(frontGroup.numChildren(), 0u);
            continue;
        }
        engine::DisplayObject* mount = g.part("accessory1_mount");
        ASSERT_TRUE(mount && front);
        EXPECT_EQ(front->parent(), &frontGroup);
        EXPECT_EQ(frontGroup.parent(), h.gunMain.get());
        EXPECT_DOUBLE_EQ(frontGroup.anchorX, mount->anchorX);
        EXPECT_DOUBLE_EQ(frontGroup.anchorY, mount->anchorY);
        const engine::Point at = gun_test::inLayer(*mount, h.gunMain.get());
        EXPECT_NEAR(frontGroup.x, at.x, 1e-9);
        EXPECT_NEAR(frontGroup.y, at.y, 1e-9);
        EXPECT_GT(main.indexOf(&frontGroup), main.indexOf(g.part("grip")));
        EXPECT_LT(main.indexOf(&frontGroup), main.indexOf(g.part("bipod_foot2")));

        h.custom.fitAccessory(1, std::string("accessory02"));
        EXPECT_NE(g.part("accessory1"), nullptr);
        EXPECT_EQ(g.part("accessory1_front"), nullptr);
        EXPECT_EQ(h.mountFrontGroup[1]->numChildren(), 0u);
        EXPECT_GT(main.indexOf(h.mountGroup[1].get()), main.indexOf(g.part("grip")));
    }
}

// No hold-open: after the last round the bolt runs home on an empty chamber, and a pull only
// clicks.
TEST(As50Action, LastRoundLeavesTheBoltClosedOnNothing) {
    GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g, 200));
    EXPECT_EQ(g.status("chamber").text(), "empty");
    EXPECT_EQ(g.status("bolt").text(), "closed");
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(g.part("bolt")->x, t->start_x);
    g.played();
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

}  // namespace

}  // namespace layout_as50_test
