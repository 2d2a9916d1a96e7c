// The language of `gunsim play`: one command a line, `#` to the end of a line is a comment.
// Reading is strict, so a script that names a wrong count, id or duration stops before any of it
// runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/value.hpp"

namespace app::play {

// Touch ids a script may use, as several fingers at once.
constexpr int kMaxTouchId = 31;
// A duration longer than this is a mistake, not a drill.
constexpr double kMaxDurationMs = 10 * 60 * 1000;
// A point or a distance further than this, either way, lies off any screen: a mistake.
constexpr double kMaxDistance = 100000;
// How long a drag or a move takes when the script does not say.
constexpr double kDefaultMoveMs = 200;
// The most rounds one `load` or `unload` line moves.
constexpr int kMaxLoadRounds = 1'000'000;
// A gun-status number past this, either way, is a mistake (counts and positions of a gun).
constexpr int kMaxStatusNumber = 1'000'000'000;

// Whether a gun-status value, as host::Value::parse reads it, is one a gun may be built with:
// any flag or word, a number only within kMaxStatusNumber either way ("nan", "inf" and "1e400"
// read as numbers no count can be). `--status` and `restart` both ask it.
bool isStatusValue(const host::Value& value);

// Whether a file name ends in ".png" (in any case) after at least one character: a picture is
// only ever written as PNG, so another name would mislead.
bool isPngFileName(std::string_view name);

// drag NAME DX DY [MS] and hold NAME DX DY MS: a touch on an object, moved and ended, held for
// `holdMs` at the end first. Wherever a NAME is read it may list alternatives, "A|B": the
// first object the gun has is touched.
struct Drag {
    std::string object;
    double dx = 0, dy = 0, ms = kDefaultMoveMs, holdMs = 0;

    bool operator==(const Drag&) const = default;
};
// tap NAME
struct TapObject {
    std::string object;

    bool operator==(const TapObject&) const = default;
};
// tap X Y, a content point
struct TapPoint {
    double x = 0, y = 0;

    bool operator==(const TapPoint&) const = default;
};
// down ID NAME
struct Down {
    int id = 0;
    std::string object;

    bool operator==(const Down&) const = default;
};
// move ID DX DY [MS]
struct Move {
    int id = 0;
    double dx = 0, dy = 0, ms = kDefaultMoveMs;

    bool operator==(const Move&) const = default;
};
// up ID
struct Up {
    int id = 0;

    bool operator==(const Up&) const = default;
};
// wait MS
struct Wait {
    double ms = 0;

    bool operator==(const Wait&) const = default;
};
// fit CATEGORY PARTS_ID | fit accessory N PARTS_ID; no parts id is the default part (an empty
// slot for an accessory).
struct Fit {
    std::string category;
    std::optional<int> slot;
    std::optional<std::string> partsId;

    bool operator==(const Fit&) const = default;
};
// reset
struct Reset {
    bool operator==(const Reset&) const = default;
};
// status [NAME ...]: the gun status; with names, also where each named object stands and the
// label offsets of its part information record.
struct Status {
    std::vector<std::string> objects;

    bool operator==(const Status&) const = default;
};
// shot FILE.png
struct Shot {
    std::string file;

    bool operator==(const Shot&) const = default;
};

// range NAME: the user takes the gun onto this range (a table under data/ranges/).
struct Range {
    std::string name;

    bool operator==(const Range&) const = default;
};
// aim X Y: the range's aim point moves to this content point.
struct Aim {
    double x = 0, y = 0;

    bool operator==(const Aim&) const = default;
};

// pouch add PARTS_ID | pouch remove MAG_ID | pouch next MAG_ID: the gun's pouch of magazines.
struct Pouch {
    enum class Op { add, remove, next };
    Op op = Op::add;
    std::string partsId;  // add
    long long magId = 0;  // remove, next

    bool operator==(const Pouch&) const = default;
};
// load MAG_ID N | unload MAG_ID N: rounds from the box into a stored magazine, or back.
struct Load {
    long long magId = 0;
    int rounds = 0;
    bool unload = false;

    bool operator==(const Load&) const = default;
};
// restart [KEY=VALUE ...]: the app is closed and started again on the same gun and store, the
// gun built with these gun-status values, as `--status` gives them.
struct Restart {
    std::vector<std::pair<std::string, std::string>> status;

    bool operator==(const Restart&) const = default;
};

using Action = std::variant<Drag, TapObject, TapPoint, Down, Move, Up, Wait, Fit, Reset, Status,
                            Shot, Range, Aim, Pouch, Load, Restart>;

struct Command {
    int line = 0;  // from 1
    Action action;
};

// Why a line cannot be read or run.
struct LineError {
    int line = 0;
    std::string reason;

    // "line N: reason"
    std::string text() const { return "line " + std::to_string(line) + ": " + reason; }
    bool operator==(const LineError&) const = default;
};

struct Script {
    std::vector<Command> commands;
    std::optional<LineError> error;  // the first line that cannot be read; no commands then
};

// Reads a whole script. Lines may end in "\n" or "\r\n".
Script parseScript(std::string_view text);

}  // namespace app::play
