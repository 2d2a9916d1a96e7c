// Picture lookup: which resolution variant is chosen, and the stand-ins for what is absent.
#include "engine/assets.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/asset_path.hpp"
#include "engine/fonts.hpp"

namespace assets_test {

namespace {

namespace fs = std::filesystem;
using engine::Assets;
using engine::Color;
using engine::ImageVariant;

// Texture::pixel packs a texel with alpha in its lowest byte, so the mask alone gives opacity from
// 0 to 255.
int alphaAt(const engine::Texture& t, int x, int y) {
    return int(t.pixel(x, y) & 0xff);
}
// Adds the three colour bytes above the alpha, so results run from 0 to 765 (3 x 255). Alpha is
// ignored: a clear texel can still count as bright, which is why tests that care about opacity ask
// alphaAt as well.
int brightnessAt(const engine::Texture& t, int x, int y) {
    uint32_t p = t.pixel(x, y);
    return int((p >> 24) & 0xff) + int((p >> 16) & 0xff) + int((p >> 8) & 0xff);
}

// Gives each test an empty folder of its own to serve as the assets folder. Tests write just the
// files they need there and build their own Assets over it, since an Assets remembers what it has
// already answered for a path.
class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep test processes running side by side out
        // of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("gunsim_assets_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writePng(const std::string& relative, int w, int h) {
        fs::path path = dir_ / relative;
        fs::create_directories(path.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    fs::path dir_;
    const Color grey{0.5f, 0.5f, 0.5f, 1};
};

// Each case lays out some files, then checks three things: the pixels of the file chosen, the
// factor reported for it, and that the display size does not depend on that choice.
TEST_F(AssetsTest, PicksTheLargestVariantTheScaleAllows) {
    const std::string bolt = "materials/ak47/images/bolt.png";
    const std::vector<ImageVariant> ios = {{"@2x", 2}, {"@3x", 3}};
    struct Case {
        const char* what;
        double scale;
        std::vector<ImageVariant> variants;
        std::vector<std::string> suffixesOnDisk;
        int pixelWidth;
        double factor;
    };
    const std::vector<Case> cases = {
        {"scale 1 takes the base file", 1, ios, {"", "@2x", "@3x"}, 10, 1},
        {"scale 2 takes @2x", 2, ios, {"", "@2x", "@3x"}, 20, 2},
        {"scale 3 takes @3x", 3, ios, {"", "@2x", "@3x"}, 30, 3},
        {"scale 2.5 rounds down to @2x", 2.5, ios, {"", "@2x", "@3x"}, 20, 2},
        {"a missing @3x falls back to @2x", 3, ios, {"", "@2x"}, 20, 2},
        {"no variants always takes the base file", 3, {}, {"", "@2x", "@3x"}, 10, 1},
        {"scale below every variant takes the base", 0.75, ios, {"", "@2x"}, 10, 1},
        {"a lone sharper file beats a stand-in", 1, ios, {"@2x"}, 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the case before would otherwise stay on disk and be found, spoiling the cases
        // that rely on a variant being absent.
        fs::remove_all(dir_ / "materials");
        for (const std::string& suffix : c.suffixesOnDisk) {
            // The digit after the "@" is the factor: "@3x" gives 3, so its file is written 30 x
            // 18, while the base file, with no suffix, is 10 x 6. The pixel width thus tells which
            // file was loaded.
            int factor = suffix.empty() ? 1 : suffix[1] - '0';
            writePng(engine::withSuffix(bolt, suffix), 10 * factor, 6 * factor);
        }
        // A new Assets for each case, as one that had loaded the path already would answer from
        // its cache.
        Assets assets(dir_.string());
        assets.setVariants(c.variants);
        assets.setContentScale(c.scale);

        auto loaded = assets.load(bolt, 99, 99, "bolt", grey);
        EXPECT_FALSE(loaded.standIn);
        EXPECT_EQ(loaded.texture->pixelWidth(), c.pixelWidth);
        EXPECT_EQ(loaded.factor, c.factor);
        // A width and height of 0 ask for the picture's own size, its pixels divided by its
        // factor: 30 / 3 = 10 for @3x.
        auto image = assets.newImage(bolt, 0, 0, "bolt", grey);
        EXPECT_DOUBLE_EQ(image->width(), 10);  // the display size stays the base size
        EXPECT_DOUBLE_EQ(image->height(), 6);
        // With one side given and the other 0, the missing side follows the picture's proportions:
        // 12 high is twice the base 6, so the width is 2 x 10 = 20.
        EXPECT_DOUBLE_EQ(assets.newImage(bolt, 0, 12, "bolt", grey)->width(), 20);
    }
}

TEST_F(AssetsTest, StandInIsAShadedBoxOfTheRequestedSizeMadeOnce) {
    Assets assets(dir_.string());
    const std::string missing = "materials/ak47/images/bolt_carrier.png";
    ASSERT_FALSE(assets.exists(missing));

    auto first = assets.load(missing, 40, 20, "", grey);
    ASSERT_TRUE(first.standIn);
    const engine::Texture& t = *first.texture;
    ASSERT_EQ(t.pixelWidth(), 40);
    ASSERT_EQ(t.pixelHeight(), 20);
    // (20, 10) is the middle of the 40 x 20 box, away from its shaded edges, and serves as the
    // reference for the samples below.
    EXPECT_EQ(alphaAt(t, 20, 10), 255);
    EXPECT_LT(alphaAt(t, 0, 0), alphaAt(t, 20, 10));              // rounded corner
    EXPECT_GT(brightnessAt(t, 20, 2), brightnessAt(t, 20, 10));   // lighter top edge
    EXPECT_LT(brightnessAt(t, 0, 10), brightnessAt(t, 20, 10));   // darker outline
    EXPECT_LT(brightnessAt(t, 20, 17), brightnessAt(t, 20, 10));  // darker bottom edge

    // The path decides, not the size: asking for 80 x 80 gives back the 40 x 20 drawing of the
    // first request. Callers that need another size for the same path have to clear the cache
    // first.
    auto again = assets.load(missing, 80, 80, "", grey);
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(assets.newImage(missing, 0, 0, "", grey)->width(), 40);
    // One miss for the first load, then two hits: the second load and newImage, which goes through
    // the same cache.
    EXPECT_EQ(assets.stats().misses, 1);
    EXPECT_EQ(assets.stats().hits, 2);
    EXPECT_EQ(assets.stats().standIns, 1);

    assets.clear();
    // `first` still holds the old texture, so the new one cannot be given its address and the
    // comparison does show a fresh drawing.
    EXPECT_NE(assets.load(missing, 40, 20, "", grey).texture, first.texture);
    EXPECT_EQ(assets.stats().standIns, 1);
}

TEST_F(AssetsTest, ALightsStandInIsAGlowWithoutEdges) {
    Assets assets(dir_.string());
    auto glow = assets.loadGlow("images/gunflash.png", 40, 24, Color{1, 0.8f, 0.35f, 1});
    ASSERT_TRUE(glow.standIn);
    const engine::Texture& t = *glow.texture;
    ASSERT_EQ(t.pixelWidth(), 40);
    ASSERT_EQ(t.pixelHeight(), 24);
    // Bright and white at the centre, fading outwards to next to nothing at the box's edges and
    // nothing in its corners.
    EXPECT_GT(alphaAt(t, 20, 12), 200);
    // At least 240 of 255 per channel on average, so nearly white although the colour asked for is
    // a warm yellow.
    EXPECT_GT(brightnessAt(t, 20, 12), 3 * 240);
    EXPECT_GT(alphaAt(t, 20, 12), alphaAt(t, 30, 12));
    EXPECT_GT(alphaAt(t, 30, 12), alphaAt(t, 37, 12));
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 23}, {39, 23}})
        EXPECT_EQ(alphaAt(t, x, y), 0) << x << "," << y;
    EXPECT_LE(alphaAt(t, 0, 12), 3);
    EXPECT_LE(alphaAt(t, 20, 0), 3);
    // A real picture at the path wins, as for every other picture.
    writePng("images/gunflash.png", 8, 4);
    // The first Assets still keeps the glow it drew for this path, so a new one is needed to
    // notice the file.
    Assets withFile(dir_.string());
    EXPECT_FALSE(withFile.loadGlow("images/gunflash.png", 40, 24, grey).standIn);
}

TEST_F(AssetsTest, StandInFollowsTheWindowScaleButKeepsItsDisplaySize) {
    Assets assets(dir_.string());
    assets.setContentScale(2);
    auto image = assets.newImage("images/gunflash.png", 30, 10, "flash", grey);
    EXPECT_EQ(image->texture()->pixelWidth(), 60);
    EXPECT_EQ(image->texture()->pixelHeight(), 20);
    EXPECT_DOUBLE_EQ(image->width(), 30);
    EXPECT_DOUBLE_EQ(image->height(), 10);
    EXPECT_DOUBLE_EQ(assets.newImage("images/none.png", 0, 0, "", grey)->width(),
                     Assets::kDefaultStandInSize);
}

// Both textures have the same path, size, colour and label; they differ just in whether fonts were
// handed to Assets, so differing pixels come from the lettering. More than 30 of the 4800 must
// differ, which rules out a stray dot.
TEST_F(AssetsTest, StandInCarriesItsLabelWhereAFontExists) {
    engine::Fonts fonts;
    if (!fonts.available()) GTEST_SKIP() << "no Japanese font installed";
    Assets plain(dir_.string());
    Assets labelled(dir_.string(), &fonts);
    auto without = plain.texture("images/x.png", 120, 40, "ボルト", grey);
    auto with = labelled.texture("images/x.png", 120, 40, "ボルト", grey);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) differing += without->pixel(x, y) != with->pixel(x, y);
    EXPECT_GT(differing, 30);
}

TEST_F(AssetsTest, UnreadableFileGetsAStandIn) {
    fs::create_directories(dir_ / "images");
    std::ofstream(dir_ / "images" / "broken.png") << "not a picture";
    Assets assets(dir_.string());
    // exists answers for the file being there, not for its being readable, so a true answer does
    // not promise a real picture from load.
    EXPECT_TRUE(assets.exists("images/broken.png"));
    auto loaded = assets.load("images/broken.png", 12, 8, "", grey);
    EXPECT_TRUE(loaded.standIn);
    EXPECT_EQ(loaded.texture->pixelWidth(), 12);
}

TEST_F(AssetsTest, PathsLeavingTheAssetsFolderAreRefused) {
    writePng("secret.png", 5, 5);  // beside the base folder, reachable only through ".."
    writePng("base/images/..dotted.png", 7, 7);
    Assets assets((dir_ / "base").string());
    const std::vector<std::string> refused = {"../secret.png", "images/../../secret.png",
                                              "images\\..\\..\\secret.png",
                                              (dir_ / "secret.png").string(), "C:/secret.png"};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(assets.exists(path));
        auto loaded = assets.load(path, 12, 12, "", grey);
        EXPECT_TRUE(loaded.standIn);
        EXPECT_EQ(loaded.texture->pixelWidth(), 12);
    }
    // Each of the five paths is asked about twice, by exists and by load, yet counts as one
    // rejection.
    EXPECT_EQ(assets.stats().rejections, long(refused.size()));

    auto dotted = assets.load("images/..dotted.png", 12, 12, "", grey);  // a name, not a step up
    EXPECT_FALSE(dotted.standIn);
    EXPECT_EQ(assets.stats().rejections, long(refused.size()));
}

// A picture file larger than a texture may be is refused before it is decoded where its header
// says its size (a few bytes may declare gigabytes), and a stand-in of the asked size drawn.
TEST_F(AssetsTest, PicturesLargerThanATextureAreRefused) {
    const int limit = engine::kMaxTexturePixels;
    writePng("images/widest.png", limit, 1);
    writePng("images/too_wide.png", limit + 1, 1);
    writePng("images/too_tall.png", 1, limit + 1);
    // Only a header: a PNG of 20000 x 20000 pixels as it declares itself.
    {
        const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                        0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x4e, 0x20,
                                        0,    0,   0x4e, 0x20, 8,    6,    0,    0,    0};
        std::ofstream(dir_ / "images" / "bomb.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(header), sizeof header);
    }
    // Measured once decoded: a format whose size is not read from its header here.
    {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, limit + 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(SDL_SaveBMP(s, (dir_ / "images" / "too_wide.bmp").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    struct Case {
        const char* path;
        bool refused;
    };
    // The widest picture sits exactly on the limit and must load; one pixel more in either
    // direction is refused.
    const Case cases[] = {{"images/widest.png", false},
                          {"images/too_wide.png", true},
                          {"images/too_tall.png", true},
                          {"images/bomb.png", true},
                          {"images/too_wide.bmp", true}};
    Assets assets(dir_.string());
    long refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto loaded = assets.load(c.path, 12, 8, "", grey);
        EXPECT_EQ(loaded.standIn, c.refused);
        if (c.refused) {
            ++refused;
            EXPECT_EQ(loaded.texture->pixelWidth(), 12);
            EXPECT_EQ(loaded.texture->pixelHeight(), 8);
        }
    }
    EXPECT_EQ(assets.stats().oversized, refused);
}

TEST_F(AssetsTest, WhereAFileIsIsKeptAsLongAsItsPictureIs) {
    const std::string bolt = "materials/ak47/images/bolt.png";
    Assets assets(dir_.string());
    // This first question already settles the answer: "absent" is remembered, so the file written
    // next goes unnoticed until clear.
    EXPECT_FALSE(assets.exists(bolt));
    writePng(bolt, 10, 6);
    // The stand-in already given for it stays what the path shows, and the answer agrees.
    EXPECT_FALSE(assets.exists(bolt));
    assets.clear();
    EXPECT_TRUE(assets.exists(bolt));
    EXPECT_FALSE(assets.load(bolt, 99, 99, "", grey).standIn);
}

// kept caches a texture under a name of the caller's choosing and runs the maker just when nothing
// is held for that name. The counter `made` follows each run of it.
TEST_F(AssetsTest, KeptTexturesAreMadeOnceUntilForgotten) {
    Assets assets(dir_.string());
    int made = 0;
    auto make = [&] {
        ++made;
        return std::make_shared<engine::Texture>(
            SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    };
    const engine::TexturePtr first = assets.kept("a", make);
    EXPECT_EQ(assets.kept("a", make), first);
    EXPECT_NE(assets.kept("b", make), first);
    EXPECT_EQ(made, 2);
    // Nothing made is nothing kept: the next ask tries again.
    EXPECT_EQ(assets.kept("c", [] { return engine::TexturePtr(); }), nullptr);
    assets.kept("c", make);
    EXPECT_EQ(made, 3);
    // The window's scale changes what a drawing's pixels are.
    assets.setContentScale(2);
    EXPECT_NE(assets.kept("a", make), first);
    assets.clear();
    assets.kept("a", make);
    // The three made before, "a" again after the scale changed, and "a" once more after clear.
    EXPECT_EQ(made, 5);
}

TEST_F(AssetsTest, TheCacheKeepsToItsBudgetGivingUpWhatWasAskedForLongestAgo) {
    Assets assets(dir_.string());
    // Stand-ins 10 x 10 pixels at scale 1: 400 bytes each, three to the budget.
    assets.setCacheBudget(1200);
    auto standIn = [&](const std::string& name) {
        return assets.load("images/" + name + ".png", 10, 10, "", grey).texture;
    };
    auto makeKept = [] {
        return std::make_shared<engine::Texture>(
            SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32));
    };
    // Holding `a` and `kept` lets the later comparisons tell a cached texture from a redrawn one,
    // as a new texture cannot take the address of one still held.
    const engine::TexturePtr a = standIn("a");
    standIn("b");
    const engine::TexturePtr kept = assets.kept("join", makeKept);
    EXPECT_EQ(assets.cachedBytes(), 1200u);
    EXPECT_EQ(standIn("a"), a);  // now the latest asked for: "b" goes first
    // From longest ago to latest the cache held b, join, a; adding "c" goes 400 bytes over, so "b"
    // is dropped. Without the request for "a" just before, "a" would have gone.
    standIn("c");
    EXPECT_EQ(assets.cachedCount(), 3u);
    EXPECT_LE(assets.cachedBytes(), assets.cacheBudget());
    const long misses = assets.stats().misses;
    // These two hits reorder the cache to c, a, join, which is why "c" is the one given up below.
    // Textures from kept share the budget and the order with the pictures.
    EXPECT_EQ(standIn("a"), a);
    EXPECT_EQ(assets.kept("join", makeKept), kept);
    EXPECT_EQ(assets.stats().misses, misses);
    standIn("b");  // drawn anew, in place of "c", asked for longest ago
    EXPECT_EQ(assets.stats().misses, misses + 1);
    EXPECT_LE(assets.cachedBytes(), assets.cacheBudget());
    // New picture files (other variants) leave what no file stands for.
    assets.setVariants({{"@2x", 2}});
    EXPECT_EQ(assets.cachedCount(), 1u);
    EXPECT_EQ(assets.kept("join", makeKept), kept);
}

// The last argument of loadDrawn names the drawing. While no file exists, that name tells drawings
// for the same path apart; once a file does, the name no longer matters and both requests share
// its texture.
TEST_F(AssetsTest, OnePathDrawnAsTwoThingsKeepsADrawingForEach) {
    const std::string stock = "materials/hk416/images_custom/stock02.png";
    auto draw = [](double, double, double) {
        return SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    };
    Assets assets(dir_.string());
    const auto body = assets.loadDrawn(stock, 1, 1, draw, "stock 1x1");
    const auto butt = assets.loadDrawn(stock, 279, 188, draw, "butt 279x188");
    EXPECT_NE(body.texture, butt.texture);
    EXPECT_EQ(assets.loadDrawn(stock, 279, 188, draw, "butt 279x188").texture, butt.texture);
    // A file is one picture, whatever it would be drawn as.
    writePng(stock, 10, 6);
    assets.clear();
    const auto picture = assets.loadDrawn(stock, 1, 1, draw, "stock 1x1");
    EXPECT_FALSE(picture.standIn);
    EXPECT_EQ(assets.loadDrawn(stock, 279, 188, draw, "butt 279x188").texture, picture.texture);
}

// The reverse of the test above: the drawing's name is what is shared, so a second path with the
// same name reuses the texture without running `draw`, while a new name draws again even for a
// path already served.
TEST_F(AssetsTest, OneDrawingAskedUnderSeveralPathsIsDrawnOnce) {
    int drawings = 0;
    auto draw = [&drawings](double, double, double) {
        ++drawings;
        return SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    };
    Assets assets(dir_.string());
    const std::string first = "materials/m9/images/slide.png", second = "materials/m9/images/x.png";
    const auto one = assets.loadDrawn(first, 4, 2, draw, "slide 4x2");
    EXPECT_EQ(assets.loadDrawn(second, 4, 2, draw, "slide 4x2").texture, one.texture);
    EXPECT_EQ(drawings, 1);
    EXPECT_NE(assets.loadDrawn(second, 4, 2, draw, "slide 4x2 turned").texture, one.texture);
    EXPECT_EQ(drawings, 2);
    // A path whose file turns up is that file, not the drawing another path still shares.
    writePng(second, 10, 6);
    assets.clear();
    EXPECT_TRUE(assets.loadDrawn(first, 4, 2, draw, "slide 4x2").standIn);
    EXPECT_FALSE(assets.loadDrawn(second, 4, 2, draw, "slide 4x2").standIn);
}

TEST(PaintedShare, IsWhereTheTexturePaintsWithinItsRegion) {
    // 40 x 20, opaque over x 10..29, y 4..11.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    SDL_Rect painted{10, 4, 20, 8};
    SDL_FillRect(s, &painted, SDL_MapRGBA(s->format, 90, 90, 90, 255));
    const engine::Texture t(s);
    struct Case {
        const char* what;
        engine::TextureRegion region;
        double u0, v0, u1, v1;
    };
    const Case cases[] = {
        {"the whole texture", {}, 10 / 40.0, 4 / 20.0, 30 / 40.0, 12 / 20.0},
        {"a frame of its right half", {20, 0, 20, 20}, 0, 4 / 20.0, 10 / 20.0, 12 / 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto share = engine::paintedShare(t, c.region);
        ASSERT_TRUE(share);
        // Read every other pixel: each edge within two pixels.
        const double w = c.region.w > 0 ? c.region.w : 40, h = 20;
        EXPECT_NEAR(share->u0, c.u0, 2 / w);
        EXPECT_NEAR(share->v0, c.v0, 2 / h);
        EXPECT_NEAR(share->u1, c.u1, 2 / w);
        EXPECT_NEAR(share->v1, c.v1, 2 / h);
    }
    // The paint ends at row 11 and this band starts at row 14, so there is no box to give and the
    // result is empty.
    EXPECT_FALSE(engine::paintedShare(t, {0, 14, 40, 6}));  // a band it leaves clear
}

TEST(PaintedColumns, SpanEveryTexelOfARowWithAnyAlpha) {
    // 6 x 4: a clear row, one texel of the least alpha, two apart with clear between, a full row.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // White with no alpha: a scan that looked at colour instead of alpha would take the whole
    // surface as painted.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    // SDL_FillRect writes the value as it is, without blending, so the alphas below land exactly,
    // down to 1 of 255.
    auto paint = [&](int x, int y, int w, uint8_t a) {
        SDL_Rect r{x, y, w, 1};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 0, 0, 0, a));
    };
    paint(5, 1, 1, 1);
    paint(1, 2, 1, 200);
    paint(4, 2, 1, 255);
    paint(0, 3, 6, 90);
    const engine::Texture t(s);
    const std::vector<engine::PaintedColumns>& rows = t.paintedColumns();
    ASSERT_EQ(rows.size(), 4u);
    // A first column beyond the last marks a row with nothing painted, so a loop from first to
    // last runs no step.
    EXPECT_GT(rows[0].first, rows[0].last) << "a clear row";
    // Rows 1 to 3, hence the y - 1 below. Row 2 paints texels 1 and 4 alone, yet its span is 1..4:
    // clear texels in between are included.
    const int want[][2] = {{5, 5}, {1, 4}, {0, 5}};
    for (size_t y = 1; y < 4; ++y) {
        EXPECT_EQ(rows[y].first, want[y - 1][0]) << "row " << y;
        EXPECT_EQ(rows[y].last, want[y - 1][1]) << "row " << y;
    }
}

}  // namespace

}  // namespace assets_test
