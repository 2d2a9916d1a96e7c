// How deeply a data file may nest its arrays and objects. The JSON reader, and everything that
// copies, compares or prints what it read, goes one call deeper a level, so a file nested a
// million deep would overflow the stack: such a file is refused before it is parsed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Hundreds of times deeper than any file the app ships nests.
inline constexpr int kMaxJsonDepth = 1000;

// The byte (from 1, as the JSON reader counts its places) of the first bracket that opens a
// level past kMaxJsonDepth; nullopt when the text nests no deeper. Brackets inside strings do
// not count; the text need not be valid JSON.
std::optional<std::size_t> jsonTooDeepAt(std::string_view text);

// What a reader says after the place of a file that nests too deep.
std::string jsonTooDeepProblem();

}  // namespace engine
