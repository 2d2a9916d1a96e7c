// g36k, g36 and alfaakl over the g36c: the hand guard's label standing still whatever item is
// fitted, the mounter moved by its item and its label with it, g36's rail under the barrel and
// its built-in bipod (with and without a record, in its place in the order), and alfaakl's
// cartridge column, magazine path, parts that ignore their item offsets, its stock label and
// order whatever stock is fitted, accessories on the upper receiver and the handle and cocker
// group riding the bolt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_g36_members_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::Offset;

int indexIn(BuiltGun& g, const std::string& name) {
    const auto* o = g.part(name);
    return o && o->parent() ? o->parent()->indexOf(o) : -1;
}

// Every stock of the pattern's catalogues: the default, the two kinds the g36c's rule knows, a
// variant of each, and another.
const std::optional<std::string> kStocks[] = {std::nullopt, "stock02", "stock03",
                                              "stock04",    "stock05", "stock06"};

// Position plus label offsets of a part, from the screen centre.
Offset labelOf(BuiltGun& g, const std::string& category) {
    const auto* o = g.part(category);
    const host::PartInfo& i = g.host().partsInfo.at(category);
    return {o->x - g.cx() + i.custom_offset_x, o->y - g.cy() + i.custom_offset_y};
}

// ---- the fore end of g36k and g36 ----

// The hand guard moves by its item's offsets and its label by as much back: the worked example
// of an item 5 lower, one moved both ways, a variant, and the default part with no record.
TEST(G36Fore, HandguardLabelStaysPutWhateverItem) {
    struct Case {
        const char* gun;
        std::optional<std::string> handguard;
        Offset at;       // the hand guard's place
        double customY;  // its label's y offset
        Offset label;
    };
    const Case cases[] = {
        {"g36k", std::nullopt, {-135, -57}, 30, {-285, -27}},
        {"g36k", "handguard02", {-135, -52}, 25, {-285, -27}},
        {"g36k", "handguard03", {-141, -53}, 26, {-285, -27}},
        {"g36k", "handguard04", {-141, -53}, 26, {-285, -27}},
        {"g36", std::nullopt, {-135, -68}, 10, {-285, -58}},
        {"g36", "handguard02", {-135, -63}, 5, {-285, -58}},
        {"g36", "handguard03", {-141, -64}, 6, {-285, -58}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.handguard.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("handguard", c.handguard);
        expectAt(g.part("handguard"), g, c.at);
        EXPECT_EQ(g.host().partsInfo.at("handguard").custom_offset_y, c.customY);
        const Offset label = labelOf(g, "handguard");
        EXPECT_DOUBLE_EQ(label.dx, c.label.dx);
        EXPECT_DOUBLE_EQ(label.dy, c.label.dy);
        // The layout's rails, whatever the offsets; the default part carries them as they are
        // (a longer or shorter item has them stretched to its length).
        const auto* rec = g.record("handguard");
        ASSERT_TRUE(rec && rec->rails && rec->default_rails);
        if (!c.handguard) {
            EXPECT_EQ(rec->default_rails, rec->rails);
        }
    }
}

// The mounter moves by each offset its item gives; its label offsets stay (60, -65), so the label
// moves with it from (-14, -184).
TEST(G36Fore, MounterMovesByItemAndTakesItsLabelAlong) {
    struct Case {
        std::optional<std::string> mounter;
        Offset at;
    };
    const Case cases[] = {
        {std::nullopt, {-74, -119}}, {"mounter02", {-64, -119}}, {"mounter03", {-80, -115}}};
    for (const char* gun : {"g36k", "g36"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(gun) + " " + c.mounter.value_or("default"));
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            g.host().custom.fit("mounter", c.mounter);
            expectAt(g.part("mounter"), g, c.at);
            const host::PartInfo& i = g.host().partsInfo.at("mounter");
            EXPECT_EQ(i.custom_offset_x, 60);
            EXPECT_EQ(i.custom_offset_y, -65);
            const Offset label = labelOf(g, "mounter");
            EXPECT_DOUBLE_EQ(label.dx, -14 + c.at.dx + 74);
            EXPECT_DOUBLE_EQ(label.dy, -184 + c.at.dy + 119);
        }
}

// Only g36 has the rail under its barrel, on every barrel it takes (stretched to a longer one).
TEST(G36Fore, RailUnderTheBarrelOnG36Only) {
    struct Case {
        const char* gun;
        bool railed;
    };
    for (const Case& c : {Case{"g36c", false}, Case{"g36k", false}, Case{"g36", true}})
        for (const std::optional<std::string>& barrel :
             {std::optional<std::string>{}, std::optional<std::string>{"barrel02"}}) {
            SCOPED_TRACE(std::string(c.gun) + " " + barrel.value_or("default"));
            BuiltGun g(c.gun);
            ASSERT_TRUE(g.loaded());
            if (barrel && g.item(barrel)) g.host().custom.fit("barrel", barrel);
            const auto* rec = g.record("barrel");
            ASSERT_NE(rec, nullptr);
            if (!c.railed) {
                EXPECT_FALSE(rec->rails);
                continue;
            }
            ASSERT_TRUE(rec->rails && rec->default_rails);
            EXPECT_EQ(*rec->default_rails, host::Strings{"bottom,-390,-150,14"});
            if (!barrel) {
                EXPECT_EQ(rec->rails, rec->default_rails);
            }
        }
}

// g36k and g36 keep the g36c's stock rule: with each stock the label stands as far from the stock
// as on the g36c, and the stock lies at the back of its group exactly where it does there.
TEST(G36Fore, StockRuleAsOnTheG36c) {
    for (const auto& stock : kStocks) {
        SCOPED_TRACE(stock.value_or("default"));
        BuiltGun reference("g36c");
        ASSERT_TRUE(reference.loaded());
        reference.host().custom.fit("stock", stock);
        for (const char* gun : {"g36k", "g36"}) {
            SCOPED_TRACE(gun);
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            g.host().custom.fit("stock", stock);
            g.host().custom.fit("barrel", std::string("barrel02"));
            EXPECT_EQ(g.host().partsInfo.at("stock").custom_offset_x,
                      reference.host().partsInfo.at("stock").custom_offset_x);
            EXPECT_EQ(indexIn(g, "stock") == 0, indexIn(reference, "stock") == 0);
        }
    }
}

// ---- g36's bipod ----

const char* const kBipodPieces[] = {"bipod_foot", "bipod_foot2", "bipod_foot_far",
                                    "bipod_foot_far2", "bipod_spring"};

// The gun comes with its folding bipod: the default part is drawn with every leg. A bipod of the
// type "mount_only" is the mount with the legs taken off: its body and shadow, no legs. A part id
// without an item record leaves only the invisible 5 x 5 stand-in and its label.
struct BipodCase {
    const char* fitted;  // nullptr: the default part
    bool legs, body;
};

TEST(G36Bipod, LegsOnlyWithARecord) {
    for (const BipodCase& c :
         {BipodCase{nullptr, true, true}, BipodCase{"bipod01", true, true},
          BipodCase{"bipod00", false, true}, BipodCase{"bipod99", false, false}}) {
        SCOPED_TRACE(c.fitted ? c.fitted : "default");
        BuiltGun g("g36");
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        std::optional<std::string> bipod =
            c.fitted ? std::optional<std::string>{c.fitted} : std::optional<std::string>{};
        if (g.item(bipod) || !bipod) {
            h.custom.fit("bipod", bipod);
        } else {
            // An id the catalogue does not know never comes through the customisation state.
            host::Request r = h.custom.requestFor("bipod", std::nullopt);
            r.parts_id = bipod;
            g.module().generateParts(r);
        }
        const bool withRecord = c.body;
        const bool withLegs = c.legs;
        const auto* body = g.part("bipod");
        expectAt(body, g, {-573, -29});
        EXPECT_EQ(body->anchorX, 0.5);
        EXPECT_EQ(body->anchorY, 0.5);
        EXPECT_EQ(g.record("bipod")->category, "bipod");
        EXPECT_EQ(g.record("bipod")->is_body, true);
        const host::PartInfo& info = h.partsInfo.at("bipod");
        EXPECT_EQ(info.custom_offset_x, 50);
        EXPECT_EQ(info.custom_offset_y, 30);
        EXPECT_TRUE(info.is_custom);
        EXPECT_EQ(h.parts.has("bipod_shadow"), withRecord);
        EXPECT_EQ(body->width() == 5 && body->height() == 5, !withRecord);
        if (!withLegs) {
            for (const char* piece : kBipodPieces) EXPECT_FALSE(h.parts.has(piece)) << piece;
            continue;
        }
        for (const char* piece : kBipodPieces) {
            SCOPED_TRACE(piece);
            const auto* o = g.part(piece);
            expectAt(o, g, {-573, -29});
            EXPECT_EQ(o->rotation, 0);
            EXPECT_EQ(g.record(piece)->parts_id, bipod);
            const bool spring = std::string(piece) == "bipod_spring";
            EXPECT_EQ(o->anchorX, spring ? 0 : 0.026);
            EXPECT_EQ(o->anchorY, spring ? 0 : 0.57);
        }
        const auto* fold = g.mech<host::LegFold>("bipod_foot");
        ASSERT_NE(fold, nullptr);
        EXPECT_EQ(g.record("bipod_foot")->type, "rotation_left");
        EXPECT_EQ(fold->end_degree, 92);
        const auto* ext = g.mech<host::LegExtension>("bipod_foot2");
        ASSERT_NE(ext, nullptr);
        EXPECT_EQ(ext->start_anchorX, ext->end_anchorX);
        const auto* spring = g.mech<host::BipodSpring>("bipod_spring");
        ASSERT_NE(spring, nullptr);
        EXPECT_EQ(spring->start_degree, spring->end_degree);
        EXPECT_EQ(spring->start_xScale, 1);
        EXPECT_EQ(spring->center_xScale, 1);
        EXPECT_EQ(spring->end_xScale, 1);
    }
}

// After a restack, back to front: the far second section, the far leg, the near second section,
// the leg, the body and the spring, over the hand guard and its layers and under every slot; the
// bipod's shadow over the butt's and under every slot's shadow group. Without legs the restack
// passes over what is not there.
TEST(G36Bipod, StandsBetweenTheHandguardAndTheSlots) {
    for (const std::optional<std::string>& bipod :
         {std::optional<std::string>{"bipod01"}, std::optional<std::string>{}}) {
        SCOPED_TRACE(bipod.value_or("default"));
        BuiltGun g("g36");
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        h.custom.fit("bipod", bipod);
        h.custom.fitAccessory(1, "accessory01");
        g.module().globalLayerClean();
        std::vector<std::string> order = {"handguard"};
        for (int i = 1; i <= 3; ++i)
            if (h.parts.has("handguard_layer" + std::to_string(i)))
                order.push_back("handguard_layer" + std::to_string(i));
        for (const char* piece : {"bipod_foot_far2", "bipod_foot_far", "bipod_foot2", "bipod_foot",
                                  "bipod", "bipod_spring"})
            if (h.parts.has(piece)) order.push_back(piece);
        for (size_t i = 1; i < order.size(); ++i)
            EXPECT_EQ(indexIn(g, order[i]), indexIn(g, order[i - 1]) + 1) << order[i];
        EXPECT_LT(indexIn(g, order.back()), h.gunMain->indexOf(h.mountGroup[1].get()));
        if (!bipod) continue;
        EXPECT_GT(indexIn(g, "bipod_shadow"), indexIn(g, "stock_shadow"));
        EXPECT_LT(indexIn(g, "bipod_shadow"), h.gunShadow->indexOf(h.mountShadowGroup[1].get()));
    }
}

// ---- alfaakl ----

// The worked column of a magazine of 30: the boost from 2.6 down by 0.8 a round to 1, then the
// two bends from rounds 11 and 24.
TEST(AlfaaklColumn, RoundsLieWhereTheWorkedTableSays) {
    BuiltGun g("alfaakl");
    ASSERT_TRUE(g.loaded());
    const auto& at = g.host().magazineAmmoPlace;
    ASSERT_EQ(at.size(), 30u);
    std::vector<host::AmmoPlace> fromCentre = at;
    for (auto& p : fromCentre) {
        p.x -= g.cx();
        p.y -= g.cy();
    }
    column_test::expectPlaces(fromCentre,
                              {{1, 67, -67, 0},
                               {2, 64.66, -51.4, 4.42},
                               {3, 62.788, -38.92, 7.956},
                               {4, 61.2904, -28.936, 10.7848},
                               {5, 60.09232, -20.9488, 13.04784},
                               {6, 59.133856, -14.55904, 14.858272},
                               {7, 58.233856, -8.55904, 16.558272},
                               {10, 55.533856, 9.44096, 21.658272},
                               {11, 51.933856, 16.44096, 23.408272},
                               {12, 48.333856, 23.44096, 25.158272},
                               {23, 8.733856, 100.44096, 44.408272},
                               {24, 2.133856, 107.39096, 46.108272},
                               {25, -4.466144, 114.34096, 47.808272}},
                              1e-6);
    column_test::expectSteps(
        at, {{8, 10, -0.9, 6, 1.7}, {11, 23, -3.6, 7, 1.75}, {24, 30, -6.6, 6.95, 1.7}});
}

// The magazine turns 10 degrees 2 below its seat and keeps that turn while it slows, then falls
// straight away.
TEST(AlfaaklColumn, MagazineTurnsAsItLeaves) {
    BuiltGun g("alfaakl");
    ASSERT_TRUE(g.loaded());
    const auto* path = host::findRecord(g.host().magazineGroup.get())->as<host::MagazinePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_DOUBLE_EQ(path->start_x, g.cx() - 98);
    EXPECT_DOUBLE_EQ(path->start_y, g.cy() - 82);
    EXPECT_EQ(path->start_degree, 0);
    ASSERT_TRUE(path->medium_x && path->medium_y && path->medium_degree);
    EXPECT_DOUBLE_EQ(*path->medium_x, g.cx() - 98);
    EXPECT_DOUBLE_EQ(*path->medium_y, g.cy() - 80);
    EXPECT_EQ(*path->medium_degree, 10);
    EXPECT_DOUBLE_EQ(path->slow_x, g.cx() - 98);
    EXPECT_NEAR(path->slow_y, g.cy() - 52, 1e-9);
    EXPECT_EQ(path->slow_degree, 10);
    EXPECT_DOUBLE_EQ(path->end_x, g.cx() - 98);
    EXPECT_DOUBLE_EQ(path->end_y, g.cy() + 518);
    EXPECT_EQ(path->end_degree, 0);
}

// The hand guard and the lower receiver stand where they are whatever item offsets the fitted
// part gives, their labels too; nothing happens on a touch of the hand guard.
TEST(AlfaaklBody, PartsThatIgnoreTheirItemOffsets) {
    struct Case {
        const char* category;
        std::optional<std::string> id;
        Offset at;
    };
    const Case cases[] = {{"handguard", std::nullopt, {-3, -66}},
                          {"handguard", "handguard02", {-3, -66}},
                          {"receiverlower", std::nullopt, {138, -4.5}},
                          {"receiverlower", "receiverlower02", {138, -4.5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.id.value_or("default"));
        BuiltGun g("alfaakl");
        ASSERT_TRUE(g.loaded());
        if (c.id) {
            const auto* item = g.item(c.id);
            ASSERT_TRUE(item && item->offsetX && item->offsetY);
        }
        g.host().custom.fit(c.category, c.id);
        expectAt(g.part(c.category), g, c.at);
        if (std::string(c.category) == "handguard") {
            EXPECT_EQ(g.host().partsInfo.at("handguard").custom_offset_x, -170);
            EXPECT_EQ(g.host().partsInfo.at("handguard").custom_offset_y, -10);
            EXPECT_FALSE(g.part("handguard")->onTouch);
        }
    }
}

// Whatever stock is fitted (the two kinds the g36c's rule knows, their variants, another), its
// label stays 120 right of the stock and its pieces stay between the magazine catch and the bolt
// stop: butt, stock, cheek piece, lever, in that order.
TEST(AlfaaklStock, NoRuleByFittedStock) {
    for (const auto& stock : kStocks) {
        SCOPED_TRACE(stock.value_or("default"));
        BuiltGun g("alfaakl");
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("stock", stock);
        g.module().globalLayerClean();
        EXPECT_EQ(g.host().partsInfo.at("stock").custom_offset_x, 120);
        EXPECT_EQ(g.host().partsInfo.at("stock").custom_offset_y, 0);
        std::vector<std::string> order = {"magazinecatch", "stock_butt",  "stock",
                                          "stock_cheek",   "stock_lever", "boltstop"};
        for (size_t i = 1; i < order.size(); ++i) {
            ASSERT_TRUE(g.part(order[i])) << order[i];
            EXPECT_EQ(g.part(order[i])->parent(), g.part("magazinecatch")->parent());
            EXPECT_GT(indexIn(g, order[i]), indexIn(g, order[i - 1])) << order[i];
        }
    }
}

// A sight goes on the upper receiver's top rail, 38 above the receiver's place, as does every
// sight after it; the hand guard's rails still take the light and the foregrip.
TEST(AlfaaklAccessory, SightsGoOnTheUpperReceiversTopRail) {
    BuiltGun g("alfaakl");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, "accessory01");
    ASSERT_TRUE(g.store().slot(g.id(), 1));
    EXPECT_EQ(g.store().slot(g.id(), 1)->arrow, "up");
    EXPECT_EQ(h.customInfo["accessory1"].mount_category, "receiverupper");
    EXPECT_DOUBLE_EQ(h.mountGroup[1]->y, g.part("receiverupper")->y - 38);
    h.custom.fitAccessory(2, "accessory06");
    ASSERT_TRUE(g.store().slot(g.id(), 2));
    EXPECT_EQ(g.store().slot(g.id(), 2)->arrow, "down");
    EXPECT_EQ(h.customInfo["accessory2"].mount_category, "handguard");
}

// The fixed handle stands 104 behind the bolt and 4 above it, the cocker group 32 behind and 5
// below; the lever starts on full, turned 90 degrees; the stop is an unseen unit square.
TEST(AlfaaklAction, HandleAndCockerRideTheBolt) {
    BuiltGun g("alfaakl");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* bolt = g.part("bolt");
    expectAt(bolt, g, {-113, -84});
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->x, bolt->x + 104);
    EXPECT_DOUBLE_EQ(g.part("cockhandle")->y, bolt->y - 4);
    EXPECT_EQ(g.record("cockhandle")->type, "fixed");
    EXPECT_DOUBLE_EQ(h.cockerGroup->x, bolt->x + 32);
    EXPECT_DOUBLE_EQ(h.cockerGroup->y, bolt->y + 5);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
    EXPECT_EQ(g.part("selector")->rotation, 90);
    const auto* stop = g.part("boltstop");
    expectAt(stop, g, {138, -37});
    EXPECT_EQ(stop->width(), 1);
    const auto* held = g.mech<host::BoltStop>("boltstop");
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->is_no_boltstop);
}

}  // namespace

}  // namespace layout_g36_members_test
