// Accessory slots: what a slot builds for a request, a placement with no direction, the slot's
// margins, how slots stack against each other and the rest of the gun, where on the rails they
// go and how much room they take, what the customisation screen offers, and the light's beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/custom_menu.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "tests/accessory_mounts.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace layout_accessory_test {

namespace {

using gun_test::BuiltGun;
using gun_test::fittedMounts;
using gun_test::Mount;
using gun_test::railOf;

class Accessory : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, Accessory, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

bool markedFront(const host::ItemRecord& item) {
    return item.is_front && *item.is_front == 1;
}

// How far the stand-ins draw a slot moved with the rail it stands on (up onto a rail drawn over
// the edge it was placed on): mounts drawn at different heights stand on different rails.
double liftOf(BuiltGun& g, const Mount& m) {
    const auto* image = g.host().parts.get("accessory" + std::to_string(m.slot));
    return image ? g.host().utools.movedWithRail(*image).value_or(0) : 0;
}

// How much smaller than its item's own scale a slot is drawn: a mount drawn smaller to share a
// stretch of the line takes that much less of it.
double drawnShare(BuiltGun& g, const Mount& m) {
    const auto* rec = host::findRecord(g.host().mountGroup[size_t(m.slot)].get());
    const auto* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
    const auto* item = slot ? g.item(slot->parts_id) : nullptr;
    const double own = item && item->accessories ? item->accessories->scale.value_or(1.0) : 1.0;
    return std::min(1.0, g.host().mountGroup[size_t(m.slot)]->xScale / own);
}

// No two fitted mounts share a stretch of one rail as they are drawn, and each lies on its rail
// (a mount longer than the rail covers all of it).
void expectNoOverlap(BuiltGun& g) {
    auto mounts = fittedMounts(g);
    auto stretch = [&](const Mount& m) {
        auto rail = railOf(g, m);
        const double width = m.width * drawnShare(g, m);
        double w = rail ? std::min(width, rail->xEnd - rail->xStart) : width;
        return std::pair{m.x - w / 2, m.x + w / 2};
    };
    for (const auto& m : mounts) {
        auto [lo, hi] = stretch(m);
        if (auto rail = railOf(g, m)) {
            EXPECT_GE(lo, rail->xStart - 1e-6) << "slot " << m.slot << " overhangs its rail";
            EXPECT_LE(hi, rail->xEnd + 1e-6) << "slot " << m.slot << " overhangs its rail";
        }
        for (const auto& o : mounts) {
            if (o.slot <= m.slot || o.side != m.side || std::abs(o.y - m.y) > 0.5 ||
                std::abs(liftOf(g, o) - liftOf(g, m)) > 0.5)
                continue;
            auto [olo, ohi] = stretch(o);
            EXPECT_FALSE(lo < ohi - 1e-6 && olo < hi - 1e-6)
                << "slots " << m.slot << " and " << o.slot << " overlap at " << m.x << " and "
                << o.x;
        }
    }
}

// No two accessories fitted side by side on one rail, or on two rails in line (facing the same
// way, their lines within a rail's depth of each other), are drawn over each other: each is
// drawn no longer than its share of the line, however short the rail is.
void expectDrawnApart(BuiltGun& g) {
    constexpr double kInLine = 8;
    const auto mounts = fittedMounts(g);
    const auto drawn = [&](const Mount& m) {
        const engine::Group& slot = *g.host().mountGroup[size_t(m.slot)];
        return slot.boundsIn(slot.parent());
    };
    for (const auto& m : mounts)
        for (const auto& o : mounts) {
            if (o.slot <= m.slot || o.side != m.side || std::abs(o.y - m.y) >= kInLine) continue;
            if (m.side != "top" && m.side != "bottom") continue;
            const engine::Bounds a = drawn(m), b = drawn(o);
            EXPECT_FALSE(a.xMin < b.xMax - 0.5 && b.xMin < a.xMax - 0.5)
                << "slots " << m.slot << " and " << o.slot << " drawn over each other: " << a.xMin
                << ".." << a.xMax << " and " << b.xMin << ".." << b.xMax;
        }
}

// A light's beam and a laser's line leave their accessory's front end as it is drawn, however
// small its share of the rail draws it.
void expectRaysFromTheirFrontEnds(BuiltGun& g) {
    for (const auto& m : fittedMounts(g)) {
        const std::string base = "accessory" + std::to_string(m.slot);
        for (const char* ray : {"_flash", "_laser"}) {
            const auto* shown = g.host().parts.get(base + ray);
            if (!shown) continue;
            const engine::Bounds body = g.host().parts.get(base)->contentBounds();
            EXPECT_NEAR(shown->contentBounds().xMax, body.xMin, 1e-6) << base << ray;
        }
    }
}

bool isFitted(BuiltGun& g, int slot) {
    return g.host().parts.has("accessory" + std::to_string(slot));
}

// The narrowest accessory of the catalogue that this gun mounts, marked front or not (narrow,
// so that two fit on one rail); `alone` asks for one the family builders add no pieces to.
std::optional<std::string> mountable(BuiltGun& g, bool front, bool alone = false) {
    std::optional<std::string> best;
    double bestWidth = 0;
    for (const auto* item : g.alternatives("accessory")) {
        if (markedFront(*item) != front) continue;
        bool pieces = item->gl_name || host::legPieceOf(item->family.value_or("")) ||
                      item->family == "foregrip";
        // A closed flip-up sight is measured upright and then laid down, so its slot's bounds
        // no longer give the margins measured.
        engine::Group scratch;
        auto upright = std::make_shared<engine::Rect>(10, 10);
        scratch.insert(upright);
        bool folds = layouts::foldFlipUpSight(scratch, *upright, *item, 0);
        if (alone && (pieces || folds)) continue;
        g.host().custom.fitAccessory(1, item->parts_id);
        bool mounted = g.host().parts.has("accessory1");
        g.host().custom.fitAccessory(1, std::nullopt);
        if (mounted && (!best || host::mountWidthOf(*item) < bestWidth)) {
            best = item->parts_id;
            bestWidth = host::mountWidthOf(*item);
        }
    }
    return best;
}

TEST(AccessoryMargins, AreTheDistancesFromTheAnchorToTheEdges) {
    struct Case {
        double w, h, ax, ay;
        layouts::Margins want;
    };
    const Case cases[] = {
        {120, 40, 0.25, 1, {40, 0, 30, 90}},
        {100, 50, 0.5, 0.5, {25, 25, 50, 50}},
        {80, 20, 0, 0, {0, 20, 0, 80}},
        {0, 0, 0.5, 1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        layouts::Margins m = layouts::marginsOf(c.w, c.h, c.ax, c.ay);
        EXPECT_EQ(m.top, c.want.top);
        EXPECT_EQ(m.bottom, c.want.bottom);
        EXPECT_EQ(m.left, c.want.left);
        EXPECT_EQ(m.right, c.want.right);
    }
}

// A part id the catalogue does not know: the slot stays empty and the accessory is detached as
// one that cannot be mounted, so the store keeps nothing the gun does not draw; the call still
// ends with its finishing update.
TEST_P(Accessory, RequestWithoutItemRecordBuildsNothingAndIsDetached) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(2, "nosuch");
    EXPECT_TRUE(h.parts.namesOf("accessory2").empty());
    EXPECT_FALSE(h.partsInfo.count("accessory2"));
    EXPECT_EQ(h.mountGroup[2]->numChildren(), 0u);
    EXPECT_FALSE(g.store().slot(g.id(), 2)) << "the store keeps an accessory that is not drawn";
    EXPECT_TRUE(h.customInfo.count("accessory2")) << "no finishing update";
}

// Every accessory of the catalogue either mounts, facing a direction it allows, or is
// detached from the slot with nothing built.
TEST_P(Accessory, AccessoryMountsWithADirectionOrIsDetached) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    int detached = 0;
    for (const auto* item : g.alternatives("accessory")) {
        SCOPED_TRACE(item->parts_id);
        h.custom.fitAccessory(1, item->parts_id);
        auto slot = g.store().slot(g.id(), 1);
        if (!slot) {
            ++detached;
            EXPECT_TRUE(h.parts.namesOf("accessory1").empty());
            EXPECT_FALSE(h.partsInfo.count("accessory1"));
            EXPECT_EQ(h.mountGroup[1]->numChildren(), 0u);
        } else {
            ASSERT_TRUE(h.parts.has("accessory1"));
            ASSERT_TRUE(h.parts.has("accessory1_shadow"));
            ASSERT_TRUE(slot->arrow) << "the direction was not kept with the slot";
            const auto& acc = *item->accessories;
            EXPECT_TRUE(acc.default_arrow == slot->arrow ||
                        std::find(acc.arrows.begin(), acc.arrows.end(), *slot->arrow) !=
                            acc.arrows.end())
                << *slot->arrow << " is not a direction it allows";
            const auto* rec = host::findRecord(h.mountGroup[1].get());
            ASSERT_TRUE(rec && rec->as<host::SlotRecord>());
            EXPECT_EQ(rec->as<host::SlotRecord>()->arrow, slot->arrow);
            EXPECT_EQ(h.parts.get("accessory1")->parent(), h.mountGroup[1].get());
            EXPECT_EQ(h.parts.get("accessory1_shadow")->parent(), h.mountShadowGroup[1].get());
            // A slot on a part that moves (a feed cover's rail) rides in the group its record
            // names, its shadow group in the shadow twin; every other slot lies in the layers.
            const auto* fields = rec->as<host::SlotRecord>();
            const engine::Group* holder = h.mountGroup[1]->parent();
            const bool rides = fields->parts_group && holder == h.group(*fields->parts_group);
            EXPECT_TRUE(rides || holder == h.gunMain.get());
            EXPECT_EQ(h.mountShadowGroup[1]->parent(),
                      rides ? h.group(*fields->parts_shadow_group) : h.gunShadow.get());
            EXPECT_EQ(h.mountShadowGroup[1]->x, h.mountGroup[1]->x);
            EXPECT_EQ(h.mountShadowGroup[1]->y, h.mountGroup[1]->y);
        }
        h.custom.fitAccessory(1, std::nullopt);
        EXPECT_TRUE(h.parts.namesOf("accessory1").empty());
    }
    // The gun has no rail beside or under its cover: what must face down or sideways is
    // detached there.
    if (GetParam() == "ak47") {
        EXPECT_GT(detached, 0);
    }
}

// With no mount image the slot holds the accessory image alone, but for a rear sight's knob over
// it, and its margins are measured over them from the slot's anchor.
TEST_P(Accessory, AccessoryWithoutMountImageGetsOnlyItsImage) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto alone = mountable(g, false, true);
    if (!alone) GTEST_SKIP() << "no accessory without family pieces mounts on " << GetParam();
    h.custom.fitAccessory(1, alone);
    ASSERT_TRUE(h.parts.has("accessory1"));
    EXPECT_FALSE(h.parts.has("accessory1_mount"));
    auto& group = *h.mountGroup[1];
    const bool knob = h.parts.has("accessory1_knob");
    ASSERT_EQ(group.numChildren(), knob ? 2u : 1u);
    EXPECT_EQ(group.child(0).get(), h.parts.get("accessory1"));
    if (knob) {
        EXPECT_EQ(group.child(1).get(), h.parts.get("accessory1_knob"));
    }
    const auto* slot = host::findRecord(&group)->as<host::SlotRecord>();
    ASSERT_NE(slot, nullptr);
    engine::Bounds b = group.childrenBounds();
    layouts::Margins want = layouts::marginsOf(b.width(), b.height(), group.anchorX, group.anchorY);
    EXPECT_DOUBLE_EQ(slot->margin_top, want.top);
    EXPECT_DOUBLE_EQ(slot->margin_bottom, want.bottom);
    EXPECT_DOUBLE_EQ(slot->margin_left, want.left);
    EXPECT_DOUBLE_EQ(slot->margin_right, want.right);
    EXPECT_EQ(slot->parts_id, alone);
    EXPECT_EQ(slot->accessory_no, 1);
}

// Two slots: unmarked, slot 2 ends in front of slot 1; with slot 1 marked front, slot 1 is
// in front; with both marked, slot order again.
TEST_P(Accessory, FrontSlotsStayAboveOtherSlots) {
    BuiltGun probe(GetParam());
    ASSERT_TRUE(probe.loaded());
    auto plain = mountable(probe, false);
    auto front = mountable(probe, true);
    if (!plain || !front) GTEST_SKIP() << "needs a front and a plain accessory that mount";
    struct Case {
        const char* what;
        std::optional<std::string> slot1, slot2;
        bool slot1InFront;
    };
    const Case cases[] = {
        {"neither marked", plain, plain, false},
        {"slot 1 marked", front, plain, true},
        {"slot 2 marked", plain, front, false},
        {"both marked", front, front, false},
    };
    auto& h = probe.host();
    const auto fitBoth = [&](const Case& c) {
        h.custom.fitAccessory(1, std::nullopt);
        h.custom.fitAccessory(2, std::nullopt);
        h.custom.fitAccessory(1, c.slot1);
        h.custom.fitAccessory(2, c.slot2);
        return h.parts.has("accessory1") && h.parts.has("accessory2");
    };
    // A short rail takes one of them and leaves the other unfitted: nothing to stack.
    for (const auto& c : cases)
        if (!fitBoth(c)) GTEST_SKIP() << "its rails hold no two of them (" << c.what << ")";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fitBoth(c);
        int i1 = h.gunMain->indexOf(h.mountGroup[1].get());
        int i2 = h.gunMain->indexOf(h.mountGroup[2].get());
        ASSERT_GE(i1, 0);
        ASSERT_GE(i2, 0);
        EXPECT_EQ(i1 > i2, c.slot1InFront);
    }
}

// A slot marked front is brought to the front after every build that does not restack,
// whatever the category; an unmarked slot is left where it is.
TEST_P(Accessory, FrontSlotIsRaisedAfterEveryBuildThatDoesNotRestack) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto plain = mountable(g, false);
    auto front = mountable(g, true);
    if (!plain || !front) GTEST_SKIP() << "needs a front and a plain accessory that mount";
    h.custom.fitAccessory(1, front);
    h.custom.fitAccessory(2, plain);
    // Categories whose part lies directly in the parts layer.
    std::vector<std::string> categories;
    for (const auto& c : g.module().createPartsList())
        if (auto* p = h.parts.get(c); p && p->parent() == h.gunMain.get() && categories.size() < 3)
            categories.push_back(c);
    ASSERT_FALSE(categories.empty());
    for (const auto& category : categories) {
        SCOPED_TRACE(category);
        h.mountGroup[1]->toBack();
        g.rebuild(category, [](host::Request& r) { r.is_replace = false; });
        EXPECT_EQ(h.gunMain->children().back().get(), h.mountGroup[1].get());
        // The new part lands in front; the unmarked slot is not raised over it.
        EXPECT_LT(h.gunMain->indexOf(h.mountGroup[2].get()),
                  h.gunMain->indexOf(h.parts.get(category)));
    }
}

}  // namespace

// A light's beam and a laser reach far ahead of the gun; fitting one must not move the gun.
TEST(AccessoryPlacement, FittingALightLeavesTheGunWhereItStands) {
    auto boltAt = [](bool withLight) {
        app::GunSession s;
        if (withLight)
            for (const auto* a : s.catalogue().alternatives("akm", "accessory"))
                if (a->family && *a->family == "light")
                    s.store().setSlot("akm", 1, host::FittedSlot{a->parts_id, {}, {}});
        EXPECT_TRUE(s.load("akm"));
        if (withLight) {
            EXPECT_TRUE(s.host()->parts.has("accessory1_flash"));
        }
        auto* bolt = s.host()->parts.get("bolt");
        return bolt->localToContent({0, 0});
    };
    engine::Point plain = boltAt(false), lit = boltAt(true);
    EXPECT_NEAR(plain.x, lit.x, 1e-6);
    EXPECT_NEAR(plain.y, lit.y, 1e-6);
}

namespace {

// Every slot filled with the first accessories of the catalogue that find room: no two mounts
// overlap, and what is refused is detached with nothing built.
TEST_P(Accessory, FittedAccessoriesNeverOverlapOnTheirRails) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto items = g.alternatives("accessory");
    size_t next = 0;
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        for (; next < items.size(); ++next) {
            h.custom.fitAccessory(n, items[next]->parts_id);
            if (isFitted(g, n)) break;
            EXPECT_FALSE(g.store().slot(g.id(), n)) << items[next]->parts_id << " not detached";
            EXPECT_EQ(h.mountGroup[size_t(n)]->numChildren(), 0u);
        }
        ++next;
    }
    expectNoOverlap(g);
    expectDrawnApart(g);
}

// akm's one rail under the barrel: accessories go side by side, each on the free stretch
// nearest its default place, until the rail is full; aw's lower rail takes a light and a laser
// side by side, and so does bu9's short frame rail, each drawn in its half.
TEST(AccessoryRoom, UnderBarrelAccessoriesGoSideBySideUntilTheRailIsFull) {
    struct Case {
        const char* gun;
        std::vector<const char*> fitted;  // slot 1, 2, ...
        std::vector<bool> mounts;
    };
    const Case cases[] = {
        // light, foregrip, bipod: 130 of the rail's 135 units.
        {"akm", {"accessory03", "accessory06", "accessory05"}, {true, true, true}},
        // The launcher's bracket takes the whole rail.
        {"akm", {"accessory07", "accessory05", "accessory06"}, {true, false, false}},
        {"aw", {"accessory03", "accessory04"}, {true, true}},
        // bu9's frame rail is 50 units long: a light and a laser take its two halves.
        {"bu9", {"accessory01", "accessory02"}, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.fitted.front());
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        for (size_t i = 0; i < c.fitted.size(); ++i) {
            int n = int(i) + 1;
            g.host().custom.fitAccessory(n, std::string(c.fitted[i]));
            EXPECT_EQ(isFitted(g, n), c.mounts[i]) << c.fitted[i];
            EXPECT_EQ(bool(g.store().slot(c.gun, n)), c.mounts[i]) << c.fitted[i];
        }
        expectNoOverlap(g);
        expectDrawnApart(g);
        expectRaysFromTheirFrontEnds(g);
    }
}

TEST(AccessoryRoom, ANewAccessoryTakesTheFreeStretchNearestItsDefaultPlace) {
    BuiltGun g("akm");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    // Where the slot was placed: its drawing may be moved along the rail from there.
    auto at = [&](int slot) {
        for (const auto& m : fittedMounts(g))
            if (m.slot == slot) {
                const auto* rec = host::findRecord(h.mountGroup[size_t(slot)].get());
                return m.x - rec->as<host::SlotRecord>()->drawn_shift;
            }
        ADD_FAILURE() << "slot " << slot << " is empty";
        return 0.0;
    };
    h.custom.fitAccessory(1, std::string("accessory03"));  // light, 50 wide, a fifth along
    auto rail = railOf(g, fittedMounts(g).front());
    ASSERT_TRUE(rail);
    EXPECT_DOUBLE_EQ(at(1), rail->xStart + 0.2 * (rail->xEnd - rail->xStart));
    // The grip's place in the middle reaches under the light: it goes right behind it.
    h.custom.fitAccessory(2, std::string("accessory06"));  // grip, 40 wide
    EXPECT_DOUBLE_EQ(at(2), at(1) + (50 + 40) / 2.0);
    // The bipod's place is taken too; the only room left is behind the grip.
    h.custom.fitAccessory(3, std::string("accessory05"));  // bipod, 40 wide
    EXPECT_DOUBLE_EQ(at(3), at(2) + 40);
    // The others keep their places when a slot is emptied; the launcher's bracket needs the
    // whole rail, so it goes on only once the rail is clear.
    h.custom.fitAccessory(2, std::nullopt);
    EXPECT_DOUBLE_EQ(at(3), at(1) + (50 + 40) / 2.0 + 40);
    h.custom.fitAccessory(2, std::string("accessory07"));
    EXPECT_FALSE(isFitted(g, 2));
    h.custom.fitAccessory(1, std::nullopt);
    h.custom.fitAccessory(3, std::nullopt);
    h.custom.fitAccessory(2, std::string("accessory07"));
    EXPECT_TRUE(isFitted(g, 2));
}

// Where the receiver carries a top rail, every sight goes there (fnballista's barrel guard
// ahead of it carries top rails as well).
TEST_P(Accessory, ASightGoesOnTheReceiversTopRail) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::optional<host::Rail> receiver;
    for (const auto& r : g.host().actions.accessory.rails(""))
        if (r.part == "receiverupper" && r.side == "top") receiver = r;
    if (!receiver) GTEST_SKIP() << "no top rail on the receiver of " << GetParam();
    int sights = 0;
    for (const auto* item : g.alternatives("accessory")) {
        if (item->family != "sight") continue;
        SCOPED_TRACE(item->parts_id);
        ++sights;
        g.host().custom.fitAccessory(1, item->parts_id);
        ASSERT_TRUE(isFitted(g, 1));
        const auto& group = *g.host().mountGroup[1];
        EXPECT_NEAR(group.y, receiver->y, 1e-6);
        EXPECT_GE(group.x, receiver->xStart);
        EXPECT_LE(group.x, receiver->xEnd);
    }
    EXPECT_GT(sights, 0);
}

// The customisation screen offers an accessory facing a direction exactly when fitting it so
// mounts it facing that way; the catalogue still lists what it does not offer.
TEST_P(Accessory, TheScreenOffersExactlyWhatTheGunCanMount) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto choices = app::accessoryChoices(h);
    for (const auto* item : g.alternatives("accessory")) {
        SCOPED_TRACE(item->parts_id);
        auto choice = std::find_if(choices.begin(), choices.end(),
                                   [&](const auto& c) { return c.parts_id == item->parts_id; });
        std::set<std::string> offered;
        if (choice != choices.end()) offered.insert(choice->arrows.begin(), choice->arrows.end());
        std::set<std::string> mounts;
        for (const auto& arrow : item->accessories->arrows) {
            h.custom.fitAccessory(1, item->parts_id, arrow);
            auto slot = g.store().slot(g.id(), 1);
            if (slot && slot->arrow == arrow) mounts.insert(arrow);
            h.custom.fitAccessory(1, std::nullopt);
        }
        EXPECT_EQ(offered, mounts);
    }
    if (GetParam() == "ak47") {
        // No rail below or beside the cover: only what mounts on top is offered.
        for (const auto& c : choices) {
            const auto* item = g.item(c.parts_id);
            EXPECT_TRUE(item->family == "sight" || item->family == "light") << c.parts_id;
            EXPECT_EQ(c.arrows, std::vector<std::string>{"up"}) << c.parts_id;
        }
        EXPECT_EQ(g.alternatives("accessory").size(), 7u);
    }
}

// A light throws only a beam, a laser draws only a line; the beam is a soft cone from the
// light's front end, never a box.
TEST_P(Accessory, ALightThrowsASoftBeamAndALaserDrawsALine) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    int tried = 0;
    for (const auto* item : g.alternatives("accessory")) {
        if (item->family != "light" && item->family != "laser") continue;
        SCOPED_TRACE(item->parts_id);
        h.custom.fitAccessory(1, item->parts_id);
        if (!isFitted(g, 1)) continue;
        ++tried;
        const bool light = item->family == "light";
        EXPECT_EQ(h.parts.has("accessory1_flash"), light);
        EXPECT_EQ(h.parts.has("accessory1_laser"), !light);
        auto* shown = h.parts.get(light ? "accessory1_flash" : "accessory1_laser");
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isVisible);
        // It leaves the accessory's front end, level with its middle.
        engine::Bounds body = h.parts.get("accessory1")->contentBounds();
        engine::Bounds ray = shown->contentBounds();
        EXPECT_NEAR(ray.xMax, body.xMin, 1e-6);
        EXPECT_NEAR((ray.yMin + ray.yMax) / 2, (body.yMin + body.yMax) / 2, 1e-6);
        if (!light) continue;
        auto* beam = dynamic_cast<engine::Image*>(shown);
        ASSERT_NE(beam, nullptr) << "the beam is not a picture";
        const engine::Texture& t = *beam->texture();
        const int w = t.pixelWidth(), hgt = t.pixelHeight();
        auto alpha = [&](int x, int y) { return int(t.pixel(x, y) & 0xff); };
        // Bright at the lens, fading along the beam to nothing at its far end and corners.
        EXPECT_GT(alpha(w - 2, hgt / 2), 60);
        EXPECT_GT(alpha(w - 2, hgt / 2), alpha(w / 2, hgt / 2));
        EXPECT_GT(alpha(w / 2, hgt / 2), alpha(w / 8, hgt / 2));
        EXPECT_LE(alpha(0, hgt / 2), 3);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, hgt - 1}, {w - 1, hgt - 1}})
            EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
        // Softer towards its sides than along its middle.
        EXPECT_GT(alpha(w / 2, hgt / 2), alpha(w / 2, hgt / 8));
    }
    if (tried == 0) GTEST_SKIP() << "no light or laser mounts on " << GetParam();
}

}  // namespace

// An accessory whose item has no `accessories` record has no direction to face: it is
// detached with nothing built, and the screen does not offer it.
TEST(AccessoryRecord, AnItemWithoutAccessoriesRecordIsDetachedAndNotOffered) {
    BuiltGun g("akm");
    ASSERT_TRUE(g.loaded());
    gun_test::expectUnplacedAccessoryNotMounted(g, "accessory03", 2);
    auto& h = g.host();
    for (const auto& c : app::accessoryChoices(h)) EXPECT_NE(c.parts_id, "accessory90");
}

// An accessory never goes on a rail carried by a part of a category it excludes: it takes the
// next rail of that side, and where none is left it cannot be mounted and is not offered.
TEST(AccessoryRecord, ExcludedCategoriesLendNoRail) {
    {
        BuiltGun g("iwidan");
        ASSERT_TRUE(g.loaded());
        host::ItemRecord light = *g.item("accessory04");  // up on the receiver's rail
        light.parts_id = "accessory90";
        light.accessories->exclude_category = {"receiverupper"};
        g.addItem(light);
        g.host().custom.fitAccessory(1, std::string("accessory90"));
        ASSERT_TRUE(isFitted(g, 1));
        auto rail = railOf(g, fittedMounts(g).front());
        ASSERT_TRUE(rail);
        EXPECT_EQ(rail->part, "handguard");
        const auto* slot = host::findRecord(g.host().mountGroup[1].get())->as<host::SlotRecord>();
        EXPECT_EQ(slot->exclude_category, light.accessories->exclude_category);
    }
    {
        BuiltGun g("akm");
        ASSERT_TRUE(g.loaded());
        host::ItemRecord launcher = *g.item("accessory07");
        launcher.parts_id = "accessory90";
        launcher.accessories->exclude_category = {"barrel"};
        g.addItem(launcher);
        g.host().custom.fitAccessory(1, std::string("accessory90"));
        EXPECT_FALSE(isFitted(g, 1));
        for (const auto& c : app::accessoryChoices(g.host())) EXPECT_NE(c.parts_id, "accessory90");
    }
}

// Slots fitted in another order than their numbers come back where the user left them when
// the gun is loaded again (built in slot order), and none is refused for another's sake.
TEST(AccessoryRoom, SlotsComeBackWhereTheyWereWhenTheGunIsLoadedAgain) {
    app::GunSession s;
    ASSERT_TRUE(s.load("akm"));
    const std::pair<int, const char*> fitting[] = {
        {3, "accessory03"}, {2, "accessory05"}, {1, "accessory06"}};  // light, bipod, grip
    for (const auto& [n, id] : fitting) s.host()->custom.fitAccessory(n, std::string(id));
    auto places = [&] {
        std::map<int, double> out;
        for (const auto& [n, id] : fitting)
            if (s.host()->parts.has("accessory" + std::to_string(n)))
                out[n] = s.host()->mountGroup[size_t(n)]->x;
        return out;
    };
    auto before = places();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(s.load("akm"));
    const auto after = places();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [n, x] : before) EXPECT_NEAR(after.at(n), x, 1e-6) << "slot " << n;
    EXPECT_EQ(s.store().slots("akm").size(), 3u);
}

// A revolver's sight rail over its barrel and frame takes two sights, the frame's top behind it
// one more at no less than two fifths of its size; the fourth finds no room there and is not
// fitted rather than drawn a stub. A stored fitting of four (saved before the rule) still loads:
// the one with no room is left out, said once on the notices, and the others are drawn as before.
TEST(AccessoryRoom, WhatABareEdgeBesideARailHasNoRoomForIsNotFitted) {
    for (const char* gun : {"327mapr8", "327trr8"}) {
        SCOPED_TRACE(gun);
        std::ostringstream notices;
        app::SessionOptions o;
        o.notices = &notices;
        app::GunSession s(o);
        ASSERT_TRUE(s.load(gun));
        const char* sights[] = {"accessory01", "accessory02", "accessory01", "accessory02"};
        for (int n = 1; n <= 4; ++n) s.host()->custom.fitAccessory(n, std::string(sights[n - 1]));
        const auto drawn = [&] {
            std::map<int, double> out;
            const host::Host& h = *s.host();
            for (int n = 1; n <= 4; ++n)
                if (h.parts.has("accessory" + std::to_string(n)))
                    out[n] = h.mountGroup[size_t(n)]->xScale;
            return out;
        };
        const auto fitted = drawn();
        EXPECT_EQ(fitted.size(), 3u);
        EXPECT_FALSE(fitted.count(4));
        EXPECT_FALSE(s.store().slot(gun, 4));
        for (const auto& [n, scale] : fitted) EXPECT_GE(scale, 0.4) << "slot " << n;
        s.store().setSlot(gun, 4,
                          host::FittedSlot{std::string("accessory02"), std::nullopt, std::nullopt});
        ASSERT_TRUE(s.load(gun));
        EXPECT_EQ(drawn(), fitted);
        EXPECT_FALSE(s.store().slot(gun, 4));
        EXPECT_NE(notices.str().find("'accessory02' fitted in slot 4 of " + std::string(gun) +
                                     " finds no room"),
                  std::string::npos)
            << notices.str();
    }
}

// The same sights fitted in any order stand the same count on a revolver's sight rail and the
// frame's top behind it, each at no less than two fifths of its size: a scope fitted before the
// red dots keeps the rail beside one of them, the other dot taking the frame's top, where the dots
// fitted first once left the scope the frame's top, too short for it, and the last dot no room.
TEST(AccessoryRoom, TheOrderSightsAreFittedInLeavesTheSameNumberStanding) {
    const char *dot = "accessory01", *scope = "accessory02";
    const std::vector<std::vector<const char*>> orders = {
        {dot, dot, scope},        {dot, scope, dot},        {scope, dot, dot},
        {dot, scope, dot, scope}, {scope, dot, scope, dot}, {scope, scope, dot, dot},
        {dot, dot, scope, scope}, {scope, dot, dot, scope}, {dot, scope, scope, dot},
    };
    for (const char* gun : {"327mapr8", "327trr8"})
        for (const auto& order : orders) {
            std::string named = gun;
            for (const char* id : order) named += std::string(" ") + (id == dot ? "dot" : "scope");
            SCOPED_TRACE(named);
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            for (size_t n = 1; n <= order.size(); ++n)
                g.host().custom.fitAccessory(int(n), std::string(order[n - 1]));
            int standing = 0;
            for (size_t n = 1; n <= order.size(); ++n) {
                if (!g.host().parts.has("accessory" + std::to_string(n))) continue;
                ++standing;
                EXPECT_GE(g.host().mountGroup[n]->xScale, 0.4) << "slot " << n;
            }
            EXPECT_EQ(standing, 3);
        }
}

namespace {

// With each of its mounters, a gun built with every slot already fitted in the catalogue's order
// (as a gun reopened is) draws each where fitting them one by one after it was built drew it, at
// the same size, or leaves it off as that did: the rails are read on the gun as drawn (gm6's
// raised rail under its cover's arch, the cover drawn as an arch only once settled).
TEST_P(Accessory, AGunBuiltWithItsAccessoriesDrawsThemAsTheyWereFitted) {
    struct Drawn {
        double x, y, scale, shift;
    };
    const auto drawn = [](BuiltGun& g) {
        const host::Host& h = g.host();
        std::map<int, Drawn> out;
        for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
            const engine::Group& group = *h.mountGroup[size_t(n)];
            const host::PartRecord* rec = host::findRecord(&group);
            const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
            if (h.parts.has("accessory" + std::to_string(n)) && group.parent() && slot)
                out[n] = {group.x, group.y, group.xScale, slot->drawn_shift};
        }
        return out;
    };
    BuiltGun first(GetParam());
    ASSERT_TRUE(first.loaded());
    const auto items = first.alternatives("accessory");
    if (items.empty()) GTEST_SKIP() << "no accessories";
    for (const auto& mounter : first.choices("mounter")) {
        SCOPED_TRACE("mounter " + mounter.value_or("default"));
        BuiltGun fitted(GetParam());
        gun_test::FittedParts built;
        if (mounter) {
            fitted.host().custom.fit("mounter", mounter);
            built.parts.emplace_back("mounter", *mounter);
        }
        for (int n = 1; n <= fitted.host().init.enableAccessoryNum; ++n) {
            const std::string& id = items[size_t(n - 1) % items.size()]->parts_id;
            fitted.host().custom.fitAccessory(n, id);
            built.slots.emplace_back(n, id);
        }
        const auto one = drawn(fitted);
        const auto expectDrawnAsFitted = [&](BuiltGun& g) {
            ASSERT_TRUE(g.loaded());
            const auto all = drawn(g);
            EXPECT_EQ(all.size(), one.size());
            for (const auto& [n, d] : one) {
                const auto it = all.find(n);
                if (it == all.end()) {
                    ADD_FAILURE() << "slot " << n << " left off when built with it";
                    continue;
                }
                const Drawn& l = it->second;
                EXPECT_NEAR(l.x, d.x, 1e-6) << "slot " << n;
                EXPECT_NEAR(l.y, d.y, 1e-6) << "slot " << n;
                EXPECT_NEAR(l.scale, d.scale, 1e-6) << "slot " << n;
                EXPECT_NEAR(l.shift, d.shift, 1e-6) << "slot " << n;
            }
        };
        {
            SCOPED_TRACE("built with them in a fresh store");
            BuiltGun loaded(GetParam(), built);
            expectDrawnAsFitted(loaded);
        }
        {
            // The store keeps the places the fitting left them at.
            SCOPED_TRACE("loaded again in the same session");
            fitted.reload();
            expectDrawnAsFitted(fitted);
        }
    }
}

}  // namespace

// A scope on a hand guard's top rail beside a sight on the receiver's, the rails in line, is
// drawn within its own rail's length, moved forward along it rather than drawn smaller (g28's,
// and ddm4pdw's, which overhangs its shorter rail's front end, where nothing else stands);
// loaded again, every slot comes back where it was, drawn as it was.
TEST(AccessoryRoom, OnRailsInLineEachIsDrawnWithinItsOwnRail) {
    for (const char* gun : {"g28", "ddm4pdw"}) {
        SCOPED_TRACE(gun);
        app::GunSession s;
        ASSERT_TRUE(s.load(gun));
        auto& h = *s.host();
        const auto items = s.catalogue().alternatives(gun, "accessory");
        for (int n = 1; n <= h.init.enableAccessoryNum; ++n)
            h.custom.fitAccessory(n, items.at(size_t(n) - 1)->parts_id);
        std::optional<host::Rail> guard;
        for (const auto& r : h.actions.accessory.rails(""))
            if (r.part == "handguard" && r.side == "top") guard = r;
        ASSERT_TRUE(guard);
        int onGuard = 0;
        for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
            const engine::Group& slot = *h.mountGroup[size_t(n)];
            if (!slot.parent() || std::abs(slot.y - guard->y) > 0.5 || slot.x < guard->xStart ||
                slot.x > guard->xEnd)
                continue;
            ++onGuard;
            EXPECT_LE(slot.boundsIn(slot.parent()).xMax, guard->xEnd + 1e-6) << "slot " << n;
            EXPECT_EQ(slot.xScale, 1) << "slot " << n;
        }
        EXPECT_EQ(onGuard, 1);
        // Asks the session's host each time: loading again builds a new one.
        auto drawn = [&] {
            const host::Host& now = *s.host();
            std::map<int, std::pair<double, double>> out;
            for (int n = 1; n <= now.init.enableAccessoryNum; ++n)
                if (now.parts.has("accessory" + std::to_string(n)))
                    out[n] = {now.mountGroup[size_t(n)]->x, now.mountGroup[size_t(n)]->xScale};
            return out;
        };
        const auto before = drawn();
        ASSERT_TRUE(s.load(gun));
        EXPECT_EQ(drawn(), before);
    }
}

// hk416c draws the far side of its "accessory02" line (the item or a variant of it) behind the
// accessory: first in the slot group, at the mount image's anchor and place, or at the
// accessory image's where no mount image is made; it takes no touch and casts no shadow. Other
// accessories, and the line on other guns, have none.
TEST(AccessoryFarImage, TheLineDrawsItsFarSideBehindTheAccessory) {
    if (!layouts::findGun("hk416c")) GTEST_SKIP() << "hk416c is not registered";
    namespace fs = std::filesystem;
    gun_test::TempDir art("far-image");
    struct Case {
        const char* gun;
        const char* parts_id;
        bool far;
        bool mount;  // a mount image is made
    };
    const Case cases[] = {
        {"hk416c", "accessory02", true, false},  {"hk416c", "accessory08", true, false},
        {"hk416c", "farmounted", true, true},    {"hk416c", "farbare", true, false},
        {"hk416c", "accessory01", false, false}, {"hk416a7", "accessory02", false, false},
    };
    std::map<std::string, std::unique_ptr<BuiltGun>> guns;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gun << " " << c.parts_id);
        auto& g = guns[c.gun];
        if (!g) {
            g = std::make_unique<BuiltGun>(c.gun);
            ASSERT_TRUE(g->loaded());
            // Two variants whose images and mounts are anchored apart, one with a mount
            // image for its direction.
            host::ItemRecord variant = *g->item("accessory02");
            variant.parent_parts_id = "accessory02";
            variant.accessories->anchorX = 0.2;
            variant.accessories->anchorY = 0.8;
            variant.accessories->keyed["sight_anchorX_up"] = 0.7;
            variant.accessories->keyed["sight_anchorY_up"] = 0.4;
            for (const char* id : {"farmounted", "farbare"}) {
                variant.parts_id = id;
                g->addItem(variant);
            }
            fs::path dir = art.path() / "materials" / c.gun / "images_custom";
            fs::create_directories(dir);
            std::ofstream(dir / "farmounted_mount_up.png") << "not a picture";
            g->host().engine.assets.setBaseDir(art.path().string());
        }
        auto& h = g->host();
        h.custom.fitAccessory(1, std::string(c.parts_id));
        ASSERT_TRUE(isFitted(*g, 1));
        EXPECT_EQ(h.parts.has("accessory1_mount"), c.mount);
        engine::DisplayObject* far = h.parts.get("accessory1_far");
        EXPECT_EQ(far != nullptr, c.far);
        if (far) {
            const engine::DisplayObject* at =
                c.mount ? h.parts.get("accessory1_mount") : h.parts.get("accessory1");
            auto& group = *h.mountGroup[1];
            EXPECT_EQ(group.child(0).get(), far) << "not behind the accessory";
            EXPECT_EQ(far->anchorX, at->anchorX);
            EXPECT_EQ(far->anchorY, at->anchorY);
            EXPECT_EQ(far->x, at->x);
            EXPECT_EQ(far->y, at->y);
            EXPECT_FALSE(far->onTouch);
            EXPECT_FALSE(h.parts.has("accessory1_far_shadow"));
            const auto* rec = host::findRecord(far);
            ASSERT_TRUE(rec && rec->as<host::AccessoryImage>());
            EXPECT_EQ(rec->as<host::AccessoryImage>()->accessory_no, 1);
        }
        h.custom.fitAccessory(1, std::nullopt);
        EXPECT_FALSE(h.parts.has("accessory1_far"));
    }
}

}  // namespace layout_accessory_test
