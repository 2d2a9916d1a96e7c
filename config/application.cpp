/*
 * Builds the start-up configuration in two steps: a record chosen by platform name, then metadata
 * laid over it. The first step assigns a whole new record and so drops any metadata already there,
 * which is why the metadata must come second.
 */
#include "config/application.hpp"

namespace config {

namespace {

Content content(bool withImageSuffixes) {
    // Portrait here; displaySettings takes the longer side as the width, giving 1280 by 720.
    Content c{.width = 720, .height = 1280, .scale = "letterbox", .fps = 60, .imageSuffix = {}};
    // Android screens take the base images whatever their density.
    if (withImageSuffixes) c.imageSuffix = std::vector<ImageSuffix>{{"@2x", 2}, {"@3x", 3}};
    return c;
}

}  // namespace

void buildPlatformRecord(std::optional<Application>& application, std::string_view platform,
                         const DeploymentSettings& settings) {
    Application record;
    if (platform == "android") {
        record.content = content(false);
        record.notification =
            Notification{.google = GoogleNotification{settings.pushProjectNumber}, .iphone = {}};
    } else if (platform == "ios") {
        record.content = content(true);
        record.notification =
            Notification{.google = {}, .iphone = IphoneNotification{{"badge", "sound", "alert"}}};
    } else {
        // Names are matched exactly, so "Android" with a capital also lands here: image suffixes,
        // but no notification.
        record.content = content(true);
    }
    application = std::move(record);
}

void replaceMetadata(std::optional<Application>& application, const DeploymentSettings& settings) {
    if (!application) application.emplace();
    // Content and notification keep their values; in a record made just above, both are absent.
    application->metadata = Metadata{
        .appName = "Vaskor3.0",
        .appVersion = "1.0651",
        .mode = "release",
        .build = "2026.3731",
        .packageId = settings.packageId,
        .engineBuild = settings.engineBuild,
    };
}

Application configure(std::string_view platform, const DeploymentSettings& settings) {
    std::optional<Application> application;
    buildPlatformRecord(application, platform, settings);
    replaceMetadata(application, settings);
    // Holds a record for every platform name, since buildPlatformRecord assigns one after all its
    // branches.
    return *application;
}

}  // namespace config
