/*
 * Runs the dump and shot commands, and holds the checks and fitting steps for the parts a caller
 * asks for. Both commands go through buildFor, whose order matters: choices are checked and
 * written to the session's store, the gun is loaded, parts the build turned down are looked for,
 * and magazines are fitted last through the live host. Problems travel as text, with an empty
 * string meaning success, until buildFor turns the first one into an error line and a status.
 */
#include "app/gun_commands.hpp"

#include <algorithm>
#include <ostream>

#include "app/cli.hpp"
#include "app/dump.hpp"
#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/echo.hpp"
#include "engine/renderer.hpp"
#include "host/fit_refusal.hpp"
#include "host/host.hpp"
#include "layouts/registry.hpp"

namespace app {

// Returns an empty string when the choice is allowed. A null parts_id asks for the default part,
// so just the gun and the category or slot are checked. An accessory needs a slot from 1 to
// enableAccessoryNum.
std::string checkPartChoice(GunSession& session, const std::string& gun_id,
                            const std::string& category, std::optional<int> slot,
                            const std::optional<std::string>& parts_id) {
    const layouts::RegisteredGun* gun = layouts::findGun(gun_id);
    if (!gun) return "unknown gun " + engine::quoted(gun_id);
    if (category == "accessory") {
        if (!slot || *slot < 1 || *slot > host::InitConstants{}.enableAccessoryNum)
            return "no accessory slot 'accessory" + (slot ? std::to_string(*slot) : "") + "' on " +
                   engine::echo(gun_id);
    } else {
        const auto& categories = gun->shared()->createPartsList;
        if (std::find(categories.begin(), categories.end(), category) == categories.end())
            return engine::echo(gun_id) + " has no part category " + engine::quoted(category);
    }
    if (!parts_id) return "";
    const host::GunCatalogue& catalogue = session.catalogue().gun(gun_id);
    auto it = catalogue.items.find(*parts_id);
    // An id that exists under another category is refused like an unknown one, so a part cannot be
    // stored where it does not belong.
    if (it == catalogue.items.end() || it->second.category != category)
        return engine::echo(gun_id) + " has no " + engine::echo(category) + " part " +
               engine::quoted(*parts_id);
    return "";
}

// Has to run before the gun is loaded, since it prepares the store that the build works from. It
// stops at the first problem, with the choices before it already written.
std::string fitChoices(GunSession& session, const std::string& gun_id, const PartChoices& parts) {
    // Moved on by bare "accessory" names alone: accessory=A and accessory=B go to slots 1 and 2.
    int nextSlot = 1;
    for (const auto& [category, partsId] : parts) {
        std::string base = category;
        std::optional<int> slot;
        if (category.rfind("accessory", 0) == 0) {
            base = "accessory";
            // 9 is the length of "accessory". "accessory12" asks for slot 12; a suffix with other
            // characters or more than two digits leaves slot empty and is refused below. The digit
            // limit also keeps stoi within range.
            std::string n = category.substr(9);
            if (n.empty())
                slot = nextSlot++;
            else if (std::all_of(n.begin(), n.end(), ::isdigit) && n.size() < 3)
                slot = std::stoi(n);
            if (!slot)
                return "no accessory slot " + engine::quoted(category) + " on " +
                       engine::echo(gun_id);
        }
        std::string problem = checkPartChoice(session, gun_id, base, slot, partsId);
        if (!problem.empty()) return problem;
        // The magazine has passed the check but is not stored here; fitMagazineChoices fits it
        // once a host exists.
        if (category == "magazine") continue;
        if (slot)
            session.store().setSlot(gun_id, *slot, host::FittedSlot{partsId, {}, {}});
        else
            session.store().setFittedPart(gun_id, category, partsId);
    }
    return "";
}

// A null id selects the gun's default magazine. The text returned is the pouch's refusal, empty
// when the magazine went in.
std::string fitMagazine(host::Host& host, const std::optional<std::string>& parts_id) {
    return host.pouch.choosePart(parts_id ? *parts_id : host.custom.defaultMagazine()).refused;
}

// Needs a loaded session, because it works on session.host().
std::string fitMagazineChoices(GunSession& session, const PartChoices& parts) {
    for (const auto& [category, partsId] : parts) {
        if (category != "magazine") continue;
        std::string problem = fitMagazine(*session.host(), partsId);
        if (!problem.empty()) return problem;
    }
    return "";
}

namespace {

// The first part asked for that the build put back to its default, said as the customise menu
// says it; empty when every part asked for went on. Accessories and magazines are fitted apart.
std::string refusedChoice(host::Host& host, const std::string& gun_id, const PartChoices& parts) {
    // Compares the request with the finished build, so it makes sense only after load. A part can
    // pass checkPartChoice and still be refused here, for example when it needs a threaded barrel.
    for (const auto& [category, partsId] : parts) {
        if (category == "magazine" || category.rfind("accessory", 0) == 0) continue;
        const host::FitRefusal refusal = host::fitRefusal(host, category, partsId);
        if (refusal == host::FitRefusal::None) continue;
        return engine::echo(gun_id) + " cannot take " + category + " part " +
               engine::quoted(partsId) +
               (refusal == host::FitRefusal::NeedsThread ? ": it needs a threaded barrel" : "");
    }
    return "";
}

// Builds the gun in a session of its own, with an in-memory store so nothing is saved.
std::unique_ptr<GunSession> buildFor(const std::string& gun_id, const PartChoices& parts,
                                     const host::DevSwitches& dev, std::ostream& err, int& status) {
    // storePath is left unset, which is what keeps the store in memory.
    SessionOptions options;
    options.notices = &err;
    options.dev = dev;
    auto session = std::make_unique<GunSession>(options);
    try {
        std::string problem = fitChoices(*session, gun_id, parts);
        if (!problem.empty()) {
            status = fail(err, problem);
            return nullptr;
        }
        // With no parts requested fitChoices checks nothing, so an unknown gun id first shows up
        // here.
        if (!session->load(gun_id)) {
            status = fail(err, "unknown gun " + engine::quoted(gun_id));
            return nullptr;
        }
        problem = refusedChoice(*session->host(), gun_id, parts);
        if (!problem.empty()) {
            status = fail(err, problem);
            return nullptr;
        }
        problem = fitMagazineChoices(*session, parts);
        if (!problem.empty()) {
            status = fail(err, problem);
            return nullptr;
        }
    } catch (const host::CatalogueError& e) {
        // Catalogue errors can come from the checks as well as from loading, so a single handler
        // covers all the steps.
        status = fail(err, e.what());
        return nullptr;
    }
    // status carries meaning to the caller only when the result is null; a returned session
    // belongs to the caller.
    status = 0;
    return session;
}

}  // namespace

int dumpCommand(const std::string& gun_id, const PartChoices& parts, const host::DevSwitches& dev,
                std::ostream& out, std::ostream& err) {
    int status = 0;
    auto session = buildFor(gun_id, parts, dev, err, status);
    if (!session) return status;
    // The parts stand where the layout put them (the gun at its natural size in the middle of
    // the screen), so their content positions read as the layout's numbers; where the gun
    // screen would place the whole gun is given beside them.
    nlohmann::json dump = dumpGun(*session->host());
    // placementFor supplies numbers to print and the gun is not moved, unlike shotCommand, which
    // calls placeGun.
    const GunPlacement p = placementFor(*session->host(), gunArea(session->stage()));
    dump["placement"] = {{"scale", p.scale}, {"x", p.x}, {"y", p.y}};
    out << dump.dump(2) << '\n';
    return 0;
}

int shotCommand(const std::string& gun_id, const std::string& png, const PartChoices& parts,
                const host::DevSwitches& dev, std::ostream& out, std::ostream& err) {
    int status = 0;
    auto session = buildFor(gun_id, parts, dev, err, status);
    if (!session) return status;
    // The image has one pixel per content unit, with any fraction cut off by the conversion to
    // int.
    auto renderer = engine::Renderer::headless(int(session->stage().contentWidth()),
                                               int(session->stage().contentHeight()));
    if (!renderer) return fail(err, "cannot make a headless renderer");
    // Drawn where the gun screen places it.
    placeGun(*session->host(), gunArea(session->stage()));
    // Runs the session for one frame's time after placing the gun and before drawing it.
    session->advance(session->stage().clock().frameMs());
    renderer->render(session->stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    std::string problem = renderer->savePNG(png);
    if (!problem.empty()) return fail(err, "cannot write '" + png + "': " + problem);
    // The path is printed only once the file has been written, so a line on out means there is an
    // image.
    out << png << '\n';
    return 0;
}

}  // namespace app
