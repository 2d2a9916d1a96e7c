// The range scene without a window: entered from the gun scene, the aim moved by a touch on the
// range, the gun fired through its own parts, by a release on the range and by the fire button
// (held on full, a burst per press, the reason told when it fires nothing), the figures kept,
// ranges cycled, the target pictures drawn a few a frame and the gun given back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/gun_placement.hpp"
#include "app/range_commands.hpp"
#include "app/scene_range.hpp"
#include "engine/group.hpp"
#include "host/host.hpp"
#include "host/records.hpp"
#include "ranges/target_art_cache.hpp"
#include "tests/app_fixture.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_ready.hpp"

namespace range_scene_test {

namespace {

// The app's fixture with the range scene's figures and a run of frames.
struct App : app_test::App {
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    app::RangeSession& range() {
        auto* s = dynamic_cast<app::RangeScene*>(shell->scene());
        EXPECT_NE(s, nullptr);
        return *s->range();
    }
    long fired() { return host().gunStatus.get("firedRounds").integer(); }
};

}  // namespace

TEST(RangeScene, TheGunInHandFiresAtTheAimAndScores) {
    App a;
    a.tap("gun.ak47");
    const double gunX = a.host().gunGlobal->x, gunScale = a.host().gunGlobal->xScale;
    a.tap("range");
    ASSERT_EQ(a.scene(), "range");
    EXPECT_LT(a.host().gunGlobal->xScale, gunScale);
    const std::string first = a.range().range();

    // A press on the range moves the aim to a zombie's head core (taken away before the
    // release, it fires nothing).
    const app::RangeTarget* zombie = nullptr;
    for (const auto& t : a.range().targets())
        if (t.record.category == "target") zombie = &t;
    ASSERT_NE(zombie, nullptr);
    const ranges::HitCircle* core = zombie->record.shape.at(0).circle();
    ASSERT_NE(core, nullptr);
    const engine::Point head = zombie->toContent({core->x, core->y});
    a.touches().dispatch(engine::TouchPhase::Began, 0, head.x, head.y);
    a.frame();
    a.touches().cancelAll();
    EXPECT_DOUBLE_EQ(a.range().aim().x, head.x);
    EXPECT_DOUBLE_EQ(a.range().aim().y, head.y);

    // The gun, drawn small, is still worked by its own parts.
    a.drag("cockhandle", 200, 0);
    a.frames(30);
    EXPECT_EQ(a.host().gunStatus.get("chamber").text(), "round");
    // On full (the ak47's setting at first) a tap on the trigger is a short pull: one round.
    ASSERT_EQ(a.host().gunStatus.get("selectedFireNum").integer(), 999);
    a.tap(a.centreOf("trigger"));
    a.frames(30);
    EXPECT_EQ(a.host().gunStatus.get("firedRounds").integer(), 1);
    EXPECT_EQ(a.range().shotCount(), 1);
    EXPECT_EQ(a.range().hits(), 1);
    EXPECT_EQ(a.range().score(), core ? zombie->record.shape.at(0).score : 0);

    a.tap("reset");
    EXPECT_EQ(a.range().shotCount(), 0);
    a.tap("range");
    EXPECT_NE(a.range().range(), first);

    a.tap("back");
    EXPECT_EQ(a.scene(), "gun");
    EXPECT_DOUBLE_EQ(a.host().gunGlobal->xScale, gunScale);
    EXPECT_DOUBLE_EQ(a.host().gunGlobal->x, gunX);
    // The range chosen last is the one the scene opens on.
    a.tap("range");
    EXPECT_NE(a.range().range(), first);
    EXPECT_TRUE(a.notices.str().empty()) << a.notices.str();
}

// The gun in hand on the range stands above the floor its thrown cases fall onto, as on the gun
// screen: every gun, drawn whole above it.
class RangeSceneOfEveryGun : public testing::TestWithParam<std::string> {};

TEST_P(RangeSceneOfEveryGun, TheGunInHandStandsAboveTheFloorOfItsCases) {
    App a;
    a.open(GetParam());
    a.tap("range");
    ASSERT_EQ(a.scene(), "range");
    const double floor = app::caseFloorY(a.shell->stage().contentHeight());
    // What is drawn of the gun: its parts shown, not those kept hidden for later.
    double lowest = -1e9;
    const engine::Group& parts = *a.host().gunMain;
    std::function<void(const engine::DisplayObject&)> reach = [&](const engine::DisplayObject& o) {
        if (!o.isVisible || o.alpha <= 0) return;
        if (auto* g = dynamic_cast<const engine::Group*>(&o)) {
            for (size_t i = 0; i < g->numChildren(); ++i) reach(*g->child(i));
            return;
        }
        lowest = std::max(lowest, o.contentBounds().yMax);
    };
    reach(parts);
    EXPECT_LE(lowest, floor);
}

INSTANTIATE_TEST_SUITE_P(Registered, RangeSceneOfEveryGun,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

TEST(RangeScene, RangeChangesRedrawNoTargetPicture) {
    App a;
    a.tap("gun.ak47");
    a.tap("range");
    const ranges::TargetArtCache& art = ranges::sharedTargetArt();
    ASSERT_GT(art.size(), 0u);
    const auto names = app::rangeCycle(app::rangesDir());
    for (int i = 0; i < 3; ++i) {
        // While the range is open the pictures of the next one are drawn ahead, a frame each,
        // so the change draws nothing.
        a.frames(30);
        auto next = std::find(names.begin(), names.end(), a.range().range());
        ASSERT_NE(next, names.end());
        next = std::next(next) == names.end() ? names.begin() : std::next(next);
        const auto ahead =
            app::RangeSession::load(app::rangesDir(), *next, a.shell->stage().contentWidth(),
                                    a.shell->stage().contentHeight());
        for (const auto& t : ahead.targets())
            EXPECT_TRUE(art.has(t.record, t.pictureResolution())) << *next << t.record.name;
        a.tap("range");
        EXPECT_EQ(a.range().range(), *next);
    }
    // Every picture drawn is kept: none was drawn twice.
    EXPECT_EQ(art.drawnCount(), static_cast<long>(art.size()));

    // Once every range has been shown, neither a change nor a new visit draws anything.
    for (size_t i = 0; i < app::rangeCycle(app::rangesDir()).size(); ++i) a.tap("range");
    const long drawn = art.drawnCount();
    for (int i = 0; i < 3; ++i) a.tap("range");
    a.tap("back");
    a.tap("range");
    EXPECT_EQ(art.drawnCount(), drawn);
    EXPECT_EQ(art.drawnCount(), static_cast<long>(art.size()));
}

namespace {

// The head core (the first zone) of the range's standing targets, in content coordinates.
std::vector<engine::Point> headCores(app::RangeSession& range) {
    std::vector<engine::Point> heads;
    for (const auto& t : range.targets())
        if (t.record.category == "target")
            if (const ranges::HitCircle* core = t.record.shape.at(0).circle())
                heads.push_back(t.toContent({core->x, core->y}));
    return heads;
}

// The gun in hand on the range, ready to fire single from a press.
void onTheRangeReady(App& a, const std::string& gun) {
    ASSERT_TRUE(a.shell->openGun(gun));
    a.frame();
    a.tap("range");
    ASSERT_EQ(a.scene(), "range");
    ASSERT_TRUE(gun_test::readyToFire(a.host(), 1));
    a.frames(6);
}

}  // namespace

TEST(RangeScene, APressAimsADragMovesTheAimAndTheReleaseFiresThere) {
    App a;
    onTheRangeReady(a, "ak47");
    const auto heads = headCores(a.range());
    ASSERT_GE(heads.size(), 2u);
    auto& touches = a.touches();
    touches.dispatch(engine::TouchPhase::Began, 3, heads[0].x, heads[0].y);
    for (int i = 1; i <= 10; ++i) {
        a.frames(3);
        const engine::Point p{heads[0].x + (heads[1].x - heads[0].x) * i / 10,
                              heads[0].y + (heads[1].y - heads[0].y) * i / 10};
        touches.dispatch(engine::TouchPhase::Moved, 3, p.x, p.y);
        EXPECT_DOUBLE_EQ(a.range().aim().x, p.x);
    }
    // Held, the aim follows the finger and nothing fires.
    a.frames(30);
    EXPECT_EQ(a.fired(), 0);
    EXPECT_EQ(a.range().shotCount(), 0);

    const auto aimedAt = a.range().targetAt(heads[1]);
    ASSERT_TRUE(aimedAt);
    touches.dispatch(engine::TouchPhase::Ended, 3, heads[1].x, heads[1].y);
    a.frames(30);
    EXPECT_EQ(a.fired(), 1);
    ASSERT_EQ(a.range().shotCount(), 1);
    const app::RangeShot& shot = a.range().shots().front();
    EXPECT_DOUBLE_EQ(shot.point.x, heads[1].x);
    EXPECT_DOUBLE_EQ(shot.point.y, heads[1].y);
    EXPECT_EQ(shot.target, aimedAt);
    EXPECT_EQ(a.range().hits(), 1);

    // A tap on the range is the same gesture at one point: one more round, where it landed.
    a.tap(heads[0]);
    a.frames(30);
    EXPECT_EQ(a.range().shotCount(), 2);
    EXPECT_DOUBLE_EQ(a.range().shots().back().point.x, heads[0].x);
    EXPECT_TRUE(a.notices.str().empty()) << a.notices.str();
}

TEST(RangeScene, AFingerLetGoOverTheGunOrAButtonFiresNothing) {
    App a;
    onTheRangeReady(a, "ak47");
    const engine::Point head = headCores(a.range()).at(0);
    auto& touches = a.touches();
    for (const engine::Point off :
         {a.centreOf("receiverlower"), *a.shell->controlCentre("reset")}) {
        touches.dispatch(engine::TouchPhase::Began, 3, head.x, head.y);
        a.frame();
        touches.dispatch(engine::TouchPhase::Moved, 3, off.x, off.y);
        a.frame();
        // Off the range the aim waits at the last point on it.
        EXPECT_DOUBLE_EQ(a.range().aim().x, head.x);
        touches.dispatch(engine::TouchPhase::Ended, 3, off.x, off.y);
        a.frames(30);
        EXPECT_EQ(a.fired(), 0);
        EXPECT_EQ(a.range().shotCount(), 0);
    }
    // A touch the app takes away (the window lost its focus) fires nothing either.
    touches.dispatch(engine::TouchPhase::Began, 3, head.x, head.y);
    a.frame();
    touches.cancelAll();
    a.frames(30);
    EXPECT_EQ(a.fired(), 0);
    // A tap on the gun's body (a part with no touch of its own) is not on the range: it neither
    // moves the aim nor fires.
    const engine::Point aim = a.range().aim();
    a.tap(a.centreOf("receiverlower"));
    a.frames(30);
    EXPECT_EQ(a.fired(), 0);
    EXPECT_DOUBLE_EQ(a.range().aim().x, aim.x);
}

// The fire button and a press on the trigger itself, on a gun of each kind: pressed and held, one
// round leaves before the release, at the aim; the release fires no second one. The trigger of
// the gun drawn small, a few units wide, also answers a finger pressed in front of its face,
// beyond what is drawn.
TEST(RangeScene, TheFireButtonAndTheGunsOwnTriggerFireOnThePress) {
    enum class Press { FireButton, Trigger, InFrontOfTrigger };
    struct Case {
        const char* gun;
        Press press;
    };
    for (const Case c : {Case{"ak47", Press::FireButton}, Case{"g17", Press::FireButton},
                         Case{"2006m", Press::FireButton}, Case{"aw", Press::FireButton},
                         Case{"fmg9", Press::FireButton}, Case{"ak47", Press::Trigger},
                         Case{"g17", Press::Trigger}, Case{"ak47", Press::InFrontOfTrigger}}) {
        SCOPED_TRACE(std::string(c.gun) + " press " + std::to_string(int(c.press)));
        App a;
        onTheRangeReady(a, c.gun);
        const engine::Point head = headCores(a.range()).at(0);
        a.range().setAim(head);
        const engine::Bounds trigger = a.host().parts.get("trigger")->contentBounds();
        engine::Point press;
        if (c.press == Press::FireButton) {
            press = *a.shell->controlCentre("fire");
        } else if (c.press == Press::Trigger) {
            // A finger on the trigger lands on its safety blade where it has one.
            press = a.centreOf(a.host().parts.get("triggersafety") ? "triggersafety" : "trigger");
        } else {
            ASSERT_LT(trigger.xMax - trigger.xMin, 10);
            press = {trigger.xMin - 6, (trigger.yMin + trigger.yMax) / 2};
        }
        a.touches().dispatch(engine::TouchPhase::Began, 4, press.x, press.y);
        a.frames(60);
        EXPECT_EQ(a.fired(), 1);
        a.touches().dispatch(engine::TouchPhase::Ended, 4, press.x, press.y);
        a.frames(40);
        EXPECT_EQ(a.fired(), 1);
        ASSERT_EQ(a.range().shotCount(), 1);
        EXPECT_DOUBLE_EQ(a.range().shots().front().point.x, head.x);
        EXPECT_EQ(a.range().hits(), 1);
    }
}

// Held, the fire button fires what the selector gives a pull: on full it keeps firing until the
// release, a burst fires its count; each new press fires again.
TEST(RangeScene, TheHeldFireButtonFiresTheSelectorsCountPerPress) {
    for (const int fireNum : {999, 3}) {
        SCOPED_TRACE(fireNum);
        App a;
        a.tap("gun.ak47");
        a.tap("range");
        ASSERT_TRUE(gun_test::readyToFire(a.host(), 999));
        a.host().setGunStatus("selectedFireNum", fireNum);
        a.frames(6);
        const engine::Point fire = *a.shell->controlCentre("fire");
        long before = 0;
        for (int press = 1; press <= 2; ++press) {
            a.touches().dispatch(engine::TouchPhase::Began, 4, fire.x, fire.y);
            a.frames(60);
            a.touches().dispatch(engine::TouchPhase::Ended, 4, fire.x, fire.y);
            const long held = a.fired();
            if (fireNum == 3)
                EXPECT_EQ(held - before, 3) << "press " << press;
            else
                EXPECT_GT(held - before, 1) << "press " << press;
            a.frames(60);
            EXPECT_EQ(a.fired(), held) << "the release lets the trigger go";
            EXPECT_EQ(a.range().shotCount(), held);
            before = held;
        }
    }
}

namespace {

// The gun's selector set to its safe position, as a turn of the lever to it does.
void setSafe(host::Host& h) {
    auto* lever = h.parts.get("selector");
    const auto* sel = host::recordOf<host::Selector>(lever);
    ASSERT_NE(sel, nullptr);
    for (const auto& pos : sel->positions) {
        if (!pos.is_safety) continue;
        lever->rotation = pos.degree;
        if (pos.x) lever->x = *pos.x;
        h.actions.selector.set_status();
        break;
    }
    ASSERT_TRUE(h.gunStatus.get("isSafety").isTrue());
}

}  // namespace

// A press on the fire button that fires nothing says why, on the range as on the gun: the gun
// as it comes (never charged), on safe, or clicking on an empty chamber.
TEST(RangeScene, AFireButtonPressThatFiresNothingSaysWhy) {
    struct Case {
        const char* gun;
        const char* state;
        const char* notice;
        const char* text;
    };
    for (const Case c : {Case{"ak47", "as it comes", "uncocked", "Not cocked: draw the bolt back"},
                         Case{"g17", "as it comes", "uncocked", "Not cocked: draw the slide back"},
                         Case{"ak47", "on safe", "safe", "On safe"},
                         Case{"ak47", "empty", "empty_chamber", "Empty chamber"}}) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.state);
        App a;
        ASSERT_TRUE(a.shell->openGun(c.gun));
        a.frame();
        a.tap("range");
        ASSERT_EQ(a.scene(), "range");
        if (std::string(c.state) != "as it comes") {
            ASSERT_TRUE(gun_test::readyToFire(a.host(), 1));
            if (std::string(c.state) == "on safe") setSafe(a.host());
            if (std::string(c.state) == "empty") a.host().setGunStatus("chamber", "empty");
        }
        a.frames(6);
        a.trace.str("");
        const engine::Point fire = *a.shell->controlCentre("fire");
        a.touches().dispatch(engine::TouchPhase::Began, 4, fire.x, fire.y);
        a.frames(30);
        a.touches().dispatch(engine::TouchPhase::Ended, 4, fire.x, fire.y);
        a.frame();
        EXPECT_EQ(a.fired(), 0);
        EXPECT_NE(a.trace.str().find("notice " + std::string(c.notice) + "\n"), std::string::npos)
            << a.trace.str();
        EXPECT_EQ(a.shell->toastText(), c.text);
    }
}

TEST(RangeScene, TargetPicturesAreDrawnAFewAFrame) {
    App a;
    a.tap("gun.ak47");
    ranges::TargetArtCache& art = ranges::sharedTargetArt();
    art.clear();
    a.trace.str("");
    const auto at = a.shell->controlCentre("range");
    ASSERT_TRUE(at);
    a.touches().dispatch(engine::TouchPhase::Began, 0, at->x, at->y);
    a.frame();
    a.touches().dispatch(engine::TouchPhase::Ended, 0, at->x, at->y);
    a.frame();
    ASSERT_EQ(a.scene(), "range");
    // The frame that opened the range drew no more than its share.
    EXPECT_LE(art.drawnCount(), app::RangeScene::kPicturesPerFrame);
    const size_t targets = a.range().targets().size();
    const int frames = int(targets) / app::RangeScene::kPicturesPerFrame + 1;
    a.frames(frames);
    // Then every target has its picture on it, reported once as drawn, where its zones are.
    const std::string trace = a.trace.str();
    for (const auto& t : a.range().targets()) {
        SCOPED_TRACE(t.record.name);
        EXPECT_TRUE(art.has(t.record, t.pictureResolution()));
        const std::string line = "target " + t.record.name + ' ';
        const size_t first = trace.find(line);
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(trace.find(line, first + 1), std::string::npos);
    }
    EXPECT_TRUE(a.notices.str().empty()) << a.notices.str();
}

TEST(RangeScene, TheTraceTellsSlowFramesAndTheLongestOfARangeChange) {
    App a;
    a.tap("gun.ak47");
    a.tap("range");
    a.trace.str("");
    a.shell->frameTook(20);
    a.shell->frameTook(64);
    EXPECT_EQ(a.trace.str(), "frame slow 64 ms range\n");

    a.tap("range");
    const std::string changed = a.range().range();
    a.trace.str("");
    a.shell->frameTook(12);
    a.frames(int(app::RangeScene::kFrameWatchMs / (1000.0 / 60)) + 2);
    const std::string line = "range " + changed + " longest frame 12 ms\n";
    EXPECT_NE(a.trace.str().find(line), std::string::npos) << a.trace.str();
}

}  // namespace range_scene_test
