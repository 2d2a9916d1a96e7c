// The deployment settings: values each deployment sets, kept out of the code.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace config {

// A setting that no file or variable gives is empty.
struct DeploymentSettings {
    std::string pushProjectNumber;  // the app's push-notification project
    std::string packageId;          // the app's package identifier
    std::string engineBuild;        // the engine build number

    bool operator==(const DeploymentSettings&) const = default;
};

// A settings file that cannot be read or is malformed; the message names the file and the place.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Looks up an environment variable; nullopt when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
Environment processEnvironment();

// Reads a settings file: one JSON object with any of the keys "pushProjectNumber",
// "packageId", "engineBuild", each a string (the project number may also be an integer).
DeploymentSettings readSettingsFile(const std::filesystem::path& file);

// Replaces each setting whose variable (GUNSIM_PUSH_PROJECT_NUMBER, GUNSIM_PACKAGE_ID,
// GUNSIM_ENGINE_BUILD) is set and not empty.
void applyEnvironment(DeploymentSettings& settings, const Environment& env);

// The settings of this deployment: the file GUNSIM_SETTINGS names (which must exist), else
// settings.json in `programDir` if there is one, else none; then the environment overrides.
DeploymentSettings loadDeploymentSettings(const std::filesystem::path& programDir,
                                          const Environment& env = processEnvironment());

}  // namespace config
