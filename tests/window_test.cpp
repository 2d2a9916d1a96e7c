// The app opens its window, runs its frame loop and closes cleanly (on SDL's dummy driver).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

TEST(AppWindow, OpensRunsFramesAndQuitsCleanly) {
    std::string cmd =
        std::string("SDL_VIDEODRIVER=dummy GUNSIM_QUIT_AFTER_MS=300 '") + GUNSIM_BINARY + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) output += buf;
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
}
