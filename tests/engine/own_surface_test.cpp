// The program's own RGBA32 surfaces draw what SDL's do: made, filled, copied with SDL's
// clipping and stretched, each compared with SDL itself doing the same on its own surfaces.
#include "engine/own_surface.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace own_surface_test {

namespace own = engine::own_surface;

// A surface of each kind holding the same numbered pixels, every byte telling where it is.
struct Pair {
    SDL_Surface* sdl;
    SDL_Surface* own;
    // Writes the same numbers into both surfaces, so that after the same drawing on each, a
    // difference between them comes from the drawing and not from how they began.
    Pair(int w, int h, uint32_t seed)
        : sdl(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          own(own::create(w, h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The product is taken before the exclusive or, so the seed flips bits of the
                // position's number. Pairs with seeds 1 and 2 therefore differ at equal positions,
                // and a destination pixel that a plain copy missed shows.
                const uint32_t v = seed * 0x9E3779B9u ^ uint32_t(y * 7919 + x * 104729);
                pixel(sdl, x, y) = pixel(own, x, y) = v;
            }
    }
    ~Pair() {
        SDL_FreeSurface(sdl);
        own::release(own);
    }
    // The row is found in bytes, since the pitch is in bytes, and then indexed in whole pixels.
    // The reference lets the constructor write through it and the comparison read.
    static uint32_t& pixel(SDL_Surface* s, int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
};

// A failed ASSERT returns from this helper alone, and the calling test goes on. Sizes come first
// because the loop uses SDL's width and height to read both surfaces.
void expectSamePixels(SDL_Surface* sdl, SDL_Surface* own, const char* what) {
    ASSERT_EQ(sdl->w, own->w) << what;
    ASSERT_EQ(sdl->h, own->h) << what;
    // Differing pixels are counted and reported once, so a wrong copy gives one failure with a
    // number instead of one for each pixel.
    int differ = 0;
    for (int y = 0; y < sdl->h; ++y)
        for (int x = 0; x < sdl->w; ++x) differ += Pair::pixel(sdl, x, y) != Pair::pixel(own, x, y);
    EXPECT_EQ(differ, 0) << what;
}

TEST(OwnSurface, IsLaidOutAsSdlsAndStartsClear) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {37, 5}, {0, 3}, {64, 64}}) {
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* made = own::create(w, h);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(own::isOwn(made));
        EXPECT_FALSE(own::isOwn(sdl));
        EXPECT_EQ(made->pitch, sdl->pitch) << w;
        EXPECT_EQ(made->format->format, sdl->format->format);
        for (const auto& [a, b] : {std::pair{made->format->Rmask, sdl->format->Rmask},
                                   {made->format->Gmask, sdl->format->Gmask},
                                   {made->format->Bmask, sdl->format->Bmask},
                                   {made->format->Amask, sdl->format->Amask}})
            EXPECT_EQ(a, b);
        EXPECT_TRUE(SDL_RectEquals(&made->clip_rect, &sdl->clip_rect));
        // SDL gives a new surface with an alpha channel SDL_BLENDMODE_BLEND, and own surfaces must
        // begin the same way. That is why the copying tests below set the mode to none first.
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(sdl, &mode);
        EXPECT_EQ(own::blendMode(made), mode);
        // SDL zeroes the pixels it allocates, so matching a new SDL surface means that own's start
        // clear too.
        if (w > 0 && h > 0) expectSamePixels(sdl, made, "fresh");
        SDL_FreeSurface(sdl);
        own::release(made);
    }
    EXPECT_EQ(own::create(-1, 4), nullptr);
}

TEST(OwnSurface, FillsAndCopiesWithSdlsClipping) {
    struct Case {
        const char* what;
        SDL_Rect from;  // w 0: the whole source
        SDL_Rect to;    // w 0: the whole destination
        SDL_Rect clip;  // w 0: none
    };
    const std::vector<Case> cases = {
        {"whole over whole", {}, {}, {}},
        {"a part inside", {3, 2, 9, 6}, {5, 4, 9, 6}, {}},
        {"past the left and top", {2, 1, 12, 12}, {-4, -3, 12, 12}, {}},
        {"past the right and bottom", {0, 0, 20, 15}, {14, 9, 20, 15}, {}},
        {"source starting outside itself", {-3, -2, 10, 10}, {2, 2, 10, 10}, {}},
        {"clipped on every side", {0, 0, 20, 15}, {-2, -2, 20, 15}, {4, 3, 11, 7}},
        {"all outside", {0, 0, 5, 5}, {40, 40, 5, 5}, {}},
    };
    for (const Case& c : cases) {
        Pair src(20, 15, 1), dst(24, 18, 2);
        SDL_SetSurfaceBlendMode(src.sdl, SDL_BLENDMODE_NONE);
        own::setBlendMode(src.own, SDL_BLENDMODE_NONE);
        if (c.clip.w) {
            SDL_SetClipRect(dst.sdl, &c.clip);
            // The clip covers x 4 to 14 and y 3 to 9, inside the 24 by 18 destination, so
            // SDL_SetClipRect stores it uncut and the plain assignment here matches it.
            dst.own->clip_rect = c.clip;
        }
        ASSERT_TRUE(own::copies(src.own, dst.own));
        // The blit writes the clipped rectangle back into the one it is given, so SDL and own get
        // a copy each. To (-4, -3) with 12 by 12, four columns and three rows fall away and both
        // should come back as (0, 0) with 8 by 9.
        SDL_Rect toSdl = c.to, toOwn = c.to;
        const SDL_Rect* from = c.from.w ? &c.from : nullptr;
        SDL_BlitSurface(src.sdl, from, dst.sdl, c.to.w ? &toSdl : nullptr);
        own::copy(src.own, from, dst.own, c.to.w ? &toOwn : nullptr);
        expectSamePixels(dst.sdl, dst.own, c.what);
        if (c.to.w) {
            EXPECT_TRUE(SDL_RectEquals(&toSdl, &toOwn)) << c.what;
        }

        // The fill starts at the copy's corner with the clip still set, so it is cut as well: 7 by
        // 5 at (-4, -3) leaves 3 by 2.
        const SDL_Rect fillAt{c.to.x, c.to.y, 7, 5};
        const Uint32 colour = SDL_MapRGBA(dst.sdl->format, 10, 200, 30, 128);
        SDL_FillRect(dst.sdl, &fillAt, colour);
        own::fill(dst.own, &fillAt, colour);
        expectSamePixels(dst.sdl, dst.own, c.what);
    }
    Pair whole(9, 4, 3);
    // Four different bytes, so a fill that swapped channels would show.
    SDL_FillRect(whole.sdl, nullptr, 0x12345678u);
    own::fill(whole.own, nullptr, 0x12345678u);
    expectSamePixels(whole.sdl, whole.own, "a fill of the whole");
}

TEST(OwnSurface, StretchesToEachPixelNearestAsSdl) {
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {3, 7}, {17, 16}, {64, 33}, {100, 3}};
    // Sizes are paired both ways, which covers growing, shrinking, equal sizes and mixtures: 100
    // by 3 to 17 by 16 shrinks across and grows down.
    for (const auto& [sw, sh] : sizes)
        for (const auto& [dw, dh] : sizes) {
            Pair src(sw, sh, 4), dst(dw, dh, 5);
            SDL_SetSurfaceBlendMode(src.sdl, SDL_BLENDMODE_NONE);
            own::setBlendMode(src.own, SDL_BLENDMODE_NONE);
            ASSERT_TRUE(own::stretches(src.own, dst.own));
            SDL_BlitScaled(src.sdl, nullptr, dst.sdl, nullptr);
            own::stretch(src.own, dst.own);
            expectSamePixels(dst.sdl, dst.own, "stretch");
        }
}

TEST(OwnSurface, LeavesToSdlWhatItDoesNotDraw) {
    Pair a(4, 4, 6), b(4, 4, 7);
    EXPECT_FALSE(own::copies(a.own, b.own)) << "a blend";
    EXPECT_FALSE(own::copies(a.sdl, b.own)) << "one of SDL's";
    own::setBlendMode(a.own, SDL_BLENDMODE_NONE);
    EXPECT_TRUE(own::copies(a.own, b.own));
    b.own->clip_rect = SDL_Rect{1, 1, 2, 2};
    EXPECT_FALSE(own::stretches(a.own, b.own)) << "a clipped destination";
}

TEST(OwnSurface, DuplicatesAndFreesWhatItOwns) {
    Pair a(13, 6, 8);
    SDL_Surface* copy = own::duplicate(a.own);
    ASSERT_NE(copy, nullptr);
    expectSamePixels(a.sdl, copy, "duplicate");
    ++copy->refcount;  // a second holder: the first release leaves it
    own::release(copy);
    expectSamePixels(a.sdl, copy, "still held");
    // The count is back at 1, so this release frees the copy and nothing may read it afterwards.
    own::release(copy);
    // Pixels handed over as SDL_CreateRGBSurfaceWithFormatFrom's are freed by the C library's
    // free once SDL_PREALLOC is cleared (AddressSanitizer sees a mismatch or a leak otherwise).
    void* pixels = SDL_calloc(4 * 3, 4);
    // The pitch of 16 bytes is four pixels of four bytes, and three such rows fill the 48 bytes
    // allocated.
    SDL_Surface* over = own::over(pixels, 4, 3, 16);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->pixels, pixels);
    over->flags &= ~Uint32(SDL_PREALLOC);
    own::release(over);
}

}  // namespace own_surface_test
