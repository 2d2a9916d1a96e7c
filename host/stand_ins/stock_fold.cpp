#include "host/stand_ins/stock_fold.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace stock_fold {

constexpr std::string_view kStock = "stock";
constexpr std::string_view kTurnedBlock = "stock_hinge_block_turned";
// Parts the user takes off the gun are nothing the stock lies along, nor is a pistol grip: it
// hangs below the receiver, however far its drawing reaches up into it.
constexpr std::string_view kLeavesTheGun = "magazine";
constexpr std::string_view kGrip = "grip";
constexpr double kLongestReach = 60;  // how far ahead of the hinge the receiver is looked for
constexpr double kStep = 0.5;         // how finely the drawings are followed
constexpr double kNear = 1e-9;
// A hinge stands at the rear of the receiver it folds along: the receiver may run on behind it no
// further than an end cap does, and where it runs on further (a box hinged at its front, its
// folded frames laid past the muzzle) the stock is left as its frames draw it.
constexpr double kBehindFrom = 45, kBehindTo = 120;
// A stock folded behind the receiver is drawn from just inside the receiver's front on, so that
// no seam shows between them.
constexpr double kIntoTheReceiver = 2;
// How far ahead of the hinge a receiver's rear corner is rounded off.
constexpr double kRearCorner = 4;

bool isStockOrLayer(const std::string& name) {
    return name == kStock || name.starts_with(std::string(kStock) + "_layer");
}

bool samePose(const std::optional<engine::Transform>& a,
              const std::optional<engine::Transform>& b) {
    if (!a || !b) return !a && !b;
    return a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx &&
           a->ty == b->ty;
}

bool sameRegion(const engine::TextureRegion& a, const engine::TextureRegion& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The drawing from `from` (a share of the box, from its front) to its rear end only, and the
// pose that lays that piece where `pose` lays it in the whole drawing.
struct Piece {
    engine::TextureRegion region;
    engine::Transform pose;
};
Piece rearFrom(const engine::TextureRegion& r, const engine::Transform& pose, double from) {
    return {{r.x + from * r.w, r.y, (1 - from) * r.w, r.h},
            pose * engine::Transform::translate(from, 0) * engine::Transform::scale(1 - from, 1)};
}

// A drawing shown folded over its hinge: turned end for end about an upright line of its box,
// the last frame of a side-folding stock's sheet. The hinge's share of the box, from its front.
std::optional<double> foldedHinge(const std::optional<engine::Transform>& pose) {
    if (!pose || pose->a > -1 + 1e-6 || std::abs(pose->b) > kNear || std::abs(pose->c) > kNear ||
        std::abs(pose->d - 1) > kNear || std::abs(pose->ty) > kNear)
        return std::nullopt;
    return pose->tx / 2;
}

// The longest stretch `paints` holds along `from`..`to`, `step` apart: its first and last.
struct Run {
    double first, last;
    double middle() const { return (first + last) / 2; }
};
template <class Paints>
std::optional<Run> longestRun(double from, double to, double step, Paints paints) {
    std::optional<Run> best;
    double bestLength = 0, start = 0;
    bool in = false;
    for (double v = from; v <= to + step; v += step) {
        const bool p = v <= to && paints(v);
        if (p && !in) start = v;
        if (!p && in && v - start > bestLength) {
            bestLength = v - start;
            best = Run{start, v - step};
        }
        in = p;
    }
    return best;
}

// The hinge block `block` (in `image`'s box units, from its box's corner) drawn beneath the
// folded `image` where it stands open: the pose turns its drawing end for end about the hinge,
// so the block is drawn turned, in the box the pose lays onto where it stands.
std::optional<engine::Image::Underlay> blockStandingOpen(
    const std::shared_ptr<engine::Image>& image, const engine::Bounds& block, const Shade& shade,
    const ShapeDetail& detail, engine::Assets& assets) {
    const engine::Bounds box = image->localBounds();
    const engine::Bounds open{box.xMin + block.xMin, box.yMin + block.yMin, box.xMin + block.xMax,
                              box.yMin + block.yMax};
    const engine::Transform back = image->posing().inverse();
    const engine::Point a = back.apply(engine::Point{open.xMin, open.yMin});
    const engine::Point b = back.apply(engine::Point{open.xMax, open.yMax});
    const engine::Bounds local{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                               std::max(a.y, b.y)};
    const double w = open.width(), h = open.height();
    if (w <= 0 || h <= 0) return std::nullopt;
    DrawingKey key("stock_hinge_block");
    key << shade << w << h;
    auto texture =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
            return drawShape(std::string(kTurnedBlock), shade, detail, dw, dh, pixelsPerUnit);
        });
    if (!texture) return std::nullopt;
    return engine::Image::Underlay{texture, local, image};
}

}  // namespace stock_fold

void StandInStockFold::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture()) return;
    const engine::Bounds box = image->localBounds();
    drawn_.push_back({image, look.foldsAway,
                      stockHingeBlock(look.shape, box.width(), box.height(), look.detail),
                      look.shade, look.detail});
}

bool StandInStockFold::showsPieceOf(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        return d.laidRegion && d.image.lock().get() == &part;
    });
}

void StandInStockFold::takeAway() {
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        // A sheet that showed another frame since has laid its own picture and pose.
        if (image && d.laidPose && stock_fold::samePose(image->pose(), d.laidPose)) {
            if (d.ownRegion && stock_fold::sameRegion(image->region(), *d.laidRegion))
                image->setPicture(image->texture(), *d.ownRegion);
            image->setPose(d.ownPose);
        }
        if (image && d.blockStood) image->setHanging(std::nullopt);
        d.blockStood = false;
        d.ownPose = d.laidPose = std::nullopt;
        d.ownRegion = d.laidRegion = std::nullopt;
    }
    // The stacking is given back only as the rule left it: a restack since has stacked the gun
    // anew, the stock where its order puts it.
    auto holder = std::static_pointer_cast<engine::Group>(holder_.lock());
    if (holder && holder->numChildren() == after_.size() &&
        std::equal(after_.begin(), after_.end(), holder->children().begin(),
                   [](const engine::DisplayObject* a, const engine::ObjectPtr& b) {
                       return a == b.get();
                   })) {
        for (size_t i = 0; i < before_.size(); ++i)
            if (auto o = before_[i].lock()) holder->insert(i, o);
    }
    holder_.reset();
    before_.clear();
    after_.clear();
}

void StandInStockFold::settle(const Parts& parts, const engine::Group& root,
                              engine::Assets& assets) {
    takeAway();
    const auto drawnOf = [&](const engine::DisplayObject* o) {
        return drawn_parts::entryOf(drawn_, o);
    };
    Drawn* stock =
        drawn_parts::restingEntryOf(drawn_, parts.get(std::string(stock_fold::kStock)), root);
    if (!stock) return;
    auto image = stock->image.lock();
    const std::optional<engine::Transform> folded = image->pose();
    const auto hinge = stock_fold::foldedHinge(folded);
    const engine::Bounds box = image->localBounds();
    const double w = box.width(), h = box.height();
    if (!hinge || w <= 0 || h <= 0) return;
    // The stock and its layers drawn folded with it, in one box: the pieces laid together.
    const auto eachFoldedPiece = [&](const auto& lay) {
        for (const std::string& name : parts.names()) {
            if (!stock_fold::isStockOrLayer(name)) continue;
            Drawn* d = drawnOf(parts.get(name));
            if (!d) continue;
            auto part = d->image.lock();
            if (stock_fold::samePose(part->pose(), folded) && part->localBounds().width() == w &&
                part->localBounds().height() == h)
                lay(d, part.get());
        }
    };
    StandingPlaces places;
    const engine::Transform toContent = places.contentTransform(*image);
    // Laid along a gun drawn upright and unturned, as every gun is drawn side-on.
    if (std::abs(toContent.b) > stock_fold::kNear || std::abs(toContent.c) > stock_fold::kNear ||
        toContent.a <= 0 || toContent.d <= 0)
        return;
    const auto share = assets.paintedShare(*image->texture(), image->region());
    if (!share) return;
    // Reaches are the gun's own units, however the gun is placed on the content area.
    const double unit = std::sqrt(toContent.a * toContent.d), step = stock_fold::kStep * unit;

    // The hinge's knuckle: the middle of what the drawing paints down the hinge's line.
    const PaintedPart own(*image, toContent, false);
    const double hingeX = toContent.apply(engine::Point{box.xMin + *hinge * w, 0}).x;
    const engine::Bounds ownBox = toContent.apply(box);
    const auto down =
        stock_fold::longestRun(ownBox.yMin, ownBox.yMax, stock_fold::kStep, [&](double y) {
            return own.paints({hingeX - step, y});
        });
    if (!down) return;
    const double knuckle = down->middle();

    // The part it hinges on: the first drawn part ahead of the knuckle, the controls the user
    // works and what leaves the gun aside.
    // Each with the box it paints within, worked out once: the points read are many.
    struct BodyPart {
        const engine::DisplayObject* object;
        PaintedPart painted;
        engine::Bounds within;
    };
    std::vector<BodyPart> body;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || name.starts_with(stock_fold::kStock) || drawn_parts::isPartItself(name) ||
            name == stock_fold::kLeavesTheGun || name.starts_with(stock_fold::kGrip) ||
            !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) ||
            (o->onTouch && !o->isBackdrop))
            continue;
        PaintedPart painted(*o, places.contentTransform(*o));
        const engine::Bounds within = painted.paintsWithin();
        body.push_back({o, std::move(painted), within});
    }
    const auto paintsAt = [&](engine::Point p) {
        for (const auto& [o, painted, within] : body) {
            if (p.x >= within.xMin && p.x <= within.xMax && p.y >= within.yMin &&
                p.y <= within.yMax && painted.paints(p))
                return &painted;
        }
        return static_cast<const PaintedPart*>(nullptr);
    };
    // Looked for at the knuckle's height; where nothing stands ahead there (a stock deeper than
    // its receiver, hinged high on its front), at the nearest height the hinge's line holds;
    // where nothing stands ahead of that line at all (a stock whose drawing stands low behind
    // the part it hinges on, its wrist down under the guard), at the nearest height the drawing
    // paints.
    const PaintedPart* receiver = nullptr;
    double at = hingeX, along = knuckle;
    // The receiver's height at `x` through `y`: as far up and down as it paints unbroken.
    const auto heightAt = [&](double x, double y) {
        double up = y, foot = y;
        while (receiver->paints({x, up - step})) up -= step;
        while (receiver->paints({x, foot + step})) foot += step;
        return std::pair{up, foot};
    };
    const auto lookAhead = [&](double from, double to) {
        std::vector<double> heights{knuckle};
        for (double d = step; knuckle - d >= from || knuckle + d <= to; d += step) {
            if (knuckle - d >= from) heights.push_back(knuckle - d);
            if (knuckle + d <= to) heights.push_back(knuckle + d);
        }
        for (const double y : heights)
            for (double t = 0; t <= stock_fold::kLongestReach && !receiver; t += stock_fold::kStep)
                if ((receiver = paintsAt({hingeX - t * unit, y}))) {
                    at = hingeX - t * unit;
                    along = y;
                }
    };
    lookAhead(down->first, down->last);
    if (!receiver) {
        const double y0 = toContent.apply(engine::Point{0, box.yMin + share->v0 * h}).y;
        const double y1 = toContent.apply(engine::Point{0, box.yMin + share->v1 * h}).y;
        lookAhead(std::min(y0, y1), std::max(y0, y1));
    }
    if (!receiver) return;
    // Where that receiver, found further ahead than its rear corner's rounding, reaches back to
    // the hinge's line at another height of its own (deeper ahead, over its magazine well, than
    // at its rear), its height is taken there, where the stock meets it.
    if (const double x = hingeX - step; at < hingeX - stock_fold::kRearCorner * unit) {
        const auto [up, foot] = heightAt(at, along);
        std::optional<double> nearest;
        for (double y = up; y <= foot; y += step)
            if (receiver->paints({x, y}) &&
                (!nearest || std::abs(y - along) < std::abs(*nearest - along)))
                nearest = y;
        if (nearest) {
            at = x;
            along = *nearest;
        }
    }
    for (double t = stock_fold::kBehindFrom; t <= stock_fold::kBehindTo; t += 1)
        if (receiver->paints({hingeX + t * unit, along})) return;
    // Its height there: as far up and down from where it was found as it paints unbroken.
    const std::pair<double, double> height = heightAt(at, along);
    double top = height.first, bottom = height.second;
    // Off the magazine: where the magazine is seen below a receiver shallower ahead than at the
    // hinge, the stock's foot stays above it, as a stock folded beside the receiver lies above
    // the magazine.
    const engine::DisplayObject* magazine = parts.get(std::string(stock_fold::kLeavesTheGun));
    if (magazine && drawn_parts::under(*magazine, root) && drawn_parts::drawnAtRest(*magazine)) {
        const PaintedPart mag(*magazine, places.contentTransform(*magazine), false);
        const engine::Bounds within = mag.paintsWithin();
        const engine::Point a = folded->apply(engine::Point{share->u0, share->v0});
        const engine::Point b = folded->apply(engine::Point{share->u1, share->v1});
        const double from = std::max(
            within.xMin, toContent.apply(engine::Point{box.xMin + std::min(a.x, b.x) * w, 0}).x);
        const double to = std::min(
            within.xMax, toContent.apply(engine::Point{box.xMin + std::max(a.x, b.x) * w, 0}).x);
        // The body parts drawn over the magazine, found once rather than at every point read.
        std::vector<const PaintedPart*> over;
        for (const auto& b : body)
            if (engine::drawnOver(*b.object, *magazine)) over.push_back(&b.painted);
        const auto seen = [&](engine::Point p) {
            if (!mag.paints(p)) return false;
            return std::none_of(over.begin(), over.end(),
                                [&](const PaintedPart* b) { return b->paints(p); });
        };
        bool met = false;
        for (double y = std::max(top, within.yMin); !met && y < bottom; y += step)
            for (double x = from; !met && x <= to; x += unit)
                if ((met = seen({x, y}))) bottom = y;
    }
    if (bottom - top <= step) return;

    // The drawing brought into the receiver's height: moved no further than it must, pressed
    // into it where it is taller (`v0`..`v1`: the share of the box it paints down, as `pose`
    // lays it).
    const auto intoTheHeight = [&](double v0, double v1, const engine::Transform& pose) {
        const double y0 = toContent.apply(engine::Point{0, box.yMin + v0 * h}).y;
        const double y1 = toContent.apply(engine::Point{0, box.yMin + v1 * h}).y;
        if (y0 >= top && y1 <= bottom) return pose;
        const double scale = std::min(1.0, (bottom - top) / std::max(y1 - y0, stock_fold::kNear));
        const double newTop = scale < 1 ? top : std::clamp(y0, top, bottom - (y1 - y0));
        const double v = (newTop - ownBox.yMin) / (toContent.d * h);
        return engine::Transform::translate(0, v) * engine::Transform::scale(1, scale) *
               engine::Transform::translate(0, -v0) * pose;
    };

    // The hinge block stays on the receiver's rear as the frame folds about it: drawn where it
    // stands open, beneath the folded drawing, so what stands on it stands on it still.
    const auto standBlock = [&] {
        if (!stock->hingeBlock || image->hanging()) return;
        auto block = stock_fold::blockStandingOpen(image, *stock->hingeBlock, stock->shade,
                                                   stock->detail, assets);
        if (!block) return;
        image->setHanging(std::move(block));
        stock->blockStood = true;
    };

    // Folded to the far side, it lies behind the receiver, folded level about its hinge: what
    // the user sees of it is what reaches past the receiver's front (a skeleton stock's butt
    // standing past it over the hand guard). It is drawn from there on alone, so nothing of it
    // shows where the receiver stands over it, and within the receiver's height, as the butt
    // lies along the receiver's far side: a butt left as tall as it stands open would hang
    // below the gun ahead of the magazine like a post.
    if (stock->foldsAway) {
        const double front = receiver->paintsWithin().xMin + stock_fold::kIntoTheReceiver * unit;
        const double frontShare = ((front - toContent.tx) / toContent.a - box.xMin) / w;
        // The share of the open drawing, from its front, that lies past the receiver folded.
        const double from = std::clamp(folded->tx - frontShare, 0.0, 1.0);
        if (from <= share->u0 || from >= share->u1) return;
        const stock_fold::Piece rear = stock_fold::rearFrom(image->region(), *folded, from);
        const auto piece = assets.paintedShare(*image->texture(), rear.region);
        if (!piece) return;
        const engine::Transform laid = intoTheHeight(piece->v0, piece->v1, rear.pose);
        eachFoldedPiece([&](Drawn* d, engine::Image* part) {
            const stock_fold::Piece own = stock_fold::rearFrom(part->region(), *folded, from);
            d->ownPose = part->pose();
            d->laidPose = laid;
            d->ownRegion = part->region();
            d->laidRegion = own.region;
            part->setPicture(part->texture(), own.region);
            part->setPose(laid);
        });
        standBlock();
        return;
    }

    const engine::Transform laid = intoTheHeight(share->v0, share->v1, *folded);
    eachFoldedPiece([&](Drawn* d, engine::Image* part) {
        d->ownPose = part->pose();
        d->laidPose = laid;
        part->setPose(laid);
    });
    standBlock();

    // Drawn over the body parts it lies along: raised over the last of them drawn over it, with
    // its pattern layers, every control the user works that is drawn later still over it. One
    // folded to the far side stays beneath them, where the stacking draws a stock.
    engine::Group* holder = image->parent();
    if (!holder || stock->foldsAway) return;
    const engine::Point a = laid.apply(engine::Point{share->u0, share->v0});
    const engine::Point b = laid.apply(engine::Point{share->u1, share->v1});
    const engine::Bounds laidBox = toContent.apply(
        engine::Bounds{box.xMin + std::min(a.x, b.x) * w, box.yMin + std::min(a.y, b.y) * h,
                       box.xMin + std::max(a.x, b.x) * w, box.yMin + std::max(a.y, b.y) * h});
    const int from = holder->indexOf(image.get());
    int over = -1;
    for (int i = from + 1; i < int(holder->numChildren()); ++i) {
        const engine::DisplayObject& o = *holder->child(size_t(i));
        if (o.isGroup() || stock_fold::isStockOrLayer(o.name) || !drawn_parts::drawnAtRest(o) ||
            (o.onTouch && !o.isBackdrop))
            continue;
        const auto b = paintedBounds(o, assets, places.contentTransform(o));
        if (b && b->xMin < laidBox.xMax && laidBox.xMin < b->xMax && b->yMin < laidBox.yMax &&
            laidBox.yMin < b->yMax)
            over = i;
    }
    if (over < 0) return;
    const engine::DisplayObject* under = holder->child(size_t(over)).get();
    holder_ = holder->weak_from_this();
    std::vector<engine::ObjectPtr> moved;
    for (const engine::ObjectPtr& child : holder->children()) {
        before_.push_back(child);
        if (stock_fold::isStockOrLayer(child->name) && drawnOf(child.get())) moved.push_back(child);
    }
    for (const engine::ObjectPtr& m : moved) holder->remove(m.get());
    size_t to = size_t(holder->indexOf(under)) + 1;
    for (const engine::ObjectPtr& m : moved) holder->insert(to++, m);
    for (const engine::ObjectPtr& child : holder->children()) after_.push_back(child.get());
}

}  // namespace host
