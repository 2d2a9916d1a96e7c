#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>
#include <tuple>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "host/actions/actions.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/stand_ins/guard_loop.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/rail_over.hpp"
#include "host/stand_ins/rail_riser.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/store.hpp"
#include "host/utools.hpp"

namespace host {

namespace {

// Which rail side takes an accessory facing each way.
std::string sideFor(const std::string& arrow) {
    if (arrow == "up") return "top";
    if (arrow == "down") return "bottom";
    if (arrow == "left") return "left";
    return "";
}

// Where along a rail an accessory of a family sits by default, as a share of the rail from its
// front end: sights at the rear, lights and lasers at the front, bipods and launchers forward,
// grips in the middle.
double placeAlong(const std::optional<std::string>& family) {
    if (!family) return 0.5;
    if (*family == "sight") return 0.75;
    if (*family == "light" || *family == "laser") return 0.2;
    if (*family == "bipod" || *family == "gl") return 0.3;
    return 0.5;
}

// The part whose rail a family takes before any other: the eye sits over the receiver, and a
// monopod stands under the butt, where the rifle rests behind the bipod.
std::optional<std::string> preferredCarrier(const std::optional<std::string>& family) {
    if (family && *family == "sight") return "receiverupper";
    if (family && *family == "monopod") return "stock";
    return std::nullopt;
}

// How much of a rail a mount takes: its own width, and never more than the whole rail.
double stretchOn(const Rail& rail, double width) {
    return std::min(width, rail.xEnd - rail.xStart);
}

bool onRail(const Rail& rail, const std::string& side, double x, double y) {
    constexpr double kSlack = 0.5;
    return rail.side == side && std::abs(rail.y - y) < kSlack && x >= rail.xStart - kSlack &&
           x <= rail.xEnd + kSlack;
}

// The centre nearest `wanted` of a stretch `width` long on [from, to] that overlaps none of
// `taken` (each a from-to pair); nullopt when no gap is long enough.
std::optional<double> nearestFree(double from, double to, double width, double wanted,
                                  std::vector<std::pair<double, double>> taken) {
    constexpr double kSlack = 1e-6;
    std::sort(taken.begin(), taken.end());
    std::optional<double> best;
    double gapStart = from;
    auto tryGap = [&](double lo, double hi) {
        if (hi - lo + kSlack < width) return;
        double centre =
            std::clamp(wanted, lo + width / 2, std::max(lo + width / 2, hi - width / 2));
        if (!best || std::abs(centre - wanted) < std::abs(*best - wanted)) best = centre;
    };
    for (const auto& [lo, hi] : taken) {
        if (lo > gapStart) tryGap(gapStart, std::min(lo, to));
        gapStart = std::max(gapStart, hi);
    }
    if (gapStart < to) tryGap(gapStart, to);
    return best;
}

// Lays the mounts (centres `x`, each `width` long, in the order they stand along the line) end to
// end within [from, to], each as near where it stands as the stretch's ends and its neighbours
// leave it; false, and none moved, where together they are longer than the stretch.
bool laidInOrder(const std::vector<double*>& x, const std::vector<double>& width, double from,
                 double to) {
    constexpr double kSlack = 1e-6;
    double total = 0;
    for (const double w : width) total += w;
    if (total > to - from + kSlack) return false;
    double edge = from;
    for (size_t k = 0; k < x.size(); ++k) {
        *x[k] = std::max(*x[k], edge + width[k] / 2);
        edge = *x[k] + width[k] / 2;
    }
    edge = to;
    for (size_t k = x.size(); k-- > 0;) {
        *x[k] = std::min(*x[k], edge - width[k] / 2);
        edge = *x[k] - width[k] / 2;
    }
    return true;
}

// Stands a light's beam or a laser's line, w by h and pointing forward, at the slot's sight
// point, with the middle of its right end at `front`; hidden until switched on.
// A light's soft cone, and a laser's line.
constexpr double kBeamLength = 420, kBeamHeight = 110;
constexpr double kLaserLength = 900, kLaserHeight = 2;

// Moves the anchor of a beam or line standing at the slot's sight point off its right end by
// as much as the accessory's front end lies from that point.
void anchorAtFront(engine::DisplayObject& o, const engine::Group& slot, engine::Point front,
                   double w, double h) {
    o.anchorX = 1 + (slot.x - front.x) / w;
    o.anchorY = 0.5 + (slot.y - front.y) / h;
}

void aimForward(engine::DisplayObject& o, const engine::Group& slot, engine::Point front, double w,
                double h) {
    anchorAtFront(o, slot, front, w, h);
    o.x = slot.x;
    o.y = slot.y;
    o.blendMode = engine::BlendMode::Add;
    o.isVisible = false;
    o.outsideBounds = true;
}

// A point given in the coordinates of the part's holder, as it lies in `main`: a part that rides
// in a group of its own (a rail on a feed cover) counts from where that group stands.
engine::Point inMain(const engine::DisplayObject& part, engine::Point p,
                     const engine::Group* main) {
    for (const engine::Group* g = part.parent(); g && g != main; g = g->parent())
        p = g->localTransform().apply(p);
    return p;
}

// How far a rail's line may lie inside a body's box and still count as on its edge.
constexpr double kLineSlack = 2;
// How far a rail drawn out on a body's edge stands off it: a rail's own depth.
constexpr double kRailDepth = 8;

// How far below a top edge's line the drawing of its part may first paint under what stands
// there and still carry it: a clamp's reach (two rails' height).
constexpr double kEdgeClampReach = 12;
// How much of its mount's length what is moved along a top edge must find that drawing under.
constexpr double kEdgeDrawnUnderMost = 0.75;

// Along a top edge at `lineY` (content units) of a part drawn as `drawn`, whether the drawing
// comes up within a clamp's reach of the line at each unit of `from`..`to` (the holder's
// coordinates, `toContent` placing them).
std::vector<bool> drawnUnderEdge(const PaintedPart& drawn, const engine::Transform& toContent,
                                 double from, double to, double lineY) {
    std::vector<bool> out;
    for (double x = from; x <= to; x += 1) {
        const double cx = toContent.apply(engine::Point{x, 0}).x;
        bool under = false;
        for (double y = lineY - kLineSlack; y <= lineY + kEdgeClampReach && !under; y += 1)
            under = drawn.paints({cx, y});
        out.push_back(under);
    }
    return out;
}

// Whether `o` is drawn by a fitted slot.
// The parts standing over a rail's line that what is fitted there is drawn clear of: it is not
// mounted on them.
constexpr std::array<std::string_view, 3> kKeptClear = {"muzzle", "rearsight", "hammer"};

// How far above a line a part's drawing must reach to stand over it.
constexpr double kStandsUp = 2;

// Whether `o` is such a part: its category is one of them.
bool keptClear(const engine::DisplayObject& o) {
    const PartRecord* rec = findRecord(&o);
    return rec && rec->category &&
           std::find(kKeptClear.begin(), kKeptClear.end(), *rec->category) != kKeptClear.end();
}

// Whether `o` is the base a rear sight stands on: what is fitted on the line is kept clear of it,
// as of the sight, its mount moved off the base and its drawing held short of it.
bool sightBase(const engine::DisplayObject& o) {
    const PartRecord* rec = findRecord(&o);
    return rec && rec->category && *rec->category == "rearsight_base";
}

bool drawnBySlot(const engine::DisplayObject& o) {
    return slotDrawing(o) != nullptr;
}

// The share of a mount `width` long centred at `x` under which `under` (read from `from`, a
// unit a step) finds the drawing.
double shareDrawnUnder(const std::vector<bool>& under, double from, double x, double width) {
    int drawn = 0, columns = 0;
    for (double at = x - width / 2; at <= x + width / 2; at += 2, ++columns) {
        const auto i = long(std::lround(at - from));
        drawn += i >= 0 && size_t(i) < under.size() && under[size_t(i)];
    }
    return columns ? double(drawn) / columns : 0;
}

// Whether `gun`'s drawing closes over a line between `xFrom` and `xTo` (holder units, mapped to
// the content by `toContent`) across a drawing from `bottom` up to `top`: walking up off the line
// from a rail's depth over it, where a mount clamps on, the gun standing there past a gap over
// the line closes over it (an arch's bar); the gun standing on up from the line is what the
// drawing stands against (a cocking handle, a sight's base).
bool closedOverLine(const std::vector<PaintedPart>& gun, const engine::Transform& toContent,
                    double xFrom, double xTo, double top, double bottom) {
    for (double x = xFrom; x <= xTo; x += 2) {
        bool gap = false;
        for (double y = bottom - kRailDepth - kLineSlack; y >= top; y -= 2) {
            const engine::Point p = toContent.apply(engine::Point{x, y});
            bool paints = false;
            for (size_t k = 0; k < gun.size() && !paints; ++k) paints = gun[k].paints(p);
            if (paints && gap) return true;
            if (paints) break;
            gap = true;
        }
    }
    return false;
}

// Whether the carrier's travel moves the part (a pistol's slide, its `cocker`).
bool movesWithCarrier(const engine::DisplayObject& part) {
    const PartRecord* rec = findRecord(&part);
    const CockerLink* link = rec ? rec->as<CockerLink>() : nullptr;
    return link && link->is_boltlink;
}

// The trigger guard part hanging from the gun's frame, when it is drawn.
const engine::DisplayObject* guardPart(const Host& host) {
    const auto* guard = host.parts.get("triggerguard");
    return guard && guard->isVisible ? guard : nullptr;
}

}  // namespace

std::optional<Rail> parseRail(const std::string& text, double px, double py) {
    std::stringstream ss(text);
    std::string side, a, b, c;
    if (!std::getline(ss, side, ',') || !std::getline(ss, a, ',') || !std::getline(ss, b, ',') ||
        !std::getline(ss, c, ','))
        return std::nullopt;
    if (side != "top" && side != "bottom" && side != "left") return std::nullopt;
    try {
        size_t used = 0;
        double start = std::stod(a, &used);
        if (used != a.size()) return std::nullopt;
        double end = std::stod(b, &used);
        if (used != b.size()) return std::nullopt;
        double height = std::stod(c, &used);
        if (used != c.size()) return std::nullopt;
        return Rail{side, px + std::min(start, end), px + std::max(start, end), py + height, ""};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

double mountWidthOf(const ItemRecord& item) {
    if (item.accessories && item.accessories->width) return *item.accessories->width;
    return item.width.value_or(0);
}

namespace {

// The length of an accessory's drawing at its own size; its mount's where the record gives none.
double drawnLengthOf(const ItemRecord& item) {
    return std::max(item.width.value_or(0), mountWidthOf(item));
}

// The least share of its own size a rail draws what it carries at: one that would be drawn
// smaller beside its neighbours finds no room there (a pistol's short rail under its frame takes
// a light or a laser, not both and another light).
constexpr double kLeastDrawnShare = 0.4;

}  // namespace

std::vector<Rail> AccessoryAction::rails(const std::string& mountCategory) const {
    return candidates(nullptr, "", mountCategory);
}

std::vector<Rail> AccessoryAction::candidates(const ItemRecord* item, const std::string& side,
                                              const std::string& mountCategory) const {
    const Strings none;
    const Strings& excluded =
        item && item->accessories ? item->accessories->exclude_category : none;
    auto isExcluded = [&](const std::string& category) {
        return std::find(excluded.begin(), excluded.end(), category) != excluded.end();
    };
    std::vector<Rail> own, others;
    auto* mount = host_.parts.get(mountCategory);
    for (const auto& name : host_.parts.names()) {
        auto* part = host_.parts.get(name);
        const PartRecord* rec = findRecord(part);
        if (!rec || !rec->rails) continue;
        if (isExcluded(rec->category.value_or(name))) continue;
        for (const auto& text : *rec->rails) {
            auto rail = parseRail(text, part->x, part->y);
            if (!rail || (!side.empty() && rail->side != side)) continue;
            rail->part = name;
            *rail = whereDrawn(*rail, *part);
            (part == mount ? own : others).push_back(*rail);
        }
    }
    // The mount part's own rails first; a side it has no rail on is taken from the nearest
    // parts that have one (a lower rail carries the lights, the receiver above it the sights).
    // Distances are taken where the parts are drawn, whatever group carries a rail.
    if (mount) {
        const engine::Point at = inMain(*mount, {mount->x, mount->y}, host_.gunMain.get());
        auto gap = [&](const Rail& rail) {
            engine::Point c{(rail.xStart + rail.xEnd) / 2, rail.y};
            if (const auto* part = host_.parts.get(rail.part))
                c = inMain(*part, c, host_.gunMain.get());
            return std::hypot(c.x - at.x, c.y - at.y);
        };
        std::stable_sort(others.begin(), others.end(),
                         [&](const Rail& l, const Rail& r) { return gap(l) < gap(r); });
    }
    std::vector<Rail> out;
    // A family's own carrier goes before everything else where it carries a rail of the side.
    if (auto carrier = item ? preferredCarrier(item->family) : std::nullopt) {
        for (const auto* list : {&own, &others})
            for (const auto& rail : *list)
                if (rail.part == *carrier) out.push_back(rail);
    }
    auto notYet = [&](const Rail& rail) {
        return std::none_of(out.begin(), out.end(), [&](const Rail& r) {
            return r.part == rail.part && r.side == rail.side && r.xStart == rail.xStart &&
                   r.y == rail.y;
        });
    };
    for (const auto& rail : own)
        if (notYet(rail)) out.push_back(rail);
    for (const auto& rail : others) {
        // Where no accessory is asked about, the rails are listed for the sides the mount part
        // has none on, as the mount part lends them out.
        bool ownSide =
            std::any_of(own.begin(), own.end(), [&](const Rail& r) { return r.side == rail.side; });
        if (notYet(rail) && (item || !ownSide)) out.push_back(rail);
    }
    // Without a top rail, the top edge of the mount part serves as one: a sight clamps onto
    // the cover of a gun that has no rail up there. An empty mount category stands for the
    // gun's mount part, whichever it is: every gun builds one.
    bool hasTop =
        std::any_of(out.begin(), out.end(), [](const Rail& r) { return r.side == "top"; });
    bool wantsTop = side.empty() || side == "top";
    if (!hasTop && wantsTop && !isExcluded(mountCategory)) {
        if (mount) {
            // A mount part standing clear ahead of the receiver whose top runs under the barrel's
            // drawing (a cover under it) has no top anything could stand on: the receiver's top
            // edge serves instead, over the action, where the sights' carrier stands.
            const engine::DisplayObject* edge = mount;
            std::string edgeName = mountCategory;
            const engine::Bounds m = mount->boundsIn(host_.gunMain.get());
            std::optional<std::string> firstShown;
            bool overBody = false;
            for (const std::string& body : bodies()) {
                const auto* part = host_.parts.get(body);
                if (!part || !part->isVisible) continue;
                if (!firstShown) firstShown = body;
                const engine::Bounds p = part->boundsIn(host_.gunMain.get());
                overBody = overBody || part == mount || (p.xMin < m.xMax && m.xMin < p.xMax);
            }
            const auto* barrel = host_.parts.get("barrel");
            const bool underBarrel = [&] {
                const auto p = barrel && barrel->isShown() && barrel->parent()
                                   ? paintedBounds(*barrel, host_.engine.assets,
                                                   host_.gunMain->contentTransform().inverse() *
                                                       barrel->contentTransform())
                                   : std::nullopt;
                return p && p->xMin < m.xMax && m.xMin < p->xMax && p->yMax <= m.yMin + kLineSlack;
            }();
            if (!overBody && underBarrel && firstShown) {
                edge = host_.parts.get(*firstShown);
                edgeName = *firstShown;
            }
            engine::Bounds b = edge->boundsIn(host_.gunMain.get());
            // A receiver standing higher along it (behind a cover the sights clamp onto) is
            // cleared: what stands on the line is not drawn over a part it is not mounted on.
            double top = b.yMin;
            for (const std::string& body : bodies()) {
                const auto* part = host_.parts.get(body);
                if (!part || part == edge || !part->isVisible) continue;
                const engine::Bounds p = part->boundsIn(host_.gunMain.get());
                if (p.xMin < b.xMax && b.xMin < p.xMax) top = std::min(top, p.yMin);
            }
            out.push_back(Rail{"top", b.xMin, b.xMax, top, edgeName});
        } else if (mountCategory.empty() && item) {
            out.push_back(Rail{"top", 0, 0, 0, ""});
        }
    }
    // A gun that carries no rail at all lends the underside of its mount part ahead of the
    // trigger guard hanging from it to what mounts nowhere but below: a clamp-on laser or light
    // hangs there, in front of the trigger finger. A gun with rails keeps to them.
    const bool onlyBelow =
        item && item->accessories &&
        std::all_of(item->accessories->arrows.begin(), item->accessories->arrows.end(),
                    [](const std::string& a) { return a == "down"; });
    if (own.empty() && others.empty() && side == "bottom" && onlyBelow &&
        !isExcluded(mountCategory)) {
        if (mount) {
            if (auto under = undersideAhead(*mount)) {
                under->part = mountCategory;
                out.push_back(*under);
            }
        } else if (mountCategory.empty()) {
            // Whichever part the gun mounts on, it has such an underside if any part does.
            const auto names = host_.parts.names();
            const bool any =
                guardPart(host_) || std::any_of(names.begin(), names.end(), [&](const auto& n) {
                    return undersideAhead(*host_.parts.get(n)).has_value();
                });
            if (any) out.push_back(Rail{"bottom", 0, 0, 0, ""});
        }
    }
    return out;
}

std::vector<std::string> AccessoryAction::arrowsFor(
    const ItemRecord& item, const std::string& mountCategory,
    const std::optional<std::string>& chosen) const {
    std::vector<std::string> arrows;
    if (!item.accessories) return arrows;
    const auto& allowed = item.accessories->arrows;
    auto add = [&](const std::string& a) {
        if (std::find(arrows.begin(), arrows.end(), a) != arrows.end()) return;
        if (candidates(&item, sideFor(a), mountCategory).empty()) return;
        arrows.push_back(a);
    };
    // The direction the user chose comes first, where the item allows it.
    if (chosen && std::find(allowed.begin(), allowed.end(), *chosen) != allowed.end()) add(*chosen);
    if (item.accessories->default_arrow) add(*item.accessories->default_arrow);
    for (const auto& a : allowed) add(a);
    return arrows;
}

std::vector<AccessoryAction::Stretch> AccessoryAction::fittedStretches(int except) const {
    std::vector<Stretch> out;
    for (size_t n = 1; n < host_.mountGroup.size(); ++n) {
        const engine::Group* group = host_.mountGroup[n].get();
        if (int(n) == except || !group->parent()) continue;
        const PartRecord* rec = findRecord(group);
        const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
        if (!slot || !slot->arrow) continue;
        double width = slot->mount_width.value_or(0), drawn = width;
        if (const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, slot->parts_id)) {
            if (!slot->mount_width) width = mountWidthOf(*item);
            drawn = std::max(width, drawnLengthOf(*item));
        }
        // The room is counted where the slot was placed, however its drawing was moved.
        out.push_back(Stretch{int(n), sideFor(*slot->arrow), group->x - slot->drawn_shift, group->y,
                              width, drawn});
    }
    return out;
}

bool AccessoryAction::overlapsFitted(int slot, double x, double y) const {
    auto fitted = fittedStretches(0);
    auto self = std::find_if(fitted.begin(), fitted.end(),
                             [&](const Stretch& s) { return s.slot == slot; });
    if (self == fitted.end()) return false;
    for (const auto& rail : rails("")) {
        if (!onRail(rail, self->side, x, y)) continue;
        double half = stretchOn(rail, self->width) / 2;
        for (const auto& other : fitted) {
            if (other.slot == slot || !onRail(rail, other.side, other.x, other.y)) continue;
            double otherHalf = stretchOn(rail, other.width) / 2;
            if (x - half < other.x + otherHalf - 1e-6 && other.x - otherHalf < x + half - 1e-6)
                return true;
        }
    }
    return false;
}

std::optional<StandInLook> AccessoryAction::lookOf(const engine::DisplayObject& part) const {
    const PartRecord* rec = findRecord(&part);
    const engine::Bounds local = part.localBounds();
    if (!rec || !rec->category || local.width() <= 0 || local.height() <= 0) return std::nullopt;
    const StandInRecord* ownLook = nullptr;
    try {
        const auto& sizes = host_.data.gun(host_.activeGunID).defaultSizes;
        if (auto it = sizes.find(*rec->category); it != sizes.end() && it->second.stand_in)
            ownLook = &*it->second.stand_in;
    } catch (const CatalogueError&) {
    }
    const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, rec->parts_id);
    return standInLook(*rec->category, "", item, ownLook, local.width(), local.height());
}

std::optional<Rail> AccessoryAction::undersideAhead(const engine::DisplayObject& mount) const {
    const engine::Bounds b = mount.boundsIn(host_.gunMain.get());
    // A guard of its own hangs from the mount part: the underside runs to its front, at its top.
    if (const auto* guard = guardPart(host_)) {
        const engine::Bounds g = guard->boundsIn(host_.gunMain.get());
        if (g.xMin <= b.xMin) return std::nullopt;
        return Rail{"bottom", b.xMin, g.xMin, g.yMin, ""};
    }
    // A frame drawn with its guard: the underside is its dust cover's, ahead of the guard.
    const engine::Bounds local = mount.localBounds();
    const auto look = lookOf(mount);
    if (!look) return std::nullopt;
    const auto under = frameUnderside(look->shape, local.width(), local.height(), look->detail);
    if (!under) return std::nullopt;
    const double sx = b.width() / local.width(), sy = b.height() / local.height();
    return Rail{"bottom", b.xMin, b.xMin + under->guardFront * sx, b.yMin + under->dustBottom * sy,
                ""};
}

double AccessoryAction::aheadOfTheGuard(const Stretch& mount, double at) const {
    if (mount.side != "bottom") return at;
    const engine::Group& group = *host_.mountGroup.at(size_t(mount.slot));
    const engine::Group* holder = group.parent();
    const auto* image = host_.parts.get("accessory" + std::to_string(mount.slot));
    const auto* trigger = host_.parts.get("trigger");
    if (!holder || !image || !image->isShown() || !trigger || !trigger->isShown()) return at;
    for (const Rail& rail : rails("")) {
        if (!onRail(rail, mount.side, mount.x, mount.y)) continue;
        const auto* part = host_.parts.get(rail.part);
        if (!part || !part->isShown() || part->parent() != holder) return at;
        // Its drawing as it stands now, and how far (content units) it is moved drawn at `at`.
        const engine::Bounds painted = PaintedPart(*image, false).paintsWithin();
        const auto content = [&](double x) { return holder->localToContent({x, rail.y}).x; };
        const double perUnit = content(1) - content(0);
        if (!(painted.width() > 0) || !(perUnit > 0)) return at;
        const double from = content(rail.xStart);
        // Only what would be drawn in the opening of the guard the part draws round the trigger
        // (the finger's room): moved forward, its rear to the front of the guard's bow there,
        // where the part's drawing ends ahead of the opening along the row the drawing reaches
        // furthest back into it.
        const double dx = content(at) - content(group.x);
        if (painted.xMax + dx <= from) return at;
        const PaintedPart drawn(*part, false), own(*image, false);
        std::optional<engine::Point> deepest;
        for (const engine::Point p :
             insideTheGuardsLoop(drawn, PaintedPart(*trigger, false), trigger->contentBounds()))
            if (p.x - dx >= painted.xMin && p.x - dx <= painted.xMax && p.y >= painted.yMin &&
                p.y <= painted.yMax && (!deepest || p.x > deepest->x) &&
                own.paints({p.x - dx, p.y}))
                deepest = p;
        std::optional<double> bow;
        if (deepest) {
            bow = deepest->x;
            while (*bow > from && !drawn.paints({*bow, deepest->y})) *bow -= 1;
            while (*bow > from && drawn.paints({*bow - 1, deepest->y})) *bow -= 1;
        }
        // Nor over the bow's front leg, where it comes down past the rail across the rows the
        // drawing hangs in, narrower there than the drawing is long (a body running on under
        // the rail is what it hangs beside): its rear stands at the leg's front, on the row the
        // leg reaches furthest forward.
        std::vector<PaintedPart> down{drawn};
        if (const auto* guard = guardPart(host_)) down.emplace_back(*guard, false);
        const auto solid = [&](double x, double y) {
            return std::any_of(down.begin(), down.end(), [&](const PaintedPart& p) {
                return p.paints({x, y});
            });
        };
        const double below =
            holder->localToContent({rail.xStart, rail.y}).y + kRailDepth + kLineSlack;
        for (double y = std::max(below, painted.yMin); y <= painted.yMax; y += 1)
            for (double x = from; x < painted.xMax + dx && (!bow || x < *bow); x += 1) {
                if (!solid(x, y)) continue;
                double end = x;
                while (end - x < painted.width() && solid(end, y)) end += 1;
                if (end - x < painted.width()) bow = x;
                break;
            }
        if (!bow) return at;
        return at - (painted.xMax + dx - std::max(*bow, from)) / perUnit;
    }
    return at;
}

std::optional<Rail> AccessoryAction::underLug(const Rail& rail, const engine::DisplayObject& part,
                                              const engine::Transform& toRail) const {
    if (rail.side != "bottom" || !part.isVisible) return std::nullopt;
    const auto look = lookOf(part);
    const auto reach = look ? barrelLugReach(look->shape) : std::nullopt;
    if (!reach) return std::nullopt;
    // The lug in the rail's coordinates: from the muzzle, the front of the part's own box, back
    // its share of the length, solid down to the box's foot.
    const engine::Bounds local = part.localBounds();
    const engine::Transform toLine = toRail * part.contentTransform();
    const engine::Point front = toLine.apply(engine::Point{local.xMin, local.yMax});
    const engine::Point rear =
        toLine.apply(engine::Point{local.xMin + local.width() * *reach, local.yMax});
    const double from = std::max(rail.xStart, std::min(front.x, rear.x));
    const double to = std::min(rail.xEnd, std::max(front.x, rear.x));
    const double foot = std::max(front.y, rear.y);
    if (to - from <= (rail.xEnd - rail.xStart) / 2 || rail.y >= foot - kLineSlack)
        return std::nullopt;
    // Only where the drawing hangs the lug there, left room below the barrel's tube: it paints
    // down to the foot along the rail.
    const PaintedPart drawn(part, false);
    const engine::Transform toContent = toRail.inverse();
    if (!drawn.paints(toContent.apply(engine::Point{(from + to) / 2, foot - kLineSlack})) ||
        !drawn.paints(toContent.apply(engine::Point{(from + to) / 2, rail.y})))
        return std::nullopt;
    Rail out = rail;
    out.y = foot;
    out.laidInside = true;
    return out;
}

Rail AccessoryAction::onCover(Rail rail, const engine::DisplayObject& part,
                              const engine::Transform& toRail) const {
    // A pistol's frame whose rail line the layout lays along its top, at the slide's foot, or
    // anywhere inside the frame above its dust cover's underside, carries it under its dust
    // cover, where its mounter is drawn: what hangs from it hangs below the frame, not over it.
    if (rail.side != "bottom") return rail;
    const auto slides = bodies();
    if (slides.empty() || std::any_of(slides.begin(), slides.end(), [&](const std::string& n) {
            const auto* body = host_.parts.get(n);
            return !body || body == &part || !movesWithCarrier(*body);
        }))
        return rail;
    const auto under = undersideAhead(part);
    if (!under || under->xEnd <= under->xStart) return rail;
    const engine::Point at = toRail.apply(host_.gunMain->localToContent({under->xStart, under->y}));
    if (at.y <= rail.y + kRailDepth) return rail;
    rail.y = at.y;
    rail.laidInside = true;
    return rail;
}

std::optional<Rail> AccessoryAction::onCoverOver(const Rail& rail,
                                                 const engine::DisplayObject& part) const {
    // How far above a top rail's line a part drawn over it may end and still hide what stands
    // there: less than any sight's height.
    constexpr double kCoverReach = 24;
    // How far below its top the body's drawing may lie and still carry what stands there (a
    // clamp's jaws), and the shortest stretch of its top that takes anything.
    constexpr double kCoverFootGap = 3, kCoverLeast = 30;
    const engine::Group* holder = part.parent();
    if (rail.side != "top" || !holder) return std::nullopt;
    const auto& children = holder->children();
    const auto at = std::find_if(children.begin(), children.end(),
                                 [&](const auto& c) { return c.get() == &part; });
    if (at == children.end()) return std::nullopt;
    const engine::Transform toRail = holder->contentTransform().inverse();
    for (const std::string& name : host_.parts.names()) {
        const engine::DisplayObject* o = host_.parts.get(name);
        const PartRecord* rec = o ? findRecord(o) : nullptr;
        if (!rec || !rec->category || !rec->is_body.value_or(false) || o == &part ||
            o->parent() != holder || o->isGroup() || !o->isVisible || drawnBySlot(*o))
            continue;
        // Drawn over the rail's part, standing clear above the line along most of it.
        const auto it = std::find_if(children.begin(), children.end(),
                                     [&](const auto& c) { return c.get() == o; });
        if (it < at) continue;
        const engine::Bounds b = toRail.apply(o->contentBounds());
        const double from = std::max(rail.xStart, b.xMin), to = std::min(rail.xEnd, b.xMax);
        if (to - from <= (rail.xEnd - rail.xStart) / 2 || b.yMax > rail.y + kLineSlack ||
            b.yMax < rail.y - kCoverReach)
            continue;
        // What is fitted there would stand behind it: it is fitted on that part's top instead,
        // where the drawn gun carries it (no riser drawn out to the line), along the longest
        // stretch where its drawing comes up to its box's top (a top falling away to its front
        // carries nothing there).
        const engine::Transform toContent = holder->contentTransform();
        const double lineY = o->contentBounds().yMin;
        const PaintedPart drawn(*o, false);
        std::optional<std::pair<double, double>> longest;
        std::optional<double> runFrom;
        int columns = 0, upColumns = 0;
        for (double x = from; x <= to + 1; x += 1) {
            bool up = false;
            const double cx = toContent.apply(engine::Point{x, 0}).x;
            for (double y = lineY; y <= lineY + kCoverFootGap && x <= to && !up; y += 0.5)
                up = drawn.paints({cx, y});
            if (x <= to) {
                ++columns;
                upColumns += up;
            }
            if (up && !runFrom) runFrom = x;
            if (!up && runFrom) {
                if (!longest || x - 1 - *runFrom > longest->second - longest->first)
                    longest = std::pair{*runFrom, x - 1};
                runFrom.reset();
            }
        }
        // A cover whose drawing falls away below its top along most of the line (its crown
        // arching up only at the rear) carries the rail level along its top over the whole
        // stretch, the stand-ins drawing it there on a plate down behind the drawing, as a real
        // top cover carries its long rail: what is fitted stands side by side along it.
        if (railedAhead(name) && upColumns * 2 <= columns && to - from >= kCoverLeast) {
            Rail out = rail;
            out.part = name;
            out.xStart = from;
            out.xEnd = to;
            out.y = b.yMin;
            return out;
        }
        if (!longest || longest->second - longest->first < kCoverLeast) continue;
        Rail out = rail;
        out.part = name;
        out.xStart = longest->first;
        out.xEnd = longest->second;
        out.y = b.yMin;
        out.laidInside = true;
        return out;
    }
    return std::nullopt;
}

Rail AccessoryAction::whereDrawn(Rail rail, const engine::DisplayObject& part) const {
    if (rail.side == "left" && part.parent() && part.isVisible) {
        // A side rail whose line the layout runs on past the drawing of the part carrying it (a
        // rail part drawn along the hand guard, its line laid out over the bare barrel ahead)
        // is read along that drawing, moved the least way onto it, cut to it where longer.
        const engine::Transform toRail = part.parent()->contentTransform().inverse();
        const engine::Bounds own = toRail.apply(part.contentBounds());
        if (own.width() <= 0 || (rail.xStart >= own.xMin && rail.xEnd <= own.xMax)) return rail;
        const double length = std::min(rail.xEnd - rail.xStart, own.width());
        rail.xStart = std::clamp(rail.xStart, own.xMin, own.xMax - length);
        rail.xEnd = rail.xStart + length;
        return rail;
    }
    if ((rail.side != "top" && rail.side != "bottom") || !part.parent()) return rail;
    if (const auto over = onCoverOver(rail, part)) return *over;
    const bool top = rail.side == "top";
    // The drawings in the coordinates the rail is given in: those of the part's holder.
    const engine::Transform toRail = part.parent()->contentTransform().inverse();
    const engine::Bounds own = toRail.apply(part.contentBounds());
    const bool offOwn = rail.y < own.yMin + kLineSlack || rail.y > own.yMax - kLineSlack;
    // A body hides the line where it covers most of it, and either the line lies off the rail's
    // own part (a frame's rail line up in the slide above the frame) or the body stands out past
    // that part on the rail's side (a slide standing over its barrel's rail). A line running
    // into a body only at its end (a hand guard's rail meeting the receiver) is left where it is.
    std::optional<double> edge;
    for (const std::string& name : bodies()) {
        const auto* body = host_.parts.get(name);
        if (!body || body == &part || !body->isVisible) continue;
        engine::Bounds b = toRail.apply(body->contentBounds());
        // A slide is measured home, so the rail is read in the same place with the slide drawn
        // back (a gun built held open stands so before its mechanism runs): the slots fitted on
        // the rail find it in every pose.
        const auto home = host_.actions.mechanism.slideGroupHomeX();
        if (home && body->parent() == host_.cockerGroup.get()) {
            b.xMin -= host_.cockerGroup->x - *home;
            b.xMax -= host_.cockerGroup->x - *home;
        }
        const double covered = std::min(rail.xEnd, b.xMax) - std::max(rail.xStart, b.xMin);
        const bool along = covered > (rail.xEnd - rail.xStart) / 2;
        const bool inside = b.yMin + kLineSlack < rail.y && rail.y < b.yMax - kLineSlack;
        const bool standsOut =
            top ? b.yMin < own.yMin - kLineSlack : b.yMax > own.yMax + kLineSlack;
        if (!along || !inside || !(offOwn || standsOut)) continue;
        edge =
            top ? std::min(edge.value_or(b.yMin), b.yMin) : std::max(edge.value_or(b.yMax), b.yMax);
    }
    if (!edge) {
        if (const auto lug = underLug(rail, part, toRail)) return *lug;
        return onCover(rail, part, toRail);
    }
    rail.laidInside = true;
    // Below a slide, a frame drawn with a rail under its dust cover carries it there.
    if (!top)
        if (const auto under = undersideAhead(part)) {
            const engine::Point at =
                toRail.apply(host_.gunMain->localToContent({under->xStart, under->y}));
            if (at.y >= *edge) {
                rail.y = at.y;
                return rail;
            }
        }
    // Elsewhere the rail is drawn out on the body's edge (the carrier's riser reaching it).
    rail.y = top ? *edge - kRailDepth : *edge + kRailDepth;
    return rail;
}

std::optional<engine::Bounds> AccessoryAction::onDustCover(
    const engine::DisplayObject& part) const {
    const engine::Group* main = host_.gunMain.get();
    if (!main || !part.parent()) return std::nullopt;
    const engine::Bounds own = part.boundsIn(main);
    if (!(own.width() > 0 && own.height() > 0)) return std::nullopt;
    const auto home = host_.actions.mechanism.slideGroupHomeX();
    // The slide measured home, as the rails are: the drawing stays on the frame however far the
    // slide runs back, and a gun built held open draws it where it draws it shut.
    auto standing = [&](const engine::DisplayObject& o) {
        engine::Bounds b = o.boundsIn(main);
        if (home && o.parent() == host_.cockerGroup.get()) {
            b.xMin -= host_.cockerGroup->x - *home;
            b.xMax -= host_.cockerGroup->x - *home;
        }
        return b;
    };
    // Only a gun that carries its action in its slide: a receiver's mount stays on it.
    std::optional<double> slideFoot, footBehind;
    bool overSlide = false;
    for (const auto& name : bodies()) {
        const auto* slide = host_.parts.get(name);
        if (!slide || !movesWithCarrier(*slide)) return std::nullopt;
        if (slide == &part || !slide->isVisible) continue;
        const engine::Bounds b = standing(*slide);
        // A slide standing wholly behind a part laid below its foot: the frame runs on ahead of
        // it under a long barrel, its dust cover there.
        if (b.xMin >= own.xMin && own.yMin >= b.yMax - kLineSlack)
            footBehind = std::max(footBehind.value_or(b.yMax), b.yMax);
        const double covered = std::min(own.xMax, b.xMax) - std::max(own.xMin, b.xMin);
        if (covered <= own.width() / 2) continue;
        overSlide = overSlide || (own.yMax > b.yMin + kLineSlack && own.yMin < b.yMax - kLineSlack);
        slideFoot = std::max(slideFoot.value_or(b.yMax), b.yMax);
    }
    if (!slideFoot) slideFoot = footBehind;
    if (!slideFoot) return std::nullopt;
    // The frame: a still body reaching up to the slide's foot whose dust cover runs on below it
    // ahead of the guard; the longest such cover where several parts show one.
    std::optional<Rail> cover;
    const engine::DisplayObject* coverFrame = nullptr;
    for (const auto& name : host_.parts.names()) {
        const auto* frame = host_.parts.get(name);
        if (!frame || frame == &part || !frame->isVisible || movesWithCarrier(*frame)) continue;
        const PartRecord* rec = findRecord(frame);
        if (!rec || !rec->is_body.value_or(false)) continue;
        const engine::Bounds b = frame->boundsIn(main);
        if (b.yMin > *slideFoot + kLineSlack) continue;
        auto under = undersideAhead(*frame);
        if (!under || under->y <= *slideFoot + kLineSlack || under->xEnd <= under->xStart) continue;
        if (cover && under->xEnd - under->xStart <= cover->xEnd - cover->xStart) continue;
        // The underside as drawn: a guard of its own gives its top, which may hang below the
        // cover's drawing; the foot is where the frame last paints above it, along its middle.
        const PaintedPart painted(*frame);
        const double middle = (under->xStart + under->xEnd) / 2;
        for (double y = under->y; y > *slideFoot + kLineSlack; y -= 1) {
            if (!painted.paints(main->localToContent({middle, y - 1}))) continue;
            under->y = y;
            cover = under;
            coverFrame = frame;
            break;
        }
    }
    if (!cover) return std::nullopt;
    // Below the slide, a part laid where the frame shows nothing behind it (in the opening of
    // its guard), or laid below the cover from ahead of the guard's front back across it (over
    // the bow into the opening), is moved as well; one the frame's drawing carries stays.
    if (!overSlide) {
        const auto box = part.contentBounds();
        const bool acrossTheGuard =
            own.yMin >= cover->y - kLineSlack && own.xMin < cover->xEnd && own.xMax > cover->xEnd;
        if (!acrossTheGuard &&
            PaintedPart(*coverFrame).paints({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2}))
            return std::nullopt;
    }
    // The part's own size where the cover has room for it, centred along the cover.
    const double w = std::min(own.width(), cover->xEnd - cover->xStart);
    const double h = std::min(own.height(), cover->y - *slideFoot);
    const double middle = (cover->xStart + cover->xEnd) / 2;
    return engine::Bounds{middle - w / 2, cover->y - h, middle + w / 2, cover->y};
}

std::vector<std::string> AccessoryAction::bodies() const {
    std::vector<std::string> out;
    for (const char* name : {"receiverupper", "receiver"})
        if (host_.parts.has(name)) out.emplace_back(name);
    if (!out.empty()) return out;
    // A gun without a receiver carries its action in its slide: the drawn part the carrier's
    // travel moves, as a rifle's carrier moves its charging handle.
    for (const auto& name : host_.parts.names()) {
        const auto* part = host_.parts.get(name);
        if (part && movesWithCarrier(*part) && part->isVisible) out.push_back(name);
    }
    return out;
}

std::optional<std::string> AccessoryAction::mountCategoryOf(const Rail& rail) const {
    if (rail.part.empty()) return std::nullopt;
    const PartRecord* rec = findRecord(host_.parts.get(rail.part));
    return rec && rec->category ? rec->category : std::optional<std::string>(rail.part);
}

Placement AccessoryAction::createParts(const ItemRecord& item, const Request& request,
                                       const std::string& mountCategory) {
    const double width = mountWidthOf(item);
    const int n = request.accessory_no.value_or(0);
    const auto fitted = fittedStretches(n);
    // A fitting built again (the gun loaded anew, its rail part refitted) wants the place it
    // had, so the slots come back as the user left them whatever order they are built in.
    std::optional<double> kept;
    if (n > 0)
        if (auto o = host_.db.getMygunOption(host_.activeGunID, Utools::accessoryPlaceOption(n));
            o && o->num >= 0)
            kept = o->num;
    // Whether a riser or mounter stands over the rail's line, over more of it than `least`: what
    // that rail carries keeps to it.
    const auto railedOver = [&](const Rail& rail, double least) {
        const auto* on = host_.parts.get(rail.part);
        if (!on) return false;
        const engine::Point a = inMain(*on, {rail.xStart, rail.y}, host_.gunMain.get());
        const engine::Point b = inMain(*on, {rail.xEnd, rail.y}, host_.gunMain.get());
        for (const engine::DisplayObject* railed : host_.utools.partsDrawnWithRail()) {
            if (railed == on) continue;
            const engine::Bounds r = railed->boundsIn(host_.gunMain.get());
            // Over the line, its top above it: it stands over it, not along it as a railed hand
            // guard's own top does.
            const double over =
                std::min(r.xMax, std::max(a.x, b.x)) - std::max(r.xMin, std::min(a.x, b.x));
            if (over > least && r.yMin < a.y - kLineSlack) return true;
        }
        return false;
    };
    // Whether the rail's length holds the mount beside every other one on it, however they were
    // placed, and their drawings at no less than the least share of their size.
    const auto holdsAll = [&](const Rail& rail) {
        double total = stretchOn(rail, width), drawn = drawnLengthOf(item);
        bool alone = true;
        for (const auto& s : fitted)
            if (onRail(rail, s.side, s.x, s.y)) {
                total += stretchOn(rail, s.width);
                drawn += s.drawn;
                alone = false;
            }
        if (total > rail.xEnd - rail.xStart + 1e-6) return false;
        if (alone) return true;
        // Under a part, the drawings are laid along where that part carries them; on a top edge
        // no rail is drawn over, where its drawing comes up to the line and no part stands up
        // over it (a rear sight in the middle of a cover's top, or its base). A railed part
        // meeting the line's end within a rail's depth stands beside the edge, not over it.
        const Rail along = rail.side == "bottom" ? carried(rail) : rail;
        const double room = rail.side == "top" && !railedOver(rail, kRailDepth)
                                ? roomOnTop(rail)
                                : along.xEnd - along.xStart;
        return drawn * kLeastDrawnShare <= room + 1e-6;
    };
    // Whether a body drawn over the rail's part, standing clear over most of a top rail's line (a
    // cover's arch over a raised rail), closes over it lower than the drawing would stand at the
    // least share of its size: the rail takes nothing so tall, which could be drawn there only as a
    // stub or over the arch.
    const auto archedOver = [&](const Rail& rail) {
        const auto* on = host_.parts.get(rail.part);
        const double tall = item.height.value_or(0) * kLeastDrawnShare;
        if (rail.side != "top" || !on || !on->parent() || !(tall > 0)) return false;
        const engine::Group* holder = on->parent();
        const auto railed = host_.utools.partsDrawnWithRail();
        const auto& children = holder->children();
        const auto drawnOver = [&](const engine::DisplayObject* o) {
            const auto index = [&](const engine::DisplayObject* c) {
                return std::find_if(children.begin(), children.end(),
                                    [&](const auto& k) { return k.get() == c; });
            };
            return index(o) > index(on);
        };
        std::vector<PaintedPart> over;
        for (const std::string& name : host_.parts.names()) {
            const engine::DisplayObject* o = host_.parts.get(name);
            const PartRecord* rec = o ? findRecord(o) : nullptr;
            if (!rec || !rec->is_body.value_or(false) || o == on || o->parent() != holder ||
                o->isGroup() || !o->isShown() || drawnBySlot(*o) || !drawnOver(o) ||
                std::find(railed.begin(), railed.end(), o) != railed.end())
                continue;
            const engine::Bounds b = o->boundsIn(holder);
            const double along = std::min(rail.xEnd, b.xMax) - std::max(rail.xStart, b.xMin);
            if (along > (rail.xEnd - rail.xStart) / 2 && b.yMax <= rail.y + kLineSlack)
                over.emplace_back(*o, false);
        }
        return !over.empty() && closedOverLine(over, holder->contentTransform(), rail.xStart,
                                               rail.xEnd, rail.y - tall, rail.y);
    };
    for (const auto& arrow : arrowsFor(item, mountCategory, request.arrow)) {
        const std::string side = sideFor(arrow);
        for (const auto& rail : candidates(&item, side, mountCategory)) {
            // One placed over its neighbour at the rail's end (below) leaves no gap for more.
            if (!holdsAll(rail) || archedOver(rail)) continue;
            // The stretches the other slots' mounts take on this rail.
            std::vector<std::pair<double, double>> taken;
            for (const auto& s : fitted)
                if (onRail(rail, s.side, s.x, s.y)) {
                    double half = stretchOn(rail, s.width) / 2;
                    taken.emplace_back(s.x - half, s.x + half);
                }
            // A kept place off the rail's end is not wanted: it belongs to another rail.
            const double length = rail.xEnd - rail.xStart;
            double wanted = kept && *kept <= length
                                ? rail.xStart + *kept
                                : rail.xStart + length * placeAlong(item.family);
            if (auto x = nearestFree(rail.xStart, rail.xEnd, stretchOn(rail, width), wanted, taken))
                return Placement{*x, rail.y, arrow, mountCategoryOf(rail)};
        }
    }
    // No stretch left free anywhere: the first rail whose length still holds its mount beside
    // every other one on it takes it at its end nearest where it is wanted, over the neighbour
    // there, and the line is drawn laid end to end along the rail (shareRailRoom). Not a line a
    // riser or mounter stands over: what that rail carries keeps to it, and there is no end clear
    // of it.
    for (const auto& arrow : arrowsFor(item, mountCategory, request.arrow)) {
        const std::string side = sideFor(arrow);
        for (const auto& rail : candidates(&item, side, mountCategory)) {
            const double length = rail.xEnd - rail.xStart;
            // Not where it stands over as much of the line as the mount takes.
            if (length <= 0 || !holdsAll(rail) || railedOver(rail, stretchOn(rail, width)) ||
                archedOver(rail))
                continue;
            const double half = stretchOn(rail, width) / 2;
            const double wanted = rail.xStart + length * placeAlong(item.family);
            const double x =
                wanted - rail.xStart < rail.xEnd - wanted ? rail.xStart + half : rail.xEnd - half;
            return Placement{x, rail.y, arrow, mountCategoryOf(rail)};
        }
    }
    return Placement{};
}

std::vector<AccessoryAction::StandingOver> AccessoryAction::standingOverLine(
    const engine::Transform& toHolder, double lineY, bool bases,
    const std::vector<const engine::DisplayObject*>& skip) const {
    std::vector<StandingOver> out;
    for (const std::string& name : host_.parts.names()) {
        const engine::DisplayObject* o = host_.parts.get(name);
        const bool base = bases && o && sightBase(*o);
        if (!o || !o->isShown() || o->isGroup() || drawnBySlot(*o) || !(keptClear(*o) || base) ||
            std::find(skip.begin(), skip.end(), o) != skip.end())
            continue;
        const auto painted = paintedBounds(*o, host_.engine.assets);
        if (!painted || painted->yMin > lineY - kStandsUp) continue;
        const double a = toHolder.apply(engine::Point{painted->xMin, lineY}).x;
        const double b = toHolder.apply(engine::Point{painted->xMax, lineY}).x;
        out.push_back({std::min(a, b), std::max(a, b), painted->yMin, painted->yMax, base});
    }
    return out;
}

double AccessoryAction::roomOnTop(const Rail& rail) const {
    const double length = rail.xEnd - rail.xStart;
    const auto* part = host_.parts.get(rail.part);
    if (!part || !part->isShown() || part->isGroup() || !part->parent()) return length;
    const engine::Transform toContent = part->parent()->contentTransform();
    const double lineY = toContent.apply(engine::Point{0, rail.y}).y;
    std::vector<bool> free =
        drawnUnderEdge(PaintedPart(*part, false), toContent, rail.xStart, rail.xEnd, lineY);
    const std::vector<StandingOver> standing =
        standingOverLine(toContent.inverse(), lineY, true, {part});
    bool over = false;
    for (const StandingOver& o : standing) {
        if (o.to <= rail.xStart || o.from >= rail.xEnd) continue;
        over = true;
        for (size_t c = 0; c < free.size(); ++c)
            if (const double x = rail.xStart + double(c); o.from <= x && x <= o.to) free[c] = false;
    }
    return over ? double(std::count(free.begin(), free.end(), true)) : length;
}

Rail AccessoryAction::carried(Rail rail) const {
    const auto* part = host_.parts.get(rail.part);
    if (!part || !part->isShown() || !part->parent()) return rail;
    const engine::Group& holder = *part->parent();
    const PaintedPart drawn(*part, false);
    // A rail drawn out on the body's edge stands a rail's depth off the part.
    const double toward = rail.side == "bottom" ? -1 : 1;
    const auto carries = [&](double x) {
        for (double d = 0; d <= kRailDepth + kLineSlack; d += 1)
            if (drawn.paints(holder.localToContent({x, rail.y + toward * d}))) return true;
        return false;
    };
    double a = rail.xStart, b = rail.xEnd;
    while (a < b && !carries(a)) a += 1;
    while (b > a && !carries(b)) b -= 1;
    if (b > a) {
        rail.xStart = a;
        rail.xEnd = b;
    }
    return rail;
}

std::vector<PaintedPart> AccessoryAction::gunDrawnBeside(const std::string& carrier) const {
    const auto inShadow = [&](const engine::DisplayObject& o) {
        for (const engine::Group* g = o.parent(); g; g = g->parent())
            for (const auto& shadow : host_.mountShadowGroup)
                if (shadow.get() == g) return true;
        return false;
    };
    std::vector<PaintedPart> gun;
    for (const std::string& name : host_.parts.names()) {
        const engine::DisplayObject* o = host_.parts.get(name);
        const bool shadow = name.size() > 7 && name.ends_with("_shadow") &&
                            host_.parts.get(name.substr(0, name.size() - 7));
        if (o && !o->isGroup() && o->isShown() && !drawnBySlot(*o) && !inShadow(*o) && !shadow &&
            name != carrier)
            gun.emplace_back(*o, false);
    }
    return gun;
}

std::vector<AccessoryAction::LaidSlot> AccessoryAction::laidSlots() const {
    std::vector<LaidSlot> out;
    for (size_t n = 1; n < host_.mountGroup.size(); ++n) {
        const engine::Group& group = *host_.mountGroup[n];
        const PartRecord* rec = findRecord(&group);
        const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
        if (!group.parent() || !slot) continue;
        out.push_back(
            {n, slot->parts_id, group.x, group.y, group.xScale, group.yScale, slot->drawn_shift});
    }
    return out;
}

bool AccessoryAction::drawsAStub() const {
    // One alone is drawn as large as its line leaves it: only beside others is room shared.
    const std::vector<LaidSlot> laid = laidSlots();
    if (laid.size() < 2) return false;
    for (const LaidSlot& s : laid) {
        const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, s.parts_id);
        const double own = item && item->accessories ? item->accessories->scale.value_or(1.0) : 1.0;
        if (s.xScale < own * kLeastDrawnShare - 1e-6) return true;
    }
    return false;
}

void AccessoryAction::shareRailRoom() {
    // Laying the line again over what the last laying drew would lay it from where it was drawn,
    // not from where each was placed: a gun built with the slots it kept lays it once.
    if (laid_ && *laid_ == laidSlots()) return;
    // A rail drawn over a bare top edge takes the sights placed nearest it; where that leaves the
    // edge beside it one too long to draw there at two fifths of its size, the longest take the
    // rail and the shorter the edge, so that how many stand does not hang on the order they were
    // fitted in.
    layRailRoom(false);
    if (drawsAStub()) {
        layRailRoom(true);
        if (drawsAStub()) layRailRoom(false);
    }
    laid_ = laidSlots();
}

void AccessoryAction::layRailRoom(bool longestOnRailFirst) {
    // Two rails facing the same way whose drawn lines lie within a rail's depth of each other run
    // along one line (g28's hand guard rail meeting its receiver's): what stands on them is drawn
    // as close as on one rail. A sight point lies on its rail's drawn line.
    constexpr double kInLine = kRailDepth;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    struct OnLine {
        Stretch mount;
        engine::Group* group;
        engine::Group* shadow;
        double scale;  // the slot's own scale, the item's
        double front;  // how far its drawing reaches ahead of its sight point, at that scale
        double rear;   // and behind it
        double shift;  // how far it is drawn from its place now
        std::optional<Rail> rail;
        double from = -kNone, to = kNone;  // the stretch of the line its drawing is held within
        bool besideOtherRail = false;      // whether a neighbour stands on another rail
        double share = 1;
        double placed = 0;        // where the slot was placed along the line
        bool onRailOver = false;  // drawn up on a rail drawn over its top edge
        bool laid = false;        // its drawing laid end to end with its neighbours'
        double ownWidth = 0;      // its mount's length before any was shrunk to share the room
    };
    std::vector<OnLine> slots;
    for (const Stretch& s : fittedStretches(0)) {
        engine::Group* group = host_.mountGroup[size_t(s.slot)].get();
        engine::Group* shadow = s.slot < int(host_.mountShadowGroup.size())
                                    ? host_.mountShadowGroup[size_t(s.slot)].get()
                                    : nullptr;
        const PartRecord* rec = findRecord(group);
        const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
        const ItemRecord* item =
            slot ? host_.data.getItemDetail(host_.activeGunID, slot->parts_id) : nullptr;
        const double scale =
            item && item->accessories ? item->accessories->scale.value_or(1.0) : 1.0;
        group->xScale = group->yScale = scale;
        if (shadow) shadow->xScale = shadow->yScale = scale;
        const engine::Bounds drawn = group->boundsIn(group->parent());
        slots.push_back({s, group, shadow, scale, group->x - drawn.xMin, drawn.xMax - group->x,
                         slot ? slot->drawn_shift : 0.0, std::nullopt});
        slots.back().placed = s.x;
        slots.back().ownWidth = s.width;
    }
    // A top edge the layout lays under a part drawn with a rail of its own (a revolver's sight
    // rail on its posts over the barrel and the frame): what the placement stood along that edge
    // is drawn along the rail instead (the stand-ins draw it up onto its top), as many side by
    // side as the rail's length takes, those placed nearest it first, in the order they were
    // placed; the others stay where they were placed.
    {
        const std::vector<Rail> listed = rails("");
        const auto inSlot = [](const engine::DisplayObject& o) {
            for (const engine::Group* g = o.parent(); g; g = g->parent())
                if (const PartRecord* rec = findRecord(g); rec && rec->as<SlotRecord>())
                    return true;
            return false;
        };
        struct Over {
            const engine::DisplayObject* rail;
            double from, to;  // along the line, in the slots' holder's coordinates
            std::vector<OnLine*> on;
            double edgeFrom, edgeTo;  // the top edge the line runs along, in those too
        };
        std::vector<Over> overs;
        // Lays `on` end to end within [from, to] in the order they stand along the line.
        const auto layAlong = [](std::vector<OnLine*> on, double from, double to) {
            std::sort(on.begin(), on.end(),
                      [](const OnLine* l, const OnLine* r) { return l->mount.x < r->mount.x; });
            std::vector<double*> x;
            std::vector<double> width;
            for (OnLine* s : on) {
                x.push_back(&s->mount.x);
                width.push_back(s->mount.width);
            }
            return laidInOrder(x, width, from, to);
        };
        for (OnLine& s : slots) {
            const engine::Group* holder = s.group->parent();
            const PartRecord* rec = findRecord(s.group);
            if (!host_.gunGlobal) break;
            const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
            // A listed rail that nothing draws (its line on a bare top edge) is that edge.
            const auto listedOn = std::find_if(listed.begin(), listed.end(), [&](const Rail& r) {
                return onRail(r, "top", s.mount.x, s.mount.y);
            });
            if (s.mount.side != "top" || !holder || !slot) continue;
            // The part whose top edge the line is, across the slot's place.
            const engine::Point at = holder->localToContent({s.mount.x, s.mount.y});
            const double lineY = at.y;
            const engine::DisplayObject* mount =
                listedOn != listed.end() ? host_.parts.get(listedOn->part) : nullptr;
            for (const std::string& name : host_.parts.names()) {
                if (mount) break;
                const engine::DisplayObject* o = host_.parts.get(name);
                const PartRecord* own = o ? findRecord(o) : nullptr;
                if (!own || !own->category || o->isGroup() || !o->isShown() || inSlot(*o)) continue;
                const engine::Bounds b = o->contentBounds();
                if (std::abs(b.yMin - lineY) <= kLineSlack && b.xMin <= at.x && at.x <= b.xMax) {
                    mount = o;
                    break;
                }
            }
            if (!mount) continue;
            const engine::Bounds edge = mount->contentBounds();
            for (const engine::DisplayObject* railed : host_.utools.partsDrawnWithRail()) {
                if (railed == mount || inSlot(*railed) ||
                    (listedOn != listed.end() &&
                     !host_.utools.listedRailUndrawn(*listedOn, *railed)))
                    continue;
                const double half = s.mount.width / 2;
                const auto over = railDrawnOver(
                    host_.parts, *host_.gunGlobal, *railed, lineY,
                    host_.utools.standsOnItsMount(*railed),
                    belowShortEdge(edge, holder->localToContent({s.mount.x - half, s.mount.y}).x,
                                   holder->localToContent({s.mount.x + half, s.mount.y}).x));
                if (!over || std::min(over->to, edge.xMax) <= std::max(over->from, edge.xMin))
                    continue;
                const double a = holder->contentToLocal({over->from, lineY}).x;
                const double b = holder->contentToLocal({over->to, lineY}).x;
                auto it = std::find_if(overs.begin(), overs.end(),
                                       [&](const Over& o) { return o.rail == railed; });
                // Along a listed rail, what has no room on the rail over it keeps to the listed
                // rail's length.
                const double ea = listedOn != listed.end()
                                      ? listedOn->xStart
                                      : holder->contentToLocal({edge.xMin, lineY}).x;
                const double eb = listedOn != listed.end()
                                      ? listedOn->xEnd
                                      : holder->contentToLocal({edge.xMax, lineY}).x;
                if (it == overs.end())
                    it = overs.insert(overs.end(), {railed,
                                                    std::min(a, b),
                                                    std::max(a, b),
                                                    {},
                                                    std::min(ea, eb),
                                                    std::max(ea, eb)});
                it->edgeFrom = std::min({it->edgeFrom, ea, eb});
                it->edgeTo = std::max({it->edgeTo, ea, eb});
                it->on.push_back(&s);
                break;
            }
        }
        for (Over& o : overs) {
            // The eye sits over the rail: the sights go on it first.
            const auto rank = [&](const OnLine* s) {
                const PartRecord* rec = findRecord(s->group);
                const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
                const bool sight = slot && preferredCarrier(slot->family);
                return std::tuple{!sight, longestOnRailFirst ? -s->mount.width : 0.0,
                                  std::max({0.0, o.from - s->mount.x, s->mount.x - o.to})};
            };
            std::stable_sort(o.on.begin(), o.on.end(),
                             [&](const OnLine* l, const OnLine* r) { return rank(l) < rank(r); });
            std::vector<OnLine*> taken;
            double room = o.to - o.from;
            // A sight whose mount is longer than the whole rail still takes it, as a scope's
            // rings clamp on a short rail, its mount overhanging the rail's ends as near where it
            // was placed as covering the rail leaves it: the rail holds nothing else then.
            const bool overhung = !o.on.empty() && !std::get<0>(rank(o.on.front())) &&
                                  o.on.front()->mount.width > room;
            if (overhung) {
                OnLine* s = o.on.front();
                const double half = s->mount.width / 2;
                s->onRailOver = true;
                s->mount.x = std::clamp(s->mount.x, o.to - half, o.from + half);
                taken.push_back(s);
            } else {
                for (OnLine* s : o.on)
                    if (s->mount.width <= room) {
                        taken.push_back(s);
                        room -= s->mount.width;
                    }
                // Each as near where it was placed as the rail's ends and its neighbours leave it.
                layAlong(taken, o.from, o.to);
                for (OnLine* s : taken) s->onRailOver = true;
            }
            // What the rail has no room for is drawn along the edge up to the rail, on the side
            // of it where it was placed, the nearest first, in the nearest stretch left free
            // beside the rail and the mounts standing there (where the part's top under the
            // rail's line is level, and the rail's posts stand); where the edge has none, beside
            // the mounts on the rail, as near where it was placed.
            std::vector<std::pair<double, double>> kept, onRail;
            for (const OnLine* t : taken)
                onRail.emplace_back(t->mount.x - t->mount.width / 2,
                                    t->mount.x + t->mount.width / 2);
            // The whole line: those on the rail, and those beside it kept where placed (a
            // neighbour under another such rail keeps its own).
            std::vector<OnLine*> line = o.on;
            bool lineOwn = true;
            for (OnLine& other : slots)
                if (std::find(o.on.begin(), o.on.end(), &other) == o.on.end() &&
                    other.mount.side == "top" &&
                    std::abs(other.mount.y - o.on.front()->mount.y) < 0.5) {
                    kept.emplace_back(other.mount.x - other.mount.width / 2,
                                      other.mount.x + other.mount.width / 2);
                    line.push_back(&other);
                    lineOwn =
                        lineOwn && std::none_of(overs.begin(), overs.end(), [&](const Over& v) {
                            return std::find(v.on.begin(), v.on.end(), &other) != v.on.end();
                        });
                }
            std::vector<OnLine*> left;
            for (OnLine* s : o.on)
                if (std::find(taken.begin(), taken.end(), s) == taken.end()) left.push_back(s);
            // The rail and what overhangs its ends.
            double spanFrom = o.from, spanTo = o.to;
            for (const auto& [a, b] : onRail) {
                spanFrom = std::min(spanFrom, a);
                spanTo = std::max(spanTo, b);
            }
            const double middle = (o.from + o.to) / 2;
            std::stable_sort(left.begin(), left.end(), [&](const OnLine* l, const OnLine* r) {
                return std::abs(l->mount.x - middle) < std::abs(r->mount.x - middle);
            });
            // Each in turn, clear of the whole rail or else of the mounts on it: all of them
            // one way or all the other, none left over another.
            const auto fit = [&](const std::vector<std::pair<double, double>>& under) {
                auto clear = kept;
                clear.insert(clear.end(), under.begin(), under.end());
                std::vector<double> at;
                for (const OnLine* s : left) {
                    const double half = s->mount.width / 2;
                    const double wanted = s->mount.x < middle ? spanFrom - half : spanTo + half;
                    const auto x = nearestFree(std::min(o.edgeFrom, s->mount.x - half),
                                               std::max(o.edgeTo, s->mount.x + half),
                                               s->mount.width, wanted, clear);
                    if (!x) return false;
                    at.push_back(*x);
                    clear.emplace_back(*x - half, *x + half);
                }
                for (size_t i = 0; i < left.size(); ++i) left[i]->mount.x = at[i];
                return true;
            };
            // Where neither leaves room for them all, but the edge holds every mount on the
            // line, the whole line is laid along the edge at once, in the order its mounts stand:
            // those on the rail moved along it or off its ends as little as the others need, none
            // left over another to be drawn a stub.
            if (!fit({{spanFrom, spanTo}}) && !fit(onRail) && lineOwn)
                layAlong(line, o.edgeFrom, o.edgeTo);
        }
    }
    // What stands on a part's top edge where no rail runs, over the fall of that part's drawing,
    // is drawn along the edge where the drawing carries it, before the line's room is shared.
    {
        std::vector<MountAlong> along;
        for (const OnLine& s : slots)
            along.push_back({s.mount.slot, s.group, s.mount.side, s.mount.x, s.mount.y,
                             s.mount.width, s.mount.x != s.placed, s.onRailOver});
        moveOntoDrawnEdges(along);
        std::vector<double> from(slots.size(), -kNone), to(slots.size(), kNone);
        keepClearOfStandingParts(along, from, to);
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i].mount.x = along[i].x;
            slots[i].mount.width = along[i].width;
            slots[i].from = from[i];
            slots[i].to = to[i];
        }
    }
    {
        std::vector<MountAlong> along;
        std::vector<double> front, rear, from, to;
        for (const OnLine& s : slots) {
            along.push_back({s.mount.slot, s.group, s.mount.side, s.mount.x, s.mount.y,
                             s.mount.width, s.mount.x != s.placed, s.onRailOver});
            front.push_back(s.front);
            rear.push_back(s.rear);
            from.push_back(s.from);
            to.push_back(s.to);
        }
        spreadAlongBareEdges(along, front, rear, from, to);
        for (size_t i = 0; i < slots.size(); ++i) slots[i].mount.x = along[i].x;
    }
    // What is fitted on a side rail whose drawing reaches over a part standing on its line that
    // it is not mounted on (a light's head over the muzzle device) is drawn moved back along its
    // rail until it stands clear of that part, as far as the rail and the mounts behind it on the
    // rail leave it room: it stays on its rail, never over a part it is not fixed to. So too on a
    // top rail (or the bare top edge serving as one), where what stands over such a part behind
    // its mount (a rear sight) is drawn moved forward along the rail clear of it, as far as the
    // rail's front and the mounts ahead of it leave room.
    {
        // How far a drawing may reach over such a part (its edge), and how near above or below
        // that part's drawing it may stand and be clear of it.
        constexpr double kOver = 1, kBeside = 2;
        const std::vector<Rail> listed = rails("");
        for (OnLine& s : slots) {
            const engine::Group* holder = s.group->parent();
            const bool top = s.mount.side == "top";
            if ((s.mount.side != "left" && !top) || !holder) continue;
            const auto on = std::find_if(listed.begin(), listed.end(), [&](const Rail& r) {
                return onRail(r, s.mount.side, s.mount.x, s.mount.y);
            });
            const engine::Transform toHolder = holder->contentTransform().inverse();
            // The stretch of the line its mount may stand on: its rail, else the box of the part
            // whose bare top edge the line is.
            // On a bare edge, only where the part's drawing comes up to the line under most of
            // the mount, as wherever else what stands on such an edge is moved.
            std::optional<std::pair<double, double>> rail;
            std::vector<bool> carried;
            if (on != listed.end()) {
                rail = std::pair{on->xStart, on->xEnd};
            } else if (top) {
                const engine::DisplayObject* edge =
                    edgeUnder({s.mount.slot, s.group, s.mount.side, s.mount.x, s.mount.y,
                               s.mount.width, false, s.onRailOver});
                if (edge && edge->isShown() && !edge->isGroup()) {
                    const engine::Bounds box = toHolder.apply(edge->contentBounds());
                    rail = std::pair{box.xMin, box.xMax};
                    const engine::Transform toContent = holder->contentTransform();
                    carried =
                        drawnUnderEdge(PaintedPart(*edge, false), toContent, box.xMin, box.xMax,
                                       toContent.apply(engine::Point{0, s.mount.y}).y);
                }
            }
            if (!rail) continue;
            const engine::Bounds band = s.group->contentBounds();
            // The rear of the parts it reaches over ahead of its mount, and the front of those
            // behind it (on a top rail), in its holder's coordinates.
            std::optional<double> clearOf, clearAhead;
            for (const std::string& name : host_.parts.names()) {
                const engine::DisplayObject* o = host_.parts.get(name);
                if (!o || o->isGroup() || !o->isShown() || drawnBySlot(*o) || !keptClear(*o))
                    continue;
                const auto painted = paintedBounds(*o, host_.engine.assets);
                if (!painted || painted->yMin > band.yMax - kBeside ||
                    painted->yMax < band.yMin + kBeside)
                    continue;
                const double a = toHolder.apply(engine::Point{painted->xMin, 0}).x;
                const double b = toHolder.apply(engine::Point{painted->xMax, 0}).x;
                const double from = std::min(a, b), to = std::max(a, b);
                // On a side rail a part standing ahead of the mount moves it back, off it; on a
                // top rail one standing behind moves it forward (a light's head leads it away).
                if (from < s.mount.x) {
                    if (!top && to - kOver > s.mount.x - s.front)
                        clearOf = std::max(clearOf.value_or(to), to);
                } else if (top && from + kOver < s.mount.x + s.rear) {
                    clearAhead = std::min(clearAhead.value_or(from), from);
                }
            }
            const auto besideOnLine = [&](const OnLine& other) {
                return &other != &s && other.mount.side == s.mount.side &&
                       other.group->parent() == holder && std::abs(other.mount.y - s.mount.y) < 0.5;
            };
            if (clearOf) {
                double back = std::min(*clearOf + s.front, rail->second - s.mount.width / 2);
                for (const OnLine& other : slots)
                    if (besideOnLine(other) && other.mount.x > s.mount.x)
                        back = std::min(back,
                                        other.mount.x - other.mount.width / 2 - s.mount.width / 2);
                if (back > s.mount.x) s.mount.x = back;
            } else if (clearAhead) {
                double ahead = std::max(*clearAhead - s.rear, rail->first + s.mount.width / 2);
                for (const OnLine& other : slots)
                    if (besideOnLine(other) && other.mount.x < s.mount.x)
                        ahead = std::max({ahead,
                                          other.mount.x + other.mount.width / 2 + s.mount.width / 2,
                                          other.mount.x + other.rear + s.front});
                while (!carried.empty() && ahead < s.mount.x &&
                       shareDrawnUnder(carried, rail->first, ahead, s.mount.width) <
                           kEdgeDrawnUnderMost)
                    ahead = std::min(ahead + 1, s.mount.x);
                if (ahead < s.mount.x) s.mount.x = ahead;
            }
        }
    }
    // Slots along one line of one side, read in one group's coordinates: those on one rail (a
    // side rail's too: what stands on it is drawn along it, over each other as much), and on rails
    // in line with each other.
    std::vector<std::vector<OnLine*>> lines;
    for (OnLine& s : slots) {
        auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
            const OnLine& first = *l.front();
            return first.mount.side == s.mount.side && first.group->parent() == s.group->parent() &&
                   std::abs(first.mount.y - s.mount.y) < kInLine;
        });
        if (line == lines.end())
            lines.push_back({&s});
        else
            line->push_back(&s);
    }
    const bool shared =
        std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.size() > 1; });
    if (shared) {
        const std::vector<Rail> all = rails("");
        for (OnLine& s : slots)
            for (const Rail& rail : all)
                if (onRail(rail, s.mount.side, s.mount.x, s.mount.y)) {
                    s.rail = rail;
                    break;
                }
    }
    auto sameRail = [](const OnLine& a, const OnLine& b) {
        return !a.rail || !b.rail ||
               (a.rail->part == b.rail->part && a.rail->xStart == b.rail->xStart &&
                a.rail->y == b.rail->y);
    };
    // Mounts placed over each other on one rail, or on the bare edge serving as one (the last one
    // fitted at its end where no stretch was left free), are drawn laid end to end along it, in
    // the order they stand, before the room is shared: none is drawn a stub over another.
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const OnLine* a, const OnLine* b) { return a->mount.x < b->mount.x; });
        bool over = false, one = true;
        for (size_t i = 1; i < line.size(); ++i) {
            const OnLine& ahead = *line[i - 1];
            const OnLine& behind = *line[i];
            over = over || ahead.mount.x + ahead.mount.width / 2 >
                               behind.mount.x - behind.mount.width / 2 + 1e-6;
            one = one && !ahead.onRailOver && !behind.onRailOver && sameRail(ahead, behind) &&
                  !ahead.rail == !behind.rail;
        }
        if (!over || !one) continue;
        std::optional<std::pair<double, double>> along;
        const engine::DisplayObject* edge = nullptr;
        const OnLine& first = *line.front();
        if (first.rail) {
            along = std::pair{first.rail->xStart, first.rail->xEnd};
        } else {
            // The bare edge: the box of the one part the slots were mounted on (the one being
            // built has no entry yet).
            const engine::DisplayObject* part = nullptr;
            for (const OnLine* s : line) {
                const CustomEntry* entry = host_.customInfo.lastWhere(
                    [&](const CustomEntry& e) { return e.accessory_no == s->mount.slot; });
                if (!entry || !entry->mount_category) continue;
                const auto* under = host_.parts.get(*entry->mount_category);
                if (!under || (part && under != part) || under->isGroup() || !under->isShown()) {
                    part = nullptr;
                    break;
                }
                part = under;
            }
            if (part) {
                const engine::Bounds box =
                    first.group->parent()->contentTransform().inverse().apply(
                        part->contentBounds());
                along = std::pair{box.xMin, box.xMax};
                edge = part;
            }
        }
        if (!along) continue;
        // Within the parts standing up over the line on either side of it, but for a rail's
        // depth of a clamp over their foot.
        for (const OnLine* s : line)
            along = std::pair{std::max(along->first, s->from - kRailDepth),
                              std::min(along->second, s->to + kRailDepth)};
        std::vector<double*> x;
        std::vector<double> width, was;
        for (OnLine* s : line) {
            x.push_back(&s->mount.x);
            width.push_back(s->rail ? stretchOn(*s->rail, s->mount.width) : s->mount.width);
            was.push_back(s->mount.x);
        }
        if (!laidInOrder(x, width, along->first, along->second) || !edge) continue;
        // On a bare edge each mount must still stand where the part's drawing comes up under
        // most of it: else they stay as placed.
        const engine::Transform toContent = first.group->parent()->contentTransform();
        const double lineY = toContent.apply(engine::Point{0, first.mount.y}).y;
        const PaintedPart drawn(*edge, false);
        const bool stands = std::all_of(line.begin(), line.end(), [&](const OnLine* s) {
            const double half = s->mount.width / 2, at = s->mount.x;
            const auto under = drawnUnderEdge(drawn, toContent, at - half, at + half, lineY);
            return shareDrawnUnder(under, at - half, at, s->mount.width) >= kEdgeDrawnUnderMost;
        });
        if (!stands)
            for (size_t k = 0; k < line.size(); ++k) *x[k] = was[k];
    }
    // Drawings crowding one rail are laid end to end along it at one share of their size, the
    // largest its length leaves them, their mounts on it and the end ones reaching past its ends
    // as far as their mounts let them: each keeps to its own stretch of the rail's whole length,
    // rather than being cut to its mount's length with rail to spare behind the others.
    for (auto& line : lines) {
        if (line.size() < 2 || !line.front()->rail) continue;
        bool one = true, crossing = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const OnLine& s = *line[i];
            one = one && s.rail && sameRail(s, *line.front()) && !s.onRailOver && s.front > 0 &&
                  s.rear > 0;
            if (i > 0)
                crossing = crossing ||
                           line[i - 1]->mount.x + line[i - 1]->rear > s.mount.x - s.front + 1e-6;
        }
        if (!one || !crossing) continue;
        const Rail rail = carried(*line.front()->rail);
        OnLine& first = *line.front();
        OnLine& last = *line.back();
        double from = -kNone, to = kNone, total = 0;
        engine::Bounds band = first.group->contentBounds();
        for (const OnLine* s : line) {
            from = std::max(from, s->from);
            to = std::min(to, s->to);
            total += s->front + s->rear;
            const engine::Bounds b = s->group->contentBounds();
            band.yMin = std::min(band.yMin, b.yMin);
            band.yMax = std::max(band.yMax, b.yMax);
        }
        // Nor over a part standing on the line that none of them is mounted on, ahead of the
        // first mount or behind the last; one standing between the mounts leaves them as they are.
        const engine::Transform toHolder = first.group->parent()->contentTransform().inverse();
        const double firstMount = first.mount.x - first.mount.width / 2;
        const double lastMount = last.mount.x + last.mount.width / 2;
        bool between = false;
        for (const std::string& name : host_.parts.names()) {
            const engine::DisplayObject* o = host_.parts.get(name);
            if (!o || o->isGroup() || !o->isShown() || drawnBySlot(*o) || !keptClear(*o)) continue;
            const auto painted = paintedBounds(*o, host_.engine.assets);
            if (!painted || painted->yMin > band.yMax || painted->yMax < band.yMin) continue;
            const double a = toHolder.apply(engine::Point{painted->xMin, 0}).x;
            const double b = toHolder.apply(engine::Point{painted->xMax, 0}).x;
            if (std::max(a, b) <= firstMount + 1e-6)
                from = std::max(from, std::max(a, b));
            else if (std::min(a, b) >= lastMount - 1e-6)
                to = std::min(to, std::min(a, b));
            else
                between = true;
        }
        if (between) continue;
        // Hung under a part, they stop where its drawing reaches down across theirs behind the
        // last mount or ahead of the first (the bow of a pistol's guard, the frame's grip).
        if (rail.side == "bottom")
            if (const auto* part = host_.parts.get(rail.part); part && part->isShown()) {
                std::vector<PaintedPart> down{PaintedPart(*part, false)};
                if (const auto* guard = guardPart(host_)) down.emplace_back(*guard, false);
                const engine::Transform toContent = first.group->parent()->contentTransform();
                const double below =
                    toContent.apply(engine::Point{0, rail.y}).y + kRailDepth + kLineSlack;
                const auto across = [&](double x) {
                    const double cx = toContent.apply(engine::Point{x, rail.y}).x;
                    for (double y = below; y <= band.yMax; y += 1)
                        for (const PaintedPart& p : down)
                            if (p.paints({cx, y})) return true;
                    return false;
                };
                if (!across(lastMount))
                    for (double x = lastMount + 1; x < std::min(to, lastMount + total); x += 1)
                        if (across(x)) {
                            to = x;
                            break;
                        }
                if (!across(firstMount))
                    for (double x = firstMount - 1; x > std::max(from, firstMount - total); x -= 1)
                        if (across(x)) {
                            from = x;
                            break;
                        }
            }
        // How far the end ones' drawings may reach past the rail's ends at their own size: what
        // hangs from a rail beside or below the gun (a light's head) reaches on past its mount,
        // what stands on a top rail stands on its base there.
        const bool hangs = rail.side != "top";
        const double past =
            hangs ? std::max(0.0, first.front - stretchOn(rail, first.mount.width) / 2) : 0;
        const double pastRear =
            hangs ? std::max(0.0, last.rear - stretchOn(rail, last.mount.width) / 2) : 0;
        // Under a frame, the rear one stops at the front of the trigger guard's bow.
        const double furthest = std::min(to - last.rear, rail.xEnd + pastRear - last.rear);
        if (const double ahead = aheadOfTheGuard(last.mount, furthest); ahead < furthest)
            to = std::min(to, ahead + last.rear);
        const auto within = [](double room, double length) {
            return length > 0 ? room / length : kNone;
        };
        double share =
            std::min({1.0, within(to - from, total), within(to - rail.xStart, total - past),
                      within(rail.xEnd - from, total - pastRear),
                      within(rail.xEnd - rail.xStart, total - past - pastRear)});
        share *= 1 - 1e-9;
        if (!(share > 0)) continue;
        // Laid so, each stays within the room the gun leaves over a top rail's line: where the
        // gun's drawing closes over the line (a cover's arch over it), the row is laid smaller,
        // to the least share of their size, until none of its drawings reaches up into it; else
        // they are left as they were, each within its own stretch under it.
        enum class Laid { No, IntoTheGun, Clear };
        const engine::Transform toContent = first.group->parent()->contentTransform();
        const std::vector<PaintedPart> gun =
            rail.side == "top" ? gunDrawnBeside(rail.part) : std::vector<PaintedPart>{};
        std::vector<double> middle;
        const auto layAt = [&](double k) {
            const double lo = std::max(from, rail.xStart - k * past);
            const double hi = std::min(to, rail.xEnd + k * pastRear);
            middle.clear();
            std::vector<double*> at;
            std::vector<double> length;
            for (const OnLine* s : line) {
                middle.push_back(s->mount.x + k * (s->rear - s->front) / 2);
                length.push_back(k * (s->front + s->rear));
            }
            for (double& m : middle) at.push_back(&m);
            if (!laidInOrder(at, length, lo, hi)) return Laid::No;
            for (size_t i = 0; i < line.size() && !gun.empty(); ++i) {
                const OnLine& s = *line[i];
                const engine::Bounds b = s.group->boundsIn(s.group->parent());
                const double gy = s.group->y;
                const double x = middle[i] - k * (s.rear - s.front) / 2;
                if (closedOverLine(gun, toContent, x - s.mount.width / 2, x + s.mount.width / 2,
                                   gy + k * (b.yMin - gy), gy + k * (b.yMax - gy)))
                    return Laid::IntoTheGun;
            }
            return Laid::Clear;
        };
        constexpr double kSmaller = 0.9;
        Laid laid = layAt(share);
        while (laid == Laid::IntoTheGun && share * kSmaller >= kLeastDrawnShare)
            laid = layAt(share *= kSmaller);
        if (laid != Laid::Clear) continue;
        for (size_t i = 0; i < line.size(); ++i) {
            OnLine& s = *line[i];
            s.mount.x = middle[i] - share * (s.rear - s.front) / 2;
            s.from = s.mount.x - share * s.front;
            s.to = s.mount.x + share * s.rear;
            s.laid = true;
        }
    }
    // Neighbours share the room between them at its middle: on one rail, the middle of the gap
    // between their mounts; on rails in line, the middle of the gap between the rails, so each
    // is drawn within its own rail's length (their mounts' ends never crossed).
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const OnLine* a, const OnLine* b) { return a->mount.x < b->mount.x; });
        for (size_t i = 1; i < line.size(); ++i) {
            OnLine& ahead = *line[i - 1];
            OnLine& behind = *line[i];
            if (ahead.laid && behind.laid) continue;
            // On a bare edge (no rail under either), drawings standing clear of each other there
            // leave each other whole.
            if (!ahead.rail && !behind.rail &&
                ahead.mount.x + ahead.rear <= behind.mount.x - behind.front + 1e-6)
                continue;
            const double gapFrom = ahead.mount.x + ahead.mount.width / 2;
            const double gapTo = behind.mount.x - behind.mount.width / 2;
            double middle = (gapFrom + gapTo) / 2;
            if (!sameRail(ahead, behind)) {
                const double joint = (ahead.rail->xEnd + behind.rail->xStart) / 2;
                if (gapFrom <= gapTo) middle = std::clamp(joint, gapFrom, gapTo);
                ahead.besideOtherRail = behind.besideOtherRail = true;
            }
            ahead.to = std::min(ahead.to, middle);
            behind.from = std::max(behind.from, middle);
        }
    }
    for (OnLine& s : slots) {
        const double x = s.mount.x;
        double at = x;
        if (s.front > 0 && x - s.front < s.from)
            s.share = std::min(s.share, std::max(0.0, x - s.from) / s.front);
        if (s.rear > 0 && x + s.rear > s.to)
            s.share = std::min(s.share, std::max(0.0, s.to - x) / s.rear);
        // Beside another rail's accessory, one that reaches out of its stretch is drawn moved
        // along its own rail, its mount kept on it and within the stretch, the least way that
        // draws it largest: a scope on a hand guard's rail moves forward off the receiver's,
        // drawn smaller only where its rail is too short for it. (The place a mount already
        // stands at counts as room, however the stretch lies.)
        // So too one on a bare top edge (no rail under it) whose mount was drawn smaller to stand
        // clear of a part standing over the line, within the edge's length or as far as its
        // drawing already reaches past its ends, its mount moved only where the edge's drawing
        // still comes up under most of it.
        std::optional<std::pair<double, double>> along;
        std::vector<bool> carried;
        double from = s.from, to = s.to, half = s.mount.width / 2;
        if (s.share < 1 && s.front > 0 && s.rear > 0) {
            if (s.besideOtherRail && s.rail) {
                along = std::pair{s.rail->xStart, s.rail->xEnd};
                half = stretchOn(*s.rail, s.mount.width) / 2;
            } else if (!s.rail && s.mount.side == "top" && s.mount.width < s.ownWidth) {
                const engine::DisplayObject* edge =
                    edgeUnder({s.mount.slot, s.group, s.mount.side, x, s.mount.y, s.mount.width,
                               false, s.onRailOver});
                const engine::Group* holder = s.group->parent();
                if (edge && edge->isShown() && !edge->isGroup() && holder && !s.onRailOver) {
                    const engine::Transform toContent = holder->contentTransform();
                    const engine::Bounds box = toContent.inverse().apply(edge->contentBounds());
                    carried =
                        drawnUnderEdge(PaintedPart(*edge, false), toContent, box.xMin, box.xMax,
                                       toContent.apply(engine::Point{0, s.mount.y}).y);
                    // The edge's ends where its drawing comes up to the line.
                    const auto first = std::find(carried.begin(), carried.end(), true);
                    const auto last = std::find(carried.rbegin(), carried.rend(), true);
                    if (first != carried.end()) {
                        const double a = box.xMin + double(first - carried.begin());
                        const double b = box.xMin + double(carried.rend() - last - 1);
                        along = std::pair{box.xMin, box.xMax};
                        from = std::max(from, std::min(a, x - s.share * s.front));
                        to = std::min(to, std::max(b, x + s.share * s.rear));
                    }
                }
            }
        }
        if (along) {
            double lo = std::max(from, along->first) + half;
            double hi = std::min(to, along->second) - half;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            const double share =
                std::clamp(std::min({(to - from) / (s.front + s.rear), (hi - from) / s.front,
                                     (to - lo) / s.rear, 1.0}),
                           s.share, 1.0);
            const double first = std::max(from + share * s.front, lo);
            const double last = std::min(to - share * s.rear, hi);
            if (first <= last + 1e-9) {
                double moved = std::clamp(x, first, std::max(first, last));
                const auto standsOn = [&](double c) {
                    return carried.empty() || shareDrawnUnder(carried, along->first, c, 2 * half) >=
                                                  kEdgeDrawnUnderMost;
                };
                const double step = moved < x ? 1 : -1;
                while (moved != x && !standsOn(moved))
                    moved = std::abs(moved - x) <= 1 ? x : moved + step;
                // The share its place now leaves it.
                const double left =
                    std::min({1.0, (moved - from) / s.front, (to - moved) / s.rear});
                if (left > s.share) {
                    at = moved;
                    s.share = left;
                }
            }
        }
        // Only the drawing moves: the room and the kept place stay where the slot was placed,
        // so the line is drawn alike however it was built.
        if (at - s.placed != s.shift) {
            host_.utools.moveAccessoryAlong(s.mount.slot, at - s.placed - s.shift);
            if (auto* slot = record(*s.group).as<SlotRecord>()) slot->drawn_shift = at - s.placed;
        }
        if (s.share < 1) {
            s.group->xScale = s.group->yScale = s.scale * s.share;
            if (s.shadow) s.shadow->xScale = s.shadow->yScale = s.scale * s.share;
        }
        // A light or laser hung ahead of a pistol's guard, drawn as it now stands, is drawn
        // clear of the guard's opening.
        if (const double ahead = aheadOfTheGuard(s.mount, at); ahead != at) {
            host_.utools.moveAccessoryAlong(s.mount.slot, ahead - at);
            if (auto* slot = record(*s.group).as<SlotRecord>())
                slot->drawn_shift = ahead - s.placed;
        }
        // A light's beam and a laser's line leave the front end as it is now drawn.
        aimAtFront(s.mount.slot);
    }
}

const engine::DisplayObject* AccessoryAction::edgeUnder(const MountAlong& m) const {
    const engine::Group* holder = m.group->parent();
    if (!holder) return nullptr;
    const engine::Point at = holder->localToContent({m.x, m.y});
    // The one the slot was mounted on, else (a slot being built, its entry still to be written)
    // the part whose box's top runs across it.
    const CustomEntry* entry =
        host_.customInfo.lastWhere([&](const CustomEntry& e) { return e.accessory_no == m.slot; });
    if (entry && entry->mount_category) return host_.parts.get(*entry->mount_category);
    for (const std::string& name : host_.parts.names()) {
        const engine::DisplayObject* o = host_.parts.get(name);
        const PartRecord* own = o ? findRecord(o) : nullptr;
        if (!own || !own->category || o->isGroup() || !o->isShown() || drawnBySlot(*o)) continue;
        const engine::Bounds b = o->contentBounds();
        if (std::abs(b.yMin - at.y) <= kLineSlack && b.xMin <= at.x && at.x <= b.xMax) return o;
    }
    return nullptr;
}

void AccessoryAction::moveOntoDrawnEdges(std::vector<MountAlong>& mounts) const {
    // Those furthest forward first, so that the front one stays the front one.
    std::vector<MountAlong*> order;
    for (MountAlong& m : mounts) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(),
                     [](const MountAlong* l, const MountAlong* r) { return l->x < r->x; });
    std::vector<Rail> listed;
    bool listedRead = false;
    for (MountAlong* m : order) {
        const engine::Group* holder = m->group->parent();
        if (m->side != "top" || m->moved || !holder) continue;
        if (!listedRead) {
            listed = rails("");
            listedRead = true;
        }
        if (std::any_of(listed.begin(), listed.end(),
                        [&](const Rail& r) { return onRail(r, "top", m->x, m->y); }))
            continue;
        const engine::Transform toContent = holder->contentTransform();
        const engine::Point at = toContent.apply(engine::Point{m->x, m->y});
        const engine::DisplayObject* part = edgeUnder(*m);
        if (!part || !part->isShown() || part->isGroup()) continue;
        const double lineY = at.y;
        const engine::Bounds box = part->contentBounds();
        const engine::Transform toHolder = toContent.inverse();
        const double a = toHolder.apply(engine::Point{box.xMin, lineY}).x;
        const double b = toHolder.apply(engine::Point{box.xMax, lineY}).x;
        const double from = std::min(a, b), to = std::max(a, b);
        const double half = m->width / 2;
        if (to - from < m->width) continue;
        const PaintedPart drawn(*part, false);
        // Where it stands first: only what stands over the drawing's fall is moved.
        const std::vector<bool> placed =
            drawnUnderEdge(drawn, toContent, m->x - half, m->x + half, lineY);
        if (shareDrawnUnder(placed, m->x - half, m->x, m->width) >= 0.5) continue;
        const std::vector<bool> under = drawnUnderEdge(drawn, toContent, from, to, lineY);
        std::vector<std::pair<double, double>> taken;
        for (const MountAlong& other : mounts)
            if (&other != m && other.side == "top" && other.group->parent() == holder &&
                std::abs(other.y - m->y) < 0.5)
                taken.emplace_back(other.x - other.width / 2, other.x + other.width / 2);
        // The nearest stretch with the drawing under all of the mount, else under most of it.
        std::optional<double> best;
        for (const double least : {1.0, kEdgeDrawnUnderMost}) {
            for (double x = from + half; x <= to - half; x += 1) {
                if (best && std::abs(x - m->x) >= std::abs(*best - m->x)) continue;
                const bool clear = std::none_of(taken.begin(), taken.end(), [&](const auto& t) {
                    return x - half < t.second - 1e-6 && t.first < x + half - 1e-6;
                });
                if (clear && shareDrawnUnder(under, from, x, m->width) >= least) best = x;
            }
            if (best) break;
        }
        if (best) {
            m->x = *best;
            m->moved = true;
        }
    }
}

void AccessoryAction::spreadAlongBareEdges(std::vector<MountAlong>& mounts,
                                           const std::vector<double>& front,
                                           const std::vector<double>& rear,
                                           const std::vector<double>& from,
                                           const std::vector<double>& to) const {
    constexpr double kSlack = 1e-6;
    const std::vector<Rail> listed = rails("");
    std::vector<bool> read(mounts.size(), false);
    for (size_t first = 0; first < mounts.size(); ++first) {
        const engine::Group* holder = mounts[first].group->parent();
        if (read[first] || mounts[first].side != "top" || !holder) continue;
        // The mounts on the line the first one stands on, all of them on a bare edge: no listed
        // rail through any, and none drawn up on a rail over the line.
        std::vector<size_t> line;
        bool bare = true;
        for (size_t j = first; j < mounts.size(); ++j) {
            const MountAlong& m = mounts[j];
            if (read[j] || m.side != "top" || m.group->parent() != holder ||
                std::abs(m.y - mounts[first].y) >= 0.5)
                continue;
            read[j] = true;
            const bool onListed = std::any_of(listed.begin(), listed.end(), [&](const Rail& r) {
                return onRail(r, "top", m.x, m.y);
            });
            bare = bare && !onListed && !m.onRailOver;
            line.push_back(j);
        }
        if (!bare || line.size() < 2) continue;
        std::sort(line.begin(), line.end(),
                  [&](size_t l, size_t r) { return mounts[l].x < mounts[r].x; });
        // Where each drawing may reach: the box of the part whose edge it stands on, within the
        // stretch the parts standing up over the line leave it.
        const engine::Transform toHolder = holder->contentTransform().inverse();
        std::vector<double> lo, hi, at;
        bool known = true;
        for (const size_t j : line) {
            const engine::DisplayObject* part = edgeUnder(mounts[j]);
            known = known && part && part->isShown() && !part->isGroup();
            if (!known) break;
            const engine::Bounds box = toHolder.apply(part->contentBounds());
            // Where its drawing reaches past the box's ends already counts as room; the parts
            // standing up over the line are never reached across.
            lo.push_back(std::max(std::min(box.xMin, mounts[j].x - front[j]), from[j]));
            hi.push_back(std::min(std::max(box.xMax, mounts[j].x + rear[j]), to[j]));
            at.push_back(mounts[j].x);
        }
        if (!known) continue;
        // Each drawn clear of the one ahead, those behind pushed back, then the last held within
        // the edge and those ahead of it pushed forward: where the edge is too short for the
        // drawings side by side, they stay where they were placed (drawn smaller to share it).
        const size_t n = line.size();
        for (size_t k = 1; k < n; ++k)
            at[k] = std::max(at[k], at[k - 1] + rear[line[k - 1]] + front[line[k]]);
        for (size_t k = n; k-- > 0;) {
            at[k] = std::min(at[k], hi[k] - rear[line[k]]);
            if (k + 1 < n) at[k] = std::min(at[k], at[k + 1] - front[line[k + 1]] - rear[line[k]]);
        }
        bool fits = true;
        for (size_t k = 0; k < n; ++k)
            fits = fits && at[k] - front[line[k]] >= lo[k] - kSlack &&
                   at[k] + rear[line[k]] <= hi[k] + kSlack;
        // Each mount moved stands where the part's drawing comes up to the line under most of it.
        const engine::Transform toContent = holder->contentTransform();
        const double lineY = toContent.apply(engine::Point{0, mounts[first].y}).y;
        for (size_t k = 0; k < n && fits; ++k) {
            const MountAlong& m = mounts[line[k]];
            if (at[k] == m.x) continue;
            const double half = m.width / 2;
            const std::vector<bool> under = drawnUnderEdge(
                PaintedPart(*edgeUnder(m), false), toContent, at[k] - half, at[k] + half, lineY);
            fits = shareDrawnUnder(under, at[k] - half, at[k], m.width) >= kEdgeDrawnUnderMost;
        }
        if (!fits) continue;
        for (size_t k = 0; k < n; ++k) {
            MountAlong& m = mounts[line[k]];
            m.moved = m.moved || at[k] != m.x;
            m.x = at[k];
        }
    }
}

void AccessoryAction::keepClearOfStandingParts(std::vector<MountAlong>& mounts,
                                               std::vector<double>& from,
                                               std::vector<double>& to) const {
    // The scales tried, largest first, where the stretch left clear is too short for the mounts:
    // none so small that what is fitted is lost (such a mount stays where it was placed).
    constexpr std::array<double, 6> kShares = {1, 0.85, 0.7, 0.6, 0.5, 0.4};
    constexpr double kSlack = 1e-6;
    std::vector<bool> read(mounts.size(), false);
    for (size_t first = 0; first < mounts.size(); ++first) {
        const engine::Group* holder = mounts[first].group->parent();
        if (read[first] || mounts[first].side != "top" || !holder) continue;
        std::vector<size_t> line;
        for (size_t j = first; j < mounts.size(); ++j)
            if (!read[j] && mounts[j].side == "top" && mounts[j].group->parent() == holder &&
                std::abs(mounts[j].y - mounts[first].y) < 0.5) {
                line.push_back(j);
                read[j] = true;
            }
        const engine::Transform toContent = holder->contentTransform();
        const engine::Transform toHolder = toContent.inverse();
        const double lineY = toContent.apply(engine::Point{0, mounts[first].y}).y;
        // The parts the mounts on the line stand on (the one being built has no entry yet: the
        // part whose top edge runs across it), and the height each drawing takes over the
        // line (none for one drawn up on a rail drawn over the line, clear above what stands
        // under that rail).
        std::vector<const engine::DisplayObject*> on(mounts.size(), nullptr);
        std::vector<std::optional<std::pair<double, double>>> band(mounts.size());
        for (const size_t j : line) {
            on[j] = edgeUnder(mounts[j]);
            const auto* image = host_.parts.get("accessory" + std::to_string(mounts[j].slot));
            if (!image || !image->isShown() || mounts[j].onRailOver) continue;
            const engine::Bounds b = image->contentBounds();
            if (b.yMin < lineY) band[j] = std::pair{b.yMin, b.yMax};
        }
        // Along the line, where a part stands up over it, and how high.
        const std::vector<StandingOver> standing = standingOverLine(toHolder, lineY, true, on);
        // Those a mount's drawing would stand across, as stretches of the line (the sights'
        // bases alone, with `bases`).
        const auto across = [&](size_t j, bool bases = false) {
            std::vector<std::pair<double, double>> out;
            if (band[j])
                for (const StandingOver& s : standing)
                    if (s.base == bases && s.top < band[j]->second - kStandsUp &&
                        s.bottom > band[j]->first)
                        out.emplace_back(s.from, s.to);
            return out;
        };
        // Those and the sights' bases: a mount is moved off either, and stands clear of both.
        const auto acrossAny = [&](size_t j) {
            auto out = across(j);
            const auto bases = across(j, true);
            out.insert(out.end(), bases.begin(), bases.end());
            return out;
        };
        if (standing.empty()) continue;
        const auto under = [&](const MountAlong& m, const std::pair<double, double>& s) {
            return m.x - m.width / 2 < s.second - kSlack && s.first < m.x + m.width / 2 - kSlack;
        };
        // Where each mount may stand: along its listed rail, else along its part's edge where
        // that part's drawing comes up to the line (the rest of the edge kept clear).
        const std::vector<Rail> listed = rails("");
        struct Room {
            double lo, hi;
            std::vector<std::pair<double, double>> bare;
        };
        const auto roomOf = [&](size_t j) -> std::optional<Room> {
            const MountAlong& m = mounts[j];
            for (const Rail& r : listed)
                if (onRail(r, "top", m.x, m.y)) return Room{r.xStart, r.xEnd, {}};
            if (!on[j] || !on[j]->isShown() || on[j]->isGroup()) return std::nullopt;
            const engine::Bounds box = on[j]->contentBounds();
            const double a = toHolder.apply(engine::Point{box.xMin, lineY}).x;
            const double b = toHolder.apply(engine::Point{box.xMax, lineY}).x;
            Room room{std::min(a, b), std::max(a, b), {}};
            const std::vector<bool> drawn =
                drawnUnderEdge(PaintedPart(*on[j], false), toContent, room.lo, room.hi, lineY);
            for (size_t c = 0; c < drawn.size(); ++c)
                if (!drawn[c]) {
                    const double x = room.lo + double(c);
                    if (!room.bare.empty() && room.bare.back().second >= x - 1)
                        room.bare.back().second = x + 1;
                    else
                        room.bare.emplace_back(x - 1, x + 1);
                }
            return room;
        };
        // Moves `movable` (those furthest forward first) to the stretches left clear beside the
        // others, all of them at the largest scale that leaves each room.
        const auto pack = [&](const std::vector<size_t>& movable) {
            std::vector<std::optional<Room>> rooms;
            for (const size_t j : movable) {
                rooms.push_back(roomOf(j));
                if (!rooms.back()) return false;
            }
            for (const double share : kShares) {
                std::vector<std::pair<double, double>> clear;
                for (const size_t j : line)
                    if (std::find(movable.begin(), movable.end(), j) == movable.end())
                        clear.emplace_back(mounts[j].x - mounts[j].width / 2,
                                           mounts[j].x + mounts[j].width / 2);
                std::vector<double> at;
                for (size_t k = 0; k < movable.size(); ++k) {
                    const MountAlong& m = mounts[movable[k]];
                    const double width = m.width * share;
                    auto taken = clear;
                    taken.insert(taken.end(), rooms[k]->bare.begin(), rooms[k]->bare.end());
                    const auto stands = acrossAny(movable[k]);
                    taken.insert(taken.end(), stands.begin(), stands.end());
                    const auto x = nearestFree(rooms[k]->lo, rooms[k]->hi, width, m.x, taken);
                    if (!x) break;
                    at.push_back(*x);
                    clear.emplace_back(*x - width / 2, *x + width / 2);
                }
                if (at.size() < movable.size()) continue;
                for (size_t k = 0; k < movable.size(); ++k) {
                    MountAlong& m = mounts[movable[k]];
                    m.moved = m.moved || at[k] != m.x;
                    m.x = at[k];
                    m.width *= share;
                }
                return true;
            }
            return false;
        };
        std::sort(line.begin(), line.end(),
                  [&](size_t l, size_t r) { return mounts[l].x < mounts[r].x; });
        std::vector<size_t> stood;
        for (const size_t j : line) {
            const auto stands = acrossAny(j);
            if (std::any_of(stands.begin(), stands.end(),
                            [&](const auto& s) { return under(mounts[j], s); }))
                stood.push_back(j);
        }
        if (!stood.empty() && !pack(stood)) pack(line);
        // Each drawing held between the standing parts nearest its mount on either side, where
        // its mount stands clear of them; so too of a sight's base where no other mount stands
        // on the line between them or over the base (that one's drawing is the one beside it).
        const auto between = [&](size_t j, double a, double b) {
            return std::any_of(line.begin(), line.end(), [&](size_t k) {
                return k != j && mounts[k].x + mounts[k].width / 2 > a + kSlack &&
                       mounts[k].x - mounts[k].width / 2 < b - kSlack;
            });
        };
        for (const size_t j : line) {
            const double lo = mounts[j].x - mounts[j].width / 2;
            const double hi = mounts[j].x + mounts[j].width / 2;
            for (const auto& s : across(j)) {
                if (s.second <= lo + kSlack) from[j] = std::max(from[j], s.second);
                if (s.first >= hi - kSlack) to[j] = std::min(to[j], s.first);
            }
            for (const auto& s : across(j, true)) {
                if (s.second <= lo + kSlack && !between(j, s.first, lo))
                    from[j] = std::max(from[j], s.second);
                if (s.first >= hi - kSlack && !between(j, hi, s.second))
                    to[j] = std::min(to[j], s.first);
            }
        }
    }
}

engine::Point AccessoryAction::frontEndOf(int slot) const {
    const engine::Group& group = *host_.mountGroup.at(size_t(slot));
    const auto* image = host_.parts.get("accessory" + std::to_string(slot));
    if (!image) return {group.x, group.y};
    const engine::Bounds b = image->boundsIn(host_.gunMain.get());
    return {b.xMin, (b.yMin + b.yMax) / 2};
}

void AccessoryAction::aimAtFront(int slot) {
    const std::string base = "accessory" + std::to_string(slot);
    const engine::Group& group = *host_.mountGroup.at(size_t(slot));
    const engine::Point front = frontEndOf(slot);
    if (auto* beam = host_.parts.get(base + "_flash"))
        anchorAtFront(*beam, group, front, kBeamLength, kBeamHeight);
    if (auto* line = host_.parts.get(base + "_laser"))
        anchorAtFront(*line, group, front, kLaserLength, kLaserHeight);
}

void AccessoryAction::makeLightAndLaser(const ItemRecord& item, const Request& request) {
    if (!item.family || !request.accessory_no) return;
    const bool light = *item.family == "light", laser = *item.family == "laser";
    if (!light && !laser) return;
    int n = *request.accessory_no;
    auto* slot = host_.mountGroup.at(size_t(n)).get();
    std::string base = "accessory" + std::to_string(n);
    // The beam or line leaves the accessory's front end, level with its middle, and points
    // forward. It stands at the slot's sight point (the switch puts it there again).
    const engine::Point front = frontEndOf(n);
    if (light) {
        // A soft cone of light that fades out ahead of the lens.
        auto li = host_.engine.assets.loadBeam("images/light_beam.png", kBeamLength, kBeamHeight,
                                               {1, 0.95f, 0.75f, 0.4f});
        auto beam = std::make_shared<engine::Image>(li.texture, kBeamLength, kBeamHeight);
        aimForward(*beam, *slot, front, kBeamLength, kBeamHeight);
        host_.gunNear->insert(beam);
        host_.parts.put(base + "_flash", beam);
    }
    if (laser) {
        auto line = std::make_shared<engine::Rect>(kLaserLength, kLaserHeight,
                                                   engine::Color{1, 0.1f, 0.1f, 0.8f});
        aimForward(*line, *slot, front, kLaserLength, kLaserHeight);
        host_.gunNear->insert(line);
        host_.parts.put(base + "_laser", line);
    }
}

}  // namespace host
