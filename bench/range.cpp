// A change of range in the range scene: the button pressed and released, the frames that carry
// out the change and the frame drawn headless at 1280x720, once every range has been shown,
// with the longest single frame of the changes;
// what the first showing of a range costs, its target pictures drawn from nothing, with the
// slowest single picture (what a frame that draws one ahead spends); and the longest single
// frame of opening the range with no picture drawn yet, as the first visit of a run does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/range_commands.hpp"
#include "app/range_session.hpp"
#include "engine/renderer.hpp"
#include "ranges/target_art_cache.hpp"

namespace {

struct RangeApp {
    std::ostringstream notices;
    std::unique_ptr<app::AppShell> shell;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::headless(1280, 720);

    RangeApp() {
        app::ShellOptions o;
        o.notices = &notices;
        shell = std::make_unique<app::AppShell>(o);
        shell->start();
        frame();
        tap("gun.ak47");
        tap("range");
    }
    // One frame worked and drawn; how long it took, in ms.
    double frame() {
        const auto start = std::chrono::steady_clock::now();
        shell->frame(1000.0 / 60);
        renderer->render(shell->stage().root());
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        return took.count();
    }
    // The control pressed and released; the longest of the frames that follow, in ms.
    double tap(const std::string& control, int framesAfter = 2) {
        const auto at = shell->controlCentre(control);
        if (!at) return 0;
        auto& touches = shell->stage().touches();
        touches.dispatch(engine::TouchPhase::Began, 0, at->x, at->y);
        frame();
        touches.dispatch(engine::TouchPhase::Ended, 0, at->x, at->y);
        double longest = 0;
        for (int i = 0; i < framesAfter; ++i) longest = std::max(longest, frame());
        return longest;
    }
};

void BM_RangeChange(benchmark::State& state) {
    RangeApp app;
    const size_t ranges = app::rangeCycle(app::rangesDir()).size();
    for (size_t i = 0; i < ranges; ++i) app.tap("range");
    double slowest = 0;
    for (auto _ : state) slowest = std::max(slowest, app.tap("range"));
    state.counters["pictures"] = double(ranges::sharedTargetArt().size());
    state.counters["slowestFrameMs"] = slowest;
}
BENCHMARK(BM_RangeChange)->Unit(benchmark::kMillisecond);

// Every target picture of the first range, drawn into an empty cache at the resolution the
// scene asks.
void BM_RangeFirstShowing(benchmark::State& state) {
    RangeApp app;
    const auto names = app::rangeCycle(app::rangesDir());
    const app::RangeSession range =
        app::RangeSession::load(app::rangesDir(), names.front(), app.shell->stage().contentWidth(),
                                app.shell->stage().contentHeight());
    for (auto _ : state) {
        ranges::TargetArtCache cache;
        for (const app::RangeTarget& t : range.targets())
            benchmark::DoNotOptimize(cache.picture(t.record, t.pictureResolution()));
    }
    state.counters["targets"] = double(range.targets().size());
    // The longest a frame that draws one picture ahead spends on it, over every range.
    double slowest = 0;
    ranges::TargetArtCache cache;
    for (const auto& name : names) {
        const app::RangeSession each =
            app::RangeSession::load(app::rangesDir(), name, app.shell->stage().contentWidth(),
                                    app.shell->stage().contentHeight());
        for (const app::RangeTarget& t : each.targets()) {
            const auto start = std::chrono::steady_clock::now();
            cache.picture(t.record, t.pictureResolution());
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
    }
    state.counters["slowestPictureMs"] = slowest;
}
BENCHMARK(BM_RangeFirstShowing)->Unit(benchmark::kMillisecond);

// The range opened from the gun scene with no target picture drawn yet: the time is the
// longest frame of the opening and the second after it (the goal is under 50 ms), the range
// left again between the iterations.
void BM_RangeFirstOpening(benchmark::State& state) {
    RangeApp app;
    app.tap("back");
    double slowest = 0;
    for (auto _ : state) {
        ranges::sharedTargetArt().clear();
        const double longest = app.tap("range", 60);
        state.SetIterationTime(longest / 1000);
        slowest = std::max(slowest, longest);
        app.tap("back");
    }
    state.counters["slowestFrameMs"] = slowest;
}
BENCHMARK(BM_RangeFirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
