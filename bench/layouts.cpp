// Building each registered gun (its layout, accessories and placement) and exchanging one
// part with the restack that follows. Warm, the drawn stand-ins are cached after the first
// build, so what is measured is the layout work; cold, every part is drawn anew each time.
#include <benchmark/benchmark.h>

#include "app/gun_session.hpp"
#include "engine/assets.hpp"
#include "host/host.hpp"
#include "layouts/registry.hpp"

namespace {

void BM_BuildGun(benchmark::State& state, std::string gun) {
    app::GunSession session;
    session.load(gun);  // warms the image cache
    for (auto _ : state) session.load(gun);
}

void BM_BuildGunCold(benchmark::State& state, std::string gun) {
    app::GunSession session;
    session.load(gun);
    for (auto _ : state) {
        session.host()->engine.assets.clear();
        session.load(gun);
    }
}

void BM_ExchangePart(benchmark::State& state, std::string gun) {
    app::GunSession session;
    session.load(gun);
    auto& custom = session.host()->custom;
    // The hand guard is customisable on every rifle: fit an alternative, then the default.
    const auto alternatives = session.catalogue().alternatives(gun, "handguard");
    std::optional<std::string> other;
    if (!alternatives.empty()) other = alternatives.front()->parts_id;
    bool fitted = false;
    for (auto _ : state) {
        custom.fit("handguard", fitted ? std::nullopt : other);
        fitted = !fitted;
    }
}

const bool registered = [] {
    for (const auto* gun : layouts::registeredGuns()) {
        benchmark::RegisterBenchmark(("BM_BuildGun/" + gun->id).c_str(), BM_BuildGun, gun->id)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BuildGunCold/" + gun->id).c_str(), BM_BuildGunCold,
                                     gun->id)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ExchangePart/" + gun->id).c_str(), BM_ExchangePart,
                                     gun->id)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
