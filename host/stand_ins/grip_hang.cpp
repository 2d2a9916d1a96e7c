#include "host/stand_ins/grip_hang.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/assets.hpp"
#include "engine/vector_painter.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace grip_hang {

using engine::Bounds;
using engine::Point;

// How big a hung grip is, in shares of the trigger's height, as a hand is to the finger on the
// trigger. A grip drawn in its own shape fills a box that holds its rake: a rifle's pistol grip as
// the layouts that give the grip a box of its own size it, 70 by 130 for a trigger 40 tall. A grip
// moulded with its part is that part's outline, a palm's width across and about four fingers
// long down the rake (in shares of the trigger's whole swing's height), raked back at about a real
// grip's angle.
constexpr double kShapeWide = 1.75, kShapeLong = 3.25;
constexpr double kMouldedWide = 0.8, kMouldedLong = 2.1;
const double kRake = std::tan(16 * M_PI / 180);
// How far the grip's top runs up into the part it hangs from, as a share of its length: hidden
// beneath the part, so that no seam of background shows where they meet.
constexpr double kRootShare = 0.04;
// How far above and below the trigger's swing the part's underside is looked for, as shares of
// the trigger's height.
constexpr double kUndersideAbove = 2, kUndersideBelow = 2;
// What a moulded grip leaves clear between itself and the magazine behind it.
constexpr double kMagazineGap = 3;
// Where a moulded grip's guard runs up into the part ahead of the trigger.
constexpr double kGuardOverlap = 1.5;
// How far the grip's front runs in under the guard's rear leg, and how far back into the grip the
// web between them reaches, as a share of the grip's width.
constexpr double kLegOverlap = 1, kWebInto = 0.4;
constexpr int kColumns = 8;    // columns across the grip's top where its root is looked for
constexpr int kSegments = 10;  // points along each curved edge of a moulded grip

// How the part carries its grip: the catalogue's grip drawn in its own shape, or the part's own
// moulding (with the hand's guard down to its foot or not); none for a part that carries none.
struct Carried {
    std::optional<CarriedGrip> shape;
    bool guardToFoot = false;
};
std::optional<Carried> carriedBy(const StandInLook& look) {
    if (look.carriedGrip) return Carried{look.carriedGrip, false};
    if (const auto moulded = hungGrip(look.shape))
        return Carried{std::nullopt, moulded->guardToFoot};
    return std::nullopt;
}

// Where the guard round the swing ends behind it, in content units: the inside and the outside
// of its rear leg. The guard the guard rule drew round it, the part's own guard that stands round
// it, else where a guard drawn round it in the part's form would end (the guard rule's clearance
// and thickness for the swing). Where the hand's guard runs ahead of the trigger down to the
// grip's foot no leg stands behind the swing, and both are the guard's clearance behind it.
struct GuardEnd {
    double inside = 0, rear = 0;
    // The foot of the guard's rear leg, where a guard is drawn there: the grip meets the leg
    // down to it.
    std::optional<double> foot;
};
GuardEnd guardEnd(const engine::Image& part, const StandInLook& look, const Bounds& swing,
                  const StandInTriggerGuard& guard, bool guardAhead) {
    const GuardForm form = guardFormFor(look);
    const double tall = swing.height();
    const double clear = swing.xMax + std::clamp(tall * 0.15, 2.0, 6.0);
    const double thick = std::clamp(tall * form.thickness, 2.5, 6.0);
    GuardEnd end{clear, clear + (guardAhead ? 0 : thick), std::nullopt};
    // The guard drawn round the swing ends where its form would, or a little ahead where its
    // bow or a control inside it set it: either way its rear leg is where the grip meets it.
    bool guardDrawn = false;
    if (const engine::Image* drawnOn = guard.guardedBy(); drawnOn && drawnOn->backing())
        if (const engine::Bounds drawn = drawnOn->contentTransform().apply(drawnOn->backing()->box);
            drawn.xMax >= end.rear - thick) {
            end = {drawn.xMax - thick, drawn.xMax, drawn.yMax};
            guardDrawn = true;
        }
    const StandInLook drawn = guard.drawnAnew(&part).value_or(look);
    const Bounds local = part.localBounds();
    const auto own = ownGuard(drawn.shape, local.width(), local.height(), drawn.detail);
    if (own && !drawn.detail.guardless) {
        const engine::Transform toContent = part.contentTransform();
        const double front = toContent.apply(Point{local.xMin + own->front, 0}).x;
        const double back = toContent.apply(Point{local.xMin + own->rear, 0}).x;
        const double bar =
            std::abs(toContent.apply(Point{own->bar, 0}).x - toContent.apply(Point{0, 0}).x);
        const double midX = (swing.xMin + swing.xMax) / 2;
        // With no guard drawn round the swing, the part's own guard is the one that stands
        // there, wherever its rear leg ends (short of the form's, where nothing ahead of the
        // trigger pushed it back): the grip meets that leg.
        if (std::min(front, back) <= midX && std::max(front, back) >= midX &&
            (!guardDrawn || std::max(front, back) > end.rear))
            end = {std::max(front, back) - bar, std::max(front, back),
                   toContent.apply(Point{0, local.yMin + own->bottom}).y};
    }
    return end;
}

// The web joining the grip's front to the guard's rear leg, on the content area: from under the
// leg's outside back into the grip (whose drawing lies over the rest of it), from the grip's
// root down to the leg's foot, so that no background shows between the leg and a grip's front
// that falls away from it under the fingers. None where no leg stands there.
std::vector<Point> legWeb(const GuardEnd& end, double front, double top, double wide) {
    if (!end.foot || *end.foot <= top) return {};
    const double into = front + wide * kWebInto;
    return {{end.rear - kLegOverlap, top},
            {into, top},
            {into, *end.foot},
            {end.rear - kLegOverlap, *end.foot}};
}

// The lowest point of the first stretch `part` paints down the column at `x`, from `from` to
// `to`; none where it paints nowhere there.
std::optional<double> undersideAt(const PaintedPart& part, double x, double from, double to) {
    std::optional<double> last;
    for (double y = from; y <= to; y += 0.5) {
        if (part.paints({x, y}))
            last = y;
        else if (last)
            break;
    }
    return last;
}

// Where the part's drawing is lowest across a grip's top from `front`, `wide` across: the grip
// meets it there and runs up into it, so no background shows between them anywhere along its top.
std::optional<double> undersideAcross(const PaintedPart& part, double front, double wide,
                                      double from, double to) {
    std::optional<double> underside;
    for (int i = 0; i <= kColumns; ++i) {
        const auto at = undersideAt(part, front + 1 + (wide - 2) * i / kColumns, from, to);
        if (at) underside = std::min(underside.value_or(*at), *at);
    }
    return underside;
}

// The grip hung, drawn for the grip's own box where the layout gives one (a placeholder's, its
// touch): a finger on the grip drawn finds that touch.
engine::Image::Underlay drawnForGrip(const Parts& parts, engine::TexturePtr texture,
                                     const Bounds& box) {
    engine::Image::Underlay hung{std::move(texture), box};
    if (engine::DisplayObject* grip = parts.get("grip")) hung.drawnFor = grip->weak_from_this();
    return hung;
}

}  // namespace grip_hang

std::vector<engine::Point> hungGripOutline(const HungGripForm& f) {
    using engine::Point;
    std::vector<engine::Point> out;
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
    const auto arc = [&](engine::Point centre, double r, double fromDeg, double toDeg) {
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

bool gripLeftToCarrier(const Parts& parts) {
    // A grip drawn of its own (a fitted one) is the grip; only a placeholder's, or none, leaves
    // it to the part that carries it.
    const engine::DisplayObject* own = parts.get("grip");
    return !own || !drawn_parts::drawnAtRest(*own) || isPlaceholderBox(own->width(), own->height());
}

double carriedGripReach(double triggerTall) {
    return triggerTall * grip_hang::kShapeLong * (1 - grip_hang::kRootShare);
}

void StandInGripHang::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (part && part->texture() && grip_hang::carriedBy(look)) drawn_.push_back({part, look});
}

void StandInGripHang::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) d.part.lock()->setHanging(std::nullopt);
    hungFrom_.reset();
}

void StandInGripHang::settle(const Parts& parts, const engine::Group& root,
                             const StandInTriggerGuard& guard, engine::Assets& assets) {
    takeAway();
    const std::optional<engine::Bounds>& swing = guard.swing();
    const engine::DisplayObject* trigger = parts.get("trigger");
    if (drawn_.empty() || !trigger || !swing || !trigger->isShown() || trigger->alpha <= 0 ||
        isPlaceholderBox(trigger->width(), trigger->height()))
        return;
    if (!gripLeftToCarrier(parts)) return;
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (!drawn_parts::under(*part, root) || !part->isShown() || part->alpha <= 0 ||
            isPlaceholderBox(part->width(), part->height()))
            continue;
        if (hang(d, *part, parts, root, *swing, trigger->height(), guard, assets)) {
            hungFrom_ = part;
            return;
        }
    }
}

bool StandInGripHang::hang(Drawn& d, engine::Image& part, const Parts& parts,
                           const engine::Group& root, const engine::Bounds& swing, double t,
                           const StandInTriggerGuard& guard, engine::Assets& assets) {
    const grip_hang::Carried carried = *grip_hang::carriedBy(d.look);
    const double tall = swing.height();
    // A grip in its own shape is drawn in its box, its rake its shape's; a moulded one is drawn
    // as its outline.
    double wide = carried.shape ? t * grip_hang::kShapeWide : tall * grip_hang::kMouldedWide;
    const double length =
        carried.shape ? t * grip_hang::kShapeLong : tall * grip_hang::kMouldedLong;
    // A grip stands behind the guard's rear leg, its front run in under the leg's outside and
    // joined to it down to the leg's foot; a moulded one with the hand's guard ahead of the
    // trigger has no leg there, and stands just behind the swing.
    const grip_hang::GuardEnd end =
        grip_hang::guardEnd(part, d.look, swing, guard, carried.guardToFoot);
    const double behindLeg = end.foot ? end.rear - grip_hang::kLegOverlap : end.rear;
    const double front =
        carried.shape || !carried.guardToFoot ? behindLeg : std::max(end.inside, swing.xMax + 1);
    const PaintedPart drawing(part, false);
    const double from = swing.yMin - t * grip_hang::kUndersideAbove,
                 to = swing.yMax + t * grip_hang::kUndersideBelow;
    // Read from the part's drawing alone, so kept with it: every build of the gun reads it again.
    DrawingKey undersideKey("a part's underside across a grip's top");
    undersideKey << front << wide << from << to;
    const std::vector<double> lowest = assets.keptNumbers(undersideKey.text() + drawing.key(), [&] {
        const auto at = grip_hang::undersideAcross(drawing, front, wide, from, to);
        return at ? std::vector<double>{*at} : std::vector<double>{};
    });
    const std::optional<double> underside =
        lowest.empty() ? std::nullopt : std::optional<double>(lowest.front());
    if (!underside) return false;  // the part does not stand over where the grip would hang
    const double top = *underside - length * grip_hang::kRootShare;
    // Kept in the part's own units, so that the grip moves, hides and casts its shadow with it.
    const engine::Transform toContent = part.contentTransform(), toPart = toContent.inverse();

    if (carried.shape) {
        engine::Bounds box;
        for (const engine::Point c :
             {engine::Point{front, top}, engine::Point{front + wide, top},
              engine::Point{front, top + length}, engine::Point{front + wide, top + length}})
            box.add(toPart.apply(c));
        const double bw = box.width(), bh = box.height();
        if (!(bw > 0 && bh > 0)) return false;
        const CarriedGrip& grip = *carried.shape;
        std::vector<engine::Point> web = grip_hang::legWeb(end, front, top, wide);
        for (engine::Point& c : web) {
            c = toPart.apply(c);
            c = {c.x - box.xMin, c.y - box.yMin};
        }
        DrawingKey key("grip hung from its part");
        key << grip.shape << grip.shade << bw << bh;
        if (!web.empty()) key << web;
        auto texture = assets.drawnKept(key.text(), bw, bh, [&](double dw, double dh, double ppu) {
            if (web.empty()) return drawShape(grip.shape, grip.shade, ShapeDetail{}, dw, dh, ppu);
            engine::VectorPainter p(dw, dh, ppu);
            p.polygon(web);
            fillBody(p, grip.shade, 0, bh);
            if (const auto it = shapeTable().find(grip.shape); it != shapeTable().end())
                it->second(p, grip.shade, ShapeDetail{});
            return p.toSurface();
        });
        if (!texture) return false;
        part.setHanging(grip_hang::drawnForGrip(parts, texture, box));
        return true;
    }

    // Raked back no further than the magazine behind it leaves room for, read seated on its path
    // wherever it stands now, so that the grip is drawn the same with it in, out or never put in.
    double rake = length * grip_hang::kRake;
    if (const engine::DisplayObject* magazine = parts.get("magazine");
        magazine && drawn_parts::under(*magazine, root))
        if (const std::optional<engine::Bounds> m = seatedMagazineBox(parts);
            m && m->xMin > front && m->yMax > top) {
            const double room = m->xMin - grip_hang::kMagazineGap - (front + wide * 1.08);
            rake = std::clamp(room, 0.0, rake);
            if (room < 0) wide = std::max(wide * 0.6, wide + room);
        }
    const double thick = std::clamp(wide * 0.22, 4.0, 12.0);
    HungGripForm form{front, top, wide, length, rake, thick, std::nullopt};
    if (carried.guardToFoot) {
        // The hand's guard hangs from the part ahead of the trigger, a finger's width clear of
        // it, and from no lower than the grip's root.
        const engine::Bounds box = toContent.apply(part.localBounds());
        const double inside = std::max(swing.xMin - wide * 0.6, box.xMin + thick * 2);
        const auto guardTop =
            grip_hang::undersideAt(drawing, inside - thick / 2, box.yMin, box.yMax);
        if (!guardTop) return false;
        form.top = std::min(top, *guardTop - grip_hang::kGuardOverlap);
        form.length = top + length - form.top;
        form.guardFrom = inside;
    }
    std::vector<engine::Point> outline = hungGripOutline(form);
    if (outline.empty()) return false;
    std::vector<engine::Point> web = carried.guardToFoot
                                         ? std::vector<engine::Point>{}
                                         : grip_hang::legWeb(end, front, form.top, wide);
    engine::Bounds piece;
    for (engine::Point& c : outline) piece.add(c = toPart.apply(c));
    for (engine::Point& c : web) piece.add(c = toPart.apply(c));
    const double w = piece.width(), h = piece.height();
    if (!(w > 0 && h > 0)) return false;
    for (engine::Point& c : outline) c = {c.x - piece.xMin, c.y - piece.yMin};
    for (engine::Point& c : web) c = {c.x - piece.xMin, c.y - piece.yMin};
    DrawingKey key("grip moulded with its part");
    key << d.look.shade << outline << w << h;
    if (!web.empty()) key << web;
    const Shade& shade = d.look.shade;
    auto texture = assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
        engine::VectorPainter p(dw, dh, ppu);
        if (!web.empty()) {
            p.polygon(web);
            fillBody(p, shade, 0, h);
        }
        p.polygon(outline);
        fillBody(p, shade, 0, h);
        return p.toSurface();
    });
    if (!texture) return false;
    part.setHanging(grip_hang::drawnForGrip(parts, texture, piece));
    return true;
}

}  // namespace host
