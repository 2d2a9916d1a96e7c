// The railed and the large-calibre members of the frame-lever hammer pistols: the railed
// pistol's lever that takes its pivot and place from the fitted lever, its grip whose label
// stands in one place whatever grip is fitted, the accessories on its frame's rail; the nose
// parts of the large-calibre slide, whose shadows hang forward of them; where the members'
// extra parts lie in the stack; and the host's refits on both: the lever, the muzzle after a
// barrel, the accessory slots.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_cz75sp01_test {

namespace {

using gun_test::BuiltGun;
using gun_test::Offset;

const char* const kMembers[] = {"cz75sp01", "cz97b"};

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

engine::Point onStage(const engine::DisplayObject& o) {
    return gun_test::inLayer(o, nullptr);
}

// The left and top edges of an object's box as drawn on the stage.
engine::Point topLeftOnStage(const engine::DisplayObject& o) {
    const engine::Point p = onStage(o);
    return {p.x - o.anchorX * o.width(), p.y - o.anchorY * o.height()};
}

}  // namespace

// The lever's pivot and place are the fitted lever's where its item gives them, each field by
// itself; a lever whose item gives none, or has no item, keeps the gun's own.
TEST(Cz75sp01, LeverTakesItsPivotAndPlaceFromItsItem) {
    if (!registered("cz75sp01")) GTEST_SKIP() << "cz75sp01 is not registered";
    struct Case {
        const char* what;
        std::optional<std::string> lever;
        double anchorX, anchorY;
        Offset at;
    };
    const Case cases[] = {
        {"the gun's own lever", std::nullopt, 0.732, 0.479, {228, -180}},
        {"pivot and offsets", "selector02", 0.7, 0.5, {225, -178}},
        {"only anchorX and offsetY", "selector03", 0.7, 0.479, {228, -176}},
        {"an item without geometry", "selector04", 0.732, 0.479, {228, -180}},
        {"a part without an item", "nosuch", 0.732, 0.479, {228, -180}},
    };
    BuiltGun g("cz75sp01");
    ASSERT_TRUE(g.loaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.rebuild("selector", [&](host::Request& r) { r.parts_id = c.lever; });
        const engine::DisplayObject* lever = g.part("selector");
        ASSERT_NE(lever, nullptr);
        EXPECT_DOUBLE_EQ(lever->anchorX, c.anchorX);
        EXPECT_DOUBLE_EQ(lever->anchorY, c.anchorY);
        gun_test::expectAt(lever, g, c.at);
        EXPECT_EQ(lever->rotation, 0) << "the lever starts at fire";
    }
}

// A grip moved by its item's offsets takes them off its label's offsets, so the label stands at
// (+246, +75) whichever grip is fitted.
TEST(Cz75sp01, GripLabelStandsInOnePlaceWhicheverGripIsFitted) {
    if (!registered("cz75sp01")) GTEST_SKIP() << "cz75sp01 is not registered";
    struct Case {
        std::optional<std::string> grip;
        Offset at, label;
    };
    const Case cases[] = {
        {std::nullopt, {261, 45}, {-15, 30}},
        {"grip02", {273, 45}, {-27, 30}},  // offsetX 12 alone
        {"grip03", {257, 51}, {-11, 24}},  // offsetX -4, offsetY 6
        {"grip04", {261, 45}, {-15, 30}},  // no offsets
    };
    BuiltGun g("cz75sp01");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip.value_or("default"));
        h.custom.fit("grip", c.grip);
        gun_test::expectAt(g.part("grip"), g, c.at);
        const host::PartInfo& info = h.partsInfo.at("grip");
        EXPECT_DOUBLE_EQ(info.custom_offset_x, c.label.dx);
        EXPECT_DOUBLE_EQ(info.custom_offset_y, c.label.dy);
        EXPECT_DOUBLE_EQ(g.part("grip")->x + info.custom_offset_x, g.cx() + 246);
        EXPECT_DOUBLE_EQ(g.part("grip")->y + info.custom_offset_y, g.cy() + 75);
    }
}

// The frame's bottom rail runs under the dust cover ahead of the trigger guard: what mounts
// below hangs from the cover's underside, the frame drawn just above the slot's line and not
// below it, wherever on the rail the slot lands.
TEST(Cz75sp01, AccessoriesHangFromTheFramesBottomRail) {
    if (!registered("cz75sp01")) GTEST_SKIP() << "cz75sp01 is not registered";
    BuiltGun g("cz75sp01");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::DisplayObject* frame = g.part("receiverlower");
    for (const char* id : {"accessory01", "accessory02", "accessory03"}) {
        SCOPED_TRACE(id);
        h.custom.fitAccessory(1, id);
        ASSERT_TRUE(h.parts.has("accessory1"));
        const engine::Group& slot = *h.mountGroup[1];
        const auto* rec = host::findRecord(&slot)->as<host::SlotRecord>();
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->arrow, std::optional<std::string>("down"));
        const engine::Point line = slot.parent()->localToContent({slot.x, slot.y});
        const host::PaintedPart drawn(*frame, false);
        EXPECT_TRUE(drawn.paints({line.x, line.y - 2})) << "the frame is not drawn over the line";
        EXPECT_FALSE(drawn.paints({line.x, line.y + 2})) << "the line runs inside the frame";
        EXPECT_GE(slot.x, frame->x - 390);
        EXPECT_LE(slot.x, frame->x - 170);
        h.custom.fitAccessory(1, std::nullopt);
    }
}

// Built held open only the slide group stands back, by the stop's 175; a slide fitted while
// held open is placed from the closed place again, not shifted twice.
TEST(HammerFrameMembers, SlideGroupHeldOpenAndRefitted) {
    struct Case {
        const char* gun;
        bool held;
        const char* refit;
        Offset group, carrier;
    };
    const Case cases[] = {
        {"cz75sp01", false, nullptr, {318, -144}, {-70, -217}},
        {"cz75sp01", true, nullptr, {493, -144}, {-70, -217}},
        {"cz75sp01", true, "cocker02", {493, -144}, {-70, -217}},
        {"cz97b", false, nullptr, {341, -131}, {-47, -204}},
        {"cz97b", true, nullptr, {516, -131}, {-47, -204}},
        {"cz97b", true, "cocker03", {516, -131}, {-47, -204}},
    };
    for (const Case& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + (c.held ? " held " : " closed ") +
                     (c.refit ? c.refit : "-"));
        app::GunSession s;
        ASSERT_TRUE(s.load(c.gun, {{"isBoltstopEnabled", host::Value(c.held)}}));
        auto& h = *s.host();
        if (c.refit) h.custom.fit("cocker", c.refit);
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + c.group.dx);
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy + c.group.dy);
        // The carrier keeps its closed place as its start, wherever the held-open slide has it.
        const auto* travel = host::findRecord(h.parts.get("bolt"))->as<host::BoltTravel>();
        ASSERT_NE(travel, nullptr);
        EXPECT_DOUBLE_EQ(travel->start_x, cx + c.carrier.dx);
        for (const char* name : {"bolt", "cockhandle"})
            EXPECT_DOUBLE_EQ(h.parts.get(name)->y, cy + c.carrier.dy) << name;
    }
}

// The bushing and the plug hang by their right edges at the slide's nose; their shadows hang
// that much further by the share of their width the part asks for (-0.3, -0.15), so that they
// fall back under the slide's front, while the sights' shadows fall just below and behind.
// Closed, held open, and with the rider fitted anew while held open, alike.
TEST(Cz97b, NosePartsShadowsHangBackByTheirShare) {
    if (!registered("cz97b")) GTEST_SKIP() << "cz97b is not registered";
    struct Case {
        bool held;
        const char* category;  // a rider fitted after the build, or none
        const char* part;
    };
    const Case cases[] = {{false, nullptr, nullptr},
                          {true, nullptr, nullptr},
                          {true, "bushing", "bushing02"},
                          {true, "plug", "plug02"}};
    struct Rider {
        const char* name;
        double share;
    };
    const Rider riders[] = {
        {"bushing", -0.3}, {"plug", -0.15}, {"frontsight", 0}, {"rearsight", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held ? "held " : "closed ") + (c.part ? c.part : "-"));
        app::GunSession s;
        ASSERT_TRUE(s.load("cz97b", {{"isBoltstopEnabled", host::Value(c.held)}}));
        auto& h = *s.host();
        if (c.category) h.custom.fit(c.category, c.part);
        const engine::DisplayObject* slide = h.parts.get("cocker");
        for (const Rider& rider : riders) {
            SCOPED_TRACE(rider.name);
            const engine::DisplayObject* part = h.parts.get(rider.name);
            const engine::DisplayObject* shadow = h.parts.get(std::string(rider.name) + "_shadow");
            ASSERT_NE(part, nullptr);
            ASSERT_NE(shadow, nullptr);
            EXPECT_EQ(part->parent(), h.cockerGroup.get());
            EXPECT_EQ(shadow->parent(), h.cockShadowGroup.get());
            const engine::Point p = topLeftOnStage(*part), q = topLeftOnStage(*shadow);
            EXPECT_NEAR(q.x - p.x, 4 - rider.share * part->width(), 1e-6);
            EXPECT_NEAR(q.y - p.y, 9, 1e-6);
        }
        // The riders ride with the slide: their place from the slide image is the same however
        // the slide stands.
        const Offset fromSlide[] = {{-350, -18}, {-248, 43}};
        for (size_t i = 0; i < 2; ++i) {
            const engine::DisplayObject* part = h.parts.get(riders[i].name);
            EXPECT_DOUBLE_EQ(onStage(*part).x - onStage(*slide).x, fromSlide[i].dx);
            EXPECT_DOUBLE_EQ(onStage(*part).y - onStage(*slide).y, fromSlide[i].dy);
        }
    }
}

namespace {

// Where an object lies in its holder: the holder and its index there.
std::pair<const engine::Group*, int> stackPlace(host::Host& h, const std::string& name) {
    const engine::DisplayObject* o = h.parts.get(name);
    if (!o) o = h.group(name);
    if (!o || !o->parent()) return {nullptr, -1};
    return {o->parent(), o->parent()->indexOf(o)};
}

}  // namespace

// The members' extra parts lie where each belongs, also after one of them is fitted anew
// (it comes in on top and the restack puts it back): each row names objects of one holder,
// back to front.
TEST(HammerFrameMembers, ExtraPartsLieWhereTheyBelongInTheStack) {
    struct Case {
        const char* gun;
        const char* refit;  // the category fitted anew first, with its first alternative
        std::vector<std::vector<const char*>> rows;
    };
    const Case cases[] = {
        {"cz75sp01",
         "frontsight",
         {{"frontsight", "cocker", "rearsight"},
          {"frontsight_shadow", "cocker_shadow", "rearsight_shadow"},
          {"bolt", "guide", "barrelGroup", "cockerGroup", "lanyardring", "receiverlower",
           "underrail", "magazinecatch"},
          {"hammer_shadow", "lanyardring_shadow", "triggerShadowGroup", "magazine_shadow",
           "underrail_shadow"}}},
        {"cz75sp01",
         "underrail",
         {{"receiverlower", "underrail", "magazinecatch"},
          {"magazine_shadow", "underrail_shadow"}}},
        {"cz97b",
         "bushing",
         {{"plug", "bushing", "frontsight", "cocker", "rearsight"},
          {"plug_shadow", "bushing_shadow", "frontsight_shadow", "cocker_shadow",
           "rearsight_shadow"},
          {"bolt", "guide", "barrelGroup", "cockerGroup", "receiverlower", "mounter", "underrail",
           "firepoint"},
          {"receiverlower_shadow", "magazine_shadow", "underrail_shadow"}}},
        {"cz97b", "plug", {{"plug", "bushing", "frontsight", "cocker"}}},
    };
    for (const Case& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " after refitting the " + c.refit);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        auto others = g.alternatives(c.refit);
        ASSERT_FALSE(others.empty());
        h.custom.fit(c.refit, others.front()->parts_id);
        for (const auto& row : c.rows) {
            auto [holder, last] = stackPlace(h, row.front());
            ASSERT_NE(holder, nullptr) << row.front();
            for (size_t i = 1; i < row.size(); ++i) {
                auto [in, at] = stackPlace(h, row[i]);
                EXPECT_EQ(in, holder) << row[i] << " is not beside " << row.front();
                EXPECT_GT(at, last) << row[i] << " lies beneath " << row[i - 1];
                last = at;
            }
        }
    }
}

// The lever fitted anew is drawn in the position the gun status names: without an angle from
// the host the gun starts again at fire, drawn at fire; given an angle, the lever stands in the
// position drawn at that angle.
TEST(HammerFrameMends, RebuiltLeverIsDrawnWhereItsStatusStands) {
    struct Case {
        const char* what;
        std::optional<double> rotation;
        std::optional<std::string> lever;
        double drawn;
        int selected;
        bool safe;
    };
    const Case cases[] = {
        {"refitted after safe was set", std::nullopt, "selector02", 0, 1, false},
        {"rebuilt at the safe angle", 20.0, std::nullopt, 20, 2, true},
        {"rebuilt at 0", 0.0, std::nullopt, 0, 1, false},
        {"refitted at the safe angle", 20.0, "selector02", 20, 2, true},
    };
    for (const char* gun : kMembers) {
        if (!registered(gun)) continue;
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gun) + ": " + c.what);
            // The user has put the lever on safe.
            h.setGunStatus("selectedNo", 2);
            g.part("selector")->rotation = 20;
            h.actions.selector.set_status();
            g.rebuild("selector", [&](host::Request& r) {
                r.rotation = c.rotation;
                r.parts_id = c.lever;
            });
            EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.drawn);
            EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), c.selected);
            EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), c.selected);
            EXPECT_EQ(h.gunStatus.get("isSafety").isTrue(), c.safe);
        }
    }
}

namespace {

double frontOf(const engine::DisplayObject& barrel) {
    return barrel.x - barrel.width() * barrel.xScale;
}

}  // namespace

// The muzzle is built again on every barrel fitted: it sits on the new barrel's front end, the
// thread rule is decided against that barrel, and the barrel group turns about its marker. A
// refused device leaves the default muzzle at its own place, without the device's offsets.
TEST(HammerFrameMends, MuzzleFollowsEachBarrelFitted) {
    struct Step {
        const char* fit;  // "barrel" or "muzzle"
        std::optional<std::string> part;
        std::optional<std::string> muzzle;  // the muzzle then built
        double dy;                          // its y from its own place
    };
    // barrel02 is threaded, barrel03 (a longer match barrel) is not; muzzle03 is a screw-on
    // compensator 2 higher than the default muzzle.
    const Step steps[] = {
        {"barrel", "barrel02", std::nullopt, 0},   {"muzzle", "muzzle02", "muzzle02", 0},
        {"barrel", "barrel03", std::nullopt, 0},   {"muzzle", "muzzle03", std::nullopt, 0},
        {"barrel", "barrel02", std::nullopt, 0},   {"muzzle", "muzzle03", "muzzle03", -2},
        {"barrel", std::nullopt, std::nullopt, 0},
    };
    struct Gun {
        const char* id;
        double muzzleDy;
    };
    for (const Gun& gun : {Gun{"cz75sp01", -233}, Gun{"cz97b", -229}}) {
        if (!registered(gun.id)) continue;
        BuiltGun g(gun.id);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        for (const Step& st : steps) {
            SCOPED_TRACE(std::string(gun.id) + " fitting " + st.fit + " " +
                         st.part.value_or("default"));
            h.custom.fit(st.fit, st.part);
            const engine::DisplayObject* barrel = g.part("barrel");
            const engine::DisplayObject* muzzle = g.part("muzzle");
            ASSERT_NE(muzzle, nullptr);
            EXPECT_EQ(g.record("muzzle")->parts_id, st.muzzle);
            EXPECT_EQ(g.store().fittedPart(g.id(), "muzzle"), st.muzzle);
            EXPECT_DOUBLE_EQ(muzzle->x, frontOf(*barrel));
            EXPECT_DOUBLE_EQ(muzzle->y, g.cy() + gun.muzzleDy + st.dy);
            const engine::DisplayObject* marker = g.part("barrel_center");
            const engine::Point pivot = h.barrelGroup->pivotPoint();
            EXPECT_DOUBLE_EQ(pivot.x, marker->x);
            EXPECT_DOUBLE_EQ(pivot.y, marker->y);
            EXPECT_EQ(muzzle->parent(), h.barrelGroup.get());
        }
    }
}

// An accessory the catalogue does not know leaves its slot empty and is let go; a slot filled
// anew starts from the slot's own anchor, so an accessory that names no anchor for its
// direction does not keep the one the slot's last accessory gave.
TEST(HammerFrameMends, AccessorySlotsStartAfreshAtEachFit) {
    struct Gun {
        const char* id;
        const char* fitted;  // an accessory that mounts, naming its slot anchor
        const char* arrow;
    };
    for (const Gun& gun :
         {Gun{"cz75sp01", "accessory01", "down"}, Gun{"cz97b", "accessory01", "down"}}) {
        if (!registered(gun.id)) continue;
        SCOPED_TRACE(gun.id);
        BuiltGun g(gun.id);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        // A copy of the fitted accessory that names no slot anchor for its direction.
        host::ItemRecord bare = *g.item(gun.fitted);
        bare.parts_id = "bareaccessory";
        bare.is_front.reset();
        bare.accessories->keyed.erase(std::string("mount_anchorX_") + gun.arrow);
        bare.accessories->keyed.erase(std::string("mount_anchorY_") + gun.arrow);
        g.addItem(bare);

        struct Fit {
            const char* part;
            bool built;
            double anchorX, anchorY;
        };
        const auto& named = *g.item(gun.fitted)->accessories;
        const Fit fits[] = {
            {gun.fitted, true, *named.get(std::string("mount_anchorX_") + gun.arrow),
             *named.get(std::string("mount_anchorY_") + gun.arrow)},
            {"bareaccessory", true, 0.5, 0.5},
            {gun.fitted, true, *named.get(std::string("mount_anchorX_") + gun.arrow),
             *named.get(std::string("mount_anchorY_") + gun.arrow)},
            {"nosuch", false, 0.5, 0.5},
        };
        for (const Fit& f : fits) {
            SCOPED_TRACE(f.part);
            h.custom.fitAccessory(1, f.part);
            EXPECT_EQ(h.parts.has("accessory1"), f.built);
            EXPECT_EQ(g.store().slot(g.id(), 1).has_value(), f.built);
            EXPECT_EQ(h.mountGroup[1]->parent() != nullptr, f.built);
            EXPECT_DOUBLE_EQ(h.mountGroup[1]->anchorX, f.anchorX);
            EXPECT_DOUBLE_EQ(h.mountGroup[1]->anchorY, f.anchorY);
        }
    }
}

}  // namespace layout_cz75sp01_test
