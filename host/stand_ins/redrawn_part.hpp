// A stand-in that a rule draws anew in its own box, its look given a detail of its own (a cheek
// pad on its posts, a butt seated under it), its own drawing kept to be given back.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.hpp"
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

}  // namespace host
