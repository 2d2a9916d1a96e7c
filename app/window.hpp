// The app in a desktop (or phone) window: the frame loop, input and drawing.
#pragma once

#include <iosfwd>
#include <optional>

#include "config/application.hpp"

namespace app {

struct WindowOptions {
    // Closes the window after this much app time (window tests); unset runs until closed.
    std::optional<double> quitAfterMs;
};

// Reads GUNSIM_QUIT_AFTER_MS.
WindowOptions windowOptionsFromEnvironment();

// Runs until the window is closed; returns the exit status.
int runWindow(const config::Application& application, const WindowOptions& options,
              std::ostream& err);

}  // namespace app
