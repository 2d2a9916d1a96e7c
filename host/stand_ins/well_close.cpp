#include "host/stand_ins/well_close.hpp"

#include <algorithm>
#include <string>

#include "engine/sprite.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace well_close {

// Where `magazine` draws on the content area with its group at the place its path seats it in
// the gun (where its group carries it on one), wherever it stands now: its box as the layout
// gives it, and as far as its drawing about its column (`column`, none where it is drawn as its
// box draws it) reaches past that. None where it has no box worth the name.
// What `measure` finds of `magazine` with its group at the place its path seats it in the gun
// (where its group carries it on one), wherever it stands now.
template <typename Measure>
auto whileSeated(engine::Image& magazine, engine::Group* magazineGroup, Measure&& measure) {
    const auto* path = magazineGroup && magazine.parent() == magazineGroup
                           ? recordOf<MagazinePath>(magazineGroup)
                           : nullptr;
    if (!path) return measure();
    const double x = magazineGroup->x, y = magazineGroup->y, turn = magazineGroup->rotation;
    magazineGroup->x = path->start_x;
    magazineGroup->y = path->start_y;
    magazineGroup->rotation = path->start_degree;
    const auto found = measure();
    magazineGroup->x = x;
    magazineGroup->y = y;
    magazineGroup->rotation = turn;
    return found;
}

std::optional<engine::Bounds> seatedBox(engine::Image& magazine, engine::Group* magazineGroup,
                                        const std::optional<std::vector<ColumnRound>>& column) {
    const engine::Bounds local = magazine.localBounds();
    if (isPlaceholderBox(local.width(), local.height())) return std::nullopt;
    return whileSeated(magazine, magazineGroup, [&] {
        engine::Bounds b = magazine.contentBounds();
        if (column)
            if (const std::optional<engine::Bounds> fitted = drawnAbout(magazine, *column))
                b.add(magazine.contentTransform().apply(*fitted));
        return std::optional{b};
    });
}

// How far up a rail fixed under the gun, as a share of its height from its underside, the slots
// between its teeth are read for the magazine standing behind them: half way up the teeth.
constexpr double kAmongTheTeeth = 0.21;

// Where the magazine seated in the gun is drawn among the teeth of the rail `part`, back from
// the box's front in the part's own units: from the first to the last point along the rail where
// it paints behind a slot. None where it paints behind none. Its box may reach further (a curved
// magazine's foot sweeping forward under the rail), where no slot shows it.
std::optional<std::pair<double, double>> behindTheTeeth(const engine::Image& part,
                                                        engine::Image& magazine,
                                                        engine::Group* magazineGroup) {
    const engine::Bounds local = part.localBounds();
    if (!(local.width() > 0 && local.height() > 0)) return std::nullopt;
    const double y = local.yMax - local.height() * kAmongTheTeeth;
    const double step = std::max(local.width() / 400, 0.5);
    return whileSeated(magazine, magazineGroup, [&] {
        std::optional<std::pair<double, double>> found;
        for (double x = local.xMin; x <= local.xMax; x += step) {
            const engine::Point at = magazine.contentToLocal(part.localToContent({x, y}));
            if (magazine.paintAlphaAt(at) < 0.5) continue;
            const double along = x - local.xMin;
            if (!found)
                found = std::pair{along, along};
            else
                found->second = along;
        }
        return found;
    });
}

// Where the magazine seated at `seated` stands along the box of `part`, back from the box's
// front, in the part's own units: none where it does not rise into the part's box from below
// it (or, on a part that carries the well `within` its body, stand with its top inside the
// box), or stands clear of it ahead or behind.
std::optional<std::pair<double, double>> standsAlong(const engine::Image& part,
                                                     const engine::Bounds& seated, bool within) {
    const engine::Bounds box = part.contentBounds(), local = part.localBounds();
    const bool rises = within ? seated.yMin > box.yMin && seated.yMin < box.yMax
                              : seated.yMin < box.yMax && seated.yMax > box.yMax;
    if (!(rises && seated.xMin < box.xMax && seated.xMax > box.xMin && local.width() > 0))
        return std::nullopt;
    const engine::Transform toPart = part.contentTransform().inverse();
    const double a = toPart.apply(engine::Point{seated.xMin, box.yMax}).x - local.xMin;
    const double b = toPart.apply(engine::Point{seated.xMax, box.yMax}).x - local.xMin;
    const double from = std::clamp(std::min(a, b), 0.0, local.width());
    const double to = std::clamp(std::max(a, b), 0.0, local.width());
    if (!(to > from)) return std::nullopt;
    return std::pair{from, to};
}

// How finely a stock's inlet is read across the magazine's stretch and up to what stands over it
// (content units), and how many columns at most: a long stretch is read more coarsely.
constexpr double kInletStep = 0.5;
constexpr int kInletColumns = 400;

// Where a stock's inlet is drawn raised with the magazine out: along its box, back from the
// box's front, and the level its floor is raised to, down from the box's top (its own units).
struct InletRaise {
    double from = 0, to = 0, top = 0;
};

// Where the inlet of the stock `part` is drawn raised over the magazine's stretch (`along`,
// back from the box's front): over the columns where the gun draws nothing between the inlet's
// floor and the underside of what stands above it, the window the magazine filled, up to the
// lowest of those undersides, so that the floor raised covers nothing drawn over the inlet.
// Not over a lower's well (one of `wells`, the parts that close their side over the magazine):
// that holds the magazine there, and is run up to the receiver above it. None where no such
// window is left, or where it is open to the sky (nothing over the floor within the box).
std::optional<InletRaise> inletRaiseOver(const engine::Image& part,
                                         const std::pair<double, double>& along,
                                         const std::vector<const engine::DisplayObject*>& wells,
                                         const Parts& parts, const engine::Group& root) {
    const engine::Bounds local = part.localBounds(), box = part.contentBounds();
    if (!(local.width() > 0 && local.height() > 0)) return std::nullopt;
    const PaintedPart stock(part, false);
    std::vector<std::string> own = parts.layerNames(part.name);
    own.push_back(part.name);
    std::vector<PaintedPart> above;
    std::vector<engine::Bounds> within;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o == &part || name.starts_with("magazine") || drawn_parts::isPartItself(name) ||
            std::find(own.begin(), own.end(), name) != own.end() || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o) || isPlaceholderBox(o->width(), o->height()))
            continue;
        const engine::Bounds b = o->contentBounds();
        if (b.xMax < box.xMin || b.xMin > box.xMax || b.yMin > box.yMax || b.yMax < box.yMin)
            continue;
        above.emplace_back(*o);
        within.push_back(above.back().paintsWithin());
    }
    const auto drawnAt = [&](engine::Point at) {
        for (size_t i = 0; i < above.size(); ++i)
            if (within[i].contains(at) && above[i].paints(at)) return true;
        return false;
    };
    const auto overAWell = [&](double x) {
        for (const engine::DisplayObject* w : wells) {
            const engine::Bounds b = w->contentBounds();
            if (x >= b.xMin && x <= b.xMax && b.yMax > box.yMin && b.yMin < box.yMax) return true;
        }
        return false;
    };
    const engine::Point a = part.localToContent({local.xMin + along.first, local.yMin});
    const engine::Point b = part.localToContent({local.xMin + along.second, local.yMin});
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double step = std::max(kInletStep, (x1 - x0) / kInletColumns);
    std::optional<double> first, last, lowest;
    for (double x = x0 + step / 2; x < x1; x += step) {
        if (overAWell(x)) continue;
        std::optional<double> floor;
        for (double y = box.yMin + kInletStep / 2; y < box.yMax && !floor; y += kInletStep)
            if (stock.paints({x, y})) floor = y;
        if (!floor) continue;
        std::optional<double> underside;
        for (double y = *floor - kInletStep; y > box.yMin && !underside; y -= kInletStep)
            if (drawnAt({x, y})) underside = y + kInletStep / 2;
        if (!underside) return std::nullopt;
        if (*underside >= *floor - kInletStep) continue;
        if (!first) first = x - step / 2;
        last = x + step / 2;
        lowest = std::max(lowest.value_or(*underside), *underside);
    }
    if (!lowest) return std::nullopt;
    const double from = part.contentToLocal({*first, box.yMin}).x - local.xMin;
    const double to = part.contentToLocal({*last, box.yMin}).x - local.xMin;
    const double top = part.contentToLocal({x0, *lowest}).y - local.yMin;
    if (!(top > 0)) return std::nullopt;
    return InletRaise{std::min(from, to), std::max(from, to), top};
}

}  // namespace well_close

std::optional<engine::Bounds> seatedMagazineBox(const Parts& parts) {
    auto* magazine = dynamic_cast<engine::Image*>(parts.get("magazine"));
    if (!magazine) return std::nullopt;
    return well_close::seatedBox(*magazine, magazine->parent(), std::nullopt);
}

bool whileMagazineSeated(const Parts& parts, const std::function<void(engine::Image&)>& measure) {
    auto* magazine = dynamic_cast<engine::Image*>(parts.get("magazine"));
    // One with no path to seat it by is read where it is drawn, and not where it is not drawn.
    if (!magazine ||
        (!recordOf<MagazinePath>(magazine->parent()) && !drawn_parts::drawnAtRest(*magazine)))
        return false;
    well_close::whileSeated(*magazine, magazine->parent(), [&] {
        measure(*magazine);
        return true;
    });
    return true;
}

std::optional<engine::Transform> seatedMagazineTransform(const Parts& parts) {
    std::optional<engine::Transform> at;
    whileMagazineSeated(parts, [&](engine::Image& magazine) { at = magazine.contentTransform(); });
    return at;
}

void StandInWellClose::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    // A stock's drawn sheet is one drawing that every frame shows: drawn anew, it shows in all.
    if (part && (closesOverMagazine(look.shape) || inletsOverMagazine(look.shape)) &&
        (carriesWellWithin(look.shape) || inletsOverMagazine(look.shape) ||
         !std::dynamic_pointer_cast<engine::Sprite>(part)))
        drawn_.push_back({part, look, part->texture(), std::nullopt});
}

void StandInWellClose::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        if (d.closed || d.raisedAhead) d.image.lock()->setTexture(d.own);
        d.closed.reset();
        d.raisedAhead = false;
    }
}

bool StandInWellClose::closesWithMagazineOut() const {
    for (const Drawn& d : drawn_)
        if (!d.image.expired() && d.closesOut) return true;
    return false;
}

std::optional<std::pair<double, double>> StandInWellClose::closedOver(
    const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.closed && d.image.lock().get() == &part) return d.closed;
    return std::nullopt;
}

void StandInWellClose::settle(const Parts& parts, const engine::Group& root,
                              engine::Group* magazineGroup, const SeatedColumn& column,
                              const StandInMagazineFit& fits, engine::Assets& assets) {
    takeAway();
    if (drawn_.empty()) return;
    auto* magazine = dynamic_cast<engine::Image*>(parts.get("magazine"));
    if (!magazine || !drawn_parts::under(*magazine, root)) return;
    // The column the magazine is drawn about, as the fit draws it: the rounds in its group, and
    // with none there the column laid out for it seated full.
    std::optional<std::vector<ColumnRound>> rounds;
    if (fits.fitsAround(*magazine)) {
        rounds = roundsIn(*magazine, parts.list("magazine_ammo"));
        if (rounds->empty()) rounds = roundsAt(column);
    }
    const std::optional<engine::Bounds> seated =
        well_close::seatedBox(*magazine, magazineGroup, rounds);
    if (!seated) return;
    for (Drawn& d : drawn_) {
        auto part = d.image.lock();
        if (!d.own || part.get() == magazine || !drawn_parts::under(*part, root) ||
            !drawn_parts::drawnAtRest(*part))
            continue;
        // A stock that carries the well in its body shows the magazine through its window
        // while the magazine stands in it; with the magazine out, the window is drawn closed
        // over the stretch it stood in.
        // So does a stock inletted round its action, the magazine standing in the inlet: with
        // the magazine out the inlet's floor is drawn raised over that stretch, and in or out
        // over the stretch ahead of it.
        const bool inlet = inletsOverMagazine(d.look.shape);
        const bool within = carriesWellWithin(d.look.shape) || inlet;
        std::optional<std::pair<double, double>> along =
            well_close::standsAlong(*part, *seated, within);
        // A rail is left uncut only where its slots would show the magazine.
        if (along && d.look.shape == "rail_under")
            along = well_close::behindTheTeeth(*part, *magazine, magazineGroup);
        d.closesOut = within && along;
        const bool standsIn = within && magazine->isShown();
        if (!along || (standsIn && !inlet)) continue;
        const engine::Bounds local = part->localBounds();
        const double w = local.width(), h = local.height();
        StandInLook look = d.look;
        look.detail.magazineFrom = along->first;
        look.detail.magazineTo = along->second;
        if (inlet) {
            std::vector<const engine::DisplayObject*> wells;
            for (const Drawn& other : drawn_) {
                const auto o = other.image.lock();
                if (o && o != part && !carriesWellWithin(other.look.shape) &&
                    !inletsOverMagazine(other.look.shape) && other.look.shape != "rail_under" &&
                    drawn_parts::under(*o, root) && drawn_parts::drawnAtRest(*o))
                    wells.push_back(o.get());
            }
            // The floor between the inlet's front and the magazine's is raised as well, with the
            // magazine in or out, where nothing set in the inlet comes down to it: no background
            // walled in there between the inlet's front, the action and the magazine.
            const std::pair<double, double> ahead{0, standsIn ? along->first : along->second};
            std::optional<well_close::InletRaise> raise =
                well_close::inletRaiseOver(*part, ahead, wells, parts, root);
            if (!raise && !standsIn)
                raise = well_close::inletRaiseOver(*part, *along, wells, parts, root);
            if (!raise) continue;
            look.detail.magazineFrom = raise->from;
            look.detail.magazineTo = raise->to;
            look.detail.inletTop = raise->top;
        }
        DrawingKey key("well closed over its magazine");
        key << look.shape << look.shade << look.detail << w << h;
        engine::TexturePtr drawn =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
                return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
            });
        if (!drawn) continue;
        part->setTexture(drawn);
        if (standsIn)
            d.raisedAhead = true;
        else
            d.closed = along;
    }
}

}  // namespace host
