#include "host/stand_ins/crane_seat.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/poses.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

namespace crane_seat {

using engine::Point;

constexpr double kPaints = 0.5;
// How far in from the frame's edge the knuckle keeps, so that the frame shows round it, and the
// least knuckle worth the name, in the gun's units.
constexpr double kInset = 1.5;
constexpr double kLeastRadius = 4;
// A seated knuckle's radius at most, as a share of the arm's width: a pin's boss, not a ball.
constexpr double kArmShare = 0.45;
// How many units nearer its place a knuckle one unit larger may stand.
constexpr double kRadiusWorth = 4;
// How many points round the knuckle's rim are looked at.
constexpr int kRimSamples = 24;
// How far a swung-out cylinder is drawn from its closed line at most, as a share of its height:
// enough to show it out of the frame, not so far that it leaves the window.
constexpr double kSwungShare = 0.06;

bool shown(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0;
}

bool isCylinder(std::string_view shape) {
    return shape == "revolver_cylinder" || shape == "revolver_cylinder_plain";
}

// How far each point of a w x h grid lies from the nearest point outside `inside` (or off the
// grid), in grid steps, near enough: a chamfer walked forward and back.
std::vector<double> distanceInside(const std::vector<bool>& inside, int nx, int ny) {
    const double far = std::numeric_limits<double>::max() / 4;
    std::vector<double> d(inside.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = inside[i] ? far : 0;
    const auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= nx || y >= ny ? 0.0 : d[size_t(y) * nx + x];
    };
    const double diagonal = std::numbers::sqrt2;
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x) {
            double& v = d[size_t(y) * nx + x];
            v = std::min({v, at(x - 1, y) + 1, at(x, y - 1) + 1, at(x - 1, y - 1) + diagonal,
                          at(x + 1, y - 1) + diagonal});
        }
    for (int y = ny - 1; y >= 0; --y)
        for (int x = nx - 1; x >= 0; --x) {
            double& v = d[size_t(y) * nx + x];
            v = std::min({v, at(x + 1, y) + 1, at(x, y + 1) + 1, at(x + 1, y + 1) + diagonal,
                          at(x - 1, y + 1) + diagonal});
        }
    return d;
}

}  // namespace crane_seat

std::optional<ShapeDetail> craneSeat(const engine::Image& crane, const StandInLook& craneLook,
                                     const engine::Image& frame,
                                     const engine::DisplayObject* cylinder) {
    using crane_seat::Point;
    const engine::Bounds box = crane.localBounds();
    const double w = box.width(), h = box.height();
    const auto own = craneKnuckle(craneLook.shape, w, h, craneLook.detail);
    if (!own || !(w > 0 && h > 0) || isPlaceholderBox(w, h)) return std::nullopt;
    const engine::Transform toFrame = frame.contentTransform().inverse() * crane.contentTransform();
    const auto framePaints = [&](Point inBox) {
        return frame.paintAlphaAt(toFrame.apply(Point{box.xMin + inBox.x, box.yMin + inBox.y})) >=
               crane_seat::kPaints;
    };
    // The knuckle's rim all round: where it would hang off the frame, or over its window.
    bool held = framePaints(own->centre);
    for (int i = 0; held && i < crane_seat::kRimSamples; ++i) {
        const double turn = 2 * std::numbers::pi * i / crane_seat::kRimSamples;
        held = framePaints({own->centre.x + own->radius * std::cos(turn),
                            own->centre.y + own->radius * std::sin(turn)});
    }
    if (held) return std::nullopt;

    // The arm stands on the cylinder's front face, within the box.
    double armRear = own->armWidth;
    if (cylinder) {
        const engine::Bounds c = cylinder->contentBounds();
        const Point front = crane.contentToLocal({c.xMin, (c.yMin + c.yMax) / 2});
        armRear = std::clamp(front.x - box.xMin, own->armWidth, w);
    }
    // Where the frame's drawing stands round a knuckle, a unit apart over the box.
    const int nx = int(std::floor(w)) + 1, ny = int(std::floor(h)) + 1;
    std::vector<bool> inside(size_t(nx) * ny);
    // Not in the room the box leaves above the crane for its swing: the crane stands below it.
    const double swing = h * std::clamp(craneLook.detail.count, 0, 90) / 100.0;
    for (int y = int(std::ceil(swing)); y < ny; ++y)
        for (int x = 0; x < nx; ++x)
            inside[size_t(y) * nx + x] = framePaints({double(x), double(y)});
    const std::vector<double> clear = crane_seat::distanceInside(inside, nx, ny);
    // The knuckle up to its own size and no wider than the arm standing on it, as large as the
    // frame leaves room for near under the arm's middle at the height of its own: a unit of
    // radius is worth a few units nearer.
    const double widest = std::min(own->radius, own->armWidth * crane_seat::kArmShare);
    const Point aim{armRear - own->armWidth / 2, own->centre.y};
    std::optional<Point> best;
    double bestScore = 0, bestRadius = 0;
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x) {
            const double radius = std::min(clear[size_t(y) * nx + x] - crane_seat::kInset, widest);
            if (radius < crane_seat::kLeastRadius) continue;
            const double score =
                std::hypot(x - aim.x, y - aim.y) - crane_seat::kRadiusWorth * radius;
            if (best && score >= bestScore) continue;
            best = Point{double(x), double(y)};
            bestScore = score;
            bestRadius = radius;
        }
    if (!best) return std::nullopt;
    ShapeDetail seated = craneLook.detail;
    seated.knuckleX = best->x;
    seated.knuckleY = best->y;
    seated.knuckleRadius = std::floor(bestRadius * 2) / 2;
    seated.armRear = armRear;
    return seated;
}

double swungCylinderDrawnBack(double closeY, double openY, double cylinderHeight) {
    const double swing = openY - closeY;
    const double shown = std::min(std::abs(swing), crane_seat::kSwungShare * cylinderHeight);
    return swing - std::copysign(shown, swing);
}

void StandInCraneSeat::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture()) return;
    if (revolverGripFrame(look.shape, 1, 1))
        frames_.push_back({image, look, nullptr, nullptr});
    else if (crane_seat::isCylinder(look.shape))
        cylinders_.push_back({image, look, nullptr, nullptr});
    else if (craneKnuckle(look.shape, 1, 1, look.detail) &&
             dynamic_cast<engine::Sprite*>(image.get()))
        cranes_.push_back({image, look, nullptr, nullptr});
}

void StandInCraneSeat::takeAway() {
    for (Drawn& crane : cranes_) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(crane.image.lock());
        if (sprite && crane.seated && sprite->sheet() == crane.seated) sprite->setSheet(crane.own);
        crane.own = crane.seated = nullptr;
    }
}

void StandInCraneSeat::settle(engine::Assets& assets) {
    takeAway();
    const auto gone = [](const Drawn& d) { return d.image.expired(); };
    std::erase_if(frames_, gone);
    std::erase_if(cylinders_, gone);
    std::erase_if(cranes_, gone);
    const engine::DisplayObject* cylinder = nullptr;
    for (const Drawn& c : cylinders_)
        if (auto image = c.image.lock(); image && crane_seat::shown(*image)) {
            cylinder = image.get();
            break;
        }
    for (Drawn& crane : cranes_) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(crane.image.lock());
        if (!sprite || !crane_seat::shown(*sprite)) continue;
        const engine::Bounds at = sprite->contentBounds();
        for (const Drawn& f : frames_) {
            auto frame = f.image.lock();
            if (!frame || !crane_seat::shown(*frame)) continue;
            const engine::Bounds fb = frame->contentBounds();
            if (fb.xMax < at.xMin || fb.xMin > at.xMax || fb.yMax < at.yMin || fb.yMin > at.yMax)
                continue;
            // What the seat is measured from: the two drawings, where they stand to each other
            // and where the cylinder's front stands.
            const engine::Transform toFrame =
                frame->contentTransform().inverse() * sprite->contentTransform();
            const engine::Bounds box = sprite->localBounds();
            DrawingKey measured("crane seat");
            measured << crane.look.shape << double(crane.look.detail.count) << box
                     << frame->localBounds() << double(frame->texture()->serial())
                     << (frame->pose() ? 1.0 : 0.0) << toFrame.a << toFrame.b << toFrame.c
                     << toFrame.d << toFrame.tx << toFrame.ty
                     << (cylinder ? sprite->contentToLocal({cylinder->contentBounds().xMin, 0}).x
                                  : 0.0);
            if (const auto& pose = frame->pose())
                measured << pose->a << pose->b << pose->c << pose->d << pose->tx << pose->ty;
            // A guard drawn beneath the frame paints as the frame does.
            for (const auto& beneath : {frame->underlay(), frame->backing(), frame->riser()}) {
                measured << (beneath && beneath->texture ? double(beneath->texture->serial())
                                                         : -1.0);
                if (beneath) measured << beneath->box;
            }
            // Kept with the drawings, so a gun built again seats its crane without measuring.
            const std::vector<double> kept = assets.keptNumbers(measured.text(), [&] {
                const auto found = craneSeat(*sprite, crane.look, *frame, cylinder);
                return found ? std::vector<double>{found->knuckleX, found->knuckleY,
                                                   found->knuckleRadius, found->armRear}
                             : std::vector<double>{};
            });
            std::optional<ShapeDetail> seat;
            if (kept.size() == 4) {
                seat = crane.look.detail;
                seat->knuckleX = kept[0];
                seat->knuckleY = kept[1];
                seat->knuckleRadius = kept[2];
                seat->armRear = kept[3];
            }
            if (!seat) break;
            const std::shared_ptr<const engine::ImageSheet> own = sprite->sheet();
            const double w = own->frameWidth(), h = own->frameHeight();
            StandInLook look = crane.look;
            look.detail = *seat;
            DrawingKey key("crane seated in its frame");
            key << look.shape << look.shade << double(seat->count) << seat->knuckleX
                << seat->knuckleY << seat->knuckleRadius << seat->armRear << w << h;
            engine::TexturePtr drawn =
                assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                    ShapeDetail d = *seat;
                    d.knuckleX *= dw / w;
                    d.knuckleY *= dh / h;
                    d.knuckleRadius *= dw / w;
                    d.armRear *= dw / w;
                    return drawShape(look.shape, look.shade, d, dw, dh, pixelsPerUnit);
                });
            if (!drawn) break;
            auto seated = std::make_shared<engine::ImageSheet>(drawn, w, h, own->numFrames(), w, h);
            seated->setPoses(drawnFramePoses(look, "", own->numFrames(), w, h));
            crane.own = own;
            crane.seated = seated;
            sprite->setSheet(seated);
            break;
        }
    }
}

}  // namespace host
