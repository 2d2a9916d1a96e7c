// What the host and the shared runtime do for the large-frame upper/lower-receiver rifles g28 and
// hk417: a barrel that takes no option update keeps the rails its layout gives; the numbered
// monopod stocks step their pieces by a length; an entry sent to the back, a fitted-part test
// and the offset rules pass over what is not built (a restack before the first build, a stock
// without a butt); a stored magazine whose part the catalogue does not know holds nothing, and
// one stored fuller than its part holds shows only what it holds; and a selector rebuilt at a
// given angle is in the position it is drawn at.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/actions/actions.hpp"
#include "host/actions/stock/params.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/restack.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_g28_line_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

class G28Line : public testing::TestWithParam<std::string> {};
INSTANTIATE_TEST_SUITE_P(Guns, G28Line, testing::Values("g28", "hk417"), gun_test::gunName);

// Runs one branch as the host's rebuild of its category would, the objects owned by it.
void runBranch(BuiltGun& g, const layouts::Branch& branch, host::Request& r) {
    auto& h = g.host();
    h.utools.removeLayoutParts(r.category, r.accessory_no);
    h.parts.setOwner(r.owner());
    std::vector<host::DefaultPart> none;
    layouts::Build b{h, g.module().layout(), none};
    branch(b, r);
    h.parts.setOwner("");
}

// A railed barrel drawn twice the default's width: with the option update its rails stretch
// with it; without it they stay as the layout gives them. Either way the default rails stand.
TEST(BarrelOptionUpdate, RailsFollowTheFittedBarrelOnlyWithTheUpdate) {
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const double defaultWidth = h.utools.loadParts(g.id(), "barrel", std::nullopt)->width();
    host::ItemRecord wide;
    wide.parts_id = "barrel90";
    wide.category = "barrel";
    wide.width = 2 * defaultWidth;
    wide.height = h.utools.loadParts(g.id(), "barrel", std::nullopt)->height();
    g.addItem(wide);

    const host::Strings rails{"top,-100,0,-20"};
    struct Case {
        bool optionUpdate;
        std::optional<std::string> parts_id;
        bool stretched;
    };
    const Case cases[] = {
        {true, "barrel90", true},
        {false, "barrel90", false},
        {true, std::nullopt, false},
        {false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.optionUpdate ? "update " : "no update ") +
                     c.parts_id.value_or("default"));
        layouts::BarrelSpec spec;
        spec.rails = rails;
        spec.optionUpdate = c.optionUpdate;
        host::Request r = h.custom.requestFor("barrel", std::nullopt);
        r.parts_id = c.parts_id;
        runBranch(g, layouts::barrelBranch(spec), r);
        const host::PartRecord* rec = g.record("barrel");
        ASSERT_TRUE(rec && rec->rails && rec->default_rails);
        EXPECT_EQ(*rec->default_rails, rails);
        EXPECT_EQ(*rec->rails != rails, c.stretched) << (*rec->rails)[0];
    }
}

// Which stock kinds give a step as a length: the numbered monopod kinds only.
TEST(StockStep, NumberedMonopodKindsStepByALength) {
    struct Case {
        const char* type;
        bool length;
    };
    const Case cases[] = {
        {"tactical4monopod", true},  {"tactical2monopod", true},
        {"tactical12monopod", true}, {"tacticalMonopod", false},
        {"tactical", false},         {"tacticalmonopod", false},
        {"telescopic", false},       {"tactical4xmonopod", false},
        {"monopod", false},          {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(host::stepIsLength(c.type), c.length) << c.type;
}

// g28's butt slides out 120 in steps of 30 while its release lever is held, one frame a step;
// its cheek piece rises 16 in steps of 10, the last one short, and a tap at the top sends it home.
TEST(StockStep, G28PiecesStopEveryStepLength) {
    GunInHand g("g28");
    ASSERT_TRUE(g.loaded());
    const auto* butt = host::recordOf<host::StockPieceTravel>(g.part("stock_butt"));
    const auto* cheek = host::recordOf<host::StockPieceTravel>(g.part("stock_cheek"));
    ASSERT_TRUE(butt && cheek);
    ASSERT_EQ(butt->distanceX, 120);
    ASSERT_EQ(butt->step, 30);
    ASSERT_EQ(cheek->distanceY, 16);
    ASSERT_EQ(cheek->step, 10);
    ASSERT_TRUE(g.part("stock_lever"));

    struct ButtCase {
        double drag, out;
        int frame;
    };
    const ButtCase butts[] = {{40, 30, 2}, {20, 60, 3}, {50, 120, 5}, {-80, 30, 2}, {-200, 0, 1}};
    for (const auto& c : butts) {
        SCOPED_TRACE(c.drag);
        g.drag("stock_lever", c.drag);
        EXPECT_NEAR(g.status("buttOut").number(), c.out, 1e-6);
        EXPECT_EQ(g.frame("stock_butt"), c.frame);
    }

    const double y = g.part("stock_cheek")->y;
    g.drag("stock_cheek_touch", 0, -6);
    EXPECT_NEAR(g.status("cheekOut").number(), 10, 1e-6);
    EXPECT_NEAR(g.part("stock_cheek")->y, y - 10, 1e-6);
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 16, 1e-6);
    g.tap("stock_cheek_touch");
    EXPECT_NEAR(g.status("cheekOut").number(), 0, 1e-6);
    EXPECT_NEAR(g.part("stock_cheek")->y, y, 1e-6);
}

// Entries naming objects that are not there: sending one back, testing a fitted part of a
// category with nothing built, and the offset rules of a category whose part is gone all pass
// over it and leave the rest of the order working.
TEST(RestackOverMissingParts, ToBackAndFittedTestsPassOverWhatIsNotBuilt) {
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.utools.removeLayoutParts("stock", std::nullopt);
    ASSERT_FALSE(h.parts.has("stock"));
    engine::DisplayObject* bolt = g.part("bolt");
    ASSERT_TRUE(bolt && bolt->parent());
    const layouts::RestackOrder order = {
        layouts::toBack("nosuch_layer3"),
        layouts::toBack("nosuch"),
        layouts::ifFitted("stock", "stock02", {layouts::toBack("bolt")}),
        layouts::ifFittedOrNone("stock", "stock02", {layouts::raise("nosuch")}),
        layouts::toBack("bolt"),
    };
    std::vector<host::DefaultPart> none;
    layouts::Build b{h, g.module().layout(), none};
    layouts::runOrder(b, order);
    EXPECT_EQ(bolt->parent()->indexOf(bolt), 0u) << "the order ran on past the missing names";
}

// A restack asked before the gun is built: with no barrel, no stock and no muzzle the post-rules
// change nothing and nothing breaks; the muzzle's label, once it is there, takes the default.
TEST_P(G28Line, RestackBeforeTheFirstBuildPassesOverTheMissingParts) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const char* category : {"barrel", "stock", "muzzle"})
        h.utools.removeLayoutParts(category, std::nullopt);
    ASSERT_FALSE(h.parts.has("barrel") || h.parts.has("stock") || h.parts.has("stock_butt"));
    const bool muzzleLabel = h.partsInfo.count("muzzle") > 0;
    h.partsInfo.erase("muzzle");
    g.module().globalLayerClean();
    EXPECT_EQ(h.partsInfo.count("muzzle"), 0u) << "no label made up";
    if (!muzzleLabel) return;
    h.partsInfo["muzzle"] = host::PartInfo{};
    h.partsInfo["muzzle"].custom_offset_x = 999;
    g.module().globalLayerClean();
    const double want = GetParam() == "hk417" ? 20 : 999;  // no barrel: the default; g28: no rule
    EXPECT_EQ(h.partsInfo["muzzle"].custom_offset_x, want);
}

// stock02 fitted with a stock the builder gave no butt: the rule that sends the butt back finds
// none and the restack goes on; the stock body is still there.
TEST_P(G28Line, Stock02WithoutAButtRestacksWithoutIt) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_TRUE(g.item(std::string("stock02"))) << "the catalogue lists stock02";
    host::StockParams p;
    p.gun_id = g.id();
    p.category = "stock";
    p.parts_id = "stock02";
    p.type = "telescopic";
    p.x = g.cx() + 290;
    p.y = g.cy() - 50;
    p.stock_sprite_width = 200;
    p.stock_sprite_height = 60;
    h.utools.removeLayoutParts("stock", std::nullopt);
    h.parts.setOwner("stock");
    h.actions.stock.createParts(p);
    h.parts.setOwner("");
    ASSERT_TRUE(h.parts.has("stock"));
    ASSERT_FALSE(h.parts.has("stock_butt"));
    g.module().globalLayerClean();
    EXPECT_TRUE(h.parts.has("stock"));
    EXPECT_NE(g.part("stock")->parent(), nullptr);
}

// The stored magazine in the gun sets the capacity and the rounds shown: one whose part the
// catalogue has no record of holds nothing (capacity 0, no round drawn), one stored with more
// rounds than its part holds shows only as many as it holds; the store keeps what it holds.
TEST_P(G28Line, StoredMagazineGivesCapacityAndClampsItsRounds) {
    struct Case {
        const char* what;
        const char* parts_id;
        int stored, capacity, shown;
    };
    const Case cases[] = {
        {"a part without an item record", "magazine99", 20, 0, 0},
        {"more rounds than it holds", "magazine02", 25, 10, 10},
        {"fewer rounds than it holds", "magazine01", 12, 20, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gun_test::StoredMagazineGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        const host::ItemRecord* item = g.item(std::string(c.parts_id));
        ASSERT_EQ(item != nullptr, c.capacity > 0);
        if (item) {
            ASSERT_EQ(item->max_magazine_num, std::optional<int>(c.capacity));
        }
        const int64_t magId = g.store().addMagazine(g.id(), std::string(c.parts_id), c.stored);
        g.store().setMagazineInGun(g.id(), magId);
        g.module().createGunLayout(g.id());
        auto& h = g.host();
        ASSERT_TRUE(g.part("magazine"));
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), c.capacity);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(-1), c.shown);
        EXPECT_EQ(h.parts.list("magazine_ammo").size(), size_t(c.capacity));
        if (c.capacity > 0) continue;
        int kept = -1;
        for (const auto& m : g.store().magazines(g.id()))
            if (m.mag_id == magId) kept = m.num;
        EXPECT_EQ(kept, c.stored) << "the stored rounds were lost";
    }
}

// The selector rebuilt at a given angle is in the position drawn there: its number, its shots
// and safe follow the lever, on both guns.
TEST_P(G28Line, SelectorRebuiltAtAnAngleIsInThePositionDrawn) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    struct Case {
        double rotation;
        int no, fireNum;
        bool safe;
    };
    std::vector<Case> cases = {{-90, 1, 0, true}, {0, 2, 1, false}};
    if (GetParam() == "hk417") cases.push_back({90, 3, 999, false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        g.rebuild("selector", [&](host::Request& r) { r.rotation = c.rotation; });
        ASSERT_TRUE(g.part("selector"));
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.rotation);
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), c.no);
        EXPECT_EQ(h.gunStatus.get("selectedFireNum").integer(), c.fireNum);
        EXPECT_EQ(h.gunStatus.get("isSafety").isTrue(), c.safe);
    }
}

}  // namespace

}  // namespace host_g28_line_test
