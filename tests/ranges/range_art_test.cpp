// The stand-in target images: what is drawn is exactly what the figure's zones score; a zone
// lying clear of the figure scores unseen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ranges/scoring.hpp"
#include "ranges/target_art.hpp"
#include "ranges/target_art_cache.hpp"
#include "tests/range_fixture.hpp"

namespace range_art_test {

namespace {

TEST(RangeArt, EveryPaintedPixelScoresAndEveryOtherMisses) {
    for (const auto& range : range_test::kOneRangeOfEachSet)
        for (const auto& record : range_test::table(range).allTargets())
            for (double scale : {1.0, 0.5}) {
                SCOPED_TRACE(record.name + " at " + std::to_string(scale));
                const ranges::TargetArt art = ranges::drawTargetArt(record, scale);
                // This copy keeps only the zones that are drawn. The full record would also score
                // in a zone left off the picture, and the unpainted pixels there would count as
                // wrong.
                ranges::TargetRecord figure = record;
                figure.shape.clear();
                const std::vector<bool> drawn = ranges::figureShapes(record);
                for (size_t k = 0; k < record.shape.size(); ++k)
                    if (drawn[k]) figure.shape.push_back(record.shape[k]);
                ASSERT_NE(art.surface, nullptr);
                ASSERT_EQ(art.surface->format->format, SDL_PIXELFORMAT_RGBA32);
                // Mismatches are counted and checked once per picture, so a bad picture gives one
                // failure instead of one per pixel. One pixel can add two: a scoring pixel left
                // transparent fails both the paint check and the alpha check.
                int wrong = 0, painted = 0;
                for (int j = 0; j < art.surface->h; ++j) {
                    // Rows are stepped by the pitch, which is in bytes and may be wider than four
                    // times the width.
                    const auto* row = static_cast<const std::uint8_t*>(art.surface->pixels) +
                                      j * art.surface->pitch;
                    for (int i = 0; i < art.surface->w; ++i) {
                        // The pixel's middle is taken back to the record's units. With an origin
                        // of 44 and a scale of 0.5, pixel 43 lies at (43.5 - 44) / 0.5 = -1 and
                        // pixel 44 at 1, so no sample falls on the origin itself.
                        const engine::Point centre{(i + 0.5 - art.originX) / scale,
                                                   (j + 0.5 - art.originY) / scale};
                        const int score = ranges::score(figure, centre);
                        // RGBA32 names the byte order in memory, so alpha is the fourth byte on
                        // any machine. The format assertion above is what makes this indexing
                        // valid.
                        const std::uint8_t alpha = row[i * 4 + 3];
                        painted += alpha != 0;
                        wrong += (alpha != 0) != (score != 0);
                        // Its zone's own colour, or a darker shade of it along a border.
                        if (score != 0) {
                            const ranges::Rgba fill = ranges::zoneColour(record.category, score);
                            const std::uint8_t* px = row + i * 4;
                            const bool same = px[0] == fill.r && px[1] == fill.g && px[2] == fill.b;
                            const bool shade =
                                px[0] <= fill.r && px[1] <= fill.g && px[2] <= fill.b && !same;
                            // A painted pixel must be fully opaque: a softened, half transparent
                            // edge would count as wrong.
                            wrong += !(same || shade) || px[3] != 255;
                        }
                    }
                }
                EXPECT_EQ(wrong, 0);
                // Without this a blank picture of a figure with no drawn zones would pass, since
                // nothing painted and nothing scored agree everywhere.
                EXPECT_GT(painted, 0);
                SDL_FreeSurface(art.surface);
            }
}

// The people's outlying circles (off the feet of two figures) score where they lie, yet no dot is
// drawn there; every other shape of every target is drawn.
TEST(RangeArt, AZoneClearOfTheFigureScoresButIsNotDrawn) {
    struct Case {
        const char* name;
        engine::Point outlying;
    };
    // A running balance: each record adds its undrawn shapes and each named figure takes one off.
    // With one undrawn zone on each of the two men and none elsewhere it comes back to 0.
    int others = 0;
    for (const auto& range : range_test::kOneRangeOfEachSet)
        for (const auto& record : range_test::table(range).allTargets()) {
            const std::vector<bool> drawn = ranges::figureShapes(record);
            for (const Case& c :
                 {Case{"target_man01", {-201, 370}}, Case{"target_man03", {-180, 381.5}}}) {
                if (record.name != c.name) continue;
                SCOPED_TRACE(c.name);
                // The whole record is scored here, undrawn zone included, unlike the reduced
                // figure of the test above.
                EXPECT_EQ(ranges::score(record, c.outlying), 1);
                const ranges::TargetArt art = ranges::drawTargetArt(record, 1);
                ASSERT_NE(art.surface, nullptr);
                const int i = int(c.outlying.x + art.originX), j = int(c.outlying.y + art.originY);
                // The picture has to reach out to the zone even though nothing is painted there.
                // The check also keeps the pixel read below inside the surface.
                ASSERT_TRUE(i >= 0 && j >= 0 && i < art.surface->w && j < art.surface->h);
                const auto* row =
                    static_cast<const std::uint8_t*>(art.surface->pixels) + j * art.surface->pitch;
                EXPECT_EQ(row[i * 4 + 3], 0);
                SDL_FreeSurface(art.surface);
                // Exactly one shape is left out, so the zone sampled above is not undrawn along
                // with others of the same figure.
                EXPECT_EQ(std::count(drawn.begin(), drawn.end(), false), 1);
                others -= 1;
            }
            others += int(std::count(drawn.begin(), drawn.end(), false));
        }
    EXPECT_EQ(others, 0) << "a shape of another target is left undrawn";
}

TEST(RangeArt, ZonesOfOneTargetAreTold) {
    // Every score a target has is a colour of its own, so the zones can be seen apart.
    for (const auto category : ranges::kCategories)
        for (int a = 1; a <= 4; ++a)
            for (int b = a + 1; b <= 4; ++b) {
                // With b starting above a, each pair of scores is compared once, six pairs to a
                // category. One differing channel is enough to tell two colours apart.
                const auto ca = ranges::zoneColour(category, a),
                           cb = ranges::zoneColour(category, b);
                EXPECT_TRUE(ca.r != cb.r || ca.g != cb.g || ca.b != cb.b) << category << a << b;
            }
}

TEST(RangeArt, TheFrameOriginSitsWhereTheArtSaysAtEveryScale) {
    const auto board = *range_test::table("r03").findTarget("target_board");
    for (double scale : {1.0, 2.0, 0.25}) {
        const ranges::TargetArt art = ranges::drawTargetArt(board, scale);
        // The board's discs reach 87 units about (0, -27): its bounds, scaled to whole pixels.
        EXPECT_EQ(art.originX, std::ceil(87 * scale));
        // The disc's centre is 27 above the origin and y grows downwards, so the top edge is 27 +
        // 87 = 114 units up. At 0.25 that is 28.5, rounded up to 29 rows, while the 21.75 to the
        // left becomes 22 columns and the width 44.
        EXPECT_EQ(art.originY, std::ceil((27 + 87) * scale));
        EXPECT_EQ(art.surface->w, static_cast<int>(std::ceil(87 * scale) * 2));
        SDL_FreeSurface(art.surface);
    }
}

TEST(RangeArtCache, APictureIsDrawnOnceForWhatDecidesIt) {
    ranges::TargetArtCache cache;
    const auto board = *range_test::table("r03").findTarget("target_board");
    // The reference is read again after more pictures are added, so the cache has to leave its
    // entries where they are.
    const ranges::TargetPicture& first = cache.picture(board, 1.0);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(cache.drawnCount(), 1);

    // Neither the name nor the offset changes the figure, nor does a resolution a little lower.
    ranges::TargetRecord moved = board;
    moved.name = "another_board";
    moved.offsetX += 40;
    EXPECT_EQ(cache.picture(moved, 1.0).texture, first.texture);
    EXPECT_EQ(cache.picture(board, 0.95).texture, first.texture);
    EXPECT_EQ(cache.drawnCount(), 1);

    // Another zone, another category or a finer resolution is another picture.
    ranges::TargetRecord rescored = board;
    // Only a score changes and the outline stays the same, but the colour follows the score, so
    // the old picture cannot serve.
    rescored.shape.back().score += 1;
    ranges::TargetRecord person = board;
    person.category = "nontarget";
    for (const auto* other : {&rescored, &person})
        EXPECT_NE(cache.picture(*other, 1.0).texture, first.texture);
    EXPECT_NE(cache.picture(board, 1.3).texture, first.texture);
    // The four are the board, the rescored board, the person and the finer board. The size
    // agreeing with the count shows that none was drawn again or dropped.
    EXPECT_EQ(cache.drawnCount(), 4);
    EXPECT_EQ(cache.size(), 4u);
}

TEST(RangeArtCache, APictureIsNeverCoarserThanAsked) {
    // The list mixes round values with ones between them, such as 0.3 and 0.76, which have to be
    // rounded up and never down.
    for (double asked : {0.25, 0.3, 0.5, 0.76, 1.0, 1.9, 2.0})
        EXPECT_GE(ranges::TargetArtCache::pictureResolution(asked), asked) << asked;
    // The loop above would also pass if every request were given a very fine picture. These two
    // pin the result to the value asked for where it needs no rounding.
    EXPECT_DOUBLE_EQ(ranges::TargetArtCache::pictureResolution(1.0), 1.0);
    EXPECT_DOUBLE_EQ(ranges::TargetArtCache::pictureResolution(0.5), 0.5);
}

}  // namespace

}  // namespace range_art_test
