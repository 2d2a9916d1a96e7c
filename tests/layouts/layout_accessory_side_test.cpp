// An accessory is drawn on the side its rail faces: above a top rail, below a bottom rail, beside
// the part that carries a side rail; and never over the slide or receiver it is not mounted on,
// the slide being whatever the placement finds moving with the carrier (a pistol's `cocker`);
// and above or below its rail it stands on its clamp there, its drawing meeting the rail's line
// along its mount. Checked on every gun with the first accessory of each family in each slot, and
// with every slot fitted at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/stand_ins/painted_at.hpp"
#include "tests/accessory_mounts.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_accessory_side_test {

namespace {

using gun_test::BuiltGun;

// A drawing may reach this far past its rail line or into a part beside it: the edge where the
// mount's foot meets the rail, and anti-aliasing.
constexpr double kTouch = 2;

// The first accessory of each family the catalogue offers.
std::map<std::string, const host::ItemRecord*> firstOfEachFamily(BuiltGun& g) {
    std::map<std::string, const host::ItemRecord*> out;
    for (const auto* item : g.alternatives("accessory"))
        out.emplace(item->family.value_or(item->parts_id), item);
    return out;
}

// What the slot draws of the accessory: its image and its mount, without beams and lines.
engine::Bounds drawnAccessory(BuiltGun& g, int n) {
    const std::string base = "accessory" + std::to_string(n);
    engine::Bounds b = g.part(base)->contentBounds();
    if (const auto* mount = g.host().parts.get(base + "_mount"))
        if (mount->isVisible) b.add(mount->contentBounds());
    return b;
}

// Where a part is drawn: its picture and the riser drawn under a side rail standing off it.
engine::Bounds drawnPart(BuiltGun& g, const std::string& name) {
    const auto* part = g.part(name);
    engine::Bounds b = part->contentBounds();
    if (const auto* image = dynamic_cast<const engine::Image*>(part); image && image->riser())
        b.add(image->contentTransform().apply(image->riser()->box));
    return b;
}

// Whether `inner` lies within `outer`, but for the edge where they touch.
bool within(const engine::Bounds& inner, const engine::Bounds& outer) {
    return inner.xMin >= outer.xMin - kTouch && inner.xMax <= outer.xMax + kTouch &&
           inner.yMin >= outer.yMin - kTouch && inner.yMax <= outer.yMax + kTouch;
}

// How far inside its drawing the row is read where an accessory meets its rail: past the
// anti-aliased edge, within the clamp's depth.
constexpr double kFootRow = 1.5;
// The share of its mount's stretch along which an accessory's drawing must meet its rail: a
// clamp on it, not a switch or a lug holding a body standing off it.
constexpr double kFootShare = 0.5;

// Accessory families whose drawing still stands off its rail, and why: none now. A flip-up sight
// its layout folds by a quarter turn (the image turned) is drawn lying along the rail in its
// turned box, which the row along the mount does not read.
const std::map<std::string, std::string> kNotYetOnTheirClamp = {};

// How much of the mount's stretch, centred where slot `n` stands and as wide as its mount as
// drawn, the accessory's own drawing paints along the row just inside it at the rail's line
// `railY` (on the content area).
double footOnRail(BuiltGun& g, int n, const gun_test::Mount& mount, double railY) {
    auto& h = g.host();
    const engine::Group& group = *h.mountGroup[size_t(n)];
    const engine::DisplayObject* accessory = g.part("accessory" + std::to_string(n));
    const host::PaintedPart own(*accessory, false);
    const double half = mount.width * group.xScale / 2;
    const engine::Point a = group.parent()->localToContent({group.x - half, group.y});
    const engine::Point b = group.parent()->localToContent({group.x + half, group.y});
    // Where its drawing is moved with the rail it hangs from (a rail drawn raised onto its
    // hand guard), the line is read as moved with it; only so far: a drawing the slot's box
    // leaves clear of the line (a launcher below its sight's room) must reach the line itself.
    const double moved = h.utools.movedWithRail(*accessory).value_or(0);
    const double row = railY + moved + (mount.side == "top" ? -kFootRow : kFootRow);
    constexpr double kStep = 0.5;
    int painted = 0, steps = 0;
    for (double x = std::min(a.x, b.x); x <= std::max(a.x, b.x); x += kStep, ++steps)
        painted += own.paints({x, row});
    return steps ? double(painted) / steps : 1.0;
}

// What is wrong with where slot `n`'s accessory is drawn, one line a fault.
std::vector<std::string> faultsOf(BuiltGun& g, int n) {
    auto& h = g.host();
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) {
        faults.push_back("slot " + std::to_string(n) + ": " + what);
    };
    gun_test::Mount mount{};
    bool found = false;
    for (const auto& m : gun_test::fittedMounts(g))
        if (m.slot == n) mount = m, found = true;
    if (!found) {
        fault("fitted without a direction");
        return faults;
    }
    const auto rail = gun_test::railOf(g, mount);
    const std::string carrier = rail ? rail->part : "";
    const std::string on = " on the " + mount.side + " rail of " +
                           (carrier.empty() ? "the mount part's edge" : carrier);
    const engine::Group& group = *h.mountGroup[size_t(n)];
    const double railY = group.parent()->localToContent({group.x, group.y}).y;
    const engine::Bounds drawn = drawnAccessory(g, n);
    if (mount.side == "top" && drawn.yMax > railY + kTouch)
        fault("drawn " + std::to_string(drawn.yMax - railY) + " below the line" + on);
    if (mount.side == "bottom" && drawn.yMin < railY - kTouch)
        fault("drawn " + std::to_string(railY - drawn.yMin) + " above the line" + on);
    // Above or below its rail it stands on its clamp there (a light or laser hung under a
    // rail turned over, not hanging by its switch below it).
    const auto* image = g.part("accessory" + std::to_string(n));
    const auto* slot = host::findRecord(&group)->as<host::SlotRecord>();
    const bool known = (slot && slot->family && kNotYetOnTheirClamp.contains(*slot->family)) ||
                       image->rotation != 0;
    if (mount.side != "left" && mount.width > 0 && !known)
        if (const double met = footOnRail(g, n, mount, railY); met < kFootShare)
            fault("meets the line along " + std::to_string(int(met * 100)) + "% of its mount" + on);
    if (mount.side == "left" && !carrier.empty()) {
        const engine::Bounds part = drawnPart(g, carrier);
        const double middle = (drawn.yMin + drawn.yMax) / 2;
        if (middle < part.yMin || middle > part.yMax)
            fault("centred off the side of its part" + on);
    }
    // Where the part carrying the rail lies over a body, an accessory drawn within it lies on
    // its carrier (a hand guard over the receiver that runs on under it); a rail part fixed on a
    // body (a side rail on the receiver) carries its accessories on that body.
    const std::optional<engine::Bounds> carrierBox =
        carrier.empty() ? std::nullopt : std::optional<engine::Bounds>(drawnPart(g, carrier));
    for (const std::string& body : h.actions.accessory.bodies()) {
        const auto* part = h.parts.get(body);
        if (!part || !part->isVisible || carrier == body) continue;
        const engine::Bounds b = part->contentBounds();
        const engine::Bounds over{std::max(drawn.xMin, b.xMin), std::max(drawn.yMin, b.yMin),
                                  std::min(drawn.xMax, b.xMax), std::min(drawn.yMax, b.yMax)};
        if (over.width() <= kTouch || over.height() <= kTouch) continue;
        if (carrierBox && (within(over, *carrierBox) || within(*carrierBox, b))) continue;
        fault("drawn over the " + body + on);
    }
    return faults;
}

// Whether two drawings share more than the edge where they touch.
bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kTouch &&
           std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kTouch;
}

// Whether slot `n`'s accessory is mounted on slot `m`'s: its rail is carried by what `m` draws.
bool mountedOn(BuiltGun& g, int n, int m) {
    for (const auto& mount : gun_test::fittedMounts(g))
        if (mount.slot == n)
            if (const auto rail = gun_test::railOf(g, mount))
                return rail->part.rfind("accessory" + std::to_string(m), 0) == 0;
    return false;
}

// Where two fitted slots stand on two rails in line (facing the same way, their lines within a
// rail's depth of each other, end to end along x), whether either is drawn onto the other's rail.
std::optional<std::string> reachesOntoTheOthersRail(BuiltGun& g, const gun_test::Mount& a,
                                                    const gun_test::Mount& b) {
    constexpr double kInLine = 8;
    auto& h = g.host();
    const engine::Group& ga = *h.mountGroup[size_t(a.slot)];
    const engine::Group& gb = *h.mountGroup[size_t(b.slot)];
    const auto ra = gun_test::railOf(g, a), rb = gun_test::railOf(g, b);
    if (!ra || !rb || a.side != b.side || std::abs(a.y - b.y) >= kInLine ||
        ga.parent() != gb.parent() || (ra->part == rb->part && ra->xStart == rb->xStart))
        return std::nullopt;
    const bool aAhead = ra->xEnd <= rb->xStart;
    if (!aAhead && rb->xEnd > ra->xStart) return std::nullopt;
    const auto& [ahead, aheadRail, behind, behindRail] =
        aAhead ? std::tie(ga, *ra, gb, *rb) : std::tie(gb, *rb, ga, *ra);
    if (ahead.boundsIn(ahead.parent()).xMax > behindRail.xStart + kTouch)
        return "drawn onto the " + behindRail.part + "'s rail behind it";
    if (behind.boundsIn(behind.parent()).xMin < aheadRail.xEnd - kTouch)
        return "drawn onto the " + aheadRail.part + "'s rail ahead of it";
    return std::nullopt;
}

// Guns whose accessories are still drawn off their rail's side, and why: none now.
const std::map<std::string, std::string> kNotYetOnTheirSide = {};

}  // namespace

class AccessorySide : public testing::TestWithParam<std::string> {};

TEST_P(AccessorySide, EveryFamilyInEverySlotIsDrawnOnItsRailsSide) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    int fitted = 0;
    std::vector<std::string> faults;
    for (const auto& [family, item] : firstOfEachFamily(g))
        for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
            h.custom.fitAccessory(n, item->parts_id);
            if (h.parts.has("accessory" + std::to_string(n))) {
                ++fitted;
                for (const auto& f : faultsOf(g, n)) faults.push_back(item->parts_id + " " + f);
            }
            h.custom.fitAccessory(n, std::nullopt);
        }
    RecordProperty("fitted", fitted);
    if (kNotYetOnTheirSide.count(GetParam())) {
        // Kept honest: a gun mended leaves the list.
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: take it off the list";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// Every slot fitted as the gun's pose sheet fits them, the next accessory of the catalogue in
// each: each is drawn on its rail's side and off the bodies it is not mounted on, as when fitted
// alone, no two are drawn over each other, and on two rails in line each is drawn within its own
// rail's length, end to end with the other.
TEST_P(AccessorySide, WithEverySlotFittedNoneIsDrawnOverAnother) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto items = g.alternatives("accessory");
    std::vector<int> fitted;
    for (int n = 1; n <= h.init.enableAccessoryNum && size_t(n) <= items.size(); ++n) {
        h.custom.fitAccessory(n, items[size_t(n) - 1]->parts_id);
        if (h.parts.has("accessory" + std::to_string(n))) fitted.push_back(n);
    }
    std::vector<std::string> faults;
    const auto mounts = gun_test::fittedMounts(g);
    for (const auto& a : mounts)
        for (const auto& b : mounts)
            if (a.slot < b.slot)
                if (auto f = reachesOntoTheOthersRail(g, a, b))
                    faults.push_back("slots " + std::to_string(a.slot) + " and " +
                                     std::to_string(b.slot) + ": one " + *f);
    for (int n : fitted) {
        for (const auto& f : faultsOf(g, n)) faults.push_back(f);
        for (int m : fitted) {
            if (m <= n || mountedOn(g, n, m) || mountedOn(g, m, n)) continue;
            const engine::Bounds a = drawnAccessory(g, n), b = drawnAccessory(g, m);
            if (overlap(a, b))
                faults.push_back("slots " + std::to_string(n) + " and " + std::to_string(m) +
                                 " drawn over each other: " + std::to_string(a.xMin) + ".." +
                                 std::to_string(a.xMax) + " and " + std::to_string(b.xMin) + ".." +
                                 std::to_string(b.xMax));
        }
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Registered, AccessorySide, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace layout_accessory_side_test
