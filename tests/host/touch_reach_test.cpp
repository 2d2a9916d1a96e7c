// Touches reach what the user sees, on every gun: the middle of each touchable part works that
// part, a drawn part is never robbed by an invisible area or by a part under it, the bolt
// handle works the bolt, and every magazine catch is a kind the catch action works.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "app/app_shell.hpp"
#include "app/gun_session.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/actions/magazine_catch.hpp"
#include "host/actions/stock/params.hpp"
#include "host/records.hpp"
#include "layouts/registry.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace touch_reach_test {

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

// Whether the object's own drawing paints the content point, at the opacity it is drawn at.
bool paintsAt(const engine::DisplayObject& o, engine::Point p) {
    double a = o.alpha;
    for (const engine::Group* g = o.parent(); g; g = g->parent()) a *= g->alpha;
    return a * o.paintAlphaAt(o.contentToLocal(p)) >= engine::kCoveringAlpha;
}

// Whether something drawn in front of the object paints the content point: the user sees that
// there, and the object's grown area does not reach through it.
bool drawnOverAt(const engine::Group& stage, const engine::DisplayObject& o, engine::Point p) {
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(stage, drawn);
    auto at = std::find(drawn.begin(), drawn.end(), &o);
    return at != drawn.end() && std::any_of(std::next(at), drawn.end(), [&](const auto* front) {
               // A part drawn in front that draws `o` there (a frame drawing a catch over its own
               // picture) shows it, not hides it.
               return front->blendMode == engine::BlendMode::Normal && paintsAt(*front, p) &&
                      front->drawnForAt(front->contentToLocal(p), 0.5).part != &o;
           });
}

// The poses a gun is touched in: as built, and those where a part stands over another's
// place (a slide or bolt held open, a barrel group drawn back alone on its release).
enum class Pose { AsBuilt, HeldOpen, BarrelBack };

class Gun {
  public:
    explicit Gun(const std::string& id, Pose pose = Pose::AsBuilt) {
        if (pose == Pose::HeldOpen) {
            loaded_ = s_.load(id, {{"isBoltstopEnabled", host::Value(true)}});
            posed_ = status("bolt").text() == "held";
            return;
        }
        loaded_ = s_.load(id);
        posed_ = pose == Pose::AsBuilt || drawBarrelBack();
    }
    // Whether the gun stands in the pose asked for: it has the part that makes it.
    bool posed() const { return posed_; }
    bool loaded() const { return loaded_; }
    host::Host& h() { return *s_.host(); }
    const host::Value& status(const std::string& key) { return h().gunStatus.get(key); }
    engine::DisplayObject* part(const std::string& name) { return h().parts.get(name); }
    engine::TouchDispatcher& touches() { return s_.stage().touches(); }
    engine::Group& stage() { return s_.stage().root(); }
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
    // The barrel release pressed, and the barrel group drawn back alone by its muzzle.
    bool drawBarrelBack() {
        if (!part("barrelrelease") || !part("muzzle")) return false;
        const engine::Point release = centreOf(*part("barrelrelease"));
        touches().dispatch(TouchPhase::Began, 0, release.x, release.y);
        touches().dispatch(TouchPhase::Ended, 0, release.x, release.y);
        advance(100);
        drag(centreOf(*part("muzzle")), 150, 0);
        advance(300);
        return status("barrelX").number() > 0;
    }

    app::GunSession s_;
    bool loaded_ = false, posed_ = false;
};

class TouchReach : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, TouchReach, testing::ValuesIn(gunIds()),
                         [](const auto& info) { return info.param; });

// Where the layout draws one touchable part over another's middle on purpose, the part on top
// takes the touch there: gun, the part whose middle is covered, the part on top.
const std::set<std::tuple<std::string, std::string, std::string>> kIntendedCovers = {
    // The near leg lies over its lower section, whose feet are fixed: either works the legs.
    {"evolys556", "bipod_foot2", "bipod_foot"},
    {"evolys762", "bipod_foot2", "bipod_foot"},
    // Its lower section does not slide out at all.
    {"hk33a2", "bipod_foot2", "bipod_foot"},
    {"hk21", "bipod_foot2", "bipod_foot"},
    // The unseen striker lies inside the slide, under the slide's wide touch zone: a finger on
    // the slide there works the slide; the striker is reached below the zone.
    {"bu9", "hammer", "cockhandle"},
    // gm6's dust cover is drawn over the front of the fixed butt stock, at the port: a finger
    // there works the cover; the stock, which only shows its hint, is reached behind it.
    {"gm6", "stock", "dustcover"},
    // Held open, gm6's swing handle stands drawn back over the middle of the fixed butt stock.
    {"gm6", "stock", "cockhandle"},
    // The catch's enlarged area is raised over the unseen one-unit stand-in of the bolt stop of
    // a rifle that never holds its bolt open, which a touch has nothing to do with; a touch
    // there is offered to the front-most invisible area first.
    {"ak4c", "boltstop", "magazinecatch_touch"},
    // The lever lies in the front end of alfaakl's cheek piece, under the piece's area, which
    // hands a touch begun over the lever's area to the lever: a finger there presses the lever.
    {"alfaakl", "stock_lever_touch", "stock_cheek_touch"},
    // asval's lower receiver draws the magazine catch over its own picture on its side, at the
    // lower's middle: a finger there presses the catch it sees.
    {"asval", "receiverlower", "magazinecatch"},
    // The ia2s' carrier is drawn over the middle of the empty-well area, which a seated magazine
    // leaves with nothing to do: a finger there is on the carrier and works the bolt.
    {"ia2", "magwell", "cockhandle"},
    // A telescopic butt slid home is drawn over the middle of the tube or body it slides on, over
    // its own area there: a finger on it is on the butt and slides it.
    {"apc556", "stock", "stock_butt_touch"},
    {"c7a2", "stock", "stock_butt_touch"},
    {"ddmk18", "stock", "stock_butt_touch"},
    {"evolys556", "stock", "stock_butt_touch"},
    {"evolys762", "stock", "stock_butt_touch"},
    {"g95ka1", "extention", "stock_butt_touch"},
    {"hk416", "extention", "stock_butt_touch"},
    {"hk416a5", "extention", "stock_butt_touch"},
    {"hk416a7", "extention", "stock_butt_touch"},
    // cm200's butt slid home is drawn over the unseen one-unit stand-in of the bolt stop the
    // rifle does not have: a finger there is on the butt it sees and slides it.
    {"cm200", "boltstop", "stock_butt_touch"},
};

// A drawn part with no listener of its own does not keep the finger from a control drawn
// beneath it, whose middle lies farther: a tap at the part's middle, where it paints, works that
// control only where the control's own box holds the point: gun, the part tapped, the control.
const std::set<std::tuple<std::string, std::string, std::string>> kWorkedFromAbove = {
    // hecate2's bolt handle rises in an arch over the rail, and its box runs down over the rail
    // to the bolt: within its box the handle answers, as a control under a stand-in must.
    {"hecate2", "mounter", "handle"},
    // Held open, the charging handle's shaft runs forward inside the upper receiver, drawn
    // beneath it as on the real gun: the handle's own drawing and box lie there.
    {"ar10por", "receiverupper", "cockhandle"},
    {"ar10sud", "receiverupper", "cockhandle"},
};

using gun_test::statusBut;

// In each pose, a tap at the middle of each touchable part reaches that part: it took the
// touch, or it showed its hint and nothing else took the touch, and then no gun status changed.
void expectMiddlesReachTheirParts(const std::string& gun, Pose pose) {
    // Each part is touched on a gun of its own, as posed: a touch that opens a cover or draws a
    // part anew does not decide what the next touch finds.
    std::vector<std::string> touchable;
    {
        Gun g(gun, pose);
        ASSERT_TRUE(g.loaded());
        if (!g.posed()) return;
        for (const auto& name : g.h().parts.names())
            if (engine::DisplayObject* o = g.part(name); o && o->onTouch && o->isVisible)
                touchable.push_back(name);
    }
    for (const std::string& name : touchable) {
        SCOPED_TRACE(name);
        Gun g(gun, pose);
        // Posed, the parts the user sees are tried: an unseen stand-in stays where it was built.
        if (pose != Pose::AsBuilt && !seen(*g.part(name))) continue;
        g.advance(500);
        // Every listener reports who was offered the touch and who took it.
        std::vector<std::pair<const engine::DisplayObject*, bool>> offered;
        std::map<const engine::DisplayObject*, std::string> names;
        for (const auto& other : g.h().parts.names()) {
            engine::DisplayObject* o = g.part(other);
            if (!o || !o->onTouch) continue;
            names[o] = other;
            o->onTouch = [o, &offered, inner = o->onTouch](const engine::TouchEvent& e) {
                bool took = inner(e);
                if (e.phase == TouchPhase::Began) offered.emplace_back(o, took);
                return took;
            };
        }
        const engine::DisplayObject* object = g.part(name);
        ASSERT_TRUE(object);
        const bool drawn = seen(*object);
        const auto before = statusBut(g.h().gunStatus);
        engine::Point p = centreOf(*object);
        const engine::DisplayObject* taker = g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        g.advance(1000.0 / 60);
        g.touches().dispatch(TouchPhase::Ended, 0, p.x, p.y);
        g.advance(500);
        // The part itself took it, or showed its hint and nothing else took the touch; an
        // unseen part that passed it on (a bolt stop a gun does not have) lets the part drawn
        // where it lies show its hint, and nothing else takes the touch either.
        auto passedOn = [&] {
            return std::any_of(offered.begin(), offered.end(),
                               [&](const auto& o) { return o.first == object && !o.second; });
        };
        bool reached = taker == object || (!taker && !offered.empty() &&
                                           (offered[0].first == object || (!drawn && passedOn())));
        if (reached) {
            if (!taker) {
                EXPECT_EQ(statusBut(g.h().gunStatus), before)
                    << "a tap on " << name << ", which only names itself, changed the gun";
            }
            continue;
        }
        std::string takerName = taker && names.count(taker) ? names[taker] : "nothing";
        auto key = std::make_tuple(gun, name, takerName);
        if (kIntendedCovers.count(key)) continue;
        // An invisible area at a drawn part's place: the user sees that part there.
        if (!drawn && taker && names.count(taker) && seen(*taker)) continue;
        ADD_FAILURE() << "the middle of " << name << " goes to " << takerName;
    }
}

// Whether the object is drawn in the shadow layer: its middle lies under the part that casts it.
bool inShadowLayer(const engine::DisplayObject& o, const host::Host& h) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (g == h.gunShadow.get()) return true;
    return false;
}

// Whether two parts are pieces of one (a bipod's spring and its legs, a stock and its butt):
// one category built them both.
bool samePart(const host::Host& h, const std::string& a, const std::string& b) {
    return h.parts.ownerOf(a) == h.parts.ownerOf(b);
}

// In each pose, a tap at the middle of each drawn part that has no listener of its own (a slide
// image worked by its touch zone, a frame, a leg section) either changes no gun status or is
// taken by a part drawn over it or by an invisible area, which works the part the user sees
// there: a part drawn beneath it never works itself from there.
void expectDrawnMiddlesWorkNoOtherPart(const std::string& gun, Pose pose) {
    std::vector<std::string> drawn;
    {
        Gun g(gun, pose);
        ASSERT_TRUE(g.loaded());
        if (!g.posed()) return;
        for (const auto& name : g.h().parts.names())
            if (engine::DisplayObject* o = g.part(name);
                o && !o->onTouch && !o->isGroup() && seen(*o) && !inShadowLayer(*o, g.h()))
                drawn.push_back(name);
    }
    for (const std::string& name : drawn) {
        SCOPED_TRACE(name);
        Gun g(gun, pose);
        g.advance(500);
        const engine::DisplayObject* object = g.part(name);
        ASSERT_TRUE(object);
        const auto before = statusBut(g.h().gunStatus);
        const engine::Point p = centreOf(*object);
        // Where the part's box is coarser than its drawing (a frame's loop, a stock round the
        // receiver), the user sees what lies beneath it at its middle.
        if (!paintsAt(*object, p)) continue;
        const engine::DisplayObject* taker = g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        g.advance(1000.0 / 60);
        g.touches().dispatch(TouchPhase::Ended, 0, p.x, p.y);
        g.advance(500);
        if (!taker || !seen(*taker) || !engine::drawnOver(*object, *taker) ||
            statusBut(g.h().gunStatus) == before)
            continue;
        std::string takerName = "something else";
        for (const auto& other : g.h().parts.names())
            if (g.part(other) == taker) takerName = other;
        if (samePart(g.h(), name, takerName)) continue;
        const auto key = std::make_tuple(gun, name, takerName);
        if (kIntendedCovers.count(key) || kWorkedFromAbove.count(key)) continue;
        ADD_FAILURE() << "a tap at the middle of " << name << " works " << takerName
                      << ", drawn beneath it";
    }
}

TEST_P(TouchReach, TheMiddleOfEveryTouchablePartReachesThatPart) {
    expectMiddlesReachTheirParts(GetParam(), Pose::AsBuilt);
    expectDrawnMiddlesWorkNoOtherPart(GetParam(), Pose::AsBuilt);
}

// The same with a part standing over another's place: a slide or bolt held open over its stop,
// a barrel group drawn back over its release.
TEST_P(TouchReach, TheMiddleOfEveryTouchablePartReachesThatPartWhereAnotherStandsOverIt) {
    for (const Pose pose : {Pose::HeldOpen, Pose::BarrelBack}) {
        SCOPED_TRACE(pose == Pose::HeldOpen ? "held open" : "barrel drawn back");
        expectMiddlesReachTheirParts(GetParam(), pose);
        expectDrawnMiddlesWorkNoOtherPart(GetParam(), pose);
    }
}

// A pistol's thumb on its hammer's place, where the hammer or the slide's rear is drawn, drawn
// back as far as the slide travels, works what is drawn there: the hammer, cocked, or the slide
// drawn back, chambering the magazine's top round; nothing drawn over that place keeps the
// finger from both.
TEST_P(TouchReach, AThumbDrawnBackFromAPistolsHammerWorksIt) {
    if (!gun_test::isPistol(GetParam())) return;
    Gun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* hammer = g.part("hammer");
    const auto* travel = host::recordOf<host::BoltTravel>(g.part("bolt"));
    if (!hammer || !travel || !host::recordOf<host::Hammer>(g.part("hammer"))) return;
    // A striker inside the slide (a "glock" trigger's) answers a touch with its hint alone.
    const auto* trigger = host::recordOf<host::TriggerGroup>(g.h().triggerGroup.get());
    if (trigger && trigger->action == "glock") return;
    g.advance(500);
    const std::string chamber = g.status("chamber").text();
    g.drag(centreOf(*hammer), travel->end_x - travel->start_x + 40, 0);
    g.advance(500);
    EXPECT_TRUE(g.status("hammer").text() == "cocked" || g.status("chamber").text() != chamber)
        << "a thumb on the hammer's place works neither the hammer nor the slide";
}

// The touchable parts the user can reach, by name.
std::map<const engine::DisplayObject*, std::string> touchableParts(Gun& g) {
    std::map<const engine::DisplayObject*, std::string> out;
    for (const auto& name : g.h().parts.names())
        if (engine::DisplayObject* o = g.part(name); o && o->onTouch && o->isShown()) out[o] = name;
    return out;
}

// How far a content point lies from the object's box, in content units.
double gapTo(const engine::DisplayObject& o, engine::Point p) {
    engine::Bounds b = o.localBounds();
    engine::Point q = o.contentToLocal(p);
    engine::Point edge =
        o.localToContent({std::clamp(q.x, b.xMin, b.xMax), std::clamp(q.y, b.yMin, b.yMax)});
    return std::hypot(edge.x - p.x, edge.y - p.y);
}

// Reports who a touch at `p` was offered to, and who took it.
struct Offers {
    explicit Offers(Gun& g) : g_(g) {
        for (const auto& [object, name] : touchableParts(g)) {
            auto* o = const_cast<engine::DisplayObject*>(object);
            o->onTouch = [this, o, inner = o->onTouch](const engine::TouchEvent& e) {
                bool took = inner(e);
                if (e.phase == TouchPhase::Began) offered.push_back(o);
                return took;
            };
        }
    }
    // The touch's taker; how far it lay from the finger and the middles of the parts offered
    // the touch are measured as the finger lands, before anything moves.
    const engine::DisplayObject* touch(engine::Point p) {
        offered.clear();
        middles.clear();
        // A part the press redraws at another size (a push safety pressed in) is measured as
        // it stood when the finger landed. The parts are looked up anew: an earlier touch may
        // have rebuilt some of them (fnmag's belt).
        std::map<const engine::DisplayObject*, double> gapBefore;
        for (const auto& [o, name] : touchableParts(g_)) gapBefore[o] = gapTo(*o, p);
        // A part the finger is on by its drawing away from its box (a grip hung from its lower)
        // is as near as that drawing's middle.
        std::map<const engine::DisplayObject*, double> drawnMiddle;
        std::vector<const engine::DisplayObject*> drawn;
        gun_test::drawnInOrder(g_.stage(), drawn, g_.h().gunShadow.get());
        for (const engine::DisplayObject* o : drawn) {
            const auto d = o->drawnForAt(o->contentToLocal(p), engine::kCoveringAlpha);
            if (!d.part) continue;
            const engine::Bounds at = o->contentTransform().apply(d.drawing);
            drawnMiddle[d.part] =
                std::hypot((at.xMin + at.xMax) / 2 - p.x, (at.yMin + at.yMax) / 2 - p.y);
        }
        const engine::DisplayObject* taker = g_.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        takerGap = !taker ? 0 : gapBefore.count(taker) ? gapBefore.at(taker) : gapTo(*taker, p);
        for (const engine::DisplayObject* o : offered) {
            engine::Point m = centreOf(*o);
            double middle = std::hypot(m.x - p.x, m.y - p.y);
            if (drawnMiddle.count(o)) middle = std::min(middle, drawnMiddle.at(o));
            middles.push_back(middle);
        }
        g_.touches().dispatch(TouchPhase::Cancelled, 0, p.x, p.y);
        g_.advance(500);
        return taker;
    }
    // The part took the touch, or showed its hint and nothing else took it.
    bool reached(const engine::DisplayObject* taker, const engine::DisplayObject* part) const {
        return taker == part || (!taker && !offered.empty() && offered[0] == part);
    }
    // Nothing took the touch at `p`, but a part under the finger whose middle lies within `gap`
    // of it passed it on: it names itself there.
    bool namedNearer(const engine::DisplayObject* taker, double gap) const {
        if (taker) return false;
        for (double m : middles)
            if (m <= gap + 1e-6) return true;
        return false;
    }
    std::vector<const engine::DisplayObject*> offered;
    std::vector<double> middles;
    double takerGap = 0;

  private:
    Gun& g_;
};

// Every point of a part's grown touch area goes to the part, unless another part lies as near
// (or under the finger), a part under the finger nearer by its middle names itself, or the part
// itself passes the touch on; where a drawing in front of the part hides the point, the part
// never takes it.
TEST_P(TouchReach, TheGrownAreaOfEveryActionPartReachesThePart) {
    // The gun as built, built again where the touches drew a part anew (a belt taken out and
    // laid in again is a new image): a part is only ever touched while it is on the gun.
    std::unique_ptr<Gun> g;
    std::unique_ptr<Offers> offers;
    std::map<const engine::DisplayObject*, std::string> parts;
    auto build = [&] {
        offers.reset();
        g = std::make_unique<Gun>(GetParam());
        parts = touchableParts(*g);
        offers = std::make_unique<Offers>(*g);
    };
    build();
    ASSERT_TRUE(g->loaded());
    std::vector<std::string> names;
    for (const auto& [part, name] : parts) names.push_back(name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (!parts.count(g->part(name))) build();
        const engine::DisplayObject* part = g->part(name);
        ASSERT_TRUE(parts.count(part));
        constexpr int kSteps = 6;
        for (int k = 0; k < (kSteps + 1) * (kSteps + 1) && g->part(name) == part; ++k) {
            // Just inside the grown area's edges, where rounding cannot put a point outside;
            // measured anew each time, as a press may have drawn the part at another scale (a
            // push safety pressed in).
            engine::Bounds area = engine::touchArea(*part);
            area = {area.xMin + 0.01, area.yMin + 0.01, area.xMax - 0.01, area.yMax - 0.01};
            const engine::Bounds box = part->localBounds();
            engine::Point q{area.xMin + area.width() * (k / (kSteps + 1)) / kSteps,
                            area.yMin + area.height() * (k % (kSteps + 1)) / kSteps};
            if (box.contains(q)) continue;
            engine::Point p = part->localToContent(q);
            const double gap = gapTo(*part, p);
            const bool drawnOver = drawnOverAt(g->stage(), *part, p);
            const engine::DisplayObject* taker = offers->touch(p);
            // A drawing in front of the part hides it there: the area stops short of it.
            if (drawnOver) {
                EXPECT_NE(taker, part) << "at " << p.x << ", " << p.y << ", under a drawing";
                continue;
            }
            if (offers->reached(taker, part)) continue;
            // It passed the touch on.
            if (std::find(offers->offered.begin(), offers->offered.end(), part) !=
                offers->offered.end())
                continue;
            std::string takerName = parts.count(taker) ? parts.at(taker) : "something else";
            if (taker && offers->takerGap <= gap + 1e-6) continue;
            if (offers->namedNearer(taker, gap)) continue;
            ADD_FAILURE() << "at " << p.x << ", " << p.y << ", " << gap
                          << " from the part, the touch goes to "
                          << (taker ? takerName : "nothing");
        }
    }
}

// Points beside a part, out from the middle of each edge of its box by `most` content units or
// as far as its grown touch area reaches, with their distance from the edge; none on a side
// where the part is as big as a finger.
std::vector<std::pair<engine::Point, double>> pointsBeside(const engine::DisplayObject& part,
                                                           double most) {
    const engine::Bounds box = part.localBounds();
    const engine::Bounds area = engine::touchArea(part);
    const engine::Point middle{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    const std::pair<engine::Point, engine::Point> sides[] = {
        {{box.xMin, middle.y}, {area.xMin, middle.y}},
        {{box.xMax, middle.y}, {area.xMax, middle.y}},
        {{middle.x, box.yMin}, {middle.x, area.yMin}},
        {{middle.x, box.yMax}, {middle.x, area.yMax}}};
    std::vector<std::pair<engine::Point, double>> out;
    for (const auto& [from, to] : sides) {
        engine::Point edge = part.localToContent(from), end = part.localToContent(to);
        double reach = std::hypot(end.x - edge.x, end.y - edge.y);
        if (reach < 2) continue;
        double d = std::min(most, reach - 1);
        out.push_back(
            {{edge.x + (end.x - edge.x) * d / reach, edge.y + (end.y - edge.y) * d / reach}, d});
    }
    return out;
}

// A finger 20 units beyond the edge of a small part (a trigger, a catch's strip, a thin
// selector bar) works that part unless another part lies as near or a drawing in front of it
// hides that point. The trigger, the catch and the selector each answer from one side at least
// that is not hidden.
// Controls whose every side lies under a drawing in front of them or beside another control
// the gun puts there, which takes the finger as near, so they answer on their own box alone:
// gun, control.
const std::set<std::pair<std::string, std::string>> kAnsweredOnTheirBoxAlone = {
    // The safety sits at the rear of the bolt shroud, behind the bolt handle: the handle's knob
    // and the shroud (the cocker) take the finger ahead, below and above it, and the stock's
    // comb is drawn over its rear.
    {"ax50elr", "selector"},
    // The trigger hangs in the guard the receivers draw close about it, the grip safety just
    // below it taking the finger there.
    {"bm12", "trigger"},
    // The trigger hangs in the guard the lower receiver draws close about it, and the selector
    // by it takes the finger on the side the guard leaves open.
    {"hk33a2", "trigger"},
    // The trigger hangs just behind the magazine catch on the side of the well closed round the
    // magazine, which takes the finger ahead of it and below; the bolt handle's knob and the
    // selector take it above and behind.
    {"iwidan", "trigger"},
    // The push safety lies just ahead of and above the selector and takes the finger there; the
    // butt and the grip are drawn over its rear and its underside.
    {"cbjms", "selector"},
    // The safety lever stands just above and ahead of the trigger, which takes the finger
    // behind it; the receiver, the bolt and the butt are drawn over its other sides.
    {"cm200", "selector"},
    // The safety sits on the lower's tail just behind the trigger's guard, the web the skeleton
    // stock drops behind the guard standing close behind it: the bolt handle's knob and the
    // shroud take the finger above and ahead of it, and the trigger below it.
    {"hm1500tc", "selector"},
};

TEST_P(TouchReach, ATouchJustBeyondASmallActionPartReachesIt) {
    std::vector<std::string> names;
    {
        Gun g(GetParam());
        ASSERT_TRUE(g.loaded());
        for (const auto& [part, name] : touchableParts(g)) names.push_back(name);
    }
    static const std::set<std::string> kMustAnswer = {"trigger", "magazinecatch", "selector"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::size_t sides = 0, drawnOver = 0;
        int reached = 0;
        std::string takers;
        // A gun at rest for each touch: one beside a part may work it or another (a grip that
        // folds the gun) and move the rest.
        for (std::size_t side = 0; side == 0 || side < sides; ++side) {
            Gun g(GetParam());
            auto parts = touchableParts(g);
            Offers offers(g);
            const engine::DisplayObject* part = g.part(name);
            auto nameOf = [&](const engine::DisplayObject* o) -> std::string {
                return parts.count(o) ? parts.at(o) : o ? "something else" : "nothing";
            };
            auto beside = pointsBeside(*part, 20);
            sides = beside.size();
            if (beside.empty()) break;
            const auto& [p, d] = beside[side];
            const bool hidden = drawnOverAt(g.stage(), *part, p);
            const engine::DisplayObject* taker = offers.touch(p);
            takers += " " + nameOf(taker);
            // A drawing in front of the part there hides it: its area stops short of it.
            if (hidden) {
                ++drawnOver;
                EXPECT_NE(taker, part) << d << " beyond the edge, under a drawing";
                continue;
            }
            // The part lies under another's box there, drawn in front of it (a selector by the
            // bolt handle's knob): that part is as near the finger.
            if (taker && taker != part && engine::drawnOver(*taker, *part) &&
                taker->localBounds().contains(taker->contentToLocal(p)))
                ++drawnOver;
            // The part took it, or its own invisible touch area did.
            if (offers.reached(taker, part) || nameOf(taker) == name + "_touch") {
                ++reached;
                continue;
            }
            // It passed the touch on.
            if (std::find(offers.offered.begin(), offers.offered.end(), part) !=
                offers.offered.end())
                continue;
            if (taker && offers.takerGap <= d + 1e-6) continue;  // a part as near took it
            if (offers.namedNearer(taker, d)) continue;
            ADD_FAILURE() << d << " beyond the edge at " << p.x << ", " << p.y
                          << " the touch goes to " << nameOf(taker);
        }
        if (sides > drawnOver && kMustAnswer.count(name) &&
            !kAnsweredOnTheirBoxAlone.count({GetParam(), name})) {
            EXPECT_GT(reached, 0) << "no side of the " << name
                                  << " answers a finger beside it; the touches went to" << takers;
        }
    }
}

// Where an object's drawings may lie, in its own coordinates: its box, its picture as posed and
// the pieces drawn beneath it, or the picture a touch area carries.
engine::Bounds drawingExtent(const engine::DisplayObject& o) {
    engine::Bounds out = o.localBounds();
    if (const auto* image = dynamic_cast<const engine::Image*>(&o)) {
        const engine::Transform posed = image->posing();
        out.add(posed.apply(out));
        for (const auto* piece :
             {&image->underlay(), &image->backing(), &image->riser(), &image->hanging()})
            if (*piece) out.add(posed.apply((*piece)->box));
    } else if (const auto* rect = dynamic_cast<const engine::Rect*>(&o); rect && rect->picture()) {
        out.add(rect->picture()->box);
    }
    return out;
}

// Where each touchable part is drawn away from its touch area (a grip drawn along the gun,
// laid on its frame or hung from the lower it is moulded with, a stock run on to its receiver),
// with nothing but pieces of that part drawn over it there: the point of that drawing nearest
// its middle, by part name.
std::map<std::string, engine::Point> drawnAwayMiddles(Gun& g) {
    const auto parts = touchableParts(g);
    std::map<const engine::DisplayObject*, std::string> named;
    for (const auto& name : g.h().parts.names()) named[g.part(name)] = name;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(g.stage(), drawn, g.h().gunShadow.get());
    std::map<std::string, std::vector<engine::Point>> found;
    constexpr int kSteps = 60;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const engine::DisplayObject& o = *drawn[i];
        double a = o.alpha;
        for (const engine::Group* up = o.parent(); up; up = up->parent()) a *= up->alpha;
        if (a <= 0) continue;
        // Looked for over the content area, as a finger finds it.
        const engine::Bounds extent = o.contentTransform().apply(drawingExtent(o));
        for (int k = 0; k < (kSteps + 1) * (kSteps + 1); ++k) {
            const engine::Point p{extent.xMin + extent.width() * (k % (kSteps + 1)) / kSteps,
                                  extent.yMin + extent.height() * (k / (kSteps + 1)) / kSteps};
            const auto d = o.drawnForAt(o.contentToLocal(p), engine::kCoveringAlpha / a);
            if (!d.part || !parts.count(d.part)) continue;
            // Within a touch area (its own, or a neighbour's grown over it) the areas decide.
            if (std::any_of(parts.begin(), parts.end(), [&](const auto& part) {
                    return engine::touchArea(*part.first).contains(part.first->contentToLocal(p));
                }))
                continue;
            // Nor where a drawing in front stands for anything else there (a stock's butt drawn
            // over the stock): the finger finds a part by its drawing only where it is seen.
            const auto forAnother = [&](const engine::DisplayObject& front) {
                double fa = front.alpha;
                for (const engine::Group* up = front.parent(); up; up = up->parent())
                    fa *= up->alpha;
                if (fa <= 0) return false;
                const auto f =
                    front.drawnForAt(front.contentToLocal(p), engine::kCoveringAlpha / fa);
                return f.part != d.part;
            };
            if (std::any_of(drawn.begin() + i + 1, drawn.end(), [&](const auto* front) {
                    return front->blendMode == engine::BlendMode::Normal && paintsAt(*front, p) &&
                           (forAnother(*front) ||
                            !(named.count(front) &&
                              samePart(g.h(), named.at(front), parts.at(d.part))));
                }))
                continue;
            found[parts.at(d.part)].push_back(p);
        }
    }
    std::map<std::string, engine::Point> out;
    for (const auto& [name, points] : found) {
        engine::Point mean{0, 0};
        for (const engine::Point p : points) mean = {mean.x + p.x, mean.y + p.y};
        mean = {mean.x / points.size(), mean.y / points.size()};
        out[name] = *std::min_element(points.begin(), points.end(), [&](auto p, auto q) {
            return std::hypot(p.x - mean.x, p.y - mean.y) < std::hypot(q.x - mean.x, q.y - mean.y);
        });
    }
    return out;
}

// What a tap did on a gun of its own: whether it reached the part (the part took it, or was
// offered it first and nothing took it), the gun status with the finger down and once lifted,
// and the hint shown (the first part offered the touch that names itself).
struct Tap {
    bool reached = false;
    std::string taker;
    std::map<std::string, std::string> down, after;
    std::string hint;
    std::string hintBy;  // the part offered the touch when the hint was shown
};

// The gun status as a tap leaves it, as text, for telling two apart.
std::map<std::string, std::string> statusText(const host::GunStatus& status) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : statusBut(status)) out[key] = value.toJson().dump();
    return out;
}

// A tap on `part` of `gun`, at `at` or at the middle of its touch area, as `tap <part>` does,
// the gun first posed by `pose` where one is given.
Tap tapOn(const std::string& gun, const std::string& part, std::optional<engine::Point> at,
          const std::function<bool(Gun&)>& pose = {}) {
    Gun g(gun);
    if (pose) pose(g);
    g.advance(500);
    Tap out;
    const auto parts = touchableParts(g);
    const engine::DisplayObject* object = g.part(part);
    std::vector<const engine::DisplayObject*> offered;
    for (const auto& [o, name] : parts) {
        auto* touched = const_cast<engine::DisplayObject*>(o);
        touched->onTouch = [touched, &offered, inner = o->onTouch](const engine::TouchEvent& e) {
            if (e.phase == TouchPhase::Began) offered.push_back(touched);
            return inner(e);
        };
    }
    g.h().gunStatus.subscribe("touch reach test",
                              [&](const std::string& key, const host::Value& v) {
                                  if (key == "hint" && out.hint.empty()) {
                                      out.hint = v.text();
                                      out.hintBy = offered.empty() ? "" : parts.at(offered.back());
                                  }
                              });
    const engine::Point p = at.value_or(centreOf(*object));
    const engine::DisplayObject* taker = g.touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
    g.advance(1000.0 / 60);
    out.down = statusText(g.h().gunStatus);
    g.touches().dispatch(TouchPhase::Ended, 0, p.x, p.y);
    g.advance(500);
    out.after = statusText(g.h().gunStatus);
    out.reached = taker == object || (!taker && !offered.empty() && offered[0] == object);
    out.taker = parts.count(taker) ? parts.at(taker) : taker ? "something else" : "nothing";
    g.h().gunStatus.unsubscribe("touch reach test");
    return out;
}

// The drawing shows the hint the area shows for the part; a hint a part beside it showed, whose
// box holds the area's middle but not the drawing (a fixed stock naming itself over its butt's
// area), is that part's, not the drawing's.
void expectSameHint(const Tap& onDrawing, const Tap& onArea, const std::string& part) {
    if (onArea.hintBy == part || onArea.hint.empty()) {
        EXPECT_EQ(onDrawing.hint, onArea.hint);
    } else if (!onDrawing.hint.empty()) {
        EXPECT_EQ(onDrawing.hint, onArea.hint) << "shown by " << onDrawing.hintBy;
    }
}

// A finger on a part's drawing where the stand-ins draw it away from its touch area works the
// part as a tap on its touch area does: the grip safety squeezed, a folding grip turned, the
// part named where it only names itself.
// The gun as `pose` puts it (as built where none is given): a tap on each part's drawing away
// from its touch area works the part as a tap on the area does.
void expectDrawingsAwayWorkAsTheirAreas(const std::string& gun,
                                        const std::function<bool(Gun&)>& pose = {}) {
    std::map<std::string, engine::Point> middles;
    {
        Gun g(gun);
        ASSERT_TRUE(g.loaded());
        if (pose && !pose(g)) return;
        g.advance(500);
        middles = drawnAwayMiddles(g);
    }
    for (const auto& [name, at] : middles) {
        SCOPED_TRACE(name + " drawn at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        const Tap onArea = tapOn(gun, name, std::nullopt, pose);
        // A touch area laid under another part's middle on purpose is reached elsewhere.
        if (!onArea.reached) continue;
        const Tap onDrawing = tapOn(gun, name, at, pose);
        EXPECT_TRUE(onDrawing.reached) << "the tap goes to " << onDrawing.taker;
        EXPECT_EQ(onDrawing.down, onArea.down);
        EXPECT_EQ(onDrawing.after, onArea.after);
        expectSameHint(onDrawing, onArea, name);
    }
}

TEST_P(TouchReach, ATapOnAPartsDrawingAwayFromItsTouchAreaWorksItAsTheAreaDoes) {
    expectDrawingsAwayWorkAsTheirAreas(GetParam());
}

// Fits the gun's accessories one to a slot, in its catalogue's order, as the poses sheet does;
// false for a gun without any.
bool fitEverySlot(Gun& g) {
    host::Host& h = g.h();
    const auto items = h.data.alternatives(h.activeGunID, "accessory");
    for (int n = 1; n <= h.init.enableAccessoryNum && size_t(n) <= items.size(); ++n)
        h.custom.fitAccessory(n, items[size_t(n) - 1]->parts_id);
    h.utools.resettleStandIns();
    return !items.empty();
}

// The same with an accessory in every slot: a light or laser on a rail or a block drawn away
// from where the layout lays it (a rail raised onto its hand guard, a pistol's block laid on its
// frame's dust cover) is worked where it is drawn, and the parts drawn away beside it still are.
TEST_P(TouchReach, ATapOnAPartsDrawingAwayFromItsTouchAreaWorksItWithEverySlotFitted) {
    expectDrawingsAwayWorkAsTheirAreas(GetParam(), fitEverySlot);
}

// The magazine dropped by its catch, none moving any more; false where it stays in.
bool magazineOut(Gun& g) {
    host::GunMechanism& m = g.h().actions.mechanism;
    m.releaseMagazine();
    for (int frame = 0; frame < 600 && m.magazineMoving(); ++frame) g.advance(1000.0 / 60);
    return !g.status("isMagazineInserted").isTrue() && !m.magazineMoving();
}

// The same with the magazine out: the empty well's touch area, laid where the magazine stood
// seated, robs no part drawn there of its finger (a trigger drawn ahead of its box over a
// magazine drawn back inside its grip).
TEST_P(TouchReach, ATapOnAPartsDrawingAwayFromItsTouchAreaWorksItWithTheMagazineOut) {
    expectDrawingsAwayWorkAsTheirAreas(GetParam(), magazineOut);
}

// A folding stock folded along the receiver is drawn far from its touch area, which stays where
// the open stock stands: a finger on the folded stock's drawing unfolds it, as one on the area
// does, and is not taken by the hand guard or receiver the stock is drawn over.
TEST_P(TouchReach, AFingerOnAFoldedStocksDrawingUnfoldsIt) {
    Gun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const host::PartRecord* stock = host::findRecord(g.part("stock"));
    const engine::DisplayObject* area = g.part("stock_touch");
    if (!stock || !stock->type || !host::stockFolds(*stock->type) || !area) return;
    const engine::Point middle = centreOf(*area);
    g.touches().dispatch(TouchPhase::Began, 0, middle.x, middle.y);
    g.touches().dispatch(TouchPhase::Ended, 0, middle.x, middle.y);
    g.advance(2000);
    ASSERT_TRUE(g.status("isStockFolded").isTrue());
    const auto middles = drawnAwayMiddles(g);
    // Folded to the gun's far side, the stock is hidden behind the receiver: nothing to touch.
    if (!middles.count("stock_touch")) return;
    const engine::Point at = middles.at("stock_touch");
    SCOPED_TRACE("folded stock drawn at " + std::to_string(at.x) + ", " + std::to_string(at.y));
    g.touches().dispatch(TouchPhase::Began, 0, at.x, at.y);
    g.touches().dispatch(TouchPhase::Ended, 0, at.x, at.y);
    g.advance(2000);
    EXPECT_FALSE(g.status("isStockFolded").isTrue());
}

// The drawings the stand-ins draw away from their parts' touch areas are found: a rifle's grip
// moved along the gun, one hung from its lower, a bullpup's drawn by its stock.
TEST(TouchReachDrawnAway, GripsDrawnAwayFromTheirTouchAreasAreFound) {
    for (const char* gun : {"hm1500", "acr", "auga1", "famasg2"}) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_TRUE(drawnAwayMiddles(g).count("grip"));
    }
}

// A pistol's trigger drawn hanging from its frame into the guard's opening, below the box the
// layout gives it, is found by its drawing there; so is one drawn hanging from the underside of
// the receiver its box stands up inside.
TEST(TouchReachDrawnAway, TriggersDrawnBelowTheirBoxesAreFound) {
    for (const char* gun : {"czp10f", "cz75sp01", "cbjms"}) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto middles = drawnAwayMiddles(g);
        EXPECT_TRUE(middles.count("trigger"));
    }
}

// A magazine catch drawn on its frame away from the touch area the layout lays for it (up on
// the grip behind the trigger, at the butt's heel) is found by its drawing there.
TEST(TouchReachDrawnAway, CatchesDrawnOnTheirFramesAreFound) {
    for (const char* gun : {"detonicscm", "aps", "backup380"}) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_TRUE(drawnAwayMiddles(g).count("magazinecatch"));
    }
}

// A side-folding stock folded along the side the gun is seen from is found by its drawing.
TEST(TouchReachDrawnAway, FoldedStocksAlongTheSeenSideAreFound) {
    for (const char* gun : {"an94", "aks74u", "g36"}) {
        SCOPED_TRACE(gun);
        Gun g(gun);
        ASSERT_TRUE(g.loaded());
        const engine::Point middle = centreOf(*g.part("stock_touch"));
        g.touches().dispatch(TouchPhase::Began, 0, middle.x, middle.y);
        g.touches().dispatch(TouchPhase::Ended, 0, middle.x, middle.y);
        g.advance(2000);
        ASSERT_TRUE(g.status("isStockFolded").isTrue());
        EXPECT_TRUE(drawnAwayMiddles(g).count("stock_touch"));
    }
}

// The poses that draw a piece of the stock away from its touch area: the butt drawn out, the
// cheek piece raised, a monopod let down (each by a drag on its area along its way), a stock
// folded by a tap; the status key that tells the piece stands out.
struct PieceOut {
    const char* area;
    double dx, dy;
    const char* outKey;
};
constexpr PieceOut kPiecesOut[] = {
    {"stock_butt_touch", 200, 0, "buttOut"},       {"stock_cheek_touch", 0, -200, "cheekOut"},
    {"stock_monopod_touch", 0, 200, "monopodOut"}, {"stock_monopod2_touch", 0, 200, "monopod2Out"},
    {"stock_touch", 0, 0, "isStockFolded"},
};

bool standsOut(Gun& g, const PieceOut& out) {
    const host::Value& v = g.status(out.outKey);
    return v.isNumber() ? v.number() != 0 : v.isTrue();
}

// Stands the piece out as a finger on its area does; whether it stands out.
bool standOut(Gun& g, const PieceOut& out) {
    const engine::DisplayObject* area = g.part(out.area);
    if (!area || !area->onTouch || !area->isShown()) return false;
    const engine::Point middle = centreOf(*area);
    if (out.dx == 0 && out.dy == 0) {
        g.touches().dispatch(TouchPhase::Began, 0, middle.x, middle.y);
        g.touches().dispatch(TouchPhase::Ended, 0, middle.x, middle.y);
    } else {
        g.drag(middle, out.dx, out.dy);
    }
    g.advance(2000);
    return standsOut(g, out);
}

// Where a pose draws the piece away from its area, with nothing else drawn over it there.
std::optional<engine::Point> drawnOutAt(const std::string& gun, const PieceOut& out) {
    Gun g(gun);
    if (!g.loaded() || !standOut(g, out)) return std::nullopt;
    const auto middles = drawnAwayMiddles(g);
    if (!middles.count(out.area)) return std::nullopt;
    return middles.at(out.area);
}

// Run out of its area (the butt drawn out, the cheek piece raised, the monopod let down, the
// stock folded), a piece of the stock is drawn away from the touch area: a finger on its drawing
// works it as one on the area does.
TEST_P(TouchReach, AFingerOnAStockPieceDrawnOutWorksItAsItsAreaDoes) {
    for (const PieceOut& out : kPiecesOut) {
        const auto at = drawnOutAt(GetParam(), out);
        if (!at) continue;
        SCOPED_TRACE(std::string(out.area) + " drawn at " + std::to_string(at->x) + ", " +
                     std::to_string(at->y));
        const auto pose = [&](Gun& g) { return standOut(g, out); };
        const Tap onArea = tapOn(GetParam(), out.area, std::nullopt, pose);
        if (!onArea.reached) continue;
        const Tap onDrawing = tapOn(GetParam(), out.area, at, pose);
        EXPECT_TRUE(onDrawing.reached) << "the tap goes to " << onDrawing.taker;
        EXPECT_EQ(onDrawing.down, onArea.down);
        EXPECT_EQ(onDrawing.after, onArea.after);
        expectSameHint(onDrawing, onArea, out.area);
    }
}

// The pieces run out of their areas are found by their drawings (a galil's folded stock by
// what reaches past the receiver it lies behind), and a finger on the drawing takes the piece
// along: dragged back the way it came, or tapped where a tap ran it out, it goes home.
TEST(TouchReachDrawnAway, StockPiecesDrawnOutAreFoundAndTakenHome) {
    const std::pair<const char*, const char*> cases[] = {
        {"ak12", "stock_butt_touch"},  {"awm", "stock_cheek_touch"},
        {"aw", "stock_monopod_touch"}, {"dsr1", "stock_monopod2_touch"},
        {"galilar", "stock_touch"},    {"galilam", "stock_touch"},
        {"galilsr", "stock_touch"},
    };
    for (const auto& [gun, area] : cases) {
        SCOPED_TRACE(std::string(gun) + " " + area);
        const std::string named = area;
        const PieceOut& out = *std::find_if(std::begin(kPiecesOut), std::end(kPiecesOut),
                                            [&](const PieceOut& p) { return p.area == named; });
        const auto at = drawnOutAt(gun, out);
        ASSERT_TRUE(at);
        Gun g(gun);
        ASSERT_TRUE(standOut(g, out));
        g.drag(*at, -out.dx, -out.dy);
        g.advance(2000);
        EXPECT_FALSE(standsOut(g, out));
    }
}

// An accessory on a bottom rail drawn raised onto its hand guard is drawn moved with the rail,
// away from the box its slot places it in: a finger on its drawing, past its box, works it as a
// finger on its box does (a light switched on, a foregrip's status turned).
TEST(TouchReachDrawnAway, AnAccessoryHungFromARaisedRailIsFoundByItsDrawing) {
    const struct {
        const char* gun;
        const char* item;
    } cases[] = {{"br18", "accessory03"}, {"br18", "accessory08"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.item);
        Gun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.h().custom.fitAccessory(1, std::string(c.item));
        g.h().utools.resettleStandIns();
        auto* image = dynamic_cast<engine::Image*>(g.part("accessory1"));
        ASSERT_TRUE(image);
        ASSERT_TRUE(image->pose()) << "the accessory is drawn in its box";
        // The point of its own drawing farthest outside its box, where nothing is drawn over it
        // and no other part's touch area reaches (those areas decide where they lie).
        const engine::Bounds area = image->localBounds();
        std::vector<const engine::DisplayObject*> others;
        for (const auto& name : g.h().parts.names())
            if (const auto* o = g.part(name); o && o != image && o->onTouch && o->isShown())
                others.push_back(o);
        const engine::Bounds extent = image->contentTransform().apply(drawingExtent(*image));
        std::optional<engine::Point> at;
        double farthest = 0;
        for (double y = extent.yMin; y <= extent.yMax; y += 0.5)
            for (double x = extent.xMin; x <= extent.xMax; x += 0.5) {
                const engine::Point p{x, y};
                const engine::Point q = image->contentToLocal(p);
                if (area.contains(q) ||
                    image->drawnForAt(q, engine::kCoveringAlpha).part != image ||
                    drawnOverAt(g.stage(), *image, p) ||
                    std::any_of(others.begin(), others.end(), [&](const auto* o) {
                        return engine::touchArea(*o).contains(o->contentToLocal(p));
                    }))
                    continue;
                const double past = std::max({area.yMin - q.y, q.y - area.yMax, 0.0});
                if (past > farthest) farthest = past, at = p;
            }
        ASSERT_TRUE(at) << "its drawing lies within its box";
        const auto before = g.status("accessory1_on");
        const engine::DisplayObject* taker =
            g.touches().dispatch(TouchPhase::Began, 0, at->x, at->y);
        g.advance(1000.0 / 60);
        g.touches().dispatch(TouchPhase::Ended, 0, at->x, at->y);
        g.advance(500);
        EXPECT_EQ(taker, image);
        EXPECT_NE(g.status("accessory1_on").isTrue(), before.isTrue());
    }
}

// In the range the gun is drawn small; its trigger still answers a finger beside it where no
// other part lies as near.
TEST_P(TouchReach, TheRangeGunsTriggerAnswersAFingerBesideIt) {
    app::ShellOptions options;
    app::AppShell shell(options);
    ASSERT_TRUE(shell.openGun(GetParam()));
    shell.showRange();
    shell.frame(1000.0 / 60);
    ASSERT_EQ(shell.scene()->name(), "range");
    host::Host& h = *shell.session().host();
    engine::DisplayObject* trigger = h.parts.get("trigger");
    if (!trigger || !trigger->isShown() || !trigger->onTouch) GTEST_SKIP() << "no trigger";
    int reached = 0, covered = 0, sides = 0;
    std::string takers;
    for (const auto& [p, d] : pointsBeside(*trigger, 20)) {
        ++sides;
        auto& touches = shell.stage().touches();
        // A drawing in front of the trigger there (its guard) hides it: its area stops short.
        if (drawnOverAt(shell.stage().root(), *trigger, p)) {
            ++covered;
            continue;
        }
        const engine::DisplayObject* taker = touches.dispatch(TouchPhase::Began, 0, p.x, p.y);
        if (taker == trigger) ++reached;
        // A part as near the finger took it (a bullpup's bolt handle over its trigger).
        else if (taker && gapTo(*taker, p) <= d + 1e-6)
            ++covered;
        std::string takerName = taker ? "something else" : "nothing";
        for (const auto& name : h.parts.names())
            if (h.parts.get(name) == taker) takerName = name;
        takers += " " + takerName;
        touches.dispatch(TouchPhase::Cancelled, 0, p.x, p.y);
        shell.frame(500);
    }
    if (covered < sides) {
        EXPECT_GT(reached, 0) << "the touches went to" << takers;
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

// The cylinder latches of the revolvers are worked by the revolvers' own mechanism, the catch
// of a feed cover by its gun's, and the loading zone of a tube magazine by its gun's.
bool sharedCatch(Gun& g) {
    const host::PartRecord* rec = host::findRecord(g.part("magazinecatch"));
    return rec && !rec->as<host::CylinderLatch>() && rec->type != std::string("feedcover_push") &&
           !g.part("magtube");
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

}  // namespace touch_reach_test
