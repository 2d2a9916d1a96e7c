// The selector lever pushed on past its fire position: the slide release of a three-position
// lever, which springs back to fire when the thumb lets it go.
#include <algorithm>

#include "host/actions/gun_mechanism.hpp"
#include "host/host.hpp"

namespace host {

int GunMechanism::nextRestingPosition(const Selector& sel, int now) {
    const int n = int(sel.positions.size());
    int next = now;
    for (int step = 0; step < n; ++step) {
        next = next % n + 1;
        if (!sel.positions[size_t(next - 1)].return_position) return next;
    }
    return now;
}

std::optional<bool> GunMechanism::pushLeverOn(const engine::TouchEvent& e, const Selector& sel,
                                              int now, double d) {
    using P = engine::TouchPhase;
    const int n = int(sel.positions.size());
    const SelectorPosition& at = sel.positions[size_t(now - 1)];
    const bool letGo = e.phase == P::Ended || e.phase == P::Cancelled;
    if (at.return_position) {
        // Held on by the thumb it stays; let go, it springs back.
        if (!letGo) return true;
        turnLever(std::clamp(*at.return_position, 1, n));
        return true;
    }
    // Only a drag on past the fire position, towards a position the lever springs back from.
    if (!at.is_over_rotate_return.value_or(false) || now >= n || d < kLeverTap) return std::nullopt;
    if (e.phase != P::Moved && !letGo) return std::nullopt;
    const int on = now + 1;
    const SelectorPosition& pushed = sel.positions[size_t(on - 1)];
    if (!pushed.return_position) return std::nullopt;
    turnLever(on);
    if (pushed.is_boltstop_release.value_or(false)) releaseHeldSlide();
    // A drag that ends without moving in between still springs back at once.
    if (letGo) turnLever(std::clamp(*pushed.return_position, 1, n));
    return true;
}

bool GunMechanism::pressLeverOn(const Selector& sel, int now) {
    const int n = int(sel.positions.size());
    if (now < 1 || now >= n ||
        !sel.positions[size_t(now - 1)].is_over_rotate_return.value_or(false))
        return false;
    const SelectorPosition& pushed = sel.positions[size_t(now)];
    if (!pushed.return_position) return false;
    const bool lowers = !pushed.is_decock || decockLowers(pushed);
    turnLever(now + 1);
    if (pushed.is_boltstop_release.value_or(false)) releaseHeldSlide();
    turnLever(std::clamp(*pushed.return_position, 1, n));
    // Pressed with the hammer already down, the decocker has nothing to lower.
    if (!lowers) host_.notice(Notice::Uncocked);
    return true;
}

}  // namespace host
