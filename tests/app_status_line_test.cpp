// The status line speaks of what the gun has: a magazine and a selector, or a cylinder and a
// hammer.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "app/gun_status_line.hpp"
#include "host/host.hpp"

namespace {

TEST(StatusLine, ARevolverShowsItsChambersAndHammerNotASelector) {
    app::GunSession s;
    ASSERT_TRUE(s.load("2006m"));
    auto& h = *s.host();
    app::StatusLine line = app::readStatusLine(h);
    // The expected chambers are taken from the gun's own status, so the test does not depend on
    // how the revolver comes loaded.
    const std::string chambers = h.gunStatus.get("cylinderStatus").text();
    // Without this, two empty strings would compare equal below and the test would prove nothing.
    ASSERT_FALSE(chambers.empty());
    EXPECT_EQ(line.cylinder, chambers);
    const std::string text = app::statusText(line, app::Language::English);
    EXPECT_NE(text.find("Cylinder "), std::string::npos) << text;
    EXPECT_NE(text.find("Hammer down"), std::string::npos) << text;
    EXPECT_EQ(text.find("Selector"), std::string::npos) << text;
    EXPECT_NE(app::statusTrace(line).find(" cylinder=" + chambers + " hammer=down"),
              std::string::npos);
}

// The line is filled in by hand, without a gun. The string's length gives the capacity and only
// its R's are counted: "RC-RC-" has six places and two R's, so it reads 2/6, and eight dashes read
// 0/8.
TEST(StatusLine, CountsTheRoundsInTheChambers) {
    struct Case {
        std::string cylinder, english;
    } cases[] = {
        {"RRRRRR", "Cylinder 6/6"},
        {"RC-RC-", "Cylinder 2/6"},
        {"--------", "Cylinder 0/8"},
    };
    for (const auto& c : cases) {
        app::StatusLine line;
        line.cylinder = c.cylinder;
        line.hammer = "cocked";
        const std::string text = app::statusText(line, app::Language::English);
        // `rfind` from position 0 matches only at the start, so the cylinder must come first in
        // the line.
        EXPECT_EQ(text.rfind(c.english, 0), 0u) << text;
        EXPECT_NE(text.find("Hammer cocked"), std::string::npos) << text;
        EXPECT_NE(app::statusText(line, app::Language::Japanese).find("シリンダー"),
                  std::string::npos);
    }
}

// An empty `cylinder` is what marks a gun without one: the text then opens with the magazine, and
// the trace leaves the cylinder field out altogether.
TEST(StatusLine, ASelfLoaderKeepsItsMagazineLine) {
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    app::StatusLine line = app::readStatusLine(*s.host());
    EXPECT_TRUE(line.cylinder.empty());
    EXPECT_EQ(app::statusTrace(line).find("cylinder="), std::string::npos);
    EXPECT_EQ(app::statusText(line, app::Language::English).rfind("Magazine ", 0), 0u);
}

}  // namespace
