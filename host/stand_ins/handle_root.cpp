#include "host/stand_ins/handle_root.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/actions/trigger_poses.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/control_clear.hpp"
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
// depth, and the block's length back from the box's front.
constexpr double kRootAlong = 0.18;
constexpr double kRootHalf = 0.16;
constexpr double kRootBlock = 0.38;
// The knob's radius, as a share of the lesser of the box's width and the height its foot stands
// down it (as the shape draws it).
constexpr double kKnob = 0.27;
// How far a knob standing above the gun's drawing beside it is drawn smaller, at least, and
// the steps its size and its place ahead are tried in (shares of its size, box units).
constexpr double kLeastKnob = 0.7;
constexpr double kKnobStep = 0.05;
constexpr double kAheadStep = 0.5;
// How far a knob's top may stand above the gun's drawing in a column and still lie on it.
constexpr double kOnDrawing = 1;
// How far a knob may be stood up off its foot clear of the trigger's pull, in shares of its
// radius, and how far it keeps from where the trigger swings, in the gun's units: the finger's
// edge of room round the blade.
constexpr double kMostRise = 1;
constexpr double kClearOfPull = 1;

// How far down its box the knob's foot stands (as the shape stands it).
double knobFoot(const StandInLook& look, double h) {
    return look.detail.count > 0 ? h * std::clamp(look.detail.count, 30, 100) / 100.0 : h;
}
}  // namespace handle_root

std::optional<double> handleRootDown(const engine::Image& handle, const StandInLook& look,
                                     const engine::Bounds& bolt) {
    using namespace handle_root;
    const engine::Bounds box = handle.localBounds();
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0) || isPlaceholderBox(w, h) || !(bolt.height() > 0)) return std::nullopt;
    const double m = std::min(w, h);
    // The knob's centre, as the shape stands it (its foot `count` percent down the box).
    const double foot = knobFoot(look, h);
    const double knob = foot - std::min(m, foot) * kKnob;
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
    // Never below the knob's middle, where the shape can still run its stem to the knob.
    return std::min(axis, std::max(m * kRootHalf, knob));
}

namespace handle_root {

// Whether `o`, the part `name`, is one the user works drawn at rest on the gun beside `handle`.
bool workedAtRest(const std::string& name, const engine::DisplayObject* o,
                  const engine::Image& handle, const engine::Group& root) {
    return o && o != &handle && o->onTouch && !drawn_parts::isPartItself(name) &&
           dynamic_cast<const engine::Image*>(o) && drawn_parts::under(*o, root) &&
           drawn_parts::drawnAtRest(*o);
}

// How far down the handle's box the highest point lies where another part the user works paints
// at rest under the handle's root stood `down` its box; none where the root would hide none.
// Those parts, drawn beneath the handle, are added to `hidden` where it is given.
std::optional<double> workedUnder(const engine::Image& handle, double down, const Parts& parts,
                                  const engine::Group& root,
                                  std::vector<const engine::DisplayObject*>* hidden = nullptr) {
    const engine::Bounds box = handle.localBounds();
    const double m = std::min(box.width(), box.height());
    const engine::Transform toContent = handle.contentTransform();
    const engine::Bounds block =
        toContent.apply(engine::Bounds{box.xMin, box.yMin + down - m * kRootHalf,
                                       box.xMin + m * kRootBlock, box.yMin + down + m * kRootHalf});
    std::optional<double> highest;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!workedAtRest(name, o, handle, root)) continue;
        const PaintedPart part(*o);
        const engine::Bounds b = part.paintsWithin();
        const double x0 = std::max(b.xMin, block.xMin), x1 = std::min(b.xMax, block.xMax);
        const double y0 = std::max(b.yMin, block.yMin), y1 = std::min(b.yMax, block.yMax);
        bool under = false;
        for (double y = y0 + 0.5; y < y1 && !under; y += 1)
            for (double x = x0 + 0.5; x < x1; x += 1)
                if (part.paints({x, y})) {
                    under = true;
                    if (!highest || y < *highest) highest = y;
                    break;
                }
        if (under && hidden && drawn_parts::drawnBefore(root, *o, handle)) hidden->push_back(o);
    }
    if (!highest) return std::nullopt;
    return toContent.inverse().apply(engine::Point{block.xMin, *highest - 0.5}).y - box.yMin;
}

// The parts the user works that lie whole within the handle's box and are drawn beneath it (a
// safety on the receiver's side by the bolt's rear), which its stem or knob may pass over.
std::vector<const engine::DisplayObject*> workedWithin(const engine::Image& handle,
                                                       const Parts& parts,
                                                       const engine::Group& root) {
    const engine::Bounds box = handle.contentBounds();
    std::vector<const engine::DisplayObject*> within;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!workedAtRest(name, o, handle, root) || !drawn_parts::drawnBefore(root, *o, handle))
            continue;
        const engine::Bounds b = PaintedPart(*o).paintsWithin();
        if (b.xMin >= box.xMin && b.xMax <= box.xMax && b.yMin >= box.yMin && b.yMax <= box.yMax)
            within.push_back(o);
    }
    return within;
}

// Leaves the drawing `s` of the handle whose box is `box` (drawn at rest where `toContent` takes
// it) open wherever one of `shown` paints, so that those parts, drawn beneath it, show through
// it as though drawn over it, and a finger there finds them.
void leaveOpen(SDL_Surface* s, const engine::Bounds& box, const engine::Transform& toContent,
               const std::vector<PaintedPart>& shown) {
    if (!s || shown.empty() || s->w <= 0 || s->h <= 0 || SDL_LockSurface(s) != 0) return;
    const double ux = box.width() / s->w, uy = box.height() / s->h;
    const engine::Transform toBox = toContent.inverse();
    for (const PaintedPart& part : shown) {
        // Only the surface's pixels over the part's painted box are looked at. A part squashed
        // flat may paint anywhere, its box unbounded: the range is clamped to the surface (the
        // whole of it where the bound is no number) before it is counted in whole pixels.
        const engine::Bounds within = toBox.apply(part.paintsWithin());
        const auto pixel = [](double at, int size, int unknown) {
            return std::isnan(at) ? unknown : int(std::clamp(at, 0.0, double(size)));
        };
        const int px0 = pixel(std::floor((within.xMin - box.xMin) / ux), s->w, 0);
        const int px1 = pixel(std::ceil((within.xMax - box.xMin) / ux), s->w, s->w);
        const int py0 = pixel(std::floor((within.yMin - box.yMin) / uy), s->h, 0);
        const int py1 = pixel(std::ceil((within.yMax - box.yMin) / uy), s->h, s->h);
        for (int py = py0; py < py1; ++py) {
            auto* row = static_cast<uint8_t*>(s->pixels) + size_t(py) * size_t(s->pitch);
            for (int px = px0; px < px1; ++px)
                if (part.paints(toContent.apply(
                        engine::Point{box.xMin + (px + 0.5) * ux, box.yMin + (py + 0.5) * uy})))
                    std::fill_n(row + size_t(px) * 4, 4, uint8_t(0));
        }
    }
    SDL_UnlockSurface(s);
}

// The gun's drawing beside the knob of `handle` (drawn in `look`), as far as the knob can stand
// ahead of the box's rear and `rise` of its radius above its foot: the parts drawn at rest where
// it can span.
struct KnobReach {
    engine::Bounds box;
    double foot = 0, r = 0, farthest = 0, scale = 0;
    engine::Transform toContent;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::vector<PaintedPart> others;

    engine::Point at(double x, double y) const { return toContent.apply(engine::Point{x, y}); }
    // The knob's centre on the content area and its radius there, `ahead` of the box's rear,
    // `size` of its own size and `rise` above its foot.
    std::pair<engine::Point, double> knob(double ahead, double size, double rise) const {
        const double rr = r * size;
        return {at(box.xMax - rr - ahead, box.yMin + foot - rise - rr), rr * scale};
    }
};

std::optional<KnobReach> knobReach(const engine::Image& handle, const StandInLook& look,
                                   const Parts& parts, const engine::Group& root, double rise) {
    KnobReach k;
    k.box = handle.localBounds();
    const double w = k.box.width(), h = k.box.height();
    const double m = std::min(w, h);
    k.foot = knobFoot(look, h);
    k.r = std::min(m, k.foot) * kKnob;
    k.farthest = std::max(0.0, std::min(k.r, w - k.r - m * kRootBlock));
    k.toContent = handle.contentTransform() * handle.posing();
    k.scale = std::hypot(k.at(1, 0).x - k.at(0, 0).x, k.at(1, 0).y - k.at(0, 0).y);
    if (!(k.scale > 0) || !(k.r > 0)) return std::nullopt;
    // The columns the knob can span, and the parts drawn there.
    const engine::Point rear = k.at(k.box.xMax, k.box.yMin + k.foot);
    k.x0 = std::floor(rear.x - (2 * k.r + k.farthest) * k.scale);
    k.x1 = std::ceil(rear.x);
    k.y0 = rear.y - (2 + rise) * k.r * k.scale - 2;
    k.y1 = k.at(k.box.xMax, k.box.yMax).y;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &handle || drawn_parts::isPartItself(name) ||
            !dynamic_cast<const engine::Image*>(o) || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o))
            continue;
        PaintedPart part(*o);
        const engine::Bounds b = part.paintsWithin();
        if (b.xMax < k.x0 || b.xMin > k.x1 || b.yMax < k.y0 || b.yMin > k.y1) continue;
        k.others.push_back(std::move(part));
    }
    return k;
}

// The gun's top in each column of the knob's reach (none where nothing is drawn down to the
// box's foot).
std::vector<double> topsOf(const KnobReach& k) {
    std::vector<double> tops;
    for (double x = k.x0 + 0.5; x < k.x1; x += 1) {
        double top = INFINITY;
        for (double y = k.y0; y <= k.y1 && !std::isfinite(top); y += 0.5)
            for (const PaintedPart& o : k.others)
                if (o.paints({x, y})) {
                    top = y;
                    break;
                }
        tops.push_back(top);
    }
    return tops;
}

// Whether the knob so stood has its top on the gun's drawing (`tops`) in every column it spans:
// every column of a unit its disc paints into, as far as the disc reaches across that column
// (the edge column of a knob painted to its rim as well as those across its middle).
bool knobOnDrawing(const KnobReach& k, const std::vector<double>& tops, double ahead, double size,
                   double rise) {
    const auto [c, rc] = k.knob(ahead, size, rise);
    for (size_t i = 0; i < tops.size(); ++i) {
        const double near = std::max(0.0, std::abs(k.x0 + 0.5 + double(i) - c.x) - 0.5);
        if (near >= rc || !std::isfinite(tops[i])) continue;
        if (tops[i] > c.y - std::sqrt(rc * rc - near * near) + kOnDrawing) return false;
    }
    return true;
}

// The key a knob's place is kept under: the handle's drawing, where it stands, and the parts
// drawn beside it.
std::string knobKey(std::string_view what, const KnobReach& k, const StandInLook& look) {
    DrawingKey key(what);
    key << look.shape << double(look.detail.count) << k.box << k.toContent.a << k.toContent.b
        << k.toContent.c << k.toContent.d << k.toContent.tx << k.toContent.ty;
    std::string text = key.text();
    for (const PaintedPart& o : k.others) text += o.key();
    return text;
}

// Where the knob of `handle` (drawn in `look`) stands within the gun's drawing beside it: how far
// ahead of the box's rear and at what share of its size, the least change that has its top stand on
// the drawing in every column it spans; none where it already does, or where no such change is
// found. Worked out from the drawings, and kept.
std::optional<std::pair<double, double>> knobWithin(const engine::Image& handle,
                                                    const StandInLook& look, const Parts& parts,
                                                    const engine::Group& root,
                                                    engine::Assets& assets) {
    const std::optional<KnobReach> k = knobReach(handle, look, parts, root, 0);
    if (!k) return std::nullopt;
    const std::vector<double> found =
        assets.keptNumbers(knobKey("bolt knob within the drawing", *k, look), [&] {
            const std::vector<double> tops = topsOf(*k);
            if (knobOnDrawing(*k, tops, 0, 1, 0)) return std::vector<double>{};
            for (double size = 1; size >= kLeastKnob - 1e-9; size -= kKnobStep)
                for (double ahead = 0; ahead <= k->farthest + 1e-9; ahead += kAheadStep)
                    if (knobOnDrawing(*k, tops, ahead, size, 0))
                        return std::vector<double>{ahead, size};
            return std::vector<double>{};
        });
    if (found.size() != 2) return std::nullopt;
    return std::pair{found[0], found[1]};
}

// How far above its foot, and at what share of its size, the knob of `handle` (drawn in `look`,
// its place ahead and its size as that gives them) stands clear of every point the trigger
// paints at a step of its pull (`swing`, the trigger at each step) by the finger's edge of room,
// its top still on the gun's drawing and its middle no higher than the root's: the least rise
// first, and smaller only where no rise is enough. None where no such place is found. Worked out
// from the drawings, and kept under them and the trigger's every pose (`swingKey`).
std::optional<std::pair<double, double>> knobClear(const engine::Image& handle,
                                                   const StandInLook& look, const Parts& parts,
                                                   const engine::Group& root,
                                                   const std::vector<PaintedPart>& swing,
                                                   const std::string& swingKey,
                                                   engine::Assets& assets) {
    const double m = std::min(handle.localBounds().width(), handle.localBounds().height());
    const double ahead = std::max(0.0, look.detail.knobAhead);
    const double own = look.detail.knobSize > 0 ? look.detail.knobSize : 1.0;
    const double rootMiddle = std::max(look.detail.handleRoot, m * kRootHalf);
    const std::optional<KnobReach> k = knobReach(handle, look, parts, root, kMostRise);
    if (!k) return std::nullopt;
    // No higher than its own radius, nor its middle above the root's.
    const auto mostRise = [&](double size) {
        return std::min(k->r * kMostRise, k->foot - k->r * size - rootMiddle);
    };
    DrawingKey numbers("bolt knob clear of the pull");
    numbers << ahead << own << rootMiddle;
    const std::string key = knobKey(numbers.text(), *k, look) + "swing\n" + swingKey;
    const std::vector<double> found = assets.keptNumbers(key, [&] {
        const std::vector<double> tops = topsOf(*k);
        // Every point the trigger paints at some step of its pull.
        std::vector<engine::Point> points;
        for (const PaintedPart& t : swing) {
            const engine::Bounds b = t.paintsWithin();
            for (double y = std::floor(b.yMin) + 0.5; y < b.yMax; y += 1)
                for (double x = std::floor(b.xMin) + 0.5; x < b.xMax; x += 1)
                    if (t.paints({x, y})) points.push_back({x, y});
        }
        const auto clear = [&](double size, double rise) {
            const auto knob = k->knob(ahead, size, rise);
            const engine::Point c = knob.first;
            const double reach = knob.second + kClearOfPull;
            return std::none_of(points.begin(), points.end(), [&](engine::Point p) {
                return std::hypot(p.x - c.x, p.y - c.y) < reach;
            });
        };
        for (double size = own; size >= kLeastKnob - 1e-9; size -= kKnobStep)
            for (double rise = 0; rise <= mostRise(size) + 1e-9; rise += kAheadStep)
                if (clear(size, rise) && knobOnDrawing(*k, tops, ahead, size, rise))
                    return std::vector<double>{rise, size};
        return std::vector<double>{};
    });
    if (found.size() != 2) return std::nullopt;
    return std::pair{found[0], found[1]};
}

// One surface holding `a` and then `b` (the same size) across it; none where they differ.
SDL_Surface* sideBySide(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return nullptr;
    SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, a->w * 2, a->h, 32, a->format->format);
    if (!both) return nullptr;
    SDL_Rect at{0, 0, a->w, a->h};
    SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(b, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(a, nullptr, both, &at);
    at.x = a->w;
    SDL_BlitSurface(b, nullptr, both, &at);
    return both;
}

}  // namespace handle_root

void StandInHandleRoot::add(const std::shared_ptr<engine::Sprite>& sprite,
                            const StandInLook& look) {
    if (sprite && look.shape == "bolt_handle") drawn_.push_back({sprite, look});
}

bool StandInHandleRoot::leavesOpen(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.open && d.sprite.lock().get() == &part; });
}

bool StandInHandleRoot::draw(Drawn& d, const Drawing& drawing, engine::Assets& assets) {
    auto sprite = d.sprite.lock();
    if (!sprite) return false;
    const StandInLook& look = drawing.look;
    const std::vector<PaintedPart>& shown = drawing.shown;
    const engine::Transform& atRest = drawing.atRest;
    const std::shared_ptr<const engine::ImageSheet> own = sprite->sheet();
    const double w = own->frameWidth(), h = own->frameHeight();
    DrawingKey key("bolt handle rooted on its bolt");
    key << look.shape << look.shade << double(look.detail.count) << look.detail.handleRoot << w << h
        << look.detail.knobAhead << look.detail.knobSize;
    if (look.detail.knobRise > 0) key << look.detail.knobRise;
    std::string keyText = key.text();
    if (!shown.empty()) {
        DrawingKey at("left open at");
        at << sprite->localBounds() << atRest.a << atRest.b << atRest.c << atRest.d << atRest.tx
           << atRest.ty;
        keyText += at.text();
        for (const PaintedPart& part : shown) keyText += part.key();
    }
    // Left open, the drawing is kept for the handle at rest alone: turned up or drawn back
    // with the bolt it passes over the part, drawn whole beside the open one on the sheet.
    const double cells = shown.empty() ? 1 : 2;
    engine::TexturePtr drawn =
        assets.drawnKept(keyText, w * cells, h, [&](double dw, double dh, double pixelsPerUnit) {
            const double cw = dw / cells;
            ShapeDetail detail = look.detail;
            detail.handleRoot *= dh / h;
            detail.knobAhead *= cw / w;
            detail.knobRise *= dh / h;
            SDL_Surface* s = drawShape(look.shape, look.shade, detail, cw, dh, pixelsPerUnit);
            if (shown.empty() || !s) return s;
            SDL_Surface* whole = drawShape(look.shape, look.shade, detail, cw, dh, pixelsPerUnit);
            handle_root::leaveOpen(s, sprite->localBounds(), atRest, shown);
            SDL_Surface* both = handle_root::sideBySide(s, whole);
            SDL_FreeSurface(s);
            SDL_FreeSurface(whole);
            return both;
        });
    if (!drawn) return false;
    auto rooted = std::make_shared<engine::ImageSheet>(drawn, w, h, own->numFrames(), w * cells, h);
    for (int frame = 2; frame <= rooted->numFrames() && cells > 1; ++frame)
        rooted->setFrameCell(frame, 1);
    rooted->setPoses(drawnFramePoses(look, "", own->numFrames(), w, h));
    d.open = cells > 1;
    sprite->setSheet(rooted);
    return true;
}

void StandInHandleRoot::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets) {
    using handle_root::workedUnder;
    std::erase_if(drawn_, [](const Drawn& d) { return d.sprite.expired(); });
    for (Drawn& d : drawn_) {
        d.measuredAs.reset();
        auto sprite = d.sprite.lock();
        if (d.measured || sprite->frame() != 1 || !drawn_parts::under(*sprite, root) ||
            !drawn_parts::drawnAtRest(*sprite))
            continue;
        d.measured = true;
        const engine::Transform atRest = sprite->contentTransform() * sprite->posing();
        // Drawn as its look gives it, until its root or its knob is drawn otherwise.
        d.measuredAs = Drawing{d.look, atRest, {}};
        // The bolt the handle is fixed to, where it is drawn at rest.
        const engine::DisplayObject* bolt = parts.get("bolt");
        if (!bolt || bolt == sprite.get() || !dynamic_cast<const engine::Image*>(bolt) ||
            !drawn_parts::under(*bolt, root) || !drawn_parts::drawnAtRest(*bolt))
            continue;
        const engine::Bounds boltAt = PaintedPart(*bolt).paintsWithin();
        std::optional<double> down = handleRootDown(*sprite, d.look, boltAt);
        if (!down) continue;
        // Nor does the root hide a part the user works (a safety on the receiver's side at the
        // bolt's rear): it stands above that part, on the bolt still; where it cannot, it stays
        // on the bolt's axis and the handle's drawing is left open where that part paints, the
        // part shown over the handle where they cross.
        std::vector<const engine::DisplayObject*> hidden;
        if (const std::optional<double> worked =
                workedUnder(*sprite, *down, parts, root, &hidden)) {
            const engine::Bounds box = sprite->localBounds();
            const double m = std::min(box.width(), box.height());
            const double boltTop =
                sprite->contentTransform().inverse().apply(engine::Point{0, boltAt.yMin}).y -
                box.yMin;
            const double above = *worked - m * handle_root::kRootHalf;
            if (above >= boltTop && above > m * 2 * handle_root::kRootHalf &&
                !workedUnder(*sprite, above, parts, root)) {
                down = above;
                hidden.clear();
            } else if (hidden.empty()) {
                continue;
            }
        }
        // Nor does its stem or knob hide a part the user works within its box: left open there.
        for (const engine::DisplayObject* o : handle_root::workedWithin(*sprite, parts, root))
            if (std::find(hidden.begin(), hidden.end(), o) == hidden.end()) hidden.push_back(o);
        StandInLook look = d.look;
        look.detail.handleRoot = *down;
        // Its knob stands within the gun's drawing beside it.
        if (const auto knob = handle_root::knobWithin(*sprite, d.look, parts, root, assets)) {
            look.detail.knobAhead = knob->first;
            look.detail.knobSize = knob->second;
        }
        Drawing drawing{look, atRest, {}};
        for (const engine::DisplayObject* o : hidden) drawing.shown.emplace_back(*o);
        if (draw(d, drawing, assets)) d.measuredAs = std::move(drawing);
    }
}

void StandInHandleRoot::clearOfThePull(const Parts& parts, const engine::Group& root,
                                       engine::Group& triggerGroup, const PartRecord* record,
                                       engine::Assets& assets) {
    const auto* trigger = dynamic_cast<const engine::Image*>(parts.get("trigger"));
    const engine::DisplayObject* pin = parts.get("trigger_center");
    for (Drawn& d : drawn_) {
        std::optional<Drawing> measured = std::move(d.measuredAs);
        d.measuredAs.reset();
        auto sprite = d.sprite.lock();
        if (!measured || !sprite || !trigger || !drawn_parts::under(*trigger, root) ||
            !drawn_parts::drawnAtRest(*trigger) ||
            isPlaceholderBox(trigger->width(), trigger->height()) ||
            !drawn_parts::drawnBefore(root, *trigger, *sprite))
            continue;
        const PaintedPart handle(*sprite, false);
        // What the trigger hangs from is drawn where its pin is: a handle so drawn meets the
        // trigger's root as it swings into it, and is not over it.
        if (pin && handle.paints(pin->contentTransform().apply(engine::Point{0, 0}))) continue;
        std::vector<PaintedPart> swing;
        eachTriggerPose(triggerGroup, record, [&] { swing.emplace_back(*trigger, false); });
        const engine::Bounds own = handle.paintsWithin();
        double over = 0;
        std::string swingKey;
        for (const PaintedPart& t : swing) {
            swingKey += t.key();
            const engine::Bounds b = t.paintsWithin();
            if (b.xMax < own.xMin || b.xMin > own.xMax || b.yMax < own.yMin || b.yMin > own.yMax)
                continue;
            over = std::max(
                over, assets
                          .keptNumbers("handle over the pull\n" + t.key() + handle.key(),
                                       [&] { return std::vector<double>{shareOver(t, handle)}; })
                          .front());
        }
        if (over <= kControlOverTrigger) continue;
        const auto knob =
            handle_root::knobClear(*sprite, measured->look, parts, root, swing, swingKey, assets);
        if (!knob) continue;
        measured->look.detail.knobRise = knob->first;
        measured->look.detail.knobSize = knob->second;
        draw(d, *measured, assets);
    }
}

}  // namespace host
