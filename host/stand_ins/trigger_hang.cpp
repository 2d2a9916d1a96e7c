#include "host/stand_ins/trigger_hang.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/sprite.hpp"
#include "host/parts.hpp"
#include "host/records_bolt_action.hpp"
#include "host/stand_ins/control_clear.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/frame_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named, not anonymous: the build joins the host's files into one unit.
namespace trigger_hang {

// How finely the carrier's drawing is read down the trigger's column, in content units.
constexpr double kStep = 0.5;

// How far down (content units) a trigger drawn within `drawn` must be drawn to hang from the
// underside of `carrier`: none where the carrier does not stand round its foot or its middle
// (it hangs below the carrier already, or beside it). Its top may stand in an inlet of the
// carrier over the action (a stock laid over its receiver), as long as its foot is closed in the
// carrier's side; its foot may hang on below the carrier's underside, as long as its middle
// stands over the carrier's side (a lower whose body ends above the trigger's tip).
std::optional<double> dropToUnderside(const engine::Bounds& drawn, const PaintedPart& carrier) {
    const double x = (drawn.xMin + drawn.xMax) / 2;
    const double middle = (drawn.yMin + drawn.yMax) / 2;
    double from = drawn.yMax;
    if (!carrier.paints({x, from})) from = middle;
    if (!carrier.paints({x, from})) return std::nullopt;
    const double lowest = carrier.paintsWithin().yMax;
    for (double y = from; y <= lowest + kStep; y += kStep)
        if (!carrier.paints({x, y})) {
            const double drop = y - kTriggerTopInFrame * drawn.height() - drawn.yMin;
            if (drop > 0) return drop;
            return std::nullopt;
        }
    return std::nullopt;
}

// How far down (content units) a trigger drawn within `drawn`, already `down` below its box, must
// be drawn further to hang below a part drawn over it (`over`: a stock laid over the receiver the
// trigger pivots in) whose side closes the trigger's foot in it: to that part's underside, as
// from the carrier's own. None where the part does not stand over the trigger's top and across
// its foot there, ahead of it, beneath it and behind it, nor across its middle (its tip hanging
// on just below the part): a part whose top stands below the trigger's (a grip not yet laid
// behind the guard) is no part it hangs in.
std::optional<double> dropBelowLaidOver(const engine::Bounds& drawn, double down,
                                        const PaintedPart& over) {
    engine::Bounds at = drawn;
    at.yMin += down;
    at.yMax += down;
    const auto across = [&](double y) {
        for (const double x : {at.xMin, (at.xMin + at.xMax) / 2, at.xMax})
            if (!over.paints({x, y})) return false;
        return true;
    };
    if (!over.paints({(at.xMin + at.xMax) / 2, at.yMin}) ||
        (!across(at.yMax) && !across((at.yMin + at.yMax) / 2)))
        return std::nullopt;
    return dropToUnderside(at, over);
}

// How far up the carrier's underside is looked for above a trigger hung clear below it, in the
// trigger's heights: as far as a guard's sides, or a housing the guard draws the carrier on down
// with, may stand up to the carrier round its swing.
constexpr double kReachUp = 2;

// How far up (content units) a trigger drawn within `drawn`, hung below `carrier`, must be drawn
// to hang from the underside of what is drawn above it (`above`: the carrier, or a part drawn
// over the carrier's underside there, which the trigger then meets first) as it does from a part
// it stands up inside; none where its top meets what is above it already or the carrier stands
// nowhere above it within reach. A catch or selector among them (`controls`) standing down so far
// below the carrier that the trigger hung from it would still stand clear below the carrier is
// passed by: the trigger hangs from the carrier, and the control is drawn clear of its pull.
std::optional<double> liftToUnderside(const engine::Bounds& drawn, const PaintedPart& carrier,
                                      const std::vector<PaintedPart>& above,
                                      const std::vector<PaintedPart>& controls) {
    const double x = (drawn.xMin + drawn.xMax) / 2;
    if (carrier.paints({x, drawn.yMin})) return std::nullopt;
    const auto paintsAt = [](const std::vector<PaintedPart>& parts, engine::Point p) {
        return std::any_of(parts.begin(), parts.end(), [&](const auto& a) { return a.paints(p); });
    };
    const double root = kTriggerTopInFrame * drawn.height();
    std::optional<double> first, control;
    for (double y = drawn.yMin - kStep; y >= drawn.yMin - kReachUp * drawn.height(); y -= kStep) {
        if (!first && (carrier.paints({x, y}) || paintsAt(above, {x, y}))) first = y;
        if (!first && !control && paintsAt(controls, {x, y})) control = y;
        if (carrier.paints({x, y})) {
            if (control && *control + kStep - root <= y) first = control;
            const double lift = drawn.yMin - (*first + kStep - root);
            if (*first + kStep >= drawn.yMin || !(lift > 0)) return std::nullopt;
            return lift;
        }
    }
    return std::nullopt;
}

// Whether the part named `name` is one a trigger never hangs in nor from under: the magazine,
// and the pistol grip, which the hand holds behind the guard (a grip whose box stands over the
// trigger is drawn behind its pull once the guard is drawn).
bool hangsInNoPart(const std::string& name) {
    return name == "magazine" || name == "grip";
}

// Whether the part named `name` is the guard part, whose loop the trigger hangs in from the part
// above it: never a part laid over the trigger, even where the guard's top bar stands over the
// trigger's top and its bow and bar across the trigger's foot (a winter guard a little taller
// than the gun's own).
bool isGuardPart(const std::string& name) {
    return name == "triggerguard";
}

}  // namespace trigger_hang

void StandInTriggerHang::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    // A sheet's frames are posed one by one as they show.
    if (!image || dynamic_cast<const engine::Sprite*>(image.get())) return;
    if (look.shape == "trigger" && look.meets) drawn_.push_back({image, look});
}

void StandInTriggerHang::takeAway() {
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (image && d.hung) image->setHeldShift(std::nullopt);
        d.hung = d.belowPartOver = false;
        d.down = 0;
    }
}

bool StandInTriggerHang::places(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.hung && d.image.lock().get() == &part; });
}

std::optional<StandInTriggerHang::Hangs> StandInTriggerHang::hangs(const Drawn& d,
                                                                   const Parts& parts,
                                                                   const engine::Group& root,
                                                                   engine::Assets& assets) {
    auto image = d.image.lock();
    if (!image) return std::nullopt;
    const engine::Bounds box = image->localBounds();
    // One another rule draws elsewhere (a pistol's, hung into its frame's guard) is left so.
    if (!drawn_parts::under(*image, root) || !drawn_parts::drawnAtRest(*image) ||
        isPlaceholderBox(box.width(), box.height()) || image->pose())
        return std::nullopt;
    const engine::DisplayObject* carrier = parts.get(*d.look.meets);
    if (!carrier || carrier == image.get() || !drawn_parts::under(*carrier, root) ||
        !drawn_parts::drawnAtRest(*carrier))
        return std::nullopt;
    const std::optional<engine::Bounds> drawn = paintedBounds(*image, assets);
    if (!drawn || !(drawn->height() > 0)) return std::nullopt;
    return Hangs{image, carrier, *drawn};
}

bool StandInTriggerHang::hangsFrom(const std::string& category) const {
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        return !d.image.expired() && d.look.meets == category;
    });
}

const engine::DisplayObject* StandInTriggerHang::hungFrom(const engine::DisplayObject& trigger,
                                                          const Parts& parts) const {
    for (const Drawn& d : drawn_)
        if (d.hung && d.image.lock().get() == &trigger) return parts.get(*d.look.meets);
    return nullptr;
}

void StandInTriggerHang::settle(const Parts& parts, const engine::Group& root,
                                engine::Assets& assets, const StandsRound& standsRound) {
    takeAway();
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    for (Drawn& d : drawn_) {
        const std::optional<Hangs> h = hangs(d, parts, root, assets);
        if (!h) continue;
        const std::optional<double> drop =
            trigger_hang::dropToUnderside(h->drawn, PaintedPart(*h->carrier, false));
        const std::optional<double> below =
            dropBelowPartsOver(*h, parts, root, drop.value_or(0), standsRound);
        if (!drop && !below) continue;
        d.down = drop.value_or(0) + below.value_or(0);
        d.belowPartOver = below.has_value();
        hangBy(*h->image, d.down);
        d.hung = true;
    }
}

std::optional<double> StandInTriggerHang::dropBelowPartsOver(const Hangs& h, const Parts& parts,
                                                             const engine::Group& root, double down,
                                                             const StandsRound& standsRound) {
    // The parts of the gun's body drawn over the trigger (after the group that turns it, in the
    // group holding both): not the pieces of a part, a catch or selector, a stock's piece that
    // travels away from the trigger, a part shown in a pose of its own (a stock folded along the
    // gun, which lies beside the trigger's top and carries none of it), the guard round it, a
    // part drawn round its swing, nor a part it never hangs in.
    const engine::Group* turns = h.image->parent();
    const engine::Group* holder = turns ? turns->parent() : nullptr;
    if (!holder) return std::nullopt;
    std::optional<double> deepest;
    for (const std::string& name : parts.names()) {
        const auto* o = dynamic_cast<const engine::Image*>(parts.get(name));
        if (!o || o->parent() != holder || o == h.carrier ||
            holder->indexOf(o) < holder->indexOf(turns) || trigger_hang::hangsInNoPart(name) ||
            trigger_hang::isGuardPart(name) ||
            std::find(std::begin(kControlsClearOfThePull), std::end(kControlsClearOfThePull),
                      name) != std::end(kControlsClearOfThePull) ||
            drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o) || isPlaceholderBox(o->width(), o->height()) || o->pose())
            continue;
        const PartRecord* rec = findRecord(o);
        if ((rec && rec->as<StockPieceTravel>()) || (standsRound && standsRound(*o, h.drawn)))
            continue;
        const std::optional<double> drop =
            trigger_hang::dropBelowLaidOver(h.drawn, down, PaintedPart(*o, false));
        if (drop && (!deepest || *drop > *deepest)) deepest = drop;
    }
    return deepest;
}

bool StandInTriggerHang::lift(const Parts& parts, const engine::Group& root,
                              engine::Assets& assets) {
    bool lifted = false;
    for (Drawn& d : drawn_) {
        // One hung below a part drawn over its carrier hangs from that part, not from above it.
        if (d.belowPartOver) continue;
        const std::optional<Hangs> h = hangs(d, parts, root, assets);
        if (!h) continue;
        // What the gun draws over the carrier's underside there (an upper receiver drawn down
        // over the lower's side, a hammer or a lever standing down over it), which the trigger
        // meets first on its way up: drawn on up, it would hang behind it. Not what working the
        // gun takes away from it (a stock folded, a butt run out on its struts), nor a part it
        // never hangs from under (the grip, drawn behind the pull after). A catch or a
        // selector is kept apart: one standing down far below the carrier is drawn clear of
        // the trigger's pull once the trigger hangs from the carrier. Drawn over it: after it in
        // the carrier's holder, or in a group there after it (a barrel run back through the
        // housing, drawn in its own group).
        std::vector<PaintedPart> above, controls;
        const engine::Group* holder = h->carrier->parent();
        const auto placedIn = [&](const engine::DisplayObject* o) {
            while (o && o->parent() && o->parent() != holder) o = o->parent();
            return o && o->parent() == holder ? o : nullptr;
        };
        const engine::DisplayObject* turns = placedIn(h->image.get());
        for (const std::string& name : parts.names()) {
            const auto* o = dynamic_cast<const engine::Image*>(parts.get(name));
            const engine::DisplayObject* placed = placedIn(o);
            if (!o || !placed || placed == turns || o == h->carrier ||
                holder->indexOf(placed) < holder->indexOf(h->carrier))
                continue;
            const PartRecord* rec = findRecord(o);
            if (trigger_hang::hangsInNoPart(name) ||
                (drawn_parts::isPartItself(name) && !o->onTouch) || !drawn_parts::drawnAtRest(*o) ||
                isPlaceholderBox(o->width(), o->height()) ||
                dynamic_cast<const engine::Sprite*>(o) || (rec && rec->as<StockPieceTravel>()))
                continue;
            const bool control =
                std::find(std::begin(kControlsClearOfThePull), std::end(kControlsClearOfThePull),
                          name) != std::end(kControlsClearOfThePull);
            (control ? controls : above).emplace_back(*o, false);
        }
        const std::optional<double> up = trigger_hang::liftToUnderside(
            h->drawn, PaintedPart(*h->carrier, false), above, controls);
        if (!up) continue;
        d.down -= *up;
        hangBy(*h->image, d.down);
        d.hung = lifted = true;
    }
    return lifted;
}

void StandInTriggerHang::hangBy(engine::Image& image, double down) {
    // Held in the units of the trigger's holder's holder, so that the holder's turn (the
    // trigger's pull) swings the drawing about its pin carried with it.
    const engine::Group* holder = image.parent();
    const engine::Group* above = holder ? holder->parent() : nullptr;
    const engine::Transform toContent = above ? above->contentTransform() : engine::Transform{};
    const engine::Transform turn{toContent.a, toContent.b, toContent.c, toContent.d, 0, 0};
    image.setHeldShift(turn.inverse().apply(engine::Point{0, down}));
}

}  // namespace host
