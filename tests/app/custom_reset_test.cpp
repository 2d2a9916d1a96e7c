// The customisation flow without a window: whatever the customisation screen offers for a gun,
// fitted and then reset to the default parts, leaves the gun as it was built; a fitted part the
// catalogue no longer has builds the default part and is reported once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/custom_menu.hpp"
#include "app/dump.hpp"
#include "app/gun_session.hpp"
#include "tests/gun_fixture.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace custom_reset_test {

namespace {

class CustomReset : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, CustomReset, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

nlohmann::json objectsOf(app::GunSession& s) {
    return app::dumpGun(*s.host())["objects"];
}

// The categories the customisation screen has markers for, slots aside.
std::vector<std::string> customCategories(host::Host& host) {
    std::vector<std::string> out;
    for (const auto& m : app::customMarkers(host))
        if (!m.slot) out.push_back(m.category);
    return out;
}

TEST_P(CustomReset, EachOfferedPartWithItsLastPatternThenResetLeavesTheDefaultScene) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    const nlohmann::json built = objectsOf(s);
    host::Host& host = *s.host();
    int fitted = 0;
    for (const auto& category : customCategories(host)) {
        for (const auto& choice : app::partChoices(host, category)) {
            if (!choice.parts_id) continue;
            host.custom.fit(category, choice.parts_id);
            auto patterns = app::patternChoices(host, category);
            if (!patterns.empty()) host.custom.choosePattern(category, patterns.back());
            s.module()->resetParts(false);
            ++fitted;
            nlohmann::json after = objectsOf(s);
            if (after != built) {
                ADD_FAILURE() << category << " " << *choice.parts_id << " then reset changed:"
                              << gun_test::differingObjects(built, after).substr(0, 3000);
                return;  // later cases would start from the changed scene
            }
            EXPECT_TRUE(s.store().fittedParts(GetParam()).empty());
            EXPECT_TRUE(s.store().patterns(GetParam()).empty());
        }
    }
    EXPECT_GT(fitted, 0);
}

TEST_P(CustomReset, EverythingOfferedAtOnceThenResetLeavesTheDefaultScene) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    const nlohmann::json built = objectsOf(s);
    host::Host& host = *s.host();
    for (const auto& category : customCategories(host)) {
        auto choices = app::partChoices(host, category);
        if (choices.size() < 2) continue;
        host.custom.fit(category, choices.back().parts_id);
        auto patterns = app::patternChoices(host, category);
        if (!patterns.empty()) host.custom.choosePattern(category, patterns.front());
    }
    // One accessory a slot, each facing the last way it may.
    auto accessories = app::accessoryChoices(host);
    for (int n = 1; n <= host.init.enableAccessoryNum && size_t(n) <= accessories.size(); ++n)
        host.custom.fitAccessory(n, accessories[size_t(n - 1)].parts_id,
                                 accessories[size_t(n - 1)].arrows.back());
    ASSERT_NE(objectsOf(s), built);
    s.module()->resetParts(false);
    nlohmann::json after = objectsOf(s);
    EXPECT_TRUE(after == built) << "reset changed:"
                                << gun_test::differingObjects(built, after).substr(0, 3000);
    EXPECT_TRUE(s.store().slots(GetParam()).empty());
}

TEST(CustomVanishedPart, BuildsTheDefaultPartAndSaysSoOnce) {
    nlohmann::json standard;
    {
        app::GunSession s;
        ASSERT_TRUE(s.load("ak47"));
        standard = objectsOf(s);
    }
    std::ostringstream notices;
    app::SessionOptions o;
    o.notices = &notices;
    app::GunSession s(o);
    s.store().setFittedPart("ak47", "stock", "stock99");
    ASSERT_TRUE(s.load("ak47"));
    EXPECT_EQ(objectsOf(s), standard);
    // The customisation screen asks again what is fitted; the user is not told twice.
    auto choices = app::partChoices(*s.host(), "stock");
    EXPECT_EQ(app::fittedChoice(*s.host(), "stock", choices), 0u);
    s.module()->globalLayerClean();
    s.host()->custom.getCustomizedPartsID("stock");
    const std::string said = notices.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("stock99"), std::string::npos) << said;
}

}  // namespace

}  // namespace custom_reset_test
