// One busy frame of the engine: 300 display objects, 30 bodies in flight and 2,000 particles,
// updated, drawn headless at 1280x720, and written as a PNG file as `gunsim shot` writes one.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/busy_scene.hpp"
#include "bench/failing_main.hpp"
#include "engine/png_file.hpp"
#include "engine/renderer.hpp"

namespace {

using bench::BusyScene;
using bench::kBodies;
using bench::kParticles;

// Times the stage step alone: the scene is built before the loop and the counts are read after it.
// Nothing is drawn, so drawing cost shows only in the render benchmark.
void BM_EngineUpdateFrame(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) scene.stage.step();
    const size_t bodies = scene.bodiesInFlight();
    const size_t particles = scene.particles.liveParticles();
    state.counters["bodies"] = double(bodies);
    state.counters["particles"] = double(particles);
    // The scene relaunches resting shells within each step, so a full count is expected even after
    // the last one. With a shortage the timing would describe a lighter frame and is reported as
    // an error.
    if (bodies < kBodies)
        state.SkipWithError("bodies came to rest");
    else if (particles < kParticles)
        state.SkipWithError("particles died out");
}
BENCHMARK(BM_EngineUpdateFrame)->Unit(benchmark::kMillisecond);

// Draws the scene as its constructor left it. The stage is never stepped, so each iteration gets
// the same tree and no update time is mixed in.
void BM_EngineRenderFrame(benchmark::State& state) {
    BusyScene scene;
    auto renderer = engine::Renderer::headless(1280, 720);
    for (auto _ : state) renderer->render(scene.stage.root());
    state.counters["quads"] = double(renderer->quadsDrawn());
    if (renderer->quadsDrawn() == 0) state.SkipWithError("nothing drawn");
}
BENCHMARK(BM_EngineRenderFrame)->Unit(benchmark::kMillisecond);

// Whether a PNG file's rows inflate, their checksum right, to as many bytes as its header says:
// each row its filter byte and 3 bytes a pixel (colour type 2) or 4.
bool rowsInflate(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // Reads four bytes, highest first: 0, 0, 5, 0 gives 1280. It does no bounds check, so callers
    // test the file's size beforehand.
    auto bigEndian = [&](size_t at) {
        return size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 | size_t(file[at + 2]) << 8 |
               file[at + 3];
    };
    // 33 bytes are the 8-byte signature and the whole header chunk, which covers the width at 16,
    // height at 20 and colour type at 25 read next.
    if (file.size() < 33) return false;
    // For 1280x720 in colour type 2 this is 720 * (1280 * 3 + 1) = 2,765,520 bytes. It counts one
    // byte a channel and rows that are not interlaced.
    const size_t expected = bigEndian(20) * (bigEndian(16) * (file[25] == 2 ? 3 : 4) + 1);
    std::vector<uint8_t> stream;
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t n = bigEndian(at);
        // A PNG may split its compressed rows over several IDAT chunks, which form one zlib stream
        // only when joined in order.
        if (std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8) == "IDAT")
            stream.insert(stream.end(), file.begin() + long(at) + 8,
                          file.begin() + long(at + 8 + n));
        // Length, type and CRC take 12 bytes around the n of data. The chunk CRCs are passed over;
        // the checksum tested is the zlib stream's own.
        at += 12 + n;
    }
    // With the spare byte, a stream one byte too long still inflates but fails the size
    // comparison; a longer one makes uncompress return an error.
    std::vector<uint8_t> rows(expected + 1);
    uLongf size = uLongf(rows.size());
    return uncompress(rows.data(), &size, stream.data(), uLong(stream.size())) == Z_OK &&
           size == expected;
}

// Renders once before timing, so the loop measures only encoding and writing the same picture. The
// process id in the name keeps simultaneous runs off each other's file.
void BM_EngineWriteShotPng(benchmark::State& state) {
    BusyScene scene;
    auto renderer = engine::Renderer::headless(1280, 720);
    renderer->render(scene.stage.root());
    const SDL_Surface& picture = *renderer->surface();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bench_engine_" + std::to_string(getpid()) + ".png"))
                                 .string();
    for (auto _ : state) {
        // Each pass writes over the same path; a non-empty result is the error text and ends the
        // run.
        if (const std::string problem = engine::writePNG(picture, path); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    // The size and the inflate check need the file, so both come before its removal. They look at
    // what the last pass wrote, outside the timed loop.
    const auto fileBytes = std::filesystem::file_size(path);
    state.counters["file_bytes"] = double(fileBytes);
    const bool inflates = rowsInflate(path);
    std::filesystem::remove(path);
    if (!inflates) state.SkipWithError("the rows written do not inflate back");
}
BENCHMARK(BM_EngineWriteShotPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
