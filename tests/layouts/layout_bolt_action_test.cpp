// The bolt-action rifles: where the rounds of their box magazines lie, the long stock's pieces
// and how the fitted stock restacks them, and the restack's rules when a record is missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "layouts/families/bolt_action/bolt_action.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_bolt_action_test {

namespace {

using gun_test::BuiltGun;

// ---- magazine column ----

struct ColumnCase {
    const char* name;
    host::MagazineColumn column;
    int capacity;
    // Offsets of each round from round 1.
    std::vector<double> dx, dy;
};

std::ostream& operator<<(std::ostream& o, const ColumnCase& c) {
    return o << c.name;
}

class BoltActionColumn : public testing::TestWithParam<ColumnCase> {};

TEST_P(BoltActionColumn, RoundsLieWhereTheStepsAndStaggerPutThem) {
    const ColumnCase& c = GetParam();
    auto places = layouts::columnPlaces(c.column, c.capacity);
    ASSERT_EQ(places.size(), size_t(c.capacity));
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE("round " + std::to_string(i + 1));
        EXPECT_NEAR(places[i].x - c.column.ammo_start_x, c.dx[i], 1e-9);
        EXPECT_NEAR(places[i].y - c.column.ammo_start_y, c.dy[i], 1e-9);
        EXPECT_NEAR(places[i].rotation, c.column.ammo_start_degree, 1e-9);
    }
}

std::vector<double> zeros(int n) {
    return std::vector<double>(size_t(n), 0.0);
}

// A double column staggers by 1.8 falling by a fifth each round down to 1; a single column
// keeps its factor for every step.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, BoltActionColumn,
    testing::Values(
        ColumnCase{
            "aw_five", layouts::aw().magazine.column, 5, zeros(5), {0, 9.9, 17.82, 24.156, 29.656}},
        ColumnCase{"aw_beyond_the_stagger",
                   layouts::aw().magazine.column,
                   7,
                   zeros(7),
                   {0, 9.9, 17.82, 24.156, 29.656, 35.156, 40.656}},
        ColumnCase{"aw_one", layouts::aw().magazine.column, 1, {0}, {0}},
        ColumnCase{"aw_empty", layouts::aw().magazine.column, 0, {}, {}},
        ColumnCase{"awm_five",
                   layouts::awm().magazine.column,
                   5,
                   zeros(5),
                   {0, 9.9, 17.82, 24.156, 29.656}},
        ColumnCase{"fnballista_single_column",
                   layouts::fnballista().magazine.column,
                   7,
                   zeros(7),
                   {0, 13.5, 27, 40.5, 54, 67.5, 81}},
        ColumnCase{"iwidan_five",
                   layouts::iwidan().magazine.column,
                   5,
                   zeros(5),
                   {0, 10.8, 19.44, 26.352, 32.352}},
        ColumnCase{"iwidan_beyond_the_stagger",
                   layouts::iwidan().magazine.column,
                   7,
                   zeros(7),
                   {0, 10.8, 19.44, 26.352, 32.352, 38.352, 44.352}}),
    [](const testing::TestParamInfo<ColumnCase>& i) { return std::string(i.param.name); });

// The built magazine: its rounds at those places, the odd ones stacked over the even ones and
// the magazine over them all.
TEST(BoltActionMagazine, BuiltRoundsStandAtTheirPlacesOddOnesInFront) {
    BuiltGun g("aw");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* column = g.mech<host::MagazineColumn>("magazine");
    ASSERT_NE(column, nullptr);
    EXPECT_DOUBLE_EQ(column->ammo_start_x, g.cx() + 146);
    EXPECT_DOUBLE_EQ(column->ammo_start_y, g.cy() - 60);
    EXPECT_DOUBLE_EQ(column->ammo_ready_y, g.cy() - 63);
    auto rounds = h.parts.list("magazine_ammo");
    const int capacity = h.gunStatus.get("maxMagazineNum").integer();
    ASSERT_EQ(int(rounds.size()), capacity);
    ASSERT_GE(capacity, 4);
    auto& group = *h.magazineGroup;
    for (size_t i = 1; i < rounds.size(); i += 2)  // rounds 2, 4, ... behind 1, 3, ...
        EXPECT_LT(group.indexOf(rounds[i].get()), group.indexOf(rounds[i - 1].get()));
    EXPECT_EQ(group.indexOf(g.part("magazine")), int(group.numChildren()) - 1);
    const auto* path = host::findRecord(h.magazineGroup.get())->as<host::MagazinePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_DOUBLE_EQ(*path->medium_y - path->start_y, 20);
    EXPECT_DOUBLE_EQ(path->slow_y - path->start_y, 30);
    EXPECT_DOUBLE_EQ(path->end_y - path->start_y, 600);
}

// ---- direct loading ----

struct DirectCase {
    const char* details;
    bool direct;
};

// Only the number 1 sets a direct-loading flag; true, 0, "1" or 2 leave it off.
TEST(BoltActionDirectLoading, FlagsCountOnlyAsTheNumberOne) {
    for (const DirectCase& c :
         {DirectCase{R"({"is_direct_insert_top": 1})", true},
          DirectCase{R"({"is_direct_insert_bottom": 1.0})", true},
          DirectCase{R"({"is_direct_insert_top": true})", false},
          DirectCase{R"({"is_direct_insert_top": 0})", false},
          DirectCase{R"({"is_direct_insert_bottom": "1"})", false},
          DirectCase{R"({"is_direct_insert_top": 2})", false}, DirectCase{R"({})", false}}) {
        SCOPED_TRACE(c.details);
        std::string text =
            std::string(R"({"gun_id": "t", "name_jp": "t", "name_en": "t",)") +
            R"("gunDetails": )" + c.details +
            R"(, "defaults": [{"category": "magazine", "parts_id": "m"}],)" +
            R"("items": [{"parts_id": "m", "category": "magazine", "name_jp": "m",)" +
            R"("name_en": "m", "magazines": {"max_magazine_num": 5}}]})";
        EXPECT_EQ(host::Catalogue::parse(text, "t.json").gunDetails.insertsDirectly(), c.direct);
    }
}

// A gun loaded a round at a time through its action starts with one magazine.
TEST(BoltActionDirectLoading, DirectLoadingGunStartsWithOneMagazine) {
    for (const char* gun : {"aw50", "aw"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const bool direct = g.catalogue().gun(gun).gunDetails.insertsDirectly();
        EXPECT_EQ(direct, std::string(gun) == "aw50");
        EXPECT_EQ(int(g.store().magazines(gun).size()),
                  direct ? 1 : g.host().init.defaultMagazineNum);
    }
}

// ---- catalogues ----

// Every category the gun lets the user change offers alternatives, and the stock the restack
// looks for is there with a variant.
TEST(BoltActionCatalogue, EveryCustomisableCategoryHasAlternatives) {
    for (const char* gun : {"aw", "awm", "aw50", "cm200", "fnballista", "iwidan"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        for (const auto& [key, info] : g.host().partsInfo)
            if (info.is_custom && key == info.category) {
                EXPECT_FALSE(g.alternatives(key).empty()) << key;
            }
        EXPECT_FALSE(g.alternatives("accessory").empty());
        ASSERT_NE(g.item("stock02"), nullptr);
        auto stocks = g.alternatives("stock");
        EXPECT_TRUE(std::any_of(stocks.begin(), stocks.end(), [](const host::ItemRecord* s) {
            return s->parent_parts_id == "stock02";
        }));
    }
}

// ---- muzzle smoke ----

// The guns with a muzzle brake blow smoke out of its side: an emitter made after the muzzle
// fire, hung last in front of the gun; the aw has none.
TEST(BoltActionEffects, MuzzleBrakeSmokeHangsLastInFront) {
    struct Case {
        const char* gun;
        std::optional<double> angle;
    };
    for (const Case& c : {Case{"aw50", 90}, Case{"cm200", 270}, Case{"aw", std::nullopt}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& ps = g.host().engine.particles;
        auto* extra = ps.emitter("SmokeExtra");
        ASSERT_EQ(extra != nullptr, c.angle.has_value());
        if (!extra) continue;
        EXPECT_DOUBLE_EQ(extra->rotation, *c.angle);
        EXPECT_FLOAT_EQ(float(extra->alpha), 0.6f);
        auto& near = *g.host().gunNear;
        EXPECT_EQ(near.indexOf(extra), int(near.numChildren()) - 1);
    }
}

// The thrown cases' lists stand side by side after a build: a round and a spent case for each
// case group, and a list for their smoke that nothing fills.
TEST(BoltActionEffects, ThrownCaseListsIncludeAnEmptySmokeList) {
    for (const auto* gun : layouts::registeredGuns()) {
        if (gun->family != "bolt_action") continue;
        SCOPED_TRACE(gun->id);
        BuiltGun g(gun->id);
        ASSERT_TRUE(g.loaded());
        const auto& parts = g.host().parts;
        const auto lists = parts.listNames();
        EXPECT_NE(std::find(lists.begin(), lists.end(), "extract_ammo_smoke"), lists.end());
        EXPECT_TRUE(parts.list("extract_ammo_smoke").empty());
        EXPECT_EQ(parts.list("extract_ammo").size(), size_t(g.host().init.extractAmmoImageNum));
        EXPECT_EQ(parts.list("extract_ammo_blank").size(), parts.list("extract_ammo").size());
    }
}

// ---- accessories ----

// Each accessory goes on the rail of its side nearest the gun's mount part: on the aw the
// lower rail carries lights underneath and the receiver's top rail the sights; the cm200
// mounts over its receiver, on the mounter's rail.
TEST(BoltActionAccessories, EachSideTakesTheNearestRailOfTheMount) {
    struct Case {
        const char* gun;
        const char* accessory;
        const char* railPart;
        double railDy;
        const char* arrow;
    };
    for (const Case& c : {Case{"aw", "accessory03", "cover", 7, "down"},
                          Case{"aw", "accessory01", "receiverupper", -20, "up"},
                          Case{"aw50", "accessory01", "receiverupper", -36, "up"},
                          Case{"cm200", "accessory01", "mounter", -4, "up"}}) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.accessory);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fitAccessory(1, c.accessory);
        const auto* slot = host::findRecord(g.host().mountGroup[1].get());
        ASSERT_TRUE(slot && slot->as<host::SlotRecord>());
        EXPECT_EQ(slot->as<host::SlotRecord>()->arrow, std::optional<std::string>(c.arrow));
        EXPECT_DOUBLE_EQ(g.host().mountGroup[1]->y, g.part(c.railPart)->y + c.railDy);
    }
}

// ---- the long stock ----

class LongStock : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(AwAndAwm, LongStock, testing::Values("aw", "awm"), gun_test::gunName);

// The stock builder hangs the cheek piece and the two monopod sections on the stock where the
// layout says, each with its touch area; the stock body itself takes no touch across the
// action and the trigger it lies over.
TEST_P(LongStock, PiecesHangFromTheStockWithTheirTouchAreas) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto* stock = g.part("stock");
    ASSERT_NE(stock, nullptr);
    EXPECT_DOUBLE_EQ(stock->x, g.cx() - 213);
    EXPECT_DOUBLE_EQ(stock->y, g.cy() + 1);
    EXPECT_FALSE(stock->onTouch);
    struct Piece {
        const char* name;
        double dx, dy, touchDx, touchDy, distanceY;
    };
    for (const Piece& p :
         {Piece{"stock_cheek", 607, -43, 83, -30, 20}, Piece{"stock_monopod", 698, 3, 25, 5, 50},
          Piece{"stock_monopod2", 705, 10, 17, 117, 60}}) {
        SCOPED_TRACE(p.name);
        auto* piece = g.part(p.name);
        ASSERT_NE(piece, nullptr);
        EXPECT_DOUBLE_EQ(piece->x, stock->x + p.dx);
        EXPECT_DOUBLE_EQ(piece->y, stock->y + p.dy);
        EXPECT_DOUBLE_EQ(piece->anchorX, 0);
        EXPECT_DOUBLE_EQ(piece->anchorY, 0);
        const auto* travel = g.mech<host::StockPieceTravel>(p.name);
        ASSERT_NE(travel, nullptr);
        EXPECT_DOUBLE_EQ(travel->distanceY, p.distanceY);
        auto* touch = g.part(std::string(p.name) + "_touch");
        ASSERT_NE(touch, nullptr);
        EXPECT_TRUE(touch->onTouch);
        EXPECT_DOUBLE_EQ(touch->x, piece->x + p.touchDx);
        EXPECT_DOUBLE_EQ(touch->y, piece->y + p.touchDy);
    }
    // No second lever on this stock: its piece has no frames.
    EXPECT_EQ(g.part("stock_lever2"), nullptr);
}

// "stock02" and the stocks derived from it put the stock's pieces behind the whole gun, butt
// rearmost, and move its label nearer; any other stock keeps them where the list puts them.
TEST_P(LongStock, Stock02AndItsVariantsStackRearFirst) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto& main = *h.gunMain;
    const std::vector<std::string> rearFirst{"stock_butt", "stock_cheek", "stock_monopod2",
                                             "stock_monopod", "stock"};
    auto atTheBack = [&] {
        for (size_t i = 0; i < rearFirst.size(); ++i)
            if (main.indexOf(g.part(rearFirst[i])) != int(i)) return false;
        return true;
    };
    struct Case {
        std::optional<std::string> stock;
        bool back;
        double labelX;
    };
    for (const Case& c : {Case{"stock02", true, 450}, Case{"stock05", true, 450},
                          Case{"stock03", false, 650}, Case{std::nullopt, false, 650}}) {
        SCOPED_TRACE(c.stock.value_or("default"));
        h.custom.fit("stock", c.stock);
        EXPECT_EQ(atTheBack(), c.back);
        EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_y, 0);
        // The receivers lie over the stock's nose only when it is sent back.
        EXPECT_EQ(main.indexOf(g.part("stock")) < main.indexOf(g.part("receiverupper")), c.back);
        // A second restack changes nothing.
        auto before = gun_test::stackingOf(g.objects());
        g.module().globalLayerClean();
        EXPECT_EQ(gun_test::stackingOf(g.objects()), before);
    }
}

// ---- the restack's fitted-part rules ----

// The rules read a part's record only once it is there: with no stock built, or a stock whose
// part the catalogue does not know, nothing is matched and the default offsets hold.
TEST(BoltActionRestack, MissingStockOrItemIsNoMatch) {
    BuiltGun g("aw");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("stock", "stock02");
    ASSERT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, 450);

    host::record(*g.part("stock")).parts_id = "stock99";  // an id no item carries
    g.module().globalLayerClean();
    EXPECT_DOUBLE_EQ(h.partsInfo["stock"].custom_offset_x, 650);
    EXPECT_GT(h.gunMain->indexOf(g.part("stock")), h.gunMain->indexOf(g.part("receiverupper")));

    // Taken away, the stock leaves no record behind for the rules to read or to invent.
    h.utools.removeLayoutParts("stock", std::nullopt);
    ASSERT_EQ(g.part("stock"), nullptr);
    g.module().globalLayerClean();
    EXPECT_EQ(h.partsInfo.count("stock"), 0u);
    EXPECT_EQ(g.part("stock_monopod"), nullptr);
}

}  // namespace

}  // namespace layout_bolt_action_test
