// The application configuration record the engine reads before any scene runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.hpp"

namespace config {

// An image variant: files named with `suffix` are used from `scale` times the content size.
struct ImageSuffix {
    std::string suffix;
    double scale = 1;

    bool operator==(const ImageSuffix&) const = default;
};

struct Content {
    int width = 0;   // content units
    int height = 0;  // content units
    std::string scale;
    int fps = 0;
    std::optional<std::vector<ImageSuffix>> imageSuffix;  // absent: base images only

    bool operator==(const Content&) const = default;
};

struct GoogleNotification {
    std::string projectNumber;

    bool operator==(const GoogleNotification&) const = default;
};

struct IphoneNotification {
    std::vector<std::string> types;  // the permissions the app asks for

    bool operator==(const IphoneNotification&) const = default;
};

// At most one of the two is present, by platform.
struct Notification {
    std::optional<GoogleNotification> google;
    std::optional<IphoneNotification> iphone;

    bool operator==(const Notification&) const = default;
};

struct Metadata {
    std::string appName;
    std::string appVersion;
    std::string mode;
    std::string build;
    std::string packageId;
    std::string engineBuild;

    bool operator==(const Metadata&) const = default;
};

struct Application {
    std::optional<Content> content;
    std::optional<Notification> notification;
    std::optional<Metadata> metadata;

    bool operator==(const Application&) const = default;
};

// Builds the record for `platform` (a lower-case platform name), replacing any earlier one.
void buildPlatformRecord(std::optional<Application>& application, std::string_view platform,
                         const DeploymentSettings& settings);

// Makes the record if there is none, then replaces its metadata whole.
void replaceMetadata(std::optional<Application>& application, const DeploymentSettings& settings);

// Both steps in order: the configuration the app starts with.
Application configure(std::string_view platform, const DeploymentSettings& settings);

}  // namespace config
