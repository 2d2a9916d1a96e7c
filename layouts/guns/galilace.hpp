// galilace's pieces over the template, one job each; galilace() runs them in this order.
#pragma once

#include "layouts/families/galil/galil.hpp"

namespace layouts {

void galilaceLists(GalilRifle& g);
void galilaceBarrel(GalilRifle& g);
void galilaceBody(GalilRifle& g);
void galilaceStock(GalilRifle& g);
void galilaceAction(GalilRifle& g);
void galilaceMagazine(GalilRifle& g);
RestackOrder galilaceRestack();

}  // namespace layouts
