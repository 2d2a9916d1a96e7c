// Letterboxing the 1280x720 content area onto windows of any shape.
#include <gtest/gtest.h>

#include "engine/content_scaler.hpp"

namespace engine_scaler_test {

using engine::ContentScaler;
using engine::Point;

// The scale is the smaller of w / 1280 and h / 720, and the space left over is split evenly. For
// 640 x 720 that is 0.5; the content is then 360 high, leaving 180 above and below, and window
// point (320, 360) maps to (320 / 0.5, (360 - 180) / 0.5) = (640, 360).
TEST(EngineScaler, LetterboxMapsWindowPointsToContentPoints) {
    struct Case {
        int w, h;
        double scale, ox, oy;
        Point window, content;
    } cases[] = {
        {1280, 720, 1, 0, 0, {640, 360}, {640, 360}},
        {2560, 1440, 2, 0, 0, {2560, 0}, {1280, 0}},
        {1920, 720, 1, 320, 0, {320, 0}, {0, 0}},            // wide: bars left and right
        {1280, 1280, 1, 0, 280, {1280, 1000}, {1280, 720}},  // tall: bars above and below
        {640, 720, 0.5, 0, 180, {320, 360}, {640, 360}},
    };
    for (const auto& c : cases) {
        ContentScaler s;
        s.setWindowSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(s.scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.offsetX(), c.ox) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.offsetY(), c.oy) << c.w << "x" << c.h;
        Point p = s.windowToContent(c.window);
        EXPECT_DOUBLE_EQ(p.x, c.content.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p.y, c.content.y) << c.w << "x" << c.h;
        // Going back must end at the starting point, so the two mappings are inverses.
        Point back = s.contentToWindow(p);
        EXPECT_DOUBLE_EQ(back.x, c.window.x);
        EXPECT_DOUBLE_EQ(back.y, c.window.y);
    }
}

TEST(EngineScaler, ZeroSizedWindowKeepsTheLastScale) {
    ContentScaler s;
    s.setWindowSize(2560, 1440);
    // A scale of 0 could not be divided by when mapping window points back.
    s.setWindowSize(0, 0);  // minimised
    EXPECT_DOUBLE_EQ(s.scale(), 2);
}

}  // namespace engine_scaler_test
