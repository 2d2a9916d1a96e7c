// Rectangles and images: the two leaf objects every scene is made of.
#pragma once

#include <optional>
#include <utility>

#include "engine/display_object.hpp"
#include "engine/texture.hpp"

namespace engine {

// A flat rectangle. At alpha 0.01 it is invisible yet still takes touches.
class Rect : public DisplayObject {
  public:
    Rect(double w, double h, Color fill = {}) : DisplayObject(w, h), fill(fill) {}
    const Rect* asRect() const override { return this; }
    Color fill;
    // Below this opacity a rectangle is a touch area and draws nothing.
    static constexpr double kUnseenOpacity = 0.02;
    double paintAlpha() const override { return fill.a; }
    double paintAlphaAt(Point local) const override;
    // Its picture, where it paints: the control the area stands for.
    DrawnFor drawnForAt(Point local, double least) const override;
    void draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const override;

    // A picture drawn in the rectangle's own coordinates, at its opacity whatever its fill (the
    // control a touch area stands for, drawn where the finger goes), so that it moves, turns and
    // hides with it. It is no part of its measure, and the touch area takes its touches as it
    // did without it; where the picture stands past the area, a finger on it finds the area.
    struct Picture {
        TexturePtr texture;
        Bounds box;
    };
    void setPicture(std::optional<Picture> picture) { picture_ = std::move(picture); }
    const std::optional<Picture>& picture() const { return picture_; }

  private:
    std::optional<Picture> picture_;
};

// An image drawn at a size in content units from a texture or a region of one.
class Image : public DisplayObject {
  public:
    Image(TexturePtr texture, double w, double h);
    Image(TexturePtr texture, TextureRegion region, double w, double h);
    const Image* asImage() const override { return this; }
    const TexturePtr& texture() const { return texture_; }
    // Draws another texture of the same pixel size in its place (a copy with an opening cut).
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }
    // Draws `region` of another texture in its place (a shadow taking its part's drawing); a
    // sprite sets its region anew with each frame.
    void setPicture(TexturePtr texture, TextureRegion region) {
        texture_ = std::move(texture);
        region_ = region;
    }
    // The part of the texture drawn (a sprite's: the frame it shows), in texture pixels.
    const TextureRegion& region() const { return region_; }
    Color tint;
    double paintAlpha() const override { return tint.a; }
    // Its picture's alpha at the point (its underlay's where that lies beneath), as posed.
    double paintAlphaAt(Point local) const override;
    // Its picture where the pose draws it, its riser, and the pieces drawn beneath it for
    // another part, front-most first; its underlay takes no touches, nor a backing drawn for no
    // part (a guard leaves the finger to the trigger it stands round).
    DrawnFor drawnForAt(Point local, double least) const override;
    void draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const override;

    // A piece drawn just beneath the image, in its own coordinates, so that it moves, turns,
    // hides and fades with it (a drawn part's post or tang to the part it stands on). It is no
    // part of the image's measure and takes no touches of the image's own.
    struct Underlay {
        TexturePtr texture;
        Bounds box;
        // Where the piece draws another part (a grip the layout gives only a placeholder's box),
        // that part: a finger on the piece finds it, as on its box.
        std::weak_ptr<DisplayObject> drawnFor = {};
        // The piece of the texture drawn (a frame of a sheet); none: the whole texture.
        std::optional<TextureRegion> region = {};
    };
    void setUnderlay(std::optional<Underlay> underlay) { underlay_ = std::move(underlay); }
    const std::optional<Underlay>& underlay() const { return underlay_; }
    // A second piece beneath the underlay, set by another rule than the underlay's (a guard
    // drawn round what hangs from the part), so that each is drawn anew without the other.
    void setBacking(std::optional<Underlay> backing) { backing_ = std::move(backing); }
    const std::optional<Underlay>& backing() const { return backing_; }
    // A third piece, beneath both, set by a rule of its own (a riser under a rail that stands
    // off the part's picture): it is the part's own, so a finger on it means the part.
    void setRiser(std::optional<Underlay> riser) { riser_ = std::move(riser); }
    const std::optional<Underlay>& riser() const { return riser_; }
    // A fourth piece, beneath all three, set by a rule of its own (a pistol grip the part's
    // picture would carry, hung from it where the hand holds): it moves, hides and casts its
    // shadow with the part, but a finger on it means the part it is drawn for (the grip's own
    // touch), as with a backing drawn for a part.
    void setHanging(std::optional<Underlay> hanging) { hanging_ = std::move(hanging); }
    const std::optional<Underlay>& hanging() const { return hanging_; }
    // A piece drawn over the picture, set by a rule of its own, for another part drawn beneath
    // this one that the real gun shows on it (a catch on the frame's side): a finger on it means
    // that part, and it moves, hides and fades with this one.
    void setOverlay(std::optional<Underlay> overlay) { overlay_ = std::move(overlay); }
    const std::optional<Underlay>& overlay() const { return overlay_; }

    // How the drawing lies in its box, given in shares of the box (0..1 across and down): one
    // drawing shown folded or turned (a drawn sheet's frame). The box, its measure and its
    // touches stay as they are.
    void setPose(std::optional<Transform> pose) { pose_ = pose; }
    const std::optional<Transform>& pose() const { return pose_; }
    // A shift of the drawing given in the units of its holder's holder, which the holder's turn
    // leaves as it is: the drawing still turns with its holder, about the holder's pivot carried
    // along by the shift (a trigger drawn hanging below its box swings as about a pin moved with
    // it, not round the far pin of its box). The box, its measure and its touches stay.
    void setHeldShift(std::optional<Point> shift) { heldShift_ = shift; }
    const std::optional<Point>& heldShift() const { return heldShift_; }
    // The held shift in the image's own coordinates as its holder now stands.
    Transform heldShifting() const;
    // Maps where the picture lies in its own coordinates to where it is drawn, as posed and
    // shifted.
    Transform posing() const;

  protected:
    // The piece of its texture a piece drawn beneath or over the picture draws.
    static TextureRegion regionOf(const Underlay& piece);
    void setRegion(TextureRegion r) { region_ = r; }
    TexturePtr texture_;
    TextureRegion region_;
    std::optional<Underlay> underlay_;
    std::optional<Underlay> backing_;
    std::optional<Underlay> riser_;
    std::optional<Underlay> hanging_;
    std::optional<Underlay> overlay_;
    std::optional<Transform> pose_;
    std::optional<Point> heldShift_;
};

// Draws the quad covering `local` (an object's local bounds) through `toPixels`.
Quad quadFor(const Bounds& local, const Transform& toPixels);

}  // namespace engine
