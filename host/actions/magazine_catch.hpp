// The ways a magazine catch moves under the finger, named by the catch's `type`.
#pragma once

#include <optional>
#include <string>

namespace host {

enum class CatchKind {
    Push,   // "push": a button with no travel
    Turn,   // "rotate", "rotatedown": a lever turning through its angles
    Slide,  // "right", "left": a catch sliding along x through its stations
    Lift,   // "up": a catch pushed up along its travel
};

// The kind of a catch `type`; nullopt for a type the catch action does not know.
std::optional<CatchKind> catchKindOf(const std::string& type);

}  // namespace host
