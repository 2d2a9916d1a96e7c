// Runs a stock's drawing forward to the receiver's rear. The layouts place some stocks by where
// their picture's hinge or tube meets the receiver, and a box the catalogue's size then stands
// clear behind it. A real stock reaches the receiver: a side-folding stock's tube runs to the
// hinge block on the receiver's rear, an AR-style stock's buffer tube comes out of the receiver
// into the butt, a fixed stock's wrist meets the receiver. So the stock's drawing runs its fore
// part on across the gap, as its look draws it, the box (and with it the touch area) kept where
// the layout gives it; a stock too far behind for that is left to the joins. A telescopic
// stock's tube is drawn along the line of the butt that slides on it, back into the butt wherever
// it stands, so the butt drawn out still rides the tube rather than leaving it behind. Where the
// stock's body is that tube alone, a cheek riser or a release lever the layout leaves on the body
// (not on the sliding butt) is drawn standing on the tube: the riser's saddle clamped over it,
// the lever's housing along its underside, whatever stop the butt stands at. A skeleton stock
// whose fore part comes down round the trigger's swing (a chassis carrying the action, its grip
// and guard under the stock) is its upper strut alone over the guard, its lower strut leaving a
// web behind the guard's rear leg for the toe, as a real thumbhole chassis's strut runs from the
// grip back to the butt: the guard is then drawn round the swing from the part the trigger hangs
// from, not from the strut across it. A thumbhole stock whose moulded grip would stand round the
// swing is drawn so too: its comb alone over the guard, the bridge coming down behind the guard's
// rear leg over the gun's own grip, the hole for the thumb above the grip's back, no grip of its
// own round the trigger.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

// The web a skeleton or thumbhole stock drawn clear of the trigger's swing leaves its upper strut
// by behind the guard's rear leg, on the content area: the web's front, and how far down it runs
// from the upper strut's foot to the belly there.
struct StockWeb {
    double front = 0, top = 0, foot = 0;
};

class StandInStockReach {
  public:
    // A drawn part: the stock (or a pattern layer over it) is reached forward where its look's
    // shape can run its fore part on.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Gives each stock drawn on forward its own drawing and pose again.
    void takeAway();
    // Draws the part named "stock" under `root`, and the pattern layers over it, on forward to
    // the drawn part ahead of it along the line its fore part runs on, where its box stands
    // clear behind that part: called whenever the stacking has been settled, before the joins.
    // A skeleton stock whose fore part stands round `swing` (where the trigger reaches over its
    // pull, on the content area) is drawn with its lower strut clear of the guard round it.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                const std::optional<engine::Bounds>& swing = std::nullopt);
    // Settles a skeleton stock round `swing` ahead of the rest, so that the guard is drawn round
    // the trigger against its struts as they are drawn: whether it drew its lower strut clear of
    // the swing (if not, the stock is left as its own look draws it).
    bool settleRoundTheSwing(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                             const std::optional<engine::Bounds>& swing);
    // Where each stock carrying its magazine's well is drawn whole over the magazine standing in
    // it (ShapeDetail's magazineFrom and magazineTo), as `closedOver` says for the
    // part: drawn on forward or clear of the swing, it keeps the well so closed. Called before
    // settle.
    using ClosedOver =
        std::function<std::optional<std::pair<double, double>>(const engine::DisplayObject&)>;
    void closeWells(ClosedOver closedOver) { closedOver_ = std::move(closedOver); }
    // Where a cheek pad laid along a skeleton stock's upper strut seats it, as `seatedUnder` says
    // for the stock showing its own drawing: drawn on forward or not, the stock's comb is seated
    // there. Called before settle.
    using SeatedUnder = std::function<std::optional<PadSeat>(const engine::DisplayObject&)>;
    void seatUnder(SeatedUnder seatedUnder) { seatedUnder_ = std::move(seatedUnder); }
    // Whether the last settle drew `part` on past its box's front (or, a piece of the stock's
    // body, onto its tube): its shadow lies as it does.
    bool reaches(const engine::DisplayObject& part) const;
    // Whether `part` is a thumbhole stock whose moulded grip stands wholly ahead of a trigger
    // drawn within `trigger` (on the content area): settled, it stands round the trigger's swing
    // with no grip of its own.
    bool standsRoundWithNoGrip(const engine::DisplayObject& part,
                               const engine::Bounds& trigger) const;
    // The web the last settle left behind the guard, where it drew a stock clear of the swing.
    const std::optional<StockWeb>& web() const { return web_; }

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own;  // the drawing before the last settle drew it on forward
        engine::TexturePtr met;  // the drawing reaching the receiver
        std::optional<engine::Transform> ownPose, metPose;
    };
    std::vector<Drawn> drawn_;
    ClosedOver closedOver_;
    SeatedUnder seatedUnder_;
    bool cleared_ = false;  // the last settle drew a skeleton stock's lower strut clear
    std::optional<StockWeb> web_;
    // A telescopic stock's butt sliding on its tube in a box of its own, along whose line the
    // stock's tube is drawn into it.
    struct Butt {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
    };
    std::vector<Butt> butts_;
    // A cheek riser or a release lever on the stock's body, drawn standing on its tube.
    struct Piece {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own, met;
        std::shared_ptr<const engine::ImageSheet> ownSheet, metSheet;
        std::optional<engine::Transform> ownPose, metPose;
    };
    std::vector<Piece> pieces_;
    // Draws each piece whose box stands over or under the tube (where it runs on the content
    // area, `tube` from its front to its rear and from its top to its bottom) standing on it, but
    // a lever laid in a box of the stock's own size (`stockBox`, on the content area). Where the
    // tube is drawn again (`tubeDrawn`), a riser that turns or rises leaves its saddle to the
    // tube's drawing, in `saddles_`, and draws its comb alone on a knuckle at its pivot.
    void standOnTube(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                     const engine::Bounds& stockBox, const engine::Bounds& tube, bool tubeDrawn);
    // The saddles clamped on the tube by risers that turn or rise, on the content area: from
    // their front to their rear and from their top to the line they wrap the tube down to.
    std::vector<engine::Bounds> saddles_;
};

}  // namespace host
