// deserteagle: the front sight on the fixed barrel, placed by every restack by the fitted barrel
// with the muzzle's label, its shadow following it; the slide's shadows following a rebuilt
// slide; the drawn bolt moving with the slide while the barrel stays still; the gun built held
// open and closed by the first drag; the rounds lying at 3 degrees.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_deserteagle_test {

namespace {

using gun_test::BuiltGun;

constexpr const char* kGun = "deserteagle";

bool registered() {
    return layouts::findGun(kGun) != nullptr;
}

// Where the object and its shadow are drawn, in the gun's own layers: the shadow's offset from
// its part.
engine::Point shadowOffset(host::Host& h, const std::string& name) {
    engine::DisplayObject* part = h.parts.get(name);
    engine::DisplayObject* shadow = h.parts.get(name + "_shadow");
    if (!part || !shadow) return {1e9, 1e9};
    engine::Point p = gun_test::inLayer(*part, h.gunGlobal.get());
    engine::Point s = gun_test::inLayer(*shadow, h.gunGlobal.get());
    return {s.x - p.x, s.y - p.y};
}

void expectSameOffset(engine::Point got, engine::Point want) {
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
}

// A finger put down on the middle of the object.
engine::Point pressOn(app::GunSession& s, const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    engine::Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    s.stage().touches().dispatch(engine::TouchPhase::Began, 1, at.x, at.y);
    return at;
}

// The finger moved by dx in six steps, a frame each.
void moveBy(app::GunSession& s, engine::Point& at, double dx) {
    const double step = dx / 6;
    for (int i = 1; i <= 6; ++i) {
        s.advance(1000.0 / 60);
        at.x += step;
        s.stage().touches().dispatch(engine::TouchPhase::Moved, 1, at.x, at.y);
    }
}

}  // namespace

// Each refit restacks the gun, which places the front sight by the barrel now fitted: on
// "barrel04" or a variant of it 340 further forward, with the muzzle's label at 300; on any other
// barrel, or back on the default one, at the base place with the label at -40. The sight's own
// item offsets leave no trace, and its shadow follows it wherever it goes.
TEST(Deserteagle, FrontSightAndMuzzleLabelFollowTheBarrel) {
    if (!registered()) GTEST_SKIP() << "deserteagle is not registered";
    BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    engine::DisplayObject* sight = g.part("frontsight");
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->parent(), h.gunMain.get());
    EXPECT_EQ(g.part("frontsight_shadow")->parent(), h.gunShadow.get());
    EXPECT_TRUE(g.record("frontsight")->is_body.value_or(false));
    // A part that never moves shows how far a shadow lies from its part.
    const engine::Point offset = shadowOffset(h, "receiverlower");

    struct Step {
        const char* category;
        std::optional<std::string> part;
        double sightX, label;
    };
    const Step steps[] = {
        {"barrel", std::nullopt, -443, -40},
        {"barrel", "barrel04", -783, 300},
        {"barrel", "barrel02", -443, -40},
        {"barrel", "barrel05", -783, 300},          // a variant of barrel04
        {"frontsight", "frontsight02", -783, 300},  // its offsets 6, -3 do not count
        {"barrel", std::nullopt, -443, -40},
        {"frontsight", "frontsight03", -443, -40},
        {"barrel", "barrel04", -783, 300},
        {"muzzle", std::nullopt, -783, 300},  // a rebuilt muzzle's record is set again
        {"barrel", "barrel03", -443, -40},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.category) + " " + s.part.value_or("default"));
        h.custom.fit(s.category, s.part);
        sight = g.part("frontsight");
        ASSERT_NE(sight, nullptr);
        EXPECT_DOUBLE_EQ(sight->x, g.cx() + s.sightX);
        EXPECT_DOUBLE_EQ(sight->y, g.cy() - 248);
        EXPECT_DOUBLE_EQ(h.partsInfo.at("muzzle").custom_offset_x, s.label);
        EXPECT_DOUBLE_EQ(h.partsInfo.at("muzzle").custom_offset_y, -10);
        expectSameOffset(shadowOffset(h, "frontsight"), offset);
    }
}

// The slide's shadow twin follows the slide group: refitting the slide, closed or held open, and
// working it by hand, the shadows of the slide and of the rear sight riding on it stay where
// their parts are drawn.
TEST(Deserteagle, SlideShadowsFollowARebuiltSlide) {
    if (!registered()) GTEST_SKIP() << "deserteagle is not registered";
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held open" : "closed");
        app::GunSession s;
        ASSERT_TRUE(s.load(kGun, {{"isBoltstopEnabled", host::Value(held)}}));
        auto& h = *s.host();
        const engine::Point offset = shadowOffset(h, "receiverlower");
        const double groupX = h.Screen.CENTER_X + (held ? 701 : 426);
        for (const char* slide : {"cocker02", "cocker03"}) {
            SCOPED_TRACE(slide);
            h.custom.fit("cocker", std::string(slide));
            s.advance(100);
            EXPECT_DOUBLE_EQ(h.cockerGroup->x, groupX);
            for (const char* part : {"cocker", "rearsight"}) {
                SCOPED_TRACE(part);
                expectSameOffset(shadowOffset(h, part), offset);
            }
        }
        if (held) continue;
        // Half way back by hand, held there: the shadows ride with their parts.
        engine::Point at = pressOn(s, *h.parts.get("cockhandle"));
        moveBy(s, at, 120);
        // The shadows are put where their parts are at each frame, before it is drawn.
        s.advance(50);
        ASSERT_GT(h.gunStatus.get("boltX").number(), 100);
        for (const char* part : {"cocker", "rearsight"}) {
            SCOPED_TRACE(part);
            expectSameOffset(shadowOffset(h, part), offset);
        }
        s.stage().touches().dispatch(engine::TouchPhase::Ended, 1, at.x, at.y);
    }
}

// The slide drawn back by hand takes the drawn bolt, the rear sight and the safety lever with it;
// the barrel, the front sight on it and the fire point stay where they are.
TEST(Deserteagle, BarrelStaysStillWhileTheBoltRunsWithTheSlide) {
    if (!registered()) GTEST_SKIP() << "deserteagle is not registered";
    gun_test::GunInHand g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    engine::Group* layer = h.gunGlobal.get();
    EXPECT_EQ(g.part("selector")->parent(), h.cockerGroup.get());
    EXPECT_EQ(g.part("rearsight")->parent(), h.cockerGroup.get());
    const char* moving[] = {"bolt", "cocker", "rearsight", "selector", "cockhandle"};
    const char* still[] = {"barrel", "muzzle", "frontsight", "receiverlower"};
    std::map<std::string, engine::Point> before;
    for (const char* n : moving) before[n] = gun_test::inLayer(*g.part(n), layer);
    for (const char* n : still) before[n] = gun_test::inLayer(*g.part(n), layer);
    const double barrelTurn = h.barrelGroup->rotation;

    // Back past the feeding point, held there.
    g.down(0, "cockhandle");
    g.move(0, 280, 0);
    g.wait(50);
    const double back = g.status("boltX").number();
    ASSERT_GT(back, 204);
    for (const char* n : moving) {
        SCOPED_TRACE(n);
        engine::Point now = gun_test::inLayer(*g.part(n), layer);
        EXPECT_NEAR(now.x - before[n].x, back, 1e-6);
        EXPECT_NEAR(now.y, before[n].y, 1e-6);
    }
    for (const char* n : still) {
        SCOPED_TRACE(n);
        engine::Point now = gun_test::inLayer(*g.part(n), layer);
        EXPECT_NEAR(now.x, before[n].x, 1e-6);
        EXPECT_NEAR(now.y, before[n].y, 1e-6);
    }
    EXPECT_DOUBLE_EQ(h.barrelGroup->rotation, barrelTurn);
    g.up(0);
    g.wait(400);
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_NEAR(gun_test::inLayer(*g.part("bolt"), layer).x, before["bolt"].x, 1e-6);
}

// Built held open, the drawn bolt stands at its stop with its closed place kept, the touch zone
// 140 in front of it and the slide group at the stop; the front sight stays on the barrel. The
// first drag on the slide closes it all onto a round from the magazine.
TEST(Deserteagle, BuiltHeldOpenAndClosedByTheFirstDrag) {
    if (!registered()) GTEST_SKIP() << "deserteagle is not registered";
    app::GunSession s;
    ASSERT_TRUE(s.load(kGun, {{"isBoltstopEnabled", host::Value(true)}}));
    auto& h = *s.host();
    const double cx = h.Screen.CENTER_X;
    engine::DisplayObject* bolt = h.parts.get("bolt");
    engine::DisplayObject* zone = h.parts.get("cockhandle");
    ASSERT_TRUE(bolt && zone);
    const host::PartRecord* rec = host::findRecord(bolt);
    ASSERT_NE(rec, nullptr);
    const auto* travel = rec->as<host::BoltTravel>();
    ASSERT_NE(travel, nullptr);
    EXPECT_DOUBLE_EQ(bolt->x, cx + 433);
    EXPECT_DOUBLE_EQ(travel->start_x, cx + 158);
    EXPECT_DOUBLE_EQ(travel->stop_x, cx + 433);
    EXPECT_DOUBLE_EQ(zone->x, cx + 293);
    EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + 701);
    EXPECT_DOUBLE_EQ(h.parts.get("frontsight")->x, cx - 443);
    EXPECT_EQ(h.gunStatus.get("bolt").text(), "held");

    engine::Point at = pressOn(s, *zone);
    moveBy(s, at, 24);
    s.stage().touches().dispatch(engine::TouchPhase::Ended, 1, at.x, at.y);
    s.advance(600);
    EXPECT_EQ(h.gunStatus.get("bolt").text(), "closed");
    EXPECT_EQ(h.gunStatus.get("chamber").text(), "round");
    EXPECT_DOUBLE_EQ(bolt->x, cx + 158);
    EXPECT_DOUBLE_EQ(zone->x, cx + 18);
    EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + 426);
}

// Every round of every magazine lies at 3 degrees, one step of (11.5, 53) below the one above it,
// the top round at (+211, -165).
TEST(Deserteagle, EveryRoundLiesAtThreeDegrees) {
    if (!registered()) GTEST_SKIP() << "deserteagle is not registered";
    gun_test::StoredMagazineGun g(kGun);
    ASSERT_TRUE(g.loaded());
    for (const char* magazine : {"magazine01", "magazine02", "magazine03"}) {
        SCOPED_TRACE(magazine);
        g.fit(magazine);
        auto& h = g.host();
        const int capacity = h.gunStatus.get("maxMagazineNum").integer();
        ASSERT_EQ(capacity, *g.item(magazine)->max_magazine_num);
        ASSERT_GE(h.magazineAmmoPlace.size(), size_t(capacity));
        for (int i = 1; i <= capacity; ++i) {
            SCOPED_TRACE(i);
            const host::AmmoPlace& p = h.magazineAmmoPlace[size_t(i - 1)];
            EXPECT_DOUBLE_EQ(p.rotation, 3);
            EXPECT_NEAR(p.x, g.cx() + 211 + (i - 1) * 11.5, 1e-9);
            EXPECT_NEAR(p.y, g.cy() - 165 + (i - 1) * 53, 1e-9);
        }
    }
}

}  // namespace layout_deserteagle_test
