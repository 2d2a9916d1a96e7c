// A built-in bipod let down stands on its legs, on every gun that has one: the near legs reach
// down well below the gun's underside where they hang, as a bipod's legs reach the ground
// under the magazine, rather than standing as a short post beside the hand guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/shapes.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_bipod_legs_test {

namespace {

// How far below the gun's underside at their pivot the legs let down reach at the least, in the
// gun's own units: more than a rail, a clamp or a leg's own rounding reaches.
constexpr double kBelowTheGun = 60;

// A box no longer than this many times it is deep is a clamp's: one longer holds the whole
// bipod folded.
constexpr double kClampLength = 4;

// Guns whose legs let down still stand short under the gun, and why.
const std::set<std::string> kLegsStillShort = {};

// Guns with a bipod whose spring is drawn bare below the gun, clear of any tube, and why a bare
// coil is seen there on the real bipod.
const std::set<std::string> kSpringsStillBare = {};

bool isBipodPiece(const std::string& name) {
    return name.starts_with("bipod");
}

// Guns whose folded legs, so drawn, still lie mostly ahead of the fore-end, under the barrel
// alone, and why.
const std::set<std::string> kLegsStillAhead = {
    // Their heavy bipod's legs fold forward under the barrel from their pivot at the hand
    // guard's front, as the real gun's do, short of the muzzle.
    "evolys556",
    "evolys762",
    // Its real bipod folds forward under the barrel from the yoke ahead of its short guard.
    "hecate2",
};

// Where a drawn part paints on the content area, a unit apart: its painted points.
std::vector<engine::Point> paintedPoints(const engine::DisplayObject& o) {
    const host::PaintedPart paint(o, false);
    const engine::Bounds within = paint.paintsWithin();
    std::vector<engine::Point> out;
    for (double y = std::floor(within.yMin) + 0.5; y < within.yMax; y += 1)
        for (double x = std::floor(within.xMin) + 0.5; x < within.xMax; x += 1)
            if (paint.paints({x, y})) out.push_back({x, y});
    return out;
}

// Calls `folded` with the bipod's name, once with each bipod of the gun's catalogue fitted in
// turn (its own first), the gun placed and settled with the legs folded, under a trace naming it.
template <class Folded>
void withEachBipod(app::GunSession& s, const std::string& gun, Folded&& folded) {
    host::Host& h = *s.host();
    std::vector<std::optional<std::string>> bipods = {std::nullopt};
    for (const host::ItemRecord* item : h.data.alternatives(gun, "bipod"))
        bipods.push_back(item->parts_id);
    for (const auto& parts_id : bipods) {
        const std::string named = parts_id.value_or("the default bipod");
        SCOPED_TRACE(named);
        if (parts_id) h.custom.fit("bipod", parts_id);
        app::placeGun(h, app::gunArea(s.stage()));
        s.advance(s.stage().clock().frameMs());
        folded(named);
    }
}

// Loads `gun` and calls `check` with each bipod of its catalogue fitted in turn whose legs the
// bipod works and draws; whether any such bipod was found.
template <class Check>
bool withEachBipodsLegs(const std::string& gun, Check&& check) {
    app::GunSession s;
    if (!s.load(gun)) {
        ADD_FAILURE() << gun << " does not load";
        return true;
    }
    host::Host& h = *s.host();
    bool anyLegs = false;
    withEachBipod(s, gun, [&](const std::string&) {
        const engine::DisplayObject* leg = h.parts.get("bipod_foot");
        if (!h.actions.builtInBipod.follow() || !leg || !leg->isShown()) return;
        anyLegs = true;
        check(s, h);
    });
    return anyLegs;
}

}  // namespace

class BipodLegsDown : public testing::TestWithParam<std::string> {};

TEST_P(BipodLegsDown, ReachWellBelowTheGun) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    host::Host& h = *s.host();
    host::BipodAction& bipod = h.actions.builtInBipod;
    const engine::DisplayObject* leg = h.parts.get("bipod_foot");
    if (!bipod.follow() || !leg || !leg->isShown()) GTEST_SKIP() << "no built-in bipod's legs";
    app::placeGun(h, app::gunArea(s.stage()));
    bipod.unfold();
    for (int frame = 0; frame < 120 && (bipod.legsAt < 1 || bipod.feetAt < 1); ++frame)
        s.advance(s.stage().clock().frameMs());
    // The legs' pivot, on the content area, and how far a unit of the gun's is there.
    const engine::Point pivot = leg->parent()->localToContent({leg->x, leg->y});
    const engine::Point past = leg->parent()->localToContent({leg->x + 100, leg->y});
    const double unit = std::abs(past.x - pivot.x) / 100;
    // The lowest the near legs paint, and the gun's underside down the pivot's line: the lowest
    // point any other drawn part paints near it, the magazine (which leaves the gun) aside.
    double lowest = -1e9;
    for (const char* name : {"bipod_foot", "bipod_foot2"})
        if (const engine::DisplayObject* o = h.parts.get(name); o && o->isShown()) {
            const host::PaintedPart paint(*o, false);
            const engine::Bounds within = paint.paintsWithin();
            for (double y = within.yMax; y >= within.yMin && y > lowest; y -= 1)
                for (double x = within.xMin; x <= within.xMax; x += 1)
                    if (paint.paints({x, y})) {
                        lowest = std::max(lowest, y);
                        break;
                    }
        }
    double underside = pivot.y;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        if (!o || isBipodPiece(name) || name.starts_with("magazine") ||
            name.find("shadow") != name.npos || name.find("touch") != name.npos || !o->isShown() ||
            o->paintAlpha() < 0.1)
            continue;
        const host::PaintedPart paint(*o);
        const engine::Bounds within = paint.paintsWithin();
        for (double x = pivot.x - 10 * unit; x <= pivot.x + 10 * unit; x += 1)
            if (x >= within.xMin && x <= within.xMax)
                for (double y = std::min(within.yMax, pivot.y + 400 * unit); y > underside; y -= 1)
                    if (paint.paints({x, y})) {
                        underside = y;
                        break;
                    }
    }
    const bool reach = lowest - underside >= kBelowTheGun * unit;
    // Kept honest: a gun mended leaves the list.
    EXPECT_NE(reach, kLegsStillShort.contains(gun))
        << (reach ? "mended: take it off the list"
                  : "the legs let down stand only " + std::to_string((lowest - underside) / unit) +
                        " below the gun");
}

// A bipod's spring is drawn only where it lies in a tube (the cocking tube whose slot shows it,
// laid there by its pose); anywhere else it is housed in the bipod's mount and draws nothing,
// folded or let down, with every bipod of the gun's catalogue fitted.
TEST_P(BipodLegsDown, SpringIsSeenOnlyInATube) {
    const std::string& gun = GetParam();
    gun_test::BuiltGun g(gun);
    ASSERT_TRUE(g.loaded());
    std::vector<std::optional<std::string>> bipods = {std::nullopt};
    for (const host::ItemRecord* item : g.host().data.alternatives(gun, "bipod"))
        bipods.push_back(item->parts_id);
    std::string bare;
    for (const auto& parts_id : bipods) {
        SCOPED_TRACE(parts_id.value_or("the default bipod"));
        if (parts_id)
            g.rebuild("bipod", [&](host::Request& r) {
                r.parts_id = parts_id;
                r.is_replace = true;
            });
        const auto* spring = dynamic_cast<const engine::Image*>(g.part("bipod_spring"));
        if (!spring || !spring->isShown() || spring->pose()) continue;
        const host::PaintedPart paint(*spring, false);
        const engine::Bounds within = paint.paintsWithin();
        bool paints = false;
        for (double y = within.yMin; y <= within.yMax && !paints; y += 1)
            for (double x = within.xMin; x <= within.xMax && !paints; x += 1)
                paints = paint.paints({x, y});
        if (paints) bare += " " + parts_id.value_or("the default bipod");
    }
    // Kept honest: a gun mended leaves the list.
    EXPECT_NE(bare.empty(), kSpringsStillBare.contains(gun))
        << (bare.empty() ? "mended: take it off the list" : "the spring drawn bare with" + bare);
}

// Folded, a bipod's legs drawn side by side lie along the underside of the fore-end (the hand
// guard, its cover or the stock) from their mount, with every bipod of the gun's catalogue fitted:
// most of the near leg's length lies behind the fore-end's front, not out ahead of it under the
// barrel. And a finger on the folded legs where they are drawn away from their box lets them down.
TEST_P(BipodLegsDown, FoldedLegsLieAlongTheForeEnd) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    host::Host& h = *s.host();
    std::string ahead;
    bool anyLegs = false;
    withEachBipod(s, gun, [&](const std::string& named) {
        host::BipodAction& bipod = h.actions.builtInBipod;
        const engine::DisplayObject* leg = h.parts.get("bipod_foot");
        // The legs the catalogue leaves unsized, built in the bipod's own box as long as the
        // whole bipod folded: drawn side by side in it, as the whole bipod's are.
        const engine::DisplayObject* body = h.parts.get("bipod");
        if (!bipod.follow() || !leg || !leg->isShown() || !body || leg->width() != body->width() ||
            leg->height() != body->height())
            return;
        anyLegs = true;
        const std::vector<engine::Point> painted = paintedPoints(*leg);
        if (painted.empty()) return;
        double legFront = 1e18, legRear = -1e18, foreEnd = 1e18;
        for (const engine::Point& p : painted) {
            legFront = std::min(legFront, p.x);
            legRear = std::max(legRear, p.x);
        }
        for (const char* name : {"handguard", "cover", "stock"})
            if (const engine::DisplayObject* o = h.parts.get(name); o && o->isShown())
                if (const auto b = host::paintedBounds(*o, h.engine.assets))
                    foreEnd = std::min(foreEnd, b->xMin);
        if (foreEnd - legFront > 0.5 * (legRear - legFront)) ahead += " " + named;
        // The drawing away from the box answers the finger as the box does: the lowest point it
        // paints there, beneath what the gun draws over the legs.
        const engine::Bounds box = leg->contentBounds();
        std::optional<engine::Point> away;
        for (const engine::Point& p : painted)
            if (!box.contains(p) && (!away || p.y > away->y)) away = p;
        if (away)
            for (const std::string& name : h.parts.names())
                if (const engine::DisplayObject* o = h.parts.get(name);
                    o && !isBipodPiece(name) && name.find("shadow") == name.npos && o->isShown() &&
                    host::PaintedPart(*o).paints(*away))
                    away.reset();
        if (!away) return;
        s.stage().touches().dispatch(engine::TouchPhase::Began, 0, away->x, away->y);
        s.advance(s.stage().clock().frameMs());
        s.stage().touches().dispatch(engine::TouchPhase::Ended, 0, away->x, away->y);
        for (int frame = 0; frame < 60 && bipod.legsAt < 1; ++frame)
            s.advance(s.stage().clock().frameMs());
        EXPECT_EQ(bipod.legsAt, 1) << "a finger on the folded legs at " << away->x << "," << away->y
                                   << " left them folded";
    });
    if (!anyLegs) GTEST_SKIP() << "no bipod with legs drawn side by side";
    // Kept honest: a gun mended leaves the list.
    EXPECT_NE(ahead.empty(), kLegsStillAhead.contains(gun))
        << (ahead.empty() ? "mended: take it off the list"
                          : "the folded legs lie ahead of the fore-end with" + ahead);
}

// Folded, a bipod's legs lie against the gun and reach no further forward than its front, the
// muzzle's end, with every bipod of the gun's catalogue fitted: the own drawing of one of their
// sections meets the drawing of their mount (the yoke or clamp they are hinged in) or of the part
// they lie along, never hung on a stem below it, and a real bipod folded along the gun never
// reaches past its muzzle.
TEST_P(BipodLegsDown, FoldedLegsLieAgainstTheGunShortOfItsFront) {
    const bool anyLegs = withEachBipodsLegs(GetParam(), [](app::GunSession&, host::Host& h) {
        const engine::DisplayObject* leg = h.parts.get("bipod_foot");
        const engine::Point pivot = leg->parent()->localToContent({leg->x, leg->y});
        const engine::Point past = leg->parent()->localToContent({leg->x + 100, leg->y});
        const double unit = std::abs(past.x - pivot.x) / 100;
        double front = 1e18, legFront = 1e18;
        // The legs' sections, and what else is drawn (their mount with it).
        std::vector<host::PaintedPart> legs, others;
        for (const std::string& name : h.parts.names()) {
            const engine::DisplayObject* o = h.parts.get(name);
            if (!o || name.find("shadow") != name.npos || name.find("touch") != name.npos ||
                !o->isShown() || o->paintAlpha() < 0.1)
                continue;
            const std::vector<engine::Point> painted = paintedPoints(*o);
            if (!painted.empty())
                (name.starts_with("bipod_foot") ? legs : others).emplace_back(*o, false);
            if (isBipodPiece(name)) {
                for (const engine::Point& p : painted) legFront = std::min(legFront, p.x);
            } else if (const auto b = host::paintedBounds(*o, h.engine.assets)) {
                front = std::min(front, b->xMin);
            }
        }
        EXPECT_GE(legFront, front - unit)
            << "the folded legs reach " << (front - legFront) / unit << " past the gun's front";
        EXPECT_TRUE(std::any_of(legs.begin(), legs.end(), [&](const host::PaintedPart& l) {
            return std::any_of(others.begin(), others.end(), [&](const host::PaintedPart& o) {
                return host::drawingsMeet(l, l.paintsWithin(), o, o.paintsWithin(), 1.5);
            });
        })) << "the folded legs stand clear of the gun";
    });
    if (!anyLegs) GTEST_SKIP() << "no built-in bipod's legs";
}

// How far below the gun's drawn underside folded legs may lie and still be against it, in the
// gun's own units: a leg's rounding and the gap a real folded leg leaves.
constexpr double kAgainstTheGun = 4;
// The share of the folded legs' length that lies against the gun at the least: their ends may
// pass a hand guard's end or a barrel's taper.
constexpr double kMostOfTheirLength = 0.6;
// How far above the folded legs the gun's underside is looked for, in the gun's own units.
constexpr double kUndersideSought = 80;

// Guns whose folded legs still hang below the gun along most of their length, and why.
const std::set<std::string> kLegsStillHangBelow = {
    // Hinged on a clamp drawn as its own (round the rail, or on a stem below it), which legs
    // raised to the gun would hide or leave behind.
    "ar10por",
    "ar30",
    "ax50elr",
    "fnmag",
    "g36",
    "galilace",
    "galilace32",
    "galilam",
    "galilar",
    "galilsr",
    "hm1500",
    "hm1500tc",
    // Raised to the short rail or fore-end they hang under they would lie against it alone: the
    // underside steps up some 10 to 25 past its end (with `bipod01` on `aw` and `awm`, hung
    // ahead of the fore-end from the barrel's rail).
    "aw",
    "awm",
    "axsr",
    "fnballista",
    // Folding forward from the clamp at the hand guard's front under the barrel, whose drawing
    // the muzzle device alone stands for, far above them.
    "evolys556",
    "evolys762",
};

// Folded, a bipod's legs lie up along the underside of what they hang under, with every bipod of
// the gun's catalogue fitted: down most of the columns their drawing covers, its top lies within
// a few units of what else is drawn above it (the barrel, the hand guard, the rail, or the mount
// the legs are hinged in), never held to the gun by the mount alone. Legs drawn as pieces of their
// own are read as they lie; where the body draws the whole bipod folded, its drawing is read.
TEST_P(BipodLegsDown, FoldedLegsLieUpAgainstTheGunsUnderside) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    host::Host& h = *s.host();
    bool anyLegs = false;
    std::string below;
    withEachBipod(s, gun, [&](const std::string& named) {
        const engine::DisplayObject* foot = h.parts.get("bipod_foot");
        const bool ownLegs = h.actions.builtInBipod.follow() && foot && foot->isShown();
        const engine::DisplayObject* body = h.parts.get("bipod");
        if (!ownLegs && !(body && body->isShown())) return;
        const engine::DisplayObject* any = ownLegs ? foot : body;
        const engine::Point at = any->parent()->localToContent({any->x, any->y});
        const engine::Point past = any->parent()->localToContent({any->x + 100, any->y});
        const double unit = std::abs(past.x - at.x) / 100;
        // The legs' top down each column they cover, and what else is drawn.
        std::map<double, double> legTop;
        std::vector<host::PaintedPart> others;
        for (const std::string& name : h.parts.names()) {
            const engine::DisplayObject* o = h.parts.get(name);
            if (!o || name.find("shadow") != name.npos || name.find("touch") != name.npos ||
                !o->isShown() || o->paintAlpha() < 0.1)
                continue;
            const bool legs = ownLegs ? name.starts_with("bipod_foot") : name == "bipod";
            if (!legs && (ownLegs || !isBipodPiece(name))) {
                others.emplace_back(*o);
                continue;
            }
            if (!legs) continue;
            for (const engine::Point& p : paintedPoints(*o))
                if (auto [it, added] = legTop.try_emplace(p.x, p.y); !added)
                    it->second = std::min(it->second, p.y);
        }
        if (legTop.empty()) return;
        anyLegs = true;
        int against = 0;
        double widest = 0;
        for (const auto& [column, top] : legTop) {
            const double x = column;  // a copy the lambda below can take: it cannot name a binding
            double gap = kUndersideSought * unit;
            for (double y = top - 0.5; y >= top - kUndersideSought * unit; y -= 0.5)
                if (std::any_of(others.begin(), others.end(), [&](const host::PaintedPart& o) {
                        return o.paints({x, y});
                    })) {
                    gap = top - y;
                    break;
                }
            if (gap <= kAgainstTheGun * unit)
                ++against;
            else
                widest = std::max(widest, gap / unit);
        }
        if (against < kMostOfTheirLength * double(legTop.size()))
            below += " " + named + " (against it along " + std::to_string(against) + " of " +
                     std::to_string(legTop.size()) + " columns, some " +
                     std::to_string(int(widest)) + " below it)";
    });
    if (!anyLegs) GTEST_SKIP() << "no bipod drawn";
    // Kept honest: a gun mended leaves the list.
    EXPECT_NE(below.empty(), kLegsStillHangBelow.contains(gun))
        << (below.empty() ? "mended: take it off the list"
                          : "the folded legs hang below the gun with" + below);
}

// The columns of a drawing, a unit apart, whose longest painted run down them is less than half
// the drawing's depth: where it draws legs lying folded, not a block.
int thinColumns(const std::vector<engine::Point>& painted) {
    if (painted.empty()) return 0;
    double top = 1e18, bottom = -1e18;
    std::map<double, std::vector<double>> columns;
    for (const engine::Point& p : painted) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        columns[p.x].push_back(p.y);
    }
    const double depth = bottom - top + 1;
    int thin = 0;
    for (auto& [x, ys] : columns) {
        std::sort(ys.begin(), ys.end());
        double run = 1, longest = 1;
        for (size_t i = 1; i < ys.size(); ++i) {
            run = ys[i] - ys[i - 1] <= 1 ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        if (longest < depth / 2) ++thin;
    }
    return thin;
}

// Where a bipod's legs are drawn as pieces of their own, its body draws the mount they hang from
// alone, no folded pair of legs beside them: let down, with every bipod of the gun's catalogue
// fitted, and folded too where the legs lie side by side in the body's own box (seen there as the
// whole bipod is). A block's drawing is deep down each column; legs lying folded are a stretch
// of thin ones, no shorter than the drawing is deep.
TEST_P(BipodLegsDown, BodyDrawsNoLegsBesideItsOwn) {
    const bool anyLegs = withEachBipodsLegs(GetParam(), [](app::GunSession& s, host::Host& h) {
        host::BipodAction& bipod = h.actions.builtInBipod;
        const engine::DisplayObject* leg = h.parts.get("bipod_foot");
        const engine::DisplayObject* body = h.parts.get("bipod");
        if (!body || !body->isShown()) return;
        const auto measure = [&](const char* pose) {
            const std::vector<engine::Point> painted = paintedPoints(*body);
            if (painted.empty()) return;
            double top = 1e18, bottom = -1e18;
            for (const engine::Point& p : painted) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            const int thin = thinColumns(painted);
            EXPECT_LE(thin, bottom - top + 1)
                << pose << ": the body draws " << thin << " units of folded legs beside its own";
        };
        // Legs built in the body's own box, longer than a clamp's: the whole bipod's, folded.
        if (leg->width() == body->width() && leg->height() == body->height() &&
            body->width() > kClampLength * body->height())
            measure("folded");
        bipod.unfold();
        for (int frame = 0; frame < 120 && (bipod.legsAt < 1 || bipod.feetAt < 1); ++frame)
            s.advance(s.stage().clock().frameMs());
        measure("let down");
    });
    if (!anyLegs) GTEST_SKIP() << "no built-in bipod's legs";
}

INSTANTIATE_TEST_SUITE_P(Registered, BipodLegsDown, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_bipod_legs_test
