// The scaled-mount rifles' frame on the built guns: the categories each builds (a request for a
// category it lacks builds nothing), the charging handle (ar10por's swinging sprite, ar10sud's
// plain image at the same place, c7a2's ahead of the bolt) and the cocker group, the lever's
// angles with the hammer angle asked on safe, the rails, the bottom rail filed by place alone,
// ar10por's bipod with and without an item record, and the grenade round's scale.
#include <gtest/gtest.h>

#include <string>

#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_scaled_mount_frame_test {

namespace {

using gun_test::BuiltGun;

const char* const kGuns[] = {"ar10por", "ar10sud", "c7a2"};

TEST(ScaledMountFrame, CategoriesBuilt) {
    struct Case {
        const char* gun;
        size_t categories;
        std::vector<const char*> absent;
    };
    const Case cases[] = {{"ar10por", 24, {"deltaring"}},
                          {"ar10sud", 23, {"bipod", "deltaring"}},
                          {"c7a2", 22, {"bipod", "bottomrail", "swivel"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(layouts::findGun(c.gun)->layout().createPartsList.size(), c.categories);
        for (const char* category : c.absent) {
            SCOPED_TRACE(category);
            EXPECT_EQ(g.part(category), nullptr);
            g.rebuild(category, [&](host::Request& r) { r.category = category; });
            EXPECT_EQ(g.part(category), nullptr);
            EXPECT_FALSE(g.host().partsInfo.count(category));
        }
    }
}

TEST(ScaledMountFrame, ChargingHandleAndCocker) {
    struct Case {
        const char* gun;
        const char* type;
        bool sprite;
        double dx, dy;  // from the bolt
        double groupAnchorX, groupAnchorY, groupDx;
    };
    const Case cases[] = {{"ar10por", "swing", true, 0, -41, 0.55, 0, 0},
                          {"ar10sud", "fixed", false, 0, -41, 0.55, 0, 0},
                          {"c7a2", "fixed", false, 85, -22, 1, 1, 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::DisplayObject* bolt = g.part("bolt");
        const engine::DisplayObject* handle = g.part("cockhandle");
        ASSERT_TRUE(bolt && handle);
        EXPECT_NEAR(handle->x, bolt->x + c.dx, 1e-9);
        EXPECT_NEAR(handle->y, bolt->y + c.dy, 1e-9);
        const auto* rec = g.record("cockhandle");
        EXPECT_EQ(rec->type, std::optional<std::string>(c.type));
        const auto* sprite = dynamic_cast<const engine::Sprite*>(handle);
        EXPECT_EQ(sprite != nullptr, c.sprite);
        if (c.dx == 0) {
            EXPECT_EQ(handle->anchorX, 2);
        }
        if (c.sprite) {
            EXPECT_EQ(sprite->length(), 5);
            const auto* swing = g.mech<host::ChargingHandle>("cockhandle");
            ASSERT_NE(swing, nullptr);
            EXPECT_EQ(swing->swing_sprite_no, 5);
        }
        const engine::DisplayObject* group = g.host().cockerGroup.get();
        EXPECT_EQ(group->anchorX, c.groupAnchorX);
        EXPECT_EQ(group->anchorY, c.groupAnchorY);
        EXPECT_NEAR(group->x, bolt->x + c.groupDx, 1e-9);
    }
}

// The lever starts on full (0 on ar10por and ar10sud, 90 on c7a2); safe asks the hammer for the
// single position's angle; a rebuilt lever starts on full again.
TEST(ScaledMountFrame, SelectorAngles) {
    struct Case {
        const char* gun;
        double safe, single, full;
    };
    for (const Case& c :
         {Case{"ar10por", -180, -90, 0}, Case{"ar10sud", -180, -90, 0}, Case{"c7a2", -90, 0, 90}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(g.part("selector")->rotation, c.full);
            EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 3);
            EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), 3);
            const auto* s = g.mech<host::Selector>("selector");
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(s->positions.size(), 3u);
            EXPECT_EQ(s->positions[0].degree, c.safe);
            EXPECT_EQ(s->positions[0].need_cock_degree, c.single);
            EXPECT_EQ(s->positions[1].degree, c.single);
            EXPECT_EQ(s->positions[2].degree, c.full);
            EXPECT_EQ(s->is_burst_continue, true);
            g.host().setGunStatus("selectedNo", host::Value(1));
            g.rebuild("selector");
        }
    }
}

// Only c7a2 carries rails: one under its barrel, whichever barrel is fitted, and one on its
// upper receiver, each also its default. The bottom rail is filed by its place alone.
TEST(ScaledMountFrame, RailsAndTheBottomRail) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const bool c7a2 = std::string(gun) == "c7a2";
        // The rail is the gun's whichever barrel is fitted; the host fits its drawn place to the
        // fitted barrel, the default stays as built.
        for (const char* barrel : {"", "barrel02"}) {
            if (*barrel) g.rebuild("barrel", [&](host::Request& r) { r.parts_id = barrel; });
            const auto* rec = g.record("barrel");
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(rec->rails.has_value(), c7a2);
            if (c7a2) {
                EXPECT_EQ(rec->default_rails, host::Strings{"bottom,-420,-120,3"});
                ASSERT_EQ(rec->rails->size(), 1u);
                if (!*barrel) {
                    EXPECT_EQ(*rec->rails, rec->default_rails);
                }
            }
        }
        const auto* upper = g.record("receiverupper");
        EXPECT_EQ(upper->rails.has_value(), c7a2);
        if (c7a2) {
            EXPECT_EQ(*upper->rails, host::Strings{"top,-114,70,-29"});
        }
        for (const char* none : {"handguard", "mounter", "frontsight"})
            EXPECT_FALSE(g.record(none)->rails.has_value()) << none;
        if (!c7a2) {
            g.rebuild("bottomrail", [](host::Request& r) { r.parts_id = "bottomrail02"; });
            const auto* rail = g.record("bottomrail");
            ASSERT_NE(rail, nullptr);
            EXPECT_FALSE(rail->category.has_value());
            EXPECT_FALSE(rail->parts_id.has_value());
            // Fitting the default again takes the fitted rail away with its category.
            g.host().utools.removeLayoutParts("bottomrail", std::nullopt);
            EXPECT_EQ(g.part("bottomrail"), nullptr);
            EXPECT_EQ(g.part("bottomrail_shadow"), nullptr);
        }
    }
}

// Without an item record ar10por's bipod is a 5 x 5 placeholder with its label and
// nothing else; with one, its legs and spring stand folded at their start angles, only the two
// near legs taking the hand.
TEST(ScaledMountFrame, Ar10porBipodWithAndWithoutARecord) {
    BuiltGun g("ar10por");
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* body = g.part("bipod");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width(), 5);
    EXPECT_EQ(body->height(), 5);
    const auto* marker = dynamic_cast<const engine::Rect*>(body);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->fill.r, 1);
    EXPECT_EQ(marker->fill.g, 1);
    EXPECT_EQ(marker->fill.b, 0);
    EXPECT_NEAR(marker->fill.a, 0.01, 1e-6);
    gun_test::expectAt(body, g, {-414, -44});
    EXPECT_EQ(g.record("bipod")->category, std::optional<std::string>("bipod"));
    const host::PartInfo& label = g.host().partsInfo.at("bipod");
    EXPECT_EQ(label.custom_offset_x, 0);
    EXPECT_EQ(label.custom_offset_y, 10);
    for (const char* piece : {"bipod_shadow", "bipod_foot", "bipod_foot2", "bipod_foot_far",
                              "bipod_foot_far2", "bipod_spring"})
        EXPECT_EQ(g.part(piece), nullptr) << piece;

    g.rebuild("bipod", [](host::Request& r) { r.parts_id = "bipod02"; });
    for (const char* foot : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"}) {
        SCOPED_TRACE(foot);
        const engine::DisplayObject* o = g.part(foot);
        ASSERT_NE(o, nullptr);
        gun_test::expectAt(o, g, {-419, -32});
        EXPECT_EQ(o->rotation, 2);
        const bool takesHand =
            std::string(foot) == "bipod_foot" || std::string(foot) == "bipod_foot2";
        EXPECT_EQ(bool(o->onTouch), takesHand);
    }
    const auto* fold = g.mech<host::LegFold>("bipod_foot");
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(fold->start_degree, 2);
    EXPECT_EQ(fold->end_degree, 80);
    EXPECT_EQ(g.record("bipod_foot")->type, std::optional<std::string>("rotation_left"));
    gun_test::expectAt(g.part("bipod_spring"), g, {14, -3});
    EXPECT_EQ(g.part("bipod_spring")->rotation, 0);
    EXPECT_NE(g.part("bipod_shadow"), nullptr);
}

// The grenade round waits at 0.86 of its size on every gun whose catalogue says it has a
// launcher.
TEST(ScaledMountFrame, GrenadeRoundScale) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const_cast<host::GunCatalogue&>(g.catalogue().gun(g.id())).has_gl = true;
        g.module().createGunLayout(g.id());
        const engine::DisplayObject* round = g.host().glAmmoGroup.get();
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(round->xScale, 0.86);
        EXPECT_EQ(round->yScale, 0.86);
    }
}

}  // namespace

}  // namespace layout_scaled_mount_frame_test
