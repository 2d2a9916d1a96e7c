// The CPU rasterizer: where quads land, how textures are sampled and blended, shared edges,
// clipping and hostile coordinates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "engine/group.hpp"
#include "engine/renderer.hpp"
#include "engine/soft_canvas.hpp"
#include "engine/texture.hpp"

using namespace engine;

namespace engine_soft_canvas_test {

namespace {

// The channels are ints although pixels are bytes, so differences do not wrap and values print as
// numbers. The default, all zeros, is the clear background that most targets start with.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// GoogleTest finds this by the type's namespace and prints colours with it when a comparison
// fails.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A w x h target inside a frame of sentinel bytes, so a write outside it shows.
class Target {
  public:
    // The members are initialised in the order they are declared, so w_ is set before stride()
    // reads it to size bytes_. A 32 x 32 target has rows of (32 + 6) * 4 = 152 bytes and 38 of
    // them.
    Target(int w, int h, Rgba fill = {}) : w_(w), h_(h), bytes_(size_t(stride()) * (h + 2 * kPad)) {
        // The sentinel goes over the whole buffer first; the fill then replaces it inside the
        // target, leaving it in the frame.
        std::memset(bytes_.data(), kSentinel, bytes_.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, fill);
        // The canvas draws straight into bytes_ from here on, so that vector must keep its size
        // and the tests hand targets on by reference or pointer.
        canvas.setTarget(origin(), w, h, stride());
    }
    // There is no range check: x and y must lie inside the target.
    Rgba at(int x, int y) const {
        const uint8_t* p = origin() + y * stride() + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Rgba c) {
        uint8_t* p = origin() + y * stride() + x * 4;
        // The casts keep the low eight bits, so callers have to stay within 0..255.
        p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
    }
    int count(const std::function<bool(Rgba)>& pred) const {
        // The predicate's bool adds as 0 or 1.
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) n += pred(at(x, y));
        return n;
    }
    // A pixel drawn in exactly the background colour is not counted, so tests pick colours that
    // differ from it.
    int countChanged(Rgba background) const {
        return count([&](Rgba c) { return !(c == background); });
    }
    // Coordinates run from -3 to 2 past the far edge and the inside is passed over, so a changed
    // byte here means that something wrote beyond the target.
    bool frameIntact() const {
        for (int y = -kPad; y < h_ + kPad; ++y)
            for (int x = -kPad; x < w_ + kPad; ++x) {
                if (x >= 0 && x < w_ && y >= 0 && y < h_) continue;
                const uint8_t* p = origin() + y * stride() + x * 4;
                for (int i = 0; i < 4; ++i)
                    if (p[i] != kSentinel) return false;
            }
        return true;
    }

    SoftCanvas canvas;

  private:
    // Three pixels on each side are enough to show an edge rounded one row or column too far.
    static constexpr int kPad = 3;
    // A stray write of this same value would go unseen, so it should stay a value that the tests
    // do not draw.
    static constexpr uint8_t kSentinel = 0xA5;
    int stride() const { return (w_ + 2 * kPad) * 4; }
    uint8_t* origin() { return bytes_.data() + kPad * stride() + kPad * 4; }
    const uint8_t* origin() const { return bytes_.data() + kPad * stride() + kPad * 4; }
    int w_, h_;
    std::vector<uint8_t> bytes_;
};

// The function is asked for each texel by column and row, and its values must fit in a byte.
TexturePtr makeTexture(int w, int h, const std::function<Rgba(int, int)>& texel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by the surface's pitch, which may be more than w * 4. The RGBA32
            // format puts the bytes in the order r, g, b, a on any machine.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const Rgba c = texel(x, y);
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
        }
    return std::make_shared<Texture>(s);
}

TexturePtr solid(Rgba c, int w = 4, int h = 4) {
    return makeTexture(w, h, [=](int, int) { return c; });
}

// Red on the left half, blue on the right.
TexturePtr halves() {
    return makeTexture(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
}

// A w x h box centred on (cx, cy), turned by `degrees` clockwise; the texture's x runs along w.
Quad box(double cx, double cy, double w, double h, double degrees = 0,
         const TexturePtr& t = nullptr) {
    // With y pointing down, this rotation is clockwise on screen: at 90 degrees the point (20, 0)
    // goes to (0, 20), below the centre.
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    auto at = [&](double x, double y) { return Point{cx + x * c - y * s, cy + x * s + y * c}; };
    Quad q;
    // The order is top left, top right, bottom right, bottom left of the texture. That order, not
    // the place on screen, decides which way round the image appears.
    q.corners = {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)};
    if (t) {
        // The quad keeps a bare pointer, so the texture must outlive the draw. A temporary such as
        // box(..., halves()) written inside the drawQuad call lives just long enough.
        q.texture = t.get();
        // The region is in texels, here the whole texture.
        q.region = {0, 0, double(t->pixelWidth()), double(t->pixelHeight())};
    }
    return q;
}

// The unit box is there to set the texture and region; its corners are then replaced. They must
// come in the order that box() uses.
Quad corners(std::array<Point, 4> c, const TexturePtr& t = nullptr) {
    Quad q = box(0, 0, 1, 1, 0, t);
    q.corners = c;
    return q;
}

}  // namespace

// The upright box covers x 12..52 and y 22..42; turned a quarter it covers x 22..42 and y 12..52.
// The probes lie a few pixels inside or outside those edges, and well away from the blurred seam
// between red and blue.
TEST(EngineSoftCanvas, TurnedQuadsLandWhereTheirCornersSay) {
    // Turned a quarter clockwise, the texture's x axis points down the screen: its red left
    // half is on top. Turned by 45 degrees, the quad is a diamond about its centre.
    Target upright(64, 64), quarter(64, 64), diamond(64, 64);
    upright.canvas.drawQuad(box(32, 32, 40, 20, 0, halves()));
    quarter.canvas.drawQuad(box(32, 32, 40, 20, 90, halves()));
    // A square with sides of 28.28 has a half diagonal of 20, so the diamond holds the points
    // where |dx| + |dy| < 20. Pixel (40, 40) gives 8.5 + 8.5 = 17 and is inside; (45, 40) gives
    // 13.5 + 8.5 = 22 and is outside.
    diamond.canvas.drawQuad(box(32, 32, 28.28427, 28.28427, 45, solid(kRed)));

    struct Probe {
        const Target& target;
        int x, y;
        Rgba expected;
    } probes[] = {
        {upright, 15, 32, kRed}, {upright, 48, 32, kBlue}, {upright, 32, 20, {}},
        {upright, 32, 43, {}},   {quarter, 32, 15, kRed},  {quarter, 32, 48, kBlue},
        {quarter, 20, 32, {}},   {quarter, 43, 32, {}},    {quarter, 32, 10, {}},
        {diamond, 32, 32, kRed}, {diamond, 32, 14, kRed},  {diamond, 49, 31, kRed},
        {diamond, 40, 40, kRed}, {diamond, 45, 40, {}},    {diamond, 20, 20, {}},
        {diamond, 50, 50, {}},   {diamond, 31, 52, {}},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.target.at(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    // 800 square pixels: the pixels along the slanted edges may go either way.
    EXPECT_NEAR(diamond.countChanged({}), 800, 40);
    // The edges of this one run between pixel centres, so the count is exact: 20 * 40.
    EXPECT_EQ(quarter.countChanged({}), 800);
}

TEST(EngineSoftCanvas, MirroredCornersShowTheTextureFlipped) {
    // Corners listed right to left or bottom to top flip the image; both turn it half round.
    struct Case {
        const char* name;
        std::array<Point, 4> corners;
        Rgba left, right, top, bottom;
    } cases[] = {
        {"as is", {{{10, 10}, {50, 10}, {50, 50}, {10, 50}}}, kRed, kBlue, {}, {}},
        {"left for right", {{{50, 10}, {10, 10}, {10, 50}, {50, 50}}}, kBlue, kRed, {}, {}},
        {"upside down", {{{10, 50}, {50, 50}, {50, 10}, {10, 10}}}, kRed, kBlue, {}, {}},
        {"half round", {{{50, 50}, {10, 50}, {10, 10}, {50, 10}}}, kBlue, kRed, {}, {}},
    };
    // A texture red above blue shows which way up it is.
    const TexturePtr sideways = halves();
    // The first texture shows a flip from left to right, this one a flip from top to bottom;
    // either alone would miss half of the cases.
    const TexturePtr stacked = makeTexture(8, 8, [](int, int y) { return y < 4 ? kRed : kBlue; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target t(64, 64);
        t.canvas.drawQuad(corners(c.corners, sideways));
        EXPECT_EQ(t.at(14, 30), c.left);
        EXPECT_EQ(t.at(45, 30), c.right);
        Target u(64, 64);
        u.canvas.drawQuad(corners(c.corners, stacked));
        // Corner 0 carries the texture's top left and corner 3 its bottom left. When corner 0 lies
        // lower on the screen, the picture stands on its head.
        const bool flipped = c.corners[0].y > c.corners[3].y;
        EXPECT_EQ(u.at(30, 14), flipped ? kBlue : kRed);
        EXPECT_EQ(u.at(30, 45), flipped ? kRed : kBlue);
    }
}

// At one pixel to a texel on whole pixels, each pixel centre falls on a texel centre: pixel 5 of
// the first quad has its centre 0.5 into the texture, the middle of texel 0. Filtering must then
// leave the values as they are.
TEST(EngineSoftCanvas, UnscaledImagesOnWholePixelsCopyTheirTexelsExactly) {
    // Each texel has its own colour, so a shift by one row or column cannot pass.
    const TexturePtr t = makeTexture(3, 2, [](int x, int y) {
        return Rgba{40 + 80 * x, 100 * y, 7 * (x + y), 255};
    });
    Target plain(16, 16), mirrored(16, 16);
    plain.canvas.drawQuad(corners({{{5, 4}, {8, 4}, {8, 6}, {5, 6}}}, t));
    mirrored.canvas.drawQuad(corners({{{8, 4}, {5, 4}, {5, 6}, {8, 6}}}, t));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Rgba texel{40 + 80 * x, 100 * y, 7 * (x + y), 255};
            EXPECT_EQ(plain.at(5 + x, 4 + y), texel);
            // The mirrored quad runs from x = 8 down to 5, so texel 0 lands on pixel 7 and texel 2
            // on pixel 5.
            EXPECT_EQ(mirrored.at(7 - x, 4 + y), texel);
        }
    // 3 x 2 texels give six pixels and none beside them.
    EXPECT_EQ(plain.countChanged({}), 6);
    EXPECT_EQ(mirrored.countChanged({}), 6);
}

TEST(EngineSoftCanvas, MagnifiedTexturesBlendBetweenTexelCentres) {
    // Two texel columns, black and white, stretched over 100 pixels: black up to the first
    // texel centre (pixel 25), white from the second (pixel 75), a ramp between, whichever
    // way the quad is laid, and from a texture of a single row too.
    auto columns = [](int rows) {
        return makeTexture(2, rows, [](int x, int) {
            return x ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
        });
    };
    const TexturePtr square = columns(2), row = columns(1);
    // One texel spans 50 pixels, and the -0.5 measures from the first texel's centre. Pixel 24
    // gives -0.01, held to 0; pixel 49 gives 0.49, or about 125; pixel 75 gives 1.01, held to 1.
    auto expected = [](int i) { return std::clamp((i + 0.5) / 50 - 0.5, 0.0, 1.0) * 255; };
    struct Case {
        const char* name;
        const TexturePtr& texture;
        std::array<Point, 4> corners;
        // These say along which screen axis the texture's x runs, and whether it runs backwards.
        bool alongX, reversed;
    } cases[] = {
        {"upright", square, {{{0, 0}, {100, 0}, {100, 4}, {0, 4}}}, true, false},
        {"mirrored", square, {{{100, 0}, {0, 0}, {0, 4}, {100, 4}}}, true, true},
        {"turned a quarter", square, {{{4, 0}, {4, 100}, {0, 100}, {0, 0}}}, false, false},
        {"one texel high", row, {{{0, 0}, {100, 0}, {100, 4}, {0, 4}}}, true, false},
        {"one texel high, turned", row, {{{4, 0}, {4, 100}, {0, 100}, {0, 0}}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target t(100, 100);
        t.canvas.drawQuad(corners(c.corners, c.texture));
        for (int i = 0; i < 100; ++i) {
            // The strip is four pixels wide, and the reading is taken inside it at 2, clear of its
            // long edges.
            const Rgba p = c.alongX ? t.at(i, 2) : t.at(2, i);
            // A reversed strip is compared from its far end. The tolerance of 2 allows for
            // rounding in the filter.
            EXPECT_NEAR(p.g, expected(c.reversed ? 99 - i : i), 2) << "pixel " << i;
            EXPECT_EQ(p.a, 255);
        }
    }
}

TEST(EngineSoftCanvas, QuadsSharingEdgesNeitherLeaveGapsNorOverlap) {
    // Lattices of quads tiling a parallelogram, drawn additively at 102: a pixel drawn twice
    // would read 204, one left out inside the parallelogram 0. One lattice is jittered; the
    // other has every corner on a pixel centre, so that many centres lie exactly on its
    // shared edges.
    struct Lattice {
        const char* name;
        int cells;
        Point origin, a, b;  // corner (i, j) lies at origin + i * a + j * b
        double jitter;       // moves the inner corners
    } lattices[] = {
        {"jittered", 4, {20.2, 5.7}, {11.3, 3.1}, {-2.7, 9.8}, 0.37},
        {"on pixel centres", 2, {8.5, 6.5}, {24, 4}, {-2, 24}, 0},
    };
    for (const Lattice& l : lattices) {
        SCOPED_TRACE(l.name);
        const int n = l.cells;
        auto point = [&](int i, int j) {
            const bool inner = i > 0 && i < n && j > 0 && j < n;
            // The jitter depends on i and j alone, so neighbouring cells get bit-identical shared
            // corners. Outer corners are not moved, which keeps the outline a true parallelogram
            // for the gap check.
            const double jitter = inner ? l.jitter * std::sin(i * 7.0 + j * 3.0) : 0;
            return Point{l.origin.x + i * l.a.x + j * l.b.x + jitter,
                         l.origin.y + i * l.a.y + j * l.b.y - jitter};
        };
        Target all(80, 80);
        // Each quad is also drawn on a target of its own. If the sum of those counts equals the
        // pixels changed on the common target, no pixel belongs to two quads.
        int drawnOneByOne = 0;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                Quad q =
                    corners({point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)});
                // 0.4 * 255 = 102 is low enough for two layers to add up to 204 without reaching
                // the limit of 255, so an overlap stays visible.
                q.color = {0.4f, 0, 0, 1};
                q.blend = BlendMode::Add;
                all.canvas.drawQuad(q);
                Target alone(80, 80);
                alone.canvas.drawQuad(q);
                drawnOneByOne += alone.countChanged({});
            }
        // This sees an overlap by its brightness, the next line by its count.
        EXPECT_EQ(all.count([](Rgba c) { return c.r > 102; }), 0);
        EXPECT_EQ(all.countChanged({}), drawnOneByOne);
        // Every pixel centre inside the parallelogram, off its outline, is covered.
        const Point e1{n * l.a.x, n * l.a.y}, e2{n * l.b.x, n * l.b.y};
        // The determinant of the two outer edges solves p = s * e1 + t * e2 for each pixel centre.
        // In the second lattice it is 48 * 48 + 8 * 4 = 2336.
        const double det = e1.x * e2.y - e1.y * e2.x;
        int gaps = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const double px = x + 0.5 - l.origin.x, py = y + 0.5 - l.origin.y;
                // Inside the parallelogram both s and t lie between 0 and 1. Pixel (30, 34) of the
                // second lattice is (22, 28) from the origin: s = (48 * 22 + 4 * 28) / 2336 = 0.5
                // and t = 0.5, exactly the corner shared by its four cells.
                const double s = (e2.y * px - e2.x * py) / det;
                const double t = (-e1.y * px + e1.x * py) / det;
                // The small margin leaves out centres on the outline, which may fall to either
                // side.
                const bool inside = s > 1e-3 && s < 1 - 1e-3 && t > 1e-3 && t < 1 - 1e-3;
                // A pixel left out by each quad around it still reads 0 here; the count comparison
                // above would not notice it.
                gaps += inside && all.at(x, y).r == 0;
            }
        EXPECT_EQ(gaps, 0);
    }

    // Upright images side by side at fractional seams, and a flat box beside them.
    Target row(64, 8);
    // Five seams bound four quads. The seam at 3.5 runs through the pixel centres of column 3, the
    // others between centres save the one at 30.5.
    const double seams[] = {3.5, 10.25, 21.75, 30.5, 44.0};
    const TexturePtr grey = solid({102, 102, 102, 255});
    for (int i = 0; i + 1 < 5; ++i) {
        Quad q =
            corners({{{seams[i], 1.5}, {seams[i + 1], 1.5}, {seams[i + 1], 6.5}, {seams[i], 6.5}}},
                    i == 2 ? nullptr : grey);
        // The third quad has no texture and takes 0.4 as its colour, so it adds the same 102 as
        // the grey texels and the checks below fit all four.
        q.color = i == 2 ? Color{0.4f, 0.4f, 0.4f, 1} : Color{};
        q.blend = BlendMode::Add;
        row.canvas.drawQuad(q);
    }
    EXPECT_EQ(row.count([](Rgba c) { return c.r > 102; }), 0);
    // A centre exactly on a left or top edge is drawn, one on a right or bottom edge is not.
    // Column 3 and row 1 are therefore in and row 6, with its centre at 6.5, is out: 41 * 5 = 205
    // pixels.
    EXPECT_EQ(row.countChanged({}), (44 - 3) * 5);  // columns 3..43, rows 1..5
}

// Coordinates of 1e9 still draw exactly what falls on the target, while 1e300, infinity and NaN
// make the whole quad vanish. Quads without area draw nothing, even when they lie along a row of
// pixel centres.
TEST(EngineSoftCanvas, QuadsBeyondTheTargetOrWithoutAreaAreClippedOrSkipped) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::array<Point, 4> corners;
        // The sliver from 16.2 to 16.7 holds just the centres of row 16, at 16.5, so it covers 32
        // pixels; the quad half off the left keeps 16 * 32 = 512.
        int covered;  // of the 32 x 32 target
    } cases[] = {
        {"past every edge", {{{-10, -10}, {42, -10}, {42, 42}, {-10, 42}}}, 1024},
        {"half off the left", {{{-16, 0}, {16, 0}, {16, 32}, {-16, 32}}}, 512},
        {"huge", {{{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}}}, 1024},
        {"huge and turned", {box(16, 16, 4e9, 4e9, 30).corners}, 1024},
        {"far away", {{{1e9, 1e9}, {2e9, 1e9}, {2e9, 2e9}, {1e9, 2e9}}}, 0},
        {"a sliver across", {{{-1e9, 16.2}, {1e9, 16.2}, {1e9, 16.7}, {-1e9, 16.7}}}, 32},
        {"beyond any sense",
         {{{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}}},
         0},
        {"infinite", {{{-inf, 0}, {inf, 0}, {inf, 32}, {-inf, 32}}}, 0},
        {"not a number", {{{0, 0}, {nan, 0}, {32, 32}, {0, 32}}}, 0},
        {"a point", {{{16, 16}, {16, 16}, {16, 16}, {16, 16}}}, 0},
        {"a line", {{{0, 0}, {10, 10}, {20, 20}, {10, 10}}}, 0},
        {"flat along a row", {{{0, 16.5}, {32, 16.5}, {32, 16.5}, {0, 16.5}}}, 0},
    };
    const TexturePtr texture = solid(kRed);
    for (const Case& c : cases)
        for (bool textured : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (textured ? ", textured" : ", flat"));
            Target t(32, 32);
            Quad q = corners(c.corners, textured ? texture : nullptr);
            // Red over the red texture stays red, so the flat and the textured quad can be counted
            // alike.
            q.color = {1, 0, 0, 1};
            t.canvas.drawQuad(q);
            EXPECT_EQ(t.countChanged({}), c.covered);
            // For the huge quads, this shows that clipping stopped the writes at the target's
            // edge.
            EXPECT_TRUE(t.frameIntact());
        }
}

TEST(EngineSoftCanvas, DrawingStaysInsideTheClipAndTheTexture) {
    Target t(32, 32);
    // The clip covers columns 4..13 and rows 6..13, 10 * 8 = 80 pixels, far inside the quads drawn
    // next.
    t.canvas.setClip({4, 6, 10, 8});
    t.canvas.drawQuad(box(16, 16, 40, 40, 0, solid(kRed)));
    // Upright, turned and flat quads are each drawn under the clip, so a stray write by one of
    // them would leave colour at the pixels checked just outside it.
    t.canvas.drawQuad(box(16, 16, 40, 40, 20, solid(kRed)));
    Quad flat = box(16, 16, 40, 40, 0);
    flat.color = {0, 0, 1, 1};
    // Opaque blue goes on last and hides the red, so the blue pixels should be precisely the
    // clip's area.
    t.canvas.drawQuad(flat);
    EXPECT_EQ(t.count([](Rgba c) { return c == kBlue; }), 80);
    EXPECT_EQ(t.at(4, 6), kBlue);
    EXPECT_EQ(t.at(13, 13), kBlue);
    EXPECT_EQ(t.at(14, 13), Rgba{});
    EXPECT_EQ(t.at(13, 14), Rgba{});
    t.canvas.setClip({-5, 28, 100, 100});  // held to the target
    EXPECT_EQ(t.canvas.clip().x, 0);
    EXPECT_EQ(t.canvas.clip().w, 32);
    // Rows 28..31 are what is left of the rectangle on a target of 32 rows.
    EXPECT_EQ(t.canvas.clip().h, 4);

    // Regions reaching past the texture, a tiny quad showing a whole texture and one
    // texture pixel spread over everything read only texels that exist.
    t.canvas.resetClip();
    const TexturePtr small = solid(kBlue, 3, 3);
    Quad past = box(16, 16, 30, 30, 10, small);
    // The region begins five texels before the 3 x 3 texture and ends beyond it, so positions must
    // be held to the texture before a texel is read.
    past.region = {-5, -5, 20, 20};
    t.canvas.drawQuad(past);
    const TexturePtr big = makeTexture(64, 64, [](int, int) { return kRed; });
    // The half-pixel box is centred on the centre of pixel 5, so it covers one pixel while
    // stepping over 64 texels.
    Quad tiny = box(5.5, 5.5, 0.5, 0.5, 0, big);
    t.canvas.drawQuad(tiny);
    Quad spread = box(16, 16, 60, 60, 33, small);
    // Here a tenth of a texel is stretched across the target, the opposite extreme: the step
    // between pixels is tiny.
    spread.region = {1.2, 1.7, 0.1, 0.1};
    spread.color = {1, 1, 1, 0.5};
    t.canvas.drawQuad(spread);
    EXPECT_TRUE(t.frameIntact());
}

TEST(EngineSoftCanvas, BlendingFollowsStraightAlphaOverAndSaturatingAdd) {
    struct Case {
        // The destination and the texel are given as bytes, the tint in 0..1, and expected() works
        // out the result from them.
        const char* name;
        Rgba dst, texel;
        Color tint;
        BlendMode blend;
        bool inset = false;
    } cases[] = {
        {"half red over blue", {0, 0, 255, 255}, kRed, {1, 1, 1, 0.5f}, BlendMode::Normal},
        {"translucent texel and tint",
         {255, 255, 255, 255},
         {0, 0, 0, 128},
         {1, 1, 1, 0.5f},
         BlendMode::Normal},
        {"over nothing", {0, 0, 0, 0}, {200, 100, 50, 255}, {1, 1, 1, 0.5f}, BlendMode::Normal},
        {"tinted", {9, 9, 9, 255}, {200, 100, 50, 255}, {0.5f, 1, 0, 1}, BlendMode::Normal},
        {"added at half", {100, 100, 100, 255}, {200, 50, 0, 255}, {1, 1, 1, 0.5f}, BlendMode::Add},
        {"added past white",
         {200, 200, 200, 128},
         {255, 255, 255, 255},
         {1, 1, 1, 1},
         BlendMode::Add},
        {"added, tinted and translucent",
         {10, 20, 30, 255},
         {255, 255, 255, 128},
         {0.4f, 0.2f, 1, 1},
         BlendMode::Add},
    };
    auto expected = [](const Case& c) {
        // The texel's alpha and the tint's multiply: 128 / 255 * 0.5 is about 0.25.
        const double a = c.texel.a / 255.0 * c.tint.a;
        auto colour = [&](int texel, float tint, int dst) {
            const double s = texel * double(tint);
            // Normal weighs source and destination by a and 1 - a: half red over blue gives 127.5
            // in both channels. Add puts the weighed source on top and stops at 255: 100 + 200 *
            // 0.5 = 200.
            return c.blend == BlendMode::Add ? std::min(255.0, dst + s * a) : s * a + dst * (1 - a);
        };
        // Add leaves the destination's alpha alone, so it stays 128 in the case added past white.
        // Normal over a clear pixel at half gives 127.5, and the colour is not divided by that
        // alpha afterwards.
        const double alpha = c.blend == BlendMode::Add ? c.dst.a : 255 * a + c.dst.a * (1 - a);
        return std::array<double, 4>{colour(c.texel.r, c.tint.r, c.dst.r),
                                     colour(c.texel.g, c.tint.g, c.dst.g),
                                     colour(c.texel.b, c.tint.b, c.dst.b), alpha};
    };
    // Each case upright, turned, from a single texel, and (for opaque white texels) flat.
    struct Shape {
        const char* name;
        double degrees;
        // The texel count also picks how the quad is sampled: four by four texels, a single one,
        // or no texture.
        int texels;  // 0: a flat quad
    } shapes[] = {{"upright", 0, 4}, {"turned", 30, 4}, {"one texel", 30, 1}, {"flat", 15, 0}};
    for (const Case& c : cases)
        for (const Shape& shape : shapes) {
            // A flat quad has the tint as its whole colour, so it can stand in only for a texel
            // that is opaque white; other cases would expect a different result.
            if (shape.texels == 0 && !(c.texel == Rgba{255, 255, 255, 255})) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + shape.name);
            Target t(32, 32, c.dst);
            const TexturePtr texture =
                shape.texels ? solid(c.texel, shape.texels, shape.texels) : nullptr;
            Quad q = box(16, 16, 20, 20, shape.degrees, texture);
            q.color = c.tint;
            q.blend = c.blend;
            t.canvas.drawQuad(q);
            // Pixel (16, 16) is close to the middle of each shape, so edges play no part.
            const Rgba got = t.at(16, 16);
            const auto want = expected(c);
            // Exact halves such as 127.5 may round either way, and the arithmetic is in whole
            // numbers; 1.5 allows for both.
            EXPECT_NEAR(got.r, want[0], 1.5);
            EXPECT_NEAR(got.g, want[1], 1.5);
            EXPECT_NEAR(got.b, want[2], 1.5);
            EXPECT_NEAR(got.a, want[3], 1.5);
        }
}

TEST(EngineSoftCanvas, TexturesOfOneTexelRepeatedDrawAsFilteringThemWould) {
    // A texture whose texels are all alike draws without filtering; a texture alike only within
    // the region drawn (its last column differs, outside the region) is filtered texel by texel.
    // The two pictures are the same, pixel for pixel, however the quad lies and blends.
    struct Case {
        const char* name;
        std::array<Point, 4> corners;
        Rgba texel;
        Color tint;
        BlendMode blend;
    } cases[] = {
        {"on whole pixels",
         {{{5, 6}, {12, 6}, {12, 14}, {5, 14}}},
         {200, 120, 40, 255},
         {1, 1, 1, 1},
         BlendMode::Normal},
        {"on whole pixels, faded",
         {{{5, 6}, {12, 6}, {12, 14}, {5, 14}}},
         {200, 120, 40, 255},
         {1, 1, 1, 0.6f},
         BlendMode::Normal},
        {"stretched, translucent",
         {{{3.3, 4.6}, {40.2, 4.6}, {40.2, 30.1}, {3.3, 30.1}}},
         {30, 220, 90, 140},
         {1, 1, 1, 1},
         BlendMode::Normal},
        {"shrunk, added",
         {{{10.4, 9.2}, {16.1, 9.2}, {16.1, 14.1}, {10.4, 14.1}}},
         {255, 255, 255, 200},
         {1, 1, 1, 1},
         BlendMode::Add},
        {"mirrored, tinted",
         {{{40.5, 5}, {6, 5}, {6, 33.5}, {40.5, 33.5}}},
         {250, 250, 250, 255},
         {0.3f, 0.8f, 0.5f, 1},
         BlendMode::Normal},
        {"turned, tinted, faded",
         {{{20, 2}, {44, 18}, {30, 38}, {6, 22}}},
         {180, 90, 200, 255},
         {0.9f, 0.4f, 1, 0.7f},
         BlendMode::Normal},
        {"turned, added, faded",
         {{{20, 2}, {44, 18}, {30, 38}, {6, 22}}},
         {120, 60, 240, 90},
         {1, 0.5f, 1, 0.8f},
         BlendMode::Add},
        {"clear",
         {{{5, 6}, {12, 6}, {12, 14}, {5, 14}}},
         {90, 90, 90, 0},
         {1, 1, 1, 1},
         BlendMode::Normal},
    };
    // Neighbouring pixels get different backgrounds, so blending is compared against many
    // destination values, and a picture shifted by a pixel would not match.
    auto ground = [](int x, int y) { return Rgba{x * 5 % 256, y * 7 % 256, (x * y) % 256, 200}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd texel must differ from the others: the XOR changes the red, 200 becoming 157,
        // and 255 - a can never equal a whole a.
        const Rgba odd{c.texel.r ^ 0x55, c.texel.g, c.texel.b, 255 - c.texel.a};
        const TexturePtr alike = solid(c.texel, 8, 6);
        // Both textures have the same size, so texel positions and steps are equal in the two
        // draws.
        const TexturePtr alikeInRegion =
            makeTexture(8, 6, [&](int x, int) { return x == 7 ? odd : c.texel; });
        Target one(48, 40), filtered(48, 40);
        for (Target* t : {&one, &filtered}) {
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 48; ++x) t->set(x, y, ground(x, y));
            Quad q = corners(c.corners, t == &one ? alike : alikeInRegion);
            // The region stops before column 7, the odd one. Sampling has to stay within the
            // region, or the odd texel would be blended in along that edge.
            q.region = {0, 0, 7, 6};
            q.color = c.tint;
            q.blend = c.blend;
            t->canvas.drawQuad(q);
        }
        int differing = 0, drawn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                // Equality is exact here, with no tolerance: taking the quicker way must not
                // change a single byte.
                differing += !(one.at(x, y) == filtered.at(x, y));
                drawn += !(filtered.at(x, y) == ground(x, y));
            }
        EXPECT_EQ(differing, 0);
        // Clear texels change nothing, so that case has no drawn pixels to count; for the others
        // this shows that the comparison was not between two empty pictures.
        if (c.texel.a > 0) {
            EXPECT_GT(drawn, 20);
        }
        EXPECT_TRUE(one.frameIntact());
    }
}

TEST(EngineSoftCanvas, TexturesOfOneColourDrawAsFilteringEveryChannelWould) {
    // A texture whose texels share one colour, their alphas falling off to clear corners as a
    // soft dot's do, filters its alphas alone; one sharing it only within the region drawn (its
    // last column differs, outside the region) filters every channel. The pictures are the same,
    // pixel for pixel, whatever the scale, the blend, the shading, the direction, the number of
    // pixels a row draws and the clip, for a colour of any kind and for one whose channels are
    // each full or empty, as white smoke's are.
    struct Case {
        const char* name;
        double x0, y0, x1, y1;  // right < left mirrors
        Color tint;
        BlendMode blend;
    } cases[] = {
        {"smaller, added", 10.3, 10.6, 21.4, 19.9, {1, 1, 1, 1}, BlendMode::Add},
        {"smaller, added, faded and tinted",
         10.3,
         10.6,
         22.2,
         19.9,
         {0.5f, 1, 0.2f, 0.6f},
         BlendMode::Add},
        {"much smaller", 30.5, 4.2, 34.9, 7.1, {1, 1, 1, 1}, BlendMode::Add},
        {"magnified, over", 3.5, 2.5, 45.25, 37.75, {1, 1, 1, 1}, BlendMode::Normal},
        {"at its size, over, faded", 7.5, 9.5, 22.5, 21.5, {1, 1, 1, 0.45f}, BlendMode::Normal},
        {"mirrored, over, tinted", 40.7, 3.1, 19.2, 30.6, {0.3f, 0.7f, 1, 1}, BlendMode::Normal},
        {"reaching past the target", -6.4, 28.3, 13.3, 49.2, {1, 1, 1, 1}, BlendMode::Add},
        {"smaller, added, faded", 10.3, 10.6, 22.2, 19.9, {1, 1, 1, 0.6f}, BlendMode::Add},
        {"smaller, added, half its channels kept",
         9.8,
         11.1,
         27.3,
         25.4,
         {1, 0, 1, 1},
         BlendMode::Add},
    };
    auto alphaOf = [](int x, int y) {
        // The dot is centred in the 15 columns drawn, at (7.5, 6), and the factor 1.25 stretches 6
        // rows to the same radius of 7.5. Texel (7, 6) is 0.625 away, giving 255 * (1 - 0.083), or
        // 234; the corner is beyond the radius and gets 0.
        const double r = std::hypot(x + 0.5 - 7.5, (y + 0.5 - 6) * 1.25) / 7.5;
        return r >= 1 ? 0 : int(std::lround(255 * (1 - r)));
    };
    auto ground = [](int x, int y) { return Rgba{x * 5 % 256, y * 7 % 256, (x * y) % 256, 200}; };
    // The last number of each colour is not used: the alpha comes from alphaOf. The second colour
    // has channels of 255 and 0 alone.
    for (const Rgba colour : {Rgba{230, 180, 90, 0}, Rgba{255, 0, 255, 0}}) {
        const TexturePtr dot = makeTexture(16, 12, [&](int x, int y) {
            return Rgba{colour.r, colour.g, colour.b, alphaOf(x, y)};
        });
        const TexturePtr dotWithOddColumn = makeTexture(16, 12, [&](int x, int y) {
            // One opaque column of another colour is enough to make the texture no longer one of a
            // single colour.
            return x == 15 ? Rgba{7, 8, 9, 255} : Rgba{colour.r, colour.g, colour.b, alphaOf(x, y)};
        });
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", colour " << colour.r << ' ' << colour.g
                                            << ' ' << colour.b);
            Target one(48, 40), every(48, 40);
            for (Target* t : {&one, &every}) {
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 48; ++x) t->set(x, y, ground(x, y));
                Quad q = corners({{{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}}},
                                 t == &one ? dot : dotWithOddColumn);
                // Fifteen of the sixteen columns are drawn, so both textures show the same texels
                // and differ just in what is known about the whole.
                q.region = {0, 0, 15, 12};
                q.color = c.tint;
                q.blend = c.blend;
                t->canvas.drawQuad(q);
            }
            int differing = 0, drawn = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 48; ++x) {
                    differing += !(one.at(x, y) == every.at(x, y));
                    drawn += !(every.at(x, y) == ground(x, y));
                }
            EXPECT_EQ(differing, 0);
            // The smallest quad covers 5 x 3 = 15 pixel centres, and the dot's clear corners may
            // leave some of them unchanged, hence the low bound.
            EXPECT_GT(drawn, 8);
            EXPECT_TRUE(one.frameIntact());
        }
    }
}

TEST(EngineSoftCanvas, WideAndNarrowVectorsDrawTheSamePixels) {
    // Where the processor has wider vector instructions, soft dots, shadows and fills are drawn
    // with them: the pictures are those the narrower ones draw, byte for byte, at every scale
    // (down to where too many texel columns fall to a pixel for the wide path), shift, blend,
    // shading, direction, row length and clip.
    auto alphaOf = [](int x, int y) {
        // Squaring the falloff gives a soft dot with many low alphas, where a difference in
        // rounding would show most easily: texel (16, 16) gets 233, and the corners 0.
        const double r = std::hypot(x + 0.5 - 16, y + 0.5 - 16) / 16;
        return r >= 1 ? 0 : int(std::lround(255 * (1 - r) * (1 - r)));
    };
    const TexturePtr white = makeTexture(32, 32, [&](int x, int y) {
        return Rgba{255, 255, 255, alphaOf(x, y)};
    });
    const TexturePtr brown = makeTexture(32, 32, [&](int x, int y) {
        return Rgba{150, 90, 40, alphaOf(x, y)};
    });
    // This one has many colours, a clear strip of three columns on the left and three clear rows
    // at the bottom. Tinted black, it leaves just its alpha to be seen.
    const TexturePtr part = makeTexture(40, 24, [](int x, int y) {
        return Rgba{x * 6, y * 10, 90, x < 3 || y > 20 ? 0 : 255};
    });
    struct Case {
        // The three textures are pointed to, not copied, and outlive the table.
        const TexturePtr* texture;
        double x0, y0, x1, y1;  // right < left mirrors
        Color tint;
        BlendMode blend;
    } cases[] = {
        {&white, 10.3, 10.6, 34.3, 34.6, {1, 1, 1, 1}, BlendMode::Add},
        {&white, 40.1, 5.7, 63.9, 29.2, {1, 1, 1, 0.55f}, BlendMode::Add},
        {&white, 70.6, 8.2, 77.1, 15.9, {1, 1, 1, 1}, BlendMode::Add},
        {&white, 5.5, 40.5, 17.5, 52.5, {1, 0, 1, 1}, BlendMode::Add},
        {&white, 85.2, 2.4, 99.9, 17.3, {1, 1, 1, 1}, BlendMode::Add},
        {&white, 20.2, 44.4, 27.9, 52.1, {1, 1, 1, 1}, BlendMode::Add},     // under half its size
        {&brown, 30.4, 40.3, 77.8, 79.1, {1, 1, 1, 1}, BlendMode::Normal},  // magnified
        {&brown, 60.7, 30.2, 36.1, 55.5, {0.8f, 1, 0.6f, 0.7f}, BlendMode::Normal},
        {&brown, 80.5, 40.5, 99.5, 59.5, {0.5f, 0.5f, 1, 1}, BlendMode::Add},
        {&part, 3.3, 60.6, 45.1, 78.2, {0, 0, 0, 0.3f}, BlendMode::Normal},  // a shadow
        {&part, 50.2, 62.7, 90.9, 76.4, {0, 0, 0, 1}, BlendMode::Normal},
        {&white, -9.4, 70.2, 11.3, 91.7, {1, 1, 1, 1}, BlendMode::Add},  // past the target
        {&white, 88.6, -7.3, 109.2, 13.1, {1, 1, 1, 0.8f}, BlendMode::Add},
    };
    // The background varies in each channel, so a pixel written twice or left out differs from its
    // neighbours.
    auto ground = [](int x, int y) { return Rgba{x * 3 % 256, y * 5 % 256, (x ^ y) % 256, 220}; };
    auto draw = [&](Target& t) {
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) t.set(x, y, ground(x, y));
        // The fill and the flat quad come before the clip is set, so they are drawn at their full
        // size: 7 and 19 pixels wide, neither a multiple of a power of two above 1.
        t.canvas.fill({90, 60, 7, 13}, Color{0.2f, 0.4f, 0.6f, 1});
        t.canvas.drawQuad(corners({{{60.5, 62.5}, {79.5, 62.5}, {79.5, 71.5}, {60.5, 71.5}}}));
        // The clip leaves columns 2..94 and rows 3..74, so several of the quads begin or end in
        // the middle of a row's run of pixels.
        t.canvas.setClip({2, 3, 93, 72});
        // The quads go onto one target, some over others, so the order must be the same in both
        // runs. A difference made early is carried into later blends.
        for (const Case& c : cases) {
            Quad q =
                corners({{{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}}}, *c.texture);
            q.color = c.tint;
            q.blend = c.blend;
            t.canvas.drawQuad(q);
        }
    };
    // The switch is static and so holds for canvases in general, not one target. The destructor
    // turns it on again even if drawing throws, so later tests do not run with it off.
    struct Narrow {
        Narrow() { SoftCanvas::allowWideVectors(false); }
        ~Narrow() { SoftCanvas::allowWideVectors(true); }
    };
    Target wide(100, 80), narrow(100, 80);
    // The wide picture is drawn first, while the switch is still as it was found.
    draw(wide);
    {
        const Narrow only;
        draw(narrow);
    }
    int differing = 0, drawn = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            // Where the processor has no wider instructions, both runs take the same way and this
            // holds as well.
            differing += !(wide.at(x, y) == narrow.at(x, y));
            drawn += !(wide.at(x, y) == ground(x, y));
        }
    EXPECT_EQ(differing, 0);
    // At least a quarter of the 8000 pixels must have changed, so that the equality says something
    // about drawing.
    EXPECT_GT(drawn, 2000);
    EXPECT_TRUE(wide.frameIntact());
}

TEST(EngineSoftCanvas, FilteredPicturesMatchBilinearStraightAlphaWorkedInFull) {
    // Unturned quads at many scales, mirrored, tinted and faded, over a background of every
    // shade, against the filter and the blend worked out texel by texel in doubles. The texture
    // has clear texels, soft edges and opaque ones, as particles and drawn parts do; a disc
    // inset from the rim also leaves whole rows and columns clear, which drawing passes over.
    const int tw = 32, th = 32;
    auto texelOf = [](bool inset, int x, int y) {
        // The inset disc has a radius of 11 around 16, so columns and rows 0..4 and 27..31 are
        // clear from end to end; the other one reaches the rim.
        const double r = std::hypot(x + 0.5 - 16, y + 0.5 - 16) / (inset ? 11 : 16);
        // The disc is opaque up to half its radius and then falls in a straight line to 0: at r =
        // 0.75 the alpha is 255 * 0.25 * 2, cut to 127.
        const int a = r >= 1 ? 0 : r < 0.5 ? 255 : int(255 * (1 - r) * 2);
        // Clear texels have colours too, and these vary, so mixing them into their neighbours'
        // colours wrongly would show.
        return Rgba{(x * 41 + y * 7) % 256, (x * 3 + y * 29) % 256, (x ^ y) * 8 % 256, a};
    };
    const TexturePtr full = makeTexture(tw, th, [&](int x, int y) { return texelOf(false, x, y); });
    const TexturePtr inset = makeTexture(tw, th, [&](int x, int y) { return texelOf(true, x, y); });
    // The background is opaque. That lets the alpha expected below stay 255 for both blends, since
    // 255 * a + 255 * (1 - a) is 255 and Add does not touch it.
    auto ground = [](int x, int y) { return Rgba{x * 2 % 256, y * 3 % 256, (x + y) % 256, 255}; };
    struct Case {
        const char* name;
        double x0, y0, x1, y1;  // the corners' left, top, right and bottom; right < left or
                                // bottom < top mirrors
        Color tint;
        BlendMode blend;
        bool inset = false;
    } cases[] = {
        {"smaller, as particles are", 10, 10, 34, 34, {1, 1, 1, 1}, BlendMode::Add},
        {"smaller, faded", 10.3, 10.6, 34.3, 34.6, {1, 1, 1, 0.6f}, BlendMode::Add},
        {"at its size between pixels", 10.5, 10.25, 42.5, 42.25, {1, 1, 1, 1}, BlendMode::Normal},
        {"magnified", 4, 6, 94, 71, {1, 1, 1, 1}, BlendMode::Normal},
        {"half its size", 20, 20, 36, 36, {1, 1, 1, 1}, BlendMode::Normal},
        {"a third of its size", 20.2, 20, 30.9, 30.7, {1, 1, 1, 1}, BlendMode::Normal},
        {"mirrored", 60, 8, 30, 40, {1, 1, 1, 1}, BlendMode::Normal},
        {"tinted and faded", 7, 9, 57, 39, {0.4f, 0.9f, 0.2f, 0.7f}, BlendMode::Normal},
        {"tinted, added", 7, 9, 57, 39, {0.4f, 0.9f, 0.2f, 1}, BlendMode::Add},
        {"at its size on whole pixels", 9, 11, 41, 43, {1, 1, 1, 1}, BlendMode::Normal},
        {"on whole pixels, faded", 9, 11, 41, 43, {1, 1, 1, 0.45f}, BlendMode::Normal},
        {"on whole pixels, tinted, added", 9, 11, 41, 43, {0.3f, 1, 0.6f, 0.8f}, BlendMode::Add},
        {"on whole pixels, upside down", 9, 43, 41, 11, {1, 1, 1, 1}, BlendMode::Normal},
        {"inset, smaller", 10.4, 10.7, 34.4, 34.7, {1, 1, 1, 1}, BlendMode::Add, true},
        {"inset, magnified", 4, 6, 94, 71, {1, 1, 1, 1}, BlendMode::Normal, true},
        {"inset, mirrored", 60.3, 8, 30.3, 40, {1, 1, 1, 0.8f}, BlendMode::Normal, true},
        {"inset, a third of its size", 20.2, 20, 30.9, 30.7, {1, 1, 1, 1}, BlendMode::Add, true},
        {"tinted black as a shadow is",
         10.3,
         10.6,
         43.1,
         37.4,
         {0, 0, 0, 0.28f},
         BlendMode::Normal},
        {"inset, mirrored, tinted black", 60.3, 8, 30.3, 40, {0, 0, 0, 1}, BlendMode::Normal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target t(100, 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) t.set(x, y, ground(x, y));
        Quad q = corners({{{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}}},
                         c.inset ? inset : full);
        q.color = c.tint;
        q.blend = c.blend;
        t.canvas.drawQuad(q);

        // Mirrored quads have their corners the other way round, so the bounds are sorted for the
        // test of what is covered; the unsorted ones are kept for the texture position.
        const double left = std::min(c.x0, c.x1), right = std::max(c.x0, c.x1);
        const double top = std::min(c.y0, c.y1), bottom = std::max(c.y0, c.y1);
        int worst = 0, drawn = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const Rgba d = ground(x, y);
                std::array<double, 4> want = {double(d.r), double(d.g), double(d.b), double(d.a)};
                // The bounds are half open, as for quads sharing an edge: a centre on the left or
                // top is in, one on the right or bottom is out.
                if (px >= left && px < right && py >= top && py < bottom) {
                    ++drawn;
                    // Texel centres lie at halves, hence the -0.5. For the mirrored quad from 60
                    // to 30, pixel 59 gives -0.5 / -30 * 32 - 0.5, about 0.03: the first texel is
                    // at the right. Clamping makes the outermost half texel repeat the edge.
                    const double u =
                        std::clamp((px - c.x0) / (c.x1 - c.x0) * tw - 0.5, 0.0, tw - 1.0);
                    const double v =
                        std::clamp((py - c.y0) / (c.y1 - c.y0) * th - 0.5, 0.0, th - 1.0);
                    // The clamp has ruled out negative values, so cutting off the fraction is the
                    // same as rounding down.
                    const int u0 = int(u), v0 = int(v);
                    // At the last texel the neighbour is the texel itself, which keeps the lookup
                    // inside the texture.
                    const int u1 = std::min(u0 + 1, tw - 1), v1 = std::min(v0 + 1, th - 1);
                    const double fu = u - u0, fv = v - v0;
                    // The pointer to member picks the channel, so alpha and colours go through one
                    // and the same filter.
                    auto channel = [&](int Rgba::*m) {
                        auto at = [&](int tx, int ty) {
                            return double(texelOf(c.inset, tx, ty).*m);
                        };
                        // Two mixes along x, for the upper and the lower row, are mixed along y.
                        // With fu = 0.25 and fv = 0 that is three quarters of the left texel and
                        // one of the right.
                        return (at(u0, v0) * (1 - fu) + at(u1, v0) * fu) * (1 - fv) +
                               (at(u0, v1) * (1 - fu) + at(u1, v1) * fu) * fv;
                    };
                    // Colour and alpha are filtered apart and multiplied afterwards. Weighing each
                    // texel's colour by its alpha before filtering would give other values along
                    // soft edges.
                    const double a = channel(&Rgba::a) / 255 * c.tint.a;
                    const double src[3] = {channel(&Rgba::r) * c.tint.r,
                                           channel(&Rgba::g) * c.tint.g,
                                           channel(&Rgba::b) * c.tint.b};
                    for (int k = 0; k < 3; ++k)
                        want[size_t(k)] = c.blend == BlendMode::Add
                                              ? std::min(255.0, want[size_t(k)] + src[k] * a)
                                              : src[k] * a + want[size_t(k)] * (1 - a);
                }
                const Rgba got = t.at(x, y);
                const int gotChannels[4] = {got.r, got.g, got.b, got.a};
                for (size_t k = 0; k < 4; ++k)
                    worst = std::max(worst, int(std::lround(std::abs(gotChannels[k] - want[k]))));
            }
        // The smallest quad here, a third of the texture's size, covers 11 x 11 = 121 pixel
        // centres.
        EXPECT_GT(drawn, 100);
        // The filter weighs in 256ths and drops the remainder after each of its two stages.
        EXPECT_LE(worst, 3) << "the largest difference of a channel, in 255ths";
        EXPECT_TRUE(t.frameIntact());
    }
}

TEST(EngineSoftCanvas, HeadlessRendererTakesTheNewSizeOnResize) {
    auto r = Renderer::headless(64, 36);
    ASSERT_TRUE(r);
    // The scale is 90 / 720 = 0.125, the content 1280 * 0.125 = 160 wide, and each bar (320 - 160)
    // / 2 = 80.
    r->resize(320, 90);  // wider than 16:9: bars left and right of a 160 x 90 content area
    ASSERT_EQ(r->surface()->w, 320);
    ASSERT_EQ(r->surface()->h, 90);
    Group root;
    r->render(root, Color{1, 1, 1, 1});
    // The surface is asked for anew at each reading, after the resize, and not kept from before
    // it. The first byte of a pixel is its red.
    auto red = [&](int x, int y) {
        return static_cast<const uint8_t*>(r->surface()->pixels)[y * r->surface()->pitch + x * 4];
    };
    // Columns 79 and 80 lie on either side of the left seam, 239 and 240 on either side of the
    // right one, so bars one pixel too wide or too narrow fail.
    EXPECT_EQ(red(79, 45), 0);
    EXPECT_EQ(red(80, 45), 255);
    EXPECT_EQ(red(239, 45), 255);
    EXPECT_EQ(red(240, 45), 0);
}

}  // namespace engine_soft_canvas_test
