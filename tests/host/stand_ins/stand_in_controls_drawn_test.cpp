// Every control the user works is drawn where the finger goes, on every gun: a control that
// answers a touch at rest and whose own part draws nothing (an unseen touch area, a placeholder's
// box) has its drawing, or the drawing of the part it stands for, seen where a finger works it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/canvas.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_controls_drawn_test {

namespace {

// Controls that answer a touch at rest with nothing of theirs drawn where it is touched yet:
// gun and control. Kept honest: a control drawn leaves the list.
const std::set<std::pair<std::string, std::string>> kNotYetDrawn = {
    // A 1 by 1 safety stub with a safe position, off the rear of the slide, on striker pistols
    // that show no lever.
    {"apx", "selector"},
    {"czp10c", "selector"},
    {"czp10f", "selector"},
    {"echelon45f", "selector"},
    {"fn509", "selector"},
    {"g17", "selector"},
    {"g17g5", "selector"},
    {"g19", "selector"},
    {"g19x", "selector"},
    {"g26", "selector"},
    {"g34", "selector"},
    {"g43", "selector"},
    {"g45", "selector"},
    // A 1 by 1 selector stub of a single position: it takes the touch and changes nothing.
    {"2006m", "selector"},
    {"327mapr8", "selector"},
    {"327trr8", "selector"},
    {"cds", "selector"},
    {"cr200ds", "selector"},
    {"cr30ds", "selector"},
    {"cr60ds", "selector"},
    {"bu9", "selector"},
    // A hammer the pistol hides wholly inside its frame and slide: the strip the layout lets the
    // thumb cock it by lies over the slide's rear, where a hammer drawn would show a part the
    // gun does not.
    {"57mk3", "hammer"},
    {"fiveseven", "hammer"},
    // A bolt stop's touch area below the action of a rifle that has no bolt hold-open: it moves
    // under the thumb, holds nothing and releases nothing, and there is no stop to draw.
    {"famasg2", "boltstop"},
    // Not a catch but the loading port: the zone under the receiver where a shell is pushed up
    // into the tube. A side view shows no opening there, and the elevator the shell goes past
    // is drawn in the receiver; a part drawn in the zone would be one the gun does not have.
    {"bm4", "magazinecatch"},
};

void placed(app::GunSession& s, const std::string& gun) {
    ASSERT_TRUE(s.load(gun));
    app::placeGun(*s.host(), app::gunArea(s.stage()));
    s.advance(s.stage().clock().frameMs());
}

engine::Point middleOf(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Whether the object's own part draws nothing: an unseen touch area (whatever is drawn for the
// control on it), a placeholder's box, or a part too faint to be seen.
bool ownPartDrawsNothing(const engine::DisplayObject& o) {
    if (const auto* rect = dynamic_cast<const engine::Rect*>(&o))
        return rect->fill.a < engine::Rect::kUnseenOpacity;
    return o.alpha * o.paintAlpha() < 0.05 || (dynamic_cast<const engine::Image*>(&o) &&
                                               host::isPlaceholderBox(o.width(), o.height()));
}

// Where a finger works the control: its box grown to a fingertip's size, at points a unit or
// two apart, in content units.
std::vector<engine::Point> fingerPlaces(const engine::DisplayObject& control) {
    const engine::Bounds area = engine::touchArea(control);
    const engine::Transform toContent = control.contentTransform();
    const double step = std::max(area.width(), area.height()) / 60;
    std::vector<engine::Point> out;
    for (double y = area.yMin; y <= area.yMax; y += step)
        for (double x = area.xMin; x <= area.xMax; x += step)
            out.push_back(toContent.apply(engine::Point{x, y}));
    return out;
}

// The places among `places` where a drawing paints (its quads' textures where not clear).
struct PaintsAt : engine::Canvas {
    const std::vector<engine::Point>& places;
    std::vector<engine::Point> painted;
    explicit PaintsAt(const std::vector<engine::Point>& p) : places(p) {}
    void drawQuad(const engine::Quad& q) override {
        if (q.color.a <= 0.05) return;
        const engine::Point o = q.corners[0], u = q.corners[1], v = q.corners[3];
        const double ux = u.x - o.x, uy = u.y - o.y, vx = v.x - o.x, vy = v.y - o.y;
        const double det = ux * vy - uy * vx;
        if (std::abs(det) < 1e-9) return;
        for (const engine::Point p : places) {
            const double px = p.x - o.x, py = p.y - o.y;
            const double s = (px * vy - py * vx) / det, t = (ux * py - uy * px) / det;
            if (s < 0 || s > 1 || t < 0 || t > 1) continue;
            if (!q.texture || gun_test::textureAlpha(*q.texture, q.region, s, t) >= 0.5)
                painted.push_back(p);
        }
    }
};

// Whether the object's drawing is seen at one of `places`: it paints there, and nothing drawn
// over it on `stage` does.
bool seenAt(const engine::Group& stage, const engine::DisplayObject& o,
            const std::vector<engine::Point>& places) {
    if (!o.isShown()) return false;
    double a = 1;
    for (const engine::Group* g = o.parent(); g; g = g->parent()) a *= g->alpha;
    PaintsAt c(places);
    o.draw(c, o.contentTransform(), a);
    if (c.painted.empty()) return false;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(stage, drawn);
    const auto at = std::find(drawn.begin(), drawn.end(), &o);
    if (at == drawn.end()) return false;
    return std::any_of(c.painted.begin(), c.painted.end(), [&](engine::Point p) {
        return std::none_of(std::next(at), drawn.end(), [&](const engine::DisplayObject* front) {
            return front->blendMode == engine::BlendMode::Normal &&
                   front->alpha * front->paintAlphaAt(front->contentToLocal(p)) >= 0.5;
        });
    });
}

// The parts a control stands for by its name: a touch area's part and the parts that part is
// a piece of ("stock_butt_touch": the butt and the stock; "bipod_foot": the bipod); the touch
// area filed for a control too small to touch, which carries its drawing ("selector":
// "selector_touch").
std::vector<std::string> partsNamedFor(std::string name) {
    const bool area = name.ends_with("_touch");
    if (area) name.resize(name.size() - std::string("_touch").size());
    std::vector<std::string> out = host::categoryAndParents(name);
    if (!area) out.push_back(name + "_touch");
    return out;
}

// Whether a magazine catch's area lies over the magazine it lets go: the magazine is seen at
// the area's middle, so the finger takes the magazine out where it is drawn.
bool liesOverItsMagazine(const engine::Group& stage, host::Host& h, const std::string& name,
                         const engine::DisplayObject& area) {
    if (!name.starts_with("magazinecatch")) return false;
    const engine::DisplayObject* magazine = h.parts.get("magazine");
    return magazine && seenAt(stage, *magazine, {middleOf(area)});
}

// The drawn parts that ride with the control through the bolt's travel (a pistol's slide under
// its slide touch zone): moved as far as it is in every pose, and moved at all.
std::vector<const engine::DisplayObject*> ridingWith(host::Host& h,
                                                     const engine::DisplayObject& control) {
    std::map<const engine::DisplayObject*, engine::Point> rest;
    for (const std::string& n : h.parts.names())
        if (const auto* o = h.parts.get(n)) rest[o] = middleOf(*o);
    const engine::Point controlAtRest = middleOf(control);
    std::map<const engine::DisplayObject*, bool> rides, moved;
    for (const auto& [o, p] : rest) rides[o] = true;
    h.actions.mechanism.eachBoltPose([&] {
        const engine::Point c = middleOf(control);
        const double dx = c.x - controlAtRest.x, dy = c.y - controlAtRest.y;
        for (auto& [o, p] : rest) {
            const engine::Point now = middleOf(*o);
            const double ox = now.x - p.x, oy = now.y - p.y;
            if (std::abs(ox - dx) > 0.5 || std::abs(oy - dy) > 0.5) rides[o] = false;
            if (std::hypot(ox, oy) > 0.5) moved[o] = true;
        }
    });
    std::vector<const engine::DisplayObject*> out;
    for (const auto& [o, r] : rides)
        if (r && moved[o] && o != &control) out.push_back(o);
    return out;
}

// Whether a touch begun at the control's place is taken by it, on the gun as built.
bool answersAtRest(const std::string& gun, const std::string& control) {
    app::GunSession s;
    placed(s, gun);
    const engine::DisplayObject* o = s.host()->parts.get(control);
    if (!o) return false;
    const engine::Point at = middleOf(*o);
    auto& touches = s.stage().touches();
    const bool taken = touches.dispatch(engine::TouchPhase::Began, 0, at.x, at.y) == o;
    touches.dispatch(engine::TouchPhase::Cancelled, 0, at.x, at.y);
    return taken;
}

}  // namespace

class ControlsDrawn : public testing::TestWithParam<std::string> {};

TEST_P(ControlsDrawn, EveryWorkedControlIsDrawnWhereTheFingerGoes) {
    const std::string& gun = GetParam();
    app::GunSession s;
    placed(s, gun);
    host::Host& h = *s.host();
    std::vector<std::string> undrawn;
    int checked = 0;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        if (!o || !o->onTouch || o->isBackdrop || !o->isShown() || !ownPartDrawsNothing(*o))
            continue;
        if (!answersAtRest(gun, name)) continue;
        ++checked;
        const std::vector<engine::Point> places = fingerPlaces(*o);
        const engine::Group& stage = s.stage().root();
        bool drawn = seenAt(stage, *o, places) || liesOverItsMagazine(stage, h, name, *o);
        for (const std::string& part : partsNamedFor(name))
            if (const auto* p = h.parts.get(part); !drawn && p && p != o)
                drawn = seenAt(stage, *p, places);
        for (const auto* p :
             drawn ? std::vector<const engine::DisplayObject*>{} : ridingWith(h, *o))
            if (!drawn) drawn = seenAt(stage, *p, places);
        if (!drawn) undrawn.push_back(name);
    }
    RecordProperty("controls", checked);
    for (const std::string& name : undrawn) {
        if (kNotYetDrawn.count({gun, name})) continue;
        ADD_FAILURE() << name << " answers a touch at rest with nothing drawn where it is touched";
    }
    for (const auto& [listed, name] : kNotYetDrawn) {
        if (listed != gun) continue;
        EXPECT_TRUE(std::count(undrawn.begin(), undrawn.end(), name))
            << name << " is drawn where it is touched now: take it off the list";
    }
}

// A control drawn on its touch area is made for a finger, as the trigger is: on a gun drawn larger
// (a pistol fills the screen as a rifle does) it is drawn larger with it, never a speck beside
// the part it lies on.
TEST_P(ControlsDrawn, DrawnInProportionToTheTrigger) {
    app::GunSession s;
    placed(s, GetParam());
    host::Host& h = *s.host();
    const engine::DisplayObject* trigger = h.parts.get("trigger");
    if (!trigger || host::isPlaceholderBox(trigger->width(), trigger->height()))
        GTEST_SKIP() << "no trigger drawn";
    int drawn = 0;
    for (const std::string& name : h.parts.names()) {
        const auto* area = dynamic_cast<const engine::Rect*>(h.parts.get(name));
        if (!area || !area->onTouch || !area->picture()) continue;
        ++drawn;
        const engine::Bounds& b = area->picture()->box;
        // A button as small as a fingertip beside a rifle's trigger is the smallest share.
        EXPECT_GE(std::max(b.width(), b.height()), 0.35 * trigger->height())
            << name << " drawn " << b.width() << " by " << b.height() << " beside a trigger "
            << trigger->height() << " tall";
    }
    if (!drawn) GTEST_SKIP() << "no control drawn on a touch area";
}

// Bolt stops drawn taller than a stop's share of their receiver, not mended yet: none now. Kept
// honest: a stop mended leaves the list.
const std::set<std::string> kStopsOutOfProportion = {};

// How tall a bolt stop's drawing stands at most, as a share of its gun's deepest receiver.
constexpr double kStopShareOfReceiver = 0.35;

// ...and at the other end, a bolt stop (a slide stop) is a small lever on the receiver's side,
// however large the box the layout gives the finger to press it: its drawing, as posed, stands
// no taller than a share of the receiver it lies on, never a paddle as deep as the lower over
// the guard and the trigger.
TEST_P(ControlsDrawn, BoltStopsAreDrawnAtAStopsSize) {
    const std::string& gun = GetParam();
    app::GunSession s;
    placed(s, gun);
    host::Host& h = *s.host();
    double receiver = 0;
    for (const char* name : {"receiverlower", "receiverupper"})
        if (const auto* o = h.parts.get(name);
            o && o->isShown() && !host::isPlaceholderBox(o->width(), o->height()))
            receiver = std::max(receiver, o->contentBounds().height());
    if (receiver <= 0) GTEST_SKIP() << "no receiver drawn";
    double tallest = 0;
    for (const char* name : {"boltstop", "boltstop2"}) {
        const engine::DisplayObject* o = h.parts.get(name);
        if (!o || !o->isShown()) continue;
        // A touch area draws only the control drawn on it.
        if (const auto* area = dynamic_cast<const engine::Rect*>(o)) {
            if (!area->picture()) continue;
            const double tall = area->picture()->box.height();
            tallest = std::max(tallest, tall);
            if (!kStopsOutOfProportion.contains(gun)) {
                EXPECT_LE(tall, kStopShareOfReceiver * receiver)
                    << name << " drawn " << tall << " tall on a receiver " << receiver << " deep";
            }
            continue;
        }
        const host::PaintedPart painted(*o, false);
        const engine::Bounds b = painted.paintsWithin();
        std::optional<double> top, foot;
        for (double y = std::floor(b.yMin) + 0.25; y < b.yMax; y += 0.5)
            for (double x = std::floor(b.xMin) + 0.25; x < b.xMax; x += 0.5)
                if (painted.paints({x, y})) {
                    if (!top) top = y;
                    foot = y;
                    break;
                }
        if (!top) continue;
        const double tall = *foot - *top;
        tallest = std::max(tallest, tall);
        if (!kStopsOutOfProportion.contains(gun)) {
            EXPECT_LE(tall, kStopShareOfReceiver * receiver)
                << name << " drawn " << tall << " tall on a receiver " << receiver << " deep";
        }
    }
    if (kStopsOutOfProportion.contains(gun)) {
        EXPECT_GT(tallest, kStopShareOfReceiver * receiver)
            << "its bolt stop is drawn at a stop's size now: take it off the list";
    }
}

// How much of a bolt stop's drawing is seen at least, as a share of all it paints: the finger
// finds the lever where it is drawn, however the gun stacks it among its receivers.
constexpr double kStopSeenShare = 0.2;

// Drawn at a stop's size, a bolt stop is still seen: what the gun draws in front of it (the
// receivers a stop drawn beneath them lies under) leaves a share of its drawing in view.
TEST_P(ControlsDrawn, BoltStopsAreSeen) {
    app::GunSession s;
    placed(s, GetParam());
    host::Host& h = *s.host();
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*h.gunGlobal, drawn, h.gunShadow.get());
    for (const char* name : {"boltstop", "boltstop2"}) {
        const auto* stop = dynamic_cast<const engine::Image*>(h.parts.get(name));
        if (!stop || !stop->isShown() || host::isPlaceholderBox(stop->width(), stop->height()))
            continue;
        const auto self = std::find(drawn.begin(), drawn.end(), stop);
        if (self == drawn.end()) continue;
        std::vector<host::PaintedPart> front;
        for (auto o = self + 1; o != drawn.end(); ++o)
            if (dynamic_cast<const engine::Image*>(*o) && !ownPartDrawsNothing(**o))
                front.emplace_back(**o);
        const host::PaintedPart own(*stop, false);
        const engine::Bounds b = own.paintsWithin();
        int painted = 0, seen = 0;
        for (double y = std::floor(b.yMin) + 0.5; y < b.yMax; y += 1)
            for (double x = std::floor(b.xMin) + 0.5; x < b.xMax; x += 1) {
                if (!own.paints({x, y})) continue;
                ++painted;
                seen += std::none_of(front.begin(), front.end(), [&](const host::PaintedPart& f) {
                    return f.paints({x, y});
                });
            }
        if (!painted) continue;
        EXPECT_GE(seen, kStopSeenShare * painted)
            << name << ": " << seen << " of " << painted << " points seen";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, ControlsDrawn, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_controls_drawn_test
