// Options for a session with assets of its own rather than those the tests share: for a test of
// what the assets keep, count or draw first.
#pragma once

#include "app/gun_session.hpp"

namespace gun_test {

inline app::SessionOptions ownAssets() {
    app::SessionOptions options;
    options.ownAssets = true;
    return options;
}

}  // namespace gun_test
