// The two languages the app's text comes in, and picking a text by the one in use.
#pragma once

#include <optional>
#include <string>

namespace app {

enum class Language { Japanese, English };

// As kept in the store's "language" setting.
inline std::string languageCode(Language l) {
    return l == Language::Japanese ? "jp" : "en";
}
inline std::optional<Language> languageFromCode(const std::string& code) {
    if (code == "jp") return Language::Japanese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

// The Japanese or the English text; a missing one falls back to the other.
inline std::string pick(Language l, const std::string& jp, const std::string& en) {
    if (l == Language::Japanese) return jp.empty() ? en : jp;
    return en.empty() ? jp : en;
}

}  // namespace app
