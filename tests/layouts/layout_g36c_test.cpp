// g36c, the template of the g36 pattern: the magazine's column, its capacities and the order of
// its rounds, its path; the stock rule with the pieces sent to the back (also of a stock that
// built no butt); the hand guard's label kept in one place whatever its item offsets; the
// mounter that no item offset moves; the muzzle on the fitted barrel; the swing handle riding the
// bolt; the cocker's shadow twin standing with the cocker group at rest and with the bolt drawn;
// the slot margins.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "tests/cocker_shadow.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/muzzle_on_barrel.hpp"

namespace layout_g36c_test {

namespace {

using gun_test::BuiltGun;

constexpr const char* kGun = "g36c";

int indexIn(BuiltGun& g, const std::string& name) {
    const auto* o = g.part(name);
    return o && o->parent() ? o->parent()->indexOf(o) : -1;
}

using column_test::placesFromCentre;

// The worked column of the 30-round magazine: the boost falls from 2.6 by 0.8 a round down to
// 1 at round 7; from round 8 the first bend adds to each step, from 18 the second.
TEST(G36cMagazine, ColumnOfTheThirtyRoundMagazine) {
    gun_test::StoredMagazineGun g(kGun);
    ASSERT_TRUE(g.loaded());
    g.fit("magazine01");
    const auto places = placesFromCentre(g);
    ASSERT_EQ(places.size(), 30u);
    column_test::expectPlaces(places,
                              {{1, -65, -54, 0},
                               {2, -65.78, -41, 0},
                               {3, -66.404, -30.6, 0},
                               {4, -66.9032, -22.28, 0},
                               {5, -67.30256, -15.624, 0},
                               {6, -67.622048, -10.2992, 0},
                               {7, -67.922048, -5.2992, 0},
                               {8, -68.772048, 0.3008, 1.3},
                               {9, -69.622048, 5.9008, 2.6},
                               {17, -76.422048, 50.7008, 13},
                               {18, -77.722048, 56.3008, 13.35},
                               {19, -79.022048, 61.9008, 13.7}},
                              1e-9);
    column_test::expectSteps(places, {{8, 17, -0.85, 5.6, 1.3}, {18, 30, -1.3, 5.6, 0.35}});
}

// Capacities 0, 1 and 5: no round image and no place with none; one at the first place with
// one; with five the group holds, back to front, rounds 2, 4, 1, 3, 5 and then the magazine.
TEST(G36cMagazine, CapacitiesAndTheOrderOfTheRounds) {
    struct Case {
        std::optional<std::string> magazine;  // nullopt: the store holds none
        size_t rounds;
        std::vector<int> backToFront;  // round numbers; 0 is the magazine image
    };
    const Case cases[] = {
        {std::nullopt, 0, {0}},
        {"magazine04", 1, {1, 0}},
        {"magazine03", 5, {2, 4, 1, 3, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.magazine.value_or("none"));
        gun_test::StoredMagazineGun g(kGun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        if (c.magazine)
            g.fit(*c.magazine);
        else
            g.module().createGunLayout(kGun);
        const auto rounds = h.parts.list("magazine_ammo");
        ASSERT_EQ(rounds.size(), c.rounds);
        EXPECT_EQ(size_t(h.gunStatus.get("maxMagazineNum").integer()), c.rounds);
        if (c.rounds == 1) {
            const auto places = placesFromCentre(g);
            ASSERT_EQ(places.size(), 1u);
            column_test::expectPlaces(places, {{1, -65, -54, 0}});
        }
        std::vector<const engine::DisplayObject*> expected;
        for (int n : c.backToFront)
            expected.push_back(n == 0 ? g.part("magazine") : rounds[size_t(n - 1)].get());
        int last = -1;
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(c.backToFront[i]);
            ASSERT_NE(expected[i], nullptr);
            ASSERT_EQ(expected[i]->parent(), h.magazineGroup.get());
            const int at = h.magazineGroup->indexOf(expected[i]);
            EXPECT_GT(at, last);
            last = at;
        }
    }
}

// Straight down 600 from where it sits, slowing over its first 30, never turning.
TEST(G36cMagazine, PathStraightDown) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    gun_test::expectAt(g.part("magazine"), g, {-154, -73});
    const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->start_x - g.cx(), -154, 1e-9);
    EXPECT_NEAR(path->start_y - g.cy(), -73, 1e-9);
    EXPECT_NEAR(path->slow_x - g.cx(), -154, 1e-9);
    EXPECT_NEAR(path->slow_y - g.cy(), -43, 1e-9);
    EXPECT_NEAR(path->end_x - g.cx(), -154, 1e-9);
    EXPECT_NEAR(path->end_y - g.cy(), 527, 1e-9);
    EXPECT_EQ(path->start_degree, 0);
    EXPECT_EQ(path->slow_degree, 0);
    EXPECT_EQ(path->end_degree, 0);
    EXPECT_FALSE(path->medium_x);
}

// ---- the drawing order ----

// Back to front in the gun's main layer: the magazine, the bolt, the cocker group, the barrel
// group, the lockwork, the receivers, the grip, lever, mounter and hand guard, the slots, the
// handle and the fire point; the rounds and the stock behind the magazine. A second restack
// changes nothing.
TEST(G36cOrder, MainLayerBackToFront) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory04"));
    ASSERT_TRUE(h.parts.has("accessory1"));
    const std::vector<const engine::DisplayObject*> order = {
        h.parts.list("insert_ammo").back().get(),
        g.part("stock"),
        h.magazineGroup.get(),
        g.part("bolt"),
        h.removeAmmoGroup.back().get(),
        h.cockerGroup.get(),
        h.barrelGroup.get(),
        g.part("hammer"),
        h.triggerGroup.get(),
        g.part("magazinecatch"),
        g.part("boltstop"),
        g.part("receiverlower"),
        g.part("receiverupper"),
        g.part("grip"),
        g.part("selector"),
        g.part("mounter"),
        g.part("handguard"),
        h.mountGroup[1].get(),
        g.part("cockhandle"),
        g.part("firepoint")};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        int last = -1;
        for (size_t i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(order[i], nullptr);
            ASSERT_EQ(order[i]->parent(), h.gunMain.get());
            const int at = h.gunMain->indexOf(order[i]);
            EXPECT_GT(at, last);
            last = at;
        }
        g.module().globalLayerClean();
    }
}

// ---- the stock rule ----

const char* const kStockBackOrder[] = {
    "stock_butt", "stock_butt_layer1", "stock_butt_layer2", "stock_butt_layer3",
    "stock",      "stock_layer1",      "stock_layer2",      "stock_layer3"};

// The label stands 500 right of the stock, 130 with "stock02" or "stock03" or a variant of
// either. The "stock03" kind goes to the very back of its group (behind the magazine and the
// bolt), butt first; every other stock stays over the rounds and behind the magazine. A restack
// after another part changes neither.
TEST(G36cStock, LabelAndOrderByTheFittedStock) {
    struct Case {
        std::optional<std::string> stock;
        double label;
        bool atBack;
    };
    const Case cases[] = {{std::nullopt, 500, false}, {"stock02", 130, false},
                          {"stock04", 130, false},    {"stock03", 130, true},
                          {"stock05", 130, true},     {"stock06", 500, false},
                          {"stock99", 500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock.value_or("default"));
        BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        if (!c.stock || g.item(c.stock))
            h.custom.fit("stock", c.stock);
        else
            g.rebuild("stock", [&](host::Request& r) {
                r.parts_id = c.stock;
                r.is_replace = true;
            });
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            ASSERT_NE(g.part("stock"), nullptr);
            EXPECT_EQ(h.partsInfo.at("stock").custom_offset_x, c.label);
            if (c.atBack) {
                int expected = 0;
                for (const char* name : kStockBackOrder)
                    if (g.part(name)) {
                        EXPECT_EQ(indexIn(g, name), expected++) << name;
                    }
            } else {
                EXPECT_GT(indexIn(g, "stock"), 0);
            }
            // In gunMain the magazine stands over the stock either way.
            if (g.part("stock")->parent() == h.gunMain.get()) {
                EXPECT_LT(indexIn(g, "stock"), h.gunMain->indexOf(h.magazineGroup.get()));
            }
            h.custom.fit("barrel", std::string("barrel02"));
        }
    }
}

// A stock of the "stock03" kind that built no butt: what is there goes back, what is absent is
// passed over.
TEST(G36cStock, AStockWithoutAButtStillGoesBack) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("stock", std::string("stock03"));
    h.parts.put("stock_butt", nullptr);
    h.parts.put("stock_butt_shadow", nullptr);
    ASSERT_EQ(g.part("stock_butt"), nullptr);
    g.module().globalLayerClean();
    EXPECT_EQ(indexIn(g, "stock"), 0);
    if (g.part("stock_layer1")) {
        EXPECT_EQ(indexIn(g, "stock_layer1"), 1);
    }
    EXPECT_EQ(h.partsInfo.at("stock").custom_offset_x, 130);
}

// ---- the furniture ----

// Whatever offsets the fitted hand guard gives, its label stands at (-292, -50): the guard moves
// by them, the label's offsets come back by them, and the rails stay as they are.
TEST(G36cHandguard, LabelStaysWhateverTheItemOffsets) {
    struct Case {
        std::optional<std::string> handguard;
        double ox, oy;
    };
    const Case cases[] = {{std::nullopt, 0, 0},
                          {"handguard02", -40, 0},
                          {"handguard03", -6, 4},
                          {"handguard04", -6, 4}};
    const host::Strings rails{"left,-260,-140,-8", "bottom,-255,-140,40"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handguard.value_or("default"));
        BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        h.custom.fit("handguard", c.handguard);
        engine::DisplayObject* guard = g.part("handguard");
        gun_test::expectAt(guard, g, {-142 + c.ox, -60 + c.oy});
        const host::PartInfo& info = h.partsInfo.at("handguard");
        EXPECT_NEAR(guard->x - g.cx() + info.custom_offset_x, -292, 1e-9);
        EXPECT_NEAR(guard->y - g.cy() + info.custom_offset_y, -50, 1e-9);
        EXPECT_EQ(g.record("handguard")->default_rails, std::optional<host::Strings>(rails));
        if (auto* layer = g.part("handguard_layer1")) {
            EXPECT_EQ(layer->x, guard->x);
            EXPECT_EQ(layer->y, guard->y);
        }
    }
}

// The default barrel and "barrel02" are threaded, "barrel03" and its variant "barrel04" not: a
// screw-on device gives way to the default muzzle there, which its offset does not move; the
// clamp-on device fits anywhere, moved by its own offset. Every muzzle hangs at the barrel's
// front end, 69 above the centre, however long the barrel.
TEST(G36cFurniture, MuzzleStandsOnTheFittedBarrel) {
    gun_test::expectMuzzleOnFittedBarrel(
        kGun, {
                  {{{"muzzle", "muzzle03"}}, "muzzle03", -4, -69},
                  {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}}, "muzzle02", 0, -69},
                  {{{"barrel", "barrel03"}, {"muzzle", "muzzle03"}}, nullptr, 0, -69},
                  {{{"barrel", "barrel04"}, {"muzzle", "muzzle02"}}, nullptr, 0, -69},
                  {{{"barrel", "barrel03"}, {"muzzle", "muzzle04"}}, "muzzle04", -6, -69},
              });
}

// The mounter takes no item offset: one whose item gives offsetX 10 stands where the default
// does, hung by its lower middle; the lower receiver moves by its item's offsets and keeps its
// label's.
TEST(G36cFurniture, MounterStaysLowerReceiverMoves) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_EQ(g.item(std::string("mounter02"))->offsetX, std::optional<double>(10));
    h.custom.fit("mounter", std::string("mounter02"));
    gun_test::expectAt(g.part("mounter"), g, {-82, -120});
    EXPECT_EQ(g.part("mounter")->anchorY, 1);
    h.custom.fit("receiverlower", std::string("receiverlower02"));
    gun_test::expectAt(g.part("receiverlower"), g, {82, 37});
    EXPECT_EQ(h.partsInfo.at("receiverlower").custom_offset_x, 0);
    EXPECT_EQ(h.partsInfo.at("receiverlower").custom_offset_y, -20);
}

// ---- the action ----

// The handle stands 103 ahead of and 23 above the bolt and rides it; drawn all the way back it
// shows its last frame, and let go it comes home on frame 1 with the bolt.
TEST(G36cAction, SwingHandleRidesTheBolt) {
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* bolt = g.part("bolt");
    auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
    ASSERT_TRUE(bolt && handle);
    EXPECT_EQ(handle->x - bolt->x, -103);
    EXPECT_EQ(handle->y - bolt->y, -23);
    EXPECT_EQ(g.h().parts.get("cockhandle")->parent(), g.h().gunMain.get());
    const double home = bolt->x;
    g.down(0, "cockhandle");
    g.move(0, 160, 0);
    EXPECT_NEAR(bolt->x - home, 130, 1e-6);
    EXPECT_EQ(handle->x - bolt->x, -103);
    EXPECT_EQ(handle->frame(), 5);
    g.up(0);
    g.wait(500);
    EXPECT_EQ(bolt->x, home);
    EXPECT_EQ(handle->x - bolt->x, -103);
    EXPECT_EQ(handle->frame(), 1);
}

// The cocker's shadow twin takes the cocker group's anchors and place, and the cocker's shadow
// lies under the cocker, at rest and with the bolt drawn.
TEST(G36cAction, CockerShadowStandsWithTheCocker) {
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    gun_test::expectCockerShadowWithTheCocker(g);
}

// ---- the slots ----

// The margins split a slot's bounds at its anchor point.
TEST(G36cSlots, MarginsAtTheAnchor) {
    const layouts::Margins m = layouts::marginsOf(120, 40, 0.25, 1);
    EXPECT_EQ(m.left, 30);
    EXPECT_EQ(m.right, 90);
    EXPECT_EQ(m.top, 40);
    EXPECT_EQ(m.bottom, 0);
}

// The hand guard carries the accessories: a light on its left rail, 8 above the guard's middle;
// a sight that only faces up finds no rail up there and clamps onto the guard's top edge.
TEST(G36cSlots, AccessoriesOnTheHandguard) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    engine::DisplayObject* guard = g.part("handguard");
    h.custom.fitAccessory(1, std::string("accessory03"));
    ASSERT_TRUE(h.parts.has("accessory1"));
    EXPECT_EQ(h.mountGroup[1]->parent(), h.gunMain.get());
    EXPECT_NEAR(h.mountGroup[1]->y, guard->y - 8, 1e-9);
    EXPECT_LE(h.mountGroup[1]->x, guard->x);
    h.custom.fitAccessory(2, std::string("accessory01"));
    ASSERT_TRUE(h.parts.has("accessory2"));
    EXPECT_NEAR(h.mountGroup[2]->y, guard->boundsIn(h.gunMain.get()).yMin, 1e-9);
}

}  // namespace

}  // namespace layout_g36c_test
