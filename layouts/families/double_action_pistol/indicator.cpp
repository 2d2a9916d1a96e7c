// The loaded-chamber indicator riding on the slide: built as a part, then handed to the
// indicator action once it stands in its group, so that it follows the chamber from then on.
#include "layouts/families/double_action_pistol/double_action_pistol.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

Branch indicatorBranch(PartSpec spec) {
    return [spec](Build& b, host::Request& r) {
        buildPart(b, r, spec);
        b.host.actions.indicator.indicator_listener();
    };
}

}  // namespace layouts
