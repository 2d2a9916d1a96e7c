// The command line: its subcommands, argument shapes and the one-line failures.
#include "app/cli.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/application.hpp"
#include "tests/cli_run.hpp"

namespace cli_test {

namespace {

// Each case is one whole run through runGunsim, checked for status, stderr and stdout together.
// The failing rows share status 2, and several also fix which complaint wins: "shot zz17" with two
// --part options reports the unknown gun and says nothing of the parts.
TEST(CliArguments, ExitStatusAndOneLineOnStderr) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the whole of stderr; empty for none
    };
    // For --part, the message shows how far the word got. "barrel=" has no value, so it fails as
    // an argument and the line starts with "gunsim: dump:". "barrel=nosuch" is well formed and
    // fails only against the gun, so the line names ak47 instead.
    const Case cases[] = {
        {{"list"}, 0, ""},
        {{"dump", "ak47", "--dev", "isShowFirePoint=yes"},
         2,
         "gunsim: --dev isShowFirePoint takes true or false, got 'yes'\n"},
        {{"dump", "ak47", "--dev", "godMode=true"}, 2, "gunsim: no debug switch 'godMode'\n"},
        {{"dump", "zz99"}, 2, "gunsim: unknown gun 'zz99'\n"},
        {{"dump", "ak47", "--part", "barrel=nosuch"},
         2,
         "gunsim: ak47 has no barrel part 'nosuch'\n"},
        // A screw-on device on a barrel with no thread is put back by the build, not drawn.
        {{"shot", "cz97b", "out.png", "--part", "muzzle=muzzle02"},
         2,
         "gunsim: cz97b cannot take muzzle part 'muzzle02': it needs a threaded barrel\n"},
        {{"dump", "ak47", "--part", "hull=barrel02"},
         2,
         "gunsim: ak47 has no part category 'hull'\n"},
        {{"dump", "ak47", "--part", "accessory9=x"},
         2,
         "gunsim: no accessory slot 'accessory9' on ak47\n"},
        {{"shot", "zz17", "out.png", "--part", "barrel=barrel02", "--part", "stock=stock01"},
         2,
         "gunsim: unknown gun 'zz17'\n"},
        {{"play", "zz99", "drill.txt", "--store", "s.sqlite", "--status", "selectedNo=1"},
         2,
         "gunsim: unknown gun 'zz99'\n"},
        // A picture is only ever written as PNG, as the script's shot line holds too.
        {{"shot", "ak47", "out.jpg"},
         2,
         "gunsim: shot: OUT.png must be a .png file name, got 'out.jpg'\n"},
        {{"shot", "ak47", ".png"},
         2,
         "gunsim: shot: OUT.png must be a .png file name, got '.png'\n"},
        {{"shot", "ak47", "out.png", "--part", "barrel"},
         2,
         "gunsim: shot: --part needs CATEGORY=PARTS_ID, got 'barrel'\n"},
        {{"shot", "ak47", "out.png", "--part", "=barrel02"},
         2,
         "gunsim: shot: --part needs CATEGORY=PARTS_ID, got '=barrel02'\n"},
        {{"dump", "ak47", "--part", "barrel="},
         2,
         "gunsim: dump: --part needs CATEGORY=PARTS_ID, got 'barrel='\n"},
        {{"play", "ak47", "drill.txt", "--status", "selectedNo"},
         2,
         "gunsim: play: --status needs KEY=VALUE, got 'selectedNo'\n"},
        {{"shot", "ak47"},
         2,
         "gunsim: shot: missing OUT.png (usage: gunsim shot GUN OUT.png [--part "
         "CATEGORY=PARTS_ID ...] [--dev SWITCH=true|false ...])\n"},
        {{"dump"},
         2,
         "gunsim: dump: missing GUN (usage: gunsim dump GUN [--part CATEGORY=PARTS_ID ...] [--dev "
         "SWITCH=true|false ...])\n"},
        {{"list", "ak47"}, 2, "gunsim: list: unexpected argument 'ak47' (usage: gunsim list)\n"},
        {{"shot", "ak47", "out.png", "--part"},
         2,
         "gunsim: shot: --part needs CATEGORY=PARTS_ID (usage: gunsim shot GUN OUT.png [--part "
         "CATEGORY=PARTS_ID ...] [--dev SWITCH=true|false ...])\n"},
        {{"play", "ak47", "drill.txt", "--store", "a", "--store", "b"},
         2,
         "gunsim: play: --store is given twice (usage: gunsim play GUN SCRIPT [--store PATH] "
         "[--status KEY=VALUE ...] [--dev SWITCH=true|false ...])\n"},
        {{"dump", "ak47", "--store", "a"},
         2,
         "gunsim: dump: unknown option '--store' (usage: gunsim dump GUN [--part "
         "CATEGORY=PARTS_ID ...] [--dev SWITCH=true|false ...])\n"},
        {{"fire"}, 2, "gunsim: unknown subcommand 'fire' (see 'gunsim --help')\n"},
        // Numbers from outside are checked where they are read, never cast as they come.
        {{"play", "ak47", "drill.txt", "--status", "ejectedRounds=1e300"},
         2,
         "gunsim: play: --status ejectedRounds takes a number from -1000000000 to 1000000000, "
         "got '1e300'\n"},
        {{"play", "ak47", "drill.txt", "--status", "firedRounds=nan"},
         2,
         "gunsim: play: --status firedRounds takes a number from -1000000000 to 1000000000, "
         "got 'nan'\n"},
        {{"play", "ak47", "drill.txt", "--status", "selectedNo=-inf"},
         2,
         "gunsim: play: --status selectedNo takes a number from -1000000000 to 1000000000, "
         "got '-inf'\n"},
        // Outside words are echoed on one line, escaped and cut to 80 characters.
        {{"fire\n\x1b[2J"},
         2,
         "gunsim: unknown subcommand 'fire\\n\\x1b[2J' (see 'gunsim --help')\n"},
        {{"dump", std::string(500, 'z')},
         2,
         "gunsim: unknown gun '" + std::string(80, 'z') + "...'\n"},
        {{"--verbose"}, 2, "gunsim: unknown option '--verbose' (see 'gunsim --help')\n"},
        {{"--version", "list"}, 2, "gunsim: --version takes no arguments\n"},
        {{"--help", "list"}, 2, "gunsim: --help takes no arguments\n"},
    };
    for (const auto& c : cases) {
        std::string joined;
        // Each word gets a leading space, so the trace reads as the command would be typed. Words
        // go in raw here, unlike the expected stderr: the "fire" case with a newline in it spreads
        // its trace over two lines.
        for (const auto& arg : c.args) joined += " " + arg;
        SCOPED_TRACE("gunsim" + joined);
        CliResult r = runGunsim(c.args);
        EXPECT_EQ(r.status, c.status);
        // Compared whole, closing newline included, so rewording a usage line means changing the
        // rows that quote it.
        EXPECT_EQ(r.err, c.err);
        // A run that fails must leave stdout empty. A successful one is not held to that, since
        // "list" prints its guns there.
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
}

// A magazine part given to dump comes out of the pouch into the gun as the user's fit takes
// one: that magazine is built, a new one of it with nothing in it.
TEST(CliDump, BuildsTheMagazineItIsGiven) {
    CliResult r = runGunsim({"dump", "ak47", "--part", "magazine=magazine02"});
    // Stops here on failure, because parse throws on output that is not JSON and would hide the
    // message in r.err.
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json dump = nlohmann::json::parse(r.out);
    // The dump is const, so operator[] cannot add a missing key as null: each key read below has
    // to be present already.
    EXPECT_EQ(dump["objects"]["magazine"]["fields"]["parts_id"], "magazine02");
    EXPECT_EQ(dump["gunStatus"]["maxMagazineNum"], 20);
    EXPECT_EQ(dump["gunStatus"]["nowMagazineInsertNum"], 0);
    // The check inside the loop runs only for magazines marked in_gun, so with none marked it
    // would pass unnoticed. Counting them closes that gap, and also catches a former magazine
    // still marked as in the gun beside the new one.
    int inGun = 0;
    for (const auto& m : dump["pouch"])
        if (m["in_gun"] == true) {
            ++inGun;
            EXPECT_EQ(m["parts_id"], "magazine02");
        }
    EXPECT_EQ(inGun, 1);
}

TEST(CliList, PrintsEveryRegisteredGunWithItsFamily) {
    CliResult r = runGunsim({"list"});
    EXPECT_EQ(r.status, 0);
    // The newline in the searched text makes the family the last word of its line, so a longer
    // family name starting the same way does not match.
    EXPECT_NE(r.out.find("ak47 rotating_bolt\n"), std::string::npos) << r.out;
}

TEST(CliHelp, ListsEverySubcommandWithItsArguments) {
    CliResult r = runGunsim({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // These texts are written out by hand and stop before the --dev part, so they hold the wording
    // itself. The loop after them takes its lines from the program's own table and so covers a
    // subcommand added later.
    for (const char* usage : {"gunsim list", "gunsim dump GUN [--part CATEGORY=PARTS_ID ...]",
                              "gunsim shot GUN OUT.png [--part CATEGORY=PARTS_ID ...]",
                              "gunsim play GUN SCRIPT [--store PATH] [--status KEY=VALUE ...]"})
        EXPECT_NE(r.out.find(usage), std::string::npos) << usage;
    for (const auto& command : app::subcommands())
        EXPECT_NE(r.out.find(app::usageLine(command)), std::string::npos) << command.name;
}

TEST(CliHelp, SubcommandHelpShowsItsUsage) {
    // GUN and SCRIPT are left out on purpose: --help has to be answered before missing arguments
    // are reported.
    CliResult r = runGunsim({"play", "--help"});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 can match only at the very start, so this means "begins with"; more
    // help text may follow.
    EXPECT_EQ(r.out.rfind("usage: gunsim play GUN SCRIPT [--store PATH]", 0), 0u) << r.out;
}

TEST(CliArguments, KeyValueOptionsKeepOrderAndSplitAtTheFirstEquals) {
    app::Arguments args;
    // The options are filled in directly, without parsing a command line. "note=a=b" must split
    // into "note" and "a=b", keeping the second equals sign in the value.
    args.options["--status"] = {"selectedNo=2", "note=a=b"};
    args.options["--store"] = {"s.sqlite"};
    using KV = std::pair<std::string, std::string>;
    EXPECT_EQ(args.keyValues("--status"), (std::vector<KV>{{"selectedNo", "2"}, {"note", "a=b"}}));
    // An option that was not given reads as an empty list here, and as nullopt through value,
    // rather than as an error.
    EXPECT_EQ(args.keyValues("--part"), std::vector<KV>{});
    EXPECT_EQ(args.value("--store"), "s.sqlite");
    EXPECT_EQ(args.value("--part"), std::nullopt);
}

// What --version prints, from the configuration record the program runs with.
std::string versionLine() {
    const config::Metadata m = *config::configure("linux", {}).metadata;
    return "gunsim " + m.appVersion + " (build " + m.build + ")\n";
}

TEST(CliVersion, PrintsVersionAndBuildFromTheConfiguration) {
    CliResult r = runGunsim({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, versionLine());
    EXPECT_EQ(r.err, "");
}

TEST(CliVersion, BuiltProgramPrintsItsVersion) {
    // The macro must be a string literal, since it is joined to " --version" at compile time.
    // popen hands the result to a shell, so a path with spaces would be split, and only stdout
    // comes back through the pipe.
    FILE* pipe = ::popen(GUNSIM_BINARY " --version", "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // Called after reading to the end, so the program is never cut off while writing. The result
    // is a wait status, not an exit code: WEXITSTATUS means something only once WIFEXITED holds. A
    // shell that cannot find the program exits with 127 and fails the check for 0.
    int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(out, versionLine());
}

}  // namespace

}  // namespace cli_test
