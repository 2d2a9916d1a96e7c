#include "host/stand_ins/well_close.hpp"

#include <algorithm>
#include <string>

#include "engine/sprite.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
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
    if (part && closesOverMagazine(look.shape) &&
        (carriesWellWithin(look.shape) || !std::dynamic_pointer_cast<engine::Sprite>(part)))
        drawn_.push_back({part, look, part->texture(), std::nullopt});
}

void StandInWellClose::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        if (d.closed) d.image.lock()->setTexture(d.own);
        d.closed.reset();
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
        const bool within = carriesWellWithin(d.look.shape);
        std::optional<std::pair<double, double>> along =
            well_close::standsAlong(*part, *seated, within);
        // A rail is left uncut only where its slots would show the magazine.
        if (along && d.look.shape == "rail_under")
            along = well_close::behindTheTeeth(*part, *magazine, magazineGroup);
        d.closesOut = within && along;
        if (!along || (within && magazine->isShown())) continue;
        const engine::Bounds local = part->localBounds();
        const double w = local.width(), h = local.height();
        StandInLook look = d.look;
        look.detail.magazineFrom = along->first;
        look.detail.magazineTo = along->second;
        DrawingKey key("well closed over its magazine");
        key << look.shape << look.shade << double(look.detail.count) << look.detail.guardBottom
            << look.detail.guardFront << look.detail.guardRear << double(look.detail.guardBowClear)
            << along->first << along->second << w << h;
        engine::TexturePtr drawn =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
                return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
            });
        if (!drawn) continue;
        part->setTexture(drawn);
        d.closed = along;
    }
}

}  // namespace host
