#include "host/stand_ins/magazine_fit.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

namespace {

using engine::Bounds;
using engine::Point;

constexpr uint8_t kRoundPointAlpha = 128;  // alpha at which the drawing holds a round's point
constexpr double kSameColumn = 0.01;
// A column leaning back more than this per unit down is raked.
constexpr double kRaked = 0.1;
// Less of its box's height than this showing below what it is seated in, a magazine is hidden.
constexpr double kHiddenBelow = 0.25;
// Less than this share of its box's height showing below what it is seated in, the gun's own
// magazine sits flush with it (a pistol's in its grip).
constexpr double kOwnShowsBelow = 0.25;

// One round as the magazine sees it, in the magazine's own units: the ends of its axis (the
// front the one nearer the muzzle), its middle and how thick it is.
struct Round {
    Point front, rear, centre;
    double diameter = 0;
};

Point along(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Point unit(Point from, Point to, Point otherwise) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    return len > 0 ? Point{dx / len, dy / len} : otherwise;
}

// The rounds of `column` (in the image's own group), in list order (the top round first), as the
// magazine sees them.
std::vector<Round> columnOf(const engine::Image& image, const std::vector<ColumnRound>& column) {
    // The rounds share the image's group, so they are carried into the image's units by the two
    // local transforms alone. Going through the content area instead would measure the group
    // afresh for each round, over all its rounds: a build that grows with the square of the
    // magazine's capacity.
    const engine::Transform toImage = image.localTransform().inverse();
    std::vector<Round> rounds;
    for (const ColumnRound& r : column) {
        const Bounds b = r.box;
        if (!(b.width() > 0 && b.height() > 0)) continue;
        auto at = [&](double x, double y) { return toImage.apply(r.toGroup.apply(Point{x, y})); };
        const double midX = (b.xMin + b.xMax) / 2, midY = (b.yMin + b.yMax) / 2;
        Round round{at(b.xMin, midY), at(b.xMax, midY), at(midX, midY), 0};
        const Point side = at(midX, b.yMin);
        round.diameter = 2 * std::hypot(side.x - round.centre.x, side.y - round.centre.y);
        if (round.front.x > round.rear.x) std::swap(round.front, round.rear);
        rounds.push_back(round);
    }
    return rounds;
}

// The rounds that lie in the body: the top one may stand above the lips.
std::vector<Round> belowLips(std::vector<Round> column, double top) {
    std::erase_if(column, [top](const Round& r) { return !(r.centre.y > top); });
    return column;
}

// Whether the column leans back off the upright, its foot behind its top: a pistol's magazine drawn
// upright about a column raked with its grip, holding its rounds or not, would stand out ahead of
// the grip's front at its foot.
bool raked(const std::vector<Round>& column) {
    if (column.size() < 2) return false;
    const Point top = column.front().centre, foot = column.back().centre;
    return foot.y > top.y && foot.x - top.x > (foot.y - top.y) * kRaked;
}

uint8_t alphaIn(const engine::Texture& t, const Bounds& box, Point p) {
    const double u = (p.x - box.xMin) / box.width(), v = (p.y - box.yMin) / box.height();
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
    return t.alpha(int(u * t.pixelWidth()), int(v * t.pixelHeight()));
}

bool holds(const engine::Texture& t, const Bounds& box, const std::vector<Round>& column) {
    return std::all_of(column.begin(), column.end(), [&](const Round& r) {
        return alphaIn(t, box, r.centre) >= kRoundPointAlpha &&
               alphaIn(t, box, r.front) >= kRoundPointAlpha &&
               alphaIn(t, box, r.rear) >= kRoundPointAlpha;
    });
}

std::vector<Point> signatureOf(const std::vector<Round>& column) {
    std::vector<Point> points;
    for (const Round& r : column) {
        points.push_back(r.front);
        points.push_back(r.rear);
    }
    return points;
}

bool sameColumn(const std::vector<Point>& a, const std::vector<Point>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Point p, Point q) {
               return std::abs(p.x - q.x) < kSameColumn && std::abs(p.y - q.y) < kSameColumn;
           });
}

// Continues a wall from `from` along `down` (the way the column runs) to the height `y`.
Point wallAt(Point from, Point down, double y) {
    if (down.y < 0.2) return {from.x, y};
    return {from.x + down.x * (y - from.y) / down.y, y};
}

// The magazine's walls and the box they are drawn in, in the magazine's own units: each round's
// ends moved out by the wall (and by as far as its turn carries its corners), carried up to the
// lips at the box's top and down to the floor plate, below the last round, at the box's bottom
// or at `downTo`, whichever is lowest.
struct Fit {
    MagazineWalls walls;
    Bounds box;
};

Fit fitAround(const std::vector<Round>& column, const Bounds& box, bool lugged, double downTo = 0) {
    double length = 0;
    for (const Round& r : column) length += std::hypot(r.rear.x - r.front.x, r.rear.y - r.front.y);
    length /= double(column.size());
    const double wall = std::max(2.0, length * 0.05);
    MagazineWalls w;
    double lowest = box.yMin;
    for (const Round& r : column) {
        const Point axis = unit(r.front, r.rear, {1, 0});
        // A turned round's corners stand out past its ends.
        const double corner = std::abs(axis.y) * r.diameter / 2;
        w.front.push_back({r.front.x - axis.x * wall - corner, r.front.y - axis.y * wall});
        w.rear.push_back({r.rear.x + axis.x * wall + corner, r.rear.y + axis.y * wall});
        lowest = std::max({lowest, w.front.back().y, w.rear.back().y,
                           r.centre.y + r.diameter / 2 + std::abs(axis.y) * length / 2});
    }
    const size_t n = column.size();
    auto middle = [&](size_t i) { return along(column[i].front, column[i].rear, 0.5); };
    const Point downTop = n > 1 ? unit(middle(0), middle(1), {0, 1}) : Point{0, 1};
    const Point downFoot = n > 1 ? unit(middle(n - 2), middle(n - 1), {0, 1}) : Point{0, 1};
    const double plate = std::min(box.height() * 0.07, length * 0.3);
    const double bottom = std::max({box.yMax, lowest + wall + plate, downTo}),
                 foot = bottom - plate;
    w.front.insert(w.front.begin(), wallAt(w.front.front(), downTop, box.yMin));
    w.rear.insert(w.rear.begin(), wallAt(w.rear.front(), downTop, box.yMin));
    w.front.push_back(wallAt(w.front.back(), downFoot, foot));
    w.rear.push_back(wallAt(w.rear.back(), downFoot, foot));
    // A curved magazine's locking lug reaches forward to the front of the well, as the box
    // puts it.
    if (lugged) w.lug = std::max(w.front.front().x - box.xMin, wall);

    Bounds drawn;
    for (const auto* side : {&w.front, &w.rear})
        for (Point p : *side) drawn.add(p);
    drawn.add(Point{w.front.front().x - w.lug, box.yMin});
    const double pad = wall * 0.5;  // room for the outline and the floor plate's overhang
    drawn = {drawn.xMin - pad, box.yMin, drawn.xMax + pad, bottom};
    for (auto* side : {&w.front, &w.rear})
        for (Point& p : *side) p = {p.x - drawn.xMin, p.y - drawn.yMin};
    return {w, drawn};
}

// A clear texture of `t`'s pixel size, one for every image that needs it.
engine::TexturePtr clearLike(const engine::Texture& t, engine::Assets& assets) {
    const int w = t.pixelWidth(), h = t.pixelHeight();
    return assets.kept("clear " + std::to_string(w) + "x" + std::to_string(h), [&] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_FillRect(s, nullptr, 0);
        return s ? std::make_shared<engine::Texture>(s) : nullptr;
    });
}

// Where, down the gun's magazine `magazine` in its own units, the lowest edge of what `root`
// draws over it stands at its foot (its well, the housing or stock round the well), read up its
// middle and near either wall of `drawn` (its box, or where it is drawn round its column), the
// magazine standing where it stands: none where nothing drawn over it comes down to its foot.
std::optional<double> coverFoot(const Parts& parts, const engine::Group& root,
                                const engine::Image& magazine, const Bounds& drawn) {
    const Bounds box = magazine.localBounds();
    if (!(drawn.width() > 0 && box.height() > 0)) return std::nullopt;
    const engine::Transform toContent = magazine.contentTransform();
    const Bounds near =
        toContent.apply(Bounds{drawn.xMin, box.yMin, drawn.xMax, drawn.yMax + box.height()});
    std::vector<PaintedPart> over;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        // Its own rounds, follower and catch are the magazine's, not what it is seated in.
        if (!o || o == &magazine || o->parent() == magazine.parent() ||
            name.rfind("magazine", 0) == 0 || name.find("ammo") != std::string::npos ||
            drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o) || isPlaceholderBox(o->width(), o->height()) ||
            !engine::drawnOver(*o, magazine))
            continue;
        const Bounds b = o->contentBounds();
        if (b.xMax < near.xMin || b.xMin > near.xMax || b.yMax < near.yMin || b.yMin > near.yMax)
            continue;
        over.emplace_back(*o, false);
    }
    const auto covered = [&](double x, double y) {
        const Point at = toContent.apply(Point{x, y});
        return std::any_of(over.begin(), over.end(),
                           [at](const PaintedPart& part) { return part.paints(at); });
    };
    std::optional<double> foot;
    for (const double share : {0.3, 0.5, 0.7}) {
        const double x = drawn.xMin + drawn.width() * share;
        double y = drawn.yMax;
        if (covered(x, y)) {
            // What it is seated in comes down past its foot: followed down to its edge.
            while (y < near.yMax && covered(x, y + 1)) y += 1;
        } else {
            while (y > box.yMin && !covered(x, y)) y -= 1;
            if (!covered(x, y)) continue;
        }
        foot = std::max(foot.value_or(y), y);
    }
    return foot;
}

}  // namespace

std::vector<ColumnRound> roundsIn(const engine::Image& image,
                                  const std::vector<engine::ObjectPtr>& rounds) {
    std::vector<ColumnRound> column;
    for (const engine::ObjectPtr& r : rounds)
        if (r && r->parent() == image.parent())
            column.push_back({r->localTransform(), r->localBounds()});
    return column;
}

std::vector<ColumnRound> roundsAt(const SeatedColumn& seated) {
    std::vector<ColumnRound> column;
    column.reserve(seated.places.size());
    // Each drawn as a round's sprite is: its box about its place, turned and scaled there.
    const Bounds box{-seated.width / 2, -seated.height / 2, seated.width / 2, seated.height / 2};
    for (const AmmoPlace& p : seated.places)
        column.push_back(
            {engine::Transform::translate(p.x, p.y) * engine::Transform::rotate(p.rotation) *
                 engine::Transform::scale(seated.scale, seated.scale),
             box});
    return column;
}

std::vector<Point> frontWallAbout(const engine::Image& image,
                                  const std::vector<ColumnRound>& rounds) {
    const Bounds box = image.localBounds();
    const std::vector<Round> column = belowLips(columnOf(image, rounds), box.yMin);
    if (column.empty()) return {};
    const Fit fit = fitAround(column, box, false);
    std::vector<Point> front = fit.walls.front;
    for (Point& p : front) p = {p.x + fit.box.xMin, p.y + fit.box.yMin};
    return front;
}

std::optional<Bounds> drawnAbout(const engine::Image& image,
                                 const std::vector<ColumnRound>& rounds) {
    const Bounds box = image.localBounds();
    const std::vector<Round> column = belowLips(columnOf(image, rounds), box.yMin);
    if (column.empty()) return std::nullopt;
    return fitAround(column, box, false).box;
}

bool StandInMagazineFit::fitsAround(const engine::DisplayObject& image) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.image.lock().get() == &image; });
}

bool followsColumn(std::string_view shape) {
    return shape == "magazine_curved" || shape == "magazine_straight" ||
           shape == "magazine_pistol" || shape == "magazine_box";
}

void StandInMagazineFit::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (!image || !image->texture() || !followsColumn(look.shape)) return;
    drawn_.push_back({image, image->texture(), look, false, {}, std::nullopt});
}

void StandInMagazineFit::settle(const Parts& parts, const engine::Group& root,
                                const SeatedColumn& seated, double ownHeight,
                                engine::Assets& assets, const SeatedColumn& own) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    const std::vector<engine::ObjectPtr>& rounds = parts.list("magazine_ammo");
    const engine::DisplayObject* gunsOwn = parts.get("magazine");
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        std::vector<ColumnRound> column = roundsIn(*image, rounds);
        if (column.empty() && image.get() == gunsOwn) column = roundsAt(seated);
        // A magazine shorter than the gun's own that shows less than kHiddenBelow of its box
        // below what it is seated in, where the gun's own hangs below it, shows there the share
        // of what the gun's own shows that its height is of that one's, and no less than
        // kHiddenBelow of its box
        // (seated at the same place, the two boxes about the same anchor): the layouts' short boxes
        // may stand wholly inside a housing or a stock coming down over the well, where the real
        // magazine hangs below it. Measured seated wherever it stands, the magazine is drawn the
        // same length in the gun, dropping or out.
        double downTo = 0;
        const Bounds box = image->localBounds();
        if (image.get() == gunsOwn && !d.look.flush && ownHeight > box.height() && box.height() > 0)
            whileMagazineSeated(parts, [&](const engine::Image& magazine) {
                const Bounds drawn = drawnAbout(magazine, column).value_or(box);
                const std::optional<double> foot = coverFoot(parts, root, magazine, drawn);
                if (!foot) return;
                const double anchor = box.yMin + magazine.anchorY * box.height();
                // The gun's own drawn round its rounds may reach past its box's foot.
                double ownFoot = anchor + (1 - magazine.anchorY) * ownHeight;
                if (const auto ownDrawn = drawnAbout(magazine, roundsAt(own)))
                    ownFoot = std::max(ownFoot, ownDrawn->yMax);
                const double shows = std::max((ownFoot - *foot) * box.height() / ownHeight,
                                              box.height() * kHiddenBelow);
                // The gun's own hangs below what it is seated in (not a pistol's magazine in
                // its grip, flush with the butt), and this one is hidden there.
                const bool ownShows = ownFoot - *foot >= ownHeight * kOwnShowsBelow;
                const bool hidden = drawn.yMax - *foot < box.height() * kHiddenBelow;
                if (ownShows && hidden && *foot + shows > drawn.yMax) downTo = *foot + shows;
            });
        fit(d, column, assets, downTo);
    }
}

void StandInMagazineFit::fitTo(const engine::Image* image,
                               const std::vector<engine::ObjectPtr>& rounds,
                               engine::Assets& assets) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_)
        if (d.image.lock().get() == image) fit(d, roundsIn(*image, rounds), assets);
}

void StandInMagazineFit::fit(Drawn& d, const std::vector<ColumnRound>& rounds,
                             engine::Assets& assets, double downTo) {
    {
        auto image = d.image.lock();
        const Bounds box = image->localBounds();
        const std::vector<Round> column = belowLips(columnOf(*image, rounds), box.yMin);
        const std::vector<Point> signature = signatureOf(column);
        if (d.fit && sameColumn(signature, d.fittedFor) && d.fittedTo == downTo) {
            image->setUnderlay(d.fit);
            return;
        }
        // Drawn once it must be, the magazine stays in its underlay and the image draws a clear
        // texture of its drawing's size (the cached drawing stays as it is for the images that
        // share it). The underlay is drawn beneath the image in its own units, so it moves,
        // turns and fades with the magazine and takes no touches.
        if (column.empty() || (!d.replaced && !(downTo > box.yMax) &&
                               !(d.look.shape == "magazine_pistol" && raked(column)) &&
                               holds(*d.shape, box, column))) {
            if (d.replaced) image->setUnderlay(engine::Image::Underlay{d.shape, box});
            return;
        }
        const Fit fit = fitAround(column, box, d.look.shape == "magazine_curved", downTo);
        const StandInLook look = d.look;
        DrawingKey key("magazine round its column");
        key << look.shape << look.shade << fit.walls.front << fit.walls.rear << fit.walls.lug;
        auto texture =
            assets.drawnKept(key.text(), fit.box.width(), fit.box.height(),
                             [&](double w, double h, double pixelsPerUnit) {
                                 engine::VectorPainter p(w, h, pixelsPerUnit);
                                 drawMagazineAround(p, look.shade, look.shape, fit.walls);
                                 return p.toSurface();
                             });
        d.fit = engine::Image::Underlay{texture, fit.box};
        d.fittedFor = signature;
        d.fittedTo = downTo;
        if (!d.replaced) image->setTexture(clearLike(*d.shape, assets));
        d.replaced = true;
        image->setUnderlay(d.fit);
    }
}

}  // namespace host
