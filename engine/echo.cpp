#include "engine/echo.hpp"

namespace engine {

namespace {

void escapeByte(std::string& out, unsigned char c) {
    static const char* const kHex = "0123456789abcdef";
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
    }
}

// The length of the well-formed UTF-8 sequence starting at `at`, 0 where there is none.
std::size_t sequenceLength(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t n = 0;
    if (lead >= 0xc2 && lead <= 0xdf)
        n = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        n = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)
        n = 4;
    if (n == 0 || at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    const unsigned char second = byte(at + 1);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f))
        return 0;
    // U+0080..U+009F are control characters too (a lone CSI starts an escape sequence).
    if (lead == 0xc2 && second <= 0x9f) return 0;
    return n;
}

}  // namespace

std::string echo(std::string_view outside) {
    std::string out;
    std::size_t shown = 0, at = 0;
    while (at < outside.size() && shown < kEchoLength) {
        const auto c = static_cast<unsigned char>(outside[at]);
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
            ++at;
        } else if (std::size_t n = c >= 0x80 ? sequenceLength(outside, at) : 0; n > 0) {
            out.append(outside.substr(at, n));
            at += n;
        } else {
            escapeByte(out, c);
            ++at;
        }
        ++shown;
    }
    if (at < outside.size()) out += "...";
    return out;
}

std::string quoted(std::string_view outside, char mark) {
    return mark + echo(outside) + mark;
}

}  // namespace engine
