// A finger on a drawn part the user works reaches that part wherever the part is seen, also
// where the layout's touch area covers only some of its drawing: every gun, at rest and held
// open, each kind of drawing that stands for a touch taken by another object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/group.hpp"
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

const Kind kKinds[] = {
    {"moved by the bolt", boltDrawings},
    {"worked through an area of its name", namedAreaDrawings},
};

// Drawings a finger on which does nothing at some points on purpose, with the reason: gun, part.
const std::set<std::pair<std::string, std::string>> kLeftUnreached = {
    // The closed ejector rod of a swing-out revolver lies over the crane's unseen area, which
    // passes a touch on the closed cylinder on and keeps it from the rod there: closed, the rod
    // does nothing but name itself, and its strip names it as well.
    {"2006m", "ejectrod"},
    {"327mapr8", "ejectrod"},
    {"327trr8", "ejectrod"},
    {"cds", "ejectrod"},
    {"cr200ds", "ejectrod"},
    {"cr30ds", "ejectrod"},
    {"cr60ds", "ejectrod"},
    // aw50's bolt seen in its port lies under the port's loading area, which takes no touch with
    // the bolt closed: the bolt is worked by its handle.
    {"aw50", "bolt"},
};

class Gun {
  public:
    Gun(const std::string& id, bool heldOpen) {
        if (heldOpen) {
            loaded_ = s_.load(id, {{"isBoltstopEnabled", host::Value(true)}});
            posed_ = loaded_ && h().gunStatus.get("bolt").text() == "held";
        } else {
            loaded_ = s_.load(id);
            posed_ = loaded_;
        }
        s_.advance(500);
    }
    bool posed() const { return posed_; }
    host::Host& h() { return *s_.host(); }
    engine::TouchDispatcher& touches() { return s_.stage().touches(); }
    void advance(double ms) { s_.advance(ms); }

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
    for (const bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "held open" : "at rest");
        Gun g(GetParam(), heldOpen);
        if (!g.posed()) continue;
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(kind.what);
            for (const auto& [drawingName, touchName] : kind.drawings(g.h())) {
                engine::DisplayObject* drawing = g.h().parts.get(drawingName);
                engine::DisplayObject* touch = g.h().parts.get(touchName);
                if (!drawing || !touch || drawing->onTouch || !touch->onTouch ||
                    !drawing->isShown() || drawing->isGroup())
                    continue;
                if (kLeftUnreached.count({GetParam(), drawingName})) continue;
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
    Gun g(GetParam(), false);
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

}  // namespace

}  // namespace touch_drawn_parts_test
