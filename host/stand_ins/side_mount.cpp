#include "host/stand_ins/side_mount.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/control_clear.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/fixed_under.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace side_mount {

// The shapes an optic is drawn in: what a side mount's bracket carries.
bool isOptic(std::string_view shape) {
    return shape == "dot_sight" || shape == "scope" || shape == "holo_sight";
}

// How far below an optic's foot the mount's top may stand and still be reached by a bracket
// down the receiver's side, the least stretch of the mount an optic must stand over to clamp
// on it, and the share of the optic's length the bracket takes at most.
constexpr double kBracketReach = 40, kLeastClamp = 16, kBracketShare = 0.5;
// How far the bracket's top runs up into the optic's foot, and how far down the mount's height
// its clamp closes over the rail.
constexpr double kIntoOptic = 2, kOverRail = 0.6;
// How far above the receiver's top edge the bracket holds an optic's foot: clear of the dust
// cover, which lifts off over the bracket's arm.
constexpr double kClearOfCover = 10;
// A rail drawn under what stands on the bare top edge: how far down its foot the part's drawing
// may first paint and still be reached, and the rail's least height.
constexpr double kRailReach = 12, kRailHeight = 5;
// How much a receiver's box may be smaller than the mount's and still hold it: its edge.
constexpr double kSlack = 1;

// Where the receiver `body`, drawn as `look`, opens its ejection port on its side in sight
// (content units, as its picture is posed): the port's box cut to the points read a unit apart
// that no other of the `receivers` drawn over it paints; none where its drawing opens no port
// there, or the port is hidden whole.
std::optional<engine::Bounds> seenPort(const engine::DisplayObject& body, const StandInLook& look,
                                       const std::vector<const engine::DisplayObject*>& receivers,
                                       const engine::Group& root, engine::Assets& assets) {
    const auto* image = dynamic_cast<const engine::Image*>(&body);
    if (!image) return std::nullopt;
    const engine::Bounds local = image->localBounds();
    const auto port = sidePort(look.shape, local.width(), local.height());
    if (!port) return std::nullopt;
    const engine::Bounds box =
        (image->contentTransform() * image->posing())
            .apply(engine::Bounds{local.xMin + port->xMin, local.yMin + port->yMin,
                                  local.xMin + port->xMax, local.yMin + port->yMax});
    std::vector<PaintedPart> over;
    for (const engine::DisplayObject* other : receivers)
        if (other != &body && drawn_parts::drawnBefore(root, body, *other))
            over.emplace_back(*other, false);
    // Kept under the port's place and the drawings over it: every build of the gun reads the
    // same points again.
    std::string key = "port seen past the receivers over it\n";
    for (const double v : {box.xMin, box.yMin, box.xMax, box.yMax})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    for (const PaintedPart& o : over) {
        const size_t size = o.key().size();
        key.append(reinterpret_cast<const char*>(&size), sizeof size).append(o.key());
    }
    const std::vector<double> found = assets.keptNumbers(key, [&] {
        engine::Bounds seen;
        for (double y = std::floor(box.yMin) + 0.5; y < box.yMax; y += 1)
            for (double x = std::floor(box.xMin) + 0.5; x < box.xMax; x += 1)
                if (std::none_of(over.begin(), over.end(), [&](const PaintedPart& o) {
                        return o.paints({x, y});
                    }))
                    seen.add(engine::Point{x, y});
        return seen.empty() ? std::vector<double>{}
                            : std::vector<double>{seen.xMin, seen.yMin, seen.xMax, seen.yMax};
    });
    if (found.empty()) return std::nullopt;
    const engine::Bounds seen{found[0], found[1], found[2], found[3]};
    // Read a unit apart, the points seen stand for the port out to its own edges.
    return engine::Bounds{std::max(box.xMin, seen.xMin - 0.5), std::max(box.yMin, seen.yMin - 0.5),
                          std::min(box.xMax, seen.xMax + 0.5), std::min(box.yMax, seen.yMax + 0.5)};
}

// Narrows the stretch [lo, hi] a bracket may take so that it stands clear of `area` where that
// lies beside it between `top` and `bottom`: on the side of the stretch away from the area.
void keepClearOf(const engine::Bounds& area, double& lo, double& hi, double top, double bottom) {
    if (area.yMin >= bottom || area.yMax <= top || area.xMin >= hi || area.xMax <= lo) return;
    if ((area.xMin + area.xMax) / 2 < (lo + hi) / 2)
        lo = area.xMax + kSlack;
    else
        hi = area.xMin - kSlack;
}

// The slot that draws `o`; none where no fitted slot does.
const SlotRecord* slotOf(const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (const PartRecord* rec = findRecord(g))
            if (const auto* slot = rec->as<SlotRecord>()) return slot;
    return nullptr;
}

// Draws `piece` (content units) as `shape` beneath `part`'s picture, in its own units as its
// picture is posed, so that it moves, hides and casts its shadow with it.
bool drawBeneath(engine::Image& part, const engine::Bounds& piece, const std::string& shape,
                 const Shade& shade, engine::Assets& assets) {
    const double w = piece.width(), h = piece.height();
    if (!(w > 0 && h > 0)) return false;
    DrawingKey key(shape == "plate" ? "side mount's bracket" : "rail on the receiver's top");
    key << shade << w << h;
    const engine::TexturePtr texture =
        assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
            return drawShape(shape, shade, ShapeDetail{}, dw, dh, pixelsPerUnit);
        });
    if (!texture) return false;
    const engine::Transform toLocal = (part.contentTransform() * part.posing()).inverse();
    engine::Bounds local;
    local.add(toLocal.apply(engine::Point{piece.xMin, piece.yMin}));
    local.add(toLocal.apply(engine::Point{piece.xMax, piece.yMax}));
    part.setRiser(engine::Image::Underlay{texture, local});
    return true;
}

// Whether a part drawn as `shape` is fixed on the side of another, seen over that part's side: a
// side rail, or a bipod's clamp on the hand guard or barrel it is clamped round.
bool drawnOverItsPart(std::string_view shape) {
    return shape == "rail_side" || shape == "bipod" || shape == "bipod_mount";
}

// How much of a side rail's box the part it is fixed on must hold, and how much of it that
// part's drawing must cover, for the rail to be drawn by it over its side; a bipod's clamp is
// drawn over the guard it is clamped round hiding less of it, as what is fixed under the guard
// (its bottom rail) may hide more of the rest.
constexpr double kRailHeld = 0.25, kRailHidden = 0.4, kClampHidden = 0.25;

// Whether an accessory slot draws `o` (what is fitted on a rail, not what carries it).
bool drawnBySlot(const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (const PartRecord* rec = findRecord(g); rec && rec->as<SlotRecord>()) return true;
    return false;
}

// The share of `box` that `drawn` paints over, read on a grid of points across it.
double shareCovered(const PaintedPart& drawn, const engine::Bounds& box) {
    constexpr int kAcross = 24, kDown = 4;
    int covered = 0;
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kDown; ++j)
            covered += drawn.paints({box.xMin + box.width() * (i + 0.5) / kAcross,
                                     box.yMin + box.height() * (j + 0.5) / kDown});
    return double(covered) / (kAcross * kDown);
}

// How far a side rail's box may reach on past the gun's drawing along its line and be drawn as it
// stands (its edge), and the least share of its length drawn where it reaches further.
constexpr double kPastTheGun = 3, kLeastOfTheRail = 0.25;
// How far past an end of its box the gun may go on drawn along the rail's line for the rail to be
// laid across the gap to it: over a seam between two parts (a fore-end and the receiver behind
// it) the rail bridges the seam, fixed on both.
constexpr double kBridged = 6;

// Where along its line (content units) the side rail `rail` runs over the parts it may be fixed
// on: from the first column of its box over which one of them is drawn to the last, or on to its
// box's end where the gun goes on drawn just past that end. None where none is drawn under it.
// What a slot draws carries no rail, nor does another side rail.
std::optional<std::pair<double, double>> overTheGun(
    const engine::Image& rail, const std::vector<const engine::DisplayObject*>& carriers,
    engine::Assets& assets) {
    const engine::Bounds box = rail.contentBounds();
    const double line = (box.yMin + box.yMax) / 2;
    std::vector<PaintedPart> drawn;
    DrawingKey key("where a side rail runs over the gun");
    key << box;
    std::string text = key.text();
    for (const engine::DisplayObject* o : carriers) {
        const engine::Bounds b = o->contentBounds();
        if (b.xMax < box.xMin - kBridged || b.xMin > box.xMax + kBridged || b.yMin > line ||
            b.yMax < line)
            continue;
        drawn.emplace_back(*o, false);
        text += drawn.back().key();
    }
    const std::vector<double> found = assets.keptNumbers(text, [&] {
        const auto onGun = [&](double x) {
            return std::any_of(drawn.begin(), drawn.end(), [&](const PaintedPart& p) {
                return p.paints({x, line});
            });
        };
        std::optional<double> from, to;
        for (double x = box.xMin + 0.5; x < box.xMax; x += 1)
            if (onGun(x)) {
                from = from.value_or(x - 0.5);
                to = x + 0.5;
            }
        if (!from) return std::vector<double>{};
        for (double x = box.xMin - 0.5; x > box.xMin - kBridged && *from > box.xMin; x -= 1)
            if (onGun(x)) from = box.xMin;
        for (double x = box.xMax + 0.5; x < box.xMax + kBridged && *to < box.xMax; x += 1)
            if (onGun(x)) to = box.xMax;
        return std::vector<double>{*from, *to};
    });
    if (found.size() != 2) return std::nullopt;
    return std::pair{found[0], found[1]};
}

}  // namespace side_mount

void StandInSideMounts::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (part) drawn_.push_back({part, look, false, false, false, part->texture()});
}

bool StandInSideMounts::drawsOffItsBox(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        return (d.raised || d.ended) && d.part.lock().get() == &part;
    });
}

void StandInSideMounts::endSideRailsOnTheGun(const Parts& parts, const engine::Group& root,
                                             engine::Assets& assets) {
    std::vector<const engine::DisplayObject*> carriers;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || o->isGroup() || drawn_parts::isPartItself(name) ||
            !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o) ||
            side_mount::drawnBySlot(*o) ||
            std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
                return d.look.shape == "rail_side" && d.part.lock().get() == o;
            }))
            continue;
        carriers.push_back(o);
    }
    for (Drawn& d : drawn_) {
        const auto rail = d.part.lock();
        // (One drawn away from its box another rule lays is left as it lays it.)
        if (!rail || d.look.shape != "rail_side" || !d.own || rail->pose() ||
            !drawn_parts::under(*rail, root) || !drawn_parts::drawnAtRest(*rail))
            continue;
        const engine::Bounds box = rail->contentBounds();
        const auto over = side_mount::overTheGun(*rail, carriers, assets);
        if (!over) continue;
        const double from = std::max(box.xMin, over->first), to = std::min(box.xMax, over->second);
        if ((from - box.xMin <= side_mount::kPastTheGun &&
             box.xMax - to <= side_mount::kPastTheGun) ||
            to - from < side_mount::kLeastOfTheRail * box.width())
            continue;
        d.ended = drawnAgainOver(*rail, d.look, {from, box.yMin, to, box.yMax},
                                 DrawingKey("side rail ended where the gun ends"), assets);
    }
}

void StandInSideMounts::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        const auto part = d.part.lock();
        if (d.underlaid) part->setRiser(std::nullopt);
        if (d.raised || d.ended) part->setPose(std::nullopt);
        if (d.ended)
            part->setPicture(d.own,
                             {0, 0, double(d.own->pixelWidth()), double(d.own->pixelHeight())});
        d.underlaid = d.raised = d.ended = false;
    }
    if (const auto on = drawnOn_.lock()) on->setOverlay(std::nullopt);
    drawnOn_.reset();
    for (const auto& weak : railsDrawnOn_)
        if (const auto on = weak.lock()) on->setOverlay(std::nullopt);
    railsDrawnOn_.clear();
    if (const auto mount = loweredMount_.lock()) mount->setPose(std::nullopt);
    loweredMount_.reset();
}

std::optional<double> StandInSideMounts::raisedBy(const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.raised && d.part.lock().get() == &part) return -side_mount::kClearOfCover;
    return std::nullopt;
}

void StandInSideMounts::drawSideRailsOver(const Parts& parts, const engine::Group& root) {
    // The side rails first: a part draws one piece over its side, and a rail it carries is seen
    // before a bipod folded beside it.
    std::vector<const Drawn*> order;
    for (const bool rails : {true, false})
        for (const Drawn& d : drawn_)
            if ((d.look.shape == "rail_side") == rails) order.push_back(&d);
    for (const Drawn* entry : order) {
        const Drawn& d = *entry;
        const auto rail = d.part.lock();
        if (!rail || !side_mount::drawnOverItsPart(d.look.shape) || !rail->isShown() ||
            side_mount::drawnBySlot(*rail) || !drawn_parts::under(*rail, root))
            continue;
        const engine::Bounds r = rail->contentBounds();
        if (!(r.width() > 0 && r.height() > 0)) continue;
        // A bipod folded over a side rail would hide the rail: it is left beneath.
        if (d.look.shape != "rail_side" &&
            std::any_of(drawn_.begin(), drawn_.end(), [&](const Drawn& other) {
                const auto side = other.part.lock();
                if (!side || other.look.shape != "rail_side" || !side->isShown()) return false;
                const engine::Bounds b = side->contentBounds();
                return b.xMin < r.xMax && r.xMin < b.xMax && b.yMin < r.yMax && r.yMin < b.yMax;
            }))
            continue;
        // The part it is fixed on, drawn over it: the last drawn whose box holds most of the
        // rail's and whose drawing hides most of it (a hand guard), not a part that only
        // crosses it (a charging handle's knob).
        engine::Image* on = nullptr;
        for (const std::string& name : parts.names()) {
            auto* o =
                dynamic_cast<engine::Image*>(const_cast<engine::DisplayObject*>(parts.get(name)));
            // (Nor a piece of its own: a bipod's legs folded over its clamp.)
            if (!o || o == rail.get() || name.starts_with(rail->name) || !o->isShown() ||
                side_mount::drawnBySlot(*o) || !drawn_parts::under(*o, root) ||
                !drawn_parts::drawnBefore(root, *rail, *o) ||
                (on && drawn_parts::drawnBefore(root, *o, *on)))
                continue;
            const engine::Bounds b = o->contentBounds();
            const double held = std::max(0.0, std::min(b.xMax, r.xMax) - std::max(b.xMin, r.xMin)) *
                                std::max(0.0, std::min(b.yMax, r.yMax) - std::max(b.yMin, r.yMin));
            if (held < side_mount::kRailHeld * r.width() * r.height()) continue;
            // A bipod is clamped round the part along its whole length, not one reaching on
            // ahead of it (its legs folded back along a fore-end from a clamp under the barrel).
            if (d.look.shape != "rail_side" &&
                (r.xMin < b.xMin - side_mount::kSlack || r.xMax > b.xMax + side_mount::kSlack))
                continue;
            if (side_mount::shareCovered(PaintedPart(*o), r) <
                (d.look.shape == "rail_side" ? side_mount::kRailHidden : side_mount::kClampHidden))
                continue;
            on = o;
        }
        if (!on) continue;
        if (auto drawnOn = drawOverOn(*rail, *on)) railsDrawnOn_.push_back(drawnOn);
    }
}

void StandInSideMounts::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets) {
    takeAway();
    endSideRailsOnTheGun(parts, root, assets);
    // A side rail or a bipod's clamp the layout stacks beneath the part whose side it is fixed on
    // is drawn by that part over its side, as it is seen there.
    drawSideRailsOver(parts, root);
    const engine::DisplayObject* mount = parts.get("mounter");
    const auto mountEntry = std::find_if(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        return d.part.lock().get() == mount && d.look.shape == "mounter";
    });
    if (!mount || mountEntry == drawn_.end() || !drawn_parts::under(*mount, root) ||
        !mount->isShown())
        return;
    // Only where the slots stand on a bare top edge: what is fitted on a top rail stands on it,
    // and the mount of a gun with one is no side mount.
    for (const std::string& name : parts.names())
        if (const PartRecord* rec = findRecord(parts.get(name)); rec && rec->rails)
            for (const std::string& rail : *rec->rails)
                if (rail.starts_with("top")) return;
    const engine::Bounds m = mount->contentBounds();
    // On a receiver's side: within its box, below its top; of two receivers holding it, the one
    // drawn in front shows it.
    static constexpr std::array<const char*, 3> kReceivers = {"receiverlower", "receiverupper",
                                                              "receiver"};
    std::vector<const engine::DisplayObject*> receivers;
    const engine::DisplayObject* receiver = nullptr;
    for (const char* name : kReceivers) {
        const engine::DisplayObject* body = parts.get(name);
        if (!body || !body->isShown() || !drawn_parts::under(*body, root)) continue;
        receivers.push_back(body);
        const engine::Bounds b = body->contentBounds();
        if (b.xMin <= m.xMin + side_mount::kSlack && m.xMax <= b.xMax + side_mount::kSlack &&
            b.yMin + side_mount::kSlack <= m.yMin && m.yMax <= b.yMax + side_mount::kSlack &&
            (!receiver || drawn_parts::drawnBefore(root, *receiver, *body)))
            receiver = body;
    }
    if (!receiver) return;
    auto* onImage = dynamic_cast<engine::Image*>(const_cast<engine::DisplayObject*>(receiver));
    // The ejection port a receiver's drawing opens on its side, where it is seen past the
    // receivers drawn over it (a dust cover over its top), and where the real rail never stands:
    // the mount is drawn below the port's foot where it would cover it, as far as the
    // receiver's side holds it. Its box and touch area stay as the layout gives them.
    std::vector<engine::Bounds> ports;
    for (const Drawn& d : drawn_)
        for (const engine::DisplayObject* body : receivers)
            if (d.part.lock().get() == body)
                if (const auto port = side_mount::seenPort(*body, d.look, receivers, root, assets))
                    ports.push_back(*port);
    double drop = 0;
    for (const engine::Bounds& port : ports)
        if (port.xMin < m.xMax && m.xMin < port.xMax && port.yMin < m.yMax && m.yMin < port.yMax)
            drop = std::max(drop, port.yMax - m.yMin);
    drop = std::min(drop, std::max(0.0, receiver->contentBounds().yMax - m.yMax));
    // Stacked beneath the receiver, the mount is drawn by it over its side, where it is seen.
    const auto mountImage = mountEntry->part.lock();
    if (onImage && drawn_parts::drawnBefore(root, *mountImage, *onImage)) {
        if (auto drawnOn = drawOverOn(*mountImage, *onImage)) {
            drawnOn_ = drawnOn;
            const engine::Transform toLocal =
                (onImage->contentTransform() * onImage->posing()).inverse();
            const engine::Point from = toLocal.apply(engine::Point{0, 0}),
                                to = toLocal.apply(engine::Point{0, drop});
            const double dx = to.x - from.x, dy = to.y - from.y;
            engine::Image::Underlay lowered = *onImage->overlay();
            lowered.box = engine::Bounds{lowered.box.xMin + dx, lowered.box.yMin + dy,
                                         lowered.box.xMax + dx, lowered.box.yMax + dy};
            onImage->setOverlay(lowered);
        }
    } else if (drop > 0 && !mountImage->pose() && mountImage->height() > 0) {
        mountImage->setPose(engine::Transform::translate(0, drop / mountImage->height()));
        loweredMount_ = mountImage;
    }
    // Where the mount is drawn.
    const engine::Bounds drawnMount{m.xMin, m.yMin + drop, m.xMax, m.yMax + drop};
    // Whether a foot at `x` stands on a receiver's top edge, over it rather than on its side.
    auto overReceiver = [&](double x, double foot) {
        return std::any_of(receivers.begin(), receivers.end(), [&](const auto* body) {
            const engine::Bounds b = body->contentBounds();
            return b.xMin <= x && x <= b.xMax && foot <= b.yMin + side_mount::kSlack;
        });
    };
    // Where a part the user works stands beside the bracket over the stretch [lo, hi] of the
    // mount, between `top` and `bottom`: the bracket keeps to the stretch beside it.
    auto clearOfControls = [&](const engine::Image& optic, double& lo, double& hi, double top,
                               double bottom) {
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || o == &optic || o == mount || o->isGroup() || !o->isShown() || !o->onTouch ||
                o->isBackdrop || drawn_parts::isPartItself(name) || side_mount::slotOf(*o) ||
                !drawn_parts::under(*o, root))
                continue;
            if (const auto painted = paintedBounds(*o, assets))
                side_mount::keepClearOf(*painted, lo, hi, top, bottom);
        }
        // Nor does it cross a port in sight, which the mount itself keeps clear of.
        for (const engine::Bounds& port : ports) side_mount::keepClearOf(port, lo, hi, top, bottom);
    };
    std::vector<Drawn*> onEdge;
    for (Drawn& d : drawn_) {
        auto fitted = d.part.lock();
        if (!fitted->isShown() || !drawn_parts::under(*fitted, root) ||
            !side_mount::slotOf(*fitted) || fitted->pose() || fitted->riser())
            continue;
        const engine::Bounds b = fitted->contentBounds();
        if (b.yMax > m.yMin || m.yMin - b.yMax > side_mount::kBracketReach ||
            !overReceiver((b.xMin + b.xMax) / 2, b.yMax))
            continue;
        onEdge.push_back(&d);
        if (!side_mount::isOptic(d.look.shape)) continue;
        double lo = std::max(b.xMin, m.xMin), hi = std::min(b.xMax, m.xMax);
        const double lift = side_mount::kClearOfCover;
        const double top = b.yMax - lift - side_mount::kIntoOptic;
        const double bottom = drawnMount.yMin + drawnMount.height() * side_mount::kOverRail;
        clearOfControls(*fitted, lo, hi, top, bottom);
        if (hi - lo < side_mount::kLeastClamp) continue;
        const double w = std::min(hi - lo, b.width() * side_mount::kBracketShare);
        const double middle = std::clamp((b.xMin + b.xMax) / 2, lo + w / 2, hi - w / 2);
        // Raised off the edge on its bracket: the drawing moves up, its box stays.
        fitted->setPose(engine::Transform::translate(0, -lift / fitted->height()));
        d.underlaid =
            side_mount::drawBeneath(*fitted, {middle - w / 2, top, middle + w / 2, bottom}, "plate",
                                    mountEntry->look.shade, assets);
        // Never raised without the bracket under it.
        d.raised = d.underlaid;
        if (!d.raised) fitted->setPose(std::nullopt);
    }
    // What else stands on the bare edge over the receiver stands on a rail drawn under its
    // foot, down to the drawing beneath it.
    for (Drawn* d : onEdge) {
        if (d->raised) continue;
        auto fitted = d->part.lock();
        const engine::Bounds b = fitted->contentBounds();
        const SlotRecord* slot = side_mount::slotOf(*fitted);
        const double w = std::min(b.width(), slot->mount_width.value_or(b.width()));
        const double middle = (b.xMin + b.xMax) / 2;
        std::optional<double> under;
        for (double y = b.yMax; y <= b.yMax + side_mount::kRailReach && !under; y += 1)
            for (const std::string& name : parts.names()) {
                const engine::DisplayObject* o = parts.get(name);
                if (!o || o == fitted.get() || o->isGroup() || !o->isShown() ||
                    drawn_parts::isPartItself(name) || side_mount::slotOf(*o) ||
                    !drawn_parts::under(*o, root))
                    continue;
                if (PaintedPart(*o).paints({middle, y})) {
                    under = y;
                    break;
                }
            }
        if (!under) continue;
        const double top = b.yMax - side_mount::kIntoOptic;
        const double bottom =
            std::max(*under + side_mount::kIntoOptic, top + side_mount::kRailHeight);
        d->underlaid =
            side_mount::drawBeneath(*fitted, {middle - w / 2, top, middle + w / 2, bottom}, "rail",
                                    mountEntry->look.shade, assets);
    }
}

}  // namespace host
