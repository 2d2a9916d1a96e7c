// Colour patterns as the user sees them: a pattern chosen in Customise changes the picture of
// the part it is chosen for, each pattern to a look of its own, and "None" brings back the plain
// part; on every gun, every pattern the screen offers shows wherever its part does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/custom_menu.hpp"
#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "host/host.hpp"
#include "tests/app_fixture.hpp"
#include "tests/gun_fixture.hpp"

namespace custom_pattern_test {

namespace {

const engine::Color kGround{0.78f, 0.8f, 0.82f, 1};

// The gun as drawn on a content-sized picture, pixel by pixel.
class Picture {
  public:
    Picture(double w, double h) : renderer_(engine::Renderer::headless(int(w), int(h))) {}
    bool ok() const { return renderer_ != nullptr; }
    std::vector<uint32_t> of(const engine::DisplayObject& gun) {
        renderer_->render(gun, kGround);
        SDL_Surface* s = renderer_->surface();
        std::vector<uint32_t> out(size_t(s->w) * size_t(s->h));
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out[size_t(y * s->w + x)] = *reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
        SDL_UnlockSurface(s);
        return out;
    }

  private:
    std::unique_ptr<engine::Renderer> renderer_;
};

size_t differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// Enough pixels to be seen: a small part's pattern still recolours more than a few.
constexpr size_t kSeen = 20;

// Through the customisation screen: the part's list, the part, then each of its patterns.
TEST(CustomPattern, EachPatternChosenOnScreenRecoloursThePartAndNoneTakesItOff) {
    struct Case {
        const char* category;
        const char* part;
        std::vector<const char*> patterns;
    };
    for (const Case& c :
         {Case{"stock", "stock02", {"01", "02", "03"}},
          Case{"handguard", "handguard02", {"01", "02"}}, Case{"grip", "grip02", {"01", "02"}}}) {
        SCOPED_TRACE(c.part);
        app_test::App a;
        a.open("ak47");
        a.tap("customise");
        a.tap(std::string("marker.") + c.category);
        a.tap(std::string("part.") + c.part);
        Picture picture(a.shell->stage().contentWidth(), a.shell->stage().contentHeight());
        ASSERT_TRUE(picture.ok());
        const engine::DisplayObject& gun = *a.host().gunGlobal;
        const auto plain = picture.of(gun);
        std::vector<std::vector<uint32_t>> seen{plain};
        for (const char* p : c.patterns) {
            SCOPED_TRACE(p);
            a.tap(std::string("pattern.") + p);
            ASSERT_EQ(a.store().pattern("ak47", c.category), p);
            const auto now = picture.of(gun);
            for (const auto& before : seen) EXPECT_GE(differing(before, now), kSeen);
            seen.push_back(now);
        }
        a.tap("pattern.none");
        EXPECT_EQ(differing(plain, picture.of(gun)), 0u);
    }
}

class EveryGunPattern : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, EveryGunPattern,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// Wherever the fitted part shows (a pistol's barrel lies under its slide at rest), each of its
// patterns shows too.
TEST_P(EveryGunPattern, EveryOfferedPatternChangesThePictureWhereThePartShows) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    host::Host& host = *s.host();
    Picture picture(s.stage().contentWidth(), s.stage().contentHeight());
    ASSERT_TRUE(picture.ok());
    for (const auto& m : app::customMarkers(host)) {
        if (m.slot) continue;
        for (const auto& choice : app::partChoices(host, m.category)) {
            if (!choice.parts_id) continue;
            host.custom.fit(m.category, choice.parts_id);
            const auto patterns = app::patternChoices(host, m.category);
            engine::DisplayObject* part = host.parts.get(m.category);
            if (patterns.empty() || !part) continue;
            const auto plain = picture.of(*host.gunGlobal);
            part->isVisible = false;
            const bool shows = differing(plain, picture.of(*host.gunGlobal)) >= kSeen;
            part->isVisible = true;
            if (!shows) continue;
            for (const auto& p : patterns) {
                host.custom.choosePattern(m.category, p);
                EXPECT_GE(differing(plain, picture.of(*host.gunGlobal)), kSeen)
                    << *choice.parts_id << " pattern " << p;
            }
            host.custom.choosePattern(m.category, std::nullopt);
        }
        host.custom.fit(m.category, std::nullopt);
    }
}

}  // namespace

}  // namespace custom_pattern_test
