// The select-fire rifles' receivers, furniture, covers, sights, bipod and stock on the built
// guns: the hand guard moved by its item with its label held in place, the parts that take their
// item's offsets and those that do not, the dust cover and the dust plate as built, the flip
// sight and fnc's unseen one, ar7090's built-in bipod with and without its item, the stock kinds
// and fnc's stock label by the fitted stock, and the slots placed on the hand guard.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_select_fire_body_test {

namespace {

using gun_test::BuiltGun;
using gun_test::Offset;

host::ItemRecord movedItem(const char* id, const char* category, double ox, double oy) {
    host::ItemRecord r;
    r.parts_id = id;
    r.category = category;
    r.name_jp = r.name_en = id;
    r.offsetX = ox;
    r.offsetY = oy;
    return r;
}

// The hand guard stands moved by its item's offsets and its label moved back by them; ar7090's
// hangs by its front end.
TEST(SelectFireBody, HandguardMovedByItsItemKeepsItsLabel) {
    struct Case {
        const char* gun;
        std::optional<std::string> part;  // unset: the default hand guard, without a record
        Offset at, label;
    };
    const Case cases[] = {
        {"fnc", std::nullopt, {-200, -64}, {0, -10}},
        {"fnc", "handguard_moved", {-188, -68}, {-12, -6}},
        {"ar7090", std::nullopt, {-5, -78}, {-150, -40}},
        {"ar7090", "handguard_moved", {7, -82}, {-162, -36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.part.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.addItem(movedItem("handguard_moved", "handguard", 12, -4));
        g.rebuild("handguard", [&](host::Request& r) { r.parts_id = c.part; });
        gun_test::expectAt(g.part("handguard"), g, c.at);
        const host::PartInfo& info = g.host().partsInfo.at("handguard");
        EXPECT_EQ(info.custom_offset_x, c.label.dx);
        EXPECT_EQ(info.custom_offset_y, c.label.dy);
        EXPECT_EQ(g.part("handguard")->onTouch != nullptr, std::string(c.gun) == "ar7090");
    }
}

// ar7090's gas tube, gas block, mounter and grip are moved by their items' offsets, their labels
// not; fnc's gas tube, gas block and mounter stand still whatever their items say, its grip
// moves.
TEST(SelectFireBody, WhichPartsTheirItemsMove) {
    struct Case {
        const char* gun;
        const char* category;
        Offset at;
        bool moves;
    };
    const Case cases[] = {
        {"ar7090", "gastube", {-195, -104}, true}, {"ar7090", "gasblock", {-406, -94}, true},
        {"ar7090", "mounter", {89, -135}, true},   {"ar7090", "grip", {229, 40}, true},
        {"fnc", "gastube", {-180, -99}, false},    {"fnc", "gasblock", {-341, -93}, false},
        {"fnc", "mounter", {100, -116}, false},    {"fnc", "grip", {209, 42}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.category);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const host::PartInfo before = g.host().partsInfo.at(c.category);
        g.addItem(movedItem("moved", c.category, 7, -3));
        g.rebuild(c.category, [](host::Request& r) { r.parts_id = "moved"; });
        const Offset want = c.moves ? Offset{c.at.dx + 7, c.at.dy - 3} : c.at;
        gun_test::expectAt(g.part(c.category), g, want);
        EXPECT_EQ(g.host().partsInfo.at(c.category).custom_offset_x, before.custom_offset_x);
        EXPECT_EQ(g.host().partsInfo.at(c.category).custom_offset_y, before.custom_offset_y);
    }
}

// ar7090's dust cover is built, and rebuilt, at its start with its travel for the host; it takes
// no touch. fnc's dust plate is a strip of 40 frames cut 5 across and 8 down, at rest on its
// first.
TEST(SelectFireBody, DustCoverAndDustPlateAsBuilt) {
    {
        BuiltGun g("ar7090");
        ASSERT_TRUE(g.loaded());
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE(build);
            const engine::DisplayObject* cover = g.part("dustcover");
            gun_test::expectAt(cover, g, {150, -107});
            EXPECT_EQ(cover->onTouch, nullptr);
            EXPECT_EQ(g.record("dustcover")->id, "t89jp_dustcover");
            const auto* travel = g.mech<host::SwitchTravel>("dustcover");
            ASSERT_NE(travel, nullptr);
            EXPECT_EQ(travel->start_x, g.cx() + 150);
            EXPECT_EQ(travel->end_x, g.cx() + 210);
            EXPECT_EQ(travel->margin_width, 45);
            EXPECT_FALSE(g.host().parts.has("dustcover_shadow"));
            g.part("dustcover")->x += 60;  // opened by the bolt, then rebuilt
            g.rebuild("dustcover");
        }
    }
    BuiltGun g("fnc");
    ASSERT_TRUE(g.loaded());
    const auto* plate = dynamic_cast<const engine::Sprite*>(g.part("dustplate"));
    ASSERT_NE(plate, nullptr);
    gun_test::expectAt(plate, g, {143, -90});
    EXPECT_EQ(plate->length(), 40);
    EXPECT_EQ(plate->frame(), 1);
    EXPECT_EQ(plate->onTouch, nullptr);
    EXPECT_FALSE(g.host().parts.has("dustplate_shadow"));
}

// ar7090's flip sight turns right from 0 on a tap; fnc's front sight is an unseen unit square
// with the same fields, nothing to touch and no label.
TEST(SelectFireBody, FrontSights) {
    struct Case {
        const char* gun;
        bool seen;
    };
    for (const Case& c : {Case{"ar7090", true}, Case{"fnc", false}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::DisplayObject* fs = g.part("frontsight");
        gun_test::expectAt(fs, g, {-416, -97});
        EXPECT_EQ(fs->anchorX, 0.84);
        EXPECT_EQ(fs->anchorY, 0.57);
        EXPECT_EQ(fs->rotation, 0);
        EXPECT_EQ(g.record("frontsight")->type, "rotation_right");
        const auto* flip = g.mech<host::FlipSight>("frontsight");
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(flip->start_rotation, 0);
        EXPECT_EQ(fs->onTouch != nullptr, c.seen);
        EXPECT_FALSE(g.host().partsInfo.count("frontsight"));
        if (!c.seen) {
            EXPECT_EQ(fs->width(), 1);
            EXPECT_EQ(fs->paintAlpha(), 0);
        }
        // The unit is the stock ring on both, not offered for customising.
        EXPECT_EQ(g.host().partsInfo.at("unit").name_en, "Stock ring");
        EXPECT_FALSE(g.host().partsInfo.at("unit").is_custom);
    }
}

// With its item the bipod hangs at (-381, -60) with its four legs folded at (-377, -53) and its
// spring at (14, -3), the legs taking the touches and carrying the part id asked for; a bipod
// without an item record is only an invisible 5 x 5 placeholder with its label, the rest skipped by
// the restack.
TEST(SelectFireBody, BuiltInBipodWithAndWithoutItsItem) {
    for (bool withRecord : {true, false}) {
        SCOPED_TRACE(withRecord);
        BuiltGun g("ar7090");
        ASSERT_TRUE(g.loaded());
        if (!withRecord) g.rebuild("bipod", [](host::Request& r) { r.parts_id = "bipod_gone"; });
        auto& h = g.host();
        gun_test::expectAt(g.part("bipod"), g, {-381, -60});
        EXPECT_EQ(h.partsInfo.at("bipod").name_en, "Bipod");
        EXPECT_EQ(h.partsInfo.at("bipod").custom_offset_x, 90);
        const char* const pieces[] = {"bipod_foot", "bipod_foot2", "bipod_foot_far",
                                      "bipod_foot_far2"};
        if (!withRecord) {
            EXPECT_EQ(g.part("bipod")->width(), 5);
            for (const char* name : pieces) EXPECT_FALSE(h.parts.has(name)) << name;
            EXPECT_FALSE(h.parts.has("bipod_spring"));
            EXPECT_FALSE(h.parts.has("bipod_shadow"));
            g.module().globalLayerClean();
            continue;
        }
        for (const char* name : pieces) {
            SCOPED_TRACE(name);
            gun_test::expectAt(g.part(name), g, {-377, -53});
            EXPECT_EQ(g.part(name)->rotation, 0);
            // The request's part id: none for the gun's default bipod.
            EXPECT_EQ(g.record(name)->parts_id, h.customInfo.at("bipod").parts_id);
            EXPECT_FALSE(g.record(name)->category.has_value());
        }
        EXPECT_NE(g.part("bipod_foot")->onTouch, nullptr);
        EXPECT_NE(g.part("bipod_foot2")->onTouch, nullptr);
        EXPECT_EQ(g.record("bipod_foot")->type, "rotation_left");
        const auto* fold = g.mech<host::LegFold>("bipod_foot");
        ASSERT_NE(fold, nullptr);
        EXPECT_EQ(fold->end_degree, 80);
        gun_test::expectAt(g.part("bipod_spring"), g, {14, -3});
        EXPECT_TRUE(h.parts.has("bipod_shadow"));
    }
}

// ar7090's stock is fixed; fnc's folds in 20 frames cut 3 across and 7 down, taken by a
// 140 x 100 area 320 behind it and 46 up.
TEST(SelectFireBody, StockKinds) {
    struct Case {
        const char* gun;
        const char* type;
        Offset at;
        bool touchArea;
    };
    for (const Case& c :
         {Case{"ar7090", "fixed", {261, -25}, false}, Case{"fnc", "folding", {-28, -9}, true}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        gun_test::expectAt(g.part("stock"), g, c.at);
        EXPECT_EQ(g.record("stock")->type, c.type);
        EXPECT_EQ(g.host().parts.has("stock_touch"), c.touchArea);
        if (c.touchArea) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(g.part("stock"));
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->length(), 20);
            EXPECT_EQ(g.part("stock_touch")->width(), 140);
            EXPECT_EQ(g.part("stock_touch")->height(), 100);
        }
    }
}

// fnc's stock label stands 420 back, 150 with the "stock02" stock or a stock whose parent it is;
// a stock without an item record keeps 420. ar7090's label stays where its branch puts it.
TEST(SelectFireBody, StockLabelByTheFittedStock) {
    struct Case {
        const char* gun;
        std::optional<std::string> stock;
        double labelX;
    };
    const Case cases[] = {
        {"fnc", std::nullopt, 420}, {"fnc", "stock02", 150},    {"fnc", "stock03", 150},
        {"fnc", "stock04", 420},    {"fnc", "stock_gone", 420}, {"ar7090", std::nullopt, 180},
        {"ar7090", "stock02", 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.stock.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("stock", [&](host::Request& r) { r.parts_id = c.stock; });
        EXPECT_EQ(g.host().partsInfo.at("stock").custom_offset_x, c.labelX);
        // The rule reads the part id the stock keeps.
        EXPECT_EQ(g.record("stock")->parts_id, c.stock);
    }
}

// Every slot is placed on the hand guard, which carries no rails: a sight fitted lands over it.
TEST(SelectFireBody, AccessoriesOnTheHandguard) {
    for (const char* gun : {"ar7090", "fnc"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_FALSE(g.record("handguard")->rails.has_value());
        g.host().custom.fitAccessory(1, std::string("accessory01"));
        ASSERT_TRUE(g.host().customInfo.count("accessory1"));
        EXPECT_EQ(g.host().customInfo.at("accessory1").mount_category, "handguard");
        EXPECT_FALSE(g.host().parts.namesOf("accessory1").empty());
    }
}

}  // namespace

}  // namespace layout_select_fire_body_test
