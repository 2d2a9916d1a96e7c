#include "host/stand_ins/guard_opening.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/parts.hpp"
#include "host/stand_ins/clear_painted.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/trigger_guard.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace guard_opening {

constexpr double kStep = 0.5;  // how finely the column ahead of the trigger is followed
// How far ahead of the trigger's face the opening is looked at, and how far the clearing runs up
// into the guard's bar, beneath it, so that no seam of the part shows under the bar.
constexpr double kAhead = 1;
constexpr double kUnderBar = 1;
// How far down from its top the front of a grip's root is looked for.
constexpr double kRootRows = 4;

// A pose that keeps the drawing square to its box (spread or moved along it, as a stock run on
// to its receiver is), so that a cut square to the gun is square to the drawing.
bool squarePose(const std::optional<engine::Transform>& pose) {
    return !pose || (pose->b == 0 && pose->c == 0);
}

// Whether the drawing covers the part's whole texture, so that a window in the part's box is
// cleared through the texture at the same shares.
bool drawsWholeTexture(const engine::Image& image) {
    const engine::TextureRegion& r = image.region();
    const engine::Texture* t = image.texture().get();
    return t && r.x == 0 && r.y == 0 &&
           ((r.w <= 0 && r.h <= 0) || (r.w == t->pixelWidth() && r.h == t->pixelHeight()));
}

// Where the front of `grip`'s drawing stands at its top, the root it hangs by, on the content
// area: the furthest forward it paints over its top rows.
std::optional<double> frontAtTop(const engine::Image& grip) {
    const PaintedPart drawn(grip, false);
    const engine::Bounds within = drawn.paintsWithin();
    std::optional<double> top, front;
    for (double y = within.yMin; y <= within.yMax && (!top || y <= *top + kRootRows); y += kStep)
        for (double x = within.xMin; x <= within.xMax && (!front || x < *front); x += kStep)
            if (drawn.paints({x, y})) {
                top = top.value_or(y);
                front = x;
                break;
            }
    return front;
}

// The inside of the loop `guard` draws round `seed`, on the content area: each row's runs of the
// points a step apart reached from it without crossing the guard's drawing, as rectangles. None
// where they reach the edge of `about`: the loop is not closed there.
std::vector<engine::Bounds> insideOf(const PaintedPart& guard, engine::Point seed,
                                     const engine::Bounds& about) {
    const int cols = int(about.width() / kStep) + 1, rows = int(about.height() / kStep) + 1;
    const auto at = [&](int c, int r) {
        return engine::Point{about.xMin + c * kStep, about.yMin + r * kStep};
    };
    const int c0 = int(std::lround((seed.x - about.xMin) / kStep));
    const int r0 = int(std::lround((seed.y - about.yMin) / kStep));
    if (c0 <= 0 || r0 <= 0 || c0 >= cols - 1 || r0 >= rows - 1 || guard.paints(at(c0, r0)))
        return {};
    std::vector<char> inside(size_t(cols) * rows, 0);  // 1 inside, 2 the guard's
    std::vector<std::pair<int, int>> stack{{c0, r0}};
    inside[size_t(r0) * cols + c0] = 1;
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        stack.pop_back();
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            char& cell = inside[size_t(nr) * cols + nc];
            if (cell) continue;
            if (guard.paints(at(nc, nr))) {
                cell = 2;
                continue;
            }
            if (nc == 0 || nr == 0 || nc == cols - 1 || nr == rows - 1) return {};
            cell = 1;
            stack.push_back({nc, nr});
        }
    }
    std::vector<engine::Bounds> runs;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (inside[size_t(r) * cols + c] != 1) continue;
            const int from = c;
            while (c + 1 < cols && inside[size_t(r) * cols + c + 1] == 1) ++c;
            const engine::Point a = at(from, r), b = at(c, r);
            runs.push_back({a.x - kStep / 2, a.y - kStep / 2, b.x + kStep / 2, b.y + kStep / 2});
        }
    return runs;
}

// How the catalogue draws an inner frame, the piece inside a pistol's frame.
constexpr const char* kInnerFrameShape = "receiver_inner";

// `inner`'s drawing cleared wherever it lies inside `frame`'s painted box lower than `coverFoot`
// (content units) and the frame paints nothing over it; the drawing itself where it is cleared
// nowhere.
engine::TexturePtr clearedOutsideFrame(const engine::Image& inner, const PaintedPart& frame,
                                       double coverFoot, engine::Assets& assets) {
    const engine::TexturePtr own = inner.texture();
    const engine::Bounds local = inner.localBounds();
    const engine::Bounds within = frame.paintsWithin();
    const engine::Bounds at = inner.contentTransform().apply(inner.posing().apply(local));
    if (!own || !(local.width() > 0 && local.height() > 0) || at.yMax <= coverFoot ||
        at.xMax <= within.xMin || at.xMin >= within.xMax || at.yMin >= within.yMax)
        return own;
    DrawingKey key("inner frame within its frame");
    key << PaintedPart(inner, false).key() << frame.key() << coverFoot;
    return assets.kept(key.text(), [&] {
        engine::TexturePtr copy = engine::copyOf(*own);
        if (copy)
            clearPainted(*copy, inner, [&](engine::Point c) {
                return !(c.y <= coverFoot || c.x < within.xMin || c.x > within.xMax ||
                         c.y > within.yMax || frame.paints(c));
            });
        return copy;
    });
}

// A part laid inside a frame's box below its dust cover, beneath the frame, is inside the frame
// where the frame hides at least this share of its drawing: what shows of it is a sliver at the
// frame's edges (a sight the layout lays at the guard's foot, its top over the loop's foot).
constexpr double kHiddenMost = 0.6;
// The most points of such a part read for the share.
constexpr double kHiddenReads = 400;

// Whether the frame drawn as `frame` hides most of `part`'s drawing (the part laid inside the
// frame's box below its dust cover).
bool mostlyUnder(const engine::Image& part, const PaintedPart& frame) {
    const engine::Bounds at = part.contentBounds();
    if (!(at.width() > 0 && at.height() > 0) || isPlaceholderBox(part.width(), part.height()))
        return false;
    const double step = std::max(kStep, std::sqrt(at.width() * at.height() / kHiddenReads));
    const PaintedPart own(part, false);
    int drawn = 0, hidden = 0;
    for (double y = at.yMin + step / 2; y < at.yMax; y += step)
        for (double x = at.xMin + step / 2; x < at.xMax; x += step)
            if (own.paints({x, y})) {
                ++drawn;
                hidden += frame.paints({x, y});
            }
    return drawn > 0 && hidden >= kHiddenMost * drawn;
}

// How far past the tab's foot its outline's stroke reaches, cleared with it.
constexpr double kTabEdge = 1.5;

// `lower`'s drawing (a lower drawn with a grip tab, `tab` in its box's units) cleared within the
// tab behind `grip`'s drawing row by row, where the grip (drawn over the lower or beneath it)
// hangs under the lower with its back ahead of the tab's rear: a real grip's top covers the tab
// it is screwed to, so the tab lies under the grip, and no piece of it shows behind the grip
// (all of a row where the grip stands wholly ahead of it; over the grip's top, behind its top's
// back). The drawing itself where nothing is cleared.
engine::TexturePtr tabClearedBehind(const engine::Image& lower, const engine::Bounds& tab,
                                    const PaintedPart& grip, engine::Assets& assets) {
    const engine::TexturePtr own = lower.texture();
    const engine::Bounds local = lower.localBounds();
    if (!own || !(local.width() > 0 && local.height() > 0)) return own;
    const engine::Transform toContent = lower.contentTransform() * lower.posing();
    engine::Bounds band, body;
    for (const engine::Point c : {engine::Point{tab.xMin, tab.yMin},
                                  {tab.xMax, tab.yMin},
                                  {tab.xMax, tab.yMax},
                                  {tab.xMin, tab.yMax}})
        band.add(toContent.apply(engine::Point{local.xMin + c.x, local.yMin + c.y}));
    for (const engine::Point c : {engine::Point{local.xMin, local.yMin}, {local.xMax, local.yMax}})
        body.add(toContent.apply(c));
    // The grip's back along each row of the band: where it last paints under the lower, read
    // from the band's rear forward; none where it paints nothing there.
    // (Read only where the grip paints at all.)
    const engine::Bounds gripWithin = grip.paintsWithin();
    const double from = std::min(band.xMax, gripWithin.xMax);
    const double to = std::max(body.xMin, gripWithin.xMin);
    const auto backAt = [&](double y) -> std::optional<double> {
        if (y < gripWithin.yMin || y > gripWithin.yMax) return std::nullopt;
        for (double x = from; x >= to; x -= kStep)
            if (grip.paints({x, y})) return x;
        return std::nullopt;
    };
    // Above the grip's top (a grip hung a little below the body's underside) its top's back
    // stands for it.
    std::optional<double> topBack;
    bool ahead = false;  // whether the grip's back stands ahead of the tab's rear on some row
    for (double y = band.yMin + kStep; y <= band.yMax && !ahead; y += kStep) {
        const auto back = backAt(y);
        if (back && !topBack) topBack = back;
        if (topBack) ahead = back.value_or(*topBack) < band.xMax - kStep;
    }
    if (!topBack || !ahead) return own;
    DrawingKey key("grip tab under its grip");
    key << double(own->serial()) << grip.key() << tab;
    return assets.kept(key.text(), [&] {
        engine::TexturePtr copy = engine::copyOf(*own);
        SDL_Surface* s = copy ? copy->surface() : nullptr;
        if (!s) return copy;
        const int pw = copy->pixelWidth(), ph = copy->pixelHeight();
        const double ux = local.width() / pw, uy = local.height() / ph;
        const int px0 = std::max(0, int(std::floor(tab.xMin / ux)));
        const int py0 = std::max(0, int(std::floor(tab.yMin / uy)));
        const int py1 = std::min(ph, int(std::ceil((tab.yMax + kTabEdge) / uy)));
        SDL_LockSurface(s);
        for (int py = py0; py < py1; ++py) {
            // The grip's back where it stands furthest forward across the row of pixels: a
            // back curving steeply (a grip's tang) leaves no sliver of the tab behind it.
            const double ly = local.yMin + (py + 0.5) * uy;
            const double y0 = toContent.apply(engine::Point{local.xMin, ly - uy / 2}).y;
            const double y1 = toContent.apply(engine::Point{local.xMin, ly + uy / 2}).y;
            const double back =
                std::min(backAt(y0).value_or(*topBack), backAt(y1).value_or(*topBack));
            auto* row = static_cast<uint8_t*>(s->pixels) + py * s->pitch;
            for (int px = px0; px < pw; ++px) {
                const double x = toContent.apply(engine::Point{local.xMin + (px + 0.5) * ux, ly}).x;
                if (x > back) std::fill_n(row + px * 4, 4, 0);
            }
        }
        SDL_UnlockSurface(s);
        return copy;
    });
}

}  // namespace guard_opening

void StandInGuardOpening::clearTabsUnderGrip(const Parts& parts, const engine::Group& root,
                                             engine::Assets& assets) {
    const auto* grip = dynamic_cast<const engine::Image*>(parts.get("grip"));
    if (!grip || !drawn_parts::under(*grip, root) || !drawn_parts::drawnAtRest(*grip)) return;
    // A bullpup's lower, its magazine standing behind the grip, carries its well there: no tab.
    // The magazine is read seated, so the lower is drawn the same with it in, out or never put in.
    const engine::DisplayObject* magazine = parts.get("magazine");
    if (magazine && drawn_parts::under(*magazine, root))
        if (const auto seated = seatedMagazineBox(parts);
            seated && seated->xMin >= grip->contentBounds().xMax)
            return;
    const PaintedPart drawnGrip(*grip, false);
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!image || image.get() == grip || !drawn_parts::under(*image, root) ||
            !drawn_parts::drawnAtRest(*image) || !guard_opening::squarePose(image->pose()) ||
            !guard_opening::drawsWholeTexture(*image))
            continue;
        const engine::Bounds local = image->localBounds();
        const auto tab = lowerGripTab(d.look.shape, local.width(), local.height(), d.look.detail);
        if (!tab) continue;
        const engine::TexturePtr own = image->texture();
        const engine::TexturePtr cleared =
            guard_opening::tabClearedBehind(*image, *tab, drawnGrip, assets);
        if (!cleared || cleared == own) continue;
        // A part cleared over the guard's opening as well keeps the drawing it had before both.
        if (!d.cleared || own != d.cleared) d.own = own;
        d.cleared = cleared;
        image->setTexture(cleared);
    }
}

void StandInGuardOpening::clearInnerFrames(const engine::Group& root, engine::Assets& assets) {
    // The pistol frames, each with the foot of its dust cover (content units).
    struct Frame {
        std::shared_ptr<engine::Image> image;
        double coverFoot;
    };
    std::vector<Frame> frames;
    for (const Drawn& over : drawn_) {
        auto frame = over.image.lock();
        if (!frame || !drawn_parts::under(*frame, root) || !drawn_parts::drawnAtRest(*frame))
            continue;
        const engine::Bounds box = frame->localBounds();
        const auto underside =
            frameUnderside(over.look.shape, box.width(), box.height(), over.look.detail);
        if (!underside) continue;
        const engine::Transform toContent = frame->contentTransform() * frame->posing();
        frames.push_back(
            {frame, toContent.apply(engine::Point{box.xMin, box.yMin + underside->dustBottom}).y});
    }
    if (frames.empty()) return;
    for (Drawn& inner : drawn_) {
        auto image = inner.image.lock();
        const bool innerFrame = inner.look.shape == guard_opening::kInnerFrameShape;
        if (!image || !drawn_parts::under(*image, root) || !drawn_parts::drawnAtRest(*image) ||
            !guard_opening::squarePose(image->pose()) || !guard_opening::drawsWholeTexture(*image))
            continue;
        // The pistol frame drawn over it whose drawing it lies in most.
        for (const Frame& frame : frames) {
            if (frame.image == image) continue;
            const engine::Bounds at = image->contentBounds(), box = frame.image->contentBounds();
            if (!innerFrame && (at.yMin < frame.coverFoot || at.xMin < box.xMin ||
                                at.xMax > box.xMax || at.yMax > box.yMax))
                continue;
            if (!drawn_parts::drawnBefore(root, *image, *frame.image)) continue;
            const PaintedPart painted(*frame.image, false);
            if (!innerFrame && !guard_opening::mostlyUnder(*image, painted)) continue;
            const engine::TexturePtr cleared =
                guard_opening::clearedOutsideFrame(*image, painted, frame.coverFoot, assets);
            if (!cleared || cleared == image->texture()) continue;
            inner.own = image->texture();
            inner.cleared = cleared;
            image->setTexture(cleared);
            break;
        }
    }
}

void StandInGuardOpening::add(const std::shared_ptr<engine::Image>& image,
                              const StandInLook& look) {
    addClearable(drawn_, image, look);
}

void StandInGuardOpening::takeAway() {
    restoreCleared(drawn_);
}

void StandInGuardOpening::settle(const Parts& parts, const engine::Group& root,
                                 const engine::Image* guardedBy, engine::Assets& assets) {
    takeAway();
    clearInnerFrames(root, assets);
    clearOverOpening(parts, root, guardedBy, assets);
    clearTabsUnderGrip(parts, root, assets);
}

void StandInGuardOpening::clearOverOpening(const Parts& parts, const engine::Group& root,
                                           const engine::Image* guardedBy, engine::Assets& assets) {
    const engine::DisplayObject* trigger = parts.get("trigger");
    if (!guardedBy || !trigger || !drawn_parts::under(*trigger, root) ||
        !drawn_parts::drawnAtRest(*trigger) ||
        isPlaceholderBox(trigger->width(), trigger->height()))
        return;
    // The trigger's face, halfway down it: the finger's side is ahead (the muzzle points left).
    const PaintedPart drawnTrigger(*trigger, false);
    const engine::Bounds swing = trigger->contentBounds();
    const double midX = (swing.xMin + swing.xMax) / 2, midY = (swing.yMin + swing.yMax) / 2;
    std::optional<double> face;
    for (double x = midX; x >= swing.xMin; x -= guard_opening::kStep)
        if (drawnTrigger.paints({x, midY})) face = x;
    if (!face) return;
    const double x = *face - guard_opening::kAhead;
    // Up from there to the guard's bar the trigger hangs from: the top of the opening.
    const PaintedPart guard(*guardedBy);
    std::optional<double> top;
    for (double y = midY; y >= swing.yMin - swing.height() && !top; y -= guard_opening::kStep)
        if (guard.paints({x, y})) top = y;
    if (!top) return;
    // The grips hung from a part their look names, and those parts.
    std::vector<std::pair<std::shared_ptr<engine::Image>, std::string>> grips;
    for (const Drawn& d : drawn_)
        if (auto image = d.image.lock(); image && d.look.rootOn &&
                                         drawn_parts::under(*image, root) &&
                                         drawn_parts::drawnAtRest(*image))
            grips.emplace_back(image, *d.look.rootOn);
    for (const auto& [gripImage, carrierName] : grips) {
        Drawn* carrier = drawn_parts::restingEntryOf(drawn_, parts.get(carrierName), root);
        if (!carrier) continue;
        auto carrierImage = carrier->image.lock();
        if (carrierImage.get() == guardedBy) continue;
        // Only where the part stands down below the bar, to the trigger's middle, ahead of the
        // grip: in the opening just ahead of the trigger's face, or, drawn the way it stands at
        // rest, anywhere on ahead of it under the guard's drawing (a skeleton stock, drawn clear
        // of the trigger's swing, still stands down from its hinge ahead of the guard's loop,
        // under the bar's front; folded, what lies there is the stock laid along the gun).
        const PaintedPart part(*carrierImage, false);
        const std::optional<engine::Transform>& pose = carrierImage->pose();
        const double guardFront = !pose || pose->a > 0 ? guard.paintsWithin().xMin : x;
        bool inOpening = false;
        for (double at = x; at >= guardFront && !inOpening; at -= guard_opening::kStep)
            for (double y = *top + guard_opening::kStep; y <= midY && !inOpening;
                 y += guard_opening::kStep)
                inOpening = part.paints({at, y});
        if (!inOpening) continue;
        // Where the grip's root stands behind the trigger, the part's underside ahead of it runs
        // at the guard's top, from the drawing's front (a stock run on to its receiver reaches
        // ahead of its box); where the grip hangs below the guard instead, the part being drawn
        // down round it, only the loop's inside is cleared through it.
        std::vector<engine::Bounds> cuts;
        if (const std::optional<double> gripFront = guard_opening::frontAtTop(*gripImage);
            gripFront && *gripFront > *face) {
            const engine::Bounds drawn = part.paintsWithin();
            cuts.push_back(
                {drawn.xMin - 1, *top - guard_opening::kUnderBar, *gripFront, drawn.yMax + 1});
        } else {
            // From as high as the top was looked for: a lug the trigger hangs from, let down
            // from the guard's bar, leaves the opening rising beside it up to the bar.
            const engine::Bounds about{swing.xMin - swing.height(), swing.yMin - swing.height(),
                                       swing.xMax + swing.height(), swing.yMax + swing.height()};
            cuts = guard_opening::insideOf(guard, {x, midY}, about);
            // Drawn the way it stands at rest, it is cleared ahead of the loop as well, from its
            // front back under the loop's front bar, below the bar the loop hangs from: what
            // stands down there is its fore part, drawn from its hinge down to its belly.
            if (!cuts.empty() && guardFront < x) {
                double loopFront = x;
                while (loopFront > guardFront && !guard.paints({loopFront, midY}))
                    loopFront -= guard_opening::kStep;
                const engine::Bounds drawn = part.paintsWithin();
                if (drawn.xMin < loopFront)
                    cuts.push_back({drawn.xMin - 1, *top - guard_opening::kUnderBar, loopFront,
                                    drawn.yMax + 1});
            }
        }
        if (cuts.empty()) continue;
        for (const std::string& name : parts.names()) {
            if (name != carrierName && !name.starts_with(carrierName + "_layer")) continue;
            Drawn* d = drawn_parts::entryOf(drawn_, parts.get(name));
            if (!d) continue;
            auto image = d->image.lock();
            const engine::Bounds local = image->localBounds();
            const double w = local.width(), h = local.height();
            if (!guard_opening::squarePose(image->pose()) ||
                !guard_opening::drawsWholeTexture(*image) || !(w > 0 && h > 0))
                continue;
            // The cut in the drawing's own units as it lies unposed, from its box's corner.
            const engine::Transform toLocal =
                image->posing().inverse() * image->contentTransform().inverse();
            std::vector<engine::Bounds> windows;
            for (const engine::Bounds& cut : cuts) {
                engine::Bounds window;
                for (const engine::Point c : {engine::Point{cut.xMin, cut.yMin},
                                              {cut.xMax, cut.yMin},
                                              {cut.xMax, cut.yMax},
                                              {cut.xMin, cut.yMax}}) {
                    const engine::Point l = toLocal.apply(c);
                    window.add(engine::Point{l.x - local.xMin, l.y - local.yMin});
                }
                windows.push_back(window);
            }
            const engine::TexturePtr own = image->texture();
            DrawingKey key("cleared over the guard's opening");
            key << double(own->serial()) << w << h;
            for (const engine::Bounds& window : windows) key << window;
            engine::TexturePtr cleared = assets.kept(key.text(), [&] {
                engine::TexturePtr copy = engine::copyOf(*own);
                for (const engine::Bounds& window : windows) clearWindow(*copy, w, h, window);
                return copy;
            });
            if (!cleared) continue;
            d->own = own;
            d->cleared = cleared;
            image->setTexture(cleared);
        }
    }
}

}  // namespace host
