// The engine takes its content area, scaling, frame rate and image variants from the record.
#include <gtest/gtest.h>

#include "config/display.hpp"

namespace config_display_test {

// The record holds the area upright, 720 by 1280, and the engine's settings give it turned, 1280
// by 720. Android's record carries no image suffixes, so its list of variants is empty.
TEST(ConfigDisplay, EngineShowsThePortraitAreaInLandscapeWithThePlatformsVariants) {
    struct Case {
        const char* platform;
        size_t variants;
    } cases[] = {{"android", 0}, {"ios", 2}, {"linux", 2}};
    for (const auto& c : cases) {
        auto d = config::displaySettings(config::configure(c.platform, {}));
        EXPECT_EQ(d.contentWidth, 1280) << c.platform;
        EXPECT_EQ(d.contentHeight, 720) << c.platform;
        EXPECT_TRUE(d.letterbox) << c.platform;
        EXPECT_EQ(d.fps, 60) << c.platform;
        // Stops here on a wrong count, since the checks below index the list.
        ASSERT_EQ(d.imageVariants.size(), c.variants) << c.platform;
        if (c.variants) {
            EXPECT_EQ(d.imageVariants[0].suffix, "@2x");
            EXPECT_EQ(d.imageVariants[0].factor, 2);
            EXPECT_EQ(d.imageVariants[1].suffix, "@3x");
            EXPECT_EQ(d.imageVariants[1].factor, 3);
        }
    }
}

// A default record has no content to read, so the size and frame rate come from the settings' own
// defaults and no variants are added.
TEST(ConfigDisplay, RecordWithoutContentKeepsTheEngineDefaults) {
    config::Application empty;
    auto d = config::displaySettings(empty);
    EXPECT_EQ(d.contentWidth, 1280);
    EXPECT_EQ(d.fps, 60);
    EXPECT_TRUE(d.imageVariants.empty());
}

}  // namespace config_display_test
