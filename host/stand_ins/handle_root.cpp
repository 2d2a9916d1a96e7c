#include "host/stand_ins/handle_root.hpp"

#include <algorithm>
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
// height (as the shape draws it): its stem's line back from the front, the half of its block's
// depth, and the block's depth together with the room kept above the knob's middle.
constexpr double kRootAlong = 0.18;
constexpr double kRootHalf = 0.16;
constexpr double kAboveKnob = 0.32;
constexpr double kRootBlock = 0.38;  // the block's length back from the box's front
}  // namespace handle_root

std::optional<double> handleRootDown(const engine::Image& handle, const StandInLook& look,
                                     const engine::Bounds& bolt) {
    using namespace handle_root;
    const engine::Bounds box = handle.localBounds();
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0) || isPlaceholderBox(w, h) || !(bolt.height() > 0)) return std::nullopt;
    const double m = std::min(w, h);
    // The knob's centre, as the shape stands it (its foot `count` percent down the box).
    const double knobFoot =
        look.detail.count > 0 ? h * std::clamp(look.detail.count, 30, 100) / 100.0 : h;
    const double knob = knobFoot - std::min(m, knobFoot) * 0.27;
    const engine::Transform toContent = handle.contentTransform();
    const engine::Point rootAt =
        toContent.apply(engine::Point{box.xMin + m * kRootAlong, box.yMin});
    if (rootAt.x < bolt.xMin || rootAt.x > bolt.xMax) return std::nullopt;
    // The bolt's axis, down the box from its top.
    const double axis =
        toContent.inverse().apply(engine::Point{rootAt.x, (bolt.yMin + bolt.yMax) / 2}).y -
        box.yMin;
    // A root at the box's top already stands on the bolt.
    if (axis <= m * 2 * kRootHalf) return std::nullopt;
    // Never below where the shape can stand it and still run its stem down to the knob.
    return std::min(axis, std::max(0.0, knob - m * kAboveKnob) + m * kRootHalf);
}

namespace handle_root {

// How far down the handle's box the highest point lies where another part the user works paints
// at rest under the handle's root stood `down` its box; none where the root would hide none.
std::optional<double> workedUnder(const engine::Image& handle, double down, const Parts& parts,
                                  const engine::Group& root) {
    const engine::Bounds box = handle.localBounds();
    const double m = std::min(box.width(), box.height());
    const engine::Transform toContent = handle.contentTransform();
    const engine::Bounds block =
        toContent.apply(engine::Bounds{box.xMin, box.yMin + down - m * kRootHalf,
                                       box.xMin + m * kRootBlock, box.yMin + down + m * kRootHalf});
    std::optional<double> highest;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &handle || !o->onTouch || drawn_parts::isPartItself(name) ||
            !dynamic_cast<const engine::Image*>(o) || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o))
            continue;
        const PaintedPart part(*o);
        const engine::Bounds b = part.paintsWithin();
        const double x0 = std::max(b.xMin, block.xMin), x1 = std::min(b.xMax, block.xMax);
        const double y0 = std::max(b.yMin, block.yMin), y1 = std::min(b.yMax, block.yMax);
        for (double y = y0 + 0.5; y < y1 && (!highest || y < *highest); y += 1)
            for (double x = x0 + 0.5; x < x1; x += 1)
                if (part.paints({x, y})) {
                    highest = y;
                    break;
                }
    }
    if (!highest) return std::nullopt;
    return toContent.inverse().apply(engine::Point{block.xMin, *highest - 0.5}).y - box.yMin;
}

}  // namespace handle_root

void StandInHandleRoot::add(const std::shared_ptr<engine::Sprite>& sprite,
                            const StandInLook& look) {
    if (sprite && look.shape == "bolt_handle") drawn_.push_back({sprite, look});
}

void StandInHandleRoot::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets) {
    using handle_root::workedUnder;
    std::erase_if(drawn_, [](const Drawn& d) { return d.sprite.expired(); });
    for (Drawn& d : drawn_) {
        auto sprite = d.sprite.lock();
        if (d.measured || sprite->frame() != 1 || !drawn_parts::under(*sprite, root) ||
            !drawn_parts::drawnAtRest(*sprite))
            continue;
        d.measured = true;
        // The bolt the handle is fixed to, where it is drawn at rest.
        const engine::DisplayObject* bolt = parts.get("bolt");
        if (!bolt || bolt == sprite.get() || !dynamic_cast<const engine::Image*>(bolt) ||
            !drawn_parts::under(*bolt, root) || !drawn_parts::drawnAtRest(*bolt))
            continue;
        const engine::Bounds boltAt = PaintedPart(*bolt).paintsWithin();
        std::optional<double> down = handleRootDown(*sprite, d.look, boltAt);
        if (!down) continue;
        // Nor does the root hide a part the user works (a safety on the receiver's side at the
        // bolt's rear): it stands above that part, on the bolt still, or the handle keeps its
        // root at its box's top.
        if (const std::optional<double> worked = workedUnder(*sprite, *down, parts, root)) {
            const engine::Bounds box = sprite->localBounds();
            const double m = std::min(box.width(), box.height());
            const double boltTop =
                sprite->contentTransform().inverse().apply(engine::Point{0, boltAt.yMin}).y -
                box.yMin;
            down = *worked - m * handle_root::kRootHalf;
            if (*down < boltTop || *down <= m * 2 * handle_root::kRootHalf ||
                workedUnder(*sprite, *down, parts, root))
                continue;
        }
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
