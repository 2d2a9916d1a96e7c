// cz805: the selector that starts on full whatever the user left it on, with its burst of two;
// the parts the item offsets move (each offset alone, or both only with an x offset); the inner
// receiver hung from the upper receiver; the grip that takes no hand; the hand guard without
// colour patterns; the magazine column's bends; the cases and grenade round; the catch and bolt
// late in the order; and the records the user reads for the gun's own categories.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "layouts/guns/cz805.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_cz805_test {

namespace {

using gun_test::BuiltGun;
using gun_test::Offset;

class Cz805Built : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    int indexIn(const engine::DisplayObject* o) {
        return o && o->parent() ? o->parent()->indexOf(o) : -1;
    }
    int indexOf(const std::string& name) { return indexIn(g.part(name)); }
    BuiltGun g{"cz805"};
};

// ---- selector ----

TEST_F(Cz805Built, SelectorStartsOnFullWithABurstOfTwoBelowIt) {
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 4);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 4);
    ASSERT_NE(g.part("selector"), nullptr);
    EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 66);
    const auto* s = g.mech<host::Selector>("selector");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->is_burst_continue);
    struct Position {
        double degree;
        bool safe;
        int fireNum;
        std::optional<std::string> mode;
        bool moveBoth;
    };
    const Position want[] = {{0, true, 0, std::nullopt, false},
                             {22, false, 1, "single", true},
                             {44, false, 2, "burst", true},
                             {66, false, 999, "full", false}};
    ASSERT_EQ(s->positions.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE("position " + std::to_string(i + 1));
        const host::SelectorPosition& p = s->positions[i];
        EXPECT_DOUBLE_EQ(p.degree, want[i].degree);
        EXPECT_EQ(p.is_safety, want[i].safe);
        EXPECT_EQ(p.fire_num, want[i].fireNum);
        EXPECT_EQ(p.mode, want[i].mode);
        EXPECT_EQ(p.move_both, want[i].moveBoth);
    }
}

// Replacing the selector puts it back on full whatever position the user chose; a rotation in
// the request turns the lever, and the status follows the position it is drawn on.
TEST_F(Cz805Built, ReplacedSelectorIsBackOnFull) {
    auto& h = g.host();
    struct Case {
        std::optional<double> rotation;
        double drawn;
        int position;
    };
    for (const Case& c : {Case{std::nullopt, 66, 4}, Case{22.0, 22, 2}}) {
        SCOPED_TRACE(c.rotation ? "turned by the request" : "no rotation");
        h.setGunStatus("selectedNo", 3);
        g.rebuild("selector", [&](host::Request& r) {
            r.is_replace = true;
            r.rotation = c.rotation;
        });
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), c.position);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), c.position);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.drawn);
    }
}

// ---- item offsets ----

// The magazine well moves by its item only where the item gives an x offset (a missing y then
// counts 0); the lower rail, hand guard and grip take each offset on its own.
TEST_F(Cz805Built, ItemOffsetsMoveThePartsByTheirRule) {
    struct Case {
        const char* category;
        std::optional<double> offsetX, offsetY;
        Offset want;
    };
    const Case cases[] = {
        {"cover", std::nullopt, std::nullopt, {-2, -14}},
        {"cover", 10.0, std::nullopt, {8, -14}},
        {"cover", std::nullopt, 10.0, {-2, -14}},
        {"cover", 10.0, 4.0, {8, -10}},
        {"lowerrail", 5.0, -3.0, {-180, -80}},
        {"lowerrail", std::nullopt, -3.0, {-185, -80}},
        {"handguard", 6.0, std::nullopt, {6, 0}},
        {"handguard", std::nullopt, -4.0, {0, -4}},
        {"grip", -5.0, 3.0, {205, 18}},
        {"grip", std::nullopt, 3.0, {210, 18}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = std::string(c.category) + "9" + std::to_string(n++);
        SCOPED_TRACE(id);
        host::ItemRecord item;
        item.parts_id = id;
        item.category = c.category;
        item.name_jp = item.name_en = id;
        item.offsetX = c.offsetX;
        item.offsetY = c.offsetY;
        g.addItem(item);
        g.rebuild(c.category, [&](host::Request& r) {
            r.parts_id = id;
            r.is_replace = true;
        });
        gun_test::expectAt(g.part(c.category), g, c.want);
    }
}

// The catalogue's own magazine wells: "cover02" gives x alone, its variant both.
TEST_F(Cz805Built, CatalogueMagazineWellsStandByTheirOffsets) {
    struct Case {
        const char* id;
        Offset want;
    };
    for (const Case& c : {Case{"cover02", {8, -14}}, Case{"cover03", {4, -10}}}) {
        SCOPED_TRACE(c.id);
        g.host().custom.fit("cover", std::string(c.id));
        gun_test::expectAt(g.part("cover"), g, c.want);
    }
}

// ---- the body ----

// Hung from the upper receiver, which stands where it does whatever is fitted.
TEST_F(Cz805Built, InnerReceiverStandsUnderTheUpperReceiver) {
    for (std::optional<std::string> upper :
         {std::optional<std::string>{}, std::optional<std::string>{"receiverupper02"}}) {
        SCOPED_TRACE(upper.value_or("default"));
        g.host().custom.fit("receiverupper", upper);
        g.rebuild("receiverinner", [](host::Request& r) { r.is_replace = true; });
        gun_test::expectAt(g.part("receiverupper"), g, {-23, -87});
        gun_test::expectAt(g.part("receiverinner"), g, {-129, -77});
        EXPECT_FALSE(g.host().partsInfo.count("receiverinner"));
        EXPECT_EQ(g.part("receiverinner_shadow"), nullptr);
    }
}

// The grip is an image nothing works: no touch, no role name, no shadow.
TEST_F(Cz805Built, GripTakesNoHand) {
    const engine::DisplayObject* grip = g.part("grip");
    ASSERT_NE(grip, nullptr);
    EXPECT_FALSE(grip->onTouch);
    ASSERT_NE(g.record("grip"), nullptr);
    EXPECT_FALSE(g.record("grip")->id);
    EXPECT_EQ(g.part("grip_shadow"), nullptr);
    EXPECT_DOUBLE_EQ(grip->anchorX, 0);
    EXPECT_DOUBLE_EQ(grip->anchorY, 0);
}

// Given a pattern, the magazine well and the grip build their hidden layers; the hand guard,
// given the same, builds none.
TEST_F(Cz805Built, HandGuardTakesNoColourPatterns) {
    struct Case {
        const char* category;
        bool layered;
    };
    for (const Case& c : {Case{"cover", true}, Case{"grip", true}, Case{"handguard", false}}) {
        SCOPED_TRACE(c.category);
        host::ItemRecord item;
        item.parts_id = std::string(c.category) + "80";
        item.category = c.category;
        item.name_jp = item.name_en = item.parts_id;
        item.patterns = {"01", "02"};
        g.addItem(item);
        g.rebuild(c.category, [&](host::Request& r) {
            r.parts_id = item.parts_id;
            r.pattern_id = "01";
            r.is_changeable = true;
            r.is_replace = true;
        });
        const engine::DisplayObject* layer = g.part(std::string(c.category) + "_layer1");
        EXPECT_EQ(layer != nullptr, c.layered);
        if (layer) {
            EXPECT_FALSE(layer->isVisible);
        }
    }
}

// Each rail lies on its part: side, from, to and offset from the part's place.
TEST_F(Cz805Built, RailsOfTheThreeCarriers) {
    struct Case {
        const char* part;
        const char* rail;
    };
    for (const Case& c :
         {Case{"receiverupper", "top,-288,285,-44"}, Case{"siderail", "left,-295,-119,-5"},
          Case{"lowerrail", "bottom,-126,100,37"}}) {
        SCOPED_TRACE(c.part);
        const host::PartRecord* r = g.record(c.part);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->rails);
        EXPECT_EQ(*r->rails, host::Strings{c.rail});
        EXPECT_EQ(r->default_rails, *r->rails);
    }
}

// The names and label places the user reads for the gun's own categories and the ones it draws
// otherwise; the lower rail is named as what it is, not as the hand guard.
TEST_F(Cz805Built, RecordsOfTheGunsOwnCategories) {
    struct Case {
        const char* key;
        const char* jp;
        const char* en;
        double customX, customY;
        bool custom;
    };
    const Case cases[] = {
        {"gasport", "ガスブロック", "Gasblock", 0, -40, false},
        {"handguard", "ハンドガード", "Handguard", 0, 0, false},
        {"lowerrail", "ロワーレイル", "Lower rail", 80, 102, false},
        {"siderail", "サイドレイル", "Side rail", -30, 0, true},
        {"cover", "マグウェル", "Magwell", 0, 0, true},
        {"swivel", "スイベル", "Swivel", 0, 0, false},
        {"grip", "グリップ", "Grip", 50, 50, false},
        {"cockhandle", "チャージングハンドル", "Charging handle", 0, -30, true},
        {"receiverupper", "アッパーレシーバー", "Upper receiver", 150, 0, true},
        {"receiverlower", "ロワーレシーバー", "Lower receiver", 40, -5, true},
        {"boltstop", "ボルトストップ", "Bolt stop", -10, 0, false},
        {"stock", "バットストック", "Butt stock", 400, -70, true},
        {"muzzle", "マズル", "Muzzle", -50, -40, true},
        {"magazine", "マガジン & ポーチ", "Magazine & Pouch", 40, 180, true},
    };
    auto& info = g.host().partsInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(info.count(c.key));
        const host::PartInfo& i = info[c.key];
        EXPECT_EQ(i.name_jp, c.jp);
        EXPECT_EQ(i.name_en, c.en);
        EXPECT_DOUBLE_EQ(i.custom_offset_x, c.customX);
        EXPECT_DOUBLE_EQ(i.custom_offset_y, c.customY);
        EXPECT_EQ(i.is_custom, c.custom);
        EXPECT_EQ(i.category, c.key);
    }
    // Hints only where the part is shown working.
    EXPECT_DOUBLE_EQ(info["magazinecatch"].hint_offset_x, 30);
    EXPECT_DOUBLE_EQ(info["magazinecatch"].hint_offset_y, -4);
    EXPECT_DOUBLE_EQ(info["trigger"].hint_offset_x, -20);
    EXPECT_DOUBLE_EQ(info["trigger"].hint_offset_y, 20);
}

// ---- action and controls ----

// The handle is fixed 87 ahead of the bolt and 17 above it; the bolt stop is pressed in and
// shows its state by frame; the catch turns down about its left edge to let go at 5 degrees.
TEST_F(Cz805Built, HandleStopAndCatchAsTheyWork) {
    const engine::DisplayObject* bolt = g.part("bolt");
    const engine::DisplayObject* handle = g.part("cockhandle");
    ASSERT_TRUE(bolt && handle);
    gun_test::expectAt(bolt, g, {-14, -90});
    EXPECT_DOUBLE_EQ(handle->x - bolt->x, -87);
    EXPECT_DOUBLE_EQ(handle->y - bolt->y, -17);
    EXPECT_EQ(g.record("cockhandle")->type, "fixed");

    auto* stop = dynamic_cast<engine::Sprite*>(g.part("boltstop"));
    ASSERT_NE(stop, nullptr) << "the bolt stop is a sprite";
    EXPECT_EQ(stop->frame(), 1);
    EXPECT_EQ(g.record("boltstop")->type, "push");
    const auto* s = g.mech<host::BoltStop>("boltstop");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->is_sprite);
    EXPECT_EQ(s->start_sprite_num, 1);
    EXPECT_EQ(s->end_sprite_num, 2);
    gun_test::expectAt(stop, g, {51, -44});

    const engine::DisplayObject* c = g.part("magazinecatch");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(g.record("magazinecatch")->type, "rotatedown");
    EXPECT_DOUBLE_EQ(c->anchorX, 0);
    EXPECT_DOUBLE_EQ(c->anchorY, 0.25);
    const auto* m = g.mech<host::MagazineCatch>("magazinecatch");
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->start_degree, 0);
    EXPECT_DOUBLE_EQ(m->release_degree, 5);
    EXPECT_DOUBLE_EQ(m->end_degree, 6);
    EXPECT_EQ(g.part("magazinecatch_shadow"), nullptr);
}

// ---- magazine ----

// Seven plain steps after the stagger, twelve that bend and turn 1.2 degrees each, then the
// second bend's; the last unturned round is the 13th.
TEST_F(Cz805Built, ColumnBendsFromTheFourteenthAndTwentySixthRounds) {
    const auto places = layouts::columnPlaces(layouts::cz805().magazine.column, 30);
    ASSERT_EQ(places.size(), 30u);
    column_test::expectSteps(
        places, {{7, 13, -0.3, 5, 0}, {14, 25, -1.05, 5.6, 1.2}, {26, 30, -2, 5.6, 0.5}});
    EXPECT_NEAR(places[12].rotation, 0, 1e-9);
    EXPECT_NEAR(places[13].rotation, 1.2, 1e-9);
    EXPECT_NEAR(places[24].rotation, 14.4, 1e-9);
    EXPECT_NEAR(places[25].rotation, 14.9, 1e-9);
}

// The built gun's places are those rounds from the centre, and the magazine slows 30 below
// where it starts on its way out.
TEST_F(Cz805Built, MagazinePlacesAndPath) {
    auto& h = g.host();
    ASSERT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 30);
    ASSERT_GE(h.magazineAmmoPlace.size(), 30u);
    struct Want {
        int n;
        double dx, dy;
    };
    for (const Want& w :
         {Want{1, 0, -52}, Want{2, -0.78, -39}, Want{3, -1.404, -28.6}, Want{4, -1.9032, -20.28}}) {
        SCOPED_TRACE(w.n);
        EXPECT_NEAR(h.magazineAmmoPlace[size_t(w.n - 1)].x - g.cx(), w.dx, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[size_t(w.n - 1)].y - g.cy(), w.dy, 1e-9);
    }
    const auto* path = host::findRecord(h.magazineGroup.get())->as<host::MagazinePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_DOUBLE_EQ(path->slow_y, path->start_y + 30);
    EXPECT_DOUBLE_EQ(path->slow_y, g.cy() - 37);
    EXPECT_DOUBLE_EQ(path->end_y, path->start_y + 600);
}

// ---- cartridges ----

// Thrown cases start at their own size, half seen-through, and shrink to 0.7; the grenade round
// waits in front of the gun.
TEST_F(Cz805Built, CasesStartAtTheirSizeAndTheGrenadeRoundWaitsInFront) {
    auto& h = g.host();
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i) {
        SCOPED_TRACE("case group " + std::to_string(i));
        const auto& group = *h.extractAmmoGroup[size_t(i)];
        EXPECT_DOUBLE_EQ(group.xScale, 1);
        EXPECT_DOUBLE_EQ(group.yScale, 1);
        EXPECT_FLOAT_EQ(float(group.alpha), 0.7f);
        const auto* c = host::findRecord(&group)->as<host::Cartridge>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->endXscale, 0.7);
        EXPECT_DOUBLE_EQ(group.x - g.cx(), 0);
        EXPECT_DOUBLE_EQ(group.y - g.cy(), -52);
    }
    ASSERT_TRUE(h.glAmmoGroup);
    EXPECT_EQ(h.glAmmoGroup->parent(), h.gunNear.get());
}

// ---- order ----

// The catch lies over every slot group, the stock's touch areas and the handle, under the fire
// point alone; the bolt lies over the barrel group and the gas block.
TEST_F(Cz805Built, CatchAndBoltLieLateInTheOrder) {
    auto& h = g.host();
    g.host().custom.fitAccessory(1, std::string("accessory01"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "after a second restack" : "built");
        const int c = indexOf("magazinecatch");
        ASSERT_GE(c, 0);
        for (int i = 1; i <= h.init.enableAccessoryNum; ++i)
            EXPECT_GT(c, indexIn(h.mountGroup[size_t(i)].get())) << "slot " << i;
        for (const char* below : {"cockhandle", "stock_touch", "stock_butt_touch", "selector"})
            if (g.part(below)) {
                EXPECT_GT(c, indexOf(below)) << below;
            }
        EXPECT_LT(c, indexOf("firepoint"));
        const int bolt = indexOf("bolt");
        EXPECT_GT(bolt, indexIn(h.barrelGroup.get()));
        EXPECT_GT(bolt, indexOf("gasport"));
        EXPECT_LT(bolt, indexIn(h.cockerGroup.get()));
        g.module().globalLayerClean();
    }
}

}  // namespace

}  // namespace layout_cz805_test
