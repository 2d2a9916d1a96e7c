// Turns the configuration record into the engine's display settings.
#pragma once

#include "config/application.hpp"
#include "engine/display_settings.hpp"

namespace config {

// The content area is configured portrait (720 by 1280) and shown landscape; a record
// without content settings gets the engine's defaults.
engine::DisplaySettings displaySettings(const Application& application);

}  // namespace config
