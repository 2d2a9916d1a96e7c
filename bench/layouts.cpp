// Building each registered gun (its layout, accessories and placement) and exchanging one
// part with the restack that follows. Warm, the drawn stand-ins are cached after the first
// build, so what is measured is the layout work; cold, every part is drawn anew each time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "bench/failing_main.hpp"
#include "engine/assets.hpp"
#include "host/host.hpp"
#include "layouts/registry.hpp"

namespace {

// Loads the gun, stopping the benchmark with an error when it does not build.
bool built(benchmark::State& state, app::GunSession& session, const std::string& gun) {
    if (session.load(gun) && session.host() && !session.host()->parts.names().empty()) return true;
    state.SkipWithError("the gun did not build");
    return false;
}

void BM_BuildGun(benchmark::State& state, std::string gun) {
    app::GunSession session;
    if (!built(state, session, gun)) return;  // warms the image cache
    for (auto _ : state)
        if (!built(state, session, gun)) break;
    state.counters["parts"] = double(session.host()->parts.names().size());
}

void BM_BuildGunCold(benchmark::State& state, std::string gun) {
    app::GunSession session;
    if (!built(state, session, gun)) return;
    for (auto _ : state) {
        session.host()->engine.assets.clear();
        if (!built(state, session, gun)) break;
    }
    state.counters["parts"] = double(session.host()->parts.names().size());
}

// A part the user can exchange on the gun: an alternative to the default of a category (the
// hand guard where the gun offers one). Magazines are left out: they are chosen from the pouch.
struct Exchange {
    std::string category;
    std::string other;
};

std::optional<Exchange> exchangeOn(app::GunSession& session, const std::string& gun) {
    std::vector<host::DefaultPart> defaults = session.catalogue().getDefaultParts(gun);
    std::stable_partition(defaults.begin(), defaults.end(),
                          [](const host::DefaultPart& d) { return d.category == "handguard"; });
    for (const host::DefaultPart& d : defaults) {
        if (d.category == "magazine") continue;
        for (const host::ItemRecord* item : session.catalogue().alternatives(gun, d.category))
            if (item->parts_id != d.parts_id) return Exchange{d.category, item->parts_id};
    }
    return std::nullopt;
}

void BM_ExchangePart(benchmark::State& state, std::string gun) {
    app::GunSession session;
    if (!built(state, session, gun)) return;
    const std::optional<Exchange> exchange = exchangeOn(session, gun);
    if (!exchange) {
        state.SkipWithError("no part to exchange");
        return;
    }
    auto& custom = session.host()->custom;
    // The alternative fitted, then the default, in turn.
    bool fitted = false;
    for (auto _ : state) {
        custom.fit(exchange->category, fitted ? std::nullopt : std::optional(exchange->other));
        fitted = !fitted;
    }
    const std::optional<std::string> expected =
        fitted ? std::optional(exchange->other) : std::nullopt;
    if (custom.getCustomizedPartsID(exchange->category) != expected)
        state.SkipWithError("the part was not exchanged");
    state.SetLabel(exchange->category + " " + exchange->other);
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

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
