// "How to": over the gun, every part a touch works is outlined, with an arrow of the way the
// finger goes (as long as the drag that works it) and one line saying how. Shown the first time
// a gun opens and from the gun scene's "How to" button; a touch anywhere dismisses it.
#pragma once

#include <functional>
#include <string>

#include "engine/group.hpp"

namespace host {
class Host;
class Store;
}  // namespace host

namespace app {

class AppShell;

// The overlay for the gun on screen; `dismiss` runs on the touch that ends it.
engine::GroupPtr makeHowTo(AppShell& shell, const host::Host& host, std::function<void()> dismiss);

// Whether the overlay was shown for the gun already (a setting of the store, so it is shown
// once per gun, across restarts), and noting that it was.
bool howToSeen(host::Store& store, const std::string& gun_id);
void markHowToSeen(host::Store& store, const std::string& gun_id);

}  // namespace app
