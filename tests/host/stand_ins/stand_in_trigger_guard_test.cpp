// A trigger hangs in a guard: below and ahead of where every gun's drawn trigger hangs, at rest
// and drawn back to the end of its pull, some other drawn part of the gun (its guard, the frame
// the guard is drawn with, or the guard drawn round a bare trigger) stands near, so that the
// finger's loop is drawn round it, clear of the trigger.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "host/actions/stock/params.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/records_bolt_action.hpp"
#include "host/stand_ins/frame_parts.hpp"
#include "host/stand_ins/grip_hang.hpp"
#include "host/stand_ins/guard_room.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/trigger_guard.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace stand_in_trigger_guard_test {

namespace {

// How far from the trigger's drawing a guard may stand and still read as round it: its bar
// below (or a quarter further than the trigger's box is tall, where that is more: the guard is
// sized to the trigger's swing), and its bow ahead, where the finger goes in.
constexpr double kGuardBelow = 60;
constexpr double kGuardAhead = 160;

// Drawings that may be a guard: pictures (a pistol's frame drawn with its grip among them), but
// for a placeholder's, the trigger's own and the magazine's ahead of it with the rounds it holds
// (it leaves the gun with them).
bool mayBeGuard(const engine::DisplayObject& o, const host::Host& h) {
    if (!dynamic_cast<const engine::Image*>(&o) || host::isPlaceholderBox(o.width(), o.height()))
        return false;
    for (const char* name : {"trigger", "magazine"})
        if (h.parts.get(name) == &o) return false;
    for (const engine::Group* p = o.parent(); p && h.magazineGroup; p = p->parent())
        if (p == h.magazineGroup.get()) return false;
    return true;
}

// Where the trigger stands on the content area: its box, carried with its drawing where a rule
// shifts that away from it (hung from the underside of the part above it, below the box).
engine::Bounds drawnAt(const engine::DisplayObject& trigger) {
    const auto* image = dynamic_cast<const engine::Image*>(&trigger);
    const engine::Transform shifted = image ? image->heldShifting() : engine::Transform{};
    return (trigger.contentTransform() * shifted).apply(trigger.localBounds());
}

// The gun's trigger where it is drawn as a stand-in: none where no trigger is shown, or only a
// placeholder's box.
const engine::DisplayObject* drawnTrigger(gun_test::BuiltGun& g) {
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!trigger || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return nullptr;
    return trigger;
}

// Whether working the gun takes the part's drawing away from the trigger: a stock's piece that
// travels (a butt run out). It is no guard, and a guard drawn beneath it is not seen.
bool travelsAway(const engine::DisplayObject& o) {
    const host::PartRecord* rec = host::findRecord(&o);
    return rec && rec->as<host::StockPieceTravel>();
}

// The drawings that may stand round the trigger, each with the parts that travel away from it
// drawn over it, which hide it where they paint.
struct GuardSeen {
    host::PaintedPart guard;
    std::vector<host::PaintedPart> over;
};

// Whether, going `dx`, `dy` a unit at a time from `from`, one of `guards` paints within `reach`
// where it is seen.
bool guardFound(engine::Point from, double dx, double dy, double reach,
                const std::vector<GuardSeen>& guards) {
    for (double run = 1; run <= reach; run += 1) {
        const engine::Point at{from.x + dx * run, from.y + dy * run};
        for (const GuardSeen& g : guards)
            if (g.guard.paints(at) && std::none_of(g.over.begin(), g.over.end(),
                                                   [&](const auto& o) { return o.paints(at); }))
                return true;
    }
    return false;
}

// Whether the gun draws a part that carries the grip and closes the guard in front of the whole
// hand (a bullpup's lower): that guard's bar stands at the grip's foot, as far below the trigger
// as the grip hangs.
bool guardsTheWholeHand(host::Host& h) {
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        const host::PartRecord* rec = o ? host::findRecord(o) : nullptr;
        if (!rec || !rec->category || name != *rec->category) continue;
        const host::StandInLook look = h.utools.standInLookFor(
            h.activeGunID, *rec->category, rec->parts_id, "", o->width(), o->height());
        if (look.carriedGrip && host::guardsWholeHand(look.shape)) return true;
    }
    return false;
}

// What is missing round the trigger as it stands now: "" where a drawn guard stands below
// and ahead of it, seen there (or no trigger is drawn: a gun fired from its lever or button): a
// part that working the gun takes away from the trigger stands round it as no guard, nor does
// what it hides (a trigger seen through the side of a sliding butt). Drawn back,
// the trigger's face stands `drawnBack` further from the guard's bow than it does at rest.
// `onlyGuard`, where given, is the one drawing looked at. A guard closed in front of the whole
// hand may stand as far below the trigger as the grip hangs.
std::string missingRoundTrigger(host::Host& h, double drawnBack = 0,
                                const engine::DisplayObject* onlyGuard = nullptr,
                                bool hiddenCounts = false) {
    const engine::DisplayObject* trigger = h.parts.get("trigger");
    if (!trigger || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return "";
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*h.gunGlobal, drawn, h.gunShadow.get());
    // Front to back, so that each drawing has the travelling parts over it gathered already.
    std::vector<GuardSeen> guards;
    std::vector<host::PaintedPart> travelling;
    for (auto o = drawn.rbegin(); o != drawn.rend(); ++o) {
        if (!mayBeGuard(**o, h)) continue;
        if (travelsAway(**o))
            travelling.emplace_back(**o);
        else if (!onlyGuard || *o == onlyGuard)
            guards.push_back({host::PaintedPart(**o),
                              hiddenCounts ? std::vector<host::PaintedPart>{} : travelling});
    }
    // From the trigger's drawing at the middle of where it is drawn: the finger's side is ahead
    // (towards the muzzle, which points left) and below.
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = drawnAt(*trigger);
    const double midX = (box.xMin + box.xMax) / 2, midY = (box.yMin + box.yMax) / 2;
    const double below =
        std::max({kGuardBelow, box.height() * 1.25,
                  guardsTheWholeHand(h) ? host::carriedGripReach(trigger->height()) : 0.0});
    std::optional<engine::Point> bottom, front;
    for (double y = midY; y <= box.yMax; y += 0.5)
        if (own.paints({midX, y})) bottom = engine::Point{midX, y};
    for (double x = midX; x >= box.xMin; x -= 0.5)
        if (own.paints({x, midY})) front = engine::Point{x, midY};
    std::string missing;
    if (!(bottom && guardFound(*bottom, 0, 1, below, guards)))
        missing += "nothing drawn below the trigger; ";
    if (!(front && guardFound(*front, -1, 0, kGuardAhead + drawnBack, guards)))
        missing += "nothing drawn ahead of the trigger; ";
    return missing;
}

// Draws the trigger back to the end of its pull, as a finger holding it there does.
void pullTriggerHome(host::Host& h) {
    const auto* t = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    if (!t) return;
    if (const auto slide = host::TriggerSlide::of(host::findRecord(h.triggerGroup.get()), *t))
        host::slideTrigger(h, slide->end);
    else
        host::placeTrigger(h, host::TriggerTravel(*t).rear);
}

// What the trigger hangs from, as the gun draws it at rest: the first drawing in front of it that
// paints at its top's middle, and that drawing's underside where most of the trigger's width meets
// it, from the top's row down (down the middle alone, a leg of the part's own loop may run on past
// the trigger's foot, and at the box's edge the part's rounded corner may end short). None where
// nothing drawn in front of the trigger paints at its top, or no trigger is drawn.
struct HungFrom {
    const engine::DisplayObject* object = nullptr;
    host::PaintedPart part;
    double underside = 0;
};
// The first part drawn in front of the trigger that paints at the middle of its drawn box at the
// row `rowOf` picks from the trigger's own drawing and that box, and that part's underside where
// most of the trigger's width meets it, read down from the row.
template <class RowOf>
std::optional<HungFrom> partOverTheTrigger(gun_test::BuiltGun& g, RowOf&& rowOf) {
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!trigger || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return std::nullopt;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    const auto self = std::find(drawn.begin(), drawn.end(), trigger);
    if (self == drawn.end()) return std::nullopt;
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = drawnAt(*trigger);
    const std::optional<double> row = rowOf(own, box);
    if (!row) return std::nullopt;
    const double midX = (box.xMin + box.xMax) / 2;
    std::optional<host::PaintedPart> part;
    const engine::DisplayObject* object = nullptr;
    for (auto o = self + 1; !part && o != drawn.end(); ++o)
        if (mayBeGuard(**o, g.host()) && host::PaintedPart(**o).paints({midX, *row}))
            part.emplace(*(object = *o));
    if (!part) return std::nullopt;
    std::vector<double> undersides;
    for (double x = box.xMin + 0.5; x < box.xMax; x += 1) {
        if (!part->paints({x, *row})) continue;
        double y = *row;
        while (y <= box.yMax && part->paints({x, y})) y += 0.5;
        undersides.push_back(y);
    }
    if (undersides.empty()) return std::nullopt;
    std::nth_element(undersides.begin(), undersides.begin() + long(undersides.size() / 2),
                     undersides.end());
    return HungFrom{object, *part, undersides[undersides.size() / 2]};
}

std::optional<HungFrom> whatTheTriggerHangsFrom(gun_test::BuiltGun& g) {
    return partOverTheTrigger(g, [](const host::PaintedPart& own, const engine::Bounds& box) {
        const double midX = (box.xMin + box.xMax) / 2;
        std::optional<double> top;
        for (double y = box.yMin; !top && y <= box.yMax; y += 0.5)
            if (own.paints({midX, y})) top = y;
        return top;
    });
}

// Where the trigger paints at least half opaque and the guard drawn on `carrier` paints too,
// below `from` (content units) alone: above it, the trigger's root and its top rising as it is
// pulled stand in what it hangs from.
int pointsWhereGuardCoversTrigger(const engine::DisplayObject& trigger,
                                  const engine::Image& carrier,
                                  double from = -std::numeric_limits<double>::infinity()) {
    const auto& backing = carrier.backing();
    if (!backing || !backing->texture) return 0;
    const host::PaintedPart own(trigger, false);
    const engine::Bounds box = drawnAt(trigger);
    int covered = 0;
    for (double y = std::max(box.yMin, std::floor(from) + 1); y <= box.yMax; y += 0.5)
        for (double x = box.xMin; x <= box.xMax; x += 0.5) {
            if (!own.paints({x, y})) continue;
            const engine::Point l = carrier.contentToLocal({x, y});
            const engine::Bounds& b = backing->box;
            const double u = (l.x - b.xMin) / b.width(), v = (l.y - b.yMin) / b.height();
            if (u >= 0 && u < 1 && v >= 0 && v < 1 &&
                gun_test::textureAlpha(*backing->texture, {}, u, v) >= 0.5)
                ++covered;
        }
    return covered;
}

constexpr int kLoopShare = 4;

// An opening that drawings other than the trigger close all round: how many points (a unit
// apart) it runs over, where it stands, whether the trigger's drawing stands in it, over how
// many of its points the magazine (or a round it holds) is drawn, and whether a point beside it
// is the drawing of the part looked for (`beside`).
struct Opening {
    int size = 0;
    engine::Bounds box;
    bool holdsTrigger = false;
    int underMagazine = 0;
    bool besidePart = false;
};

// The openings closed all round within `area`: runs of unpainted points that no such run joins
// to the area's edge, each counted once. The opening a guard stands round the trigger in is one.
std::vector<Opening> enclosedOpenings(gun_test::BuiltGun& g, const engine::Bounds& area,
                                      const engine::DisplayObject* beside = nullptr) {
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    // Where each paints, what is drawn beneath it too: a guard drawn on a part above the trigger
    // reaches down past the part's box.
    std::vector<host::PaintedPart> parts;
    for (const engine::DisplayObject* o : drawn) {
        if (!mayBeGuard(*o, g.host())) continue;
        host::PaintedPart p(*o);
        const engine::Bounds b = p.paintsWithin();
        if (b.xMax >= area.xMin && b.xMin <= area.xMax && b.yMax >= area.yMin &&
            b.yMin <= area.yMax)
            parts.push_back(std::move(p));
    }
    std::optional<host::PaintedPart> trigger;
    if (const engine::DisplayObject* t = g.part("trigger"); t && t->isShown())
        trigger.emplace(*t, false);
    std::vector<host::PaintedPart> magazine;
    for (const engine::DisplayObject* o : drawn)
        for (const engine::Group* p = o->parent(); p; p = p->parent())
            if (p == g.host().magazineGroup.get() && o->isShown()) {
                magazine.emplace_back(*o);
                break;
            }
    std::optional<host::PaintedPart> besideDrawn;
    if (beside) besideDrawn.emplace(*beside);
    const int cols = int(area.width()) + 1, rows = int(area.height()) + 1;
    const auto at = [&](int cell) {
        return engine::Point{area.xMin + cell % cols, area.yMin + cell / cols};
    };
    std::vector<int> cell(size_t(cols) * rows, 0);  // 1 painted, 2 reached from the edge
    for (int i = 0; i < cols * rows; ++i)
        cell[size_t(i)] =
            std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.paints(at(i)); });
    // Flood the unpainted points from the edge, then each closed run left over from its first.
    std::vector<int> stack;
    const auto flood = [&](int from, int mark) {
        Opening o;
        stack.push_back(from);
        cell[size_t(from)] = mark;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++o.size;
            o.box.add(at(i));
            o.holdsTrigger = o.holdsTrigger || (trigger && trigger->paints(at(i)));
            if (std::any_of(magazine.begin(), magazine.end(),
                            [&](const auto& m) { return m.paints(at(i)); }))
                ++o.underMagazine;
            const int r = i / cols, c = i % cols;
            for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                const int nr = r + dr, nc = c + dc;
                if (nr < 0 || nr >= rows || nc < 0 || nc >= cols) continue;
                const int next = nr * cols + nc;
                if (besideDrawn && cell[size_t(next)] == 1 && besideDrawn->paints(at(next)))
                    o.besidePart = true;
                if (cell[size_t(next)] != 0) continue;
                cell[size_t(next)] = mark;
                stack.push_back(next);
            }
        }
        return o;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if ((r == 0 || c == 0 || r == rows - 1 || c == cols - 1) &&
                cell[size_t(r) * cols + c] == 0)
                flood(r * cols + c, 2);
    std::vector<Opening> out;
    for (int i = 0; i < cols * rows; ++i)
        if (cell[size_t(i)] == 0) out.push_back(flood(i, 3));
    return out;
}

// The loops among `openings`: a pin's hole, a slot or a sliver left between two parts is far
// smaller than a loop's opening, which counts from a quarter of the largest's size.
int loopsAmong(const std::vector<Opening>& openings) {
    int largest = 0;
    for (const Opening& o : openings) largest = std::max(largest, o.size);
    return int(std::count_if(openings.begin(), openings.end(),
                             [&](const Opening& o) { return o.size * kLoopShare >= largest; }));
}

// How far a trigger's top may stand below the drawing above it and still hang from it, in its
// box's heights: a curved top leaning away from the part's edge, a shadow's line under it.
constexpr double kHangsFromShare = 0.15;

// Guns whose trigger's top still stands clear below what is drawn above it: none now.
const std::set<std::string> kNotYetHungFromAbove = {};

// How far the trigger's top stands below what the gun draws above it, at the column where it
// stands closest (the trigger's own join left out: a stub from the guard's leg holds nothing up);
// none where nothing is drawn above it within twice its height, or no trigger is drawn.
std::optional<double> gapAboveTheTrigger(gun_test::BuiltGun& g) {
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!trigger || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return std::nullopt;
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = drawnAt(*trigger);
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    std::vector<host::PaintedPart> above;
    for (const engine::DisplayObject* o : drawn)
        if (mayBeGuard(*o, g.host())) above.emplace_back(*o);
    const auto paintedAbove = [&](engine::Point p) {
        return std::any_of(above.begin(), above.end(), [&](const auto& a) { return a.paints(p); });
    };
    // Along the trigger's top alone: lower down a curved blade something drawn across it (a
    // revolver's transfer bar) is no part it hangs from.
    std::vector<std::pair<double, double>> tops;  // each column's top
    double highest = box.yMax;
    for (double x = box.xMin + 0.5; x < box.xMax; x += 1)
        for (double y = box.yMin; y <= box.yMax; y += 0.5)
            if (own.paints({x, y})) {
                tops.emplace_back(x, y);
                highest = std::min(highest, y);
                break;
            }
    std::optional<double> closest;
    for (const auto& [x, top] : tops) {
        if (top > highest + 1) continue;
        for (double y = top; y >= top - 2 * box.height(); y -= 0.5)
            if (paintedAbove({x, y})) {
                closest = std::min(closest.value_or(top - y), top - y);
                break;
            }
    }
    return closest;
}

}  // namespace

class TriggerInGuard : public testing::TestWithParam<std::string> {};

// Known faults: guns whose guard is drawn round the trigger but hidden in part under a stock
// piece that runs out: none now.
const std::set<std::string> kGuardHiddenUnderAPiece = {};

// Guns where a small opening still closes beside the trigger's loop: none now.
const std::set<std::string> kEmptyLoopStillClosed = {};

TEST_P(TriggerInGuard, GuardStandsBelowAndAheadOfTheTrigger) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(missingRoundTrigger(g.host(), 0, nullptr, kGuardHiddenUnderAPiece.count(GetParam())),
              "");
}

// The guard is sized to the trigger's swing: drawn back to the end of its pull, the trigger
// still hangs inside it.
TEST_P(TriggerInGuard, GuardStaysRoundTheTriggerAtFullPull) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* trigger = g.part("trigger");
    const double restFront = trigger ? drawnAt(*trigger).xMin : 0;
    pullTriggerHome(g.host());
    const double drawnBack = trigger ? std::max(0.0, drawnAt(*trigger).xMin - restFront) : 0;
    EXPECT_EQ(missingRoundTrigger(g.host(), drawnBack), "");
}

// A guard drawn round a bare trigger stands clear of it over the whole pull: the trigger is
// seen whole, at rest and drawn back, below what it hangs from where that is the guard's own
// drawing (a lug let down from a guard part's bar).
TEST_P(TriggerInGuard, DrawnGuardClearsTheTriggersSwing) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::Image* carrier = g.host().utools.drawnTriggerGuard();
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!carrier || !trigger) return;
    const std::optional<HungFrom> hung = whatTheTriggerHangsFrom(g);
    const double from = hung && hung->object == carrier ? hung->underside
                                                        : -std::numeric_limits<double>::infinity();
    EXPECT_EQ(pointsWhereGuardCoversTrigger(*trigger, *carrier, from), 0) << "at rest";
    pullTriggerHome(g.host());
    EXPECT_EQ(pointsWhereGuardCoversTrigger(*trigger, *carrier, from), 0) << "at full pull";
}

// A guard drawn round a bare trigger stays with it: folded as the user folds it, each folding
// stock of the catalogue takes none of it away. Something drawn still stands round the trigger
// at rest and at full pull, and the drawn guard on its own stands round it; and the trigger hangs
// where it did with the stock unfolded, never hung on down from the stock laid along the gun over
// its top (a folding stock lying low beside the lower).
TEST_P(TriggerInGuard, AFoldedStockLeavesTheGuardRoundTheTrigger) {
    std::vector<std::string> stocks;
    {
        // The catalogue's records live as long as the gun that read them.
        gun_test::BuiltGun catalogue(GetParam());
        for (const auto* item : catalogue.alternatives("stock")) stocks.push_back(item->parts_id);
    }
    bool folds = false;
    // Each in a gun of its own, its trigger at rest.
    for (const std::string& id : stocks) {
        SCOPED_TRACE(id);
        gun_test::GunInHand g(GetParam());
        ASSERT_TRUE(g.loaded());
        g.h().custom.fit("stock", id);
        const host::PartRecord* stock = host::findRecord(g.part("stock"));
        if (!stock || !stock->type || !host::stockFolds(*stock->type) || !g.part("stock_touch"))
            continue;
        folds = true;
        const engine::DisplayObject* trigger = g.part("trigger");
        const std::optional<engine::Bounds> unfolded =
            trigger ? std::optional(drawnAt(*trigger)) : std::nullopt;
        g.tap("stock_touch");
        g.wait(2000);
        ASSERT_TRUE(g.status("isStockFolded").isTrue());
        host::Host& h = g.h();
        const engine::Image* carrier = h.utools.drawnTriggerGuard();
        if (carrier) {
            EXPECT_EQ(missingRoundTrigger(h, 0, carrier), "") << "the drawn guard alone";
        }
        EXPECT_EQ(missingRoundTrigger(h), "") << "folded, at rest";
        trigger = g.part("trigger");
        if (unfolded && trigger) {
            EXPECT_NEAR(drawnAt(*trigger).yMin, unfolded->yMin, 0.5) << "the trigger moved";
        }
        const double restFront = trigger ? drawnAt(*trigger).xMin : 0;
        pullTriggerHome(h);
        const double drawnBack = trigger ? std::max(0.0, drawnAt(*trigger).xMin - restFront) : 0;
        EXPECT_EQ(missingRoundTrigger(h, drawnBack), "") << "folded, at full pull";
    }
    if (!folds) GTEST_SKIP() << "no folding stock";
}

// One guard round the trigger: a guard is drawn on a part only where that part's own drawing
// does not stand round the trigger at rest. A part whose own guard the pull takes the trigger
// out of, or which stands elsewhere along it than the trigger hangs, has that guard drawn deeper
// and round the trigger instead of a second loop below it, and one whose guard cannot reach the
// trigger from its box (a guard part of its own, a lower receiver the trigger hangs below) is
// drawn without it.
TEST_P(TriggerInGuard, AGuardIsDrawnOnlyOnAPartWithNoneOfItsOwn) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::Image* drawnOn = g.host().utools.drawnTriggerGuard();
    if (!drawnOn) return;
    for (const std::string& name : g.host().parts.names())
        if (auto* carrier = dynamic_cast<engine::Image*>(g.host().parts.get(name));
            carrier == drawnOn)
            carrier->setBacking(std::nullopt);
    if (missingRoundTrigger(g.host(), 0, drawnOn) != "") return;
    // The part still draws something below and ahead of the trigger (a magazine well's walls
    // the trigger hangs over): only a loop closed round the trigger would be a guard of its own.
    const engine::Bounds swing = drawnAt(*g.part("trigger"));
    const double tall = swing.height();
    const engine::Bounds about{swing.xMin - kGuardAhead, swing.yMin - tall,
                               swing.xMax + kGuardAhead, swing.yMax + std::max(kGuardBelow, tall)};
    for (const Opening& o : enclosedOpenings(g, about))
        EXPECT_FALSE(o.holdsTrigger)
            << "a guard drawn round the one the part draws, " << o.box.xMin << "," << o.box.yMin
            << " to " << o.box.xMax << "," << o.box.yMax;
}

// Where a guard is drawn, it is the only loop there: about it and as far again above it (where
// the part it hangs from would draw a loop of its own), the gun's drawings close one opening,
// the one the trigger hangs in, never a second loop beside, under or over it (a grip and the
// back strap standing apart behind it, closed over by the lower above them).
TEST_P(TriggerInGuard, ADrawnGuardIsTheOnlyLoopRoundTheTrigger) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::Image* carrier = g.host().utools.drawnTriggerGuard();
    const auto& drawn = g.host().utools.drawnTriggerGuardBox();
    if (!carrier || !carrier->backing() || !drawn) return;
    // The guard's own box, not what else the part has drawn beneath it with the guard.
    engine::Bounds guard = carrier->contentTransform().apply(*drawn);
    guard.yMin -= guard.height();
    EXPECT_LE(loopsAmong(enclosedOpenings(g, guard)), 1) << "a second loop beside the drawn guard";
}

// One guard round the trigger on every gun, drawn or its own: about the trigger's swing (ahead of
// it where the finger goes in, below it and above it where the part it hangs from would draw a
// loop of its own), at rest and drawn back, one loop holds the trigger, and no loop beside it
// stands empty (a lower's own guard ahead of the one the trigger hangs in, a guard part's loop
// under a housing it does not hang from).
TEST_P(TriggerInGuard, OneLoopHoldsTheTriggerAndNoneStandsEmptyBesideIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* trigger = drawnTrigger(g);
    if (!trigger) return;
    // The swing's reach is the trigger's box at rest and drawn back: its pull runs between them.
    const engine::Bounds rest = drawnAt(*trigger);
    const auto check = [&](const engine::Bounds& swing) {
        const double tall = swing.height();
        // Down as far as a grip hangs below the trigger: a guard round the whole hand closes at
        // the grip's foot, and one standing empty there beside a trigger held elsewhere (in a
        // window of the part over it) is a second loop.
        const double below =
            std::max({kGuardBelow, tall, host::carriedGripReach(trigger->height())});
        const engine::Bounds about{swing.xMin - kGuardAhead, swing.yMin - tall,
                                   swing.xMax + kGuardAhead, swing.yMax + below};
        const std::vector<Opening> openings = enclosedOpenings(g, about);
        // A sliver left between the trigger and a part beside it is no loop of its own.
        int largest = 0;
        for (const Opening& o : openings)
            if (o.holdsTrigger) largest = std::max(largest, o.size);
        ASSERT_GT(largest, 0) << "no loop round the trigger";
        // The window a magazine stands in (its well seen through a stock, the box it rises
        // into) is the magazine's: filled with it, it is no loop beside the trigger's. Nor is a
        // slot narrower either way than half the trigger is wide: no finger goes in.
        // And an opening standing behind the hand, wholly behind the grip's box or further back
        // than the grip is wide (a skeleton stock's frame round its thumbhole, a folding frame's
        // struts run on over the grip to the receiver), is the stock's.
        const double finger = drawnAt(*trigger).width() / 2;
        const engine::DisplayObject* grip = g.part("grip");
        const auto behindTheHand = [&](const Opening& o) {
            if (!grip || !grip->isShown() || host::isPlaceholderBox(grip->width(), grip->height()))
                return false;
            const engine::Bounds hand = grip->contentBounds();
            return o.box.xMin >= hand.xMax || ((o.box.xMin + o.box.xMax) / 2 > hand.xMax &&
                                               o.box.xMax - hand.xMax > hand.width());
        };
        const auto loop = [&](const Opening& o) {
            return o.size * kLoopShare >= largest &&
                   (o.holdsTrigger || (o.underMagazine * 2 < o.size && o.box.width() >= finger &&
                                       o.box.height() >= finger && !behindTheHand(o)));
        };
        EXPECT_EQ(std::count_if(openings.begin(), openings.end(),
                                [&](const Opening& o) { return o.holdsTrigger && loop(o); }),
                  1)
            << "the trigger across two loops";
        for (const Opening& o : openings)
            if (!o.holdsTrigger && loop(o) && !kEmptyLoopStillClosed.count(GetParam()))
                ADD_FAILURE() << "an empty loop beside the trigger's, " << o.box.xMin << ","
                              << o.box.yMin << " to " << o.box.xMax << "," << o.box.yMax;
    };
    engine::Group& group = *g.host().triggerGroup;
    const double restRotation = group.rotation, restX = group.x;
    engine::Bounds swing = rest;
    pullTriggerHome(g.host());
    swing.add(drawnAt(*trigger));
    group.rotation = restRotation;
    group.x = restX;
    check(swing);
}

// How far below the grip's drawn top an opening over it may reach, in content units.
constexpr double kSliverOverTheGrip = 2;

// Behind the trigger's loop, the grip meets what stands ahead of and above it (the guard's rear
// leg, the lower, the receiver's rear and the stock's front): no sliver of background is left
// closed between them, however narrow (a slot over the grip's front between the leg, the lower
// and a control on it, a notch under a receiver's rounded rear against the stock, a notch
// between the grip's front and the lower's top a step deeper than the grip's root, a point
// pinched between the grip's back and the grip safety on it), a second opening no finger goes
// in beside the loop; at rest and with the bolt held open, which the grip is laid anew for.
std::vector<std::string> sliversBesideTheGrip(gun_test::BuiltGun& g) {
    const engine::DisplayObject* trigger = g.part("trigger");
    const engine::DisplayObject* grip = g.part("grip");
    if (!trigger || !grip || !trigger->isShown() || !grip->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()) ||
        host::isPlaceholderBox(grip->width(), grip->height()))
        return {};
    const engine::Bounds swing = drawnAt(*trigger);
    const double tall = swing.height();
    const engine::Bounds about{swing.xMin - kGuardAhead, swing.yMin - tall,
                               swing.xMax + kGuardAhead, swing.yMax + std::max(kGuardBelow, tall)};
    // Over the grip's top, behind the trigger's swing: below it the grip's front and the guard's
    // rear leg may stand apart down to the leg's foot, an opening the guard's bar closes, and
    // ahead of the swing stands the loop.
    const auto gripAt = host::paintedBounds(*grip, g.host().engine.assets);
    if (!gripAt) return {"the grip paints nothing"};
    // Lower down, beside the grip's front or back, a slot no finger goes in (narrower than half
    // the trigger is wide) is a sliver too: the guard's rear leg and the grip's front standing
    // a unit apart, closed over by the lower and under by the leg's foot.
    const double finger = swing.width() / 2;
    std::vector<std::string> slivers;
    for (const Opening& o : enclosedOpenings(g, about, grip))
        if (o.besidePart && !o.holdsTrigger && o.underMagazine == 0 &&
            (o.box.yMax <= gripAt->yMin + kSliverOverTheGrip || o.box.width() < finger) &&
            o.box.xMin >= swing.xMax)
            slivers.push_back(std::to_string(o.box.xMin) + "," + std::to_string(o.box.yMin) +
                              " to " + std::to_string(o.box.xMax) + "," +
                              std::to_string(o.box.yMax));
    return slivers;
}

// With the gun's own grip and with each grip its catalogue offers, built in.
TEST_P(TriggerInGuard, NoSliverIsClosedBesideTheGrip) {
    gun_test::BuiltGun rest(GetParam());
    ASSERT_TRUE(rest.loaded());
    gun_test::BuiltGun held(GetParam(), {{"isBoltstopEnabled", host::Value(true)}});
    ASSERT_TRUE(held.loaded());
    std::vector<std::string> slivers;
    using Pose = std::pair<gun_test::BuiltGun*, std::string>;
    for (const auto& [g, pose] : {Pose{&rest, "at rest"}, Pose{&held, "held open"}})
        for (const std::string& at : sliversBesideTheGrip(*g)) slivers.push_back(pose + ", " + at);
    for (const auto* item : rest.alternatives("grip")) {
        gun_test::BuiltGun fitted(GetParam(), gun_test::FittedParts{{{"grip", item->parts_id}}});
        ASSERT_TRUE(fitted.loaded()) << item->parts_id;
        for (const std::string& at : sliversBesideTheGrip(fitted))
            slivers.push_back(item->parts_id + " fitted, " + at);
    }
    for (const std::string& at : slivers)
        ADD_FAILURE() << "a sliver closed beside the grip, " << at;
}

// How tall and wide (content units) an opening behind the grip is at least to be a slot: a row of
// points pinched where the grip's slanting back meets a flat top behind it (a grip safety's) is
// a sliver, looked for beside the trigger above, and found or not by where the points fall.
constexpr double kSlotAtLeast = 2;

// Behind the grip, its back and a drawing standing behind it (a monopod's leg hung under the
// stock) wall in no slot of background with the part above: a real grip and leg stand clear
// of each other. Looked for beside the grip's rear half and as far again behind it, down its box.
std::vector<std::string> slotsBehindTheGrip(gun_test::BuiltGun& g) {
    const engine::DisplayObject* grip = g.part("grip");
    if (!grip || !grip->isShown() || host::isPlaceholderBox(grip->width(), grip->height()))
        return {};
    const auto gripAt = host::paintedBounds(*grip, g.host().engine.assets);
    if (!gripAt) return {"the grip paints nothing"};
    const double mid = (gripAt->xMin + gripAt->xMax) / 2;
    const engine::Bounds behind{mid, gripAt->yMin, gripAt->xMax + gripAt->width(), gripAt->yMax};
    std::vector<std::string> slots;
    for (const Opening& o : enclosedOpenings(g, behind, grip))
        if (o.besidePart && !o.holdsTrigger && o.underMagazine == 0 &&
            o.box.width() >= kSlotAtLeast && o.box.height() >= kSlotAtLeast)
            slots.push_back(std::to_string(o.box.xMin) + "," + std::to_string(o.box.yMin) + " to " +
                            std::to_string(o.box.xMax) + "," + std::to_string(o.box.yMax));
    return slots;
}

// With the gun's own grip and with each grip its catalogue offers, built in.
TEST_P(TriggerInGuard, NoSlotIsWalledInBehindTheGrip) {
    gun_test::BuiltGun rest(GetParam());
    ASSERT_TRUE(rest.loaded());
    for (const std::string& at : slotsBehindTheGrip(rest))
        ADD_FAILURE() << "a slot walled in behind the grip, " << at;
    for (const auto* item : rest.alternatives("grip")) {
        gun_test::BuiltGun fitted(GetParam(), gun_test::FittedParts{{{"grip", item->parts_id}}});
        ASSERT_TRUE(fitted.loaded()) << item->parts_id;
        for (const std::string& at : slotsBehindTheGrip(fitted))
            ADD_FAILURE() << item->parts_id << " fitted: a slot walled in behind the grip, " << at;
    }
}

// How far into a drawing round a sliver the piece filling it may lap, in content units: its
// edge's blur, and no more.
constexpr double kFillLaps = 1;

// A sliver closed over the grip's top is filled beneath the grip's drawing, not by the grip drawn
// up over what stands round it: the points that fill paints above the grip's own top lie in the
// background between the drawings there, or on their edges, never inside one (a receiver's rear
// corner hidden under the grip's finish), at rest and with the bolt held open.
TEST_P(TriggerInGuard, AFillOverTheGripsTopCoversNoDrawingRoundIt) {
    gun_test::BuiltGun rest(GetParam());
    ASSERT_TRUE(rest.loaded());
    gun_test::BuiltGun held(GetParam(), {{"isBoltstopEnabled", host::Value(true)}});
    ASSERT_TRUE(held.loaded());
    using Pose = std::pair<gun_test::BuiltGun*, std::string>;
    for (const auto& [g, pose] : {Pose{&rest, "at rest"}, Pose{&held, "held open"}}) {
        const engine::DisplayObject* grip = g->part("grip");
        if (!grip || !grip->isShown() || host::isPlaceholderBox(grip->width(), grip->height()))
            continue;
        // The grip's drawing with the piece beneath it alone: its join and what hangs from it
        // are set aside while it is measured (a drawing is read where it is asked, so they are
        // given back once it has been).
        auto* image = const_cast<engine::Image*>(dynamic_cast<const engine::Image*>(grip));
        if (!image || !image->backing()) continue;
        struct SetAside {
            engine::Image& image;
            const std::optional<engine::Image::Underlay> joinedBy, hung;
            explicit SetAside(engine::Image& i)
                : image(i), joinedBy(i.underlay()), hung(i.hanging()) {
                image.setUnderlay(std::nullopt);
                image.setHanging(std::nullopt);
            }
            ~SetAside() {
                image.setUnderlay(joinedBy);
                image.setHanging(hung);
            }
        } const aside(*image);
        const host::PaintedPart own(*grip, false), whole(*grip);
        // The grip's own top: the first row its drawing paints on.
        const engine::Bounds within = whole.paintsWithin();
        std::optional<double> ownTop;
        for (double y = std::floor(within.yMin); y <= within.yMax && !ownTop; y += 0.5)
            for (double x = std::floor(within.xMin); x <= within.xMax && !ownTop; x += 0.5)
                if (own.paints({x, y})) ownTop = y;
        if (!ownTop) continue;
        std::vector<const engine::DisplayObject*> drawn;
        gun_test::drawnInOrder(*g->host().gunGlobal, drawn, g->host().gunShadow.get());
        std::vector<host::PaintedPart> others;
        for (const engine::DisplayObject* o : drawn)
            if (o != grip && mayBeGuard(*o, g->host())) others.emplace_back(*o);
        const auto other = [&](engine::Point p) {
            return std::any_of(others.begin(), others.end(),
                               [&](const host::PaintedPart& o) { return o.paints(p); });
        };
        int inside = 0;
        std::string first;
        for (double y = std::floor(within.yMin); y < *ownTop; y += 0.5)
            for (double x = std::floor(within.xMin); x <= within.xMax; x += 0.5) {
                const engine::Point p{x, y};
                if (own.paints(p) || !whole.paints(p) || !other(p)) continue;
                bool nearBackground = false;
                for (double dy = -kFillLaps; dy <= kFillLaps && !nearBackground; dy += 0.5)
                    for (double dx = -kFillLaps; dx <= kFillLaps && !nearBackground; dx += 0.5)
                        nearBackground = !own.paints({x + dx, y + dy}) && !other({x + dx, y + dy});
                if (!nearBackground && inside++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(inside, 0) << pose << ": the fill over the grip's top covers a drawing round it"
                             << ", first at " << first;
    }
}

// What is drawn in the opening of the guard drawn round the trigger, ahead of its face: "" where
// the opening runs up the face to the guard's top (or no guard is drawn round a trigger seen).
std::string drawnInTheGuardsOpening(gun_test::BuiltGun& g) {
    const engine::Image* carrier = g.host().utools.drawnTriggerGuard();
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!carrier || !trigger || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return "";
    // What is drawn beneath the trigger, and over it.
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    std::vector<host::PaintedPart> beneath, over;
    bool past = false;
    for (const engine::DisplayObject* o : drawn) {
        past = past || o == trigger;
        if (o != trigger && o != carrier && mayBeGuard(*o, g.host()))
            (past ? over : beneath).emplace_back(*o);
    }
    const auto paintedBy = [](const std::vector<host::PaintedPart>& parts, engine::Point p) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const host::PaintedPart& part) { return part.paints(p); });
    };
    // The trigger's face halfway down it, where it is seen, not inside a part drawn over it.
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = trigger->contentBounds();
    const double midX = (box.xMin + box.xMax) / 2, midY = (box.yMin + box.yMax) / 2;
    std::optional<double> face;
    for (double x = midX; x >= box.xMin; x -= 0.5)
        if (own.paints({x, midY})) face = x;
    if (!face || paintedBy(over, {*face, midY})) return "";
    // Up the column just ahead of it to the guard's top, or to the trigger's where the trigger
    // hangs below the guard's top from another part: where the guard's drawing stands above, no
    // more of what is drawn beneath shows there than the background does (a transfer bar behind
    // the trigger's edge).
    const host::PaintedPart guard(*carrier);
    const double x = *face - 1;
    int open = 0, filled = 0;
    for (double y = midY; y >= box.yMin - box.height(); y -= 0.5) {
        if (guard.paints({x, y}))
            return filled <= open ? ""
                                  : "a part drawn in the guard's opening ahead of the trigger, " +
                                        std::to_string(x) + "," + std::to_string(box.yMin) +
                                        " to " + std::to_string(midY);
        if (y >= box.yMin) ++(paintedBy(beneath, {x, y}) ? filled : open);
    }
    return "";
}

// The finger's room runs up the trigger's face to the top of the guard drawn round it: ahead of
// the trigger, from halfway down it up to where the guard's drawing stands above it, no other
// part is drawn (a stock laid from behind the magazine over the grip, its body standing down
// into the guard's opening, only the foot of the loop left open below it), with every stock the
// catalogue offers fitted.
TEST_P(TriggerInGuard, TheDrawnGuardsOpeningRunsUpToItsTop) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(drawnInTheGuardsOpening(g), "");
    for (const auto* item : g.alternatives("stock")) {
        g.host().custom.fit("stock", item->parts_id);
        EXPECT_EQ(drawnInTheGuardsOpening(g), "") << "with " << item->parts_id;
    }
}

// The loop round the trigger is a finger's room, not a hoop reaching forward over the magazine:
// where the finger goes in ahead of the trigger, no magazine is drawn, with every trigger guard
// the catalogue offers fitted (a long guard whose box the layout stands over the well).
TEST_P(TriggerInGuard, LoopRoundTheTriggerStandsClearOfTheMagazine) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto loopClearOfTheMagazine = [&] {
        const engine::DisplayObject* trigger = g.part("trigger");
        const engine::DisplayObject* magazine = g.part("magazine");
        if (!trigger || !magazine || !trigger->isShown() || !magazine->isShown() ||
            host::isPlaceholderBox(trigger->width(), trigger->height()))
            return;
        const engine::Bounds swing = drawnAt(*trigger);
        const double tall = swing.height();
        const engine::Bounds about{swing.xMin - kGuardAhead, swing.yMin - tall,
                                   swing.xMax + kGuardAhead,
                                   swing.yMax + std::max(kGuardBelow, tall)};
        const host::PaintedPart drawn(*magazine, false);
        for (const Opening& o : enclosedOpenings(g, about)) {
            if (!o.holdsTrigger) continue;
            // Ahead of the trigger's face, down its height: where the finger lies in the loop.
            int over = 0;
            for (double y = std::max(o.box.yMin, swing.yMin); y <= std::min(o.box.yMax, swing.yMax);
                 y += 1)
                for (double x = o.box.xMin; x < swing.xMin; x += 1)
                    if (drawn.paints({x, y})) ++over;
            EXPECT_EQ(over, 0) << "the loop's opening, " << o.box.xMin << "," << o.box.yMin
                               << " to " << o.box.xMax << "," << o.box.yMax
                               << ", runs over the magazine";
        }
    };
    // A guard part fitted in the guard's place: its loop, where one is drawn, lies behind the
    // magazine, not across it.
    const auto guardPartClearOfTheMagazine = [&](const std::string& label) {
        const engine::DisplayObject* guard = g.part("triggerguard");
        const engine::DisplayObject* magazine = g.part("magazine");
        if (!guard || !magazine || !guard->isShown() || !magazine->isShown()) return;
        const host::PaintedPart loop(*guard, false), drawn(*magazine, false);
        const engine::Bounds b = loop.paintsWithin();
        int across = 0;
        for (double y = b.yMin; y <= b.yMax; y += 1)
            for (double x = b.xMin; x <= b.xMax; x += 1)
                if (loop.paints({x, y}) && drawn.paints({x, y})) ++across;
        EXPECT_EQ(across, 0) << "the " << label << " guard part is drawn across the magazine";
    };
    loopClearOfTheMagazine();
    guardPartClearOfTheMagazine("default");
    for (const auto* item : g.alternatives("triggerguard")) {
        g.host().custom.fit("triggerguard", item->parts_id);
        SCOPED_TRACE("with " + item->parts_id);
        loopClearOfTheMagazine();
        guardPartClearOfTheMagazine(item->parts_id);
    }
}

// A guard part drawn at the trigger stands round it: where its drawing crosses the trigger's
// foot, at rest and drawn back, it paints below the foot too (its bar under it), never only
// above it, the trigger hanging down out of its loop across its bar.
TEST_P(TriggerInGuard, NoGuardPartsBarCrossesTheTrigger) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* trigger = g.part("trigger");
    const engine::DisplayObject* guard = g.part("triggerguard");
    if (!trigger || !guard || !trigger->isShown() || !guard->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()) ||
        host::isPlaceholderBox(guard->width(), guard->height()))
        return;
    const auto check = [&](const char* pose) {
        const host::PaintedPart own(*trigger, false), part(*guard, false);
        const engine::Bounds box = drawnAt(*trigger);
        std::optional<engine::Point> foot;
        for (double y = box.yMin; y <= box.yMax; y += 0.5)
            for (double x = box.xMin; x <= box.xMax; x += 0.5)
                if (own.paints({x, y})) foot = engine::Point{x, y};
        if (!foot) return;
        const engine::Bounds reach = guard->contentBounds();
        bool above = false, below = false;
        for (double y = reach.yMin; y <= reach.yMax; y += 0.5)
            if (part.paints({foot->x, y})) (y < foot->y ? above : below) = true;
        EXPECT_FALSE(above && !below) << "the trigger hangs across the guard part's bar, " << pose;
    };
    check("at rest");
    pullTriggerHome(g.host());
    check("at full pull");
}

// How far (content units) the trigger's drawing may stand from where it stands with the gun's
// own guard: a pixel's rounding.
constexpr double kTriggerKeepsItsPlace = 1;

// The trigger pivots in the part above it, never in the guard round it: with every guard part
// the catalogue offers (a winter guard a little taller than the gun's own, its top bar over the
// trigger's top), fitted, and with the gun built anew with it fitted as the app builds it when it
// is next chosen, the trigger is drawn where it is with the gun's own guard, not let down
// through the guard's loop.
TEST_P(TriggerInGuard, AGuardPartLeavesTheTriggerWhereItHangs) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* trigger = drawnTrigger(g);
    if (!trigger) return;
    const engine::Bounds own = drawnAt(*trigger);
    const auto check = [&](gun_test::BuiltGun& gun, const std::string& how) {
        const engine::DisplayObject* fitted = gun.part("trigger");
        ASSERT_NE(fitted, nullptr) << how;
        const engine::Bounds at = drawnAt(*fitted);
        EXPECT_LE(std::max(std::abs(at.yMin - own.yMin), std::abs(at.xMin - own.xMin)),
                  kTriggerKeepsItsPlace)
            << how << ", the trigger is drawn at " << at.xMin << "," << at.yMin
            << ", with the gun's own guard at " << own.xMin << "," << own.yMin;
    };
    for (const auto* item : g.alternatives("triggerguard")) {
        g.host().custom.fit("triggerguard", item->parts_id);
        check(g, item->parts_id + " fitted");
        gun_test::BuiltGun built(GetParam(),
                                 gun_test::FittedParts{{{"triggerguard", item->parts_id}}});
        ASSERT_TRUE(built.loaded());
        check(built, "built with " + item->parts_id);
    }
}

// The guard's form follows the shape its carrier is drawn as, never the gun: machined and
// moulded lowers square their guards' bows, stamped receivers, steel frames and stocks bend them.
// A trigger hangs from the part it pivots in: its top meets what the gun draws above it (the
// lower, the housing, the frame), not only the gun somewhere through a join from the guard's
// leg, with background between its top and the part above; with the gun's own grip and with
// each grip its catalogue offers (a grip whose box stands over the trigger is no part it hangs
// from, and leaves it hanging where the gun's own does).
TEST_P(TriggerInGuard, TheTriggersTopMeetsThePartAboveIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<std::optional<std::string>> grips = {std::nullopt};
    for (const auto* item : g.alternatives("grip")) grips.push_back(item->parts_id);
    for (const auto& fitted : grips) {
        SCOPED_TRACE(fitted.value_or("its own grip"));
        if (fitted) g.host().custom.fit("grip", fitted);
        const std::optional<double> gap = gapAboveTheTrigger(g);
        if (!gap) continue;
        const double reach = kHangsFromShare * g.part("trigger")->height();
        if (kNotYetHungFromAbove.count(GetParam()))
            EXPECT_GT(*gap, reach) << "hangs from the part above it now: list it no more";
        else
            EXPECT_LE(*gap, reach) << "the trigger's top stands clear below the part above it";
    }
}

// How much of the trigger's drawing below the underside of what it hangs from that drawing
// covers there, as a share of it: a loop of the part's own whose bow crosses the trigger's tip, a
// control's lever over its blade.
double triggerCoveredBelowItsPart(gun_test::BuiltGun& g) {
    const std::optional<HungFrom> from = whatTheTriggerHangsFrom(g);
    if (!from) return 0;
    const engine::DisplayObject* trigger = g.part("trigger");
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = drawnAt(*trigger);
    int seen = 0, covered = 0;
    for (double y = from->underside + 1; y <= box.yMax; y += 0.5)
        for (double x = box.xMin; x <= box.xMax; x += 0.5)
            if (own.paints({x, y})) {
                ++seen;
                covered += from->part.paints({x, y});
            }
    return seen ? double(covered) / seen : 0;
}

// How much of the trigger's height, top to foot as drawn, hangs below the underside of the part
// drawn over its root (a fifth of its height down its middle, where it turns on its pin in what
// it hangs from), that part's underside read down each column across its width from there; none
// where nothing drawn in front of the trigger paints at its root.
std::optional<double> triggerShareBelowItsPart(gun_test::BuiltGun& g) {
    std::optional<double> top, foot;
    const auto from =
        partOverTheTrigger(g, [&](const host::PaintedPart& own, const engine::Bounds& box) {
            for (double y = box.yMin; y <= box.yMax; y += 0.5)
                for (double x = box.xMin; x <= box.xMax; x += 0.5)
                    if (own.paints({x, y})) {
                        top = std::min(top.value_or(y), y);
                        foot = y;
                    }
            return top && *foot > *top
                       ? std::optional(*top + host::kTriggerTopInFrame * (*foot - *top))
                       : std::nullopt;
        });
    if (!from) return std::nullopt;
    return std::clamp((*foot - from->underside) / (*foot - *top), 0.0, 1.0);
}

// How much of that drawing may be covered: where a part's smoothed edge runs along it.
constexpr double kCoveredShare = 0.03;

// Guns whose trigger is still drawn over below the part it hangs from: none now.
const std::set<std::string> kTriggerDrawnOver = {};

// A trigger hangs out of its part into the guard seen whole at rest: what it hangs from covers
// none of it below its underside (a loop's bow curved across its tip, a lever laid over it).
TEST_P(TriggerInGuard, TheTriggerIsSeenBelowWhatItHangsFrom) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const double covered = triggerCoveredBelowItsPart(g);
    if (kTriggerDrawnOver.count(GetParam()))
        EXPECT_GT(covered, kCoveredShare) << "seen whole now: list it no more";
    else
        EXPECT_LE(covered, kCoveredShare) << "drawn over below the part it hangs from";
}

// How much of its height a trigger hangs below what it hangs from at least: the finger's hold,
// most of its length, its root alone in the part.
constexpr double kHangsOutLeast = 0.5;

// Guns whose trigger still hangs below what it hangs from by less than that (none now).
const std::set<std::string> kHangsOutShort = {};

// A trigger hangs out of the part it pivots in into its guard most of its length, its root
// alone in the part: a housing's body drawn over it down to its lower third leaves the finger's
// hold behind the body.
TEST_P(TriggerInGuard, TheTriggerHangsIntoItsGuardMostOfItsLength) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const std::optional<double> below = triggerShareBelowItsPart(g);
    if (!below) return;
    if (kHangsOutShort.count(GetParam()))
        EXPECT_LT(*below, kHangsOutLeast) << "hangs out most of its length now: list it no more";
    else
        EXPECT_GE(*below, kHangsOutLeast) << "hidden behind the part it hangs from";
}

// How far from the trigger's drawing the side of a part is looked for round it, in content
// units: past the smoothed edge of an outline cut round the trigger, short of a guard's loop.
constexpr double kSideProbe = 3;

// Where the trigger stands on the side of one drawing rather than hanging below the part it
// pivots in: a part (a stock laid over the receiver) paints just ahead of its face and just
// behind its back halfway down it, and just below its foot, closing it in its side where no
// finger goes round it. "" where none does, or no trigger is drawn.
std::string sideRoundTheTrigger(gun_test::BuiltGun& g) {
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!trigger || !trigger->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return "";
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = drawnAt(*trigger);
    const double midX = (box.xMin + box.xMax) / 2, midY = (box.yMin + box.yMax) / 2;
    std::optional<double> face, back, foot;
    for (double x = box.xMin; x <= box.xMax; x += 0.5)
        if (own.paints({x, midY})) {
            face = face.value_or(x);
            back = x;
        }
    for (double y = box.yMin; y <= box.yMax; y += 0.5)
        if (own.paints({midX, y})) foot = y;
    if (!face || !foot) return "";
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    for (const engine::DisplayObject* o : drawn) {
        if (o == trigger || !mayBeGuard(*o, g.host())) continue;
        const host::PaintedPart part(*o);
        if (part.paints({*face - kSideProbe, midY}) && part.paints({*back + kSideProbe, midY}) &&
            part.paints({midX, *foot + kSideProbe}))
            return "stands on the side of a part drawn at " +
                   std::to_string(o->contentBounds().xMin) + "," +
                   std::to_string(o->contentBounds().yMin);
    }
    return "";
}

// A trigger hangs out of the underside of the part it pivots in, into the loop round it: it is
// never drawn over (or seen through) the side of a part closed round it, a stock laid over the
// receiver standing ahead of it, behind it and below it, with every stock the catalogue offers.
// Guns whose trigger is still closed in a part's side with a stock fitted: none now.
const std::set<std::string> kOnAPartsSide = {};

TEST_P(TriggerInGuard, TheTriggerHangsBelowThePartsSide) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<std::string> found;
    if (const std::string at = sideRoundTheTrigger(g); !at.empty()) found.push_back(at);
    for (const auto* item : g.alternatives("stock")) {
        g.host().custom.fit("stock", item->parts_id);
        if (const std::string at = sideRoundTheTrigger(g); !at.empty())
            found.push_back(at + " with " + item->parts_id);
    }
    if (kOnAPartsSide.count(GetParam())) {
        EXPECT_FALSE(found.empty()) << "hangs below every stock now: list it no more";
        return;
    }
    for (const std::string& at : found) ADD_FAILURE() << "the trigger " << at;
}

// A guard the gun draws on its lower stays the lower's with every stock the catalogue offers: a
// stock laid over the lower, its belly run on below it, holds the lower's bottom metal in its
// inlet, the guard drawn in the lower's finish, never a loop of the stock's own.
TEST_P(TriggerInGuard, AGuardOnTheLowerStaysOnItWithEveryStock) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* lower = g.host().parts.get("receiverlower");
    if (!lower || g.host().utools.drawnTriggerGuard() != lower) return;
    for (const auto* item : g.alternatives("stock")) {
        g.host().custom.fit("stock", item->parts_id);
        EXPECT_NE(g.host().utools.drawnTriggerGuard(), g.host().parts.get("stock"))
            << "with " << item->parts_id;
    }
}

// The guard stands round the trigger with each alternative part of the catalogue fitted, one
// category at a time: no piece a fitted part brings (a stock's monopod section) is drawn over
// the guard's bow, nor does any part take the guard away.
TEST_P(TriggerInGuard, GuardStandsRoundTheTriggerWithEachAlternative) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::set<std::string> seen;
    const host::GunCatalogue& c = g.catalogue().gun(GetParam());
    for (const auto& id : c.itemOrder) {
        const std::string& category = c.items.at(id).category;
        // Accessories hang in slots, and a magazine leaves the gun: neither stands by the guard.
        if (category == "accessory" || category == "magazine" || !seen.insert(category).second)
            continue;
        for (const auto* item : g.alternatives(category)) {
            g.host().custom.fit(category, item->parts_id);
            EXPECT_EQ(missingRoundTrigger(g.host()), "") << category << " " << item->parts_id;
        }
        g.host().custom.fit(category, std::nullopt);
    }
}

TEST(DrawnTriggerGuardForm, ChosenByTheCarriersShape) {
    const auto formOf = [](const char* shape) {
        return host::guardFormFor(host::StandInLook{shape, {}, {}, false, std::nullopt});
    };
    const host::GuardForm bent = formOf("receiver_stamped");
    for (const char* squared :
         {"receiver_lower", "frame", "grip_guard", "trigger_housing_mid_grip"}) {
        EXPECT_LT(formOf(squared).bowRoundness, bent.bowRoundness) << squared;
        EXPECT_GT(formOf(squared).thickness, bent.thickness) << squared;
    }
    for (const char* round : {"frame_round_guard", "frame_steel", "stock_rifle_grip"})
        EXPECT_EQ(formOf(round).bowRoundness, bent.bowRoundness) << round;
}

// The window a trigger is seen through is cut into a stand-in's own copy after the build has
// read it (where it paints, its painted rows): what was kept under the drawing's serial is not
// handed out for the cut one, and cutting the same window again, as each build does, keeps it.
TEST(TriggerWindow, ACutThroughADrawingAlreadyReadIsToldApart) {
    // 20 x 10 texels, opaque all over, drawn 20 x 10 units.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 90, 90, 255));
    engine::Texture t(s);
    engine::Assets assets;
    ASSERT_TRUE(assets.paintedShare(t, {}));
    EXPECT_EQ(t.alphas()[5], 255);
    EXPECT_EQ(t.paintedColumns()[0].first, 0);
    const uint64_t read = t.serial();

    host::clearWindow(t, 20, 10, {0, 0, 10, 10});
    const uint64_t cut = t.serial();
    EXPECT_NE(cut, read);
    const auto share = assets.paintedShare(t, {});
    ASSERT_TRUE(share);
    EXPECT_NEAR(share->u0, 0.5, 0.1) << "the share kept for the whole drawing";
    EXPECT_EQ(t.alphas()[5], 0) << "the alphas read before the cut";
    EXPECT_GT(t.paintedColumns()[0].first, 9);

    host::clearWindow(t, 20, 10, {0, 0, 10, 10});
    EXPECT_EQ(t.serial(), cut) << "the same window again changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Registered, TriggerInGuard,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_trigger_guard_test
