// An accessory is drawn on the side its rail faces: above a top rail, below a bottom rail, beside
// the part that carries a side rail; and never over the slide or receiver it is not mounted on,
// the slide being whatever the placement finds moving with the carrier (a pistol's `cocker`).
// Checked on every gun with the first accessory of each family in each slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(Registered, AccessorySide, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace layout_accessory_side_test
