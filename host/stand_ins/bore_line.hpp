// Draws a round barrel on the bore of the muzzle device fitted to its front: a real brake,
// flash hider or suppressor screws on concentric with the barrel, and the layouts place the
// device on the line the shot leaves by, while a barrel's box may stand above or below that
// line or take in more than the barrel (the gas tube over it). Where the device's middle stands
// off the barrel's, the barrel is drawn as a tube along the device's line, no thicker than the
// device (a suppressor's can as thick as its box), from its front to its rear; a revolver's
// barrel, whose box takes in its rib and its lug, is drawn with its round barrel on the device's
// line where that stands lower than its own, under a rib as deep as the room above it. A barrel
// drawn thin whose catalogue names the cover over the gas tube its box takes in carries the gas
// block the tube runs from, just ahead of the cover's front. A front sight the layout stands
// wholly ahead of the barrel fitted, over its device or clear ahead of it (a short barrel behind
// where the sight stands on the long one), is drawn back on the barrel's front. A device drawn
// mostly under the hand guard or shroud over the barrel's front stands out ahead of it, the barrel
// run out to it, as the real device stands at the barrel's end. The boxes, their anchors and
// touches stay as the layout gives them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

class StandInBoreLine {
  public:
    // A part drawn in `look`: a round barrel ("barrel", "barrel_fluted", "barrel_heavy") or a
    // suppressor's can drawn as the barrel is kept to be laid on its device's bore, and a slide
    // kept as what lays the barrel beneath it.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Every barrel back in its box, as its look draws it there.
    void takeAway();
    // Draws the barrel under `root` ("barrel" of `parts`) on the bore of the device ("muzzle")
    // standing against its front, where the two stand off each other's line.
    void settle(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Draws a short piece of the barrel on the device of `parts` (its backing) across the gap its
    // drawing's rear leaves short of the barrel's drawn front, as the real device screws on
    // against the barrel's end; the barrel's own drawing stays as it is. Drawn after the
    // guard (which draws every part's backing anew), before anything is joined.
    void bridgeGap(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // What the shadow of `part` casts beneath that piece, where `part` is the device so drawn
    // and the piece's shadow, slimmer than the device and what stands behind the barrel's front
    // (or the barrel's crown), would leave a notch in the shadow's lower edge: the background
    // beneath them filled down to the shallower of the two. None otherwise.
    std::optional<engine::Image::Underlay> castBy(const engine::DisplayObject& part) const;
    // Whether the last settle drew `part` off its box (its shadow follows it).
    bool draws(const engine::DisplayObject& part) const;
    // Where the last settle drew `part` on up above its box's top, to the foot of what stands on
    // the box's top, in the part's own units: what meets that meets the part. None where it did
    // not.
    std::optional<engine::Bounds> drawnAbove(const engine::DisplayObject& part) const;
    // The muzzle device the last settle drew out ahead of what covers the barrel, if any.
    const engine::Image* deviceDrawnOut() const { return deviceOut_.first.lock().get(); }

    // Where a barrel's box (`barrel`, content units) is drawn to meet the device standing in
    // `device` against its front: the band of the barrel's height (its top and bottom) centred
    // on the device's middle, as thick as the box, but a `round` barrel no thicker than the
    // device. None where the device does not stand against the barrel's front, stands on its
    // line already, or stands out of the middle of its front face within its height (the box a
    // shroud round the bore).
    static std::optional<std::pair<double, double>> boreBand(const engine::Bounds& barrel,
                                                             const engine::Bounds& device,
                                                             bool round);

    // Where a revolver barrel's round barrel is drawn to meet the device standing in `device`
    // against its front, below the shape's own bore: from `from` to `to` down its drawing, in
    // shares of it, the drawing `reach` times as tall as the box (on down past its foot as far as
    // the device reaches). None where the device stands on or above the shape's own bore.
    struct RevolverTube {
        double from, to, reach;
        bool operator==(const RevolverTube&) const = default;
    };
    static std::optional<RevolverTube> revolverTube(const engine::Bounds& barrel,
                                                    const engine::Bounds& device);

    // How far back (content units) a front sight standing in `sight` is drawn to stand on the
    // front of the barrel drawn in `barrel`: its front at the barrel's. None where the sight
    // does not stand over the barrel's line or its middle stands over the barrel already.
    static std::optional<double> sightBack(const engine::Bounds& barrel,
                                           const engine::Bounds& sight);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own;  // the drawing as its look draws it, in its box
        std::optional<engine::Transform> posed;
        std::optional<engine::Bounds> above;  // drawn on up above the box, in its own units
    };
    std::vector<Drawn> drawn_;
    void layBarrel(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Draws each front sight standing wholly ahead of the front of the barrel of `parts`, over
    // the device on it or clear ahead of it and on no other part, back on the barrel.
    void standSights(const Parts& parts, const engine::Group& root, engine::Assets& assets);
    // Draws each rod whose tip stands in `sight`, the box of a front sight drawn `back` content
    // units back along the barrel, cut back by as much, so that its tip stays in the sight's
    // base (a cleaning rod's) rather than standing bare ahead of it.
    void cutRods(const engine::Bounds& sight, double back, const engine::Group& root,
                 engine::Assets& assets);
    // Draws the part `d` in `image` as its look draws it, run on `ahead` (its own units) past
    // its box's front to the device drawn out there (cut back from it, where less than none).
    void runOut(Drawn& d, engine::Image& image, double ahead, engine::Assets& assets);
    std::pair<std::weak_ptr<engine::Image>, engine::TexturePtr> bridge_;
    // The shadow cast beneath the piece on the device `device` (whose drawing stands in `own`,
    // content units, the barrel's in `behind`, the piece in `piece`).
    void castUnderGap(const Parts& parts, const engine::Image& device, const engine::Bounds& own,
                      const engine::Bounds& behind, const engine::Bounds& piece,
                      engine::Assets& assets);
    std::weak_ptr<engine::Image> shadowFillOn_;
    std::optional<engine::Image::Underlay> shadowFill_;
    // Draws the device of `parts` `out` content units ahead of its box, on the barrel run out.
    void standOut(const Parts& parts, double out);
    // The device so drawn out, and the pose it was given.
    std::pair<std::weak_ptr<engine::Image>, engine::Transform> deviceOut_;
    // Draws a revolver's barrel, `d`, with its round barrel on the line of `device`.
    void layRevolverBarrel(Drawn& d, engine::Image& image, const engine::DisplayObject& device,
                           engine::Assets& assets);
};

}  // namespace host
