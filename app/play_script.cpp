/*
 * Turns script text into typed commands without needing a gun. parseScript takes the text line by
 * line, splitWords cuts a line into words, and readLine finds the first word in the table of
 * forms, checks the number of arguments and calls that form's reader. The readers of numbers, ids
 * and names throw Bad, which parseScript catches to add the line number. Words are views into the
 * script text, so the text must live until parsing ends; the commands hold their own strings and
 * numbers.
 */
#include "app/play_script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/echo.hpp"
#include "ranges/target_table.hpp"

namespace app::play {

namespace {

// Thrown while reading one line; the line number is added by the caller.
struct Bad {
    std::string reason;
};

using Words = std::vector<std::string_view>;

// A '#' starts a comment even inside a word: "tap bolt#2" reads as "tap bolt". A line with nothing
// else gives no words. '\r' counts as space, so files with Windows line ends read the same.
Words splitWords(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    Words words;
    constexpr std::string_view kSpace = " \t\r\v\f";
    size_t at = line.find_first_not_of(kSpace);
    while (at != std::string_view::npos) {
        size_t end = line.find_first_of(kSpace, at);
        // When no space follows, npos as the length takes the rest of the line.
        words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? end : line.find_first_not_of(kSpace, end);
    }
    return words;
}

std::string quoted(std::string_view word) {
    return engine::quoted(word);
}

std::optional<double> decimal(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used, so "12px" is refused. The finite test is needed because
    // std::from_chars accepts "inf" and "nan".
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A content coordinate or a distance on the screen.
double number(std::string_view word, std::string_view what) {
    auto value = decimal(word);
    // Both limits are themselves allowed. `what` is the argument's name in the usage line, so the
    // message says which number is wrong.
    if (!value || std::abs(*value) > kMaxDistance)
        throw Bad{std::string(what) + " must be a number from -" +
                  std::to_string(int(kMaxDistance)) + " to " + std::to_string(int(kMaxDistance)) +
                  ", got " + quoted(word)};
    return *value;
}

double duration(std::string_view word) {
    // An unreadable word becomes -1, which the range check below refuses along with real
    // negatives.
    const double ms = decimal(word).value_or(-1);
    if (ms < 0 || ms > kMaxDurationMs)
        throw Bad{"MS must be a number of milliseconds from 0 to " +
                  std::to_string(int(kMaxDurationMs)) + ", got " + quoted(word)};
    return ms;
}

std::optional<int> wholeNumber(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "3.0" stops at the point and is refused; a number too large for int fails through ec.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

int touchId(std::string_view word) {
    auto id = wholeNumber(word);
    // The same inclusive range that Runner::freeId searches, so a script can hold every id and
    // leave none for a tap.
    if (!id || *id < 0 || *id > kMaxTouchId)
        throw Bad{"ID must be a whole number from 0 to " + std::to_string(kMaxTouchId) + ", got " +
                  quoted(word)};
    return *id;
}

int slotNumber(std::string_view word) {
    auto n = wholeNumber(word);
    // Slots count from 1. This checks only the number's range; Runner::fit passes the slot to
    // checkPartChoice for the gun at hand.
    if (!n || *n < 1 || *n > 99)
        throw Bad{"N must be an accessory slot number, got " + quoted(word)};
    return *n;
}

// Compares ranges directly, so the result does not depend on the locale as std::isalnum does.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool allOf(std::string_view word, bool (*ok)(char)) {
    // std::all_of is true for an empty range, so the empty word has to be refused separately.
    return !word.empty() && std::all_of(word.begin(), word.end(), ok);
}

// "bolt", "insert_ammo[1]", "mountGroup[2]".
bool isSingleName(std::string_view word) {
    std::string_view base = word;
    if (auto open = word.find('['); open != std::string_view::npos) {
        std::string_view index = word.substr(open + 1);
        bool indexOk =
            index.size() >= 2 && index.back() == ']' &&
            allOf(index.substr(0, index.size() - 1), [](char c) { return c >= '0' && c <= '9'; });
        base = indexOk ? word.substr(0, open) : std::string_view();
    }
    return allOf(base, isWordChar);
}

// A name, or alternatives "crcocker|hammer": the first the gun has is touched.
std::string objectName(std::string_view word) {
    for (std::string_view rest = word;;) {
        size_t bar = rest.find('|');
        // An empty alternative is refused too: "bolt|" leaves "" for the second round.
        if (!isSingleName(rest.substr(0, bar))) throw Bad{"bad object name " + quoted(word)};
        if (bar == std::string_view::npos) break;
        rest = rest.substr(bar + 1);
    }
    // Returned with its bars; Runner::find splits it when the command runs.
    return std::string(word);
}

std::string category(std::string_view word) {
    if (!allOf(word, isWordChar)) throw Bad{"bad part category " + quoted(word)};
    return std::string(word);
}

// Part ids name catalogue entries and image folders: nothing that could step along a path.
std::optional<std::string> partsId(std::string_view word) {
    // An empty result stands for the word "default", which fit passes on and pouch add refuses.
    if (word == "default") return std::nullopt;
    if (!allOf(word, [](char c) { return isWordChar(c) || c == '-'; }))
        throw Bad{"bad part id " + quoted(word)};
    return std::string(word);
}

std::string pngFile(std::string_view word) {
    if (!isPngFileName(word)) throw Bad{"FILE must be a .png file name, got " + quoted(word)};
    return std::string(word);
}

long long magazineId(std::string_view word) {
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Ids start at 1, which leaves 0 free to fill the unused field of a pouch add.
    if (ec != std::errc() || end != word.data() + word.size() || value < 1)
        throw Bad{"MAG_ID must be a magazine id (a whole number from 1), got " + quoted(word)};
    return value;
}

int loadCount(std::string_view word) {
    auto n = wholeNumber(word);
    if (!n || *n < 1 || *n > kMaxLoadRounds)
        throw Bad{"N must be a number of rounds from 1 to " + std::to_string(kMaxLoadRounds) +
                  ", got " + quoted(word)};
    return *n;
}

Action readPouch(const Words& a) {
    constexpr const char* kUsage =
        "usage: pouch add PARTS_ID | pouch remove MAG_ID | pouch next MAG_ID";
    if (a.size() != 2) throw Bad{kUsage};
    if (a[0] == "add") {
        auto id = partsId(a[1]);
        if (!id) throw Bad{"pouch add needs a magazine part id, not 'default'"};
        return Pouch{Pouch::Op::add, *id, 0};
    }
    if (a[0] == "remove") return Pouch{Pouch::Op::remove, "", magazineId(a[1])};
    if (a[0] == "next") return Pouch{Pouch::Op::next, "", magazineId(a[1])};
    throw Bad{kUsage};
}

// The most objects one `status` line names, or values one `restart` line gives.
constexpr size_t kMaxStatusObjects = 32;

// Both argument limits are inclusive. readLine checks them before calling `read`, so a reader may
// index its first minArgs words without looking.
struct Form {
    std::string_view usage;
    size_t minArgs, maxArgs;
    std::function<Action(const Words&)> read;  // the arguments, the command word left out
};

// KEY=VALUE of a gun-status value the gun is built with.
std::pair<std::string, std::string> statusValue(std::string_view word) {
    // Splits at the first '=', so "a=b=c" gives the value "b=c". An empty value is refused.
    const size_t eq = word.find('=');
    if (eq == std::string_view::npos || !allOf(word.substr(0, eq), isWordChar) ||
        eq + 1 == word.size())
        throw Bad{"usage: restart [KEY=VALUE ...], got " + quoted(word)};
    const std::string_view value = word.substr(eq + 1);
    // Parsed here only to check it; the text is what gets stored, and Runner::restart parses it
    // again.
    if (!isStatusValue(host::Value::parse(std::string(value))))
        throw Bad{"a status value must be a number from -" + std::to_string(kMaxStatusNumber) +
                  " to " + std::to_string(kMaxStatusNumber) + ", got " + quoted(value)};
    return {std::string(word.substr(0, eq)), std::string(value)};
}

Action readFit(const Words& a) {
    // "fit accessory 2 default" gives slot 2 and no part id. The table allows 2 or 3 words for
    // both forms, so each branch checks its own exact count.
    if (a[0] == "accessory") {
        if (a.size() != 3) throw Bad{"usage: fit accessory N PARTS_ID"};
        return Fit{"accessory", slotNumber(a[1]), partsId(a[2])};
    }
    if (a.size() != 2) throw Bad{"usage: fit CATEGORY PARTS_ID | fit accessory N PARTS_ID"};
    return Fit{category(a[0]), std::nullopt, partsId(a[1])};
}

const std::map<std::string_view, Form>& forms() {
    // Built once, on first use. The keys and usage texts are views of string literals, which last
    // as long as the program.
    static const std::map<std::string_view, Form> table = {
        {"drag",
         {"drag NAME DX DY [MS]", 3, 4,
          [](const Words& a) -> Action {
              return Drag{objectName(a[0]), number(a[1], "DX"), number(a[2], "DY"),
                          a.size() > 3 ? duration(a[3]) : kDefaultMoveMs, 0};
          }}},
        {"hold",
         {"hold NAME DX DY MS", 4, 4,
          [](const Words& a) -> Action {
              // The time is used twice: "hold bolt 0 40 500" moves for about 500 ms, then rests
              // there for 500 ms more.
              double ms = duration(a[3]);
              return Drag{objectName(a[0]), number(a[1], "DX"), number(a[2], "DY"), ms, ms};
          }}},
        {"tap",
         {"tap NAME | tap X Y", 1, 2,
          [](const Words& a) -> Action {
              // The number of words decides: "tap 100 200" is a point, while "tap 100" looks for
              // an object named "100".
              if (a.size() == 1) return TapObject{objectName(a[0])};
              return TapPoint{number(a[0], "X"), number(a[1], "Y")};
          }}},
        {"down",
         {"down ID NAME", 2, 2,
          [](const Words& a) -> Action {
              return Down{touchId(a[0]), objectName(a[1])};
          }}},
        {"move",
         {"move ID DX DY [MS]", 3, 4,
          [](const Words& a) -> Action {
              return Move{touchId(a[0]), number(a[1], "DX"), number(a[2], "DY"),
                          a.size() > 3 ? duration(a[3]) : kDefaultMoveMs};
          }}},
        {"up", {"up ID", 1, 1, [](const Words& a) -> Action { return Up{touchId(a[0])}; }}},
        {"wait", {"wait MS", 1, 1, [](const Words& a) -> Action { return Wait{duration(a[0])}; }}},
        {"fit", {"fit CATEGORY PARTS_ID | fit accessory N PARTS_ID", 2, 3, readFit}},
        {"reset", {"reset", 0, 0, [](const Words&) -> Action { return Reset{}; }}},
        {"status",
         {"status [NAME ...]", 0, kMaxStatusObjects,
          [](const Words& a) -> Action {
              Status s;
              for (std::string_view w : a) {
                  std::string name = objectName(w);
                  // Every object a gun has is named from a letter: "1" is a slip, not a name.
                  if (!std::isalpha(static_cast<unsigned char>(name[0])))
                      throw Bad{"usage: status [NAME ...]"};
                  s.objects.push_back(std::move(name));
              }
              return s;
          }}},
        {"shot",
         {"shot FILE.png", 1, 1, [](const Words& a) -> Action { return Shot{pngFile(a[0])}; }}},
        {"range",
         {"range NAME", 1, 1,
          [](const Words& a) -> Action {
              // Only the form of the name is checked here; the range is loaded when the command
              // runs.
              if (!ranges::isRangeName(a[0])) throw Bad{"bad range name " + quoted(a[0])};
              return Range{std::string(a[0])};
          }}},
        {"pouch",
         {"pouch add PARTS_ID | pouch remove MAG_ID | pouch next MAG_ID", 2, 2, readPouch}},
        {"load",
         {"load MAG_ID N", 2, 2,
          [](const Words& a) -> Action {
              return Load{magazineId(a[0]), loadCount(a[1]), false};
          }}},
        {"unload",
         {"unload MAG_ID N", 2, 2,
          [](const Words& a) -> Action {
              // Shares the Load action with "load"; the last field turns the direction round.
              return Load{magazineId(a[0]), loadCount(a[1]), true};
          }}},
        {"restart",
         {"restart [KEY=VALUE ...]", 0, kMaxStatusObjects,
          [](const Words& a) -> Action {
              Restart r;
              for (std::string_view w : a) r.status.push_back(statusValue(w));
              return r;
          }}},
        {"aim",
         {"aim X Y", 2, 2,
          [](const Words& a) -> Action {
              return Aim{number(a[0], "X"), number(a[1], "Y")};
          }}},
    };
    return table;
}

Action readLine(const Words& words) {
    // Needs at least one word; parseScript skips lines that have none.
    auto found = forms().find(words[0]);
    if (found == forms().end()) throw Bad{"unknown command " + quoted(words[0])};
    const Form& form = found->second;
    Words args(words.begin() + 1, words.end());
    if (args.size() < form.minArgs || args.size() > form.maxArgs)
        throw Bad{"usage: " + std::string(form.usage)};
    return form.read(args);
}

}  // namespace

bool isStatusValue(const host::Value& value) {
    // Text passes whatever it says; only numbers have a limit. A NaN fails the comparison and is
    // refused.
    return !value.isNumber() || std::abs(value.number()) <= kMaxStatusNumber;
}

bool isPngFileName(std::string_view name) {
    std::string lower(name);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The length test refuses a bare ".png"; "A.PNG" passes.
    return lower.size() > 4 && lower.ends_with(".png");
}

Script parseScript(std::string_view text) {
    Script script;
    int line = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Counted before blank lines are skipped, so the number matches the line in the script.
        ++line;
        size_t end = text.find('\n', at);
        std::string_view row = text.substr(at, end == std::string_view::npos ? end : end - at);
        // After a final newline `at` equals the size and the loop ends, so "a\nb\n" has two lines
        // and no empty third.
        at = end == std::string_view::npos ? text.size() : end + 1;
        Words words = splitWords(row);
        if (words.empty()) continue;
        try {
            script.commands.push_back({line, readLine(words)});
        } catch (const Bad& bad) {
            // One bad line empties the list, so the result holds either all the commands or an
            // error, never the part before the mistake.
            script.commands.clear();
            script.error = LineError{line, bad.reason};
            return script;
        }
    }
    return script;
}

}  // namespace app::play
