// The gunsim command line: a table of subcommands over one parser and one way to fail.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/application.hpp"

namespace app {

// What every subcommand works with.
struct Context {
    const config::Application& application;
    std::ostream& out;
    std::ostream& err;
};

// A subcommand's arguments as given: operands in order, option values by option name.
struct Arguments {
    std::vector<std::string> operands;
    std::map<std::string, std::vector<std::string>, std::less<>> options;

    // The value of a single-valued option, if given.
    std::optional<std::string> value(std::string_view option) const;
    // The KEY=VALUE pairs of a repeatable option, in the order given.
    std::vector<std::pair<std::string, std::string>> keyValues(std::string_view option) const;
};

struct OptionSpec {
    std::string_view name;     // "--part"
    std::string_view metavar;  // "CATEGORY=PARTS_ID"
    bool keyValue = false;     // KEY=VALUE and repeatable; otherwise one plain value
};

struct Subcommand {
    std::string_view name;
    std::vector<std::string_view> operands;  // "GUN", "OUT.png"
    std::vector<OptionSpec> options;
    std::string_view summary;
    int (*run)(const Arguments&, Context&);
};

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& subcommands();

// "gunsim shot GUN OUT.png [--part CATEGORY=PARTS_ID ...]"
std::string usageLine(const Subcommand& command);

// Reports bad input as the one line "gunsim: <message>" and returns exit status 2.
int fail(std::ostream& err, std::string_view message);

// Runs the command line; returns the exit status (0 done, 2 bad input).
int runCli(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
