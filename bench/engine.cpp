// One busy frame of the engine: 300 display objects, 30 bodies in flight and 2,000 particles,
// updated, and drawn headless at 1280x720.
#include <benchmark/benchmark.h>

#include "bench/busy_scene.hpp"
#include "bench/failing_main.hpp"
#include "engine/renderer.hpp"

namespace {

using bench::BusyScene;
using bench::kBodies;
using bench::kParticles;

void BM_EngineUpdateFrame(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) scene.stage.step();
    const size_t bodies = scene.bodiesInFlight();
    const size_t particles = scene.particles.liveParticles();
    state.counters["bodies"] = double(bodies);
    state.counters["particles"] = double(particles);
    if (bodies < kBodies)
        state.SkipWithError("bodies came to rest");
    else if (particles < kParticles)
        state.SkipWithError("particles died out");
}
BENCHMARK(BM_EngineUpdateFrame)->Unit(benchmark::kMillisecond);

void BM_EngineRenderFrame(benchmark::State& state) {
    BusyScene scene;
    auto renderer = engine::Renderer::headless(1280, 720);
    for (auto _ : state) renderer->render(scene.stage.root());
    state.counters["quads"] = double(renderer->quadsDrawn());
    if (renderer->quadsDrawn() == 0) state.SkipWithError("nothing drawn");
}
BENCHMARK(BM_EngineRenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
