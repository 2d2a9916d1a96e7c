// The exposed hammer of a gun that the shared mechanism works (`hammer` on the drawn hammer or
// on a touch area in its place): the thumb lays it back to half or full cock and lowers a
// cocked one by hand, through the shared lockwork. The slide's cocking and the shot stay the
// shared mechanism's; both meet here in the gun status `hammer`.
#pragma once

#include <optional>

#include "engine/touch_event.hpp"
#include "host/actions/hammer_travel.hpp"

namespace host {

class Host;

class HammerAction {
  public:
    explicit HammerAction(Host& host);
    // Nullopt where the gun's hammer is not worked by hand: no hammer record, or the striker
    // of a "glock" trigger, which only the slide cocks.
    std::optional<bool> touch(const engine::TouchEvent& e);

    // A "double" trigger at `pull` over a hammer down or at half cock: the pull raises the
    // hammer with it and at the firing stop leaves it cocked, for the shared trigger to drop;
    // let go short, the hammer follows the trigger back.
    void pull(const TriggerGroup& t, double pull);

  private:
    Host& host_;
    Lockwork lockwork_;
    // The thumb took a hammer that was not cocked while on safe: the safe limits its travel.
    bool limited_ = false;
};

}  // namespace host
