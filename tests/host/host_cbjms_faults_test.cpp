// What the shared slot, magazine, restack and controls do for the submachine guns with a grip
// safety when they are handed what cannot be built: an accessory without its placement or for a
// slot the gun lacks, a restack before the gun is built, and rebuilt controls, which show the
// position their status names. The folded flip-up sights keep their footing on both guns.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_cbjms_faults_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

const char* const kGuns[] = {"cbjms", "bm12"};

int frameOf(engine::DisplayObject* o) {
    auto* s = dynamic_cast<engine::Sprite*>(o);
    return s ? s->frame() : 0;
}

void rebuild(GunInHand& g, const std::string& category, std::optional<double> rotation = {}) {
    host::Request r = g.h().custom.requestFor(category);
    r.is_replace = true;
    r.rotation = rotation;
    g.session().module()->generateParts(r);
    g.wait(50);
}

// The separate safety's button shows the frame of the position `safetyNo` names: the first off
// safe, the second on safe; the gun is on safe exactly there.
void expectSafetyShowsItsStatus(GunInHand& g) {
    const auto* s = host::recordOf<host::PushSafety>(g.part("safety"));
    ASSERT_NE(s, nullptr);
    const int no = g.status("safetyNo").integer();
    ASSERT_GE(no, 1);
    ASSERT_LE(no, int(s->positions.size()));
    const bool safe = s->positions[size_t(no - 1)].is_safety;
    EXPECT_EQ(frameOf(g.part("safety")), safe ? 2 : 1);
    EXPECT_EQ(g.status("isSafety").isTrue(), safe);
}

// The selector stands where the position `selectedNo` names puts it: at its x for a sliding
// lever, on its frame for a push button.
void expectSelectorShowsItsStatus(GunInHand& g) {
    engine::DisplayObject* lever = g.part("selector");
    const auto* sel = host::recordOf<host::Selector>(lever);
    ASSERT_NE(sel, nullptr);
    const int no = g.status("selectedNo").integer();
    ASSERT_GE(no, 1);
    ASSERT_LE(no, int(sel->positions.size()));
    const host::SelectorPosition& p = sel->positions[size_t(no - 1)];
    if (p.x) {
        EXPECT_DOUBLE_EQ(lever->x, *p.x);
    }
    if (p.sprite_no) {
        EXPECT_EQ(frameOf(lever), *p.sprite_no);
    }
    EXPECT_EQ(g.status("selectedFireNum").integer(), p.fire_num);
}

}  // namespace

// An accessory whose record has no placement cannot be mounted: nothing is built and the store
// lets it go; a slot outside 1 to the gun's slot count takes nothing and fails nothing.
TEST(GripSafetySmgFaults, WhatCannotBeMountedBuildsNothing) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        gun_test::expectUnplacedAccessoryNotMounted(g, "accessory01", 1);
        gun_test::expectSlotsOutOfRangeBuildNothing(g, "accessory01");
        // The gun's own slots still take the accessory.
        h.custom.fitAccessory(1, std::string("accessory01"));
        EXPECT_TRUE(h.parts.has("accessory1"));
    }
}

// A restack, or a rebuild that restacks, asked of a module whose gun has not been built yet
// finds no parts, rounds or slots: it skips them and builds what it was asked to.
TEST(GripSafetySmgFaults, ARestackBeforeTheGunIsBuiltSkipsWhatIsMissing) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        app::GunSession s;
        host::Host h(
            host::EngineServices{s.stage(), s.physics(), s.particles(), s.audio(), s.assets()},
            s.catalogue(), s.store());
        h.activeGunID = gun;
        layouts::LayoutModule m(h, layouts::findGun(gun)->layout());
        m.globalLayerClean();
        EXPECT_FALSE(h.parts.has("bolt"));
        EXPECT_TRUE(h.parts.list("insert_ammo").empty());
        for (const char* category : {"selector", "safety", "gripsafety"}) {
            SCOPED_TRACE(category);
            host::Request r;
            r.gun_id = gun;
            r.category = category;
            r.is_replace = true;
            m.generateParts(r);
            ASSERT_TRUE(h.parts.has(category));
            EXPECT_TRUE(gun_test::isUnder(*h.parts.get(category), h.gunMain.get()));
        }
    }
}

// Rebuilt, the selector and the safety are drawn at the positions their status names, whatever
// they stood at before; a rotation handed to the rebuild does not move the status off what the
// lever shows.
TEST(GripSafetySmgFaults, RebuiltControlsShowThePositionTheirStatusNames) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        expectSafetyShowsItsStatus(g);
        expectSelectorShowsItsStatus(g);
        const int startNo = g.status("selectedNo").integer();

        g.tap("safety");
        ASSERT_EQ(g.status("safetyNo").integer(), 2);
        expectSafetyShowsItsStatus(g);
        rebuild(g, "safety");
        // A refit keeps the position the safety stood at.
        EXPECT_EQ(g.status("safetyNo").integer(), 2);
        expectSafetyShowsItsStatus(g);

        g.tap("selector");
        ASSERT_NE(g.status("selectedNo").integer(), startNo);
        expectSelectorShowsItsStatus(g);
        rebuild(g, "selector");
        EXPECT_EQ(g.status("selectedNo").integer(), startNo);
        expectSelectorShowsItsStatus(g);
        rebuild(g, "selector", 30.0);
        expectSelectorShowsItsStatus(g);
    }
}

// A flip-up sight whose record says it starts closed lies folded on the gun: "popup" and
// "popup2" turned to 90, "popup3" to -90, another type upright; its slot keeps the distance from
// its anchor to its lower edge it had upright. Without the closed mode it stands upright, its
// anchor where its margins were measured from.
TEST(GripSafetySmgFaults, ClosedFlipUpSightsLieFoldedAndKeepTheirFooting) {
    struct Case {
        const char* parts_id;
        // The record's default_mode: as the catalogue has it (nullptr), taken out (""), or set.
        const char* mode;
        double rotation;
    };
    const Case cases[] = {
        {"accessory05", nullptr, 90},   // rear sight, "popup", closed
        {"accessory06", nullptr, 90},   // rear sight, "popup2", closed
        {"accessory07", nullptr, -90},  // front sight, "popup3", closed
        {"accessory08", "close", 0},    // front sight of another type, closed
        {"accessory05", "", 0},         // "popup" with no mode given
    };
    for (const char* gun : kGuns) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gun) + " " + c.parts_id + " mode " +
                         (c.mode ? c.mode : "as catalogued"));
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            auto& h = g.host();
            std::string id = c.parts_id;
            if (c.mode) {
                host::ItemRecord copy = *g.item(id);
                copy.parts_id = "accessory91";
                if (*c.mode)
                    copy.raw["accessories"]["default_mode"] = c.mode;
                else
                    copy.raw["accessories"].erase("default_mode");
                g.addItem(copy);
                id = copy.parts_id;
            }
            h.custom.fitAccessory(1, id);
            engine::DisplayObject* image = g.part("accessory1");
            ASSERT_NE(image, nullptr);
            EXPECT_DOUBLE_EQ(image->rotation, c.rotation);
            engine::Group& slot = *h.mountGroup[1];
            const auto* rec = host::findRecord(&slot);
            const auto* margins = rec ? rec->as<host::SlotRecord>() : nullptr;
            ASSERT_NE(margins, nullptr);
            const double height = slot.childrenBounds().height();
            ASSERT_GT(height, 0);
            EXPECT_NEAR(height * (1 - slot.anchorY), margins->margin_bottom, 1e-9);
        }
    }
}

}  // namespace host_cbjms_faults_test
