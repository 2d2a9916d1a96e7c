// Accessory slots: what a slot builds for a request, a placement with no direction, the slot's
// margins, and how slots stack against each other and the rest of the gun.
#include <gtest/gtest.h>

#include "layouts/runtime/accessory_slot.hpp"
#include "tests/gun_fixture.hpp"

namespace {

using gun_test::BuiltGun;

class Accessory : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, Accessory, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

bool markedFront(const host::ItemRecord& item) {
    return item.is_front && *item.is_front == 1;
}

// An accessory of the catalogue that this gun mounts, marked front or not; `alone` asks for
// one the family builders add no pieces to.
std::optional<std::string> mountable(BuiltGun& g, bool front, bool alone = false) {
    for (const auto* item : g.alternatives("accessory")) {
        if (markedFront(*item) != front) continue;
        bool pieces = item->gl_name || item->family == "bipod" || item->family == "foregrip";
        if (alone && pieces) continue;
        g.host().custom.fitAccessory(1, item->parts_id);
        bool mounted = g.host().parts.has("accessory1");
        g.host().custom.fitAccessory(1, std::nullopt);
        if (mounted) return item->parts_id;
    }
    return std::nullopt;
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

// A part id the catalogue does not know: the slot stays empty, nothing is detached, and the
// call still ends with its finishing update.
TEST_P(Accessory, RequestWithoutItemRecordBuildsNothingForTheSlot) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(2, "nosuch");
    EXPECT_TRUE(h.parts.namesOf("accessory2").empty());
    EXPECT_FALSE(h.partsInfo.count("accessory2"));
    EXPECT_EQ(h.mountGroup[2]->numChildren(), 0u);
    auto slot = g.store().slot(g.id(), 2);
    ASSERT_TRUE(slot) << "the slot was detached";
    EXPECT_EQ(slot->parts_id, "nosuch");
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
            EXPECT_EQ(h.mountGroup[1]->parent(), h.gunMain.get());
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

// With no mount image the slot holds the accessory image alone, and its margins are measured
// over it from the slot's anchor.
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
    ASSERT_EQ(group.numChildren(), 1u);
    EXPECT_EQ(group.child(0).get(), h.parts.get("accessory1"));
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.custom.fitAccessory(1, c.slot1);
        h.custom.fitAccessory(2, c.slot2);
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
