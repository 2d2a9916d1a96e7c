// Any bytes as a play script against a gun (any registered gun: its id on the first line, see
// fuzz_gun.hpp). The parser either stops at a line with its reason or hands back commands;
// commands it hands back run against the gun (its store in memory) without a crash, each one
// done or turned down with a reason, and after each one every round is still accounted for and
// every part within its travel. Scripts are kept short in app time, and `shot` lines, which
// write files, are left out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string_view>
#include <variant>
#include <vector>

#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "fuzz/fuzz_gun.hpp"
#include "fuzz/fuzz_support.hpp"
#include "tests/gun_invariants.hpp"

namespace {

using namespace app::play;

// Frames one input may run, in app time, and commands it may hold.
constexpr double kMaxAppMs = 4000;
constexpr size_t kMaxCommands = 64;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The app time a command runs frames for.
double appMs(const Action& action, double frameMs) {
    return std::visit(Overloaded{
                          [&](const Drag& a) { return a.ms + a.holdMs + frameMs; },
                          [&](const TapObject&) { return frameMs; },
                          [&](const TapPoint&) { return frameMs; },
                          [&](const Move& a) { return a.ms + frameMs; },
                          [&](const Wait& a) { return a.ms; },
                          [&](const auto&) { return 0.0; },
                      },
                      action);
}

// A fit, a reset or a restart builds the gun's parts anew, and loading takes rounds from the box
// (or puts them back): the rounds are counted again from there.
bool rebuildsParts(const Action& action) {
    return std::holds_alternative<Fit>(action) || std::holds_alternative<Reset>(action) ||
           std::holds_alternative<Restart>(action) || std::holds_alternative<Load>(action);
}

struct Target {
    std::unique_ptr<app::GunSession> session;
    // Each gun's magazines as its first build left the store.
    std::map<std::string, std::vector<host::MagazineRecord>> magazines;
};

Target& target() {
    static Target t = [] {
        Target made;
        fuzz::headless();
        made.session = std::make_unique<app::GunSession>();
        return made;
    }();
    return t;
}

// The gun built afresh from the same store each time, so an input runs the same way again.
void rebuild(Target& t, const std::string& gun) {
    app::GunSession& s = *t.session;
    s.unload();
    host::Store& store = s.store();
    auto first = t.magazines.find(gun);
    if (first == t.magazines.end()) {
        if (!s.load(gun)) std::abort();
        t.magazines[gun] = store.magazines(gun);
        s.unload();
        first = t.magazines.find(gun);
    }
    store.resetCustomisation(gun);
    for (const auto& m : store.magazines(gun)) store.removeMag(gun, m.mag_id);
    for (const auto& m : first->second) store.addMagazine(gun, m.parts_id, m.num);
    store.setChosenNext(gun, std::nullopt);
    store.setMygunOption(gun, "chambered_round", 0);
    if (!s.load(gun)) std::abort();
}

[[noreturn]] void fault(const Command& c, const std::string& what) {
    std::fprintf(stderr, "play_script_fuzz: line %d: %s\n", c.line, what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target& t = target();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string gun = fuzz::gunOf(input).id;
    Script script = parseScript(input);
    if (script.error) {
        if (!script.commands.empty() || script.error->line < 1) std::abort();
        return 0;
    }
    std::erase_if(script.commands,
                  [](const Command& c) { return std::holds_alternative<Shot>(c.action); });
    if (script.commands.size() > kMaxCommands) return 0;
    const double frameMs = t.session->stage().clock().frameMs();
    double total = 0;
    for (const Command& c : script.commands) total += appMs(c.action, frameMs);
    if (total > kMaxAppMs) return 0;

    rebuild(t, gun);
    app::GunSession& s = *t.session;
    std::ostream discard(nullptr);
    Runner runner(s, discard);
    int rounds = gun_invariants::roundsAccountedFor(s);
    for (const Command& c : script.commands) {
        std::string problem;
        try {
            problem = runner.run(c.action);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty()) break;  // turned down with its reason, as `gunsim play` says it
        if (!s.host()) fault(c, "the gun is gone");
        if (rebuildsParts(c.action)) {
            rounds = gun_invariants::roundsAccountedFor(s);
            continue;
        }
        if (int now = gun_invariants::roundsAccountedFor(s); now != rounds)
            fault(c, "rounds accounted for went from " + std::to_string(rounds) + " to " +
                         std::to_string(now));
        if (std::string out = gun_invariants::partOutsideTravel(*s.host()); !out.empty())
            fault(c, out);
    }
    runner.finish();
    return 0;
}
