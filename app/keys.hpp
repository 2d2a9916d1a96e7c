// The keys the app's screens answer, whatever the window system calls them.
#pragma once

namespace app {

enum class Key {
    Back,     // Escape, a phone's back button
    Confirm,  // Enter
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Erase,  // Backspace
};

}  // namespace app
