// A data file nested far deeper than any the app ships (a million arrays in a field no reader
// knows) is refused by every reader with the place, before the JSON reader and what copies its
// result go down a call a level and overflow the stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "config/settings.hpp"
#include "engine/json_depth.hpp"
#include "host/catalogue.hpp"
#include "ranges/target_table.hpp"
#include "tests/temp_dir.hpp"

namespace deeply_nested_files_test {

namespace {

namespace fs = std::filesystem;

constexpr int kMillion = 1'000'000;

// `head` and `tail` around `levels` nested arrays, and the byte (from 1) of the bracket that
// opens the first level too deep, `outside` levels being open before the arrays.
struct Nested {
    std::string text;
    std::size_t tooDeepAt;
};

Nested nestedIn(const std::string& head, int levels, const std::string& tail, int outside) {
    return {head + std::string(levels, '[') + std::string(levels, ']') + tail,
            head.size() + std::size_t(engine::kMaxJsonDepth - outside + 1)};
}

const char kCatalogueHead[] =
    R"({"gun_id": "t", "name_jp": "T", "name_en": "T",
 "defaults": [{"category": "magazine", "parts_id": "magazine01"}],
 "items": [{"parts_id": "magazine01", "category": "magazine", "name_jp": "M", "name_en": "M",
            "magazines": {"max_magazine_num": 30}, "notes": )";
const char kCatalogueTail[] = "}]}";

std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(DeeplyNestedFiles, EveryReaderRefusesThemWithThePlace) {
    gun_test::TempDir f("nested");
    const std::string problem = engine::jsonTooDeepProblem();
    const Nested catalogue = nestedIn(kCatalogueHead, kMillion, kCatalogueTail, 3);
    const Nested settings = nestedIn(R"({"packageId": )", kMillion, "}", 1);
    const Nested set =
        nestedIn(R"({"target_set": "s", "targets": {"nontarget": )", kMillion, "}}", 2);
    const Nested range = nestedIn(R"({"range": "r01", "target_set": )", kMillion, "}", 1);
    std::ofstream(f.path() / "settings.json") << settings.text;
    std::ofstream(f.path() / "r01_targets.json") << range.text;

    struct Case {
        const char* reader;
        std::function<void()> read;
        std::string expected;
    };
    const Case cases[] = {
        {"catalogue", [&] { host::Catalogue::parse(catalogue.text, "t.json"); },
         "t.json: malformed at byte " + std::to_string(catalogue.tooDeepAt) + ": " + problem},
        {"settings", [&] { config::readSettingsFile(f.path() / "settings.json"); },
         "settings file '" + (f.path() / "settings.json").string() + "' is malformed at byte " +
             std::to_string(settings.tooDeepAt) + ": " + problem},
        {"target set", [&] { ranges::parseTargetSet(set.text, "s.json", "s"); },
         "s.json: malformed at byte " + std::to_string(set.tooDeepAt) + ": " + problem},
        {"range table", [&] { ranges::loadRangeTable(f.path(), "r01"); },
         (f.path() / "r01_targets.json").string() + ": byte " + std::to_string(range.tooDeepAt) +
             ": not valid JSON: " + problem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_EQ(errorOf(c.read), c.expected);
    }
}

TEST(DeeplyNestedFiles, NestingUpToTheLimitIsRead) {
    const Nested atLimit = nestedIn(kCatalogueHead, engine::kMaxJsonDepth - 3, kCatalogueTail, 3);
    EXPECT_EQ(errorOf([&] { host::Catalogue::parse(atLimit.text, "t.json"); }), "");
}

}  // namespace

}  // namespace deeply_nested_files_test
