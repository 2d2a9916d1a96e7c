// Touches reach what the user sees, on every gun: the middle of each touchable part works that
// part, a drawn part is never robbed by an invisible area or by a part under it, the bolt
// handle works the bolt, and every magazine catch is a kind the catch action works.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "app/gun_session.hpp"
#include "engine/shapes.hpp"
#include "host/actions/magazine_catch.hpp"
#include "host/records.hpp"
#include "layouts/registry.hpp"

namespace {

using engine::TouchPhase;

std::vector<std::string> gunIds() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns()) ids.push_back(g->id);
    return ids;
}

engine::Point centreOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Whether the user sees the object: shown, and painted above a touch area's faintness.
bool seen(const engine::DisplayObject& o) {
    double a = o.alpha * o.paintAlpha();
    for (const engine::Group* g = o.parent(); g; g = g->parent()) {
        if (!g->isVisible) return false;
        a *= g->alpha;
    }
    return o.isVisible && a >= 0.05;
}

class Gun {
  public:
    explicit Gun(const std::string& id) { loaded_ = s_.load(id); }
    bool loaded() const { return loaded_; }
    host::Host& h() { return *s_.host(); }
    const host::Value& status(const std::string& key) { return h().gunStatus.get(key); }
    engine::DisplayObject* part(const std::string& name) { return h().parts.get(name); }
    engine::TouchDispatcher& touches() { return s_.stage().touches(); }
    void advance(double ms) { s_.advance(ms); }

    // A finger put down at `p`, drawn by (dx, dy) over 12 frames and lifted.
    void drag(engine::Point p, double dx, double dy) {
        touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        for (int i = 1; i <= 12; ++i) {
            advance(1000.0 / 60);
            touches().dispatch(TouchPhase::Moved, 0, p.x + dx * i / 12, p.y + dy * i / 12);
        }
        touches().dispatch(TouchPhase::Ended, 0, p.x + dx, p.y + dy);
        advance(1000.0 / 60);
    }

  private:
    app::GunSession s_;
    bool loaded_ = false;
};

class TouchReach : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, TouchReach, testing::ValuesIn(gunIds()),
                         [](const auto& info) { return info.param; });

// Where the layout draws one touchable part over another's middle on purpose, the part on top
// takes the touch there: gun, the part whose middle is covered, the part on top.
const std::set<std::tuple<std::string, std::string, std::string>> kIntendedCovers = {};

// Touches that do not reach their part for a reason outside the dispatch, to be mended with
// their part: gun, part, the part that takes the touch.
const std::set<std::tuple<std::string, std::string, std::string>> kKnownFaults = {
    // The monopod's and the butt's touch areas overlap; the stock pieces settle it themselves.
    {"aw", "stock_monopod2_touch", "stock_monopod_touch"},
    {"awm", "stock_monopod2_touch", "stock_monopod_touch"},
    {"cm200", "stock_butt_touch", "stock_monopod_touch"},
};

TEST_P(TouchReach, TheMiddleOfEveryTouchablePartReachesThatPart) {
    Gun g(GetParam());
    ASSERT_TRUE(g.loaded());
    // Every listener reports who was offered the touch and who took it.
    std::vector<std::pair<const engine::DisplayObject*, bool>> offered;
    std::map<const engine::DisplayObject*, std::string> names;
    for (const auto& name : g.h().parts.names()) {
        engine::DisplayObject* o = g.part(name);
        if (!o || !o->onTouch) continue;
        names[o] = name;
        o->onTouch = [o, &offered, inner = o->onTouch](const engine::TouchEvent& e) {
            bool took = inner(e);
            if (e.phase == TouchPhase::Began) offered.emplace_back(o, took);
            return took;
        };
    }
    for (const auto& [object, name] : names) {
        if (!object->isVisible) continue;
        SCOPED_TRACE(name);
        offered.clear();
        engine::Point p = centreOf(*object);
        const engine::DisplayObject* taker = g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        g.touches().dispatch(TouchPhase::Cancelled, 0, p.x, p.y);
        g.advance(500);
        // The part itself took it, or showed its hint and nothing else took the touch.
        bool reached =
            taker == object || (!taker && !offered.empty() && offered[0].first == object);
        if (reached) continue;
        std::string takerName = taker && names.count(taker) ? names[taker] : "nothing";
        auto key = std::make_tuple(GetParam(), name, takerName);
        if (kIntendedCovers.count(key) || kKnownFaults.count(key)) continue;
        // An invisible area at a drawn part's place: the user sees that part there.
        if (!seen(*object) && taker && seen(*taker)) continue;
        ADD_FAILURE() << "the middle of " << name << " goes to " << takerName;
    }
}

// The handle the user grabs works the bolt from its middle, whatever lies under it.
TEST_P(TouchReach, DraggingTheHandleFromItsMiddleDrawsTheBolt) {
    Gun g(GetParam());
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* handle = g.part("cockhandle");
    if (!handle || !seen(*handle)) GTEST_SKIP() << "no handle drawn";
    engine::Point p = centreOf(*handle);
    g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
    for (int i = 1; i <= 12; ++i) {
        g.advance(1000.0 / 60);
        g.touches().dispatch(TouchPhase::Moved, 0, p.x + 10 * i, p.y);
    }
    EXPECT_GT(g.status("boltX").number(), 0);
    EXPECT_FALSE(g.status("isSafety").isTrue());
    g.touches().dispatch(TouchPhase::Ended, 0, p.x + 120, p.y);
}

// The cylinder latches of the revolvers are worked by the revolvers' own mechanism.
bool sharedCatch(Gun& g) {
    const host::PartRecord* rec = host::findRecord(g.part("magazinecatch"));
    return rec && !rec->as<host::CylinderLatch>();
}

TEST_P(TouchReach, EveryMagazineCatchIsAKindTheCatchWorks) {
    Gun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!sharedCatch(g)) GTEST_SKIP() << "no magazine catch of the shared kind";
    const host::PartRecord* rec = host::findRecord(g.part("magazinecatch"));
    ASSERT_TRUE(rec->type) << "a catch without a type";
    auto kind = host::catchKindOf(*rec->type);
    ASSERT_TRUE(kind) << "catch type \"" << *rec->type << "\" is not a kind the catch works";
    if (*kind == host::CatchKind::Turn) {
        EXPECT_TRUE(rec->as<host::MagazineCatch>());
    }
    if (*kind == host::CatchKind::Slide || *kind == host::CatchKind::Lift) {
        EXPECT_TRUE(rec->as<host::SlidingCatch>());
    }
}

TEST_P(TouchReach, ATapOnTheCatchDropsTheMagazineAndTheNextComesIn) {
    Gun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!sharedCatch(g)) GTEST_SKIP() << "no magazine catch of the shared kind";
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    engine::Point p = centreOf(*g.part("magazinecatch"));
    g.drag(p, 0, 0);
    g.advance(600);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
    g.drag(p, 0, 0);
    g.advance(600);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
}

// Each kind of catch, dragged along its way: short of its release point the magazine stays;
// to the end it leaves, and the catch comes home once let go. The kinds no gun has yet are
// tried on a catch given that kind.
TEST(MagazineCatch, EveryKindReleasesAlongItsOwnWay) {
    struct Case {
        const char* gun;
        const char* type;
        host::Mechanism record;  // empty: the gun's own
        double dx, dy;           // the drag to the end of the travel
        const char* moved;       // what the travel moves: "rotation", "x" or "y"
    };
    const Case cases[] = {
        {"ak47", "rotate", {}, 0, 20, "rotation"},
        {"ak47", "rotatedown", host::MagazineCatch{0, -10, -16}, 0, 20, "rotation"},
        // iwidan's catch slides forward (left) though its type says "right".
        {"iwidan", "right", {}, -20, 0, "x"},
        {"iwidan", "left",
         host::SlidingCatch{0, -3, -5, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt}, -20, 0,
         "x"},
        {"iwidan", "up", host::SlidingCatch{0, 0, 0, 0, 0, 0, std::nullopt, 0, -5}, 0, -20, "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.type);
        Gun g(c.gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* katch = g.part("magazinecatch");
        host::PartRecord* rec = host::findRecord(katch);
        rec->type = c.type;
        if (!std::holds_alternative<std::monostate>(c.record)) {
            rec->mech = c.record;
            // Stations given from the catch's place, as the layouts give them.
            if (auto* s = rec->as<host::SlidingCatch>()) {
                s->start_x += katch->x;
                s->release_x += katch->x;
                s->end_x += katch->x;
                if (s->start_y) *s->start_y += katch->y;
                if (s->end_y) *s->end_y += katch->y;
            }
        }
        auto measure = [&] {
            std::string m = c.moved;
            return m == "rotation" ? katch->rotation : m == "x" ? katch->x : katch->y;
        };
        const double rest = measure();
        engine::Point p = centreOf(*katch);
        // The wrong way moves nothing.
        g.drag(p, -c.dx, -c.dy);
        EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
        // A fifth of the way is short of every release point.
        g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        g.touches().dispatch(TouchPhase::Moved, 0, p.x + c.dx / 5, p.y + c.dy / 5);
        EXPECT_NE(measure(), rest) << "the catch follows the finger";
        EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
        g.touches().dispatch(TouchPhase::Moved, 0, p.x + c.dx, p.y + c.dy);
        EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
        g.touches().dispatch(TouchPhase::Ended, 0, p.x + c.dx, p.y + c.dy);
        g.advance(1000);
        EXPECT_NEAR(measure(), rest, 1e-6) << "let go, the catch is home";
    }
}

}  // namespace
