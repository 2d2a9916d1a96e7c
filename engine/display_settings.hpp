// What the engine needs of the app's configuration to set up its stage and renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/assets.hpp"

namespace engine {

struct DisplaySettings {
    // The content area as shown: landscape, so the long side runs across the screen.
    double contentWidth = 1280;
    double contentHeight = 720;
    bool letterbox = true;
    double fps = 60;
    std::vector<ImageVariant> imageVariants;  // empty: base images only
};

}  // namespace engine
