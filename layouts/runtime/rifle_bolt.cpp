#include "layouts/runtime/rifle_bolt.hpp"

namespace layouts {

host::BoltTravel selfLoadingRifleBolt() {
    host::BoltTravel t;
    t.lock_x = 2;
    t.jammed_x = 30;
    t.inserting_tmp_done_per = 0.95;
    t.fire_speed = 10;
    t.ammo_insert_speed = 10;
    t.is_cocking_effect_revert = true;
    t.pull_degree_per = -0.001;
    t.pull_return_degree = 0.1;
    t.pull_offset_per = 0.01;
    // A thrown case spins and scatters the same way from every rifle.
    t.physics_rx_start = -40;
    t.physics_rx_end = -30;
    t.physics_ry_start = 0;
    t.physics_ry_end = 40;
    t.physics_rnd = 0.2;
    return t;
}

}  // namespace layouts
