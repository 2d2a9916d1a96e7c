// Builds g36c (the template), g36k (a longer fore end), g36 (g36k with the rifle's long fore end
// and a built-in bipod) and alfaakl (furthest from g36c: a handle fixed to the bolt's rear, a
// railed upper receiver, a stock whose butt slides out).
//
// The carbines of the g36 pattern: a bolt with a linked cocker whose group stands just behind
// it, a charging handle swinging out on the bolt's front (or fixed to it), a barrel group settled
// on a marker behind the barrel, a turning trigger group, a three-position lever that starts on
// full, a catch turned to let the magazine go, a bolt stop pushed up to let a held-open bolt go,
// a curved double-column magazine, a folding stock, and accessories on the hand guard's rails.
// A member is its template's data with differences: other positions and values, categories of
// its own in `body` (with their place in the list and in the order), a bipod and rules of its
// own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/restack.hpp"
#include "layouts/runtime/rifle_frame.hpp"

namespace layouts {

struct G36Carbine : RifleFrame {
    // Set: the built-in bipod under the hand guard ("bipod" in the list).
    std::optional<BuiltInBipodSpec> bipod;
    // Parts placed and shown by the fitted parts, after the offset rules.
    std::vector<PlacementRule> placementRules;
};

// The pieces of the template, one job each; g36c() runs them all in this order.
void g36cLists(G36Carbine& g);
void g36cAction(G36Carbine& g);
void g36cFireControl(G36Carbine& g);
void g36cBarrel(G36Carbine& g);
void g36cBody(G36Carbine& g);
void g36cMagazine(G36Carbine& g);
void g36cStock(G36Carbine& g);
void g36cAccessories(G36Carbine& g);

// The template's restack order, back to front, with its stock tail.
RestackOrder g36cRestack();
// The stock rule of the template: the label stands 500 right of the stock, 130 with a stock of
// the "stock02" or "stock03" kind; a stock of the "stock03" kind is drawn behind everything
// else in its group, butt first.
std::vector<OffsetRule> g36cStockOffsets();
RestackEntry g36cStockToBack();

// The template gun every member starts from.
G36Carbine g36c();
// The gun's module data: a branch for each category of its list, none for any other; a family
// built on this frame names itself.
GunLayout g36Layout(const G36Carbine& gun, std::string family = "g36");

}  // namespace layouts
