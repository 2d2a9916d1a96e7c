// Touch delivery: front-most hit, focus kept until the touch ends, several touches at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"

using namespace engine;

namespace engine_touch_test {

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
    // Passed on by the part under the finger, the touch goes to no invisible area whose middle
    // lies farther from the finger than that part's: the finger is on that part, not on a
    // neighbour's area reaching over it.
    Recorder neighbour;
    auto n = touchArea(*root, 160, 100, 200, 60, neighbour);
    n->fill.a = 0.01f;
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 5, 100, 120), a.get());
    EXPECT_TRUE(neighbour.events.empty());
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

// Small parts answer within a finger-sized area: a trigger 18 wide, a catch's 4-wide strip and
// a knob beside a big drawn part, an invisible area, a drawn part that passes touches on, and
// the scene's backdrop behind them all.
class GrownTouchAreas : public testing::Test {
  protected:
    GrownTouchAreas() {
        backdrop_ = touchArea(*root_, 500, 300, 1000, 600, backdrop);
        backdrop_->isVisible = false;
        backdrop_->isHitTestable = true;
        backdrop_->isBackdrop = true;
        backdrop.take = false;
        objects_ = {
            {"trigger", touchArea(*root_, 100, 100, 18, 44, trigger)},  // 91..109 x 78..122
            {"strip", touchArea(*root_, 150, 100, 4, 40, strip)},       // 148..152 x 80..120
            {"big", touchArea(*root_, 400, 100, 200, 120, big)},        // 300..500 x 40..160
            {"knob", touchArea(*root_, 515, 100, 10, 10, knob)},        // 510..520 x 95..105
            {"area", touchArea(*root_, 100, 145, 40, 40, area)},        // 80..120 x 125..165
            {"grip", touchArea(*root_, 100, 300, 60, 120, grip)},       // 70..130 x 240..360
            {"guard", touchArea(*root_, 100, 372, 20, 4, guard)},       // 90..110 x 370..374
        };
        objects_.at("area")->fill.a = 0.01f;
        grip.take = false;  // it only names itself
    }
    std::string takerAt(double x, double y) {
        DisplayObject* o = touches_.dispatch(TouchPhase::Began, next_, x, y);
        touches_.dispatch(TouchPhase::Cancelled, next_++, x, y);
        for (const auto& [name, object] : objects_)
            if (object.get() == o) return name;
        return o == backdrop_.get() ? "backdrop" : "nothing";
    }

    std::shared_ptr<Group> root_ = std::make_shared<Group>();
    TouchDispatcher touches_{*root_};
    Recorder backdrop, trigger, strip, big, knob, area, grip, guard;
    std::shared_ptr<Rect> backdrop_;
    std::map<std::string, std::shared_ptr<Rect>> objects_;
    int next_ = 0;
};

TEST_F(GrownTouchAreas, ATouchBesideEveryPartGoesToTheNearestAndOnItsBoxToThePart) {
    struct Case {
        double x, y;
        const char* taker;
    };
    const Case cases[] = {
        {100, 100, "trigger"},  // on its box
        {80, 100, "trigger"},   // 11 beyond its edge, inside the 60-wide grown area
        {71, 100, "trigger"},
        {69, 100, "nothing"},  // beyond the grown area: the backdrop declines
        {100, 72, "trigger"},  // 44 high, grown to 60: 6 above
        {100, 68, "nothing"},
        // The grown areas of trigger and strip overlap from 120 to 130: the nearer edge wins.
        {127, 100, "trigger"},  // 18 from the trigger, 21 from the strip
        {129, 100, "strip"},    // 20 from the trigger, 19 from the strip
        {135, 100, "strip"},
        {165, 75, "strip"},
        // On a big part's box, a small part's grown area takes the finger nearer its middle.
        {495, 100, "knob"},  // 20 from the knob's middle, 95 from the big part's
        {470, 100, "big"},   // beyond the knob's grown area
        {505, 100, "knob"},
        {298, 100, "nothing"},  // a big part is not grown
        // An invisible area's box beats the grown trigger; its own grown area reaches past.
        {100, 127, "area"},
        {100, 123, "trigger"},  // 1 from the trigger, 2 from the area
        {75, 172, "area"},
        // On a part that passes the touch on, the grown area of the part beside it takes it.
        {100, 350, "guard"},
        {100, 300, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        EXPECT_EQ(takerAt(c.x, c.y), c.taker);
    }
    // Nearer the guard's middle than the grip's, the guard is offered the touch first; the
    // backdrop is offered it last.
    backdrop.events.clear();
    grip.events.clear();
    guard.events.clear();
    EXPECT_EQ(takerAt(100, 350), "guard");
    EXPECT_TRUE(grip.events.empty());
    EXPECT_TRUE(backdrop.events.empty());
    EXPECT_EQ(takerAt(100, 300), "nothing");
    ASSERT_FALSE(backdrop.events.empty());
}

TEST_F(GrownTouchAreas, APartThatDeclinesPassesTheTouchToTheNextNearest) {
    knob.take = false;
    EXPECT_EQ(takerAt(495, 100), "big");
    trigger.take = false;
    EXPECT_EQ(takerAt(127, 100), "strip");
    EXPECT_EQ(takerAt(505, 100), "nothing");
}

// A drawing in front of a part hides its grown area where its picture paints, whatever its box:
// over the trigger's left side, 75..89 x 90..110, beside its box from 91.
TEST_F(GrownTouchAreas, AGrownAreaStopsWhereADrawingInFrontOfItsPartPaints) {
    // Two texels: the left half paints, the right half is clear.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(pixels);
    static_cast<Uint32*>(pixels->pixels)[0] = SDL_MapRGBA(pixels->format, 40, 40, 40, 255);
    static_cast<Uint32*>(pixels->pixels)[1] = SDL_MapRGBA(pixels->format, 0, 0, 0, 0);
    struct Case {
        const char* drawing;
        std::function<void(DisplayObject&)> set;  // how it is drawn
        const char* left;                         // the taker at 80, 100
        const char* right;                        // the taker at 87, 100
    };
    auto picture = std::make_shared<Texture>(pixels);
    const Case cases[] = {
        {"an opaque box", [](DisplayObject&) {}, "nothing", "nothing"},
        {"a faint box", [](DisplayObject& o) { o.alpha = 0.3; }, "trigger", "trigger"},
        {"a glow", [](DisplayObject& o) { o.blendMode = BlendMode::Add; }, "trigger", "trigger"},
        {"a hidden box", [](DisplayObject& o) { o.isVisible = false; }, "trigger", "trigger"},
        {"a box behind the trigger", [](DisplayObject& o) { o.toBack(); }, "trigger", "trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawing);
        auto cover = std::make_shared<Rect>(14, 20, Color{0.2f, 0.2f, 0.2f, 1});
        cover->x = 82;
        cover->y = 100;
        root_->insert(cover);
        c.set(*cover);
        EXPECT_EQ(takerAt(80, 100), c.left);
        EXPECT_EQ(takerAt(87, 100), c.right);
        EXPECT_EQ(takerAt(71, 100), "trigger");  // beside the drawing
        cover->removeSelf();
    }
    {
        SCOPED_TRACE("a picture clear on its right half");
        auto image = std::make_shared<Image>(picture, 14, 20);
        image->x = 82;
        image->y = 100;
        root_->insert(image);
        EXPECT_EQ(takerAt(80, 100), "nothing");
        EXPECT_EQ(takerAt(87, 100), "trigger");
    }
    // Over the part's own box the part answers, drawn over or not.
    auto over = std::make_shared<Rect>(20, 20, Color{0.2f, 0.2f, 0.2f, 1});
    over->x = 100;
    over->y = 100;
    root_->insert(over);
    EXPECT_EQ(takerAt(100, 100), "trigger");
}

TEST_F(GrownTouchAreas, TheBackdropIsNeverGrownAndComesAfterTheGrownAreas) {
    auto order = TouchDispatcher::hitTest(*root_, 80, 100);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], objects_.at("trigger").get());
    EXPECT_EQ(order[1], backdrop_.get());
    Bounds b = engine::touchArea(*backdrop_);
    EXPECT_DOUBLE_EQ(b.width(), 1000);
    EXPECT_DOUBLE_EQ(b.height(), 600);
}

// The grown area is measured in content units: a part drawn at half size in a scaled group
// still answers 60 units wide, and a turned part grows across its length, not along it.
TEST(EngineTouch, PartsAreGrownInContentUnitsWhateverTheirGroupsScaleAndTurn) {
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    auto small = std::make_shared<Group>();
    small->x = 200;
    small->y = 200;
    small->xScale = small->yScale = 0.5;
    root->insert(small);
    Recorder trigger;
    touchArea(*small, 0, 0, 18, 44, trigger);  // 9 by 22 on screen, about (200, 200)
    EXPECT_NE(touches.dispatch(TouchPhase::Began, 0, 229, 200), nullptr);
    EXPECT_NE(touches.dispatch(TouchPhase::Began, 1, 200, 171), nullptr);
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 2, 231, 200), nullptr);

    auto turned = std::make_shared<Group>();
    turned->x = 500;
    turned->y = 200;
    turned->rotation = 90;
    root->insert(turned);
    Recorder bar;
    // 100 long and 10 thick along the group's x axis: on screen it runs down from (500, 150).
    touchArea(*turned, 0, 0, 100, 10, bar);
    EXPECT_NE(touches.dispatch(TouchPhase::Began, 3, 529, 240), nullptr);
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 4, 531, 240), nullptr);
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 5, 500, 255), nullptr);
    Bounds area = engine::touchArea(*turned->child(0));
    EXPECT_DOUBLE_EQ(area.width(), 100);
    EXPECT_DOUBLE_EQ(area.height(), 60);
}

// A drawing shifted against its holder's turn (a trigger drawn hanging below its box) turns with
// the holder about the holder's pivot carried by the shift, and a finger on the drawing finds its
// part wherever the turn has taken it, as one on its box does.
TEST(EngineTouch, ADrawingHeldShiftedTurnsAboutItsShiftedPivotAndAnswersThere) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(pixels);
    static_cast<Uint32*>(pixels->pixels)[0] = SDL_MapRGBA(pixels->format, 40, 40, 40, 255);
    auto root = std::make_shared<Group>();
    TouchDispatcher touches(*root);
    auto holder = std::make_shared<Group>();
    holder->x = 100;
    holder->y = 100;
    root->insert(holder);
    // 10 by 20, its middle 30 below the pivot; drawn 50 further down.
    auto image = std::make_shared<Image>(std::make_shared<Texture>(pixels), 10, 20);
    image->y = 30;
    Recorder rec;
    image->onTouch = rec.listener();
    holder->insert(image);
    image->setHeldShift(Point{0, 50});
    for (const double turn : {0.0, -20.0}) {
        SCOPED_TRACE(turn);
        holder->rotation = turn;
        // Where the middle stands: the turn about (100, 150), not about (100, 100).
        const Point middle = image->contentTransform().apply(image->posing().apply(Point{0, 0}));
        const double r = turn * M_PI / 180;
        EXPECT_NEAR(middle.x, 100 - 30 * std::sin(r), 1e-9);
        EXPECT_NEAR(middle.y, 150 + 30 * std::cos(r), 1e-9);
        EXPECT_EQ(touches.dispatch(TouchPhase::Began, 0, middle.x, middle.y), image.get());
        touches.dispatch(TouchPhase::Ended, 0, middle.x, middle.y);
    }
    // Its box still answers where the layout put it.
    holder->rotation = 0;
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 1, 100, 130), image.get());
}

// A part drawn over a small one may draw it over its own picture, where the real gun shows it on
// that part (a catch on a frame's side): a finger on that piece finds the small part, and the
// part drawn over it takes the rest of its picture.
// A picture of one opaque dark pixel, for images drawn at any size.
std::shared_ptr<Texture> darkPixel() {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixels) return nullptr;
    static_cast<Uint32*>(pixels->pixels)[0] = SDL_MapRGBA(pixels->format, 40, 40, 40, 255);
    return std::make_shared<Texture>(pixels);
}

// Parts drawn from one dark pixel on a stage of their own.
class DrawnPictures : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(picture); }
    const std::shared_ptr<Texture> picture = darkPixel();
    const std::shared_ptr<Group> root = std::make_shared<Group>();
    TouchDispatcher touches{*root};
};

TEST_F(DrawnPictures, APieceDrawnOverAPictureForAnotherPartAnswersForThatPart) {
    Recorder catchRec, frameRec;
    // The catch, 10 by 10 about (100, 100), beneath a frame 100 by 60 about (100, 100).
    auto catchPart = std::make_shared<Image>(picture, 10, 10);
    catchPart->x = catchPart->y = 100;
    catchPart->onTouch = catchRec.listener();
    root->insert(catchPart);
    auto frame = std::make_shared<Image>(picture, 100, 60);
    frame->x = frame->y = 100;
    frame->onTouch = frameRec.listener();
    root->insert(frame);
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 0, 120, 110), frame.get());
    touches.dispatch(TouchPhase::Ended, 0, 120, 110);
    // Drawn by the frame 20 right and 10 down of the frame's middle, in the frame's own units.
    frame->setOverlay(Image::Underlay{picture, {15, 5, 25, 15}, catchPart});
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 1, 120, 110), catchPart.get());
    touches.dispatch(TouchPhase::Ended, 1, 120, 110);
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 2, 80, 90), frame.get());
    touches.dispatch(TouchPhase::Ended, 2, 80, 90);
}

// A drawing standing for a touch area laid elsewhere (a revolver's ejector rod for its strip) is
// what the user sees where it lies over an unseen area that passes the touch on (the closed
// crane's): the drawing's area takes the touch there, though the unseen area's middle lies
// nearer the finger than the drawing's.
TEST_F(DrawnPictures, ADrawingOverAnUnseenAreaThatPassesTheTouchOnAnswersForItsArea) {
    Recorder stripRec, craneRec;
    craneRec.take = false;
    // The rod drawn 200 by 10 about (200, 100), its strip far off at (0, 100).
    auto rod = std::make_shared<Image>(picture, 200, 10);
    rod->x = 200;
    rod->y = 100;
    root->insert(rod);
    auto strip = touchArea(*root, 0, 100, 80, 60, stripRec);
    strip->alpha = 0.01;
    rod->touchedAt = strip;
    rod->touchedAtKeepsBeneath = true;
    // The crane's unseen area, 60 by 80 about (260, 100), over the rod's rear.
    auto crane = touchArea(*root, 260, 100, 60, 80, craneRec);
    crane->alpha = 0.01;
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 0, 270, 100), strip.get());
    touches.dispatch(TouchPhase::Ended, 0, 270, 100);
    EXPECT_EQ(craneRec.events.size(), 1u) << "the unseen area is offered the touch first";
    // Beside the rod, the crane's area alone holds the point: it passes the touch on to nothing.
    EXPECT_EQ(touches.dispatch(TouchPhase::Began, 1, 270, 130), nullptr);
}

}  // namespace engine_touch_test
