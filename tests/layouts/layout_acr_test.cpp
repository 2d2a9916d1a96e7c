// acr: the hand guard moved by its item with its rails, the barrel group's marker whatever barrel
// is fitted, the catch narrowing while it is pushed, and the drawing order of the receivers and
// of the stock's pieces with their colour-pattern layers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_acr_test {

namespace {

using gun_test::BuiltGun;

constexpr const char* kGun = "acr";

// The hand guard and its layers move by each offset its item gives; its two rail strings stay as
// they are, measured from wherever it stands. The upper receiver carries one rail.
TEST(Acr, HandguardMovesByItsItemWithItsRails) {
    struct Case {
        const char* parts_id;  // nullptr: the default hand guard
        double dx, dy;
    };
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    const host::Strings rails = {"left,-83,83,-6", "bottom,-137,70,33"};
    for (const Case& c :
         {Case{"handguard02", -132, -52}, {"handguard03", -132, -50}, {nullptr, -112, -52}}) {
        SCOPED_TRACE(c.parts_id ? c.parts_id : "default");
        g.rebuild("handguard", [&](host::Request& r) {
            r.parts_id = c.parts_id ? std::optional<std::string>(c.parts_id) : std::nullopt;
            r.pattern_id = "01";
            r.is_changeable = true;
            r.is_replace = true;
        });
        const engine::DisplayObject* handguard = g.part("handguard");
        gun_test::expectAt(handguard, g, {c.dx, c.dy});
        EXPECT_EQ(handguard->anchorX, 0.5);
        EXPECT_EQ(handguard->anchorY, 0.5);
        ASSERT_TRUE(g.record("handguard")->rails);
        EXPECT_EQ(*g.record("handguard")->rails, rails);
        if (const engine::DisplayObject* layer = g.part("handguard_layer1")) {
            EXPECT_EQ(layer->x, handguard->x);
            EXPECT_EQ(layer->y, handguard->y);
        }
    }
    EXPECT_EQ(*g.record("receiverupper")->rails, host::Strings{"top,-270,246,-38"});
}

// The barrel hangs by its rear end 65 right of the centre; its marker stays 10 right of the
// centre, 55 ahead of that end, whichever barrel is fitted.
TEST(Acr, BarrelMarkerStaysAtTheBreech) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    for (const char* barrel : {"barrel02", "barrel03", "barrel04"}) {
        SCOPED_TRACE(barrel);
        g.host().custom.fit("barrel", std::string(barrel));
        g.host().custom.fit("muzzle", std::nullopt);
        const engine::DisplayObject* b = g.part("barrel");
        const engine::DisplayObject* marker = g.part("barrel_center");
        ASSERT_TRUE(b && marker);
        EXPECT_EQ(gun_test::inLayer(*b, g.host().gunMain.get()).x - g.cx(), 65);
        engine::Point m = gun_test::inLayer(*marker, g.host().gunMain.get());
        EXPECT_NEAR(m.x - g.cx(), 10, 1e-9);
        EXPECT_NEAR(m.y - g.cy(), -66, 1e-9);
    }
}

// Pushed in, the catch hung by its left edge narrows to 0.99 of its width and lets the magazine
// go; let go, it is back at its own size.
TEST(Acr, CatchNarrowsWhilePushed) {
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* c = g.part("magazinecatch");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->anchorX, 0);
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    g.down(0, "magazinecatch");
    EXPECT_DOUBLE_EQ(c->xScale, 0.99);
    EXPECT_DOUBLE_EQ(c->yScale, 1);
    g.up(0);
    g.wait(1500);
    EXPECT_DOUBLE_EQ(c->xScale, 1);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
}

// The lower receiver covers the upper, the hand guard both; of the stock's pieces the butt lies
// over the body and the cheek piece over the butt, each with its colour-pattern layers right
// over it.
TEST(Acr, ReceiversAndStockPiecesLieInOrder) {
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    g.rebuild("stock", [](host::Request& r) {
        r.parts_id = "stock02";
        r.pattern_id = "01";
        r.is_changeable = true;
        r.is_replace = true;
    });
    auto& h = g.host();
    auto at = [&](const std::string& name) {
        const engine::DisplayObject* o = g.part(name);
        return o && o->parent() ? o->parent()->indexOf(o) : -1;
    };
    EXPECT_LT(at("receiverupper"), at("receiverlower"));
    EXPECT_LT(at("receiverlower"), at("handguard"));
    ASSERT_FALSE(h.utools.getLayoutsPatterns(true, "01", "stock02").empty());
    std::vector<std::string> rising;
    for (const char* piece : {"stock", "stock_butt", "stock_cheek"}) {
        rising.push_back(piece);
        rising.push_back(std::string(piece) + "_layer1");
    }
    for (size_t i = 0; i + 1 < rising.size(); ++i) {
        SCOPED_TRACE(rising[i] + " under " + rising[i + 1]);
        ASSERT_NE(g.part(rising[i]), nullptr);
        ASSERT_NE(g.part(rising[i + 1]), nullptr);
        EXPECT_EQ(g.part(rising[i])->parent(), g.part(rising[i + 1])->parent());
        EXPECT_LT(at(rising[i]), at(rising[i + 1]));
    }
}

}  // namespace

}  // namespace layout_acr_test
