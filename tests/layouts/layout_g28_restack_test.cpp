// The rules every restack of hk417 ends with, over a catalogue fixture: the muzzle's label by
// the fitted barrel (its own id or its parent's, the first line that matches), and the butt of
// stock02 (or a variant of it) sent behind everything in its group with its layers just in
// front. g28 has neither rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/gun_fixture.hpp"

namespace layout_g28_restack_test {

namespace {

using gun_test::BuiltGun;

// A barrel or stock item of the fixture: an id and the part it derives from.
host::ItemRecord fixtureItem(const char* category, const char* id, const char* parent) {
    host::ItemRecord r;
    r.parts_id = id;
    r.category = category;
    r.name_jp = r.name_en = id;
    if (parent) r.parent_parts_id = std::string(parent);
    return r;
}

void addFixtureItems(BuiltGun& g) {
    g.addItem(fixtureItem("barrel", "barrel_child03", "barrel03"));
    g.addItem(fixtureItem("barrel", "barrel04", "barrel02"));
    g.addItem(fixtureItem("barrel", "barrel_other", nullptr));
    g.addItem(fixtureItem("stock", "stock_child02", "stock02"));
}

TEST(G28Restack, MuzzleLabelFollowsTheFittedBarrel) {
    struct Case {
        const char* barrel;  // nullptr: the default barrel
        bool refitMuzzle;    // another muzzle fitted after the barrel
        double x;
    };
    const Case cases[] = {
        {nullptr, false, 20},        {"barrel01", false, 20},       {"barrel02", false, -100},
        {"barrel03", false, 30},     {"barrel_child03", false, 30}, {"barrel04", false, -100},
        {"barrel_other", false, 20}, {"barrel_unknown", false, 20}, {"barrel03", true, 30},
        {nullptr, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.barrel ? c.barrel : "default") +
                     (c.refitMuzzle ? " refit" : ""));
        BuiltGun g("hk417");
        ASSERT_TRUE(g.loaded());
        addFixtureItems(g);
        if (c.barrel) g.rebuild("barrel", [&](host::Request& r) { r.parts_id = c.barrel; });
        if (c.refitMuzzle) {
            g.rebuild("muzzle", [](host::Request& r) {
                r.parts_id = "muzzle04";
                r.is_replace = false;  // the label the branch writes, before any restack
            });
            EXPECT_EQ(g.host().partsInfo.at("muzzle").custom_offset_x, 90);
            g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle04"; });
        }
        const host::PartInfo& info = g.host().partsInfo.at("muzzle");
        EXPECT_EQ(info.custom_offset_x, c.x);
        EXPECT_EQ(info.custom_offset_y, 0);
        EXPECT_EQ(info.name_en, "Muzzle");
        EXPECT_TRUE(info.is_custom);
    }
}

// Where the butt stands in its group after a restack: at the very back with whichever of its
// layers exist just in front of it, in their order; or at its place after the stock body.
void expectButtAtBack(BuiltGun& g, bool atBack) {
    auto& h = g.host();
    const engine::DisplayObject* butt = g.part("stock_butt");
    const engine::DisplayObject* stock = g.part("stock");
    ASSERT_TRUE(butt && stock);
    const engine::Group* group = butt->parent();
    ASSERT_NE(group, nullptr);
    if (atBack) {
        EXPECT_EQ(group->indexOf(butt), 0);
        int next = 1;
        for (const auto* layer : h.parts.layersOf("stock_butt"))
            EXPECT_EQ(group->indexOf(layer), next++);
        return;
    }
    ASSERT_EQ(stock->parent(), group);
    EXPECT_GT(group->indexOf(butt), group->indexOf(stock));
    for (const auto* layer : h.parts.layersOf("stock"))
        EXPECT_GT(group->indexOf(butt), group->indexOf(layer));
    const engine::DisplayObject* guard = g.part("handguard");
    if (guard && guard->parent() == group) {
        EXPECT_LT(group->indexOf(butt), group->indexOf(guard));
    }
}

TEST(G28Restack, ButtOfStock02GoesBehindItsGroup) {
    struct Case {
        const char* gun;
        const char* stock;
        bool atBack;
    };
    const Case cases[] = {{"hk417", "stock02", true},  {"hk417", "stock_child02", true},
                          {"hk417", "stock04", false}, {"hk417", nullptr, false},
                          {"g28", "stock02", false},   {"g28", "stock_child02", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + (c.stock ? c.stock : "default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        addFixtureItems(g);
        if (c.stock) g.rebuild("stock", [&](host::Request& r) { r.parts_id = c.stock; });
        expectButtAtBack(g, c.atBack);
        // Every later restack keeps it so; another stock fitted afterwards stands at its place.
        g.module().globalLayerClean();
        expectButtAtBack(g, c.atBack);
        if (c.atBack) {
            g.rebuild("stock", [](host::Request& r) { r.parts_id = "stock04"; });
            expectButtAtBack(g, false);
        }
    }
}

// With the transparency switch on and no part in a colour pattern, the plain parts' rows take
// their opacity (g28's barrel guide among them; hk417 has none) and the layer rows meet nothing.
TEST(G28Restack, TransparencyMeetsThePlainPartsOnly) {
    struct Case {
        const char* gun;
        size_t rows;
        int applied;
    };
    const Case cases[] = {{"g28", 31, 7}, {"hk417", 27, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        host::DevSwitches d;
        d.transparentParts = true;
        BuiltGun g(c.gun, d);
        ASSERT_TRUE(g.loaded());
        const auto& rows = g.module().transPartsList();
        ASSERT_EQ(rows.size(), c.rows);
        int applied = 0;
        for (const auto& row : rows)
            if (const auto* o = g.part(row.name)) {
                EXPECT_EQ(o->alpha, row.alpha) << row.name;
                ++applied;
            }
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(g.part("cover") != nullptr, std::string(c.gun) == "g28");
        // The indoor shot, asked for twice, is one sound of the bank.
        EXPECT_TRUE(g.host().sound.has("fire_indoor"));
        EXPECT_EQ(g.host().sound.names().size(), g.module().layout().soundList.size() - 1);
    }
}

}  // namespace

}  // namespace layout_g28_restack_test
