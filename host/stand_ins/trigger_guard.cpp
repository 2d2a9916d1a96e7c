#include "host/stand_ins/trigger_guard.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sprite.hpp"
#include "engine/vector_painter.hpp"
#include "host/actions/trigger_poses.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/bottom_metal.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/frame_parts.hpp"
#include "host/stand_ins/grip_face.hpp"
#include "host/stand_ins/grip_hang.hpp"
#include "host/stand_ins/guard_part_bar.hpp"
#include "host/stand_ins/guard_rear_reach.hpp"
#include "host/stand_ins/guard_room.hpp"
#include "host/stand_ins/housing_reach.hpp"
#include "host/stand_ins/magazine_ahead.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/standing_places.hpp"
#include "host/stand_ins/swept_grid.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

namespace {

using drawn_parts::under;

// How far from the trigger's drawing another part may paint and still read as its guard: its
// bar below its foot (or a quarter further than the trigger is tall, where that is more), its
// bow ahead of its face, where the finger goes in (and as far again as the pull draws the face
// back).
constexpr double kGuardBelowShare = 1.25, kGuardBelowLeast = 60;
constexpr double kGuardAhead = 160;
// How far above the guard's foot the part the trigger hangs from is looked for.
constexpr double kHangsWithin = 80;
constexpr double kOverlap = 1;  // how far the guard runs into the part it is drawn on
// How much of the trigger's drawing a guard's bar may be drawn over at a step of the pull: the
// rub of the bar's smoothed edge along the tip.
constexpr double kBarRub = 0.01;
// How far ahead of the trigger's face a lower's well may stand round it: the widest clearance and
// two of the thickest walls.
constexpr double kWellReach = 18;
// Parts that are no guard and carry none: the magazine leaves the gun, the trigger is what the
// guard goes round.
constexpr std::string_view kNeverGuards[] = {"trigger", "magazine"};
// Named objects that are a part's shadow, touch area or pattern layer: not parts of their own.
constexpr std::string_view kPiecesOfParts[] = {"shadow", "touch", "_layer", "_pnt", "_near"};

bool drawnAtRest(const engine::DisplayObject& o) {
    return o.isShown() && o.alpha > 0 && o.paintAlpha() * o.alpha >= 0.1 &&
           !isPlaceholderBox(o.width(), o.height());
}

// Whether the user's working the gun takes the part's drawing away from the trigger: a sheet
// whose frames show its one drawing folded or swung elsewhere in its box (a folding stock), or a
// stock's piece that travels (a butt run out). A guard it carried would go with it and leave the
// trigger bare.
bool movesAway(const engine::Image& part) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&part)) {
        const engine::ImageSheet& sheet = *sprite->sheet();
        const std::optional<engine::Transform> first = sheet.pose(1);
        for (int i = 2; first && i <= sheet.numFrames(); ++i) {
            const engine::Transform t = *sheet.pose(i);
            if (t.a != first->a || t.b != first->b || t.c != first->c || t.d != first->d ||
                t.tx != first->tx || t.ty != first->ty)
                return true;
        }
    }
    const PartRecord* rec = findRecord(&part);
    return rec && rec->as<StockPieceTravel>();
}

// The drawn parts of the gun that may already stand round the trigger or carry its guard: shown
// images that are parts of their own, the parts the user works and those working the gun takes
// away from the trigger left out.
std::vector<const engine::Image*> standingParts(const Parts& parts, const engine::Group& root) {
    std::vector<const engine::Image*> out;
    for (const std::string& name : parts.names()) {
        const auto* image = dynamic_cast<const engine::Image*>(parts.get(name));
        if (!image || !image->texture() || image->onTouch || !under(*image, root) ||
            !drawnAtRest(*image) || movesAway(*image))
            continue;
        const auto is = [&](std::string_view n) { return name == n; };
        const auto holds = [&](std::string_view n) { return name.find(n) != std::string::npos; };
        if (std::any_of(std::begin(kNeverGuards), std::end(kNeverGuards), is) ||
            std::any_of(std::begin(kPiecesOfParts), std::end(kPiecesOfParts), holds))
            continue;
        out.push_back(image);
    }
    return out;
}

// Where a part's drawing lies on the content area: its place, through the pose it is drawn in
// (a lower drawn up against its upper), so that its own guard and what is drawn in its units
// stand on its drawing.
engine::Transform drawnAt(StandingPlaces& places, const engine::Image& part) {
    const engine::Transform placed = places.contentTransform(part);
    return part.pose() ? placed * part.posing() : placed;
}

// Whether one of `parts` paints within `reach` of `from`, going `dx`, `dy` a unit at a time.
// Only the parts whose box the walk crosses are asked: a gun stands dozens of them.
bool paintedWithin(engine::Point from, double dx, double dy, double reach,
                   const std::vector<PaintedPart>& parts) {
    const engine::Point to{from.x + dx * reach, from.y + dy * reach};
    const double x0 = std::min(from.x, to.x), x1 = std::max(from.x, to.x),
                 y0 = std::min(from.y, to.y), y1 = std::max(from.y, to.y);
    std::vector<const PaintedPart*> crossed;
    for (const PaintedPart& p : parts) {
        const engine::Bounds b = p.paintsWithin();
        if (b.xMax >= x0 && b.xMin <= x1 && b.yMax >= y0 && b.yMin <= y1) crossed.push_back(&p);
    }
    for (double run = 1; run <= reach; run += 1)
        for (const PaintedPart* p : crossed)
            if (p->paints({from.x + dx * run, from.y + dy * run})) return true;
    return false;
}

// Whether something the gun draws already stands below and ahead of the trigger as it stands,
// its face `drawnBack` behind where it rests.
bool guardedAlready(const engine::Image& trigger, double drawnBack,
                    const std::vector<PaintedPart>& others, engine::Assets& assets) {
    const engine::Transform placed = trigger.contentTransform();
    const PaintedPart own(trigger, placed, false);
    // Its box where it stands, as a rule shifting its drawing away from it carries it.
    const engine::Bounds box = (placed * trigger.heldShifting()).apply(trigger.localBounds());
    // Read along the trigger's drawing and out from it across the others': kept under those
    // drawings and where they stand, for the next settle.
    DrawingKey key("guarded already");
    key << box << drawnBack << double(others.size()) << own.key();
    std::string text = key.text();
    for (const PaintedPart& o : others) text += o.key();
    return assets.keptAnswer(text, [&] {
        const double midX = (box.xMin + box.xMax) / 2, midY = (box.yMin + box.yMax) / 2;
        std::optional<engine::Point> foot, face;
        for (double y = midY; y <= box.yMax; y += 0.5)
            if (own.paints({midX, y})) foot = engine::Point{midX, y};
        for (double x = midX; x >= box.xMin; x -= 0.5)
            if (own.paints({x, midY})) face = engine::Point{x, midY};
        if (!foot || !face) return true;  // nothing drawn to go round
        const double below = std::max(kGuardBelowLeast, box.height() * kGuardBelowShare);
        return paintedWithin(*foot, 0, 1, below, others) &&
               paintedWithin(*face, -1, 0, kGuardAhead + drawnBack, others);
    });
}

// The trigger's poses over its swing, its front stop among them.
template <class At>
void forEachPull(engine::Group& triggerGroup, const PartRecord* record, At&& at) {
    eachTriggerPose(triggerGroup, record, at, true);
}

// The trigger's swing: where its drawing reaches in content units at each stop of its travel
// and between, and whether what the gun draws stands round it at rest and at full pull; the
// trigger put back where it was.
struct Swing {
    engine::Bounds reach;
    bool guarded = true;
};
std::optional<Swing> swingOf(const engine::Image& trigger, engine::Group& triggerGroup,
                             const PartRecord* record, const std::vector<PaintedPart>& others,
                             engine::Assets& assets) {
    const auto* t = record ? record->as<TriggerGroup>() : nullptr;
    const double restRotation = triggerGroup.rotation, restX = triggerGroup.x;
    const auto slide = t ? TriggerSlide::of(record, *t) : std::nullopt;
    const auto place = [&](double pull) {
        if (!t) return;
        if (slide)
            triggerGroup.x = slide->xAt(pull);
        else
            triggerGroup.rotation = TriggerTravel(*t).angleAt(pull);
    };
    const auto putBack = [&] {
        triggerGroup.rotation = restRotation;
        triggerGroup.x = restX;
    };
    std::optional<Swing> swing;
    auto take = [&] {
        if (const auto b = paintedBounds(trigger, assets)) {
            if (!swing) swing.emplace();
            swing->reach.add(*b);
        }
    };
    forEachPull(triggerGroup, record, take);
    if (!swing) return swing;
    swing->guarded = guardedAlready(trigger, 0, others, assets);
    if (t && swing->guarded) {
        const double restFront = trigger.contentBounds().xMin;
        place(1);
        swing->guarded = guardedAlready(
            trigger, std::max(0.0, trigger.contentBounds().xMin - restFront), others, assets);
        putBack();
    }
    return swing;
}

// The part the trigger hangs from: the first one drawn above its foot, up through the trigger.
// A window cleared through a carrier's drawing for the trigger counts as the carrier: the trigger
// hangs in it there.
const engine::Image* hangsFrom(
    const engine::Bounds& swing, const std::vector<const engine::Image*>& carriers,
    StandingPlaces& places,
    const std::function<const std::vector<engine::Bounds>&(const engine::Image*)>& windowsOf,
    engine::Assets& assets) {
    const double midX = (swing.xMin + swing.xMax) / 2;
    // Each carrier's drawing is placed once: nothing moves while they are looked through.
    std::vector<PaintedPart> drawings;
    std::vector<engine::Transform> toLocal;
    std::vector<const std::vector<engine::Bounds>*> cut;
    for (const engine::Image* c : carriers) {
        drawings.emplace_back(*c, places.contentTransform(*c), false);
        toLocal.push_back(places.contentTransform(*c).inverse());
        cut.push_back(&windowsOf(c));
    }
    const auto inWindow = [&](size_t i, engine::Point at) {
        if (cut[i]->empty()) return false;
        const engine::Point l = toLocal[i].apply(at);
        const engine::Bounds local = carriers[i]->localBounds();
        const double x = l.x - local.xMin, y = l.y - local.yMin;
        return std::any_of(cut[i]->begin(), cut[i]->end(), [&](const engine::Bounds& w) {
            return x >= w.xMin && x <= w.xMax && y >= w.yMin && y <= w.yMax;
        });
    };
    // The walk up the swing's middle is kept under the carriers' drawings, where they stand and
    // their windows, for the next settle.
    DrawingKey key("hangs from");
    key << swing;
    for (size_t i = 0; i < carriers.size(); ++i) {
        const engine::Transform& t = toLocal[i];
        key << drawings[i].key() << t.a << t.b << t.c << t.d << t.tx << t.ty
            << double(cut[i]->size());
        for (const engine::Bounds& w : *cut[i]) key << w;
    }
    const std::vector<double> found = assets.keptNumbers(key.text(), [&]() -> std::vector<double> {
        for (double y = swing.yMax; y >= swing.yMin - kHangsWithin; y -= 1)
            for (size_t i = 0; i < carriers.size(); ++i)
                if (drawings[i].paints({midX, y}) || inWindow(i, {midX, y})) return {double(i)};
        return {};
    });
    return found.empty() ? nullptr : carriers[size_t(found.front())];
}

// The part the trigger pivots in (`pivot`), among `carriers`, where the part found above the
// trigger (`found`) is one with no guard of its own drawn over the pivot's underside: the pivot
// still paints beneath it at the trigger's root (`root` down from the swing's top, at its middle)
// and draws a guard of its own that moves along it, which stands round the swing rather than a
// second loop drawn from the part over it (an AR-style lower under its upper, drawn down over the
// lower's body). None where the found part is the pivot or draws a guard of its own.
const engine::Image* pivotBeneath(
    const engine::Image* found, const engine::DisplayObject* pivot, const engine::Bounds& swing,
    double root, const std::vector<const engine::Image*>& carriers, StandingPlaces& places,
    const std::function<std::optional<OwnGuard>(const engine::Image*)>& ownGuardOf) {
    if (!found || !pivot || found == pivot || ownGuardOf(found)) return nullptr;
    const auto it = std::find(carriers.begin(), carriers.end(), pivot);
    if (it == carriers.end()) return nullptr;
    const std::optional<OwnGuard> own = ownGuardOf(*it);
    if (!own || !own->reshapes || !own->rearMoves || own->wholePart) return nullptr;
    const PaintedPart drawing(**it, places.contentTransform(**it), false);
    const double midX = (swing.xMin + swing.xMax) / 2;
    for (double y = swing.yMin; y <= swing.yMin + root; y += 0.5)
        if (drawing.paints({midX, y})) return *it;
    return nullptr;
}

// How far `stock` runs on down below the foot of `lower` at the middle of `swing`, from the
// lowest point the lower paints above the swing's foot: none where the stock does not paint there.
double bellyBelow(const PaintedPart& stock, const PaintedPart& lower, const engine::Bounds& swing) {
    const double x = (swing.xMin + swing.xMax) / 2;
    for (double y = swing.yMax; y >= swing.yMin - kHangsWithin; y -= 0.5) {
        if (!lower.paints({x, y})) continue;
        double belly = y;
        while (belly - y < 4 * StandInBottomMetal::kDeepBelly && stock.paints({x, belly + 0.5}))
            belly += 0.5;
        return belly - y;
    }
    return 0;
}

// How far up from `from` the carrier's drawing begins: the guard's side runs up into it there.
double carrierAbove(const PaintedPart& carrier, engine::Point from, double fallback) {
    for (double y = from.y; y >= from.y - 2 * kHangsWithin; y -= 0.5)
        if (carrier.paints({from.x, y})) return y - kOverlap;
    return fallback;
}

// The guard's outline in content units: a loop `thick` wide round the inner opening from
// `front` to `rear` down to `bar`, its sides running up to `frontTop` and `rearTop`.
std::vector<engine::Point> guardOutline(double front, double rear, double bar, double frontTop,
                                        double rearTop, double thick, double bowRadius) {
    std::vector<engine::Point> out;
    auto arc = [&](engine::Point centre, double r, double fromDeg, double toDeg) {
        constexpr int kSegments = 8;
        for (int i = 0; i <= kSegments; ++i) {
            const double a = (fromDeg + (toDeg - fromDeg) * i / kSegments) * M_PI / 180;
            out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
    };
    const double rearRadius = thick;
    // The outside: down the bow's front, round under the bar, up the rear.
    out.push_back({front - thick, frontTop});
    arc({front + bowRadius - thick, bar - bowRadius + thick}, bowRadius, 180, 90);
    arc({rear - rearRadius + thick, bar - rearRadius + thick}, rearRadius, 90, 0);
    out.push_back({rear + thick, rearTop});
    // The inside, back the other way: down the rear, along the bar, up the bow.
    out.push_back({rear, rearTop});
    out.push_back({rear, bar});
    const double innerBow = std::max(bowRadius - thick, 0.0);
    arc({front + innerBow, bar - innerBow}, innerBow, 90, 180);
    out.push_back({front, frontTop});
    return out;
}

// Where the trigger paints over its pull, in content units.
SweptGrid sweptGrid(const engine::Image& trigger, engine::Group& triggerGroup,
                    const PartRecord* record) {
    SweptGrid out;
    forEachPull(triggerGroup, record, [&] {
        out.addPose(trigger.contentBounds(),
                    [own = PaintedPart(trigger, false)](engine::Point p) { return own.paints(p); });
    });
    return out;
}

// Names the trigger's drawing and where it stands over its pull, for keeping what is worked out
// from its sweep.
std::string sweepKey(const engine::Image& trigger, engine::Group& triggerGroup,
                     const PartRecord* record) {
    std::string key;
    forEachPull(triggerGroup, record, [&] { key += PaintedPart(trigger, false).key(); });
    return key;
}

// How far down the part's drawing reaches from the top of the trigger's swing, where it is
// shallowest across the trigger's width: the part's underside the trigger hangs out of. Down one
// column alone a leg of the part's own loop may run on past the trigger's foot.
double undersideOver(const PaintedPart& part, const engine::Bounds& swing) {
    std::optional<double> shallowest;
    for (double x = swing.xMin + 0.5; x < swing.xMax; x += 1) {
        if (!part.paints({x, swing.yMin})) continue;
        double y = swing.yMin;
        while (y <= swing.yMax && part.paints({x, y})) y += 0.5;
        shallowest = std::min(shallowest.value_or(y), y);
    }
    return shallowest.value_or(swing.yMin);
}

// Whether `part`, placed by `toContent`, paints over the trigger anywhere below its underside
// over the trigger's whole pull: a bow or leg of a loop crossing a trigger drawn hanging out of
// the part.
bool crossesTheSwing(const engine::Image& part, const engine::Transform& toContent,
                     const engine::Image& trigger, const engine::Bounds& swing,
                     engine::Group& triggerGroup, const PartRecord* record) {
    const PaintedPart drawn(part, toContent, false);
    const double underside = undersideOver(drawn, swing);
    bool crossed = false;
    forEachPull(triggerGroup, record, [&] {
        // Where it is drawn, which a trigger hung out of the part stands away from its box.
        const PaintedPart own(trigger, false);
        const engine::Bounds at = own.paintsWithin();
        for (double y = std::max(at.yMin, underside + 1); !crossed && y <= at.yMax; y += 1)
            for (double x = at.xMin; !crossed && x <= at.xMax; x += 1)
                crossed = own.paints({x, y}) && drawn.paints({x, y});
    });
    return crossed;
}

// How much of the trigger's drawing `part` (placed by `toContent`) paints over below `barTop` on
// the content area, at the step of the trigger's whole pull where it paints over most, as a share
// of all the trigger draws there: the bar of the part's own guard across the tip of a trigger
// swinging down into it.
double shareUnderBar(const engine::Image& part, const engine::Transform& toContent,
                     const engine::Image& trigger, double barTop, engine::Group& triggerGroup,
                     const PartRecord* record) {
    const PaintedPart drawn(part, toContent, false);
    double most = 0;
    forEachPull(triggerGroup, record, [&] {
        const PaintedPart own(trigger, false);
        const engine::Bounds at = own.paintsWithin();
        int seen = 0, covered = 0;
        for (double y = std::floor(at.yMin) + 0.5; y <= at.yMax; y += 1)
            for (double x = std::floor(at.xMin) + 0.5; x <= at.xMax; x += 1)
                if (own.paints({x, y})) {
                    ++seen;
                    covered += y >= barTop && drawn.paints({x, y});
                }
        if (seen) most = std::max(most, double(covered) / seen);
    });
    return most;
}

// How much of the trigger's drawing below the underside of `part` (placed by `toContent`) the
// part paints over, at the step of the trigger's pull where it paints over most, as a share of
// what the trigger draws there: a loop's bow curved across the tip of a trigger hanging in it.
double shareBelowUnderside(const engine::Image& part, const engine::Transform& toContent,
                           const engine::Image& trigger, const engine::Bounds& swing,
                           engine::Group& triggerGroup, const PartRecord* record) {
    const PaintedPart drawn(part, toContent, false);
    const double underside = undersideOver(drawn, swing);
    double most = 0;
    forEachPull(triggerGroup, record, [&] {
        const PaintedPart own(trigger, false);
        const engine::Bounds at = own.paintsWithin();
        int seen = 0, covered = 0;
        for (double y = std::max(at.yMin, underside + 1); y <= at.yMax; y += 1)
            for (double x = at.xMin; x <= at.xMax; x += 1)
                if (own.paints({x, y})) {
                    ++seen;
                    covered += drawn.paints({x, y});
                }
        if (seen) most = std::max(most, double(covered) / seen);
    });
    return most;
}

SDL_Surface* drawGuard(const Shade& s, const std::vector<engine::Point>& bar,
                       const std::vector<engine::Point>& outline, double w, double h,
                       double pixelsPerUnit) {
    engine::VectorPainter p(w, h, pixelsPerUnit);
    // The bar it hangs from first, the loop's sides drawn over it.
    if (!bar.empty()) {
        p.polygon(bar);
        fillBody(p, s, 0, h);
    }
    p.polygon(outline);
    fillBody(p, s, 0, h);
    return p.toSurface();
}

}  // namespace

GuardForm guardFormFor(const StandInLook& carrier) {
    // Machined and moulded lowers, frames and housings: a squared guard, thick enough for a
    // gloved finger's push. Stamped and wooden ones bend theirs round.
    static const std::set<std::string, std::less<>> squared = {"receiver_lower",
                                                               "receiver_lower_grip",
                                                               "receiver_lower_no_well",
                                                               "frame",
                                                               "housing",
                                                               "housing_grip",
                                                               "grip_guard",
                                                               "trigger_housing",
                                                               "trigger_housing_rear_grip",
                                                               "trigger_housing_mid_grip"};
    if (squared.count(carrier.shape)) return {0.35, 0.2};
    return {};
}

void clearWindow(engine::Texture& t, double w, double h, const engine::Bounds& window) {
    SDL_Surface* s = t.surface();
    if (!s || !(w > 0 && h > 0)) return;
    const double kx = t.pixelWidth() / w, ky = t.pixelHeight() / h;
    const int x0 = std::max(0, int(std::floor(window.xMin * kx)));
    const int x1 = std::min(t.pixelWidth(), int(std::ceil(window.xMax * kx)));
    const int y0 = std::max(0, int(std::floor(window.yMin * ky)));
    const int y1 = std::min(t.pixelHeight(), int(std::ceil(window.yMax * ky)));
    if (x0 >= x1 || y0 >= y1) return;
    // A piece left to draw there would be laid over the opening when first read.
    t.drawPending({double(x0), double(y0), double(x1 - x0), double(y1 - y0)});
    bool changed = false;
    SDL_LockSurface(s);
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x0 * 4;
        const size_t bytes = size_t(x1 - x0) * 4;
        changed = changed || std::any_of(row, row + bytes, [](uint8_t b) { return b != 0; });
        std::fill_n(row, bytes, 0);
    }
    SDL_UnlockSurface(s);
    if (changed) t.drawnInto();
}

void StandInTriggerGuard::windowCut(const engine::Image& part, const engine::Bounds& window) {
    for (Drawn& d : drawn_) {
        if (d.part.lock().get() != &part) continue;
        const auto same = [&](const engine::Bounds& b) {
            return b.xMin == window.xMin && b.yMin == window.yMin && b.xMax == window.xMax &&
                   b.yMax == window.yMax;
        };
        if (std::none_of(d.windows.begin(), d.windows.end(), same)) d.windows.push_back(window);
    }
}

void StandInTriggerGuard::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    // Every settle starts from the parts' own drawings.
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        part->setBacking(std::nullopt);
        if (d.deepened && part->texture() == d.deepened) part->setTexture(d.own);
        d.deepened = nullptr;
    }
}

void StandInTriggerGuard::openAbove(
    const std::function<std::optional<double>(const engine::DisplayObject&)>& openedTo) {
    for (Drawn& d : drawn_)
        if (auto part = d.part.lock()) d.look.detail.guardTop = openedTo(*part).value_or(0);
}

void StandInTriggerGuard::closeWells(
    const std::function<std::optional<std::pair<double, double>>(const engine::DisplayObject&)>&
        closedOver) {
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        if (!part) continue;
        const std::optional<std::pair<double, double>> closed = closedOver(*part);
        d.look.detail.magazineFrom = closed ? closed->first : 0;
        d.look.detail.magazineTo = closed ? closed->second : 0;
        d.own = closed ? part->texture() : d.added;
    }
}

void StandInTriggerGuard::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (part) drawn_.push_back({part, look, part->texture(), nullptr, {}, {}, part->texture()});
}

bool StandInTriggerGuard::deepenOwnGuard(Drawn& d, const engine::Bounds& swing,
                                         const engine::Transform& toContent, bool roundTheSwing,
                                         engine::Assets& assets, std::optional<double> insideFrom) {
    auto part = d.part.lock();
    // A sheet's frames are cut from one drawing: it is drawn as it is.
    if (!part || !d.own || dynamic_cast<const engine::Sprite*>(part.get())) return false;
    const engine::Bounds local = part->localBounds();
    const double w = local.width(), h = local.height();
    const std::optional<OwnGuard> own = ownGuard(d.look.shape, w, h, d.look.detail);
    if (!own || !own->reshapes || !(w > 0 && h > 0)) return false;
    // The swing's reach in the drawing's units, from its box's front and top, and the guard
    // round it with the clearance a drawn guard leaves.
    const engine::Transform toPart = toContent.inverse();
    engine::Bounds reach;
    for (const engine::Point c :
         {engine::Point{swing.xMin, swing.yMin}, engine::Point{swing.xMax, swing.yMin},
          engine::Point{swing.xMin, swing.yMax}, engine::Point{swing.xMax, swing.yMax}}) {
        const engine::Point at = toPart.apply(c);
        reach.add(engine::Point{at.x - local.xMin, at.y - local.yMin});
    }
    const double clear = std::clamp(swing.height() * 0.15, 2.0, 6.0);
    // Deepened, the bar goes no higher than the shape's own; drawn round the swing, it stands
    // just under the swing's foot.
    const double sized = reach.yMax + clear + own->bar;
    const double bottom = roundTheSwing ? sized : std::max(own->bottom, sized);
    if (bottom > h) return false;
    StandInLook look = d.look;
    look.detail.guardBottom = bottom;
    if (roundTheSwing) {
        // The bow's front just ahead of the trigger's face, its rear (where the shape can move
        // it) behind the trigger's swing, the opening as long as the shape's own at least: a
        // finger's room.
        double front = std::max(0.0, reach.xMin - clear - own->bar);
        if (insideFrom) {
            const engine::Point at = toPart.apply(engine::Point{*insideFrom, swing.yMin});
            front = std::max(front, at.x - local.xMin - own->bar);
        }
        look.detail.guardFront = front;
        look.detail.guardRear = own->rearMoves ? std::max(reach.xMax + clear + own->bar,
                                                          front + (own->rear - own->front))
                                               : own->rear;
        if (look.detail.guardFront <= own->front && !own->rearMoves) return false;
    } else if (bottom <= own->bottom) {
        return false;
    }
    redraw(d, look, "guard deepened", assets);
    return true;
}

void StandInTriggerGuard::redraw(Drawn& d, const StandInLook& look, const char* why,
                                 engine::Assets& assets) {
    auto part = d.part.lock();
    const engine::Bounds local = part->localBounds();
    const double w = local.width(), h = local.height();
    DrawingKey key(why);
    key << look.shape << look.shade << look.detail << w << h;
    d.deepened = assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
        return drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
    });
    d.deepenedLook = look;
    // The windows the trigger is seen through stay open in the new drawing: cut in a copy, never
    // in the drawing that other parts and builds share.
    if (!d.windows.empty()) {
        for (const engine::Bounds& window : d.windows) key << window;
        const engine::TexturePtr drawn = d.deepened;
        d.deepened = assets.kept(key.text() + " | windows", [&] {
            engine::TexturePtr cut = engine::copyOf(*drawn);
            for (const engine::Bounds& window : d.windows) clearWindow(*cut, w, h, window);
            return cut;
        });
    }
    part->setTexture(d.deepened);
}

bool StandInTriggerGuard::drawWithoutOwnGuard(Drawn& d, engine::Assets& assets,
                                              std::pair<double, double> swing) {
    auto part = d.part.lock();
    if (!part || !d.own || dynamic_cast<const engine::Sprite*>(part.get())) return false;
    const engine::Bounds local = part->localBounds();
    const std::optional<OwnGuard> own =
        ownGuard(d.look.shape, local.width(), local.height(), d.look.detail);
    if (!own || !own->drawnWithout) return false;
    const auto guardless = [&](StandInLook look) {
        look.detail.guardless = true;
        look.detail.swingFrom = swing.first;
        look.detail.swingTo = swing.second;
        return look;
    };
    redraw(d, guardless(d.look), "guardless", assets);
    // Its pattern layers, drawn from the same shape over it, lose the guard with it.
    for (Drawn* layer : layersOver(d, false))
        redraw(*layer, guardless(layer->look), "guardless", assets);
    return true;
}

void StandInTriggerGuard::drawBehindTheSwing(Drawn& d, double rear, engine::Point hangsAt,
                                             const engine::Transform& toContent,
                                             engine::Assets& assets) {
    auto part = d.part.lock();
    if (!part || !d.deepened || part->texture() != d.deepened || !d.deepenedLook.detail.guardless)
        return;
    const engine::Bounds local = part->localBounds();
    const double to = toContent.inverse().apply(engine::Point{rear, hangsAt.y}).x - local.xMin;
    if (!(to > 0)) return;
    const auto redrawn = [&](double behind) {
        for (Drawn* layer : layersOver(d, true))
            if (layer != &d && layer->deepened && layer->deepenedLook.detail.guardless) {
                StandInLook look = layer->deepenedLook;
                look.detail.drawnGuardRear = behind;
                redraw(*layer, look, "guardless", assets);
            }
        StandInLook look = d.deepenedLook;
        look.detail.drawnGuardRear = behind;
        redraw(d, look, "guardless", assets);
    };
    redrawn(to);
    // Where the trigger hangs from what the shape drew behind the guard (the tab over it), that
    // stays where it was.
    if (!PaintedPart(*part, toContent, false).paints(hangsAt)) redrawn(0);
}

std::vector<StandInTriggerGuard::Drawn*> StandInTriggerGuard::layersOver(const Drawn& d,
                                                                         bool redrawnToo) {
    std::vector<Drawn*> out;
    auto part = d.part.lock();
    if (!part) return out;
    const engine::Bounds placed = part->contentBounds();
    for (Drawn& layer : drawn_) {
        auto over = layer.part.lock();
        if (!over || over == part || layer.look.shape != d.look.shape || !layer.own ||
            (layer.deepened && !redrawnToo) || dynamic_cast<const engine::Sprite*>(over.get()))
            continue;
        const engine::Bounds at = over->contentBounds();
        if (at.xMin == placed.xMin && at.yMin == placed.yMin && at.xMax == placed.xMax &&
            at.yMax == placed.yMax)
            out.push_back(&layer);
    }
    return out;
}

std::optional<StandInLook> StandInTriggerGuard::drawnAnew(const engine::Image* part) const {
    for (const Drawn& d : drawn_)
        if (d.part.lock().get() == part && d.deepened && part->texture() == d.deepened)
            return d.deepenedLook;
    return std::nullopt;
}

std::optional<engine::Bounds> StandInTriggerGuard::bodyDrawnOn(
    const engine::DisplayObject& part) const {
    if (&part != guardedBy()) return std::nullopt;
    return bodyDrawnOn_;
}

void StandInTriggerGuard::settle(const Parts& parts, const engine::Group& root,
                                 engine::Group& triggerGroup, const PartRecord* record,
                                 engine::Assets& assets, bool hungFromUnderside) {
    takeAway();
    guardedBy_.reset();
    guardBox_.reset();
    bodyDrawnOn_.reset();
    swing_.reset();

    const auto* trigger = dynamic_cast<const engine::Image*>(parts.get("trigger"));
    if (!trigger || !trigger->texture() || !under(*trigger, root) || !drawnAtRest(*trigger)) return;
    std::vector<const engine::Image*> standing = standingParts(parts, root);
    // A grip the trigger is drawn over is no guard of it, nor what the guard is drawn on: the
    // grip goes behind the guard drawn round the trigger (with the back strap its back meets).
    if (StandingPlaces places;
        const auto at = paintedBounds(*trigger, assets, places.contentTransform(*trigger))) {
        std::erase_if(standing, [&](const engine::Image* o) {
            return std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
                return d.part.lock().get() == o &&
                       triggerOverGripFace(*o, places.contentTransform(*o), d.look, *at, assets);
            });
        });
    }
    // The gun at rest: placed once before the trigger is swung, and once after it is put back.
    std::optional<StandingPlaces> atRest(std::in_place);
    std::vector<PaintedPart> others;
    for (const engine::Image* o : standing) others.emplace_back(*o, atRest->contentTransform(*o));
    std::optional<Swing> swung = swingOf(*trigger, triggerGroup, record, others, assets);
    if (!swung) return;
    // A guard part whose loop runs on ahead of the trigger over the magazine seated in the gun
    // (a long guard whose box the layout stands over the well) is no loop a finger goes in: it is
    // drawn empty, and the guard drawn round the swing in its place.
    if (emptyGuardsOverTheMagazine(parts, root, swung->reach, standing, assets)) {
        atRest.emplace();
        others.clear();
        for (const engine::Image* o : standing)
            others.emplace_back(*o, atRest->contentTransform(*o));
        swung = swingOf(*trigger, triggerGroup, record, others, assets);
        if (!swung) return;
    }
    swing_ = swung->reach;
    const engine::Bounds* swing = &swung->reach;
    atRest.emplace();
    // Where the trigger swings along a part's box at rest, back from the box's front.
    const auto swingAlong = [&](const Drawn& d) -> std::pair<double, double> {
        const auto part = d.part.lock();
        if (!part) return {0, 0};
        const engine::Transform toPart = drawnAt(*atRest, *part).inverse();
        const double y = (swing->yMin + swing->yMax) / 2, front = part->localBounds().xMin;
        const double a = toPart.apply(engine::Point{swing->xMin, y}).x - front,
                     b = toPart.apply(engine::Point{swing->xMax, y}).x - front;
        return {std::min(a, b), std::max(a, b)};
    };

    // Each part's entry (its first) is found by the part: a gun has dozens of them, looked up at
    // every carrier tried.
    std::unordered_map<const engine::Image*, Drawn*> drawnOf;
    drawnOf.reserve(drawn_.size());
    for (Drawn& d : drawn_) drawnOf.try_emplace(d.part.lock().get(), &d);
    // Only a stand-in carries a drawn guard: a picture draws its own.
    std::vector<const engine::Image*> carriers;
    for (const engine::Image* o : standing)
        if (drawnOf.count(o)) carriers.push_back(o);
    const auto drawnFor = [&](const engine::Image* part) -> Drawn& { return *drawnOf.at(part); };
    const auto windowsOf = [&](const engine::Image* part) -> const std::vector<engine::Bounds>& {
        return drawnFor(part).windows;
    };
    const auto ownGuardOf = [&](const Drawn& d) {
        const engine::Bounds local = d.part.lock()->localBounds();
        return ownGuard(d.look.shape, local.width(), local.height(), d.look.detail);
    };
    // Whether what the gun draws now stands round the swing.
    const auto standsRound = [&] {
        atRest.emplace();
        others.clear();
        for (const engine::Image* o : standing)
            others.emplace_back(*o, atRest->contentTransform(*o));
        const std::optional<Swing> now = swingOf(*trigger, triggerGroup, record, others, assets);
        atRest.emplace();
        return !now || now->guarded;
    };
    // The same, and if not, `d` drawn as it was.
    const auto guardsNow = [&](Drawn& d) {
        if (standsRound()) return true;
        d.part.lock()->setTexture(d.own);
        d.deepened = nullptr;
        return false;
    };
    // Whether `part`'s drawing, at rest, crosses the trigger below the part's underside at some
    // step of its pull: a loop of its own curved for a trigger standing inside it, round one
    // drawn hanging out of its underside.
    // Kept under the part's drawing, the swing and the sweep's drawings, as the bar over the
    // tip is: every build of the gun asks it again.
    const auto crossedBelow = [&](const engine::Image& part) {
        if (!hungFromUnderside) return false;
        const engine::Transform at = drawnAt(*atRest, part);
        DrawingKey key("crossed below the underside");
        key << *swing;
        return assets.keptAnswer(
            key.text() + PaintedPart(part, at, false).key() +
                sweepKey(*trigger, triggerGroup, record),
            [&] { return crossesTheSwing(part, at, *trigger, *swing, triggerGroup, record); });
    };
    // Whether the bar of `d`'s own guard, as its part is drawn now (its guard deepened or moved
    // where it is), is drawn over more than a rub of the trigger at some step of its pull.
    const auto barOverTheTip = [&](const Drawn& d) {
        const auto part = d.part.lock();
        if (!drawn_parts::drawnBefore(root, *trigger, *part)) return false;
        const engine::Bounds local = part->localBounds();
        const StandInLook& look =
            d.deepened && part->texture() == d.deepened ? d.deepenedLook : d.look;
        const std::optional<OwnGuard> own =
            ownGuard(look.shape, local.width(), local.height(), look.detail);
        if (!own) return false;
        const engine::Transform at = drawnAt(*atRest, *part);
        const double barTop = at.apply(engine::Point{local.xMin + (own->front + own->rear) / 2,
                                                     local.yMin + own->bottom - own->bar})
                                  .y;
        // A trigger whose whole swing stays above the bar's top is clear of it, asked of nothing.
        if (swing->yMax < barTop) return false;
        // Kept under the part's drawing, the bar's place and the sweep's drawings: every build of
        // a pistol asks it of its frame.
        DrawingKey key("bar over the tip");
        key << barTop;
        return assets.keptAnswer(key.text() + PaintedPart(*part, at, false).key() +
                                     sweepKey(*trigger, triggerGroup, record),
                                 [&] {
                                     return shareUnderBar(*part, at, *trigger, barTop, triggerGroup,
                                                          record) > kBarRub;
                                 });
    };
    // How many points (a unit apart) of each control laid over `part` (a catch, a lever the
    // finger works, drawn over it) stand on the part's drawing within `area` as it is drawn now,
    // the controls in the same order each time.
    const auto groundOfControls = [&](const engine::Image& part, const engine::Bounds& area) {
        const PaintedPart ground(part, drawnAt(*atRest, part), false);
        std::vector<int> out;
        for (const std::string& name : parts.names()) {
            const auto* c = dynamic_cast<const engine::Image*>(parts.get(name));
            if (!c || c == trigger || !c->onTouch || !under(*c, root) || under(*c, triggerGroup) ||
                !drawnAtRest(*c) || !drawn_parts::drawnBefore(root, part, *c))
                continue;
            const PaintedPart control(*c, atRest->contentTransform(*c), false);
            const engine::Bounds at = control.paintsWithin();
            int on = 0;
            for (double y = std::max(at.yMin, area.yMin); y <= std::min(at.yMax, area.yMax); y += 1)
                for (double x = std::max(at.xMin, area.xMin); x <= std::min(at.xMax, area.xMax);
                     x += 1)
                    on += control.paints({x, y}) && ground.paints({x, y});
            out.push_back(on);
        }
        return out;
    };
    // Whether `d`'s part, drawn with its own guard deepened, still carries every control laid on
    // that guard as it was drawn (a catch on the bar's rear, which a bar drawn lower would leave
    // standing in the loop beside the trigger): losing more than a tenth of the ground under one,
    // the guard is drawn as it was.
    const auto keepsItsControls = [&](const Drawn& d) {
        const auto part = d.part.lock();
        const engine::Bounds local = part->localBounds();
        const std::optional<OwnGuard> own =
            ownGuard(d.deepenedLook.shape, local.width(), local.height(), d.deepenedLook.detail);
        if (!own || part->texture() != d.deepened) return true;
        const engine::Transform at = drawnAt(*atRest, *part);
        engine::Bounds area;
        area.add(at.apply(engine::Point{local.xMin + own->front, local.yMin}));
        area.add(at.apply(engine::Point{local.xMin + own->rear, local.yMin + own->bottom}));
        // Kept under the drawings of the part, both ways, and of what stands over it.
        DrawingKey key("controls kept on the guard");
        key << area;
        std::string text = key.text() + PaintedPart(*part, at, false).key();
        part->setTexture(d.own);
        text += PaintedPart(*part, at, false).key();
        part->setTexture(d.deepened);
        for (const std::string& name : parts.names())
            if (const auto* c = dynamic_cast<const engine::Image*>(parts.get(name));
                c && c->onTouch && c->texture())
                text += PaintedPart(*c, atRest->contentTransform(*c), false).key();
        return assets.keptAnswer(text, [&] {
            const std::vector<int> deepened = groundOfControls(*part, area);
            part->setTexture(d.own);
            const std::vector<int> was = groundOfControls(*part, area);
            part->setTexture(d.deepened);
            for (size_t i = 0; i < was.size() && i < deepened.size(); ++i)
                if (deepened[i] * 10 < was[i] * 9) return false;
            return true;
        });
    };
    // What stands below and ahead of the trigger may be a guard part whose bar the trigger hangs
    // across, no loop holding it, or one it hangs in through its top bar from a part standing
    // clear above it, a second opening closed between them: the trigger is as bare as one
    // hanging below its part.
    const std::vector<OwnOpening> openings = ownOpeningsAbout(*swing, carriers, assets);
    const auto holding = [](const OwnOpening& o) { return o.holds; };
    // So is one drawn hanging out of the underside of a part whose own loop, sized for a
    // trigger standing inside the part, it hangs on down through, across the loop's bar or its
    // bow, into a guard part below: two loops one inside the other. The guard part gives way to
    // the part's loop drawn round the swing.
    const bool throughALoopAbove =
        hungFromUnderside &&
        std::any_of(openings.begin(), openings.end(),
                    [](const OwnOpening& o) { return o.holds && o.own.wholePart; }) &&
        std::any_of(openings.begin(), openings.end(), [&](const OwnOpening& o) {
            const double midX = (swing->xMin + swing->xMax) / 2;
            return !o.holds && !o.own.wholePart && o.opening.xMin <= midX &&
                   o.opening.xMax >= midX &&
                   (o.opening.yMax < swing->yMax - kOverlap || crossedBelow(*o.drawn->part.lock()));
        });
    const bool guardPartCrossed =
        (std::none_of(openings.begin(), openings.end(), holding) &&
         std::any_of(openings.begin(), openings.end(),
                     [](const OwnOpening& o) { return o.acrossItsBar; })) ||
        (std::any_of(openings.begin(), openings.end(), holding) &&
         std::all_of(openings.begin(), openings.end(),
                     [](const OwnOpening& o) { return !o.holds || o.clearBelow; })) ||
        throughALoopAbove;
    // A trigger hung over a lower's magazine well, the well's walls below and ahead of it and
    // the lower's own guard standing clear of it along the gun: the walls stand near it, but no
    // loop holds it. The lower's guard is drawn round it instead, the well giving way ahead.
    const bool overItsWell =
        swung->guarded && std::none_of(openings.begin(), openings.end(), holding) &&
        std::any_of(openings.begin(), openings.end(), [&](const OwnOpening& o) {
            const double midX = (swing->xMin + swing->xMax) / 2;
            return o.own.rearMoves && !o.own.wholePart &&
                   (o.opening.xMax < midX || o.opening.xMin > midX);
        });
    // A loop already holds the trigger: any other guard a part draws stands empty, as long as
    // what is left still stands round the trigger. Where the loop holding it then stands too far
    // from it (a frame's long guard, ahead of the face of a trigger a guard part stood round),
    // the loop is drawn round the swing instead; failing that, every part as it was.
    if (swung->guarded && !guardPartCrossed && !overItsWell) {
        const std::vector<Drawn*> holders = emptyGuardsBeside(*swing, carriers, false, assets);
        // A trigger drawn hanging out of the part whose loop holds it may stand where that
        // loop's bow was shaped round a trigger inside the part, the bow across its blade.
        // So may one swinging down through its pull into the loop's bar, the bar drawn over its
        // tip: the loop is drawn deeper, or round the swing.
        const auto crossedBy = [&](Drawn& held) {
            const engine::Image& part = *held.part.lock();
            return crossedBelow(part) || barOverTheTip(held);
        };
        if (std::none_of(holders.begin(), holders.end(), [&](Drawn* h) { return crossedBy(*h); }) &&
            standsRound())
            return;
        for (Drawn* held : holders) {
            const engine::Transform at = drawnAt(*atRest, *held->part.lock());
            for (const bool roundTheSwing : {false, true})
                if (deepenOwnGuard(*held, *swing, at, roundTheSwing, assets) && !crossedBy(*held) &&
                    keepsItsControls(*held) && guardsNow(*held))
                    return;
        }
        for (Drawn& d : drawn_)
            if (auto part = d.part.lock(); d.deepened && part->texture() == d.deepened) {
                part->setTexture(d.own);
                d.deepened = nullptr;
            }
        return;
    }
    // A guard part the trigger hangs across, or through whose top bar it hangs from the part
    // above, is drawn empty, and the guard drawn round the swing in its place from the part the
    // trigger hangs from, one that draws a guard of its own where one is above it. Where no
    // drawing stood round the trigger, only such a part takes the guard part's place: others
    // hang on the guard part (a grip held to its lower by it while a stock is folded away).
    const engine::Image* carrier = nullptr;
    std::optional<GuardPartBar> hungFrom;
    if (guardPartCrossed) {
        std::vector<const engine::Image*> guarding;
        for (const engine::Image* c : carriers)
            if (const auto own = ownGuardOf(drawnFor(c)); own && !own->wholePart)
                guarding.push_back(c);
        carrier = hangsFrom(*swing, guarding, *atRest, windowsOf, assets);
        for (const OwnOpening& o : openings)
            if ((carrier || swung->guarded) && o.own.wholePart && (o.holds || o.acrossItsBar) &&
                drawWithoutOwnGuard(*o.drawn, assets, swingAlong(*o.drawn)))
                std::erase(carriers, o.drawn->part.lock().get());
        // Where nothing else held the trigger, the guard part it hangs across is redrawn as the
        // one guard: its loop empty, the loop drawn round the swing hanging from its top bar.
        for (const OwnOpening& o : openings)
            if (!carrier && !swung->guarded && o.own.wholePart && o.acrossItsBar &&
                drawWithoutOwnGuard(*o.drawn, assets, swingAlong(*o.drawn))) {
                carrier = o.drawn->part.lock().get();
                hungFrom = guardPartBar(o.own, carrier->localBounds(),
                                        atRest->contentTransform(*carrier), swing->yMin);
                if (const auto at =
                        paintedBounds(*trigger, assets, atRest->contentTransform(*trigger)))
                    hangInTheBar(*hungFrom, *at, *swing);
                std::erase(carriers, carrier);
                break;
            }
        atRest.emplace();
    }
    if (!carrier) {
        carrier = hangsFrom(*swing, carriers, *atRest, windowsOf, assets);
        if (const auto drawnTall = hungFromUnderside ? paintedBounds(*trigger, assets)
                                                     : std::optional<engine::Bounds>{})
            if (const engine::Image* pivot = pivotBeneath(
                    carrier, hangsIn_, *swing, kTriggerTopInFrame * drawnTall->height(), carriers,
                    *atRest, [&](const engine::Image* c) { return ownGuardOf(drawnFor(c)); }))
                carrier = pivot;
    }
    // A one-piece wooden stock inletted round the action (a moulded one carries its own guard)
    // whose belly runs on below the lower over the trigger holds the lower in its inlet: the
    // trigger hangs out of the lower's bottom metal let into the belly, and the guard is the
    // lower's own, drawn in its finish, not a loop of the stock's wood.
    if (carrier && !hungFrom && inletsOverMagazine(drawnFor(carrier).look.shape) &&
        drawnFor(carrier).look.shade.grain) {
        std::vector<const engine::Image*> inlet = carriers;
        std::erase(inlet, carrier);
        const engine::Image* held = hangsFrom(*swing, inlet, *atRest, windowsOf, assets);
        const auto own = held ? ownGuardOf(drawnFor(held)) : std::nullopt;
        if (own && !own->wholePart &&
            bellyBelow(PaintedPart(*carrier, atRest->contentTransform(*carrier), false),
                       PaintedPart(*held, atRest->contentTransform(*held), false),
                       *swing) >= StandInBottomMetal::kDeepBelly)
            carrier = held;
    }
    // A guard part of its own that the trigger does not hang in cannot stand round it from its
    // box, its loop filling it. Under a part that draws a guard of its own (a lower receiver),
    // guard, loop and the guard drawn round the swing would stand one under the other: the guard
    // part is drawn empty, and the guard drawn from the part above.
    while (carrier && !hungFrom) {
        const std::optional<OwnGuard> own = ownGuardOf(drawnFor(carrier));
        if (!own || !own->wholePart) break;
        std::vector<const engine::Image*> above = carriers;
        std::erase(above, carrier);
        const engine::Image* next = hangsFrom(*swing, above, *atRest, windowsOf, assets);
        const std::optional<OwnGuard> nextOwn =
            next ? ownGuardOf(drawnFor(next)) : std::optional<OwnGuard>{};
        if (!nextOwn || nextOwn->wholePart ||
            !drawWithoutOwnGuard(drawnFor(carrier), assets, swingAlong(drawnFor(carrier))))
            break;
        carriers = std::move(above);
        carrier = next;
        atRest.emplace();
    }
    if (!carrier) return;
    // A part that draws a guard of its own has that guard drawn deep enough for the swing, and
    // where that leaves the trigger outside it, drawn round the swing: never a second guard
    // round the first.
    Drawn& drawn = drawnFor(carrier);
    // A stock moulded with its grip and the hand's guard down to the grip's foot stands that
    // guard round the trigger hanging out of it, once the grip is hung: no loop inside it.
    if (const std::optional<HungGrip> moulded = hungGrip(drawn.look.shape);
        moulded && moulded->guardToFoot && gripLeftToCarrier(parts))
        return;
    const engine::Transform carrierAt = drawnAt(*atRest, *carrier);
    // Over its well, the opening of a guard drawn round the swing stands no further ahead than
    // the rear of a magazine seated just ahead of the trigger (a belt box close ahead of the
    // trigger group), the well's front wall drawn over it. One whose opening would still run over
    // a magazine is none a finger goes in: the part is left as it was. The magazine is read
    // seated on its path wherever it stands now, so that the guard is drawn the same with it in,
    // out or never put in.
    const engine::DisplayObject* magazine = parts.get("magazine");
    const std::optional<engine::Transform> magazineAt =
        magazine && under(*magazine, root) ? seatedMagazineTransform(parts) : std::nullopt;
    const std::optional<double> wellAtMagazine =
        overItsWell && magazineAt
            ? bowInsideAtMagazine(magazine, *magazineAt, *swing, kWellReach, assets)
            : std::nullopt;
    const auto clearOfMagazine = [&] {
        if (!overItsWell || !magazineAt) return true;
        const engine::Bounds local = carrier->localBounds();
        double front =
            carrierAt
                .apply(engine::Point{local.xMin + drawn.deepenedLook.detail.guardFront, local.yMin})
                .x;
        if (wellAtMagazine) front = std::max(front, *wellAtMagazine);
        const PaintedPart onMagazine(*magazine, *magazineAt, false);
        for (double y = swing->yMin; y <= swing->yMax; y += 1)
            for (double x = front; x < swing->xMin; x += 1)
                if (onMagazine.paints({x, y})) return false;
        return true;
    };
    // A loop of its own keeps the bow's curve the shape gives it for a trigger standing inside
    // the part: round one drawn hanging from the part's underside, whose tip reaches forward
    // below it, it may cross the tip. The guard is then drawn round the swing instead, its bow
    // drawn tight enough to clear it.
    const auto acrossTheSwing = [&] { return crossedBelow(*carrier); };
    for (const bool roundTheSwing : {false, true}) {
        if ((!roundTheSwing && overItsWell) ||
            !deepenOwnGuard(drawn, *swing, carrierAt, roundTheSwing, assets, wellAtMagazine))
            continue;
        if (acrossTheSwing()) {
            drawn.part.lock()->setTexture(drawn.own);
            drawn.deepened = nullptr;
            continue;
        }
        // Drawn round the swing over the trigger, a bow whose inside curves across the tip of a
        // blade reaching forward is drawn further ahead and lower, clear of it. Kept under the
        // carrier's drawing, the swing and the sweep's drawings: every build asks it of a guard
        // drawn round the swing.
        const auto bowOverTheTip = [&] {
            DrawingKey key("bow over the tip");
            key << *swing;
            return assets.keptAnswer(key.text() + PaintedPart(*carrier, carrierAt, false).key() +
                                         sweepKey(*trigger, triggerGroup, record),
                                     [&] {
                                         return shareBelowUnderside(*carrier, carrierAt, *trigger,
                                                                    *swing, triggerGroup,
                                                                    record) > kBarRub;
                                     });
        };
        if (roundTheSwing && !drawn.deepenedLook.detail.guardBowClear &&
            drawn_parts::drawnBefore(root, *trigger, *carrier) && bowOverTheTip()) {
            StandInLook clear = drawn.deepenedLook;
            clear.detail.guardBowClear = true;
            // Never over a magazine: the opening's front, so carried ahead, stands no further
            // ahead than the rear of one seated close ahead, nor over one drawn there.
            const engine::Bounds local = carrier->localBounds();
            const std::optional<OwnGuard> cleared =
                ownGuard(clear.shape, local.width(), local.height(), clear.detail);
            const double opening =
                cleared ? carrierAt
                              .apply(engine::Point{local.xMin + cleared->front + cleared->bar,
                                                   local.yMin})
                              .x
                        : swing->xMin;
            bool overAMagazine = wellAtMagazine && opening < *wellAtMagazine;
            if (magazineAt) {
                const PaintedPart onMagazine(*magazine, *magazineAt, false);
                for (double y = swing->yMin; !overAMagazine && y <= swing->yMax; y += 1)
                    for (double x = opening; !overAMagazine && x < swing->xMin; x += 1)
                        overAMagazine = onMagazine.paints({x, y});
            }
            if (cleared && !overAMagazine) redraw(drawn, clear, "guard deepened", assets);
        }
        if (!clearOfMagazine()) {
            drawn.part.lock()->setTexture(drawn.own);
            drawn.deepened = nullptr;
            return;
        }
        if (guardsNow(drawn)) return;
    }
    // Where its own guard cannot reach round the swing within its box (the trigger hangs below
    // it), the part is drawn without it: the guard drawn round the swing is the only one. A guard
    // part left carrying the drawn guard keeps its own drawing, the drawn guard's sides running
    // up into it.
    if (const std::optional<OwnGuard> own = ownGuardOf(drawn);
        own && !own->wholePart && drawWithoutOwnGuard(drawn, assets, swingAlong(drawn)))
        atRest.emplace();

    // Sized to the swing, and to a control the finger works inside the guard behind it: a
    // clearance all round them about as wide as the guard is thick.
    const GuardForm form = guardFormFor(drawn.look);
    const double tall = swing->height();
    const double thick = std::clamp(tall * form.thickness, 2.5, 6.0);
    const double clear = std::clamp(tall * 0.15, 2.0, 6.0);
    std::vector<std::pair<const engine::Image*, const StandInLook*>> looks;
    for (const Drawn& d : drawn_) looks.emplace_back(d.part.lock().get(), &d.look);
    const GuardInside inside =
        guardInside(*swing, clear, thick, carriedGripReach(trigger->height()), looks, assets);
    const double bar = inside.bar, rear = inside.rear;
    const PaintedPart onCarrier(*carrier, atRest->contentTransform(*carrier), false);
    const std::optional<double> atMagazine =
        magazineAt ? bowInsideAtMagazine(magazine, *magazineAt, *swing, clear + 2 * thick, assets)
                   : std::nullopt;
    std::optional<HousingReach> housing;
    std::optional<HousingReach> rearReach;
    const auto sideTop = [&](engine::Point from) {
        if (hungFrom && hungFrom->over(from.x)) return hungFrom->sidesTop();
        if (housing && housing->over(from.x)) return housing->sidesTop();
        if (rearReach && rearReach->over(from.x)) return rearReach->sidesTop();
        // Read up the carrier's drawing alone, so kept with it: every build of the gun reads
        // the same columns again.
        DrawingKey key("the carrier above a guard's side");
        key << from << swing->yMin;
        return assets
            .keptNumbers(
                key.text() + onCarrier.key(),
                [&] { return std::vector<double>{carrierAbove(onCarrier, from, swing->yMin)}; })
            .front();
    };
    // A trigger hanging far below the carrier has it drawn on down to the trigger over the
    // guard's length, its sides running up into that.
    if (!hungFrom) {
        double front = swing->xMin - clear - thick / 2;
        if (atMagazine) front = std::max(front, *atMagazine);
        housing = housingReach(onCarrier, *swing, front - thick, rear + thick,
                               sideTop({front - thick / 2, bar}), sideTop({rear + thick / 2, bar}));
    }
    // A rear leg standing behind the carrier's rear, up into nothing but a rifle's grip and its
    // back strap (which stand behind the pull), has the carrier drawn on back over it.
    if (!hungFrom && !housing) {
        std::vector<PaintedPart> around;
        for (const engine::Image* o : standing)
            if (const auto d = drawnOf.find(o);
                d == drawnOf.end() || (!gripRakedBack(d->second->look.shape, 1, 1, 0) &&
                                       d->second->look.shape != "backstrap"))
                around.emplace_back(*o, atRest->contentTransform(*o));
        rearReach = guardRearReach(onCarrier, around, *swing, rear, rear + thick, bar);
    }
    double frontTop = sideTop({swing->xMin - clear - thick / 2, bar});
    double bowRadius = std::clamp((bar - swing->yMin) * form.bowRoundness, thick,
                                  (rear - swing->xMin) / 2 + thick);
    bowRadius = std::min(bowRadius, std::max(thick, bar + thick - frontTop));
    const double rearTop = sideTop({rear + thick / 2, bar});
    // The bow's inside curves across the corner ahead of the trigger's foot: it stands that much
    // further ahead, so that the foot keeps its clearance there too.
    const auto outlineFor = [&](double bow) {
        double front = swing->xMin - clear - (bow - thick) * (1 - std::sqrt(0.5));
        if (atMagazine) front = std::max(front, *atMagazine);
        const double top = sideTop({front - thick / 2, bar});
        return guardOutline(front, rear, bar, top, rearTop, thick,
                            std::min(bow, std::max(thick, bar + thick - top)));
    };
    std::vector<engine::Point> outline = outlineFor(bowRadius);
    // A trigger whose tip reaches forward and down (its drawing filling the corner of its swing's
    // box) still meets that curve: the bow is drawn tighter until the whole swing clears it.
    // Each answer is kept under the outline and the sweep's drawings: a gun built again asks the
    // same, and trying the swept drawing against the outline is most of the guard's work.
    // Only the sweep within a unit of the first bow's box is tried, and only where a bow can
    // reach is the trigger's drawing read, once for every bow tried.
    std::optional<SweptGrid> swept;  // worked out only when an answer is not kept
    const std::string sweep = sweepKey(*trigger, triggerGroup, record);
    engine::Bounds guardBox;
    for (const engine::Point c : outline) guardBox.add(c);
    const engine::Bounds near{guardBox.xMin - 1, guardBox.yMin - 1, guardBox.xMax + 1,
                              guardBox.yMax + 1};
    const auto covers = [&](const std::vector<engine::Point>& o) {
        DrawingKey key("guard over the swing");
        key << guardBox << o;
        return assets.keptAnswer(key.text() + sweep, [&] {
            if (!swept) swept = sweptGrid(*trigger, triggerGroup, record);
            return swept->meets(o, near);
        });
    };
    while (bowRadius > thick && covers(outline)) {
        bowRadius = std::max(thick, bowRadius * 0.8);
        outline = outlineFor(bowRadius);
    }

    // Drawn in the carrier's own units, so that it moves, hides and casts its shadow with it.
    const engine::Transform toCarrier = drawnAt(*atRest, *carrier).inverse();
    // What the carrier hangs behind its guard stands behind the whole pull of a trigger hung
    // from its underside.
    if (hungFromUnderside)
        if (const auto at = paintedBounds(*trigger, assets))
            drawBehindTheSwing(drawn, swing->xMax, {(at->xMin + at->xMax) / 2, at->yMin + 1},
                               drawnAt(*atRest, *carrier), assets);
    // A guard part's top bar that the loop hangs from is drawn with it, as is a housing.
    std::vector<engine::Point> barOutline = hungFrom    ? hungFrom->outline
                                            : housing   ? housing->outline
                                            : rearReach ? rearReach->outline
                                                        : std::vector<engine::Point>{};
    engine::Bounds box;
    for (engine::Point& c : outline) box.add(c = toCarrier.apply(c));
    for (engine::Point& c : barOutline) box.add(c = toCarrier.apply(c));
    const double w = box.width(), h = box.height();
    if (!(w > 0 && h > 0)) return;
    for (engine::Point& c : outline) c = {c.x - box.xMin, c.y - box.yMin};
    for (engine::Point& c : barOutline) c = {c.x - box.xMin, c.y - box.yMin};
    DrawingKey key("trigger guard");
    key << drawn.look.shade << outline;
    if (!barOutline.empty()) key << barOutline;
    auto texture =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
            return drawGuard(drawn.look.shade, barOutline, outline, dw, dh, pixelsPerUnit);
        });
    auto part = drawn.part.lock();
    part->setBacking(engine::Image::Underlay{texture, box});
    guardedBy_ = part;
    guardBox_ = box;
    if (rearReach) {
        engine::Bounds body;
        for (const engine::Point c : barOutline)
            body.add(engine::Point{c.x + box.xMin, c.y + box.yMin});
        bodyDrawnOn_ = body;
    }
    // Its pattern layers lie over the guard as over the part: each draws it in its own colours.
    for (Drawn* layer : layersOver(drawn, true)) {
        DrawingKey layerKey("trigger guard");
        layerKey << layer->look.shade << outline;
        if (!barOutline.empty()) layerKey << barOutline;
        layer->part.lock()->setBacking(engine::Image::Underlay{
            assets.drawnKept(layerKey.text(), w, h,
                             [&](double dw, double dh, double pixelsPerUnit) {
                                 return drawGuard(layer->look.shade, barOutline, outline, dw, dh,
                                                  pixelsPerUnit);
                             }),
            box});
    }
    emptyGuardsBeside(*swing, carriers, true, assets);
    // A guard a part draws above the housing holds nothing of the trigger hanging below it: it
    // would stand empty beside the housing.
    if (housing)
        for (const OwnOpening& o : ownOpeningsAbout(*swing, carriers, assets))
            if (!o.holds && o.own.drawnWithout && o.opening.yMax < housing->bottom &&
                o.drawn->part.lock().get() != carrier)
                drawWithoutOwnGuard(*o.drawn, assets, swingAlong(*o.drawn));
}

bool StandInTriggerGuard::emptyGuardsOverTheMagazine(
    const Parts& parts, const engine::Group& root, const engine::Bounds& swing,
    const std::vector<const engine::Image*>& standing, engine::Assets& assets) {
    const engine::DisplayObject* magazine = parts.get("magazine");
    if (!magazine || !under(*magazine, root)) return false;
    // Read seated on its path wherever it stands now, so that the guard is drawn the same with
    // the magazine in, out or never put in.
    const std::optional<engine::Transform> magazineAt = seatedMagazineTransform(parts);
    if (!magazineAt) return false;
    const PaintedPart onMagazine(*magazine, *magazineAt, false);
    bool emptied = false;
    for (const OwnOpening& o : ownOpeningsAbout(swing, standing, assets)) {
        // Its loop round the trigger's swing or up against it.
        if (!o.own.wholePart || o.opening.xMax < swing.xMin - kOverlap ||
            o.opening.xMin >= swing.xMin)
            continue;
        // The magazine stands in the room the loop leaves ahead of the trigger, halfway from the
        // loop's front to the trigger (its rear edge lapping the front a little is the well's).
        const double half = (o.opening.xMin + swing.xMin) / 2;
        const engine::Bounds within = onMagazine.paintsWithin();
        if (within.xMax < half || within.xMin > half || within.yMax < o.opening.yMin ||
            within.yMin > o.opening.yMax)
            continue;
        bool over = false;
        for (double y = o.opening.yMin; y <= o.opening.yMax && !over; y += 1)
            over = onMagazine.paints({half, y});
        if (over && drawWithoutOwnGuard(*o.drawn, assets)) emptied = true;
    }
    return emptied;
}

std::vector<StandInTriggerGuard::OwnOpening> StandInTriggerGuard::ownOpeningsAbout(
    const engine::Bounds& swing, const std::vector<const engine::Image*>& parts,
    engine::Assets& assets) {
    StandingPlaces places;
    const double midX = (swing.xMin + swing.xMax) / 2;
    std::vector<OwnOpening> out;
    for (const engine::Image* p : parts) {
        const auto it = std::find_if(drawn_.begin(), drawn_.end(),
                                     [&](const Drawn& d) { return d.part.lock().get() == p; });
        if (it == drawn_.end() || it->deepened) continue;
        const engine::Bounds local = p->localBounds();
        const std::optional<OwnGuard> own =
            ownGuard(it->look.shape, local.width(), local.height(), it->look.detail);
        if (!own) continue;
        const engine::Transform toContent = drawnAt(places, *p);
        engine::Bounds opening;
        for (const engine::Point c :
             {engine::Point{own->front + own->bar, own->wholePart ? own->bar : 0},
              engine::Point{own->rear - own->bar, own->bottom}})
            opening.add(toContent.apply(engine::Point{local.xMin + c.x, local.yMin + c.y}));
        const bool along = opening.xMin <= midX && opening.xMax >= midX;
        // A guard part whose loop's foot stands within the swing, above its foot: the trigger
        // hangs down across its bar.
        const bool across = own->wholePart && along && opening.yMax < swing.yMax - kOverlap &&
                            opening.yMax > swing.yMin;
        out.push_back(
            {&*it, *own, opening, along && opening.yMax >= swing.yMax - kOverlap, across, nullptr});
    }
    // A guard part's top bar standing clear below the part above it, at the swing's middle: the
    // trigger hangs from that part down through the bar, an opening closed between them.
    for (OwnOpening& o : out) {
        if (!o.own.wholePart || !o.holds) continue;
        std::vector<PaintedPart> drawings;
        std::vector<const engine::Image*> above;
        for (const engine::Image* p : parts)
            if (p != o.drawn->part.lock().get()) {
                drawings.emplace_back(*p, places.contentTransform(*p));
                above.push_back(p);
            }
        const double barTop = o.opening.yMin - o.own.bar;
        // The walk up from the bar is kept under the drawings above it and where they stand, for
        // the next settle: the first drawing met and how high.
        DrawingKey key("clear below");
        key << midX << barTop;
        for (const PaintedPart& d : drawings) key << d.key();
        const std::vector<double> met =
            assets.keptNumbers(key.text(), [&]() -> std::vector<double> {
                for (double y = barTop - kOverlap; y >= barTop - kHangsWithin; y -= 1)
                    for (size_t i = 0; i < drawings.size(); ++i)
                        if (drawings[i].paints({midX, y})) return {double(i), y};
                return {};
            });
        if (!met.empty() && met[1] < barTop - 2 * kOverlap) o.clearBelow = above[size_t(met[0])];
    }
    return out;
}

std::vector<StandInTriggerGuard::Drawn*> StandInTriggerGuard::emptyGuardsBeside(
    const engine::Bounds& swing, const std::vector<const engine::Image*>& parts, bool guardDrawn,
    engine::Assets& assets) {
    // Each part's own guard as it stands on the content area, and whether the trigger hangs in
    // it: the bow ahead of the swing's middle, the rear behind it, the bar's foot no higher than
    // the swing's (a trigger hanging through a guard part from far above crosses its loop). A
    // gun has one trigger: a guard it does not hang in stands empty, wherever along the gun.
    std::vector<OwnOpening> owns;
    for (const OwnOpening& o : ownOpeningsAbout(swing, parts, assets)) {
        // A housing's guard the trigger hangs through is the loop it hangs from: only one
        // standing clear of the swing along the gun is empty, or a guard part and nothing more
        // that the trigger hangs through inside another part's guard (a guard drawn round the
        // swing runs up into such a part).
        const bool clear = o.opening.xMax < swing.xMin || o.opening.xMin > swing.xMax;
        if (o.holds || (o.own.drawnWithout && (clear || (o.own.wholePart && !guardDrawn))))
            owns.push_back(o);
    }
    std::vector<Drawn*> holders;
    for (const OwnOpening& o : owns)
        if (o.holds) holders.push_back(o.drawn);
    // Where no loop holds the trigger, the guards beside it are the ones drawn round it.
    if (!guardDrawn && holders.empty()) return holders;
    for (OwnOpening& o : owns)
        if (!o.holds) drawWithoutOwnGuard(*o.drawn, assets);
    return holders;
}

}  // namespace host
