// Rules for the relative paths that name art and sound files under an assets folder.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for a relative path that stays inside its base folder: not absolute, no drive
// letter, no ".." segment. Ids come from data files, so nothing else may form a path.
bool isSafeAssetPath(std::string_view path);

// "a/bolt.png" with "@2x" gives "a/bolt@2x.png"; a name without an extension gets the
// suffix at its end.
std::string withSuffix(const std::string& path, const std::string& suffix);

}  // namespace engine
