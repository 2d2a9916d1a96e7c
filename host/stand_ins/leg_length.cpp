#include "host/stand_ins/leg_length.hpp"

#include <algorithm>

#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace leg_length {

// A leg section as slim as a share of the clamp's depth its box takes (the section that slides
// out slimmer, as it runs inside the other), and as long as many times the upper one is slim,
// so that let down it stands well below the magazine as a bipod's legs do.
constexpr double kUpperSlim = 0.5, kLowerSlim = 0.4;
constexpr double kLengthToSlim = 20;
// The section that slides out reaches on past the other's end by its foot, so that home it is
// still seen there (and a finger finds it).
constexpr double kLowerReach = 1.15;
// A box no longer than this many times its depth is a clamp's, not a leg's.
constexpr double kClampLength = 4;

bool samePose(const std::optional<engine::Transform>& a,
              const std::optional<engine::Transform>& b) {
    if (!a || !b) return !a && !b;
    return a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx &&
           a->ty == b->ty;
}

}  // namespace leg_length

void StandInLegLength::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look,
                           const std::string& suffix) {
    if (image && image->texture() && look.shape == "bipod_leg")
        drawn_.push_back({image, look, suffix.ends_with("2"), image->texture(), std::nullopt});
}

void StandInLegLength::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!d.posed) continue;
        if (leg_length::samePose(image->pose(), d.posed)) {
            image->setPicture(d.own,
                              {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
            image->setPose(std::nullopt);
        }
        d.posed.reset();
    }
}

void StandInLegLength::settle(const engine::Group& root, engine::Assets& assets) {
    takeAway();
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!drawn_parts::under(*image, root) || image->pose()) continue;
        const engine::Bounds box = image->localBounds();
        const double w = box.width(), h = box.height();
        if (!(w > h && h > 0 && w <= h * leg_length::kClampLength)) continue;
        const double slim = h * (d.lower ? leg_length::kLowerSlim : leg_length::kUpperSlim);
        const double length = std::max(w, h * leg_length::kUpperSlim * leg_length::kLengthToSlim) *
                              (d.lower ? leg_length::kLowerReach : 1);
        DrawingKey key("bipod leg at a leg's proportions");
        key << d.look.shape << d.look.shade << length << slim;
        const StandInLook& look = d.look;
        const engine::TexturePtr leg =
            assets.drawnKept(key.text(), length, slim, [&](double dw, double dh, double ppu) {
                return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
            });
        if (!leg) continue;
        // Drawn on from the end of the box its pivot stands at, along the line through it.
        const double ax = image->anchorX >= 0.5 ? 1 : 0, ay = std::clamp(image->anchorY, 0.0, 1.0);
        const engine::Transform pose = engine::Transform::translate(ax, ay) *
                                       engine::Transform::scale(length / w, slim / h) *
                                       engine::Transform::translate(-ax, -0.5);
        image->setPicture(leg, {0, 0, double(leg->pixelWidth()), double(leg->pixelHeight())});
        image->setPose(pose);
        d.posed = pose;
    }
}

bool StandInLegLength::draws(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.posed && d.image.lock().get() == &part; });
}

}  // namespace host
