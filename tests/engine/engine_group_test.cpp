// Groups, anchors, bounds and coordinate conversion as the part layouts rely on them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"

using namespace engine;

namespace engine_group_test {

namespace {

std::shared_ptr<Rect> rectSpanning(double x0, double y0, double x1, double y1) {
    auto r = std::make_shared<Rect>(x1 - x0, y1 - y0);
    r->x = (x0 + x1) / 2;
    r->y = (y0 + y1) / 2;
    return r;
}

void expectNear(Point a, Point b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(EngineGroup, AnchorChildrenOnMarkerKeepsMembersAndTurnsAboutMarker) {
    auto layer = std::make_shared<Group>();
    auto g = std::make_shared<Group>();
    layer->insert(g);
    auto body = rectSpanning(100, 200, 600, 300);
    auto marker = std::make_shared<Rect>(20, 20);
    marker->x = 560;
    marker->y = 210;
    g->insert(body);
    g->insert(marker);

    Bounds b = g->boundsIn(layer.get());
    double ax = (marker->x - b.xMin) / b.width(), ay = (marker->y - b.yMin) / b.height();
    EXPECT_NEAR(ax, 0.92, 1e-12);
    EXPECT_NEAR(ay, 0.1, 1e-12);

    Point before = body->localToContent({0, 0});
    g->anchorChildren = true;
    g->anchorX = ax;
    g->anchorY = ay;
    g->x = marker->x;
    g->y = marker->y;
    expectNear(body->localToContent({0, 0}), before);
    expectNear(marker->localToContent({0, 0}), {560, 210});

    g->rotation = 90;
    expectNear(marker->localToContent({0, 0}), {560, 210});
    // The body centre (350, 250) is 210 left of and 40 below the pivot; a quarter turn
    // clockwise puts it 40 left of and 210 above it.
    expectNear(body->localToContent({0, 0}), {520, 0});
}

TEST(EngineGroup, AnchorsOutsideUnitRangePlaceTheObjectAwayFromItsPosition) {
    struct Case {
        double ax, ay;
        Bounds expected;  // content bounds of a 100x40 object at (500, 300)
    } cases[] = {
        {0.5, 0.5, {450, 280, 550, 320}},
        {1, 0, {400, 300, 500, 340}},
        {-0.5, 0.5, {550, 280, 650, 320}},
        {1.5, 2, {350, 220, 450, 260}},
    };
    for (const auto& c : cases) {
        Rect r(100, 40);
        r.x = 500;
        r.y = 300;
        r.anchorX = c.ax;
        r.anchorY = c.ay;
        Bounds b = r.contentBounds();
        EXPECT_NEAR(b.xMin, c.expected.xMin, 1e-9) << c.ax << "," << c.ay;
        EXPECT_NEAR(b.yMin, c.expected.yMin, 1e-9) << c.ax << "," << c.ay;
        EXPECT_NEAR(b.xMax, c.expected.xMax, 1e-9) << c.ax << "," << c.ay;
        EXPECT_NEAR(b.yMax, c.expected.yMax, 1e-9) << c.ax << "," << c.ay;
    }
    // A group anchored outside its children: the named point lies beyond their box.
    Group g;
    g.insert(rectSpanning(0, 0, 100, 100));
    g.anchorChildren = true;
    g.anchorX = -1;
    g.anchorY = 2;
    g.x = 0;
    g.y = 0;
    Bounds b = g.contentBounds();
    EXPECT_NEAR(b.xMin, 100, 1e-9);
    EXPECT_NEAR(b.yMin, -200, 1e-9);
}

TEST(EngineGroup, NestedTransformedGroupsMeasureThroughEveryAncestor) {
    auto outer = std::make_shared<Group>();
    outer->x = 100;
    outer->y = 50;
    outer->xScale = outer->yScale = 2;
    auto inner = std::make_shared<Group>();
    inner->x = 10;
    inner->rotation = 90;
    outer->insert(inner);
    inner->insert(rectSpanning(0, 0, 30, 10));

    // inner: the rect turned a quarter clockwise spans x -10..0, y 0..30, then shifted by 10.
    Bounds inOuter = inner->boundsIn(outer.get());
    EXPECT_NEAR(inOuter.xMin, 0, 1e-9);
    EXPECT_NEAR(inOuter.xMax, 10, 1e-9);
    EXPECT_NEAR(inOuter.yMax, 30, 1e-9);
    EXPECT_NEAR(outer->width(), 10, 1e-9);
    EXPECT_NEAR(outer->height(), 30, 1e-9);

    Bounds content = inner->contentBounds();
    EXPECT_NEAR(content.xMin, 100, 1e-9);
    EXPECT_NEAR(content.xMax, 120, 1e-9);
    EXPECT_NEAR(content.yMin, 50, 1e-9);
    EXPECT_NEAR(content.yMax, 110, 1e-9);

    // Hidden children still count: showing or hiding a member never moves a pivot.
    inner->child(0)->isVisible = false;
    EXPECT_NEAR(outer->height(), 30, 1e-9);
}

TEST(EngineGroup, LocalAndContentCoordinatesRoundTrip) {
    auto a = std::make_shared<Group>();
    a->x = 640;
    a->y = 360;
    a->rotation = 33;
    a->xScale = 1.5;
    a->yScale = 0.75;
    auto b = std::make_shared<Group>();
    b->insert(rectSpanning(-50, -20, 80, 40));
    b->anchorChildren = true;
    b->anchorX = 0.3;
    b->anchorY = 1.2;
    b->x = -40;
    b->y = 12;
    b->rotation = -71;
    a->insert(b);
    auto leaf = std::make_shared<Rect>(10, 10);
    leaf->x = 7;
    leaf->y = -3;
    leaf->rotation = 12;
    b->insert(leaf);

    for (Point p : {Point{0, 0}, Point{12.5, -3}, Point{-100, 250}}) {
        expectNear(leaf->contentToLocal(leaf->localToContent(p)), p, 1e-9);
        expectNear(leaf->localToContent(leaf->contentToLocal(p)), p, 1e-9);
    }
}

// An object's own transform is its place, turn and scale composed; unturned it is worked out
// without the turn, and must give the composed numbers to the bit, signed zeros and all: every
// drawing and every dump is measured through it.
TEST(EngineGroup, AnUnturnedTransformIsTheComposedOneToTheBit) {
    const auto bits = [](const Transform& t) {
        std::array<uint64_t, 6> out{};
        const double v[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
        std::memcpy(out.data(), v, sizeof v);
        return out;
    };
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, xScale, yScale, rotation;
    };
    for (const Case& c : std::vector<Case>{{12.5, -3.25, 1, 1, 0},
                                           {-0.0, 0.0, -1, 0.5, 0},
                                           {0.0, -0.0, -0.0, 2, -0.0},
                                           {1e300, -7, 3, -0.0, 0},
                                           {4, 5, inf, 1, 0},
                                           {4, 5, 2, 3, 30}}) {
        Rect r(10, 10);
        r.x = c.x;
        r.y = c.y;
        r.xScale = c.xScale;
        r.yScale = c.yScale;
        r.rotation = c.rotation;
        const Transform composed = Transform::translate(c.x, c.y) * Transform::rotate(c.rotation) *
                                   Transform::scale(c.xScale, c.yScale);
        EXPECT_EQ(bits(r.localTransform()), bits(composed))
            << c.x << " " << c.y << " " << c.xScale << " " << c.yScale << " " << c.rotation;
    }
}

TEST(EngineGroup, StackingFollowsInsertToFrontAndToBack) {
    Group g;
    auto make = [](const char* n) {
        auto r = std::make_shared<Rect>(1, 1);
        r->name = n;
        return r;
    };
    auto a = make("a"), b = make("b"), c = make("c");
    g.insert(a);
    g.insert(b);
    g.insert(c);
    auto order = [&] {
        std::string s;
        for (auto& o : g.children()) s += o->name;
        return s;
    };
    EXPECT_EQ(order(), "abc");
    a->toFront();
    EXPECT_EQ(order(), "bca");
    c->toBack();
    EXPECT_EQ(order(), "cba");
    g.insert(b);  // inserting again brings it to the front
    EXPECT_EQ(order(), "cab");

    Group other;
    other.insert(a);  // an object lives in one group at a time
    EXPECT_EQ(order(), "cb");
    EXPECT_EQ(a->parent(), &other);

    Rect stranger(1, 1);
    g.remove(&stranger);  // removing a missing object does nothing
    stranger.toFront();
    EXPECT_EQ(order(), "cb");
    b->removeSelf();
    EXPECT_EQ(order(), "c");
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(EngineGroup, ObjectsAreFreedWithTheirLastOwner) {
    long before = DisplayObject::liveCount();
    {
        auto g = std::make_shared<Group>();
        for (int i = 0; i < 5; ++i) g->insert(std::make_shared<Rect>(1, 1));
        EXPECT_EQ(DisplayObject::liveCount(), before + 6);
    }
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

TEST(EngineGroup, FixedPivotKeepsChildrenInPlaceWhateverTheirExtent) {
    Group g;
    auto body = rectSpanning(100, 200, 300, 260);
    g.insert(body);
    g.pivot = Point{100, 200};  // the body's top-left corner
    g.x = 100;
    g.y = 200;
    Point before = body->localToContent({0, 0});
    expectNear(before, {200, 230});
    g.insert(rectSpanning(0, 0, 10, 10));  // a member outside the body does not shift anything
    expectNear(body->localToContent({0, 0}), before);
    g.x += 30;  // moving the group moves its children by the same amount
    expectNear(body->localToContent({0, 0}), {230, 230});
}

TEST(EngineGroup, EffectsMarkedOutsideBoundsLeaveTheMeasureAlone) {
    Group g;
    g.insert(rectSpanning(0, 0, 100, 50));
    auto beam = rectSpanning(-900, 20, 0, 22);
    beam->outsideBounds = true;
    g.insert(beam);
    EXPECT_DOUBLE_EQ(g.width(), 100);
    EXPECT_DOUBLE_EQ(g.height(), 50);
}

// A group anchored on its children inside another: the outer one's bounds and pivot come from
// the inner group placed about its own pivot, measured once for both. Each is asked again after
// a child moved, a grandchild grew and the inner group took a fixed pivot: a pivot or bounds
// kept from before any of these would put the parts where they were.
TEST(EngineGroup, AnchoredGroupsFollowTheirChildrenAfterTheyWereMeasured) {
    auto outer = std::make_shared<Group>();
    outer->anchorChildren = true;  // anchored at the middle
    outer->x = 500;
    outer->y = 400;
    auto inner = std::make_shared<Group>();
    inner->anchorChildren = true;
    inner->anchorX = inner->anchorY = 0;  // its children's top-left stands at its x, y
    inner->x = 10;
    inner->y = 20;
    outer->insert(inner);
    auto body = rectSpanning(100, 100, 140, 120);
    inner->insert(body);
    auto lug = rectSpanning(0, 0, 10, 10);
    outer->insert(lug);

    // inner spans 10..50 x 20..40 in outer's coordinates; with the lug, outer's 0..50 x 0..40.
    expectNear(outer->pivotPoint(), {25, 20});
    Bounds b = inner->boundsInParent();
    EXPECT_NEAR(b.xMin, 10, 1e-9);
    EXPECT_NEAR(b.yMax, 40, 1e-9);
    expectNear(body->localToContent({-20, -10}), {485, 400});

    // The lug moved down: outer's children now span 0..50 x 20..100.
    lug->y = 95;
    expectNear(outer->pivotPoint(), {25, 60});
    expectNear(body->localToContent({-20, -10}), {485, 360});

    // The body grown within inner: inner still stands at its top-left, outer spans 0..70.
    body->setSize(60, 20);
    expectNear(outer->pivotPoint(), {35, 60});
    b = outer->childrenBounds();
    EXPECT_NEAR(b.xMax, 70, 1e-9);
    expectNear(body->localToContent({-30, -10}), {475, 360});

    // A fixed pivot on inner overrides its children's: the body's middle is put at inner's x, y.
    inner->pivot = Point{120, 110};
    b = inner->boundsInParent();
    EXPECT_NEAR(b.xMin, -20, 1e-9);
    EXPECT_NEAR(b.yMin, 10, 1e-9);
    expectNear(body->localToContent({0, 0}), outer->localToContent({10, 20}));
}

}  // namespace engine_group_test
