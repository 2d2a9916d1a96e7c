// The app's window on SDL's dummy driver: it opens, runs its frame loop and closes cleanly, and
// a --store it cannot use stops it with one line before any window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace window_test {

namespace {

// Runs gunsim on SDL's dummy video and audio drivers for at most 300 ms of app time; returns its
// exit status and what it printed on stdout and stderr together.
std::pair<int, std::string> runGunsim(const std::string& args) {
    std::string cmd =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GUNSIM_QUIT_AFTER_MS=300 '") +
        GUNSIM_BINARY + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, "cannot run " + cmd};
    std::string output;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) output += buf;
    int status = pclose(p);
    return {WEXITSTATUS(status), output};
}

}  // namespace

TEST(AppWindow, OpensRunsFramesAndQuitsCleanly) {
    // A store of its own: the test never touches the user's.
    std::string dir = (std::filesystem::temp_directory_path() / "gunsim-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    auto [status, output] = runGunsim("--store '" + dir + "/store.sqlite'");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "scene chooser\n");
}

// `gunsim` with a --store it cannot use says so in one line and opens no window.
TEST(AppWindow, BadStoreOptionIsOneLineAndExitStatusTwo) {
    struct Case {
        std::string args, line;
    };
    const std::string dir = std::filesystem::temp_directory_path().string();
    for (const Case& c : {
             Case{"--store", "gunsim: --store needs PATH (usage: gunsim [--store PATH])\n"},
             Case{"--store a --store b",
                  "gunsim: --store is given twice (usage: gunsim [--store PATH])\n"},
             Case{"--store '" + dir + "'", "gunsim: cannot open the store at " + dir},
         }) {
        auto [status, output] = runGunsim(c.args);
        EXPECT_EQ(status, 2) << c.args;
        EXPECT_EQ(output.rfind(c.line, 0), 0u) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
}

}  // namespace window_test
