// The app in a desktop (or phone) window: the frame loop, input and drawing.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "config/application.hpp"

namespace app {

struct WindowOptions {
    // Closes the window after this much app time (window tests); unset runs until closed.
    std::optional<double> quitAfterMs;
    // The user's store (`--store PATH`); unset: the user's data folder.
    std::optional<std::filesystem::path> storePath;
    // Takes a line for each scene shown ("scene gun ak47"); null says nothing.
    std::ostream* events = nullptr;
    // Also reports the controls, parts and status as they change (GUNSIM_TRACE), so a test
    // driving the window knows where to click.
    bool trace = false;
};

// Reads GUNSIM_QUIT_AFTER_MS and GUNSIM_TRACE.
WindowOptions windowOptionsFromEnvironment();

// Runs until the window is closed; returns the exit status.
int runWindow(const config::Application& application, const WindowOptions& options,
              std::ostream& err);

}  // namespace app
