// The rules every target record keeps, over every record of every set: the listing rules, the
// triangles' winding and size, and for the figures the zones their triangles may and must cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ranges/scoring.hpp"
#include "tests/range_fixture.hpp"

namespace range_data_check_test {

namespace {

using engine::Point;
using ranges::HitCircle;
using ranges::HitTriangle;
using ranges::TargetRecord;

// ---- geometry of the checks ----

double doubleArea(const HitTriangle& t) {
    // The sign carries the winding. With y growing downwards, (0,0), (10,0), (0,10) runs clockwise
    // on the screen and gives 10 * 10 - 0 * 0 = 100, twice its area of 50. The same corners in the
    // opposite order give -100, so a lower bound on this value checks size and winding together.
    const auto& v = t.val;
    return (v[2] - v[0]) * (v[5] - v[1]) - (v[3] - v[1]) * (v[4] - v[0]);
}

Point corner(const HitTriangle& t, int i) {
    return {t.val[2 * i], t.val[2 * i + 1]};
}

// The point is projected onto the line and u is clamped to the segment's ends. For p (6,4) and a
// segment from (0,0) to (3,0), u is 18 / 9 = 2, cut to 1, so the distance is taken from (3,0) and
// is 5. A segment of no length counts as its first point, which avoids dividing by zero.
double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double u =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(a.x + u * dx - p.x, a.y + u * dy - p.y);
}

// Zero for a point the triangle holds, otherwise the distance to its nearest edge. The modulo
// closes the outline by joining the third corner to the first.
double pointDistance(const HitTriangle& t, Point p) {
    if (ranges::holds(t, p)) return 0;
    double d = INFINITY;
    for (int i = 0; i < 3; ++i)
        d = std::min(d, segmentDistance(p, corner(t, i), corner(t, (i + 1) % 3)));
    return d;
}

// True only for a proper crossing, where each segment has its ends strictly on either side of the
// other. Touching ends and segments on one line give a product of 0 and so false; gap() catches
// those through its corner distances.
bool segmentsCross(Point a, Point b, Point c, Point d) {
    auto side = [](Point p, Point q, Point r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// 0 where the two overlap or touch, else the gap between them.
double gap(const HitTriangle& a, const HitTriangle& b) {
    // Two separate triangles are closest at a corner of one of them, so measuring corners against
    // the other triangle is enough. The crossing test is for the remaining case, triangles that
    // overlap like a star with no corner inside the other.
    double d = INFINITY;
    for (int i = 0; i < 3; ++i) {
        d = std::min({d, pointDistance(b, corner(a, i)), pointDistance(a, corner(b, i))});
        for (int j = 0; j < 3; ++j)
            if (segmentsCross(corner(a, i), corner(a, (i + 1) % 3), corner(b, j),
                              corner(b, (j + 1) % 3)))
                return 0;
    }
    return d;
}

// It starts inside out, so the first corner sets all four sides; an empty list leaves the
// infinities in place. The comparison is exact, which works because the corners lie on half units
// and doubles hold those without rounding.
struct Span {
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    bool operator==(const Span&) const = default;
};

Span span(const std::vector<HitTriangle>& triangles) {
    Span s;
    for (const auto& t : triangles)
        for (int i = 0; i < 3; ++i) {
            s.xMin = std::min(s.xMin, corner(t, i).x);
            s.xMax = std::max(s.xMax, corner(t, i).x);
            s.yMin = std::min(s.yMin, corner(t, i).y);
            s.yMax = std::max(s.yMax, corner(t, i).y);
        }
    return s;
}

// gtest finds this by the type's namespace and prints the four limits when two spans differ,
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Span& s) {
    return os << "x " << s.xMin << " to " << s.xMax << ", y " << s.yMin << " to " << s.yMax;
}

// The share of the disc the triangles cover, sampled on a grid a quarter unit apart.
double coveredShare(const HitCircle& c, const std::vector<HitTriangle>& triangles) {
    // The grid is centred on the disc and goes one step past the rim: a radius of 10 gives n = 41,
    // reaching 10.25 either way. The centre itself is a sample, so a circle that holds its centre
    // never divides by zero. A sliver narrower than the step can slip between the samples.
    constexpr double kStep = 0.25;
    long inside = 0, covered = 0;
    const int n = static_cast<int>(c.r / kStep) + 1;
    for (int j = -n; j <= n; ++j)
        for (int i = -n; i <= n; ++i) {
            const Point p{c.x + i * kStep, c.y + j * kStep};
            if (!ranges::holds(c, p)) continue;
            ++inside;
            // A sample counts once however many triangles hold it, so overlaps cannot push the
            // share above 1.
            covered += std::any_of(triangles.begin(), triangles.end(),
                                   [&](const HitTriangle& t) { return ranges::holds(t, p); });
        }
    return static_cast<double>(covered) / inside;
}

// Every triangle within 1 unit of another, and all of them linked through such neighbours.
bool onePiece(const std::vector<HitTriangle>& triangles) {
    // A flood fill from the first triangle: each one reached brings in its unreached neighbours,
    // and the figure is one piece if none is left over. The list must not be empty, since index 0
    // is marked at once. Checking neighbours alone would accept two separate clusters.
    std::vector<bool> reached(triangles.size(), false);
    std::vector<std::size_t> todo = {0};
    reached[0] = true;
    while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        for (std::size_t j = 0; j < triangles.size(); ++j)
            if (!reached[j] && gap(triangles[i], triangles[j]) <= 1) {
                reached[j] = true;
                todo.push_back(j);
            }
    }
    return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
}

// Listing order is kept but the places are lost: for a zombie, with three circles first, triangle
// 1 here is place 4 of the record.
std::vector<HitTriangle> triangles(const TargetRecord& record) {
    std::vector<HitTriangle> out;
    for (const auto& shape : record.shape)
        if (const auto* t = shape.triangle()) out.push_back(*t);
    return out;
}

// The tolerance is in steps, not units. It is needed because multiples of 0.001 have no exact
// binary form, so 38.013 / 0.001 need not come out as exactly 38013.
bool onGrid(double value, double step) {
    return std::abs(value / step - std::round(value / step)) < 1e-9;
}

std::vector<TargetRecord> everyRecord() {
    std::vector<TargetRecord> all;
    for (const auto& range : range_test::kOneRangeOfEachSet) {
        auto records = range_test::table(range).allTargets();
        all.insert(all.end(), records.begin(), records.end());
    }
    return all;
}

// ---- every record ----

TEST(RangeData, EveryRecordKeepsTheListingRules) {
    std::set<std::string> names;
    for (const auto& record : everyRecord()) {
        SCOPED_TRACE(record.name);
        // One range stands for each set here, so a repeated name is never just the same set seen
        // through two of its ranges.
        EXPECT_TRUE(names.insert(record.name).second) << "in two sets";
        ASSERT_FALSE(record.shape.empty());
        for (std::size_t i = 0; i < record.shape.size(); ++i) {
            const auto& shape = record.shape[i];
            EXPECT_GE(shape.score, 1);
            EXPECT_LE(shape.score, 4);
            if (i > 0) {
                // Scores may repeat but not rise down the list: 4, 3, 2, 1, 1 passes, while 4, 2,
                // 3 fails at place 3.
                EXPECT_LE(shape.score, record.shape[i - 1].score) << "place " << i + 1;
            }
            if (const auto* c = shape.circle()) {
                EXPECT_GT(c->r, 0);
                for (double v : {c->r, c->x, c->y}) EXPECT_TRUE(onGrid(v, 0.001)) << v;
                // A circle that lies wholly inside another is listed before it.
                for (std::size_t j = 0; j < i; ++j) {
                    if (const auto* outer = record.shape[j].circle()) {
                        // A circle is wholly inside when the distance between centres plus its own
                        // radius is within the outer radius. One of radius 10, set 5 off the
                        // centre of one of radius 15, just touches the rim and still counts as
                        // inside. Two equal circles on one centre fail here too.
                        EXPECT_FALSE(std::hypot(outer->x - c->x, outer->y - c->y) + c->r <=
                                     outer->r)
                            << "place " << i + 1 << " lies inside place " << j + 1;
                    }
                }
            }
            if (const auto* t = shape.triangle()) {
                // Clockwise on the screen, never thin: the smallest of all is 225 square units.
                EXPECT_GE(doubleArea(*t), 2 * 225) << "place " << i + 1;
                for (double v : t->val)
                    EXPECT_TRUE(onGrid(v, 0.5)) << "place " << i + 1 << ": " << v;
            }
        }
    }
}

// ---- the zombies ----

struct Zombie {
    std::string name;
    std::size_t triangles;
    // The limits of the triangles alone; the three circles are not measured.
    Span span;
    // A value of 0 also turns on an exact distance check of each triangle against the head circle.
    double headShareMax;                // of the head circle the triangles may cover
    // A minimum of 1 also turns on the check of the body circle's rim.
    double bodyShareMin, bodyShareMax;  // of the body circle they cover
    // A true flag is checked, but a false one claims nothing: the opposite is not tested.
    bool largestHoldsBodyCentre, lowestIsRightmost, largestIsTopmost, oneTopmost;
};

// The span reads left, right, top, bottom, so the first figure is 148.5 + 139.5 = 288 wide and
// 314.5 + 339.5 = 654 high.
const Zombie kZombies[] = {
    {"target_zombie01", 19, {-139.5, 148.5, -339.5, 314.5}, 0.2, 1, 1, true, true, false, true},
    {"target_zombie02", 15, {-196, 200, -321, 344}, 0.2, 1, 1, true, false, false, true},
    {"target_zombie03", 20, {-148, 164, -299, 336}, 0, 1, 1, false, false, false, false},
    {"target_zombie_crawl01", 12, {-153.5, 151.5, -204, 203}, 0.2, 1, 1, true, true, false, true},
    {"target_zombie_crawl02",
     15,
     {-93.5, 147.5, -199.5, 200.5},
     0.2,
     1,
     1,
     true,
     false,
     false,
     true},
    // the seam between its two torso halves runs through the body circle
    {"target_zombie_crawl03",
     14,
     {-155, 175, -103.5, 127.5},
     0.2,
     0.965,
     0.985,
     false,
     true,
     true,
     true},
};

// The one triangle that is the most of `key`, if one alone is.
template <typename Key>
std::optional<std::size_t> soleMost(const std::vector<HitTriangle>& ts, Key key) {
    // A greater value takes over and clears an earlier tie, while an equal one marks a tie. Keys
    // 3, 3, 5 give index 2 and keys 3, 5, 5 give nothing, as does an empty list.
    std::optional<std::size_t> best;
    bool tie = false;
    for (std::size_t i = 0; i < ts.size(); ++i) {
        if (!best || key(ts[i]) > key(ts[*best])) {
            best = i;
            tie = false;
        } else if (key(ts[i]) == key(ts[*best])) {
            tie = true;
        }
    }
    return tie ? std::nullopt : best;
}

// y grows downwards, so the lowest corner is the one with the greatest y.
double lowest(const HitTriangle& t) {
    return std::max({t.val[1], t.val[3], t.val[5]});
}
// Negated so that a greater result means higher, which lets one "greatest wins" comparison serve
// every direction. A top corner at y = -339.5 measures 339.5.
double highest(const HitTriangle& t) {
    return -std::min({t.val[1], t.val[3], t.val[5]});
}
double rightmost(const HitTriangle& t) {
    return std::max({t.val[0], t.val[2], t.val[4]});
}
double leftmost(const HitTriangle& t) {
    return -std::min({t.val[0], t.val[2], t.val[4]});
}
double area(const HitTriangle& t) {
    return doubleArea(t) / 2;
}

TEST(RangeData, ZombiesKeepTheirZonePlan) {
    double smallest = INFINITY;
    for (const Zombie& z : kZombies) {
        SCOPED_TRACE(z.name);
        const auto record = range_test::table("r01").findTarget(z.name);
        ASSERT_TRUE(record);
        // Asserted, since the fixed places read below need the record to be at least this long.
        ASSERT_EQ(record->shape.size(), 3 + z.triangles);
        // head core 4, head circle 3, body circle 2, then the body's triangles of 1
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(record->shape[i].circle()) << "place " << i + 1;
            EXPECT_EQ(record->shape[i].score, 4 - i);
        }
        for (std::size_t i = 3; i < record->shape.size(); ++i) {
            ASSERT_TRUE(record->shape[i].triangle()) << "place " << i + 1;
            EXPECT_EQ(record->shape[i].score, 1) << "place " << i + 1;
        }
        const HitCircle core = *record->shape[0].circle(), head = *record->shape[1].circle(),
                        body = *record->shape[2].circle();
        const double coreOffset = std::hypot(head.x - core.x, head.y - core.y);
        // The width of the ring around the core where it is thinnest. A head of radius 50 with a
        // core of radius 20 set 5 off its centre would leave 50 - 5 - 20 = 25.
        EXPECT_GE(head.r - coreOffset - core.r, 23) << "the head reaches past the core";
        EXPECT_GT(body.y, head.y) << "the body lies below the head";
        // The clear space between the two rims, not between the centres.
        EXPECT_GE(std::hypot(body.x - head.x, body.y - head.y) - head.r - body.r, 41);

        const auto ts = triangles(*record);
        EXPECT_EQ(span(ts), z.span);
        for (std::size_t i = 0; i < ts.size(); ++i) {
            smallest = std::min(smallest, area(ts[i]));
            EXPECT_GE(area(ts[i]), 387) << "triangle " << i + 1;
            // Measured from the core's centre. Triangles may overlap part of the head circle in
            // most of these figures, but they have to stop this far short of the middle.
            EXPECT_GE(pointDistance(ts[i], {core.x, core.y}), 17) << "triangle " << i + 1;
            // Sampling alone could miss a thin corner poking into the head, so a figure that
            // allows no overlap is also checked by distance.
            if (z.headShareMax == 0) {
                EXPECT_GE(pointDistance(ts[i], {head.x, head.y}), head.r) << "triangle " << i + 1;
            }
        }
        EXPECT_LE(coveredShare(head, ts), z.headShareMax + 1e-9);
        const double bodyShare = coveredShare(body, ts);
        EXPECT_GE(bodyShare, z.bodyShareMin);
        EXPECT_LE(bodyShare, z.bodyShareMax);
        // The square grid rarely lands on the rim itself, so the rim is walked a degree at a time.
        if (z.bodyShareMin == 1) {  // wholly: its rim too
            for (int deg = 0; deg < 360; ++deg) {
                const Point rim{body.x + body.r * std::cos(deg * M_PI / 180),
                                body.y + body.r * std::sin(deg * M_PI / 180)};
                EXPECT_TRUE(
                    std::any_of(ts.begin(), ts.end(),
                                [&](const HitTriangle& t) { return ranges::holds(t, rim); }))
                    << "rim at " << deg << " degrees";
            }
        }
        // This holds for every zombie, including the one whose body circle is not wholly covered.
        EXPECT_TRUE(std::any_of(ts.begin(), ts.end(), [&](const auto& t) {
            return ranges::holds(t, {body.x, body.y});
        }));
        EXPECT_TRUE(onePiece(ts));

        const auto largest = soleMost(ts, area), low = soleMost(ts, lowest);
        // Both must be unique in every zombie, whatever its flags say. The largest is also
        // dereferenced below.
        ASSERT_TRUE(largest);
        ASSERT_TRUE(low);
        if (z.largestHoldsBodyCentre) {
            EXPECT_TRUE(ranges::holds(ts[*largest], {body.x, body.y}));
        }
        if (z.lowestIsRightmost) {
            // low is known to hold an index here, so a tie for rightmost, which yields no index,
            // fails as well as a different triangle.
            EXPECT_EQ(soleMost(ts, rightmost), low);
        }
        if (z.largestIsTopmost) {
            EXPECT_EQ(soleMost(ts, highest), largest);
        }
        if (z.oneTopmost) {
            EXPECT_TRUE(soleMost(ts, highest));
        }
    }
    // Each triangle was held to at least 387 above; this shows that the bound is actually reached.
    EXPECT_EQ(smallest, 387);
}

// ---- the people ----

enum class Role { Highest, Lowest, Leftmost, Rightmost, Largest };

struct Person {
    std::string name;
    std::size_t triangles;
    // Places count the whole listing, head circle included, so place 4 is shape[3]. With 25
    // triangles and an outlying circle at 24, the first man's triangles fill places 2 to 27 except
    // 24.
    std::size_t outlyingPlace;  // of the outlying circle, from 1; 0 for none
    double outlyingClearance;   // from its centre to the nearest triangle corner
    Span span;
    std::vector<std::size_t> reachingHead;  // places of the triangles that reach into the head
    bool headTopsFigure;
    // Two places may name the same role, which says they tie for it: 14 and 15 of the second man
    // are both lowest.
    std::vector<std::pair<std::size_t, Role>> roles;  // places that are the most of a role
};

const Person kPeople[] = {
    {"target_man01",
     25,
     24,
     170,
     {-178, 167, -329, 325},
     {10},
     false,
     {{4, Role::Highest}, {19, Role::Lowest}}},
    {"target_man02",
     23,
     0,
     0,
     {-164, 267, -276.5, 298.5},
     {8},
     true,
     {{4, Role::Rightmost},
      {8, Role::Highest},
      {14, Role::Leftmost},
      {14, Role::Lowest},
      {15, Role::Lowest}}},
    {"target_man03",
     17,
     11,
     145.8,
     {-89, 143, -326.5, 343.5},
     {16},
     true,
     {{17, Role::Leftmost}, {17, Role::Highest}, {2, Role::Lowest}, {19, Role::Lowest}}},
    {"target_woman01",
     21,
     0,
     0,
     {-118.5, 118.5, -290, 333},
     {12},
     true,
     {{12, Role::Largest}, {12, Role::Highest}, {9, Role::Lowest}}},
    {"target_woman02",
     25,
     0,
     0,
     {-131.5, 132.5, -298.5, 327.5},
     {12},
     true,
     {{12, Role::Highest}, {26, Role::Lowest}}},
    {"target_woman03",
     18,
     0,
     0,
     {-91.5, 85.5, -313.5, 337.5},
     {8, 9},
     true,
     {{9, Role::Largest}, {9, Role::Highest}, {3, Role::Lowest}}},
};

// Every measure grows with its role, so the caller compares all five the same way. The final
// return is reached only by a value outside the enum.
double measure(Role role, const HitTriangle& t) {
    switch (role) {
        case Role::Highest:
            return highest(t);
        case Role::Lowest:
            return lowest(t);
        case Role::Leftmost:
            return leftmost(t);
        case Role::Rightmost:
            return rightmost(t);
        case Role::Largest:
            return area(t);
    }
    return 0;
}

TEST(RangeData, PeopleKeepTheirZonePlan) {
    double smallest = INFINITY, largest = 0;
    for (const Person& p : kPeople) {
        SCOPED_TRACE(p.name);
        const auto record = range_test::table("r01").findTarget(p.name);
        ASSERT_TRUE(record);
        const std::size_t circles = p.outlyingPlace ? 2 : 1;
        ASSERT_EQ(record->shape.size(), circles + p.triangles);
        // the head circle of 4 first, every other zone of 1
        ASSERT_TRUE(record->shape[0].circle());
        EXPECT_EQ(record->shape[0].score, 4);
        const HitCircle head = *record->shape[0].circle();
        EXPECT_GE(head.r, 32);
        EXPECT_LE(head.r, 38.013);
        // Places are kept beside the triangles because an outlying circle in the middle of the
        // listing shifts every index after it.
        std::vector<std::pair<std::size_t, HitTriangle>> placed;  // triangles by place
        for (std::size_t i = 1; i < record->shape.size(); ++i) {
            EXPECT_EQ(record->shape[i].score, 1) << "place " << i + 1;
            if (i + 1 == p.outlyingPlace) {
                EXPECT_TRUE(record->shape[i].circle()) << "place " << i + 1;
            } else if (const auto* t = record->shape[i].triangle()) {
                placed.emplace_back(i + 1, *t);
            } else {
                // A failure without a return, so the remaining places are still examined.
                ADD_FAILURE() << "place " << i + 1 << " is not a triangle";
            }
        }
        std::vector<HitTriangle> ts;
        for (const auto& [place, t] : placed) ts.push_back(t);
        EXPECT_EQ(span(ts), p.span);
        EXPECT_TRUE(onePiece(ts));

        for (const auto& [place, t] : placed) {
            SCOPED_TRACE("place " + std::to_string(place));
            smallest = std::min(smallest, area(t));
            largest = std::max(largest, area(t));
            EXPECT_FALSE(ranges::holds(t, {head.x, head.y}));
            // The list binds both ways: a named triangle must cover a share of the head, and one
            // that is not named must stay strictly outside the circle.
            const bool reaches = std::ranges::count(p.reachingHead, place) > 0;
            if (reaches) {
                // about 1.5 to 15 per cent of the head each
                const double share = coveredShare(head, {t});
                EXPECT_GE(share, 0.0145);
                EXPECT_LE(share, 0.15);
            } else {
                EXPECT_GT(pointDistance(t, {head.x, head.y}), head.r);
            }
            if (p.headTopsFigure) {
                // The minus undoes the negation in highest() and gives the triangle's smallest y.
                // A head centred at y = -250 with a radius of 35 tops out at -285, so a corner at
                // -280 passes and one at -290 fails.
                EXPECT_GT(-highest(t), head.y - head.r);
            }
        }

        if (p.outlyingPlace) {
            const HitCircle out = *record->shape[p.outlyingPlace - 1].circle();
            EXPECT_EQ(out.r, 10);
            // Centres further apart than both radii together mean that the two circles do not
            // meet.
            EXPECT_GT(std::hypot(out.x - head.x, out.y - head.y), out.r + head.r);
            double nearest = INFINITY;
            for (const auto& t : ts) {
                // This distance takes in the edges, while the nearest value gathered below is to
                // corners only; the table gives the corner distance.
                EXPECT_GT(pointDistance(t, {out.x, out.y}), out.r);
                for (int i = 0; i < 3; ++i)
                    nearest = std::min(nearest,
                                       std::hypot(corner(t, i).x - out.x, corner(t, i).y - out.y));
            }
            EXPECT_NEAR(nearest, p.outlyingClearance, 0.1);
        }

        for (const auto& [place, role] : p.roles) {
            // The most of its role, shared only with the places named for the same role.
            const auto it =
                std::ranges::find(placed, place, &std::pair<std::size_t, HitTriangle>::first);
            ASSERT_NE(it, placed.end()) << "place " << place;
            for (const auto& [other, t] : placed) {
                if (other == place) continue;
                // A rival that shares the role must measure exactly the same, and any other must
                // fall strictly short. For the second man, 14 and 15 tie for lowest, but only 14
                // is leftmost, so 15 has to lie further right.
                const bool shares = std::ranges::count(p.roles, std::pair{other, role}) > 0;
                if (shares) {
                    EXPECT_EQ(measure(role, t), measure(role, it->second))
                        << place << " and " << other;
                } else {
                    EXPECT_LT(measure(role, t), measure(role, it->second))
                        << place << " over " << other;
                }
            }
        }
    }
    // Exact comparison works because corners on half units make every area a multiple of 1/8,
    // which a double holds without rounding. Both limits are taken over all the people together.
    EXPECT_EQ(smallest, 225);
    EXPECT_EQ(largest, 23901.5);
}

}  // namespace

}  // namespace range_data_check_test
