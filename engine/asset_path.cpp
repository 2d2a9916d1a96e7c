/*
 * Checks relative asset paths and puts suffixes into file names, working on the text alone without
 * touching the disk.
 */
#include "engine/asset_path.hpp"

#include <cctype>

namespace engine {

bool isSafeAssetPath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Whole segments are compared: "a/.." splits into "a" and ".." and is refused, while
        // "a..b" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string withSuffix(const std::string& path, const std::string& suffix) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    // The dot in "a.b/bolt" belongs to a folder, so the suffix goes at the end.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    if (!hasExtension) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace engine
