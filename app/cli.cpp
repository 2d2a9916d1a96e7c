#include "app/cli.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <stdexcept>

#include "app/gun_commands.hpp"
#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "app/window.hpp"
#include "layouts/registry.hpp"
#include "config/application.hpp"
#include "config/settings.hpp"
#include "engine/platform.hpp"

namespace app {

namespace {

// Thrown while reading the command line; the message is the whole line after "gunsim: ".
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<const layouts::RegisteredGun*> registeredGuns() { return layouts::registeredGuns(); }

const layouts::RegisteredGun* findGun(std::string_view id) {
    return layouts::findGun(std::string(id));
}

int unknownGun(Context& ctx, std::string_view id) {
    std::string message = "unknown gun '" + std::string(id) + "'";
    if (registeredGuns().empty()) message += " (no gun is registered yet)";
    return fail(ctx.err, message);
}

// Opens the app in a window, at the gun chooser.
int openWindow(Context& ctx) {
    return runWindow(ctx.application, windowOptionsFromEnvironment(), ctx.err);
}

int runList(const Arguments&, Context& ctx) {
    auto guns = registeredGuns();
    if (guns.empty()) ctx.err << "gunsim: no gun is registered yet\n";
    for (const auto* gun : guns) ctx.out << gun->id << ' ' << gun->family << '\n';
    return 0;
}

int runDump(const Arguments& args, Context& ctx) {
    if (!findGun(args.operands[0])) return unknownGun(ctx, args.operands[0]);
    return dumpCommand(args.operands[0], args.keyValues("--part"), ctx.out, ctx.err);
}

int runShot(const Arguments& args, Context& ctx) {
    if (!findGun(args.operands[0])) return unknownGun(ctx, args.operands[0]);
    return shotCommand(args.operands[0], args.operands[1], args.keyValues("--part"), ctx.out,
                       ctx.err);
}

std::optional<std::string> readScript(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

int runPlay(const Arguments& args, Context& ctx) {
    const std::string& gunId = args.operands[0];
    const std::string& scriptPath = args.operands[1];
    if (!findGun(gunId)) return unknownGun(ctx, gunId);
    std::optional<std::string> text = readScript(scriptPath);
    if (!text) return fail(ctx.err, "cannot read script '" + scriptPath + "'");
    play::Script script = play::parseScript(*text);
    if (script.error)
        return fail(ctx.err, scriptPath + ":" + std::to_string(script.error->line) + ": " +
                                 script.error->reason);

    std::vector<std::pair<std::string, host::Value>> status;
    for (const auto& [key, value] : args.keyValues("--status"))
        status.emplace_back(key, host::Value::parse(value));
    SessionOptions options;
    if (auto store = args.value("--store")) options.storePath = *store;
    options.notices = &ctx.err;
    std::unique_ptr<GunSession> session;
    try {
        session = std::make_unique<GunSession>(options);
        session->load(gunId, status);
    } catch (const host::StoreError& e) {
        return fail(ctx.err, e.what());
    } catch (const host::CatalogueError& e) {
        return fail(ctx.err, e.what());
    }
    if (auto error = play::runScript(*session, script.commands, ctx.out))
        return fail(ctx.err, scriptPath + ":" + std::to_string(error->line) + ": " + error->reason);
    ctx.out << session->host()->gunStatus.toJson().dump() << '\n';
    return 0;
}

constexpr OptionSpec kPartOption{"--part", "CATEGORY=PARTS_ID", true};

std::pair<std::string, std::string> splitKeyValue(std::string_view text) {
    auto eq = text.find('=');
    return {std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

bool isKeyValue(std::string_view text) {
    auto eq = text.find('=');
    return eq != std::string_view::npos && eq > 0 && eq + 1 < text.size();
}

std::string withUsage(const Subcommand& command, std::string_view message) {
    return std::string(command.name) + ": " + std::string(message) +
           " (usage: " + usageLine(command) + ")";
}

const OptionSpec* findOption(const Subcommand& command, std::string_view name) {
    for (const auto& option : command.options)
        if (option.name == name) return &option;
    return nullptr;
}

// Reads a subcommand's arguments, or throws UsageError. nullopt means --help was asked for.
std::optional<Arguments> parseArguments(const Subcommand& command,
                                        std::span<const std::string_view> words) {
    Arguments args;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (word == "--help" || word == "-h") return std::nullopt;
        if (word.size() > 1 && word.starts_with('-')) {
            const OptionSpec* option = findOption(command, word);
            if (!option)
                throw UsageError(withUsage(command, "unknown option '" + std::string(word) + "'"));
            if (i + 1 == words.size())
                throw UsageError(withUsage(
                    command, std::string(word) + " needs " + std::string(option->metavar)));
            std::string_view value = words[++i];
            auto& values = args.options[std::string(option->name)];
            if (option->keyValue && !isKeyValue(value))
                throw UsageError(std::string(command.name) + ": " + std::string(word) + " needs " +
                                 std::string(option->metavar) + ", got '" + std::string(value) +
                                 "'");
            if (!option->keyValue && !values.empty())
                throw UsageError(withUsage(command, std::string(word) + " is given twice"));
            values.emplace_back(value);
        } else if (args.operands.size() < command.operands.size()) {
            args.operands.emplace_back(word);
        } else {
            throw UsageError(withUsage(command, "unexpected argument '" + std::string(word) + "'"));
        }
    }
    if (args.operands.size() < command.operands.size())
        throw UsageError(
            withUsage(command, "missing " + std::string(command.operands[args.operands.size()])));
    return args;
}

void printHelp(std::ostream& out) {
    out << "usage: gunsim [SUBCOMMAND ARGUMENTS...]\n"
           "       gunsim --help | --version\n"
           "\n"
           "With no subcommand, gunsim opens the app in a window.\n"
           "\n"
           "subcommands:\n";
    for (const auto& command : subcommands())
        out << "  " << usageLine(command) << "\n      " << command.summary << '\n';
}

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
    std::string_view kind = word.starts_with('-') ? "option" : "subcommand";
    throw UsageError("unknown " + std::string(kind) + " '" + std::string(word) +
                     "' (see 'gunsim --help')");
}

int dispatch(std::span<const std::string_view> words, std::ostream& out, std::ostream& err) {
    if (words.empty()) {
        const config::Application application = startConfiguration();
        Context ctx{application, out, err};
        return openWindow(ctx);
    }
    if (words[0] == "--help" || words[0] == "-h") {
        if (words.size() > 1) throw UsageError("--help takes no arguments");
        printHelp(out);
        return 0;
    }
    if (words[0] == "--version") {
        if (words.size() > 1) throw UsageError("--version takes no arguments");
        const auto metadata = *startConfiguration().metadata;
        out << "gunsim " << metadata.appVersion << " (build " << metadata.build << ")\n";
        return 0;
    }

    const Subcommand& command = findSubcommand(words[0]);
    std::optional<Arguments> args = parseArguments(command, words.subspan(1));
    if (!args) {
        out << "usage: " << usageLine(command) << "\n  " << command.summary << '\n';
        return 0;
    }
    const config::Application application = startConfiguration();
    Context ctx{application, out, err};
    return command.run(*args, ctx);
}

}  // namespace

std::optional<std::string> Arguments::value(std::string_view option) const {
    auto found = options.find(option);
    if (found == options.end() || found->second.empty()) return std::nullopt;
    return found->second.front();
}

std::vector<std::pair<std::string, std::string>> Arguments::keyValues(
    std::string_view option) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (auto found = options.find(option); found != options.end())
        for (const auto& text : found->second) pairs.push_back(splitKeyValue(text));
    return pairs;
}

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {
        {"list", {}, {}, "print the registered gun ids, one line each: <gun_id> <family>", runList},
        {"dump",
         {"GUN"},
         {kPartOption},
         "print the built gun as one JSON object (objects, partsInfo, gunStatus ...)",
         runDump},
        {"shot",
         {"GUN", "OUT.png"},
         {kPartOption},
         "render the gun headless to a PNG file, no display needed",
         runShot},
        {"play",
         {"GUN", "SCRIPT"},
         {{"--store", "PATH", false}, {"--status", "KEY=VALUE", true}},
         "run a touch script against the headless app and print gunStatus as JSON",
         runPlay},
    };
    return table;
}

std::string usageLine(const Subcommand& command) {
    std::string line = "gunsim " + std::string(command.name);
    for (auto operand : command.operands) line += " " + std::string(operand);
    for (const auto& option : command.options) {
        line += " [" + std::string(option.name) + " " + std::string(option.metavar);
        line += option.keyValue ? " ...]" : "]";
    }
    return line;
}

int fail(std::ostream& err, std::string_view message) {
    err << "gunsim: " << message << '\n';
    return 2;
}

int runCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        return dispatch(words, out, err);
    } catch (const UsageError& e) {
        return fail(err, e.what());
    }
}

}  // namespace app
