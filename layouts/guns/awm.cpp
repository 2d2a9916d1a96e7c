// awm: the aw laid out again for a longer cartridge. The bolt and its stations lie 27 nearer
// the muzzle while the handle, the cocker and its group stay where the aw has them; the
// magazine of larger rounds stands forward and higher, and the cases are thrown larger.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"

namespace layouts {

BoltActionRifle awm() {
    BoltActionRifle g = aw();
    g.gun_id = "awm";
    g.bolt.dx = 143;
    g.cocker.dx = 209;
    g.cockhandle.dx = 87;
    g.barrel.points.insert_x = 10;

    g.magazine.dx = 78;
    g.magazine.dy = -70;
    g.magazine.column.ammo_start_x = 52;
    g.magazine.column.ammo_start_y = 8;
    g.magazine.column.ammo_width = 87;
    g.magazine.column.ammo_height = 15;

    g.cartridges.caseStartScale = 1;
    g.cartridges.caseEndScale = 1.2;
    return g;
}

GUNSIM_REGISTER_GUN("awm", "bolt_action", [] { return boltActionLayout(awm()); });

}  // namespace layouts
