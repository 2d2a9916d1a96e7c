// The data folder is looked for beside the program; one that cannot be looked into is said in one
// line rather than passed over or thrown past the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/gun_session.hpp"
#include "tests/temp_dir.hpp"

namespace data_root_test {

namespace {

namespace fs = std::filesystem;

TEST(DataRoot, AFolderBesideTheProgramHoldingTheCatalogueIsTheRoot) {
    gun_test::TempDir f("data-root");
    fs::create_directories(f.path() / "bin" / "data" / "catalogue");
    // The program's folder as the platform gives it, ending in a separator.
    EXPECT_EQ(app::dataRootBeside(f.path() / "bin" / ""), f.path() / "bin");
}

// A link that leads back to itself stands for any data folder the system will not look into
// (its permissions do not stop a test run as root).
TEST(DataRoot, ADataFolderThatCannotBeLookedIntoIsNamedWithWhy) {
    gun_test::TempDir f("data-root");
    fs::create_directories(f.path() / "bin");
    fs::create_directory_symlink("data", f.path() / "bin" / "data");
    try {
        app::dataRootBeside(f.path() / "bin" / "");
        ADD_FAILURE() << "accepted";
    } catch (const app::DataFolderError& e) {
        EXPECT_EQ(std::string(e.what()), "the data folder '" +
                                             (f.path() / "bin" / "data").string() +
                                             "' cannot be read: Too many levels of symbolic links");
    }
}

}  // namespace

}  // namespace data_root_test
