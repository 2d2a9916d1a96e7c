#include "engine/soft_canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

// The fast paths use SSE2, which every x86-64 processor has; elsewhere plain code draws.
#if defined(__SSE2__) && defined(__x86_64__)
#define SOFT_CANVAS_SSE2 1
#include <emmintrin.h>
// Where the processor has AVX2 (asked once, at run time), the rows of soft dots and shadows are
// drawn eight pixels at a time with its byte shuffles; the SSE2 loops stay for the others.
#if defined(__GNUC__)
#define SOFT_CANVAS_AVX2 1
#include <immintrin.h>
#endif
#endif

#include "engine/texture.hpp"

namespace engine {

namespace {

std::atomic<bool> wideVectorsAllowed{true};

#if defined(SOFT_CANVAS_AVX2)
// Asked once, as the program starts: a static of a function would be checked at every call.
const bool avx2Present = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

bool wideVectors() {
    return avx2Present && wideVectorsAllowed.load(std::memory_order_relaxed);
}
#endif

// Pixels are read and written as one 32-bit word; where each byte lands in it depends on
// the machine's byte order.
constexpr bool kLittle = std::endian::native == std::endian::little;
constexpr int kShiftR = kLittle ? 0 : 24;
constexpr int kShiftG = kLittle ? 8 : 16;
constexpr int kShiftB = kLittle ? 16 : 8;
constexpr int kShiftA = kLittle ? 24 : 0;
constexpr uint32_t kAlpha = 0xFFu << kShiftA;
// Two channels of a pixel, each widened to a 16-bit lane, so one multiply works on both.
constexpr uint32_t kLanes = 0x00FF00FF;

// Corners farther out than this are taken for garbage: the products of the edge and texture
// set-up stay finite, and no double resolves a pixel there anyway.
constexpr double kFar = 1e30;
// Below this many square pixels a quad covers no pixel centre worth drawing, and its
// inverse map would not be finite.
constexpr double kMinArea = 1e-12;

uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (r << kShiftR) | (g << kShiftG) | (b << kShiftB) | (a << kShiftA);
}

uint32_t channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// ceil(v) held to lo..hi; NaN gives lo. (std::ceil is a library call on plain x86-64.)
int ceilWithin(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    const int i = int(v);
    return i < v ? i + 1 : i;
}

// v in 16.16 fixed point, held to +-limit; NaN gives -limit.
int64_t toFixed(double v, double limit) {
    if (!(v >= -limit)) v = -limit;
    if (v > limit) v = limit;
    const double x = v * 65536.0 + 0.5;
    const auto i = int64_t(x);
    return double(i) > x ? i - 1 : i;  // rounds half up without a library call
}

// Rounds x / 255 for x in 0..65535.
uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// div255 in both lanes at once.
uint32_t div255Lanes(uint32_t x) {
    x += 0x00800080;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Every channel of p times a / 255.
uint32_t scaled(uint32_t p, uint32_t a) {
    return div255Lanes((p & kLanes) * a) | (div255Lanes(((p >> 8) & kLanes) * a) << 8);
}

// src over dst at alpha a; src carries 255 in its alpha byte, which makes the alpha lane
// come out as a + dstA * (1 - a).
uint32_t over(uint32_t src, uint32_t dst, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t lo = (src & kLanes) * a + (dst & kLanes) * ia;
    const uint32_t hi = ((src >> 8) & kLanes) * a + ((dst >> 8) & kLanes) * ia;
    return div255Lanes(lo) | (div255Lanes(hi) << 8);
}

// Byte-wise dst + add, each channel stopping at 255.
uint32_t addSaturated(uint32_t dst, uint32_t add) {
    uint32_t lo = (dst & kLanes) + (add & kLanes);
    uint32_t hi = ((dst >> 8) & kLanes) + ((add >> 8) & kLanes);
    const uint32_t loCarry = lo & 0x01000100, hiCarry = hi & 0x01000100;
    lo = (lo | (loCarry - (loCarry >> 8))) & kLanes;
    hi = (hi | (hiCarry - (hiCarry >> 8))) & kLanes;
    return lo | (hi << 8);
}

// p + (q - p) * f / 256 for every channel, f in 0..255.
uint32_t lerp(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t lo = (((p & kLanes) * g + (q & kLanes) * f) >> 8) & kLanes;
    const uint32_t hi = (((p >> 8) & kLanes) * g + ((q >> 8) & kLanes) * f) & ~kLanes;
    return lo | hi;
}

uint32_t tinted(uint32_t p, uint32_t tint) {
    auto mul = [&](int shift) { return div255(channel(p, shift) * channel(tint, shift)) << shift; };
    return mul(kShiftR) | mul(kShiftG) | mul(kShiftB) | (p & kAlpha);
}

// Lays colour c (alpha byte ignored) onto d at alpha a in 1..255.
template <BlendMode kBlend>
void put(uint32_t& d, uint32_t c, uint32_t a) {
    if constexpr (kBlend == BlendMode::Normal) {
        d = a == 255 ? c | kAlpha : over(c | kAlpha, d, a);
    } else {
        d = addSaturated(d, (a == 255 ? c : scaled(c, a)) & ~kAlpha);
    }
}

// Where a texture is read: texture coordinates are 16.16 fixed point, clamped to the texels
// of the region so the filter never reaches outside it.
struct Sampler {
    const uint8_t* pixels = nullptr;
    ptrdiff_t pitch = 0;
    int width = 0;                    // the texture's texel columns
    const uint8_t* alphas = nullptr;  // Texture::alphas(), where the colour needs no filtering
    int xLast = 0, yLast = 0;         // the region's last texel column and row
    int64_t uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    double perDu = 0, perDv = 0;              // 1 / the steps along a row, 0 for no step
    const PaintedColumns* painted = nullptr;  // the texture's, by texel row
};

// Bilinear coordinates are relative to texel centres; nearest ones to texel corners.
template <bool kBilinear>
uint32_t sample(const Sampler& s, int64_t u, int64_t v) {
    u = std::clamp(u, s.uMin, s.uMax);
    v = std::clamp(v, s.vMin, s.vMax);
    const int x = int(u >> 16), y = int(v >> 16);
    const auto* row = reinterpret_cast<const uint32_t*>(s.pixels + y * s.pitch);
    if constexpr (!kBilinear) {
        return row[x];
    } else {
        const uint32_t fx = uint32_t(u >> 8) & 0xFF, fy = uint32_t(v >> 8) & 0xFF;
        const int dx = x < s.xLast ? 1 : 0;
        const auto* below =
            reinterpret_cast<const uint32_t*>(s.pixels + (y < s.yLast ? y + 1 : y) * s.pitch);
        return lerp(lerp(row[x], row[x + dx], fx), lerp(below[x], below[x + dx], fx), fy);
    }
}

struct Step {
    int64_t u, v, du, dv;
};

template <BlendMode kBlend, bool kTinted, bool kBilinear>
void texturedSpan(uint32_t* d, int n, const Sampler& s, Step t, uint32_t tint, uint32_t alpha) {
    for (int i = 0; i < n; ++i, t.u += t.du, t.v += t.dv) {
        uint32_t texel = sample<kBilinear>(s, t.u, t.v);
        uint32_t a = channel(texel, kShiftA);
        if (alpha != 255) a = div255(a * alpha);
        if (a == 0) continue;
        if constexpr (kTinted) texel = tinted(texel, tint);
        put<kBlend>(d[i], texel, a);
    }
}

using TexturedSpan = void (*)(uint32_t*, int, const Sampler&, Step, uint32_t, uint32_t);

#if defined(SOFT_CANVAS_SSE2)
// Two pixels at a time, each channel in a 16-bit lane: R, G, B, A of one pixel, then of the
// next. Needs a region at least two texels wide and high, so that the 2x2 block of texels
// under a pixel always lies inside it.

// The texels a pixel reads: the top-left one of its 2x2 block, and the weights (0..256) of the
// right column and the bottom row.
struct Tap {
    const uint8_t* texel;
    int fx, fy;
};

// A pixel near the region's edge: the coordinates are clamped, and at the right or bottom
// edge the block steps back one texel and puts the whole weight on its far side.
inline Tap clampedTap(const Sampler& s, int64_t u, int64_t v) {
    u = std::clamp(u, s.uMin, s.uMax);
    v = std::clamp(v, s.vMin, s.vMax);
    const int64_t x = std::min<int64_t>(u >> 16, s.xLast - 1);
    const int64_t y = std::min<int64_t>(v >> 16, s.yLast - 1);
    return {s.pixels + y * s.pitch + x * 4, int((u >> 8) - (x << 8)), int((v >> 8) - (y << 8))};
}

inline __m128i texelPair(const uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                             _mm_setzero_si128());
}

// Lanes 0-3 hold `a`, lanes 4-7 `b`.
inline __m128i halves(int a, int b) {
    const __m128i x = _mm_cvtsi32_si128(a | (b << 16));
    const __m128i pairs = _mm_unpacklo_epi16(x, x);
    return _mm_unpacklo_epi32(pairs, pairs);
}

// One pixel's block with its rows blended at weight `below` (in every lane): its left texel in
// lanes 0-3, its right one in lanes 4-7.
inline __m128i blendRows(const uint8_t* texel, ptrdiff_t pitch, __m128i below) {
    const __m128i above = _mm_sub_epi16(_mm_set1_epi16(256), below);
    const __m128i top = _mm_mullo_epi16(texelPair(texel), above);
    return _mm_srli_epi16(_mm_add_epi16(top, _mm_mullo_epi16(texelPair(texel + pitch), below)), 8);
}

// The left and right columns of two pixels' blocks blended at the weights of the right one
// (lanes 0-3 for the first pixel, 4-7 for the second): the two pixels' colours.
inline __m128i blendColumns(__m128i a, __m128i b, __m128i right) {
    const __m128i left = _mm_sub_epi16(_mm_set1_epi16(256), right);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi64(a, b), left),
                                        _mm_mullo_epi16(_mm_unpackhi_epi64(a, b), right)),
                          8);
}

inline __m128i filter(ptrdiff_t pitch, Tap a, Tap b) {
    const __m128i fy = _mm_unpacklo_epi16(_mm_cvtsi32_si128(a.fy | (b.fy << 16)),
                                          _mm_cvtsi32_si128(a.fy | (b.fy << 16)));
    return blendColumns(blendRows(a.texel, pitch, _mm_shuffle_epi32(fy, 0x00)),
                        blendRows(b.texel, pitch, _mm_shuffle_epi32(fy, 0x55)), halves(a.fx, b.fx));
}

// Rounds x / 255 in every lane, x at most 65280.
inline __m128i div255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

#if defined(SOFT_CANVAS_AVX2)
// Functions of the AVX2 paths, called only where the processor has it.
#define SOFT_CANVAS_WIDE __attribute__((target("avx2")))

SOFT_CANVAS_WIDE inline __m256i div255(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// The eight bytes of `row` from `first` on, then the eight from `second` on, widened to 16 bits.
SOFT_CANVAS_WIDE inline __m256i eightEach(const uint8_t* row, uint32_t first, uint32_t second) {
    auto eight = [](const uint8_t* p) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    };
    return _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(eight(row + first), eight(row + second)));
}

// `colour` laid over `beneath` at `at`, each 0..255 in 16-bit lanes.
SOFT_CANVAS_WIDE inline __m256i over(__m256i colour, __m256i at, __m256i beneath) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), at);
    return div255(
        _mm256_add_epi16(_mm256_mullo_epi16(colour, at), _mm256_mullo_epi16(beneath, keep)));
}

// `low` in the first 16 bytes, `high` in the others.
SOFT_CANVAS_WIDE inline __m256i joined(__m128i low, __m128i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// For n pixels whose texel coordinate runs from u by du, clamped to the sampler's, eight at a
// time: `pairs`, twice each pixel's left texel column counted from `lowest`, and `lerps`, the
// left and right columns' weights. Up to seven entries past n are written too. False, with
// nothing written, where a coordinate of the steps would not fit in 32 bits.
SOFT_CANVAS_WIDE inline bool columnsInEights(int64_t u, int64_t du, const Sampler& s,
                                             int64_t lowest, int n, uint32_t* pairs,
                                             uint32_t* lerps) {
    const int64_t uEnd = u + int64_t((n + 7) & ~7) * du, limit = int64_t(1) << 29;
    if (std::min(u, uEnd) < -limit || std::max(u, uEnd) > limit || s.uMax > limit) return false;
    __m256i at = _mm256_add_epi32(
        _mm256_set1_epi32(int(u)),
        _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(int(du))));
    const __m256i step = _mm256_set1_epi32(int(8 * du));
    const __m256i uMin = _mm256_set1_epi32(int(s.uMin)), uMax = _mm256_set1_epi32(int(s.uMax));
    const __m256i xLast = _mm256_set1_epi32(s.xLast - 1), first = _mm256_set1_epi32(int(lowest));
    for (int i = 0; i < n; i += 8, at = _mm256_add_epi32(at, step)) {
        const __m256i clamped = _mm256_min_epi32(_mm256_max_epi32(at, uMin), uMax);
        const __m256i x = _mm256_min_epi32(_mm256_srai_epi32(clamped, 16), xLast);
        const __m256i right =
            _mm256_sub_epi32(_mm256_srai_epi32(clamped, 8), _mm256_slli_epi32(x, 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs + i),
                            _mm256_slli_epi32(_mm256_sub_epi32(x, first), 1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lerps + i),
                            _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), right),
                                            _mm256_slli_epi32(right, 16)));
    }
    return true;
}
#endif

// `shade` multiplies the texels: the tint in the colour lanes, the quad's alpha in the alpha
// lane.
template <BlendMode kBlend, bool kShaded>
inline __m128i blend(__m128i src, __m128i dst, __m128i shade) {
    if constexpr (kShaded) src = div255(_mm_mullo_epi16(src, shade));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    if constexpr (kBlend == BlendMode::Normal) {
        // A source alpha lane of 255 makes the alpha come out as a + dstA * (1 - a).
        const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return div255(_mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(src, opaque), a),
                                    _mm_mullo_epi16(dst, keep)));
    } else {
        // Packing back to bytes saturates the sum; the destination keeps its alpha.
        const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        return _mm_add_epi16(dst, div255(_mm_mullo_epi16(_mm_and_si128(src, colour), a)));
    }
}

// Narrows [first, end) towards the steps i at which lo <= f + i * df <= hi; perDf is 1 / df.
// Rounding may leave a step too many at either end; the caller checks the ends.
inline void keepWithin(int64_t f, int64_t df, double perDf, int64_t lo, int64_t hi, double& first,
                       double& end) {
    if (df == 0) {
        if (f < lo || f > hi) end = first;
        return;
    }
    double from = double(lo - f) * perDf, to = double(hi - f) * perDf;
    if (df < 0) std::swap(from, to);
    first = std::max(first, from);
    end = std::min(end, to + 1);
}

// Lays filtered colours onto the target, two pixels or one.
template <BlendMode kBlend, bool kShaded>
struct Painter {
    __m128i shade;
    Painter(uint32_t tint, uint32_t alpha)
        : shade(_mm_unpacklo_epi8(_mm_set1_epi32(int((tint & ~kAlpha) | (alpha << kShiftA))),
                                  _mm_setzero_si128())) {}
    void two(uint32_t* out, __m128i src) const {
        auto* p = reinterpret_cast<__m128i*>(out);
        if constexpr (kBlend == BlendMode::Normal && !kShaded) {
            // Both pixels opaque (the inside of most parts): they replace what lies beneath.
            const int full = _mm_movemask_epi8(_mm_cmpeq_epi16(src, _mm_set1_epi16(255)));
            if ((full & 0xC0C0) == 0xC0C0) {
                _mm_storel_epi64(p, _mm_packus_epi16(src, src));
                return;
            }
        }
        // Both pixels clear (a soft dot's corners, a part's outside): blending at alpha 0 gives
        // back what lies beneath, so it is neither read nor written.
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi16(src, _mm_setzero_si128()));
        if ((clear & 0xC0C0) == 0xC0C0) return;
        const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(p), _mm_setzero_si128());
        _mm_storel_epi64(p, _mm_packus_epi16(blend<kBlend, kShaded>(src, dst, shade), dst));
    }
    void one(uint32_t* out, __m128i src) const {
        const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(*out)), _mm_setzero_si128());
        *out = uint32_t(
            _mm_cvtsi128_si32(_mm_packus_epi16(blend<kBlend, kShaded>(src, dst, shade), dst)));
    }
};

template <BlendMode kBlend, bool kShaded>
void bilinearSpan(uint32_t* d, int n, const Sampler& s, Step t, uint32_t tint, uint32_t alpha) {
    const Painter<kBlend, kShaded> paint(tint, alpha);
    // Pixels near the region's edge, two at a time where they can.
    auto clamped = [&](int from, int to) {
        auto tapAt = [&](int i) { return clampedTap(s, t.u + i * t.du, t.v + i * t.dv); };
        int i = from;
        for (; i + 2 <= to; i += 2) paint.two(d + i, filter(s.pitch, tapAt(i), tapAt(i + 1)));
        if (i < to) paint.one(d + i, filter(s.pitch, tapAt(i), tapAt(i)));
    };

    // The pixels whose blocks lie inside the region without clamping, so the loop over them
    // reads their texels directly.
    const int64_t uLast = (int64_t(s.xLast) << 16) - 1, vLast = (int64_t(s.yLast) << 16) - 1;
    double from = 0, to = n;
    keepWithin(t.u, t.du, s.perDu, s.uMin, uLast, from, to);
    keepWithin(t.v, t.dv, s.perDv, s.vMin, vLast, from, to);
    int inner = n, innerEnd = n;
    if (from < to) {
        // The steps from ceil(from) up to, not including, ceil(to).
        inner = int(from), innerEnd = int(to);
        inner += inner < from;
        innerEnd += innerEnd < to;
        auto unclamped = [&](int i) {
            const int64_t u = t.u + i * t.du, v = t.v + i * t.dv;
            return u >= s.uMin && u <= uLast && v >= s.vMin && v <= vLast;
        };
        while (inner < innerEnd && !unclamped(inner)) ++inner;
        while (innerEnd > inner && !unclamped(innerEnd - 1)) --innerEnd;
        if (inner == innerEnd) inner = innerEnd = n;
    }
    clamped(0, inner);

    // Inside, coordinates are below 2^31, and the weights come from both pixels' coordinates
    // held in one register as 32-bit lanes: v, u of the first pixel, then of the second. The
    // steps may wrap there harmlessly: every coordinate the loop uses is in range. The texel
    // addresses come from the same coordinates kept in general registers, which is much
    // faster than moving them out of the vector register.
    const uint8_t* const texels = s.pixels;  // held here: the stores to d might alias s
    const ptrdiff_t pitch = s.pitch;
    const int64_t du = t.du, dv = t.dv;
    int64_t ua = t.u + inner * du, va = t.v + inner * dv, ub = ua + du, vb = va + dv;
    __m128i uv = _mm_set_epi32(int(ub), int(vb), int(ua), int(va));
    const __m128i step = _mm_set_epi32(int(uint32_t(2 * du)), int(uint32_t(2 * dv)),
                                       int(uint32_t(2 * du)), int(uint32_t(2 * dv)));
    const __m128i fraction = _mm_set1_epi32(0xFF);
    int i = inner;
    for (; i + 2 <= innerEnd; i += 2, uv = _mm_add_epi32(uv, step)) {
        const uint8_t* const a = texels + (va >> 16) * pitch + (ua >> 16) * 4;
        const uint8_t* const b = texels + (vb >> 16) * pitch + (ub >> 16) * 4;
        ua += 2 * du, va += 2 * dv, ub += 2 * du, vb += 2 * dv;
        // The weights: fy, fx of the first pixel, then of the second, each in a pair of lanes.
        const __m128i f =
            _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(uv, 8), fraction), _mm_setzero_si128());
        const __m128i pairs = _mm_unpacklo_epi16(f, f);
        paint.two(d + i, blendColumns(blendRows(a, pitch, _mm_shuffle_epi32(pairs, 0x00)),
                                      blendRows(b, pitch, _mm_shuffle_epi32(pairs, 0xAA)),
                                      _mm_shuffle_epi32(pairs, 0xF5)));
    }
    clamped(i, n);
}

// An unturned quad, its edges along the pixel rows and columns: every row reads the same
// texel columns at the same weights, so they are worked out once per quad.
struct Upright {
    int x0, x1, y0, y1;  // the pixels covered
    int64_t u, du;       // at the centre of column x0, and per column
    double v, dv;        // at the centre of row y0, and per row
};

// One row of an upright quad: where its pixels lie, the texel rows it reads (`row` and the one
// below, at weight `below`), and its pixels i..end, those that reach painted texels.
struct UprightRow {
    uint32_t* d;
    int64_t row;
    int below, i, end;
};

// Works out an upright quad's rows, from the per-column counts drawUpright makes.
class UprightRows {
  public:
    // Rows of at most this many pixels (four of the widest steps) are drawn whole.
    static constexpr int kShortRow = 32;

    // `leftOf[k]` counts the quad's n pixels whose block starts left of texel column
    // lowest + k, for k in 0..counted; rows of kShortRow pixels or fewer do not read it.
    UprightRows(uint8_t* target, ptrdiff_t targetPitch, const Sampler& s, const Upright& q,
                const uint32_t* leftOf, int64_t lowest, int64_t counted)
        : target_(target + q.x0 * 4),
          targetPitch_(targetPitch),
          painted_(s.painted),
          leftOf_(leftOf),
          lowest_(lowest),
          counted_(counted),
          vMin_(s.vMin),
          vMax_(s.vMax),
          v_(q.v),
          dv_(q.dv),
          rowLast_(s.yLast - 1),
          y0_(q.y0),
          n_(q.x1 - q.x0),
          rightward_(q.du >= 0),
          shortRows_(n_ <= kShortRow) {
        // Where the first and last rows' coordinates lie in 0..kFarTexels, every row's do (they
        // grow or shrink steadily), and rounding them needs no checks.
        auto near = [&](int y) {
            const double v = v_ + (y - y0_) * dv_;
            return v >= 0 && v <= kFarTexels;
        };
        unchecked_ = near(q.y0) && near(q.y1 - 1);
    }

    bool shortRows() const { return shortRows_; }

    // Row y's work; false where none of its pixels reach painted texels.
    bool at(int y, UprightRow& out) const {
        return shortRows_ ? rowAt<true>(y, out) : rowAt<false>(y, out);
    }
    // As at, for rows short (kShort) or not as shortRows() says. Inlined where the rows are
    // drawn, so what it reads stays in registers from row to row.
    template <bool kShort>
    [[gnu::always_inline]] bool rowAt(int y, UprightRow& out) const {
        const double vy = v_ + (y - y0_) * dv_;
        // toFixed's sum, which for a coordinate of 0 or more rounds down as the conversion does.
        const int64_t fixed = unchecked_ ? int64_t(vy * 65536.0 + 0.5) : toFixed(vy, kFarTexels);
        const int64_t v = std::clamp(fixed, vMin_, vMax_);
        const int64_t row = std::min<int64_t>(v >> 16, rowLast_);
        // A pixel whose block holds only clear texels comes out clear, which changes nothing
        // beneath: the row is drawn from its first pixel to its last that reach painted ones,
        // those whose block's columns x, x + 1 meet first..last.
        const PaintedColumns top = painted_[row], bottom = painted_[row + 1];
        const int first = std::min(top.first, bottom.first);
        const int last = std::max(top.last, bottom.last);
        if constexpr (kShort) {
            // Narrowing a short row costs more than drawing its clear pixels, which come out as
            // they were; only rows of clear texels are passed over.
            if (first > last) return false;
            out.i = 0, out.end = n_;
        } else {
            const int before = countBelow(first - 1), upTo = countBelow(last + 1);
            out.i = rightward_ ? before : n_ - upTo;
            out.end = rightward_ ? upTo : n_ - before;
            if (out.i >= out.end) return false;
        }
        out.row = row;
        out.below = int((v >> 8) - (row << 8));
        out.d = reinterpret_cast<uint32_t*>(target_ + y * targetPitch_);
        return true;
    }

  private:
    // Texel coordinates farther than this are held to it: no texture is so large.
    static constexpr double kFarTexels = double(int64_t(1) << 40);

    int countBelow(int64_t column) const {
        return int(leftOf_[std::clamp<int64_t>(column - lowest_, 0, counted_)]);
    }

    uint8_t* target_;  // from the quad's first column
    ptrdiff_t targetPitch_;
    const PaintedColumns* painted_;
    const uint32_t* leftOf_;
    int64_t lowest_, counted_, vMin_, vMax_;
    double v_, dv_;
    int64_t rowLast_;
    int y0_, n_;
    bool rightward_;
    bool unchecked_;  // every row's coordinate lies in 0..kFarTexels
    bool shortRows_;
};

// The rows of an upright quad whose colour needs no filtering: its texture has one colour (a
// soft dot), or the tint makes every colour black (a shadow). The filter works on the alphas
// alone, four pixels at a time, and the colour is laid on at the alpha it gives: the sums of
// filtering all four channels, which leaves one colour as it is.
template <BlendMode kBlend, bool kShaded>
class OneColourRows {
  public:
    // `colour` (alpha byte zero) is the texels' colour, s.alphas are Texture::alphas(). The
    // quad's n pixels a row read texel columns from `lowest` on, `counted` of them; where
    // `leftOf` is given, the pixels are counted into it as drawUpright does. `room` holds
    // roomNeeded() entries.
    OneColourRows(uint32_t colour, const Sampler& s, const Upright& q, int n, int64_t lowest,
                  int counted, uint32_t* leftOf, uint32_t* room, uint32_t tint, uint32_t alpha)
        : alphas_(s.alphas + lowest),
          width_(s.width),
          counted_(counted),
          pairs_(room),
          lerps_(room + n + kPadding),
          blended_(reinterpret_cast<uint8_t*>(room + 2 * n + 2 * kPadding)),
          alpha_(_mm_set1_epi16(short(alpha))) {
#if defined(SOFT_CANVAS_AVX2)
        const bool inEights =
            !leftOf && wideVectors() && columnsInEights(q.u, q.du, s, lowest, n, pairs_, lerps_);
#else
        const bool inEights = false;
#endif
        int64_t u = q.u;
        for (int i = 0; i < n && !inEights; ++i, u += q.du) {
            const int64_t at = std::clamp(u, s.uMin, s.uMax);
            const int64_t x = std::min<int64_t>(at >> 16, s.xLast - 1);
            const auto right = uint32_t((at >> 8) - (x << 8));
            pairs_[i] = uint32_t(x - lowest) * 2;
            lerps_[i] = (256 - right) | (right << 16);
            if (leftOf) ++leftOf[x - lowest + 1];
        }
        // A last group of fewer pixels than a step draws reads these, and lays them nowhere.
        std::fill(pairs_ + n, pairs_ + n + kPadding, pairs_[n - 1]);
        std::fill(lerps_ + n, lerps_ + n + kPadding, 0u);
        const uint32_t c = tinted(colour, tint) & ~kAlpha;
        const uint32_t laid = kBlend == BlendMode::Add ? c : c | kAlpha;
        colour_ = _mm_unpacklo_epi8(_mm_set1_epi32(int(laid)), _mm_setzero_si128());
        // Each channel full or empty (white smoke, black soot): a * 255 / 255 rounds back to a,
        // so the alpha itself is added in the full channels.
        auto fullOrEmpty = [](uint32_t v) { return v == 0 || v == 0xFF; };
        fullChannels_ = fullOrEmpty(channel(c, kShiftR)) && fullOrEmpty(channel(c, kShiftG)) &&
                        fullOrEmpty(channel(c, kShiftB));
        channelMask_ = _mm_set1_epi32(int(c));
#if defined(SOFT_CANVAS_AVX2)
        groups_ = reinterpret_cast<Group*>(blended_ + blendedBytes(counted));
        groupColumns_ = reinterpret_cast<uint32_t*>(groups_ + n / 4 + 2);
        wide_ = wideVectors() && gatherInGroups(n, c);
#endif
    }
    static size_t roomNeeded(int n, int64_t counted) {
        const size_t groups = size_t(n) / 4 + 2;
        return size_t(n) * 2 + 2 * kPadding + blendedBytes(counted) / 4 +
               groups * (sizeof(Group) + 4) / 4;  // a gather and a first column a group
    }

    // The quad's rows y0..y1, n pixels each.
    void drawRows(const UprightRows& rows, int y0, int y1, int n) const {
#if defined(SOFT_CANVAS_AVX2)
        if (wide_) {
            drawRowsWide(rows, y0, y1, n);
            return;
        }
#endif
        for (int y = y0; y < y1; ++y) {
            UprightRow at;
            if (rows.at(y, at)) drawRow(at.d, at.i, at.end, n, at.row, at.below);
        }
    }

  private:
    // Pixels i..end of the row's n reading texel rows `row` and `row + 1` at weight `below`.
    void drawRow(uint32_t* d, int i, int end, int n, int64_t row, int below) const {
        const uint8_t* const top = alphas_ + row * width_;
        const __m128i lower = _mm_set1_epi16(short(below));
        const __m128i above = _mm_sub_epi16(_mm_set1_epi16(256), lower);
        for (int c = 0; c < counted_; c += 8) {
            const __m128i t = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c)), _mm_setzero_si128());
            const __m128i b = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + width_ + c)),
                _mm_setzero_si128());
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(blended_ + c * 2),
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, above), _mm_mullo_epi16(b, lower)),
                               8));
        }
        // The row's other pixels read clear texels alone and come out as they were: the
        // pixels drawn are widened over them to whole groups of four where the row has room.
        const int groups = (end - i + 3) / 4 * 4;
        end = std::min(n, i + groups);
        i = std::max(0, end - groups);
        if (kBlend == BlendMode::Add && fullChannels_)
            inFours(d, i, end, [&](uint32_t* out, int k) { four<true>(out, k); });
        else
            inFours(d, i, end, [&](uint32_t* out, int k) { four<false>(out, k); });
    }

    // Entries past a row's pixels in pairs_ and lerps_, for the last step's reads.
    static constexpr int kPadding = 8;
    // blended_'s bytes: a step of the row's blend writes 16 columns, 2 bytes each; what follows
    // begins on 16 bytes.
    static size_t blendedBytes(int64_t counted) {
        return (size_t(counted + 16) * 2 + 15) & ~size_t(15);
    }

    // Four pixels whose blocks' columns lie within eight texel columns: one byte shuffle gathers
    // each pixel's left and right alphas from those eight, blended between the two texel rows.
    struct Group {
        uint8_t gather[16];
    };

#if defined(SOFT_CANVAS_AVX2)
    // Sets up a Group for every four pixels of the row (and one more, read by the last step);
    // false where the pixels read too many columns for it (a texture drawn at under half its
    // size). `c` is the laid colour, its alpha byte zero.
    bool gatherInGroups(int n, uint32_t c) {
        const int groups = (n + 3) / 4 + 1;
        for (int g = 0; g < groups; ++g) {
            // The columns run one way along the row: a group's ends read its lowest and highest.
            const uint32_t* const at = pairs_ + std::min(4 * g, n);
            const uint32_t first = std::min(at[0], at[3]);
            if (std::max(at[0], at[3]) - first > 12) return false;
            groupColumns_[g] = first / 2;
            // Each pixel's four bytes from its left column on, first byte lowest: its offset in
            // every byte, plus 0, 1, 2, 3.
            const __m128i offset = _mm_sub_epi32(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi32(int(first)));
            const __m128i twice = _mm_or_si128(offset, _mm_slli_epi32(offset, 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(groups_[g].gather),
                             _mm_add_epi32(_mm_or_si128(twice, _mm_slli_epi32(twice, 16)),
                                           _mm_set1_epi32(0x03020100)));
        }
        // Each pixel's alpha (the low byte of its 32 bits) into every channel of its four bytes,
        // or into the full channels alone (bytes of `c` 0xFF), the others cleared.
        const uint32_t empty = ~c & 0x80808080u;
        auto spread = [&](uint32_t keep) {
            auto pixel = [&](uint32_t p) {
                return int(((p * 4) * 0x01010101u & keep) | (empty & ~keep));
            };
            return _mm_set_epi32(pixel(3), pixel(2), pixel(1), pixel(0));
        };
        spreadAll_ = spread(~0u);
        spreadFull_ = spread(c);
        return true;
    }

    // As drawRows, eight pixels a step, every row in one loop: what the steps read stays in
    // registers from row to row.
    SOFT_CANVAS_WIDE void drawRowsWide(const UprightRows& rows, int y0, int y1, int n) const {
        // Each kind of row and blend its own loop, with nothing left to choose at each step.
        const bool full = kBlend == BlendMode::Add && fullChannels_;
        if (rows.shortRows())
            full ? drawRowsWideAs<true, true>(rows, y0, y1, n)
                 : drawRowsWideAs<true, false>(rows, y0, y1, n);
        else
            full ? drawRowsWideAs<false, true>(rows, y0, y1, n)
                 : drawRowsWideAs<false, false>(rows, y0, y1, n);
    }

    // `kShort`: rows.shortRows(); `kFull`: an Add of full or empty channels.
    template <bool kShort, bool kFull>
    SOFT_CANVAS_WIDE void drawRowsWideAs(const UprightRows& quadRows, int y0, int y1, int n) const {
        const UprightRows rows = quadRows;  // a copy the stores to the target cannot reach
        const WideStep step{groups_,
                            groupColumns_,
                            lerps_,
                            alphas_,
                            width_,
                            _mm256_broadcastsi128_si256(alpha_),
                            _mm256_broadcastsi128_si256(colour_),
                            joined(spreadAll_, spreadAll_),
                            joined(spreadFull_, spreadFull_)};
        // Steps from group g on lie within the row's n pixels while g is below fullEnd.
        const int fullEnd = n / 4 - 1;
        for (int y = y0; y < y1; ++y) {
            UprightRow at;
            if (!rows.rowAt<kShort>(y, at)) continue;
            const uint8_t* const top = step.alphas + at.row * step.width;
            const __m256i lower = _mm256_set1_epi16(short(at.below));
            const __m256i above = _mm256_sub_epi16(_mm256_set1_epi16(256), lower);
            // The groups of four the row's pixels lie in; a step past the row's last pixel goes
            // through a copy, so nothing beyond it is written.
            const int groupsEnd = (at.end + 3) / 4;
            int g = at.i / 4;
            for (; g < std::min(groupsEnd, fullEnd); g += 2)
                step.template eight<kFull>(at.d + 4 * g, g, top, above, lower);
            if (g < groupsEnd) {
                uint32_t* const out = at.d + 4 * g;
                const auto left = size_t(n - 4 * g) * 4;
                uint32_t last[8];
                std::memcpy(last, out, left);
                step.template eight<kFull>(last, g, top, above, lower);
                std::memcpy(out, last, left);
            }
        }
    }

    // What the steps read, held apart from the object: the stores to the target might alias
    // its members, which would then be read again at every step.
    struct WideStep {
        const Group* groups;
        const uint32_t* columns;
        const uint32_t* lerps;
        const uint8_t* alphas;
        ptrdiff_t width;
        __m256i alpha, colour, spreadAll, spreadFull;

        // Pixels 4g..4g + 7, laid on out[0..7], reading the alphas of texel rows `top` and the
        // one below at weights `above` and `lower`; `kFull` as drawRowsWideAs.
        template <bool kFull>
        SOFT_CANVAS_WIDE void eight(uint32_t* out, int g, const uint8_t* top, __m256i above,
                                    __m256i lower) const {
            const __m256i blocks = _mm256_srli_epi16(
                _mm256_add_epi16(
                    _mm256_mullo_epi16(eightEach(top, columns[g], columns[g + 1]), above),
                    _mm256_mullo_epi16(eightEach(top + width, columns[g], columns[g + 1]), lower)),
                8);
            const __m256i sides = _mm256_shuffle_epi8(
                blocks, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(groups + g)));
            const __m256i weights =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lerps + 4 * g));
            // Each pixel's alpha in the low 16 bits of its 32; the high ones stay zero.
            __m256i a = _mm256_srli_epi32(_mm256_madd_epi16(sides, weights), 8);
            if constexpr (kShaded) a = div255(_mm256_mullo_epi16(a, alpha));
            auto* p = reinterpret_cast<__m256i*>(out);
            const __m256i dst = _mm256_loadu_si256(p);
            if constexpr (kFull) {
                _mm256_storeu_si256(p, _mm256_adds_epu8(dst, _mm256_shuffle_epi8(a, spreadFull)));
                return;
            }
            const __m256i spread = _mm256_shuffle_epi8(a, spreadAll);
            const __m256i zero = _mm256_setzero_si256();
            const __m256i first = _mm256_unpacklo_epi8(spread, zero);   // pixels 0, 1 of each half
            const __m256i second = _mm256_unpackhi_epi8(spread, zero);  // pixels 2, 3
            if constexpr (kBlend == BlendMode::Add) {
                const __m256i add = _mm256_packus_epi16(div255(_mm256_mullo_epi16(colour, first)),
                                                        div255(_mm256_mullo_epi16(colour, second)));
                _mm256_storeu_si256(p, _mm256_adds_epu8(dst, add));
            } else {
                _mm256_storeu_si256(
                    p, _mm256_packus_epi16(over(colour, first, _mm256_unpacklo_epi8(dst, zero)),
                                           over(colour, second, _mm256_unpackhi_epi8(dst, zero))));
            }
        }
    };

    Group* groups_ = nullptr;
    uint32_t* groupColumns_ = nullptr;  // each group's first column, from alphas_
    bool wide_ = false;
    __m128i spreadAll_, spreadFull_;
#endif

    // Lays pixels i..end on d, four at a time.
    template <class Four>
    static void inFours(uint32_t* d, int i, int end, Four&& four) {
        for (; i + 4 <= end; i += 4) four(d + i, i);
        if (i < end) {
            uint32_t last[4];
            std::memcpy(last, d + i, size_t(end - i) * 4);
            four(last, i);
            std::memcpy(d + i, last, size_t(end - i) * 4);
        }
    }

    // Pixels k..k + 3, laid on out[0..3]; `kFullChannels` as fullChannels_.
    template <bool kFullChannels>
    void four(uint32_t* out, int k) const {
        auto pair = [&](int j) {
            int both;  // a pixel's left and right blended alphas
            std::memcpy(&both, blended_ + pairs_[j], 4);
            return _mm_cvtsi32_si128(both);
        };
        const __m128i sides = _mm_unpacklo_epi64(_mm_unpacklo_epi32(pair(k), pair(k + 1)),
                                                 _mm_unpacklo_epi32(pair(k + 2), pair(k + 3)));
        const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lerps_ + k));
        const __m128i filtered = _mm_srli_epi32(_mm_madd_epi16(sides, weights), 8);
        __m128i a = _mm_packs_epi32(filtered, filtered);  // the four alphas, twice
        if constexpr (kShaded) a = div255(_mm_mullo_epi16(a, alpha_));
        const __m128i pairs = _mm_unpacklo_epi16(a, a);
        const __m128i first = _mm_unpacklo_epi32(pairs, pairs);  // pixel 0's in lanes 0-3
        const __m128i second = _mm_unpackhi_epi32(pairs, pairs);
        auto* p = reinterpret_cast<__m128i*>(out);
        const __m128i dst = _mm_loadu_si128(p);
        if constexpr (kBlend == BlendMode::Add) {
            if constexpr (kFullChannels) {
                // Every byte of a pixel its alpha, then kept in the full channels alone.
                const __m128i bytes = _mm_packus_epi16(pairs, pairs);
                const __m128i add = _mm_and_si128(_mm_unpacklo_epi8(bytes, bytes), channelMask_);
                _mm_storeu_si128(p, _mm_adds_epu8(dst, add));
                return;
            }
            const __m128i add = _mm_packus_epi16(div255(_mm_mullo_epi16(colour_, first)),
                                                 div255(_mm_mullo_epi16(colour_, second)));
            _mm_storeu_si128(p, _mm_adds_epu8(dst, add));
        } else {
            auto over = [&](__m128i at, __m128i beneath) {
                const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), at);
                return div255(
                    _mm_add_epi16(_mm_mullo_epi16(colour_, at), _mm_mullo_epi16(beneath, keep)));
            };
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(p, _mm_packus_epi16(over(first, _mm_unpacklo_epi8(dst, zero)),
                                                 over(second, _mm_unpackhi_epi8(dst, zero))));
        }
    }

    const uint8_t* alphas_;  // from the quad's first texel column
    ptrdiff_t width_;
    int counted_;
    uint32_t* pairs_;   // per pixel, the byte offset of its left column in blended_
    uint32_t* lerps_;   // per pixel, its left and right columns' weights
    uint8_t* blended_;  // a row's alphas blended between its two texel rows, 16 bits each
    __m128i alpha_, colour_;
    bool fullChannels_ = false;  // Add only: every colour channel 0 or 255
    __m128i channelMask_;        // the colour's bytes: 0xFF in its full channels
};

// `work` holds the per-column work, grown as it needs.
template <BlendMode kBlend, bool kShaded>
void drawUpright(uint8_t* target, ptrdiff_t targetPitch, const Sampler& s, const Upright& q,
                 std::optional<uint32_t> oneColour, std::vector<uint32_t>& work, uint32_t tint,
                 uint32_t alpha) {
    const int n = q.x1 - q.x0;
    // Per pixel an offset and a weight; then `blended`, two entries a texel column read and
    // four more, and `leftOf`, one a column and one more. Fewer than xLast + 2 columns are read.
    // Then, where the colour needs no filtering, what OneColourRows needs.
    const size_t ownNeeds = size_t(n) * 2 + size_t(s.xLast + 2) * 3 + 8;
    const size_t needed =
        ownNeeds + (oneColour ? OneColourRows<kBlend, kShaded>::roomNeeded(n, s.xLast + 2) : 0);
    if (work.size() < needed) work.resize(needed);
    uint32_t* const columns = work.data();
    uint32_t* const offsets = columns;      // byte offset of each column's block in a row
    uint32_t* const weights = columns + n;  // its right column's weight, in both halves
    auto columnAt = [&](int i) {
        return std::min<int64_t>(std::clamp(q.u + i * q.du, s.uMin, s.uMax) >> 16, s.xLast - 1);
    };
    // The columns run one way along the row: its ends read the lowest and the highest.
    const int64_t lowest = std::min(columnAt(0), columnAt(n - 1));
    const int64_t highest = std::max(columnAt(0), columnAt(n - 1)) + 1;
    // leftOf[k] counts the pixels whose block starts left of texel column lowest + k. The columns
    // run one way along the row, so the pixels reaching painted texels of a row lie together,
    // and their first and last come from two counts.
    // Short rows are drawn whole (UprightRows) and need no counts.
    const int64_t counted = highest - lowest + 1;
    const bool narrowed = n > UprightRows::kShortRow;
    uint32_t* const leftOf = columns + 2 * n + 2 * counted + 4;
    if (narrowed) std::fill(leftOf, leftOf + counted + 1, 0u);
    std::optional<OneColourRows<kBlend, kShaded>> alphasOnly;
    if (oneColour) {
        alphasOnly.emplace(*oneColour, s, q, n, lowest, int(counted), narrowed ? leftOf : nullptr,
                           columns + ownNeeds, tint, alpha);
    } else {
        int64_t u = q.u;
        for (int i = 0; i < n; ++i, u += q.du) {
            const int64_t at = std::clamp(u, s.uMin, s.uMax);
            const int64_t x = std::min<int64_t>(at >> 16, s.xLast - 1);
            offsets[i] = uint32_t(x * 4);
            weights[i] = uint32_t((at >> 8) - (x << 8)) * 0x00010001u;
            if (narrowed) ++leftOf[x - lowest + 1];
        }
    }
    // Where a row's pixels read no more texel columns than there are pixels (the texture drawn
    // at its size or smaller than twice it), each column is blended between the two texel rows
    // once, into `blended`, and the pixels read the blend: the same sums as blending each
    // pixel's block, in fewer steps.
    const int64_t span = counted;
    const bool blendOnce = !alphasOnly && span <= n + 2;
    __m128i* const blended = reinterpret_cast<__m128i*>(columns + 2 * n);  // 8 bytes a column
    if (blendOnce) {
        const auto first = uint32_t(lowest * 4);
        for (int i = 0; i < n; ++i) offsets[i] = (offsets[i] - first) * 2;
    }
    if (narrowed)
        for (int64_t k = 1; k <= counted; ++k) leftOf[k] += leftOf[k - 1];
    const UprightRows rows(target, targetPitch, s, q, leftOf, lowest, counted);
    if (alphasOnly) {
        alphasOnly->drawRows(rows, q.y0, q.y1, n);
        return;
    }
    const Painter<kBlend, kShaded> paint(tint, alpha);
    const ptrdiff_t pitch = s.pitch;  // held here: the stores to the target might alias s
    for (int y = q.y0; y < q.y1; ++y) {
        UprightRow at;
        if (!rows.at(y, at)) continue;
        uint32_t* const d = at.d;
        int i = at.i;
        const int end = at.end;
        const int64_t row = at.row;
        const int belowWeight = at.below;
        const uint8_t* const texels = s.pixels + row * s.pitch;
        const __m128i below = _mm_set1_epi16(short(belowWeight));
        if (blendOnce) {
            auto* out = reinterpret_cast<uint8_t*>(blended);
            const uint8_t* in = texels + lowest * 4;
            int64_t c = 0;
            for (; c + 2 <= span; c += 2)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c * 8),
                                 blendRows(in + c * 4, pitch, below));
            if (c < span)  // the last column alone: the pair ending at it
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (span - 2) * 8),
                                 blendRows(in + (span - 2) * 4, pitch, below));
            auto block = [&](int k) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + offsets[k]));
            };
            for (; i + 2 <= end; i += 2) {
                const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + i));
                paint.two(d + i, blendColumns(block(i), block(i + 1), _mm_unpacklo_epi32(w, w)));
            }
            if (i < end) {
                const __m128i a = block(i);
                paint.one(d + i, blendColumns(a, a, _mm_set1_epi16(short(weights[i]))));
            }
            continue;
        }
        for (; i + 2 <= end; i += 2) {
            const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + i));
            paint.two(d + i, blendColumns(blendRows(texels + offsets[i], pitch, below),
                                          blendRows(texels + offsets[i + 1], pitch, below),
                                          _mm_unpacklo_epi32(w, w)));
        }
        if (i < end) {
            const __m128i a = blendRows(texels + offsets[i], pitch, below);
            paint.one(d + i, blendColumns(a, a, _mm_set1_epi16(short(weights[i]))));
        }
    }
}
#endif

#if defined(SOFT_CANVAS_SSE2)
// Texels copied one to a pixel along a texel row (an unscaled image on whole pixels): they lie
// side by side, two pixels are read at once, and laid on as the bilinear ones are, with the
// same sums as the plain loop. A row reaching outside the region is left to the plain loop,
// which clamps.
template <BlendMode kBlend, bool kShaded, bool kTinted>
void copiedSpan(uint32_t* d, int n, const Sampler& s, Step t, uint32_t tint, uint32_t alpha) {
    const int64_t uEnd = t.u + int64_t(n - 1) * t.du;
    if (t.u < s.uMin || uEnd > s.uMax || t.v < s.vMin || t.v > s.vMax) {
        texturedSpan<kBlend, kTinted, false>(d, n, s, t, tint, alpha);
        return;
    }
    const auto* texels = s.pixels + (t.v >> 16) * s.pitch + (t.u >> 16) * 4;
    const Painter<kBlend, kShaded> paint(tint, alpha);
    int i = 0;
    for (; i + 2 <= n; i += 2)
        paint.two(d + i, _mm_unpacklo_epi8(
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + 4 * i)),
                             _mm_setzero_si128()));
    if (i < n) {
        uint32_t texel;
        std::memcpy(&texel, texels + 4 * i, 4);
        paint.one(d + i, _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(texel)), _mm_setzero_si128()));
    }
}
#endif

// `wide`: the region is at least two texels wide and high; `forward`: the texels a row reads
// run one to a pixel, left to right.
template <BlendMode kBlend>
TexturedSpan pickSpan(bool tint, bool bilinear, [[maybe_unused]] bool wide,
                      [[maybe_unused]] bool shaded, [[maybe_unused]] bool forward) {
#if defined(SOFT_CANVAS_SSE2)
    if (bilinear && wide) return shaded ? bilinearSpan<kBlend, true> : bilinearSpan<kBlend, false>;
    if (!bilinear && forward) {
        if (tint) return copiedSpan<kBlend, true, true>;
        return shaded ? copiedSpan<kBlend, true, false> : copiedSpan<kBlend, false, false>;
    }
#endif
    if (tint)
        return bilinear ? texturedSpan<kBlend, true, true> : texturedSpan<kBlend, true, false>;
    return bilinear ? texturedSpan<kBlend, false, true> : texturedSpan<kBlend, false, false>;
}

#if defined(SOFT_CANVAS_AVX2)
SOFT_CANVAS_WIDE void fillSpanWide(uint32_t* d, int n, uint32_t p) {
    const __m256i eight = _mm256_set1_epi32(int(p));
    int i = 0;
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), eight);
    if (i == n) return;
    if (n >= 8) {
        // The last pixels in one store reaching back over some already filled.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8), eight);
        return;
    }
    if (i + 4 <= n)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm256_castsi256_si128(eight)), i += 4;
    for (; i < n; ++i) d[i] = p;
}
#endif

void fillSpan(uint32_t* d, int n, uint32_t p) {
#if defined(SOFT_CANVAS_AVX2)
    if (wideVectors()) {
        fillSpanWide(d, n, p);
        return;
    }
#endif
#if defined(SOFT_CANVAS_SSE2)
    // Four pixels a store: the compiler leaves the plain loop at one.
    const __m128i four = _mm_set1_epi32(int(p));
    int i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
    for (; i < n; ++i) d[i] = p;
#else
    std::fill(d, d + n, p);
#endif
}

void flatSpan(uint32_t* d, int n, BlendMode blend, uint32_t c, uint32_t a) {
    int i = 0;
    if (blend == BlendMode::Add) {
        const uint32_t add = scaled(c, a) & ~kAlpha;
#if defined(SOFT_CANVAS_SSE2)
        const __m128i four = _mm_set1_epi32(int(add));
        for (; i + 4 <= n; i += 4) {
            auto* p = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), four));
        }
#endif
        for (; i < n; ++i) d[i] = addSaturated(d[i], add);
    } else if (a == 255) {
        fillSpan(d, n, c | kAlpha);
    } else {
        // The source half of "over" is the same for every pixel.
        const uint32_t src = c | kAlpha, ia = 255 - a;
        const uint32_t lo = (src & kLanes) * a, hi = ((src >> 8) & kLanes) * a;
#if defined(SOFT_CANVAS_SSE2)
        const __m128i zero = _mm_setzero_si128();
        const __m128i laid = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(src)), zero),
                                             _mm_set1_epi16(short(a)));
        const __m128i keep = _mm_set1_epi16(short(ia));
        auto over = [&](__m128i beneath) {
            return div255(_mm_add_epi16(laid, _mm_mullo_epi16(beneath, keep)));
        };
        for (; i + 4 <= n; i += 4) {
            auto* p = reinterpret_cast<__m128i*>(d + i);
            const __m128i dst = _mm_loadu_si128(p);
            _mm_storeu_si128(p, _mm_packus_epi16(over(_mm_unpacklo_epi8(dst, zero)),
                                                 over(_mm_unpackhi_epi8(dst, zero))));
        }
#endif
        for (; i < n; ++i) {
            const uint32_t p = d[i];
            d[i] = div255Lanes(lo + (p & kLanes) * ia) |
                   (div255Lanes(hi + ((p >> 8) & kLanes) * ia) << 8);
        }
    }
}

// Calls span(y, xBegin, xEnd) for every row of pixels whose centres lie inside the quad and
// the clip. Each edge is set up from its upper end whichever quad it belongs to, so two quads
// sharing an edge find exactly the same crossing on every row. Between the rows where an edge
// begins or ends, the same edges cross every row: the rows are walked in those bands, each row
// working out only the crossings of its band's edges.
template <class Span>
void scanQuad(const std::array<Point, 4>& c, const PixelRect& clip, Span&& span) {
    struct Edge {
        double x, y, yEnd, slope;
        int from, to;  // the rows it crosses
    };
    Edge edges[4];
    int count = 0;
    double yMin = c[0].y, yMax = c[0].y;
    for (size_t i = 0; i < 4; ++i) {
        Point a = c[i], b = c[(i + 1) % 4];
        yMin = std::min(yMin, a.y);
        yMax = std::max(yMax, a.y);
        if (a.y == b.y) continue;  // a horizontal edge crosses no row centre on its own
        if (a.y > b.y) std::swap(a, b);
        edges[count++] = {a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), 0, 0};
    }
    const int clipRight = clip.x + clip.w;
    const int rowBegin = ceilWithin(yMin - 0.5, clip.y, clip.y + clip.h);
    const int rowEnd = ceilWithin(yMax - 0.5, clip.y, clip.y + clip.h);
    if (rowBegin >= rowEnd) return;
    // The first row from rowBegin to rowEnd whose centre lies at or below y.
    auto firstRowAt = [&](double y) {
        int r = ceilWithin(y - 0.5, rowBegin, rowEnd);
        while (r > rowBegin && r - 0.5 >= y) --r;  // the rounding of y - 0.5 undone
        while (r < rowEnd && r + 0.5 < y) ++r;
        return r;
    };
    int bounds[2 + 2 * 4] = {rowBegin, rowEnd};
    int boundCount = 2;
    for (int i = 0; i < count; ++i) {
        edges[i].from = bounds[boundCount++] = firstRowAt(edges[i].y);
        edges[i].to = bounds[boundCount++] = firstRowAt(edges[i].yEnd);
    }
    std::sort(bounds, bounds + boundCount);
    for (int b = 0; b + 1 < boundCount; ++b) {
        const int bandBegin = bounds[b], bandEnd = bounds[b + 1];
        if (bandBegin == bandEnd) continue;
        const Edge* crossing[4];
        int crossings = 0;
        for (int i = 0; i < count; ++i)
            if (edges[i].from <= bandBegin && edges[i].to >= bandEnd)
                crossing[crossings++] = &edges[i];
        if (crossings == 0) continue;
        for (int y = bandBegin; y < bandEnd; ++y) {
            const double yc = y + 0.5;
            double left = HUGE_VAL, right = -HUGE_VAL;
            for (int i = 0; i < crossings; ++i) {
                const Edge& e = *crossing[i];
                const double x = e.x + (yc - e.y) * e.slope;
                if (x < left) left = x;
                if (x > right) right = x;
            }
            if (!(left < right)) continue;
            const int xBegin = ceilWithin(left - 0.5, clip.x, clipRight);
            const int xEnd = ceilWithin(right - 0.5, clip.x, clipRight);
            if (xBegin < xEnd) span(y, xBegin, xEnd);
        }
    }
}

// Where a quad draws: the target's pixels, the clip, and room for per-column work.
struct Pixels {
    uint8_t* bytes;
    ptrdiff_t pitch;
    PixelRect clip;
    std::vector<uint32_t>* columns;
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(bytes + y * pitch); }
};

// The corners' affine map: origin, and the edges along the region's x and y.
struct Frame {
    Point o, e1, e2;
    double det;
};

void drawFlat(const Pixels& px, const Quad& q, uint32_t colour, uint32_t alpha) {
    scanQuad(q.corners, px.clip, [&](int y, int x0, int x1) {
        flatSpan(px.row(y) + x0, x1 - x0, q.blend, colour, alpha);
    });
}

void drawTextured(const Pixels& px, const Quad& q, const Frame& f, const Texture& texture,
                  uint32_t tint, uint32_t alpha) {
    const SDL_Surface& surface = *texture.surface();
    // The inverse of the corners' affine map, from pixels to texels of the region.
    const TextureRegion& r = q.region;
    const Point o = f.o;
    const double dudx = r.w * f.e2.y / f.det, dudy = -r.w * f.e2.x / f.det;
    const double dvdx = -r.h * f.e1.y / f.det, dvdy = r.h * f.e1.x / f.det;
    if (!std::isfinite(r.x + r.y + dudx + dudy + dvdx + dvdy)) return;
    if (const std::optional<uint32_t> sole = texture.soleTexel()) {
        // Every texel alike: wherever the filter reads, it gives this one, tinted and faded as
        // every texel would be.
        const uint32_t a =
            alpha == 255 ? channel(*sole, kShiftA) : div255(channel(*sole, kShiftA) * alpha);
        if (a != 0) drawFlat(px, q, tinted(*sole, tint) & ~kAlpha, a);
        return;
    }

    auto texelRange = [](double from, double size, int count, int& first, int& last) {
        const double lo = std::min(from, from + size), hi = std::max(from, from + size);
        first = int(std::clamp(std::floor(lo), 0.0, count - 1.0));
        last = int(std::clamp(std::ceil(hi) - 1, double(first), count - 1.0));
    };
    Sampler s;
    s.pixels = static_cast<const uint8_t*>(surface.pixels);
    s.pitch = surface.pitch;
    int xFirst = 0, yFirst = 0;
    texelRange(r.x, r.w, surface.w, xFirst, s.xLast);
    texelRange(r.y, r.h, surface.h, yFirst, s.yLast);

    // One texel per pixel landing on texel centres: bilinear weights would all be zero.
    const double limit = double(1 << 30), far = double(int64_t(1) << 40);
    const int64_t du = toFixed(dudx, limit), dv = toFixed(dvdx, limit);
    const int64_t duy = toFixed(dudy, limit), dvy = toFixed(dvdy, limit);
    auto whole = [](int64_t v) { return (v & 0xFFFF) == 0; };
    auto unit = [](int64_t v) { return v == 65536 || v == -65536; };
    const double u00 = r.x + dudx * (0.5 - o.x) + dudy * (0.5 - o.y);
    const double v00 = r.y + dvdx * (0.5 - o.x) + dvdy * (0.5 - o.y);
    const bool aligned = ((unit(du) && dv == 0 && duy == 0 && unit(dvy)) ||
                          (du == 0 && unit(dv) && unit(duy) && dvy == 0)) &&
                         whole(toFixed(u00 - 0.5, limit)) && whole(toFixed(v00 - 0.5, limit));
    const bool bilinear = !aligned;
    const double offset = bilinear ? 0.5 : 0.0;
    if (bilinear) {
        s.uMin = int64_t(xFirst) << 16, s.uMax = int64_t(s.xLast) << 16;
        s.vMin = int64_t(yFirst) << 16, s.vMax = int64_t(s.yLast) << 16;
    } else {
        s.uMin = int64_t(xFirst) << 16, s.uMax = (int64_t(s.xLast) << 16) | 0xFFFF;
        s.vMin = int64_t(yFirst) << 16, s.vMax = (int64_t(s.yLast) << 16) | 0xFFFF;
    }

    const bool isTinted = (tint | kAlpha) != 0xFFFFFFFFu;
    const bool shaded = isTinted || alpha != 255;
    // The fast paths need a 2x2 block inside the region, and coordinates below 2^31.
    const bool wide =
        s.xLast > xFirst && s.yLast > yFirst && s.xLast < (1 << 15) && s.yLast < (1 << 15);
#if defined(SOFT_CANVAS_SSE2)
    const bool upright = f.e1.y == 0 && f.e2.x == 0 && q.corners[2].x == q.corners[1].x &&
                         q.corners[2].y == q.corners[3].y;
    if (bilinear && wide && upright) {
        const PixelRect& c = px.clip;
        const double xMin = std::min(o.x, q.corners[1].x), xMax = std::max(o.x, q.corners[1].x);
        const double yMin = std::min(o.y, q.corners[3].y), yMax = std::max(o.y, q.corners[3].y);
        Upright box;
        box.x0 = ceilWithin(xMin - 0.5, c.x, c.x + c.w);
        box.x1 = ceilWithin(xMax - 0.5, c.x, c.x + c.w);
        box.y0 = ceilWithin(yMin - 0.5, c.y, c.y + c.h);
        box.y1 = ceilWithin(yMax - 0.5, c.y, c.y + c.h);
        if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
        s.painted = texture.paintedColumns().data();
        box.u = toFixed(r.x + dudx * (box.x0 + 0.5 - o.x) - 0.5, far);
        box.du = du;
        box.v = r.y + dvdy * (box.y0 + 0.5 - o.y) - 0.5;
        box.dv = dvdy;
        auto draw =
            q.blend == BlendMode::Add
                ? (shaded ? drawUpright<BlendMode::Add, true> : drawUpright<BlendMode::Add, false>)
                : (shaded ? drawUpright<BlendMode::Normal, true>
                          : drawUpright<BlendMode::Normal, false>);
        // A tint of black makes every colour black: filtering the colours is needless then too.
        const std::optional<uint32_t> oneColour =
            (tint & ~kAlpha) == 0 ? std::optional<uint32_t>(0) : texture.soleColour();
        s.width = surface.w;
        if (oneColour) s.alphas = texture.alphas().data();
        draw(px.bytes, px.pitch, s, box, oneColour, *px.columns, tint, alpha);
        return;
    }
#endif
    s.perDu = du ? 1.0 / double(du) : 0.0;
    s.perDv = dv ? 1.0 / double(dv) : 0.0;
    const bool forward = du == 65536 && dv == 0;
    const TexturedSpan span =
        q.blend == BlendMode::Add
            ? pickSpan<BlendMode::Add>(isTinted, bilinear, wide, shaded, forward)
            : pickSpan<BlendMode::Normal>(isTinted, bilinear, wide, shaded, forward);
    scanQuad(q.corners, px.clip, [&](int y, int x0, int x1) {
        const double dx = x0 + 0.5 - o.x, dy = y + 0.5 - o.y;
        const double u = r.x + dudx * dx + dudy * dy - offset;
        const double v = r.y + dvdx * dx + dvdy * dy - offset;
        span(px.row(y) + x0, x1 - x0, s, Step{toFixed(u, far), toFixed(v, far), du, dv}, tint,
             alpha);
    });
}

}  // namespace

void SoftCanvas::allowWideVectors(bool allowed) {
    wideVectorsAllowed.store(allowed, std::memory_order_relaxed);
}

void SoftCanvas::setTarget(void* pixels, int width, int height, int pitch) {
    pixels_ = static_cast<uint8_t*>(pixels);
    width_ = pixels ? std::max(width, 0) : 0;
    height_ = pixels ? std::max(height, 0) : 0;
    pitch_ = pitch;
    resetClip();
}

void SoftCanvas::setClip(PixelRect r) {
    const int x0 = std::clamp(r.x, 0, width_), y0 = std::clamp(r.y, 0, height_);
    const int x1 = std::clamp(r.x + std::max(r.w, 0), x0, width_);
    const int y1 = std::clamp(r.y + std::max(r.h, 0), y0, height_);
    clip_ = {x0, y0, x1 - x0, y1 - y0};
}

void SoftCanvas::fill(PixelRect area, Color color) {
    const PixelRect keep = clip_;
    setClip(area);
    const uint32_t p = pack(channelByte(color.r), channelByte(color.g), channelByte(color.b),
                            channelByte(color.a));
    for (int y = clip_.y; y < clip_.y + clip_.h; ++y) {
        fillSpan(reinterpret_cast<uint32_t*>(pixels_ + y * ptrdiff_t(pitch_)) + clip_.x, clip_.w,
                 p);
    }
    clip_ = keep;
}

void SoftCanvas::drawQuad(const Quad& q) {
    const uint32_t alpha = channelByte(q.color.a);
    if (alpha == 0 || clip_.w == 0 || clip_.h == 0) return;
    for (const Point& p : q.corners)
        if (!(std::abs(p.x) <= kFar && std::abs(p.y) <= kFar)) return;  // NaN included
    const Point o = q.corners[0];
    const Point e1{q.corners[1].x - o.x, q.corners[1].y - o.y};
    const Point e2{q.corners[3].x - o.x, q.corners[3].y - o.y};
    const double det = e1.x * e2.y - e1.y * e2.x;
    if (!(std::abs(det) >= kMinArea)) return;

    const Pixels px{pixels_, pitch_, clip_, &columns_};
    const uint32_t tint =
        pack(channelByte(q.color.r), channelByte(q.color.g), channelByte(q.color.b), 0);
    const SDL_Surface* surface = q.texture ? q.texture->surface() : nullptr;
    if (!surface)
        drawFlat(px, q, tint, alpha);
    else if (surface->w > 0 && surface->h > 0)
        drawTextured(px, q, Frame{o, e1, e2, det}, *q.texture, tint, alpha);
}

}  // namespace engine
