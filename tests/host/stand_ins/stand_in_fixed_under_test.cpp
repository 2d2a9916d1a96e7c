// What is fixed along the underside of a part is drawn on it: a rail or a cleaning rod lying
// along under the part above it meets that part's drawing, with no post holding it clear below;
// what is fitted on such a rail hangs from the rail as drawn, and what hangs under a part with no
// rail part from that part's underside, on a rail drawn along it that meets it all along where
// the gun lists one; and a hand guard is drawn ahead of the magazine well, never over the
// magazine standing in it. Checked on every gun at rest and with every accessory slot fitted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/accessory_mounts.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/in_sight.hpp"

namespace stand_in_fixed_under_test {

namespace {

using gun_test::BuiltGun;

// In content units: how far below the part above a part lying under it may stand and still be
// held by it (a join's longest reach), and how near two drawings meet.
constexpr double kReach = 60;
constexpr double kMeet = 1;
// How far a hand guard may reach back over the magazine's top, past the well's front: the edge
// where the two meet, and anti-aliasing.
constexpr double kEdge = 2;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool seen(BuiltGun& g, const engine::DisplayObject* o) {
    return o && host::drawn_parts::under(*o, *g.host().gunGlobal) &&
           host::drawn_parts::drawnAtRest(*o);
}

// Guns whose rail still stands on a post below what it lies under, and why: none now.
const std::map<std::string, std::string> kRailOnItsLine = {};

// Guns where what is fitted under a part with no rail part still hangs clear of it, and why.
const std::map<std::string, std::string> kHangsApart = {};

// Guns whose gas tube's cover still stands clear above the hand guard with a part they hold
// inside them seen between the two, and why: none now.
const std::map<std::string, std::string> kCoverOffItsGuard = {};

// The parts the catalogue names a rail or a cleaning rod that lies under another (its category
// names it so; a side rail lies beside its part, a top rail on it); `rod`: a cleaning rod.
struct Fixed {
    std::string name;
    bool rod = false;
};
std::vector<Fixed> railsAndRods(BuiltGun& g) {
    std::vector<Fixed> out;
    for (const auto& [category, english] : g.catalogue().gun(g.id()).categoryNames_en) {
        const std::string name = lower(english);
        if (name.find("cleaning rod") != std::string::npos)
            out.push_back({category, true});
        else if (name.find("rail") != std::string::npos && name.find("side") == std::string::npos &&
                 name.find("top") == std::string::npos)
            out.push_back({category, false});
    }
    return out;
}

// What is wrong with how the rails and rods lying under another part are drawn: one line a
// fault. A rail is fixed along the part above it and meets it there, never only another rail (a
// side rail beside it, or one fixed under the same part); a rod is held at its muzzle end (by the
// barrel it lies under, a gas block or a front sight) and meets what holds it there.
std::vector<std::string> railsOffWhatHoldsThem(BuiltGun& g) {
    auto& h = g.host();
    auto& assets = h.engine.assets;
    const auto& names = g.catalogue().gun(g.id()).categoryNames_en;
    const auto isRail = [&](const std::string& part) {
        const auto it = names.find(part);
        return it != names.end() && lower(it->second).find("rail") != std::string::npos;
    };
    std::vector<std::string> faults;
    for (const Fixed& fixed : railsAndRods(g)) {
        const engine::DisplayObject* rail = h.parts.get(fixed.name);
        if (!seen(g, rail)) continue;
        const auto own = host::paintedBounds(*rail, assets);
        if (!own || own->width() <= own->height()) continue;
        const host::PaintedPart railDrawn(*rail, false);
        // Where it must meet what holds it: along its top, or a rod's front quarter.
        engine::Bounds held = *own;
        if (fixed.rod) held.xMax = held.xMin + held.width() / 4;
        bool under = false, meets = false;
        for (const std::string& other : h.parts.names()) {
            const engine::DisplayObject* o = h.parts.get(other);
            if (o == rail || host::drawn_parts::isPartItself(other) ||
                other.starts_with("magazine") || other.starts_with("accessory") || !seen(g, o))
                continue;
            const auto b = host::paintedBounds(*o, assets);
            if (!b) continue;
            const double along = std::min(b->xMax, own->xMax) - std::max(b->xMin, own->xMin);
            if (along >= own->width() / 2 && b->yMin < own->yMin && b->yMax >= own->yMin - kReach)
                under = true;
            meets =
                meets || (!isRail(other) &&
                          host::drawingsMeet(railDrawn, held, host::PaintedPart(*o), *b, kMeet));
        }
        if (!under) continue;
        const auto* image = dynamic_cast<const engine::Image*>(rail);
        if (image && image->underlay())
            faults.push_back(fixed.name + " stands on a post below the part it lies under");
        else if (!meets)
            faults.push_back(fixed.name + " stands clear below the part it lies under");
    }
    return faults;
}

// What is wrong with a bipod's mount hung from a rail lying under another part, its box's top
// inside the rail's box: its drawing meets the rail's drawing, wherever the rail is drawn. The
// mount is read wherever it paints, its drawing drawn up over its box's top to a raised rail
// included (the joins measure such a part in its box).
std::optional<std::string> mountOffItsRail(BuiltGun& g) {
    auto& assets = g.host().engine.assets;
    const engine::DisplayObject* mount = g.part("bipod");
    if (!seen(g, mount)) return std::nullopt;
    const engine::Bounds box = mount->contentBounds();
    const host::PaintedPart mountDrawn(*mount, false);
    auto own = host::paintedBounds(*mount, assets);
    if (!own) return std::nullopt;
    if (const engine::Bounds within = mountDrawn.paintsWithin(); std::isfinite(within.width()))
        own->add(within);
    for (const Fixed& fixed : railsAndRods(g)) {
        const engine::DisplayObject* rail = g.part(fixed.name);
        if (fixed.rod || !seen(g, rail)) continue;
        const engine::Bounds from = rail->contentBounds();
        const double along = std::min(from.xMax, box.xMax) - std::max(from.xMin, box.xMin);
        const auto drawn = host::paintedBounds(*rail, assets);
        if (!drawn || along < box.width() / 2 || box.yMin < from.yMin || box.yMin > from.yMax)
            continue;
        if (!host::drawingsMeet(mountDrawn, *own, host::PaintedPart(*rail, false), *drawn, kMeet))
            return "the bipod's mount is drawn " + std::to_string(own->yMin - drawn->yMax) +
                   " clear below " + fixed.name;
    }
    return std::nullopt;
}

// Where the magazine standing in the gun is drawn foremost just below its top: the well's front,
// and the magazine's top.
struct Well {
    double front, top;
};
std::optional<Well> wellOf(BuiltGun& g) {
    const engine::DisplayObject* magazine = g.part("magazine");
    if (!seen(g, magazine)) return std::nullopt;
    const host::PaintedPart drawn(*magazine);
    engine::Bounds b = magazine->contentBounds();
    if (const auto* image = dynamic_cast<const engine::Image*>(magazine);
        image && image->underlay())
        b.add(image->contentTransform().apply(image->underlay()->box));
    for (double y = b.yMin; y <= b.yMax; y += 1)
        for (double x = b.xMin; x <= b.xMax; x += 0.5)
            if (drawn.paints({x, y})) {
                double front = x;
                for (double below = y; below <= y + 6; below += 1)
                    for (double ahead = b.xMin; ahead < front; ahead += 0.5)
                        if (drawn.paints({ahead, below})) {
                            front = ahead;
                            break;
                        }
                return Well{front, y};
            }
    return std::nullopt;
}

// Where the hand guard is seen drawn over the magazine's top behind the well's front: the
// topmost drawing there is the guard's, and the magazine's would show without it.
std::optional<std::string> guardOverTheMagazine(BuiltGun& g) {
    const engine::DisplayObject* guard = g.part("handguard");
    const engine::DisplayObject* magazine = g.part("magazine");
    if (!seen(g, guard)) return std::nullopt;
    const auto well = wellOf(g);
    const auto box = host::paintedBounds(*guard, g.host().engine.assets);
    if (!well || !box) return std::nullopt;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn);
    const auto at = std::find(drawn.begin(), drawn.end(), guard);
    const auto under = std::find(drawn.begin(), drawn.end(), magazine);
    if (at == drawn.end() || under == drawn.end() || under > at) return std::nullopt;
    const host::PaintedPart guardDrawn(*guard);
    const host::PaintedPart magazineDrawn(*magazine);
    // What else is drawn over the magazine, beneath the guard or over it.
    std::vector<host::PaintedPart> others;
    for (auto o = under + 1; o != drawn.end(); ++o)
        if (o != at) others.emplace_back(**o);
    int seenOver = 0;
    for (double y = std::max(box->yMin, well->top + kEdge); y <= box->yMax; y += 1)
        for (double x = std::max(box->xMin, well->front + kEdge); x <= box->xMax; x += 1) {
            const engine::Point p{x, y};
            if (!guardDrawn.paints(p) || !magazineDrawn.paints(p)) continue;
            if (std::none_of(others.begin(), others.end(),
                             [&](const host::PaintedPart& o) { return o.paints(p); }))
                ++seenOver;
        }
    // More than the edge where the two meet.
    if (seenOver <= box->width() * kEdge) return std::nullopt;
    return "the hand guard is seen over the magazine's top behind the well's front at " +
           std::to_string(well->front) + ": " + std::to_string(seenOver) + " points";
}

// What is wrong with where slot `n`'s accessory is drawn, where it stands on a rail lying under
// another part: its drawing meets the rail's drawing, below it, wherever the rail is drawn.
std::optional<std::string> offItsRail(BuiltGun& g, int n) {
    auto& h = g.host();
    const auto mounts = gun_test::fittedMounts(g);
    const auto mount = std::find_if(mounts.begin(), mounts.end(),
                                    [&](const gun_test::Mount& m) { return m.slot == n; });
    if (mount == mounts.end()) return std::nullopt;
    const auto rail = gun_test::railOf(g, *mount);
    if (!rail || rail->side != "bottom") return std::nullopt;
    const auto fixed = railsAndRods(g);
    if (std::none_of(fixed.begin(), fixed.end(),
                     [&](const Fixed& f) { return !f.rod && f.name == rail->part; }))
        return std::nullopt;
    const engine::DisplayObject* railPart = h.parts.get(rail->part);
    const engine::DisplayObject* accessory = h.parts.get("accessory" + std::to_string(n));
    if (!seen(g, railPart) || !seen(g, accessory)) return std::nullopt;
    const auto railBox = host::paintedBounds(*railPart, h.engine.assets);
    const auto box = host::paintedBounds(*accessory, h.engine.assets);
    if (!railBox || !box) return std::nullopt;
    const std::string on = "slot " + std::to_string(n) + " on " + rail->part + ": ";
    // As near as the layout stands the accessory's box to the rail's: a drawing that stands
    // clear below its own box (a launcher under its sight piece) keeps that room.
    const double room =
        std::max(0.0, accessory->contentBounds().yMin - railPart->contentBounds().yMax);
    if (!host::drawingsMeet(host::PaintedPart(*accessory, false), *box,
                            host::PaintedPart(*railPart, false), *railBox, kMeet + room))
        return on + "drawn " + std::to_string(box->yMin - railBox->yMax) +
               " clear of the rail's drawing";
    // Hung from it: not drawn up past it into the part the rail lies under.
    if (box->yMin < railBox->yMin - kMeet)
        return on + "drawn " + std::to_string(railBox->yMin - box->yMin) + " above the rail";
    return std::nullopt;
}

// The part drawn nearest above what is drawn in `box` over most of its length: not a slot's
// piece, a magazine or a part's own shadow or touch.
struct Above {
    std::string name;
    const engine::Image* part;
    engine::Bounds box;
};
std::optional<Above> nearestAbove(BuiltGun& g, const engine::Bounds& box) {
    auto& h = g.host();
    std::optional<Above> nearest;
    for (const std::string& name : h.parts.names()) {
        const auto* o = dynamic_cast<const engine::Image*>(h.parts.get(name));
        if (!o || host::drawn_parts::isPartItself(name) || name.starts_with("magazine") ||
            name.starts_with("accessory") || !seen(g, o))
            continue;
        const auto b = host::paintedBounds(*o, h.engine.assets);
        if (!b || b->yMin >= box.yMin || b->yMax < box.yMin - kReach ||
            std::min(b->xMax, box.xMax) - std::max(b->xMin, box.xMin) < box.width() / 2)
            continue;
        if (!nearest || b->yMax > nearest->box.yMax) nearest = Above{name, o, *b};
    }
    return nearest;
}

// What is wrong with a rail drawn along `part`'s underside in `rail` (content units): in each
// column along it no background shows between the part's drawing and the rail drawn below it,
// however the underside slopes or rounds up, and the rail shows through no opening in the part
// between that underside and the height it stands highest at along the rail (a skeleton
// stock's strut sloping down under an opening).
std::optional<std::string> railOffTheUnderside(const engine::Image& part,
                                               const engine::Bounds& rail) {
    const host::PaintedPart own(part, false), withJoins(part);
    const engine::Transform toLocal = part.contentTransform().inverse();
    const auto drawn = [&](double x, double y) {
        return part.paintAlphaAt(toLocal.apply(engine::Point{x, y})) >= 0.5;
    };
    // Above the slots along its foot.
    constexpr double kSlots = 3;
    std::vector<engine::Point> underside;
    for (double x = rail.xMin + kEdge; x <= rail.xMax - kEdge; x += 1)
        for (double y = rail.yMax; y >= rail.yMin - kReach; y -= 0.5)
            if (own.paints({x, y})) {
                underside.push_back({x, y});
                break;
            }
    if (underside.empty()) return std::nullopt;
    const double highest =
        std::min_element(underside.begin(), underside.end(), [](const auto& a, const auto& b) {
            return a.y < b.y;
        })->y;
    for (const engine::Point& u : underside) {
        const std::string at = " at " + std::to_string(u.x) + ", " + std::to_string(u.y);
        for (double y = u.y + 0.5; y <= rail.yMax - kSlots; y += 0.5)
            if (drawn(u.x, y)) {
                if (y - u.y > kMeet)
                    return "background between the underside and the rail drawn along it" + at;
                break;
            }
        for (double y = highest - kEdge; y < u.y - kEdge; y += 0.5)
            if (drawn(u.x, y) && !withJoins.paints({u.x, y}))
                return "the rail drawn along the underside shows above it" + at;
    }
    return std::nullopt;
}

// What is wrong with where slot `n`'s accessory is drawn, where it faces down on a line no rail
// part lies along (a hand guard's or a frame's underside): it hangs from the drawing of the part
// carrying the line, and where that line is a rail the gun lists, from a rail drawn along that
// part's underside over the accessory's whole length.
std::optional<std::string> offTheUnderside(BuiltGun& g, int n, bool launcher) {
    auto& h = g.host();
    const auto mounts = gun_test::fittedMounts(g);
    const auto mount = std::find_if(mounts.begin(), mounts.end(),
                                    [&](const gun_test::Mount& m) { return m.slot == n; });
    if (mount == mounts.end() || mount->side != "bottom") return std::nullopt;
    const auto rail = gun_test::railOf(g, *mount);
    std::string carrier;
    if (rail) {
        carrier = rail->part;
    } else if (const auto* entry = h.customInfo.lastWhere(
                   [&](const host::CustomEntry& e) { return e.accessory_no == n; });
               entry && entry->mount_category) {
        carrier = *entry->mount_category;
    }
    const auto fixed = railsAndRods(g);
    if (carrier.empty() ||
        std::any_of(fixed.begin(), fixed.end(), [&](const Fixed& f) { return f.name == carrier; }))
        return std::nullopt;
    const auto* part = dynamic_cast<const engine::Image*>(h.parts.get(carrier));
    const engine::DisplayObject* accessory = h.parts.get("accessory" + std::to_string(n));
    if (!part || !seen(g, part) || !seen(g, accessory)) return std::nullopt;
    const auto box = host::paintedBounds(*accessory, h.engine.assets);
    auto partBox = host::paintedBounds(*part, h.engine.assets);
    if (!box || !partBox) return std::nullopt;
    // A line on no listed rail along beneath no part of what it names (a guide rod behind the
    // cover it names) hangs from the part drawn nearest above it.
    if (!rail && (partBox->xMax <= box->xMin || partBox->xMin >= box->xMax))
        if (const auto above = nearestAbove(g, *box)) {
            carrier = above->name;
            part = above->part;
            partBox = above->box;
        }
    // Only what hangs under the part, within a join's reach of it.
    if (box->yMin < partBox->yMax - partBox->height() / 2 || box->yMin > partBox->yMax + kReach)
        return std::nullopt;
    const std::string on = "slot " + std::to_string(n) + " under " + carrier + ": ";
    engine::Bounds carried = *partBox;
    // A line meeting the part's drawing hangs what is fitted from the part's own picture.
    if (rail && h.utools.movedWithRail(*accessory)) {
        if (!part->riser()) return on + "no rail is drawn along the underside it hangs from";
        // Where it is drawn: through the pose the part's drawing lies in (a stock drawn on
        // forward to its receiver, spread out over its box and the reach ahead of it).
        carried = part->contentTransform().apply(part->posing().apply(part->riser()->box));
        // Along what clamps on it, as far as the part reaches.
        if (carried.xMin > std::max(box->xMin, partBox->xMin) + kEdge ||
            carried.xMax < std::min(box->xMax, partBox->xMax) - kEdge)
            return on + "the rail drawn along the underside, " + std::to_string(carried.xMin) +
                   ".." + std::to_string(carried.xMax) + ", is shorter than what clamps on it, " +
                   std::to_string(box->xMin) + ".." + std::to_string(box->xMax);
        // A launcher is drawn clamped up against its rail by a rule of its own.
        if (!launcher && std::abs(box->yMin - carried.yMax) > kEdge)
            return on + "drawn " + std::to_string(box->yMin - carried.yMax) +
                   " below the foot of the rail along the underside";
        if (const auto f = railOffTheUnderside(*part, carried)) return on + *f;
        return std::nullopt;
    }
    if (rail) return std::nullopt;
    if (!host::drawingsMeet(host::PaintedPart(*accessory, false), *box,
                            host::PaintedPart(*part, false), *partBox, kMeet))
        return on + "drawn " + std::to_string(box->yMin - partBox->yMax) +
               " clear of the underside it hangs from";
    return std::nullopt;
}

// One accessory of each family the catalogue offers, fitted in each slot in turn: `check` is
// called on the settled gun with the item and its slot, and the slot emptied again after.
void eachFamilyInEachSlot(BuiltGun& g,
                          const std::function<void(const host::ItemRecord&, int)>& check) {
    auto& h = g.host();
    std::map<std::string, const host::ItemRecord*> families;
    for (const auto* item : g.alternatives("accessory"))
        families.emplace(item->family.value_or(item->parts_id), item);
    for (const auto& [family, item] : families)
        for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
            h.custom.fitAccessory(n, item->parts_id);
            h.utools.resettleStandIns();
            check(*item, n);
            h.custom.fitAccessory(n, std::nullopt);
        }
}

void fitEverySlot(BuiltGun& g) {
    auto& h = g.host();
    const auto items = g.alternatives("accessory");
    for (int n = 1; n <= h.init.enableAccessoryNum && size_t(n) <= items.size(); ++n)
        h.custom.fitAccessory(n, items[size_t(n) - 1]->parts_id);
    h.utools.resettleStandIns();
}

// Down the columns where a gas tube's cover (an upper hand guard) stands over the hand guard,
// clear of both ends' rounding, from the cover's drawing to the guard's: how many show the
// background (`open`), and how many a part the two hold inside them (`inside`: the barrel in
// the guard), rather than the one or the other or a part drawn over both (a lever on the side).
struct CoverGap {
    int open = 0, inside = 0;
};
std::optional<CoverGap> coverOverItsGuard(BuiltGun& g) {
    auto& h = g.host();
    // The catalogue names the category a gas tube's cover (a dust or feed cover is another part).
    const auto& names = g.catalogue().gun(g.id()).categoryNames_en;
    const auto named = names.find("cover");
    if (named == names.end() || lower(named->second).find("gas") == std::string::npos)
        return std::nullopt;
    const engine::DisplayObject* cover = h.parts.get("cover");
    const engine::DisplayObject* guard = h.parts.get("handguard");
    if (!seen(g, cover) || !seen(g, guard)) return std::nullopt;
    const engine::Bounds c = cover->contentBounds(), u = guard->contentBounds();
    const double x0 = std::max(c.xMin, u.xMin), x1 = std::min(c.xMax, u.xMax);
    if (x1 - x0 < c.width() / 2 || c.yMax > u.yMin + kMeet) return std::nullopt;
    std::vector<host::PaintedPart> drawn, over;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name);
            seen(g, o) && !name.starts_with("magazine") && name.find("touch") == name.npos &&
            name.find("shadow") == name.npos) {
            drawn.emplace_back(*o, false);
            if (engine::drawnOver(*o, *cover) && engine::drawnOver(*o, *guard))
                over.emplace_back(*o, false);
        }
    const host::PaintedPart top(*cover, false), below(*guard, false);
    // Each with what is drawn beneath it for it (a join).
    const host::PaintedPart coverDrawn(*cover), guardDrawn(*guard);
    const auto anyOf = [](const std::vector<host::PaintedPart>& parts, engine::Point p) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const host::PaintedPart& d) { return d.paints(p); });
    };
    CoverGap gap;
    for (double x = x0 + c.height(); x <= x1 - c.height(); x += 2) {
        double y = c.yMax + kReach;
        while (y > c.yMin && !top.paints({x, y})) y -= 0.5;
        bool background = false;
        double held = 0;  // how tall a part inside them shows there
        for (; y <= u.yMax && !below.paints({x, y}); y += 0.5) {
            background = background || !anyOf(drawn, {x, y});
            if (!coverDrawn.paints({x, y}) && !guardDrawn.paints({x, y}) && !anyOf(over, {x, y}))
                held += 0.5;
        }
        gap.open += background;
        gap.inside += held > kMeet;
    }
    return gap;
}

// The carrying handles of the gun as it stands: the parts of the categories its catalogue names
// a carrying handle, and what is fitted in a slot whose item's name says it is one.
std::vector<std::string> carryingHandles(BuiltGun& g) {
    const auto isHandle = [](const std::string& name) {
        const std::string n = lower(name);
        return n.find("carrying handle") != n.npos || n.find("carry handle") != n.npos;
    };
    std::vector<std::string> out;
    for (const auto& [category, english] : g.catalogue().gun(g.id()).categoryNames_en)
        if (isHandle(english) && seen(g, g.part(category))) out.push_back(category);
    for (const gun_test::Mount& m : gun_test::fittedMounts(g)) {
        const auto* group = g.host().mountGroup[size_t(m.slot)].get();
        const auto* slot = host::findRecord(group)->as<host::SlotRecord>();
        const auto* item = g.item(slot->parts_id);
        const std::string part = "accessory" + std::to_string(m.slot);
        if (item && isHandle(item->name_en) && seen(g, g.part(part))) out.push_back(part);
    }
    return out;
}

// What is wrong with how the carrying handles standing over the gun are drawn: one line a fault.
// A handle whose box stands on or above the top of a part beneath most of its length stands on
// the gun at both ends of its length, as a handle bridging the receiver stands on its two feet:
// its drawing (with its mount and its join) meets a still part of the gun within the front quarter
// and within the rear quarter of its length as drawn, not on one post at one end.
std::vector<std::string> handlesOffTheGun(BuiltGun& g) {
    auto& h = g.host();
    auto& assets = h.engine.assets;
    std::vector<std::string> faults;
    for (const std::string& named : carryingHandles(g)) {
        const engine::DisplayObject* handle = g.part(named);
        const engine::Bounds box = handle->contentBounds();
        const auto own = host::paintedBounds(*handle, assets);
        if (!own || !(box.width() > 0)) continue;
        // The still parts of the gun about it: not what the user works or takes off the gun, nor
        // what a slot draws. It stands over the gun where one's box lies beneath its box's foot
        // along half its length or more, unless another's reaches up past that foot along as much
        // (a folding handle lying along the receiver's side).
        std::vector<const engine::DisplayObject*> still;
        bool over = false, against = false;
        for (const std::string& name : h.parts.names()) {
            const engine::DisplayObject* o = h.parts.get(name);
            if (o == handle || host::drawn_parts::isPartItself(name) ||
                name.starts_with("magazine") || name.starts_with("accessory") || !seen(g, o) ||
                (o->onTouch && !o->isBackdrop))
                continue;
            const engine::Bounds b = o->contentBounds();
            const double along = std::min(b.xMax, box.xMax) - std::max(b.xMin, box.xMin);
            if (along <= 0) continue;
            still.push_back(o);
            if (b.yMin >= box.yMax - kMeet)
                over = over || along >= box.width() / 2;
            else if (b.yMax > box.yMax + kMeet)
                against = against || along >= box.width() / 2;
        }
        if (!over || against) continue;
        // Its length as drawn: a mount it is carried on to past its box's ends counts.
        const host::PaintedPart drawn(*handle, handle->contentTransform(), true, true);
        engine::Bounds along = *own;
        if (const auto* image = dynamic_cast<const engine::Image*>(handle); image && image->riser())
            along.add(handle->contentTransform().apply(image->riser()->box));
        const double quarter = along.width() / 4;
        for (const auto& [end, x0] :
             {std::pair{"front", along.xMin}, std::pair{"rear", along.xMax - quarter}}) {
            // Down past its box as far as its mount or its join may reach.
            const engine::Bounds stretch{x0, along.yMin, x0 + quarter, along.yMax + kReach};
            const bool stands = std::any_of(still.begin(), still.end(), [&](const auto* o) {
                const auto b = host::paintedBounds(*o, assets);
                return b && host::drawingsMeet(drawn, stretch, host::PaintedPart(*o), *b, kMeet);
            });
            if (!stands) faults.push_back(named + " stands on nothing at its " + end + " end");
        }
    }
    return faults;
}

// What is wrong with how the tube magazines hanging under the barrel are drawn (the tube, and an
// extension ahead of its cap): one line a fault. Where the barrel stands over one for a quarter of
// its length or more, within a join's reach above it, the tube's clamp holds it to the barrel,
// the tube's drawing meeting the barrel's.
std::vector<std::string> tubeMagazines(BuiltGun& g) {
    std::vector<std::string> out;
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes) {
        const engine::DisplayObject* tube = g.part(category);
        if (seen(g, tube) && g.host().utools
                                     .standInLookFor(g.id(), category, std::nullopt, "",
                                                     tube->width(), tube->height())
                                     .shape == "tube_magazine")
            out.push_back(category);
    }
    return out;
}
std::vector<std::string> tubesOffTheBarrel(BuiltGun& g) {
    auto& assets = g.host().engine.assets;
    std::vector<std::string> faults;
    const engine::DisplayObject* barrel = g.part("barrel");
    if (!seen(g, barrel)) return faults;
    const auto over = host::paintedBounds(*barrel, assets);
    if (!over) return faults;
    for (const std::string& category : tubeMagazines(g)) {
        const engine::DisplayObject* tube = g.part(category);
        const auto own = host::paintedBounds(*tube, assets);
        if (!own) continue;
        const double along = std::min(over->xMax, own->xMax) - std::max(over->xMin, own->xMin);
        if (along < own->width() / 4 || over->yMax < own->yMin - kReach || over->yMin >= own->yMin)
            continue;
        // Up from its box into the barrel, where its clamp reaches.
        engine::Bounds reach = *own;
        reach.yMin = std::min(reach.yMin, over->yMin);
        if (!host::drawingsMeet(host::PaintedPart(*tube, false), reach,
                                host::PaintedPart(*barrel, false), *over, kMeet))
            faults.push_back(category + " hangs clear below the barrel over it (its drawing " +
                             std::to_string(own->xMin) + ".." + std::to_string(own->xMax) +
                             ", the barrel's from " + std::to_string(over->xMin) + ")");
    }
    return faults;
}

// Where an extension runs into a tube magazine's front it is screwed on in place of the tube's
// cap: the tube's own drawing stands no cap there, proud of the tube below its line (a knurled
// cap between the two). One line a fault.
std::vector<std::string> capsUnderExtensions(BuiltGun& g) {
    auto& assets = g.host().engine.assets;
    std::vector<std::string> faults;
    const std::vector<std::string> tubes = tubeMagazines(g);
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes) {
        if (!size.stand_in || !size.stand_in->runsTo ||
            std::find(tubes.begin(), tubes.end(), category) == tubes.end() ||
            std::find(tubes.begin(), tubes.end(), *size.stand_in->runsTo) == tubes.end())
            continue;
        const engine::DisplayObject* ext = g.part(category);
        const engine::DisplayObject* tube = g.part(*size.stand_in->runsTo);
        const auto extDrawn = host::paintedBounds(*ext, assets);
        const auto tubeDrawn = host::paintedBounds(*tube, assets);
        if (!extDrawn || !tubeDrawn || std::abs(extDrawn->xMax - tubeDrawn->xMin) > 2) continue;
        // Along the tube's front, a tube's height long, just above its foot.
        const host::PaintedPart own(*tube, false);
        const double foot = tubeDrawn->yMax - 0.6, reach = tube->height();
        for (double x = tubeDrawn->xMin + 2; x < tubeDrawn->xMin + reach; x += 1)
            if (own.paints({x, foot})) {
                faults.push_back(*size.stand_in->runsTo + " stands its cap at its front, where " +
                                 category + " runs into it (at " + std::to_string(x) + ")");
                break;
            }
    }
    return faults;
}

}  // namespace

class FixedUnder : public testing::TestWithParam<std::string> {};

TEST_P(FixedUnder, RailsAndRodsAreDrawnOnThePartTheyLieUnder) {
    const bool known = kRailOnItsLine.count(GetParam()) > 0;
    bool apart = false;
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "every slot fitted" : "at rest");
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        if (fitted) fitEverySlot(g);
        const auto faults = railsOffWhatHoldsThem(g);
        apart = apart || !faults.empty();
        if (!known) {
            for (const auto& f : faults) ADD_FAILURE() << f;
        }
    }
    if (known) {
        EXPECT_TRUE(apart) << GetParam() << " is drawn on its holder now: take it off the list";
    }
}

// Every accessory type the catalogue offers, in each slot: one fitted on a rail lying under
// another part hangs from the rail's drawing, as the rail is drawn.
TEST_P(FixedUnder, WhatIsFittedOnARailUnderAPartHangsFromTheRailAsDrawn) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    int checked = 0;
    eachFamilyInEachSlot(g, [&](const host::ItemRecord& item, int n) {
        if (const auto f = offItsRail(g, n)) ADD_FAILURE() << item.parts_id << " " << *f;
        checked += g.host().parts.has("accessory" + std::to_string(n));
    });
    RecordProperty("fitted", checked);
}

// Every accessory type the catalogue offers, in each slot: one facing down on a line with no
// rail part along it hangs from the underside of the part carrying the line, on a rail drawn
// there where the gun lists one.
TEST_P(FixedUnder, WhatIsFittedUnderAPartWithNoRailPartHangsFromItsUnderside) {
    const bool known = kHangsApart.count(GetParam()) > 0;
    bool apart = false;
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    eachFamilyInEachSlot(g, [&](const host::ItemRecord& item, int n) {
        if (const auto f = offTheUnderside(g, n, item.gl_name.has_value())) {
            apart = true;
            if (!known) ADD_FAILURE() << item.parts_id << " " << *f;
        }
    });
    if (known) {
        EXPECT_TRUE(apart) << GetParam() << " hangs from its underside now: take it off the list";
    }
}

// A hand guard drawn down from the receiver to the rail fixed under it stays so whatever is
// fitted on that rail: an accessory hangs from the rail and never holds the guard up (a
// launcher's tube must not stand the guard below it).
TEST_P(FixedUnder, ALowerHandGuardIsDrawnAsAtRestWhateverIsFittedBelowIt) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::vector<std::string> guards;
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes)
        if (size.stand_in && size.stand_in->shape == "handguard_lower" && seen(g, g.part(category)))
            guards.push_back(category);
    if (guards.empty()) return;
    std::map<std::string, std::optional<engine::Bounds>> atRest;
    for (const auto& guard : guards)
        atRest[guard] = host::paintedBounds(*g.part(guard), h.engine.assets);
    eachFamilyInEachSlot(g, [&](const host::ItemRecord& item, int n) {
        for (const auto& guard : guards) {
            const auto now = host::paintedBounds(*g.part(guard), h.engine.assets);
            const auto& was = atRest[guard];
            if (now.has_value() != was.has_value() ||
                (now && (std::abs(now->yMin - was->yMin) > kMeet ||
                         std::abs(now->yMax - was->yMax) > kMeet)))
                ADD_FAILURE() << item.parts_id << " in slot " << n << ": " << guard << " drawn "
                              << (now ? now->yMin : 0) << ".." << (now ? now->yMax : 0)
                              << ", at rest " << (was ? was->yMin : 0) << ".."
                              << (was ? was->yMax : 0);
        }
    });
}

TEST_P(FixedUnder, AHandGuardIsDrawnAheadOfTheMagazineWell) {
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "every slot fitted" : "at rest");
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        if (fitted) fitEverySlot(g);
        if (const auto f = guardOverTheMagazine(g)) ADD_FAILURE() << *f;
    }
}

// A gas tube's cover (an upper hand guard) over the hand guard lies on what it covers, with the
// gun's own parts and with each hand guard and cover fitted: down each column along it where it
// stands over the hand guard, from its own drawing to the hand guard's,
// something of the gun is drawn at every point, no background seen between them; and that is the
// one or the other, or a part drawn over both (a lever on the side), never a part they hold
// inside them (the barrel in the guard, seen between the two).
TEST_P(FixedUnder, AGasTubeCoverLiesOnWhatItCovers) {
    const bool known = kCoverOffItsGuard.count(GetParam()) > 0;
    bool off = false;
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "every slot fitted" : "at rest");
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        if (fitted) fitEverySlot(g);
        const auto gap = coverOverItsGuard(g);
        if (!gap) continue;
        EXPECT_EQ(gap->open, 0) << "background between the cover and the hand guard in "
                                << gap->open << " columns";
        off = off || gap->inside > 0;
        if (!known) {
            EXPECT_EQ(gap->inside, 0)
                << "a part inside the cover and the hand guard shows between them in "
                << gap->inside << " columns";
        }
    }
    if (known) {
        EXPECT_TRUE(off) << GetParam() << " lies on its hand guard now: take it off the list";
    }
    // And so it lies with each hand guard and each cover the catalogue fits in place of the gun's
    // own (a railed hand guard's top rail under it, the cover down between its teeth).
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const char* category : {"handguard", "cover"})
        for (const host::ItemRecord* item : g.alternatives(category)) {
            SCOPED_TRACE(item->parts_id);
            g.host().custom.fit(category, item->parts_id);
            if (const auto gap = coverOverItsGuard(g)) {
                EXPECT_EQ(gap->open, 0) << "background between the cover and the hand guard in "
                                        << gap->open << " columns";
                EXPECT_EQ(gap->inside, 0)
                    << "a part inside the cover and the hand guard shows between them in "
                    << gap->inside << " columns";
            }
            g.host().custom.fit(category, std::nullopt);
        }
}

// At rest, with every slot fitted and with each carrying handle the catalogue offers in place of
// the gun's own.
TEST_P(FixedUnder, ACarryingHandleOverTheGunStandsOnItAtBothEnds) {
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "every slot fitted" : "at rest");
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        if (fitted) fitEverySlot(g);
        for (const auto& f : handlesOffTheGun(g)) ADD_FAILURE() << f;
    }
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& [category, english] : g.catalogue().gun(g.id()).categoryNames_en) {
        if (lower(english).find("carrying handle") == std::string::npos) continue;
        for (const auto& id : g.choices(category)) {
            SCOPED_TRACE(category + " " + id.value_or("default"));
            g.host().custom.fit(category, id);
            g.host().utools.resettleStandIns();
            for (const auto& f : handlesOffTheGun(g)) ADD_FAILURE() << f;
        }
    }
}

// With each front and rear sight the catalogue fits, a sight drawn at rest is seen, most of it:
// one whose box the layout lays inside the part it stands on, stacked beneath it (`gau5aasdw`'s
// offset sight inside its hand guard, seen only by its shadow), is drawn up onto that part's top,
// one left over the frame below a pistol's slide, under the grip panel, on the slide's top, and
// one stacked beneath its barrel inside it (`cds`'s) on the barrel's top at its front.
// A pistol's sight stands mostly sunk in its slide, its base in the dovetail: a tenth of what it
// paints is seen over the top.
constexpr double kSightSeenMost = 0.1;
// Sights still drawn wholly under what is drawn over them, and why: none now. Take a sight off
// the list when it is seen.
const std::set<std::pair<std::string, std::string>> kSightUnseen = {};
TEST_P(FixedUnder, EachSightIsSeen) {
    for (const char* category : {"frontsight", "rearsight"}) {
        SCOPED_TRACE(category);
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        if (!g.part(category)) continue;
        std::vector<std::string> unseen;
        for (const auto& id : g.choices(category)) {
            g.host().custom.fit(category, id);
            const engine::DisplayObject* sight = g.part(category);
            if (!seen(g, sight) || host::isPlaceholderBox(sight->width(), sight->height()))
                continue;
            const gun_test::InSight shown =
                gun_test::inSight(*sight, *g.host().gunGlobal, g.host().gunShadow.get());
            if (!shown.moreThan(kSightSeenMost))
                unseen.push_back(id.value_or("the default sight") + " (" +
                                 std::to_string(shown.seen) + " of " +
                                 std::to_string(shown.painted) + " points seen)");
        }
        if (kSightUnseen.count({g.id(), category})) {
            EXPECT_FALSE(unseen.empty())
                << g.id() << "'s sights are seen now: take it off the list";
            continue;
        }
        for (const auto& id : unseen) ADD_FAILURE() << id << " is drawn under what stands over it";
    }
}

// With the gun's own parts (the first built) and with each part the catalogue fits in place of one
// (a shorter barrel, whose front stands behind the front of the tube or its extension; a shorter
// tube; a longer extension), each built fresh as the app builds a gun chosen again with it fitted.
// An extension run into the tube's front stands in place of its cap.
TEST_P(FixedUnder, ATubeMagazineIsClampedToTheBarrelOverItAndExtendedInPlaceOfItsCap) {
    BuiltGun probe(GetParam());
    ASSERT_TRUE(probe.loaded());
    if (tubeMagazines(probe).empty()) return;
    for (const auto& f : tubesOffTheBarrel(probe)) ADD_FAILURE() << f;
    for (const auto& f : capsUnderExtensions(probe)) ADD_FAILURE() << f;
    const host::GunCatalogue& catalogue = probe.catalogue().gun(probe.id());
    for (const std::string& id : catalogue.itemOrder) {
        // Accessories are fitted in slots, and magazines leave the gun.
        const std::string& category = catalogue.items.at(id).category;
        if (category == "accessory" || category == "magazine") continue;
        SCOPED_TRACE(category + " " + id);
        BuiltGun g(GetParam(), gun_test::FittedParts{{{category, id}}});
        ASSERT_TRUE(g.loaded());
        for (const auto& f : tubesOffTheBarrel(g)) ADD_FAILURE() << f;
        for (const auto& f : capsUnderExtensions(g)) ADD_FAILURE() << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, FixedUnder, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// With each hand guard the catalogue fits in place of the gun's own (longer, offset, railed),
// built fresh as the app builds a gun chosen again with it fitted, at rest and with every slot
// fitted: the rails under the guard still meet it, a bipod's mount still meets the rail it hangs
// from, and the guard still stands ahead of the magazine well.
class FixedUnderEachHandGuard : public testing::TestWithParam<std::string> {};

// Guns one of whose hand guards is still seen over the magazine's top behind the well's front,
// and why: none now.
const std::map<std::string, std::string> kGuardOverTheWell = {};

// Guns one of whose hand guards still leaves the bipod's mount clear below the rail it hangs
// from, and why: none now.
const std::map<std::string, std::string> kMountOffItsRail = {};

TEST_P(FixedUnderEachHandGuard, RailsMeetTheGuardAndTheGuardStandsAheadOfTheWell) {
    const bool known = kGuardOverTheWell.count(GetParam()) > 0;
    const bool mountKnown = kMountOffItsRail.count(GetParam()) > 0;
    bool over = false, mountOff = false;
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    for (const host::ItemRecord* item : catalogue.alternatives(GetParam(), "handguard")) {
        for (const bool fitted : {false, true}) {
            SCOPED_TRACE(item->parts_id + (fitted ? ", every slot fitted" : ", at rest"));
            BuiltGun g(GetParam(), gun_test::FittedParts{{{"handguard", item->parts_id}}});
            ASSERT_TRUE(g.loaded());
            if (fitted) fitEverySlot(g);
            for (const auto& f : railsOffWhatHoldsThem(g)) ADD_FAILURE() << f;
            if (const auto f = mountOffItsRail(g)) {
                mountOff = true;
                if (!mountKnown) ADD_FAILURE() << *f;
            }
            if (const auto f = guardOverTheMagazine(g)) {
                over = true;
                if (!known) ADD_FAILURE() << *f;
            }
        }
    }
    if (known) {
        EXPECT_TRUE(over) << GetParam()
                          << " stands each hand guard ahead of its well now: take it "
                             "off the list";
    }
    if (mountKnown) {
        EXPECT_TRUE(mountOff) << GetParam()
                              << " hangs its bipod's mount on its rail with each hand guard "
                                 "now: take it off the list";
    }
}

std::vector<std::string> gunsWithHandGuards() {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    std::vector<std::string> out;
    for (const auto& gun : gun_test::registeredGunIds())
        if (!catalogue.alternatives(gun, "handguard").empty()) out.push_back(gun);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Registered, FixedUnderEachHandGuard,
                         testing::ValuesIn(gunsWithHandGuards()), gun_test::gunName);

}  // namespace stand_in_fixed_under_test
