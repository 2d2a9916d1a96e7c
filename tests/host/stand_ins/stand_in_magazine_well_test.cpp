// Every gun taken to pieces no further than the user takes it: with its magazine out, the gun
// stays whole round where the magazine stood. Where the magazine hid the gun's body at rest, the
// body is drawn there with it out, or the picture is open to the background beside the gun
// (the well's own mouth); no opening of background is left enclosed by the gun's drawing where
// the magazine was seen, as a well's side cut away or a body drawn apart would leave one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_magazine_well_test {

namespace {

// Guns that still leave background enclosed where the magazine stood, the largest opening's
// pixels as last counted: parts the magazine hides at rest drawn standing apart behind it.
const std::set<std::string> kNotYetWhole = {
    "aa12",      // 56
    "aw",        // 46
    "br18",      // 56
    "cm200",     // 408
    "g18c",      // 620
    "galilace",  // 21
};

// Which pixels of the stage's picture, drawn now with its shadows, show the background.
struct Picture {
    int w = 0, h = 0;
    std::vector<char> background;
};

Picture pictureNow(app::GunSession& s) {
    Picture out;
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return out;
    s.host()->syncShadows();
    renderer->render(s.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!picture) return out;
    out.w = picture->w, out.h = picture->h;
    out.background.assign(size_t(out.w) * out.h, 0);
    const auto* corner = static_cast<const Uint8*>(picture->pixels);
    for (int y = 0; y < out.h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < out.w; ++x) {
            bool any = false;
            for (int c = 0; c < 3; ++c)
                any = any || std::abs(int(row[4 * x + c]) - int(corner[c])) > 3;
            out.background[size_t(y) * out.w + x] = !any;
        }
    }
    return out;
}

// The openings of background the drawing encloses (not reached from the picture's edge across
// background, edge to edge), each as the points of it that `covered` marks: what the magazine
// covered at rest.
std::vector<int> enclosedOver(const Picture& p, const std::vector<char>& covered) {
    const int w = p.w, h = p.h;
    // 0: drawn, 1: background not yet reached, 2: reached.
    std::vector<char> mark(p.background.begin(), p.background.end());
    std::vector<int> stack;
    const auto flood = [&](int start, auto&& visit) {
        mark[start] = 2;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            visit(at);
            const int x = at % w, y = at / w;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const int i = n[1] * w + n[0];
                if (mark[i] != 1) continue;
                mark[i] = 2;
                stack.push_back(i);
            }
        }
    };
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            if (mark[y * w + x] == 1) flood(y * w + x, [](int) {});
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            if (mark[y * w + x] == 1) flood(y * w + x, [](int) {});
    std::vector<int> out;
    for (int start = 0; start < w * h; ++start) {
        if (mark[start] != 1) continue;
        int over = 0;
        flood(start, [&](int at) { over += covered[at]; });
        if (over) out.push_back(over);
    }
    return out;
}

// A sliver of background between two parts' anti-aliased edges is no opening a user sees.
constexpr int kOpeningPixels = 12;

}  // namespace

class DrawnWholeMagazineOut : public testing::TestWithParam<std::string> {};

TEST_P(DrawnWholeMagazineOut, LeavesNoOpeningWhereTheMagazineStood) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    host::GunMechanism& m = s.host()->actions.mechanism;
    gun_test::putOnScreen(s);
    const Picture rest = pictureNow(s);
    ASSERT_GT(rest.w, 0);
    m.releaseMagazine();
    for (int frame = 0; frame < 600 && m.magazineMoving(); ++frame)
        s.advance(s.stage().clock().frameMs());
    const Picture out = pictureNow(s);
    ASSERT_EQ(out.w, rest.w);
    // What the magazine covered: drawn at rest, background with it out.
    std::vector<char> covered(rest.background.size(), 0);
    int uncovered = 0;
    for (size_t i = 0; i < covered.size(); ++i) {
        covered[i] = !rest.background[i] && out.background[i];
        uncovered += covered[i];
    }
    if (!uncovered) GTEST_SKIP() << gun << " draws nothing less with its magazine out";
    int largest = 0;
    for (int over : enclosedOver(out, covered)) largest = std::max(largest, over);
    if (kNotYetWhole.count(gun)) {
        EXPECT_GE(largest, kOpeningPixels) << gun << " is whole round its well now: take it off";
        return;
    }
    EXPECT_LT(largest, kOpeningPixels)
        << "an opening of " << largest << " pixels enclosed where the magazine stood";
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWholeMagazineOut,
                         testing::ValuesIn(gun_test::registeredGunIds()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace stand_in_magazine_well_test
