// The engine's CPU renderer beside pixman, the compositor under Cairo: the same frames, the
// same quads in the same order, drawn by each in turn within one run, and the ratio of their
// times. The frames are bench_engine's busy one and the ak47 as `gunsim shot` draws it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "bench/busy_scene.hpp"
#include "bench/failing_main.hpp"
#include "engine/renderer.hpp"
#include "engine/texture.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The two compositors filter and round differently (pixman blends premultiplied colours, the
// engine straight ones): the mean difference of a channel stays within a few steps when both
// drew the same frame.
constexpr double kMostMeanDifference = 4;

// The quads of one frame as the display tree hands them to its canvas.
class QuadRecorder : public engine::Canvas {
  public:
    void drawQuad(const engine::Quad& q) override { quads.push_back(q); }
    std::vector<engine::Quad> quads;
};

struct Frame {
    engine::Color background;
    std::vector<engine::Quad> quads;
};

Frame record(const engine::DisplayObject& root, engine::Color background) {
    auto renderer = engine::Renderer::headless(kWidth, kHeight);
    QuadRecorder recorder;
    root.draw(recorder, renderer->scaler().toWindow() * root.localTransform(), 1.0);
    return {background, std::move(recorder.quads)};
}

// A picture of kWidth x kHeight: the engine's in bytes R, G, B, A, pixman's in words A, R, G,
// B from the top byte.
using Picture = std::vector<uint32_t>;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void drawWithSoftCanvas(const Frame& f, Picture& picture) {
    engine::SoftCanvas canvas(picture.data(), kWidth, kHeight, kWidth * 4);
    canvas.fill({0, 0, kWidth, kHeight}, f.background);
    for (const engine::Quad& q : f.quads) canvas.drawQuad(q);
}

// The colour premultiplied by `alpha`, with `alpha` as its alpha, as pixman takes colours.
pixman_color_t pixmanColor(const engine::Color& c, double alpha) {
    auto channel = [&](float v) {
        return uint16_t(std::lround(std::clamp(v * alpha, 0.0, 1.0) * 65535));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(1.0f)};
}

// Each texture once as pixman reads it fastest: premultiplied, in the word order (A, R, G, B
// from the top byte) its fast paths are written for.
class PixmanTextures {
  public:
    pixman_image_t* image(const engine::Texture& t) {
        auto found = images_.find(&t);
        if (found != images_.end()) return found->second.image.get();
        Held& held = images_[&t];
        const SDL_Surface* s = t.surface();
        held.bits.resize(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = row + 4 * x;
                const uint32_t a = p[3];
                auto pre = [&](uint32_t c) { return (c * a + 127) / 255; };
                held.bits[size_t(y) * size_t(s->w) + size_t(x)] =
                    (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]) | (a << 24);
            }
        }
        held.image.reset(
            pixman_image_create_bits(PIXMAN_a8r8g8b8, s->w, s->h, held.bits.data(), s->w * 4));
        pixman_image_set_filter(held.image.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
        return held.image.get();
    }

  private:
    struct Unref {
        void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
    };
    struct Held {
        std::vector<uint32_t> bits;
        std::unique_ptr<pixman_image_t, Unref> image;
    };
    std::map<const engine::Texture*, Held> images_;
};

// A quad through pixman as a Cairo image surface would paint it: a textured quad as its
// texture transformed onto the quad's box (outside the texture nothing is drawn), tinted and
// faded by a solid mask; a flat quad as two triangles of its colour.
void pixmanQuad(pixman_image_t* dst, PixmanTextures& textures, const engine::Quad& q) {
    const pixman_op_t op = q.blend == engine::BlendMode::Add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    const auto& c = q.corners;
    if (!q.texture) {
        const pixman_color_t colour = pixmanColor(q.color, q.color.a);
        pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
        auto point = [](engine::Point p) {
            return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
        };
        const pixman_triangle_t triangles[2] = {{point(c[0]), point(c[1]), point(c[2])},
                                                {point(c[0]), point(c[2]), point(c[3])}};
        pixman_composite_triangles(op, solid, dst, PIXMAN_a8, 0, 0, 0, 0, 2, triangles);
        pixman_image_unref(solid);
        return;
    }
    const engine::Point o = c[0];
    const engine::Point e1{c[1].x - o.x, c[1].y - o.y}, e2{c[3].x - o.x, c[3].y - o.y};
    const double det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-12) return;
    const engine::TextureRegion& r = q.region;
    const double dudx = r.w * e2.y / det, dudy = -r.w * e2.x / det;
    const double dvdx = -r.h * e1.y / det, dvdy = r.h * e1.x / det;
    pixman_image_t* src = textures.image(*q.texture);
    pixman_transform_t m;
    pixman_transform_init_identity(&m);
    m.matrix[0][0] = pixman_double_to_fixed(dudx);
    m.matrix[0][1] = pixman_double_to_fixed(dudy);
    m.matrix[0][2] = pixman_double_to_fixed(r.x - dudx * o.x - dudy * o.y);
    m.matrix[1][0] = pixman_double_to_fixed(dvdx);
    m.matrix[1][1] = pixman_double_to_fixed(dvdy);
    m.matrix[1][2] = pixman_double_to_fixed(r.y - dvdx * o.x - dvdy * o.y);
    pixman_image_set_transform(src, &m);

    double x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const engine::Point& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const int bx0 = std::max(0, int(std::floor(x0))), by0 = std::max(0, int(std::floor(y0)));
    const int bx1 = std::min(kWidth, int(std::ceil(x1))),
              by1 = std::min(kHeight, int(std::ceil(y1)));
    if (bx0 >= bx1 || by0 >= by1) return;

    const bool tinted = q.color.r < 1 || q.color.g < 1 || q.color.b < 1;
    pixman_image_t* mask = nullptr;
    if (tinted || q.color.a < 1) {
        // The tint multiplies each colour channel, the alpha all four: a per-channel mask.
        const pixman_color_t shade = pixmanColor(q.color, q.color.a);
        mask = pixman_image_create_solid_fill(&shade);
        if (tinted) pixman_image_set_component_alpha(mask, 1);
    }
    pixman_image_composite32(op, src, mask, dst, bx0, by0, 0, 0, bx0, by0, bx1 - bx0, by1 - by0);
    if (mask) pixman_image_unref(mask);
}

void drawWithPixman(const Frame& f, PixmanTextures& textures, Picture& picture) {
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, picture.data(), kWidth * 4);
    const pixman_color_t ground = pixmanColor(f.background, 1);
    const pixman_box32_t all{0, 0, kWidth, kHeight};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, dst, &ground, 1, &all);
    for (const engine::Quad& q : f.quads) pixmanQuad(dst, textures, q);
    pixman_image_unref(dst);
}

// The mean difference of a channel between the engine's picture and pixman's.
double meanDifference(const Picture& soft, const Picture& pixman) {
    double sum = 0;
    for (size_t i = 0; i < soft.size(); ++i) {
        const uint8_t* rgba = reinterpret_cast<const uint8_t*>(&soft[i]);
        const uint32_t p = pixman[i];
        const int theirs[4] = {int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF,
                               int(p >> 24)};
        for (int c = 0; c < 4; ++c) sum += std::abs(int(rgba[c]) - theirs[c]);
    }
    return sum / (double(soft.size()) * 4);
}

// Each iteration draws the frame through both, one after the other, so that both meet the
// same load on a busy machine; the time reported is the engine's.
void drawSideBySide(benchmark::State& state, const Frame& frame) {
    Picture soft(size_t(kWidth) * kHeight), pixman(soft.size());
    PixmanTextures textures;
    drawWithPixman(frame, textures, pixman);  // textures converted before the clock runs
    double softMs = 0, pixmanMs = 0;
    for (auto _ : state) {
        const double start = threadCpuMs();
        drawWithSoftCanvas(frame, soft);
        const double between = threadCpuMs();
        drawWithPixman(frame, textures, pixman);
        const double end = threadCpuMs();
        softMs += between - start;
        pixmanMs += end - between;
        state.SetIterationTime((between - start) / 1e3);
    }
    const double n = double(state.iterations());
    const double difference = meanDifference(soft, pixman);
    state.counters["quads"] = double(frame.quads.size());
    state.counters["soft_ms"] = softMs / n;
    state.counters["pixman_ms"] = pixmanMs / n;
    state.counters["pixman_over_soft"] = softMs > 0 ? pixmanMs / softMs : 0;
    state.counters["mean_difference"] = difference;
    if (frame.quads.empty())
        state.SkipWithError("nothing drawn");
    else if (difference > kMostMeanDifference)
        state.SkipWithError("the two compositors drew different pictures");
}

void BM_BusyFrameSoftCanvasBesidePixman(benchmark::State& state) {
    bench::BusyScene scene;
    drawSideBySide(state, record(scene.stage.root(), {0.1f, 0.1f, 0.12f, 1}));
}
BENCHMARK(BM_BusyFrameSoftCanvasBesidePixman)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GunShotSoftCanvasBesidePixman(benchmark::State& state) {
    app::GunSession session;
    if (!session.load("ak47")) {
        state.SkipWithError("ak47 did not load");
        return;
    }
    app::placeGun(*session.host(), app::gunArea(session.stage()));
    session.advance(session.stage().clock().frameMs());
    drawSideBySide(state, record(session.stage().root(), {0.78f, 0.8f, 0.82f, 1}));
}
BENCHMARK(BM_GunShotSoftCanvasBesidePixman)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
