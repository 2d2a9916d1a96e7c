// The frame of generateParts around every branch: removal, dispatch, finishing update and
// stacking; exact removal of a category's objects; pattern layers; rotations given by the host;
// the group-anchor rule; the selector's starting position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/shapes.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_contract_test {

namespace {

using gun_test::BuiltGun;

class Contract : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, Contract, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// An accessory of the catalogue, marked to be drawn in front, that this gun mounts.
std::optional<std::string> frontAccessory(BuiltGun& g) {
    for (const auto* item : g.alternatives("accessory")) {
        if (!item->is_front || *item->is_front != 1) continue;
        g.host().custom.fitAccessory(1, item->parts_id);
        bool mounted = g.host().parts.has("accessory1");
        g.host().custom.fitAccessory(1, std::nullopt);
        if (mounted) return item->parts_id;
    }
    return std::nullopt;
}

// The category that settles the trigger group on its marker: a safety blade inside the trigger
// finishes the group where the gun has one, the trigger itself otherwise.
std::string triggerGroupCategory(BuiltGun& g) {
    const auto& list = g.module().createPartsList();
    bool blade = std::find(list.begin(), list.end(), "triggersafety") != list.end();
    return blade ? "triggersafety" : "trigger";
}

// The object the restack leaves in front of every other part.
engine::DisplayObject* frontPart(BuiltGun& g) {
    g.module().globalLayerClean();
    return g.host().gunMain->children().back().get();
}

host::Request requestFor(BuiltGun& g, const std::string& category, host::Value is_replace) {
    host::Request r;
    r.gun_id = g.id();
    r.category = category;
    r.is_replace = is_replace;
    return r;
}

// generateParts for a category the gun has no branch for: the host still removes what that
// category owned, the finishing update still runs, and the call still stacks.
TEST_P(Contract, UnknownCategoryRemovesItsObjectsAndBuildsNothing) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "is_replace true" : "is_replace false");
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        auto front = frontAccessory(g);
        if (!front) GTEST_SKIP() << "no accessory marked front mounts on " << GetParam();
        h.custom.fitAccessory(1, front);
        engine::DisplayObject* top = frontPart(g);
        std::vector<engine::DisplayObject*> restacked;
        for (const auto& c : h.gunMain->children()) restacked.push_back(c.get());
        // Where the front slot itself ends the order, the part just behind it stands in.
        if (top == h.mountGroup[1].get() && restacked.size() > 1)
            top = restacked[restacked.size() - 2];
        ASSERT_NE(top, h.mountGroup[1].get());

        // Something a category of that name made earlier.
        h.parts.setOwner("hull");
        auto leftover = std::make_shared<engine::Rect>(10, 10);
        h.parts.put("hull", leftover);
        h.gunMain->insert(leftover);
        h.parts.setOwner("");
        auto namesBefore = h.parts.names();
        // Disturb the order so that a restack shows.
        h.mountGroup[1]->toBack();
        top->toBack();

        host::Request r = requestFor(g, "hull", replace);
        g.module().generateParts(r);

        EXPECT_FALSE(h.parts.has("hull"));
        EXPECT_EQ(leftover->parent(), nullptr);
        namesBefore.erase(std::find(namesBefore.begin(), namesBefore.end(), "hull"));
        EXPECT_EQ(h.parts.names(), namesBefore) << "built something";
        EXPECT_TRUE(h.customInfo.count("hull")) << "no finishing update";
        const auto& stacked = h.gunMain->children();
        if (replace) {
            // The full restack puts everything back, the front slot above the body.
            std::vector<engine::DisplayObject*> now;
            for (const auto& c : stacked) now.push_back(c.get());
            EXPECT_EQ(now, restacked);
            EXPECT_GT(h.gunMain->indexOf(h.mountGroup[1].get()), 0);
        } else {
            // Only the front slot is raised, to the front of everything.
            EXPECT_EQ(stacked.front().get(), top);
            EXPECT_EQ(stacked.back().get(), h.mountGroup[1].get());
        }
    }
}

TEST_P(Contract, OnlyExactlyTrueIsReplaceRestacks) {
    const std::pair<const char*, host::Value> cases[] = {
        {"absent", host::Value()},
        {"false", host::Value(false)},
        {"the text true", host::Value("true")},
        {"the number 1", host::Value(1)},
        {"true", host::Value(true)},
    };
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const std::string category = g.module().createPartsList().front();
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        engine::DisplayObject* top = frontPart(g);
        ASSERT_NE(h.parts.ownerOf(top->name), category);
        top->toBack();
        host::Request r = h.custom.requestFor(category);
        r.is_replace = value;
        g.module().generateParts(r);
        bool restacked = h.gunMain->indexOf(top) != 0;
        EXPECT_EQ(restacked, value.isTrue());
    }
}

// Rebuilding a category takes exactly its own objects off the screen and makes one new set
// under the same names; what other categories made stays as it is.
TEST_P(Contract, RebuildingACategoryLeavesExactlyOneSetOfItsObjects) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto& partless = g.module().layout().partless;
    for (const auto& category : g.module().createPartsList()) {
        if (category == "accessory") continue;
        SCOPED_TRACE(category);
        std::map<std::string, engine::ObjectPtr> own, others;
        for (const auto& name : h.parts.names())
            (h.parts.ownerOf(name) == category ? own : others)[name] = h.parts.ptr(name);
        // A category with nothing to draw owns nothing, before and after.
        if (std::find(partless.begin(), partless.end(), category) != partless.end()) {
            EXPECT_TRUE(own.empty());
            g.rebuild(category);
            EXPECT_TRUE(h.parts.namesOf(category).empty());
            continue;
        }
        ASSERT_FALSE(own.empty());
        g.rebuild(category);
        std::set<std::string> ownNow;
        for (const auto& name : h.parts.namesOf(category))
            if (h.parts.has(name)) ownNow.insert(name);
        std::set<std::string> ownBefore;
        for (const auto& [name, o] : own) ownBefore.insert(name);
        EXPECT_EQ(ownNow, ownBefore);
        for (const auto& [name, o] : own) {
            EXPECT_EQ(o->parent(), nullptr) << name << " of the earlier build is still drawn";
            EXPECT_NE(h.parts.ptr(name), o) << name << " was not made anew";
            if (auto* now = h.parts.get(name)) {
                EXPECT_TRUE(gun_test::isUnder(*now, h.gunGlobal.get())) << name << " not drawn";
            }
        }
        for (const auto& [name, o] : others) EXPECT_EQ(h.parts.ptr(name), o) << name;
    }
}

// Which objects a category owns decides what its rebuild removes.
TEST_P(Contract, CategoriesOwnExactlyWhatTheyMake) {
    struct Case {
        const char* category;
        std::vector<const char*> owns, doesNotOwn;
    };
    const Case cases[] = {
        {"magazine", {"magazine", "magazine_shadow", "magazine_ammo"}, {"magazinecatch"}},
        {"trigger", {"trigger", "trigger_shadow"}, {"hammer"}},
        {"barrel", {"barrel", "barrel_center", "barrel_shadow"}, {"muzzle", "muzzle_shadow"}},
        {"muzzle", {"muzzle", "muzzle_shadow"}, {"barrel", "barrel_center"}},
    };
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        for (const char* name : c.owns) EXPECT_EQ(h.parts.ownerOf(name), c.category) << name;
        for (const char* name : c.doesNotOwn) {
            if (!h.parts.has(name)) continue;  // a part this gun does not have
            auto* before = h.parts.get(name);
            g.rebuild(c.category);
            EXPECT_EQ(h.parts.get(name), before) << "rebuilding took " << name;
            EXPECT_TRUE(gun_test::isUnder(*before, h.gunGlobal.get())) << name << " not drawn";
        }
    }
    EXPECT_EQ(h.parts.ownerOf("trigger_center"), triggerGroupCategory(g));
}

// A part offering patterns gets one hidden layer per pattern, drawn exactly over the part,
// right after it in the same holder; none beyond.
TEST_P(Contract, PatternLayersMatchThePartsPatterns) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    int checked = 0;
    for (const auto& category : g.module().createPartsList()) {
        for (const auto* item : g.alternatives(category)) {
            if (item->patterns.empty()) continue;
            SCOPED_TRACE(item->parts_id);
            h.custom.fit(category, item->parts_id);
            const engine::DisplayObject* part = h.parts.get(category);
            ASSERT_NE(part, nullptr);
            const size_t n = item->patterns.size();
            for (size_t i = 1; i <= n + 1; ++i) {
                const engine::DisplayObject* layer =
                    h.parts.get(category + "_layer" + std::to_string(i));
                if (i > n) {
                    EXPECT_EQ(layer, nullptr) << "layer " << i;
                    continue;
                }
                ASSERT_NE(layer, nullptr) << "layer " << i;
                EXPECT_FALSE(layer->isVisible);
                EXPECT_EQ(layer->x, part->x);
                EXPECT_EQ(layer->y, part->y);
                EXPECT_EQ(layer->anchorX, part->anchorX);
                EXPECT_EQ(layer->anchorY, part->anchorY);
                EXPECT_EQ(layer->parent(), part->parent());
                EXPECT_GT(part->parent()->indexOf(layer), part->parent()->indexOf(part));
            }
            // Choosing a pattern shows its layer and no other.
            h.custom.choosePattern(category, item->patterns[n - 1]);
            for (size_t i = 1; i <= n; ++i)
                EXPECT_EQ(h.parts.get(category + "_layer" + std::to_string(i))->isVisible, i == n);
            h.custom.fit(category, std::nullopt);
            EXPECT_FALSE(h.parts.has(category + "_layer1"));
            ++checked;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no part of " << GetParam() << " offers patterns";
}

// A rotation in the request turns the group of the part, in place of its built-in angle; the
// trigger's shadow twin turns with it, the barrel's keeps its own angle.
TEST_P(Contract, RotationInTheRequestTurnsThePartsGroup) {
    struct Case {
        const char* category;
        engine::GroupPtr host::Host::*group;
        engine::GroupPtr host::Host::*twin;
        bool twinTurns;
        const char* marker;
    };
    BuiltGun probe(GetParam());
    ASSERT_TRUE(probe.loaded());
    const std::string trigger = triggerGroupCategory(probe);
    const Case cases[] = {
        {trigger.c_str(), &host::Host::triggerGroup, &host::Host::triggerShadowGroup, true,
         "trigger_center"},
        {"muzzle", &host::Host::barrelGroup, &host::Host::barrelShadowGroup, false,
         "barrel_center"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        double twinBefore = (h.*c.twin)->rotation;
        engine::Point markerDrawn = h.parts.get(c.marker)->localToContent({0, 0});
        g.rebuild(c.category, [](host::Request& r) { r.rotation = 15; });
        EXPECT_EQ((h.*c.group)->rotation, 15);
        EXPECT_EQ((h.*c.twin)->rotation, c.twinTurns ? 15 : twinBefore);
        // The group turns about its marker, which stays where it was drawn.
        engine::Point markerNow = h.parts.get(c.marker)->localToContent({0, 0});
        EXPECT_NEAR(markerNow.x, markerDrawn.x, 1e-6);
        EXPECT_NEAR(markerNow.y, markerDrawn.y, 1e-6);
    }
}

// Why the gun's selector is not a lever turned to its positions' angles; none where it is.
std::optional<std::string> notATurningLever(BuiltGun& g) {
    const auto* sel = g.mech<host::Selector>("selector");
    if (!sel) return " has no selector";
    // A sliding safety stands by its x, which every build sets to the first position.
    if (g.record("selector")->type == std::optional<std::string>("slide"))
        return " has a sliding safety";
    // A push selector shows its position by frame and is never turned.
    if (sel->is_sprite) return " has a selector shown by frame";
    return std::nullopt;
}

// The selector rebuilt at an angle stands in the position drawn at that angle, and that is the
// position the gun starts from.
TEST_P(Contract, SelectorStatusFollowsTheDrawnAngle) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    if (auto why = notATurningLever(g)) GTEST_SKIP() << GetParam() << *why;
    const auto* sel = g.mech<host::Selector>("selector");
    // A copy: each rebuild replaces the selector, and its record with it.
    const auto positions = sel->positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        double degree = positions[i].degree;
        SCOPED_TRACE(degree);
        g.rebuild("selector", [&](host::Request& r) { r.rotation = degree; });
        EXPECT_EQ(h.parts.get("selector")->rotation, degree);
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), int(i + 1));
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo"), h.gunStatus.get("selectedNo"));
        EXPECT_EQ(h.gunStatus.get("isSafety").isTrue(), positions[i].is_safety);
    }
}

// A lever rebuilt at an angle between its positions (30 degrees, as a restored rotation may
// give) is drawn at that angle and stands in the position nearest it.
TEST_P(Contract, SelectorRebuiltBetweenPositionsTakesTheNearest) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    if (auto why = notATurningLever(g)) GTEST_SKIP() << GetParam() << *why;
    const auto positions = g.mech<host::Selector>("selector")->positions;
    constexpr double kAngle = 30;
    std::vector<double> gaps;
    for (const auto& p : positions) gaps.push_back(std::abs(p.degree - kAngle));
    const auto nearest = std::min_element(gaps.begin(), gaps.end());
    if (std::count(gaps.begin(), gaps.end(), *nearest) > 1)
        GTEST_SKIP() << GetParam() << ": two positions lie as near";
    const size_t no = size_t(nearest - gaps.begin());
    g.rebuild("selector", [&](host::Request& r) { r.rotation = kAngle; });
    EXPECT_EQ(h.parts.get("selector")->rotation, kAngle);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), int(no + 1));
    EXPECT_EQ(h.gunStatus.get("isSafety").isTrue(), positions[no].is_safety);
}

TEST(SelectorAtRest, Ak47RebuiltAtZeroIsSafe) {
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    g.rebuild("selector", [](host::Request& r) { r.rotation = 0; });
    EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 1);
    EXPECT_TRUE(g.host().gunStatus.get("isSafety").isTrue());
}

// The group-anchor rule on a group whose members span x 100..600 and y 200..300: the anchor
// names the marker's place in their box, also outside it, and the group turns about it.
TEST(GroupAnchor, SettlesOnTheMarkerWhereverItLies) {
    struct Case {
        engine::Point marker;
        double anchorX, anchorY;
    };
    const Case cases[] = {
        {{560, 210}, 0.92, 0.1},
        {{50, 150}, -0.1, -0.5},  // outside, before and above
        {{700, 400}, 1.2, 2.0},   // outside, behind and below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker.x << "," << c.marker.y);
        engine::Group layer, group;
        auto member = std::make_shared<engine::Rect>(500, 100);
        member->anchorX = member->anchorY = 0;
        member->x = 100;
        member->y = 200;
        group.insert(member);
        layouts::settleOnMarker(group, c.marker);
        EXPECT_NEAR(group.anchorX, c.anchorX, 1e-9);
        EXPECT_NEAR(group.anchorY, c.anchorY, 1e-9);
        EXPECT_EQ(group.x, c.marker.x);
        EXPECT_EQ(group.y, c.marker.y);
        engine::Point drawn = group.localTransform().apply(engine::Point{100, 200});
        EXPECT_NEAR(drawn.x, 100, 1e-9);
        EXPECT_NEAR(drawn.y, 200, 1e-9);
        // Turned a quarter, the marker stays and the member's corner swings about it.
        group.rotation = 90;
        engine::Point pivot = group.localTransform().apply(c.marker);
        EXPECT_NEAR(pivot.x, c.marker.x, 1e-9);
        EXPECT_NEAR(pivot.y, c.marker.y, 1e-9);
        engine::Point corner = group.localTransform().apply(engine::Point{100, 200});
        EXPECT_NEAR(corner.x, c.marker.x - (200 - c.marker.y), 1e-9);
        EXPECT_NEAR(corner.y, c.marker.y + (100 - c.marker.x), 1e-9);
        // A member added later (a layer) does not move the pivot.
        auto later = std::make_shared<engine::Rect>(900, 20);
        later->x = -300;
        group.insert(later);
        pivot = group.localTransform().apply(c.marker);
        EXPECT_NEAR(pivot.x, c.marker.x, 1e-9);
        EXPECT_NEAR(pivot.y, c.marker.y, 1e-9);
    }
}

}  // namespace

}  // namespace layout_contract_test
