#include "host/stand_ins/leg_length.hpp"

#include <algorithm>
#include <cmath>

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
// A section slid out of another is at most this share of the other's slimness, so that the
// upper's end reads as the mouth it slides out of.
constexpr double kSlidSlim = 0.75;
// A box at least this many times as long as it is deep holds the whole bipod folded.
constexpr double kFoldedLength = 8;
// In a box as long as the whole folded bipod's, the two legs lie side by side along it as the
// whole bipod is drawn: the far leg across the upper band of its depth, the near one across the
// lower, each this share of the depth slim (the section sliding out of it slimmer), about these
// shares down it, the near one lapping over the far one's lower part, as legs lying against
// each other are seen from the side, so that the two hold together.
constexpr double kSideBySideSlim = 0.44, kFarMiddle = 0.25, kNearMiddle = 0.6;

bool samePose(const std::optional<engine::Transform>& a,
              const std::optional<engine::Transform>& b) {
    if (!a || !b) return !a && !b;
    return a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx &&
           a->ty == b->ty;
}

}  // namespace leg_length

void StandInLegLength::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look,
                           const std::string& suffix, bool sized) {
    if (image && image->texture() && look.shape == "bipod_leg")
        drawn_.push_back(
            {image, look, suffix, suffix.ends_with("2"), sized, 0, image->texture(), std::nullopt});
}

void StandInLegLength::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (d.beside)
            image->setPicture(d.own,
                              {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
        d.beside = false;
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
        d.length = 0;
        if (d.sized || !drawn_parts::under(*image, root) || image->pose()) continue;
        const engine::Bounds box = image->localBounds();
        const double w = box.width(), h = box.height();
        if (h > 0 && w >= h * leg_length::kFoldedLength) {
            layBeside(d, assets);
            continue;
        }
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
        d.length = length;
    }
    for (Drawn& d : drawn_) {
        if (!d.lower || d.look.detail.count <= 0 || !drawn_parts::under(*d.image.lock(), root))
            continue;
        const std::string upperSuffix = d.suffix.substr(0, d.suffix.size() - 1);
        const auto upper = std::find_if(drawn_.begin(), drawn_.end(), [&](const Drawn& u) {
            return u.suffix == upperSuffix && !u.image.expired();
        });
        telescope(d, upper == drawn_.end() ? nullptr : &*upper, assets);
    }
}

void StandInLegLength::layBeside(Drawn& d, engine::Assets& assets) {
    auto image = d.image.lock();
    const engine::Bounds box = image->localBounds();
    const double w = box.width(), h = box.height();
    const double slim = h * leg_length::kSideBySideSlim *
                        (d.lower ? leg_length::kLowerSlim / leg_length::kUpperSlim : 1);
    const bool far = d.suffix.find("far") != std::string::npos;
    const double top = h * (far ? leg_length::kFarMiddle : leg_length::kNearMiddle) - slim / 2;
    DrawingKey key("bipod leg beside the other");
    key << d.look.shape << d.look.shade << w << h << slim << top;
    const StandInLook& look = d.look;
    // In a clear picture of its box, so that it turns about the pivot as the box does, and let
    // down the two stand a little apart, as a bipod's splayed legs are seen from the side.
    const engine::TexturePtr leg =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            return drawShapeWithin(look.shape, look.shade, look.detail, dw, dh, dw, slim, 0,
                                   int(std::lround(top * ppu)), ppu);
        });
    if (!leg) return;
    image->setPicture(leg, {0, 0, double(leg->pixelWidth()), double(leg->pixelHeight())});
    d.beside = true;
}

void StandInLegLength::telescope(Drawn& d, const Drawn* upper, engine::Assets& assets) {
    if (!upper) return;
    auto image = d.image.lock();
    auto up = upper->image.lock();
    const engine::Bounds box = image->localBounds(), upBox = up->localBounds();
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0 && upBox.width() > 0 && upBox.height() > 0)) return;
    // Folded, the leg lies along the gun as its box draws it; let down, it stands more across
    // the gun's length than along it.
    const double mid = (box.yMin + box.yMax) / 2;
    const engine::Point a = image->localToContent({box.xMin, mid});
    const engine::Point b = image->localToContent({box.xMax, mid});
    if (std::abs(b.y - a.y) <= std::abs(b.x - a.x)) return;
    // How far the upper section reaches from the pivot, and which way along its box.
    const bool back = up->anchorX >= 0.5;
    const double pivotShare = back ? up->anchorX : 1 - up->anchorX;
    const double upperReach = upper->length > 0 ? upper->length - upBox.width() * (1 - pivotShare)
                                                : upBox.width() * pivotShare;
    const double upperSlim =
        upper->posed ? upBox.height() * leg_length::kUpperSlim : upBox.height();
    const double reach = upperReach * (1 + d.look.detail.count / 100.0);
    const double slim = std::min(h, upperSlim * leg_length::kSlidSlim);
    if (!(reach > 0 && slim > 0)) return;
    DrawingKey key("bipod leg slid out");
    key << d.look.shape << d.look.shade << reach << slim;
    const StandInLook& look = d.look;
    const engine::TexturePtr leg =
        assets.drawnKept(key.text(), reach, slim, [&](double dw, double dh, double ppu) {
            return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
        });
    if (!leg) return;
    // From the pivot (wherever the layout has slid this section's box along the leg) out the
    // way the upper section reaches, beneath the upper, so that past its end the slimmer
    // section is seen slid out of it.
    const double ax = image->anchorX, ay = std::clamp(image->anchorY, 0.0, 1.0);
    const engine::Transform pose = engine::Transform::translate(ax, ay) *
                                   engine::Transform::scale(reach / w, slim / h) *
                                   engine::Transform::translate(back ? -1 : 0, -0.5);
    image->setPicture(leg, {0, 0, double(leg->pixelWidth()), double(leg->pixelHeight())});
    image->setPose(pose);
    d.posed = pose;
    d.length = reach;
}

bool StandInLegLength::draws(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.posed && d.image.lock().get() == &part; });
}

}  // namespace host
