// A part whose catalogue names the part above that its top meets, its box standing clear below
// that part's, is drawn up to it: all along it no background shows between the two, and a trigger
// hanging from it is still seen below it. A trigger naming the part it hangs from is drawn up to
// it by its top alone (tests/host/stand_ins/stand_in_trigger_guard_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_meets_test {

namespace {

// Background no taller than this between two drawings is the anti-aliasing of their edges where
// they meet, not a gap.
constexpr double kSeam = 1;
// A part's top dropping further than this below the level it stands at is its rounded corner,
// where it meets the part above at its edge alone.
constexpr double kCornerDrop = 1.5;
// How much of a trigger hanging out of a part's underside may stand behind its body down its
// middle, at most: a finger's hold, its lower third, shows below it.
constexpr double kBehindMost = 2.0 / 3;

// Guns whose part the layout stands clear below the part it meets and whose drawings still leave
// background between them, the part and why.
const std::map<std::pair<std::string, std::string>, std::string> kNotYetMeeting = {
    {{"automag1", "receiverlower"},
     "drawn up to the barrel only beside its barrel block, under the bolt's travel: ahead of the "
     "block, under the barrel's front, the frame stands clear below it"}};

// Guns whose part drawn up to a part that moves with the action still draws that reach with it,
// carried off as it runs back, and why.
const std::map<std::pair<std::string, std::string>, std::string> kRidesBack = {
    {{"automag1", "receiverlower"},
     "its frame's reach beside the barrel block is drawn with the barrel: standing on the frame "
     "held open, it leaves a window of background where the barrel stood ahead of the block"}};

bool drawnPart(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

// A part that meets the part above it: one the catalogue names (`meets`), which is drawn up to it
// itself, or one of the pairs below whose box the layout stands clear below the other's, under
// it, on any gun: whatever stands between them (the part's reach, a magazine well, a stock)
// leaves no background there.
struct Meeting {
    std::string part, met;
    bool named = false;
};

// Parts that sit on the part above them on every gun that has both: a lower receiver on its
// upper's underside, and a hand guard round the barrel up to the gas tube lying along its top
// (the tube is held by the guard and the gas block, never seen standing clear over it).
constexpr std::pair<const char*, const char*> kSitsUnder[] = {
    {"receiverlower", "receiverupper"},
    {"handguard", "gastube"},
};

std::vector<Meeting> meetingAbove(gun_test::BuiltGun& g) {
    std::vector<Meeting> out;
    // A trigger meeting the part it hangs from is looked for by the guard's tests, its top
    // against that part's underside.
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes)
        if (size.stand_in && size.stand_in->meets && category != "trigger")
            out.push_back({category, *size.stand_in->meets, true});
    for (const auto& sits : kSitsUnder) {
        const std::string category = sits.first;
        const std::string above = sits.second;
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(above);
        if (!drawnPart(part) || !drawnPart(met) ||
            std::any_of(out.begin(), out.end(),
                        [&](const Meeting& m) { return m.part == category; }))
            continue;
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        if (box.yMin > metBox.yMax && box.xMin < metBox.xMax && box.xMax > metBox.xMin)
            out.push_back({category, above, false});
    }
    return out;
}

// Along each part of `g` that meets the part above it, no background between the two.
void expectNoBackgroundBelowThePartMet(gun_test::BuiltGun& g) {
    for (const auto& [category, meets, named] : meetingAbove(g)) {
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(meets);
        ASSERT_TRUE(part && met) << category;
        // Each with what is drawn beneath it: the reach may be drawn beneath either.
        const host::PaintedPart drawn(*part), above(*met);
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        // What else may stand between them: anything, where the part is not named to reach up
        // itself; else anything but the magazine, which leaves the gun (a lever on its side, which
        // its reach, drawn beneath the part it meets, stops short of, a stock over its end).
        std::vector<host::PaintedPart> between;
        for (const std::string& name : g.host().parts.names()) {
            const engine::DisplayObject* o = g.part(name);
            if (o == part || o == met || name.ends_with("_shadow") || !drawnPart(o) ||
                (named && name.starts_with("magazine")))
                continue;
            const engine::Bounds b = o->contentBounds();
            if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMax < metBox.yMin || b.yMin > box.yMax)
                continue;
            between.emplace_back(*o);
        }
        const auto filled = [&](engine::Point p) {
            return drawn.paints(p) ||
                   std::any_of(between.begin(), between.end(),
                               [&](const host::PaintedPart& b) { return b.paints(p); });
        };
        // Along the part from end to end, where it stands under the part it meets: up from its
        // own top, the part paints on until the part it meets does. Its top is looked for from
        // the middle of the part it meets down: a part may be drawn moved up out of its box to
        // meet it. Only its rounded corners are left out, where its own top drops below the
        // level it stands at along its length.
        const double middle = (metBox.yMin + metBox.yMax) / 2;
        const host::PaintedPart own(*part, false);
        const auto ends = host::paintedBounds(*part, g.host().engine.assets);
        ASSERT_TRUE(ends) << category << " draws nothing";
        std::vector<std::pair<double, double>> tops;  // each column and the part's own top there
        for (double x = ends->xMin + 1; x <= ends->xMax - 1; x += 1) {
            bool under = false;
            for (double y = metBox.yMin; y <= metBox.yMax && !under; y += 0.5)
                under = above.paints({x, y});
            if (!under) continue;
            for (double y = middle; y <= box.yMax; y += 0.5)
                if (own.paints({x, y})) {
                    tops.emplace_back(x, y);
                    break;
                }
        }
        std::vector<double> levels;
        for (const auto& [x, y] : tops) levels.push_back(y);
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        const double level = levels.empty() ? 0 : levels[levels.size() / 2];
        int gaps = 0;
        std::optional<double> from, to;
        double widest = 0;
        for (const auto& [x, ownTop] : tops) {
            if (ownTop > level + kCornerDrop) continue;
            std::optional<double> top;
            for (double y = middle; y <= box.yMax && !top; y += 0.5)
                if (drawn.paints({x, y})) top = y;
            double run = 0;
            for (double y = *top; y >= metBox.yMin && !above.paints({x, y}); y -= 0.5)
                if (!filled({x, y})) run += 0.5;
            if (run > kSeam) {
                ++gaps;
                from = std::min(from.value_or(x), x);
                to = std::max(to.value_or(x), x);
                widest = std::max(widest, run);
            }
        }
        // Between the columns standing at that level, one whose top drops below it (a gap
        // between the teeth of a rail along the part's top) is filled from the part it meets
        // down to that top: no loop of background is left beneath the reach there.
        std::optional<double> first, last;
        for (const auto& [x, ownTop] : tops)
            if (ownTop <= level + kCornerDrop) {
                first = std::min(first.value_or(x), x);
                last = std::max(last.value_or(x), x);
            }
        int holes = 0;
        std::optional<double> holeAt;
        for (const auto& [x, ownTop] : tops) {
            if (ownTop <= level + kCornerDrop || !first || x <= *first || x >= *last) continue;
            double open = 0;
            for (double y = middle; y < ownTop; y += 0.5)
                if (!filled({x, y}) && !above.paints({x, y})) open += 0.5;
            if (open > kSeam) {
                ++holes;
                holeAt = x;
            }
        }
        if (kNotYetMeeting.count({g.id(), category})) continue;
        EXPECT_EQ(holes, 0) << category << " leaves background beneath its reach at that many "
                            << "columns between the teeth along its top, the last at "
                            << holeAt.value_or(0);
        EXPECT_EQ(gaps, 0) << category << " stands clear below " << meets
                           << " at that many columns, between " << from.value_or(0) << " and "
                           << to.value_or(0) << " (its ends " << ends->xMin << ".." << ends->xMax
                           << "), by up to " << widest;
    }
}

}  // namespace

class PartMeetsThePartAbove : public testing::TestWithParam<std::string> {};

TEST_P(PartMeetsThePartAbove, NoBackgroundBetweenThePartAndThePartItMeets) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    expectNoBackgroundBelowThePartMet(g);
}

// The parts that meet the part above them, each alternative of the catalogue built in as the gun
// is built again after the user fitted it: a hand guard railed along its top or boxed taller,
// a lower of another depth still meets what it meets, and so does a lower under an upper of
// another depth.
constexpr const char* kMeetingCategories[] = {"handguard", "receiverlower", "receiverupper"};

// A gun and one of those categories.
using GunCategory = std::pair<std::string, std::string>;

std::vector<GunCategory> meetingCategories() {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    std::vector<GunCategory> out;
    for (const auto& gun : gun_test::registeredGunIds())
        for (const char* category : kMeetingCategories)
            if (!catalogue.alternatives(gun, category).empty()) out.push_back({gun, category});
    return out;
}

// Alternatives still leaving background below the part they meet, by gun and part, and why:
// none now.
const std::map<std::pair<std::string, std::string>, std::string> kFittedNotYetMeeting = {};

class PartMeetsThePartAboveFitted : public testing::TestWithParam<GunCategory> {};

TEST_P(PartMeetsThePartAboveFitted, NoBackgroundBetweenThePartAndThePartItMeets) {
    const auto& [gun, category] = GetParam();
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    for (const host::ItemRecord* item : catalogue.alternatives(gun, category)) {
        if (kFittedNotYetMeeting.count({gun, item->parts_id})) continue;
        SCOPED_TRACE(item->parts_id + " fitted");
        gun_test::BuiltGun g(gun, gun_test::FittedParts{{{category, item->parts_id}}});
        ASSERT_TRUE(g.loaded());
        expectNoBackgroundBelowThePartMet(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PartMeetsThePartAboveFitted,
                         testing::ValuesIn(meetingCategories()),
                         [](const testing::TestParamInfo<GunCategory>& info) {
                             return info.param.first + "_" + info.param.second;
                         });

// Drawn up to the part it meets, a lower the trigger hangs from still shows the trigger: down the
// trigger's middle, the trigger hangs on below the lower's body by a finger's hold, never closed
// inside it (a lower run up round a trigger hung in the gap above it).
TEST_P(PartMeetsThePartAbove, TheTriggerHangsOutBelowThePartsBody) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!trigger || !trigger->isShown()) return;
    const engine::Bounds hangs = trigger->contentBounds();
    const double midX = (hangs.xMin + hangs.xMax) / 2;
    const host::PaintedPart own(*trigger, false);
    std::optional<double> root, foot;
    for (double y = hangs.yMin; y <= hangs.yMax; y += 0.5)
        if (own.paints({midX, y})) {
            if (!root) root = y;
            foot = y;
        }
    if (!foot) return;
    for (const auto& [category, meets, named] : meetingAbove(g)) {
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(meets);
        // Only a part drawn up to the one it meets by its own reach.
        if (!named) continue;
        ASSERT_TRUE(part && met) << category;
        const engine::Bounds box = part->contentBounds(), metBox = met->contentBounds();
        if (midX < box.xMin || midX > box.xMax) continue;
        // The part's own drawing, without the guard drawn beneath it: from its top down to where
        // its body ends.
        const host::PaintedPart drawn(*part, false);
        std::optional<double> top, bodyFoot;
        for (double y = (metBox.yMin + metBox.yMax) / 2; y <= box.yMax && !bodyFoot; y += 0.5) {
            const bool paints = drawn.paints({midX, y});
            if (paints && !top) top = y;
            if (!paints && top) bodyFoot = y;
        }
        // A trigger hanging behind the part's end, in its box but where it draws nothing (`axsr`'s,
        // behind its lower's stepped rear), hangs in no body of it.
        if (!top) continue;
        EXPECT_GE(*foot - bodyFoot.value_or(box.yMax), hangs.height() / 4)
            << "the trigger hangs inside " << category;
        // Nor does more than its root stand behind the body, down its middle: it hangs into
        // its guard by the finger's whole hold, not by its tip alone.
        EXPECT_LE(bodyFoot.value_or(box.yMax) - *root, (*foot - *root) * kBehindMost)
            << "the trigger hangs out of " << category << " only by its tip";
    }
}

// Past the end of the part it meets, a part running on under another that meets the same part (a
// lower behind its receiver's rear, under a stock drawn on forward to that rear) closes no slot of
// background with it: wherever that part's underside comes down onto its top further along, no
// background shows between the two before it does. Checked with every alternative the catalogue
// offers for the part over it (a fixed stock's belly, a telescopic stock's tube far above, the gap
// under it open behind the lower's end).
TEST_P(PartMeetsThePartAbove, NoSlotClosesPastTheEndOfThePartItMeets) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    struct Pair {
        std::string part, over, met;
    };
    std::vector<Pair> pairs;
    const auto& sizes = g.catalogue().gun(g.id()).defaultSizes;
    for (const auto& [part, a] : sizes)
        for (const auto& [over, b] : sizes)
            if (part != over && part != "trigger" && over != "trigger" && a.stand_in &&
                b.stand_in && a.stand_in->meets && a.stand_in->meets == b.stand_in->meets)
                pairs.push_back({part, over, *a.stand_in->meets});
    for (const Pair& pair : pairs)
        for (const auto& choice : g.choices(pair.over)) {
            SCOPED_TRACE(pair.part + " under " + pair.over + " " + choice.value_or("default"));
            g.host().custom.fit(pair.over, choice);
            g.host().utools.resettleStandIns();
            const engine::DisplayObject* part = g.part(pair.part);
            const engine::DisplayObject* over = g.part(pair.over);
            const engine::DisplayObject* met = g.part(pair.met);
            if (!drawnPart(part) || !drawnPart(over) || !drawnPart(met)) continue;
            const auto ends = host::paintedBounds(*met, g.host().engine.assets);
            const auto own = host::paintedBounds(*part, g.host().engine.assets);
            if (!ends || !own) continue;
            const engine::Bounds box = part->contentBounds();
            const host::PaintedPart ownDrawn(*part, false), overDrawn(*over, false);
            std::vector<host::PaintedPart> drawn;
            for (const std::string& name : g.host().parts.names())
                if (const engine::DisplayObject* o = g.part(name);
                    drawnPart(o) && !name.ends_with("_shadow"))
                    drawn.emplace_back(*o);
            const auto filled = [&](engine::Point p) {
                return std::any_of(drawn.begin(), drawn.end(),
                                   [&](const host::PaintedPart& d) { return d.paints(p); });
            };
            for (const double step : {1.0, -1.0}) {
                const double end = step > 0 ? ends->xMax : ends->xMin;
                const double last = step > 0 ? own->xMax : own->xMin;
                // Each column's background between the part's top and the underside over it,
                // until that underside comes down onto the top, or the top or the underside ends
                // (the gap open there).
                std::vector<std::pair<double, double>> open;
                bool closed = false;
                for (double x = end + step; (last - x) * step > 0 && !closed; x += step) {
                    std::optional<double> top, under;
                    for (double y = ends->yMax; y <= box.yMax && !top; y += 0.5)
                        if (ownDrawn.paints({x, y})) top = y;
                    if (!top) break;
                    for (double y = *top - 0.5; y >= *top - box.height() && !under; y -= 0.5)
                        if (overDrawn.paints({x, y})) under = y;
                    if (!under) break;
                    closed = *top - *under <= kSeam + 0.5;
                    double run = 0;
                    for (double y = *under + 0.5; y < *top; y += 0.5)
                        if (!filled({x, y})) run += 0.5;
                    if (run > kSeam) open.emplace_back(x, run);
                }
                if (closed) {
                    EXPECT_TRUE(open.empty())
                        << "background between " << pair.part << "'s top and " << pair.over
                        << "'s underside past " << pair.met << "'s end at " << open.size()
                        << " columns, from " << open.front().first << ", up to "
                        << open.front().second << " tall";
                }
            }
        }
}

// A part drawn up to a part that moves with the action (a receiver's body up to the bolt over
// its magazine) keeps that reach where it stands as the bolt runs back: what closed the gap under
// the bolt at rest is still drawn there with the bolt drawn back, not carried off with it, the
// magazine's top left showing over the body.
TEST_P(PartMeetsThePartAbove, TheReachStaysAsThePartItMeetsRunsBack) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& [category, meets, named] : meetingAbove(g)) {
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* met = g.part(meets);
        if (!named || !drawnPart(part) || !drawnPart(met)) continue;
        // At rest, each column's points between the part's own top and the underside of the part
        // it meets, closed by what either draws there; then whether the part still draws them.
        std::vector<engine::Point> closed;
        std::optional<engine::Bounds> home;
        bool moves = false;
        size_t kept = 0;
        g.host().actions.mechanism.eachBoltPose([&] {
            const engine::Bounds now = met->contentBounds();
            const host::PaintedPart drawn(*part);
            if (!home) {
                home = now;
                const engine::Bounds box = part->contentBounds();
                const host::PaintedPart own(*part, false), metOwn(*met, false), metDrawn(*met);
                for (double x = box.xMin; x <= box.xMax; x += 1) {
                    std::optional<double> top;
                    for (double y = now.yMax; y <= box.yMax && !top; y += 0.5)
                        if (own.paints({x, y})) top = y;
                    if (!top) continue;
                    std::optional<double> under;
                    for (double y = *top - 0.5; y >= now.yMin && !under; y -= 0.5)
                        if (metOwn.paints({x, y})) under = y;
                    if (!under) continue;
                    for (double y = *under + 1; y < *top - 1; y += 1)
                        if (drawn.paints({x, y}) || metDrawn.paints({x, y}))
                            closed.push_back({x, y});
                }
                return;
            }
            moves = moves || now.xMin != home->xMin || now.yMin != home->yMin;
            kept = size_t(std::count_if(closed.begin(), closed.end(),
                                        [&](engine::Point p) { return drawn.paints(p); }));
        });
        if (!moves || closed.empty()) continue;
        if (kRidesBack.count({g.id(), category})) {
            EXPECT_LT(kept, closed.size()) << category << " keeps its reach now: take it off";
            continue;
        }
        EXPECT_EQ(kept, closed.size()) << category << " draws only " << kept << " of the "
                                       << closed.size() << " points closing the gap up to " << meets
                                       << " at rest once " << meets << " runs back";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PartMeetsThePartAbove,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_meets_test
