#include "layouts/runtime/battle_rifle_box.hpp"

namespace layouts {

host::LoadmagDetails battleRifleBoxLoadmag() {
    host::LoadmagDetails l;
    l.is_double_column = true;
    l.screen_offset_x = 13;
    l.screen_offset_y = 2;
    l.start_insert_y = -55;
    l.medium_insert_y = -28;
    l.slide_insert_y = l.end_insert_y = -23;
    l.ammo_height = 25;
    l.step_x = 0;
    l.follower_offset_x = 5;
    l.follower_offset_y = 17;
    l.follower_offset_first_x = 6;
    l.follower_offset_first_y = 24;
    l.step_double_per = 1.6;
    return l;
}

}  // namespace layouts
