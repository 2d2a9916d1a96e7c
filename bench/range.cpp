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
#include <string>

#include "app/app_shell.hpp"
#include "app/range_commands.hpp"
#include "app/range_session.hpp"
#include "app/scene_range.hpp"
#include "bench/failing_main.hpp"
#include "engine/renderer.hpp"
#include "ranges/target_art_cache.hpp"

namespace {

struct RangeApp {
    std::ostringstream notices;
    std::unique_ptr<app::AppShell> shell;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::headless(1280, 720);
    // A control asked for that the scene did not show; the benchmark would measure nothing.
    std::string missingControl;

    RangeApp() {
        app::ShellOptions o;
        o.notices = &notices;
        shell = std::make_unique<app::AppShell>(o);
        shell->start();
        frame();
        tap("gun.ak47");
        tap("range");
    }
    // The range on show; empty when the range scene is not.
    std::string rangeShown() {
        auto* scene = dynamic_cast<app::RangeScene*>(shell->scene());
        return scene && scene->range() ? scene->range()->range() : std::string();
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
        if (!at) {
            missingControl = control;
            return 0;
        }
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
    if (ranges < 2 || app.rangeShown().empty()) {
        state.SkipWithError("no range to change to");
        return;
    }
    for (size_t i = 0; i < ranges; ++i) app.tap("range");
    double slowest = 0;
    long unchanged = 0;
    for (auto _ : state) {
        const std::string before = app.rangeShown();
        slowest = std::max(slowest, app.tap("range"));
        unchanged += app.rangeShown() == before;
    }
    state.counters["pictures"] = double(ranges::sharedTargetArt().size());
    state.counters["slowestFrameMs"] = slowest;
    if (!app.missingControl.empty())
        state.SkipWithError(("no control " + app.missingControl).c_str());
    else if (unchanged > 0)
        state.SkipWithError("a press left the range as it was");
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
    if (range.targets().empty()) {
        state.SkipWithError("the range has no target");
        return;
    }
    size_t drawn = 0;
    for (auto _ : state) {
        ranges::TargetArtCache cache;
        for (const app::RangeTarget& t : range.targets())
            benchmark::DoNotOptimize(cache.picture(t.record, t.pictureResolution()));
        drawn += cache.size();
    }
    state.counters["targets"] = double(range.targets().size());
    state.counters["pictures"] =
        benchmark::Counter(double(drawn), benchmark::Counter::kAvgIterations);
    if (drawn == 0) state.SkipWithError("no picture drawn");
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
    long notOpened = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        ranges::sharedTargetArt().clear();
        const double longest = app.tap("range", 60);
        state.SetIterationTime(longest / 1000);
        slowest = std::max(slowest, longest);
        notOpened += app.rangeShown().empty();
        pictures += ranges::sharedTargetArt().size();
        app.tap("back");
    }
    state.counters["slowestFrameMs"] = slowest;
    state.counters["pictures"] =
        benchmark::Counter(double(pictures), benchmark::Counter::kAvgIterations);
    if (!app.missingControl.empty())
        state.SkipWithError(("no control " + app.missingControl).c_str());
    else if (notOpened > 0)
        state.SkipWithError("the range did not open");
    else if (pictures == 0)
        state.SkipWithError("no target picture drawn");
}
BENCHMARK(BM_RangeFirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
