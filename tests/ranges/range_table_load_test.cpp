// Loading a range's table: a bad file fails with one message naming the file and the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ranges/target_table.hpp"

namespace range_table_load_test {

namespace {

namespace fs = std::filesystem;

// A data/ranges/ folder of its own: r01 over the set "s", whose text each case gives.
class RangeFolder : public testing::Test {
  protected:
    // Every test gets a fresh folder: r01's range file is in place, but no set file exists until a
    // test writes one.
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel processes out of each
        // other's folder.
        dir_ = fs::temp_directory_path() /
               ("gunsim_range_load_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; a folder that does
        // not exist is no error here.
        fs::remove_all(dir_);
        // Must come before the first write, since an ofstream creates files but not folders.
        fs::create_directories(dir_ / "sets");
        write("r01_targets.json", R"({"range": "r01", "target_set": "s"})");
    }
    // Runs after a failed assertion too, so a failing test leaves no folder behind.
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the whole file if it exists. The temporary stream closes at the end of the
    // statement, so the text is on disk before a load follows.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file) << text;
    }
    std::string setFile() const { return (dir_ / "sets" / "s.json").string(); }

    // The message loading r01 fails with, or "" when it loads.
    std::string loadError(const std::string& range = "r01") {
        // Only TargetTableError is turned into text; an exception of another type escapes and
        // fails the test, so the cases check the type as well as the message.
        try {
            ranges::loadRangeTable(dir_, range);
        } catch (const ranges::TargetTableError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

// The argument is a JSON object from category to a list of records. The set is named "s" to agree
// with the file name s.json, which the loader compares.
std::string setWith(const std::string& targets) {
    return R"({"target_set": "s", "targets": )" + targets + "}";
}

// A valid shape, so that a case built with it fails only for the error it is about.
const std::string kCircle = R"({"type": "circle", "score": 4, "r": 10, "x": 0, "y": 0})";

TEST_F(RangeFolder, AGoodSetLoadsWithItsCategories) {
    write("sets/s.json", setWith(R"({"target_reborn": [{"name": "a", "offsetX": 0, "offsetY": -3,
        "shape": [)" + kCircle + R"(, {"type": "polygon", "score": 1, "val": [0, 0, 1, 0, 1, 1]}]}],
        "nontarget": [{"name": "b", "offsetX": 1.5, "offsetY": 0, "shape": [)" +
                                 kCircle + "]}]}"));
    const auto table = ranges::loadRangeTable(dir_, "r01");
    EXPECT_EQ(table.targetSet(), "s");
    // Both names are asked for, but "b" is a nontarget, so one record comes back.
    const auto reborn = table.getTargetData("target_reborn", {"b", "a"});
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(reborn.size(), 1u);
    // The 1 follows from the category alone: a record that spells out is_reborn is rejected, as a
    // case in the next test shows.
    EXPECT_EQ(reborn[0].is_reborn, std::optional<int>(1));
    EXPECT_EQ(reborn[0].offsetY, -3);
    ASSERT_EQ(reborn[0].shape.size(), 2u);
    EXPECT_EQ(reborn[0].shape[1].type(), "polygon");
    EXPECT_EQ(table.getTargetData("nontarget", {"a", "b"})[0].offsetX, 1.5);
    // A category the file leaves out gives an empty list, not an error.
    EXPECT_TRUE(table.getTargetData("target", {"a", "b"}).empty());
}

TEST_F(RangeFolder, BadFilesNameTheFileAndThePlace) {
    struct Case {
        std::string set;      // the set file's text
        std::string message;  // after "<set file>: "
    };
    // Stops inside the shape list. A case adds its shapes, then "]}" to close the list and the
    // record, and "]}" to close the category and the targets.
    const std::string target = R"({"name": "a", "offsetX": 0, "offsetY": 0, "shape": [)";
    // Places count from 0: /targets/target/0/shape/0/val/5 is the sixth number of the first
    // target's first shape. In the last case the nontarget "a" is taken first although it stands
    // second in the text, so the repeat is reported at target/0.
    const Case cases[] = {
        {"{",
         "malformed at byte 2: parse error at line 1, column 2: syntax error while parsing "
         "object key - unexpected end of input; expected string literal"},
        {R"({"target_set": "t", "targets": {}})",
         "/target_set: \"t\" is not the set of this file, \"s\""},
        {R"({"target_set": "s"})", "/targets: missing"},
        {setWith(R"({"targets": []})"),
         "/targets/targets: \"targets\" is not a category: expected \"target\", \"target_reborn\" "
         "or \"nontarget\""},
        {setWith(R"({"target": [)" + target + "]}]}"),
         "/targets/target/0/shape: expected a list of one or more hit shapes"},
        {setWith(R"({"target": [)" + target + kCircle + R"(], "is_reborn": 1}]})"),
         "/targets/target/0/is_reborn: not a member of this record"},
        {setWith(R"({"target": [)" + target +
                 R"({"type": "polygon", "score": 1, "val": [0, 0, 1, 0, 1]}]}]})"),
         "/targets/target/0/shape/0/val: expected six numbers: x1, y1, x2, y2, x3, y3"},
        {setWith(R"({"target": [)" + target +
                 R"({"type": "polygon", "score": 1, "val": [0, 0, 1, 0, 1, "1"]}]}]})"),
         "/targets/target/0/shape/0/val/5: expected a number"},
        {setWith(R"({"target": [{"name": "a", "offsetX": 1e400, "offsetY": 0, "shape": []}]})"),
         "malformed: number overflow parsing '1e400'"},
        // Numbers past a target's reach would overflow the hit test.
        {setWith(R"({"target": [)" + target +
                 R"({"type": "polygon", "score": 1, "val": [0, 0, 1, 0, 1, 1e308]}]}]})"),
         "/targets/target/0/shape/0/val/5: expected a number from -1000000 to 1000000"},
        {setWith(R"({"target": [)" + target +
                 R"({"type": "circle", "score": 1, "r": 1000001, "x": 0, "y": 0}]}]})"),
         "/targets/target/0/shape/0/r: expected a number from -1000000 to 1000000"},
        {setWith(R"({"target": [{"name": "a", "offsetX": -2e6, "offsetY": 0, "shape": [)" +
                 kCircle + "]}]}"),
         "/targets/target/0/offsetX: expected a number from -1000000 to 1000000"},
        {setWith(R"({"target": [)" + target +
                 R"({"type": "circle", "score": 5, "r": 1, "x": 0, "y": 0}]}]})"),
         "/targets/target/0/shape/0/score: a score is 1 to 4, got 5"},
        {setWith(R"({"target": [)" + target +
                 R"({"type": "circle", "score": 2.5, "r": 1, "x": 0, "y": 0}]}]})"),
         "/targets/target/0/shape/0/score: expected an integer score"},
        {setWith(R"({"target": [)" + target +
                 R"({"type": "circle", "score": 1, "r": 0, "x": 0, "y": 0}]}]})"),
         "/targets/target/0/shape/0/r: a radius is above 0"},
        {setWith(R"({"target": [)" + target +
                 R"({"type": "circle", "score": 1, "r": 1, "x": 0}]}]})"),
         "/targets/target/0/shape/0/y: missing"},
        {setWith(R"({"target": [)" + target + R"({"type": "square", "score": 1}]}]})"),
         "/targets/target/0/shape/0/type: \"square\" is not a shape type: expected \"circle\" or "
         "\"polygon\""},
        {setWith(R"({"target": [)" + target + kCircle + R"(]}], "nontarget": [)" + target +
                 kCircle + "]}]}"),
         "/targets/target/0/name: \"a\" is already a target of this set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        write("sets/s.json", c.set);
        // Compares the whole message, so a second error appended to it would fail the case.
        EXPECT_EQ(loadError(), setFile() + ": " + c.message);
    }
}

TEST_F(RangeFolder, RangesWithoutATableAreUnknown) {
    EXPECT_EQ(loadError("r02"), "unknown range 'r02'");
    EXPECT_EQ(loadError("../r01"), "unknown range '../r01'");
    // Where the file system ignores case, this name would reach r01's file, so a missing file
    // alone cannot explain the refusal.
    EXPECT_EQ(loadError("R01"), "unknown range 'R01'");
    // A folder with a table's file name does not count as a table, neither for loading nor in the
    // list of names.
    fs::create_directories(dir_ / "r03_targets.json");
    EXPECT_EQ(loadError("r03"), "unknown range 'r03'");
    EXPECT_EQ(ranges::rangeNames(dir_), std::vector<std::string>{"r01"});
}

TEST_F(RangeFolder, TheRangeFileNamesItsRangeAndAnExistingSet) {
    const std::string file = (dir_ / "r01_targets.json").string();
    // No set file exists in this test, so this message also shows that the range name is checked
    // before the set is opened.
    write("r01_targets.json", R"({"range": "r02", "target_set": "s"})");
    EXPECT_EQ(loadError(), file + ": /range: \"r02\" is not the range of this file, \"r01\"");
    write("r01_targets.json", R"({"range": "r01", "target_set": "gone"})");
    // The range file is well formed here, so the error names the set file it leads to.
    EXPECT_EQ(loadError(),
              (dir_ / "sets" / "gone.json").string() + ": cannot be read: no such file");
    write("r01_targets.json", R"({"range": "r01", "target_set": "../s"})");
    EXPECT_EQ(loadError(),
              file + ": /target_set: \"../s\" is not a set name: expected [a-z0-9_]{1,32}");
    // target_set is absent as well, but the unknown member is what gets reported.
    write("r01_targets.json", R"({"range": "r01", "set": "s"})");
    EXPECT_EQ(loadError(), file + ": /set: not a member of this record");
}

}  // namespace

}  // namespace range_table_load_test
