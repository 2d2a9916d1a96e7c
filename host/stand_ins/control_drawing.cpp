#include "host/stand_ins/control_drawing.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "engine/assets.hpp"
#include "engine/touch.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_in_style.hpp"
#include "host/stand_ins/catch_reach.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

namespace {

// What leaves the gun (the magazine, its rounds), what the finger pulls (the trigger, which the
// control would hide) or is a piece of another part (its shadow, touch area, pattern layer)
// carries no control drawn on it.
constexpr std::string_view kCarriesNoControl[] = {"magazine", "ammo", "trigger", "shadow", "touch",
                                                  "_layer",   "_pnt", "_near",   "case"};
// How far apart the places tried for the drawing lie, in the gun's units.
constexpr double kPlaceStep = 2;
// How many places past a control area's reach are looked at in one walk through the poses.
constexpr size_t kPastReachBatch = 1024;
// The height of a rifle's trigger drawn the usual size, in its gun's units: the controls' own
// sizes are a finger's on such a rifle.
constexpr double kRifleTriggerHeight = 40;

bool standsUnder(const engine::DisplayObject& o, const engine::Group& root) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (g == &root) return true;
    return false;
}

// A drawn part of the gun, in the order the gun is drawn: what it paints and where it may, and
// whether a control may be drawn on it, and whether it hides one drawn beneath it (a touch
// area's drawing does not), or keeps one off it wherever it is drawn (`keepsClear`).
struct DrawnPart {
    const engine::DisplayObject* object;
    PaintedPart painted;
    engine::Bounds within;
    bool carries;
    bool hides;
    bool keepsClear = false;
};

void addDrawnPart(std::vector<DrawnPart>& out, const engine::DisplayObject& o, bool carries,
                  StandingPlaces& places, bool keepsClear = false) {
    PaintedPart painted(o, places.contentTransform(o));
    const engine::Bounds within = painted.paintsWithin();
    out.push_back({&o, std::move(painted), within, carries,
                   dynamic_cast<const engine::Rect*>(&o) == nullptr, keepsClear});
}

void drawnParts(const engine::Group& g,
                const std::map<const engine::DisplayObject*, std::string>& names,
                std::vector<DrawnPart>& out, StandingPlaces& places) {
    forEachNamedShown(g, names, [&](const engine::DisplayObject& o, const std::string& name) {
        const auto* image = dynamic_cast<const engine::Image*>(&o);
        if (!image) {
            addDrawnPart(out, o, false, places);
            return;
        }
        if (!image->texture() || image->alpha * image->paintAlpha() < 0.5 ||
            isPlaceholderBox(image->width(), image->height()))
            return;
        const auto holds = [&](std::string_view n) { return name.find(n) != std::string::npos; };
        const bool carries =
            std::none_of(std::begin(kCarriesNoControl), std::end(kCarriesNoControl), holds);
        // A shadow lies beneath everything: it neither carries a control nor hides one. The
        // trigger, drawn beneath the control or over it, keeps it off wherever the pull swings
        // it: the finger sees what it pulls, and the control stands clear of its way.
        if (name.find("shadow") == std::string::npos)
            addDrawnPart(out, *image, carries, places, name == "trigger");
    });
}

// A control to draw: its area, its drawing's size, and the places tried for the drawing's middle
// (in the area's own units, nearest the area's middle first, within its finger-sized reach),
// each with whether the drawing lies there whole (its middle and corners), and its middle, on a
// part drawn beneath it and under none drawn over it in every pose so far.
struct Placing {
    engine::Rect* area;
    std::optional<StandInControls::Drawn> drawn;
    std::vector<engine::Point> tries;
    std::vector<char> whole, middle;
    // Whether a part drawn over the area hides a piece of the drawing there in some pose.
    std::vector<char> hidden;
    size_t within = 0;  // the first tries, those within the area's reach
    // The tries looked at in the poses now walked: those within the reach first, then those past
    // it, nearest first a batch at a time, only where no place within it will do.
    size_t from = 0, to = 0;
    // Names the places tried, for keeping what each pose rules out of them.
    std::string key;
};

Placing placingFor(engine::Rect& area, StandInControls::Drawn drawn, engine::Assets& assets) {
    Placing p{&area, std::move(drawn), {}, {}, {}, {}, 0, 0, 0, {}};
    const double w = p.drawn->width, h = p.drawn->height;
    const engine::Bounds box = area.localBounds();
    const engine::Point mid{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    const engine::Bounds reach = engine::touchArea(area);
    const double past = drawnPastReach(p.drawn->look.shape, w, h);
    // The places, in order, and how many lie within the reach: worked out from these numbers
    // alone, and kept under them, as every build of the gun asks them again (x, y after each
    // other, the count last).
    DrawingKey key("a control's places in order");
    key << mid << reach << w << h << past;
    const std::vector<double> kept = assets.keptNumbers(key.text(), [&] {
        // A drawing larger than the reach along a side lies across it, about its middle that
        // way.
        const auto places = [](double lo, double hi, double size) {
            std::vector<double> out;
            for (double at = lo + size / 2; at <= hi - size / 2; at += kPlaceStep)
                out.push_back(at);
            if (out.empty()) out.push_back((lo + hi) / 2);
            return out;
        };
        // Each place with how far it lies from the middle, worked out once rather than at every
        // comparison of the sort.
        std::vector<std::pair<double, engine::Point>> byDistance;
        for (double y : places(reach.yMin, reach.yMax, h))
            for (double x : places(reach.xMin, reach.xMax, w))
                byDistance.push_back({std::hypot(x - mid.x, y - mid.y), {x, y}});
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Past the reach, only after every place within it and only where the drawing lies
        // whole.
        std::vector<std::pair<double, engine::Point>> pastReach;
        if (past > 0)
            for (double y : places(reach.yMin - past, reach.yMax + past, h))
                for (double x : places(reach.xMin - past, reach.xMax + past, w))
                    if (x - w / 2 < reach.xMin || x + w / 2 > reach.xMax ||
                        y - h / 2 < reach.yMin || y + h / 2 > reach.yMax)
                        pastReach.push_back({std::hypot(x - mid.x, y - mid.y), {x, y}});
        std::stable_sort(pastReach.begin(), pastReach.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<double> out;
        out.reserve(2 * (byDistance.size() + pastReach.size()) + 1);
        for (const auto* list : {&byDistance, &pastReach})
            for (const auto& [distance, at] : *list) {
                out.push_back(at.x);
                out.push_back(at.y);
            }
        out.push_back(double(byDistance.size()));
        return out;
    });
    p.tries.reserve(kept.size() / 2);
    for (size_t i = 0; i + 1 < kept.size(); i += 2) p.tries.push_back({kept[i], kept[i + 1]});
    p.within = size_t(kept.back());
    p.whole.assign(p.tries.size(), 1);
    p.middle.assign(p.tries.size(), 1);
    p.hidden.assign(p.tries.size(), 0);
    p.to = p.within;
    p.key = key.text();
    return p;
}

// Rules out the places where the drawing is not seen on the gun as it now stands.
void placeInThisPose(Placing& placing, const std::vector<DrawnPart>& drawn,
                     engine::Assets& assets) {
    if (placing.from == placing.to) return;
    const engine::Rect& area = *placing.area;
    const engine::Transform toContent = area.contentTransform();
    const double inX = placing.drawn->width / 2 - 1, inY = placing.drawn->height / 2 - 1;
    // Only the parts that may paint where a place tried lies are asked: those drawn beneath the
    // area that carry a control, and those drawn over it that hide one.
    engine::Bounds tried;
    for (size_t i = placing.from; i < placing.to; ++i) {
        const engine::Point p = placing.tries[i];
        tried.add(engine::Bounds{p.x - std::abs(inX), p.y - std::abs(inY), p.x + std::abs(inX),
                                 p.y + std::abs(inY)});
    }
    tried = toContent.apply(tried);
    const auto near = [&](const DrawnPart& d) {
        return d.within.xMin <= tried.xMax && tried.xMin <= d.within.xMax &&
               d.within.yMin <= tried.yMax && tried.yMin <= d.within.yMax;
    };
    const auto self = std::find_if(drawn.begin(), drawn.end(),
                                   [&](const DrawnPart& d) { return d.object == &area; });
    std::vector<const PaintedPart*> beneath, over;
    for (auto d = drawn.begin(); d != self; ++d)
        if (d->carries && near(*d)) beneath.push_back(&d->painted);
    if (self != drawn.end())
        for (auto d = std::next(self); d != drawn.end(); ++d)
            if (d->hides && near(*d)) over.push_back(&d->painted);
    const auto seenOnGun = [&](engine::Point local) {
        const engine::Point p = toContent.apply(local);
        const auto paints = [&](const PaintedPart* part) { return part->paints(p); };
        return std::any_of(beneath.begin(), beneath.end(), paints) &&
               std::none_of(over.begin(), over.end(), paints);
    };
    // What keeps the control off wherever it is drawn, beneath the area or over it.
    std::vector<const DrawnPart*> clearOf;
    for (const DrawnPart& d : drawn)
        if (d.keepsClear && near(d)) clearOf.push_back(&d);
    const auto onClear = [&](engine::Point local) {
        const engine::Point p = toContent.apply(local);
        return std::any_of(clearOf.begin(), clearOf.end(),
                           [&](const DrawnPart* d) { return d->painted.paints(p); });
    };
    // Whether such a part paints anywhere over the drawing about `mid`, not only at its corners:
    // a trigger's blade swings in across a control's edge.
    const double fullX = placing.drawn->width / 2, fullY = placing.drawn->height / 2;
    const auto meetsClear = [&](engine::Point mid) {
        if (clearOf.empty()) return false;
        const engine::Bounds at = toContent.apply(
            engine::Bounds{mid.x - fullX, mid.y - fullY, mid.x + fullX, mid.y + fullY});
        if (std::none_of(clearOf.begin(), clearOf.end(), [&](const DrawnPart* d) {
                return d->within.xMin <= at.xMax && at.xMin <= d->within.xMax &&
                       d->within.yMin <= at.yMax && at.yMin <= d->within.yMax;
            }))
            return false;
        for (double y = mid.y - fullY; y <= mid.y + fullY; y += 1)
            for (double x = mid.x - fullX; x <= mid.x + fullX; x += 1)
                if (onClear({x, y})) return true;
        return false;
    };
    const auto hiddenAt = [&](engine::Point local) {
        const engine::Point p = toContent.apply(local);
        return std::any_of(over.begin(), over.end(),
                           [&](const PaintedPart* part) { return part->paints(p); });
    };
    // What this pose rules out, kept with the drawings it was read from and what the poses
    // before had ruled out, so a gun built again places its controls without looking.
    DrawingKey key("a control's places seen in a pose");
    key << placing.key << double(placing.from) << double(placing.to) << toContent.a << toContent.b
        << toContent.c << toContent.d << toContent.tx << toContent.ty;
    std::string was;
    for (size_t i = placing.from; i < placing.to; ++i)
        was += char(placing.middle[i] | placing.whole[i] << 1 | placing.hidden[i] << 2);
    key << was;
    for (const auto* list : {&beneath, &over}) {
        key << double(list->size());
        for (const PaintedPart* part : *list) key << part->key();
    }
    key << double(clearOf.size());
    for (const DrawnPart* d : clearOf) key << d->painted.key();
    const std::vector<double> seen = assets.keptNumbers(key.text(), [&] {
        for (size_t i = placing.from; i < placing.to; ++i) {
            if (!placing.middle[i]) continue;
            const engine::Point p = placing.tries[i];
            if (i < placing.within && !placing.hidden[i] && placing.within < placing.tries.size())
                placing.hidden[i] =
                    hiddenAt({p.x - inX, p.y - inY}) || hiddenAt({p.x + inX, p.y - inY}) ||
                    hiddenAt({p.x - inX, p.y + inY}) || hiddenAt({p.x + inX, p.y + inY});
            placing.middle[i] = seenOnGun(p) && !onClear(p);
            placing.whole[i] =
                placing.whole[i] && placing.middle[i] && seenOnGun({p.x - inX, p.y - inY}) &&
                seenOnGun({p.x + inX, p.y - inY}) && seenOnGun({p.x - inX, p.y + inY}) &&
                seenOnGun({p.x + inX, p.y + inY}) && !meetsClear(p);
            // Past the reach the drawing stands beside what would hide it (a grip panel's edge):
            // whole there only where its edges are seen all round, not its corners alone.
            if (i < placing.within || !placing.whole[i]) continue;
            for (double t = -1; t <= 1 && placing.whole[i]; t += kPlaceStep / std::max(inX, inY))
                placing.whole[i] = seenOnGun({p.x + t * inX, p.y - inY}) &&
                                   seenOnGun({p.x + t * inX, p.y + inY}) &&
                                   seenOnGun({p.x - inX, p.y + t * inY}) &&
                                   seenOnGun({p.x + inX, p.y + t * inY});
        }
        std::vector<double> out;
        out.reserve(placing.to - placing.from);
        for (size_t i = placing.from; i < placing.to; ++i)
            out.push_back(placing.middle[i] | placing.whole[i] << 1 | placing.hidden[i] << 2);
        return out;
    });
    for (size_t i = placing.from; i < placing.to; ++i) {
        const int bits = int(seen[i - placing.from]);
        placing.middle[i] = bits & 1;
        placing.whole[i] = (bits >> 1) & 1;
        placing.hidden[i] = (bits >> 2) & 1;
    }
}

// The place nearest the area's middle where the drawing lies whole on the gun in every pose (within
// the reach, then past it where the control may be drawn so and would be hidden in part where its
// middle is seen within the reach), else where its middle does within the reach; none where not
// even its middle does (the drawing would stand apart from the gun).
std::optional<size_t> middleWithinReach(const Placing& placing) {
    for (size_t i = 0; i < placing.within; ++i)
        if (placing.middle[i]) return i;
    return std::nullopt;
}

// Whether, the poses walked over the places within the reach, those past it want trying: none
// lies whole, and the drawing where its middle is seen would be hidden in part under another.
bool triesPastReach(const Placing& placing) {
    if (placing.within == placing.tries.size()) return false;
    for (size_t i = 0; i < placing.within; ++i)
        if (placing.whole[i]) return false;
    const std::optional<size_t> middle = middleWithinReach(placing);
    return !middle || placing.hidden[*middle];
}

// The nearest place past the reach looked at so far where the drawing lies whole in every pose.
std::optional<size_t> wholePastReach(const Placing& placing) {
    for (size_t i = placing.within; i < placing.to; ++i)
        if (placing.whole[i]) return i;
    return std::nullopt;
}

std::optional<engine::Point> placeOf(const Placing& placing) {
    for (size_t i = 0; i < placing.within; ++i)
        if (placing.whole[i]) return placing.tries[i];
    const std::optional<size_t> middle = middleWithinReach(placing);
    if (triesPastReach(placing))
        if (const std::optional<size_t> past = wholePastReach(placing)) return placing.tries[*past];
    if (middle) return placing.tries[*middle];
    return std::nullopt;
}

// The category of the control drawn on the unseen area: the area's own, where it is that
// control's part; the control it works, where that control's own part is a placeholder's box.
std::optional<std::string> controlDrawnOn(const Parts& parts, const engine::DisplayObject& area) {
    const PartRecord* record = findRecord(&area);
    if (!record) return std::nullopt;
    if (record->category)
        return parts.get(*record->category) == &area ? record->category : std::nullopt;
    const auto* worked =
        record->id ? dynamic_cast<const engine::Image*>(parts.get(*record->id)) : nullptr;
    if (!worked || !isPlaceholderBox(worked->width(), worked->height())) return std::nullopt;
    return record->id;
}

// A control drawn in a shape of a size of its own whatever its category: a push button.
std::optional<std::pair<double, double>> ownShapeSize(const std::string& shape) {
    if (shape == "button") return std::pair{16.0, 16.0};
    return std::nullopt;
}

}  // namespace

double fingerScale(const Parts& parts) {
    const engine::DisplayObject* trigger = parts.get("trigger");
    if (!trigger || isPlaceholderBox(trigger->width(), trigger->height())) return 1;
    return std::max(1.0, trigger->height() / kRifleTriggerHeight);
}

std::pair<double, double> drawnControlSize(const std::string& category) {
    // A bolt stop's paddle is longer than it is tall; the others as any stand-in of theirs.
    static const std::map<std::string, std::pair<double, double>> own = {
        {"boltstop", {28, 12}},
    };
    if (auto it = own.find(category); it != own.end()) return it->second;
    return standInSize(category);
}

void StandInControls::takeAway() {
    for (const auto& weak : drawn_)
        if (auto area = weak.lock()) area->setPicture(std::nullopt);
    drawn_.clear();
}

void StandInControls::settle(const Parts& parts, const engine::Group& root, engine::Assets& assets,
                             const DrawnFor& drawnFor, const EachPose& eachPose,
                             const EachPose& eachPull) {
    takeAway();
    std::vector<Placing> placings;
    const double finger = fingerScale(parts);
    for (const std::string& name : parts.names()) {
        auto* area = dynamic_cast<engine::Rect*>(parts.get(name));
        if (!area || !area->onTouch || area->isBackdrop || !area->isShown() ||
            !standsUnder(*area, root) || area->fill.a >= engine::Rect::kUnseenOpacity)
            continue;
        // The control's own part, or the touch area laid for a control whose own part draws
        // nothing (a push selector's unit-square sprite); not a touch area laid over a drawn
        // part of its category (a stock's butt, its cheek piece).
        const std::optional<std::string> category = controlDrawnOn(parts, *area);
        if (!category) continue;
        std::optional<Drawn> drawn = drawnFor(*category);
        if (!drawn) continue;
        if (const auto own = ownShapeSize(drawn->look.shape))
            std::tie(drawn->width, drawn->height) = *own;
        drawn->width *= finger;
        drawn->height *= finger;
        if (drawn->width > 0 && drawn->height > 0)
            placings.push_back(placingFor(*area, std::move(*drawn), assets));
    }
    if (placings.empty()) return;
    std::map<const engine::DisplayObject*, std::string> names;
    for (const std::string& n : parts.names()) names[parts.get(n)] = n;
    // Drawn where it is seen on the gun with the bolt (the slide) home and drawn back alike.
    // And clear of the trigger at every step of its pull: only the trigger moves over it, so
    // only its drawing is read again at each step.
    const engine::DisplayObject* trigger = parts.get("trigger");
    auto placeHere = [&] {
        std::vector<DrawnPart> drawn;
        StandingPlaces places;  // nothing moves while one pose is looked at
        drawnParts(root, names, drawn, places);
        const bool triggerDrawn =
            trigger && std::any_of(drawn.begin(), drawn.end(), [&](const DrawnPart& d) {
                return d.object == trigger && d.keepsClear;
            });
        if (triggerDrawn && eachPull)
            eachPull([&] {
                PaintedPart painted(*trigger);
                const engine::Bounds within = painted.paintsWithin();
                drawn.push_back({trigger, std::move(painted), within, false, false, true});
            });
        for (Placing& p : placings) placeInThisPose(p, drawn, assets);
    };
    eachPose ? eachPose(placeHere) : placeHere();
    // The places past the reach, walked through the poses again only for the few controls no
    // place within the reach will do for (most guns walk them once), nearest first a batch at a
    // time until one lies whole: the nearest of them is the one drawn, and the thousands farther
    // round the reach are seldom looked at.
    for (;;) {
        bool more = false;
        for (Placing& p : placings) {
            p.from = p.to;
            if (!triesPastReach(p) || wholePastReach(p) || p.to == p.tries.size()) continue;
            p.to = std::min(p.tries.size(), p.to + kPastReachBatch);
            more = true;
        }
        if (!more) break;
        eachPose ? eachPose(placeHere) : placeHere();
    }
    for (const Placing& p : placings) {
        const Drawn& drawn = *p.drawn;
        const double w = drawn.width, h = drawn.height;
        const std::optional<engine::Point> place = placeOf(p);
        if (!place) continue;
        const engine::Point at = *place;
        DrawingKey key("control");
        key << drawn.look.shape << drawn.look.shade << w << h;
        auto texture = assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double ppu) {
            return drawShape(drawn.look.shape, drawn.look.shade, drawn.look.detail, dw, dh, ppu);
        });
        p.area->setPicture(engine::Rect::Picture{
            texture, {at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2}});
        drawn_.push_back(std::static_pointer_cast<engine::Rect>(p.area->shared_from_this()));
    }
}

}  // namespace host
