// Draws a guard round a trigger that hangs with none: a loop from the part the trigger hangs
// from (a lower receiver, a frame, a grip, a trigger housing), ahead of the trigger, beneath it
// and up behind it, clear of the trigger's whole swing. The layouts hang the trigger where the
// guard of their picture would stand round it; a lower receiver drawn as a block leaves the
// trigger bare, so the guard is drawn on that part (engine::Image's backing). A part that draws
// a guard of its own (a pistol frame, a lower receiver) which the pull takes the trigger out of,
// whose bar the pull swings the trigger's tip into, or which stands elsewhere along it than the
// trigger hangs, is drawn again with that guard deep enough for the swing and round it: one
// guard, never a second loop under the first. One whose
// box ends above the swing, so that its guard cannot reach round it, is drawn without that guard,
// and a guard part of its own hanging below the trigger's face under such a part is drawn empty:
// the guard drawn round the swing is the only one. So is a guard part the trigger hangs across,
// or hangs in through its top bar from a part standing clear above it, or reaches down into
// through the loop of the part it is drawn hanging out of: the guard is drawn round the swing in
// its place. A guard part crossing the trigger inside a frame's own guard is drawn
// empty, the frame's guard drawn round the swing where it then stands too far ahead of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

class Parts;
struct PartRecord;

class StandInTriggerGuard {
  public:
    // A part drawn as a stand-in in `look`: a trigger may hang from it, and a guard drawn on it
    // takes its shade.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws the guard anew where the trigger under `root` has none; `triggerGroup` turns (or
    // slides) the trigger through its swing, as `record` gives it. `hungFromUnderside`: the
    // trigger is drawn hanging out of the underside of the part it pivots in, its tip reaching
    // forward below it, where a part's own loop curved for a trigger inside it may cross it.
    void settle(const Parts& parts, const engine::Group& root, engine::Group& triggerGroup,
                const PartRecord* record, engine::Assets& assets, bool hungFromUnderside = false);
    // The part the guard was last drawn on, if one was.
    const engine::Image* guardedBy() const { return guardedBy_.lock().get(); }
    // Where the guard was last drawn on that part, in its own units (another rule may draw more
    // beneath the part with it, a reach up to the part above).
    const std::optional<engine::Bounds>& guardBox() const { return guardBox_; }
    // Where the last settle drew `part` on back over the trigger's pull with the guard, in the
    // part's own units: that block is the part's body, as much as its picture is, and the grip
    // behind the pull stands on it. None where it drew none on it.
    std::optional<engine::Bounds> bodyDrawnOn(const engine::DisplayObject& part) const;
    // Where the trigger's drawing reaches over its whole pull as the last settle found it, in
    // content units; none where no trigger is drawn.
    const std::optional<engine::Bounds>& swing() const { return swing_; }
    // The look `part` is drawn in as the last settle drew it anew with its own guard deepened
    // (another rule drawing the part on from it keeps that guard); none where it was not.
    std::optional<StandInLook> drawnAnew(const engine::Image* part) const;
    // `window` (in `part`'s own units from its top-left corner) was cleared through the part's
    // drawing, so that the trigger is seen through it: the part drawn anew round the trigger
    // keeps it open, and the trigger is taken to hang in the part there.
    void windowCut(const engine::Image& part, const engine::Bounds& window);
    // Draws every part as its own look draws it again, no guard drawn anew on it, so that the
    // rules settled before this one measure the parts as they are drawn.
    void takeAway();
    // Where each part's guard opening rises into its body (ShapeDetail::guardTop), as
    // `openedTo` says for the part: none, its body's own underside. Called before settle.
    void openAbove(
        const std::function<std::optional<double>(const engine::DisplayObject&)>& openedTo);
    // Where each part is drawn with its side closed over the magazine standing in it
    // (ShapeDetail's magazineFrom and magazineTo), as `closedOver` says for the part: drawn anew,
    // it keeps its side so closed, and drawn as it was, it is drawn as it stands now. Called
    // before settle.
    void closeWells(
        const std::function<std::optional<std::pair<double, double>>(const engine::DisplayObject&)>&
            closedOver);
    // The part the trigger is drawn hanging out of (the part it pivots in), for the settles to
    // come; none where it stands in its box. Where a part drawn over that part's underside, one
    // with no guard of its own, is what the trigger meets first, the guard is still the pivot's
    // own, drawn round the swing.
    void hangsIn(const engine::DisplayObject* part) { hangsIn_ = part; }

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> part;
        StandInLook look;
        engine::TexturePtr own;               // the part's drawing as its look draws it
        engine::TexturePtr deepened;          // drawn with its own guard deepened, while it is
        StandInLook deepenedLook;             // the look it is drawn in so
        std::vector<engine::Bounds> windows;  // cleared through its drawing for the trigger
        engine::TexturePtr added;             // its drawing as it was added, its side unclosed
    };
    // Draws `d`'s part anew with the guard of its own deep enough for `swing`, where its shape
    // draws one, and with `roundTheSwing` its opening moved along the part to stand round the
    // swing; whether it did. `toContent` places the part on the content area. `insideFrom`, where
    // given, is the furthest ahead (on the content area) the opening's front may stand.
    bool deepenOwnGuard(Drawn& d, const engine::Bounds& swing, const engine::Transform& toContent,
                        bool roundTheSwing, engine::Assets& assets,
                        std::optional<double> insideFrom = std::nullopt);
    // Draws `d`'s part without the guard of its own, where its shape draws one: the guard drawn
    // round the swing stands in its place. Whether it did.
    // `swing`: where the trigger swings along the part's box (from its front to its rear, back
    // from the box's front), which what the shape closes ahead of its guard stands clear of.
    bool drawWithoutOwnGuard(Drawn& d, engine::Assets& assets,
                             std::pair<double, double> swing = {0, 0});
    // Draws `d`'s part, drawn without its own guard, again knowing where the trigger hung from
    // its underside swings (to `rear` on the content area, `toContent` placing the part): what
    // its shape hangs behind a guard (a lower's grip tab) stands behind that swing, over none of
    // it, unless the trigger hangs from it (the part paints no more at `hangsAt`, the trigger's
    // top): it then stays where it was.
    void drawBehindTheSwing(Drawn& d, double rear, engine::Point hangsAt,
                            const engine::Transform& toContent, engine::Assets& assets);
    // Draws without its own guard each of `parts` whose guard stands beside `swing` where the
    // trigger does not hang in it, as long as another loop holds the trigger: the guard of
    // another part, or (`guardDrawn`) the one drawn round the swing.
    // The parts whose own guard holds the trigger.
    std::vector<Drawn*> emptyGuardsBeside(const engine::Bounds& swing,
                                          const std::vector<const engine::Image*>& parts,
                                          bool guardDrawn, engine::Assets& assets);
    // The guard of its own each of `parts` draws, drawn as it is, about `swing`: where its
    // opening stands on the content area, whether the trigger hangs in it (the opening along
    // the swing's middle, its foot no higher than the swing's) and whether, a guard part and
    // nothing more, its bar crosses the trigger's swing (the trigger hanging down across it).
    struct OwnOpening {
        Drawn* drawn;
        OwnGuard own;
        engine::Bounds opening;
        bool holds = false;
        bool acrossItsBar = false;
        // Where a guard part holding the trigger has its top bar stand clear below a part above
        // it, that part: the trigger hangs from it through the bar, a second opening closed
        // between them.
        const engine::Image* clearBelow = nullptr;
    };
    // Draws empty each guard part whose loop holds the trigger (swinging over `swing`, on the
    // content area) but runs on ahead of it over the magazine seated in the gun: whether one was.
    bool emptyGuardsOverTheMagazine(const Parts& parts, const engine::Group& root,
                                    const engine::Bounds& swing,
                                    const std::vector<const engine::Image*>& standing,
                                    engine::Assets& assets);
    std::vector<OwnOpening> ownOpeningsAbout(const engine::Bounds& swing,
                                             const std::vector<const engine::Image*>& parts,
                                             engine::Assets& assets);
    // The pattern layers drawn from `d`'s shape over its part, in its box; `redrawnToo`, those
    // drawn anew as well.
    std::vector<Drawn*> layersOver(const Drawn& d, bool redrawnToo);
    // Draws `d`'s part anew as `look` draws it, kept in `assets` under `why` and the look.
    void redraw(Drawn& d, const StandInLook& look, const char* why, engine::Assets& assets);
    std::vector<Drawn> drawn_;
    std::weak_ptr<engine::Image> guardedBy_;
    std::optional<engine::Bounds> guardBox_;     // on guardedBy_, in its own units
    std::optional<engine::Bounds> bodyDrawnOn_;  // on guardedBy_, in its own units
    std::optional<engine::Bounds> swing_;
    const engine::DisplayObject* hangsIn_ = nullptr;  // compared with the carriers, never read
};

// The form of the guard drawn round a trigger: how round its bow is (0 square, 1 a full curve
// down from the part to the bar) and how thick it is for the trigger's swing's height. Chosen
// by the shape the part that carries it is drawn as: a machined or moulded lower has a squarer,
// thicker guard than a stamped receiver or a wooden stock.
struct GuardForm {
    double bowRoundness = 0.8;
    double thickness = 0.16;
};
GuardForm guardFormFor(const StandInLook& carrier);

// Clears `window` (in the units of a drawing `w` x `h`, from its top-left corner) through `t`;
// `t` is told it was drawn into where a texel it clears was not clear already, so cutting the
// same window again keeps its serial.
void clearWindow(engine::Texture& t, double w, double h, const engine::Bounds& window);

}  // namespace host
