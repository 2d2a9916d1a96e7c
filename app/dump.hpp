// The built gun as one JSON object: every object with its place, pose and fields, the part
// information records, the gun status and the magazine geometry.
#pragma once

#include <nlohmann/json.hpp>

namespace host {
class Host;
}

namespace app {

nlohmann::json dumpGun(const host::Host& host);

}  // namespace app
