// The customisation screen as the user works it: a message only for what did not happen, the gun
// fitted to the screen again after every change, an accessory list whose rows stay where they are
// as accessories are fitted, mount buttons that say where they fit, and Escape closing a list
// before it leaves the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/keys.hpp"
#include "host/host.hpp"
#include "tests/app_fixture.hpp"

namespace app_customise_test {

namespace {

using app_test::App;

// Opens ak47's customisation screen.
void customise(App& a) {
    a.open("ak47");
    a.tap("customise");
    ASSERT_EQ(a.scene(), "customise");
}

// Fits a part from its category's list, as the user does.
void fitFromList(App& a, const std::string& category, const std::string& part) {
    a.tap("marker." + category);
    a.tap("part." + part);
}

TEST(CustomiseMessages, OnlyWhatDidNotHappenIsSaid) {
    struct Step {
        const char* category;
        const char* part;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* said;  // after the last step
    };
    const Case cases[] = {
        {"a polymer stock", {{"stock", "stock02"}}, ""},
        {"a telescopic stock", {{"stock", "stock03"}}, ""},
        {"a skeleton stock", {{"stock", "stock04"}}, ""},
        {"a long barrel", {{"barrel", "barrel02"}}, ""},
        {"a short barrel", {{"barrel", "barrel03"}}, ""},
        {"a suppressor on a threaded barrel", {{"barrel", "barrel02"}, {"muzzle", "muzzle02"}}, ""},
        {"a clamp-on hider on an unthreaded barrel",
         {{"barrel", "barrel04"}, {"muzzle", "muzzle05"}},
         ""},
        {"a suppressor on an unthreaded barrel",
         {{"barrel", "barrel04"}, {"muzzle", "muzzle02"}},
         "Needs a threaded barrel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App a;
        customise(a);
        for (const Step& s : c.steps) fitFromList(a, s.category, s.part);
        EXPECT_EQ(a.shell->toastText(), c.said);
        const Step& last = c.steps.back();
        const bool fitted = a.host().customInfo.at(last.category).parts_id == last.part;
        EXPECT_EQ(fitted, std::string(c.said).empty());
    }
}

// However long or short the parts make it, the gun stands where the gun screen would place it.
TEST(CustomisePlacement, TheGunIsFittedToTheScreenAgainAtEachChange) {
    App a;
    customise(a);
    for (const auto& [category, part] : std::vector<std::pair<std::string, std::string>>{
             {"barrel", "barrel02"}, {"muzzle", "muzzle02"}, {"stock", "stock03"}}) {
        SCOPED_TRACE(part);
        fitFromList(a, category, part);
        const app::GunPlacement want = app::placementFor(a.host(), app::gunArea(a.shell->stage()));
        const engine::DisplayObject& gun = *a.host().gunGlobal;
        EXPECT_NEAR(gun.x, want.x, 1e-6);
        EXPECT_NEAR(gun.y, want.y, 1e-6);
        EXPECT_NEAR(gun.xScale, want.scale, 1e-9);
    }
}

TEST(CustomiseSlot, RowsStayPutAsAccessoriesAreFittedAndMountButtonsSayWhere) {
    App a;
    customise(a);
    a.tap("slot.1");
    auto places = [&] {
        std::map<std::string, std::pair<double, double>> out;
        for (const auto& [name, button] : a.shell->scene()->controls())
            if (name.rfind("accessory.", 0) == 0 || name == "detach")
                out[name] = {button->centre().x, button->centre().y};
        return out;
    };
    const auto empty = places();
    ASSERT_TRUE(empty.count("detach"));
    EXPECT_FALSE(a.control("detach")->enabled());
    a.tap("accessory.accessory01");
    ASSERT_TRUE(a.host().custom.slotPart(1));
    EXPECT_EQ(places(), empty);
    EXPECT_TRUE(a.control("detach")->enabled());
    a.tap("detach");
    EXPECT_FALSE(a.host().custom.slotPart(1));
    EXPECT_EQ(places(), empty);
    // Each mount button names the side of the rail it fits the accessory on.
    const std::map<std::string, std::string> said = {
        {"up", "On top"}, {"top", "On top"}, {"down", "Below"}, {"left", "On left"}};
    int buttons = 0;
    for (const auto& [name, button] : a.shell->scene()->controls()) {
        if (name.rfind("accessory.", 0) != 0) continue;
        const std::string rest = name.substr(std::string("accessory.").size());
        const auto dot = rest.find('.');
        if (dot == std::string::npos) continue;
        ++buttons;
        EXPECT_EQ(button->label(), said.at(rest.substr(dot + 1))) << name;
    }
    EXPECT_GT(buttons, 0);
}

TEST(CustomiseKeys, EscapeClosesTheOpenListThenLeavesTheScreen) {
    App a;
    customise(a);
    a.tap("marker.stock");
    ASSERT_TRUE(a.has("close"));
    a.press(app::Key::Back);
    EXPECT_EQ(a.scene(), "customise");
    EXPECT_FALSE(a.has("close"));
    a.press(app::Key::Back);
    EXPECT_EQ(a.scene(), "gun");
    // Done leaves with a list open.
    a.tap("customise");
    a.tap("marker.stock");
    a.tap("back");
    EXPECT_EQ(a.scene(), "gun");
}

}  // namespace

}  // namespace app_customise_test
