// The template's double-column magazine, its rounds, its path out of the grip, the loading
// geometry and the cartridge sheets.
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/runtime/pistol_magazine.hpp"

namespace layouts {

// The magazine and the loading geometry are each assigned as a whole, so values set in them before
// this call are lost.
void cz75bMagazine(HammerPistol& g) {
    g.magazine =
        pistolMagazine({.dx = 99,
                        .dy = -210,
                        .readyDx = -1,
                        .readyDy = -5,
                        .dropDx = 160,
                        .firstX = 174,
                        .firstY = -178,
                        .readyDegree = 2,
                        .stepX = 8.4,
                        .stepY = 25,
                        .doublePer = 1.5,
                        .roundWidth = 117,
                        .roundHeight = 40,
                        .info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 20, 350, true)});
    // These numbers stand apart from the magazine's above even where the names match: roundHeight
    // is 28 here and 40 there, doublePer 1.9 and 1.5. Changing one leaves the other as it is.
    // Designated initialisers have to keep the order in which the struct declares its fields.
    g.loadmag = pistolLoadmag({.screenX = 105,
                               .startY = -55,
                               .mediumY = -50,
                               .seatY = -1,
                               .roundHeight = 28,
                               .stepX = 9,
                               .follower = {33, 15},
                               .followerFirst = {28, 30},
                               .doublePer = 1.9});
    pistolCartridges(g.cartridges);
}

}  // namespace layouts
