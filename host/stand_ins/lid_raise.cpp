/*
 * Swaps a lid's picture between its shut drawing and a raised one as the part turns within its
 * gun. Parts are registered once, then each placing compares the lid's turn with the state kept
 * from the last one and changes the picture only when the two differ. The shut picture is held
 * while the raised one shows, so that either a later placing or taking the rule away can put it
 * back.
 */
#include "host/stand_ins/lid_raise.hpp"

#include <cmath>

#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace lid_raise {

// How far a lid may stand turned, in the shear of its place in the gun, and still lie shut.
constexpr double kShut = 1e-6;

}  // namespace lid_raise

std::string raisedShape(const std::string& shape) {
    std::string raised = shape + "_raised";
    return shapeTable().count(raised) ? raised : std::string();
}

void StandInLids::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture()) return;
    std::string raised = raisedShape(look.shape);
    if (!raised.empty()) drawn_.push_back({image, look, std::move(raised), nullptr, {}, false});
}

void StandInLids::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        if (!d.turned) continue;
        if (auto image = d.image.lock()) image->setPicture(d.own, d.region);
        d.turned = false;
        d.own = nullptr;
    }
}

bool StandInLids::place(const engine::Group& root, engine::Assets& assets) {
    bool changed = false;
    // Dropping expired entries first lets the lock below be dereferenced without a null test.
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        bool turned = false;
        if (drawn_parts::under(*image, root)) {
            const engine::Transform in =
                root.contentTransform().inverse() * image->contentTransform();
            // Measured against the root, so turning the whole gun raises no lid; an unscaled lid
            // turned 1 degree gives about 0.017, well over the limit.
            turned = std::abs(in.b) > lid_raise::kShut || std::abs(in.c) > lid_raise::kShut;
        }
        // Without this, a lid still up would have its raised drawing saved as its own, and the
        // shut one lost.
        if (turned == d.turned) continue;
        if (!turned) {
            image->setPicture(d.own, d.region);
            d.own = nullptr;
            d.turned = false;
            changed = true;
            continue;
        }
        const engine::Bounds local = image->localBounds();
        const double w = local.width(), h = local.height();
        if (!(w > 0 && h > 0)) continue;
        DrawingKey key("lid turned up");
        key << d.raised << d.look.shade << double(d.look.detail.count) << w << h;
        const StandInLook& look = d.look;
        const std::string& shape = d.raised;
        const engine::TexturePtr raised =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
                return drawShape(shape, look.shade, look.detail, dw, dh, ppu);
            });
        // The lid stays marked shut here, so the next call tries again.
        if (!raised) continue;
        // Taken at the moment of turning, before the picture is replaced, so whatever the lid
        // showed last comes back.
        d.own = image->texture();
        d.region = image->region();
        image->setPicture(raised,
                          {0, 0, double(raised->pixelWidth()), double(raised->pixelHeight())});
        d.turned = true;
        changed = true;
    }
    return changed;
}

}  // namespace host
