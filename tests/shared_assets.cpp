// Every session the tests make draws from one set of assets (see app::shareAssets), so that a
// gun built in one test finds its drawings ready in the next, as a session switching guns does.
// A test of what the assets keep or draw first makes its session with assets of its own.
#include <cstdlib>
#include <iostream>

#include "app/gun_session.hpp"
#include "engine/assets.hpp"
#include "engine/fonts.hpp"

namespace {

struct SharedAssets {
    engine::Fonts fonts;
    engine::Assets assets{app::dataRoot().string(), &fonts};
    SharedAssets() {
        // Room for every drawing a run over a 64th of the tests makes (up to about 650 MB), so
        // that none is drawn twice, and no more: eight such runs at once under the sanitizers
        // stay well within the machine's memory. SHARED_ASSETS_REPORT says how much was kept.
        assets.setCacheBudget(size_t(768) << 20);
        app::shareAssets(&assets);
    }
    ~SharedAssets() {
        app::shareAssets(nullptr);
        if (std::getenv("SHARED_ASSETS_REPORT"))
            std::cerr << "shared assets: " << assets.cachedCount() << " kept, "
                      << (assets.cachedBytes() >> 20) << " MB\n";
    }
};

const SharedAssets shared;

}  // namespace
