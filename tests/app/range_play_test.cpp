// `gunsim play` on a range: ak47 taken onto r01 and fired through its own mechanism at a head,
// a body, a person and empty space; the printed status carries the range's figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/value.hpp"

namespace range_play_test {

namespace {

// Starts the built program as a child process, feeds it a script file and checks its combined
// output and exit status. `run` collects the output of a shell command, and `play` builds that
// command for the ak47. The drill test takes its expected figures from comment lines inside the
// script itself, and the other test writes short bad scripts and looks for the file and line in
// the message.
std::string run(const std::string& cmd, int& status) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    // The output is read to its end before pclose waits for the child; -1 marks a pipe that never
    // opened.
    status = p ? WEXITSTATUS(pclose(p)) : -1;
    return out;
}

std::string play(const std::string& script, int& status) {
    // The quotes keep a path with spaces in one piece, and stderr is merged so that failure
    // messages reach the returned text.
    return run(std::string("'") + GUNSIM_BINARY + "' play ak47 '" + script + "' 2>&1", status);
}

}  // namespace

TEST(RangePlay, TheDrillScoresHitsAndCountsAsExpected) {
    const std::string script = std::string(GUNSIM_SOURCE_DIR) + "/tests/scripts/range_drill.txt";
    std::ifstream in(script);
    std::vector<std::vector<std::pair<std::string, std::string>>> expected;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# expect ", 0) != 0) continue;
        // Skips the nine characters of "# expect "; each word after it is split at its first '=',
        // so hits=2 gives the key hits and the value 2.
        std::istringstream words(line.substr(9));
        expected.emplace_back();
        for (std::string w; words >> w;) {
            auto eq = w.find('=');
            expected.back().emplace_back(w.substr(0, eq), w.substr(eq + 1));
        }
    }
    // Guards against a script whose expect lines were lost or reworded, which would leave nothing
    // to compare.
    ASSERT_EQ(expected.size(), 5u);
    int status = 0;
    const std::string out = play(script, status);
    ASSERT_EQ(status, 0) << out;
    std::istringstream lines(out);
    std::vector<nlohmann::json> printed;
    for (std::string line; std::getline(lines, line);)
        printed.push_back(nlohmann::json::parse(line));
    // The program prints one status more than there are expect lines, six for five; the last is
    // parsed but not compared.
    ASSERT_EQ(printed.size(), expected.size() + 1) << out;
    for (size_t i = 0; i < expected.size(); ++i)
        for (const auto& [key, want] : expected[i]) {
            SCOPED_TRACE("step " + std::to_string(i + 1) + " " + key);
            ASSERT_TRUE(printed[i].contains(key)) << printed[i].dump();
            // Both sides become host::Value, so the script's text can be compared with a typed
            // JSON value.
            EXPECT_EQ(host::Value::fromJson(printed[i][key]), host::Value::parse(want));
        }
}

TEST(RangePlay, LinesThatCannotRunStopTheScript) {
    // The number after the file name is the script line that stopped the run, counted from 1.
    const std::pair<const char*, const char*> cases[] = {
        {"aim 10 10\n", "range_play_bad.txt:1: no range"},
        {"status\nrange r99\n", "range_play_bad.txt:2: unknown range 'r99'"},
        {"range R01\n", "range_play_bad.txt:1: bad range name 'R01'"},
        {"range r01\naim 10\n", "range_play_bad.txt:2: usage: aim X Y"},
    };
    const std::string file = testing::TempDir() + "range_play_bad.txt";
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the program opens it, and each case replaces the one before.
        std::ofstream(file) << text;
        int status = 0;
        const std::string out = play(file, status);
        EXPECT_EQ(status, 2) << out;
        EXPECT_NE(out.find(says), std::string::npos) << out;
    }
}

}  // namespace range_play_test
