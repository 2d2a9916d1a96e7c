// Any bytes as a play script against ak47. The parser either stops at a line with its reason or
// hands back commands; commands it hands back run against the gun (its store in memory) without
// a crash, each one done or turned down with a reason. Scripts are kept short in app time, and
// `shot` lines, which write files, are left out.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string_view>
#include <variant>
#include <vector>

#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

using namespace app::play;

constexpr const char* kGun = "ak47";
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

struct Target {
    std::unique_ptr<app::GunSession> session;
    std::vector<host::MagazineRecord> magazines;  // as the first build left the store
};

Target& target() {
    static Target t = [] {
        Target made;
        fuzz::headless();
        made.session = std::make_unique<app::GunSession>();
        if (!made.session->load(kGun)) std::abort();
        made.magazines = made.session->store().magazines(kGun);
        return made;
    }();
    return t;
}

// The gun built afresh from the same store each time, so an input runs the same way again.
void rebuild(Target& t) {
    app::GunSession& s = *t.session;
    s.unload();
    host::Store& store = s.store();
    store.resetCustomisation(kGun);
    for (const auto& m : store.magazines(kGun)) store.removeMag(kGun, m.mag_id);
    for (const auto& m : t.magazines) store.addMagazine(kGun, m.parts_id, m.num);
    if (!s.load(kGun)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target& t = target();
    Script script = parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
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

    rebuild(t);
    std::ostream discard(nullptr);
    runScript(*t.session, script.commands, discard);
    return 0;
}
