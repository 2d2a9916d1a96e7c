// hm1500 and hm1500tc: the restack's tail that places the bipod by the fitted stock (own id or
// parent's), its pieces following it, and the stock's butt and cheek pieces that only some stocks
// have, taken from their item records; the tail with a stock, a stock record or a bipod missing;
// the two item-offset rules and the labels that stay put; the stock label; the catches; and the
// cocker's touch region when another indicator is fitted.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/dump.hpp"
#include "host/actions/stock/params.hpp"
#include "layouts/runtime/stock_branch.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_hm1500_test {

namespace {

using gun_test::BuiltGun;

struct Place {
    double x, y;
};

Place fromCentre(BuiltGun& g, const char* name) {
    const auto* o = g.part(name);
    return o ? Place{o->x - g.cx(), o->y - g.cy()} : Place{NAN, NAN};
}

int indexIn(BuiltGun& g, const char* name) {
    const auto* o = g.part(name);
    return o && o->parent() ? o->parent()->indexOf(o) : -1;
}

// ---- the restack's tail ----

struct TailCase {
    const char* gun;
    std::optional<std::string> stock;  // nullopt: the default stock, which has no record
    double bipodX, bipodY;
    bool buttAtBack = false, cheekInFront = false;
};

// The first stock rule that the fitted stock or its parent matches places the bipod; every other
// stock leaves it at -210, -40. The legs hang from bipod +6, +7, the spring from +45, -9, and the
// shadow follows the body. "stock06" sends its butt behind everything of its group, "stock07"
// (and its variant) brings its cheek piece to the front.
TEST(Hm1500Tail, TheFittedStockPlacesTheBipodAndItsPieces) {
    const TailCase cases[] = {
        {"hm1500", std::nullopt, -210, -40},
        {"hm1500", "stock02", -210, -40},  // a stock no rule names
        {"hm1500", "stock04", -220, -48},
        {"hm1500", "stock05", -220, -48},  // a variant of stock04
        {"hm1500", "stock06", -170, -59, true},
        {"hm1500", "stock07", -210, -60, false, true},
        {"hm1500", "stock10", -210, -60, false, true},  // a variant of stock07
        {"hm1500", "stock08", -210, -60},
        {"hm1500", "stock09", -210, -40},  // hm1500tc's stock, not a rule of hm1500
        {"hm1500tc", std::nullopt, -210, -40},
        {"hm1500tc", "stock06", -170, -59, true},
        {"hm1500tc", "stock10", -210, -60, false, true},
        {"hm1500tc", "stock09", -280, -32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.stock.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.stock == "stock09" && !g.item("stock09")) {
            host::ItemRecord extra = *g.item("stock08");
            extra.parts_id = "stock09";
            extra.offsetX.reset();
            g.addItem(extra);
        }
        const Place shadowAt{g.part("bipod_shadow")->x - g.part("bipod")->x,
                             g.part("bipod_shadow")->y - g.part("bipod")->y};
        g.host().custom.fit("stock", c.stock);
        ASSERT_EQ(g.record("stock")->parts_id, c.stock);
        const Place bipod = fromCentre(g, "bipod");
        EXPECT_EQ(bipod.x, c.bipodX);
        EXPECT_EQ(bipod.y, c.bipodY);
        const Place foot = fromCentre(g, "bipod_foot");
        EXPECT_EQ(foot.x, c.bipodX + 6);
        EXPECT_EQ(foot.y, c.bipodY + 7);
        for (const char* leg : {"bipod_foot2", "bipod_foot_far", "bipod_foot_far2"}) {
            EXPECT_EQ(fromCentre(g, leg).x, foot.x) << leg;
            EXPECT_EQ(fromCentre(g, leg).y, foot.y) << leg;
        }
        EXPECT_EQ(fromCentre(g, "bipod_spring").x, c.bipodX + 45);
        EXPECT_EQ(fromCentre(g, "bipod_spring").y, c.bipodY - 9);
        EXPECT_EQ(g.part("bipod_shadow")->x - g.part("bipod")->x, shadowAt.x);
        EXPECT_EQ(g.part("bipod_shadow")->y - g.part("bipod")->y, shadowAt.y);

        EXPECT_EQ(g.part("stock_butt") != nullptr, c.buttAtBack);
        if (c.buttAtBack) {
            EXPECT_EQ(indexIn(g, "stock_butt"), 0);
        }
        EXPECT_EQ(g.part("stock_cheek") != nullptr, c.cheekInFront);
        if (c.cheekInFront) {
            // In front of everything of gunMain; on hm1500 only its catch is raised after it.
            const int last = int(g.host().gunMain->numChildren()) - 1;
            const bool catchLast = std::string(c.gun) == "hm1500";
            EXPECT_EQ(indexIn(g, "stock_cheek"), catchLast ? last - 1 : last);
        }
    }
}

// The worked example of "stock06": body at -170, -59, feet at -164, -52, spring at -125, -68;
// the default stock's feet at -204, -33.
TEST(Hm1500Tail, WorkedExamples) {
    BuiltGun g("hm1500");
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(fromCentre(g, "bipod_foot").x, -204);
    EXPECT_EQ(fromCentre(g, "bipod_foot").y, -33);
    g.host().custom.fit("stock", "stock06");
    EXPECT_EQ(fromCentre(g, "bipod_foot").x, -164);
    EXPECT_EQ(fromCentre(g, "bipod_foot").y, -52);
    EXPECT_EQ(fromCentre(g, "bipod_spring").x, -125);
    EXPECT_EQ(fromCentre(g, "bipod_spring").y, -68);
}

// Without a stock, a record for it, or a bipod (or the bipod's pieces), the tail skips what is
// missing: the bipod stands at -210, -40, and nothing fails.
TEST(Hm1500Tail, WhatIsMissingIsSkipped) {
    for (const char* gun : {"hm1500", "hm1500tc"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("stock", std::optional<std::string>{"stock06"});
        // A stock id the catalogue does not know: no rule, no pieces of stock06 left.
        g.rebuild("stock", [](host::Request& r) {
            r.parts_id = "stock99";
            r.is_replace = true;
        });
        EXPECT_EQ(fromCentre(g, "bipod").x, -210);
        EXPECT_EQ(fromCentre(g, "bipod").y, -40);
        EXPECT_FALSE(g.part("stock_butt"));
        // No stock at all.
        g.host().utools.removeLayoutParts("stock", std::nullopt);
        ASSERT_FALSE(g.part("stock"));
        g.module().globalLayerClean();
        EXPECT_EQ(fromCentre(g, "bipod").y, -40);
        // A bipod without a record is a bare placeholder: it is placed, and its missing pieces
        // are passed over.
        g.host().custom.fit("stock", std::optional<std::string>{"stock04"});
        g.rebuild("bipod", [](host::Request& r) {
            r.parts_id = "bipod99";
            r.is_replace = true;
        });
        EXPECT_FALSE(g.part("bipod_foot"));
        EXPECT_FALSE(g.part("bipod_spring"));
        EXPECT_EQ(fromCentre(g, "bipod").x, -220);
        EXPECT_EQ(fromCentre(g, "bipod").y, -48);
        // No bipod at all.
        g.host().utools.removeLayoutParts("bipod", std::nullopt);
        g.module().globalLayerClean();
        EXPECT_FALSE(g.part("bipod"));
        EXPECT_TRUE(g.part("stock"));
    }
}

// Restacking again, with any stock of the tail fitted, leaves every object where it was: its
// holder, its place in it and its position.
TEST(Hm1500Tail, RestackingTwiceGivesTheSameScene) {
    for (const char* gun : {"hm1500", "hm1500tc"})
        for (const char* stock : {"stock04", "stock06", "stock07", "stock09"}) {
            SCOPED_TRACE(std::string(gun) + " " + stock);
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            if (!g.item(stock)) continue;
            g.host().custom.fit("stock", std::optional<std::string>{stock});
            g.module().globalLayerClean();
            const nlohmann::json once = g.objects();
            g.module().globalLayerClean();
            EXPECT_EQ(g.objects(), once);
        }
}

// ---- the stock's pieces ----

// The stock parameters give every stock of hm1500 a butt block of 0 frames and no cheek block:
// "stock06" and "stock07" take their butt and cheek piece from their item records, so the pieces
// that the tail moves exist, drawn at the record's size and offset from the stock.
TEST(Hm1500Stock, ButtAndCheekPiecesComeFromTheStocksRecords) {
    BuiltGun g("hm1500");
    ASSERT_TRUE(g.loaded());
    EXPECT_FALSE(g.part("stock_butt"));
    EXPECT_FALSE(g.part("stock_cheek"));
    g.host().custom.fit("stock", std::optional<std::string>{"stock06"});
    const auto* stock = g.part("stock");
    const auto* butt = g.part("stock_butt");
    ASSERT_TRUE(stock && butt);
    EXPECT_EQ(butt->x - stock->x, 880);
    EXPECT_EQ(butt->width(), 60);
    EXPECT_EQ(butt->height(), 183);
    EXPECT_TRUE(g.part("stock_butt_shadow"));
    EXPECT_FALSE(g.part("stock_cheek"));
    g.host().custom.fit("stock", std::optional<std::string>{"stock07"});
    const auto* cheek = g.part("stock_cheek");
    ASSERT_TRUE(cheek);
    EXPECT_EQ(cheek->x - g.part("stock")->x, 640);
    EXPECT_EQ(cheek->y - g.part("stock")->y, -95);
    EXPECT_FALSE(g.part("stock_butt"));
    // A variant whose record names no pieces has its parent's.
    g.host().custom.fit("stock", std::optional<std::string>{"stock10"});
    ASSERT_TRUE(g.part("stock_cheek"));
    EXPECT_EQ(g.part("stock_cheek")->x - g.part("stock")->x, 640);
}

// A piece block counts as given where the record has its frame count; each field it has
// replaces the parameters' own, every other stays.
TEST(Hm1500Stock, PieceBlocksOfARecord) {
    host::StockParams p;
    p.butt_offsetY = 7;
    layouts::takePieceBlocks(p, nlohmann::json{{"butt_sprite_width", 50}, {"cheek_offsetX", 3}});
    EXPECT_EQ(p.butt_sprite_width, 0);  // no butt_sprite_num: not a block
    EXPECT_FALSE(p.cheek);
    layouts::takePieceBlocks(p, nlohmann::json{{"butt_sprite_num", 1},
                                               {"butt_sprite_width", 50},
                                               {"butt_sprite_layout", "vertical"},
                                               {"cheek_sprite_num", 2},
                                               {"cheek_offsetX", 3},
                                               {"cheek_step", 5},
                                               {"cheek_touch_width", "wide"}});
    EXPECT_EQ(p.butt_sprite_num, 1);
    EXPECT_EQ(p.butt_sprite_width, 50);
    EXPECT_EQ(p.butt_sprite_layout, "vertical");
    EXPECT_EQ(p.butt_offsetY, 7);
    ASSERT_TRUE(p.cheek);
    EXPECT_EQ(p.cheek->sprite_num, 2);
    EXPECT_EQ(p.cheek->offsetX, 3);
    EXPECT_EQ(p.cheek->step, 5);
    EXPECT_FALSE(p.cheek->touch_width);  // not a number: left unset
    layouts::takePieceBlocks(p, nlohmann::json::array());
    EXPECT_EQ(p.butt_sprite_num, 1);
}

// The stock label stands 750 behind the stock's place less its item's offsets, and the stock
// moves by them, so the label stays put.
TEST(Hm1500Stock, LabelIsLessTheItemOffsets) {
    struct Case {
        const char* gun;
        std::optional<std::string> stock;
        double labelX, labelY, stockX, stockY;
    };
    const Case cases[] = {
        {"hm1500", std::nullopt, 750, 0, -292, -15},
        {"hm1500", "stock08", 720, 0, -262, -15},  // offsetX 30 only
        {"hm1500", "stock99", 750, 0, -292, -15},  // no record
        {"hm1500tc", "stock09", 770, -4, -312, -11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.stock.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("stock", [&](host::Request& r) {
            r.parts_id = c.stock;
            r.is_replace = true;
        });
        const auto& info = g.host().partsInfo.at("stock");
        EXPECT_EQ(info.custom_offset_x, c.labelX);
        EXPECT_EQ(info.custom_offset_y, c.labelY);
        EXPECT_EQ(fromCentre(g, "stock").x, c.stockX);
        EXPECT_EQ(fromCentre(g, "stock").y, c.stockY);
    }
}

// ---- item offsets ----

struct OffsetCase {
    const char* gun;
    const char* category;
    const char* parts_id;
    double x, y, labelX, labelY;
};

// The cover moves by both offsets only where its item gives an x offset; the mounter by each
// offset it is given; hm1500tc's mounter and trigger guard take their offsets off their labels.
TEST(Hm1500Offsets, JointAndSeparateRules) {
    const OffsetCase cases[] = {
        {"hm1500", "cover", "cover02", -124, -90, 0, -50},      // offsetY 5 alone: no move
        {"hm1500", "cover", "cover03", -130, -88, 0, -50},      // -6, 2
        {"hm1500", "mounter", "mounter02", 96, -129, 20, -80},  // offsetY -4 alone
        {"hm1500", "mounter", "mounter03", 106, -130, 20, -80},
        {"hm1500", "triggerguard", "triggerguard02", 126, -43, -50, 30},
        {"hm1500tc", "cover", "cover02", -124, -90, 0, -50},
        {"hm1500tc", "mounter", "mounter02", 96, -129, 20, -76},
        {"hm1500tc", "mounter", "mounter03", 106, -130, 10, -75},
        {"hm1500tc", "triggerguard", "triggerguard02", 136, -43, -60, 30},  // offsetX 10 alone
        {"hm1500tc", "triggerguard", "triggerguard03", 122, -40, -46, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.parts_id);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit(c.category, std::optional<std::string>{c.parts_id});
        EXPECT_EQ(fromCentre(g, c.category).x, c.x);
        EXPECT_EQ(fromCentre(g, c.category).y, c.y);
        const auto& info = g.host().partsInfo.at(c.category);
        EXPECT_EQ(info.custom_offset_x, c.labelX);
        EXPECT_EQ(info.custom_offset_y, c.labelY);
        // The part's pattern layers stand where it stands.
        if (const auto* layer = g.part(std::string(c.category) + "_layer1")) {
            EXPECT_EQ(layer->x, g.part(c.category)->x);
            EXPECT_EQ(layer->y, g.part(c.category)->y);
        }
    }
}

// ---- catches, the lower receiver and the cocker group ----

// hm1500's catch is an invisible push area kept in front of everything; hm1500tc's a turning
// image between the mounter's layers and the trigger guard. Only the catch's place differs.
TEST(Hm1500Catch, PlacesOfTheTwoCatches) {
    BuiltGun a("hm1500");
    ASSERT_TRUE(a.loaded());
    const auto* push = a.part("magazinecatch");
    ASSERT_TRUE(push);
    EXPECT_EQ(a.record("magazinecatch")->type, "push");
    EXPECT_FALSE(a.mech<host::MagazineCatch>("magazinecatch"));
    EXPECT_EQ(push->width(), 120);
    EXPECT_EQ(push->height(), 60);
    EXPECT_LT(push->alpha * push->paintAlpha(), 0.05);
    EXPECT_EQ(indexIn(a, "magazinecatch"), int(a.host().gunMain->numChildren()) - 1);
    EXPECT_EQ(fromCentre(a, "receiverlower").y, -59);

    BuiltGun t("hm1500tc");
    ASSERT_TRUE(t.loaded());
    EXPECT_EQ(t.record("magazinecatch")->type, "rotate");
    const auto* turn = t.mech<host::MagazineCatch>("magazinecatch");
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->release_degree, 8);
    EXPECT_EQ(turn->end_degree, 12);
    EXPECT_EQ(t.part("magazinecatch")->anchorX, 0.566);
    EXPECT_GT(indexIn(t, "magazinecatch"), indexIn(t, "mounter"));
    EXPECT_LT(indexIn(t, "magazinecatch"), indexIn(t, "triggerguard"));
    EXPECT_EQ(fromCentre(t, "receiverlower").y, -65);
}

// Fitting another cocking indicator, which rides in the cocker group, moves neither the
// cocker's touch region nor the handle.
TEST(Hm1500Bolt, AnotherIndicatorLeavesTheCockerRegion) {
    for (const char* gun : {"hm1500", "hm1500tc"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto* bolt = g.part("bolt");
        const engine::Bounds before = g.part("cocker")->contentBounds();
        // The region spans 90 by 140 ending at the group's corner, 120 behind and 60 below the
        // bolt.
        const engine::Bounds region = g.part("cocker")->boundsIn(g.host().gunMain.get());
        EXPECT_EQ(region.xMax, bolt->x + 120);
        EXPECT_EQ(region.yMax, bolt->y + 60);
        g.host().custom.fit("indicator", std::optional<std::string>{"indicator02"});
        ASSERT_EQ(g.record("indicator")->parts_id, "indicator02");
        const engine::Bounds after = g.part("cocker")->contentBounds();
        EXPECT_EQ(after.xMin, before.xMin);
        EXPECT_EQ(after.xMax, before.xMax);
        EXPECT_EQ(after.yMin, before.yMin);
        EXPECT_EQ(after.yMax, before.yMax);
        // The indicator still stands 7 ahead of the cocker, 10 below it.
        EXPECT_EQ(g.part("indicator")->x - g.part("cocker")->x, 7);
        EXPECT_EQ(g.part("indicator")->y - g.part("cocker")->y, 10);
    }
}

}  // namespace

}  // namespace layout_hm1500_test
