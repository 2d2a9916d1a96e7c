// The range scene without a window: entered from the gun scene, the aim moved by a touch on the
// range, the gun fired through its own parts, by a release on the range and by the fire button,
// the figures kept, ranges cycled, the target pictures drawn a few a frame and the gun given
// back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/range_commands.hpp"
#include "app/scene_range.hpp"
#include "host/host.hpp"
#include "ranges/target_art_cache.hpp"
#include "tests/gun_ready.hpp"

namespace {

struct App {
    App() {
        app::ShellOptions o;
        o.notices = &notices;
        o.events = &events;
        o.trace = &trace;
        shell = std::make_unique<app::AppShell>(o);
        shell->start();
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) shell->frame(1000.0 / 60);
    }
    engine::TouchDispatcher& touches() { return shell->stage().touches(); }
    void tapAt(engine::Point p) {
        touches().dispatch(engine::TouchPhase::Began, 0, p.x, p.y);
        frame();
        touches().dispatch(engine::TouchPhase::Ended, 0, p.x, p.y);
        frame();
    }
    void tap(const std::string& control) {
        auto at = shell->controlCentre(control);
        ASSERT_TRUE(at) << control;
        tapAt(*at);
    }
    // A finger dragged from a part's centre by (dx, dy) content units.
    void drag(const std::string& part, double dx, double dy) {
        engine::DisplayObject* o = host().parts.get(part);
        ASSERT_NE(o, nullptr) << part;
        engine::Bounds b = o->contentBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        touches().dispatch(engine::TouchPhase::Began, 1, x, y);
        for (int i = 1; i <= 12; ++i) {
            frame();
            touches().dispatch(engine::TouchPhase::Moved, 1, x + dx * i / 12, y + dy * i / 12);
        }
        touches().dispatch(engine::TouchPhase::Ended, 1, x + dx, y + dy);
        frame(30);
    }
    std::string scene() { return shell->scene() ? shell->scene()->name() : ""; }
    host::Host& host() { return *shell->session().host(); }
    app::RangeSession& range() {
        auto* s = dynamic_cast<app::RangeScene*>(shell->scene());
        EXPECT_NE(s, nullptr);
        return *s->range();
    }

    // The content point at the middle of a control or a part.
    engine::Point centre(const std::string& part) {
        const engine::Bounds b = host().parts.get(part)->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    long fired() { return host().gunStatus.get("firedRounds").integer(); }

    std::ostringstream notices, events, trace;
    std::unique_ptr<app::AppShell> shell;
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
    EXPECT_EQ(a.host().gunStatus.get("chamber").text(), "round");
    // On full (the ak47's setting at first) a tap on the trigger is a short pull: one round.
    ASSERT_EQ(a.host().gunStatus.get("selectedFireNum").integer(), 999);
    a.tapAt(a.centre("trigger"));
    a.frame(30);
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
        a.frame(30);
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
    a.frame(6);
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
        a.frame(3);
        const engine::Point p{heads[0].x + (heads[1].x - heads[0].x) * i / 10,
                              heads[0].y + (heads[1].y - heads[0].y) * i / 10};
        touches.dispatch(engine::TouchPhase::Moved, 3, p.x, p.y);
        EXPECT_DOUBLE_EQ(a.range().aim().x, p.x);
    }
    // Held, the aim follows the finger and nothing fires.
    a.frame(30);
    EXPECT_EQ(a.fired(), 0);
    EXPECT_EQ(a.range().shotCount(), 0);

    const auto aimedAt = a.range().targetAt(heads[1]);
    ASSERT_TRUE(aimedAt);
    touches.dispatch(engine::TouchPhase::Ended, 3, heads[1].x, heads[1].y);
    a.frame(30);
    EXPECT_EQ(a.fired(), 1);
    ASSERT_EQ(a.range().shotCount(), 1);
    const app::RangeShot& shot = a.range().shots().front();
    EXPECT_DOUBLE_EQ(shot.point.x, heads[1].x);
    EXPECT_DOUBLE_EQ(shot.point.y, heads[1].y);
    EXPECT_EQ(shot.target, aimedAt);
    EXPECT_EQ(a.range().hits(), 1);

    // A tap on the range is the same gesture at one point: one more round, where it landed.
    a.tapAt(heads[0]);
    a.frame(30);
    EXPECT_EQ(a.range().shotCount(), 2);
    EXPECT_DOUBLE_EQ(a.range().shots().back().point.x, heads[0].x);
    EXPECT_TRUE(a.notices.str().empty()) << a.notices.str();
}

TEST(RangeScene, AFingerLetGoOverTheGunOrAButtonFiresNothing) {
    App a;
    onTheRangeReady(a, "ak47");
    const engine::Point head = headCores(a.range()).at(0);
    auto& touches = a.touches();
    for (const engine::Point off : {a.centre("receiverlower"), *a.shell->controlCentre("reset")}) {
        touches.dispatch(engine::TouchPhase::Began, 3, head.x, head.y);
        a.frame();
        touches.dispatch(engine::TouchPhase::Moved, 3, off.x, off.y);
        a.frame();
        // Off the range the aim waits at the last point on it.
        EXPECT_DOUBLE_EQ(a.range().aim().x, head.x);
        touches.dispatch(engine::TouchPhase::Ended, 3, off.x, off.y);
        a.frame(30);
        EXPECT_EQ(a.fired(), 0);
        EXPECT_EQ(a.range().shotCount(), 0);
    }
    // A touch the app takes away (the window lost its focus) fires nothing either.
    touches.dispatch(engine::TouchPhase::Began, 3, head.x, head.y);
    a.frame();
    touches.cancelAll();
    a.frame(30);
    EXPECT_EQ(a.fired(), 0);
}

// The fire button and a press on the trigger itself, on a gun of each kind: pressed and held, one
// round leaves before the release, at the aim; the release fires no second one.
TEST(RangeScene, TheFireButtonAndTheGunsOwnTriggerFireOnThePress) {
    struct Case {
        const char* gun;
        bool fireButton;
    };
    for (const Case c :
         {Case{"ak47", true}, Case{"g17", true}, Case{"2006m", true}, Case{"aw", true},
          Case{"fmg9", true}, Case{"ak47", false}, Case{"g17", false}}) {
        SCOPED_TRACE(std::string(c.gun) + (c.fireButton ? " fire button" : " trigger"));
        App a;
        onTheRangeReady(a, c.gun);
        const engine::Point head = headCores(a.range()).at(0);
        a.range().setAim(head);
        // A finger on the trigger lands on its safety blade where it has one.
        const engine::Point press =
            c.fireButton
                ? *a.shell->controlCentre("fire")
                : a.centre(a.host().parts.get("triggersafety") ? "triggersafety" : "trigger");
        a.touches().dispatch(engine::TouchPhase::Began, 4, press.x, press.y);
        a.frame(60);
        EXPECT_EQ(a.fired(), 1);
        a.touches().dispatch(engine::TouchPhase::Ended, 4, press.x, press.y);
        a.frame(40);
        EXPECT_EQ(a.fired(), 1);
        ASSERT_EQ(a.range().shotCount(), 1);
        EXPECT_DOUBLE_EQ(a.range().shots().front().point.x, head.x);
        EXPECT_EQ(a.range().hits(), 1);
    }
}

TEST(RangeScene, OnFullTheHeldFireButtonKeepsFiring) {
    App a;
    a.tap("gun.ak47");
    a.tap("range");
    ASSERT_TRUE(gun_test::readyToFire(a.host(), 999));
    a.frame(6);
    const engine::Point fire = *a.shell->controlCentre("fire");
    a.touches().dispatch(engine::TouchPhase::Began, 4, fire.x, fire.y);
    a.frame(60);
    a.touches().dispatch(engine::TouchPhase::Ended, 4, fire.x, fire.y);
    const long held = a.fired();
    EXPECT_GT(held, 1);
    a.frame(60);
    EXPECT_EQ(a.fired(), held) << "the release lets the trigger go";
    EXPECT_EQ(a.range().shotCount(), held);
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
    a.frame(frames);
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
    a.frame(int(app::RangeScene::kFrameWatchMs / (1000.0 / 60)) + 2);
    const std::string line = "range " + changed + " longest frame 12 ms\n";
    EXPECT_NE(a.trace.str().find(line), std::string::npos) << a.trace.str();
}
