// Memory over gun switches, as the window makes them: every registered gun opened in turn in one
// app, the argument's passes over them, each drawn by a window's renderer (SDL's dummy video
// driver where SDL_VIDEODRIVER asks for no other), so a picture drawn also holds its uploaded
// copy. peak_rss_mb is the most memory the process held, all_shown_rss_mb what it held once
// every gun had been shown, end_rss_mb after the last pass; cache_mb is what the picture cache
// keeps of its budget. The guns shown last are then opened again: reopen_ms is the slowest of
// them, opened, run a frame and drawn (the time this thread worked on it, as the window counts a
// frame), and none may draw a picture anew.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_shell.hpp"
#include "bench/failing_main.hpp"
#include "engine/renderer.hpp"
#include "layouts/registry.hpp"

namespace {

constexpr int kRecentGuns = 8;
constexpr double kFrameMs = 1000.0 / 60;

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM"); 0 where it cannot be read.
double statusMegabytes(const char* field) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen("/proc/self/status", "r"),
                                                       std::fclose);
    if (!in) return 0;
    char line[256];
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, in.get()))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':')
            return std::strtod(line + n + 1, nullptr) / 1024;
    return 0;
}

// The time this thread has worked, so that other programs busy on the machine do not count.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct DummyWindow {
    SDL_Window* window = nullptr;
    DummyWindow() {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("gunsim bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    }
    ~DummyWindow() {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void BM_GunSwitchMemory(benchmark::State& state) {
    std::vector<std::string> guns;
    for (const auto* g : layouts::registeredGuns()) guns.push_back(g->id);
    DummyWindow dummy;
    if (!dummy.window) {
        state.SkipWithError("no window to draw into");
        return;
    }
    std::ostringstream notices;
    app::ShellOptions o;
    o.notices = &notices;
    app::AppShell shell(o);
    auto renderer = engine::Renderer::forWindow(dummy.window);
    if (!renderer) {
        state.SkipWithError("no renderer for the window");
        return;
    }
    shell.start();
    // Opens the gun, runs a frame and draws it (the app's work, timed in shownMs as the window
    // times a frame; the present is the display's); false when it is not on stage or nothing was
    // drawn.
    double shownMs = 0;
    auto show = [&](const std::string& gun) {
        const double t0 = threadCpuMs();
        if (!shell.openGun(gun)) return false;
        shell.frame(kFrameMs);
        renderer->render(shell.stage().root());
        shownMs = threadCpuMs() - t0;
        renderer->present();
        return shell.session().gunId() == gun && renderer->quadsDrawn() > 0;
    };
    const double startRss = statusMegabytes("VmRSS");
    const int passes = int(state.range(0));
    double allShownRss = 0, reopenMs = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < passes; ++pass) {
            for (const std::string& gun : guns)
                if (!show(gun)) {
                    state.SkipWithError(("gun not shown: " + gun).c_str());
                    return;
                }
            if (pass == 0) allShownRss = statusMegabytes("VmRSS");
        }
        // The guns shown last, latest first: each found whole in the cache.
        engine::Assets& assets = shell.session().assets();
        for (int k = 0; k < kRecentGuns && k < int(guns.size()); ++k) {
            const std::string& gun = guns[guns.size() - 1 - size_t(k)];
            const long misses = assets.stats().misses;
            if (!show(gun)) {
                state.SkipWithError(("recent gun not shown: " + gun).c_str());
                return;
            }
            if (assets.stats().misses != misses) {
                state.SkipWithError(("a recent gun drew its pictures anew: " + gun).c_str());
                return;
            }
            reopenMs = std::max(reopenMs, shownMs);
        }
    }
    state.counters["guns"] = double(guns.size());
    state.counters["start_rss_mb"] = startRss;
    state.counters["all_shown_rss_mb"] = allShownRss;
    state.counters["switches"] = double(passes) * double(guns.size());
    state.counters["end_rss_mb"] = statusMegabytes("VmRSS");
    state.counters["peak_rss_mb"] = statusMegabytes("VmHWM");
    const engine::Assets& assets = shell.session().assets();
    state.counters["cached_pictures"] = double(assets.cachedCount());
    state.counters["cache_mb"] = double(assets.cachedBytes()) / (1 << 20);
    state.counters["cache_budget_mb"] = double(assets.cacheBudget()) / (1 << 20);
    state.counters["reopen_ms"] = reopenMs;
}
BENCHMARK(BM_GunSwitchMemory)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
