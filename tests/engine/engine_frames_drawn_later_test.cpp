// Frames of a sheet drawn the first time they are asked for: each piece is drawn once, by
// whatever reads it first (a sprite showing its frame, a hit test's pixel, a painted-area read,
// a copy), and what was worked out from the pixels before (painted columns, alphas, the one
// texel or colour, the drawn picture) follows the frame drawn late.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"

using namespace engine;

namespace engine_frames_drawn_later_test {

namespace {

constexpr int kFrameW = 8, kFrameH = 6;

// A frame painted opaque in `rgb` over its columns [from, to), clear elsewhere.
SDL_Surface* frameSurface(std::array<uint8_t, 3> rgb, int from = 0, int to = kFrameW) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kFrameH; ++y)
        for (int x = from; x < to; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
        }
    return s;
}

// Four frames in a grid of two by two: red over the whole first, then green, blue and white
// over the right half of theirs.
SDL_Surface* frameOf(int frame) {
    static const std::array<std::array<uint8_t, 3>, 4> colours = {
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
    return frameSurface(colours[size_t(frame - 1)], frame == 1 ? 0 : kFrameW / 2);
}

TexelRect cellOf(int frame) {
    return {(frame - 1) % 2 * kFrameW, (frame - 1) / 2 * kFrameH, kFrameW, kFrameH};
}

void lay(SDL_Surface* frame, SDL_Surface* sheet, TexelRect at) {
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_Rect r{at.x, at.y, frame->w, frame->h};
    SDL_BlitSurface(frame, nullptr, sheet, &r);
    SDL_FreeSurface(frame);
}

SDL_Surface* clearSheet() {
    return SDL_CreateRGBSurfaceWithFormat(0, 2 * kFrameW, 2 * kFrameH, 32, SDL_PIXELFORMAT_RGBA32);
}

// Every frame drawn up front.
TexturePtr drawnWhole(SDL_Surface* (*draw)(int) = frameOf) {
    SDL_Surface* sheet = clearSheet();
    for (int frame = 1; frame <= 4; ++frame) lay(draw(frame), sheet, cellOf(frame));
    return std::make_shared<Texture>(sheet);
}

// The first frame drawn, the others left to draw, each counting its drawings in `drawn`.
TexturePtr drawnAsAsked(std::array<int, 5>& drawn, SDL_Surface* (*draw)(int) = frameOf) {
    SDL_Surface* sheet = clearSheet();
    lay(draw(1), sheet, cellOf(1));
    auto t = std::make_shared<Texture>(sheet);
    for (int frame = 2; frame <= 4; ++frame)
        t->drawLater(cellOf(frame), [&drawn, frame, draw] {
            ++drawn[size_t(frame)];
            return draw(frame);
        });
    return t;
}

std::shared_ptr<ImageSheet> gridSheet(TexturePtr t) {
    return std::make_shared<ImageSheet>(std::move(t), kFrameW, kFrameH, 4, 2 * kFrameW,
                                        2 * kFrameH);
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4))
            return false;
    return true;
}

}  // namespace

TEST(FramesDrawnLater, EachFrameIsDrawnOnceWhenFirstShown) {
    std::array<int, 5> drawn{};
    auto sheet = gridSheet(drawnAsAsked(drawn));
    Sprite s(sheet, {});
    EXPECT_EQ(sheet->texture()->piecesPending(), 3u);
    EXPECT_EQ(drawn, (std::array<int, 5>{}));  // the frame shown at rest was drawn up front
    EXPECT_EQ(sheet->texture()->pixel(13, 9), 0xffffffffu) << "a read draws the frame it lies in";
    EXPECT_EQ(drawn[4], 1);
    drawn[4] = 0;
    s.setFrame(3);
    EXPECT_EQ(drawn, (std::array<int, 5>{0, 0, 0, 1, 0}));
    s.setFrame(1);
    s.setFrame(3);
    EXPECT_EQ(drawn[3], 1) << "a frame is drawn once";
    // Its pixels are those of the sheet drawn whole, and so are the others' once read.
    sheet->texture()->drawAllPending();
    EXPECT_EQ(drawn[2], 1);
    EXPECT_TRUE(samePixels(sheet->texture()->surface(), drawnWhole()->surface()));
}

TEST(FramesDrawnLater, EveryReadOfAFrameLeftToDrawDrawsItFirst) {
    struct Case {
        const char* read;
        void (*readFrame4)(const Texture&);
    };
    const Case cases[] = {
        {"alpha", [](const Texture& t) { EXPECT_EQ(t.alpha(13, 9), 255); }},
        {"pixel", [](const Texture& t) { EXPECT_EQ(t.pixel(15, 11), 0xffffffffu); }},
        {"painted share",
         [](const Texture& t) {
             auto share = paintedShare(t, {8, 6, 8, 6});
             ASSERT_TRUE(share);
             EXPECT_DOUBLE_EQ(share->u0, 0.5);
         }},
        {"copy", [](const Texture& t) { EXPECT_EQ(copyOf(t)->pixel(15, 11), 0xffffffffu); }},
    };
    for (const Case& c : cases) {
        std::array<int, 5> drawn{};
        auto t = drawnAsAsked(drawn);
        c.readFrame4(*t);
        EXPECT_EQ(drawn[4], 1) << c.read;
        EXPECT_EQ(drawn[2] + drawn[3], c.read == std::string("copy") ? 2 : 0) << c.read;
    }
}

TEST(FramesDrawnLater, WhatIsWorkedOutFromThePixelsFollowsAFrameDrawnLate) {
    // A first frame all clear: the texture is one clear texel until the next frame is drawn.
    auto clearFirst = +[](int frame) {
        return frame == 1 ? frameSurface({0, 0, 0}, 0, 0) : frameOf(frame);
    };
    std::array<int, 5> drawn{};
    auto t = drawnAsAsked(drawn, clearFirst);
    EXPECT_EQ(t->soleTexel(), std::optional<uint32_t>(0));
    EXPECT_TRUE(t->soleColour());
    EXPECT_EQ(t->alphas()[12], 0);
    // A frame left to draw reads as clear without being drawn.
    EXPECT_GT(t->paintedColumns()[0].first, t->paintedColumns()[0].last);
    EXPECT_EQ(drawn, (std::array<int, 5>{}));
    // What a reader kept under the serial was read with the frames it reaches drawn: a frame
    // drawn late elsewhere changes none of it, so the serial holds.
    const uint64_t serial = t->serial();
    t->drawPending({8, 0, 8, 6});
    EXPECT_EQ(t->serial(), serial);
    EXPECT_FALSE(t->soleTexel());
    EXPECT_FALSE(t->soleColour());
    EXPECT_EQ(t->alphas()[12], 255);
    EXPECT_EQ(t->paintedColumns()[0].first, 12);
    EXPECT_EQ(t->paintedColumns()[0].last, 15);

    // Drawn filtered, as the renderer draws a part scaled: the frame drawn late shows as it does
    // in the sheet drawn whole, though the first was drawn before it was.
    auto renderAt = [](std::shared_ptr<ImageSheet> sheet, std::vector<int> frames) {
        auto r = Renderer::headless(160, 90);
        auto s = std::make_shared<Sprite>(sheet, std::vector<SpriteSequence>{});
        s->x = 640;
        s->y = 360;
        s->xScale = s->yScale = 37.3;
        for (int frame : frames) {
            s->setFrame(frame);
            r->render(*s);
        }
        return std::shared_ptr<SDL_Surface>(SDL_DuplicateSurface(r->surface()), SDL_FreeSurface);
    };
    std::array<int, 5> counted{};
    auto late = renderAt(gridSheet(drawnAsAsked(counted)), {1, 2});
    auto whole = renderAt(gridSheet(drawnWhole()), {2});
    EXPECT_TRUE(samePixels(late.get(), whole.get()));
}

TEST(FramesDrawnLater, TexelsReadOneByOneReachEveryFrameLeftToDraw) {
    // Reads that start in the frame drawn up front, then walk the sheet row by row and column
    // by column, see every texel as the sheet drawn whole has it, each frame drawn once.
    const TexturePtr whole = drawnWhole();
    for (const bool byRows : {true, false}) {
        std::array<int, 5> drawn{};
        const TexturePtr t = drawnAsAsked(drawn);
        EXPECT_EQ(t->alpha(1, 1), 255);
        const int w = t->pixelWidth(), h = t->pixelHeight();
        for (int i = 0; i < w * h; ++i) {
            const int x = byRows ? i % w : i / h, y = byRows ? i / w : i % h;
            ASSERT_EQ(t->pixel(x, y), whole->pixel(x, y)) << x << "," << y;
        }
        EXPECT_EQ(drawn, (std::array<int, 5>{0, 0, 1, 1, 1}));
    }
    // A piece left to draw after a read is found by the next read where it lies.
    std::array<int, 5> drawn{};
    const TexturePtr t = drawnAsAsked(drawn);
    t->drawAllPending();
    EXPECT_EQ(t->alpha(1, 1), 255);
    t->drawLater({0, 0, kFrameW, kFrameH}, [] { return frameOf(4); });
    EXPECT_EQ(t->pixel(1, 1), 0u) << "the white frame is clear over its left half";
}

}  // namespace engine_frames_drawn_later_test
