// Where each round of the magazine lies, and the loading geometry of the magazine.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "host/fields.hpp"

namespace host {

struct AmmoPlace {
    double x = 0, y = 0, rotation = 0;
};
GUNSIM_FIELDS(AmmoPlace, x, y, rotation)

// The column of the magazine the gun draws as it stands seated full: each round's place in the
// magazine's group (place i at index i-1) and the size a round is drawn at there (its box about
// its place, at `scale`). Laid out with the magazine in and with it out alike, where no rounds
// are made for it, so that what is drawn round the magazine's place reads the same column.
struct SeatedColumn {
    std::vector<AmmoPlace> places;
    double width = 0, height = 0, scale = 1;
};

struct LoadPlace {
    double x = 0, y = 0;
};
GUNSIM_FIELDS(LoadPlace, x, y)

struct LoadmagDetails {
    bool is_double_column = true;
    double screen_offset_x = 0, screen_offset_y = 0;
    double start_insert_x = 0, start_insert_y = 0;
    double medium_insert_x = 0, medium_insert_y = 0;
    double slide_insert_x = 0, slide_insert_y = 0;
    double end_insert_x = 0, end_insert_y = 0;
    double ammo_height = 0, step_x = 0;
    double follower_offset_x = 0, follower_offset_y = 0;
    double follower_offset_first_x = 0, follower_offset_first_y = 0;
    double step_double_per = 1;
    // The angle the shell is turned to at each insert point, where the geometry gives one.
    std::optional<double> start_insert_degree, medium_insert_degree, slide_insert_degree,
        end_insert_degree;
    // A tube's shell elevator as the loading view draws it: its anchor, its offset from the
    // view, the share of the shell's travel over which it turns, and the angles it turns between.
    std::optional<double> elevator_anchor_x, elevator_anchor_y, elevator_offset_x,
        elevator_offset_y, elevator_move_per, elevator_start_degree, elevator_end_degree;
    // A speedloader's: where each round stands as it meets the open cylinder, and the scale
    // the loader is drawn at while loading.
    std::vector<LoadPlace> ammo_places;
    std::optional<double> mag_scale;
    // A belt's: the size the belt of rounds is drawn at while loading.
    std::optional<double> ammo_sprite_width, ammo_sprite_height;
};
GUNSIM_FIELDS(LoadmagDetails, is_double_column, screen_offset_x, screen_offset_y, start_insert_x,
              start_insert_y, medium_insert_x, medium_insert_y, slide_insert_x, slide_insert_y,
              end_insert_x, end_insert_y, ammo_height, step_x, follower_offset_x, follower_offset_y,
              follower_offset_first_x, follower_offset_first_y, step_double_per,
              start_insert_degree, medium_insert_degree, slide_insert_degree, end_insert_degree,
              elevator_anchor_x, elevator_anchor_y, elevator_offset_x, elevator_offset_y,
              elevator_move_per, elevator_start_degree, elevator_end_degree, ammo_places, mag_scale,
              ammo_sprite_width, ammo_sprite_height)

}  // namespace host
