#include "host/stand_ins/grip_fit.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/group.hpp"
#include "engine/vector_painter.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/panel_clear.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

namespace {

using engine::Point;

double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Twice the signed area: its sign says which way round the outline runs.
double turning(const std::vector<Point>& outline) {
    double sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i], b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Whether `p` lies inside the convex `outline` (or on its edge).
bool inside(const std::vector<Point>& outline, Point p) {
    const double way = turning(outline);
    for (size_t i = 0; i < outline.size(); ++i)
        if (cross(outline[i], outline[(i + 1) % outline.size()], p) * way < 0) return false;
    return true;
}

// Whether `p` lies inside the simple `outline`, convex or not (or on its edge): a reach stepped
// back to a back strap below the grip's top is not convex.
bool insideAny(const std::vector<Point>& outline, Point p) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point a = outline[i], b = outline[j];
        const double along = std::hypot(b.x - a.x, b.y - a.y);
        if (std::abs(cross(a, b, p)) <= 1e-9 * std::max(along, 1.0) &&
            p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
            p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9)
            return true;
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// The simple `outline` with each edge moved `by` towards its inside.
std::vector<Point> insetBy(const std::vector<Point>& outline, double by) {
    const size_t n = outline.size();
    const double way = turning(outline) > 0 ? 1 : -1;
    // Each edge moved in: a point on it and its direction.
    std::vector<Point> at(n), along(n);
    for (size_t i = 0; i < n; ++i) {
        const Point a = outline[i], b = outline[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Point d = len > 0 ? Point{(b.x - a.x) / len, (b.y - a.y) / len} : Point{1, 0};
        // With y down, an outline running with a positive area has its inside to the right of
        // each edge's direction as it is drawn: (-dy, dx) turned by the way round.
        const Point in{-d.y * way, d.x * way};
        at[i] = {a.x + in.x * by, a.y + in.y * by};
        along[i] = d;
    }
    std::vector<Point> moved(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t before = (i + n - 1) % n;
        const Point p = at[before], r = along[before], q = at[i], s = along[i];
        const double denom = r.x * s.y - r.y * s.x;
        if (std::abs(denom) < 1e-9) {
            moved[i] = q;
            continue;
        }
        const double t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / denom;
        moved[i] = {p.x + r.x * t, p.y + r.y * t};
    }
    return moved;
}

bool shownNow(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0;
}

// The frame's drawn grip in the frame's box units: from the grip's top along the back strap, the
// foot and the front strap; none for a frame drawn without one.
std::optional<std::vector<Point>> gripInBox(const engine::Image& frame, const StandInLook& look) {
    const engine::Bounds box = frame.localBounds();
    const auto outline = frameGripOutline(look.shape, box.width(), box.height(), look.detail);
    if (!outline || outline->size() < 5) return std::nullopt;
    return outline;
}

// A content point in the frame's box units.
Point inFrameBox(const engine::Image& frame, Point content) {
    const engine::Bounds box = frame.localBounds();
    const Point l = frame.contentToLocal(content);
    return {l.x - box.xMin, l.y - box.yMin};
}

// Where the line through `a` and `b` stands at height `y`.
Point lineAt(Point a, Point b, double y) {
    if (std::abs(b.y - a.y) < 1e-9) return {b.x, y};
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

// How far up and down, in the strap's own units, a back strap standing behind the frame's grip
// is drawn: from the underside of the tang over it to the butt's foot, whatever its box. The
// tang's underside is found on the frame's drawing (it curls differently frame to frame), up the
// strap's top from the grip's top; none where the strap stands behind no grip of this frame.
std::optional<std::pair<double, double>> strapSpan(const engine::Image& frame,
                                                   const StandInLook& look,
                                                   const engine::Image& strap) {
    const auto grip = gripInBox(frame, look);
    if (!grip) return std::nullopt;
    const Point topBack = (*grip)[1], backFoot = (*grip)[2];
    double foot = 0;
    for (Point p : *grip) foot = std::max(foot, p.y);
    const double across = std::hypot(topBack.x - (*grip)[0].x, topBack.y - (*grip)[0].y);
    const engine::Bounds sb = strap.localBounds();
    const double frontX = sb.xMin + sb.width() * kBackStrapFront;
    const Point top = inFrameBox(frame, strap.localToContent({frontX, sb.yMin}));
    const Point bottom = inFrameBox(frame, strap.localToContent({frontX, sb.yMax}));
    const double midY = (top.y + bottom.y) / 2;
    const double back = lineAt(topBack, backFoot, std::clamp(midY, topBack.y, backFoot.y)).x;
    if (!(top.y < foot && bottom.y > topBack.y && top.x > back - across * 0.5 &&
          top.x - topBack.x < across))
        return std::nullopt;
    // The tang's underside: the highest the frame's drawing stands over the strap's top, across
    // it, where it stands clear of the grip.
    const engine::Bounds fb = frame.localBounds();
    const auto paints = [&](Point inBox) {
        return frame.paintAlphaAt({fb.xMin + inBox.x, fb.yMin + inBox.y}) >= 0.5;
    };
    const double step = std::max(fb.height() / 400, 0.25);
    std::optional<double> underside;
    for (double share = 0; share <= 0.72 + 1e-9; share += 0.08) {
        const Point at =
            inFrameBox(frame, strap.localToContent({sb.xMin + sb.width() * share, sb.yMin}));
        if (at.x <= lineAt(topBack, backFoot, topBack.y).x || paints({at.x, topBack.y})) continue;
        double y = topBack.y;
        while (y > 0 && !paints({at.x, y})) y -= step;
        if (y > 0) underside = std::min(underside.value_or(y), y);
    }
    const Point upTo = {top.x, underside.value_or(topBack.y)};
    const Point downTo = {top.x, foot};
    const auto inStrap = [&](Point inBox) {
        return strap.contentToLocal(frame.localToContent({fb.xMin + inBox.x, fb.yMin + inBox.y})).y;
    };
    return std::pair{inStrap(upTo), inStrap(downTo)};
}

// How much further back than its front's share (kBackStrapFront) of its width a back strap's
// front bulges as it runs down the grip: a grip carried back to it reaches under that.
constexpr double kStrapFrontBulge = 0.05;

// Where a grip standing on no pistol frame's grip (a rifle's pistol grip under its lower
// receiver) meets a back strap standing behind its raked back, in the grip's box units: how far
// back from its box's front its back stands upright (a little under the strap's front, which
// bulges as it runs down) and down to where (the strap's foot; 0 where the strap reaches the
// grip's foot). None where no strap stands there: one behind the grip's box, or above or below
// the hand, is a piece of its own.
std::optional<std::pair<double, double>> backToStrap(const engine::Image& grip,
                                                     const std::string& shape,
                                                     const std::vector<Beside>& around) {
    const engine::Bounds box = grip.localBounds();
    const double w = box.width(), h = box.height();
    const auto inGrip = [&](const engine::Image& strap, double x, double y) {
        const Point l =
            grip.contentToLocal(strap.localToContent(strap.posing().apply(Point{x, y})));
        return Point{l.x - box.xMin, l.y - box.yMin};
    };
    std::optional<std::pair<double, double>> met;
    for (const Beside& b : around) {
        if (!b.image || b.look.shape != "backstrap" || !shownNow(*b.image)) continue;
        const engine::Bounds sb = b.image->localBounds();
        const double frontX = sb.xMin + sb.width() * (kBackStrapFront + kStrapFrontBulge);
        const Point top = inGrip(*b.image, frontX, sb.yMin);
        const Point bottom = inGrip(*b.image, frontX, sb.yMax);
        const double upper = std::min(top.y, bottom.y), lower = std::max(top.y, bottom.y);
        // Its front within the grip's box, behind the grip's raked back at the strap's top (a
        // gap between them), and the strap over the grip's upper half, where the hand holds it.
        const double front = std::max(top.x, bottom.x);
        const auto back = gripRakedBack(shape, w, h, std::clamp(upper, 0.0, h));
        if (!back || !(front <= w && front > *back && upper < h * 0.5 && lower > h * 0.2)) continue;
        if (!met || front > met->first) met = std::pair{front, lower < h ? lower : 0.0};
    }
    return met;
}

// Where a pistol frame's raked grip reaches back to a grip standing behind it on its own (one
// the layout stands behind the frame's grip rather than on it, its front leaning back less
// steeply than the frame's back rakes, so that a wedge of background stands between them above
// where they meet), in the frame's box units: how far back from the box's front its back runs
// upright (where the grip's front meets the frame's rake, a panel's inset under that front) and
// from how far down its box (the grip's top; 0: from the tang). The grip, drawn over the frame,
// covers what the frame draws behind its front. None where no grip stands so: one whose front
// meets the frame's back nowhere down the frame's grip stands clear of it.
std::optional<std::pair<double, double>> backToGripBehind(const engine::Image& frame,
                                                          const StandInLook& look,
                                                          const std::vector<Beside>& grips) {
    const auto grip = gripInBox(frame, look);
    if (!grip) return std::nullopt;
    const Point topFront = (*grip)[0], topBack = (*grip)[1], backFoot = (*grip)[2];
    const double across = std::hypot(topBack.x - topFront.x, topBack.y - topFront.y);
    const auto rakedAt = [&](double y) { return lineAt(topBack, backFoot, y).x; };
    std::optional<std::pair<double, double>> met;
    for (const Beside& b : grips) {
        // Only one drawn over the frame covers what the frame draws behind its front.
        if (!b.image || !shownNow(*b.image) || !engine::drawnOver(*b.image, frame)) continue;
        const engine::Bounds gb = b.image->localBounds();
        if (isPlaceholderBox(gb.width(), gb.height()) ||
            insideAny(*grip, inFrameBox(frame, b.image->localToContent({(gb.xMin + gb.xMax) / 2,
                                                                        (gb.yMin + gb.yMax) / 2}))))
            continue;
        const auto frontAt = [&](double y) -> std::optional<Point> {
            const auto x = gripFrontAt(b.look.shape, gb.width(), gb.height(), y, b.look.detail);
            if (!x) return std::nullopt;
            return inFrameBox(frame, b.image->localToContent({gb.xMin + *x, gb.yMin + y}));
        };
        // Its top within the frame grip's height, behind the frame's back there but no further
        // than the grip is across: one standing further off is a piece of its own.
        const auto top = frontAt(0);
        if (!top || !(top->y < backFoot.y) || !(top->x > rakedAt(top->y)) ||
            !(top->x - rakedAt(top->y) < across))
            continue;
        // Down the grip's front to where the frame's rake reaches it.
        constexpr int kSteps = 64;
        std::optional<Point> meets;
        for (int i = 1; i <= kSteps && !meets; ++i) {
            const auto at = frontAt(gb.height() * i / kSteps);
            if (!at || at->y > backFoot.y) break;
            if (at->x <= rakedAt(at->y)) meets = at;
        }
        if (!meets) continue;
        const double back = meets->x + across * kGripPanelInset;
        if (!met || back > met->first) met = std::pair{back, std::max(0.0, top->y)};
    }
    return met;
}

// The panel's shape drawn `w` by `h`, clipped to `clip` (in those units), its back edge at
// `gripBack`; `covered` fills the whole clip first. Where `cut` is given, that piece of the
// panel is cut away round a control at one of its corners. The drawing's units are the box's,
// scaled where the painter holds it smaller.
engine::TexturePtr panelWithin(engine::Assets& assets, const char* kind, const StandInLook& look,
                               const std::vector<Point>& clip, double w, double h, double gripBack,
                               bool covered, std::optional<engine::Bounds> cut = std::nullopt) {
    DrawingKey key(kind);
    key << look.shape << look.shade << double(look.detail.count) << look.detail.turn
        << look.detail.guardBottom << look.detail.gripBack << clip;
    if (cut) key << "cut" << cut->xMin << cut->yMin << cut->xMax << cut->yMax;
    return assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
        engine::VectorPainter p(dw, dh, pixelsPerUnit);
        const double sx = dw / w, sy = dh / h;
        std::vector<Point> scaled;
        for (Point c : clip) scaled.push_back({c.x * sx, c.y * sy});
        p.polygon(scaled);
        p.clip();
        if (covered) {
            p.polygon(scaled);
            fillBodyAcross(p, look.shade, 0, dw);
        }
        ShapeDetail detail = look.detail;
        detail.gripBack = gripBack * sx;
        if (auto it = shapeTable().find(look.shape); it != shapeTable().end())
            it->second(p, look.shade, detail);
        if (cut) {
            // The cut's inner corner rounded, as a panel is cut round a button; its outer
            // corners lie past the panel's edges.
            const engine::Bounds c{cut->xMin * sx, cut->yMin * sy, cut->xMax * sx, cut->yMax * sy};
            const double inner = std::min({c.xMax > 0 && c.xMin < 0 ? c.xMax : dw - c.xMin,
                                           c.yMax > 0 && c.yMin < 0 ? c.yMax : dh - c.yMin});
            const double r = std::max(0.0, inner * 0.25);
            const auto piece = [&] { p.roundedRect(c.xMin, c.yMin, c.width(), c.height(), r); };
            piece();
            p.erase();
            // A panel filling its clip has its cut edge outlined as its own are: the clip is its
            // outline.
            if (covered) {
                piece();
                p.stroke(look.shade.edge, edgeWidth(p));
            }
        }
        return p.toSurface();
    });
}

}  // namespace

std::optional<GripReach> gripPanelReach(const engine::Image& frame, const StandInLook& look,
                                        const std::vector<Beside>& around) {
    const auto grip = gripInBox(frame, look);
    if (!grip) return std::nullopt;
    // The outline runs: top front, top back, back foot, foot's back corner, front foot.
    const Point topFront = (*grip)[0], topBack = (*grip)[1], foot = (*grip)[4];
    Point backFoot = (*grip)[2];
    const double across = std::hypot(topBack.x - topFront.x, topBack.y - topFront.y);
    const double by = across * kGripPanelInset;
    // The front of a back strap standing behind the grip: how far back, and from where to where
    // down the grip.
    struct StrapFront {
        double x, top, bottom;
        bool clear;
    };
    std::optional<StrapFront> strap;
    for (const Beside& b : around) {
        if (!b.image || !shownNow(*b.image)) continue;
        if (b.look.shape == "backstrap") {
            // A back strap standing behind the grip's top, over the grip's height, no further
            // back than the grip is across: one standing further off is a piece of its own, not
            // met across the background. One standing clear behind the whole grip (the grip's
            // raked back reaching it nowhere above the strap's foot) is the grip's back all the
            // same, a real frame running back to its mainspring housing.
            // Where the strap is drawn, which may reach past its box to the tang and the butt.
            const engine::Bounds sb = b.image->localBounds();
            const engine::Transform drawn = b.image->posing();
            const auto at = [&](double x, double y) {
                return inFrameBox(frame, b.image->localToContent(drawn.apply(Point{x, y})));
            };
            const double frontX = sb.xMin + sb.width() * kBackStrapFront;
            const Point front = at(frontX, (sb.yMin + sb.yMax) / 2);
            const Point top = at(frontX, sb.yMin);
            const Point bottom = at(frontX, sb.yMax);
            const double strapFoot = std::min(std::max(top.y, bottom.y), backFoot.y);
            if (front.x > topBack.x && top.y < backFoot.y && bottom.y > topBack.y &&
                front.x - topBack.x < across && (!strap || front.x > strap->x))
                strap = StrapFront{front.x, std::min(top.y, bottom.y), std::max(top.y, bottom.y),
                                   lineAt(topBack, backFoot, strapFoot).x < front.x};
        }
    }
    // The grip's back, from its top down to its foot.
    std::vector<Point> back = {topBack, backFoot};
    // A panel keeps to the frame's grip short of a strap standing clear behind it all: carried
    // back there it would stand out past the frame over the background.
    if (strap && !strap->clear) {
        // A grip meets its back strap: its back line is carried back to the strap's front, far
        // enough that a panel's inset stops on it, down the strap's height. Above a strap that
        // stands below the grip's top the grip keeps its own back, so a panel there stays on
        // the frame rather than standing out behind it over neither.
        const double to = strap->x + by;
        backFoot.x = std::max(backFoot.x, to);
        // The step stands a panel's inset above the strap's top, so that the panel's inset
        // stops on the strap's top.
        if (strap->top - by > topBack.y) {
            const double stepY = strap->top - by;
            const Point step = lineAt(topBack, backFoot, stepY);
            back = {topBack};
            if (step.x < to) back.push_back(step);
            back.push_back({std::max(step.x, to), stepY});
            back.push_back(backFoot);
        } else {
            back = {{std::max(topBack.x, to), topBack.y}, backFoot};
        }
    }
    // The frame's own grip reaches back under the strap, from the strap's top down and no
    // further down than the strap covers it; to one standing clear behind it all, past the
    // frame's box, the grip's back running upright down the strap's front to the butt.
    double frameBack = 0, frameBackTop = 0;
    if (strap) {
        frameBack = strap->clear
                        ? strap->x + by
                        : std::min(strap->x + by, lineAt(topBack, (*grip)[2], strap->bottom).x);
        if (strap->top > topBack.y) frameBackTop = strap->top;
    }
    // Down to the frame's butt and no further: a magazine standing on below it is the
    // magazine's body, which a panel on the frame does not cover.
    std::vector<Point> reach = {topFront};
    reach.insert(reach.end(), back.begin(), back.end());
    reach.push_back((*grip)[3]);
    reach.push_back(foot);
    GripReach r;
    const auto onContent = [&](Point p) {
        const engine::Bounds box = frame.localBounds();
        return frame.localToContent({box.xMin + p.x, box.yMin + p.y});
    };
    for (Point p : *grip) r.frameGrip.push_back(onContent(p));
    for (Point p : reach) r.reach.push_back(onContent(p));
    for (Point p : insetBy(reach, by)) r.clip.push_back(onContent(p));
    r.frameBack = frameBack;
    r.frameBackTop = frameBackTop;
    r.strapClear = strap && strap->clear;
    if (strap)
        for (double y : {std::max(strap->top, topBack.y), std::min(strap->bottom, backFoot.y)})
            r.strapFront.push_back(onContent({strap->x, y}));
    return r;
}

bool isGripPanel(std::string_view shape) {
    return shape == "grip" || shape == "grip_wood" || shape == "grip_panel";
}

void StandInGripFit::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture()) return;
    if (isGripPanel(look.shape)) {
        grips_.push_back({image, look, image->texture(), nullptr});
        return;
    }
    if (panelKeepsInSight(look.shape)) {
        catches_.push_back(image);
        return;
    }
    // A back strap behind a grip is what a panel reaches to.
    if (look.shape == "backstrap") {
        around_.push_back({image, look, false});
        return;
    }
    // A shape with a grip outline at any size is a pistol frame.
    if (frameGripOutline(look.shape, 1, 1, look.detail))
        frames_.push_back({image, look, image->texture(), nullptr});
}

const StandInGripFit::Fitted* StandInGripFit::fitOf(const engine::DisplayObject* grip) const {
    for (const Fitted& f : fitted_)
        if (f.grip.lock().get() == grip) return &f;
    return nullptr;
}

void StandInGripFit::takeAway() {
    for (Drawn& frame : frames_) {
        auto image = frame.image.lock();
        if (image && frame.met && image->texture() == frame.met && frame.own)
            image->setPicture(frame.own, {0, 0, double(frame.own->pixelWidth()),
                                          double(frame.own->pixelHeight())});
        if (image && frame.posed) image->setPose(std::nullopt);
        frame.met = nullptr;
        frame.posed = false;
    }
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        if (image && grip.posed) image->setPose(std::nullopt);
        grip.posed = false;
    }
}

void StandInGripFit::settle(engine::Assets& assets, const StandInTriggerGuard* guard) {
    takeAway();
    const auto gone = [](const Drawn& d) { return d.image.expired(); };
    std::erase_if(frames_, gone);
    std::erase_if(grips_, gone);
    std::erase_if(around_, [](const Around& a) { return a.image.expired(); });
    std::erase_if(catches_, [](const auto& c) { return c.expired(); });
    fitted_.clear();
    std::vector<const engine::Image*> catches;
    for (const auto& c : catches_) catches.push_back(c.lock().get());
    std::vector<Beside> around;
    for (const Around& a : around_) around.push_back({a.image.lock().get(), a.look});
    // A back strap standing behind a frame's grip is drawn from under the tang to the butt's
    // foot, its box (and so its touch) kept where the layout put it.
    for (Around& a : around_) {
        if (a.look.shape != "backstrap") continue;
        auto strap = a.image.lock();
        if (a.posed) strap->setPose(std::nullopt);
        a.posed = false;
        const engine::Bounds sb = strap->localBounds();
        if (!shownNow(*strap) || sb.height() <= 0) continue;
        for (const Drawn& frame : frames_) {
            auto f = frame.image.lock();
            if (!shownNow(*f)) continue;
            const auto span = strapSpan(*f, frame.look, *strap);
            if (!span) continue;
            const double top = (span->first - sb.yMin) / sb.height();
            const double tall = (span->second - span->first) / sb.height();
            if (tall > 0 && (std::abs(top) > 1e-9 || std::abs(tall - 1) > 1e-9)) {
                strap->setPose(engine::Transform{1, 0, 0, tall, 0, top});
                a.posed = true;
            }
            break;
        }
    }
    // The grips that may stand behind a frame's grip on their own.
    std::vector<Beside> panels;
    for (const Drawn& g : grips_)
        if (auto image = g.image.lock(); image && !g.look.rootOn)
            panels.push_back({image.get(), g.look});
    for (Drawn& frame : frames_) {
        auto image = frame.image.lock();
        if (!shownNow(*image)) continue;
        // A frame the guard has drawn anew keeps the guard it drew; one drawn anew by another
        // rule is drawn as that rule drew it.
        StandInLook look = frame.look;
        if (image->texture() != frame.own) {
            const auto anew = guard ? guard->drawnAnew(image.get()) : std::nullopt;
            if (!anew) continue;
            look = *anew;
        }
        // Met by a back strap standing behind it, or else by a grip standing there on its own.
        const auto reach = gripPanelReach(*image, look, around);
        const auto back = reach && reach->frameBack > 0
                              ? std::optional{std::pair{reach->frameBack, reach->frameBackTop}}
                              : backToGripBehind(*image, look, panels);
        if (!back) continue;
        look.detail.gripBack = back->first;
        look.detail.gripBackTop = back->second;
        const engine::Bounds box = image->localBounds();
        const double w = box.width(), h = box.height();
        // Reaching a strap standing clear behind the grip, the drawing is made wider than the
        // box, which (with the frame's touch) stays as the layout gives it.
        const double past = std::max(0.0, back->first - w);
        look.detail.gripPast = past;
        DrawingKey key("frame met by its back strap");
        key << look.shape << look.shade << look.detail << w << h;
        frame.met =
            assets.drawnKept(key.text(), w + past, h, [&](double dw, double dh, double ppu) {
                ShapeDetail detail = look.detail;
                detail.gripBack *= dw / (w + past);
                detail.gripPast *= dw / (w + past);
                detail.gripBackTop *= dh / h;
                return drawShape(look.shape, look.shade, detail, dw, dh, ppu);
            });
        // Drawn wider than the box, the whole of the wider drawing is shown, posed into it.
        if (frame.met)
            image->setPicture(frame.met, {0, 0, double(frame.met->pixelWidth()),
                                          double(frame.met->pixelHeight())});
        if (past > 0) {
            image->setPose(engine::Transform{(w + past) / w, 0, 0, 1, 0, 0});
            frame.posed = true;
        }
    }
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        image->setPicture(grip.own,
                          {0, 0, double(grip.own->pixelWidth()), double(grip.own->pixelHeight())});
        if (grip.posed) image->setPose(std::nullopt);
        grip.posed = false;
        const engine::Bounds box = image->localBounds();
        // A placeholder's box draws nothing, on a frame or off it.
        if (!shownNow(*image) || isPlaceholderBox(box.width(), box.height())) continue;
        const Point middle =
            image->localToContent({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
        // A panel whose middle stands just past the frame's grip (behind its back, below its
        // foot), the middle of its half nearer the grip on it, and whose catalogue names the
        // frame it lies on, is that frame's panel all the same: clipped there its drawing would
        // leave a sliver, so it is drawn anew over the frame's grip.
        const double midY = (box.yMin + box.yMax) / 2;
        const Point halves[] = {
            image->localToContent({box.xMin + box.width() / 4, midY}),
            image->localToContent({box.xMax - box.width() / 4, midY}),
            image->localToContent({(box.xMin + box.xMax) / 2, box.yMin + box.height() / 4})};
        std::optional<GripReach> on;
        bool beside = false;
        for (const Drawn& frame : frames_) {
            auto f = frame.image.lock();
            if (!shownNow(*f)) continue;
            if (auto g = gripPanelReach(*f, frame.look, around); g) {
                if (inside(g->frameGrip, middle)) {
                    on = std::move(g);
                    beside = false;
                    break;
                }
                // Only one whose catalogue says it lies on its frame (its `root`): a grip
                // standing behind the frame's grip on its own (a frame's back strap insert) is
                // drawn as its box lies.
                if (!on && grip.look.rootOn && !insideAny(g->reach, middle) &&
                    std::any_of(std::begin(halves), std::end(halves),
                                [&](Point p) { return inside(g->frameGrip, p); })) {
                    on = std::move(g);
                    beside = true;
                }
            }
        }
        if (!on) {
            // A grip of its own, on a gun with no pistol frame, reaches back to the back strap
            // standing behind it; on a pistol it is the frame's grip, beneath the grip laid
            // over it, that meets the strap.
            if (std::any_of(frames_.begin(), frames_.end(), [](const Drawn& f) {
                    auto frame = f.image.lock();
                    return frame && shownNow(*frame);
                }))
                continue;
            const auto strap = backToStrap(*image, grip.look.shape, around);
            if (!strap) continue;
            StandInLook look = grip.look;
            look.detail.gripBack = strap->first;
            look.detail.gripBackFoot = strap->second;
            const double w = box.width(), h = box.height();
            DrawingKey key("grip met by its back strap");
            key << look.shape << look.shade << look.detail << w << h;
            image->setTexture(
                assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
                    ShapeDetail detail = look.detail;
                    detail.gripBack *= dw / w;
                    detail.gripBackFoot *= dh / h;
                    return drawShape(look.shape, look.shade, detail, dw, dh, ppu);
                }));
            continue;
        }
        // Kept in the panel's own units, which move with it and its frame.
        GripReach local;
        for (auto [from, to] : {std::pair{&on->frameGrip, &local.frameGrip},
                                {&on->reach, &local.reach},
                                {&on->clip, &local.clip},
                                {&on->strapFront, &local.strapFront}})
            for (Point p : *from) to->push_back(image->contentToLocal(p));
        fitted_.push_back({image, std::move(local), grip.own});
        // The panel's box corners all within its reach: it lies there as it is drawn.
        std::vector<Point> within;
        for (Point p : on->clip) {
            const Point l = image->contentToLocal(p);
            within.push_back({l.x - box.xMin, l.y - box.yMin});
        }
        const double w = box.width(), h = box.height();
        StandInLook look = grip.look;
        // A raked panel is drawn on back to the front of the back strap standing upright
        // behind it, so no background shows between them.
        for (Point p : on->strapClear ? std::vector<Point>{} : on->strapFront)
            look.detail.gripBack =
                std::max(look.detail.gripBack, image->contentToLocal(p).x - box.xMin);
        if (beside) {
            // Drawn over the frame's grip, within it as a panel on it is: the panel's shape
            // spread over the grip's reach, its box and touch kept where the layout put it.
            engine::Bounds over;
            for (Point p : within) over.add(p);
            // As wide as its box, from the grip's back: the frame's controls ahead of it (a
            // magazine catch behind the guard) stay in sight.
            over.xMin = std::max(over.xMin, over.xMax - w);
            if (!(over.width() > 0 && over.height() > 0)) continue;
            std::vector<Point> clip;
            for (Point p : within) clip.push_back({p.x - over.xMin, p.y - over.yMin});
            const double ow = over.width(), oh = over.height();
            const auto cut = panelCut(*image,
                                      engine::Bounds{box.xMin + over.xMin, box.yMin + over.yMin,
                                                     box.xMin + over.xMax, box.yMin + over.yMax},
                                      clip, true, catches, assets);
            if (cut)
                fitted_.back().cut = engine::Bounds{
                    box.xMin + over.xMin + cut->xMin, box.yMin + over.yMin + cut->yMin,
                    box.xMin + over.xMin + cut->xMax, box.yMin + over.yMin + cut->yMax};
            // The whole of the frame's grip covered, where the shape's rounded corners would
            // leave the frame showing in slivers.
            const engine::TexturePtr anew =
                panelWithin(assets, "grip panel drawn anew over its frame's grip", look, clip, ow,
                            oh, std::max(0.0, look.detail.gripBack - over.xMin), true, cut);
            image->setPicture(anew,
                              {0, 0, double(anew->pixelWidth()), double(anew->pixelHeight())});
            image->setPose(engine::Transform{ow / w, 0, 0, oh / h, over.xMin / w, over.yMin / h});
            grip.posed = true;
            continue;
        }
        const auto cut = panelCut(*image, box, within, false, catches, assets);
        if (cut)
            fitted_.back().cut = engine::Bounds{box.xMin + cut->xMin, box.yMin + cut->yMin,
                                                box.xMin + cut->xMax, box.yMin + cut->yMax};
        const Point corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        if (!cut && look.detail.gripBack <= 0 &&
            std::all_of(std::begin(corners), std::end(corners),
                        [&](Point c) { return insideAny(within, c); }))
            continue;
        image->setTexture(panelWithin(assets, "grip panel within its frame's grip", look, within, w,
                                      h, look.detail.gripBack, false, cut));
    }
}

}  // namespace host
