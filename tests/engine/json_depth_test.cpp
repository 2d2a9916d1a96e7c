// The nesting a data file may hold is measured on its text before it is parsed: brackets inside
// strings do not count, and the place given is the bracket that goes one level too deep.
#include "engine/json_depth.hpp"

#include <gtest/gtest.h>

#include <string>

namespace json_depth_test {

namespace {

std::string nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(JsonDepth, TheFirstBracketPastTheLimitIsThePlace) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::size_t> at;
    };
    const int limit = engine::kMaxJsonDepth;
    const Case cases[] = {
        {"at the limit", nested(limit), std::nullopt},
        {"one past", nested(limit + 1), limit + 1},
        {"objects and arrays alike", "{\"a\": " + nested(limit) + "}", 7 + limit - 1},
        {"levels closed again do not add up", nested(limit) + nested(limit), std::nullopt},
        {"brackets in a string", "[\"" + std::string(2 * limit, '[') + "\"]", std::nullopt},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(2 * limit, '{') + "\"]",
         std::nullopt},
        {"an escaped backslash closes it", "[\"\\\\\"" + nested(limit), limit + 5},
        {"stray closing brackets", std::string(10, ']') + nested(limit), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::jsonTooDeepAt(c.text), c.at);
    }
}

}  // namespace

}  // namespace json_depth_test
