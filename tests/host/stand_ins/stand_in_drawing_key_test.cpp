// A drawing kept under its key is shared only by parts drawn alike: a shape's detail names every
// field it holds, each in a place of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "host/stand_ins/drawing_key.hpp"

namespace {

std::string keyOf(const host::ShapeDetail& d) {
    host::DrawingKey key("shape");
    key << d;
    return key.text();
}

// Each field set alone, a count or a switch as much as a number, keys a drawing that no other
// field set alone, and no detail at all, keys.
TEST(DrawingKey, EveryDetailFieldKeysADrawingOfItsOwn) {
    constexpr size_t fields =
        std::tuple_size_v<decltype(host::detailFields(std::declval<host::ShapeDetail&>()))>;
    std::set<std::string> keys{keyOf({})};
    for (size_t set = 0; set < fields; ++set) {
        host::ShapeDetail d;
        size_t place = 0;
        std::apply([&](auto&... field) { ((place++ == set ? void(field = 1) : void()), ...); },
                   host::detailFields(d));
        EXPECT_TRUE(keys.insert(keyOf(d)).second) << "field " << set << " set alone";
    }
}

}  // namespace
