#include "host/stand_ins/belt_box_ahead.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace belt_box_ahead {
// The room a guard's bow takes ahead of the trigger's face: its widest clearance and its
// thickest wall.
constexpr double kGuardRoom = 12;
// The shortest a box is drawn, as a share of its own length: shorter, it is no box for a belt.
constexpr double kLeastShare = 0.3;
constexpr double kStep = 0.5;

bool isBeltBox(const StandInLook& look) {
    return look.shape == "magazine_belt";
}

}  // namespace belt_box_ahead

void StandInBeltBoxAhead::add(const std::shared_ptr<engine::Image>& image,
                              const StandInLook& look) {
    if (image && image->texture() && belt_box_ahead::isBeltBox(look))
        drawn_.push_back({image, image->texture(), look, std::nullopt});
}

void StandInBeltBoxAhead::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!d.rear) continue;
        image->setTexture(d.own);
    }
}

void StandInBeltBoxAhead::settle(const Parts& parts, const engine::Group& root,
                                 engine::Assets& assets) {
    using namespace belt_box_ahead;
    const auto* trigger = dynamic_cast<const engine::Image*>(parts.get("trigger"));
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        const engine::Bounds local = image->localBounds();
        // The gun's magazine is read seated on its path wherever it stands now, so that a gun
        // built with its box out draws it as short as one built with the box in: the guard and
        // the grip drawn behind it are laid out against the same rear wall.
        const std::optional<engine::Transform> seated =
            image.get() == parts.get("magazine") ? seatedMagazineTransform(parts)
            : image->isShown()                   ? std::optional{image->contentTransform()}
                                                 : std::nullopt;
        if (!d.rear && seated && image->isVisible && trigger && trigger->isShown() &&
            drawn_parts::under(*trigger, root) && drawn_parts::under(*image, root) &&
            !isPlaceholderBox(trigger->width(), trigger->height())) {
            const std::optional<engine::Bounds> at = paintedBounds(*trigger, assets);
            // The box's drawing behind the trigger's face, down the trigger's height.
            const PaintedPart drawn(*image, *seated, false);
            bool behind = false;
            for (double y = at ? at->yMin : 0; at && y <= at->yMax && !behind; y += kStep)
                behind = drawn.paints({at->xMin + kStep, y});
            if (behind) {
                const engine::Transform toLocal = seated->inverse();
                const double rear =
                    toLocal.apply(engine::Point{at->xMin - kGuardRoom, at->yMin}).x - local.xMin;
                if (rear >= local.width() * kLeastShare && rear < local.width()) d.rear = rear;
            }
        }
        if (!d.rear) continue;
        // Drawn in a drawing its box's size, the can's front where it stood, by the belt's rounds:
        // the box keeps its place, proportions to the gun and shadow as the layout gives them.
        const double rear = *d.rear, w = local.width(), h = local.height();
        const double length = (rear - kBeltCanFront * w) / (1 - kBeltCanFront);
        DrawingKey key("belt box ahead of the trigger");
        key << d.look.shape << d.look.shade << rear << w << h;
        image->setTexture(assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            return drawShapeWithin(d.look.shape, d.look.shade, d.look.detail, dw, dh,
                                   length * dw / w, dh,
                                   int(std::lround((rear - length) * dw / w * ppu)), 0, ppu);
        }));
    }
}

}  // namespace host
