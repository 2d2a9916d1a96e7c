// Reading a target set file into a TargetSet. Every error names the file and the JSON-pointer
// place of the offending value, and nothing is accepted that the file's format does not name,
// so that a misspelt key fails loudly instead of leaving a target without its zones.
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/echo.hpp"
#include "engine/json_depth.hpp"
#include "ranges/target_table.hpp"

namespace ranges {

namespace {

using nlohmann::json;
using Ptr = json::json_pointer;

// nlohmann prefixes its messages with an id such as "[json.exception.parse_error.101] ".
std::string withoutExceptionId(std::string_view what) {
    // "[x.101] bad" becomes "bad"; text without the bracket, or without its closing "] ", comes
    // back whole.
    if (!what.starts_with('[')) return std::string(what);
    auto close = what.find("] ");
    return std::string(close == std::string_view::npos ? what : what.substr(close + 2));
}

// Checks values taken from the parsed document and throws at the first wrong one, so the functions
// below carry on only with values that passed.
class Reader {
  public:
    explicit Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const Ptr& at, const std::string& problem) const {
        throw TargetTableError(file_ + ": " + (at.empty() ? "top level" : at.to_string()) + ": " +
                               problem);
    }

    // The object at `at`, which may hold only `keys`, every one of them.
    void exactKeys(const json& obj, const Ptr& at, std::initializer_list<std::string> keys) const {
        if (!obj.is_object()) fail(at, "expected an object");
        // Missing keys are looked for before unknown ones, so a misspelt key is reported as the
        // absence of the right one. Callers rely on this check: operator[] on a const json must
        // not be given a key that is absent.
        for (const auto& key : keys)
            if (!obj.contains(key)) fail(at / key, "missing");
        for (const auto& [key, value] : obj.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                fail(at / key, "not a member of this record");
    }

    std::string string(const json& v, const Ptr& at) const {
        if (!v.is_string()) fail(at, "expected a string");
        return v.get<std::string>();
    }

    double number(const json& v, const Ptr& at) const {
        if (!v.is_number()) fail(at, "expected a number");
        double d = v.get<double>();
        // This is the same bound the hit test applies to zones, so a shape read here is never
        // turned down there as out of reach.
        if (!(std::abs(d) <= kMaxCoordinate))
            fail(at, "expected a number from -1000000 to 1000000");
        return d;
    }

    int score(const json& v, const Ptr& at) const {
        // A score written as 3.0 is a floating-point number to the parser and is refused, though
        // its value is whole.
        if (!v.is_number_integer()) fail(at, "expected an integer score");
        // An unsigned value too large for int64 turns negative here, so the range check still
        // refuses it.
        auto s = v.get<std::int64_t>();
        if (s < 1 || s > 4) fail(at, "a score is 1 to 4, got " + std::to_string(s));
        return static_cast<int>(s);
    }

  private:
    // Held by reference: the string given to the constructor must outlive the Reader.
    const std::string& file_;
};

HitShape readShape(const Reader& r, const json& v, const Ptr& at) {
    if (!v.is_object()) r.fail(at, "expected an object");
    // The type is read ahead of the exact key check because it decides which keys are allowed. Its
    // presence is tested first, since the lookup below needs the key to exist.
    if (!v.contains("type")) r.fail(at / "type", "missing");
    const std::string type = r.string(v["type"], at / "type");
    HitShape shape;
    if (type == "circle") {
        r.exactKeys(v, at, {"type", "score", "r", "x", "y"});
        HitCircle c{r.number(v["r"], at / "r"), r.number(v["x"], at / "x"),
                    r.number(v["y"], at / "y")};
        if (!(c.r > 0)) r.fail(at / "r", "a radius is above 0");
        shape.form = c;
    } else if (type == "polygon") {
        r.exactKeys(v, at, {"type", "score", "val"});
        const json& val = v["val"];
        // A polygon is always a triangle here: three corners as x, y pairs, in the order
        // HitTriangle stores them.
        if (!val.is_array() || val.size() != 6)
            r.fail(at / "val", "expected six numbers: x1, y1, x2, y2, x3, y3");
        HitTriangle t;
        for (std::size_t i = 0; i < 6; ++i) t.val[i] = r.number(val[i], at / "val" / i);
        shape.form = t;
    } else {
        r.fail(at / "type",
               shownValue(type) + " is not a shape type: expected \"circle\" or \"polygon\"");
    }
    // Both key lists above include "score", so it is known to be present by now.
    shape.score = r.score(v["score"], at / "score");
    return shape;
}

// `category` is an index into kCategories, so the caller must pass one it has found there.
TargetRecord readTarget(const Reader& r, const json& v, const Ptr& at, std::size_t category) {
    r.exactKeys(v, at, {"name", "offsetX", "offsetY", "shape"});
    TargetRecord t;
    t.name = r.string(v["name"], at / "name");
    if (t.name.empty()) r.fail(at / "name", "a target name is not empty");
    t.category = std::string(kCategories[category]);
    // Derived from the category and not read from the file, where an "is_reborn" key would be
    // refused as unknown.
    if (t.category == "target_reborn") t.is_reborn = 1;
    t.offsetX = r.number(v["offsetX"], at / "offsetX");
    t.offsetY = r.number(v["offsetY"], at / "offsetY");
    const json& shapes = v["shape"];
    if (!shapes.is_array() || shapes.empty())
        r.fail(at / "shape", "expected a list of one or more hit shapes");
    for (std::size_t i = 0; i < shapes.size(); ++i)
        t.shape.push_back(readShape(r, shapes[i], at / "shape" / i));
    return t;
}

}  // namespace

// Goes from the whole text inward: nesting depth, syntax, top-level keys, then each target and its
// shapes. The first problem throws TargetTableError, so a caller never receives a partly filled
// set.
TargetSet parseTargetSet(const std::string& text, const std::string& file,
                         const std::string& name) {
    // Comes before the parse, so text nested too deeply never reaches it.
    if (auto deep = engine::jsonTooDeepAt(text))
        throw TargetTableError(file + ": malformed at byte " + std::to_string(*deep) + ": " +
                               engine::jsonTooDeepProblem());
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw TargetTableError(file + ": malformed at byte " + std::to_string(e.byte) + ": " +
                               withoutExceptionId(e.what()));
    } catch (const json::exception& e) {
        // A number beyond a double ("1e400") is refused with no byte; the message quotes it.
        throw TargetTableError(file + ": malformed: " + withoutExceptionId(e.what()));
    }
    // From here on the text is valid JSON, and errors name a place in the document instead of a
    // byte.
    Reader r(file);
    const Ptr top;
    r.exactKeys(doc, top, {"target_set", "targets"});
    TargetSet set;
    set.name = r.string(doc["target_set"], top / "target_set");
    // A copied file left with another set's name would be served under the wrong ranges.
    if (set.name != name)
        r.fail(top / "target_set",
               shownValue(set.name) + " is not the set of this file, " + shownValue(name));

    const json& targets = doc["targets"];
    if (!targets.is_object()) r.fail(top / "targets", "expected an object of categories");
    std::set<std::string> names;  // a name belongs to one category of its set, once
    // A category left out of the file is no error and adds no records. json sorts its object keys,
    // so categories are visited alphabetically, whatever their order in the file.
    for (const auto& [category, list] : targets.items()) {
        const Ptr at = top / "targets" / category;
        auto known = std::find(kCategories.begin(), kCategories.end(), category);
        if (known == kCategories.end())
            r.fail(at, shownValue(category) +
                           " is not a category: expected \"target\", \"target_reborn\" or "
                           "\"nontarget\"");
        if (!list.is_array()) r.fail(at, "expected a list of targets");
        // The position in kCategories picks both the record's category name and its list in
        // byCategory, so the two cannot disagree.
        const auto index = static_cast<std::size_t>(known - kCategories.begin());
        for (std::size_t i = 0; i < list.size(); ++i) {
            TargetRecord t = readTarget(r, list[i], at / i, index);
            // The insert reports false for a name already taken, in this category or an earlier
            // one. It must come before the move below, which empties the record it reads the name
            // from.
            if (!names.insert(t.name).second)
                r.fail(at / i / "name", shownValue(t.name) + " is already a target of this set");
            set.byCategory[index].push_back(std::move(t));
        }
    }
    return set;
}

}  // namespace ranges
