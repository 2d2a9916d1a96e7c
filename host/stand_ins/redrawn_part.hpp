// A stand-in that a rule draws anew in its own box, its look given a detail of its own (a cheek
// pad on its posts, a butt seated under it), its own drawing kept to be given back.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

struct RedrawnPart {
    std::weak_ptr<engine::Image> image;
    StandInLook look;
    engine::TexturePtr own = nullptr, drawn = nullptr;
    std::shared_ptr<const engine::ImageSheet> ownSheet = nullptr, drawnSheet = nullptr;

    // Draws the part, w x h, as its look draws it with `detail`, the drawing kept under `key`: a
    // sprite shows it in every frame, each frame keeping the pose its own sheet gives it.
    void draw(engine::Assets& assets, const std::string& key, const ShapeDetail& detail, double w,
              double h) {
        auto part = image.lock();
        const engine::TexturePtr drawing =
            assets.drawnKept(key, w, h, [&](double dw, double dh, double pixelsPerUnit) {
                return drawShape(look.shape, look.shade, detail, dw, dh, pixelsPerUnit);
            });
        if (!part || !drawing) return;
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(part)) {
            ownSheet = sprite->sheet();
            drawnSheet = drawn_parts::oneDrawingSheet(drawing, *ownSheet, w, h);
            sprite->setSheet(drawnSheet);
        } else {
            own = part->texture();
            drawn = drawing;
            part->setTexture(drawing);
        }
    }
    // Gives the part its own drawing back, where it still shows the one drawn for it.
    void giveBack() {
        auto part = image.lock();
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(part);
        if (sprite && drawnSheet && sprite->sheet() == drawnSheet) sprite->setSheet(ownSheet);
        if (part && !sprite && drawn && part->texture() == drawn) part->setTexture(own);
        own = drawn = nullptr;
        ownSheet = drawnSheet = nullptr;
    }
    bool redrawn() const { return drawn || drawnSheet; }
};

// Forgets the parts gone from the gun and gives the others their own drawings back.
inline void giveBack(std::vector<RedrawnPart>& parts) {
    std::erase_if(parts, [](const RedrawnPart& d) { return d.image.expired(); });
    for (RedrawnPart& d : parts) d.giveBack();
}

// Whether `part` is one of `parts` drawn anew.
inline bool redraws(const std::vector<RedrawnPart>& parts, const engine::DisplayObject& part) {
    return std::any_of(parts.begin(), parts.end(), [&](const RedrawnPart& d) {
        return d.redrawn() && d.image.lock().get() == &part;
    });
}

// The parts drawn as one shape that a rule draws anew: it keeps each part's own drawing to give
// back, and says which of them it last drew.
class RedrawnShape {
  public:
    explicit RedrawnShape(std::string shape) : shape_(std::move(shape)) {}
    // A drawn part: only one drawn as the shape is kept.
    void add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
        if (image && look.shape == shape_ && !drawn_parts::entryOf(drawn_, image.get()))
            drawn_.push_back({image, look});
    }
    // Gives each part its own drawing back.
    void takeAway() { giveBack(drawn_); }
    // Whether the last settle drew `part` otherwise than its box draws it.
    bool redraws(const engine::DisplayObject& part) const { return host::redraws(drawn_, part); }
    // Calls `draw(entry, image)` for each part still on the gun shown under `root` as it lies at
    // rest, in no pose of its own: a part drawn turned or pressed in a pose (folded with its
    // stock) keeps its own drawing.
    template <class Draw>
    void eachAtRest(const engine::Group& root, Draw&& draw) {
        std::erase_if(drawn_, [](const RedrawnPart& d) { return d.image.expired(); });
        for (RedrawnPart& d : drawn_) {
            auto image = d.image.lock();
            if (!image->texture() || !drawn_parts::under(*image, root) ||
                !drawn_parts::drawnAtRest(*image))
                continue;
            if (image->pose() && !drawn_parts::samePose(image->pose(), engine::Transform{}))
                continue;
            draw(d, *image);
        }
    }

  private:
    std::string shape_;
    std::vector<RedrawnPart> drawn_;
};

}  // namespace host
