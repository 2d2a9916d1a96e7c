// Builds galilar (the template), galilam (a carrying handle over the receiver), galilsr (gas tube,
// gas block and front sight moved back), galilace (a gas tube under a top rail, a dust cover, fixed
// sights, a push-button catch, a telescopic butt) and galilace32 (galilace with a turning catch and
// larger rounds).
//
// The rifles with a folding bipod under the fore-end: a bolt worked by a fixed charging handle
// with the cocker riding on it, a hammer and a turning trigger group, a lever from safe through
// full to single, a curved double-column magazine on a turning catch, a folding stock, a gas
// tube and block over the barrel, flip sights front and rear, and the bipod built into the
// gun. A member is its template's data with differences.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/rifle_frame.hpp"

namespace layouts {

// The body here: gas tube and block, hand guard, magazine well, side rail, receivers, grip,
// sights and the rear sight's base.
struct GalilRifle : RifleFrame {
    BuiltInBipodSpec bipod;
    // A carrying handle: its pieces (the handle, then anything laid over it) built in order as
    // the category "handle"; none on the template.
    std::vector<PartSpec> handle;
};

// The pieces of the template, one job each; galilar() runs them all in this order.
void galilLists(GalilRifle& g);
void galilBolt(GalilRifle& g);
void galilFireControls(GalilRifle& g);
void galilMagazine(GalilRifle& g);
void galilBarrel(GalilRifle& g);
void galilBody(GalilRifle& g);
void galilStock(GalilRifle& g);
void galilBipod(GalilRifle& g);

// The restack order of the template, back to front.
RestackOrder galilRestack();

// The template gun every member starts from, and its members.
GalilRifle galilar();
GalilRifle galilsr();
GalilRifle galilam();
// The folding-bipod rifle with a dust plate, push catch and telescopic butt, over the template
// where their values agree, and its twin with a turning catch and its own magazine.
GalilRifle galilace();
GalilRifle galilace32();
// The gun's module data, with a branch for every category it knows.
GunLayout galilLayout(const GalilRifle& gun);

}  // namespace layouts
