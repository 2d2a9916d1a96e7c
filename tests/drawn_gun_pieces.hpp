// Counting the separately drawn pieces of a gun's headless picture: the connected stretches of
// pixels that differ from the background, shadows included, as a user sees them on the screen,
// and with the shadows left out, where a piece floating clear of the gun shows.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "host/host.hpp"

namespace gun_test {

// One separately drawn piece: its pixel count and its box on the picture.
struct DrawnPiece {
    int pixels = 0;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::string describe(const std::vector<DrawnPiece>& pieces) {
    std::string out;
    for (const auto& p : pieces)
        out += " [" + std::to_string(p.pixels) + " px at " + std::to_string(p.xMin) + "," +
               std::to_string(p.yMin) + ".." + std::to_string(p.xMax) + "," +
               std::to_string(p.yMax) + "]";
    return out;
}

// The pieces of an RGBA32 picture drawn over `background`: pixels whose colour differs from it
// by more than `tolerance` in a channel, joined across edges and corners. Pieces smaller than
// `speck` pixels (stray anti-aliasing) are left out. Largest first.
inline std::vector<DrawnPiece> drawnPieces(const SDL_Surface* s, const Uint8 background[3],
                                           int tolerance = 3, int speck = 3) {
    const int w = s->w, h = s->h;
    std::vector<char> ink(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(row[4 * x + c]) - int(background[c])) > tolerance) {
                    ink[size_t(y) * w + x] = 1;
                    break;
                }
    }
    std::vector<DrawnPiece> pieces;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (ink[start] != 1) continue;
        DrawnPiece p{0, w, h, -1, -1};
        ink[start] = 2;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            ++p.pixels;
            p.xMin = std::min(p.xMin, x), p.xMax = std::max(p.xMax, x);
            p.yMin = std::min(p.yMin, y), p.yMax = std::max(p.yMax, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    char& n = ink[size_t(ny) * w + nx];
                    if (n != 1) continue;
                    n = 2;
                    stack.push_back(ny * w + nx);
                }
        }
        if (p.pixels >= speck) pieces.push_back(p);
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const DrawnPiece& a, const DrawnPiece& b) { return a.pixels > b.pixels; });
    return pieces;
}

// The gun's pieces drawn as the user sees them, shadows and all, and drawn with its shadows
// hidden: a part that floats clear of the gun while its shadow, cast down and to the side,
// falls on the gun is one piece with the gun the first way and a piece apart the second, as the
// user sees it float.
struct PiecesSeen {
    std::vector<DrawnPiece> shadowed, bare;
};

// Expects the gun drawn in one piece both ways: with its shadows, unless `knownApart` lists it,
// and without them, unless `knownApartButForShadows` does; a gun listed and yet whole is
// reported, so that it leaves its list.
inline void expectOnePiece(const std::string& gun, const PiecesSeen& seen, bool knownApart,
                           bool knownApartButForShadows) {
    const struct {
        const char* drawn;
        const std::vector<DrawnPiece>& pieces;
        bool known;
    } ways[] = {{"with its shadows", seen.shadowed, knownApart},
                {"without its shadows", seen.bare, knownApartButForShadows}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.drawn);
        ASSERT_FALSE(way.pieces.empty()) << "nothing drawn";
        if (way.known) {
            EXPECT_GT(way.pieces.size(), 1u) << gun << " is one piece now: take it off the list";
            continue;
        }
        EXPECT_EQ(way.pieces.size(), 1u) << "pieces:" << describe(way.pieces);
    }
}

namespace detail {

// The pieces of the stage's picture as the renderer draws it now.
inline std::vector<DrawnPiece> piecesRendered(engine::Renderer& renderer, app::GunSession& s) {
    const engine::Color bg{0.78f, 0.8f, 0.82f, 1};
    renderer.render(s.stage().root(), bg);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(renderer.surface(), SDL_PIXELFORMAT_RGBA32, 0);
    if (!picture) return {};
    Uint8 background[3];
    {
        // The background as the renderer wrote it: the picture's corner, where no gun reaches.
        const Uint8* corner = static_cast<const Uint8*>(picture->pixels);
        std::copy(corner, corner + 3, background);
    }
    auto pieces = drawnPieces(picture, background);
    SDL_FreeSurface(picture);
    return pieces;
}

// Every shadow of the gun, wherever it is laid (the shadow layer, a moving group's shadow twin,
// beside its part among the parts), hidden while it lives, then shown as it was.
class ShadowsHidden {
  public:
    explicit ShadowsHidden(host::Host& h) {
        std::vector<engine::DisplayObject*> all = h.utools.tiedShadows();
        for (const auto* g :
             {&h.gunShadow, &h.barrelShadowGroup, &h.triggerShadowGroup, &h.cockShadowGroup})
            if (*g) all.push_back(g->get());
        for (const auto& g : h.mountShadowGroup)
            if (g) all.push_back(g.get());
        for (engine::DisplayObject* o : all) {
            hidden_.emplace_back(o, o->isVisible);
            o->isVisible = false;
        }
    }
    ~ShadowsHidden() {
        for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it)
            it->first->isVisible = it->second;
    }
    ShadowsHidden(const ShadowsHidden&) = delete;
    ShadowsHidden& operator=(const ShadowsHidden&) = delete;

  private:
    std::vector<std::pair<engine::DisplayObject*, bool>> hidden_;
};

}  // namespace detail

// The pieces of the gun on stage as it stands this moment, no frame run: a pose put for a
// measure (the gun's eachPose) is drawn as put. Its shadows are brought to their parts first, as
// a frame would.
inline PiecesSeen piecesSeenNow(app::GunSession& s) {
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return {};
    s.host()->syncShadows();
    PiecesSeen seen;
    seen.shadowed = detail::piecesRendered(*renderer, s);
    detail::ShadowsHidden hidden(*s.host());
    seen.bare = detail::piecesRendered(*renderer, s);
    return seen;
}

// The same, shadows drawn, only.
inline std::vector<DrawnPiece> piecesDrawnNow(app::GunSession& s) {
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return {};
    s.host()->syncShadows();
    return detail::piecesRendered(*renderer, s);
}

// The gun on stage placed as the gun screen shows it, a frame run, as `gunsim shot` draws it.
inline void putOnScreen(app::GunSession& s) {
    app::placeGun(*s.host(), app::gunArea(s.stage()));
    s.advance(s.stage().clock().frameMs());
}

// The pieces of the gun on stage as the gun screen shows it, drawn headless.
inline std::vector<DrawnPiece> piecesOnScreen(app::GunSession& s) {
    putOnScreen(s);
    return piecesDrawnNow(s);
}
inline PiecesSeen piecesSeenOnScreen(app::GunSession& s) {
    putOnScreen(s);
    return piecesSeenNow(s);
}

}  // namespace gun_test
