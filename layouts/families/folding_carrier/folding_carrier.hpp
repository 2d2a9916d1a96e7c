// Builds one gun, fmg9: a g17 with a drawn, short-travel carrier that cannot be held open by hand,
// a threaded barrel and a selector stub fixed on full, inside the folding shell.
//
// A slide pistol carried inside a folding shell: receivers, a side rail and a carrying handle
// around the pistol, and a grip, a fore grip, a trigger guard, a hinged stock and a cheek pad
// that turn on pivots of their own. The pistol is a slide-pistol member; the shell's branches
// are this extension's. The trigger guard and the stock group hang from markers inside other
// groups and are placed through the whole gun's coordinates.
#pragma once

#include <map>
#include <string>

#include "host/host.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"

namespace layouts {

// A piece that turns: where it stands (from the screen centre), its pivot and its angles.
struct FoldPiece {
    At at;
    engine::Point anchor{0.5, 0.5};
    host::FoldAngles angles;
};

struct FoldingCarrier {
    SlidePistol pistol;
    // The cocker image rides in its group at the bolt but does not follow it.
    SlideSpec cocker;
    double flashScale = 0.5;

    // The shell: lower and upper receivers, side rail and carrying handle.
    At receiverlower, receiverupper, siderail, mounter;
    host::Strings upperRails;
    FoldPiece grip;                // gripGroup
    engine::Point gripMarker;      // grip_center from the grip
    FoldPiece guard, guardSub;     // guardSub.at from the guard
    FoldPiece foregrip, foreBase;  // foreBase.at from the fore grip
    FoldPiece hinge;               // hingeGroup
    engine::Point hingeMarker;     // hinge_center from the hinge
    FoldPiece stock;               // tstockGroup (placed at the hinge marker)
    FoldPiece cheek;               // cheekGroup
    // Labels by category, each an offset from its part (the carrying handle's label stays put
    // whatever handle is fitted).
    std::map<std::string, host::PartInfo> info;
};

// Where a marker inside a part group stands in the whole gun's coordinates, whatever the
// whole gun's own place on screen.
engine::Point markerInGun(host::Host& host, const engine::DisplayObject& marker);

// The shell's pieces as the carrier's restack names them, with the pistol inside.
RestackOrder foldingCarrierRestack();
std::vector<TransRow> foldingCarrierTrans();
GunLayout foldingCarrierLayout(const FoldingCarrier& gun);

}  // namespace layouts
