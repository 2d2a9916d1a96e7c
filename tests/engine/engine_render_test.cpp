// Headless drawing: the right size, not blank, objects where they were placed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/group.hpp"
#include "engine/renderer.hpp"
#include "engine/shapes.hpp"

using namespace engine;

namespace engine_render_test {

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba pixelAt(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(EngineRender, HeadlessSceneLandsWhereItWasPlacedAndSavesAsPng) {
    auto r = Renderer::headless(640, 360);  // half the content size: everything scales by 0.5
    ASSERT_TRUE(r);
    auto root = std::make_shared<Group>();
    auto red = std::make_shared<Rect>(200, 100, Color{1, 0, 0, 1});
    red->x = 300;
    red->y = 200;
    root->insert(red);
    auto turned = std::make_shared<Group>();
    turned->x = 1000;
    turned->y = 500;
    turned->rotation = 90;
    auto blue = std::make_shared<Rect>(200, 20, Color{0, 0, 1, 1});
    blue->x = 100;  // along the group's x axis, which points down the screen
    turned->insert(blue);
    root->insert(turned);
    auto faint = std::make_shared<Rect>(100, 100, Color{0, 1, 0, 0.01f});
    faint->x = 1100;
    faint->y = 150;
    root->insert(faint);

    r->render(*root, Color{0, 0, 0, 1});
    SDL_Surface* s = r->surface();
    ASSERT_EQ(s->w, 640);
    ASSERT_EQ(s->h, 360);

    Rgba inRed = pixelAt(s, 150, 100);  // content (300, 200)
    EXPECT_GT(inRed.r, 200);
    EXPECT_LT(inRed.b, 50);
    Rgba beside = pixelAt(s, 150, 140);  // content (300, 280): below the red box
    EXPECT_LT(beside.r, 50);
    Rgba inBlue = pixelAt(s, 500, 300);  // content (1000, 600): 100 down the turned group
    EXPECT_GT(inBlue.b, 200);
    Rgba rightOfPivot = pixelAt(s, 550, 250);  // content (1100, 500): not drawn there
    EXPECT_LT(rightOfPivot.b, 50);
    Rgba faintSpot = pixelAt(s, 550, 75);  // a touch area at 0.01 opacity is not seen
    EXPECT_LT(faintSpot.g, 10);

    auto path = std::filesystem::temp_directory_path() / "gunsim_render_test.png";
    EXPECT_EQ(r->savePNG(path.string()), "");
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 640);
    EXPECT_EQ(back->h, 360);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
}

TEST(EngineRender, WideTargetLeavesBarsBesideTheContentArea) {
    auto r = Renderer::headless(1920, 720);
    ASSERT_TRUE(r);
    Group root;
    r->render(root, Color{1, 1, 1, 1});
    EXPECT_LT(pixelAt(r->surface(), 100, 360).r, 10);   // bar
    EXPECT_GT(pixelAt(r->surface(), 960, 360).r, 245);  // content area background
    EXPECT_LT(pixelAt(r->surface(), 1800, 360).r, 10);  // bar
}

TEST(EngineRender, AdditiveQuadsBrightenWhatLiesBeneath) {
    auto r = Renderer::headless(128, 72);
    Group root;
    auto base = std::make_shared<Rect>(1280, 720, Color{0.4f, 0, 0, 1});
    base->x = 640;
    base->y = 360;
    auto glow = std::make_shared<Rect>(1280, 720, Color{0.4f, 0, 0, 1});
    glow->x = 640;
    glow->y = 360;
    glow->blendMode = BlendMode::Add;
    root.insert(base);
    root.insert(glow);
    r->render(root, Color{0, 0, 0, 1});
    EXPECT_NEAR(pixelAt(r->surface(), 64, 36).r, 204, 3);
}

}  // namespace engine_render_test
