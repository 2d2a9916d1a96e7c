// Building each registered gun (its layout, accessories and placement) and exchanging one
// part with the restack that follows. Warm, the drawn stand-ins are cached after the first
// build, so what is measured is the layout work; cold, every part is drawn anew each time. And
// the ak47 built with the largest magazine a catalogue may give.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "bench/failing_main.hpp"
#include "engine/assets.hpp"
#include "engine/file_text.hpp"
#include "host/catalogue.hpp"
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

// The ak47 with a magazine of the most rounds a catalogue may give, every round built in its
// column: the build grows with the rounds, never with their square.
void BM_BuildGunLargestMagazine(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("gunsim-bench-magazine-" + std::to_string(::getpid()));
    fs::create_directories(root / "data" / "catalogue");
    nlohmann::json catalogue = nlohmann::json::parse(
        engine::readFileText(app::dataRoot() / "data" / "catalogue" / "ak47.json").text);
    for (nlohmann::json& item : catalogue["items"])
        if (item["category"] == "magazine")
            item["magazines"]["max_magazine_num"] = host::kMaxMagazineRounds;
    std::ofstream(root / "data" / "catalogue" / "ak47.json") << catalogue.dump();
    const char* shipped = std::getenv("GUNSIM_DATA_DIR");
    const std::optional<std::string> before =
        shipped ? std::optional<std::string>(shipped) : std::nullopt;
    ::setenv("GUNSIM_DATA_DIR", root.c_str(), 1);
    {
        app::GunSession session;
        if (built(state, session, "ak47")) {
            for (auto _ : state)
                if (!built(state, session, "ak47")) break;
            const auto& column = session.host()->parts.list("magazine_ammo");
            const auto rounds =
                std::count_if(column.begin(), column.end(),
                              [](const engine::ObjectPtr& r) { return r != nullptr; });
            state.counters["rounds"] = double(rounds);
            if (rounds < host::kMaxMagazineRounds)
                state.SkipWithError("the magazine's rounds were not all built");
        }
    }
    before ? ::setenv("GUNSIM_DATA_DIR", before->c_str(), 1) : ::unsetenv("GUNSIM_DATA_DIR");
    std::error_code ec;
    fs::remove_all(root, ec);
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
    benchmark::RegisterBenchmark("BM_BuildGunLargestMagazine/ak47", BM_BuildGunLargestMagazine)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
