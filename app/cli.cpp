/*
 * Turns the words of the command line into one run and one exit status. runCli hands them to
 * dispatch, which picks the window, --help, --version or an entry of the subcommand table. For a
 * window or a subcommand, parseArguments checks the words against the entry's operands and
 * options, then the configuration is loaded and the entry's run function is called with a Context.
 * Run functions rely on that check and index operands without testing the count. Reading errors
 * travel up to runCli as UsageError, while a run function reports through fail and returns its
 * status.
 */
#include "app/cli.hpp"

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>

#include "app/gun_commands.hpp"
#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "app/range_commands.hpp"
#include "app/window.hpp"
#include "config/application.hpp"
#include "config/settings.hpp"
#include "engine/echo.hpp"
#include "engine/file_text.hpp"
#include "engine/heap_pages.hpp"
#include "engine/platform.hpp"
#include "layouts/registry.hpp"

namespace app {

namespace {

// Thrown while reading the command line; the message is the whole line after "gunsim: ".
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<const layouts::RegisteredGun*> registeredGuns() {
    return layouts::registeredGuns();
}

const layouts::RegisteredGun* findGun(std::string_view id) {
    return layouts::findGun(std::string(id));
}

// Returns the exit status from fail, so a run function can return this call directly. The extra
// note tells an empty registry apart from a mistyped id.
int unknownGun(Context& ctx, std::string_view id) {
    std::string message = "unknown gun " + engine::quoted(id);
    if (registeredGuns().empty()) message += " (no gun is registered yet)";
    return fail(ctx.err, message);
}

// Opens the app in a window, at the gun chooser (or the gun chosen last).
int openWindow(const Arguments& args, Context& ctx) {
    // The environment supplies the starting options and --store is applied afterwards, so the
    // command line wins over the environment.
    WindowOptions options = windowOptionsFromEnvironment();
    if (auto store = args.value("--store")) options.storePath = *store;
    options.events = &ctx.out;
    return runWindow(ctx.application, options, ctx.err);
}

// Plain `gunsim`: the window, with the options it takes.
const Subcommand& windowCommand() {
    // Kept out of subcommands() because it has no word to select it; dispatch passes it to the
    // parser itself. The empty name makes usageLine print "gunsim [--store PATH]" and makes
    // withUsage leave out its "name: " prefix.
    static const Subcommand command{
        "", {}, {{"--store", "PATH", false}}, "open the app in a window", openWindow};
    return command;
}

// The debug switches given as --dev NAME=true|false; null (reported) for a bad one.
std::optional<host::DevSwitches> devSwitches(const Arguments& args, Context& ctx) {
    host::DevSwitches dev;
    for (const auto& [name, value] : args.keyValues("--dev")) {
        // Just the exact lowercase words pass; "1" or "True" is refused, so the comparison with
        // "true" below can treat whatever is left as false.
        if (value != "true" && value != "false") {
            fail(ctx.err, "--dev " + engine::echo(name) + " takes true or false, got " +
                              engine::quoted(value));
            return std::nullopt;
        }
        if (!dev.set(name, value == "true")) {
            fail(ctx.err, "no debug switch " + engine::quoted(name));
            return std::nullopt;
        }
    }
    return dev;
}

int runList(const Arguments&, Context& ctx) {
    // An empty registry still exits with 0. The notice goes to err, so a program reading out sees
    // an empty list and no stray text.
    auto guns = registeredGuns();
    if (guns.empty()) ctx.err << "gunsim: no gun is registered yet\n";
    for (const auto* gun : guns) ctx.out << gun->id << ' ' << gun->family << '\n';
    return 0;
}

int runDump(const Arguments& args, Context& ctx) {
    // operands[0] exists because parseArguments has already refused a call with fewer words than
    // the table asks for.
    if (!findGun(args.operands[0])) return unknownGun(ctx, args.operands[0]);
    auto dev = devSwitches(args, ctx);
    // devSwitches has already printed its line, so just the status is returned here; calling fail
    // again would report the same mistake twice.
    if (!dev) return 2;
    return dumpCommand(args.operands[0], args.keyValues("--part"), *dev, ctx.out, ctx.err);
}

int runShot(const Arguments& args, Context& ctx) {
    if (!findGun(args.operands[0])) return unknownGun(ctx, args.operands[0]);
    // Checked before the gun is built, so a bad file name costs no build or rendering.
    if (!play::isPngFileName(args.operands[1]))
        return fail(ctx.err, "shot: OUT.png must be a .png file name, got " +
                                 engine::quoted(args.operands[1]));
    auto dev = devSwitches(args, ctx);
    if (!dev) return 2;
    return shotCommand(args.operands[0], args.operands[1], args.keyValues("--part"), *dev, ctx.out,
                       ctx.err);
}

int runPlay(const Arguments& args, Context& ctx) {
    const std::string& gunId = args.operands[0];
    const std::string& scriptPath = args.operands[1];
    if (!findGun(gunId)) return unknownGun(ctx, gunId);
    // A vector of pairs keeps the --status values in the order given, with a repeated key kept as
    // two entries; both reach load.
    std::vector<std::pair<std::string, host::Value>> status;
    for (const auto& [key, value] : args.keyValues("--status")) {
        host::Value parsed = host::Value::parse(value);
        // The text is parsed first and judged as a value afterwards, so wrong types and numbers
        // outside the limits end in the same message, which quotes the text as typed.
        if (!play::isStatusValue(parsed))
            return fail(ctx.err, "play: --status " + engine::echo(key) + " takes a number from " +
                                     std::to_string(-play::kMaxStatusNumber) + " to " +
                                     std::to_string(play::kMaxStatusNumber) + ", got " +
                                     engine::quoted(value));
        status.emplace_back(key, std::move(parsed));
    }
    const engine::FileText text = engine::readFileText(scriptPath);
    if (!text.ok())
        return fail(ctx.err, "cannot read script '" + scriptPath + "': " + text.problem);
    // The whole script is parsed before a session exists, so a syntax error on its last line is
    // reported before any command has run or the store has been opened.
    play::Script script = play::parseScript(text.text);
    if (script.error)
        return fail(ctx.err, scriptPath + ":" + std::to_string(script.error->line) + ": " +
                                 script.error->reason);

    auto dev = devSwitches(args, ctx);
    if (!dev) return 2;
    SessionOptions options;
    options.dev = *dev;
    if (auto store = args.value("--store")) options.storePath = *store;
    options.notices = &ctx.err;
    // Declared outside the try block because the script and the final status line use the session
    // after the block ends. The catches turn store and catalogue errors from construction and
    // loading into the usual one-line failure.
    std::unique_ptr<GunSession> session;
    try {
        session = std::make_unique<GunSession>(options);
        session->load(gunId, status);
    } catch (const host::StoreError& e) {
        return fail(ctx.err, e.what());
    } catch (const host::CatalogueError& e) {
        return fail(ctx.err, e.what());
    }
    // A failing command ends the run with "script:line: reason", and the gunStatus line is then
    // not printed. What runScript wrote to out before the failure stays there.
    if (auto error = play::runScript(*session, script.commands, ctx.out))
        return fail(ctx.err, scriptPath + ":" + std::to_string(error->line) + ": " + error->reason);
    // dump() without an indent writes the JSON on a single line, so the status is the last line of
    // a successful run.
    ctx.out << session->host()->gunStatus.toJson().dump() << '\n';
    return 0;
}

constexpr OptionSpec kPartOption{"--part", "CATEGORY=PARTS_ID", true};
constexpr OptionSpec kDevOption{"--dev", "SWITCH=true|false", true};

// Splits at the first '=', so "a=b=c" gives "a" and "b=c". Needs text that isKeyValue accepted:
// with no '=' present, npos + 1 wraps to 0 and both halves would be the whole text.
std::pair<std::string, std::string> splitKeyValue(std::string_view text) {
    auto eq = text.find('=');
    return {std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

// Both sides must be non-empty: "=x" and "x=" are refused. Further '=' signs belong to the value.
bool isKeyValue(std::string_view text) {
    auto eq = text.find('=');
    return eq != std::string_view::npos && eq > 0 && eq + 1 < text.size();
}

// For the subcommand "score" the result reads "score: missing Y (usage: gunsim score RANGE NAME X
// Y)".
std::string withUsage(const Subcommand& command, std::string_view message) {
    std::string prefix = command.name.empty() ? "" : std::string(command.name) + ": ";
    return prefix + std::string(message) + " (usage: " + usageLine(command) + ")";
}

// The pointer leads into command.options, so it lives as long as the command; the tables here are
// function-local statics and stay for the whole program.
const OptionSpec* findOption(const Subcommand& command, std::string_view name) {
    for (const auto& option : command.options)
        if (option.name == name) return &option;
    return nullptr;
}

// A word such as "-12.5" is an operand (a coordinate), never an option.
bool isNegativeNumber(std::string_view word) {
    // Just the second character is looked at: "-5" and "-.5" count as numbers, a lone "-" does
    // not.
    return word.size() > 1 && word[0] == '-' &&
           ((word[1] >= '0' && word[1] <= '9') || word[1] == '.');
}

// A last operand written "[NAME ...]" takes any number of words, none included.
bool repeatsLastOperand(const Subcommand& command) {
    // Only the last operand is examined, so a bracketed operand has to stand at the end of its
    // table entry.
    return !command.operands.empty() && command.operands.back().starts_with('[');
}

// Reads a subcommand's arguments, or throws UsageError. nullopt means --help was asked for.
std::optional<Arguments> parseArguments(const Subcommand& command,
                                        std::span<const std::string_view> words) {
    Arguments args;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        // Words are read left to right, so --help wins over mistakes after it, but a bad word
        // before it throws first. Straight after an option it is taken as that option's value
        // instead.
        if (word == "--help" || word == "-h") return std::nullopt;
        // A lone "-" fails the size test and is handled as an operand.
        if (word.size() > 1 && word.starts_with('-') && !isNegativeNumber(word)) {
            const OptionSpec* option = findOption(command, word);
            if (!option)
                throw UsageError(withUsage(command, "unknown option " + engine::quoted(word)));
            if (i + 1 == words.size())
                throw UsageError(withUsage(
                    command, std::string(word) + " needs " + std::string(option->metavar)));
            // Takes the next word whatever it looks like, leading dash included, and moves i past
            // it so that it is not read again as an operand.
            std::string_view value = words[++i];
            // operator[] makes an empty list the first time an option is seen. A list that already
            // holds something therefore means a repeat, which the test below refuses for
            // single-valued options.
            auto& values = args.options[std::string(option->name)];
            if (option->keyValue && !isKeyValue(value))
                throw UsageError(std::string(command.name) + ": " + std::string(word) + " needs " +
                                 std::string(option->metavar) + ", got " + engine::quoted(value));
            if (!option->keyValue && !values.empty())
                throw UsageError(withUsage(command, std::string(word) + " is given twice"));
            values.emplace_back(value);
        } else if (args.operands.size() < command.operands.size() || repeatsLastOperand(command)) {
            args.operands.emplace_back(word);
        } else {
            throw UsageError(withUsage(command, "unexpected argument " + engine::quoted(word)));
        }
    }
    // A bracketed last operand may be absent, so it lowers the minimum by one. For "targets" the
    // table lists three operands and two are required; given one word, the message names
    // operands[1], CATEGORY. The subtraction cannot go below zero, since repeatsLastOperand is
    // false for an empty list.
    if (args.operands.size() < command.operands.size() - (repeatsLastOperand(command) ? 1 : 0))
        throw UsageError(
            withUsage(command, "missing " + std::string(command.operands[args.operands.size()])));
    return args;
}

void printHelp(std::ostream& out) {
    out << "usage: " << usageLine(windowCommand())
        << "\n"
           "       gunsim SUBCOMMAND ARGUMENTS...\n"
           "       gunsim --help | --version\n"
           "\n"
           "With no subcommand, gunsim opens the app in a window; --store PATH keeps the\n"
           "user's store in that file instead of the user's data folder.\n"
           "\n"
           "subcommands:\n";
    // Built from the same table that dispatch searches, so a new entry shows up in the help
    // without further work.
    for (const auto& command : subcommands())
        out << "  " << usageLine(command) << "\n      " << command.summary << '\n';
}

// Rethrows a settings problem as UsageError because runCli does not catch SettingsError; this way
// it also ends as one line on err with status 2.
config::Application startConfiguration() {
    try {
        return config::configure(engine::platformName(),
                                 config::loadDeploymentSettings(engine::programDirectory()));
    } catch (const config::SettingsError& e) {
        throw UsageError(e.what());
    }
}

const Subcommand& findSubcommand(std::string_view word) {
    for (const auto& command : subcommands())
        if (command.name == word) return command;
    // Just the wording depends on the dash: "--foo" is called an unknown option, "foo" an unknown
    // subcommand.
    std::string_view kind = word.starts_with('-') ? "option" : "subcommand";
    throw UsageError("unknown " + std::string(kind) + " " + engine::quoted(word) +
                     " (see 'gunsim --help')");
}

int dispatch(std::span<const std::string_view> words, std::ostream& out, std::ostream& err) {
    // A window option as the first word also selects the window. The rest is then parsed against
    // the window's own entry, which has no operands, so "gunsim --store p list" fails with an
    // unexpected argument and does not run list.
    if (words.empty() || findOption(windowCommand(), words[0])) {
        std::optional<Arguments> args = parseArguments(windowCommand(), words);
        if (!args) {
            printHelp(out);
            return 0;
        }
        // Context holds a reference to this object, so it has to stay a local that outlives the
        // call using ctx.
        const config::Application application = startConfiguration();
        Context ctx{application, out, err};
        return openWindow(*args, ctx);
    }
    if (words[0] == "--help" || words[0] == "-h") {
        if (words.size() > 1) throw UsageError("--help takes no arguments");
        printHelp(out);
        return 0;
    }
    if (words[0] == "--version") {
        if (words.size() > 1) throw UsageError("--version takes no arguments");
        // A copy, not a reference: the configuration it comes from is a temporary that is gone at
        // the end of this statement.
        const auto metadata = *startConfiguration().metadata;
        out << "gunsim " << metadata.appVersion << " (build " << metadata.build << ")\n";
        return 0;
    }

    const Subcommand& command = findSubcommand(words[0]);
    // Arguments are parsed before the configuration is loaded, so a subcommand's --help and its
    // usage errors work even when the deployment settings cannot be read.
    std::optional<Arguments> args = parseArguments(command, words.subspan(1));
    if (!args) {
        out << "usage: " << usageLine(command) << "\n  " << command.summary << '\n';
        return 0;
    }
    // Every subcommand is a short run without a window.
    engine::preferLargeHeapPages();
    const config::Application application = startConfiguration();
    Context ctx{application, out, err};
    return command.run(*args, ctx);
}

}  // namespace

// The map's std::less<> comparator allows a lookup by string_view without building a string.
// Returns the first value; parseArguments ensures that a single-valued option has no second one.
std::optional<std::string> Arguments::value(std::string_view option) const {
    auto found = options.find(option);
    if (found == options.end() || found->second.empty()) return std::nullopt;
    return found->second.front();
}

// An option that was not given yields an empty list, so callers loop without checking first. The
// split relies on parseArguments having passed each text through isKeyValue.
std::vector<std::pair<std::string, std::string>> Arguments::keyValues(
    std::string_view option) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (auto found = options.find(option); found != options.end())
        for (const auto& text : found->second) pairs.push_back(splitKeyValue(text));
    return pairs;
}

// Built on the first call and kept for the whole program, which is what lets findSubcommand and
// findOption hand out references and pointers into it. The order of entries is the order of the
// help.
const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {
        {"list", {}, {}, "print the registered gun ids, one line each: <gun_id> <family>", runList},
        {"dump",
         {"GUN"},
         {kPartOption, kDevOption},
         "print the built gun as one JSON object (objects, partsInfo, gunStatus ...)",
         runDump},
        {"shot",
         {"GUN", "OUT.png"},
         {kPartOption, kDevOption},
         "render the gun headless to a PNG file, no display needed",
         runShot},
        {"play",
         {"GUN", "SCRIPT"},
         {{"--store", "PATH", false}, {"--status", "KEY=VALUE", true}, kDevOption},
         "run a touch script against the headless app and print gunStatus as JSON",
         runPlay},
        {"targets",
         {"RANGE", "CATEGORY", "[NAME ...]"},
         {},
         "print as JSON the targets of CATEGORY among the spawned NAMEs, as the range's table "
         "gives them",
         runTargets},
        {"score",
         {"RANGE", "NAME", "X", "Y"},
         {},
         "print the score of a shot at X, Y in the target's frame (0 for a miss)",
         runScore},
    };
    return table;
}

std::string usageLine(const Subcommand& command) {
    std::string line = "gunsim";
    if (!command.name.empty()) line += " " + std::string(command.name);
    for (auto operand : command.operands) line += " " + std::string(operand);
    for (const auto& option : command.options) {
        line += " [" + std::string(option.name) + " " + std::string(option.metavar);
        // The dots mark a repeatable option: "[--status KEY=VALUE ...]" against "[--store PATH]".
        line += option.keyValue ? " ...]" : "]";
    }
    return line;
}

int fail(std::ostream& err, std::string_view message) {
    err << "gunsim: " << message << '\n';
    return 2;
}

int runCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Skips the program name. With argc 0 both ends are argv, giving an empty list instead of a
    // range running backwards. The views point into argv and copy no text.
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        // Just the two exception types below become status 2 here; others pass on to the caller.
        return dispatch(words, out, err);
    } catch (const UsageError& e) {
        return fail(err, e.what());
    } catch (const DataFolderError& e) {
        return fail(err, e.what());
    }
}

}  // namespace app
