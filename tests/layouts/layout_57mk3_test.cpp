// The twins 57mk3 and fiveseven worked through: the slide group built held open (and refitted
// while held), the rear sight's label that stays put whichever sight is fitted, the hidden
// hammer the thumb still reaches, the single-action trigger that fires only a cocked hammer, and
// the trigger that holds the hammer while no magazine is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_57mk3_test {

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

// Each twin in the hand, its slide racked: a round in the chamber, the hammer cocked.
class Twin : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!registered(GetParam().c_str())) GTEST_SKIP() << GetParam() << " is not registered";
        hand_ = std::make_unique<gun_test::GunInHand>(GetParam());
        ASSERT_TRUE(hand_->loaded());
        ASSERT_NO_FATAL_FAILURE(gun_test::rackRound(*hand_));
        hand_->said();
    }
    gun_test::GunInHand& g() { return *hand_; }

  private:
    std::unique_ptr<gun_test::GunInHand> hand_;
};

// Whether the gun gave the notice since it was last asked.
bool said(gun_test::GunInHand& g, const std::string& notice) {
    auto lines = g.said();
    return std::find(lines.begin(), lines.end(), "notice " + notice) != lines.end();
}

// Built held open the slide group stands back by the stop's distance (205 on 57mk3, 175 on
// fiveseven); a slide fitted while held open is placed from the closed place again, so it is
// not shifted twice. The carrier and the slide's touch zone (20 ahead of the carrier, reaching
// back over the slide's rear) stand back with it once the mechanism takes the held slide over.
TEST(Fn57mk3, SlideGroupHeldOpenShiftsOnceFromTheClosedPlace) {
    struct Case {
        const char* gun;
        bool held;
        const char* refit;  // the slide fitted after the build, or none
        double groupX, groupY, carrierX, carrierY;
    };
    const Case cases[] = {
        {"57mk3", false, nullptr, 406, -129, 18, -202},
        {"57mk3", true, nullptr, 611, -129, 223, -202},
        {"57mk3", true, "cocker02", 611, -129, 223, -202},
        {"57mk3", true, "cocker03", 611, -129, 223, -202},
        {"57mk3", false, "cocker02", 406, -129, 18, -202},
        {"fiveseven", false, nullptr, 395, -164, 7, -237},
        {"fiveseven", true, nullptr, 570, -164, 182, -237},
        {"fiveseven", true, "cocker02", 570, -164, 182, -237},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + (c.held ? " held " : " closed ") +
                     (c.refit ? c.refit : "-"));
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        app::GunSession s;
        ASSERT_TRUE(s.load(c.gun, {{"isBoltstopEnabled", host::Value(c.held)}}));
        auto& h = *s.host();
        if (c.refit) h.custom.fit("cocker", c.refit);
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + c.groupX);
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy + c.groupY);
        EXPECT_DOUBLE_EQ(h.parts.get("bolt")->x, cx + c.carrierX);
        EXPECT_DOUBLE_EQ(h.parts.get("cockhandle")->x, cx + c.carrierX - 20);
        for (const char* name : {"bolt", "cockhandle"})
            EXPECT_DOUBLE_EQ(h.parts.get(name)->y, cy + c.carrierY) << name;
    }
}

// 57mk3's rear sight takes its item's offsets, and its label takes them off again on each axis
// the item moves it along; fiveseven's sight moves the same while its label stays where it is.
TEST(Fn57mk3, RearSightLabelTakesOffTheOffsetsItsSightAdded) {
    struct Case {
        const char* gun;
        const char* sight;  // the rear sight fitted, or none
        double x, y;        // the sight, from the screen centre
        double labelX, labelY;
    };
    const Case cases[] = {
        {"57mk3", nullptr, 215, -229, -10, 0},
        {"57mk3", "rearsight02", 221, -232, -16, 3},   // offsets 6, -3
        {"57mk3", "rearsight03", 215, -227, -10, -2},  // an offset along y alone
        {"fiveseven", nullptr, 312, -279, 0, 15},
        {"fiveseven", "rearsight02", 318, -282, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + (c.sight ? c.sight : "-"));
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.sight) g.host().custom.fit("rearsight", c.sight);
        engine::DisplayObject* sight = g.part("rearsight");
        ASSERT_NE(sight, nullptr);
        EXPECT_DOUBLE_EQ(sight->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(sight->y, g.cy() + c.y);
        const host::PartInfo& info = g.host().partsInfo.at("rearsight");
        EXPECT_DOUBLE_EQ(info.custom_offset_x, c.labelX);
        EXPECT_DOUBLE_EQ(info.custom_offset_y, c.labelY);
    }
}

// The hammer lies unseen inside the frame, under the slide's wide touch zone; a thumb on the
// strip at its place works the hammer and leaves the slide home. The "single" trigger fires
// only a cocked hammer: over a hammer let down it does nothing and says why.
TEST_P(Twin, HiddenHammerWorksByThumbAndSingleActionFiresOnlyCocked) {
    gun_test::GunInHand& g = this->g();
    const int rounds = g.status("nowMagazineInsertNum").integer();
    struct Step {
        const char* what;
        const char* part;
        double dx;
        const char* hammer;
        int fired;
        const char* notice;  // a notice the step gives, or none
    };
    const Step steps[] = {
        {"the slide left it cocked", nullptr, 0, "cocked", 0, nullptr},
        {"lowered by the thumb", "hammer", -120, "down", 0, nullptr},
        {"a pull over the hammer down", "trigger", 90, "down", 0, "uncocked"},
        {"cocked by the thumb", "hammer", 120, "cocked", 0, nullptr},
        {"a pull over the cocked hammer", "trigger", 90, "cocked", 1, nullptr},
        {"let back to its rest, the trigger fires again", "trigger", 90, "cocked", 2, nullptr},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        if (st.part) {
            g.drag(st.part, st.dx);
            g.wait(400);
        }
        EXPECT_EQ(g.status("hammer").text(), st.hammer);
        EXPECT_EQ(g.status("firedRounds").integer(), st.fired);
        EXPECT_EQ(g.status("bolt").text(), "closed");
        bool told = said(g, st.notice ? st.notice : "");
        if (st.notice) {
            EXPECT_TRUE(told) << st.notice;
        }
    }
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds - 2);
}

// With the magazine out the trigger holds the cocked hammer: no shot, no click, the round stays
// in the chamber; with the magazine back the same pull fires.
TEST_P(Twin, NoShotWithoutTheMagazine) {
    gun_test::GunInHand& g = this->g();
    g.tap("magazinecatch");
    g.wait(500);
    ASSERT_FALSE(g.status("isMagazineInserted").isTrue());
    g.said();
    g.played();
    g.drag("trigger", 90);
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("hammer").text(), "cocked");
    EXPECT_EQ(g.status("chamber").text(), "round");
    EXPECT_TRUE(said(g, "no_magazine"));
    for (const std::string& sound : g.played())
        EXPECT_EQ(sound.find("hammer"), std::string::npos) << sound;

    g.tap("magazinecatch");
    g.wait(500);
    ASSERT_TRUE(g.status("isMagazineInserted").isTrue());
    g.drag("trigger", 90);
    g.wait(400);
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

// The takedown lever is named as the part it is on both twins.
TEST_P(Twin, TakedownLeverIsNamedSo) {
    EXPECT_EQ(g().h().partsInfo.at("takedownlever").name_en, "Takedown lever");
}

INSTANTIATE_TEST_SUITE_P(Fn57mk3, Twin, testing::Values("57mk3", "fiveseven"), gun_test::gunName);

}  // namespace layout_57mk3_test
