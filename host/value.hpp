// A dynamically typed value: gun status entries and other loosely shaped host data.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace host {

// nil, a flag, a number or a text, as the gun status holds them.
class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(double(n)) {}
    Value(long n) : v_(double(n)) {}
    Value(long long n) : v_(double(n)) {}
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}

    bool isNil() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    // Exactly the boolean true: flags count only then.
    bool isTrue() const { return isBool() && std::get<bool>(v_); }
    double number(double fallback = 0) const {
        return isNumber() ? std::get<double>(v_) : fallback;
    }
    // Toward zero; a number beyond an int's range gives the nearest end, NaN the fallback.
    int integer(int fallback = 0) const {
        if (!isNumber() || std::isnan(std::get<double>(v_))) return fallback;
        return int(std::clamp(std::get<double>(v_), double(std::numeric_limits<int>::min()),
                              double(std::numeric_limits<int>::max())));
    }
    std::string text(const std::string& fallback = "") const {
        return isString() ? std::get<std::string>(v_) : fallback;
    }
    bool operator==(const Value&) const = default;

    nlohmann::json toJson() const;
    static Value fromJson(const nlohmann::json& j);
    // Reads a command-line value: true/false, nil, a number, else text.
    static Value parse(const std::string& text);

  private:
    std::variant<std::monostate, bool, double, std::string> v_;
};

}  // namespace host
