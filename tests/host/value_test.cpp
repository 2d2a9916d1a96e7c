// A gun-status number is printed as an integer when it is a whole one within reach, else as it
// is: NaN, an infinity or a number past a long long's range is never converted to one (undefined
// behaviour, caught by the sanitizer run).
#include "host/value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace value_test {

namespace {

TEST(Value, WholeNumbersPrintAsIntegersAndNothingElseIsConverted) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double number;
        bool integer;
    };
    const Case cases[] = {
        {3, true},      {-12, true},  {0.5, false},  {1e15, false},
        {1e300, false}, {inf, false}, {-inf, false}, {std::nan(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const nlohmann::json j = host::Value(c.number).toJson();
        EXPECT_EQ(j.is_number_integer(), c.integer);
        if (c.integer) {
            EXPECT_EQ(j.get<long long>(), static_cast<long long>(c.number));
        }
    }
}

}  // namespace

}  // namespace value_test
