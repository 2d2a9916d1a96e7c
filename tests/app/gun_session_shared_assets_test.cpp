// The test program's sessions draw from one set of assets, each finding it as assets of its own
// would start: over the data folder, at a scale of one, with the picture files it asks for. A
// session asked for assets of its own keeps its own.
#include <gtest/gtest.h>

#include <string>

#include "app/gun_session.hpp"
#include "tests/own_assets.hpp"
#include "tests/temp_dir.hpp"

namespace gun_session_shared_assets_test {

namespace {

TEST(SharedAssets, EachSessionFindsThemAsAFreshSessionWould) {
    const std::string root = app::dataRoot().string();
    engine::Assets* shared = nullptr;
    gun_test::TempDir art("shared-art");
    {
        app::SessionOptions sharper;
        sharper.imageVariants = {{"@2x", 2}};
        app::GunSession before(sharper);
        shared = &before.assets();
        // What a test may do to the assets it was handed: pictures of its own, a window's scale.
        before.assets().setBaseDir(art.path().string());
        before.assets().setContentScale(2);
    }
    app::GunSession after;
    EXPECT_EQ(&after.assets(), shared) << "a session after another draws from the same assets";
    EXPECT_EQ(after.assets().baseDir(), root);
    EXPECT_EQ(after.assets().contentScale(), 1);
    EXPECT_TRUE(after.assets().variants().empty());

    app::GunSession own(gun_test::ownAssets());
    EXPECT_NE(&own.assets(), shared);
}

}  // namespace

}  // namespace gun_session_shared_assets_test
