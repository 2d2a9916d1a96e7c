#include "host/stand_ins/bore_line.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace bore_line {

// Middles this close stand on one line: the rounding of where a layout sets a part.
constexpr double kOnTheLine = 1.5;
// A round barrel, drawn no thicker than the device on its front; or a suppressor's can built
// round the barrel, drawn as thick as its box.
bool roundBarrel(const std::string& shape) {
    return shape == "barrel" || shape == "barrel_fluted" || shape == "barrel_heavy";
}
bool alongTheBore(const std::string& shape) {
    return roundBarrel(shape) || shape == "suppressor";
}
// A revolver's barrel, its rib and lug drawn with it: its round barrel is drawn on the line.
bool revolverBarrel(const std::string& shape) {
    return shape.starts_with("revolver_barrel");
}

// A front sight, fixed or folding, which stands on the barrel's front.
bool frontSight(const std::string& shape) {
    return shape.starts_with("front_sight");
}

// Whether the device stands ahead of the barrel, its rear over the barrel's front or short of it
// by no more than it is tall (the join bridges that much).
bool againstTheFront(const engine::Bounds& barrel, const engine::Bounds& device) {
    return device.xMin < barrel.xMin && device.xMax >= barrel.xMin - device.height() &&
           device.xMax < barrel.xMax;
}

// Whether a slide stands over the barrel along most of its length: a pistol's barrel, laid
// beneath its slide by the rules for a slide's parts.
bool underASlide(const engine::Bounds& barrel, const std::vector<engine::Bounds>& slides) {
    return std::any_of(slides.begin(), slides.end(), [&](const engine::Bounds& s) {
        const double along = std::min(barrel.xMax, s.xMax) - std::max(barrel.xMin, s.xMin);
        return along > barrel.width() / 2 && s.yMin < barrel.yMax && s.yMax > barrel.yMin;
    });
}

// A gas block as long as this share of its height: the block clamped round the barrel, the gas
// cylinder's front standing out of it ahead.
constexpr double kBlockLength = 0.8;
// The share of the block's length standing back under the cover, so the gas tube it leads into
// runs on hidden there.
constexpr double kBlockUnder = 0.25;

// Where along the barrel's box (content units) its gas block stands: ahead of the front of
// `cover`, the part over the gas tube, from the box's top down to the tube's foot at `foot`.
// None where the cover's front does not stand over the box behind the device, or the block
// would not stand clear of the device.
std::optional<std::pair<double, double>> blockAlong(const engine::Bounds& box,
                                                    const engine::Bounds& device,
                                                    const engine::Bounds& cover, double foot) {
    const double tall = foot - box.yMin, length = tall * kBlockLength;
    if (!(tall > 0) || cover.yMax < box.yMin || cover.yMin > foot) return std::nullopt;
    const double front = cover.xMin - length * (1 - kBlockUnder);
    if (front < std::max(box.xMin, device.xMax) || cover.xMin + length * kBlockUnder > box.xMax)
        return std::nullopt;
    return std::pair{front, front + length};
}

// The barrel as `look` draws it `thick` units through, lying across a clear box `w` x `h` from
// `top` down, and the gas block from `block.first` to `block.second` along it, from the box's top
// down to the tube's foot.
SDL_Surface* tubeAcross(const StandInLook& look, double w, double h, double top, double thick,
                        std::optional<std::pair<double, double>> block, double pixelsPerUnit) {
    const auto px = [&](double v) { return int(std::lround(v * pixelsPerUnit)); };
    SDL_Surface* whole = drawShapeWithin(look.shape, look.shade, look.detail, w, h, w, thick, 0,
                                         px(top), pixelsPerUnit);
    if (block)
        drawShapeOver(whole, "gasblock", look.shade, look.detail, block->second - block->first,
                      top + thick, px(block->first), 0, pixelsPerUnit);
    return whole;
}

}  // namespace bore_line

std::optional<std::pair<double, double>> StandInBoreLine::boreBand(const engine::Bounds& barrel,
                                                                   const engine::Bounds& device,
                                                                   bool round) {
    const double bh = barrel.height(), dh = device.height();
    if (!(bh > 0 && dh > 0 && barrel.width() > 0)) return std::nullopt;
    if (!bore_line::againstTheFront(barrel, device)) return std::nullopt;
    const double bore = (device.yMin + device.yMax) / 2, middle = (barrel.yMin + barrel.yMax) / 2;
    // One standing out of the middle of the barrel's front face, within its height, comes out of
    // it as from a shroud round the bore: the box takes in a housing, not the barrel alone.
    if (device.yMin >= barrel.yMin && device.yMax <= barrel.yMax &&
        std::abs(bore - middle) <= bh / 6)
        return std::nullopt;
    // On the line already, or so far off it that the device stands on something else.
    if (std::abs(bore - middle) <= bore_line::kOnTheLine || std::abs(bore - middle) > bh / 2 + dh)
        return std::nullopt;
    const double thick = round ? std::min(bh, dh) : bh;
    return std::pair{bore - thick / 2, bore + thick / 2};
}

void StandInBoreLine::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture() || image->asSprite()) return;
    if (bore_line::alongTheBore(look.shape) || bore_line::revolverBarrel(look.shape) ||
        look.shape.starts_with("slide") || bore_line::frontSight(look.shape))
        drawn_.push_back({image, look, image->texture(), std::nullopt});
}

void StandInBoreLine::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        if (!d.posed) continue;
        auto image = d.image.lock();
        if (drawn_parts::samePose(image->pose(), d.posed)) {
            image->setPicture(d.own,
                              {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
            image->setPose(std::nullopt);
        }
        d.posed.reset();
    }
}

void StandInBoreLine::settle(const Parts& parts, const engine::Group& root,
                             engine::Assets& assets) {
    takeAway();
    layBarrel(parts, root, assets);
    standSights(parts.get("barrel"), parts.get("muzzle"), root, assets);
}

std::optional<double> StandInBoreLine::sightBack(const engine::Bounds& barrel,
                                                 const engine::Bounds& sight) {
    if (!(barrel.width() > 0 && sight.width() > 0)) return std::nullopt;
    // Only a sight standing over the barrel's line, its foot no higher than it is tall above the
    // barrel's top, its middle ahead of the front.
    if (sight.yMin >= barrel.yMin || sight.yMax < barrel.yMin - sight.height() ||
        (sight.xMin + sight.xMax) / 2 >= barrel.xMin || sight.xMax + barrel.width() < barrel.xMin)
        return std::nullopt;
    return barrel.xMin - sight.xMin;
}

void StandInBoreLine::standSights(const engine::DisplayObject* barrel,
                                  const engine::DisplayObject* device, const engine::Group& root,
                                  engine::Assets& assets) {
    if (!barrel || !drawn_parts::under(*barrel, root) || !drawn_parts::drawnAtRest(*barrel)) return;
    const auto drawn = paintedBounds(*barrel, assets);
    if (!drawn) return;
    // A sight standing on the device fitted to the barrel's front is carried there.
    const bool deviceOn = device && drawn_parts::under(*device, root) &&
                          drawn_parts::drawnAtRest(*device) && device->isShown();
    const double clearOf =
        deviceOn ? std::min(drawn->xMin, device->contentBounds().xMin) : drawn->xMin;
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!image || !bore_line::frontSight(d.look.shape) || !drawn_parts::under(*image, root) ||
            !drawn_parts::drawnAtRest(*image) || image->pose())
            continue;
        if (image->contentBounds().xMax >= clearOf) continue;
        const auto back = sightBack(*drawn, image->contentBounds());
        const engine::Bounds local = image->localBounds();
        if (!back || !(local.width() > 0)) continue;
        // Back along the gun, in the drawing's own units.
        const engine::Transform toLocal = image->contentTransform().inverse();
        const double along =
            toLocal.apply(engine::Point{*back, 0}).x - toLocal.apply(engine::Point{0, 0}).x;
        const engine::Transform pose = engine::Transform::translate(along / local.width(), 0);
        image->setPose(pose);
        d.posed = pose;
    }
}

void StandInBoreLine::layBarrel(const Parts& parts, const engine::Group& root,
                                engine::Assets& assets) {
    const engine::DisplayObject* device = parts.get("muzzle");
    if (!device || !drawn_parts::under(*device, root) || !drawn_parts::drawnAtRest(*device)) return;
    std::vector<engine::Bounds> slides;
    for (const Drawn& d : drawn_)
        if (auto image = d.image.lock(); image && d.look.shape.starts_with("slide") &&
                                         drawn_parts::under(*image, root) && image->isShown())
            slides.push_back(image->contentBounds());
    const engine::DisplayObject* barrel = parts.get("barrel");
    Drawn* d = drawn_parts::restingEntryOf(drawn_, barrel, root);
    if (!d) return;
    if (!bore_line::alongTheBore(d->look.shape) && !bore_line::revolverBarrel(d->look.shape))
        return;
    auto image = d->image.lock();
    // Another rule's drawing (a barrel run back beneath its slide) stands.
    if (image->pose()) return;
    const engine::Transform toContent = image->contentTransform();
    // Laid along the gun, not turned.
    if (!(toContent.a > 0) || toContent.b != 0 || toContent.c != 0 || !(toContent.d > 0)) return;
    if (bore_line::revolverBarrel(d->look.shape))
        return layRevolverBarrel(*d, *image, *device, assets);
    const engine::Bounds box = image->contentBounds();
    if (bore_line::underASlide(box, slides)) return;
    const auto band = boreBand(box, device->contentBounds(), bore_line::roundBarrel(d->look.shape));
    if (!band) return;
    const engine::Bounds local = image->localBounds();
    const double w = local.width(), h = local.height(), k = h / box.height();
    const double thick = (band->second - band->first) * k;
    if (!(w > 0 && h > 0 && thick > 0)) return;
    // The tube drawn across the box where it lies within it, and the drawing moved up or down by
    // as much as it lies past the box's top or foot.
    const double bandTop = (band->first - box.yMin) * k;
    const double within = std::clamp(bandTop, 0.0, std::max(0.0, h - thick));
    // The gas tube the box took in over the barrel runs under its cover into a gas block ahead of
    // the cover's front, drawn with the barrel (in its units along the drawing).
    std::optional<std::pair<double, double>> block;
    if (d->look.gasTubeUnder)
        if (const engine::DisplayObject* cover = parts.get(*d->look.gasTubeUnder);
            cover && drawn_parts::under(*cover, root) && cover->isShown())
            if (const auto along = bore_line::blockAlong(box, device->contentBounds(),
                                                         cover->contentBounds(), band->second))
                block = std::pair{(along->first - box.xMin) * w / box.width(),
                                  (along->second - box.xMin) * w / box.width()};
    // A tube laid below the box's foot with its block is drawn on down to it, the block from the
    // box's top (what the box took in) rather than moved down with the tube.
    const double drop = bandTop - within;
    const bool drawnOn = block && drop > 0;
    const double tall = drawnOn ? h + drop : h, at = drawnOn ? bandTop : within;
    DrawingKey key("barrel on its device's bore");
    key << d->look.shape << d->look.shade << w << tall << thick << at << bool(block);
    if (block) key << block->first << block->second;
    const StandInLook& look = d->look;
    const engine::TexturePtr tube =
        assets.drawnKept(key.text(), w, tall, [&](double dw, double dh, double ppu) {
            std::optional<std::pair<double, double>> scaled;
            if (block) scaled = std::pair{block->first * dw / w, block->second * dw / w};
            return bore_line::tubeAcross(look, dw, dh, at * dh / tall, thick * dh / tall, scaled,
                                         ppu);
        });
    if (!tube) return;
    const engine::Transform pose =
        drawnOn ? engine::Transform::scale(1, tall / h) : engine::Transform::translate(0, drop / h);
    image->setPicture(tube, {0, 0, double(tube->pixelWidth()), double(tube->pixelHeight())});
    image->setPose(pose);
    d->posed = pose;
}

std::optional<StandInBoreLine::RevolverTube> StandInBoreLine::revolverTube(
    const engine::Bounds& barrel, const engine::Bounds& device) {
    const double bh = barrel.height();
    if (!(bh > 0 && barrel.width() > 0) || !bore_line::againstTheFront(barrel, device))
        return std::nullopt;
    // Only a device standing below the shape's own bore, inside the box's top: the round barrel
    // is laid down on its line, under a rib as deep as the room above.
    const double bore = (device.yMin + device.yMax) / 2;
    const double own = barrel.yMin + bh * (kRevolverTubeTop + kRevolverTubeBottom) / 2;
    if (bore - own <= bore_line::kOnTheLine || device.yMin <= barrel.yMin + bh * kRevolverTubeTop)
        return std::nullopt;
    // Drawn on down past the box's foot as far as the device reaches below it.
    const double reach = std::max(bh, device.yMax - barrel.yMin);
    return RevolverTube{(device.yMin - barrel.yMin) / reach, (device.yMax - barrel.yMin) / reach,
                        reach / bh};
}

void StandInBoreLine::layRevolverBarrel(Drawn& d, engine::Image& image,
                                        const engine::DisplayObject& device,
                                        engine::Assets& assets) {
    const auto tube = revolverTube(image.contentBounds(), device.contentBounds());
    if (!tube) return;
    const engine::Bounds local = image.localBounds();
    const double w = local.width(), h = local.height() * tube->reach;
    if (!(w > 0 && h > 0)) return;
    ShapeDetail detail = d.look.detail;
    detail.tubeFrom = tube->from;
    detail.tubeTo = tube->to;
    DrawingKey key("revolver barrel on its device's bore");
    key << d.look.shape << d.look.shade << w << h << detail.tubeFrom << detail.tubeTo;
    const Shade& shade = d.look.shade;
    const std::string& shape = d.look.shape;
    const engine::TexturePtr drawn =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            return drawShape(shape, shade, detail, dw, dh, ppu);
        });
    if (!drawn) return;
    const engine::Transform pose = engine::Transform::scale(1, tube->reach);
    image.setPicture(drawn, {0, 0, double(drawn->pixelWidth()), double(drawn->pixelHeight())});
    image.setPose(pose);
    d.posed = pose;
}

bool StandInBoreLine::draws(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.posed && d.image.lock().get() == &part; });
}

}  // namespace host
