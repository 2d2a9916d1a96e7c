// echelon45f: the front sight placed by the fitted slide at every restack, its shadow moving as
// far as the sight; the slide's sub image left where it is built on the frame; the port flash
// at the chamber with each shot.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_echelon45f_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;
using gun_test::inLayer;

std::optional<std::string> part(const char* id) {
    return id ? std::optional<std::string>(id) : std::nullopt;
}

}  // namespace

// The front sight stands at CX - 342 on "cocker02" and on a slide that names it its parent, at
// CX - 368 on any other slide (the default one has no item record), moved by its own item's
// `offsetX` either way; its `y` stays where its branch put it. Its shadow moves as far as the
// sight, keeping the offset it was built with.
TEST(Echelon45f, FrontSightRuleFollowsTheFittedSlideAndTheShadowFollowsTheSight) {
    BuiltGun g("echelon45f");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto* sight = g.part("frontsight");
    auto* shadow = g.part("frontsight_shadow");
    ASSERT_NE(sight, nullptr);
    ASSERT_NE(shadow, nullptr);
    auto shadowOffset = [&] {
        return inLayer(*shadow, h.gunGlobal.get()).x - inLayer(*sight, h.gunGlobal.get()).x;
    };
    EXPECT_DOUBLE_EQ(sight->x, g.cx() - 368);
    EXPECT_DOUBLE_EQ(sight->y, g.cy() - 256);
    const double builtOffset = shadowOffset();

    struct Case {
        const char* slide;  // null: the default slide
        const char* sight;  // null: the default front sight
        double x, y;        // from the screen centre
    };
    const Case cases[] = {
        {"cocker02", nullptr, -342, -256},        {"cocker03", nullptr, -342, -256},
        {"cocker04", nullptr, -368, -256},        {nullptr, nullptr, -368, -256},
        {"cocker02", "frontsight02", -339, -258}, {"cocker04", "frontsight02", -365, -258},
        {nullptr, "frontsight03", -372, -256},    {"cocker03", "frontsight03", -346, -256},
        {nullptr, nullptr, -368, -256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slide ? c.slide : "default slide") + " + " +
                     (c.sight ? c.sight : "default sight"));
        // The slide first: the restack after it places the sight still fitted.
        h.custom.fit("cocker", part(c.slide));
        h.custom.fit("frontsight", part(c.sight));
        sight = g.part("frontsight");
        shadow = g.part("frontsight_shadow");
        ASSERT_NE(sight, nullptr);
        ASSERT_NE(shadow, nullptr);
        EXPECT_DOUBLE_EQ(sight->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(sight->y, g.cy() + c.y);
        EXPECT_DOUBLE_EQ(shadowOffset(), builtOffset);
        // Another restack changes nothing.
        g.module().globalLayerClean();
        EXPECT_DOUBLE_EQ(sight->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(shadowOffset(), builtOffset);
    }
}

// A slide fitted after the sight: the sight is not rebuilt, only moved by the restack.
TEST(Echelon45f, FittingASlideMovesTheSightWithoutRebuildingIt) {
    BuiltGun g("echelon45f");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("frontsight", std::string("frontsight02"));
    engine::ObjectPtr sight = h.parts.ptr("frontsight");
    h.custom.fit("cocker", std::string("cocker03"));
    EXPECT_EQ(h.parts.ptr("frontsight"), sight);
    EXPECT_DOUBLE_EQ(sight->x, g.cx() - 339);
    EXPECT_EQ(sight->parent(), h.cockerGroup.get());
}

// The sub image stands 285 ahead of and 45 below the slide's touch zone as built, in gunMain
// under the frame and the back strap, and no slide movement carries it: a rack, a shot and a
// slide fitted anew leave it where it was built.
TEST(Echelon45f, SubImageStaysWhereItIsBuilt) {
    GunInHand g("echelon45f");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    auto expectBuiltPlace = [&] {
        auto* sub = g.part("cocker_sub");
        ASSERT_NE(sub, nullptr);
        EXPECT_DOUBLE_EQ(sub->x, h.Screen.CENTER_X - 341);
        EXPECT_DOUBLE_EQ(sub->y, h.Screen.CENTER_Y - 147);
        EXPECT_EQ(sub->parent(), h.gunMain.get());
        const auto* rec = host::findRecord(sub);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->as<host::CockerLink>(), nullptr) << "the sub image is not linked";
        auto& main = *h.gunMain;
        EXPECT_LT(main.indexOf(sub), main.indexOf(g.part("receiverlower")));
        EXPECT_LT(main.indexOf(g.part("receiverlower")), main.indexOf(g.part("backstrap")));
        EXPECT_LT(main.indexOf(g.part("backstrap")), main.indexOf(h.cockerGroup.get()));
        ASSERT_NE(g.part("cocker_sub_shadow"), nullptr);
        EXPECT_EQ(g.part("cocker_sub_shadow")->parent(), h.gunShadow.get());
    };
    expectBuiltPlace();
    const double groupRest = h.cockerGroup->x;

    // Held back by the hand: the slide group goes, the sub image stays.
    g.down(0, "cockhandle");
    g.move(0, 150, 0);
    EXPECT_GT(h.cockerGroup->x, groupRest + 100);
    expectBuiltPlace();
    g.move(0, 100, 0);
    g.up(0);
    g.session().advance(500);
    EXPECT_EQ(g.status("chamber").text(), "round");
    expectBuiltPlace();

    const int fired = g.status("firedRounds").integer();
    g.down(1, "trigger");
    g.move(1, 40, 0);
    g.up(1);
    g.session().advance(300);
    EXPECT_EQ(g.status("firedRounds").integer(), fired + 1);
    expectBuiltPlace();

    // A slide fitted anew brings its own sub image, at the same place; the old one is gone.
    engine::ObjectPtr old = h.parts.ptr("cocker_sub");
    h.custom.fit("cocker", std::string("cocker02"));
    EXPECT_NE(h.parts.ptr("cocker_sub"), old);
    EXPECT_EQ(old->parent(), nullptr);
    expectBuiltPlace();
}

// A slide with two colour patterns: two layers in the slide group at the slide's place and two
// sub-image layers in gunMain at the sub image's place, all hidden; no third of either. A slide
// without patterns has none.
TEST(Echelon45f, SlidePatternLayersFollowTheSlideAndTheSubImage) {
    BuiltGun g("echelon45f");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("cocker", std::string("cocker02"));
    auto* slide = g.part("cocker");
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        auto* layer = g.part("cocker_layer" + std::to_string(i));
        auto* subLayer = g.part("cocker_sub_layer" + std::to_string(i));
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(subLayer, nullptr);
        EXPECT_EQ(layer->parent(), h.cockerGroup.get());
        EXPECT_EQ(layer->x, slide->x);
        EXPECT_EQ(layer->y, slide->y);
        EXPECT_FALSE(layer->isVisible);
        EXPECT_EQ(subLayer->parent(), h.gunMain.get());
        EXPECT_DOUBLE_EQ(subLayer->x, g.cx() - 341);
        EXPECT_DOUBLE_EQ(subLayer->y, g.cy() - 147);
        EXPECT_FALSE(subLayer->isVisible);
    }
    EXPECT_EQ(g.part("cocker_layer3"), nullptr);
    EXPECT_EQ(g.part("cocker_sub_layer3"), nullptr);
    h.custom.fit("cocker", std::string("cocker04"));
    EXPECT_EQ(g.part("cocker_layer1"), nullptr);
    EXPECT_EQ(g.part("cocker_sub_layer1"), nullptr);
}

// The back strap reads no item and casts no shadow; the grip is moved by its item, and its
// colour layers stand at its place with the offsets; the rear sight's label stands in one place.
TEST(Echelon45f, BackStrapGripAndRearSightByTheirItems) {
    BuiltGun g("echelon45f");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("backstrap", std::string("backstrap02"));
    gun_test::expectAt(g.part("backstrap"), g, {351, 107});
    EXPECT_EQ(g.part("backstrap_shadow"), nullptr);
    h.custom.fit("grip", std::string("grip02"));
    gun_test::expectAt(g.part("grip"), g, {265, 22});
    for (const char* layer : {"grip_layer1", "grip_layer2"}) {
        SCOPED_TRACE(layer);
        gun_test::expectAt(g.part(layer), g, {265, 22});
        EXPECT_FALSE(g.part(layer)->isVisible);
    }
    h.custom.fit("rearsight", std::string("rearsight02"));
    gun_test::expectAt(g.part("rearsight"), g, {303, -256});
    EXPECT_EQ(h.partsInfo.at("rearsight").custom_offset_x, -12);
    EXPECT_EQ(h.partsInfo.at("rearsight").custom_offset_y, 15);
}

// The port flash: made last of the emitters in front of the gun at half opacity, and burst at
// the chamber point with a shot.
TEST(Echelon45f, PortFlashBurstsAtTheChamberWithEachShot) {
    GunInHand g("echelon45f");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    auto port = h.engine.particles.emitterPtr("FirePort");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->parent(), h.gunNear.get());
    EXPECT_DOUBLE_EQ(port->alpha, 0.5);
    const auto& near = h.gunNear->children();
    const auto* barrelFlash = h.engine.particles.emitter("SmokeBarrett");
    EXPECT_GT(h.gunNear->indexOf(port.get()), h.gunNear->indexOf(barrelFlash));
    EXPECT_EQ(near.back().get(), port.get());

    g.down(0, "cockhandle");
    g.move(0, 250, 0);
    g.up(0);
    g.session().advance(500);
    // The chamber point as the barrel group stands when the shot breaks, at rest.
    const auto* points = host::recordOf<host::BarrelPoints>(g.part("barrel"));
    ASSERT_NE(points, nullptr);
    EXPECT_DOUBLE_EQ(points->insert_x, h.Screen.CENTER_X + 10);
    EXPECT_DOUBLE_EQ(points->insert_y, h.Screen.CENTER_Y - 219);
    const engine::Point chamber =
        h.barrelGroup->localTransform().apply(engine::Point{points->insert_x, points->insert_y});
    ASSERT_FALSE(port->x == chamber.x && port->y == chamber.y);
    g.down(1, "trigger");
    g.move(1, 40, 0);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
    EXPECT_DOUBLE_EQ(port->x, chamber.x);
    EXPECT_DOUBLE_EQ(port->y, chamber.y);
    EXPECT_EQ(port->rotation, 270);
    g.up(1);
}

}  // namespace layout_echelon45f_test
