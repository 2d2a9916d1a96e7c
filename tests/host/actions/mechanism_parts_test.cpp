// The small parts of the upper/lower-receiver rifles as the hand works them: the push bolt stop
// shown by its frames (also the cz805's and cz806's), holding the bolt open on the last round and
// sending it home onto what the magazine holds; the folding front sight and the flip sights that
// slide or turn up; the hint of a part whose action the dispatch does not know; and an accessory
// slot emptied back to the host's anchor before the next fit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/actions/actions.hpp"
#include "tests/gun_hand.hpp"

namespace mechanism_parts_test {

namespace {

using gun_test::fireTheLastRound;
using gun_test::GunInHand;

}  // namespace

// The bolt holds open on the last round and the stop shows it engaged (its end frame, at the
// angle it was built at); a press sends the bolt home, chambering the top round only from a
// magazine that has one.
TEST(PushBoltStop, HoldsOpenOnTheLastRoundAndReleasesOntoTheMagazine) {
    struct Case {
        const char* what;
        int catchTaps;  // 0: the empty magazine stays in; 1: dropped; 2: a full one brought in
        const char* chamber;
        int magazineAfter;
    };
    const Case cases[] = {{"a loaded magazine in", 2, "round", 29},
                          {"the empty magazine in", 0, "empty", 0},
                          {"no magazine", 1, "empty", 0}};
    for (const char* gun : {"hk416a7", "hk416c", "cz805", "cz806"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(gun) + ": " + c.what);
            GunInHand g(gun);
            ASSERT_TRUE(g.loaded());
            const auto* stop = host::recordOf<host::BoltStop>(g.part("boltstop"));
            ASSERT_TRUE(stop && stop->is_sprite);
            const double angle = g.part("boltstop")->rotation;
            EXPECT_EQ(g.frame("boltstop"), stop->start_sprite_num.value_or(1));
            fireTheLastRound(g);
            EXPECT_EQ(g.status("bolt").text(), "held");
            EXPECT_EQ(g.frame("boltstop"), stop->end_sprite_num.value_or(2));
            EXPECT_EQ(g.part("boltstop")->rotation, angle);
            for (int i = 0; i < c.catchTaps; ++i) {
                g.tap("magazinecatch");
                g.wait(500);
            }
            EXPECT_EQ(g.status("bolt").text(), "held");
            g.tap("boltstop");
            g.wait(300);
            EXPECT_EQ(g.status("bolt").text(), "closed");
            EXPECT_EQ(g.status("chamber").text(), c.chamber);
            EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), c.magazineAfter);
            EXPECT_EQ(g.frame("boltstop"), stop->start_sprite_num.value_or(1));
        }
}

// A press on the stop with nothing to release shows it pushed while the thumb is on it, and it
// drops back when the thumb lifts; the gun is unchanged.
TEST(PushBoltStop, APressWithNothingToReleaseOnlyShowsThePush) {
    for (const char* gun : {"hk416a7", "cz805"}) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        g.down(0, "boltstop");
        g.wait(100);
        EXPECT_EQ(g.frame("boltstop"), 2);
        g.up(0);
        g.wait(100);
        EXPECT_EQ(g.frame("boltstop"), 1);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        EXPECT_EQ(g.status("chamber").text(), "empty");
        EXPECT_EQ(g.said(), std::vector<std::string>{"notice release_bolt_closed"})
            << "the touch says why nothing happened";
    }
}

// A tap folds the sight down about its foot (a turn to the left for "rotation_left", its frames
// following, the pivot staying where it is), the next raises it; a tap while it moves turns it
// back; built anew it stands up.
TEST(FrontSight, TapFoldsItDownAboutItsFootAndTheNextRaisesIt) {
    for (const char* gun : {"hk416a7", "hk416c", "hk416"}) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* sight = g.part("frontsight");
        ASSERT_TRUE(sight);
        const bool frames = g.frame("frontsight") > 0;  // hk416's is one image
        const engine::Point pivot{sight->x, sight->y};
        g.tap("frontsight");
        g.wait(300);
        EXPECT_NEAR(sight->rotation, -90, 1e-6);
        EXPECT_EQ(sight->x, pivot.x);
        EXPECT_EQ(sight->y, pivot.y);
        if (frames) {
            EXPECT_EQ(g.frame("frontsight"), 3);
        }
        EXPECT_TRUE(g.status("isFrontSightFolded").isTrue());
        g.tap("frontsight");
        g.wait(300);
        EXPECT_NEAR(sight->rotation, 0, 1e-6);
        if (frames) {
            EXPECT_EQ(g.frame("frontsight"), 1);
        }
        EXPECT_FALSE(g.status("isFrontSightFolded").isTrue());

        g.tap("frontsight");
        g.wait(50);
        EXPECT_LT(sight->rotation, 0);
        EXPECT_GT(sight->rotation, -90);
        g.tap("frontsight");
        g.wait(300);
        EXPECT_NEAR(sight->rotation, 0, 1e-6) << "turned back from where it stood";

        g.tap("frontsight");
        g.wait(300);
        g.h().custom.fit("frontsight", std::nullopt);
        g.wait(50);
        EXPECT_NEAR(g.part("frontsight")->rotation, 0, 1e-6);
        EXPECT_FALSE(g.status("isFrontSightFolded").isTrue());
        EXPECT_TRUE(g.said().empty());
    }
}

// A front sight that slides ("slide_up") goes straight up from where it stands to its end
// height on a tap, never turning, and back down on the next; a tap while it moves sends it back;
// built anew it stands down.
TEST(FlipSight, ASlidingFrontSightSlidesUpAndBack) {
    GunInHand g("famasg2");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* sight = g.part("frontsight");
    ASSERT_TRUE(sight);
    const double x = sight->x, y = sight->y;
    g.tap("frontsight");
    g.wait(50);
    EXPECT_LT(sight->y, y);
    EXPECT_GT(sight->y, y - 12);
    g.wait(250);
    EXPECT_DOUBLE_EQ(sight->y, y - 12);
    EXPECT_DOUBLE_EQ(sight->x, x);
    EXPECT_DOUBLE_EQ(sight->rotation, 0);
    EXPECT_TRUE(g.status("isFrontSightUp").isTrue());
    EXPECT_FALSE(g.status("isFrontSightFolded").isTrue());
    g.tap("frontsight");
    g.wait(50);
    g.tap("frontsight");
    g.wait(300);
    EXPECT_DOUBLE_EQ(sight->y, y - 12) << "sent back up from partway down";
    g.tap("frontsight");
    g.wait(300);
    EXPECT_DOUBLE_EQ(sight->y, y);
    EXPECT_FALSE(g.status("isFrontSightUp").isTrue());

    g.tap("frontsight");
    g.wait(300);
    g.h().custom.fit("frontsight", std::nullopt);
    g.wait(50);
    EXPECT_DOUBLE_EQ(g.part("frontsight")->y, y);
    EXPECT_FALSE(g.status("isFrontSightUp").isTrue());
    EXPECT_TRUE(g.said().empty());
}

// A flip rear sight flips up 90 degrees about its pivot, to the left for "rotation_left" and
// to the right for "rotation_right", and lies back down: a tap flips it either way; a drag up
// raises it and a drag down lays it down (the other way round for a sight reversed in y), a
// drag the way it already went leaves it; built anew it lies at its start.
TEST(FlipSight, ARearSightFlipsUpByTapOrDrag) {
    struct Case {
        const char* gun;
        double up;       // its angle flipped up
        double raiseDy;  // the drag that raises it
    };
    for (const Case& c : {Case{"famasg2", -90, 40}, Case{"fnmag", 90, -40}}) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* sight = g.part("rearsight");
        ASSERT_TRUE(sight);
        const engine::Point pivot{sight->x, sight->y};
        EXPECT_DOUBLE_EQ(sight->rotation, 0);
        g.tap("rearsight");
        g.wait(300);
        EXPECT_NEAR(sight->rotation, c.up, 1e-6);
        EXPECT_EQ(sight->x, pivot.x);
        EXPECT_EQ(sight->y, pivot.y);
        EXPECT_TRUE(g.status("isRearSightUp").isTrue());
        g.tap("rearsight");
        g.wait(300);
        EXPECT_NEAR(sight->rotation, 0, 1e-6);
        EXPECT_FALSE(g.status("isRearSightUp").isTrue());

        g.drag("rearsight", 0, c.raiseDy);
        g.wait(300);
        EXPECT_NEAR(sight->rotation, c.up, 1e-6);
        g.drag("rearsight", 0, c.raiseDy);
        g.wait(300);
        EXPECT_NEAR(sight->rotation, c.up, 1e-6) << "raised again: it stays up";
        g.drag("rearsight", 0, -c.raiseDy);
        g.wait(300);
        EXPECT_NEAR(sight->rotation, 0, 1e-6);
        EXPECT_FALSE(g.status("isRearSightUp").isTrue());

        g.tap("rearsight");
        g.wait(300);
        g.h().custom.fit("rearsight", std::nullopt);
        g.wait(50);
        EXPECT_NEAR(g.part("rearsight")->rotation, 0, 1e-6);
        EXPECT_FALSE(g.status("isRearSightUp").isTrue());
    }
}

// A sight that does not fold (no folding type) shows its hint and stays as it is.
TEST(FrontSight, ASightThatDoesNotFoldShowsItsHint) {
    GunInHand g("ak47");
    ASSERT_TRUE(g.loaded());
    const double angle = g.part("frontsight")->rotation;
    g.tap("frontsight");
    g.wait(300);
    EXPECT_EQ(g.part("frontsight")->rotation, angle);
    EXPECT_FALSE(g.status("isFrontSightFolded").isTrue());
    EXPECT_EQ(g.said(), std::vector<std::string>{"hint frontsight"});
}

// The extention's action, and any action name the dispatch does not know, shows the part's
// hint (by its category, else by the action's name) and passes the touch on: never nothing,
// never a fault.
TEST(PartActions, AnActionTheDispatchDoesNotKnowShowsTheHint) {
    GunInHand g("hk416a7");
    ASSERT_TRUE(g.loaded());
    g.tap("extention");
    EXPECT_EQ(g.said(), std::vector<std::string>{"hint extention"});

    struct Case {
        const char* action;
        std::optional<std::string> category;
        const char* hint;
    };
    const Case cases[] = {{"extention", std::string("extention"), "hint extention"},
                          {"no_such_action", std::string("receiverlower"), "hint receiverlower"},
                          {"no_such_action", std::nullopt, "hint no_such_action"},
                          {"", std::nullopt, "hint "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        auto part = g.h().utools.noImageParts(10, 10, {0, 1, 0, 0.01f});
        if (c.category) host::record(*part).category = c.category;
        engine::TouchListener handler = g.h().actions.handler(c.action, part.get());
        engine::TouchEvent e;
        e.phase = engine::TouchPhase::Began;
        EXPECT_FALSE(handler(e)) << "a hint passes the touch on";
        e.phase = engine::TouchPhase::Ended;
        EXPECT_FALSE(handler(e));
        EXPECT_EQ(g.said(), std::vector<std::string>{c.hint});
    }
}

// An accessory slot is put back to the host's anchor (and loses its margins) each time it is
// emptied, so an accessory that names no mount anchor for its direction, fitted after one that
// did, hangs by the host's anchor and not by the one before it.
TEST(AccessorySlot, EmptiedSlotGoesBackToTheHostsAnchorBeforeTheNextFit) {
    GunInHand g("akm");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    engine::Group& slot = *h.mountGroup[1];
    h.custom.fitAccessory(1, "accessory03", "down");  // a light, hung by its mount's top (0.5, 0)
    ASSERT_TRUE(slot.parent());
    ASSERT_EQ(slot.anchorX, 0.5);
    ASSERT_EQ(slot.anchorY, 0);

    // A laser that names a mount anchor only for "left".
    host::ItemRecord laser = *h.data.getItemDetail("akm", std::string("accessory04"));
    laser.parts_id = "accessory94";
    for (const char* key :
         {"sight_anchorX_down", "sight_anchorY_down", "mount_anchorX_down", "mount_anchorY_down"})
        laser.accessories->keyed.erase(key);
    auto& catalogue = const_cast<host::GunCatalogue&>(h.data.gun("akm"));
    catalogue.items[laser.parts_id] = laser;
    catalogue.itemOrder.push_back(laser.parts_id);
    h.custom.fitAccessory(1, "accessory94", "down");
    const auto* rec = host::recordOf<host::SlotRecord>(&slot);
    ASSERT_TRUE(rec);
    ASSERT_EQ(rec->arrow, std::optional<std::string>("down"));
    EXPECT_EQ(slot.anchorX, 0.5);
    EXPECT_EQ(slot.anchorY, 0.5);
    engine::Bounds b = slot.childrenBounds();
    EXPECT_NEAR(rec->margin_left, b.width() * 0.5, 1e-6);
    EXPECT_NEAR(rec->margin_top, b.height() * 0.5, 1e-6);
    EXPECT_NEAR(rec->margin_left + rec->margin_right, b.width(), 1e-6);

    // Emptied, the slot is off the gun as the host made it.
    h.custom.fitAccessory(1, "accessory03", "down");
    ASSERT_EQ(slot.anchorY, 0);
    h.custom.fitAccessory(1, std::nullopt);
    EXPECT_FALSE(slot.parent());
    EXPECT_EQ(slot.anchorX, 0.5);
    EXPECT_EQ(slot.anchorY, 0.5);
    EXPECT_FALSE(host::recordOf<host::SlotRecord>(&slot)) << "no margins left behind";
}

}  // namespace mechanism_parts_test
