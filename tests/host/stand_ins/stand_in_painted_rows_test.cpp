// A drawn part read a grid's row at a time (PaintedPart::markAlong, PaintedRows) answers at
// every point as PaintedPart::paints does there, point by point: the rules that read a grid
// that way lay every gun's drawings as the point-by-point reads did. Held over parts laid as
// the guns lay theirs: upright, stretched, flipped, turned, a sheet's frame, a piece drawn
// beneath the picture, a texture with a piece still to draw, and rows read over only some
// columns, points already set left as they are.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace stand_in_painted_rows_test {

namespace {

// A texture `w` by `h` texels whose alpha rises and falls across it in rings, so that a row
// crosses many edges at both sides of half opaque.
engine::TexturePtr ringed(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const double r = std::hypot(x - w * 0.4, y - h * 0.6);
            p[0] = p[1] = p[2] = 90;
            p[3] = uint8_t(127.5 + 127.5 * std::sin(r * 0.7));
        }
    return std::make_shared<engine::Texture>(s);
}

struct Laid {
    std::string name;
    double rotation = 0, xScale = 1, yScale = 1;
    bool sheetFrame = false, pieceBeneath = false, drawnLater = false;
};

std::shared_ptr<engine::Image> imageLaid(const Laid& laid) {
    engine::TexturePtr texture = ringed(40, 30);
    auto image = laid.sheetFrame ? std::make_shared<engine::Image>(
                                       texture, engine::TextureRegion{8, 5, 24, 20}, 37, 23)
                                 : std::make_shared<engine::Image>(texture, 37, 23);
    if (laid.drawnLater)
        texture->drawLater({10, 8, 12, 10}, [] {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 20, 20, 255));
            return s;
        });
    if (laid.pieceBeneath)
        image->setUnderlay(engine::Image::Underlay{ringed(16, 50), {-22.5, 4.25, -3.5, 31}});
    image->x = 101.3, image->y = 57.7;
    image->rotation = laid.rotation;
    image->xScale = laid.xScale, image->yScale = laid.yScale;
    return image;
}

}  // namespace

TEST(PaintedRows, ARowReadInOnePassAnswersAsEachPointReadAlone) {
    const std::vector<Laid> cases = {
        {"upright"},
        {"stretched", 0, 1.7, 0.6},
        {"flipped", 0, -1, 1},
        {"turned", 30},
        {"turned a half turn", 180},
        {"a sheet's frame", 0, 1, 1, true},
        {"a piece beneath", 0, 1.2, 1, false, true},
        {"turned with a piece beneath", -15, 1, 1, false, true},
        {"a piece still to draw", 0, 1, 1, false, false, true},
    };
    for (const Laid& laid : cases) {
        SCOPED_TRACE(laid.name);
        const auto image = imageLaid(laid);
        const host::PaintedPart part(*image);
        const engine::Bounds within = part.paintsWithin();
        // Columns half a unit apart from off the half-unit grid, past the drawing's box both
        // sides, and rows down past its top and foot.
        std::vector<double> xs;
        for (double x = within.xMin - 3.13; x <= within.xMax + 3; x += 0.5) xs.push_back(x);
        const host::PaintedRows rows(part, within, xs);
        size_t painted = 0;
        for (double y = within.yMin - 2.07; y <= within.yMax + 2; y += 0.5) {
            // The rows first, so that they are the first to reach a piece still to draw.
            std::vector<uint8_t> alone(xs.size()), along(xs.size()), byRows(xs.size());
            rows.mark(y, byRows);
            part.markAlong(xs, y, along);
            for (size_t i = 0; i < xs.size(); ++i) alone[i] = part.paints({xs[i], y});
            // Over a middle stretch only, every third point set beforehand.
            std::vector<uint8_t> some(xs.size());
            for (size_t i = 0; i < xs.size(); i += 3) some[i] = 2;
            const size_t from = xs.size() / 4, to = xs.size() * 3 / 4;
            rows.mark(y, some, from, to);
            for (size_t i = 0; i < xs.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "at " << xs[i] << ", " << y);
                EXPECT_EQ(along[i], alone[i]);
                EXPECT_EQ(byRows[i], alone[i]);
                EXPECT_EQ(some[i], i % 3 == 0 ? 2 : i >= from && i < to ? alone[i] : 0);
                painted += alone[i];
            }
        }
        // The drawing is crossed, not missed: the answers compared are not all "nothing".
        EXPECT_GT(painted, 50u);
    }
}

}  // namespace stand_in_painted_rows_test
