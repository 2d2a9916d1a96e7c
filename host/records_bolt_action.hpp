// The records the bolt-action rifles hang on their parts beside the shared ones: the bolt
// handle's frame, the cocking indicator and the stock's moving pieces.
// The bolt's own turning fields (rotate_start_x, rotate_end_x, is_boltaction) ride on
// BoltTravel, the safety's bolt lock on Selector, the grip safety, the sliding magazine catch
// and the legs on the shared records.
#pragma once

#include <optional>
#include <string>

#include "host/fields.hpp"

namespace host {

// On the bolt handle sprite: the frame it shows (1: down, the last: lifted).
struct BoltHandle {
    int sprite_no = 1;
};
GUNSIM_FIELDS(BoltHandle, sprite_no)

// On the cocking indicator: "hammer" shows the striker; it stands out from start_x towards
// end_x as the striker is cocked.
struct CockingIndicator {
    std::string mode = "hammer";
    double start_x = 0, end_x = 0;
};
GUNSIM_FIELDS(CockingIndicator, mode, start_x, end_x)

// On a movable stock piece (cheek piece, monopod section): its rest place and how far it
// travels when worked, in steps of `step`; a cheek piece may also turn to end_degree.
struct StockPieceTravel {
    double start_x = 0, start_y = 0;
    double distanceX = 0, distanceY = 0, step = 0;
    std::optional<double> end_degree;
    // Set: the piece stands on the sliding butt and is carried with it (a cheek riser on a
    // telescopic butt), its home moving along; unset, it stands on the stock's body.
    std::optional<bool> rides_butt;
};
GUNSIM_FIELDS(StockPieceTravel, start_x, start_y, distanceX, distanceY, step, end_degree,
              rides_butt)

// On a fore-end that slides along its guide rod: the hand runs it between start_x (its place
// as built) and end_x, and it stays where it is let go; is_move false: it is fixed and takes no
// touch. The record's org_x is the place it is built at.
struct SlidingForeEnd {
    double start_x = 0, end_x = 0;
    bool is_move = true;
};
GUNSIM_FIELDS(SlidingForeEnd, start_x, end_x, is_move)

// On a cheek pad that the hand raises and lowers between start_y (its place as built) and end_y;
// the record's org_y is the place it is built at.
struct CheekPadTravel {
    double start_y = 0, end_y = 0;
};
GUNSIM_FIELDS(CheekPadTravel, start_y, end_y)

}  // namespace host
