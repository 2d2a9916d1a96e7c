// Touch delivery: front-most hit, focus kept until the touch ends, several touches at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"

using namespace engine;

namespace {

struct Recorder {
    std::vector<std::pair<TouchPhase, int>> events;
    bool take = true;
    TouchListener listener() {
        return [this](const TouchEvent& e) {
            events.push_back({e.phase, e.id});
            return take;
        };
    }
};

std::shared_ptr<Rect> touchArea(Group& g, double x, double y, double w, double h, Recorder& rec) {
    auto r = std::make_shared<Rect>(w, h);
    r->x = x;
    r->y = y;
    r->onTouch = rec.listener();
    g.insert(r);
    return r;
}

}  // namespace

TEST(EngineTouch, FaintRectTakesTouchAndKeepsFocusWhenFingerLeavesIt) {
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    Recorder rec;
    auto faint = touchArea(*root, 100, 100, 40, 40, rec);
    faint->fill.a = 0.01f;

    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 0, 110, 95), faint.get());
    EXPECT_EQ(touches.dispatch(TouchPhase::Moved, 0, 500, 500), faint.get());
    EXPECT_EQ(touches.dispatch(TouchPhase::Ended, 0, 500, 500), faint.get());
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[2].first, TouchPhase::Ended);
    // After the end nothing holds the touch.
    EXPECT_EQ(touches.dispatch(TouchPhase::Moved, 0, 110, 95), nullptr);
}

TEST(EngineTouch, HitGoesToTheFrontMostObjectThatTakesIt) {
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    Recorder back, front, hidden, clear;
    auto b = touchArea(*root, 100, 100, 50, 50, back);
    auto f = touchArea(*root, 100, 100, 50, 50, front);
    auto h = touchArea(*root, 100, 100, 50, 50, hidden);
    h->isVisible = false;
    auto c = touchArea(*root, 100, 100, 50, 50, clear);
    c->alpha = 0;

    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 0, 100, 100), f.get());
    EXPECT_TRUE(hidden.events.empty());
    EXPECT_TRUE(clear.events.empty());
    EXPECT_TRUE(back.events.empty());

    // A listener that declines lets the touch fall through to the object behind it.
    front.take = false;
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 1, 100, 100), b.get());
    // Outside every object nothing is hit.
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 2, 300, 300), nullptr);
}

// What the user sees takes the touch: a drawn part before an invisible area lying over it, and
// where drawn boxes overlap (a lever drawn inside a larger part's frame), the one whose middle
// is nearest the finger.
TEST(EngineTouch, DrawnPartsComeFirstNearestMiddleFirst) {
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    Recorder lever, frame, area;
    auto l = touchArea(*root, 110, 100, 20, 10, lever);
    auto f = touchArea(*root, 100, 100, 80, 140, frame);  // drawn over the lever
    auto a = touchArea(*root, 100, 100, 200, 200, area);  // an invisible area over both
    a->fill.a = 0.01f;

    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 0, 100, 100), f.get());
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 1, 112, 101), l.get());
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 2, 100, 160), f.get());
    // Where nothing drawn lies, the area takes it; a part that declines passes it on.
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 3, 190, 190), a.get());
    frame.take = false;
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 4, 100, 160), a.get());
}

TEST(EngineTouch, HitTestFollowsTransformedGroups) {
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    auto g = std::make_shared<Group>();
    g->x = 200;
    g->y = 200;
    g->rotation = 90;
    root->insert(g);
    Recorder rec;
    // 100 long along the group's x axis: on screen it runs downwards from (200, 200).
    touchArea(*g, 50, 0, 100, 10, rec);
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 0, 250, 200), nullptr);
    EXPECT_NE(touches.dispatch(TouchPhase::Began, 0, 200, 290), nullptr);
}

TEST(EngineTouch, SeveralTouchesAreKeptApart) {
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    Recorder grip, trigger;
    auto g = touchArea(*root, 100, 100, 50, 50, grip);
    auto t = touchArea(*root, 400, 100, 50, 50, trigger);
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 1, 100, 100), g.get());
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 2, 400, 100), t.get());
    EXPECT_EQ(touches.dispatch(TouchPhase::Moved, 2, 420, 100), t.get());
    EXPECT_EQ(touches.focus(1), g.get());
    EXPECT_EQ(touches.dispatch(TouchPhase::Ended, 2, 420, 100), t.get());
    EXPECT_EQ(touches.focus(1), g.get());
    EXPECT_EQ(grip.events.size(), 1u);
    touches.cancelAll();
    ASSERT_EQ(grip.events.size(), 2u);
    EXPECT_EQ(grip.events[1].first, TouchPhase::Cancelled);
}

TEST(EngineTouch, ObjectRemovedDuringTouchEndsQuietly) {
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    Recorder rec;
    auto r = touchArea(*root, 100, 100, 50, 50, rec);
    touches.dispatch(TouchPhase::Began, 0, 100, 100);
    r->removeSelf();
    r.reset();  // its last owner let go
    EXPECT_EQ(touches.dispatch(TouchPhase::Moved, 0, 120, 100), nullptr);
    EXPECT_EQ(touches.dispatch(TouchPhase::Ended, 0, 120, 100), nullptr);
}
