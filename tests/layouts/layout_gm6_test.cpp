// gm6 over the modular-carbine frame: the recoiling barrel group and the muzzle that is gripped
// to draw it, the rails the upper receiver keeps, the cocker's shadow under the cocker, the push
// selector, the unseen stop, the built-in bipod with and without its record, the magazine path
// and the carrying handle over everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_gm6_test {

namespace {

using gun_test::BuiltGun;

// The barrel group after a muzzle build: it stands on its marker and recoils 235 straight back;
// the bolt carries it over the first 225 of its 240 without tilting it.
void expectRecoilingBarrelGroup(BuiltGun& g) {
    auto& h = g.host();
    EXPECT_EQ(h.barrelGroup->x, g.cx() - 12);
    EXPECT_EQ(h.barrelGroup->y, g.cy() - 27);
    const auto* motion = host::recordOf<host::GroupMotion>(h.barrelGroup.get());
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->is_move);
    EXPECT_TRUE(motion->is_blowback.value_or(false));
    ASSERT_TRUE(motion->start_blowback_x && motion->end_blowback_x);
    EXPECT_EQ(*motion->start_blowback_x, h.barrelGroup->x);
    EXPECT_EQ(*motion->end_blowback_x - *motion->start_blowback_x, 235);
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->end_x - t->start_x, 240);
    EXPECT_EQ(t->barrel_end_x - t->barrel_start_x, 225);
    EXPECT_EQ(t->barrel_start_x, t->start_x);
    EXPECT_EQ(t->barrel_action_per, 1);
    EXPECT_EQ(t->barrel_start_degree, 0);
    EXPECT_EQ(t->barrel_end_degree, 0);
    EXPECT_EQ(t->dustcover_x, t->start_x + 5);
    EXPECT_TRUE(t->is_forward_extract.value_or(false));
}

// Whatever muzzle is fitted, the default one that stands in for a screw-on device on an
// unthreaded barrel too, it is the grip that draws the bolt.
TEST(Gm6, MuzzleIsTheCockingGripWhateverIsFitted) {
    struct Case {
        std::optional<std::string> barrel, muzzle;
        std::optional<std::string> built;  // the muzzle that stands
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "muzzle02", "muzzle02"},
        {"barrel02", "muzzle03", "muzzle03"},
        {"barrel03", "muzzle02", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barrel.value_or("default") + " " + c.muzzle.value_or("default"));
        BuiltGun g("gm6");
        ASSERT_TRUE(g.loaded());
        g.rebuild("barrel", [&](host::Request& r) { r.parts_id = c.barrel; });
        g.rebuild("muzzle", [&](host::Request& r) { r.parts_id = c.muzzle; });
        const host::PartRecord* rec = g.record("muzzle");
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->parts_id, c.built);
        EXPECT_EQ(rec->id, std::optional<std::string>("cockhandle"));
        EXPECT_EQ(g.host().actions.actionOf(g.part("muzzle")), "bolt");
        EXPECT_EQ(g.part("muzzle")->parent(), g.host().barrelGroup.get());
        expectRecoilingBarrelGroup(g);
    }
}

// The upper receiver's default rails are the mounter's rails as they stood when it was built,
// held as its own list, while its rails stay its own two: a mounter rebuilt later leaves them
// as they were.
TEST(Gm6, UpperReceiverKeepsItsOwnCopyOfTheMountersRails) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    const host::Strings top{"top,-250,240,-13"};
    const host::Strings own{"left,-142,-70,10", "bottom,-318,-198,44"};
    const host::PartRecord* mounter = g.record("mounter");
    const host::PartRecord* upper = g.record("receiverupper");
    ASSERT_TRUE(mounter && upper);
    EXPECT_EQ(mounter->rails, top);
    EXPECT_EQ(mounter->default_rails, top);
    EXPECT_EQ(upper->rails, own);
    EXPECT_EQ(upper->default_rails, top);

    // A mounter whose rails have been changed since, or a taller one whose rails are carried
    // stretched, must not reach the receiver.
    host::findRecord(g.part("mounter"))->rails = host::Strings{"top,0,10,0"};
    g.rebuild("mounter", [](host::Request& r) { r.parts_id = "mounter02"; });
    EXPECT_EQ(g.record("receiverupper")->default_rails, top);
    EXPECT_EQ(g.record("mounter")->default_rails, top);
    EXPECT_NE(g.record("mounter")->rails, top);
}

// Each accessory stands on the line of the rail it takes: a scope on the top cover's top, the
// cover drawn over the mounter's top rail just above its line (a scope there would stand behind
// the cover), and a light on its default side, the upper receiver's own left rail.
TEST(Gm6, AccessoriesStandOnTheLinesOfTheirRails) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory02"));
    h.custom.fitAccessory(2, std::string("accessory04"));
    const engine::Bounds cover = g.part("cover")->boundsIn(h.gunMain.get());
    EXPECT_LT(cover.yMax, g.part("mounter")->y - 13);
    EXPECT_NEAR(h.mountGroup[1]->y, cover.yMin, 1e-9);
    EXPECT_EQ(h.mountGroup[2]->y, g.part("receiverupper")->y + 10);
    const auto* light = host::recordOf<host::SlotRecord>(h.mountGroup[2].get());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->arrow, std::optional<std::string>("left"));
}

// With every slot fitted, the carrying handle's top carries the dot sight, the long scope and
// the folding handle side by side, none left unfitted: the handle is drawn with its rail level
// along its whole top, and what stands there stands on that rail, its mount clear of the others'.
TEST(Gm6, EverySlotFittedStandsSideBySideAlongTheCarryingHandlesRail) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (int n = 1; n <= 4; ++n) h.custom.fitAccessory(n, "accessory0" + std::to_string(n));
    const auto* cover = dynamic_cast<const engine::Image*>(g.part("cover"));
    ASSERT_NE(cover, nullptr);
    const engine::Bounds box = cover->boundsIn(h.gunMain.get());
    // The rail along the top of the drawing, below its teeth, from end to end but the corners.
    const engine::Bounds top = cover->contentBounds();
    const host::PaintedPart handle(*cover, false);
    for (const double along : {0.05, 0.25, 0.5, 0.75, 0.95})
        EXPECT_TRUE(handle.paints({top.xMin + top.width() * along, top.yMin + 5}))
            << "the rail " << along << " along";
    std::vector<engine::Bounds> drawn;
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        const auto* image = g.part("accessory" + std::to_string(n));
        ASSERT_NE(image, nullptr);
        EXPECT_NEAR(h.mountGroup[size_t(n)]->y, box.yMin, 1e-9);
        const engine::Bounds b = image->boundsIn(h.gunMain.get());
        EXPECT_NEAR(b.yMax, box.yMin, 1);
        EXPECT_GE(b.xMin, box.xMin - 1);
        EXPECT_LE(b.xMax, box.xMax + 1);
        for (const engine::Bounds& o : drawn)
            EXPECT_TRUE(b.xMax <= o.xMin + 1 || b.xMin >= o.xMax - 1);
        drawn.push_back(b);
    }
    ASSERT_NE(g.part("accessory4"), nullptr);
}

// The mounter moves by its item's offsets; a missing offset leaves that axis at (5, -66).
TEST(Gm6, MounterMovesByItsItemOffsets) {
    struct Case {
        std::optional<std::string> part;
        double dx, dy;
    };
    for (const Case& c : {Case{std::nullopt, 5, -66}, {"mounter02", 9, -72}}) {
        SCOPED_TRACE(c.part.value_or("default"));
        BuiltGun g("gm6");
        ASSERT_TRUE(g.loaded());
        g.rebuild("mounter", [&](host::Request& r) { r.parts_id = c.part; });
        EXPECT_EQ(g.part("mounter")->x - g.cx(), c.dx);
        EXPECT_EQ(g.part("mounter")->y - g.cy(), c.dy);
    }
}

// The cocker rides the bolt in its group, its shadow in a shadow group that stands where the
// cocker group does, so the shadow lies under the cocker when built and when the bolt is drawn.
TEST(Gm6, CockerShadowLiesUnderTheCocker) {
    gun_test::GunInHand g("gm6");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    engine::DisplayObject* bolt = g.part("bolt");
    engine::DisplayObject* cocker = g.part("cocker");
    engine::DisplayObject* shadow = g.part("cocker_shadow");
    ASSERT_TRUE(bolt && cocker && shadow);
    EXPECT_EQ(cocker->parent(), h.cockerGroup.get());
    EXPECT_EQ(shadow->parent(), h.cockShadowGroup.get());
    EXPECT_EQ(h.cockShadowGroup->parent(), h.gunShadow.get());
    EXPECT_EQ(h.cockerGroup->x - bolt->x, 231);
    EXPECT_EQ(h.cockerGroup->y - bolt->y, 12);
    EXPECT_EQ(h.cockerGroup->anchorX, 1);
    EXPECT_EQ(h.cockerGroup->anchorY, 1);
    EXPECT_EQ(h.cockShadowGroup->x, h.cockerGroup->x);
    EXPECT_EQ(h.cockShadowGroup->y, h.cockerGroup->y);
    EXPECT_EQ(h.cockShadowGroup->anchorX, h.cockerGroup->anchorX);
    EXPECT_EQ(h.cockShadowGroup->anchorY, h.cockerGroup->anchorY);
    const auto* link = host::recordOf<host::CockerLink>(cocker);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->is_boltlink);

    auto offset = [&] {
        engine::Bounds c = cocker->contentBounds(), s = shadow->contentBounds();
        return engine::Point{s.xMin - c.xMin, s.yMin - c.yMin};
    };
    g.wait(20);
    const engine::Point rest = offset();
    const double cockerX = cocker->contentBounds().xMin;
    g.down(0, "cockhandle");
    g.move(0, 120, 0);
    g.wait(20);  // the shadows follow at the next frame
    EXPECT_GT(cocker->contentBounds().xMin, cockerX + 20) << "the cocker does not ride the bolt";
    EXPECT_NEAR(offset().x, rest.x, 0.1);  // the drawn bolt tilts a little
    EXPECT_NEAR(offset().y, rest.y, 0.1);
    g.up(0);
    g.wait(500);
}

// The push selector comes up on single (frame 2) and every build puts it back there; position 1
// is safe. The stop is an unseen unit square at the centre that takes no touch.
TEST(Gm6, SelectorStartsOnSingleAndTheStopIsUnseen) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto expectSingle = [&] {
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 2);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 2);
        auto* sprite = dynamic_cast<engine::Sprite*>(g.part("selector"));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sheetFrame(), 2);
    };
    expectSingle();
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_NE(sel, nullptr);
    EXPECT_TRUE(sel->is_sprite);
    ASSERT_EQ(sel->positions.size(), 2u);
    EXPECT_TRUE(sel->positions[0].is_safety);
    EXPECT_EQ(sel->positions[0].fire_num, 0);
    EXPECT_FALSE(sel->positions[1].is_safety);
    EXPECT_EQ(sel->positions[1].fire_num, 1);
    EXPECT_EQ(sel->positions[1].mode, std::optional<std::string>("single"));
    h.gunStatus.set("selectedNo", 1);
    g.rebuild("selector", [](host::Request& r) { r.is_replace = true; });
    expectSingle();

    engine::DisplayObject* stop = g.part("boltstop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->width(), 1);
    EXPECT_EQ(stop->height(), 1);
    EXPECT_EQ(stop->x, g.cx());
    EXPECT_EQ(stop->y, g.cy());
    EXPECT_FALSE(stop->onTouch);
    const auto* rec = g.mech<host::BoltStop>("boltstop");
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->is_no_boltstop);
}

// The built-in bipod with its record has its legs, folded at 2 and turning left to 91; a bipod
// part without a record is only a placeholder where the body stands.
TEST(Gm6, BipodWithAndWithoutItsRecord) {
    struct Case {
        std::optional<std::string> part;
        bool legs;
    };
    for (const Case& c : {Case{std::nullopt, true}, {"bipod02", true}, {"bipod99", false}}) {
        SCOPED_TRACE(c.part.value_or("default"));
        BuiltGun g("gm6");
        ASSERT_TRUE(g.loaded());
        g.rebuild("bipod", [&](host::Request& r) { r.parts_id = c.part; });
        engine::DisplayObject* body = g.part("bipod");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->x - g.cx(), -276);
        EXPECT_EQ(body->y - g.cy(), -13);
        ASSERT_EQ(g.part("bipod_foot") != nullptr, c.legs);
        if (!c.legs) {
            EXPECT_EQ(g.part("bipod_spring"), nullptr);
            continue;
        }
        EXPECT_EQ(g.part("bipod_foot")->x - g.cx(), -274);
        EXPECT_EQ(g.part("bipod_foot")->y - g.cy(), 8);
        EXPECT_EQ(g.part("bipod_spring")->x - g.cx(), 14);
        EXPECT_EQ(g.part("bipod_spring")->y - g.cy(), -3);
        EXPECT_EQ(g.record("bipod_foot")->type, std::optional<std::string>("rotation_left"));
        const auto* fold = g.mech<host::LegFold>("bipod_foot");
        ASSERT_NE(fold, nullptr);
        EXPECT_EQ(fold->start_degree, 2);
        EXPECT_EQ(fold->end_degree, 91);
        for (const char* leg : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"})
            EXPECT_EQ(g.part(leg)->rotation, 2) << leg;
        EXPECT_EQ(g.part("bipod_spring")->rotation, 0);
        const auto* ext = g.mech<host::LegExtension>("bipod_foot2");
        ASSERT_NE(ext, nullptr);
        EXPECT_EQ(ext->start_anchorX, -0.2);
        EXPECT_EQ(ext->end_anchorX, -0.65);
    }
}

// Cartridge 1 lies at (322, 5) from the centre, turned 6 degrees. The magazine drops 600
// straight down, through a middle point 2 below its start and slowing over its last twentieth.
TEST(Gm6, FirstCartridgeAndTheMagazinePath) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places[0].x - g.cx(), 322);
    EXPECT_EQ(places[0].y - g.cy(), 5);
    EXPECT_EQ(places[0].rotation, 6);
    const auto* p = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->start_x - g.cx(), 236);
    EXPECT_EQ(p->start_y - g.cy(), -25);
    ASSERT_TRUE(p->medium_x && p->medium_y && p->medium_degree);
    EXPECT_EQ(*p->medium_x, p->start_x);
    EXPECT_EQ(*p->medium_y, p->start_y + 2);
    EXPECT_EQ(*p->medium_degree, 0);
    EXPECT_EQ(p->end_x, p->start_x);
    EXPECT_EQ(p->end_y, p->start_y + 600);
    EXPECT_EQ(p->slow_per, 0.95);
    EXPECT_NEAR(p->slow_y, p->start_y + 30, 1e-9);
    EXPECT_EQ(p->slow_degree, 0);
    EXPECT_EQ(p->end_degree, 0);
}

// The carrying handle carries every accessory and is drawn over all of them and the rest of
// the gun; what the gun throws and smokes goes to the near side, only the flash behind it.
TEST(Gm6, CarryingHandleOverEverythingAndTheNearSide) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory01"));
    h.module->globalLayerClean();
    const engine::DisplayObject* cover = g.part("cover");
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(cover->parent(), h.gunMain.get());
    const int coverAt = h.gunMain->indexOf(cover);
    for (size_t i = 0; i < h.gunMain->numChildren(); ++i) {
        const engine::DisplayObject* o = h.gunMain->child(i).get();
        if (int(i) <= coverAt) continue;
        const host::PartRecord* rec = host::findRecord(o);
        EXPECT_TRUE(rec && rec->category == std::optional<std::string>("cover"))
            << "drawn over the carrying handle: " << i;
    }
    ASSERT_NE(g.part("accessory1"), nullptr);
    EXPECT_LT(h.gunMain->indexOf(h.mountGroup[1].get()), coverAt);

    EXPECT_EQ(g.part("fireflash")->parent(), h.gunFar.get());
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i)
        EXPECT_EQ(h.extractAmmoGroup[size_t(i)]->parent(), h.gunNear.get()) << i;
}

}  // namespace

// A shot drives the barrel group its whole 235 back (further than the hand draws it), and the
// case is thrown only once the group has come to the rear and turns forward again, not on its way
// back past the extraction point.
TEST(Gm6, ShotRecoilsTheBarrelGroupAndThrowsTheCaseOnItsReturn) {
    gun_test::GunInHand g("gm6");
    ASSERT_TRUE(g.loaded());
    ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
    // The cases thrown out and still in sight.
    auto casesOut = [&] {
        int n = 0;
        for (size_t i = 1; i < g.h().extractAmmoGroup.size(); ++i)
            n += g.h().extractAmmoGroup[i] && g.h().extractAmmoGroup[i]->isVisible;
        return n;
    };
    const int thrown = casesOut();
    g.tap("trigger");
    double deepest = 0;
    bool thrownBeforeTheTurn = false;
    for (int frame = 0; frame < 120; ++frame) {
        g.wait(1000.0 / 60);
        const double x = g.status("barrelX").number(0);
        if (casesOut() > thrown && std::max(deepest, x) < 235) thrownBeforeTheTurn = true;
        deepest = std::max(deepest, x);
    }
    EXPECT_EQ(deepest, 235);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
    EXPECT_EQ(casesOut(), thrown + 1);
    EXPECT_FALSE(thrownBeforeTheTurn);
    EXPECT_EQ(g.status("barrelX").number(-1), 0);
    EXPECT_EQ(g.status("chamber").text(), "round");
}

// A "spritehandle" accessory's slot lies behind the body (under the magazine, the bolt and the
// barrel group), its front image over every slot, and the carrying handle over both.
TEST(Gm6, SpriteHandleSlotBehindTheBodyAndItsFrontOverTheSlots) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory03"));
    h.custom.fitAccessory(2, std::string("accessory01"));
    h.module->globalLayerClean();
    const auto* slot = host::recordOf<host::SlotRecord>(h.mountGroup[1].get());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->family, std::optional<std::string>("spritehandle"));
    // Its front image stands in the front group where the item has a mount image, and there is
    // none without one.
    if (g.part("accessory1_mount")) {
        ASSERT_NE(g.part("accessory1_front"), nullptr);
        EXPECT_EQ(g.part("accessory1_front")->parent(), h.mountFrontGroup[1].get());
    } else {
        EXPECT_EQ(g.part("accessory1_front"), nullptr);
    }
    const engine::Group& main = *h.gunMain;
    const int handleSlot = main.indexOf(h.mountGroup[1].get());
    const std::vector<const engine::DisplayObject*> over = {
        h.magazineGroup.get(), g.part("bolt"), h.barrelGroup.get(), g.part("receiverupper")};
    for (const engine::DisplayObject* o : over) EXPECT_GT(main.indexOf(o), handleSlot);
    EXPECT_GT(main.indexOf(g.part("cover")), main.indexOf(h.mountGroup[2].get()));
    if (main.indexOf(h.mountFrontGroup[1].get()) >= 0) {
        const int front = main.indexOf(h.mountFrontGroup[1].get());
        EXPECT_GT(front, main.indexOf(h.mountGroup[2].get()));
        EXPECT_GT(main.indexOf(g.part("cover")), front);
    }
}

}  // namespace layout_gm6_test
