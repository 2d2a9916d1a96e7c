#include "host/stand_ins/cheek_posts.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace cheek_posts {

constexpr double kStep = 0.5;  // how finely a post's line is followed down

// The parts drawn where the gun stands that a post may stand on: every shown drawing but the pad
// and what is the pad itself (its shadow, touch area and pattern layers).
struct Beneath {
    PaintedPart paint;
    engine::Bounds within;
};
std::vector<Beneath> drawnBeneath(const Parts& parts, const engine::Group& root,
                                  const engine::DisplayObject& pad) {
    std::vector<Beneath> out;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &pad || drawn_parts::isPartItself(name) || !o->asImage() ||
            !o->asImage()->texture() || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o))
            continue;
        PaintedPart paint(*o);
        const engine::Bounds within = paint.paintsWithin();
        out.push_back({paint, within});
    }
    return out;
}

bool paintedAt(const std::vector<Beneath>& parts, engine::Point p) {
    return std::any_of(parts.begin(), parts.end(), [&](const Beneath& b) {
        return p.x >= b.within.xMin && p.x <= b.within.xMax && p.y >= b.within.yMin &&
               p.y <= b.within.yMax && b.paint.paints(p);
    });
}

}  // namespace cheek_posts

void StandInCheekPosts::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets) {
    using namespace cheek_posts;
    eachAtRest(root, [&](RedrawnPart& d, engine::Image& pad) {
        const engine::Bounds box = pad.localBounds();
        const double w = box.width(), h = box.height();
        if (w <= 0 || h <= 0 || isPlaceholderBox(w, h)) return;
        const std::vector<Beneath> beneath = drawnBeneath(parts, root, pad);
        const engine::Transform toContent = pad.contentTransform();
        const CheekPadPosts posts = cheekPadPosts(w, h);
        // Each post down to the lowest point another part is drawn beneath it, no lower than
        // the box's foot; up at the block where none is.
        std::array<double, 2> feet{};
        for (int i = 0; i < 2; ++i) {
            const double x = box.xMin + (i == 0 ? posts.front : posts.rear);
            double foot = posts.top;
            for (double y = posts.top; y <= h; y += kStep)
                if (paintedAt(beneath, toContent.apply(engine::Point{x, box.yMin + y}))) foot = y;
            feet[size_t(i)] = foot + kStep >= h ? 0 : std::max(foot, posts.top) / h;
        }
        if (feet[0] == 0 && feet[1] == 0) return;
        ShapeDetail detail = d.look.detail;
        detail.frontPostFoot = feet[0];
        detail.rearPostFoot = feet[1];
        DrawingKey key("cheek pad on its posts");
        key << d.look.shape << d.look.shade << w << h << feet[0] << feet[1];
        d.draw(assets, key.text(), detail, w, h);
    });
}

}  // namespace host
