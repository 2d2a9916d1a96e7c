// The device platform the app runs on, as the configuration and asset lookup name it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The platform's name in lower case ("android", "ios", "linux", "windows", "macos" ...).
// `reported` stands in for what SDL reports, so that tests can try every platform.
std::string platformName(std::optional<std::string_view> reported = std::nullopt);

// The folder holding the running program, or empty where the platform has no such folder.
std::filesystem::path programDirectory();

}  // namespace engine
