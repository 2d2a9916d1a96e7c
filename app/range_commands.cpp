/*
 * Answers two command-line queries on a range's target table: one prints the records it returns as
 * JSON, the other prints what a point scores on one target. Both read their operands by position,
 * load the table from disk on each run, and turn a TargetTableError into a message and fail()'s
 * return value.
 */
#include "app/range_commands.hpp"

#include <charconv>
#include <cmath>
#include <ostream>

#include "app/gun_session.hpp"
#include "ranges/scoring.hpp"
#include "ranges/target_json.hpp"
#include "ranges/target_table.hpp"

namespace app {

namespace {

// A coordinate as a plain decimal number; nullopt for anything else ("inf" and "nan" included).
std::optional<double> coordinate(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the
    // `stop != end` test rejects it. It also reads "inf" and "nan" as numbers, which isfinite
    // turns away.
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::filesystem::path rangesDir() {
    return dataRoot() / "data" / "ranges";
}

int runTargets(const Arguments& args, Context& ctx) {
    // Needs at least two operands, range and category; with exactly two the name list is empty.
    const std::vector<std::string> spawned(args.operands.begin() + 2, args.operands.end());
    try {
        const ranges::RangeTargetTable table =
            ranges::loadRangeTable(rangesDir(), args.operands[0]);
        ctx.out << ranges::toJson(table.getTargetData(args.operands[1], spawned)).dump(2) << '\n';
    } catch (const ranges::TargetTableError& e) {
        return fail(ctx.err, e.what());
    }
    return 0;
}

int runScore(const Arguments& args, Context& ctx) {
    const std::string& name = args.operands[1];
    // Both coordinates are checked before the table is loaded, so a bad number is reported even
    // when the range does not exist.
    const auto x = coordinate(args.operands[2]);
    if (!x)
        return fail(ctx.err,
                    "score: X must be a number, got " + ranges::quotedName(args.operands[2]));
    const auto y = coordinate(args.operands[3]);
    if (!y)
        return fail(ctx.err,
                    "score: Y must be a number, got " + ranges::quotedName(args.operands[3]));
    try {
        const ranges::RangeTargetTable table =
            ranges::loadRangeTable(rangesDir(), args.operands[0]);
        const auto target = table.findTarget(name);
        if (!target)
            return fail(ctx.err, "range " + ranges::quotedName(table.range()) + " has no target " +
                                     ranges::quotedName(name));
        ctx.out << ranges::score(*target, {*x, *y}) << '\n';
    } catch (const ranges::TargetTableError& e) {
        return fail(ctx.err, e.what());
    }
    return 0;
}

}  // namespace app
