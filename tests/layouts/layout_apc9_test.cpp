// The apc9 line (apc9, apc9k, apc9sd, apc9ksd2): where each member puts its bolt group, barrel
// group and round column, how the barrel group turns about its marker, the stocks each member
// hands to the stock builder, the stock label's offsets and the stock's second raise by the
// fitted stock, the railed handguards' place in the drawing order, and the accessory slots on
// the handguard rail.
#include <gtest/gtest.h>

#include "engine/sprite.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "tests/barrel_marker.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_apc9_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::Offset;

const char* const kLine[] = {"apc9", "apc9k", "apc9sd", "apc9ksd2"};

// The bolt's stops, the cocker, its group, the swing handle and the bolt-stop pivot: the short
// and suppressed members carry the whole group 70 back, every y unchanged.
TEST(Apc9BoltGroup, StandsWhereEachMemberPutsIt) {
    struct Case {
        const char* gun;
        double bolt, stop, end;
        Offset cocker, cockerGroup, handle, boltstop;
    };
    const Case cases[] = {
        {"apc9", -115, 13, 15, {-204, -141}, {-188, -132}, {-270, -131}, {-288, -46}},
        {"apc9k", -45, 83, 85, {-134, -141}, {-118, -132}, {-200, -131}, {-218, -46}},
        {"apc9sd", -45, 83, 85, {-134, -141}, {-118, -132}, {-200, -131}, {-218, -46}},
        {"apc9ksd2", -45, 83, 85, {-134, -141}, {-118, -132}, {-200, -131}, {-218, -46}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        expectAt(g.part("bolt"), g, {c.bolt, -121});
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->start_x, g.cx() + c.bolt);
        EXPECT_DOUBLE_EQ(t->stop_x, g.cx() + c.stop);
        EXPECT_DOUBLE_EQ(t->end_x, g.cx() + c.end);
        // The hammer is cocked over the first 50 of the travel; the barrel never follows.
        EXPECT_DOUBLE_EQ(t->cock_start_x, t->start_x);
        EXPECT_DOUBLE_EQ(t->cock_end_x, t->start_x + 50);
        EXPECT_DOUBLE_EQ(t->barrel_start_x, t->barrel_end_x);
        expectAt(g.part("cocker"), g, c.cocker);
        expectAt(g.host().cockerGroup.get(), g, c.cockerGroup);
        expectAt(g.part("cockhandle"), g, c.handle);
        expectAt(g.part("boltstop"), g, c.boltstop);

        // The handle swings out through five frames, the last its swung-out one.
        const auto* handle = dynamic_cast<const engine::Sprite*>(g.part("cockhandle"));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->length(), 5);
        EXPECT_EQ(g.record("cockhandle")->type, "swing");
        const auto* swing = g.mech<host::ChargingHandle>("cockhandle");
        ASSERT_NE(swing, nullptr);
        EXPECT_EQ(swing->swing_sprite_no, 5);

        // The lever's pivot lies three of its widths ahead of its front edge, at mid-height.
        const engine::DisplayObject* lever = g.part("boltstop");
        const engine::Bounds b = lever->localTransform().apply(lever->localBounds());
        EXPECT_NEAR(b.xMin - lever->x, 3 * lever->width(), 1e-9);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, lever->y, 1e-9);
    }
}

// A handle rebuilt with the bolt held open stands 155 ahead of the open bolt, its offset kept.
TEST(Apc9BoltGroup, HandleRebuiltWithTheBoltOpenFollowsTheBolt) {
    BuiltGun g("apc9");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* bolt = g.part("bolt");
    bolt->x = g.mech<host::BoltTravel>("bolt")->stop_x;
    g.rebuild("cockhandle");
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->x, bolt->x - 155);
    EXPECT_EQ(g.record("cockhandle")->offset_x, -155);
    EXPECT_EQ(g.record("cockhandle")->offset_y, -10);
}

// Every build of the lever puts it on full, whatever it stood at; a rotation in a request turns
// the hammer, the trigger group with its shadow and the lever, never the magazine catch.
TEST(Apc9FireControl, LeverBuildsOnFullAndRequestsTurnOnlyTheTurningParts) {
    BuiltGun g("apc9");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    EXPECT_EQ(g.part("selector")->rotation, 160);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    h.setGunStatus("selectedNo", 1);
    g.part("selector")->rotation = 0;
    g.rebuild("selector");
    EXPECT_EQ(g.part("selector")->rotation, 160);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 3);

    auto turned = [](host::Request& r) { r.rotation = 4; };
    g.rebuild("hammer", turned);
    EXPECT_EQ(g.part("hammer")->rotation, 4);
    g.rebuild("trigger", turned);
    EXPECT_EQ(h.triggerGroup->rotation, 4);
    EXPECT_EQ(h.triggerShadowGroup->rotation, 4);
    g.rebuild("magazinecatch", turned);
    EXPECT_EQ(g.part("magazinecatch")->rotation, 0);
    const auto* catchAngles = g.mech<host::MagazineCatch>("magazinecatch");
    ASSERT_NE(catchAngles, nullptr);
    EXPECT_EQ(g.record("magazinecatch")->type, "push");
    EXPECT_EQ(catchAngles->release_degree, 10);
}

// The barrel group stands on its marker at the barrel's rear end, with its shadow group on the
// same point; the chamber and fire points stay where apc9 has them when the barrel moves back.
TEST(Apc9Barrel, GroupStandsOnItsMarker) {
    struct Case {
        const char* gun;
        Offset group, insert, firepoint;
    };
    const Case cases[] = {
        {"apc9", {-181, -102}, {-210, -102}, {-480, -102}},
        {"apc9k", {-111, -102}, {-210, -102}, {-480, -102}},
        {"apc9sd", {-111, -97}, {-210, -97}, {-480, -97}},
        {"apc9ksd2", {-111, -102}, {-210, -102}, {-480, -102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        expectAt(h.barrelGroup.get(), g, c.group);
        expectAt(g.part("barrel_center"), g, c.group);
        expectAt(g.part("barrel"), g, c.group);
        const auto* motion = host::findRecord(h.barrelGroup.get())->as<host::GroupMotion>();
        ASSERT_NE(motion, nullptr);
        EXPECT_FALSE(motion->is_move);
        EXPECT_DOUBLE_EQ(motion->start_x, h.barrelGroup->x);
        EXPECT_DOUBLE_EQ(motion->start_y, h.barrelGroup->y);
        EXPECT_EQ(h.barrelShadowGroup->x, h.barrelGroup->x);
        EXPECT_EQ(h.barrelShadowGroup->y, h.barrelGroup->y);
        EXPECT_EQ(h.barrelShadowGroup->anchorX, h.barrelGroup->anchorX);
        EXPECT_EQ(h.barrelShadowGroup->anchorY, h.barrelGroup->anchorY);
        const auto* p = g.mech<host::BarrelPoints>("barrel");
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->insert_x, g.cx() + c.insert.dx);
        EXPECT_DOUBLE_EQ(p->insert_y, g.cy() + c.insert.dy);
        EXPECT_DOUBLE_EQ(p->firepoint_x, g.cx() + c.firepoint.dx);
        EXPECT_DOUBLE_EQ(p->firepoint_y, g.cy() + c.firepoint.dy);
        // The muzzle sits on the barrel's front end.
        const engine::DisplayObject* barrel = g.part("barrel");
        EXPECT_DOUBLE_EQ(g.part("muzzle")->x, barrel->x - barrel->width());
    }
}

// A rotation in the muzzle's request turns the barrel group about its marker, which stays where
// it was drawn; the shadow group keeps its angle.
TEST(Apc9Barrel, RotationTurnsTheGroupAboutItsMarkerButNotTheShadow) {
    BuiltGun g("apc9");
    ASSERT_TRUE(g.loaded());
    gun_test::expectBarrelGroupTurnsAboutItsMarker(g);
    expectAt(g.host().barrelGroup.get(), g, {-181, -102});
}

// Round 1 lies 79 behind and 17 below the magazine's corner; the stagger closes from 1.8 by a
// fifth a round to the plain step from round 5; the bends add nothing.
TEST(Apc9Magazine, RoundsLieDownTheStaggeredColumn) {
    struct Case {
        const char* gun;
        double magazineDx;
    };
    for (const Case& c : {Case{"apc9", -234}, Case{"apc9k", -164}, Case{"apc9sd", -164}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        expectAt(g.part("magazine"), g, {c.magazineDx, -90});
        ASSERT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 30);
        const auto& at = h.magazineAmmoPlace;
        ASSERT_EQ(at.size(), 30u);
        EXPECT_DOUBLE_EQ(at[0].x, g.cx() + c.magazineDx + 79);
        EXPECT_DOUBLE_EQ(at[0].y, g.cy() - 90 + 17);
        EXPECT_DOUBLE_EQ(at[0].rotation, 1);
        const std::vector<column_test::Stretch> stretches = {
            {2, 2, -1.26, 12.6, 0.216},
            {3, 3, -1.008, 10.08, 0.1728},
            {4, 4, -0.8064, 8.064, 0.13824},
            {5, 30, -0.7, 7, 0.12},
        };
        column_test::expectSteps(at, stretches);
        EXPECT_NEAR(at[1].rotation, 1.216, 1e-9);
        // The magazine drops 600 straight down through a point 2 below its seat.
        const auto* path = host::findRecord(h.magazineGroup.get())->as<host::MagazinePath>();
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->medium_y, path->start_y + 2);
        EXPECT_EQ(path->end_y, path->start_y + 600);
        EXPECT_DOUBLE_EQ(path->slow_y, path->start_y + 30);
    }
}

// What each member hands to the stock builder, seen in what the builder makes: the folding
// stock's 20 frames with the touch area that folds it, or the telescopic stock's butt and the
// lever that frees it.
TEST(Apc9Stock, EachMemberBuildsItsStock) {
    struct Case {
        const char* gun;
        Offset stock;
        bool folding;
        Offset butt;  // from the stock, telescopic only
        double buttTouchHeight, leverDx;
    };
    const Case cases[] = {
        {"apc9", {-285, -22}, true, {}, 0, 0},
        {"apc9sd", {-215, -22}, true, {}, 0, 0},
        {"apc9k", {145, -104}, false, {-332, 90}, 228, 34},
        {"apc9ksd2", {145, -104}, false, {-332, 23}, 170, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::DisplayObject* stock = g.part("stock");
        expectAt(stock, g, c.stock);
        EXPECT_EQ(g.record("stock")->type, c.folding ? "folding" : "telescopic");
        const auto* sprite = dynamic_cast<const engine::Sprite*>(stock);
        ASSERT_NE(sprite, nullptr);
        if (c.folding) {
            EXPECT_EQ(sprite->length(), 20);
            expectAt(g.part("stock_touch"), g, {c.stock.dx + 430, c.stock.dy - 70});
            EXPECT_EQ(g.part("stock_butt"), nullptr);
            EXPECT_EQ(g.part("stock_lever"), nullptr);
            continue;
        }
        EXPECT_EQ(sprite->length(), 1);
        EXPECT_EQ(g.part("stock_touch"), nullptr);
        expectAt(g.part("stock_butt"), g, {c.stock.dx + c.butt.dx, c.stock.dy + c.butt.dy});
        ASSERT_NE(g.part("stock_butt_touch"), nullptr);
        EXPECT_EQ(g.part("stock_butt_touch")->height(), c.buttTouchHeight);
        const auto* travel = g.mech<host::StockPieceTravel>("stock_butt");
        ASSERT_NE(travel, nullptr);
        EXPECT_EQ(travel->distanceX, 296);
        EXPECT_EQ(travel->step, 200);
        const auto* lever = dynamic_cast<const engine::Sprite*>(g.part("stock_lever"));
        ASSERT_NE(lever, nullptr);
        EXPECT_EQ(lever->length(), 5);
        EXPECT_DOUBLE_EQ(lever->x, stock->x + c.leverDx);
    }
}

// The stock label's offsets and the stock's second raise over the receivers, by the fitted
// stock: apc9 and apc9sd take the item offsets of their named stocks off the label; the short
// members take them off only from a stock that gives both, and raise the default stock too.
TEST(Apc9Restack, StockLabelAndSecondRaiseFollowTheFittedStock) {
    struct Case {
        const char* gun;
        std::optional<std::string> stock;  // nullopt: the default stock
        double x, y;
        bool raisedOverBody;
    };
    const Case cases[] = {
        {"apc9", std::nullopt, 500, -70, false},
        {"apc9", "stock02", 460, -60, false},  // offsets (40, -10)
        {"apc9", "stock03", 500, -70, true},
        {"apc9", "stock06", 500, -70, true},   // a variant of stock03
        {"apc9", "stock04", 520, -70, false},  // offsetX -20 alone
        {"apc9sd", "stock05", 485, -65, true},
        {"apc9sd", "stock02", 460, -60, false},
        {"apc9k", std::nullopt, 180, 0, true},
        {"apc9k", "stock02", 180, 0, false},  // offsetX alone
        {"apc9k", "stock01", 150, 6, true},   // both offsets (30, -6)
        {"apc9k", "stock05", 180, 0, true},   // a variant of stock01 without offsets
        {"apc9k", "stock04", 180, 0, true},
        {"apc9ksd2", std::nullopt, 180, 0, true},
        {"apc9ksd2", "stock02", 180, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.stock.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        h.custom.fit("stock", c.stock);
        // Twice: the offsets start from their base values at every restack.
        g.module().globalLayerClean();
        g.module().globalLayerClean();
        EXPECT_EQ(h.partsInfo.at("stock").custom_offset_x, c.x);
        EXPECT_EQ(h.partsInfo.at("stock").custom_offset_y, c.y);
        engine::DisplayObject* stock = g.part("stock");
        engine::DisplayObject* lower = g.part("receiverlower");
        ASSERT_TRUE(stock && lower && stock->parent() == lower->parent());
        const engine::Group* main = h.gunMain.get();
        EXPECT_EQ(main->indexOf(stock) > main->indexOf(lower), c.raisedOverBody);
        // Raised over the body, the lever lies under the butt; otherwise over it.
        if (engine::DisplayObject* lever = g.part("stock_lever")) {
            EXPECT_EQ(main->indexOf(lever) < main->indexOf(g.part("stock_butt")), c.raisedOverBody);
        }
    }
}

// A stock builder that made no `stock`: the restack counts the default stock, on a member that
// raises the default stock and on one that does not.
TEST(Apc9Restack, WithoutAStockPartTheDefaultStockCounts) {
    for (const char* id : {"apc9", "apc9k"}) {
        SCOPED_TRACE(id);
        BuiltGun g(id);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        h.custom.fit("stock", "stock02");
        h.parts.removeOwned("stock");
        ASSERT_EQ(g.part("stock"), nullptr);
        g.module().globalLayerClean();
        const bool k = std::string(id) == "apc9k";
        EXPECT_EQ(h.partsInfo.at("stock").custom_offset_x, k ? 180 : 500);
        EXPECT_EQ(h.partsInfo.at("stock").custom_offset_y, k ? 0 : -70);
    }
}

// The railed handguards lie under the side rail and the small controls; the plain ones over
// every one of them.
TEST(Apc9Restack, RailedHandguardsLieUnderTheControls) {
    for (const char* id : kLine) {
        SCOPED_TRACE(id);
        BuiltGun g(id);
        ASSERT_TRUE(g.loaded());
        const std::string gun = id;
        const bool railed = gun == "apc9sd" || gun == "apc9ksd2";
        const engine::Group* main = g.host().gunMain.get();
        const int handguard = main->indexOf(g.part("handguard"));
        for (const char* name :
             {"siderail", "magazinecatch", "boltstop", "grip", "selector", "mounter"}) {
            SCOPED_TRACE(name);
            ASSERT_NE(g.part(name), nullptr);
            EXPECT_EQ(main->indexOf(g.part(name)) > handguard, railed);
        }
        EXPECT_GT(handguard, main->indexOf(g.part("receiverlower")));
    }
}

// A slot's margins are the distances from its anchor point to the edges of what it holds; on
// the suppressed member a light goes on the handguard's own top rail.
TEST(Apc9Slots, MarginsAndTheHandguardRail) {
    const layouts::Margins m = layouts::marginsOf(100, 40, 0.25, 0.5);
    EXPECT_EQ(m.left, 25);
    EXPECT_EQ(m.right, 75);
    EXPECT_EQ(m.top, 20);
    EXPECT_EQ(m.bottom, 20);

    BuiltGun g("apc9sd");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, "accessory03");
    ASSERT_TRUE(h.parts.has("accessory1"));
    const engine::Group& slot = *h.mountGroup[1];
    // The handguard's rail: 107 ahead of it to 3 ahead of it, 54 above it.
    EXPECT_DOUBLE_EQ(slot.y, g.cy() - 112.5 - 54);
    EXPECT_GE(slot.x, g.cx() - 300 - 107);
    EXPECT_LE(slot.x, g.cx() - 300 - 3);
    const auto* rec = host::findRecord(&slot)->as<host::SlotRecord>();
    ASSERT_NE(rec, nullptr);
    const engine::Bounds b = slot.childrenBounds();
    const layouts::Margins want =
        layouts::marginsOf(b.width(), b.height(), slot.anchorX, slot.anchorY);
    EXPECT_DOUBLE_EQ(rec->margin_left, want.left);
    EXPECT_DOUBLE_EQ(rec->margin_right, want.right);
    EXPECT_DOUBLE_EQ(rec->margin_top, want.top);
    EXPECT_DOUBLE_EQ(rec->margin_bottom, want.bottom);
}

}  // namespace

}  // namespace layout_apc9_test
