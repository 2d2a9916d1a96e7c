// The cylinder's load-out when a revolver is built: the rounds saved in the cylinder, else the
// rounds of the next stored speedloader (which leaves the store), else none; and the chamber
// records. A cylinder never takes more rounds than it has chambers: what it cannot hold stays
// in the store.
#pragma once

#include <string>

namespace host {
class Host;
}

namespace layouts {

// The chamber count is the capacity of the gun's part "magazine01". Writes the cylinder's
// gun status and `cylinderStatus` (chambers 1 to n loaded, the rest empty).
void loadCylinderFromStore(host::Host& host, const std::string& gun_id);

}  // namespace layouts
