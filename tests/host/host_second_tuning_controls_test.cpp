// The second-tuning rifles' own controls as the hand works them: the folding grip turned by a
// drag and kept folded or open, the push catch drawn by two frames or by no image at all, and
// the tactical stock's lever freeing its butt.
#include <gtest/gtest.h>

#include "engine/sprite.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_hand.hpp"

namespace host_second_tuning_controls_test {

namespace {

using gun_test::GunInHand;

// The grip turns with the finger about its pivot and never past either end while held; let go,
// it swings on to the nearer end, its pattern layers and shadow turned with it, and stays there
// through frames; a short drag leaves it open.
TEST(FoldingGrip, DragTurnsItWithinItsAnglesAndItStaysAtTheNearerEnd) {
    if (!layouts::findGun("gau5aasdw")) GTEST_SKIP() << "gau5aasdw is not registered";
    GunInHand g("gau5aasdw");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* grip = g.part("grip_sub");
    engine::DisplayObject* shadow = g.part("grip_sub_shadow");
    ASSERT_TRUE(grip && shadow);
    EXPECT_DOUBLE_EQ(grip->rotation, 0);

    // Well past the folded end while held: it stops there.
    g.down(0, "grip_sub");
    g.move(0, 300, -200);
    EXPECT_DOUBLE_EQ(grip->rotation, -68);
    g.up(0);
    g.wait(1000);
    EXPECT_DOUBLE_EQ(grip->rotation, -68);
    EXPECT_DOUBLE_EQ(shadow->rotation, grip->rotation);
    EXPECT_DOUBLE_EQ(shadow->anchorX, grip->anchorX);
    EXPECT_DOUBLE_EQ(shadow->anchorY, grip->anchorY);
    for (auto* layer : g.h().parts.layersOf("grip_sub"))
        EXPECT_DOUBLE_EQ(layer->rotation, grip->rotation);

    // Opened part way, short of half: it swings back folded.
    g.down(0, "grip_sub");
    g.move(0, -12, 0);
    const double held = grip->rotation;
    EXPECT_GT(held, -68);
    EXPECT_LT(held, -34);
    g.up(0);
    g.wait(1000);
    EXPECT_DOUBLE_EQ(grip->rotation, -68);

    // Opened well past half: it swings on open and stays.
    g.drag("grip_sub", -200, 0);
    g.wait(1000);
    EXPECT_DOUBLE_EQ(grip->rotation, 0);
    EXPECT_DOUBLE_EQ(shadow->rotation, 0);
}

// A push catch drawn by two frames shows the second while pressed, as the magazine drops, and
// the first again once let go; an image-less catch is a 78 by 176 area that drops the magazine
// all the same.
TEST(PushCatch, SpriteShowsItsPressedFrameAndAnImagelessAreaWorksAlike) {
    struct Case {
        const char* gun;
        bool frames;
    };
    for (const Case& c : {Case{"ddmk18", true}, Case{"aachb", false}}) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* catchPart = g.part("magazinecatch");
        ASSERT_TRUE(catchPart);
        auto* sprite = dynamic_cast<engine::Sprite*>(catchPart);
        EXPECT_EQ(sprite != nullptr, c.frames);
        if (!c.frames) {
            EXPECT_DOUBLE_EQ(catchPart->width(), 78);
            EXPECT_DOUBLE_EQ(catchPart->height(), 176);
        }
        ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
        if (sprite) {
            EXPECT_EQ(g.frame("magazinecatch"), 1);
        }
        g.down(0, "magazinecatch");
        g.wait(100);
        if (sprite) {
            EXPECT_EQ(g.frame("magazinecatch"), 2);
        }
        g.up(0);
        g.wait(600);
        EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
        if (sprite) {
            EXPECT_EQ(g.frame("magazinecatch"), 1);
        }
    }
}

// ddm4pdw's tactical stock: the lever held runs its five frames and frees the butt, which the
// drag begun on it draws rearwards; let go, the lever's frames run back and the butt stays
// where it settled. The cheek block never moves.
TEST(TacticalStock, LeverShowsItsFramesAndFreesTheButt) {
    if (!layouts::findGun("ddm4pdw")) GTEST_SKIP() << "ddm4pdw is not registered";
    GunInHand g("ddm4pdw");
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.part("stock_lever") && g.part("stock_cheek"));
    const double cheekX = g.part("stock_cheek")->x;
    EXPECT_EQ(g.frame("stock_lever"), 1);
    g.down(0, "stock_lever");
    g.wait(500);
    EXPECT_EQ(g.frame("stock_lever"), 5);
    g.move(0, 60, 0);
    g.up(0);
    g.wait(500);
    EXPECT_EQ(g.frame("stock_lever"), 1);
    EXPECT_NEAR(g.status("buttOut").number(), 60, 0.75);
    EXPECT_DOUBLE_EQ(g.part("stock_cheek")->x, cheekX);
}

}  // namespace

}  // namespace host_second_tuning_controls_test
