// One frame of full-automatic fire with cases in flight and every emitter live: the
// mechanism, physics and particles updated, and the frame drawn headless at 1280x720.
#include <benchmark/benchmark.h>

#include <string>

#include "app/gun_session.hpp"
#include "bench/failing_main.hpp"
#include "engine/renderer.hpp"
#include "tests/gun_ready.hpp"

namespace {

constexpr int kFullAuto = 999;  // the selector's rounds a pull on full
// On full a round goes every few frames; this long without one, the gun has stopped firing.
constexpr int kMostFramesBetweenShots = 30;
constexpr int kFreshMagazineRounds = 30;
// A pull on full stops at 999 rounds; the finger lets go and pulls again well before.
constexpr int kRoundsBeforeRegrip = 500;

class FullAuto {
  public:
    FullAuto() {
        if (!session_.load("ak47")) {
            fault_ = "ak47 did not load";
            return;
        }
        auto& h = *session_.host();
        if (!gun_test::readyToFire(h, kFullAuto)) {
            fault_ = "ak47 has no full-automatic position";
            return;
        }
        keepLoaded();
        const engine::Bounds b = h.parts.get("trigger")->contentBounds();
        trigger_ = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        pull();
        // A second and a half of fire: cases in the air, smoke drifting.
        for (int i = 0; i < 90; ++i) frame();
        roundsMeasuredFrom_ = fired();
        if (roundsMeasuredFrom_ == 0) fault_ = "the held trigger fired nothing";
    }

    // One frame of fire, the magazine refilled before it runs dry and the trigger pulled
    // afresh before the pull's count runs out, so the fire never stops.
    void frame() {
        keepLoaded();
        keepPulling();
        const long before = fired();
        session_.stage().step();
        framesSinceShot_ = fired() > before ? 0 : framesSinceShot_ + 1;
    }

    app::GunSession& session() { return session_; }
    const std::string& fault() const { return fault_; }

    // The work the frames did, and an error where the gun was not firing through them.
    void report(benchmark::State& state) {
        auto& h = *session_.host();
        const int cases = h.actions.mechanism.casesInFlight();
        const size_t particles = session_.particles().liveParticles();
        state.counters["rounds_per_frame"] = benchmark::Counter(
            double(fired() - roundsMeasuredFrom_), benchmark::Counter::kAvgIterations);
        state.counters["cases"] = cases;
        state.counters["particles"] = double(particles);
        if (framesSinceShot_ > kMostFramesBetweenShots)
            state.SkipWithError("the gun stopped firing");
        else if (cases == 0)
            state.SkipWithError("no case in flight");
        else if (particles == 0)
            state.SkipWithError("no particle live");
    }

  private:
    // The finger on the trigger, drawn back past the shot, and held there.
    void pull() {
        auto& touches = session_.stage().touches();
        touches.dispatch(engine::TouchPhase::Began, 1, trigger_.x, trigger_.y);
        touches.dispatch(engine::TouchPhase::Moved, 1, trigger_.x + 40, trigger_.y);
        firedAtPull_ = fired();
        pulled_ = true;
    }
    void keepPulling() {
        if (pulled_ && fired() - firedAtPull_ >= kRoundsBeforeRegrip) {
            session_.stage().touches().dispatch(engine::TouchPhase::Ended, 1, trigger_.x + 40,
                                                trigger_.y);
            pulled_ = false;
        } else if (!pulled_ && session_.host()->gunStatus.get("trigger").text() == "rest") {
            pull();
        }
    }
    long fired() { return session_.host()->gunStatus.get("firedRounds").integer(); }
    void keepLoaded() {
        auto& mechanism = session_.host()->actions.mechanism;
        if (mechanism.magazineRounds() < 2) mechanism.setMagazineRounds(kFreshMagazineRounds);
    }

    app::GunSession session_;
    engine::Point trigger_;
    bool pulled_ = false;
    long firedAtPull_ = 0;
    std::string fault_;
    long roundsMeasuredFrom_ = 0;
    int framesSinceShot_ = 0;
};

void BM_FullAutoUpdate(benchmark::State& state) {
    FullAuto f;
    if (!f.fault().empty()) {
        state.SkipWithError(f.fault().c_str());
        return;
    }
    for (auto _ : state) f.frame();
    f.report(state);
}
BENCHMARK(BM_FullAutoUpdate)->Unit(benchmark::kMillisecond);

void BM_FullAutoUpdateAndDraw(benchmark::State& state) {
    FullAuto f;
    if (!f.fault().empty()) {
        state.SkipWithError(f.fault().c_str());
        return;
    }
    auto renderer = engine::Renderer::headless(1280, 720);
    for (auto _ : state) {
        f.frame();
        renderer->render(f.session().stage().root());
    }
    state.counters["quads"] = double(renderer->quadsDrawn());
    f.report(state);
    if (renderer->quadsDrawn() == 0) state.SkipWithError("nothing drawn");
}
BENCHMARK(BM_FullAutoUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
