// A part described as data: what to make, where, with which record, touch, shadow and layers.
// Most branches of every gun are one of these run by buildPart.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/display_object.hpp"
#include "host/part_info.hpp"
#include "host/records.hpp"
#include "host/utools.hpp"

namespace layouts {

struct Build;

// A position: an offset from the screen centre, or from a part built earlier.
struct At {
    double dx = 0, dy = 0;
    std::optional<std::string> from;  // the part the offset is taken from
};

// The host's option update and the shadow, in the order a part takes them.
enum class Finish { Neither, ShadowOnly, OptionOnly, ShadowThenOption, OptionThenShadow };

// How the fitted item's offsets move a part: each offset by itself where the item gives it
// (Separate), or both only where the item gives an x offset (Joint: a y offset alone moves
// nothing, a missing y counts 0).
enum class ItemOffsetRule { Separate, Joint };

// A second image of the same part (a folding grip beside its grip, a guard's far side): loaded
// with its own suffix, filed as `name`, placed from the part's position. Its shadow
// (<name>_shadow, the image with "<suffix>_shadow") hangs by the sub image's anchor; its
// pattern layers (<name>_layer<i>, images "<suffix>_pnt<pattern>") alternate with the part's:
// the part's layer i, then the sub image's layer i. It carries no category, part id or is_body.
struct SubImage {
    std::string name;
    std::string suffix = "_sub";
    std::optional<engine::Point> anchor;  // unset: the anchor its image is loaded with
    double dx = 0, dy = 0;                // from the part's position
    std::optional<std::string> id;
    std::optional<std::string> touch;  // the part action whose handler it takes
    host::Mechanism mech;
};

struct PartSpec {
    std::string category;
    // Image-less parts: a rectangle that cannot be seen but takes touches.
    bool noImage = false;
    double noImageWidth = 0, noImageHeight = 0;
    engine::Color noImageColor{0, 1, 0, 0.01f};
    // Set: the part is a strip of frames cut from its sheet (a lever shown by its frame).
    std::optional<host::SpriteOptions> sprite;
    // The frames are cut from the sheet named after the category, whatever part is fitted.
    bool spriteOfCategory = false;

    std::optional<engine::Point> anchor;  // unset: the centre anchor
    At at;
    // Store the offset from the followed part on the record (offset_x, offset_y).
    bool storeOffsets = false;
    // Add the fitted item's offsetX / offsetY to the position, by the rule.
    bool itemOffsetX = false, itemOffsetY = false;
    ItemOffsetRule itemOffsetRule = ItemOffsetRule::Separate;
    // The item offsets applied are taken off the record's custom offsets, so that the label
    // stands in one place whichever item is fitted.
    bool infoLessItemOffsets = false;
    std::optional<std::string> id, type;
    // false: the part carries neither `category` nor `parts_id` (a rail the gun files by its
    // place alone); the host still removes it with its category, by ownership.
    bool filesIdentity = true;
    std::optional<std::string> touch;  // the part action whose handler the part takes
    std::optional<host::PartInfo> info;
    Finish finish = Finish::Neither;
    bool anchorUpdate = false;  // the host's anchor update, after the rotation
    bool patterns = false;
    bool takesRotation = false;  // the request's rotation turns the part
    bool isBody = true;
    std::string container = "gunMain";
    std::string shadowContainer = "gunShadow";
    // The shadow hangs by an anchor this far from the part's (the record's fields of the name).
    std::optional<double> shadowOffsetAnchorX, shadowOffsetAnchorY;
    host::Mechanism mech;
    std::optional<host::Strings> rails;
    // Set: the part's default rails are the rails of that part (built before it) as they stand
    // when this part is built, kept as its own copy: rebuilding that part later leaves them.
    std::optional<std::string> defaultRailsFrom;
    // A sub image built with the part, right after it in its group and its shadow's group.
    std::optional<SubImage> sub{};
    // Steps of the part's own, run once it is placed and its fields are set.
    std::function<void(Build&, engine::DisplayObject&)> placed;
    // Steps run once the part is in its group and in `parts`, its layers made: host calls that
    // find the part by its name.
    std::function<void(Build&, engine::DisplayObject&)> inserted;
};

// A part information record: display names, label offsets and whether it is customised.
inline host::PartInfo partInfo(const char* jp, const char* en, double customX, double customY,
                               bool custom, double hintX = 0, double hintY = 0) {
    host::PartInfo i;
    i.name_jp = jp;
    i.name_en = en;
    i.custom_offset_x = customX;
    i.custom_offset_y = customY;
    i.hint_offset_x = hintX;
    i.hint_offset_y = hintY;
    i.is_custom = custom;
    return i;
}

// The frames of a part that shows its state by frame: `cols` by `rows` frames of w by h, played
// once through as the sequence `name` over timeMs.
inline host::SpriteOptions frameStrip(double w, double h, int cols, int rows, const char* name,
                                      double timeMs) {
    host::SpriteOptions o;
    o.width = w;
    o.height = h;
    o.sprite_num = cols * rows;
    o.loop_count = 1;
    o.cols = cols;
    o.rows = rows;
    engine::SpriteSequence s;
    s.name = name;
    s.start = 1;
    s.count = o.sprite_num;
    s.time = timeMs;
    s.loopCount = 1;
    o.sequence = {s};
    return o;
}

// A part shown by `frames` frames of w by h, one above another (or side by side), the whole
// sheet played once over timeMs.
inline host::SpriteOptions frameSheet(double w, double h, int frames, bool vertical,
                                      double timeMs) {
    host::SpriteOptions o;
    o.width = w;
    o.height = h;
    o.sprite_num = frames;
    o.loop_count = 1;
    o.cols = vertical ? 1 : frames;
    o.rows = vertical ? frames : 1;
    o.play_time = timeMs;
    return o;
}

// The part moved by both of its fitted item's offsets.
inline PartSpec movedByItem(PartSpec s) {
    s.itemOffsetX = s.itemOffsetY = true;
    return s;
}

// The part moved by both of its fitted item's offsets only where the item gives an x offset.
inline PartSpec movedJointlyByItem(PartSpec s) {
    s = movedByItem(std::move(s));
    s.itemOffsetRule = ItemOffsetRule::Joint;
    return s;
}

// The part moved by its fitted item's offsets, its label moved back by the same, so that the
// label stands in one place whichever item is fitted.
inline PartSpec movedKeepingLabel(PartSpec s) {
    s = movedByItem(std::move(s));
    s.infoLessItemOffsets = true;
    return s;
}

// A part of the category at an offset from the screen centre.
inline PartSpec partAt(const char* category, double dx, double dy) {
    PartSpec s;
    s.category = category;
    s.at = {dx, dy, std::nullopt};
    return s;
}

// The stop that turns to hold the bolt or slide back ("rotation_right") at an offset from the
// screen centre, turning from 0 to `endDegree` about its anchor; `neverHolds` when the gun does
// not hold its bolt open on it.
inline PartSpec turningStop(double dx, double dy, double endDegree, bool neverHolds = false) {
    PartSpec s = partAt("boltstop", dx, dy);
    s.id = "boltstop";
    s.type = "rotation_right";
    s.mech = host::BoltStop{false, 0, endDegree, neverHolds};
    s.touch = "boltstop";
    s.takesRotation = true;
    s.anchorUpdate = true;
    return s;
}

// A bolt stop the rifle does not show: one unit square, 138 behind and 37 above the centre.
inline PartSpec unseenStop(double endDegree, bool neverHolds) {
    PartSpec s = turningStop(138, -37, endDegree, neverHolds);
    s.noImage = true;
    s.noImageWidth = s.noImageHeight = 1;
    return s;
}

// A still part of the frame: where it stands, how it finishes, its record, and whether it takes
// colour-pattern layers.
inline PartSpec framePart(const char* category, double dx, double dy, Finish finish,
                          std::optional<host::PartInfo> info = std::nullopt,
                          bool patterns = false) {
    PartSpec s = partAt(category, dx, dy);
    s.finish = finish;
    s.info = std::move(info);
    s.patterns = patterns;
    return s;
}

// A sight that flips up or down about its anchor (type "rotation_left", "rotation_right" ...),
// built turned to its start; a tap turns it the other way.
inline PartSpec flipSight(const char* category, double dx, double dy, const char* type,
                          double startRotation, Finish finish, host::PartInfo info) {
    PartSpec s = framePart(category, dx, dy, finish, std::move(info));
    s.type = type;
    host::FlipSight flip;
    flip.start_rotation = startRotation;
    s.mech = flip;
    s.touch = category;
    s.placed = [startRotation](Build&, engine::DisplayObject& o) { o.rotation = startRotation; };
    return s;
}

}  // namespace layouts
