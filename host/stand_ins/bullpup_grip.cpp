#include "host/stand_ins/bullpup_grip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/texture.hpp"
#include "engine/vector_painter.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/standing_places.hpp"
#include "host/stand_ins/trigger_guard.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace grip_hang {

using engine::Bounds;
using engine::Point;

// A pistol grip for the hand that works the trigger, in shares of the trigger's swing's height:
// about four fingers long, a palm's width across, raked back at about a real grip's angle.
constexpr double kWide = 0.8, kLong = 2.1;
const double kRake = std::tan(16 * M_PI / 180);
// How far into the part the grip's root runs (drawn beneath it), and what it leaves clear
// between itself and the magazine behind it.
constexpr double kOverlap = 1.5, kMagazineGap = 3;
constexpr double kStep = 0.5;  // how finely the part's drawing is followed
constexpr int kSegments = 10;  // points along each curved edge

// Where the line from the part's top down through `x` leaves the part's drawing, as it first
// paints there; none where it paints nothing down the box.
std::optional<double> undersideAt(const PaintedPart& part, const Bounds& box, double x) {
    std::optional<double> last;
    for (double y = box.yMin; y <= box.yMax; y += kStep) {
        if (part.paints({x, y}))
            last = y;
        else if (last)
            break;
    }
    return last;
}

// The rear leg of a guard the part draws of its own behind the trigger: where the part first
// paints along `y` from `from` back to `to`.
std::optional<double> legBehind(const PaintedPart& part, double y, double from, double to) {
    for (double x = from; x <= to; x += kStep)
        if (part.paints({x, y})) return x;
    return std::nullopt;
}

// Draws the piece already beneath a part (`before`, in the part's units) into `s` (RGBA bytes,
// straight alpha), which covers `box` of those units, so that one backing holds both.
void drawInto(SDL_Surface* s, const Bounds& box, const engine::Image::Underlay& before) {
    const engine::Texture* from = before.texture.get();
    if (!s || !from || s->format->BytesPerPixel != 4 ||
        !(box.width() > 0 && box.height() > 0 && before.box.width() > 0 && before.box.height() > 0))
        return;
    const double kx = s->w / box.width(), ky = s->h / box.height();
    const int x0 = std::max(0, int(std::floor((before.box.xMin - box.xMin) * kx)));
    const int x1 = std::min(s->w, int(std::ceil((before.box.xMax - box.xMin) * kx)));
    const int y0 = std::max(0, int(std::floor((before.box.yMin - box.yMin) * ky)));
    const int y1 = std::min(s->h, int(std::ceil((before.box.yMax - box.yMin) * ky)));
    SDL_LockSurface(s);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The nearest of the piece's pixels, laid over what is drawn there.
            const double u = ((x + 0.5) / kx + box.xMin - before.box.xMin) / before.box.width();
            const double v = ((y + 0.5) / ky + box.yMin - before.box.yMin) / before.box.height();
            const uint32_t sp =
                from->pixel(std::clamp(int(u * from->pixelWidth()), 0, from->pixelWidth() - 1),
                            std::clamp(int(v * from->pixelHeight()), 0, from->pixelHeight() - 1));
            const double a = (sp & 0xff) / 255.0;
            if (a <= 0) continue;
            auto* dst = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const double b = dst[3] / 255.0 * (1 - a), out = a + b;
            for (int c = 0; c < 3; ++c)
                dst[c] = uint8_t(
                    std::lround(((sp >> (24 - 8 * c)) & 0xff) * a / out + dst[c] * b / out));
            dst[3] = uint8_t(std::lround(out * 255));
        }
    SDL_UnlockSurface(s);
}

}  // namespace grip_hang

std::vector<engine::Point> hungGripOutline(const HungGripForm& f) {
    using engine::Point;
    std::vector<Point> out;
    const double top = f.top, foot = f.top + f.length, w = f.wide;
    if (!(f.length > 0 && w > 0)) return out;
    // The front swells a little under the fingers, the back under the palm.
    const auto frontAt = [&](double y) {
        const double t = (y - top) / f.length;
        return f.front + f.rake * t - w * 0.05 * std::sin(M_PI * std::min(t / 0.9, 1.0));
    };
    const auto backAt = [&](double y) {
        const double t = (y - top) / f.length;
        return f.front + w + f.rake * t + w * 0.08 * std::sin(M_PI * std::min(t / 0.9, 1.0));
    };
    const double corner = w * 0.22;
    const auto arc = [&](Point centre, double r, double fromDeg, double toDeg) {
        for (int i = 0; i <= grip_hang::kSegments; ++i) {
            const double a = (fromDeg + (toDeg - fromDeg) * i / grip_hang::kSegments) * M_PI / 180;
            out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
    };
    const auto downFront = [&](double from, double to) {
        for (int i = 0; i <= grip_hang::kSegments; ++i)
            out.push_back({frontAt(from + (to - from) * i / grip_hang::kSegments),
                           from + (to - from) * i / grip_hang::kSegments});
    };
    const auto upBack = [&](double from, double to) {
        for (int i = 0; i <= grip_hang::kSegments; ++i)
            out.push_back({backAt(from + (to - from) * i / grip_hang::kSegments),
                           from + (to - from) * i / grip_hang::kSegments});
    };
    // The foot, a little flared, and the back up to the root.
    const auto footAndBack = [&] {
        const double back = backAt(foot - corner);
        arc({back - corner, foot - corner}, corner, 90, 0);
        upBack(foot - corner, top);
    };
    if (!f.guardFrom) {
        downFront(top, foot - corner);
        const double front = frontAt(foot - corner);
        arc({front + corner, foot - corner}, corner, 180, 90);
        footAndBack();
        return out;
    }
    // The guard's front runs down from the part ahead of the trigger, round under the hand and
    // back along its bar into the grip's foot; its inside comes back up the grip's front.
    const double inside = *f.guardFrom, t = f.thick;
    const double bow = std::clamp(f.length * 0.35, t * 1.5, (frontAt(foot) - inside) * 0.6);
    out.push_back({inside - t, top});
    arc({inside - t + bow, foot - bow}, bow, 180, 90);
    footAndBack();
    downFront(top, foot - t);
    const double innerBow = std::max(bow - t, t * 0.5);
    arc({inside + innerBow, foot - t - innerBow}, innerBow, 90, 180);
    out.push_back({inside, top});
    return out;
}

void StandInBullpupGrip::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (image && image->texture() && hungGrip(look.shape)) drawn_.push_back({image, look, {}});
}

void StandInBullpupGrip::takeAway() {
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (image && d.hung) image->setBacking(d.before);
        d.hung = false;
        d.before.reset();
    }
    hungFrom_.reset();
}

void StandInBullpupGrip::settle(const Parts& parts, const engine::Group& root,
                                const StandInTriggerGuard& guard, engine::Assets& assets) {
    using engine::Bounds;
    using engine::Point;
    takeAway();
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    const std::optional<Bounds>& swing = guard.swing();
    if (drawn_.empty() || !swing) return;
    // A grip drawn of its own (a fitted one) is the grip; only a placeholder's leaves it to the
    // part it is moulded with.
    if (const engine::DisplayObject* own = parts.get("grip");
        own && drawn_parts::drawnAtRest(*own) && !isPlaceholderBox(own->width(), own->height()))
        return;
    StandingPlaces places;
    const double midX = (swing->xMin + swing->xMax) / 2;
    Drawn* carrier = nullptr;
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!drawn_parts::under(*image, root) || !drawn_parts::drawnAtRest(*image)) continue;
        const Bounds at = places.contentTransform(*image).apply(image->localBounds());
        if (at.xMin <= midX && at.xMax >= midX) {
            carrier = &d;
            break;
        }
    }
    if (!carrier) return;
    auto image = carrier->image.lock();
    const engine::Transform toContent = places.contentTransform(*image);
    const Bounds box = toContent.apply(image->localBounds());
    const PaintedPart drawing(*image, toContent);

    const double tall = swing->height();
    double wide = tall * grip_hang::kWide;
    const double length = tall * grip_hang::kLong;
    const double clear = std::clamp(tall * 0.15, 2.0, 6.0);
    const double thick = std::clamp(wide * 0.22, 4.0, 12.0);
    // Behind the swing, or where the part draws a guard of its own round it, behind that
    // guard's rear leg: the leg runs on down the grip's front.
    double front = swing->xMax + clear;
    const auto rootTop = grip_hang::undersideAt(drawing, box, front + wide / 2);
    if (!rootTop) return;
    if (const auto leg = grip_hang::legBehind(drawing, *rootTop + grip_hang::kStep * 4, midX,
                                              swing->xMax + wide))
        front = std::max(*leg, swing->xMax + 1);
    std::optional<double> top = grip_hang::undersideAt(drawing, box, front + wide / 2);
    if (!top) return;
    // Raked back no further than the magazine behind it leaves room for.
    double rake = length * grip_hang::kRake;
    if (const engine::DisplayObject* magazine = parts.get("magazine");
        magazine && drawn_parts::under(*magazine, root) && drawn_parts::drawnAtRest(*magazine))
        if (const Bounds m = places.contentTransform(*magazine).apply(magazine->localBounds());
            m.xMin > front && m.yMax > *top) {
            const double room = m.xMin - grip_hang::kMagazineGap - (front + wide * 1.08);
            rake = std::clamp(room, 0.0, rake);
            if (room < 0) wide = std::max(wide * 0.6, wide + room);
        }
    HungGripForm form{front, *top - grip_hang::kOverlap, wide, length, rake, thick, std::nullopt};
    if (hungGrip(carrier->look.shape)->guardToFoot) {
        // The hand's guard hangs from the part ahead of the trigger, a finger's width clear of
        // it, and from no lower than the grip's root.
        const double inside = std::max(swing->xMin - wide * 0.6, box.xMin + thick * 2);
        const auto guardTop = grip_hang::undersideAt(drawing, box, inside - thick / 2);
        if (!guardTop) return;
        form.top = std::min(*top, *guardTop) - grip_hang::kOverlap;
        form.length = *top + length - form.top;
        form.guardFrom = inside;
    }
    std::vector<Point> outline = hungGripOutline(form);
    if (outline.empty()) return;

    // Drawn in the part's own units, beneath it, with what was drawn there before.
    const engine::Transform toLocal = toContent.inverse();
    Bounds piece;
    for (Point& c : outline) piece.add(c = toLocal.apply(c));
    const std::optional<engine::Image::Underlay> before = image->backing();
    Bounds whole = piece;
    if (before && before->texture) whole.add(before->box);
    const double w = whole.width(), h = whole.height();
    if (!(w > 0 && h > 0)) return;
    for (Point& c : outline) c = {c.x - whole.xMin, c.y - whole.yMin};
    DrawingKey key("grip hung from its part");
    key << carrier->look.shade << outline << whole;
    if (before && before->texture) key << double(before->texture->serial()) << before->box;
    const Shade& shade = carrier->look.shade;
    const double gripTop = piece.yMin - whole.yMin, gripFoot = piece.yMax - whole.yMin;
    auto texture = assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
        engine::VectorPainter p(dw, dh, ppu);
        p.polygon(outline);
        fillBody(p, shade, gripTop, gripFoot);
        SDL_Surface* s = p.toSurface();
        if (before && before->texture) grip_hang::drawInto(s, whole, *before);
        return s;
    });
    if (!texture) return;
    carrier->before = before;
    carrier->hung = true;
    image->setBacking(engine::Image::Underlay{texture, whole});
    hungFrom_ = image;
}

}  // namespace host
