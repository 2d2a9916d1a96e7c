// The range subcommands: what they print, their exit status, and their one-line failures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.hpp"
#include "ranges/target_json.hpp"
#include "tests/cli_run.hpp"
#include "tests/range_fixture.hpp"

namespace range_cli_test {

namespace {

// Runs the `targets` and `score` subcommands through runGunsim and checks the exit status, stdout
// and stderr it hands back. A table of argument lists covers scores, misses, empty lists and
// refusals: success goes with status 0 and an empty stderr, refusal with status 2, an empty stdout
// and one line on stderr. A second test compares the printed target records with what the range
// table gives when asked directly, then checks the order of their fields and their numbering. The
// last one looks for both usage lines in the help text.
TEST(RangeCli, ExitStatusOutputAndOneLineOnStderr) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // the whole of stdout; for JSON lists, the parsed value as text
        std::string err;  // the whole of stderr
    };
    // Coordinates may be negative, start with a bare point (-.5), be a negative zero or run up to
    // 1e308, while 1e, nan and inf are refused. A leading minus alone therefore does not make an
    // option: -201 is read as X, but --all is reported as an unknown option. Range and target
    // names match by exact case, so R03 and Target_zombie01 are unknown, whereas an unmatched
    // category such as Target is no error and gives an empty list.
    const Case cases[] = {
        {{"score", "r01", "target_zombie01", "117.941", "-265.502"}, 0, "3\n", ""},
        {{"score", "r01", "target_zombie01", "117.698", "-295.203"}, 0, "4\n", ""},
        {{"score", "r04", "target_zombie01", "0", "-400"}, 0, "0\n", ""},
        {{"score", "r70", "target_man01", "-201", "370"}, 0, "1\n", ""},
        {{"score", "r03", "target_board", "18", "-27"}, 0, "4\n", ""},
        {{"score", "r71", "target_board", "-90", "-27"}, 0, "0\n", ""},
        {{"score", "r03", "target_can", "-19.5", "-32"}, 0, "0\n", ""},
        {{"score", "zero_short", "target_paper01", "-140", "280"}, 0, "1\n", ""},
        {{"score", "zero_short", "target_paper01", "-.5", "-0"}, 0, "1\n", ""},
        // Far beyond any target: a miss, never an overflow of the hit test into a hit.
        {{"score", "r01", "target_zombie01", "1e308", "1e308"}, 0, "0\n", ""},
        {{"score", "r01", "target_zombie01", "-1.7e308", "1e308"}, 0, "0\n", ""},
        {{"score", "r03", "target_board", "1000001", "0"}, 0, "0\n", ""},
        {{"targets", "r01", "Target", "target_zombie01"}, 0, "[]", ""},
        {{"targets", "r01", "target"}, 0, "[]", ""},
        {{"targets", "r03", "nontarget", "target_board"}, 0, "[]", ""},
        {{"score", "r99", "target_board", "0", "0"}, 2, "", "gunsim: unknown range 'r99'\n"},
        {{"score", "R03", "target_board", "0", "0"}, 2, "", "gunsim: unknown range 'R03'\n"},
        {{"score", "../r03", "target_board", "0", "0"}, 2, "", "gunsim: unknown range '../r03'\n"},
        {{"targets", "r99", "target"}, 2, "", "gunsim: unknown range 'r99'\n"},
        {{"targets", "", "target"}, 2, "", "gunsim: unknown range ''\n"},
        {{"score", "r03", "target_zombie01", "0", "0"},
         2,
         "",
         "gunsim: range 'r03' has no target 'target_zombie01'\n"},
        {{"score", "r01", "Target_zombie01", "0", "0"},
         2,
         "",
         "gunsim: range 'r01' has no target 'Target_zombie01'\n"},
        {{"score", "r03", "target_board", "x", "0"},
         2,
         "",
         "gunsim: score: X must be a number, got 'x'\n"},
        {{"score", "r03", "target_board", "0", "1e"},
         2,
         "",
         "gunsim: score: Y must be a number, got '1e'\n"},
        {{"score", "r03", "target_board", "0", "nan"},
         2,
         "",
         "gunsim: score: Y must be a number, got 'nan'\n"},
        {{"score", "r03", "target_board", "inf", "0"},
         2,
         "",
         "gunsim: score: X must be a number, got 'inf'\n"},
        {{"score", "r03", "target_board", "0"},
         2,
         "",
         "gunsim: score: missing Y (usage: gunsim score RANGE NAME X Y)\n"},
        {{"score", "r03", "target_board", "0", "0", "5"},
         2,
         "",
         "gunsim: score: unexpected argument '5' (usage: gunsim score RANGE NAME X Y)\n"},
        {{"targets", "r01"},
         2,
         "",
         "gunsim: targets: missing CATEGORY (usage: gunsim targets RANGE CATEGORY [NAME ...])\n"},
        {{"targets", "r01", "target", "--all"},
         2,
         "",
         "gunsim: targets: unknown option '--all' (usage: gunsim targets RANGE CATEGORY [NAME "
         "...])\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // The joined arguments name the failing row, since every row shares the same three checks.
        SCOPED_TRACE(line);
        const CliResult r = runGunsim(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        // An expected text that starts with '[' is compared after parsing and dumping, so the
        // layout of the printed list does not matter. Everything else must match byte for byte,
        // including the newline after a score.
        EXPECT_EQ(c.out.starts_with('[') ? nlohmann::json::parse(r.out).dump() : r.out, c.out);
    }
}

TEST(RangeCli, TargetsPrintsWhatTheTableReturnsFieldsInOrder) {
    const std::vector<std::string> spawned = {"target_zombie_crawl03", "target_zombie01",
                                              "target_zombie_crawl01", "target_man02"};
    // The three categories are run against one spawn list, which mixes several names so that the
    // table has something to select from.
    for (const std::string category : {"target", "target_reborn", "nontarget"}) {
        SCOPED_TRACE(category);
        std::vector<std::string> args = {"targets", "r02", category};
        // The names go to the command in the same order as to getTargetData below, so both sides
        // answer the same question.
        args.insert(args.end(), spawned.begin(), spawned.end());
        const CliResult r = runGunsim(args);
        // Stops here on failure, because parsing an empty stdout would throw and hide the message
        // in r.err.
        ASSERT_EQ(r.status, 0) << r.err;
        // ordered_json keeps the fields as printed; plain json would sort them by name and the
        // order checks below would mean nothing.
        const auto printed = nlohmann::ordered_json::parse(r.out);
        EXPECT_EQ(printed,
                  ranges::toJson(range_test::table("r02").getTargetData(category, spawned)));
        // With an empty list the loop would not run and the field checks would pass without
        // testing anything.
        ASSERT_FALSE(printed.empty());
        for (const auto& record : printed) {
            std::vector<std::string> keys;
            for (const auto& [key, value] : record.items()) keys.push_back(key);
            std::vector<std::string> expected = {"order",   "name",    "category",
                                                 "offsetX", "offsetY", "shape"};
            // Only reborn targets carry this field, and inserting at index 2 places it between
            // name and category.
            if (category == "target_reborn") expected.insert(expected.begin() + 2, "is_reborn");
            EXPECT_EQ(keys, expected);
            for (const auto& shape : record["shape"]) {
                // The vector is reused, so the record's own keys must go before the shape's are
                // collected.
                keys.clear();
                for (const auto& [key, value] : shape.items()) keys.push_back(key);
                const std::vector<std::string> circle = {"type", "score", "r", "x", "y"};
                const std::vector<std::string> triangle = {"type", "score", "val"};
                // Any shape that is not a circle has to show the triangle's fields.
                EXPECT_EQ(keys, shape["type"] == "circle" ? circle : triangle);
            }
        }
    }
    // numbered from 1 in authoring order, whatever the spawn order
    const CliResult r = runGunsim({"targets", "r71", "target", "target_can", "target_board"});
    // The can is passed before the board, yet the board must come out first with order 1 and the
    // can second with order 2. Fields are looked up by name here, so plain json is enough.
    const auto printed = nlohmann::json::parse(r.out);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0]["name"], "target_board");
    EXPECT_EQ(printed[0]["order"], 1);
    EXPECT_EQ(printed[1]["name"], "target_can");
    EXPECT_EQ(printed[1]["order"], 2);
    EXPECT_EQ(printed[1]["offsetY"], -30);
}

TEST(RangeCli, HelpListsTheRangeSubcommands) {
    const CliResult r = runGunsim({"--help"});
    // The same usage texts are quoted in brackets by the argument failures in the table above, so
    // a change of wording has to be made in both places.
    EXPECT_NE(r.out.find("gunsim targets RANGE CATEGORY [NAME ...]"), std::string::npos);
    EXPECT_NE(r.out.find("gunsim score RANGE NAME X Y"), std::string::npos);
}

}  // namespace

}  // namespace range_cli_test
