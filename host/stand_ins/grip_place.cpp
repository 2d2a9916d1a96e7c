#include "host/stand_ins/grip_place.hpp"

#include <algorithm>

#include "host/stand_ins/grip_fit.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::Point;

bool gripPlaceShown(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0;
}

// Where the line through `a` and `b` stands at height `y`.
double strapXAt(Point a, Point b, double y) {
    if (b.y == a.y) return b.x;
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}

}  // namespace

std::optional<engine::Transform> gripOnRevolverFrame(const engine::Image& grip,
                                                     const engine::Image& frame,
                                                     const StandInLook& frameLook) {
    const engine::Bounds fb = frame.localBounds(), gb = grip.localBounds();
    const auto strap = revolverGripFrame(frameLook.shape, fb.width(), fb.height());
    if (!strap || !(gb.width() > 0 && gb.height() > 0)) return std::nullopt;
    // The frame's grip frame in the grip's own units.
    const auto onGrip = [&](Point inBox) {
        return grip.contentToLocal(frame.localToContent({fb.xMin + inBox.x, fb.yMin + inBox.y}));
    };
    const Point top = onGrip(strap->frontTop), foot = onGrip(strap->frontFoot);
    const double rear = onGrip({strap->rear, strap->frontFoot.y}).x;
    // Measured just below where both the grip and the grip frame begin.
    const double y = std::max(top.y, gb.yMin) + gb.height() * 0.04;
    if (y >= std::min(foot.y, gb.yMax)) return std::nullopt;
    std::optional<double> front;
    const double step = std::max(gb.width() / 400, 0.25);
    for (double x = gb.xMin; x <= gb.xMax && !front; x += step)
        if (grip.paintAlphaAt({x, y}) >= 0.5) front = x;
    const double strapFront = strapXAt(top, foot, y);
    // A grip already on the grip frame, or one standing further off than a grip is wide (a
    // piece of its own), is left where its box is.
    if (!front || *front <= strapFront + 1 || *front > rear + gb.width()) return std::nullopt;
    // Laid on the front strap, the grip covers the whole grip frame where its back still covers
    // the grip frame's rear at the frame's foot; a grip narrower than its grip frame is moved only
    // so far that no background shows between the frame's drawing and its own down its front
    // (the frame showing behind it, as a real frame's back strap does).
    const double footY = std::min(foot.y, gb.yMax) - gb.height() * 0.04;
    std::optional<double> back;
    for (double x = gb.xMax; x >= gb.xMin && !back; x -= step)
        if (grip.paintAlphaAt({x, footY}) >= 0.5) back = x;
    const double ontoStrap = *front - strapFront;
    const engine::Transform toFrame = frame.contentTransform().inverse() * grip.contentTransform();
    const auto framePaints = [&](double x, double at) {
        return frame.paintAlphaAt(toFrame.apply(Point{x, at})) >= 0.5;
    };
    // Looked at every other unit down the grip, half a unit along it: a settle asks it anew.
    double gap = 0;
    const double frameTop = onGrip({0, 0}).y, along = std::max(step, 0.5);
    for (double at = std::max(gb.yMin, frameTop); at <= std::min(gb.yMax, foot.y); at += 2) {
        std::optional<double> gripFront;
        for (double x = gb.xMin; x <= gb.xMax && !gripFront; x += along)
            if (grip.paintAlphaAt({x, at}) >= 0.5) gripFront = x;
        if (!gripFront) continue;
        // The frame's drawing nearest ahead of the grip's front, within a grip's width.
        for (double x = *gripFront; x >= *gripFront - gb.width(); x -= along)
            if (framePaints(x, at)) {
                gap = std::max(gap, *gripFront - x);
                break;
            }
    }
    const double covering = back ? *back - rear : 0.0;
    const double by = std::min(ontoStrap, std::max({std::min(ontoStrap, covering), gap}));
    if (by <= 1) return std::nullopt;
    return engine::Transform::translate(-by / gb.width(), 0);
}

void StandInGripPlace::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture()) return;
    if (isGripPanel(look.shape))
        grips_.push_back({image, look});
    else if (revolverGripFrame(look.shape, 1, 1))
        frames_.push_back({image, look});
}

void StandInGripPlace::takeAway() {
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        if (image && grip.posed) image->setPose(std::nullopt);
        grip.posed = false;
    }
}

void StandInGripPlace::settle() {
    takeAway();
    const auto gone = [](const Drawn& d) { return d.image.expired(); };
    std::erase_if(frames_, gone);
    std::erase_if(grips_, gone);
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        if (!gripPlaceShown(*image) || image->pose()) continue;
        const engine::Bounds box = image->localBounds();
        if (isPlaceholderBox(box.width(), box.height())) continue;
        for (const Drawn& frame : frames_) {
            auto f = frame.image.lock();
            if (!gripPlaceShown(*f)) continue;
            if (const auto pose = gripOnRevolverFrame(*image, *f, frame.look)) {
                image->setPose(*pose);
                grip.posed = true;
                break;
            }
        }
    }
}

}  // namespace host
