#include "host/utils.hpp"

#include <charconv>
#include <string>

#include "host/store.hpp"

namespace host {

std::vector<int> Utils::reverseArray(int n) const {
    std::vector<int> frames;
    for (int i = n; i >= 1; --i) frames.push_back(i);
    return frames;
}

bool Utils::checkTutorialProcess(int step) const {
    std::optional<std::string> stored = db_.setting("tutorial_step");
    if (!stored) return false;
    int at = 0;
    const char* end = stored->data() + stored->size();
    auto [ptr, ec] = std::from_chars(stored->data(), end, at);
    // A step that does not read whole as a number is no step.
    return ec == std::errc() && ptr == end && at == step;
}

}  // namespace host
