#include "host/stand_ins/leg_length.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace leg_length {

// A leg section as slim as a share of the clamp's depth its box takes (the section that slides
// out slimmer, as it runs inside the other), and as long as many times the upper one is slim,
// so that let down it stands well below the magazine as a bipod's legs do.
constexpr double kUpperSlim = 0.5, kLowerSlim = 0.4;
constexpr double kLengthToSlim = 20;
// The section that slides out reaches on past the other's end by its foot, so that home it is
// still seen there (and a finger finds it).
constexpr double kLowerReach = 1.15;
// A box no longer than this many times its depth is a clamp's, not a leg's.
constexpr double kClampLength = 4;
// A section slid out of another is at most this share of the other's slimness, so that the
// upper's end reads as the mouth it slides out of.
constexpr double kSlidSlim = 0.75;
// A box at least this many times as long as it is deep holds the whole bipod folded.
constexpr double kFoldedLength = 8;
// In a box as long as the whole folded bipod's, the two legs lie side by side along it as the
// whole bipod is drawn: the far leg across the upper band of its depth, the near one across the
// lower, each this share of the depth slim (the section sliding out of it slimmer), about these
// shares down it, the near one lapping over the far one's lower part, as legs lying against
// each other are seen from the side, so that the two hold together.
constexpr double kSideBySideSlim = 0.44, kFarMiddle = 0.25, kNearMiddle = 0.6;

// Legs folding back are hinged below their pivot no further than this many times their box's
// depth, the body drawn that far down to hold them; the body is as wide as this many times it.
constexpr double kMostDrop = 3, kBodyWidth = 2.5;
// The block stands at least this many times the leg box's depth above the hinge, so that it is
// seen above the folded legs lying across its foot.
constexpr double kLeastBlock = 1;
// The knuckle the legs turn in, below the hinge, as a share of the leg box's depth.
constexpr double kKnuckle = 0.35;

// Folded legs lie against what they fold under where they come within this share of their
// depth of it, and are raised only where that brings them against it along this share of the
// columns they cover at the least.
constexpr double kAgainstShare = 0.25, kMostAgainst = 0.6;

// A part drawn at less than this opacity is not seen (a touch area).
constexpr double kSeenAlpha = 0.1;

// Folded legs are raised to what they lie under no further than this many times their box's
// depth: what stands further above them is not what they fold against.
constexpr double kMostRaise = 3;

// A leg is drawn out of its clamp only where the clamp holds no more than this share of its
// length: one lying in the clamp along most of it is no leg hinged there.
constexpr double kMostInClamp = 0.5;
// How far a leg drawn out of its clamp still laps into it, so that the two drawings meet.
constexpr double kIntoClamp = 1.5;
// A leg drawn at a leg's proportions whose pivot's end stands within this many times its
// slimness of the clamp's box is hinged at the clamp's edge, and drawn out of it as well.
constexpr double kNearClamp = 1.5;

// Calls `visit` for every image drawn under `g` outside the group `shadows`.
template <class Visit>
void forEachShownImage(const engine::Group& g, const engine::Group* shadows, Visit&& visit) {
    for (const auto& child : g.children()) {
        if (!child->isVisible || child->alpha <= 0 || child.get() == shadows) continue;
        if (child->isGroup())
            forEachShownImage(static_cast<const engine::Group&>(*child), shadows, visit);
        else if (child->asImage())
            visit(*child);
    }
}

bool anyPaints(const std::vector<PaintedPart>& parts, engine::Point p) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const PaintedPart& part) { return part.paints(p); });
}

bool samePose(const std::optional<engine::Transform>& a,
              const std::optional<engine::Transform>& b) {
    if (!a || !b) return !a && !b;
    return a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx &&
           a->ty == b->ty;
}

// Whether two placings agree but for what a sub-unit move of the gun leaves in them.
bool sameTransform(const engine::Transform& a, const engine::Transform& b) {
    constexpr double kTurn = 1e-6, kMove = 1e-3;
    return std::abs(a.a - b.a) < kTurn && std::abs(a.b - b.b) < kTurn &&
           std::abs(a.c - b.c) < kTurn && std::abs(a.d - b.d) < kTurn &&
           std::abs(a.tx - b.tx) < kMove && std::abs(a.ty - b.ty) < kMove;
}

}  // namespace leg_length

void StandInLegLength::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look,
                           const std::string& suffix, bool sized) {
    // The spring turns with the legs about their pivot: hinged elsewhere, it goes with them.
    if (image && suffix == "_spring") spring_ = image;
    if (image && image->texture() && look.shape == "bipod_leg")
        drawn_.push_back(
            {image, look, suffix, suffix.ends_with("2"), sized, 0, image->texture(), std::nullopt});
}

void StandInLegLength::addBody(const std::shared_ptr<engine::Image>& image,
                               const StandInLook& look) {
    if (!image || !image->texture() || (look.shape != "bipod" && look.shape != "bipod_mount"))
        return;
    std::erase_if(bodies_, [](const Body& b) { return b.image.expired(); });
    bodies_.push_back({image, look, image->texture(), {}});
}

void StandInLegLength::tieShadow(const engine::DisplayObject& part,
                                 const std::shared_ptr<engine::Image>& shadow) {
    for (Body& b : bodies_)
        if (b.image.lock().get() == &part) b.shadow = shadow;
}

void StandInLegLength::chooseBody() {
    std::erase_if(bodies_, [](const Body& b) { return b.image.expired(); });
    const auto near = std::find_if(drawn_.begin(), drawn_.end(), [](const Drawn& d) {
        return d.suffix == "_foot" && !d.image.expired();
    });
    const engine::Group* legsIn = near == drawn_.end() ? nullptr : near->image.lock()->parent();
    const Body* chosen = nullptr;
    for (const Body& b : bodies_)
        if (!chosen || !legsIn || b.image.lock()->parent() == legsIn) chosen = &b;
    if (!chosen) {
        body_.reset();
        return;
    }
    body_ = chosen->image;
    bodyLook_ = chosen->look;
    bodyOwn_ = chosen->own;
    bodyShadow_ = chosen->shadow;
}

void StandInLegLength::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    if (auto body = body_.lock(); body && bodyDrawn_) {
        body->setPicture(bodyOwn_,
                         {0, 0, double(bodyOwn_->pixelWidth()), double(bodyOwn_->pixelHeight())});
        body->setPose(std::nullopt);
    }
    bodyDrawn_ = false;
    showMount(false);
    downMount_ = nullptr;
    mountShown_ = false;
    if (auto spring = spring_.lock(); spring && hinged_) spring->setHeldShift(std::nullopt);
    hinged_ = false;
    raised_ = false;
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (d.shifted) image->setHeldShift(std::nullopt);
        d.shifted = false;
        if (d.beside)
            image->setPicture(d.own,
                              {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
        d.beside = false;
        d.overClamp = false;
        if (d.cut) image->setPicture(d.uncut, d.uncutRegion);
        d.cut = false;
        d.cutColumns = 0;
        d.cutDrawing = d.drawnOn = nullptr;
        d.measured = false;
        if (!d.posed) continue;
        if (leg_length::samePose(image->pose(), d.posed)) {
            image->setPicture(d.own,
                              {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
            image->setPose(std::nullopt);
        }
        d.posed.reset();
    }
}

void StandInLegLength::settle(const engine::Group& root, engine::Assets& assets,
                              const engine::Group* shadows) {
    takeAway();
    chooseBody();
    assets_ = &assets;
    // The front of the gun's drawing but for the bipod's own: found once, where a leg asks.
    std::optional<std::optional<double>> front;
    auto gunFront = [&]() -> std::optional<double> {
        if (front) return *front;
        front.emplace();
        const auto body = body_.lock();
        leg_length::forEachShownImage(root, shadows, [&](const engine::DisplayObject& o) {
            if (&o == body.get() || std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
                    return d.image.lock().get() == &o;
                }))
                return;
            const double x = o.contentBounds().xMin;
            if (!*front || x < **front) *front = x;
        });
        return *front;
    };
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        d.length = 0;
        if (d.sized || !drawn_parts::under(*image, root) || image->pose()) continue;
        const engine::Bounds box = image->localBounds();
        const double w = box.width(), h = box.height();
        if (h > 0 && w >= h * leg_length::kFoldedLength) {
            layBeside(d, assets);
            continue;
        }
        if (!(w > h && h > 0 && w <= h * leg_length::kClampLength)) continue;
        const double slim = h * (d.lower ? leg_length::kLowerSlim : leg_length::kUpperSlim);
        double length = std::max(w, h * leg_length::kUpperSlim * leg_length::kLengthToSlim) *
                        (d.lower ? leg_length::kLowerReach : 1);
        // Drawn on ahead of its pivot, folded it lies forward under the barrel: no further than
        // the gun's front, as a real bipod folded along the gun never reaches past its muzzle.
        if (const std::optional<double> front = gunFront(); front && image->anchorX >= 0.5) {
            const double mid = (box.yMin + box.yMax) / 2;
            const engine::Point pivot = image->localToContent({box.xMax, mid});
            const engine::Point along = image->localToContent({box.xMax - 1, mid});
            const double unit = std::hypot(pivot.x - along.x, pivot.y - along.y);
            const double room = unit > 0 ? (pivot.x - *front) / unit : 0;
            if (room > h) length = std::min(length, room);
        }
        DrawingKey key("bipod leg at a leg's proportions");
        key << d.look.shape << d.look.shade << length << slim;
        const StandInLook& look = d.look;
        const engine::TexturePtr leg =
            assets.drawnKept(key.text(), length, slim, [&](double dw, double dh, double ppu) {
                return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
            });
        if (!leg) continue;
        // Drawn on from the end of the box its pivot stands at, along the line through it.
        const double ax = image->anchorX >= 0.5 ? 1 : 0, ay = std::clamp(image->anchorY, 0.0, 1.0);
        const engine::Transform pose = engine::Transform::translate(ax, ay) *
                                       engine::Transform::scale(length / w, slim / h) *
                                       engine::Transform::translate(-ax, -0.5);
        image->setPicture(leg, {0, 0, double(leg->pixelWidth()), double(leg->pixelHeight())});
        image->setPose(pose);
        d.posed = pose;
        d.length = length;
    }
    foldBackAll(root, assets, shadows);
    // The legs left in their boxes or drawn at a leg's proportions, which come out of the clamp
    // their pivot stands in or at: the near ones drawn over it, and the far ones too, so that
    // they lie with the near ones as before.
    if (auto body = body_.lock(); body && body->isShown() && drawn_parts::under(*body, root))
        for (Drawn& d : drawn_) {
            auto image = d.image.lock();
            d.overClamp =
                !d.beside &&
                (d.posed ? leg_length::samePose(image->pose(), d.posed) : !image->pose()) &&
                drawn_parts::under(*image, root);
            d.uncut = image->texture();
            d.uncutRegion = image->region();
        }
    hingeAtMount(&root);
    mountOverOwnLegs(root, assets, shadows);
    mountWhenDown(root, assets);
    // Measured as the legs lie folded, turned back where they fold back, then raised.
    follow();
    layUp(root, shadows);
    if (raised_) follow();
    for (Drawn& d : drawn_) {
        if (!d.lower || d.look.detail.count <= 0 || !drawn_parts::under(*d.image.lock(), root))
            continue;
        const std::string upperSuffix = d.suffix.substr(0, d.suffix.size() - 1);
        const auto upper = std::find_if(drawn_.begin(), drawn_.end(), [&](const Drawn& u) {
            return u.suffix == upperSuffix && !u.image.expired();
        });
        telescope(d, upper == drawn_.end() ? nullptr : &*upper, assets);
    }
}

void StandInLegLength::layBeside(Drawn& d, engine::Assets& assets) {
    auto image = d.image.lock();
    const engine::Bounds box = image->localBounds();
    const double w = box.width(), h = box.height();
    const double slim = h * leg_length::kSideBySideSlim *
                        (d.lower ? leg_length::kLowerSlim / leg_length::kUpperSlim : 1);
    const bool far = d.suffix.find("far") != std::string::npos;
    const double middle = far ? leg_length::kFarMiddle : leg_length::kNearMiddle;
    // Legs that fold back lie folded turned half round about their pivot: their bands are laid
    // the other way up in the box, so that folded the far one still lies above.
    const double top = h * (d.look.foldsBack ? 1 - middle : middle) - slim / 2;
    DrawingKey key("bipod leg beside the other");
    key << d.look.shape << d.look.shade << w << h << slim << top;
    const StandInLook& look = d.look;
    // In a clear picture of its box, so that it turns about the pivot as the box does, and let
    // down the two stand a little apart, as a bipod's splayed legs are seen from the side.
    const engine::TexturePtr leg =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            return drawShapeWithin(look.shape, look.shade, look.detail, dw, dh, dw, slim, 0,
                                   int(std::lround(top * ppu)), ppu);
        });
    if (!leg) return;
    image->setPicture(leg, {0, 0, double(leg->pixelWidth()), double(leg->pixelHeight())});
    d.beside = true;
}

void StandInLegLength::telescope(Drawn& d, const Drawn* upper, engine::Assets& assets) {
    if (!upper) return;
    auto image = d.image.lock();
    auto up = upper->image.lock();
    const engine::Bounds box = image->localBounds(), upBox = up->localBounds();
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0 && upBox.width() > 0 && upBox.height() > 0)) return;
    // Folded, the leg lies along the gun as its box draws it; let down, it stands more across
    // the gun's length than along it.
    const double mid = (box.yMin + box.yMax) / 2;
    const engine::Point a = image->localToContent({box.xMin, mid});
    const engine::Point b = image->localToContent({box.xMax, mid});
    if (std::abs(b.y - a.y) <= std::abs(b.x - a.x)) return;
    // How far the upper section reaches from the pivot, and which way along its box.
    const bool back = up->anchorX >= 0.5;
    const double pivotShare = back ? up->anchorX : 1 - up->anchorX;
    const double upperReach = upper->length > 0 ? upper->length - upBox.width() * (1 - pivotShare)
                                                : upBox.width() * pivotShare;
    const double upperSlim =
        upper->posed ? upBox.height() * leg_length::kUpperSlim : upBox.height();
    const double reach = upperReach * (1 + d.look.detail.count / 100.0);
    const double slim = std::min(h, upperSlim * leg_length::kSlidSlim);
    if (!(reach > 0 && slim > 0)) return;
    DrawingKey key("bipod leg slid out");
    key << d.look.shape << d.look.shade << reach << slim;
    const StandInLook& look = d.look;
    const engine::TexturePtr leg =
        assets.drawnKept(key.text(), reach, slim, [&](double dw, double dh, double ppu) {
            return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
        });
    if (!leg) return;
    // From the pivot (wherever the layout has slid this section's box along the leg) out the
    // way the upper section reaches, beneath the upper, so that past its end the slimmer
    // section is seen slid out of it.
    const double ax = image->anchorX, ay = std::clamp(image->anchorY, 0.0, 1.0);
    const engine::Transform pose = engine::Transform::translate(ax, ay) *
                                   engine::Transform::scale(reach / w, slim / h) *
                                   engine::Transform::translate(back ? -1 : 0, -0.5);
    image->setPicture(leg, {0, 0, double(leg->pixelWidth()), double(leg->pixelHeight())});
    image->setPose(pose);
    d.posed = pose;
    d.length = reach;
    // Slid out past its upper's end, it is drawn from the pivot as the telescope draws it.
    d.overClamp = d.cut = false;
}

const LegFold* StandInLegLength::nearFold(double* rotation) const {
    for (const Drawn& d : drawn_)
        if (auto image = d.image.lock(); image && d.suffix == "_foot")
            if (const LegFold* fold = recordOf<LegFold>(image.get())) {
                if (rotation) *rotation = image->rotation;
                return fold;
            }
    return nullptr;
}

std::optional<double> StandInLegLength::legsDown() const {
    double rotation = 0;
    const LegFold* fold = nearFold(&rotation);
    if (!fold) return std::nullopt;
    if (fold->end_degree == fold->start_degree) return 0.0;
    return std::clamp((rotation - fold->start_degree) / (fold->end_degree - fold->start_degree),
                      0.0, 1.0);
}

void StandInLegLength::follow() {
    if (hinged_) hingeAtMount(nullptr);
    if (raised_) raiseFolded();
    if (downMount_) showMount(legsDown().value_or(0) >= 1);
    if (assets_)
        for (Drawn& d : drawn_)
            if (d.overClamp && !d.image.expired()) outOfClamp(d, *assets_);
    if (std::none_of(drawn_.begin(), drawn_.end(),
                     [](const Drawn& d) { return d.beside && d.look.foldsBack; }))
        return;
    const std::optional<double> down = legsDown();
    if (!down) return;
    for (Drawn& d : drawn_)
        if (d.beside && d.look.foldsBack && !d.image.expired()) foldBack(d, *down);
}

void StandInLegLength::outOfClamp(Drawn& d, engine::Assets& assets) {
    auto image = d.image.lock();
    auto body = body_.lock();
    if (!body || !d.uncut) return;
    const engine::Bounds box = image->localBounds();
    const double w = box.width(), h = box.height();
    const engine::Bounds clamp = body->contentBounds();
    if (!(w > 0 && h > 0 && clamp.width() > 0 && clamp.height() > 0)) return;
    // Along the leg's middle line, from the end that stands in the clamp's box (or just ahead of
    // it, a pin hinging it at the clamp's edge) to where the line leaves the box, read half a unit
    // apart as the leg now turns: the leg is drawn from the last point the clamp's drawing paints
    // there, lapping a little into it. A leg drawn at a leg's proportions is read where its
    // drawing lies.
    const double mid = (box.yMin + box.yMax) / 2;
    const engine::Transform toContent =
        d.posed ? image->contentTransform() * image->posing() : image->contentTransform();
    // Where the clamp holds it is a matter of how the leg stands on the clamp alone, not of
    // where the gun stands: a leg that has not turned on it keeps its drawing as it was.
    const engine::Transform onClamp = body->contentTransform().inverse() * toContent;
    if (d.measured && leg_length::sameTransform(onClamp, d.onClamp)) return;
    d.measured = true;
    d.onClamp = onClamp;
    const PaintedPart drawn(*body, false);
    const auto at = [&](double x) { return toContent.apply(engine::Point{x, mid}); };
    const auto within = [&](double x, double slack) {
        const engine::Point p = at(x);
        return clamp.xMin - slack <= p.x && p.x <= clamp.xMax + slack &&
               clamp.yMin - slack <= p.y && p.y <= clamp.yMax + slack;
    };
    const auto inClamp = [&](double x) { return within(x, 0); };
    const double near =
        d.posed ? leg_length::kNearClamp * h * std::hypot(toContent.c, toContent.d) : 0;
    const bool fromStart = within(box.xMin, near), fromEnd = within(box.xMax, near);
    double in = 0;
    if (fromStart != fromEnd) {
        const double unit = 1 / std::max(std::hypot(toContent.a, toContent.b), 1e-9);
        double painted = 0;
        bool entered = false;
        for (double along = 0; along < w * leg_length::kMostInClamp; along += 0.5 * unit) {
            const double x = fromStart ? box.xMin + along : box.xMax - along;
            if (!inClamp(x)) {
                if (!entered) continue;
                in = std::max(0.0, painted - leg_length::kIntoClamp * unit);
                break;
            }
            entered = true;
            if (drawn.paints(at(x))) painted = along;
        }
    }
    const engine::TextureRegion& r = d.uncutRegion;
    const int columns = int(std::lround(r.w * std::min(in / w, 1.0)));
    // Cut as it was: what other rules drew on the drawing since (an opening showing the
    // section sliding in it) stays.
    const int cutNow = fromStart ? columns : -columns;
    if ((d.cut || columns <= 0) && cutNow == d.cutColumns) return;
    // Leaving a cut that another rule has drawn on since, for a while (the legs let down to be
    // measured): back at that cut, the drawing it left is drawn again.
    if (d.cut && image->texture() != d.cutDrawing) {
        d.drawnOn = image->texture();
        d.drawnOnColumns = d.cutColumns;
    }
    d.cutColumns = cutNow;
    if (columns <= 0) {
        if (d.cut) image->setPicture(d.uncut, r);
        d.cut = false;
        return;
    }
    if (d.drawnOn && d.drawnOnColumns == cutNow) {
        image->setPicture(d.drawnOn, r);
        d.cutDrawing = d.drawnOn;
        d.cut = true;
        return;
    }
    // A copy of its drawing with the columns inside the clamp left clear: the box, its pose and
    // the openings other rules cut in the drawing stay as they are.
    const std::string key = "leg out of its clamp " + std::to_string(d.uncut->serial()) + " " +
                            std::to_string(columns) +
                            (fromStart ? " from the start" : " from the end");
    const engine::TexturePtr from = d.uncut;
    const engine::TexturePtr cut = assets.kept(key, [&] {
        engine::TexturePtr copy = engine::copyOf(*from);
        SDL_Surface* s = copy->surface();
        SDL_LockSurface(s);
        const int x0 = int(r.x) + (fromStart ? 0 : int(r.w) - columns);
        for (int y = int(r.y); y < int(r.y + r.h) && y < s->h; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = std::max(0, x0); x < std::min(s->w, x0 + columns); ++x)
                std::fill_n(row + 4 * x, 4, 0);
        }
        SDL_UnlockSurface(s);
        return copy;
    });
    if (!cut) return;
    image->setPicture(cut, r);
    d.cutDrawing = cut;
    d.cut = true;
}

void StandInLegLength::foldBack(Drawn& d, double down) {
    auto image = d.image.lock();
    const LegFold* fold = nearFold();
    const engine::Bounds box = image->localBounds();
    const double w = box.width(), h = box.height();
    if (!fold || !(w > 0 && h > 0)) return;
    // Folded, the drawing is turned half round about the pivot, lying back the other way along
    // the gun; let down, it stands as the box does. It turns the other way round from the box,
    // so that it swings down from beneath the fore-end rather than up over the barrel.
    const double way = fold->end_degree < fold->start_degree ? 1 : -1;
    const double turn = way * 180 * (down - 1);
    if (turn == 0) {
        if (d.posed && leg_length::samePose(image->pose(), d.posed)) image->setPose(std::nullopt);
        d.posed.reset();
        return;
    }
    const double px = image->anchorX * w, py = image->anchorY * h;
    const engine::Transform pose =
        engine::Transform::scale(1 / w, 1 / h) * engine::Transform::translate(px, py) *
        engine::Transform::rotate(turn) * engine::Transform::translate(-px, -py) *
        engine::Transform::scale(w, h);
    image->setPose(pose);
    d.posed = pose;
}

void StandInLegLength::foldBackAll(const engine::Group& root, engine::Assets& assets,
                                   const engine::Group* shadows) {
    std::vector<Drawn*> legs;
    const Drawn* near = nullptr;
    for (Drawn& d : drawn_)
        if (d.beside && d.look.foldsBack && drawn_parts::under(*d.image.lock(), root)) {
            legs.push_back(&d);
            if (d.suffix == "_foot") near = &d;
        }
    if (!near) return;
    auto pivotLeg = near->image.lock();
    // Where the legs lie folded back, on the content area: from the pivot back as far as the
    // longest section reaches, their top as far above the pivot as the box's foot lies below it.
    const engine::Transform toContent = pivotLeg->contentTransform();
    const engine::Point pivot = toContent.apply(engine::Point{0, 0});
    const double unit = std::hypot(toContent.a, toContent.b);
    const engine::Bounds box = pivotLeg->localBounds();
    double reach = 0;
    for (const Drawn* d : legs) {
        auto leg = d->image.lock();
        reach = std::max(reach, std::max(-leg->localBounds().xMin, leg->localBounds().xMax));
    }
    const double top = pivot.y - box.yMax * unit, depth = box.height() * unit;
    const double x0 =
        std::min(pivot.x, pivot.x + reach * unit * (pivotLeg->anchorX >= 0.5 ? 1 : -1));
    const double x1 =
        std::max(pivot.x, pivot.x + reach * unit * (pivotLeg->anchorX >= 0.5 ? 1 : -1));
    const double most = depth * leg_length::kMostDrop;
    const std::vector<PaintedPart> over =
        drawnAround(root, shadows, {x0, top - most, x1, top + most});
    const auto paints = [&](engine::Point p) { return leg_length::anyPaints(over, p); };
    // Hinged as low as brings the folded legs' top beneath the underside of what is drawn over
    // their top all along them.
    double drop = 0;
    // Read two units apart along them and a unit down: what a settle can afford for a fitted
    // bipod, and finer than the legs' drawing shows.
    for (double x = x0; x <= x1; x += 2)
        for (double y = top; y <= top + most && paints({x, y}); y += 1)
            drop = std::max(drop, y + 1 - top);
    // The body drawn as the mount alone, a block over the pivot down to the hinge, its knuckle
    // round it, and from the underside of what it clamps to: up to it where its box stands clear
    // below it, down to it where the box's top lies inside that part's drawing (a clamp on the
    // rail under a fore-end the layout boxes it within), so that the whole block is seen there,
    // the hinge at least a block's height below its top.
    auto body = body_.lock();
    const bool withBody = body && drawn_parts::under(*body, root);
    const double toBody = 1 / std::max(unit, 1e-9);
    // How far up (less than 0: down) the block's top is drawn from its box's top.
    double rise = 0;
    if (withBody) {
        const engine::Bounds b = body->localBounds();
        const engine::Point at = body->contentToLocal(pivot);
        const double bodyTop = body->localToContent({at.x, b.yMin}).y;
        if (!paints({pivot.x, bodyTop + 0.5})) {
            for (double y = bodyTop - 0.5; y >= bodyTop - most; y -= 0.5)
                if (paints({pivot.x, y})) {
                    rise = (bodyTop - y) * toBody;
                    break;
                }
        } else {
            double y = bodyTop + 0.5;
            while (y < top + most && paints({pivot.x, y + 0.5})) y += 0.5;
            rise = -std::max(0.0, y - bodyTop - leg_length::kIntoClamp) * toBody;
        }
        drop = std::max(drop, bodyTop - rise * unit + depth * leg_length::kLeastBlock - pivot.y);
    }
    if (drop > 0)
        for (Drawn* d : legs) {
            auto leg = d->image.lock();
            const engine::Group* holder = leg->parent() ? leg->parent()->parent() : nullptr;
            const engine::Transform back =
                holder ? holder->contentTransform().inverse() : engine::Transform{};
            const engine::Point a = back.apply(pivot),
                                b = back.apply(engine::Point{pivot.x, pivot.y + drop});
            leg->setHeldShift(engine::Point{b.x - a.x, b.y - a.y});
            d->shifted = true;
        }
    if (!withBody) return;
    const engine::Bounds b = body->localBounds();
    const engine::Point hinge = body->contentToLocal({pivot.x, pivot.y + drop});
    const engine::Point at = body->contentToLocal(pivot);
    const double bodyUnit = depth * toBody;
    const double w = bodyUnit * leg_length::kBodyWidth;
    const double h =
        std::max(b.height(), hinge.y + bodyUnit * leg_length::kKnuckle - b.yMin) + rise;
    drawBodyAsMount(*body, assets, {at.x - w / 2, b.yMin - rise}, w, h);
}

void StandInLegLength::mountOverOwnLegs(const engine::Group& root, engine::Assets& assets,
                                        const engine::Group* shadows) {
    auto body = body_.lock();
    if (bodyDrawn_ || !body || bodyLook_.shape != "bipod" || !body->isShown() ||
        !drawn_parts::under(*body, root))
        return;
    const auto near = std::find_if(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        auto leg = d.image.lock();
        return d.suffix == "_foot" && d.beside && !d.look.foldsBack && leg && leg->isShown() &&
               drawn_parts::under(*leg, root);
    });
    if (near == drawn_.end()) return;
    auto leg = near->image.lock();
    const engine::Transform toContent = leg->contentTransform();
    const double unit = std::hypot(toContent.a, toContent.b);
    if (!(unit > 0)) return;
    const double depth = leg->localBounds().height() * unit;
    // What the legs turn about: the hinge in the yoke where they are hinged there, else their
    // pivot.
    const engine::Point turn = hinged_ ? hinge_ : leg->parent()->localToContent({leg->x, leg->y});
    const double w = depth * leg_length::kBodyWidth, most = depth * leg_length::kMostDrop;
    const double bodyTop = body->contentBounds().yMin;
    const std::vector<PaintedPart> over =
        drawnAround(root, shadows, {turn.x - w / 2, bodyTop - most, turn.x + w / 2, turn.y + most});
    const auto paints = [&](engine::Point p) { return leg_length::anyPaints(over, p); };
    // The underside of what it clamps to, read down each column across the block's width: up
    // to it where the box stands clear below it, down to it where the box's top lies inside its
    // drawing. The block's top meets the highest of them, so that no column of it stands clear.
    std::optional<double> top;
    for (double x = turn.x - w / 2 + 0.5; x < turn.x + w / 2; x += 1) {
        std::optional<double> under;
        if (paints({x, bodyTop + 0.5})) {
            double y = bodyTop + 0.5;
            while (y < turn.y + most && paints({x, y + 0.5})) y += 0.5;
            under = y - leg_length::kIntoClamp;
        } else {
            for (double y = bodyTop - 0.5; y >= bodyTop - most && !under; y -= 0.5)
                if (paints({x, y})) under = y;
        }
        if (under && (!top || *under < *top)) top = under;
    }
    const double from = top.value_or(bodyTop);
    // Down round what the legs turn about, at least a leg box's depth below its top, so that it
    // is seen below what it clamps to.
    const double to =
        std::max(turn.y, from + depth * leg_length::kLeastBlock) + depth * leg_length::kKnuckle;
    const engine::Transform bodyToContent = body->contentTransform();
    const double bodyUnit = std::hypot(bodyToContent.a, bodyToContent.b);
    const engine::Point at = body->contentToLocal({turn.x - w / 2, from});
    drawBodyAsMount(*body, assets, at, w / bodyUnit, (to - from) / bodyUnit);
}

void StandInLegLength::mountWhenDown(const engine::Group& root, engine::Assets& assets) {
    auto body = body_.lock();
    if (bodyDrawn_ || !body || bodyLook_.shape != "bipod" || !body->isShown() ||
        !drawn_parts::under(*body, root) ||
        std::none_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
            auto leg = d.image.lock();
            return d.suffix == "_foot" && !d.beside && leg && leg->isShown() &&
                   drawn_parts::under(*leg, root);
        }))
        return;
    // The part it is stacked beneath may draw it over its own side.
    drawnOn_.reset();
    leg_length::forEachShownImage(root, nullptr, [&](const engine::DisplayObject& o) {
        const auto& over = static_cast<const engine::Image&>(o).overlay();
        if (over && over->drawnFor.lock() == body)
            drawnOn_ = std::static_pointer_cast<engine::Image>(
                const_cast<engine::DisplayObject&>(o).shared_from_this());
    });
    const engine::Bounds b = body->localBounds();
    DrawingKey key("bipod mount in its box");
    key << bodyLook_.shade << b.width() << b.height();
    const StandInLook& look = bodyLook_;
    downMount_ =
        assets.drawnKept(key.text(), b.width(), b.height(), [&](double dw, double dh, double ppu) {
            return drawShape("bipod_mount", look.shade, look.detail, dw, dh, ppu);
        });
}

void StandInLegLength::showMount(bool mount) {
    auto body = body_.lock();
    if (!body || !downMount_ || mount == mountShown_) return;
    const engine::TexturePtr from = mount ? bodyOwn_ : downMount_,
                             to = mount ? downMount_ : bodyOwn_;
    if (body->texture() != from) return;
    const engine::TextureRegion whole{0, 0, double(to->pixelWidth()), double(to->pixelHeight())};
    body->setPicture(to, whole);
    // Its shadow is the silhouette of what it draws, and a part drawing it over its side draws
    // it as it is.
    if (auto shadow = bodyShadow_.lock(); shadow && shadow->texture() == from)
        shadow->setPicture(to, whole);
    if (auto on = drawnOn_.lock(); on && on->overlay() && on->overlay()->texture == from) {
        engine::Image::Underlay over = *on->overlay();
        over.texture = to;
        over.region = whole;
        on->setOverlay(over);
    }
    mountShown_ = mount;
}

std::vector<PaintedPart> StandInLegLength::drawnAround(const engine::Group& root,
                                                       const engine::Group* shadows,
                                                       const engine::Bounds& span,
                                                       bool seenOnly) const {
    std::vector<const engine::DisplayObject*> own;
    for (const Drawn& d : drawn_) own.push_back(d.image.lock().get());
    own.push_back(body_.lock().get());
    std::vector<PaintedPart> over;
    leg_length::forEachShownImage(root, shadows, [&](const engine::DisplayObject& o) {
        if (std::find(own.begin(), own.end(), &o) != own.end()) return;
        if (seenOnly && o.alpha < leg_length::kSeenAlpha) return;
        PaintedPart painted(o);
        const engine::Bounds within = painted.paintsWithin();
        if (within.xMax < span.xMin || within.xMin > span.xMax || within.yMax < span.yMin ||
            within.yMin > span.yMax)
            return;
        over.push_back(std::move(painted));
    });
    return over;
}

void StandInLegLength::drawBodyAsMount(engine::Image& body, engine::Assets& assets,
                                       engine::Point at, double w, double h) {
    const engine::Bounds b = body.localBounds();
    if (!(b.width() > 0 && b.height() > 0 && w > 0 && h > 0)) return;
    DrawingKey key("bipod body over folding-back legs");
    key << bodyLook_.shade << w << h;
    const StandInLook& look = bodyLook_;
    const engine::TexturePtr mount =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            return drawShape("bipod_mount", look.shade, look.detail, dw, dh, ppu);
        });
    if (!mount) return;
    body.setPicture(mount, {0, 0, double(mount->pixelWidth()), double(mount->pixelHeight())});
    body.setPose(
        engine::Transform::translate((at.x - b.xMin) / b.width(), (at.y - b.yMin) / b.height()) *
        engine::Transform::scale(w / b.width(), h / b.height()));
    bodyDrawn_ = true;
}

void StandInLegLength::hingeAtMount(const engine::Group* root) {
    const Drawn* near = nullptr;
    for (const Drawn& d : drawn_)
        if (d.suffix == "_foot" && !d.look.foldsBack && !d.image.expired()) near = &d;
    const LegFold* fold = nearFold();
    auto body = body_.lock();
    if (!near || !fold || !body || fold->end_degree == fold->start_degree) return;
    auto leg = near->image.lock();
    const engine::DisplayObject* parent = leg->parent();
    if (!parent) return;
    if (root &&
        !(body->isShown() && drawn_parts::under(*body, *root) && drawn_parts::under(*leg, *root)))
        return;
    // Where the leg's box lies on the content area turned to `degree` about its pivot.
    const engine::Transform toParent = parent->contentTransform();
    const auto at = [&](double degree) {
        return toParent * engine::Transform::translate(leg->x, leg->y) *
               engine::Transform::rotate(degree) *
               engine::Transform::scale(leg->xScale, leg->yScale);
    };
    const engine::Bounds box = leg->localBounds();
    // The end of the box on the far side of the pivot from the foot, which let down stands at
    // the yoke: the hinge is where it stands then.
    const engine::Point end{leg->anchorX >= 0.5 ? box.xMax : box.xMin, (box.yMin + box.yMax) / 2};
    const engine::Point hinge = at(fold->end_degree).apply(end);
    if (root) {
        // Only legs whose box, folded, the layout stands wholly below the body's are hinged so.
        const engine::Bounds folded = at(fold->start_degree).apply(box);
        const double bodyFoot = body->contentBounds().yMax;
        if (folded.yMin <= bodyFoot) return;
        const engine::Point from = at(fold->start_degree).apply(end);
        const engine::Point top = at(fold->start_degree).apply(engine::Point{end.x, box.yMin});
        // Turned about the hinge, the folded box's top at the hinge laps into the body's foot.
        hingeRise_ =
            std::max(0.0, top.y + (hinge.y - from.y) - (bodyFoot - leg_length::kIntoClamp));
        hinged_ = true;
        hinge_ = hinge;
    }
    if (!hinged_) return;
    const double down = legsDown().value_or(0);
    const engine::Point now = at(leg->rotation).apply(end);
    const engine::Point shift{hinge.x - now.x, hinge.y - now.y - hingeRise_ * (1 - down)};
    std::vector<std::shared_ptr<engine::Image>> moved;
    for (const Drawn& d : drawn_)
        if (!d.look.foldsBack && !d.image.expired()) moved.push_back(d.image.lock());
    if (auto spring = spring_.lock()) moved.push_back(spring);
    for (const auto& image : moved) {
        const engine::Group* holder = image->parent() ? image->parent()->parent() : nullptr;
        const engine::Transform back =
            holder ? holder->contentTransform().inverse() : engine::Transform{};
        const engine::Point a = back.apply(now),
                            b = back.apply(engine::Point{now.x + shift.x, now.y + shift.y});
        image->setHeldShift(engine::Point{b.x - a.x, b.y - a.y});
    }
    for (Drawn& d : drawn_)
        if (!d.look.foldsBack && !d.image.expired()) d.shifted = true;
}

void StandInLegLength::layUp(const engine::Group& root, const engine::Group* shadows) {
    raised_ = false;
    // Held to the gun by the body alone, they rise only where it is drawn as the mount they hang
    // from, down from the underside round their hinge: a clamp drawn as its look draws it would
    // be hidden behind them.
    auto body = body_.lock();
    if (!bodyDrawn_ || !body || !body->isShown() || !drawn_parts::under(*body, root) ||
        legsDown().value_or(1) > 0)
        return;
    std::vector<PaintedPart> legs;
    double depth = 0;
    for (const Drawn& d : drawn_)
        if (auto leg = d.image.lock(); leg && leg->isShown() && drawn_parts::under(*leg, root)) {
            legs.emplace_back(*leg, false);
            const engine::Transform toContent = leg->contentTransform();
            depth =
                std::max(depth, leg->localBounds().height() * std::hypot(toContent.c, toContent.d));
        }
    if (legs.empty() || !(depth > 0)) return;
    engine::Bounds span = legs.front().paintsWithin();
    for (const PaintedPart& leg : legs) {
        const engine::Bounds b = leg.paintsWithin();
        span = {std::min(span.xMin, b.xMin), std::min(span.yMin, b.yMin),
                std::max(span.xMax, b.xMax), std::max(span.yMax, b.yMax)};
    }
    const double most = depth * leg_length::kMostRaise;
    // What is seen above them: a touch area, all but clear, is there to take a finger only.
    const std::vector<PaintedPart> over =
        drawnAround(root, shadows, {span.xMin, span.yMin - most, span.xMax, span.yMax}, true);
    // Down every other column the legs cover (finer than their drawing shows), from their top
    // up to the gun's drawn underside: the least such gap along their length is how far they
    // rise, so that they meet it where it hangs lowest and cover nothing of the gun's.
    std::vector<double> gaps;
    for (double x = std::floor(span.xMin) + 0.5; x < span.xMax; x += 2) {
        std::optional<double> top;
        for (double y = std::floor(span.yMin) + 0.5; y < span.yMax && !top; y += 1)
            if (leg_length::anyPaints(legs, {x, y})) top = y;
        if (!top) continue;
        for (double y = *top - 0.5; y >= *top - most; y -= 0.5)
            if (leg_length::anyPaints(over, {x, y})) {
                gaps.push_back(*top - 0.5 - y);
                break;
            }
    }
    // They rise no further than leaves their top within the mount's drawing where they cross
    // it, and only where that brings them within half their depth of the underside.
    const auto lowest = std::min_element(gaps.begin(), gaps.end());
    if (lowest == gaps.end() || !(*lowest > 0)) return;
    const std::optional<double> least = *lowest;
    const PaintedPart held(*body, false);
    const engine::Bounds bodyBox = held.paintsWithin();
    double holds = 0;
    for (double x = std::floor(std::max(span.xMin, bodyBox.xMin)) + 0.5;
         x < std::min(span.xMax, bodyBox.xMax); x += 1) {
        std::optional<double> top;
        for (double y = std::floor(span.yMin) + 0.5; y < span.yMax && !top; y += 1)
            if (leg_length::anyPaints(legs, {x, y})) top = y;
        if (!top) continue;
        for (double y = std::floor(bodyBox.yMin) + 0.5; y <= *top; y += 0.5)
            if (held.paints({x, y})) {
                holds = std::max(holds, *top - y);
                break;
            }
    }
    if (*least - holds > depth / 2) return;
    const double up = std::min(*least, holds);
    // Raised only where that lays them against it along most of their length: an underside
    // that steps up past a short rail or a fore-end's end leaves them as they hang.
    const auto against = std::count_if(gaps.begin(), gaps.end(), [&](double gap) {
        return gap - up <= depth * leg_length::kAgainstShare;
    });
    if (double(against) < leg_length::kMostAgainst * double(gaps.size())) return;
    raised_ = true;
    // Kept in the units of what holds each leg, so that it stays right wherever the gun is
    // placed after.
    for (Drawn& d : drawn_)
        if (auto leg = d.image.lock()) {
            d.unraised = leg->heldShift().value_or(engine::Point{0, 0});
            const engine::Group* holder = leg->parent() ? leg->parent()->parent() : nullptr;
            const engine::Transform back =
                holder ? holder->contentTransform().inverse() : engine::Transform{};
            const engine::Point a = back.apply(engine::Point{0, 0}),
                                b = back.apply(engine::Point{0, -up});
            d.raise = {b.x - a.x, b.y - a.y};
        }
}

void StandInLegLength::raiseFolded() {
    const double share = 1 - legsDown().value_or(0);
    for (Drawn& d : drawn_) {
        auto leg = d.image.lock();
        if (!leg) continue;
        // Legs hinged at the mount are shifted afresh at every step; the others keep the shift
        // their settle gave them.
        const engine::Point base = hinged_ && !d.look.foldsBack
                                       ? leg->heldShift().value_or(engine::Point{0, 0})
                                       : d.unraised;
        leg->setHeldShift(engine::Point{base.x + d.raise.x * share, base.y + d.raise.y * share});
        d.shifted = true;
    }
}

bool StandInLegLength::draws(const engine::DisplayObject& part) const {
    if (bodyDrawn_ && body_.lock().get() == &part) return true;
    if (hinged_ && spring_.lock().get() == &part) return true;
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        return (d.posed || d.shifted || d.cut) && d.image.lock().get() == &part;
    });
}

}  // namespace host
