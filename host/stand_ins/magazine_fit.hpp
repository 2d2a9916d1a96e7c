// Fits a drawn box magazine round the column of rounds its gun's layout places. The layouts set
// each round's place, turn and size in the magazine's group themselves; a box the catalogue's
// size, drawn in the box's own proportions, leaves them sticking out ahead of or behind its
// walls. A real magazine holds its whole column and follows its curve, only the top round
// showing above the lips: the magazine is drawn again about where its rounds lie.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/vector_painter.hpp"
#include "host/magazine_geometry.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

class Parts;

// A magazine's walls, top to bottom in the drawing's units: the front wall's points and the rear
// wall's, one pair for each round the walls pass (the first at the lips, the last where the body
// meets the floor plate, which fills the rest of the drawing's height).
struct MagazineWalls {
    std::vector<engine::Point> front, rear;
    double lug = 0;  // how far a locking lug reaches ahead of the front wall at the lips
};

// Whether the shape is a box magazine whose walls can follow its column (a drum or a belt box
// holds its rounds its own way).
bool followsColumn(std::string_view shape);
// Draws the box magazine `shape` (as `look` would draw it in its box) with its body between
// `walls`, its floor plate below them.
void drawMagazineAround(engine::VectorPainter& p, const Shade& s, const std::string& shape,
                        const MagazineWalls& walls);
// A round of a magazine's column as it stands in the magazine's group: the map from its own units
// to the group's, and its box in its own.
struct ColumnRound {
    engine::Transform toGroup;
    engine::Bounds box;
};
// The rounds of `rounds` that stand in the group of the drawn magazine `image`, in list order.
std::vector<ColumnRound> roundsIn(const engine::Image& image,
                                  const std::vector<engine::ObjectPtr>& rounds);
// The rounds of the column `seated` lays out, as the round sprites stand there.
std::vector<ColumnRound> roundsAt(const SeatedColumn& seated);
// The front wall a drawn magazine `image` is fitted with about the rounds of `column` in its
// group, in the image's own units, top to bottom: where its drawing's front stands once it is
// drawn round its column, whatever it draws now. Empty where none of the rounds lies in its body.
std::vector<engine::Point> frontWallAbout(const engine::Image& image,
                                          const std::vector<ColumnRound>& column);

// Where a drawn magazine `image` fitted about the rounds of `column` in its group draws, in the
// image's own units: its walls round the column, its lips at the box's top and its floor plate
// below the last round. None where none of the rounds lies in its body.
std::optional<engine::Bounds> drawnAbout(const engine::Image& image,
                                         const std::vector<ColumnRound>& column);

class StandInMagazineFit {
  public:
    // A drawn magazine.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look);
    // Draws anew every drawn magazine whose drawing does not hold the rounds `parts` lists in
    // its group (`magazine_ammo`, shown or not), and the gun's magazine with none there (built
    // out of the gun) about the column `seated` lays out for it: called whenever the stacking
    // has been settled. The gun's magazine, where it is shorter than the gun's own (its
    // catalogue's default, `ownHeight` tall; 0 where unknown), not a flush one, and hidden,
    // seated, but for a strip below what `root` draws over it, is drawn on down past its box's
    // foot to show there the share of what the gun's own shows that its height is of that one's:
    // the gun's own drawn about its column (`own`, its rounds seated full) where that runs on
    // past its box.
    void settle(const Parts& parts, const engine::Group& root, const SeatedColumn& seated,
                double ownHeight, engine::Assets& assets, const SeatedColumn& own = {});
    // Draws the drawn magazine `image` anew about `rounds`, rounds of its own group (a magazine
    // shown alone, with its column, away from the gun); nothing for an image not drawn here.
    // Whether `image` is a drawn magazine drawn about its column.
    bool fitsAround(const engine::DisplayObject& image) const;
    void fitTo(const engine::Image* image, const std::vector<engine::ObjectPtr>& rounds,
               engine::Assets& assets);

  private:
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        engine::TexturePtr shape;  // the drawing in its box, as the catalogue's size draws it
        StandInLook look;
        bool replaced = false;
        std::vector<engine::Point> fittedFor;  // the column the fit was drawn for
        std::optional<engine::Image::Underlay> fit;
        double fittedTo = 0;  // the floor plate's foot the fit was drawn down to, 0 for its box's
    };
    // `downTo`: where the floor plate's foot stands at least, in the image's own units (0: the
    // box's foot).
    void fit(Drawn& d, const std::vector<ColumnRound>& rounds, engine::Assets& assets,
             double downTo = 0);
    std::vector<Drawn> drawn_;
};

}  // namespace host
