// How far a finger drags (content units) to work a part through its whole travel, where the
// part's record gives no travel of its own: the actions read these, and so does the guide
// that shows the user the drag.
#pragma once

namespace host {

// A magazine catch pressed from rest to the end of its travel, whatever way it moves.
inline constexpr double kCatchDrag = 20;
// A revolver's cylinder latch, turning or sliding.
inline constexpr double kLatchDrag = 20;
// A revolver's hammer (or its single-action lever) raised from rest to full cock.
inline constexpr double kCockDrag = 40;

}  // namespace host
