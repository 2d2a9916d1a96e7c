// The long-barrelled single-action pistol worked through: its single column of rounds, the
// cocking piece built held open (and refitted while held) with its sub image left on the frame,
// the parts that stand on the frame whatever the slide does, the grip and rear sight moved by
// their items, the barrel recoiling straight back with the bolt, and the lever pushed past fire
// letting the held bolt go.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_automag1_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;

bool registered() {
    return layouts::findGun("automag1") != nullptr;
}

}  // namespace

// Every round steps by 1.5 times the base step (9.6, 29, -0.1): a single column never narrows
// its step as a staggered one does.
TEST(Automag1, RoundPlacesStepDownTheSingleColumn) {
    if (!registered()) GTEST_SKIP() << "automag1 is not registered";
    BuiltGun g("automag1");
    ASSERT_TRUE(g.loaded());
    struct Round {
        int no;
        double x, y, rotation;
    };
    const Round want[] = {
        {1, 210, -164, 4}, {2, 224.4, -120.5, 3.85}, {3, 238.8, -77, 3.7}, {7, 296.4, 97, 3.1}};
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_GE(places.size(), 7u);
    for (const Round& r : want) {
        SCOPED_TRACE(r.no);
        const auto& p = places[size_t(r.no - 1)];
        EXPECT_NEAR(p.x, g.cx() + r.x, 1e-9);
        EXPECT_NEAR(p.y, g.cy() + r.y, 1e-9);
        EXPECT_NEAR(p.rotation, r.rotation, 1e-9);
    }
}

// Built held open the cocking piece's group stands back by the stop's 250, and the drawn bolt
// and its touch zone with it; a cocking piece fitted while held open is placed from the closed
// place again, so it is not shifted twice. The sub image and the rear sight stay on the frame.
TEST(Automag1, CockingPieceHeldOpenAndRefitted) {
    if (!registered()) GTEST_SKIP() << "automag1 is not registered";
    struct Case {
        bool held;
        const char* refit;  // the cocking piece fitted after the build, or none
        double groupX;
    };
    const Case cases[] = {
        {false, nullptr, 536},   {true, nullptr, 786},     {true, "cocker02", 786},
        {true, "cocker03", 786}, {false, "cocker02", 536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held ? "held" : "closed") + " " + (c.refit ? c.refit : "-"));
        app::GunSession s;
        ASSERT_TRUE(s.load("automag1", {{"isBoltstopEnabled", host::Value(c.held)}}));
        auto& h = *s.host();
        if (c.refit) h.custom.fit("cocker", c.refit);
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + c.groupX);
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy - 93);
        struct Place {
            const char* name;
            double x, y;
        };
        const double back = c.held ? 250 : 0;
        for (const Place& p :
             {Place{"bolt", 297 + back, -170}, Place{"cockhandle", 297 + back, -170},
              Place{"cocker_sub", 292, -170}, Place{"rearsight", 403, -283}}) {
            SCOPED_TRACE(p.name);
            engine::DisplayObject* o = h.parts.get(p.name);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->parent(), h.gunMain.get());
            EXPECT_DOUBLE_EQ(o->x, cx + p.x);
            EXPECT_DOUBLE_EQ(o->y, cy + p.y);
        }
        // The slide's shadow stands with the slide wherever it is.
        engine::Point part = gun_test::inLayer(*h.parts.get("cocker"), nullptr);
        engine::Point shadow = gun_test::inLayer(*h.parts.get("cocker_shadow"), nullptr);
        EXPECT_NEAR(shadow.x - part.x, 4, 1e-6);
        EXPECT_NEAR(shadow.y - part.y, 9, 1e-6);
    }
}

// Each pattern of the cocking piece and of the frame is drawn on both of its images: the sub
// image's and the near image's layers stand on those images, hidden, in the main layer, and
// the chosen pattern shows on both.
TEST(Automag1, PatternsShowOnTheSubAndNearImagesToo) {
    if (!registered()) GTEST_SKIP() << "automag1 is not registered";
    BuiltGun g("automag1");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    struct Case {
        const char* category;
        const char* part;
        const char* second;  // the part's second image
        std::string holder;  // where the part's own layers go
    };
    const Case cases[] = {{"cocker", "cocker02", "cocker_sub", "cockerGroup"},
                          {"receiverlower", "receiverlower02", "receiverlower_near", "gunMain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        h.custom.fit(c.category, c.part);
        engine::DisplayObject* second = h.parts.get(c.second);
        ASSERT_NE(second, nullptr);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const std::string n = std::to_string(i);
            engine::DisplayObject* own = h.parts.get(std::string(c.category) + "_layer" + n);
            engine::DisplayObject* other = h.parts.get(std::string(c.second) + "_layer" + n);
            if (i > 2) {
                EXPECT_EQ(own, nullptr);
                EXPECT_EQ(other, nullptr);
                continue;
            }
            ASSERT_NE(own, nullptr);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(own->parent(), h.group(c.holder));
            EXPECT_EQ(other->parent(), h.gunMain.get());
            EXPECT_FALSE(other->isVisible);
            EXPECT_EQ(other->x, second->x);
            EXPECT_EQ(other->y, second->y);
            // Raised right above its image.
            EXPECT_EQ(h.gunMain->indexOf(other), h.gunMain->indexOf(second) + i);
        }
        h.custom.choosePattern(c.category, "02");
        EXPECT_FALSE(h.parts.get(std::string(c.second) + "_layer1")->isVisible);
        EXPECT_TRUE(h.parts.get(std::string(c.second) + "_layer2")->isVisible);
        EXPECT_TRUE(h.parts.get(std::string(c.category) + "_layer2")->isVisible);
    }
}

// The grip moves by its item's offsets and its label stays where the grip's default puts it;
// the rear sight moves by its item's offsets on the frame.
TEST(Automag1, GripAndRearSightTakeTheirItemOffsets) {
    if (!registered()) GTEST_SKIP() << "automag1 is not registered";
    BuiltGun g("automag1");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    struct Case {
        const char* category;
        std::optional<std::string> part;
        double x, y;
        double customX, customY;
    };
    const Case cases[] = {
        {"grip", std::nullopt, 301, 79, -15, 5},
        {"grip", "grip02", 313, 75, -15, 5},
        {"grip", "grip03", 295, 79, -15, 5},
        {"rearsight", std::nullopt, 403, -283, 20, 15},
        {"rearsight", "rearsight02", 407, -286, 20, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.part.value_or("default"));
        h.custom.fit(c.category, c.part);
        expectAt(g.part(c.category), g, {c.x, c.y});
        EXPECT_EQ(h.partsInfo.at(c.category).custom_offset_x, c.customX);
        EXPECT_EQ(h.partsInfo.at(c.category).custom_offset_y, c.customY);
    }
}

// The parts only this pistol has stand where they belong: the inner frame on the frame, the
// mounter at the screen centre, the barrel group pivoted at the barrel's breech; it has no front
// sight, and the lever starts on fire.
TEST(Automag1, FramePartsAndStartingLever) {
    if (!registered()) GTEST_SKIP() << "automag1 is not registered";
    BuiltGun g("automag1");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    struct Case {
        const char* name;
        double x, y;
    };
    for (const Case& c : {Case{"receiverlower", 227, 21}, Case{"receiverlower_near", 227, 21},
                          Case{"receiverinner", 227, 21}, Case{"unit", 4, -145},
                          Case{"takedownlever", 4, -109}, Case{"mounter", 0, 0}}) {
        SCOPED_TRACE(c.name);
        expectAt(g.part(c.name), g, {c.x, c.y});
    }
    EXPECT_FALSE(h.parts.has("frontsight"));
    EXPECT_FALSE(h.partsInfo.count("frontsight"));
    EXPECT_FALSE(h.partsInfo.count("unit"));
    EXPECT_FALSE(h.partsInfo.count("receiverinner"));
    EXPECT_EQ(h.partsInfo.at("takedownlever").name_en, "Takedown lever");
    EXPECT_EQ(h.partsInfo.at("boltstop").name_en, "Bolt stop");
    EXPECT_NEAR(h.barrelGroup->x, g.cx() + 425, 1e-9);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 2);
    EXPECT_EQ(h.parts.get("selector")->rotation, 0);
}

// Drawn by hand, the bolt and the cocking piece run back together; the barrel rides straight
// back with them, level, up to its stop 100 behind, its locking block out once it has run 40;
// the cocking piece's sub image and the rear sight stay on the frame. Let go, all come home and
// the block locks again.
TEST(Automag1, BarrelRecoilsStraightBackWithTheBolt) {
    if (!registered()) GTEST_SKIP() << "automag1 is not registered";
    gun_test::GunInHand g("automag1");
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    // No round to strip: the bolt eases forward by hand without binding on one.
    h.actions.mechanism.setMagazineRounds(0);
    auto x = [&](const char* name) { return h.parts.get(name)->x; };
    const double bolt = x("bolt"), group = h.cockerGroup->x, barrel = h.barrelGroup->x;
    const double sub = x("cocker_sub"), sight = x("rearsight");
    EXPECT_TRUE(h.gunStatus.get("isBarrelLocked").isTrue());
    struct Step {
        double draw, back;
        bool locked;
    };
    const Step steps[] = {{30, 30, true}, {60, 60, false}, {150, 100, false}, {200, 100, false}};
    g.down(0, "cockhandle");
    double at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.draw);
        g.move(0, s.draw - at, 0, 4);
        at = s.draw;
        ASSERT_NEAR(x("bolt") - bolt, s.draw, 1e-6);
        EXPECT_NEAR(h.cockerGroup->x - group, s.draw, 1e-6);
        EXPECT_NEAR(h.barrelGroup->x - barrel, s.back, 1e-6);
        EXPECT_DOUBLE_EQ(h.barrelGroup->rotation, 0);
        EXPECT_EQ(h.gunStatus.get("isBarrelLocked").isTrue(), s.locked);
        EXPECT_DOUBLE_EQ(x("cocker_sub"), sub);
        EXPECT_DOUBLE_EQ(x("rearsight"), sight);
    }
    g.up(0);
    g.wait(600);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_NEAR(h.barrelGroup->x, barrel, 1e-6);
    EXPECT_TRUE(h.gunStatus.get("isBarrelLocked").isTrue());
}

// The last shot holds the bolt open; with a full magazine in, the lever pushed on past fire lets
// the bolt run home onto a round and, let go, springs back to fire, so the next pull shoots.
TEST(Automag1, LeverPushedPastFireSendsTheHeldBoltHome) {
    if (!registered()) GTEST_SKIP() << "automag1 is not registered";
    gun_test::GunInHand g("automag1");
    ASSERT_TRUE(g.loaded());
    gun_test::fireTheLastRound(g, 260);
    ASSERT_EQ(g.status("bolt").text(), "held");
    g.tap("magazinecatch");
    g.wait(500);
    g.tap("magazinecatch");
    g.wait(500);
    ASSERT_EQ(g.status("nowMagazineInsertNum").integer(), 7);
    g.down(0, "selector");
    g.move(0, 0, 30, 6);
    g.wait(400);
    EXPECT_EQ(g.status("selectedNo").integer(), 3);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_EQ(g.status("chamber").text(), "round");
    g.up(0);
    EXPECT_EQ(g.status("selectedNo").integer(), 2);
    g.tap("trigger");
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 2);
}

}  // namespace layout_automag1_test
