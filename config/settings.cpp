/*
 * Builds the deployment settings from a JSON file and then from environment variables, which win
 * over the file. One table ties each JSON key and variable to its member, and both the file reader
 * and the override step walk it. A file that is unreadable or malformed, or that holds an unknown
 * key or a bad value, throws a SettingsError naming it, so no partly filled record is returned.
 * The environment comes in as a function, so a caller can supply its own lookup.
 */
#include "config/settings.hpp"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/echo.hpp"
#include "engine/file_text.hpp"
#include "engine/json_depth.hpp"

namespace config {

namespace {

struct SettingKey {
    std::string_view jsonKey;
    std::string_view envVar;
    std::string DeploymentSettings::*member;
};

// A new setting needs a row here as well as its member; without one its key is refused as unknown
// and no variable reaches it.
constexpr SettingKey kSettingKeys[] = {
    {"pushProjectNumber", "GUNSIM_PUSH_PROJECT_NUMBER", &DeploymentSettings::pushProjectNumber},
    {"packageId", "GUNSIM_PACKAGE_ID", &DeploymentSettings::packageId},
    {"engineBuild", "GUNSIM_ENGINE_BUILD", &DeploymentSettings::engineBuild},
};

std::string fileError(const std::filesystem::path& file, std::string_view what) {
    return "settings file '" + file.string() + "' " + std::string(what);
}

// nlohmann prefixes its messages with an id such as "[json.exception.parse_error.101] ".
std::string withoutExceptionId(std::string_view what) {
    if (!what.starts_with('[')) return std::string(what);
    // "[json.exception.parse_error.101] parse error" becomes "parse error"; with no "] " the whole
    // message stays.
    auto close = what.find("] ");
    return std::string(close == std::string_view::npos ? what : what.substr(close + 2));
}

// An integer project number becomes its digits, 1234 giving "1234", while 1.5 or a bare number
// under another key throws.
std::string settingValue(const std::filesystem::path& file, std::string_view key,
                         const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Project numbers are often written as bare numbers.
    if (key == "pushProjectNumber" && value.is_number_integer()) return value.dump();
    throw SettingsError(
        fileError(file, "has a bad value at \"" + std::string(key) + "\": expected a string"));
}

}  // namespace

Environment processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // A view need not end in a null character, which getenv relies on, so the name is copied
        // first.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

DeploymentSettings readSettingsFile(const std::filesystem::path& file) {
    const engine::FileText read = engine::readFileText(file);
    if (!read.ok()) throw SettingsError(fileError(file, "cannot be read: " + read.problem));

    // Checked before parsing, so text nested too deeply never reaches the parser.
    if (auto deep = engine::jsonTooDeepAt(read.text))
        throw SettingsError(fileError(file, "is malformed at byte " + std::to_string(*deep) + ": " +
                                                engine::jsonTooDeepProblem()));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(read.text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError(fileError(file, "is malformed at byte " + std::to_string(e.byte) +
                                                ": " + withoutExceptionId(e.what())));
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double ("1e400") is refused with no byte; the message quotes it.
        throw SettingsError(fileError(file, "is malformed: " + withoutExceptionId(e.what())));
    }
    if (!doc.is_object()) throw SettingsError(fileError(file, "must hold one JSON object"));

    DeploymentSettings settings;
    for (const auto& [key, value] : doc.items()) {
        auto known = std::find_if(std::begin(kSettingKeys), std::end(kSettingKeys),
                                  [&key = key](const SettingKey& k) { return k.jsonKey == key; });
        // A misspelt key would otherwise leave its setting silently empty.
        if (known == std::end(kSettingKeys))
            throw SettingsError(fileError(file, "has an unknown key " + engine::quoted(key, '"')));
        // A key repeated in the file arrives here once, with its last value, as the parser keeps
        // only that.
        settings.*(known->member) = settingValue(file, key, value);
    }
    return settings;
}

void applyEnvironment(DeploymentSettings& settings, const Environment& env) {
    for (const auto& key : kSettingKeys) {
        // An empty variable counts as unset, so an unfilled CI secret cannot blank a setting.
        if (auto value = env(key.envVar); value && !value->empty()) settings.*(key.member) = *value;
    }
}

DeploymentSettings loadDeploymentSettings(const std::filesystem::path& programDir,
                                          const Environment& env) {
    DeploymentSettings settings;
    if (auto named = env("GUNSIM_SETTINGS"); named && !named->empty()) {
        // A named file that cannot be read throws here rather than falling back to settings.json.
        settings = readSettingsFile(*named);
    } else if (!programDir.empty()) {
        auto beside = programDir / "settings.json";
        std::error_code ec;
        if (std::filesystem::exists(beside, ec)) settings = readSettingsFile(beside);
    }
    // Runs last, and also when no file was read, so variables alone can fill the settings.
    applyEnvironment(settings, env);
    return settings;
}

}  // namespace config
