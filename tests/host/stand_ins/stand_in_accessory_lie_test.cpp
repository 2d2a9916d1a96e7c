// Two accessories drawn as they lie on their rails. An under-barrel launcher clamps up against its
// rail, wherever it fits: its drawing meets the rail's line along its mount, whatever the sight
// piece standing in its slot leaves between the line and its box, and it never reaches back over
// the magazine. A flip-up sight its slot folds by a quarter turn lies flat on its base along the
// rail, lower than it stands raised, where the turn would stand it on its side edge. With every
// slot fitted, whatever is fitted is drawn over no part standing up over its line that it is not
// mounted on (a muzzle device, a rear sight, a hammer), and what is fitted on a side rail has a
// rail seen beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/stand_ins/accessory_lie.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/accessory_mounts.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_accessory_lie_test {

namespace {

using gun_test::BuiltGun;

// The least share of its size a fitted accessory is drawn at (with another rail part fitted, of
// the size it has with the gun's own): smaller, it is a stub no one can make out.
constexpr double kLeastOfItsSize = 0.4;

// How far inside the drawing the row along the rail is read: past the anti-aliased edge.
constexpr double kFootRow = 1.5;
// The share of the stretch read along which the drawing must paint.
constexpr double kFootShare = 0.5;

// The content point where slot `n`'s group stands: on its rail's line.
engine::Point railPoint(BuiltGun& g, int n) {
    const engine::Group& group = *g.host().mountGroup[size_t(n)];
    return group.parent()->localToContent({group.x, group.y});
}

// The share of x0..x1 along which `part` paints on the row `y`.
double paintedAlong(const host::PaintedPart& part, double x0, double x1, double y) {
    int painted = 0, steps = 0;
    for (double x = std::min(x0, x1); x <= std::max(x0, x1); x += 0.5, ++steps)
        painted += part.paints({x, y});
    return steps ? double(painted) / steps : 0;
}

// Where the two drawings both paint, a unit apart: the first such point, if any.
std::optional<engine::Point> paintedByBoth(const host::PaintedPart& a, const host::PaintedPart& b) {
    const engine::Bounds pa = a.paintsWithin(), pb = b.paintsWithin();
    for (double x = std::max(pa.xMin, pb.xMin); x <= std::min(pa.xMax, pb.xMax); x += 1)
        for (double y = std::max(pa.yMin, pb.yMin); y <= std::min(pa.yMax, pb.yMax); y += 1)
            if (a.paints({x, y}) && b.paints({x, y})) return engine::Point{x, y};
    return std::nullopt;
}

// Fits each slot with the next accessory of the catalogue, in its order (the first in the first
// slot ...), as the user fitting every slot does.
void fitEverySlotInOrder(BuiltGun& g) {
    auto& h = g.host();
    const auto items = g.alternatives("accessory");
    for (int n = 1; n <= h.init.enableAccessoryNum && !items.empty(); ++n)
        h.custom.fitAccessory(n, items[size_t(n - 1) % items.size()]->parts_id);
}

// The sights of the catalogue, in its order.
std::vector<const host::ItemRecord*> sightsOf(BuiltGun& g) {
    std::vector<const host::ItemRecord*> sights;
    for (const auto* item : g.alternatives("accessory"))
        if (item->family == std::optional<std::string>("sight")) sights.push_back(item);
    return sights;
}

bool foldsClosed(const host::ItemRecord& item) {
    const auto acc = item.raw.find("accessories");
    return acc != item.raw.end() && acc->is_object() && acc->value("default_mode", "") == "close";
}

}  // namespace

TEST(AccessoryLie, ALauncherIsDrawnRaisedToItsRailAndAsLongAsRoomLetsIt) {
    // Its top that far below the rail: raised by as much, drawn its box's length.
    const auto raised = host::launcherPose(300, 90, 22, std::nullopt);
    ASSERT_TRUE(raised);
    EXPECT_NEAR(raised->apply(engine::Point{0, 22.0 / 90}).y, 0, 1e-9);
    EXPECT_NEAR(raised->apply(engine::Point{1, 0}).x, 1, 1e-9);
    // A magazine 240 behind its front: its rear drawn there, its front where it stands.
    const auto short_ = host::launcherPose(300, 90, 0, 240);
    ASSERT_TRUE(short_);
    EXPECT_NEAR(short_->apply(engine::Point{1, 0}).x, 0.8, 1e-9);
    EXPECT_NEAR(short_->apply(engine::Point{0, 0}).x, 0, 1e-9);
    // Never shorter than a launcher: a magazine further forward is no stub's length.
    EXPECT_GT(host::launcherPose(300, 90, 0, 30)->apply(engine::Point{1, 0}).x, 0.5);
    // On its rail and with room behind it, it is drawn as its box stands.
    EXPECT_FALSE(host::launcherPose(300, 90, 0, 400));
}

// A top rail whose line the layout runs under the gun's cover (gm6's raised rail): what is fitted
// along it stays under the cover's arch, none of it drawn where the cover is, and each is drawn
// at a size that reads (what is too tall for the room under the arch is not fitted).
TEST(AccessoryLie, WhatIsFittedUnderACoversArchStaysBeneathIt) {
    BuiltGun g("gm6");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("mounter", "mounter02");
    const auto items = g.alternatives("accessory");
    ASSERT_FALSE(items.empty());
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n)
        h.custom.fitAccessory(n, items[size_t(n - 1) % items.size()]->parts_id);
    const auto* cover = g.part("cover");
    ASSERT_TRUE(cover && cover->isShown());
    const host::PaintedPart arch(*cover, false);
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        const auto* image = g.part("accessory" + std::to_string(n));
        if (!image || !image->isShown()) continue;
        const auto both = paintedByBoth(host::PaintedPart(*image, false), arch);
        EXPECT_FALSE(both) << "slot " << n << " drawn over the cover at " << both->x << ","
                           << both->y;
        EXPECT_GE(h.mountGroup[size_t(n)]->xScale, kLeastOfItsSize)
            << "slot " << n << " drawn a stub";
    }
}

class LauncherOnEveryGun : public testing::TestWithParam<std::string> {};

TEST_P(LauncherOnEveryGun, ItsMountMeetsItsRailAndItStaysOffTheMagazine) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::vector<const host::ItemRecord*> launchers;
    for (const auto* item : g.alternatives("accessory"))
        if (item->family == std::optional<std::string>("gl")) launchers.push_back(item);
    if (launchers.empty()) GTEST_SKIP() << "no launcher in the catalogue";
    int fitted = 0;
    for (const auto* item : launchers)
        for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
            h.custom.fitAccessory(n, item->parts_id);
            const std::string base = "accessory" + std::to_string(n);
            if (!h.parts.has(base)) continue;
            ++fitted;
            const std::string where = item->parts_id + " in slot " + std::to_string(n);
            const host::PaintedPart launcher(*g.part(base), false);
            // The rail's line as drawn: moved with a rail drawn raised onto the part above.
            const double moved = h.utools.movedWithRail(*g.part(base)).value_or(0);
            const engine::Point rail = railPoint(g, n);
            const double half = host::mountWidthOf(*item) * h.mountGroup[size_t(n)]->xScale / 2;
            EXPECT_GE(
                paintedAlong(launcher, rail.x - half, rail.x + half, rail.y + moved + kFootRow),
                kFootShare)
                << where << ": its mount stands off the rail's line";
            if (const auto* magazine = h.parts.get("magazine"); magazine && magazine->isShown())
                if (const auto both = paintedByBoth(launcher, host::PaintedPart(*magazine, false)))
                    ADD_FAILURE() << where << ": drawn over the magazine at " << both->x << ", "
                                  << both->y;
            h.custom.fitAccessory(n, std::nullopt);
        }
    RecordProperty("fitted", fitted);
}

class FlipUpSightOnEveryGun : public testing::TestWithParam<std::string> {};

TEST_P(FlipUpSightOnEveryGun, FoldedItLiesOnItsBaseLowerThanRaised) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    int folded = 0;
    for (const auto* item : g.alternatives("accessory")) {
        if (!foldsClosed(*item)) continue;
        h.custom.fitAccessory(1, item->parts_id);
        auto* sight = h.parts.get("accessory1");
        if (!sight || std::abs(std::abs(sight->rotation) - 90) > 1) {
            h.custom.fitAccessory(1, std::nullopt);
            continue;
        }
        ++folded;
        const std::string where = item->parts_id;
        const double standing = sight->height();  // its upright height, raised
        // The rail's line as drawn: moved up with the sight onto a rail drawn over its edge.
        const double moved = h.utools.movedWithRail(*sight).value_or(0);
        const engine::Point rail = railPoint(g, 1);
        const auto lying = host::paintedBounds(*sight, h.engine.assets);
        ASSERT_TRUE(lying) << where << " draws nothing folded";
        EXPECT_LT(lying->height(), standing * 0.5) << where << ": folded, it does not lie down";
        EXPECT_GE(paintedAlong(host::PaintedPart(*sight, false), lying->xMin, lying->xMax,
                               rail.y + moved - kFootRow),
                  0.8)
            << where << ": folded, it does not lie on its base along the rail";
        // Raised (turned back upright), the same sight stands its full drawing's height.
        const double turn = sight->rotation;
        sight->rotation = 0;
        h.utools.settleStandIns();
        const auto upright = host::paintedBounds(*sight, h.engine.assets);
        ASSERT_TRUE(upright);
        EXPECT_GT(upright->height(), standing * 0.8) << where << ": raised, it is not upright";
        EXPECT_GT(upright->height(), lying->height() * 2) << where;
        sight->rotation = turn;
        h.custom.fitAccessory(1, std::nullopt);
    }
    RecordProperty("folded", folded);
    if (!folded) GTEST_SKIP() << "no sight folded by a quarter turn";
}

// The parts a fitted accessory must leave to be seen: what stands up over the line it is fitted on.
const std::set<std::string> kLeftSeen = {"muzzle", "rearsight", "hammer"};
// The share of such a part's drawing an accessory may paint over: its clamp's edge at most.
constexpr double kCoveredAtMost = 0.2;

// Guns whose fitted accessories are still drawn over such a part, and where.
const std::set<std::string> kDrawnOverAPart = {};

// The share of `part`'s drawing that `over` paints on too, read a unit apart.
double coveredShare(const host::PaintedPart& part, const host::PaintedPart& over) {
    const engine::Bounds p = part.paintsWithin(), o = over.paintsWithin();
    if (p.xMax < o.xMin || o.xMax < p.xMin || p.yMax < o.yMin || o.yMax < p.yMin) return 0;
    int painted = 0, covered = 0;
    for (double x = p.xMin; x <= p.xMax; x += 1)
        for (double y = p.yMin; y <= p.yMax; y += 1)
            if (part.paints({x, y})) {
                ++painted;
                covered += over.paints({x, y});
            }
    return painted ? double(covered) / painted : 0;
}

// What the accessory fitted in slot `n` (`partsId`) paints over of a part left to be seen, one
// line a fault.
std::vector<std::string> slotDrawnOver(BuiltGun& g, int n, const std::string& partsId) {
    auto& h = g.host();
    std::vector<std::string> faults;
    const auto* image = g.part("accessory" + std::to_string(n));
    if (!image || !image->isShown()) return faults;
    const host::CustomEntry* entry =
        h.customInfo.lastWhere([&](const host::CustomEntry& e) { return e.accessory_no == n; });
    const host::PaintedPart accessory(*image, false);
    for (const auto& name : h.parts.names()) {
        const auto* part = h.parts.get(name);
        const host::PartRecord* rec = part ? host::findRecord(part) : nullptr;
        if (!rec || !rec->category || !kLeftSeen.count(*rec->category) || part->isGroup() ||
            !part->isShown() || (entry && entry->mount_category == rec->category))
            continue;
        const double share = coveredShare(host::PaintedPart(*part, false), accessory);
        if (share > kCoveredAtMost)
            faults.push_back("slot " + std::to_string(n) + " (" + partsId + ") over " +
                             std::to_string(int(share * 100)) + "% of the " + name);
    }
    return faults;
}

// Each slot fitted in turn from `items` (the first to the first slot ...), what each fitted
// accessory paints over of a part left to be seen, one line a fault.
std::vector<std::string> drawnOver(BuiltGun& g, const std::vector<const host::ItemRecord*>& items) {
    auto& h = g.host();
    std::vector<std::string> fitted(size_t(h.init.enableAccessoryNum) + 1);
    for (int n = 1; n <= h.init.enableAccessoryNum && !items.empty(); ++n) {
        fitted[size_t(n)] = items[size_t(n - 1) % items.size()]->parts_id;
        h.custom.fitAccessory(n, fitted[size_t(n)]);
    }
    std::vector<std::string> faults;
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n)
        for (auto& f : slotDrawnOver(g, n, fitted[size_t(n)])) faults.push_back(std::move(f));
    return faults;
}

// Each light and laser of the catalogue fitted alone in each slot in turn, with the gun's own
// parts and with each hand guard and barrel of the catalogue fitted: what each paints over of a
// part left to be seen, one line a fault. A longer barrel or a shorter hand guard brings the
// muzzle device back beside the front of a side rail.
std::vector<std::string> lightsDrawnOver(const std::string& gunId) {
    std::vector<std::pair<std::string, std::optional<std::string>>> fitted = {{"", std::nullopt}};
    std::vector<std::string> lights;
    {
        BuiltGun g(gunId);
        for (const char* category : {"handguard", "barrel"})
            for (const auto* item : g.alternatives(category))
                fitted.emplace_back(category, item->parts_id);
        for (const auto* item : g.alternatives("accessory"))
            if (item->family == std::optional<std::string>("light") ||
                item->family == std::optional<std::string>("laser"))
                lights.push_back(item->parts_id);
    }
    std::vector<std::string> faults;
    if (lights.empty()) return faults;
    for (const auto& [category, partsId] : fitted) {
        BuiltGun g(gunId);
        if (partsId) g.host().custom.fit(category, *partsId);
        const std::string with = partsId ? category + " " + *partsId + ": " : "";
        for (const auto& light : lights)
            for (int n = 1; n <= g.host().init.enableAccessoryNum; ++n) {
                g.host().custom.fitAccessory(n, light);
                for (const auto& f : slotDrawnOver(g, n, light)) faults.push_back(with + f);
                g.host().custom.fitAccessory(n, std::nullopt);
            }
    }
    return faults;
}

class AccessoryClearOfParts : public testing::TestWithParam<std::string> {};

// Every slot fitted, first with the catalogue's accessories in its order, then with its sights
// alone (more sights than a sight rail has room for), and each light and laser fitted alone in
// each slot with each hand guard and barrel: none is drawn over a muzzle device, rear sight or
// hammer.
TEST_P(AccessoryClearOfParts, EverySlotFittedLeavesTheStandingPartsSeen) {
    std::vector<std::string> faults;
    {
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        for (const auto& f : drawnOver(g, g.alternatives("accessory")))
            faults.push_back("in order: " + f);
    }
    {
        BuiltGun g(GetParam());
        for (const auto& f : drawnOver(g, sightsOf(g))) faults.push_back("sights: " + f);
    }
    for (const auto& f : lightsDrawnOver(GetParam())) faults.push_back("alone: " + f);
    if (kDrawnOverAPart.count(GetParam())) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: list it no more";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// The share of a light's or laser's drawing hung below a rail that may lie over the part carrying
// the rail: its clamp's.
constexpr double kHungOverItsPart = 0.3;

// Guns whose lights or lasers still hang over the part their rail is on.
const std::set<std::string> kHungOverItsRailPart = {};

// Every slot fitted in the catalogue's order: a light or laser hung below a rail hangs below the
// part the rail is on, never drawn up over it (a pistol's light over its frame's dust cover,
// where the layout lays the rail's line inside the frame, or a revolver's over the lug under its
// barrel, where the line lies inside the lug).
TEST_P(AccessoryClearOfParts, WhatHangsBelowARailIsDrawnBelowItsPart) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    fitEverySlotInOrder(g);
    std::vector<std::string> faults;
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        const auto* image = g.part("accessory" + std::to_string(n));
        const host::PartRecord* rec = host::findRecord(h.mountGroup[size_t(n)].get());
        const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
        const host::CustomEntry* entry =
            h.customInfo.lastWhere([&](const host::CustomEntry& e) { return e.accessory_no == n; });
        if (!image || !image->isShown() || !slot || !slot->parts_id ||
            slot->arrow != std::optional<std::string>("down") ||
            (slot->family != std::optional<std::string>("light") &&
             slot->family != std::optional<std::string>("laser")) ||
            !entry || !entry->mount_category)
            continue;
        const auto* part = h.parts.get(*entry->mount_category);
        if (!part || !part->isShown() || part->isGroup()) continue;
        const double share =
            coveredShare(host::PaintedPart(*image, false), host::PaintedPart(*part, false));
        if (share > kHungOverItsPart)
            faults.push_back("slot " + std::to_string(n) + " (" + *slot->parts_id + ") drawn " +
                             std::to_string(int(share * 100)) + "% over the " +
                             *entry->mount_category);
    }
    if (kHungOverItsRailPart.count(GetParam())) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: list it no more";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// How many columns of a rear sight's base a drawing may reach across: a rounding's worth.
constexpr int kBaseColumnsOver = 1;

// Every slot fitted in the catalogue's order: what is fitted is drawn clear of the base a rear
// sight stands on, its mount never standing over the base and its drawing never reaching back or
// forward over its foot (a red dot's housing ahead of an AK's leaf sight block, a scope's bell
// behind it, a red dot crowded back onto the base by the light and laser ahead of it).
TEST_P(AccessoryClearOfParts, NothingFittedIsDrawnOverASightsBase) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* base = g.part("rearsight_base");
    if (!base || !base->isShown()) GTEST_SKIP() << "no rear sight base";
    fitEverySlotInOrder(g);
    const host::PaintedPart drawnBase(*base, false);
    const engine::Bounds b = drawnBase.paintsWithin();
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        const auto* image = g.part("accessory" + std::to_string(n));
        const host::PartRecord* rec = host::findRecord(h.mountGroup[size_t(n)].get());
        const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
        if (!image || !image->isShown() || !slot || !slot->parts_id) continue;
        const host::PaintedPart accessory(*image, false);
        // The columns across the base where both are drawn, within the base's height: the
        // drawing standing over the base's foot, at its edge.
        int columns = 0;
        for (double x = b.xMin; x <= b.xMax; x += 1) {
            bool baseDrawn = false, drawn = false;
            for (double y = b.yMin; y <= b.yMax; y += 1) {
                baseDrawn = baseDrawn || drawnBase.paints({x, y});
                drawn = drawn || accessory.paints({x, y});
            }
            columns += baseDrawn && drawn;
        }
        EXPECT_LE(columns, kBaseColumnsOver)
            << "slot " << n << " (" << *slot->parts_id << ") drawn over the rear sight's base";
    }
}

// How far past an accessory's drawing along its side rail's line the rail is looked for, and the
// tallest drawing counted as a rail part of its own (a side rail's strip, not a hand guard).
constexpr double kPastTheEnd = 3, kRailPartHeight = 20;
// How many rows either side of the line the rail is looked for on: within a side rail's height.
constexpr double kRailRows = 4;

// Guns whose accessories on a side rail stand with no rail seen beside them.
const std::set<std::string> kSideRailUnseen = {};

// Whether a rail is drawn at `p`: a riser drawn on a part (a plate out to a line standing off
// it, a rail drawn under what is fitted), or a thin part drawn as a rail, edge-on or face-on.
bool railDrawnAt(gun_test::BuiltGun& g, engine::Point p) {
    auto& h = g.host();
    auto railed = h.utools.partsDrawnWithRail();
    for (const engine::DisplayObject* side : h.utools.partsDrawnAsSideRail())
        railed.push_back(side);
    for (const auto& name : h.parts.names()) {
        const auto* part = h.parts.get(name);
        if (!part || part->isGroup() || !part->isShown()) continue;
        const host::PaintedPart withRiser(*part, part->contentTransform(), true, true);
        if (!withRiser.paints(p)) continue;
        const host::PaintedPart without(*part, part->contentTransform(), true, false);
        const bool railPart = std::find(railed.begin(), railed.end(), part) != railed.end() &&
                              part->contentBounds().height() <= kRailPartHeight;
        if (!without.paints(p) || railPart) return true;
    }
    return false;
}

class SideRailUnderAccessory : public testing::TestWithParam<std::string> {};

// Every slot fitted in the catalogue's order: what is fitted on a side rail clamps onto a rail
// seen past one end of its drawing at least, along the line it stands on; never a light standing
// on a bare hand guard's face, nor on a rail part its own drawing hides.
TEST_P(SideRailUnderAccessory, ARailIsSeenBesideWhatIsFittedOnASideRail) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    fitEverySlotInOrder(g);
    std::vector<std::string> faults;
    int onSide = 0;
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        const auto* image = g.part("accessory" + std::to_string(n));
        const host::PartRecord* rec = host::findRecord(h.mountGroup[size_t(n)].get());
        const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
        if (!image || !image->isShown() || !slot ||
            slot->arrow != std::optional<std::string>("left"))
            continue;
        ++onSide;
        const auto painted = host::paintedBounds(*image, h.engine.assets);
        ASSERT_TRUE(painted) << "slot " << n << " draws nothing";
        // Read a few rows about the line: a rail part's teeth leave gaps along its top rows.
        const double line = railPoint(g, n).y;
        bool seen = false;
        for (double dy = -kRailRows; dy <= kRailRows && !seen; dy += 1)
            seen = railDrawnAt(g, {painted->xMin - kPastTheEnd, line + dy}) ||
                   railDrawnAt(g, {painted->xMax + kPastTheEnd, line + dy});
        if (!seen)
            faults.push_back("slot " + std::to_string(n) + " (" + *slot->parts_id +
                             ") has no rail seen beside it on its line");
    }
    RecordProperty("onSide", onSide);
    if (kSideRailUnseen.count(GetParam())) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: list it no more";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// The parts whose alternatives carry or stand beside the rails accessories are fitted on.
const std::vector<std::string> kRailCarriers = {"mounter",       "handguard", "receiverupper",
                                                "receiverlower", "siderail",  "bottomrail"};

// Guns whose fitted accessories are still drawn shrunk to a stub, or not at all, with one of
// their alternative rail parts fitted: a mounter, upper or hand guard longer or shorter than the
// gun's own, the stretches its rail leaves free too short for every slot's mount, the slots'
// mounts crowded onto it or one left off.
const std::set<std::string> kShrunkOnAnotherPart = {};

// Each slot's drawn scale, every slot fitted in turn from `items` (the first to the first slot
// ...); 0 for a slot not drawn.
std::vector<double> drawnScales(BuiltGun& g, const std::vector<const host::ItemRecord*>& items) {
    auto& h = g.host();
    std::vector<double> scales(size_t(h.init.enableAccessoryNum) + 1, 0);
    for (int n = 1; n <= h.init.enableAccessoryNum && !items.empty(); ++n)
        h.custom.fitAccessory(n, items[size_t(n - 1) % items.size()]->parts_id);
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        const auto* image = g.part("accessory" + std::to_string(n));
        if (image && image->isShown() && host::paintedBounds(*image, h.engine.assets))
            scales[size_t(n)] = h.mountGroup[size_t(n)]->xScale;
    }
    return scales;
}

// Each slot's drawn scale, every slot fitted in the catalogue's order.
std::vector<double> drawnScales(BuiltGun& g) {
    return drawnScales(g, g.alternatives("accessory"));
}

class AccessoryOnEveryRailPart : public testing::TestWithParam<std::string> {};

// Every slot fitted with each alternative mounter, hand guard, receiver and rail in turn: each
// accessory drawn with the gun's own parts is drawn with the other part fitted too, at no less
// than a share of its size, unless the other part has no room for it even alone.
TEST_P(AccessoryOnEveryRailPart, NoneIsShrunkToAStub) {
    std::vector<double> own;
    std::vector<std::pair<std::string, std::string>> alternatives;
    {
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        if (g.alternatives("accessory").empty()) GTEST_SKIP() << "no accessory in the catalogue";
        own = drawnScales(g);
        for (const auto& category : kRailCarriers)
            for (const auto* item : g.alternatives(category))
                alternatives.emplace_back(category, item->parts_id);
    }
    std::vector<std::string> faults;
    for (const auto& [category, partsId] : alternatives) {
        BuiltGun g(GetParam());
        g.host().custom.fit(category, partsId);
        const auto scales = drawnScales(g);
        const auto items = g.alternatives("accessory");
        // A part with no room for the accessory even fitted alone (a rail under a cover's arch
        // lower than it stands) refuses it, saying so, rather than dropping it beside others.
        const auto refusedAlone = [&, &category = category, &partsId = partsId](size_t n) {
            BuiltGun alone(GetParam());
            alone.host().custom.fit(category, partsId);
            alone.host().custom.fitAccessory(1, items[(n - 1) % items.size()]->parts_id);
            return !alone.host().custom.slotPart(1);
        };
        for (size_t n = 1; n < own.size() && n < scales.size(); ++n)
            if (own[n] > 0 && scales[n] < own[n] * kLeastOfItsSize &&
                !(scales[n] == 0 && refusedAlone(n)))
                faults.push_back(category + " " + partsId + ": slot " + std::to_string(n) +
                                 " drawn at " + std::to_string(int(100 * scales[n] / own[n])) +
                                 "% of its size");
    }
    if (kShrunkOnAnotherPart.count(GetParam())) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: list it no more";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// How far two mounts drawn side by side on one line may cross: a rounding's worth.
constexpr double kMountsCross = 1;

// Guns whose every slot fitted still draws one of them a stub, or over another.
const std::set<std::string> kStubWithItsOwnParts = {};

// Every slot fitted with the gun's own parts, with the catalogue's accessories in its order and
// with its sights alone (more than a sight rail has room for): each accessory drawn is drawn at no
// less than a share of its own size, and the mounts drawn on one line stand end to end, none over
// another, where the line is long enough for all of them (one fitted where no stretch was left
// free is laid along with the others, never drawn a stub over its neighbour); one that finds no
// room is not fitted, its slot left empty in the store.
TEST_P(AccessoryOnEveryRailPart, WithItsOwnPartsNoneIsAStubOverAnother) {
    struct Fitting {
        const char* name;
        std::function<std::vector<const host::ItemRecord*>(BuiltGun&)> items;
    };
    const Fitting fittings[] = {
        {"in order", [](BuiltGun& g) { return g.alternatives("accessory"); }},
        {"sights", sightsOf},
    };
    std::vector<std::string> faults;
    for (const Fitting& fitting : fittings) {
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const auto items = fitting.items(g);
        if (items.empty()) continue;
        const auto scales = drawnScales(g, items);
        struct Drawn {
            int slot;
            engine::Point at;  // the sight point, on its rail's line
            double half;       // half its mount's drawn length
        };
        std::vector<Drawn> drawn;
        const auto fault = [&](const std::string& what) {
            faults.push_back(std::string(fitting.name) + ": " + what);
        };
        for (int n = 1; n < int(scales.size()); ++n) {
            if (scales[size_t(n)] <= 0) {
                if (g.store().slot(g.id(), n))
                    fault("slot " + std::to_string(n) + " kept, not drawn");
                continue;
            }
            const host::PartRecord* rec = host::findRecord(h.mountGroup[size_t(n)].get());
            const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
            ASSERT_TRUE(slot && slot->parts_id);
            const host::ItemRecord* item = h.data.getItemDetail(h.activeGunID, slot->parts_id);
            ASSERT_TRUE(item);
            const double own = item->accessories ? item->accessories->scale.value_or(1.0) : 1.0;
            if (scales[size_t(n)] < own * kLeastOfItsSize)
                fault("slot " + std::to_string(n) + " (" + item->parts_id + ") drawn a stub at " +
                      std::to_string(int(100 * scales[size_t(n)] / own)) + "%");
            drawn.push_back(
                {n, railPoint(g, n), host::mountWidthOf(*item) * scales[size_t(n)] / 2});
        }
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn &a = drawn[i], &b = drawn[j];
                if (std::abs(a.at.y - b.at.y) > 0.5) continue;
                if (a.half + b.half - std::abs(a.at.x - b.at.x) > kMountsCross)
                    fault("slots " + std::to_string(a.slot) + " and " + std::to_string(b.slot) +
                          " drawn over each other");
            }
    }
    if (kStubWithItsOwnParts.count(GetParam())) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: list it no more";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// Whether the drawing seen at `p` is `rail`'s: the front-most part painting there is the rail,
// or a part drawn over it that draws the rail over its own side there. A touch area paints
// nothing but the control drawn on it, where that control's picture paints.
bool railSeenAt(BuiltGun& g, const engine::DisplayObject& rail, engine::Point p) {
    auto& h = g.host();
    const engine::DisplayObject* front = nullptr;
    for (const auto& name : h.parts.names()) {
        const auto* o = h.parts.get(name);
        if (!o || o->isGroup() || !o->isShown() || name.find("shadow") != std::string::npos ||
            !host::PaintedPart(*o).paints(p))
            continue;
        const auto* area = dynamic_cast<const engine::Rect*>(o);
        if (area && area != &rail && area->fill.a < engine::Rect::kUnseenOpacity &&
            !area->drawnForAt(area->contentToLocal(p), engine::kCoveringAlpha).part)
            continue;
        if (!front || host::drawn_parts::drawnBefore(*h.gunGlobal, *front, *o)) front = o;
    }
    if (front == &rail) return true;
    const auto* image = dynamic_cast<const engine::Image*>(front);
    if (!image || !image->overlay() || image->overlay()->drawnFor.lock().get() != &rail)
        return false;
    const engine::Bounds drawn =
        (image->contentTransform() * image->posing()).apply(image->overlay()->box);
    return drawn.xMin <= p.x && p.x <= drawn.xMax && drawn.yMin <= p.y && p.y <= drawn.yMax;
}

// The least share of a side rail's box where the rail is seen: a charging handle's knob may
// stand over a little of it.
constexpr double kSideRailSeen = 0.6;

// Builds the gun with each side rail of its catalogue fitted in turn, its own first, and hands
// each rail drawn as the gun stands at rest to `check` with the part id fitted.
void forEachSideRail(
    const std::string& gunId,
    const std::function<void(BuiltGun&, const engine::Image&, const std::string&)>& check) {
    std::vector<std::string> rails;
    {
        BuiltGun g(gunId);
        ASSERT_TRUE(g.loaded());
        for (const auto& [category, english] : g.catalogue().gun(g.id()).categoryNames_en)
            if (category.starts_with("siderail")) rails.push_back(category);
    }
    for (const auto& category : rails) {
        BuiltGun own(gunId);
        std::vector<std::optional<std::string>> fitted = {std::nullopt};
        for (const auto* item : own.alternatives(category)) fitted.push_back(item->parts_id);
        for (const auto& partsId : fitted) {
            BuiltGun g(gunId);
            if (partsId) g.host().custom.fit(category, *partsId);
            const auto* rail = dynamic_cast<const engine::Image*>(g.part(category));
            if (!rail || !rail->isShown()) continue;
            check(g, *rail, category + " " + partsId.value_or("(its own)"));
        }
    }
}

class SideRailSeen : public testing::TestWithParam<std::string> {};

// At rest, each side rail of the catalogue fitted in turn: a side rail is seen over most of its
// drawing, never hidden beneath the hand guard or receiver whose side it is fixed on.
TEST_P(SideRailSeen, ASideRailIsSeenOnThePartItIsFixedOn) {
    forEachSideRail(
        GetParam(), [](BuiltGun& g, const engine::Image& rail, const std::string& what) {
            // Read where it is drawn: one drawn away from its box (ar30's, under its barrel) is
            // not.
            if (rail.pose() && std::abs(rail.pose()->ty) > 1e-9) return;
            const auto b = host::paintedBounds(rail, g.host().engine.assets);
            ASSERT_TRUE(b) << what << " draws nothing";
            constexpr int kAcross = 16, kDown = 3;
            int seen = 0;
            for (int i = 0; i < kAcross; ++i)
                for (int j = 0; j < kDown; ++j)
                    seen += railSeenAt(g, rail,
                                       {b->xMin + b->width() * (i + 0.5) / kAcross,
                                        b->yMin + b->height() * (j + 0.5) / kDown});
            EXPECT_GE(double(seen) / (kAcross * kDown), kSideRailSeen) << what << " is hidden";
        });
}

// The least share of the drawing of a bipod's clamp that is seen: its legs folded over it may
// cover a little of it.
constexpr double kClampSeen = 0.6;

// Guns whose bipod's clamp is still hidden, and by what.
const std::map<std::string, std::string> kClampHidden = {};

class BipodClampSeen : public testing::TestWithParam<std::string> {};

// At rest, the gun's own parts and then each hand guard and bipod of the catalogue fitted in
// turn: the gun's own bipod is seen over most of its drawing, never hidden beneath the hand guard
// or barrel it is clamped round.
TEST_P(BipodClampSeen, ABipodIsSeenOnThePartItIsClampedRound) {
    std::vector<std::pair<std::string, std::optional<std::string>>> fitted = {{"", std::nullopt}};
    {
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        if (!g.part("bipod")) GTEST_SKIP() << "no bipod of its own";
        for (const char* category : {"handguard", "bipod"})
            for (const auto* item : g.alternatives(category))
                fitted.emplace_back(category, item->parts_id);
    }
    std::vector<std::string> faults;
    for (const auto& [category, partsId] : fitted) {
        BuiltGun g(GetParam());
        if (partsId) g.host().custom.fit(category, *partsId);
        const auto* clamp = g.part("bipod");
        if (!clamp || !clamp->isShown()) continue;
        // Wherever it is drawn: a mount drawn off its box, down from the fore-end's underside,
        // is read there.
        const host::PaintedPart drawn(*clamp, false);
        const engine::Bounds b = drawn.paintsWithin();
        int painted = 0, seen = 0;
        for (double x = std::floor(b.xMin) + 0.5; x < b.xMax; x += 1)
            for (double y = std::floor(b.yMin) + 0.5; y < b.yMax; y += 1)
                if (drawn.paints({x, y})) {
                    ++painted;
                    seen += railSeenAt(g, *clamp, {x, y});
                }
        if (painted && double(seen) / painted < kClampSeen)
            faults.push_back("with " + (partsId ? category + " " + *partsId : "its own parts") +
                             " the bipod is hidden, " + std::to_string(100 * seen / painted) +
                             "% seen");
    }
    if (kClampHidden.count(GetParam())) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: list it no more";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// How far a side rail's drawing may reach on past the gun's parts along its line: its edge; and
// how near past its end the gun may go on, the rail laid across the seam to it.
constexpr double kPastTheGun = 3, kSeam = 6;

class SideRailOnTheGun : public testing::TestWithParam<std::string> {};

// At rest, each side rail of the catalogue fitted in turn: a side rail is fixed on the side of
// the gun's parts, so its drawing ends where they end along its line, never reaching on ahead of
// a hand guard over nothing, though it may bridge a seam between two parts.
TEST_P(SideRailOnTheGun, ItsDrawingEndsWhereThePartsItIsFixedOnEnd) {
    forEachSideRail(
        GetParam(), [](BuiltGun& g, const engine::Image& rail, const std::string& what) {
            auto& h = g.host();
            // (One drawn away from its box, ar30's under its barrel, is drawn on the barrel.)
            if (rail.pose() && std::abs(rail.pose()->ty) > 1e-9) return;
            const engine::Bounds box = rail.contentBounds();
            const double line = (box.yMin + box.yMax) / 2;
            std::vector<host::PaintedPart> gun;
            for (const auto& name : h.parts.names()) {
                const auto* o = h.parts.get(name);
                if (!o || o == &rail || o->isGroup() || !o->isShown() ||
                    name.find("shadow") != std::string::npos || name.starts_with("accessory") ||
                    name.starts_with("siderail"))
                    continue;
                gun.emplace_back(*o, false);
            }
            const auto onGun = [&](double x) {
                return std::any_of(gun.begin(), gun.end(), [&](const host::PaintedPart& p) {
                    return p.paints({x, line});
                });
            };
            const host::PaintedPart drawn(rail, false);
            std::vector<double> along;  // where the rail is drawn on its line, half a unit apart
            for (double x = box.xMin - box.width(); x <= box.xMax + box.width(); x += 0.5)
                if (drawn.paints({x, line})) along.push_back(x);
            ASSERT_FALSE(along.empty()) << what << " draws nothing along its line";
            // Over nothing from each end inwards, and whether the gun goes on just past that end.
            const auto overNothing = [&](auto from, auto to, double outward) {
                double run = 0;
                for (auto it = from; it != to && !onGun(*it); ++it) run += 0.5;
                bool bridged = false;
                for (double d = 0.5; d <= kSeam && !bridged; d += 0.5)
                    bridged = onGun(*from + outward * d);
                return bridged ? 0 : run;
            };
            EXPECT_LE(overNothing(along.begin(), along.end(), -1), kPastTheGun)
                << what << " reaches over nothing ahead of the parts it is fixed on";
            EXPECT_LE(overNothing(along.rbegin(), along.rend(), 1), kPastTheGun)
                << what << " reaches over nothing behind the parts it is fixed on";
        });
}

INSTANTIATE_TEST_SUITE_P(Registered, SideRailSeen, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);
INSTANTIATE_TEST_SUITE_P(Registered, BipodClampSeen,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);
INSTANTIATE_TEST_SUITE_P(Registered, SideRailOnTheGun,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);
INSTANTIATE_TEST_SUITE_P(Registered, LauncherOnEveryGun,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);
INSTANTIATE_TEST_SUITE_P(Registered, FlipUpSightOnEveryGun,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);
INSTANTIATE_TEST_SUITE_P(Registered, AccessoryClearOfParts,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);
INSTANTIATE_TEST_SUITE_P(Registered, SideRailUnderAccessory,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);
INSTANTIATE_TEST_SUITE_P(Registered, AccessoryOnEveryRailPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_accessory_lie_test
