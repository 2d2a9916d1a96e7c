// A gun built in a session that built other guns before it draws as it does built alone: the
// drawings the session keeps between builds are shared only where they are the same drawing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/own_assets.hpp"

namespace {

// The gun's whole picture as the gun screen shows it, its pixels row by row.
std::vector<Uint8> pictureOf(app::GunSession& s) {
    gun_test::putOnScreen(s);
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return {};
    s.host()->syncShadows();
    renderer->render(s.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    SDL_Surface* p = SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_RGBA32, 0);
    if (!p) return {};
    std::vector<Uint8> pixels;
    for (int y = 0; y < p->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(p->pixels) + y * p->pitch;
        pixels.insert(pixels.end(), row, row + p->w * 4);
    }
    SDL_FreeSurface(p);
    return pixels;
}

std::vector<Uint8> builtAlone(const std::string& id) {
    app::GunSession s(gun_test::ownAssets());
    EXPECT_TRUE(s.load(id));
    return pictureOf(s);
}

// Each gun built after the one before it in a session of its own, with assets of its own (what
// the test program's sessions share holds every gun's drawings). hk433's lower and gm6's are
// drawn alike, each with an opening of its own cut through it for its trigger: gm6 built after
// hk433 showed hk433's opening through its lower beside its own.
struct BuiltAfter {
    const char* before;
    const char* gun;
};
void PrintTo(const BuiltAfter& b, std::ostream* os) {
    *os << b.gun << " after " << b.before;
}
class GunAfterGun : public testing::TestWithParam<BuiltAfter> {};

TEST_P(GunAfterGun, DrawsAsBuiltAlone) {
    const auto [before, gun] = GetParam();
    app::GunSession s(gun_test::ownAssets());
    ASSERT_TRUE(s.load(before));
    ASSERT_TRUE(s.load(gun));
    const std::vector<Uint8> after = pictureOf(s);
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(after == builtAlone(gun)) << gun << " built after " << before;
}

INSTANTIATE_TEST_SUITE_P(Pairs, GunAfterGun,
                         testing::Values(BuiltAfter{"hk433", "gm6"}, BuiltAfter{"gm6", "hk433"}),
                         [](const testing::TestParamInfo<BuiltAfter>& info) {
                             return std::string(info.param.gun) + "_after_" + info.param.before;
                         });

}  // namespace
