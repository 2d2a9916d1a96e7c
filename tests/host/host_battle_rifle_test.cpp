// What the host adds for the battle and anti-materiel rifles, on small fixtures over a built
// rifle: the handle accessory drawn as a sprite with its front image in the slot's front group,
// the restack entries that pick slots by family, the dust cover the bolt throws open, the
// recoiling barrel group with its release, the forward-thrown case, the swing handle's two runs
// of frames and the silent sliding rear sight.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/restack.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/temp_dir.hpp"

namespace host_battle_rifle_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

engine::TouchEvent touch(engine::TouchPhase phase, double x = 0, double y = 0) {
    engine::TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    return e;
}

// A rifle with a "spritehandle" item `handle01` (a copy of its scope, mounted up with its own
// sight anchors) built into slot 1 by an accessory branch that builds such handles; `mount` and
// `front`: whether the art holds the item's mount and front images.
struct HandleSlot {
    BuiltGun g{"ak47"};
    gun_test::TempDir art{"spritehandle"};
    std::vector<host::DefaultPart> none;

    HandleSlot(bool mount, bool front, const std::string& family = "spritehandle") {
        host::ItemRecord item = *g.item("accessory02");
        item.parts_id = "handle01";
        item.family = family;
        item.accessories->keyed["sight_anchorX_up"] = 0.3;
        item.accessories->keyed["sight_anchorY_up"] = 0.7;
        g.addItem(item);
        namespace fs = std::filesystem;
        fs::path dir = art.path() / "materials" / "ak47" / "images_custom";
        fs::create_directories(dir);
        if (mount) std::ofstream(dir / "handle01_mount_up.png") << "not a picture";
        if (front) std::ofstream(dir / "handle01_front_up.png") << "not a picture";
        g.host().engine.assets.setBaseDir(art.path().string());
        build("handle01");
    }
    void build(const std::optional<std::string>& parts_id, int slot = 1) {
        layouts::AccessorySpec spec;
        spec.mountCategory = "cover";
        spec.buildsSpriteHandles = true;
        layouts::Build b{g.host(), g.module().layout(), none};
        host::Request r = g.host().custom.requestFor("accessory", slot);
        r.parts_id = parts_id;
        r.accessory_no = slot;
        g.host().utools.removeLayoutParts("accessory", slot);
        // As the module builds a slot: what it makes belongs to the slot.
        g.host().parts.setOwner("accessory" + std::to_string(slot));
        if (parts_id) layouts::accessoryBranch(spec)(b, r);
        g.host().parts.setOwner("");
    }
    host::Host& h() { return g.host(); }
    engine::Group& front() { return *h().mountFrontGroup[1]; }
};

// A "spritehandle" accessory is its 20-frame handle sprite, not started; its front image lies
// in the slot's front group in gunMain, anchored as the mount image and standing where the
// mount image is drawn. Without a mount image (or front art) there is no front image and the
// slot is built all the same; an item of another family gets its plain image and no front.
TEST(SpriteHandleSlot, SpriteAndFrontImageOverTheMount) {
    struct Case {
        const char* what;
        bool mount, front;
        const char* family;
        bool sprite, placed;
    };
    const Case cases[] = {
        {"mount and front art", true, true, "spritehandle", true, true},
        {"no mount image", false, true, "spritehandle", true, false},
        {"no front art", true, false, "spritehandle", true, false},
        {"another family", true, true, "sight", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HandleSlot s(c.mount, c.front, c.family);
        auto& h = s.h();
        ASSERT_TRUE(h.parts.has("accessory1")) << "the slot is built";
        auto* sprite = dynamic_cast<engine::Sprite*>(h.parts.get("accessory1"));
        EXPECT_EQ(sprite != nullptr, c.sprite);
        if (sprite) {
            EXPECT_EQ(sprite->length(), 20);
            EXPECT_EQ(sprite->sequence(), "handle");
            EXPECT_FALSE(sprite->isPlaying());
            EXPECT_EQ(sprite->width(), 155);
            EXPECT_EQ(sprite->height(), 230);
        }
        engine::DisplayObject* front = h.parts.get("accessory1_front");
        EXPECT_EQ(front != nullptr, c.placed);
        EXPECT_EQ(s.front().parent() == h.gunMain.get(), c.placed);
        if (!c.placed) {
            EXPECT_EQ(s.front().numChildren(), 0u);
            continue;
        }
        const engine::DisplayObject* mount = h.parts.get("accessory1_mount");
        ASSERT_TRUE(mount);
        EXPECT_EQ(front->parent(), &s.front());
        EXPECT_DOUBLE_EQ(s.front().anchorX, 0.3);
        EXPECT_DOUBLE_EQ(s.front().anchorY, 0.7);
        const engine::Point want = gun_test::inLayer(*mount, h.gunMain.get());
        EXPECT_NEAR(s.front().x, want.x, 1e-9);
        EXPECT_NEAR(s.front().y, want.y, 1e-9);
    }
}

// Taking the accessory off (or fitting another) takes its front image away and puts the front
// group back off the gun.
TEST(SpriteHandleSlot, RemovedWithTheSlot) {
    HandleSlot s(true, true);
    ASSERT_TRUE(s.h().parts.has("accessory1_front"));
    s.build(std::nullopt);
    EXPECT_FALSE(s.h().parts.has("accessory1_front"));
    EXPECT_EQ(s.front().numChildren(), 0u);
    EXPECT_EQ(s.front().parent(), nullptr);
    s.build("accessory02");
    EXPECT_FALSE(s.h().parts.has("accessory1_front"));
    EXPECT_EQ(s.front().parent(), nullptr);
}

// A tap on the handle swings it out through its frames to the last, the next back to the
// first; tapped on its way it turns round. The mount image takes the tap as the sprite does.
TEST(SpriteHandleSlot, TapSwingsTheHandleOutAndBack) {
    HandleSlot s(true, true);
    auto& h = s.h();
    auto* sprite = dynamic_cast<engine::Sprite*>(h.parts.get("accessory1"));
    ASSERT_TRUE(sprite);
    auto tap = [&](const char* on) {
        h.actions.mechanism.touchAccessory(touch(engine::TouchPhase::Ended), h.parts.get(on));
    };
    tap("accessory1");
    h.actions.frames.update(150);
    EXPECT_GT(sprite->frame(), 1);
    EXPECT_LT(sprite->frame(), 20);
    h.actions.frames.update(300);
    EXPECT_EQ(sprite->frame(), 20);
    EXPECT_TRUE(h.gunStatus.get("accessory1_on").isTrue());
    tap("accessory1_mount");
    h.actions.frames.update(150);
    const int midway = sprite->frame();
    EXPECT_LT(midway, 20);
    tap("accessory1");  // turned round on its way home
    h.actions.frames.update(300);
    EXPECT_EQ(sprite->frame(), 20);
    tap("accessory1");
    h.actions.frames.update(300);
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_FALSE(h.gunStatus.get("accessory1_on").isTrue());
}

// The restack entries that pick slot groups by their item's family, and the front groups:
// the handle slot is raised where familySlots stands, the others where slotsBut stands, and
// every front group (fitted or not) where frontGroups stands.
TEST(SpriteHandleSlot, RestackPicksSlotsByFamily) {
    HandleSlot s(true, true);
    auto& h = s.h();
    s.build("accessory03", 2);
    ASSERT_EQ(h.mountGroup[2]->parent(), h.gunMain.get());
    layouts::Build b{h, s.g.module().layout(), s.none};
    auto index = [&](const engine::DisplayObject* o) { return h.gunMain->indexOf(o); };
    // The other slot raised first, the handle slot over it, its front group on top; then the
    // other way round.
    layouts::runRestack(b,
                        {layouts::slotsBut("spritehandle"), layouts::familySlots("spritehandle"),
                         layouts::frontGroups()},
                        {}, {});
    EXPECT_LT(index(h.mountGroup[2].get()), index(h.mountGroup[1].get()));
    EXPECT_LT(index(h.mountGroup[1].get()), index(&s.front()));
    layouts::runRestack(b,
                        {layouts::frontGroups(), layouts::familySlots("spritehandle"),
                         layouts::slotsBut("spritehandle")},
                        {}, {});
    EXPECT_LT(index(&s.front()), index(h.mountGroup[1].get()));
    EXPECT_LT(index(h.mountGroup[1].get()), index(h.mountGroup[2].get()));
}

// A rifle whose bolt opens a dust cover: a 20-frame cover sprite of type "open" over the port,
// the bolt's dustcover_x 5 behind its closed place.
struct CoveredRifle {
    GunInHand g{"ak47"};
    std::shared_ptr<engine::Sprite> cover;

    explicit CoveredRifle(bool revert) {
        auto& h = g.h();
        host::SpriteOptions o;
        o.width = 318;
        o.height = 120;
        o.sprite_num = 20;
        o.rows = 20;
        cover = h.utools.loadSpriteParts("ak47", "dustcover", std::nullopt, o);
        host::PartRecord& rec = host::record(*cover);
        rec.category = "dustcover";
        rec.type = "open";
        rec.mech = host::DustCover{revert};
        cover->onTouch = h.actions.handler("dustcover", cover.get());
        h.gunMain->insert(cover);
        h.parts.put("dustcover", cover);
        auto* t = host::record(*h.parts.get("bolt")).as<host::BoltTravel>();
        t->dustcover_x = t->start_x + 5;
        h.actions.mechanism.start();
    }
    host::Host& h() { return g.h(); }
    void tapCover() { cover->onTouch(touch(engine::TouchPhase::Began)); }
};

// The bolt drawn past dustcover_x throws the cover open and it stays open with the bolt home;
// a tap shuts it (back through its frames with is_revert, at once without), the next opens it.
TEST(DustCover, OpenedByTheBoltToggledByATap) {
    for (bool revert : {true, false}) {
        SCOPED_TRACE(revert ? "is_revert" : "no is_revert");
        CoveredRifle r(revert);
        auto& h = r.h();
        EXPECT_FALSE(h.gunStatus.get("isDustCoverOpen").isTrue());
        h.setGunStatus("boltX", 3);
        h.actions.frames.update(1000);
        EXPECT_EQ(r.cover->frame(), 1) << "short of dustcover_x";
        h.setGunStatus("boltX", 6);
        h.setGunStatus("boltX", 0);
        h.actions.frames.update(1000);
        EXPECT_EQ(r.cover->frame(), 20);
        EXPECT_TRUE(h.gunStatus.get("isDustCoverOpen").isTrue());
        r.tapCover();
        h.actions.frames.update(1);
        EXPECT_EQ(r.cover->frame() == 1, !revert) << "snaps shut only without is_revert";
        h.actions.frames.update(1000);
        EXPECT_EQ(r.cover->frame(), 1);
        EXPECT_FALSE(h.gunStatus.get("isDustCoverOpen").isTrue());
        r.tapCover();
        h.actions.frames.update(1000);
        EXPECT_EQ(r.cover->frame(), 20);
    }
}

// A rifle whose barrel group recoils 235 behind its rest while the bolt carries it 225 of its
// 240 when drawn by hand, with a barrel release known by its id.
struct RecoilingBarrel {
    GunInHand g{"ak47"};
    std::shared_ptr<engine::Rect> release;
    double restX = 0;

    RecoilingBarrel() {
        auto& h = g.h();
        auto* t = host::record(*h.parts.get("bolt")).as<host::BoltTravel>();
        t->barrel_start_x = t->start_x;
        t->barrel_end_x = t->start_x + 225;
        t->barrel_action_per = 1;
        t->barrel_start_degree = t->barrel_end_degree = 0;
        t->end_x = t->start_x + 240;
        restX = h.barrelGroup->x;
        auto& motion = host::record(*h.barrelGroup).mech;
        host::GroupMotion m;
        m.is_move = true;
        m.start_x = restX;
        m.start_y = h.barrelGroup->y;
        m.is_blowback = true;
        m.start_blowback_x = restX;
        m.end_blowback_x = restX + 235;
        motion = m;
        release = h.utools.noImageParts(50, 50, {0, 0, 0, 0.01f});
        host::record(*release).id = "gm6_barrelrelease";
        release->onTouch = h.actions.handler("misc", release.get());
        h.gunMain->insert(release);
        h.parts.put("barrelrelease", release);
        h.actions.mechanism.start();
    }
    host::Host& h() { return g.h(); }
    double barrelBack() { return h().barrelGroup->x - restX; }
    void press() { release->onTouch(touch(engine::TouchPhase::Began)); }
    // A draw of dx gun units on the muzzle (a part of the barrel group) with the bolt's
    // handler, which reads touches on the screen, where the gun may be drawn scaled.
    void drawMuzzle(double dx) {
        auto* muzzle = h().parts.get("muzzle");
        ASSERT_TRUE(muzzle && muzzle->parent() == h().barrelGroup.get());
        engine::Transform t = h().gunGlobal->contentTransform();
        const double onScreen = dx * std::sqrt(std::abs(t.a * t.d - t.b * t.c));
        auto handler = h().actions.handler("bolt", muzzle);
        handler(touch(engine::TouchPhase::Began));
        handler(touch(engine::TouchPhase::Moved, onScreen));
        handler(touch(engine::TouchPhase::Ended, onScreen));
    }
};

// Drawn by hand the bolt takes the barrel group back with it, unit for unit, no further than
// its 225: the bolt alone goes on to 240. No tilt.
TEST(RecoilingBarrel, TheBoltCarriesTheGroupOver225) {
    RecoilingBarrel r;
    auto& m = r.h().actions.mechanism;
    m.touchBolt(touch(engine::TouchPhase::Began));
    for (double travel : {0.0, 100.0, 225.0, 240.0}) {
        SCOPED_TRACE(travel);
        m.touchBolt(touch(engine::TouchPhase::Moved, travel));
        EXPECT_DOUBLE_EQ(m.boltTravel(), travel);
        EXPECT_DOUBLE_EQ(r.barrelBack(), std::min(travel, 225.0));
        EXPECT_DOUBLE_EQ(r.h().barrelGroup->rotation, 0);
    }
}

// The release frees the group: a draw on the muzzle brings it back alone (the bolt stays
// closed) and it stays where let go; the gun refuses to fire until it is home. A second press
// sends it home and holds it again; pushed home by hand it is held again too.
TEST(RecoilingBarrel, ReleaseFreesTheGroupToBeDrawnAlone) {
    RecoilingBarrel r;
    auto& h = r.h();
    auto& m = h.actions.mechanism;
    r.drawMuzzle(50);
    EXPECT_GT(m.boltTravel(), 0) << "held to the bolt, the muzzle draws the bolt";
    r.g.wait(2000);
    ASSERT_DOUBLE_EQ(m.boltTravel(), 0);
    r.g.said();
    r.press();
    EXPECT_TRUE(h.actions.barrelRelease.pressed());
    r.drawMuzzle(300);
    EXPECT_DOUBLE_EQ(m.boltTravel(), 0);
    EXPECT_DOUBLE_EQ(r.barrelBack(), 235) << "no further than its stroke";
    const std::string noBarrel = "notice " + std::string(host::noticeId(host::Notice::NoBarrel));
    auto pull = [&] {
        m.touchTrigger(touch(engine::TouchPhase::Began));
        m.touchTrigger(touch(engine::TouchPhase::Ended));
        return r.g.said();
    };
    EXPECT_EQ(pull(), std::vector<std::string>{noBarrel});
    r.press();
    EXPECT_DOUBLE_EQ(r.barrelBack(), 0);
    EXPECT_FALSE(h.actions.barrelRelease.pressed());
    r.press();
    r.drawMuzzle(80);
    EXPECT_DOUBLE_EQ(r.barrelBack(), 80);
    r.drawMuzzle(-100);
    EXPECT_DOUBLE_EQ(r.barrelBack(), 0);
    EXPECT_FALSE(h.actions.barrelRelease.pressed()) << "home, it is held again";
    for (const auto& said : pull()) EXPECT_NE(said, noBarrel);
}

// A shot with is_forward_extract throws its case as the cycle turns forward from the rear of
// the stroke; without it the case leaves as the bolt passes its extract point going back.
TEST(ForwardExtract, TheCaseLeavesAsTheCycleRunsForward) {
    for (bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "is_forward_extract" : "thrown going back");
        GunInHand g("ak47");
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        auto* t = host::record(*g.part("bolt")).as<host::BoltTravel>();
        t->is_forward_extract = forward;
        // Where the bolt was last said to stand when the case left: a case thrown going back
        // leaves within the step that crosses the extract point, before the bolt's new place
        // is said.
        std::vector<double> at;
        double lastBoltX = 0;
        h.gunStatus.subscribe("test.extracted", [&](const std::string& key, const host::Value& v) {
            if (key == "boltX") lastBoltX = v.number(0);
            if (key == "extracted") at.push_back(lastBoltX);
        });
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
        at.clear();
        g.tap("trigger");
        g.wait(400);
        ASSERT_EQ(g.status("firedRounds").integer(), 1);
        ASSERT_EQ(at.size(), 1u) << "one case thrown";
        const double extractAt = t->extract_x - t->start_x, end = t->end_x - t->start_x;
        if (forward)
            EXPECT_GE(at[0], end - 1e-9) << "thrown from the rear of the stroke";
        else
            EXPECT_LT(at[0], extractAt);
    }
}

// A "slide_silent" rear sight follows the finger along the line between its two points, stays
// where let go, never leaves the line and makes no sound.
TEST(SilentRearSight, DraggedAlongItsLineWithoutAClick) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    auto sight = h.utools.noImageParts(20, 20, {1, 1, 1, 0.01f});
    host::PartRecord& rec = host::record(*sight);
    rec.category = "rearsight";
    rec.type = "slide_silent";
    host::RearSightSteps steps;
    steps.start_x = 100;
    steps.start_y = 50;
    steps.end_x = 130;
    steps.end_y = 55;
    rec.mech = steps;
    sight->x = 100;
    sight->y = 50;
    h.parts.put("rearsight", sight);
    h.gunMain->insert(sight);
    auto& m = h.actions.mechanism;
    auto drag = [&](double dx, double dy) {
        m.touchRearSight(touch(engine::TouchPhase::Began));
        m.touchRearSight(touch(engine::TouchPhase::Moved, dx, dy));
        m.touchRearSight(touch(engine::TouchPhase::Ended, dx, dy));
    };
    g.played();
    struct Step {
        double dx, dy, x, y;
    };
    const Step steps_[] = {
        {15, 0, 114.5946, 52.4324},  // the drag counts by its share along the line
        {0, 40, 121.0811, 53.5135},  // a drag across the line moves it only by its share along
        {100, 0, 130, 55},           // held at the end point
        {-200, 0, 100, 50},          // and at the start point
    };
    for (const auto& st : steps_) {
        SCOPED_TRACE(testing::Message() << st.dx << "," << st.dy);
        drag(st.dx, st.dy);
        EXPECT_NEAR(sight->x, st.x, 1e-3);
        EXPECT_NEAR(sight->y, st.y, 1e-3);
        // On the line from start to end, and said how far along.
        EXPECT_NEAR((sight->x - 100) * 5 - (sight->y - 50) * 30, 0, 1e-9);
        EXPECT_NEAR(h.gunStatus.get("rearSightShare").number(-1), (sight->x - 100) / 30, 0.005);
    }
    EXPECT_TRUE(g.played().empty()) << "silent";
}

// A swing handle drawn by two runs of frames: drawn back it shows the first run up to
// sprite1_end; pushed home by the hand it plays the second run to sprite2_end and shows its
// rest frame closed; with is_handlereturn false, let go drawn back, it stays out.
TEST(SwingHandleRuns, PulledThroughTheFirstRunPushedHomeThroughTheSecond) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    host::SpriteOptions o;
    o.width = o.height = 40;
    o.sprite_num = 20;
    o.rows = 20;
    auto handle = h.utools.loadSpriteParts("ak47", "cockhandle", std::nullopt, o);
    host::PartRecord& rec = host::record(*handle);
    rec.type = "swing";
    host::ChargingHandle runs;
    runs.sprite_no = 1;
    runs.is_handlereturn = false;
    runs.sprite1_start = 1;
    runs.sprite1_end = 10;
    runs.sprite2_start = 11;
    runs.sprite2_end = 20;
    rec.mech = runs;
    h.parts.put("cockhandle", handle);
    auto& swing = h.actions.handleSwing;
    struct Step {
        double share;
        int frame;
    };
    const Step steps[] = {{0, 1}, {0.5, 6}, {1, 10}, {0.5, 16}, {0.1, 19}, {0, 1}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.share);
        swing.pull(st.share);
        EXPECT_EQ(handle->frame(), st.frame);
    }
    swing.pull(1);
    swing.letGo();
    swing.update(1000);
    EXPECT_EQ(handle->frame(), 10) << "is_handlereturn false: it stays out";
}

// On gm6 itself: the muzzle draws bolt and barrel group together; with the release pressed the
// muzzle draws the group alone, the trigger is refused with the hammer kept cocked, and a
// second press on the release sends the group home, where the gun fires again. Freed, a tap on
// the muzzle says the group is drawn by a drag.
TEST(RecoilingBarrel, Gm6ReleasedDrawnAloneAndSentHome) {
    if (!layouts::findGun("gm6")) GTEST_SKIP() << "gm6 is not registered";
    GunInHand g("gm6");
    ASSERT_TRUE(g.loaded());
    g.drag("muzzle", 250);
    g.wait(600);
    ASSERT_EQ(g.status("chamber").text(), "round");
    ASSERT_EQ(g.status("hammer").text(), "cocked");
    g.tap("barrelrelease");
    ASSERT_TRUE(g.status("isBarrelReleased").isTrue());
    // Freed, the group is drawn by a drag: a tap on its muzzle moves nothing and says so.
    g.said();
    g.tap("muzzle");
    EXPECT_DOUBLE_EQ(g.status("barrelX").number(), 0);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice drag_barrel"});
    g.drag("muzzle", 150);
    EXPECT_DOUBLE_EQ(g.status("barrelX").number(), 150);
    EXPECT_DOUBLE_EQ(g.status("boltX").number(), 0);
    EXPECT_EQ(g.said(), std::vector<std::string>{});
    g.tap("trigger");
    g.wait(300);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice no_barrel"});
    EXPECT_EQ(g.status("hammer").text(), "cocked") << "the hammer is held, not dropped";
    // The group drawn back lies over the release; a tap at the release's middle still presses
    // it.
    g.tap("barrelrelease");
    EXPECT_DOUBLE_EQ(g.status("barrelX").number(), 0);
    EXPECT_FALSE(g.status("isBarrelReleased").isTrue());
    g.tap("trigger");
    g.wait(600);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

// gm6's swing handle, left swung out by a full stroke, pushed home on the closed bolt: it swings
// in, and the bolt, never drawn, is not said to have been drawn short of feeding. A stroke let go
// short of the feed point still says so.
TEST(RecoilingBarrel, Gm6HandlePushedHomeOnTheClosedBoltSaysNothingShort) {
    if (!layouts::findGun("gm6")) GTEST_SKIP() << "gm6 is not registered";
    GunInHand g("gm6");
    ASSERT_TRUE(g.loaded());
    g.drag("cockhandle", 280);
    g.wait(500);
    ASSERT_EQ(g.status("bolt").text(), "closed");
    ASSERT_EQ(g.status("cockhandleFrame").integer(), 10);
    g.said();
    g.drag("cockhandle", -60);
    g.wait(500);
    EXPECT_EQ(g.status("cockhandleFrame").integer(), 1);
    EXPECT_EQ(g.said(), std::vector<std::string>{});
    g.drag("cockhandle", 60);
    g.wait(500);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice short_stroke"});
}

}  // namespace

}  // namespace host_battle_rifle_test
