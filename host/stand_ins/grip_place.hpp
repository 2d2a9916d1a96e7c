// Lays a revolver's grip on its frame's grip frame. A real revolver's grip (its stocks) is
// screwed round the frame's grip frame, its front meeting the front strap; the layouts place the
// grip by where its picture lies, and a drawn box the catalogue's size may stand behind the
// frame's drawn grip frame, clear of it, the frame's strap showing as a second grip ahead of it
// with the background between them. Such a grip is drawn moved forward until its front meets the
// strap's front, covering the grip frame; its box, and so its touch area, stays as the layout
// gives it.
//
// A rifle's pistol grip, on a gun with no pistol frame, hangs from the part above it (a lower
// receiver, a trigger housing, a stock's wrist) behind the trigger: the hand holds it and the
// finger reaches forward round the guard to the trigger. The layouts place a grip by where its
// picture's root lies, and a drawn box the catalogue's size may stand a little into where the
// trigger swings at full pull, or far behind the trigger (under the butt, past the finger's
// reach); its top may stand clear below the part above all across (held to it by nothing, or
// only by a control such as a selector it touches). Such a grip is drawn moved along the gun to
// stand just behind the trigger's whole pull, and with its root reaching up to the underside of
// the part it hangs from; its box, and so its touch area, stays as the layout gives it. A root so
// drawn up that meets that part along its whole top is the grip's own drawing there, which the
// joins read as reaching it (no post drawn over the root); one meeting it only in part is read in
// its box, so a join still closes what it leaves open. A back
// strap its back was drawn on to is drawn moved along with it, so that they still meet. A grip
// whose catalogue names the part its root meets hangs from that part's underside, however far
// down its side the box stands, and is drawn anew there a grip's length long, at a grip's
// proportions (reaching past its box's foot where the box is short), not its own drawing pressed
// into what is left of its box. Where its top, so laid, still closes a sliver of background over
// itself between the drawings above it (a notch under a receiver's rounded rear against the
// stock), or beside its front or back below its top (a notch under a receiver's corner, a
// point pinched against a grip safety on its back), the sliver is filled in the grip's finish
// beneath its drawing (engine::Image's backing): its top stays where it is drawn and what stands
// round the sliver stays seen. The fill runs a step on under a drawing drawn over the grip beside
// the sliver, so that drawing's smoothed edge shows over the grip's finish, not over points of
// background.
//
// A grip whose back, so laid, walls in a slot of background with the part above and a drawing
// standing behind it (a monopod's leg hung under the stock, its foot against the grip's heel) is
// drawn moved forward until its back, and its shadow, stand clear of that drawing, as far as the
// trigger's pull leaves room; it stays so while that drawing is worked away from it. Its box and
// touch stay.
//
// A grip whose top the layout hangs from a skeleton stock's web behind the guard (the stock drawn
// clear of the trigger's swing), further down the web than its root reaches, hangs from nothing a
// real grip does: a chassis's grip runs up to the receiver at the guard's rear, the web behind
// it. It is drawn moved up the web, its length kept, until its top meets the first drawing above
// its front (a lower receiver's underside, the stock's upper strut); its box and touch stay.
//
// A small part the catalogue fixes on another (a grip's screw on its grip) is drawn on that
// part's drawing where its box stands at or past that drawing's edge; its box and touch stay.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/stock_reach.hpp"

namespace host {

class Parts;
struct PartRecord;

// The pose (in shares of its box, as engine::Image::setPose takes it) that draws `grip` with
// its front on the front strap of the revolver frame `frame` (drawn in `frameLook`), where the
// grip stands behind the front strap within a grip's width of the grip frame's rear, down the
// grip frame's height; none where it does not, or where `frameLook` draws no revolver frame.
// `grip` is measured as drawn without a pose.
std::optional<engine::Transform> gripOnRevolverFrame(const engine::Image& grip,
                                                     const engine::Image& frame,
                                                     const StandInLook& frameLook);

// Where a rifle grip was laid on the part above it, on the content area: its box, how far it was
// drawn moved along the gun, the row its top stands on, where the trigger's pull ends (none
// where no trigger is drawn), and whether a back strap its back was drawn on to met it.
struct GripLaid {
    engine::Bounds box;
    double along = 0, top = 0;
    std::optional<double> pullEnd;
    bool metByStrap = false;
};

class StandInGripPlace {
  public:
    // A drawn part: a revolver or pistol frame a grip may lie on, or a grip.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Draws each grip again as it was, unposed.
    void takeAway();
    // Draws each grip standing behind a revolver frame's grip frame on it, and each rifle grip
    // under `root` (on a gun drawing no pistol frame) clear behind the whole pull of the trigger
    // `triggerGroup` swings (as `record` gives it) and with its root on the part above it: called
    // whenever the stacking has been settled. A grip the guard round the trigger was drawn on
    // (`guardedBy`) holds the trigger in it and is left as it stands. `web`: the web a stock drawn
    // clear of the trigger's swing leaves behind the guard, which a grip hung low on it rises up.
    void settle(const Parts& parts, const engine::Group& root, engine::Group* triggerGroup,
                const PartRecord* record, engine::Assets& assets,
                const engine::Image* guardedBy = nullptr,
                const std::optional<StockWeb>& web = std::nullopt);
    // Fills beneath each rifle grip the last settle laid on the part above it the slivers of
    // background its top still closes with the drawings round it as they are drawn at last (a
    // join grown beside a housing's rear, a window cut round a lower in a stock over it): called
    // once the joins and windows are drawn. `triggerGroup` as settle was given it.
    void fillSlivers(const Parts& parts, const engine::Group& root,
                     const engine::Group* triggerGroup, engine::Assets& assets);
    // Whether the last settle drew `part` away from its box: its shadow lies as it does.
    bool places(const engine::DisplayObject& part) const;
    // Where the last settle drew `part`'s drawing (a rifle grip) with its root run up to meet
    // the part above along its whole top, in the grip's own coordinates before its pose: none
    // where it drew no such root.
    std::optional<engine::Bounds> rootDrawnUp(const engine::DisplayObject& part) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        bool posed = false;  // moved onto its frame, or to its trigger, by the last settle
        bool rifle = false;  // moved by the rifle grip's rule
        engine::TexturePtr own = nullptr;   // the drawing as its look draws it, in its box
        engine::TexturePtr anew = nullptr;  // drawn a grip's length below its root
        engine::TexturePtr was = nullptr;   // what it showed before that
        engine::TextureRegion wasRegion = {};
        // The slivers of background its top closed over itself, filled beneath its drawing, and
        // the points they cover (x, y after each other).
        engine::TexturePtr sliver = nullptr;
        std::vector<double> closed = {};
        // Where the last settle laid it on the part above, for the slivers looked for again.
        std::optional<GripLaid> laid = std::nullopt;
        // Its drawing, its root run up to meet the part above along its whole top, unposed.
        std::optional<engine::Bounds> rootUp = std::nullopt;
        // The part drawn over a small part fixed on it that draws it over its own picture.
        std::weak_ptr<engine::Image> drawnOn = {};
        // How far it was drawn moved forward, from its box `legClearOf`, for its back to stand
        // clear of a leg behind it: kept while that leg is worked away from it (a monopod turned
        // up), so the grip stays where it stands.
        double legForward = 0;
        engine::Bounds legClearOf = {};
    };
    // Draws each part fixed on another on that part's drawing.
    void settleFixedOn(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Lays each rifle grip behind its trigger and on the part above it.
    void settleRifleGrips(const Parts& parts, const engine::Group& root,
                          engine::Group* triggerGroup, const PartRecord* record,
                          engine::Assets& assets, const engine::Image* guardedBy,
                          const std::optional<StockWeb>& web);
    std::vector<Drawn> frames_, pistolFrames_, grips_;
    std::vector<Drawn> straps_;  // back straps a rifle's grip may meet behind it
    std::vector<Drawn> fixed_;   // small parts fixed on another (a grip's screw)
};

}  // namespace host
