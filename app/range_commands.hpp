// The command line's range subcommands: what a range's target table returns, and what a shot
// at a target scores.
#pragma once

#include <filesystem>

#include "app/cli.hpp"

namespace app {

// data/ranges/ under the data root: the ranges' table files and their target sets.
std::filesystem::path rangesDir();

// gunsim targets RANGE CATEGORY [NAME ...]: getTargetData(CATEGORY, NAMEs) as a JSON list.
int runTargets(const Arguments& args, Context& ctx);

// gunsim score RANGE NAME X Y: the score of a shot at (X, Y) in the target's frame, 0 for a miss.
int runScore(const Arguments& args, Context& ctx);

}  // namespace app
