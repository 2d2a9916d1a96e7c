// Where an exception from a callback (a frame listener, a timer, a touch listener) goes when the
// app must go on: the frame clock and the touch dispatcher run each callback through it, so one
// that fails neither ends the program nor skips the others. Without a handler it goes up.
#pragma once

#include <exception>
#include <functional>

namespace engine {

using ErrorHandler = std::function<void(const std::exception&)>;

// Runs fn; what it throws goes to `handler` where there is one.
template <class F>
void runGuarded(const ErrorHandler& handler, F&& fn) {
    if (!handler) return fn();
    try {
        fn();
    } catch (const std::exception& e) {
        handler(e);
    }
}

}  // namespace engine
