// Outside text as every message shows it: on one line, nothing a terminal would act on, cut at
// 80 characters.
#include "engine/echo.hpp"

#include <gtest/gtest.h>

#include <string>

namespace echo_test {

namespace {

TEST(Echo, ControlCharactersAreEscapedAndLongTextCut) {
    struct Case {
        std::string outside, shown;
    };
    const Case cases[] = {
        {"ak47", "ak47"},
        {"", ""},
        {"two\nlines", "two\\nlines"},
        {"a\tb\rc", "a\\tb\\rc"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},  // not UTF-8
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                    // U+009B, a terminal's CSI
        {"\xe0\x80\x80", "\\xe0\\x80\\x80"},  // an overlong NUL
        {"\xe9\x8a\x83", "\xe9\x8a\x83"},     // a Japanese character stays as it is
        {std::string(80, 'x'), std::string(80, 'x')},
        {std::string(81, 'x'), std::string(80, 'x') + "..."},
        {std::string(50'000'000, 'w'), std::string(80, 'w') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(engine::echo(c.outside), c.shown);
    }
    // Characters are counted, not bytes: 90 Japanese characters are cut at 80 of them.
    std::string japanese;
    for (int i = 0; i < 90; ++i) japanese += "\xe9\x8a\x83";
    EXPECT_EQ(engine::echo(japanese), japanese.substr(0, 240) + "...");
    EXPECT_EQ(engine::quoted("a\nb"), "'a\\nb'");
    EXPECT_EQ(engine::quoted("a", '"'), "\"a\"");
}

}  // namespace

}  // namespace echo_test
