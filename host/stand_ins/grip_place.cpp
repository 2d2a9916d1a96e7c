#include "host/stand_ins/grip_place.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/vector_painter.hpp"
#include "host/actions/trigger_poses.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/control_clear.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/finish.hpp"
#include "host/stand_ins/grip_fit.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

namespace {

using engine::Point;

bool gripPlaceShown(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0;
}

// Where the line through `a` and `b` stands at height `y`.
double strapXAt(Point a, Point b, double y) {
    if (b.y == a.y) return b.x;
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}

}  // namespace

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace grip_place {

// In the gun's units. A grip's front stands this far behind the trigger's rearmost reach at full
// pull (where the guard's rear bar runs down between them), and one standing further behind it
// than the finger reaches is drawn that near.
constexpr double kBehindThePull = 1;
constexpr double kFingerReach = 60;
constexpr double kNearThePull = 12;
// How far a grip's root reaches up to the part above it, as a share of the grip's height: a part
// further up is none it hangs from.
constexpr double kReachUp = 0.2;
// A part painting this near above a grip's top meets it. A grip standing against the guard's
// rear leg (moved back with its back strap, or laid so), at most this wide with its edges, meets
// the part above only over more of its top than that: a leg alone holds it to nothing.
constexpr double kMeets = 1.5;
constexpr int kLegWide = 8;
// How far ahead of a grip's front a drawing standing up beside its top closes the slot over it.
constexpr double kSlotAhead = 4;
// How far below a grip's top a sliver closed over it is looked for, beside its top's edges, and
// how far below the top of its own drawing (under a root reaching up to the part above) a
// sliver between its front and the guard's rear leg just ahead is.
constexpr double kSliverBelow = 3, kBesideTheFront = 12;
constexpr double kStep = 0.5;
// Parts the user takes off the gun hold no grip to it.
constexpr std::string_view kLeavesTheGun = "magazine";
// A rifle's pistol grip is this many times as long down its rake as its box is wide (the
// layouts give a grip of its own 70 by 130): one hung below its root is drawn at least that long.
constexpr double kGripLong = 130.0 / 70.0;
// A part fixed on another stands this far in from that part's drawn edge, as a share of its own
// size, where it is drawn onto it.
constexpr double kFixedInset = 0.25;
// How far apart (content units) the points a fixed part's place is read at lie.
constexpr double kFixedStep = 2;

// Where the trigger paints over its whole pull (at rest, at each stop of its travel and between),
// in content units: its painted box, and the rearmost point it paints over the box's lower half,
// where the finger lies on it. The trigger is put back where it was.
struct Swing {
    engine::Bounds box;
    double rearBelow = 0;
};
std::optional<Swing> swingOf(const engine::Image& trigger, engine::Group& group,
                             const PartRecord* record, engine::Assets& assets) {
    const auto eachPull = [&](auto&& at) { eachTriggerPose(group, record, at, true); };
    std::optional<Swing> s;
    eachPull([&] {
        if (const auto b = paintedBounds(trigger, assets)) {
            if (!s) s.emplace(Swing{*b, b->xMin});
            s->box.add(*b);
        }
    });
    if (!s) return s;
    const double mid = (s->box.yMin + s->box.yMax) / 2;
    // The trigger's drawing at each step of the pull, read once all are stood: the rear kept
    // under them and where they stand, as every build of the gun reads it again.
    std::vector<std::pair<PaintedPart, engine::Bounds>> steps;
    eachPull([&] { steps.emplace_back(PaintedPart(trigger, false), trigger.contentBounds()); });
    DrawingKey key("trigger's rear below its middle over the pull");
    key << s->box;
    std::string text = key.text();
    for (const auto& [own, b] : steps) {
        DrawingKey at("at");
        at << b;
        text += own.key() + at.text();
    }
    const auto rearOf = [&] {
        double rear = s->box.xMin;
        for (const auto& [own, b] : steps)
            for (double y = mid; y <= b.yMax; y += 1)
                for (double x = b.xMax; x > rear; x -= kStep)
                    if (own.paints({x, y})) {
                        rear = x;
                        break;
                    }
        return std::vector<double>{rear};
    };
    s->rearBelow = assets.keptNumbers(text, rearOf).front();
    return s;
}

// A search's answer of at most one number, kept under `key` (which names the drawings it reads
// and where they stand) as none or that number: every build of the gun asks it again over the
// same drawings.
std::optional<double> keptPlace(engine::Assets& assets, const std::string& key,
                                const std::function<std::optional<double>()>& search) {
    const std::vector<double> found = assets.keptNumbers(key, [&] {
        const std::optional<double> at = search();
        return at ? std::vector<double>{*at} : std::vector<double>{};
    });
    return found.empty() ? std::nullopt : std::optional<double>(found.front());
}

// Where `grip` paints first, down from its box's top and along it from its front, over the
// content rows `from`..`to`: its front there; none where it paints on none of them.
std::optional<double> frontOver(engine::Assets& assets, const PaintedPart& grip,
                                const engine::Bounds& box, double from, double to) {
    DrawingKey key("a grip's front over its rows");
    key << box << from << to;
    return keptPlace(assets, key.text() + grip.key(), [&] {
        std::optional<double> front;
        for (double y = std::max(from, box.yMin); y <= std::min(to, box.yMax); y += 1)
            for (double x = box.xMin; x <= box.xMax && x < front.value_or(box.xMax + 1); x += kStep)
                if (grip.paints({x, y})) {
                    front = x;
                    break;
                }
        return front;
    });
}

// Where the part `category` names ends below, over the columns of the grip standing in `box`
// (content units) moved `along`: the highest of its undersides there, within the box's height;
// none where it is not drawn under `root` or paints in none of those columns.
std::optional<double> undersideOver(const Parts& parts, const std::string& category,
                                    const engine::Group& root, const engine::Bounds& box,
                                    double along, engine::Assets& assets) {
    const engine::DisplayObject* part = parts.get(category);
    if (!part || !drawn_parts::under(*part, root) || !drawn_parts::drawnAtRest(*part))
        return std::nullopt;
    const PaintedPart drawn(*part);
    DrawingKey key("a part's underside over a grip's columns");
    key << box << along;
    return keptPlace(assets, key.text() + drawn.key(), [&] {
        std::optional<double> underside;
        for (double x = box.xMin + along; x <= box.xMax + along; x += 1) {
            std::optional<double> foot;
            for (double y = box.yMin; y <= box.yMax; y += kStep)
                if (drawn.paints({x, y})) foot = y;
            if (foot) underside = std::min(underside.value_or(*foot), *foot);
        }
        return underside;
    });
}

// Lays the back strap `strap`, moved along the gun with the grip whose back was drawn on to
// it, down the grip's back as the grip is now drawn: spread down with it where the grip reaches
// up to the part above, and from no higher than the grip's top, which is what the strap is the
// back of. Its pose moves it along as before.
void strapOnGrip(engine::Image& strap, const engine::Image& grip, engine::Assets& assets) {
    const auto strapAt = paintedBounds(strap, assets), gripAt = paintedBounds(grip, assets);
    const engine::Bounds at = strap.contentBounds();
    if (!strapAt || !gripAt || !strap.pose() || !(at.height() > 0) || !(strapAt->height() > 0))
        return;
    // Where the grip's pose draws a height of its own box, on the content area.
    const engine::Transform place = grip.contentTransform();
    const engine::Transform drawn = place * grip.posing() * place.inverse();
    const auto onGrip = [&](double y) { return drawn.apply(Point{gripAt->xMin, y}).y; };
    const double top = std::max(onGrip(strapAt->yMin), gripAt->yMin);
    const double foot = onGrip(strapAt->yMax);
    if (!(foot > top)) return;
    const double d = (foot - top) / strapAt->height();
    const double ty = (top - at.yMin) / at.height() - d * (strapAt->yMin - at.yMin) / at.height();
    strap.setPose(engine::Transform{1, 0, 0, d, strap.pose()->tx, ty});
}

}  // namespace grip_place

std::optional<engine::Transform> gripOnRevolverFrame(const engine::Image& grip,
                                                     const engine::Image& frame,
                                                     const StandInLook& frameLook) {
    const engine::Bounds fb = frame.localBounds(), gb = grip.localBounds();
    const auto strap = revolverGripFrame(frameLook.shape, fb.width(), fb.height());
    if (!strap || !(gb.width() > 0 && gb.height() > 0)) return std::nullopt;
    // The frame's grip frame in the grip's own units.
    const auto onGrip = [&](Point inBox) {
        return grip.contentToLocal(frame.localToContent({fb.xMin + inBox.x, fb.yMin + inBox.y}));
    };
    const Point top = onGrip(strap->frontTop), foot = onGrip(strap->frontFoot);
    const double rear = onGrip({strap->rear, strap->frontFoot.y}).x;
    // Measured just below where both the grip and the grip frame begin.
    const double y = std::max(top.y, gb.yMin) + gb.height() * 0.04;
    if (y >= std::min(foot.y, gb.yMax)) return std::nullopt;
    std::optional<double> front;
    const double step = std::max(gb.width() / 400, 0.25);
    for (double x = gb.xMin; x <= gb.xMax && !front; x += step)
        if (grip.paintAlphaAt({x, y}) >= 0.5) front = x;
    const double strapFront = strapXAt(top, foot, y);
    // A grip already on the grip frame, or one standing further off than a grip is wide (a
    // piece of its own), is left where its box is.
    if (!front || *front <= strapFront + 1 || *front > rear + gb.width()) return std::nullopt;
    // Laid on the front strap, the grip covers the whole grip frame where its back still covers
    // the grip frame's rear at the frame's foot; a grip narrower than its grip frame is moved only
    // so far that no background shows between the frame's drawing and its own down its front
    // (the frame showing behind it, as a real frame's back strap does).
    const double footY = std::min(foot.y, gb.yMax) - gb.height() * 0.04;
    std::optional<double> back;
    for (double x = gb.xMax; x >= gb.xMin && !back; x -= step)
        if (grip.paintAlphaAt({x, footY}) >= 0.5) back = x;
    const double ontoStrap = *front - strapFront;
    const engine::Transform toFrame = frame.contentTransform().inverse() * grip.contentTransform();
    const auto framePaints = [&](double x, double at) {
        return frame.paintAlphaAt(toFrame.apply(Point{x, at})) >= 0.5;
    };
    // Looked at every other unit down the grip, half a unit along it: a settle asks it anew.
    double gap = 0;
    const double frameTop = onGrip({0, 0}).y, along = std::max(step, 0.5);
    for (double at = std::max(gb.yMin, frameTop); at <= std::min(gb.yMax, foot.y); at += 2) {
        std::optional<double> gripFront;
        for (double x = gb.xMin; x <= gb.xMax && !gripFront; x += along)
            if (grip.paintAlphaAt({x, at}) >= 0.5) gripFront = x;
        if (!gripFront) continue;
        // The frame's drawing nearest ahead of the grip's front, within a grip's width.
        for (double x = *gripFront; x >= *gripFront - gb.width(); x -= along)
            if (framePaints(x, at)) {
                gap = std::max(gap, *gripFront - x);
                break;
            }
    }
    const double covering = back ? *back - rear : 0.0;
    const double by = std::min(ontoStrap, std::max({std::min(ontoStrap, covering), gap}));
    if (by <= 1) return std::nullopt;
    return engine::Transform::translate(-by / gb.width(), 0);
}

namespace {

// Everything Image::paintAlphaAt reads of a drawing (its textures, the pieces drawn beneath and
// over it, its box, pose and tint) and where it stands in the content.
void addDrawing(DrawingKey& key, const engine::Image& image) {
    const engine::Transform placed = image.contentTransform(), posed = image.posing();
    for (const engine::Transform& t : {placed, posed})
        key << t.a << t.b << t.c << t.d << t.tx << t.ty;
    key << image.localBounds() << double(image.tint.a);
    const auto addTexture = [&key](const engine::TexturePtr& texture) {
        key << (texture ? double(texture->serial()) : -1.0);
    };
    const auto addRegion = [&key](const engine::TextureRegion& r) {
        key << r.x << r.y << r.w << r.h;
    };
    addTexture(image.texture());
    addRegion(image.region());
    for (const auto* piece : {&image.riser(), &image.underlay(), &image.overlay()}) {
        key << (*piece ? 1.0 : 0.0);
        if (!*piece) continue;
        addTexture((*piece)->texture);
        key << (*piece)->box << ((*piece)->region ? 1.0 : 0.0);
        if ((*piece)->region) addRegion(*(*piece)->region);
    }
}

// gripOnRevolverFrame, kept under the two drawings as they stand for the next settle: read down
// the whole grip at each settle, it took half a revolver's warm build.
std::optional<engine::Transform> keptGripOnRevolverFrame(engine::Assets& assets,
                                                         const engine::Image& grip,
                                                         const engine::Image& frame,
                                                         const StandInLook& frameLook) {
    DrawingKey key("grip on its revolver frame");
    key << frameLook.shape;
    addDrawing(key, grip);
    addDrawing(key, frame);
    const std::vector<double> kept = assets.keptNumbers(key.text(), [&]() -> std::vector<double> {
        const auto pose = gripOnRevolverFrame(grip, frame, frameLook);
        if (!pose) return {};
        return {pose->a, pose->b, pose->c, pose->d, pose->tx, pose->ty};
    });
    if (kept.size() != 6) return std::nullopt;
    return engine::Transform{kept[0], kept[1], kept[2], kept[3], kept[4], kept[5]};
}

}  // namespace

void StandInGripPlace::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture()) return;
    if (isGripPanel(look.shape))
        grips_.push_back({image, look, false, false, image->texture()});
    else if (revolverGripFrame(look.shape, 1, 1))
        frames_.push_back({image, look});
    else if (frameGripOutline(look.shape, 1, 1, look.detail))
        pistolFrames_.push_back({image, look});
    else if (look.shape == "backstrap")
        straps_.push_back({image, look});
    else if (look.rootOn)
        fixed_.push_back({image, look});
}

void StandInGripPlace::takeAway() {
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        if (image && grip.posed) image->setPose(std::nullopt);
        if (image && grip.anew && image->texture() == grip.anew)
            image->setPicture(grip.was, grip.wasRegion);
        if (image && grip.sliver && image->backing() && image->backing()->texture == grip.sliver)
            image->setBacking(std::nullopt);
        grip.sliver = nullptr;
        grip.closed.clear();
        grip.laid.reset();
        grip.rootUp.reset();
        grip.posed = false;
        grip.rifle = false;
        grip.anew = nullptr;
        grip.was = nullptr;
    }
    for (auto* drawn : {&fixed_, &straps_})
        for (Drawn& part : *drawn) {
            auto image = part.image.lock();
            if (image && part.posed) image->setPose(std::nullopt);
            part.posed = part.rifle = false;
            if (auto on = part.drawnOn.lock()) on->setOverlay(std::nullopt);
            part.drawnOn.reset();
        }
}

bool StandInGripPlace::places(const engine::DisplayObject& part) const {
    for (const auto* drawn : {&grips_, &fixed_, &straps_})
        for (const Drawn& d : *drawn)
            if ((d.rifle || (drawn == &fixed_ && d.posed)) && d.image.lock().get() == &part)
                return true;
    return false;
}

std::optional<engine::Bounds> StandInGripPlace::rootDrawnUp(
    const engine::DisplayObject& part) const {
    for (const Drawn& d : grips_)
        if (d.rootUp && d.image.lock().get() == &part) return d.rootUp;
    return std::nullopt;
}

void StandInGripPlace::settle(const Parts& parts, const engine::Group& root,
                              engine::Group* triggerGroup, const PartRecord* record,
                              engine::Assets& assets, const engine::Image* guardedBy,
                              const std::optional<StockWeb>& web) {
    takeAway();
    const auto gone = [](const Drawn& d) { return d.image.expired(); };
    std::erase_if(frames_, gone);
    std::erase_if(pistolFrames_, gone);
    std::erase_if(grips_, gone);
    std::erase_if(straps_, gone);
    std::erase_if(fixed_, gone);
    settleRifleGrips(parts, root, triggerGroup, record, assets, guardedBy, web);
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        if (!gripPlaceShown(*image) || image->pose() || grip.rifle) continue;
        const engine::Bounds box = image->localBounds();
        if (isPlaceholderBox(box.width(), box.height())) continue;
        for (const Drawn& frame : frames_) {
            auto f = frame.image.lock();
            if (!gripPlaceShown(*f)) continue;
            if (const auto pose = keptGripOnRevolverFrame(assets, *image, *f, frame.look)) {
                image->setPose(*pose);
                grip.posed = true;
                break;
            }
        }
    }
    settleFixedOn(parts, root, assets);
}

namespace grip_place {

// How far apart the points a small part fixed on another is looked for in sight at lie, in the
// gun's units.
constexpr double kSightStep = 1;

// What a test found at the points of one lattice, a unit apart from `origin`, read once each
// over the box a drawing paints `within`: -1 not read yet, 0 no, 1 yes. A point outside that box
// takes `outside` where given (none of the drawing is there), else is read each time it is asked.
struct Lattice {
    Point origin;
    long iMin = 0, jMin = 0, cols = 0, rows = 0;
    bool bounded = false;  // a drawing squashed flat paints anywhere: nothing is kept
    std::vector<int8_t> read;
    Lattice(Point o, const engine::Bounds& within) : origin(o) {
        if (!std::isfinite(within.width()) || !std::isfinite(within.height())) return;
        bounded = true;
        iMin = long(std::floor(within.xMin - o.x)) - 1;
        jMin = long(std::floor(within.yMin - o.y)) - 1;
        cols = long(std::ceil(within.xMax - o.x)) + 2 - iMin;
        rows = long(std::ceil(within.yMax - o.y)) + 2 - jMin;
    }
    template <class Test>
    bool at(long i, long j, Point p, const Test& test, std::optional<bool> outside) {
        if (!bounded) return test(p);
        const long c = i - iMin, r = j - jMin;
        if (c < 0 || r < 0 || c >= cols || r >= rows) return outside ? *outside : test(p);
        if (read.empty()) read.assign(size_t(cols) * size_t(rows), -1);
        int8_t& v = read[size_t(r) * size_t(cols) + size_t(c)];
        if (v < 0) v = test(p) ? 1 : 0;
        return v == 1;
    }
};

}  // namespace grip_place

void StandInGripPlace::settleFixedOn(const Parts& parts, const engine::Group& root,
                                     engine::Assets& assets) {
    using namespace grip_place;
    for (Drawn& fixed : fixed_) {
        auto image = fixed.image.lock();
        const engine::DisplayObject* on = parts.get(*fixed.look.rootOn);
        if (!gripPlaceShown(*image) || image->pose() || !on || on == image.get() ||
            !drawn_parts::under(*on, root) || !drawn_parts::drawnAtRest(*on) ||
            !drawn_parts::under(*image, root))
            continue;
        const engine::Bounds box = image->contentBounds();
        if (isPlaceholderBox(box.width(), box.height())) continue;
        const PaintedPart drawn(*on);
        // What is drawn over both (a grip panel over the frame's heel) would hide it.
        std::vector<PaintedPart> over;
        {
            std::map<const engine::DisplayObject*, std::string> names;
            for (const std::string& n : parts.names()) names[parts.get(n)] = n;
            int seen = 0;
            forEachNamedShown(root, names,
                              [&](const engine::DisplayObject& o, const std::string& name) {
                                  if (&o == image.get() || &o == on)
                                      ++seen;
                                  else if (seen == 2 && !drawn_parts::isPartItself(name) &&
                                           dynamic_cast<const engine::Image*>(&o))
                                      over.emplace_back(o, false);
                              });
        }
        // Where it lies whole on the part's drawing (nothing: where it stands, or nowhere in
        // reach), kept under the drawings it is read from and where they stand: every build of
        // the gun asks it again.
        const auto search = [&]() -> std::vector<double> {
            const auto hidden = [&](Point p) {
                return std::any_of(over.begin(), over.end(),
                                   [&](const PaintedPart& o) { return o.paints(p); });
            };
            // Its whole box, and a little round it, on the part's drawing; where the drawing holds
            // no such room (a catch on a lower's thin well walls), its box alone; in sight.
            double inset = std::max(box.width(), box.height()) * kFixedInset;
            const engine::Bounds within = drawn.paintsWithin();
            // The places tried are whole units apart, so each point a place reads is a point some
            // other place read: what it found there is kept, read once per point.
            std::vector<Lattice> lattices;
            const auto latticeAt = [&](Point origin) -> Lattice& {
                for (Lattice& l : lattices)
                    if (l.origin.x == origin.x && l.origin.y == origin.y) return l;
                return lattices.emplace_back(origin, within);
            };
            const auto paintsAt = [&](Lattice& l, long i, long j, Point p) {
                return l.at(
                    i, j, p, [&](Point q) { return drawn.paints(q); }, false);
            };
            // Its corners and middles first, then the whole of it a step apart: a place whose
            // corners alone lie on the drawing may straddle a gap in it (a guard's opening).
            const auto lies = [&](long dx, long dy) {
                const double xs[] = {box.xMin - inset, (box.xMin + box.xMax) / 2, box.xMax + inset};
                const double ys[] = {box.yMin - inset, (box.yMin + box.yMax) / 2, box.yMax + inset};
                for (double x : xs)
                    for (double y : ys)
                        if (!paintsAt(latticeAt({x, y}), dx, dy, {x + double(dx), y + double(dy)}))
                            return false;
                Lattice& grid = latticeAt({xs[0], ys[0]});
                long i = 0;
                for (double x = xs[0]; x <= xs[2]; x += kFixedStep, i += long(kFixedStep)) {
                    long j = 0;
                    for (double y = ys[0]; y <= ys[2]; y += kFixedStep, j += long(kFixedStep))
                        if (!paintsAt(grid, i + dx, j + dy, {x + double(dx), y + double(dy)}))
                            return false;
                }
                Lattice& sight = latticeAt({box.xMin + kSightStep / 2, box.yMin + kSightStep / 2});
                i = 0;
                for (double x = box.xMin + kSightStep / 2; x < box.xMax; x += kSightStep, ++i) {
                    long j = 0;
                    for (double y = box.yMin + kSightStep / 2; y < box.yMax; y += kSightStep, ++j)
                        if (sight.at(i + dx, j + dy, {x + double(dx), y + double(dy)}, hidden,
                                     std::nullopt))
                            return false;
                }
                return true;
            };
            if (lies(0, 0)) return {};
            // The nearest place on the drawing along the part's width, first at the height the
            // layout gives it, then a step up or down at a time; none where the box round it
            // would stand out of the drawing's reach.
            const double reach = std::max(within.width(), within.height());
            std::optional<Point> to;
            for (const double margin : {inset, 0.0}) {
                inset = margin;
                const engine::Bounds fits{
                    within.xMin - (box.xMin - inset), within.yMin - (box.yMin - inset),
                    within.xMax - (box.xMax + inset), within.yMax - (box.yMax + inset)};
                if (fits.xMin > fits.xMax || fits.yMin > fits.yMax) continue;
                const auto fitsAt = [&](long x, long y) {
                    return double(x) >= fits.xMin && double(x) <= fits.xMax &&
                           double(y) >= fits.yMin && double(y) <= fits.yMax;
                };
                // The nearest and farthest a fitting place stands, in steps along and across.
                const double nearest =
                    std::max({0.0, fits.xMin, -fits.xMax}) + std::max({0.0, fits.yMin, -fits.yMax});
                const double farthest = std::max(std::abs(fits.xMin), std::abs(fits.xMax)) +
                                        std::max(std::abs(fits.yMin), std::abs(fits.yMax));
                for (long d = std::max(0L, long(std::floor(nearest)) - 1);
                     double(d) <= reach && double(d) <= farthest + 1 && !to; ++d)
                    for (long dy = 0; dy <= d && !to; ++dy)
                        for (const auto& [x, y] :
                             {std::pair{d - dy, dy}, std::pair{-(d - dy), dy},
                              std::pair{d - dy, -dy}, std::pair{-(d - dy), -dy}})
                            if (fitsAt(x, y) && lies(x, y)) {
                                to = Point{double(x), double(y)};
                                break;
                            }
                if (to) break;
            }
            if (!to) return {};
            return {to->x, to->y};
        };
        DrawingKey key("fixed on its part's drawing");
        key << box;
        std::string text = key.text() + drawn.key();
        for (const PaintedPart& o : over) text += o.key();
        const std::vector<double> found = assets.keptNumbers(text, search);
        if (found.size() != 2) continue;
        const Point to{found[0], found[1]};
        image->setPose(engine::Transform::translate(to.x / box.width(), to.y / box.height()));
        fixed.posed = true;
        // Drawn beneath that part (a catch beneath the frame at the butt's heel), it would be
        // hidden there: the part draws it over its own picture.
        auto* onImage = dynamic_cast<engine::Image*>(const_cast<engine::DisplayObject*>(on));
        if (onImage && drawn_parts::drawnBefore(root, *image, *onImage))
            if (auto drawnOn = drawOverOn(*image, *onImage)) fixed.drawnOn = drawnOn;
    }
}

}  // namespace host

namespace host {

namespace grip_place {

// A slot of background running up from a grip's top past its root's reach, between the drawings
// standing beside it (a lower's rear and a stock's front, the seam between a receiver's rear and
// a stock's front), is looked for up to this many times that reach above the top, and is closed
// over the grip only where, past that reach, it is at most this wide (in content units): no
// finger goes in; a wider opening there is the stock's (its thumbhole).
constexpr double kSlotUp = 3;
constexpr double kSlotWide = 8;
// How far clear of a leg standing behind it a grip's back is drawn, where the two would wall in
// a slot, in content units.
constexpr double kLegGap = 4;

// A drawing standing round a rifle grip's top, the box outside which it paints nowhere, and
// whether it is drawn over the grip (what lies beneath it there is hidden but at its edge).
struct Above {
    PaintedPart drawn;
    engine::Bounds within;
    bool overGrip = false;
    const engine::DisplayObject* part = nullptr;
};

// What the rifle grip `grip` may hang from: every part drawn under `root` but its own pieces, the
// trigger's, what leaves the gun and the controls the user works (a lever, a selector, a catch:
// parts smaller than the grip that answer a touch), which move away from what stands on them,
// and a back strap its back was drawn on to (`metByStrap`, `isStrap`), which moves with it. The
// controls are given apart, in `controls`.
void drawingsRound(const Parts& parts, const engine::Group& root, const engine::Group* triggerGroup,
                   const engine::Image& grip, bool metByStrap,
                   const std::function<bool(const engine::DisplayObject*)>& isStrap,
                   std::vector<Above>& above, std::vector<Above>& controls) {
    std::string own;
    for (const std::string& name : parts.names())
        if (parts.get(name) == &grip) own = name;
    const engine::Bounds local = grip.localBounds();
    const double size = local.width() * local.height();
    // What is drawn after the grip, over it: one walk of the tree.
    std::set<const engine::DisplayObject*> overGrip;
    bool passed = false;
    std::function<void(const engine::Group&)> walk = [&](const engine::Group& g) {
        for (const auto& child : g.children()) {
            if (child.get() == &grip)
                passed = true;
            else if (passed)
                overGrip.insert(child.get());
            if (child->isGroup()) walk(static_cast<const engine::Group&>(*child));
        }
    };
    walk(root);
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &grip || drawn_parts::isPartItself(name) || name == kLeavesTheGun ||
            !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) ||
            (triggerGroup && drawn_parts::under(*o, *triggerGroup)) ||
            !dynamic_cast<const engine::Image*>(o) || (metByStrap && isStrap(o)))
            continue;
        bool control = o->onTouch && !o->isBackdrop && o->width() * o->height() < size;
        // A piece named after the grip is the grip's own (a screw on it), but one an action of
        // its own works (a grip safety on its back, squeezed through the grip's touch) is a
        // control standing beside it.
        if (!own.empty() && name.starts_with(own)) {
            const PartRecord* rec = findRecord(o);
            if (!rec || !rec->id || *rec->id == own) continue;
            control = true;
        }
        PaintedPart drawn(*o);
        const engine::Bounds within = drawn.paintsWithin();
        (control ? controls : above)
            .push_back({std::move(drawn), within, overGrip.count(o) > 0, o});
    }
}

// The first clear point (0) of a grid at or after `from`; the grid's size where there is none.
int firstClear(const std::vector<int8_t>& cell, int from) {
    const void* at = std::memchr(cell.data() + from, 0, cell.size() - size_t(from));
    return at ? int(static_cast<const int8_t*>(at) - cell.data()) : int(cell.size());
}

// The last point of the clear run along `line` from `from` (a clear one), no further than
// `last`: eight points at a time where they are all clear.
int clearTo(const int8_t* line, int from, int last) {
    int c = from;
    for (uint64_t eight; c + 8 <= last; c += 8) {
        std::memcpy(&eight, line + c + 1, sizeof eight);
        if (eight != 0) break;
    }
    while (c < last && line[c + 1] == 0) ++c;
    return c;
}

// Over a grid of points `cols` wide (0 clear, anything else drawn or marked), marks `mark` the
// clear points joined to `from` (a clear one), calling `each` with each.
template <typename Each>
void floodClear(std::vector<int8_t>& cell, int cols, int from, int8_t mark, const Each& each) {
    const int rows = int(cell.size()) / cols;
    std::vector<int> stack{from};
    cell[size_t(from)] = mark;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        each(i);
        const int r = i / cols, c = i % cols;
        for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
            const int nr = r + dr, nc = c + dc;
            if (nr < 0 || nr >= rows || nc < 0 || nc >= cols || cell[size_t(nr * cols + nc)] != 0)
                continue;
            cell[size_t(nr * cols + nc)] = mark;
            stack.push_back(nr * cols + nc);
        }
    }
}

// The same, a run of a row at a time, calling `each` with each point in no set order: for a
// question the order does not change, over a grid far larger than the run is wide.
template <typename Each>
void floodClearByRuns(std::vector<int8_t>& cell, int cols, int from, int8_t mark,
                      const Each& each) {
    const int rows = int(cell.size()) / cols;
    std::vector<int> stack{from};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        if (cell[size_t(i)] != 0) continue;
        const int r = i / cols, row = r * cols;
        int a = i % cols;
        while (a > 0 && cell[size_t(row + a - 1)] == 0) --a;
        const int b = clearTo(cell.data() + row, i % cols, cols - 1);
        for (int c = a; c <= b; ++c) {
            cell[size_t(row + c)] = mark;
            each(row + c);
        }
        // One seed for each clear run beside this one in the rows above and below.
        for (const int nr : {r - 1, r + 1}) {
            if (nr < 0 || nr >= rows) continue;
            const int8_t* line = cell.data() + nr * cols;
            for (int c = a; c <= b; ++c) {
                const void* at = std::memchr(line + c, 0, size_t(b - c + 1));
                if (!at) break;
                c = int(static_cast<const int8_t*>(at) - line);
                stack.push_back(nr * cols + c);
                c = clearTo(line, c, b);
            }
        }
    }
}

// The same from every clear point on the grid's edge: what is left clear is closed all round.
void floodFromTheEdge(std::vector<int8_t>& cell, int cols, int8_t mark) {
    const int rows = int(cell.size()) / cols;
    const auto from = [&](int r, int c) {
        if (cell[size_t(r * cols + c)] == 0)
            floodClearByRuns(cell, cols, r * cols + c, mark, [](int) {});
    };
    for (int c = 0; c < cols; ++c) {
        from(0, c);
        from(rows - 1, c);
    }
    for (int r = 1; r + 1 < rows; ++r) {
        from(r, 0);
        from(r, cols - 1);
    }
}

// The runs of background the top of the grip `laid` (laid `at`) closes over itself with the
// drawings above and beside it (the controls among them), within its root's reach, or up a slot
// no wider than kSlotWide past it, and behind the trigger's pull, where the guard's opening is:
// the middles of the points they cover, a step apart (x, y after each other); none where every
// such run is open to the side, above or below its top. Where `laid` paints its join with it
// (`own` paints the grip's drawing alone), a run reaches on up the seam between the join's edge
// and a drawing beside it: the edges of two drawings standing against each other each paint
// half there, and the background shows through between them. A run lapping a drawing drawn
// over the grip reaches a step on under it: that drawing's smoothed edge (a receiver's rounded
// corner) paints less than half at the points just outside it, and the fill's own edge, drawn
// about a pixel a unit, paints about half there too, so single points of background would be
// left between them; under that drawing the fill is hidden but at its edge.
std::vector<double> closedOverTheTop(engine::Assets& assets, const GripLaid& at,
                                     const PaintedPart& laid, const std::vector<Above>& above,
                                     const std::vector<Above>& controls,
                                     const PaintedPart* own = nullptr) {
    const double across = at.box.width(), reach = at.box.height() * kReachUp;
    // The rows within the root's reach, and as many steps again up the slot beyond it.
    const int beyond = int(std::ceil(reach * (kSlotUp - 1) / kStep));
    // From a little ahead of its front: a drawing standing up there (the guard's rear leg) closes
    // what lies between it and the grip's top.
    const double x0 = at.box.xMin + at.along - 1 - kSlotAhead, y0 = at.top - reach - beyond * kStep;
    const double below = std::max(kSliverBelow, at.box.yMin - at.top + kBesideTheFront);
    // The area reaches a little further down than a run may start, so that a sliver whose foot
    // lies just past that depth is closed by the drawing under it, not open at the area's edge.
    const int cols = int((across + 2 + kSlotAhead) / kStep) + 1,
              rows = int((reach + below + kSliverBelow) / kStep) + 1 + beyond;
    const auto pointAt = [&](int c, int r) { return Point{x0 + c * kStep, y0 + r * kStep}; };
    const engine::Bounds area{x0, y0, x0 + (cols - 1) * kStep, y0 + (rows - 1) * kStep};
    // The drawings standing over the area, and what the answer is worked out from.
    DrawingKey key("sliver over a grip's top");
    key << area << laid.key() << (own ? own->key() : std::string()) << at.pullEnd.value_or(-1.0)
        << kSlotWide;
    std::vector<const Above*> over;
    std::vector<const PaintedPart*> hiding;
    for (const auto* among : {&above, &controls})
        for (const Above& a : *among)
            if (a.within.xMax >= area.xMin && a.within.xMin <= area.xMax &&
                a.within.yMax >= area.yMin && a.within.yMin <= area.yMax) {
                over.push_back(&a);
                if (a.overGrip) hiding.push_back(&a.drawn);
                key << a.drawn.key() << double(a.overGrip);
            }
    // Kept with the drawings, so a gun built again lays its grip without looking.
    return assets.keptNumbers(key.text(), [&] {
        // 0 clear, 1 the grip, 2 another drawing, 3 clear and reached from the area's edge, 4
        // clear and closed all round, 5 the grip's join alone, 6 its seam beside a closed run, 7
        // a drawing over the grip the run laps.
        std::vector<int8_t> cell(size_t(cols) * size_t(rows));
        // Each row asks only the drawings whose box reaches it, each over the points its box
        // holds: none paints outside its box, and the area is far taller and wider than most of
        // the drawings over it.
        const engine::Bounds laidWithin = laid.paintsWithin();
        std::vector<double> xs(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c) xs[size_t(c)] = pointAt(c, 0).x;
        const PaintedRows laidRows(laid, laidWithin, xs);
        const std::optional<PaintedRows> ownRows =
            own ? std::optional<PaintedRows>(std::in_place, *own, laidWithin, xs) : std::nullopt;
        std::vector<PaintedRows> overRows;
        for (const Above* a : over) overRows.emplace_back(a->drawn, a->within, xs);
        std::vector<uint8_t> onLaid(xs.size()), onOwn(xs.size()), onOthers(xs.size());
        for (int r = 0; r < rows; ++r) {
            const double y = pointAt(0, r).y;
            std::fill(onLaid.begin(), onLaid.end(), 0);
            std::fill(onOwn.begin(), onOwn.end(), 0);
            std::fill(onOthers.begin(), onOthers.end(), 0);
            laidRows.mark(y, onLaid);
            if (ownRows) ownRows->mark(y, onOwn);
            for (const PaintedRows& o : overRows) o.mark(y, onOthers);
            for (size_t c = 0; c < xs.size(); ++c)
                cell[size_t(r * cols) + c] = onLaid[c] ? (!own || onOwn[c] || onOthers[c] ? 1 : 5)
                                             : onOthers[c] ? 2
                                                           : 0;
        }
        const auto flood = [&](int from, int8_t mark, const std::function<void(int)>& each) {
            floodClear(cell, cols, from, mark, each);
        };
        floodFromTheEdge(cell, cols, 3);
        std::vector<double> closed;
        for (int i = firstClear(cell, 0); i < cols * rows; i = firstClear(cell, i + 1)) {
            bool onGrip = false, clearOfThePull = true;
            engine::Bounds run, past;  // the run, and its points past the root's reach
            std::vector<int> points;
            flood(i, 4, [&](int j) {
                points.push_back(j);
                const Point p = pointAt(j % cols, j / cols);
                run.add(p);
                if (p.y <= at.top - reach) past.add(p);
                if (at.pullEnd && p.x <= *at.pullEnd) clearOfThePull = false;
                const auto grip = [&](int k) {
                    return cell[size_t(k)] == 1 || cell[size_t(k)] == 5;
                };
                // Over the grip's top, or against its front or back below that top (a control
                // on its back, a grip safety, standing against it).
                if ((j + cols < cols * rows && grip(j + cols)) ||
                    (p.y > at.top && j % cols + 1 < cols && grip(j + 1)) ||
                    (p.y > at.top && j % cols > 0 && grip(j - 1)))
                    onGrip = true;
            });
            if (!onGrip || !clearOfThePull || run.yMin > at.top + below) continue;
            // Up past the root's reach, only a slot.
            if (run.yMin <= at.top - reach && past.width() > kSlotWide) continue;
            // The join's points beside the run and against another drawing, and so on along
            // that seam.
            for (size_t k = 0; k < points.size(); ++k) {
                const int r = points[k] / cols, c = points[k] % cols;
                for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                    const int nr = r + dr, nc = c + dc;
                    if (nr < 0 || nr >= rows || nc < 0 || nc >= cols ||
                        cell[size_t(nr * cols + nc)] != 5)
                        continue;
                    bool seam = false;
                    for (const auto& [sr, sc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
                        seam = seam ||
                               (nr + sr >= 0 && nr + sr < rows && nc + sc >= 0 && nc + sc < cols &&
                                cell[size_t((nr + sr) * cols + nc + sc)] == 2);
                    if (!seam) continue;
                    cell[size_t(nr * cols + nc)] = 6;
                    points.push_back(nr * cols + nc);
                }
            }
            // A step on under the drawings over the grip beside it.
            const size_t reached = points.size();
            for (size_t k = 0; k < reached; ++k) {
                const int r = points[k] / cols, c = points[k] % cols;
                for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                    const int nr = r + dr, nc = c + dc;
                    if (nr < 0 || nr >= rows || nc < 0 || nc >= cols ||
                        cell[size_t(nr * cols + nc)] != 2)
                        continue;
                    const Point q = pointAt(nc, nr);
                    if (std::none_of(hiding.begin(), hiding.end(),
                                     [&](const PaintedPart* o) { return o->paints(q); }))
                        continue;
                    cell[size_t(nr * cols + nc)] = 7;
                    points.push_back(nr * cols + nc);
                }
            }
            for (const int j : points) {
                const Point p = pointAt(j % cols, j / cols);
                closed.push_back(p.x);
                closed.push_back(p.y);
            }
        }
        return closed;
    });
}

// A drawing standing behind a rifle grip's back (a monopod's leg hung under the stock) that the
// grip's back meets below its top walls in, with the part above, a slot of background between
// them that no real grip and leg close: how far the grip, laid `along` from its box `box` (both on
// the content area) and drawn as `grip`, is to be drawn moved forward for its back to stand
// kLegGap clear of every such drawing where one closes such a slot; 0 where none does. Its shadow,
// drawn `shadowAt` from it on the background, counts as the grip. Only a
// drawing that starts behind the grip's middle counts: one running on over the grip's top is the
// part it hangs from (a stock's strut round its thumbhole), not a leg.
double clearOfTheLegBehind(engine::Assets& assets, const engine::Bounds& box, double along,
                           const PaintedPart& grip, Point shadowAt,
                           const std::vector<Above>& above) {
    const double across = box.width();
    const double x0 = box.xMin + along + across / 2, y0 = box.yMin;
    const int cols = int(across / kStep) + 1 + int(across / kStep),
              rows = int(box.height() / kStep) + 1;
    const engine::Bounds area{x0, y0, x0 + (cols - 1) * kStep, y0 + (rows - 1) * kStep};
    std::vector<const Above*> behind;
    DrawingKey key("a grip's back clear of a leg behind it");
    key << area << grip.key() << shadowAt;
    for (const Above& a : above)
        if (a.within.xMin > x0 && a.within.xMin <= area.xMax && a.within.yMax >= area.yMin &&
            a.within.yMin <= area.yMax) {
            behind.push_back(&a);
            key << a.drawn.key();
        }
    if (behind.empty()) return 0;
    const auto pointAt = [&](int c, int r) { return Point{x0 + c * kStep, y0 + r * kStep}; };
    // Kept with the drawings, so a gun built again lays its grip without looking.
    return assets
        .keptNumbers(
            key.text(),
            [&] {
                // 0 clear, 1 the grip, 2 another drawing round it, 3 a leg behind it,
                // 4 clear and reached from the area's edge, 5 clear and closed all round.
                std::vector<int8_t> cell(size_t(cols) * size_t(rows));
                // Where the grip, or a leg, paints, whatever else paints there too.
                std::vector<uint8_t> own(cell.size()), leg(cell.size());
                // Each row asks only the drawings whose box reaches it, each over the columns
                // its box holds, in turn: a point's mark is the grip's where it paints, else the
                // first drawing's that paints there; whether a leg paints there, whatever else
                // does, is kept apart.
                struct Across {
                    const Above* drawing;
                    const PaintedRows* rows;
                    bool isLeg;
                };
                std::vector<Across> acrossRow;
                const engine::Bounds gripWithin = grip.paintsWithin();
                std::vector<double> xs(static_cast<size_t>(cols)), shadowXs(xs.size());
                for (int c = 0; c < cols; ++c) {
                    xs[size_t(c)] = pointAt(c, 0).x;
                    shadowXs[size_t(c)] = xs[size_t(c)] - shadowAt.x;
                }
                const PaintedRows gripRows(grip, gripWithin, xs),
                    shadowRows(grip, gripWithin, shadowXs);
                std::vector<PaintedRows> aboveRows;
                for (const Above& a : above) aboveRows.emplace_back(a.drawn, a.within, xs);
                std::vector<uint8_t> marked(xs.size());
                for (int r = 0; r < rows; ++r) {
                    const double y = pointAt(0, r).y;
                    acrossRow.clear();
                    for (size_t k = 0; k < above.size(); ++k) {
                        const Above& a = above[k];
                        if (y >= a.within.yMin && y <= a.within.yMax)
                            acrossRow.push_back(
                                {&a, &aboveRows[k],
                                 std::find(behind.begin(), behind.end(), &a) != behind.end()});
                    }
                    // Only the columns some drawing's box reaches: the others stay clear.
                    double lo = std::min(gripWithin.xMin, gripWithin.xMin + shadowAt.x),
                           hi = std::max(gripWithin.xMax, gripWithin.xMax + shadowAt.x);
                    for (const Across& a : acrossRow) {
                        lo = std::min(lo, a.drawing->within.xMin);
                        hi = std::max(hi, a.drawing->within.xMax);
                    }
                    lo = std::max(lo, area.xMin - kStep);
                    hi = std::min(hi, area.xMax + kStep);
                    const int first = std::max(0, int(std::floor((lo - x0) / kStep)) - 1),
                              last = std::min(cols - 1, int(std::ceil((hi - x0) / kStep)) + 1);
                    if (first > last) continue;
                    const size_t from = size_t(first), to = size_t(last) + 1, at = size_t(r * cols);
                    const auto ownRow = std::span<uint8_t>(own).subspan(at, xs.size());
                    gripRows.mark(y, ownRow, from, to);
                    shadowRows.mark(y - shadowAt.y, ownRow, from, to);
                    const auto legRow = std::span<uint8_t>(leg).subspan(at, xs.size());
                    int8_t* const cellRow = cell.data() + at;
                    for (size_t c = from; c < to; ++c) cellRow[c] = ownRow[c] ? 1 : 0;
                    for (const Across& a : acrossRow) {
                        // Read only where the drawing could still change a mark (a leg where
                        // none was found, another drawing where the point is still clear): the
                        // others are set beforehand, to a value apart from a new mark's 1.
                        for (size_t c = from; c < to; ++c)
                            marked[c] = (a.isLeg ? legRow[c] : cellRow[c]) ? 2 : 0;
                        a.rows->mark(y, marked, from, to);
                        for (size_t c = from; c < to; ++c) {
                            if (marked[c] != 1) continue;
                            if (a.isLeg) legRow[c] = 1;
                            if (!cellRow[c]) cellRow[c] = a.isLeg ? 3 : 2;
                        }
                    }
                }
                bool touchesGrip = false, touchesLeg = false;
                const auto meets = [&](int i) {
                    const int r = i / cols, c = i % cols;
                    for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                        const int nr = r + dr, nc = c + dc;
                        if (nr < 0 || nr >= rows || nc < 0 || nc >= cols) continue;
                        const int8_t v = cell[size_t(nr * cols + nc)];
                        touchesGrip = touchesGrip || v == 1;
                        touchesLeg = touchesLeg || v == 3;
                    }
                };
                floodFromTheEdge(cell, cols, 4);
                bool walledIn = false;
                for (int i = firstClear(cell, 0); i < cols * rows && !walledIn;
                     i = firstClear(cell, i + 1)) {
                    touchesGrip = touchesLeg = false;
                    floodClearByRuns(cell, cols, i, 5, meets);
                    walledIn = touchesGrip && touchesLeg;
                }
                if (!walledIn) return std::vector<double>{0};
                // The nearest a leg stands behind the grip's back, row by row, less
                // than nothing where they overlap.
                double nearest = across;
                for (int r = 0; r < rows; ++r) {
                    std::optional<int> back, front;
                    for (int c = 0; c < cols; ++c) {
                        if (own[size_t(r * cols + c)]) back = c;
                        if (leg[size_t(r * cols + c)] && !front) front = c;
                    }
                    if (back && front) nearest = std::min(nearest, (*front - *back) * kStep);
                }
                return std::vector<double>{std::max(0.0, kLegGap - nearest)};
            })
        .front();
}

// The closed runs `closed` gives (in content units) over the top of `image`, a grip laid `at`,
// filled in its finish `shade`, beneath its drawing, so its top stays where it is drawn and what
// the drawings round the run show stays seen: each point's step, reaching a little past it so
// that no seam of background is left along the drawings' edges. The fill drawn, none where it
// draws nothing.
engine::TexturePtr fillClosed(engine::Image& image, const Shade& shade, const GripLaid& at,
                              const std::vector<double>& closed, engine::Assets& assets) {
    constexpr double kHalf = kStep;
    const engine::Bounds& box = at.box;
    const double reach = box.height() * kReachUp;
    engine::Bounds run;
    for (size_t i = 0; i + 1 < closed.size(); i += 2) run.add(Point{closed[i], closed[i + 1]});
    const engine::Bounds piece{run.xMin - kHalf, run.yMin - kHalf, run.xMax + kHalf,
                               run.yMax + kHalf};
    const double pw = piece.width(), ph = piece.height();
    // Lit across as the grip is, from its front to its box's rear.
    const double left = (frontOver(assets, PaintedPart(image, false),
                                   {box.xMin + at.along, piece.yMax, box.xMax + at.along,
                                    piece.yMax + reach},
                                   piece.yMax, piece.yMax + reach)
                             .value_or(box.xMin + at.along)) -
                        piece.xMin,
                 right = box.xMax + at.along - piece.xMin;
    DrawingKey key("sliver closed over a grip's top");
    key << shade << pw << ph << left << right;
    for (size_t i = 0; i + 1 < closed.size(); i += 2)
        key << Point{closed[i] - piece.xMin, closed[i + 1] - piece.yMin};
    engine::TexturePtr fill =
        assets.drawnKept(key.text(), pw, ph, [&](double dw, double dh, double ppu) {
            engine::VectorPainter p(dw, dh, ppu);
            for (size_t i = 0; i + 1 < closed.size(); i += 2)
                p.rect(closed[i] - piece.xMin - kHalf, closed[i + 1] - piece.yMin - kHalf,
                       2 * kHalf, 2 * kHalf);
            const std::vector<engine::GradientStop> stops = {
                {0, shade.light},
                {0.2, mixColor(shade.base, shade.light, float(shade.gloss * 0.6))},
                {0.5, shade.base},
                {0.9, mixColor(shade.base, shade.dark, 0.6f)},
                {1, shade.dark},
            };
            p.fill(engine::Paint::linear(left, 0, std::max(right, left + p.pixel()), 0, stops));
            return p.toSurface();
        });
    if (!fill) return fill;
    // In the grip's own units, as its drawing is posed.
    const engine::Transform toOwn = (image.contentTransform() * image.posing()).inverse();
    engine::Bounds local;
    for (const Point c : {Point{piece.xMin, piece.yMin}, Point{piece.xMax, piece.yMax}})
        local.add(toOwn.apply(c));
    image.setBacking(engine::Image::Underlay{fill, local});
    return fill;
}

}  // namespace grip_place

void StandInGripPlace::fillSlivers(const Parts& parts, const engine::Group& root,
                                   const engine::Group* triggerGroup, engine::Assets& assets) {
    using namespace grip_place;
    const auto isStrap = [&](const engine::DisplayObject* o) {
        return std::any_of(straps_.begin(), straps_.end(),
                           [&](const Drawn& d) { return d.image.lock().get() == o; });
    };
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        // A backing of another rule's (a guard drawn on the grip) is left as it is.
        if (!image || !grip.laid || !gripPlaceShown(*image) ||
            (image->backing() && image->backing()->texture != grip.sliver))
            continue;
        std::vector<Above> above, controls;
        drawingsRound(parts, root, triggerGroup, *image, grip.laid->metByStrap, isStrap, above,
                      controls);
        // The grip as it is drawn at last, with its join and what its settle filled: only a
        // sliver left beside those is filled now.
        const PaintedPart own(*image, false);
        std::vector<double> closed =
            closedOverTheTop(assets, *grip.laid, PaintedPart(*image), above, controls, &own);
        if (closed.empty()) continue;
        closed.insert(closed.begin(), grip.closed.begin(), grip.closed.end());
        if (engine::TexturePtr fill =
                fillClosed(*image, grip.look.shade, *grip.laid, closed, assets)) {
            grip.sliver = std::move(fill);
            grip.closed = std::move(closed);
        }
    }
}

void StandInGripPlace::settleRifleGrips(const Parts& parts, const engine::Group& root,
                                        engine::Group* triggerGroup, const PartRecord* record,
                                        engine::Assets& assets, const engine::Image* guardedBy,
                                        const std::optional<StockWeb>& web) {
    using namespace grip_place;
    // A grip on a pistol or a revolver lies on its frame's grip: the other rules lay it there.
    for (const auto* frames : {&frames_, &pistolFrames_})
        for (const Drawn& f : *frames)
            if (auto frame = f.image.lock(); frame && gripPlaceShown(*frame)) return;
    const auto* trigger = dynamic_cast<const engine::Image*>(parts.get("trigger"));
    const bool triggerDrawn = trigger && triggerGroup && drawn_parts::under(*trigger, root) &&
                              drawn_parts::drawnAtRest(*trigger) &&
                              !isPlaceholderBox(trigger->width(), trigger->height());
    const std::optional<Swing> swing =
        triggerDrawn ? swingOf(*trigger, *triggerGroup, record, assets) : std::nullopt;
    for (Drawn& grip : grips_) {
        auto image = grip.image.lock();
        if (!gripRakedBack(grip.look.shape, 1, 1, 0) || !gripPlaceShown(*image) || image->pose() ||
            image.get() == guardedBy || !drawn_parts::under(*image, root))
            continue;
        const engine::Bounds local = image->localBounds();
        const double w = local.width(), h = local.height();
        if (isPlaceholderBox(w, h)) continue;
        const bool metByStrap = image->texture() != grip.own;
        const auto isStrap = [&](const engine::DisplayObject* o) {
            return std::any_of(straps_.begin(), straps_.end(),
                               [&](const Drawn& d) { return d.image.lock().get() == o; });
        };
        // The controls are kept apart: they hold the grip to nothing, but where one stands it
        // closes what lies beside it.
        std::vector<Above> above, controls;
        drawingsRound(parts, root, triggerGroup, *image, metByStrap, isStrap, above, controls);
        const auto paintsAbove = [&](engine::Point p, const engine::DisplayObject* only = nullptr) {
            for (const Above& a : above)
                if ((!only || a.part == only) && p.x >= a.within.xMin && p.x <= a.within.xMax &&
                    p.y >= a.within.yMin && p.y <= a.within.yMax && a.drawn.paints(p))
                    return true;
            return false;
        };
        // Measured on the content area, where the grip stands as the gun is drawn.
        const engine::Bounds box = image->contentBounds();
        const double across = box.width(), tall = box.height();
        // Along the gun first: clear behind the trigger's whole pull, within the finger's reach.
        double along = 0;
        if (swing) {
            const PaintedPart drawn(*image, false);
            const double mid = (swing->box.yMin + swing->box.yMax) / 2;
            const auto front = frontOver(assets, drawn, box, mid, swing->box.yMax);
            const auto topFront = frontOver(assets, drawn, box, box.yMin, box.yMin + tall * 0.25);
            if (front && *front < swing->rearBelow + kBehindThePull)
                along = swing->rearBelow + kBehindThePull - *front;
            else if (topFront && *topFront - swing->box.xMax > kFingerReach)
                along = swing->box.xMax + kNearThePull - *topFront;
        }
        if (along != 0) image->setPose(engine::Transform::translate(along / across, 0));
        // Its back clear of a leg standing behind it, where the two would wall in a slot: drawn
        // moved forward, no further than the trigger's pull leaves room ahead of it.
        Point shadowAt{0, 0};
        for (const std::string& name : parts.names())
            if (parts.get(name) == image.get())
                if (const engine::DisplayObject* shadow = parts.get(name + "_shadow")) {
                    const Point at = shadow->contentTransform().apply(Point{0, 0}),
                                own = image->contentTransform().apply(Point{0, 0});
                    shadowAt = Point{at.x - own.x, at.y - own.y};
                }
        double forward =
            clearOfTheLegBehind(assets, box, along, PaintedPart(*image, false), shadowAt, above);
        const auto sameBox = [](const engine::Bounds& a, const engine::Bounds& b) {
            return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
        };
        if (forward > 0) {
            grip.legForward = forward;
            grip.legClearOf = box;
        } else if (grip.legForward > 0 && sameBox(grip.legClearOf, box)) {
            forward = grip.legForward;
        }
        if (forward > 0) {
            const auto front =
                swing ? frontOver(assets, PaintedPart(*image, false),
                                  {box.xMin + along, box.yMin, box.xMax + along, box.yMax},
                                  (swing->box.yMin + swing->box.yMax) / 2, swing->box.yMax)
                      : std::nullopt;
            if (!front || *front - forward >= swing->rearBelow + kBehindThePull) {
                along -= forward;
                image->setPose(engine::Transform::translate(along / across, 0));
            }
        }
        // A back strap its back was drawn on to meets it still: moved along with it, and once
        // the grip is laid on the part above, drawn down the grip's back as the grip is.
        std::vector<std::shared_ptr<engine::Image>> strapsMoved;
        if (along != 0 && metByStrap)
            for (Drawn& strap : straps_)
                if (auto s = strap.image.lock(); s && gripPlaceShown(*s) && !s->pose()) {
                    const engine::Bounds at = s->contentBounds();
                    if (at.xMax < box.xMin || at.xMin > box.xMax || at.yMax < box.yMin ||
                        at.yMin > box.yMax)
                        continue;
                    s->setPose(engine::Transform::translate(along / at.width(), 0));
                    strap.posed = strap.rifle = true;
                    strapsMoved.push_back(s);
                }
        const auto strapsOnTheGrip = [&] {
            for (const auto& s : strapsMoved) strapOnGrip(*s, *image, assets);
        };
        // Then its root: up to the underside of the part above it where it stands clear below
        // it all across.
        const PaintedPart drawn(*image, false);
        DrawingKey topKey("a grip's top over its columns");
        topKey << box << along;
        const std::optional<double> top = keptPlace(assets, topKey.text() + drawn.key(), [&] {
            for (double y = box.yMin; y <= box.yMax; y += kStep)
                for (double x = box.xMin + along; x <= box.xMax + along; x += 1)
                    if (drawn.paints({x, y})) return std::optional<double>(y);
            return std::optional<double>();
        });
        if (!top) {
            strapsOnTheGrip();
            continue;
        }
        // A grip whose catalogue names the part its root meets, its box standing up over that
        // part's side, is drawn from that part's underside over its columns down to its foot.
        if (const std::optional<double> underside =
                grip.look.rootOn ? undersideOver(parts, *grip.look.rootOn, root, box, along, assets)
                                 : std::nullopt;
            underside && *underside - kStep > *top) {
            const double ownTop = *top - box.yMin;
            double from = *underside - kStep - box.yMin;
            // A grip's length below the root: what its box leaves there, and where that is
            // short of a grip's proportions, on past the box's foot.
            const double length = std::max(tall - from, across * kGripLong);
            double down = from;
            std::function<void()> lay;
            if (image->texture() != grip.own) {
                // Drawn by another rule (met by a back strap): that drawing, spread down.
                lay = [&] {
                    image->setPose(engine::Transform::translate(along / across, down / tall) *
                                   engine::Transform::scale(1, length / (tall - ownTop)) *
                                   engine::Transform::translate(0, -ownTop / tall));
                };
            } else {
                const StandInLook& look = grip.look;
                const double dh = h * length / tall;
                DrawingKey key("grip a grip's length below its root");
                key << look.shape << look.shade << double(look.detail.count) << look.detail.turn
                    << w << dh;
                grip.was = image->texture();
                grip.anew =
                    assets.drawnKept(key.text(), w, dh, [&](double dw, double ph, double ppu) {
                        return drawShape(look.shape, look.shade, look.detail, dw, ph, ppu);
                    });
                grip.wasRegion = image->region();
                // Taller or shorter than the drawing it stands for: the whole of it is drawn.
                image->setPicture(grip.anew, {0, 0, double(grip.anew->pixelWidth()),
                                              double(grip.anew->pixelHeight())});
                lay = [&] {
                    image->setPose(engine::Transform::translate(along / across, down / tall) *
                                   engine::Transform::scale(1, length / tall));
                };
            }
            // The drawing may start a little down its box: its top laid on the root.
            const auto firstRow = [&](double lo, double hi) {
                const PaintedPart now(*image, false);
                for (double y = lo; y <= hi; y += kStep)
                    for (double x = box.xMin + along; x <= box.xMax + along; x += 1)
                        if (now.paints({x, y})) return std::optional<double>(y);
                return std::optional<double>();
            };
            const auto layOnRoot = [&] {
                down = from;
                lay();
                if (const auto at = firstRow(box.yMin + from, box.yMin + from + length);
                    at && *at > box.yMin + from + kStep) {
                    down = 2 * from + box.yMin - *at;
                    lay();
                }
            };
            layOnRoot();
            // Hung lower, its top now stands where the trigger swings: moved back clear of it.
            if (swing) {
                const auto front =
                    frontOver(assets, PaintedPart(*image, false),
                              {box.xMin, box.yMin, box.xMax + across, box.yMax + length},
                              (swing->box.yMin + swing->box.yMax) / 2, swing->box.yMax);
                if (front && *front < swing->rearBelow + kBehindThePull) {
                    along += swing->rearBelow + kBehindThePull - *front;
                    // The part's underside over the columns it now stands under.
                    if (const auto moved =
                            undersideOver(parts, *grip.look.rootOn, root, box, along, assets))
                        from = *moved - kStep - box.yMin;
                    layOnRoot();
                }
            }
            strapsOnTheGrip();
            grip.posed = true;
            grip.rifle = true;
            continue;
        }
        // How far up the part above stands over the front of the grip's top (standing at
        // `gripTop`), ahead of where it meets it, where a drawing just ahead of the grip stands
        // up beside that front all the way to the part above: none where the grip meets it at
        // its front or nothing stands there.
        const auto closedOverTheFront = [&](double gripTop) -> std::optional<double> {
            std::optional<double> front, height;
            int lapped = 0;
            for (double x = box.xMin + along; x <= box.xMax + along; x += 1) {
                if (!drawn.paints({x, *top + 1})) continue;
                // The drawing ahead may lap the grip's front a little (a leg's edge over it);
                // one standing over more of its top is the part it stands against.
                if (!front && paintsAbove({x, gripTop + 1})) {
                    if (++lapped > kSlotAhead) return std::nullopt;
                    continue;
                }
                if (!front) front = x;
                std::optional<double> up;
                for (double y = gripTop + kStep; y >= gripTop - tall * kReachUp; y -= kStep)
                    if (paintsAbove({x, y})) {
                        up = gripTop - y;
                        break;
                    }
                if (!up || *up <= kMeets) break;
                height = std::max(height.value_or(0.0), *up);
            }
            if (!front || !height) return std::nullopt;
            for (double x = *front - 1; x >= *front - kSlotAhead; x -= 1) {
                bool standsUp = true;
                for (double y = gripTop + 1; standsUp && y >= gripTop - *height; y -= kStep)
                    standsUp = paintsAbove({x, y});
                if (standsUp) return height;
            }
            return std::nullopt;
        };
        // Hung low on a stock's web behind the guard, its top further down the web than its root
        // reaches and its box across the web's front: moved up the web, its length kept, until
        // its top meets the first drawing above its front, ahead of the web (the lower's
        // underside, the upper strut's foot), no higher than the web's top.
        if (web && *top > web->top + tall * kReachUp && *top <= web->foot + kMeets &&
            box.xMin + along <= web->front && box.xMax + along > web->front) {
            std::optional<double> rise;
            for (double x = box.xMin + along; x < web->front; x += 1) {
                if (!drawn.paints({x, *top + 1})) continue;
                for (double y = *top - kStep; y >= web->top - kStep; y -= kStep)
                    if (paintsAbove({x, y})) {
                        rise = std::max(rise.value_or(0.0), *top - y - kStep);
                        break;
                    }
            }
            const double up = std::min(rise.value_or(*top - web->top), *top - web->top);
            if (up > kMeets) {
                image->setPose(engine::Transform::translate(along / across, -up / tall));
                grip.laid = GripLaid{box, along, *top - up,
                                     swing ? std::optional<double>(swing->box.xMax) : std::nullopt,
                                     metByStrap};
                strapsOnTheGrip();
                grip.posed = true;
                grip.rifle = true;
                continue;
            }
        }
        const double ownTop = *top - box.yMin;
        // Where the root's top stands (from the box's top), kept with the drawings it was
        // measured against, so a gun built again lays its grip without looking.
        DrawingKey rootKey("a grip's root up to the part above");
        rootKey << box << along << *top << drawn.key();
        for (const Above& a : above) rootKey << a.within << a.drawn.key() << (a.part == guardedBy);
        const std::vector<double> rootAt = assets.keptNumbers(rootKey.text(), [&] {
            // Each column across its top: how far up the part above paints, none where
            // it meets it (it paints on the grip's top or just above it); how often the part the
            // guard is drawn on, which the grip hangs from behind the guard, is what it meets, and
            // where that part first stands clear above it.
            int columns = 0, meeting = 0, meetingOwn = 0, within = 0;
            std::optional<double> reach, lastMet, firstClearOfOwn;
            for (double x = box.xMin + along; x <= box.xMax + along; x += 1) {
                if (!drawn.paints({x, *top + 1})) continue;
                ++columns;
                for (double y = *top + kStep; y >= *top - tall * kReachUp; y -= kStep)
                    if (paintsAbove({x, y})) {
                        const bool own = guardedBy && paintsAbove({x, y}, guardedBy);
                        ++within;
                        if (*top - y <= kMeets) {
                            ++meeting;
                            meetingOwn += own;
                            lastMet = x;
                        } else {
                            reach = std::max(reach.value_or(0.0), *top - y);
                            if (own && !firstClearOfOwn) firstClearOfOwn = x;
                        }
                        break;
                    }
            }
            // Met over more than a leg's width it is held; but where the part it hangs from stands
            // clear above its top behind all it meets, meeting it over no more than that, and
            // what it meets covers less than half its top, that is a drawing beside that part
            // lapping the front of its top (a plate on the receiver's side), and the root still
            // reaches up to the part it hangs from.
            const bool hangsClear = firstClearOfOwn && meetingOwn <= kLegWide &&
                                    meeting * 2 < columns &&
                                    (!lastMet || *lastMet < *firstClearOfOwn);
            const bool meets = meeting > kLegWide && !hangsClear;
            // Standing clear below it all across, the root reaches up to the part above
            // wherever it is within reach, lapping it a little. Where a drawing ahead
            // of the grip (the guard's rear leg) stands up beside the front of its top
            // to the part above, the slot left over that front would be closed all
            // round: the front reaches up to that part too.
            double reached = !meets && reach ? ownTop - *reach - kStep : ownTop;
            if (const std::optional<double> slot = closedOverTheFront(box.yMin + reached))
                reached -= *slot + kStep;
            // Whether the part above stands within the root's reach over every column of its
            // top, so that the root drawn up meets it along its whole width.
            return std::vector<double>{reached, double(columns > 0 && within == columns)};
        });
        const double from = rootAt.front();
        // The drawing from its own top down to the box's foot, spread over the new span.
        const auto spread = [&] {
            image->setPose(engine::Transform::translate(along / across, from / tall) *
                           engine::Transform::scale(1, (tall - from) / (tall - ownTop)) *
                           engine::Transform::translate(0, -ownTop / tall));
        };
        if (from != ownTop) spread();
        // A root drawn up to meet the part above along its whole width is the grip's own drawing
        // there: the joins read the grip as reaching that part, no post drawn over the root. One
        // that meets it only in part (its top under a receiver's rounded rear, a notch left
        // beside it) is read in its box, so a join still closes what the root leaves open.
        if (from < ownTop && rootAt.back() != 0 && image->texture())
            if (const auto share = assets.paintedShare(*image->texture(), image->region())) {
                const engine::Bounds b = image->localBounds();
                const double w = b.xMax - b.xMin, h = b.yMax - b.yMin;
                grip.rootUp = engine::Bounds{b.xMin + share->u0 * w, b.yMin + share->v0 * h,
                                             b.xMin + share->u1 * w, b.yMin + share->v1 * h};
            }
        // Laid so, its top may still close a sliver of background over itself between the
        // drawings above it (a receiver's rounded rear and a stock's front, a lower's underside
        // and a control hanging down from it): the sliver is filled in the grip's finish.
        grip.laid =
            GripLaid{box, along, box.yMin + from,
                     swing ? std::optional<double>(swing->box.xMax) : std::nullopt, metByStrap};
        if (!image->backing())
            if (std::vector<double> closed = closedOverTheTop(
                    assets, *grip.laid, PaintedPart(*image, false), above, controls);
                !closed.empty()) {
                grip.sliver = fillClosed(*image, grip.look.shade, *grip.laid, closed, assets);
                if (grip.sliver) grip.closed = std::move(closed);
            }
        if (from == ownTop && along == 0) continue;
        strapsOnTheGrip();
        grip.posed = true;
        grip.rifle = true;
    }
}

}  // namespace host
