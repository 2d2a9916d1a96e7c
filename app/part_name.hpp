// What the screens call a part of the gun on screen: the item fitted in its category, in both
// languages, as the hints label it and a touch on it names it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "host/part_info.hpp"

namespace host {
class Host;
}  // namespace host

namespace app {

// The item fitted in the category (the "30-round magazine", not the category's "Magazine &
// Pouch"), else the category's name, unless that name is an item the user can fit that is not
// fitted (the muzzle category named "Suppressor" on a bare muzzle): the gun lacks it, so there is
// nothing to name. Japanese first.
std::optional<std::pair<std::string, std::string>> shownPartName(host::Host& host,
                                                                 const std::string& category,
                                                                 const host::PartInfo& info);

// The record a tap on `category` names it by: the one its layout gave the part, else, for a
// still part the layout draws without one (a frame's insert, an inner receiver, a hinge), the
// catalogue's own name for its category; none where neither names it (a part without a record
// that takes touches answers by working).
std::optional<host::PartInfo> partRecord(const host::Host& host, const std::string& category);

// The part a tap on `category` names: itself, but a bare muzzle, which has no name of its own
// (its category is named after the suppressor it can take), is the end of the barrel the user
// sees and names that.
std::string tappedPart(host::Host& host, const std::string& category);

}  // namespace app
