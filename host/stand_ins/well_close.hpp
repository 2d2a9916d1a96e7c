// Closes a receiver's side over the whole stretch its magazine stands in. A lower draws its
// magazine well as a box closed on its side at the front of its underside, and a stamped
// receiver a notch in its underside that the magazine's top rises into; the layouts may seat the
// magazine further back than that well, under the lower's body between the well's rear wall and
// what the lower hangs behind it, or across the notch. Taken out, the magazine then leaves the
// background walled in by the part's drawing on three sides where it stood, where the real gun's
// side stays whole round its well. Such a part is drawn again with its well's side closed back
// over the magazine's stretch (a stamped receiver with no notch), measured with the magazine
// seated wherever it stands now, so that the drawing is the same with the magazine in, dropping
// or out. So is a rail fixed under the gun whose rear the layout stands over the magazine's
// front: drawn with its slots cut there, the gaps between its teeth would show the background
// with the magazine out; the rail's bar is drawn whole over the magazine's stretch instead, as a
// rail's end is left uncut.
// A stock that carries the well in its own body (a skeleton stock's chassis) shows the magazine
// through its window while the magazine stands in it; with the magazine out, taken out or built
// so, the window is drawn closed over the stretch the magazine stands in when seated, the
// stock's side whole round its well. A one-piece stock inletted round its action, whose inlet the
// magazine filled at rest where nothing else stands between the inlet's floor and what is drawn
// above it, is drawn with the magazine out with that floor raised over the stretch up to the
// underside of what is drawn above it, and no higher: never over a lower's well, which holds
// the magazine there itself and is run up to the receiver.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/magazine_geometry.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/magazine_fit.hpp"

namespace host {

class Parts;

// Where the gun's magazine (`parts`' "magazine") draws its box on the content area with its
// group at the place its path seats it in the gun, wherever it stands now (in, dropping, out or
// never put in): none where it has no box worth the name.
std::optional<engine::Bounds> seatedMagazineBox(const Parts& parts);
// Calls `measure` with the gun's magazine standing where its path seats it in the gun, wherever
// it stands now, and stands it back where it was: false, `measure` not called, where the gun has
// no magazine, or none seated by a path that it draws now.
bool whileMagazineSeated(const Parts& parts, const std::function<void(engine::Image&)>& measure);
// Where the gun's magazine stands on the content area so seated (its content transform): none
// where the gun has no magazine.
std::optional<engine::Transform> seatedMagazineTransform(const Parts& parts);

class StandInWellClose {
  public:
    // A drawn part: one whose shape closes its side over a magazine standing in it.
    void add(const std::shared_ptr<engine::Image>& part, const StandInLook& look);
    // Draws every such part as its own look draws it again.
    void takeAway();
    // Draws each such part under `root` with its side closed over the stretch the gun's
    // magazine stands in, seated by `magazineGroup` where that carries it: its box, and where
    // `fits` draws it about its column (the rounds in its group, or the column `seated` lays out
    // for it seated full), where that drawing reaches.
    void settle(const Parts& parts, const engine::Group& root, engine::Group* magazineGroup,
                const SeatedColumn& seated, const StandInMagazineFit& fits, engine::Assets& assets);
    // Where the last settle has the magazine stand along `part`'s box, from its front to its
    // rear, back from the box's front (ShapeDetail's magazineFrom and magazineTo); none where it
    // drew the part as its own look does.
    std::optional<std::pair<double, double>> closedOver(const engine::DisplayObject& part) const;
    // Whether a part is drawn one way with the magazine in the gun and another with it out (a
    // stock whose window shows the magazine standing in its well, closed with it out): the gun
    // is settled anew as the magazine leaves it and comes home.
    bool closesWithMagazineOut() const;

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        StandInLook look;
        engine::TexturePtr own;  // the part's drawing as its look draws it
        std::optional<std::pair<double, double>> closed;
        // A stock carrying the well that the last settle found the magazine standing along:
        // drawn closed over it with the magazine out.
        bool closesOut = false;
        // A stock inletted round its action drawn with its floor raised ahead of the magazine
        // standing in it.
        bool raisedAhead = false;
    };
    std::vector<Drawn> drawn_;
};

}  // namespace host
