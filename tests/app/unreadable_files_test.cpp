// Every reader of a data file turns a file it cannot read (a folder in its place, a missing one,
// a missing data folder, a device or a FIFO, one too large) into its one error naming the file,
// never a stream exception, an exhausted memory or a wait for ever.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "config/settings.hpp"
#include "engine/file_text.hpp"
#include "host/catalogue.hpp"
#include "ranges/target_table.hpp"
#include "tests/cli_run.hpp"
#include "tests/temp_dir.hpp"

namespace unreadable_files_test {

namespace {

namespace fs = std::filesystem;

// The message the reader throws, or "" when it reads.
template <class Error>
std::string errorOf(const std::function<void()>& read) {
    // Only `Error` is caught, so an exception of another type, such as a stream's or the file
    // system's, leaves this function and fails the test. A read that succeeds gives "", which
    // matches none of the messages expected from the readers.
    try {
        read();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// Sets up one data folder in which each file a reader wants is a folder or absent, then compares
// each reader's message in full. A wrong path, a wrong reason or an extra word all fail.
TEST(UnreadableFiles, EveryReaderNamesTheFileAndWhyItCannotBeRead) {
    gun_test::TempDir f("unreadable");
    const fs::path catalogues = f.path() / "catalogue", rangeDir = f.path() / "ranges";
    fs::create_directories(catalogues / "ak47.json");  // a folder where the file should be
    // This also makes `ranges` itself, which must exist before the next line, since an ofstream
    // creates a file but not the folders above it.
    fs::create_directories(rangeDir / "sets" / "s.json");
    // The range's own table stays readable, so the load gets past it to the target set "s" and the
    // error names `sets/s.json`. The temporary stream closes at the end of the statement, so the
    // text is on disk before a reader opens it.
    std::ofstream(rangeDir / "r01_targets.json") << R"({"range": "r01", "target_set": "s"})";
    fs::create_directories(f.path() / "settings.json");

    struct Case {
        const char* reader;
        // Held as a function so the reader runs in the loop below, under the trace that names it,
        // and not while the table is being built.
        std::function<std::string()> error;
        std::string expected;
    };
    const Case cases[] = {
        {"catalogue, a folder",
         [&] {
             // The catalogue is built and asked inside the same lambda, so the error is caught
             // whichever of the two steps throws it.
             return errorOf<host::CatalogueError>([&] { host::Catalogue(catalogues).gun("ak47"); });
         },
         (catalogues / "ak47.json").string() + ": cannot be read: a folder, not a file"},
        {"catalogue, no file",
         [&] {
             // The catalogue folder is there but holds no entry for this gun, so the message names
             // the gun's file. In the next case the folder itself is absent and the message names
             // the folder instead.
             return errorOf<host::CatalogueError>([&] { host::Catalogue(catalogues).gun("g17"); });
         },
         (catalogues / "g17.json").string() + ": cannot be read: no such file"},
        {"catalogue, no data folder",
         [&] {
             return errorOf<host::CatalogueError>(
                 [&] { host::Catalogue(f.path() / "gone").gun("ak47"); });
         },
         "the catalogue folder '" + (f.path() / "gone").string() +
             "' is missing: no gun can be loaded"},
        {"target set, a folder",
         [&] {
             return errorOf<ranges::TargetTableError>(
                 [&] { ranges::loadRangeTable(rangeDir, "r01"); });
         },
         (rangeDir / "sets" / "s.json").string() + ": cannot be read: a folder, not a file"},
        {"ranges, no data folder",
         [&] {
             return errorOf<ranges::TargetTableError>(
                 [&] { ranges::loadRangeTable(f.path() / "gone", "r01"); });
         },
         "the range folder '" + (f.path() / "gone").string() +
             "' is missing: no range can be loaded"},
        {"settings, a folder",
         [&] {
             return errorOf<config::SettingsError>(
                 [&] { config::readSettingsFile(f.path() / "settings.json"); });
         },
         "settings file '" + (f.path() / "settings.json").string() +
             "' cannot be read: a folder, not a file"},
        {"settings beside the program, a folder",
         [&] {
             return errorOf<config::SettingsError>([&] {
                 // The lookup finds no variable at all, so a GUNSIM_SETTINGS in the real
                 // environment cannot point the loader elsewhere. It falls back to `settings.json`
                 // in the given folder, and must report it just as the direct read above does.
                 config::loadDeploymentSettings(
                     f.path(), [](std::string_view) { return std::optional<std::string>(); });
             });
         },
         "settings file '" + (f.path() / "settings.json").string() +
             "' cannot be read: a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_EQ(c.error(), c.expected);
    }
}

// A device never ends (/dev/zero once filled the memory) and a FIFO waits for a writer that may
// never come: neither is read, and no file past the size limit is.
TEST(UnreadableFiles, OnlyRegularFilesUpToTheLimitAreRead) {
    gun_test::TempDir f("unreadable");
    const fs::path fifo = f.path() / "fifo", big = f.path() / "big", full = f.path() / "full";
    // The owner may read and write the FIFO, so a refusal comes from its kind and not from its
    // permissions. The assertion stops the test if it was not made, as the case would then be
    // about a missing file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // resize_file needs a file that exists, so an empty one is made first and then stretched with
    // zero bytes, without 16 MiB being written from here.
    std::ofstream(big).close();
    // One byte over the limit, 16777216 + 1 = 16777217, is the smallest size that must be refused.
    fs::resize_file(big, engine::kMaxFileTextBytes + 1);
    std::ofstream(full).close();
    // Exactly at the limit, which is still allowed: the bound is inclusive.
    fs::resize_file(full, engine::kMaxFileTextBytes);
    struct Case {
        fs::path file;
        std::string problem;
    };
    // The sizes are spelled out in the message, so a change to `kMaxFileTextBytes` needs this text
    // changed too.
    const Case cases[] = {
        {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},
        {big, "too large: 16777217 bytes, more than the 16777216 bytes a data file may hold"},
        {full, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const engine::FileText read = engine::readFileText(c.file);
        EXPECT_EQ(read.problem, c.problem);
        // A refused file must leave no text behind, not even a first part; the one accepted file
        // must give all 16777216 bytes.
        EXPECT_EQ(read.text.size(), c.problem.empty() ? engine::kMaxFileTextBytes : 0);
    }
}

TEST(UnreadableFiles, EveryReaderRefusesAFifoInOneLine) {
    gun_test::TempDir f("unreadable");
    const fs::path catalogues = f.path() / "catalogue", rangeDir = f.path() / "ranges";
    fs::create_directories(catalogues);
    fs::create_directories(rangeDir / "sets");
    std::ofstream(rangeDir / "r01_targets.json") << R"({"range": "r01", "target_set": "s"})";
    // The range table above is a plain file and not in this list, so the loader still reaches the
    // set that it cannot read.
    for (const fs::path& file : {catalogues / "ak47.json", rangeDir / "sets" / "s.json",
                                 f.path() / "settings.json", f.path() / "script.txt"})
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    const std::string script = (f.path() / "script.txt").string();
    struct Case {
        const char* reader;
        std::function<std::string()> error;
        std::string expected;
    };
    const Case cases[] = {
        {"catalogue",
         [&] {
             return errorOf<host::CatalogueError>([&] { host::Catalogue(catalogues).gun("ak47"); });
         },
         (catalogues / "ak47.json").string() + ": cannot be read: not a regular file"},
        {"target set",
         [&] {
             return errorOf<ranges::TargetTableError>(
                 [&] { ranges::loadRangeTable(rangeDir, "r01"); });
         },
         (rangeDir / "sets" / "s.json").string() + ": cannot be read: not a regular file"},
        {"settings",
         [&] {
             return errorOf<config::SettingsError>(
                 [&] { config::readSettingsFile(f.path() / "settings.json"); });
         },
         "settings file '" + (f.path() / "settings.json").string() +
             "' cannot be read: not a regular file"},
        {"script",
         [&] {
             // The script is read by the command line, run in this process, so its error is what
             // it printed and not an exception. Comparing the whole of stderr, newline included,
             // proves that it is one line.
             return runGunsim({"play", "ak47", script}).err;
         },
         "gunsim: cannot read script '" + script + "': not a regular file\n"},
        {"script, a device",
         [&] {
             return runGunsim({"play", "ak47", "/dev/zero"}).err;
         },
         "gunsim: cannot read script '/dev/zero': not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_EQ(c.error(), c.expected);
    }
}

TEST(UnreadableFiles, TheWholeFileIsReadOrNothing) {
    gun_test::TempDir f("unreadable");
    // All the letters are alike, so a lost or repeated block shows as a wrong length.
    const std::string text(200000, 'x');  // more than one buffer
    std::ofstream(f.path() / "big.txt", std::ios::binary) << text;
    const engine::FileText big = engine::readFileText(f.path() / "big.txt");
    EXPECT_TRUE(big.ok());
    EXPECT_EQ(big.text, text);
    // The temporary folder itself serves as the unreadable path.
    const engine::FileText folder = engine::readFileText(f.path());
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(folder.text, "");
}

}  // namespace

}  // namespace unreadable_files_test
