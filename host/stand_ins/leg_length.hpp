// Draws a bipod's leg sections at a leg's proportions where the catalogue sizes no leg of the
// gun's: the layouts build every section in the bipod's own box then (a clamp's size, three
// times as long as it is deep), so that let down the legs would stand as a short post beside
// the hand guard, not reach the ground. A real leg is long and slim: each section is drawn
// along its box's length from the end its pivot stands at, as slim as a leg and as long as it
// is slim, turning about that pivot as the box does. A lower section whose look gives a
// share to slide out (its `count`, in percent of the upper's reach) is drawn, let down, on
// down from the pivot past the upper's end by that share, as a telescoped leg reaches the
// ground, wherever the layout's box for it stands along the leg; folded it stays as its box
// draws it, so that a leg which must lie short of the muzzle still does. Where the layout's box
// is as long as the whole bipod folded (some eight times as long as it is deep, the bipod's own),
// the near and far legs, built on one line in it, are drawn side by side along it, each a leg's
// slimness across its own band of the box, as a folded bipod's legs lie beside each other along
// its mount, and let down they stand a little apart. Legs so drawn whose bipod folds them back
// (its catalogue's `folds`) lie folded back from their pivot the other way along the gun,
// beneath the fore-end the layout lays them clear ahead of, and as they are let down they swing
// down from there to stand as the layout stands them: hinged as far below the pivot as brings
// them, folded, clear beneath what the gun draws over them there, where the bipod's body, drawn
// as the mount alone (a block over the pivot, not the whole folded bipod with legs of its own),
// reaches down to hold them from the underside of what it clamps to, seen whole beneath it. Where a
// leg's end stands in the clamp the legs hang from (the bipod's body drawn as the mount), or, drawn
// at a leg's proportions, just ahead of the clamp's edge (a pin hinging it there), the leg is drawn
// from where it comes out of the clamp's drawing on, in every pose of its travel, so that the clamp
// is seen round its hinge as a real folded bipod's is, not hidden under the legs lying over it. The
// boxes, their anchors and touches stay as the layout gives them. Legs that fold along the gun
// from a pivot the layout stands clear below the bipod's body (its yoke or clamp) are hinged in
// the body instead: they turn about the point the pivot's end of their box meets
// let down, where the layout hangs them from the yoke, so that folded they lie along the gun
// against the yoke's underside rather than on a stem below it, and let down stand as the layout
// stands them. Folded legs held by a body drawn as that mount, down from the underside they fold
// under, are raised up to it as far as it hangs lowest along them, where that lays them against
// it along most of their length; they come down from it as they are let down.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

struct LegFold;

class StandInLegLength {
  public:
    // A leg section drawn in `look`, `suffix` naming it ("_foot", "_foot2", ...); `sized`
    // where the catalogue gives its box a size of its own (its proportions are then its own).
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look,
             const std::string& suffix, bool sized);
    // Every section back in its box, as its look draws it there.
    void takeAway();
    // The bipod's body, drawn as the whole bipod folded or as the clamp its legs hang from
    // (`look`), where its legs are pieces of their own.
    void addBody(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // The shadow cast by `part`, where that is the bipod's body: it follows what the body draws.
    void tieShadow(const engine::DisplayObject& part, const std::shared_ptr<engine::Image>& shadow);
    // Draws each section under `root` at a leg's proportions from its pivot's end; what the gun
    // draws over legs folding back is read from every other part under it but `shadows`.
    void settle(const engine::Group& root, engine::Assets& assets,
                const engine::Group* shadows = nullptr);
    // Whether the last settle drew `part` past its box (its shadow follows it).
    bool draws(const engine::DisplayObject& part) const;
    // Turns the drawing of legs that fold back to where their boxes now turn: called at every
    // step of the legs' travel, between settles.
    void follow();

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        std::string suffix;
        bool lower = false;  // the section that slides out of the one at the pivot
        bool sized = false;
        double length = 0;       // how far the last settle drew it from its pivot
        engine::TexturePtr own;  // the drawing as its look draws it, in its box
        std::optional<engine::Transform> posed;
        bool beside = false;     // drawn in its box beside the other leg
        bool shifted = false;    // hinged below its pivot, folding back
        bool overClamp = false;  // hinged in the clamp its pivot may stand in
        bool cut = false;        // drawn from where it comes out of the clamp on
        // The drawing the clamp's stretch is cut from, and its region.
        engine::TexturePtr uncut = nullptr;
        engine::TextureRegion uncutRegion = {};
        int cutColumns = 0;  // the columns cut, from its box's end (less than 0) or its start
        // The cut drawn last, and one another rule drew on since with the columns it was cut at.
        engine::TexturePtr cutDrawing = nullptr, drawnOn = nullptr;
        int drawnOnColumns = 0;
        // How it stood on the clamp when last measured there.
        bool measured = false;
        engine::Transform onClamp = {};
        // Its held shift before the folded legs were raised to the gun's underside, and that
        // raise, both in the units of what holds it.
        engine::Point unraised = {}, raise = {};
    };
    // The near upper leg's fold, its box's turn now in `rotation`; null with no such leg.
    const LegFold* nearFold(double* rotation = nullptr) const;
    // How far the legs are let down, 0 folded to 1 down, as the near upper leg's box turns
    // through its fold; nullopt with no such leg.
    std::optional<double> legsDown() const;
    // Turns a leg drawn beside the other, whose bipod folds its legs back, about its pivot from
    // lying back along the gun (`down` 0) to standing as its box does (1).
    void foldBack(Drawn& d, double down);
    std::vector<Drawn> drawn_;
    // Every body drawn as a bipod (one fitted in an accessory slot as well as the gun's own),
    // the picture its look draws and its shadow.
    struct Body {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own;
        std::weak_ptr<engine::Image> shadow;
    };
    std::vector<Body> bodies_;
    // Takes the body the legs hang from: the one drawn in the same group as they are.
    void chooseBody();
    // The bipod's body and the picture its look draws; whether the last settle drew it as the
    // mount the folding-back legs hang from.
    std::weak_ptr<engine::Image> body_;
    StandInLook bodyLook_;
    engine::TexturePtr bodyOwn_;
    bool bodyDrawn_ = false;
    // What the last settle drew with, for the drawings made as the legs turn.
    engine::Assets* assets_ = nullptr;
    // Draws legs folding back and the body holding them for the gun under `root`.
    void foldBackAll(const engine::Group& root, engine::Assets& assets,
                     const engine::Group* shadows);
    // Draws the body, drawn as the whole bipod folded, as the mount alone where the legs are
    // drawn side by side as pieces of their own in a box as long as its own (and fold along the
    // gun from it): a block over what they turn about, from the underside of what it clamps to
    // down round it, so that one bipod is drawn, not a folded one beside them.
    void mountOverOwnLegs(const engine::Group& root, engine::Assets& assets,
                          const engine::Group* shadows);
    // Where the legs of their own lie folded beside no other but come down from the body, drawn
    // as the whole bipod folded: the mount alone in the body's box, drawn with the legs let down
    // (folded, the body's drawing is the one folded bipod seen, and on their way it is drawn so
    // still, held to the gun as it is folded).
    void mountWhenDown(const engine::Group& root, engine::Assets& assets);
    engine::TexturePtr downMount_;
    bool mountShown_ = false;
    std::weak_ptr<engine::Image> bodyShadow_, drawnOn_;
    // Draws the body as that mount, or as its look draws it, and its shadow with it.
    void showMount(bool mount);
    // What every shown image under `root` but the bipod's own and those in `shadows` draws
    // about `span`; `seenOnly`: but those all but clear (touch areas).
    std::vector<PaintedPart> drawnAround(const engine::Group& root, const engine::Group* shadows,
                                         const engine::Bounds& span, bool seenOnly = false) const;
    // Draws `body` as the mount the legs hang from, `w` by `h` with its top left at `at` (in its
    // own coordinates).
    void drawBodyAsMount(engine::Image& body, engine::Assets& assets, engine::Point at, double w,
                         double h);
    // Hinges legs folding along the gun whose layout stands their box wholly below the bipod's
    // body folded at the body: their drawing turns about the point of
    // the mount their pivot's end meets let down, lying folded against the mount's underside.
    // Measured (`root` given) at a settle, and followed as the legs turn between settles.
    void hingeAtMount(const engine::Group* root);
    // Whether the last settle hinged the legs so, where (on the content area), and how far up it
    // raised them folded past that point to lap into the mount (content units), a share of it as
    // they turn.
    bool hinged_ = false;
    engine::Point hinge_ = {};
    double hingeRise_ = 0;
    // The bipod's spring, carried with legs so hinged.
    std::weak_ptr<engine::Image> spring_;
    // Measures, with the legs folded, how far they are raised to lie up against the drawn
    // underside of what they fold under: the least gap between their top and it along their
    // whole length, so that they meet it where it hangs lowest. Whether the last settle did.
    void layUp(const engine::Group& root, const engine::Group* shadows);
    bool raised_ = false;
    // Shifts the legs up by that raise, a share of it as they are let down, none once down.
    void raiseFolded();
    // Draws a section in a box as long as the whole folded bipod's beside the other leg.
    void layBeside(Drawn& d, engine::Assets& assets);
    // Draws a section drawn over the clamp its pivot stands in from where it leaves the clamp's
    // drawing on, as it now turns.
    void outOfClamp(Drawn& d, engine::Assets& assets);
    // Draws a lower section let down past the end of its upper, `upper` its upper section.
    void telescope(Drawn& d, const Drawn* upper, engine::Assets& assets);
};

}  // namespace host
