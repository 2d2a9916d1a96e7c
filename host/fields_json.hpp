// Writes any record listed with GUNSIM_FIELDS as a JSON object; unset optionals are left out.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace host {

// Picks the JSON form of a value by its type at compile time. A listed record becomes an object,
// its fields visited one by one through field(), which calls value() again, so nested records and
// lists work to any depth. A type with begin(), other than std::string, becomes an array; what is
// left goes through the library's own conversion.
struct FieldsJsonWriter {
    nlohmann::json& out;

    template <class T>
    static nlohmann::json value(const T& v) {
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            return v;
        } else if constexpr (requires(FieldsJsonWriter & w) { visitFields(v, w); }) {
            // Made an object up front: a record whose optionals are all unset gives {} and not
            // null.
            nlohmann::json j = nlohmann::json::object();
            FieldsJsonWriter w{j};
            visitFields(v, w);
            return j;
        } else if constexpr (requires { v.begin(); } && !std::is_same_v<T, std::string>) {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& e : v) a.push_back(value(e));
            return a;
        } else {
            return v;
        }
    }
    template <class T>
    void field(const char* name, const std::optional<T>& v) {
        if (v) out[name] = value(*v);
    }
    template <class T>
    void field(const char* name, const T& v) {
        out[name] = value(v);
    }
};

template <class T>
nlohmann::json fieldsJson(const T& record) {
    return FieldsJsonWriter::value(record);
}

}  // namespace host
