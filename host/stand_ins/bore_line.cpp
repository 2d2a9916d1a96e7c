#include "host/stand_ins/bore_line.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/frame_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace bore_line {

// Middles this close stand on one line: the rounding of where a layout sets a part.
constexpr double kOnTheLine = 1.5;
// A round barrel, drawn no thicker than the device on its front; or a suppressor's can built
// round the barrel, drawn as thick as its box.
bool roundBarrel(std::string_view shape) {
    return shape == "barrel" || shape == "barrel_fluted" || shape == "barrel_heavy";
}
bool alongTheBore(std::string_view shape) {
    return roundBarrel(shape) || shape == "suppressor";
}
// A revolver's barrel, its rib and lug drawn with it: its round barrel is drawn on the line.
bool revolverBarrel(std::string_view shape) {
    return shape.starts_with("revolver_barrel");
}

// A front sight, fixed or folding, which stands on the barrel's front.
bool frontSight(std::string_view shape) {
    return shape.starts_with("front_sight");
}
// How far above the barrel's top a front sight drawn back onto it may stand, in its heights: the
// join it stands on down to the barrel is a post or a base that long at the most.
constexpr double kSightReach = 1.5;
// A front sight drawn back onto the barrel is no longer than this many times its height: a
// sight's block, where the layout's box is a long low bar (the block drawn at its box's front).
constexpr double kSightLongest = 1.5;
// A plain rod laid along the gun (a cleaning rod), whose tip a front sight's base may hold.
bool rod(std::string_view shape) {
    return shape == "tube";
}

// The drawing of the entry `d` of one `kind` (a front sight, a rod) drawn at rest under `root`
// as its look draws it, no rule's pose on it yet; none otherwise.
template <class Entry>
std::shared_ptr<engine::Image> unposedAtRest(const Entry& d, bool (*kind)(std::string_view),
                                             const engine::Group& root) {
    auto image = d.image.lock();
    if (!image || !kind(d.look.shape) || !drawn_parts::under(*image, root) ||
        !drawn_parts::drawnAtRest(*image) || image->pose())
        return nullptr;
    return image;
}

// Whether a rod laid in `rod` has its tip held in the base of a front sight standing in `sight`
// (content units): its front end within the sight's length, its middle within its height, the
// rod reaching back behind the sight further than `back`, which the sight is drawn back by.
bool tipHeldBy(const engine::Bounds& rod, const engine::Bounds& sight, double back) {
    const double middle = (rod.yMin + rod.yMax) / 2;
    return rod.xMin >= sight.xMin && rod.xMin <= sight.xMax && middle >= sight.yMin &&
           middle <= sight.yMax && rod.xMax > sight.xMax + back;
}

// Whether the device stands ahead of the barrel, its rear over the barrel's front or short of it
// by no more than it is tall (the join bridges that much).
bool againstTheFront(const engine::Bounds& barrel, const engine::Bounds& device) {
    return device.xMin < barrel.xMin && device.xMax >= barrel.xMin - device.height() &&
           device.xMax < barrel.xMax;
}

// A rifle's device, which stands wholly ahead of the hand guard or shroud round its barrel, is
// drawn out ahead of it where no more than this share of it is seen past what covers it.
constexpr double kDeviceUnderGuardSeenMost = 0.5;

// How far the piece of barrel drawn across the gap between a device's rear and the barrel's
// front runs on under each of them (content units): enough to leave no seam between them, little
// enough that its shadow, falling over theirs, darkens no strip of theirs at its ends.
constexpr double kGapOverlap = 0.25;
// How far in from the barrel's drawn front its height is read, past the rounding of its crown.
constexpr double kFrontRead = 1;
// A gap narrower than this (content units) reads as the thread's line between the two.
constexpr double kGapSeen = 1.5;
// The share of a device's height the barrel's end across the gap is drawn, where what the barrel
// draws at its front stands as tall as the device (a shroud or body round the barrel): slimmer
// than the device's rear collar, so it reads as the barrel's end, not a collar of its own.
constexpr double kThreadOfDevice = 0.7;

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

// How far the foot of a part's drawing may stand off the top of the barrel's box, above or below,
// and still stand on it: the rounding of where a layout sets a part, and of its drawing's edge
// (the slim can a layout fits in place of the full one stands its box's top 2 units lower).
constexpr double kOnTheTop = 3;
// How far a base's sides slope out from the foot of what stands on it to the tube, at most.
constexpr double kBaseSlope = 4;
// How far a base runs up into the foot of what stands on it, so no seam shows between them.
constexpr double kBaseInto = 1;

// A base under what stands on the barrel's box's top: from `left` to `right` along the box, its
// top at `top`, the foot of what stands on it less kBaseInto.
struct Base {
    double left, right, top;
    bool operator<(const Base& o) const {
        return std::tie(left, right, top) < std::tie(o.left, o.right, o.top);
    }
    bool operator==(const Base&) const = default;
};

// Where along the barrel's box (content units) a part drawn in `painted` stands on its top, over
// a tube drawn `thick` through with its top at `tubeTop`, below the box's: the columns of its
// foot over the tube's length short of its rounded ends, half its thickness in from the box's.
// None where its foot stands clear of the box's top, above it or down inside the box (a part the
// box takes in, as the cover over a gas tube), or it stands clear of the tube's length.
std::optional<Base> baseAlong(const engine::Bounds& box, double tubeTop, double thick,
                              const engine::Bounds& painted) {
    if (painted.yMin >= box.yMin || std::abs(painted.yMax - box.yMin) > kOnTheTop ||
        painted.yMax >= tubeTop)
        return std::nullopt;
    const double from = std::max(painted.xMin, box.xMin + thick / 2);
    const double to = std::min(painted.xMax, box.xMax - thick / 2);
    if (!(to > from)) return std::nullopt;
    return Base{from, to, painted.yMax - kBaseInto};
}

// The parts drawn at rest under `root` other than `barrel` and `device` (none of them a group,
// nor one the user works, which moves off what it stands on) that stand on the top of the
// barrel's box, `box` (content units), with the tube drawn in `band` below it: where along the
// box each stands on a base down onto the tube, as a sight's base or rail stands on a real can or
// barrel, in content units, in order along the box.
std::vector<Base> basesOnTop(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                             const engine::DisplayObject& barrel,
                             const engine::DisplayObject& device, const engine::Bounds& box,
                             std::pair<double, double> band) {
    std::vector<Base> bases;
    if (band.first <= box.yMin + kOnTheLine) return bases;
    std::vector<std::pair<const engine::DisplayObject*, engine::Bounds>> drawn;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &barrel || o == &device || o->isGroup() || drawn_parts::isPartItself(name) ||
            !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o))
            continue;
        if (const auto painted = paintedBounds(*o, assets)) drawn.emplace_back(o, *painted);
    }
    for (const auto& part : drawn) {
        const engine::DisplayObject& o = *part.first;
        const engine::Bounds& painted = part.second;
        if (o.onTouch && !o.isBackdrop) continue;
        const auto along = baseAlong(box, band.first, band.second - band.first, painted);
        if (!along || std::find(bases.begin(), bases.end(), *along) != bases.end()) continue;
        // One standing inside another part round it there (a hand guard round the barrel, its
        // drawing reaching down past the foot), is carried by that part.
        const PaintedPart own(o);
        const bool carried = std::any_of(drawn.begin(), drawn.end(), [&](const auto& other) {
            const engine::Bounds& b = other.second;
            return other.first != &o && b.xMin <= painted.xMin && b.xMax >= painted.xMax &&
                   b.yMax > painted.yMax + kOnTheTop &&
                   drawingsMeet(own, painted, PaintedPart(*other.first), b, kOnTheTop);
        });
        if (!carried) bases.push_back(*along);
    }
    std::sort(bases.begin(), bases.end());
    return bases;
}

// The base `b` standing down into the tube's middle at `foot`, its sides sloping out to the tube.
void paintBase(engine::VectorPainter& p, const Shade& s, const Base& b, double foot) {
    const double slope = std::min({kBaseSlope, (foot - b.top) / 2, (b.right - b.left) / 6});
    p.polygon({{b.left, b.top}, {b.right, b.top}, {b.right + slope, foot}, {b.left - slope, foot}});
    fillBody(p, s, b.top, foot);
}

// The barrel as `look` draws it `thick` units through, lying across a clear box `w` x `h` from
// `top` down, and the gas block from `block.first` to `block.second` along it, from the box's top
// at `boxTop` down to the tube's foot; behind the tube, the `bases` along it down into the tube.
SDL_Surface* tubeAcross(const StandInLook& look, double w, double h, double boxTop, double top,
                        double thick, std::optional<std::pair<double, double>> block,
                        const std::vector<Base>& bases, double pixelsPerUnit) {
    const auto px = [&](double v) { return int(std::lround(v * pixelsPerUnit)); };
    SDL_Surface* whole = drawShapeWithin(look.shape, look.shade, look.detail, w, h, w, thick, 0,
                                         px(top), pixelsPerUnit);
    if (whole && !bases.empty()) {
        // The bases drawn first, the tube laid over them.
        engine::VectorPainter beneath(w, h, pixelsPerUnit);
        for (const Base& b : bases) paintBase(beneath, look.shade, b, top + thick / 2);
        SDL_Surface* tube = whole;
        whole = beneath.toSurface();
        drawPictureOver(tube, whole, 0, 0);
        SDL_FreeSurface(tube);
    }
    if (block)
        drawShapeOver(whole, "gasblock", look.shade, look.detail, block->second - block->first,
                      top - boxTop + thick, px(block->first), px(boxTop), pixelsPerUnit);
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
        look.shape.starts_with("slide") || bore_line::frontSight(look.shape) ||
        bore_line::rod(look.shape))
        drawn_.push_back({image, look, image->texture(), std::nullopt, std::nullopt});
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
        d.above.reset();
    }
    if (auto device = deviceOut_.first.lock();
        device && drawn_parts::samePose(device->pose(), deviceOut_.second))
        device->setPose(std::nullopt);
    deviceOut_ = {};
    if (auto device = bridge_.first.lock();
        device && device->backing() && device->backing()->texture == bridge_.second)
        device->setBacking(std::nullopt);
    bridge_ = {};
    shadowFillOn_.reset();
    shadowFill_.reset();
}

void StandInBoreLine::settle(const Parts& parts, const engine::Group& root,
                             engine::Assets& assets) {
    takeAway();
    layBarrel(parts, root, assets);
    standSights(parts, root, assets);
}

std::optional<double> StandInBoreLine::sightBack(const engine::Bounds& barrel,
                                                 const engine::Bounds& sight) {
    if (!(barrel.width() > 0 && sight.width() > 0)) return std::nullopt;
    // Only a sight standing over the barrel's line, its foot no higher above the barrel's top
    // than half as much again as it is tall (a post's or a base's reach down to the barrel), its
    // middle ahead of the front.
    if (sight.yMin >= barrel.yMin ||
        sight.yMax < barrel.yMin - sight.height() * bore_line::kSightReach ||
        (sight.xMin + sight.xMax) / 2 >= barrel.xMin || sight.xMax + barrel.width() < barrel.xMin)
        return std::nullopt;
    return barrel.xMin - sight.xMin;
}

void StandInBoreLine::standSights(const Parts& parts, const engine::Group& root,
                                  engine::Assets& assets) {
    const engine::DisplayObject* barrel = parts.get("barrel");
    if (!barrel || !drawn_parts::under(*barrel, root) || !drawn_parts::drawnAtRest(*barrel)) return;
    const auto drawn = paintedBounds(*barrel, assets);
    if (!drawn) return;
    // A sight standing wholly ahead of the barrel's front, over the device screwed on there or
    // clear ahead of it, belongs on the barrel behind the device, as a real front sight's block
    // is clamped or pinned round the barrel (a device has no room for one); one standing on a
    // part of its own there (a gas block reaching out over the device) stays on it.
    const engine::DisplayObject* device = parts.get("muzzle");
    const auto* barrelImage = dynamic_cast<const engine::Image*>(barrel);
    for (Drawn& d : drawn_) {
        const auto image = bore_line::unposedAtRest(d, bore_line::frontSight, root);
        if (!image) continue;
        const engine::Bounds box = image->contentBounds();
        const engine::Bounds local = image->localBounds();
        if (!(local.width() > 0 && local.height() > 0)) continue;
        // A sight whose box the layout lays inside the barrel's drawing, stacked beneath it
        // (hidden under it), stands on the barrel's top at its front, as a revolver's front sight
        // stands on its rib at the muzzle.
        if (barrelImage && box.xMin >= drawn->xMin && box.xMax <= drawn->xMax &&
            box.yMin >= drawn->yMin && box.yMax <= drawn->yMax &&
            drawn_parts::drawnBefore(root, *image, *barrel)) {
            const auto laid =
                frame_parts::sightLaidOn(*image, *barrelImage, false, kBarrelSightTallest);
            if (!laid) continue;
            const engine::Transform toLocal = image->contentTransform().inverse();
            const engine::Point at = toLocal.apply(engine::Point{laid->tx, laid->ty}),
                                from = toLocal.apply(engine::Point{0, 0});
            const engine::Transform pose = engine::Transform::translate(
                (at.x - from.x) / local.width(), (at.y - from.y) / local.height());
            image->setPose(pose);
            d.posed = pose;
            continue;
        }
        // A sight's block as long as its box, or no longer than a sight stands; a box longer
        // than that, whose rear reaches back over the barrel's front, still stands ahead of it.
        const double long_ = std::min(local.width(), local.height() * bore_line::kSightLongest);
        if (box.xMax >= drawn->xMin && long_ == local.width()) continue;
        const std::vector<std::string> names = parts.names();
        if (std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                const engine::DisplayObject* o = parts.get(name);
                if (!o || o == image.get() || o == barrel || o == device || o->isGroup() ||
                    drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
                    !drawn_parts::drawnAtRest(*o))
                    return false;
                const Drawn* own = drawn_parts::entryOf(drawn_, o);
                if (own && bore_line::rod(own->look.shape)) return false;
                const engine::Bounds b = o->contentBounds();
                return b.xMin < box.xMax && box.xMin < b.xMax && b.yMin < box.yMax &&
                       box.yMin < b.yMax;
            }))
            continue;
        const auto back = sightBack(*drawn, box);
        if (!back) continue;
        // Back along the gun, in the drawing's own units.
        const engine::Transform toLocal = image->contentTransform().inverse();
        const double along =
            toLocal.apply(engine::Point{*back, 0}).x - toLocal.apply(engine::Point{0, 0}).x;
        engine::Transform pose = engine::Transform::translate(along / local.width(), 0);
        if (long_ < local.width()) {
            DrawingKey key("front sight's block");
            key << d.look.shape << d.look.shade << long_ << local.height();
            const engine::TexturePtr block =
                drawnAsLooked(assets, key, d.look, long_, local.height());
            if (!block) continue;
            image->setPicture(block,
                              {0, 0, double(block->pixelWidth()), double(block->pixelHeight())});
            pose = pose * engine::Transform::scale(long_ / local.width(), 1);
        }
        image->setPose(pose);
        d.posed = pose;
        cutRods(box, *back, root, assets);
    }
}

void StandInBoreLine::cutRods(const engine::Bounds& sight, double back, const engine::Group& root,
                              engine::Assets& assets) {
    for (Drawn& d : drawn_) {
        const auto image = bore_line::unposedAtRest(d, bore_line::rod, root);
        if (!image) continue;
        const engine::Transform t = image->contentTransform();
        const engine::Bounds box = image->contentBounds(), local = image->localBounds();
        // Laid along the gun, its tip to the muzzle's side.
        if (!(t.a > 0) || t.b != 0 || t.c != 0 || !(local.width() > 0) ||
            !bore_line::tipHeldBy(box, sight, back))
            continue;
        runOut(d, *image, -back * local.width() / box.width(), assets);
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
    const engine::Bounds deviceBox = device->contentBounds();
    // A pistol's barrel, laid beneath its slide by the rules for a slide's parts, its bore
    // through the device's middle.
    const double bore = (deviceBox.yMin + deviceBox.yMax) / 2;
    if (std::any_of(slides.begin(), slides.end(), [&](const engine::Bounds& slide) {
            return frame_parts::barrelBeneath(box, slide, bore);
        }))
        return;
    const engine::Bounds local = image->localBounds();
    const double w = local.width(), h = local.height(), k = h / box.height();
    if (!(w > 0 && h > 0)) return;
    // A device drawn mostly under what covers the barrel's front (a hand guard, a shroud, reaching
    // back over the barrel as far as the device is long) stands out ahead of it on the barrel's
    // end, as the real one does, the barrel run out to it: how far, in the barrel's units along
    // its drawing.
    const std::optional<double> out =
        bore_line::againstTheFront(box, deviceBox)
            ? frame_parts::deviceOut(*device, bore, root, true,
                                     bore_line::kDeviceUnderGuardSeenMost,
                                     box.xMin + deviceBox.width(), assets)
            : std::nullopt;
    const double ahead = out ? *out * w / box.width() : 0;
    const auto band = boreBand(box, deviceBox, bore_line::roundBarrel(d->look.shape));
    if (!band) {
        if (out) runOut(*d, *image, ahead, assets);
        if (out && d->posed) standOut(parts, *out);
        return;
    }
    const double thick = (band->second - band->first) * k;
    if (!(thick > 0)) return;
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
    // What the layout stands on the box's top, where the tube is drawn below it, stands on a
    // base from its foot down onto the tube (in the drawing's units, from the box's top), the
    // drawing run up above the box's top as far as the foot of any stands above it.
    std::vector<bore_line::Base> bases;
    double up = 0;
    for (const bore_line::Base& b :
         bore_line::basesOnTop(parts, root, assets, *barrel, *device, box, *band)) {
        bases.push_back({(b.left - box.xMin) * w / box.width(),
                         (b.right - box.xMin) * w / box.width(), (b.top - box.yMin) * k});
        up = std::max(up, -bases.back().top);
    }
    for (bore_line::Base& b : bases) b.top += up;
    // A tube laid below the box's foot with its block, or carrying what stands on the box's top,
    // is drawn on down to it, the block and the bases from the box's top (what the box took in)
    // rather than moved down with the tube.
    const double drop = bandTop - within;
    const bool drawnOn = (block && drop > 0) || !bases.empty();
    const double below = drawnOn ? std::max(0.0, drop) : 0;
    const double tall = h + below + up, at = (drawnOn ? within + below : within) + up;
    // Run out ahead of the box's front to a device drawn out there.
    const double wide = w + ahead;
    if (block) block = std::pair{block->first + ahead, block->second + ahead};
    for (bore_line::Base& b : bases) b.left += ahead, b.right += ahead;
    DrawingKey key("barrel on its device's bore");
    key << d->look.shape << d->look.shade << wide << tall << thick << at << bool(block);
    if (block) key << block->first << block->second;
    key << bases.size() << up;
    for (const bore_line::Base& b : bases) key << b.left << b.right << b.top;
    const StandInLook& look = d->look;
    const engine::TexturePtr tube =
        assets.drawnKept(key.text(), wide, tall, [&](double dw, double dh, double ppu) {
            const double sx = dw / wide, sy = dh / tall;
            std::optional<std::pair<double, double>> scaled;
            if (block) scaled = std::pair{block->first * sx, block->second * sx};
            std::vector<bore_line::Base> under;
            for (const bore_line::Base& b : bases)
                under.push_back({b.left * sx, b.right * sx, b.top * sy});
            return bore_line::tubeAcross(look, dw, dh, up * sy, at * sy, thick * sy, scaled, under,
                                         ppu);
        });
    if (!tube) return;
    const engine::Transform pose = drawnOn ? engine::Transform::translate(-ahead / w, -up / h) *
                                                 engine::Transform::scale(wide / w, tall / h)
                                           : engine::Transform::translate(-ahead / w, drop / h) *
                                                 engine::Transform::scale(wide / w, 1);
    image->setPicture(tube, {0, 0, double(tube->pixelWidth()), double(tube->pixelHeight())});
    image->setPose(pose);
    d->posed = pose;
    if (up > 0) d->above = engine::Bounds{local.xMin, local.yMin - up, local.xMax, local.yMin};
    if (out) standOut(parts, *out);
}

void StandInBoreLine::bridgeGap(const Parts& parts, const engine::Group& root,
                                engine::Assets& assets) {
    const auto device = std::dynamic_pointer_cast<engine::Image>(parts.ptr("muzzle"));
    const engine::DisplayObject* barrel = parts.get("barrel");
    if (!device || !barrel || device->parent() != barrel->parent() || device->backing() ||
        !drawn_parts::under(*device, root) || !drawn_parts::drawnAtRest(*device))
        return;
    const Drawn* d = drawn_parts::restingEntryOf(drawn_, barrel, root);
    if (!d || !bore_line::alongTheBore(d->look.shape) || d->look.shape == "suppressor") return;
    const auto own = paintedBounds(*device, assets), behind = paintedBounds(*barrel, assets);
    if (!own || !behind) return;
    const double gap = behind->xMin - own->xMax;
    if (!bore_line::againstTheFront(*behind, *own) || gap < bore_line::kGapSeen) return;
    // The piece runs as tall as the barrel's drawing at its front, within the device's height.
    const PaintedPart barrelDrawn(*barrel, false);
    const double x = behind->xMin + bore_line::kFrontRead;
    std::optional<double> top, foot;
    for (double y = own->yMin; y <= own->yMax; y += 0.25)
        if (barrelDrawn.paints({x, y})) {
            if (!top) top = y;
            foot = y;
        }
    if (!top || !(*foot > *top)) return;
    // Painted down the device's whole height (a quarter unit apart), the barrel's drawing there
    // is a shroud's or a body's, not the barrel's end.
    if (const double most = own->height() * bore_line::kThreadOfDevice;
        *top <= own->yMin + 0.5 && *foot >= own->yMax - 0.5) {
        const double middle = (own->yMin + own->yMax) / 2;
        top = middle - most / 2;
        foot = middle + most / 2;
    }
    const engine::Bounds piece{own->xMax - bore_line::kGapOverlap, *top,
                               behind->xMin + bore_line::kGapOverlap, *foot};
    const double w = piece.width(), h = piece.height();
    DrawingKey key("barrel's end across its device's gap");
    key << d->look.shade << w << h;
    const Shade& shade = d->look.shade;
    const engine::TexturePtr texture =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            return drawShape("barrel_thread", shade, ShapeDetail{}, dw, dh, ppu);
        });
    if (!texture) return;
    const engine::Transform toLocal = (device->contentTransform() * device->posing()).inverse();
    engine::Bounds local;
    local.add(toLocal.apply(engine::Point{piece.xMin, piece.yMin}));
    local.add(toLocal.apply(engine::Point{piece.xMax, piece.yMax}));
    device->setBacking(engine::Image::Underlay{texture, local});
    bridge_ = {device, texture};
    castUnderGap(parts, *device, *own, *behind, piece, assets);
}

void StandInBoreLine::castUnderGap(const Parts& parts, const engine::Image& device,
                                   const engine::Bounds& own, const engine::Bounds& behind,
                                   const engine::Bounds& piece, engine::Assets& assets) {
    constexpr double kStep = 0.25;
    // What casts a shadow: the device with its piece, and each part drawn with a shadow of its own.
    std::vector<PaintedPart> casting{PaintedPart(device, true)};
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (o && o != &device && o->asImage() && o->isShown() && parts.get(name + "_shadow"))
            casting.emplace_back(*o, true);
    }
    // The lowest point cast down the column at `x`, looked for from `top` to `bottom`.
    const auto footAt = [&](double x, double top, double bottom) {
        std::optional<double> foot;
        for (const PaintedPart& c : casting) {
            const engine::Bounds within = c.paintsWithin();
            if (x < within.xMin || x > within.xMax) continue;
            for (double y = std::min(bottom, within.yMax); y >= top && (!foot || y > *foot);
                 y -= kStep)
                if (c.paints({x, y})) {
                    foot = y;
                    break;
                }
        }
        return foot;
    };
    // The shadow's lower edge runs from the device's foot to what stands just behind the
    // barrel's front, no lower than the shallower of the two.
    const std::optional<double> behindFoot =
        footAt(behind.xMin + bore_line::kFrontRead, piece.yMin, own.yMax);
    if (!behindFoot) return;
    const double foot = std::min(own.yMax, *behindFoot);
    // From the device's rearmost column reaching that foot on back to the barrel's front.
    double from = piece.xMin;
    for (double x = own.xMax; x >= own.xMin; x -= kStep)
        if (const auto f = footAt(x, own.yMin, foot); f && *f >= foot - kStep) {
            from = x + kStep;
            break;
        }
    const double to = behind.xMin + bore_line::kFrontRead;
    struct Run {
        double left, right, top;
    };
    std::vector<Run> runs;
    for (double x = from; x < to; x += kStep) {
        const double top = footAt(x + kStep / 2, own.yMin, foot).value_or(piece.yMin);
        if (top >= foot) continue;
        if (!runs.empty() && runs.back().right >= x - kStep / 2 && runs.back().top == top)
            runs.back().right = x + kStep;
        else
            runs.push_back({x, x + kStep, top});
    }
    if (runs.empty()) return;
    engine::Bounds cast{runs.front().left, foot, runs.front().right, foot};
    for (const Run& r : runs) cast.add(engine::Bounds{r.left, r.top, r.right, foot});
    const double w = cast.width(), h = cast.height();
    DrawingKey key("shadow across a device's gap");
    key << w << h;
    for (const Run& r : runs) key << r.left - cast.xMin << r.right - r.left << r.top - cast.yMin;
    const engine::TexturePtr texture =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            engine::VectorPainter p(dw, dh, ppu);
            for (const Run& r : runs)
                p.rect(r.left - cast.xMin, r.top - cast.yMin, r.right - r.left, foot - r.top);
            p.fill(engine::Paint::flat({0, 0, 0, 1}));
            return p.toSurface();
        });
    if (!texture) return;
    const engine::Transform toLocal = (device.contentTransform() * device.posing()).inverse();
    engine::Bounds local;
    local.add(toLocal.apply(engine::Point{cast.xMin, cast.yMin}));
    local.add(toLocal.apply(engine::Point{cast.xMax, cast.yMax}));
    shadowFillOn_ = bridge_.first;
    shadowFill_ = engine::Image::Underlay{texture, local};
}

std::optional<engine::Image::Underlay> StandInBoreLine::castBy(
    const engine::DisplayObject& part) const {
    const auto device = shadowFillOn_.lock();
    if (device.get() != &part || !device->backing() || device->backing()->texture != bridge_.second)
        return std::nullopt;
    return shadowFill_;
}

void StandInBoreLine::runOut(Drawn& d, engine::Image& image, double ahead, engine::Assets& assets) {
    const engine::Bounds local = image.localBounds();
    const double w = local.width() + ahead, h = local.height();
    DrawingKey key("barrel run out to its device");
    key << d.look.shape << d.look.shade << w << h;
    const engine::TexturePtr drawn = drawnAsLooked(assets, key, d.look, w, h);
    if (!drawn) return;
    const engine::Transform pose = engine::Transform::translate(-ahead / local.width(), 0) *
                                   engine::Transform::scale(w / local.width(), 1);
    image.setPicture(drawn, {0, 0, double(drawn->pixelWidth()), double(drawn->pixelHeight())});
    image.setPose(pose);
    d.posed = pose;
}

void StandInBoreLine::standOut(const Parts& parts, double out) {
    const auto device = std::dynamic_pointer_cast<engine::Image>(parts.ptr("muzzle"));
    if (!device || device->pose()) return;
    const engine::Transform t = device->contentTransform();
    const double forward = std::hypot(t.a, t.b), w = device->localBounds().width();
    if (!(forward > 0 && w > 0)) return;
    const engine::Transform pose = engine::Transform::translate(-out / forward / w, 0);
    device->setPose(pose);
    deviceOut_ = {device, pose};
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
    return deviceOut_.first.lock().get() == &part ||
           std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.posed && d.image.lock().get() == &part; });
}

std::optional<engine::Bounds> StandInBoreLine::drawnAbove(const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.posed && d.image.lock().get() == &part) return d.above;
    return std::nullopt;
}

}  // namespace host
