#include "host/stand_ins/handle_root.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/poses.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace handle_root {
// Where the handle's own root stands in its box, as shares of the lesser of its width and
// height (as the shape draws it): its stem's line back from the front, and the half of its
// block's depth.
constexpr double kRootAlong = 0.18;
constexpr double kRootHalf = 0.16;
// How far the root's block stands into the gun's drawing below its top, in the same shares: the
// bolt's side, under the receiver's top edge and a rail standing on it.
constexpr double kInto = 0.25;
constexpr double kStep = 0.5;
}  // namespace handle_root

std::optional<double> handleRootDown(const engine::Image& handle, const StandInLook& look,
                                     const std::function<bool(engine::Point)>& paints) {
    using namespace handle_root;
    const engine::Bounds box = handle.localBounds();
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0) || isPlaceholderBox(w, h)) return std::nullopt;
    const double m = std::min(w, h);
    // The knob's centre, as the shape stands it (its foot `count` percent down the box).
    const double knobFoot =
        look.detail.count > 0 ? h * std::clamp(look.detail.count, 30, 100) / 100.0 : h;
    const double knob = knobFoot - std::min(m, knobFoot) * 0.27;
    const engine::Transform toContent = handle.contentTransform();
    const auto at = [&](double y) {
        return paints(toContent.apply(engine::Point{box.xMin + m * kRootAlong, box.yMin + y}));
    };
    // Up the root's line from the knob's height, as far as the gun's drawing runs on unbroken.
    if (!at(knob)) return std::nullopt;
    double top = knob;
    while (top - kStep >= 0 && at(top - kStep)) top -= kStep;
    if (top <= m * kRootHalf) return std::nullopt;
    return top + m * (kRootHalf + kInto);
}

void StandInHandleRoot::add(const std::shared_ptr<engine::Sprite>& sprite,
                            const StandInLook& look) {
    if (sprite && look.shape == "bolt_handle") drawn_.push_back({sprite, look});
}

void StandInHandleRoot::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.sprite.expired(); });
    for (Drawn& d : drawn_) {
        auto sprite = d.sprite.lock();
        if (d.measured || sprite->frame() != 1 || !drawn_parts::under(*sprite, root) ||
            !drawn_parts::drawnAtRest(*sprite))
            continue;
        d.measured = true;
        // The gun's drawing beneath the handle: every part drawn at rest but the handle's own.
        std::vector<PaintedPart> beneath;
        const engine::Bounds near = sprite->contentBounds();
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || o == sprite.get() || drawn_parts::isPartItself(name) ||
                !dynamic_cast<const engine::Image*>(o) || !drawn_parts::under(*o, root) ||
                !drawn_parts::drawnAtRest(*o))
                continue;
            PaintedPart part(*o);
            const engine::Bounds b = part.paintsWithin();
            if (b.xMax < near.xMin || b.xMin > near.xMax || b.yMax < near.yMin ||
                b.yMin > near.yMax)
                continue;
            beneath.push_back(std::move(part));
        }
        const std::optional<double> down =
            handleRootDown(*sprite, d.look, [&beneath](engine::Point p) {
                return std::any_of(beneath.begin(), beneath.end(),
                                   [p](const PaintedPart& part) { return part.paints(p); });
            });
        if (!down) continue;
        const std::shared_ptr<const engine::ImageSheet> own = sprite->sheet();
        const double w = own->frameWidth(), h = own->frameHeight();
        StandInLook look = d.look;
        look.detail.handleRoot = *down;
        DrawingKey key("bolt handle rooted on its bolt");
        key << look.shape << look.shade << double(look.detail.count) << *down << w << h;
        engine::TexturePtr drawn =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                ShapeDetail detail = look.detail;
                detail.handleRoot *= dh / h;
                return drawShape(look.shape, look.shade, detail, dw, dh, pixelsPerUnit);
            });
        if (!drawn) continue;
        auto rooted = std::make_shared<engine::ImageSheet>(drawn, w, h, own->numFrames(), w, h);
        rooted->setPoses(drawnFramePoses(look, "", own->numFrames(), w, h));
        sprite->setSheet(rooted);
    }
}

}  // namespace host
