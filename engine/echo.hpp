// Text from outside the program (an id, a script word, a file name, a stored value) as a message
// may show it: on one line, in a terminal, at a length a reader takes in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Characters of outside text a message shows; longer text ends in "...".
inline constexpr std::size_t kEchoLength = 80;

// `outside` cut to kEchoLength characters, with control characters (newlines, escape sequences,
// bytes that are not UTF-8) written as \n, \t, \r or \xNN, so they can neither split the line nor
// reach the terminal.
std::string echo(std::string_view outside);

// The same between `mark`s: 'ak47', or "ak47" where a message quotes a value of a JSON file.
std::string quoted(std::string_view outside, char mark = '\'');

}  // namespace engine
