// The select-fire rifles seen from the right (ar7090, fnc) worked by the hand: the four-position
// selectors with their burst of three, the bolt stopped short on safe, fnc's bolt that never
// holds open, ar7090's dust cover and fnc's dust plate opened by the bolt, ar7090's flip front
// sight, the cocker's shadow riding with the cocker, and what the customisation keeps though
// these layouts end a build without a finishing update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "tests/cocker_shadow.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_select_fire_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

const char* const kGuns[] = {"ar7090", "fnc"};

const host::Selector* selectorOf(GunInHand& g) {
    return host::recordOf<host::Selector>(g.part("selector"));
}

// The selector's position of the mode ("burst", "full", "single"), or the safe one for none.
int positionOf(GunInHand& g, const std::optional<std::string>& mode) {
    const host::Selector* sel = selectorOf(g);
    for (size_t i = 0; sel && i < sel->positions.size(); ++i) {
        const host::SelectorPosition& p = sel->positions[i];
        if (mode ? p.mode == mode : p.is_safety) return int(i + 1);
    }
    return 0;
}

// What takes the finger for the selector: its touch area where the button is too small for one.
std::string selectorTouch(GunInHand& g) {
    return g.part("selector_touch") ? "selector_touch" : "selector";
}

// Taps the selector round until it stands on `no`; false when it never gets there.
bool tapSelectorTo(GunInHand& g, int no) {
    for (int i = 0; i < 5 && g.status("selectedNo").integer() != no; ++i) g.tap(selectorTouch(g));
    return g.status("selectedNo").integer() == no;
}

// The trigger held down for `ms`, then let go and the gun given time to settle.
void holdTrigger(GunInHand& g, double ms) {
    g.down(1, "trigger");
    g.wait(ms);
    g.up(1);
    g.wait(400);
}

double strokeOf(GunInHand& g) {
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    return t ? t->end_x - t->start_x : 0;
}

// ---- selector and burst ----

// A tap steps each selector round its four positions, the status and the drawing with it:
// ar7090's lever turns to each position's angle, fnc's button shows each position's frame and
// is never turned.
TEST(SelectFireSelector, TapsStepRoundTheFourPositions) {
    struct Step {
        int no, fireNum;
        bool safe;
        double degree;  // ar7090's lever; fnc's button: frame no, rotation 0
    };
    struct Case {
        const char* gun;
        int start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"ar7090",
         4,
         {{1, 0, true, -50}, {2, 1, false, -2.5}, {3, 3, false, 80}, {4, 999, false, 140}}},
        {"fnc", 1, {{2, 3, false, 0}, {3, 1, false, 0}, {4, 0, true, 0}, {1, 999, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(g.status("selectedNo").integer(), c.start);
        EXPECT_EQ(g.status("selectedFireNum").integer(), 999);
        auto* sprite = dynamic_cast<engine::Sprite*>(g.part("selector"));
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.no);
            g.tap(selectorTouch(g));
            EXPECT_EQ(g.status("selectedNo").integer(), s.no);
            EXPECT_EQ(g.status("selectedFireNum").integer(), s.fireNum);
            EXPECT_EQ(g.status("isSafety").isTrue(), s.safe);
            g.wait(500);
            EXPECT_NEAR(g.part("selector")->rotation, s.degree, 1e-6);
            if (std::string(c.gun) == "fnc") {
                ASSERT_NE(sprite, nullptr);
                EXPECT_EQ(sprite->frame(), s.no);
            }
        }
    }
}

// On burst a held pull fires three rounds and waits for the trigger to come forward; a pull let
// go after the first round fires the three all the same, and the next pull three more. Full
// fires on while the trigger is held; safe fires nothing and says why.
TEST(SelectFireBurst, APullOfAnyLengthFiresThree) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        g.h().actions.mechanism.setMagazineRounds(30);
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
        auto fired = [&] { return g.status("firedRounds").integer(); };

        ASSERT_TRUE(tapSelectorTo(g, positionOf(g, "burst")));
        holdTrigger(g, 2000);
        EXPECT_EQ(fired(), 3) << "a held pull on burst";
        // Let go as the first round goes: the burst goes on to its three.
        holdTrigger(g, 100);
        EXPECT_EQ(fired(), 6) << "a pull let go after one round";
        holdTrigger(g, 2000);
        EXPECT_EQ(fired(), 9) << "the next pull counts three afresh";

        ASSERT_TRUE(tapSelectorTo(g, positionOf(g, "full")));
        holdTrigger(g, 2000);
        EXPECT_GT(fired(), 10) << "full fires on while held";

        ASSERT_TRUE(tapSelectorTo(g, positionOf(g, std::nullopt)));
        const int before = fired();
        g.said();
        holdTrigger(g, 1000);
        EXPECT_EQ(fired(), before);
        auto said = g.said();
        EXPECT_NE(std::find(said.begin(), said.end(), "notice safe"), said.end());
    }
}

// ---- the bolt ----

// On safe the handle draws the bolt to `safety_x` and no further: the hammer is cocked, and what
// lies behind the stop does not happen (ar7090's stop lies behind extraction, so the chambered
// round comes out but none is fed; fnc's lies short of it, so the round stays). The trigger is
// held and the hammer stays cocked.
TEST(SelectFireBolt, OnSafeTheHandleStopsAtTheSafetyStop) {
    struct Case {
        const char* gun;
        bool extracts;
    };
    for (const Case c : {Case{"ar7090", true}, Case{"fnc", false}}) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.h().actions.mechanism.setMagazineRounds(30);
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(g));
        ASSERT_TRUE(tapSelectorTo(g, positionOf(g, std::nullopt)));
        g.h().setGunStatus("hammer", "down");
        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_TRUE(t);
        g.said();
        g.down(0, "cockhandle");
        g.move(0, strokeOf(g) + 40, 0);
        EXPECT_NEAR(g.h().actions.mechanism.boltTravel(), t->safety_x - t->start_x, 1e-6);
        EXPECT_NEAR(g.part("bolt")->x, t->safety_x, 1e-6);
        auto said = g.said();
        EXPECT_NE(std::find(said.begin(), said.end(), "notice safety_blocks_bolt"), said.end());
        g.up(0);
        g.wait(500);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        EXPECT_EQ(g.status("chamber").text(), c.extracts ? "empty" : "round");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), 29);
        const int fired = g.status("firedRounds").integer();
        holdTrigger(g, 500);
        EXPECT_EQ(g.status("firedRounds").integer(), fired);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
    }
}

// After the last round fnc's bolt, with no stop to catch it, runs home on the empty chamber and
// stays closed; a touch on its stop's place does nothing. ar7090's stop holds its bolt open.
TEST(SelectFireBolt, FncClosesOnTheEmptyChamberAr7090HoldsOpen) {
    struct Case {
        const char* gun;
        const char* bolt;
    };
    for (const Case c : {Case{"ar7090", "held"}, Case{"fnc", "closed"}}) {
        SCOPED_TRACE(c.gun);
        GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_TRUE(tapSelectorTo(g, positionOf(g, "single")));
        ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g, strokeOf(g)));
        EXPECT_EQ(g.status("bolt").text(), c.bolt);
        EXPECT_EQ(g.status("chamber").text(), "empty");
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), 0);
        if (std::string(c.bolt) == "closed") {
            EXPECT_DOUBLE_EQ(g.h().actions.mechanism.boltTravel(), 0);
            g.tap("boltstop");
            g.wait(300);
            EXPECT_EQ(g.status("bolt").text(), "closed");
            EXPECT_DOUBLE_EQ(g.h().actions.mechanism.boltTravel(), 0);
        }
    }
}

// The cocker rides the bolt in its group and its shadow lies under it at rest and wherever the
// bolt takes it, though the shadow group is never lined up with the cocker's.
TEST(SelectFireCocker, ItsShadowLiesUnderTheCockerAndFollowsIt) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        const double offset = h.cockerGroup->x - g.part("bolt")->x;
        g.down(0, "cockhandle");
        g.move(0, 120, 0);
        EXPECT_NEAR(h.cockerGroup->x - g.part("bolt")->x, offset, 1e-6) << "the cocker stayed";
        g.up(0);
        g.wait(500);
        gun_test::expectCockerShadowUnderTheCocker(g, 140);
    }
}

// ---- covers and sights ----

// ar7090's dust cover slides open from its start to its end the first time the bolt moves back
// and stays open as the bolt goes home, and when the cover is built anew.
TEST(SelectFireCovers, Ar7090sDustCoverOpensWithTheFirstRackAndStaysOpen) {
    GunInHand g("ar7090");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* cover = g.part("dustcover");
    ASSERT_NE(cover, nullptr);
    const auto* travel = host::recordOf<host::SwitchTravel>(cover);
    ASSERT_NE(travel, nullptr);
    EXPECT_DOUBLE_EQ(cover->x, travel->start_x);
    EXPECT_FALSE(g.status("isSwitchOpen").isTrue());
    g.drag("cockhandle", 20);
    g.wait(500);
    EXPECT_EQ(g.status("bolt").text(), "closed");
    EXPECT_TRUE(g.status("isSwitchOpen").isTrue());
    EXPECT_DOUBLE_EQ(cover->x, travel->end_x);
    // The swinging covers' key says nothing of a cover that slides (it would say shut).
    EXPECT_FALSE(g.h().gunStatus.has("isDustCoverOpen"));
    host::Request r = g.h().custom.requestFor("dustcover");
    g.h().module->generateParts(r);
    g.wait(1000.0 / 60);
    cover = g.part("dustcover");
    EXPECT_DOUBLE_EQ(cover->x, host::recordOf<host::SwitchTravel>(cover)->end_x);
}

// fnc's dust plate shows its frames once out as the bolt runs back to its extraction point and
// once in as it comes home: shut at rest, open from there back.
TEST(SelectFireCovers, FncsDustPlatePlaysOutAndBackWithTheBolt) {
    GunInHand g("fnc");
    ASSERT_TRUE(g.loaded());
    auto* plate = dynamic_cast<engine::Sprite*>(g.part("dustplate"));
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->length(), 40);
    EXPECT_EQ(plate->frame(), 1);
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    const double openAt = t->extract_x - t->start_x;
    g.down(0, "cockhandle");
    int last = plate->frame();
    for (int i = 1; i <= 10; ++i) {
        g.move(0, openAt / 10, 0, 2);
        EXPECT_GE(plate->frame(), last) << "step " << i;
        last = plate->frame();
    }
    EXPECT_EQ(plate->frame(), 40);
    g.move(0, strokeOf(g) - openAt, 0, 4);
    EXPECT_EQ(plate->frame(), 40);
    g.up(0);
    g.wait(500);
    EXPECT_EQ(plate->frame(), 1);
}

// ar7090's front sight turns right about its pivot on a tap and back on the next; fnc's is an
// invisible placeholder that takes no touch.
TEST(SelectFireSights, Ar7090sFrontSightFlipsRightAndBack) {
    GunInHand g("ar7090");
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* sight = g.part("frontsight");
    ASSERT_NE(sight, nullptr);
    const double start = sight->rotation;
    for (bool folded : {true, false}) {
        SCOPED_TRACE(folded ? "folded" : "raised");
        g.tap("frontsight");
        g.wait(500);
        EXPECT_EQ(g.status("isFrontSightFolded").isTrue(), folded);
        EXPECT_NEAR(sight->rotation, folded ? start + 90 : start, 1e-6);
    }

    GunInHand fnc("fnc");
    ASSERT_TRUE(fnc.loaded());
    engine::DisplayObject* placeholder = fnc.part("frontsight");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->onTouch);
    EXPECT_DOUBLE_EQ(placeholder->paintAlpha(), 0) << "fnc's front sight is seen";
}

// ---- customisation without a finishing update ----

// ar7090 ends its builds without the finishing update, yet the customisation keeps what each
// build told it: a fitted accessory is entered with its slot and mounted direction, a screw-on
// device the unthreaded barrel refused is no longer fitted (nor entered), so it is not asked for
// again, and a chosen colour pattern is shown.
TEST(SelectFireCustomisation, Ar7090KeepsWhatEachBuildToldIt) {
    BuiltGun g("ar7090");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();

    std::optional<std::string> accessory;
    for (const auto* item : g.alternatives("accessory")) {
        h.custom.fitAccessory(1, item->parts_id);
        if (g.store().slot(g.id(), 1)) {
            accessory = item->parts_id;
            break;
        }
    }
    ASSERT_TRUE(accessory) << "no accessory mounts on ar7090";
    ASSERT_TRUE(h.customInfo.count("accessory1"));
    EXPECT_EQ(h.customInfo["accessory1"].parts_id, accessory);
    EXPECT_EQ(h.customInfo["accessory1"].accessory_no, 1);
    auto slot = g.store().slot(g.id(), 1);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->arrow) << "the mounted direction is not kept with the slot";

    std::optional<std::string> unthreaded, device;
    for (const auto* item : g.alternatives("barrel"))
        if (!unthreaded && item->is_screw && *item->is_screw == 0) unthreaded = item->parts_id;
    for (const auto* item : g.alternatives("muzzle"))
        if (!device && item->is_screw && *item->is_screw == 1) device = item->parts_id;
    ASSERT_TRUE(unthreaded && device) << "ar7090's catalogue offers no refusal";
    h.custom.fit("barrel", unthreaded);
    h.custom.fit("muzzle", device);
    EXPECT_EQ(g.record("muzzle")->parts_id, std::nullopt);
    EXPECT_EQ(g.store().fittedPart(g.id(), "muzzle"), std::nullopt);
    ASSERT_TRUE(h.customInfo.count("muzzle"));
    EXPECT_EQ(h.customInfo["muzzle"].parts_id, std::nullopt);
    EXPECT_EQ(h.customInfo["barrel"].parts_id, unthreaded);
    // The accessory's entry stays as it was.
    EXPECT_EQ(h.customInfo["accessory1"].parts_id, accessory);

    // A colour pattern chosen for a part is shown, every other layer of it hidden.
    std::optional<std::string> patterned;
    std::vector<std::string> patterns;
    for (const auto* item : g.alternatives("handguard"))
        if (!patterned && item->patterns.size() >= 2) {
            patterned = item->parts_id;
            patterns = item->patterns;
        }
    ASSERT_TRUE(patterned) << "no handguard with patterns";
    h.custom.fit("handguard", patterned);
    h.custom.choosePattern("handguard", patterns[1]);
    for (size_t i = 0; i < patterns.size(); ++i) {
        SCOPED_TRACE(patterns[i]);
        const engine::DisplayObject* layer = g.part("handguard_layer" + std::to_string(i + 1));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->isVisible, i == 1);
    }
}

}  // namespace

}  // namespace host_select_fire_test
