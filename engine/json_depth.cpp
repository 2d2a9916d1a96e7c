#include "engine/json_depth.hpp"

namespace engine {

std::optional<std::size_t> jsonTooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string jsonTooDeepProblem() {
    return "arrays and objects nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
}

}  // namespace engine
