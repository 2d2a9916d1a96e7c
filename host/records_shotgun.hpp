// The records the shotguns hang on their parts beside the shared ones: the push safety knob
// with its positions, the secondary parts the mechanism moves (a sliding dust cover, a turning
// shell elevator), the charging handle that swings out through its frames and the bolt head
// that rides in the carrier.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/fields.hpp"

namespace host {

// One position of a separate safety: whether it is safe, the position a press leads to, the
// knob's scale while it stands there, and a lever's angle there with the lever selectors'
// handling flags.
struct SafetyPosition {
    bool is_safety = false;
    int next_no = 1;
    double xScale = 1, yScale = 1;
    std::optional<double> degree{};
    std::optional<bool> is_decock{};
    std::optional<std::string> decock_mode{};
    std::optional<bool> move_both{}, is_x_reverse{}, is_y_reverse{};
};
GUNSIM_FIELDS(SafetyPosition, is_safety, next_no, xScale, yScale, degree, is_decock, decock_mode,
              move_both, is_x_reverse, is_y_reverse)

// On a separate safety, its positions from 1: a knob (type "push") shown by its scale, a
// two-frame button ("pushsprite") by its frame, or a lever ("rotate") turned about its anchor,
// move_speed degrees a unit of drag (a drag down turning it to smaller angles where
// isDegreeReverse), locking into the other position once turned lock_degree, and refused onto
// safe as a selector lever is by the deny flags.
struct PushSafety {
    std::vector<SafetyPosition> positions;
    std::optional<double> move_speed{}, lock_degree{};
    std::optional<bool> isDegreeReverse{};
    std::optional<bool> denyCockedFull{}, denyCockedHalf{}, denyBoltReady{};
};
GUNSIM_FIELDS(PushSafety, positions, move_speed, lock_degree, isDegreeReverse, denyCockedFull,
              denyCockedHalf, denyBoltReady)

// On a part the mechanism moves with no touch of its own: with mode "slide" it slides between
// start_x and end_x, otherwise it turns between start_degree and end_degree. A sliding dust
// cover may give margin_width, the lip of it left over the receiver when open (drawing data:
// the mechanism reads only the two ends).
struct SwitchTravel {
    std::optional<std::string> mode;
    double start_x = 0, end_x = 0;
    double start_degree = 0, end_degree = 0;
    std::optional<double> margin_width{};
};
GUNSIM_FIELDS(SwitchTravel, mode, start_x, end_x, start_degree, end_degree, margin_width)

// On a charging handle drawn as a sprite: the frame shown at rest and, for type "swing", the
// frame it swings out to at the end of the hand's stroke.
struct ChargingHandle {
    std::optional<int> sprite_no, swing_sprite_no;
    std::optional<bool> is_handlereturn;
    // A swing handle that locks the bolt back (`cock_up`): the frame it runs on to as it is
    // lifted into its notch, and the frame it drops to when slapped out of it.
    std::optional<int> cockup_return_max_sprite_no{}, cockup_max_sprite_no{};
    // A swing handle drawn by two runs of frames: sprite1_start..sprite1_end as it is pulled
    // out, sprite2_start..sprite2_end as it is pushed home.
    std::optional<int> sprite1_start{}, sprite1_end{}, sprite2_start{}, sprite2_end{};
};
GUNSIM_FIELDS(ChargingHandle, sprite_no, swing_sprite_no, is_handlereturn,
              cockup_return_max_sprite_no, cockup_max_sprite_no, sprite1_start, sprite1_end,
              sprite2_start, sprite2_end)

// On a bolt head that rides in the bolt carrier: where it stands closed. It stays there, turning
// through its frames to unlock, until the carrier drawn back takes it along at the part's
// offset_x from the carrier.
struct BoltHead {
    double start_x = 0;
};
GUNSIM_FIELDS(BoltHead, start_x)

}  // namespace host
