// The apc9 line's action as the hand works it: the charging handle that swings out through its
// frames drives the bolt and comes home with it, or is held open with it; the bolt-stop lever
// that holds the bolt on the last round and lets it go on a press.
#include <gtest/gtest.h>

#include <string>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_hand.hpp"

namespace mechanism_apc9_test {

namespace {

using gun_test::fireTheLastRound;
using gun_test::GunInHand;

const char* const kSwingGuns[] = {"apc9", "apc9k", "apc9sd", "apc9ksd2"};
const char* const kLine[] = {"apc9", "apc9k", "apc9sd", "apc9ksd2", "apc556"};

}  // namespace

// Pulled back, the handle swings out frame by frame as the bolt follows the finger, to its fifth
// frame at the end of the stroke, and the stroke cocks and feeds; let go, the bolt runs home and
// the handle with it, swinging back to its first frame, always beside the bolt.
TEST(Apc9SwingHandle, DrivesTheBoltAndComesHomeWithIt) {
    for (const char* gun : kSwingGuns) {
        if (!layouts::findGun(gun)) continue;  // joins once the gun is registered
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
        ASSERT_TRUE(handle);
        ASSERT_EQ(handle->length(), 5);
        engine::DisplayObject* bolt = g.part("bolt");
        const auto* t = host::recordOf<host::BoltTravel>(bolt);
        ASSERT_TRUE(t);
        const double stroke = t->end_x - t->start_x;
        const double beside = handle->x - bolt->x;
        EXPECT_EQ(handle->frame(), 1);

        g.down(0, "cockhandle");
        gun_test::drawThroughStroke(
            g, *handle, stroke, {{0.25, 2}, {0.5, 3}, {1, 5}}, [&](const gun_test::StrokeStep& s) {
                EXPECT_NEAR(g.h().actions.mechanism.boltTravel(), s.share * stroke, 1e-6);
                EXPECT_DOUBLE_EQ(handle->x - bolt->x, beside);
            });
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        g.up(0);
        g.wait(400);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_DOUBLE_EQ(bolt->x, t->start_x);
        EXPECT_DOUBLE_EQ(handle->x - bolt->x, beside);
        EXPECT_EQ(handle->frame(), 1);
        EXPECT_EQ(g.status("chamber").text(), "round");
    }
}

// On the last round the bolt is caught at its stop with the handle beside it and swung home, and
// the lever stands turned while it holds the bolt; a press sends the bolt home, the lever back to
// its rest and the handle with the bolt.
TEST(Apc9BoltStop, HoldsTheBoltOnTheLastRoundAndLetsItGoOnAPress) {
    for (const char* gun : kLine) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* bolt = g.part("bolt");
        engine::DisplayObject* handle = g.part("cockhandle");
        engine::DisplayObject* lever = g.part("boltstop");
        const auto* t = host::recordOf<host::BoltTravel>(bolt);
        const auto* stop = host::recordOf<host::BoltStop>(lever);
        ASSERT_TRUE(t && stop && !stop->is_no_boltstop && !stop->is_sprite);
        const double beside = handle->x - bolt->x;
        EXPECT_DOUBLE_EQ(lever->rotation, stop->start_degree);

        fireTheLastRound(g);
        EXPECT_EQ(g.status("bolt").text(), "held");
        EXPECT_DOUBLE_EQ(bolt->x, t->stop_x);
        EXPECT_DOUBLE_EQ(handle->x - bolt->x, beside);
        if (auto* swing = dynamic_cast<engine::Sprite*>(handle)) {
            EXPECT_EQ(swing->frame(), 1);
        }
        EXPECT_DOUBLE_EQ(lever->rotation, stop->end_degree);

        g.tap("boltstop");
        g.wait(300);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("chamber").text(), "empty") << "the empty magazine fed nothing";
        EXPECT_DOUBLE_EQ(bolt->x, t->start_x);
        EXPECT_DOUBLE_EQ(handle->x - bolt->x, beside);
        EXPECT_DOUBLE_EQ(lever->rotation, stop->start_degree);
    }
}

}  // namespace mechanism_apc9_test
