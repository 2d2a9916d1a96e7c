// apc9k: the short submachine gun. Against the template: the action and barrel 70 further
// back, the body parts behind them with a shorter top rail (the mounter stays), a handguard
// whose label is not customisable, and the telescopic stock behind its lever.
#include "layouts/families/apc9/apc9.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

Apc9Gun apc9k() {
    Apc9Gun g = apc9();
    g.gun_id = "apc9k";
    shiftAction(g, 70);
    movedBody(g);
    g.body.at("receiverupper").at.dx = -58;
    g.body.at("receiverupper").rails = host::Strings{"top,-187,227,-51"};
    g.body.at("siderail").at = {-219, -99, std::nullopt};
    g.body.at("bottomrail").at.dx = -226;
    g.body.at("handguard").at.dx = -292;
    g.body.at("handguard").info->is_custom = false;
    shortStock(g);
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("apc9k", "apc9", [] { return apc9Layout(apc9k()); });

}  // namespace layouts
