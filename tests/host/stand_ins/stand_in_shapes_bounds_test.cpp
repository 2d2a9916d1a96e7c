// Every drawn shape in a box a catalogue may give but no real part has: far longer than a
// texture may be, or far thinner than a pixel. The picture is cut to the largest texture, and
// no shape draws more details than its picture has pixels, however its box is proportioned.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "engine/vector_painter.hpp"
#include "host/stand_ins/shape.hpp"

namespace stand_in_shapes_bounds_test {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

TEST(VectorPainterPixel, IsTheUnitsOnePixelCoversWhenThePictureIsCutToATexture) {
    const engine::VectorPainter plain(300, 40, 2);
    EXPECT_DOUBLE_EQ(plain.pixel(), 0.5);
    const engine::VectorPainter longer(1e9, 40, 2);
    EXPECT_DOUBLE_EQ(longer.pixel(), 1e9 / engine::kMaxTexturePixels);
    const engine::VectorPainter taller(40, 1e7, 1);
    EXPECT_DOUBLE_EQ(taller.pixel(), 1e7 / engine::kMaxTexturePixels);
}

TEST(VectorPainterPixel, ASideThinnerThanAPixelIsDrawnOnePixelWide) {
    const engine::VectorPainter thin(215, 1e-300, 2);
    EXPECT_DOUBLE_EQ(thin.width(), 215);
    EXPECT_DOUBLE_EQ(thin.height(), 0.5);
    const engine::VectorPainter narrow(0.1, 40, 1);
    EXPECT_DOUBLE_EQ(narrow.width(), 1);
    EXPECT_DOUBLE_EQ(narrow.height(), 40);
}

// Each box once for every shape: a count of details taken from the box's proportions, or from a
// pitch of a few pixels, would run to millions of details here.
TEST(StandInShapesBounds, EveryShapeDrawsABoxBeyondATextureAtTheLargestTexture) {
    struct Box {
        double w, h, ppu;
    };
    // A side of 1e-300 would scale the picture's units by 1e300, past what the rasteriser's
    // arithmetic holds: an arc drawn there (a rounded floor plate) never ended.
    const Box boxes[] = {{1e9, 8, 1},      {8, 1e9, 1},      {1e7, 1e-6, 4},     {1e-6, 1e7, 4},
                         {215, 1e-300, 1}, {1e-300, 270, 1}, {5e-324, 5e-324, 2}};
    for (const auto& [name, draw] : host::shapeTable()) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(name + " " + std::to_string(box.w) + "x" + std::to_string(box.h));
            SurfacePtr s(host::drawShape(name, host::shadeOf(host::Finish::Blued), {}, box.w, box.h,
                                         box.ppu),
                         SDL_FreeSurface);
            ASSERT_TRUE(s);
            EXPECT_LE(s->w, engine::kMaxTexturePixels);
            EXPECT_LE(s->h, engine::kMaxTexturePixels);
        }
    }
}

}  // namespace

}  // namespace stand_in_shapes_bounds_test
