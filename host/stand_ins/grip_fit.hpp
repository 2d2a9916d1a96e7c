// Lays a drawn grip on the grip of the pistol frame it is fitted to. The layouts place a grip
// panel by where its picture lies over the frame; a drawn box the catalogue's size may reach
// past the frame's drawn grip (up over the dust cover, down below the butt, back over the back
// strap). A real panel is screwed to the grip's side, the frame showing round it: the panel is
// drawn within the frame's grip, a little in from its edges, the layout's box kept, never down
// past the frame's butt over the body of a magazine standing on below it; where a back strap
// stands behind a frame's grip, it is drawn down the grip's back from under the tang to the
// butt's foot whatever its box (a real strap is the grip's back), and a raked grip reaches back
// to meet it down that height: the panel's drawing as far as its box goes, and the frame's own
// grip, under the panel and the strap. A grip of its own on a gun with no pistol frame (a
// rifle's pistol grip under its lower receiver) reaches back the same way to a back strap
// standing behind its raked back, down the strap's height. A panel whose box's middle stands
// just past the frame's grip, and whose catalogue names the frame it lies on, is drawn anew over
// the rear of that grip, as wide as its box: clipped there its own drawing would leave a sliver.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/trigger_guard.hpp"

namespace host {

// How far in from the frame's drawn grip a panel on it stops, as a share of the grip's width
// across its top.
inline constexpr double kGripPanelInset = 0.04;

// Whether a part drawn as `shape` is a grip panel laid over a frame's grip.
bool isGripPanel(std::string_view shape);

// A drawn part a grip may reach to: a back strap.
struct Beside {
    const engine::Image* image = nullptr;
    StandInLook look;
};

// Where a panel on a pistol frame's grip is drawn, on the content area: the frame's drawn grip,
// the reach (the frame's grip carried back to a back strap's front, down the strap's height), the
// clip (the reach a panel's inset in from its edges) and the front of the back strap the grip meets
// (its top and foot along the grip; empty where none stands behind it).
struct GripReach {
    std::vector<engine::Point> frameGrip, reach, clip, strapFront;
    // How far back from its box's front the frame's grip is drawn to meet a back strap behind
    // it (0: as the frame draws it), and from how far down its box (the strap's top, where it
    // stands below the grip's top; 0: from the tang).
    double frameBack = 0, frameBackTop = 0;
    // The strap stands clear behind the frame's whole grip: the frame's grip reaches it, past
    // the frame's box, but the panel keeps to the frame's grip.
    bool strapClear = false;
};
// None for a frame drawn without a grip.
std::optional<GripReach> gripPanelReach(const engine::Image& frame, const StandInLook& look,
                                        const std::vector<Beside>& around);

class StandInGripFit {
  public:
    // A drawn part: a pistol frame a grip may lie on, a grip panel, or a control a panel keeps in
    // sight.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Gives each frame drawn on back to its back strap its own drawing again, so that the rules
    // settled before this one (the guard) measure and draw it as it is.
    void takeAway();
    // Draws each back strap standing behind a frame's grip from the tang to the butt, each grip
    // panel whose middle lies on a frame's drawn grip within that grip, each frame whose raked
    // grip a back strap stands behind with its grip reaching back to the strap (keeping a guard
    // `guard` drew deepened on it), each grip on a gun with no pistol frame with its back
    // reaching back to a strap behind it, and every other as its look draws it: called whenever
    // the stacking has been settled.
    void settle(engine::Assets& assets, const StandInTriggerGuard* guard = nullptr);
    // A grip panel as the last settle laid it on its frame's grip.
    struct Fitted {
        std::weak_ptr<engine::Image> grip;
        GripReach reach;         // in the panel's own units
        engine::TexturePtr own;  // the panel as its look draws it, in its whole box
        // The piece cut away round a magazine catch it would stand over, in the panel's own
        // units, where the frame and the catch show instead.
        std::optional<engine::Bounds> cut = std::nullopt;
    };
    // Null where the last settle laid `grip` on no frame's grip.
    const Fitted* fitOf(const engine::DisplayObject* grip) const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own;  // the drawing as its look draws it, in its whole box
        engine::TexturePtr met;  // a frame drawn on back to its back strap by the last settle
        bool posed = false;      // drawn wider than its box to reach it, or a panel drawn anew
                                 // over its frame's grip
    };
    struct Around {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        bool posed =
            false;  // a back strap drawn on to its frame's tang and butt by the last settle
    };
    std::vector<Drawn> frames_, grips_;
    std::vector<Around> around_;
    // The controls a panel keeps in sight beside it (a magazine catch behind the guard).
    std::vector<std::weak_ptr<engine::Image>> catches_;
    std::vector<Fitted> fitted_;
};

}  // namespace host
