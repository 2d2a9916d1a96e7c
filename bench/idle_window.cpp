// The idle window: a second of frames with nothing moving, each checked for a change of
// picture as the window checks it, and drawn headless at 1280x720 only when it changed;
// beside it the same second drawn on every frame, as the window once drew it. drawn_per_s is
// the frames drawn per second once the scene has settled.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/app_shell.hpp"
#include "bench/failing_main.hpp"
#include "engine/redraw_gate.hpp"
#include "engine/renderer.hpp"

namespace {

void idleSecond(benchmark::State& state, const std::string& gun, bool gated) {
    std::ostringstream notices;
    app::ShellOptions o;
    o.notices = &notices;
    app::AppShell shell(o);
    shell.start();
    if (!gun.empty() && !shell.openGun(gun)) {
        state.SkipWithError("no such gun");
        return;
    }
    auto renderer = engine::Renderer::headless(1280, 720);
    engine::RedrawGate gate;
    long checked = 0, drawn = 0;
    auto frame = [&] {
        shell.frame(1000.0 / 60);
        ++checked;
        if (!gated || gate.changed(shell.stage().root()) || shell.drawnAwaited()) {
            renderer->render(shell.stage().root());
            shell.presented();
            ++drawn;
        }
    };
    // The scene is built and shown, and anything it set going has run out.
    for (int i = 0; i < 120; ++i) frame();
    // What the scene paints, from its last drawing: an empty window would be cheap to check.
    const long quads = renderer->quadsDrawn();
    if (quads == 0) {
        state.SkipWithError("the scene paints nothing");
        return;
    }
    if (!gun.empty() && !(shell.session().host() && shell.session().gunId() == gun)) {
        state.SkipWithError("the gun is not on stage");
        return;
    }
    checked = drawn = 0;
    long seconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) frame();
        ++seconds;
    }
    state.counters["checked_per_s"] = double(checked) / double(seconds);
    state.counters["drawn_per_s"] = double(drawn) / double(seconds);
    state.counters["quads"] = double(quads);
    if (checked != 60 * seconds)
        state.SkipWithError("frames went unchecked");
    else if (!gated && drawn != checked)
        state.SkipWithError("frames went undrawn");
}

void BM_IdleWindowSecond(benchmark::State& state, std::string gun) {
    idleSecond(state, gun, true);
}
void BM_IdleWindowSecondDrawnEveryFrame(benchmark::State& state, std::string gun) {
    idleSecond(state, gun, false);
}
BENCHMARK_CAPTURE(BM_IdleWindowSecondDrawnEveryFrame, g17, std::string("g17"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleWindowSecond, chooser, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleWindowSecond, g17, std::string("g17"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleWindowSecond, 2006m, std::string("2006m"))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
