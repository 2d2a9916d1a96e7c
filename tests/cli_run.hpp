// Runs the command line in-process, capturing what it prints and its exit status.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/cli.hpp"

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult runGunsim(std::vector<std::string> args) {
    args.insert(args.begin(), "gunsim");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    int status = app::runCli(static_cast<int>(args.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}
