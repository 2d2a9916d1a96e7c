// One frame of full-automatic fire with cases in flight and every emitter live: the
// mechanism, physics and particles updated, and the frame drawn headless at 1280x720. One frame
// of a finger turning a bipod's legs, and the settle a gun's drawing costs when the legs stop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "bench/failing_main.hpp"
#include "engine/renderer.hpp"
#include "host/host.hpp"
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

// A finger on a gun's bipod legs, turning them to and fro between a fifth and four fifths of
// their turn, a little every frame, as a drag does: never held still long enough to settle, and
// never back at an angle it stood at before, so that nothing drawn for an angle is found kept.
class BipodDrag {
  public:
    explicit BipodDrag(const std::string& gun) {
        if (!session_.load(gun)) {
            fault_ = gun + " did not load";
            return;
        }
        host::Host& h = *session_.host();
        app::placeGun(h, app::gunArea(session_.stage()));
        session_.stage().step();
        engine::DisplayObject* foot = h.parts.get("bipod_foot");
        const auto* fold = host::recordOf<host::LegFold>(foot);
        if (!foot || !foot->parent() || !fold || fold->end_degree == fold->start_degree) {
            fault_ = gun + " has no legs that turn";
            return;
        }
        turn_ = fold->end_degree - fold->start_degree;
        pivot_ = foot->parent()->localToContent({foot->x, foot->y});
        const engine::Bounds b = foot->contentBounds();
        grab_ = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        session_.stage().touches().dispatch(engine::TouchPhase::Began, 1, grab_.x, grab_.y);
        for (int i = 0; i < 20; ++i) frame();
        if (legs() < 0.5) fault_ = "the finger did not turn the legs";
    }

    // The finger a step further round, and the frame run.
    void frame() {
        const double share = 0.5 + 0.3 * std::sin(0.05 * ++frames_);
        const double r = share * turn_ * 3.14159265358979323846 / 180;
        const double dx = grab_.x - pivot_.x, dy = grab_.y - pivot_.y;
        session_.stage().touches().dispatch(engine::TouchPhase::Moved, 1,
                                            pivot_.x + dx * std::cos(r) - dy * std::sin(r),
                                            pivot_.y + dx * std::sin(r) + dy * std::cos(r));
        session_.stage().step();
    }
    double legs() { return session_.host()->actions.builtInBipod.legsAt; }
    app::GunSession& session() { return session_; }
    const std::string& fault() const { return fault_; }

  private:
    app::GunSession session_;
    std::string fault_;
    double turn_ = 0;
    long frames_ = 0;
    engine::Point pivot_, grab_;
};

void BM_BipodDragFrame(benchmark::State& state, const std::string& gun) {
    BipodDrag d(gun);
    if (!d.fault().empty()) {
        state.SkipWithError(d.fault().c_str());
        return;
    }
    for (auto _ : state) d.frame();
}
BENCHMARK_CAPTURE(BM_BipodDragFrame, galilace, std::string("galilace"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BipodDragFrame, hecate2, std::string("hecate2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BipodDragFrame, hk21, std::string("hk21"))->Unit(benchmark::kMillisecond);

// What a drag frame is measured against: the whole drawing settled where the legs stand after
// each step (the step itself not timed, nor its own working out of what follows the legs).
void BM_BipodSettleAtEachStep(benchmark::State& state, const std::string& gun) {
    BipodDrag d(gun);
    if (!d.fault().empty()) {
        state.SkipWithError(d.fault().c_str());
        return;
    }
    host::Utools& utools = d.session().host()->utools;
    for (auto _ : state) {
        state.PauseTiming();
        // The step with nothing worked out for it, as though the settle were all a frame did.
        utools.holdStandIns();
        d.frame();
        state.ResumeTiming();
        utools.releaseStandIns();
    }
}
BENCHMARK_CAPTURE(BM_BipodSettleAtEachStep, galilace, std::string("galilace"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BipodSettleAtEachStep, hecate2, std::string("hecate2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BipodSettleAtEachStep, hk21, std::string("hk21"))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
