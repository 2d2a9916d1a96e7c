// The application configuration per platform and the deployment settings behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "config/application.hpp"
#include "config/settings.hpp"
#include "engine/platform.hpp"

namespace config_test {

namespace {

using config::Application;
using config::DeploymentSettings;
using config::ImageSuffix;
using config::Notification;

// Shared by the tests below. Each value is easy to recognise, so a field filled from the wrong
// setting shows in the comparison.
const DeploymentSettings kSettings{
    .pushProjectNumber = "424242", .packageId = "org.example.gunsim", .engineBuild = "3.7.1"};

TEST(ConfigPlatformName, LowersWhatSdlReports) {
    // Most names are only lowered, but "Mac OS X" becomes "macos", so lowering alone would not
    // pass.
    const std::pair<const char*, const char*> cases[] = {
        {"Android", "android"}, {"iOS", "ios"},        {"Linux", "linux"},
        {"Windows", "windows"}, {"Mac OS X", "macos"}, {"FreeBSD", "freebsd"},
    };
    for (const auto& [reported, expected] : cases)
        EXPECT_EQ(engine::platformName(reported), expected) << reported;
#ifdef __linux__
    // Without an argument the name is that of the system the test runs on, so the answer is known
    // only in a Linux build.
    EXPECT_EQ(engine::platformName(), "linux");
#endif
}

TEST(ConfigApplication, PlatformDecidesImageSuffixesAndNotification) {
    const std::vector<ImageSuffix> suffixes{{"@2x", 2}, {"@3x", 3}};
    struct Case {
        const char* platform;
        std::optional<std::vector<ImageSuffix>> imageSuffix;
        std::optional<Notification> notification;
    };
    // Android alone goes without suffixes, and its notification carries the push project number
    // from the settings; iOS gets a fixed list that uses no setting. Any other name, the empty one
    // included, is treated like Linux: suffixes and no notification.
    const Case cases[] = {
        {"android", std::nullopt, Notification{.google = {{"424242"}}, .iphone = {}}},
        {"ios", suffixes, Notification{.google = {}, .iphone = {{{"badge", "sound", "alert"}}}}},
        {"linux", suffixes, std::nullopt},
        {"windows", suffixes, std::nullopt},
        {"", suffixes, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        std::optional<Application> application;
        config::buildPlatformRecord(application, c.platform, kSettings);
        // Both optionals are read below, so the test must stop if either is empty.
        ASSERT_TRUE(application && application->content);
        const auto& content = *application->content;
        EXPECT_EQ(content.width, 720);
        EXPECT_EQ(content.height, 1280);
        EXPECT_EQ(content.scale, "letterbox");
        EXPECT_EQ(content.fps, 60);
        EXPECT_EQ(content.imageSuffix, c.imageSuffix);
        EXPECT_EQ(application->notification, c.notification);
    }
}

TEST(ConfigApplication, MetadataIsTheSameOnEveryPlatform) {
    // The last two fields come from the settings passed in; the other four are fixed by the
    // program and must be changed here when they change there.
    const config::Metadata expected{.appName = "Vaskor3.0",
                                    .appVersion = "1.0651",
                                    .mode = "release",
                                    .build = "2026.3731",
                                    .packageId = "org.example.gunsim",
                                    .engineBuild = "3.7.1"};
    for (const char* platform : {"android", "ios", "linux"})
        EXPECT_EQ(config::configure(platform, kSettings).metadata, expected) << platform;
}

TEST(ConfigApplication, EarlierMetadataIsReplacedWhole) {
    std::optional<Application> application;
    config::buildPlatformRecord(application, "ios", kSettings);
    // Copied before the metadata is replaced, to show at the end that the step left the content
    // alone.
    const auto content = application->content;
    // Every field gets a stale value, so one that was kept or merged would show.
    application->metadata = config::Metadata{.appName = "old",
                                             .appVersion = "0.1",
                                             .mode = "debug",
                                             .build = "1",
                                             .packageId = "stale.id",
                                             .engineBuild = "stale"};

    config::replaceMetadata(application, DeploymentSettings{});

    ASSERT_TRUE(application->metadata);
    EXPECT_EQ(application->metadata->appName, "Vaskor3.0");
    // An empty setting overwrites the stale value; it does not mean "keep what was there".
    EXPECT_EQ(application->metadata->packageId, "");
    EXPECT_EQ(application->metadata->engineBuild, "");
    EXPECT_EQ(application->content, content);
}

// Run on its own, the metadata step creates the record but fills in nothing else: content and
// notification stay empty.
TEST(ConfigApplication, MetadataStepMakesAMissingRecord) {
    std::optional<Application> application;
    config::replaceMetadata(application, kSettings);
    ASSERT_TRUE(application);
    EXPECT_TRUE(application->metadata);
    EXPECT_FALSE(application->content);
    EXPECT_FALSE(application->notification);
}

// The platform step starts the record afresh, so it also drops metadata already set. It must
// therefore run before the metadata step, or the metadata is lost.
TEST(ConfigApplication, PlatformStepReplacesAnEarlierRecord) {
    std::optional<Application> application = config::configure("android", kSettings);
    config::buildPlatformRecord(application, "linux", kSettings);
    EXPECT_FALSE(application->metadata);
    EXPECT_FALSE(application->notification);
    EXPECT_TRUE(application->content->imageSuffix);
}

// A scratch folder per test, and an environment the test controls.
class ConfigSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep apart the folders of tests running at the same
        // time.
        dir_ = std::filesystem::temp_directory_path() /
               ("gunsim_config_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writing to the same name again replaces the earlier text, which the test of bad files relies
    // on as it goes through its cases.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }
    config::Environment env() const {
        // The lambda holds the fixture and not a copy of the variables, so it sees later changes
        // to `vars_` and must not outlive the test.
        return [this](std::string_view name) -> std::optional<std::string> {
            // The map is keyed by std::string and its default comparison cannot look up a
            // string_view, hence the conversion.
            auto found = vars_.find(std::string(name));
            if (found == vars_.end()) return std::nullopt;
            return found->second;
        };
    }

    std::filesystem::path dir_;
    std::map<std::string, std::string> vars_;
};

TEST_F(ConfigSettings, NamedFileIsReadAndEnvironmentOverridesIt) {
    // The file is not called `settings.json`, so only the variable can lead to it. The project
    // number is a JSON number too large for 32 bits and must come back as text with every digit.
    vars_["GUNSIM_SETTINGS"] = write("deploy.json", R"({"pushProjectNumber": 9876543210,
        "packageId": "org.example.file", "engineBuild": "2024.1"})")
                                   .string();
    vars_["GUNSIM_PACKAGE_ID"] = "org.example.env";
    vars_["GUNSIM_ENGINE_BUILD"] = "";  // empty counts as unset

    // Each field is settled by itself: the number has no variable and comes from the file, the
    // package id comes from its variable, and the engine build falls back to the file because its
    // variable is empty.
    EXPECT_EQ(config::loadDeploymentSettings(dir_, env()),
              (DeploymentSettings{.pushProjectNumber = "9876543210",
                                  .packageId = "org.example.env",
                                  .engineBuild = "2024.1"}));
}

TEST_F(ConfigSettings, FileBesideTheProgramIsReadWhenNoneIsNamed) {
    write("settings.json", R"({"packageId": "org.example.beside"})");
    vars_["GUNSIM_PUSH_PROJECT_NUMBER"] = "555";

    EXPECT_EQ(
        config::loadDeploymentSettings(dir_, env()),
        (DeploymentSettings{
            .pushProjectNumber = "555", .packageId = "org.example.beside", .engineBuild = ""}));
}

TEST_F(ConfigSettings, MissingSettingsAreEmpty) {
    // The folder exists but holds no `settings.json`, which is no error: the file beside the
    // program is optional. An empty folder path gives the same result.
    EXPECT_EQ(config::loadDeploymentSettings(dir_, env()), DeploymentSettings{});
    EXPECT_EQ(config::loadDeploymentSettings({}, env()), DeploymentSettings{});
}

TEST_F(ConfigSettings, BadSettingsFileNamesTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Places count bytes from 1: in the first text the newline is byte 19 and the brace after the
    // trailing comma is byte 20. 1e400 is beyond what a double holds. Keys must match in case, and
    // `engineBuild` refuses a number although `pushProjectNumber` takes one.
    const Case cases[] = {
        {"{\"packageId\": \"a\",\n}", "is malformed at byte 20"},
        {"", "is malformed at byte 1"},
        {R"({"engineBuild": 1e400})", "is malformed: number overflow parsing '1e400'"},
        {"[\"packageId\"]", "must hold one JSON object"},
        {R"({"packageID": "a"})", "unknown key \"packageID\""},
        {R"({"engineBuild": 12})", "bad value at \"engineBuild\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto file = write("settings.json", c.text);
        try {
            config::loadDeploymentSettings(dir_, env());
            // Reached only when the loader accepted the bad text; without it such a case would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const config::SettingsError& e) {
            // Only the path and the place are looked for, so the rest of the wording may change.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

// A file named by the variable must exist, unlike the optional one beside the program, so a
// mistyped path is reported and does not quietly give empty settings.
TEST_F(ConfigSettings, NamedFileThatIsMissingIsAnError) {
    vars_["GUNSIM_SETTINGS"] = (dir_ / "absent.json").string();
    EXPECT_THROW(config::loadDeploymentSettings(dir_, env()), config::SettingsError);
}

}  // namespace

}  // namespace config_test
