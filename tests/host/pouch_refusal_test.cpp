// The pouch's refusals as the user reads them: every reason in Japanese and in English, the
// two naming the same magazine, counts and parts.
#include "host/pouch_refusal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace pouch_refusal_test {

namespace {

// The numbers and the part id a text names, in the order they come.
std::vector<std::string> facts(const std::string& text) {
    std::vector<std::string> found;
    static const std::regex fact("[0-9]+|part_x|gun_y");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), fact);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

bool hasJapanese(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return true;
    return false;
}

}  // namespace

TEST(PouchRefusal, EveryReasonIsWordedInBothLanguagesNamingTheSameThings) {
    for (host::PouchReason reason : host::kPouchReasons) {
        SCOPED_TRACE(int(reason));
        const host::PouchWords words = host::pouchWords(
            {.reason = reason, .magazine = 7, .count = 3, .name = "part_x", .gun = "gun_y"});
        EXPECT_FALSE(words.en.empty());
        EXPECT_TRUE(hasJapanese(words.jp)) << words.jp;
        EXPECT_EQ(facts(words.jp), facts(words.en)) << words.jp << " / " << words.en;
    }
}

}  // namespace pouch_refusal_test
