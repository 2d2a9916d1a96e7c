// One frame of full-automatic fire with cases in flight and every emitter live: the
// mechanism, physics and particles updated, and the frame drawn headless at 1280x720.
#include <benchmark/benchmark.h>

#include "app/gun_session.hpp"
#include "engine/renderer.hpp"

namespace {

struct FullAuto {
    app::GunSession session;
    engine::Point trigger;

    FullAuto() {
        session.load("ak47");
        auto& h = *session.host();
        // Plenty of rounds, a round chambered, the hammer cocked, the trigger held on full.
        for (int i = 0; i < 40; ++i) session.store().addMagazine("ak47", "magazine03", 40);
        h.setGunStatus("chamber", "round");
        h.setGunStatus("hammer", "cocked");
        auto b = h.parts.get("trigger")->contentBounds();
        trigger = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        auto& touches = session.stage().touches();
        touches.dispatch(engine::TouchPhase::Began, 1, trigger.x, trigger.y);
        touches.dispatch(engine::TouchPhase::Moved, 1, trigger.x + 40, trigger.y);
        session.advance(1500);  // cases in the air, smoke drifting
    }
    // Keeps the gun firing: a fresh magazine whenever one runs dry.
    void keepFiring() {
        auto& h = *session.host();
        if (h.gunStatus.get("nowMagazineInsertNum").integer() < 2) {
            h.setGunStatus("nowMagazineInsertNum", 30);
            h.setGunStatus("chamber", "round");
            h.setGunStatus("hammer", "cocked");
        }
    }
};

void BM_FullAutoUpdate(benchmark::State& state) {
    FullAuto f;
    for (auto _ : state) {
        f.keepFiring();
        f.session.stage().step();
    }
    state.counters["cases"] = f.session.host()->actions.mechanism.casesInFlight();
    state.counters["particles"] = double(f.session.particles().liveParticles());
}
BENCHMARK(BM_FullAutoUpdate)->Unit(benchmark::kMillisecond);

void BM_FullAutoUpdateAndDraw(benchmark::State& state) {
    FullAuto f;
    auto renderer = engine::Renderer::headless(1280, 720);
    for (auto _ : state) {
        f.keepFiring();
        f.session.stage().step();
        renderer->render(f.session.stage().root());
    }
    state.counters["quads"] = double(renderer->quadsDrawn());
}
BENCHMARK(BM_FullAutoUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
