#include "layouts/families/fnmag.hpp"

#include "layouts/runtime/part_description.hpp"

namespace layouts {

BeltSpec fnmagBelt() {
    BeltSpec b;
    b.dx = 55;
    b.dy = -80;
    b.startDx = 42;
    b.startDy = 14;
    b.readyDy = -5;
    b.readyDegree = 4;
    b.ammoWidth = 100;
    b.ammoHeight = 18;
    b.info = partInfo("ベルトリンク弾帯 & 弾薬箱", "Ammo belt & Ammo can", -90, 200, true);
    return b;
}

}  // namespace layouts
