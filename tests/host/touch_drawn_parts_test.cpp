// A finger on a drawn part the user works reaches that part wherever the part is seen, also
// where the layout's touch area covers only some of its drawing: every gun, at rest and held
// open, each kind of drawing that stands for a touch taken by another object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace touch_drawn_parts_test {

namespace {

using engine::TouchPhase;

double opacity(const engine::DisplayObject& o) {
    double a = o.alpha;
    for (const engine::Group* g = o.parent(); g; g = g->parent()) a *= g->alpha;
    return a;
}

bool paintsAt(const engine::DisplayObject& o, engine::Point p) {
    return o.blendMode == engine::BlendMode::Normal &&
           opacity(o) * o.paintAlphaAt(o.contentToLocal(p)) >= engine::kCoveringAlpha;
}

// A kind of drawing a part is worked by, and the object whose touch works it: the drawings the
// bolt moves work the bolt through the object given the bolt's action (a slide's touch zone, a
// rifle's handle or its area); a part whose touch is an area of its own name works through it.
struct Kind {
    const char* what;
    std::function<std::vector<std::pair<std::string, std::string>>(host::Host&)> drawings;
};

std::vector<std::pair<std::string, std::string>> boltDrawings(host::Host& h) {
    std::string touch;
    for (const char* name : {"cockhandle", "cocker"})
        if (auto* o = h.parts.get(name); o && h.actions.actionOf(o) == "bolt") {
            touch = name;
            break;
        }
    if (touch.empty()) return {};
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* name : {"cocker", "bolt"})
        if (name != touch) out.emplace_back(name, touch);
    return out;
}

std::vector<std::pair<std::string, std::string>> namedAreaDrawings(host::Host& h) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string area = "_touch";
    for (const std::string& name : h.parts.names())
        if (name.size() > area.size() && name.ends_with(area))
            out.emplace_back(name.substr(0, name.size() - area.size()), name);
    return out;
}

// Every drawing of the gun that now stands for another object's touch (a stock folded along the
// gun, a butt drawn out, a revolver's ejector rod for its strip, closed or swung out).
std::vector<std::pair<std::string, std::string>> standingDrawings(host::Host& h) {
    std::map<const engine::DisplayObject*, std::string> names;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name)) names.emplace(o, name);
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [o, name] : names)
        if (const auto touch = o->touchedAt.lock(); touch && names.count(touch.get()))
            out.emplace_back(name, names.at(touch.get()));
    return out;
}

const Kind kKinds[] = {
    {"moved by the bolt", boltDrawings},
    {"worked through an area of its name", namedAreaDrawings},
    {"standing for another object's touch", standingDrawings},
};

// A pose the gun is touched in: built held open, or worked into it by a tap on a part, and in
// it where the gun status says so.
struct Pose {
    const char* what;
    const char* tapped;  // none: as built
    const char* key;
    const char* shows;
};

const Pose kPoses[] = {
    {"at rest", nullptr, nullptr, nullptr},
    {"held open", nullptr, "bolt", "held"},
    {"cylinder out", "magazinecatch", "cylinder", "open"},
    {"stock folded", "stock", "isStockFolded", "true"},
};

class Gun {
  public:
    Gun(const std::string& id, const Pose& pose) {
        const bool heldOpen = !pose.tapped && pose.key;
        if (heldOpen)
            loaded_ = s_.load(id, {{"isBoltstopEnabled", host::Value(true)}});
        else
            loaded_ = s_.load(id);
        s_.advance(500);
        if (!loaded_ || !pose.key) {
            posed_ = loaded_;
            return;
        }
        if (const engine::DisplayObject* part =
                pose.tapped ? h().parts.get(pose.tapped) : nullptr) {
            const engine::Bounds b = part->contentBounds();
            const engine::Point p{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
            touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
            touches().dispatch(TouchPhase::Ended, 0, p.x, p.y);
            s_.advance(800);
        }
        posed_ = h().gunStatus.get(pose.key) == host::Value::parse(pose.shows);
    }
    bool posed() const { return posed_; }
    host::Host& h() { return *s_.host(); }
    engine::TouchDispatcher& touches() { return s_.stage().touches(); }
    engine::Group& root() { return s_.stage().root(); }
    void advance(double ms) { s_.advance(ms); }
    // A finger put down at `p`, drawn `dx` to the right (and `dy` down) over 12 frames, lifted,
    // and the gun left to settle.
    void drag(engine::Point p, double dx, double dy = 0) {
        touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        for (int i = 1; i <= 12; ++i) {
            s_.advance(1000.0 / 60);
            touches().dispatch(TouchPhase::Moved, 0, p.x + dx * i / 12, p.y + dy * i / 12);
        }
        touches().dispatch(TouchPhase::Ended, 0, p.x + dx, p.y + dy);
        s_.advance(500);
    }

    // The points of a grid over the part's drawing where it paints and nothing drawn in front of
    // it does: where the user sees it.
    std::vector<engine::Point> seenPoints(const engine::DisplayObject& part, double step) {
        std::vector<const engine::DisplayObject*> order;
        gun_test::drawnInOrder(*h().gunGlobal, order, h().gunShadow.get());
        const auto self = std::find(order.begin(), order.end(), &part);
        std::vector<engine::Point> out;
        if (self == order.end()) return out;
        engine::Bounds b = part.contentBounds();
        if (auto painted = host::paintedBounds(part, h().engine.assets)) b.add(*painted);
        for (double x = b.xMin + step / 2; x < b.xMax; x += step)
            for (double y = b.yMin + step / 2; y < b.yMax; y += step) {
                const engine::Point p{x, y};
                if (!paintsAt(part, p)) continue;
                if (std::any_of(self + 1, order.end(),
                                [&](const engine::DisplayObject* o) { return paintsAt(*o, p); }))
                    continue;
                out.push_back(p);
            }
        return out;
    }

  private:
    app::GunSession s_;
    bool loaded_ = false, posed_ = false;
};

class TouchDrawnParts : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, TouchDrawnParts,
                         testing::ValuesIn(gun_test::registeredGunIds()),
                         [](const auto& info) { return info.param; });

// Every point where the user sees such a drawing takes the touch: the drawing's touch takes it
// where no other box or area at the point does, and no point of it is dead to the finger.
TEST_P(TouchDrawnParts, EverySeenPointOfADrawingThatStandsForATouchTakesIt) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.what);
        Gun g(GetParam(), pose);
        if (!g.posed()) continue;
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(kind.what);
            for (const auto& [drawingName, touchName] : kind.drawings(g.h())) {
                engine::DisplayObject* drawing = g.h().parts.get(drawingName);
                engine::DisplayObject* touch = g.h().parts.get(touchName);
                if (!drawing || !touch || drawing->onTouch || !touch->onTouch ||
                    !drawing->isShown() || drawing->isGroup())
                    continue;
                SCOPED_TRACE(drawingName + " for " + touchName);
                // The drawing's touch reports being offered a touch: a part that only names
                // itself passes it on, and is reached all the same.
                bool offered = false;
                touch->onTouch = [&offered, inner = touch->onTouch](const engine::TouchEvent& e) {
                    if (e.phase == TouchPhase::Began) offered = true;
                    return inner(e);
                };
                int dead = 0, seen = 0;
                std::optional<engine::Point> firstDead;
                for (const engine::Point p : g.seenPoints(*drawing, 8)) {
                    // Only where the drawing's own picture paints (not a piece laid beneath it).
                    if (!drawing
                             ->drawnForAt(drawing->contentToLocal(p),
                                          engine::kCoveringAlpha / opacity(*drawing))
                             .part)
                        continue;
                    ++seen;
                    offered = false;
                    // The finger lands and is taken off the part that took it with nothing
                    // more said, no frame run: nothing moves before the next point is tried.
                    const engine::DisplayObject* taker =
                        g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
                    g.touches().setFocus(0, nullptr);
                    if (taker || offered) continue;
                    ++dead;
                    if (!firstDead) firstDead = p;
                }
                EXPECT_EQ(dead, 0) << "of " << seen << " seen points, first at " << firstDead->x
                                   << ", " << firstDead->y;
            }
        }
    }
}

// The slides and bolts the layouts lay a touch area over only in part: a drag from the point of
// the seen drawing farthest from the area draws the bolt back, as one on the area does.
TEST_P(TouchDrawnParts, ADragFromTheSlideFarFromItsTouchAreaDrawsTheBoltBack) {
    Gun g(GetParam(), kPoses[0]);
    for (const auto& [drawingName, touchName] : boltDrawings(g.h())) {
        engine::DisplayObject* drawing = g.h().parts.get(drawingName);
        engine::DisplayObject* touch = g.h().parts.get(touchName);
        if (!drawing || !touch || drawing->onTouch || !drawing->isShown()) continue;
        SCOPED_TRACE(drawingName);
        const engine::Bounds area = engine::touchArea(*touch);
        const engine::Transform toArea = touch->contentTransform().inverse();
        std::optional<engine::Point> far;
        double farthest = 0;
        for (const engine::Point p : g.seenPoints(*drawing, 8)) {
            const engine::Point q = toArea.apply(p);
            if (area.contains(q)) continue;
            // Only where no other part's touch area reaches: the drawing alone is there.
            if (std::any_of(g.h().parts.names().begin(), g.h().parts.names().end(),
                            [&](const std::string& name) {
                                const engine::DisplayObject* o = g.h().parts.get(name);
                                return o && o->onTouch && o->isShown() &&
                                       engine::touchArea(*o).contains(o->contentToLocal(p));
                            }))
                continue;
            const double gap = std::hypot(std::clamp(q.x, area.xMin, area.xMax) - q.x,
                                          std::clamp(q.y, area.yMin, area.yMax) - q.y);
            if (gap > farthest) {
                farthest = gap;
                far = p;
            }
        }
        if (!far) continue;
        g.touches().dispatch(TouchPhase::Began, 0, far->x, far->y);
        for (int i = 1; i <= 12; ++i) {
            g.advance(1000.0 / 60);
            g.touches().dispatch(TouchPhase::Moved, 0, far->x + 10.0 * i, far->y);
        }
        EXPECT_GT(g.h().gunStatus.get("boltX").number(), 0)
            << "dragged from " << far->x << ", " << far->y << ", " << farthest
            << " units from the area";
        g.touches().dispatch(TouchPhase::Ended, 0, far->x + 120, far->y);
        g.advance(500);
        return;
    }
}

using gun_test::statusBut;

// The seen points of the part's drawing that lie in another object's box.
std::vector<engine::Point> seenPointsIn(Gun& g, const std::string& part, const std::string& box) {
    std::vector<engine::Point> out;
    const engine::DisplayObject* drawing = g.h().parts.get(part);
    const engine::DisplayObject* under = g.h().parts.get(box);
    if (!drawing || !under) return out;
    for (const engine::Point p : g.seenPoints(*drawing, 4))
        if (under->localBounds().contains(under->contentToLocal(p))) out.push_back(p);
    return out;
}

class RevolverRod : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Revolvers, RevolverRod,
                         testing::ValuesIn(gun_test::familyGunIds("revolver")), gun_test::gunName);

// A finger on the closed ejector rod wherever it is seen, beside its strip and where it lies over
// the crane's unseen area, is on the rod: it moves nothing, and says that the latch swings the
// cylinder out; swung out, the same rod's drawing pushed back throws the chambers' rounds out.
TEST_P(RevolverRod, TheRodIsTheRodWhereverItIsSeen) {
    Gun g(GetParam(), kPoses[0]);
    const engine::DisplayObject* strip = g.h().parts.get("ejectrod_touch");
    ASSERT_TRUE(strip);
    std::vector<engine::Point> points;
    for (const engine::Point p : g.seenPoints(*g.h().parts.get("ejectrod"), 4))
        if (!strip->localBounds().contains(strip->contentToLocal(p))) points.push_back(p);
    ASSERT_FALSE(points.empty()) << "the rod is seen nowhere beside its strip";
    const std::vector<engine::Point> overCrane = seenPointsIn(g, "ejectrod", "crane");
    points = {points.front(), points.back()};
    if (!overCrane.empty()) points.push_back(overCrane.front());
    std::vector<std::string> said;
    g.h().gunStatus.subscribe("touch drawn parts test",
                              [&said](const std::string& key, const host::Value& v) {
                                  if (key == "notice") said.push_back(v.text());
                              });
    const auto before = statusBut(g.h().gunStatus);
    for (const engine::Point p : points) {
        said.clear();
        EXPECT_EQ(g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y),
                  g.h().parts.get("ejectrod_touch"))
            << "at " << p.x << ", " << p.y;
        g.advance(1000.0 / 60);
        g.touches().dispatch(TouchPhase::Ended, 0, p.x, p.y);
        g.advance(500);
        EXPECT_EQ(said, std::vector<std::string>{"cylinder_closed"});
        EXPECT_EQ(statusBut(g.h().gunStatus), before);
    }

    // Swung out, the rod's drawing is the rod over whatever box lies beneath it (the crane's,
    // whose drawing it lies over), and pushed back it throws the rounds out.
    Gun out(GetParam(), kPoses[2]);
    ASSERT_TRUE(out.posed());
    const engine::DisplayObject* rod = out.h().parts.get("ejectrod");
    const engine::DisplayObject* outStrip = out.h().parts.get("ejectrod_touch");
    const std::vector<engine::Point> seen = out.seenPoints(*rod, 4);
    ASSERT_FALSE(seen.empty());
    int elsewhere = 0;
    std::optional<engine::Point> firstElsewhere;
    for (const engine::Point p : seen) {
        const engine::DisplayObject* taker = out.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        out.touches().setFocus(0, nullptr);
        if (taker == outStrip) continue;
        ++elsewhere;
        if (!firstElsewhere) firstElsewhere = p;
    }
    EXPECT_EQ(elsewhere, 0) << "of " << seen.size() << " seen points, first at "
                            << firstElsewhere->x << ", " << firstElsewhere->y;
    const std::vector<engine::Point> overCraneOut = seenPointsIn(out, "ejectrod", "crane");
    const engine::Point p = overCraneOut.empty() ? seen[seen.size() / 2] : overCraneOut.front();
    out.drag(p, 240);
    EXPECT_EQ(out.h().gunStatus.get("ejectedRounds").integer(), int(out.h().cylinderStatus.size()))
        << "pushed from " << p.x << ", " << p.y;
}

// A bolt seen under an unseen area that takes no touch with the bolt closed (aw50's, in its port
// under the loading area) is worked by a drag on it as by one on its handle: gun, the area.
TEST(TouchDrawnPartsUnderAnArea, ADragOnTheSeenBoltWorksItAsOneOnItsHandle) {
    const std::pair<const char*, const char*> kCases[] = {{"aw50", "ejectionport"}};
    for (const auto& [gun, area] : kCases) {
        SCOPED_TRACE(gun);
        auto drag = [](Gun& g, engine::Point p) {
            g.drag(p, 150);
            return statusBut(g.h().gunStatus);
        };
        Gun byHandle(gun, kPoses[0]);
        const engine::Bounds b = byHandle.h().parts.get("cockhandle")->contentBounds();
        const auto worked = drag(byHandle, {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
        ASSERT_GT(worked.at("boltX").number(), 0);
        Gun byBolt(gun, kPoses[0]);
        const std::vector<engine::Point> under = seenPointsIn(byBolt, "bolt", area);
        ASSERT_FALSE(under.empty()) << "the bolt is seen nowhere under the area";
        EXPECT_EQ(drag(byBolt, under.front()), worked)
            << "dragged from " << under.front().x << ", " << under.front().y;
    }
}

// A tap at a content point: the finger put down, lifted a frame later, and the gun left to
// settle.
void tapAt(Gun& g, engine::Point p) {
    g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
    g.advance(1000.0 / 60);
    g.touches().dispatch(TouchPhase::Ended, 0, p.x, p.y);
    g.advance(1500);
}

engine::Point middleOf(const engine::Bounds& b) {
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The unseen touch area `area` of a control, if it is one: a rectangle that draws nothing but
// the control's picture.
const engine::Rect* unseenArea(const engine::DisplayObject* area) {
    const auto* rect = dynamic_cast<const engine::Rect*>(area);
    return rect && rect->onTouch && rect->isShown() && rect->fill.a < engine::Rect::kUnseenOpacity
               ? rect
               : nullptr;
}

// The seen points of a built-in bipod's mount (`bipod`) that lie in the unseen touch area of a
// control (`only`, else any), off every control's picture drawn there.
std::vector<engine::Point> mountSeenInControlAreas(Gun& g, const char* only = nullptr) {
    std::vector<engine::Point> out;
    const engine::DisplayObject* mount = g.h().parts.get("bipod");
    if (!mount || !mount->isShown()) return out;
    std::vector<const engine::Rect*> areas;
    for (const std::string& name : g.h().parts.names())
        if (const engine::Rect* area = unseenArea(g.h().parts.get(name));
            area && area != mount && (!only || name == only))
            areas.push_back(area);
    const auto inside = [](const engine::Rect* area, engine::Point p) {
        return area->localBounds().contains(area->contentToLocal(p));
    };
    const auto onPicture = [](const engine::Rect* area, engine::Point p) {
        return area->drawnForAt(area->contentToLocal(p), engine::kCoveringAlpha).part != nullptr;
    };
    for (const engine::Point p : g.seenPoints(*mount, 4))
        if (std::any_of(areas.begin(), areas.end(), [&](const auto* a) { return inside(a, p); }) &&
            std::none_of(areas.begin(), areas.end(),
                         [&](const auto* a) { return onPicture(a, p); }))
            out.push_back(p);
    return out;
}

// The seen points of a built-in bipod's mount that lie in the box of a drawn control (`only`,
// else any) the mount is drawn over (a grenade sight folded down behind the clamp).
std::vector<engine::Point> mountSeenOverControlBoxes(Gun& g, const char* only = nullptr) {
    std::vector<engine::Point> out;
    const engine::DisplayObject* mount = g.h().parts.get("bipod");
    if (!mount || !mount->isShown()) return out;
    std::vector<const engine::DisplayObject*> controls;
    for (const std::string& name : g.h().parts.names()) {
        const engine::DisplayObject* o = g.h().parts.get(name);
        if (o && o != mount && o->onTouch && o->isShown() && !o->isGroup() && !unseenArea(o) &&
            !name.starts_with("bipod") && (!only || name == only) && engine::drawnOver(*mount, *o))
            controls.push_back(o);
    }
    for (const engine::Point p : g.seenPoints(*mount, 4))
        if (std::any_of(controls.begin(), controls.end(), [&](const auto* c) {
                return c->localBounds().contains(c->contentToLocal(p));
            }))
            out.push_back(p);
    return out;
}

// A finger on a built-in bipod's mount where a control's unseen touch area reaches over it (a
// barrel release drawn on the clamp as a knob), or where the mount is drawn over a control's box
// (a grenade sight folded down behind the clamp), is on the bipod the user sees there, folded and
// with the legs down: the touch is offered to the bipod before that control.
TEST_P(TouchDrawnParts, ABipodsMountSeenOverAControlIsTheBipods) {
    for (const bool legsDown : {false, true}) {
        SCOPED_TRACE(legsDown ? "legs down" : "folded");
        Gun g(GetParam(), kPoses[0]);
        const engine::DisplayObject* legs = g.h().parts.get("bipod_foot");
        if (!legs || !legs->onTouch || !legs->isShown()) return;
        if (legsDown) {
            tapAt(g, middleOf(legs->contentBounds()));
            ASSERT_TRUE(g.h().gunStatus.get("isBipodOpen").isTrue());
        }
        std::vector<engine::Point> seen = mountSeenInControlAreas(g);
        for (const engine::Point p : mountSeenOverControlBoxes(g)) seen.push_back(p);
        int elsewhere = 0;
        std::string first;
        for (const engine::Point p : seen) {
            const auto offered = engine::TouchDispatcher::hitTest(g.root(), p.x, p.y);
            std::string name = "nothing";
            for (const std::string& n : g.h().parts.names())
                if (!offered.empty() && g.h().parts.get(n) == offered.front()) name = n;
            if (name.starts_with("bipod")) continue;
            if (!elsewhere++)
                first = name + " at " + std::to_string(p.x) + ", " + std::to_string(p.y);
        }
        EXPECT_EQ(elsewhere, 0) << "of " << seen.size() << " seen points, first to " << first;
    }
}

// On the guns whose bipod mount carries a control drawn on its unseen touch area, a tap on the
// mount, within that area or beside it, lets the legs down and the next folds them, the control
// left as it was; a tap on the control's drawing still works the control: gun, the control's
// area, the status key it sets.
TEST(TouchBipodMount, ATapOnTheMountWorksTheLegsAndOneOnTheControlWorksTheControl) {
    const std::tuple<const char*, const char*, const char*> kCases[] = {
        {"gm6", "barrelrelease", "isBarrelReleased"},
    };
    for (const auto& [gun, control, key] : kCases) {
        SCOPED_TRACE(gun);
        std::vector<engine::Point> points;
        {
            Gun g(gun, kPoses[0]);
            const std::vector<engine::Point> within = mountSeenInControlAreas(g, control);
            ASSERT_FALSE(within.empty()) << "the mount is seen nowhere in the control's area";
            points = {within.front(), within.back()};
            const engine::DisplayObject* area = g.h().parts.get(control);
            for (const engine::Point p : g.seenPoints(*g.h().parts.get("bipod"), 4))
                if (!area->localBounds().contains(area->contentToLocal(p))) {
                    points.push_back(p);
                    break;
                }
        }
        for (const engine::Point p : points) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            Gun g(gun, kPoses[0]);
            tapAt(g, p);
            EXPECT_TRUE(g.h().gunStatus.get("isBipodOpen").isTrue());
            tapAt(g, p);
            EXPECT_FALSE(g.h().gunStatus.get("isBipodOpen").isTrue());
            EXPECT_FALSE(g.h().gunStatus.get(key).isTrue());
        }
        Gun g(gun, kPoses[0]);
        const auto* area = unseenArea(g.h().parts.get(control));
        ASSERT_TRUE(area && area->picture());
        tapAt(g, area->localToContent(middleOf(area->picture()->box)));
        EXPECT_TRUE(g.h().gunStatus.get(key).isTrue());
        EXPECT_FALSE(g.h().gunStatus.get("isBipodOpen").isTrue());
    }
}

// On the guns whose bipod mount is drawn over a drawn control's box, a tap on the mount there
// folds the legs let down and the next lets them down again, the control left as it was; a tap
// where the control itself is seen still works it: gun, the control, the status key it sets.
TEST(TouchBipodMount, ATapOnTheMountOverAControlsBoxWorksTheLegs) {
    const std::tuple<const char*, const char*, const char*> kCases[] = {
        {"famasg2", "glsight", "isGlSightUp"},
    };
    for (const auto& [gun, control, key] : kCases) {
        SCOPED_TRACE(gun);
        Gun g(gun, kPoses[0]);
        tapAt(g, middleOf(g.h().parts.get("bipod_foot")->contentBounds()));
        ASSERT_TRUE(g.h().gunStatus.get("isBipodOpen").isTrue());
        const std::vector<engine::Point> over = mountSeenOverControlBoxes(g, control);
        ASSERT_FALSE(over.empty()) << "the mount is seen nowhere over the control's box";
        for (const engine::Point p : {over.front(), over[over.size() / 2], over.back()}) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            tapAt(g, p);
            EXPECT_FALSE(g.h().gunStatus.get("isBipodOpen").isTrue());
            tapAt(g, p);
            EXPECT_TRUE(g.h().gunStatus.get("isBipodOpen").isTrue());
            EXPECT_FALSE(g.h().gunStatus.get(key).isTrue());
        }
        const engine::DisplayObject* mount = g.h().parts.get("bipod");
        const std::vector<engine::Point> seen = g.seenPoints(*g.h().parts.get(control), 4);
        const auto off = std::find_if(seen.begin(), seen.end(), [&](engine::Point p) {
            return !mount->localBounds().contains(mount->contentToLocal(p));
        });
        ASSERT_NE(off, seen.end()) << "the control is seen nowhere off the mount";
        tapAt(g, *off);
        EXPECT_TRUE(g.h().gunStatus.get(key).isTrue());
        EXPECT_TRUE(g.h().gunStatus.get("isBipodOpen").isTrue());
    }
}

// A piece of furniture the hand slides, whose box runs on beneath the parts drawn round it, takes
// the finger only where the piece is what the finger meets, home and at its other stop: on the
// bolt's rear end drawn over the cheek pad the bolt's handle takes it, on the pad's lever, the
// receivers, and the cover and hand guard drawn above the fore-end nothing does and the part met
// is named, and on the piece itself the piece. The raised pad is drawn back down from its middle,
// under the butt's top, and the fore-end slid out back home: the piece, whether it stands out,
// the part whose seen drawing over the piece's box is touched, what takes it.
TEST(TouchBullpupFurniture, APartDrawnOverAPiecesBoxKeepsTheFinger) {
    struct Piece {
        const char* name;
        const char* key;  // how far it stands out
        double dx, dy;    // a drag that takes it to its other stop
    };
    const Piece pad{"cheekpad", "cheekPadOut", 0, -60}, foreEnd{"foreend", "foreEndOut", 200, 0};
    struct Case {
        const Piece& piece;
        bool out;
        const char* drawing;
        const char* taker;  // none: nothing takes it
    };
    const Case kCases[] = {
        {pad, false, "bolt", "cockhandle"},     {pad, false, "misclever", nullptr},
        {pad, false, "receiverupper", nullptr}, {pad, false, "cheekpad", "cheekpad"},
        {pad, true, "receiverupper", nullptr},  {pad, true, "receiverinner", nullptr},
        {pad, true, "cheekpad", "cheekpad"},    {foreEnd, false, "cover", nullptr},
        {foreEnd, false, "handguard", nullptr}, {foreEnd, false, "foreend", "foreend"},
        {foreEnd, true, "handguard", nullptr},  {foreEnd, true, "foreend", "foreend"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.piece.name << (c.out ? " out, " : " home, ") << c.drawing);
        Gun g("dsr1", kPoses[0]);
        const engine::DisplayObject* piece = g.h().parts.get(c.piece.name);
        ASSERT_TRUE(piece);
        if (c.out) {
            g.drag(middleOf(piece->contentBounds()), c.piece.dx, c.piece.dy);
            ASSERT_GT(g.h().gunStatus.get(c.piece.key).number(), 0);
        }
        const std::vector<engine::Point> points = seenPointsIn(g, c.drawing, c.piece.name);
        ASSERT_FALSE(points.empty()) << "seen nowhere over the piece's box";
        const engine::DisplayObject* want = c.taker ? g.h().parts.get(c.taker) : nullptr;
        std::vector<std::string> named;
        g.h().gunStatus.subscribe("furniture test",
                                  [&named](const std::string& key, const host::Value& v) {
                                      if (key == "hint") named.push_back(v.text());
                                  });
        for (const engine::Point p : {points.front(), points[points.size() / 2], points.back()}) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            named.clear();
            EXPECT_EQ(g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y), want);
            g.touches().setFocus(0, nullptr);
            // What nothing takes is named by the part the finger met first.
            if (!want) {
                EXPECT_EQ(named, std::vector<std::string>{c.drawing});
            }
        }
        g.h().gunStatus.unsubscribe("furniture test");
        if (!c.out) continue;
        g.drag(middleOf(piece->contentBounds()), -c.piece.dx, -c.piece.dy);
        EXPECT_EQ(g.h().gunStatus.get(c.piece.key).number(), 0);
    }
}

}  // namespace

}  // namespace touch_drawn_parts_test
