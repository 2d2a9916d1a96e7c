#include "host/value.hpp"

#include <cmath>
#include <cstdlib>

namespace host {

nlohmann::json Value::toJson() const {
    if (isBool()) return std::get<bool>(v_);
    if (isNumber()) {
        double d = std::get<double>(v_);
        // Whole numbers print as integers; the range is tested first, since converting NaN or a
        // number past a long long's range is undefined.
        if (std::abs(d) < 1e15 && d == std::trunc(d)) return static_cast<long long>(d);
        return d;
    }
    if (isString()) return std::get<std::string>(v_);
    return nullptr;
}

Value Value::fromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    return Value();
}

Value Value::parse(const std::string& t) {
    if (t == "true") return Value(true);
    if (t == "false") return Value(false);
    if (t == "nil" || t == "null") return Value();
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    if (!t.empty() && end && *end == '\0') return Value(d);
    return Value(t);
}

}  // namespace host
