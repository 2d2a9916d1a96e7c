// Reading a whole data file (a catalogue, a target set, a settings file, a script) without the
// stream exceptions a folder or a failing disk raises midway: the reader gets the text or why not.
// Also whether a path is a file at all, asked without exceptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The most bytes a data file read whole may hold: hundreds of times the largest the app ships,
// and far below what would exhaust a phone's memory. A device such as /dev/zero never ends, so
// only regular files are read at all.
inline constexpr std::uintmax_t kMaxFileTextBytes = 16u << 20;

struct FileText {
    std::string text;
    // Empty when the file was read; else why not, as a message goes on after "<file>: cannot be
    // read: " ("no such file", "a folder, not a file", "not a regular file", the system's reason
    // for a read error).
    std::string problem;

    bool ok() const { return problem.empty(); }
};

FileText readFileText(const std::filesystem::path& file);

// Whether a path names a regular file (a link to one included); false on any error.
bool isFile(const std::filesystem::path& path);

}  // namespace engine
