/*
 * Turns the configuration record into engine display settings, keeping the engine's defaults where
 * the content is absent or its size or frame rate is not positive.
 */
#include "config/display.hpp"

#include <algorithm>

namespace config {

engine::DisplaySettings displaySettings(const Application& application) {
    engine::DisplaySettings out;
    if (!application.content) return out;
    const Content& c = *application.content;
    if (c.width > 0 && c.height > 0) {
        // The longer side becomes the width whichever way round they came: 720 by 1280 gives 1280
        // by 720.
        out.contentWidth = std::max(c.width, c.height);
        out.contentHeight = std::min(c.width, c.height);
    }
    out.letterbox = c.scale == "letterbox";
    if (c.fps > 0) out.fps = c.fps;
    if (c.imageSuffix)
        for (const auto& s : *c.imageSuffix) out.imageVariants.push_back({s.suffix, s.scale});
    return out;
}

}  // namespace config
