#include "host/stand_ins/side_mount.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace side_mount {

// The shapes an optic is drawn in: what a side mount's bracket carries.
bool isOptic(const std::string& shape) {
    return shape == "dot_sight" || shape == "scope" || shape == "holo_sight";
}

// How far below an optic's foot the mount's top may stand and still be reached by a bracket
// down the receiver's side, the least stretch of the mount an optic must stand over to clamp
// on it, and the share of the optic's length the bracket takes at most.
constexpr double kBracketReach = 40, kLeastClamp = 16, kBracketShare = 0.5;
// How far the bracket's top runs up into the optic's foot, and how far down the mount's height
// its clamp closes over the rail.
constexpr double kIntoOptic = 2, kOverRail = 0.6;
// How much a receiver's box may be smaller than the mount's and still hold it: its edge.
constexpr double kSlack = 1;

// Whether `o` is drawn by a fitted slot.
bool inSlot(const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (const PartRecord* rec = findRecord(g); rec && rec->as<SlotRecord>()) return true;
    return false;
}

}  // namespace side_mount

void StandInSideMounts::add(const std::shared_ptr<engine::Image>& part, const StandInLook& look) {
    if (part && (side_mount::isOptic(look.shape) || look.shape == "mounter"))
        drawn_.push_back({part, look});
}

void StandInSideMounts::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        if (d.bracketed) d.part.lock()->setRiser(std::nullopt);
        d.bracketed = false;
    }
    const engine::DisplayObject* mount = parts.get("mounter");
    const auto mountEntry = std::find_if(drawn_.begin(), drawn_.end(), [&](const Drawn& d) {
        return d.part.lock().get() == mount && d.look.shape == "mounter";
    });
    if (!mount || mountEntry == drawn_.end() || !drawn_parts::under(*mount, root) ||
        !mount->isShown())
        return;
    // Only where the slots stand on a bare top edge: an optic on a top rail stands on the rail.
    for (const std::string& name : parts.names())
        if (const PartRecord* rec = findRecord(parts.get(name)); rec && rec->rails)
            for (const std::string& rail : *rec->rails)
                if (rail.starts_with("top")) return;
    const engine::Bounds m = mount->contentBounds();
    // On a receiver's side: within its box, below its top.
    static constexpr std::array<const char*, 3> kReceivers = {"receiverlower", "receiverupper",
                                                              "receiver"};
    const bool onSide = std::any_of(kReceivers.begin(), kReceivers.end(), [&](const char* name) {
        const engine::DisplayObject* body = parts.get(name);
        if (!body || !body->isShown() || !drawn_parts::under(*body, root)) return false;
        const engine::Bounds b = body->contentBounds();
        return b.xMin <= m.xMin + side_mount::kSlack && m.xMax <= b.xMax + side_mount::kSlack &&
               b.yMin + m.height() <= m.yMin && m.yMax <= b.yMax + side_mount::kSlack;
    });
    if (!onSide) return;
    for (Drawn& d : drawn_) {
        auto optic = d.part.lock();
        if (!side_mount::isOptic(d.look.shape) || !optic->isShown() ||
            !drawn_parts::under(*optic, root) || !side_mount::inSlot(*optic) || optic->pose() ||
            optic->riser())
            continue;
        const engine::Bounds b = optic->contentBounds();
        if (b.yMax > m.yMin || m.yMin - b.yMax > side_mount::kBracketReach) continue;
        double lo = std::max(b.xMin, m.xMin), hi = std::min(b.xMax, m.xMax);
        const double top = b.yMax - side_mount::kIntoOptic;
        const double bottom = m.yMin + m.height() * side_mount::kOverRail;
        // Clear of every part the user works, where it stands: the bracket keeps to the stretch
        // of the mount beside it.
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || o == optic.get() || o == mount || o->isGroup() || !o->isShown() ||
                !o->onTouch || o->isBackdrop || drawn_parts::isPartItself(name) ||
                side_mount::inSlot(*o) || !drawn_parts::under(*o, root))
                continue;
            const auto painted = paintedBounds(*o, assets);
            if (!painted || painted->yMin >= bottom || painted->yMax <= top ||
                painted->xMin >= hi || painted->xMax <= lo)
                continue;
            if ((painted->xMin + painted->xMax) / 2 < (lo + hi) / 2)
                lo = painted->xMax + side_mount::kSlack;
            else
                hi = painted->xMin - side_mount::kSlack;
        }
        if (hi - lo < side_mount::kLeastClamp) continue;
        const double w = std::min(hi - lo, b.width() * side_mount::kBracketShare);
        const double middle = std::clamp((b.xMin + b.xMax) / 2, lo + w / 2, hi - w / 2);
        const engine::Bounds bracket{middle - w / 2, top, middle + w / 2, bottom};
        const double h = bracket.height();
        DrawingKey key("side mount's bracket");
        key << mountEntry->look.shade << w << h;
        const engine::TexturePtr texture =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                return drawShape("plate", mountEntry->look.shade, ShapeDetail{}, dw, dh,
                                 pixelsPerUnit);
            });
        if (!texture) continue;
        const engine::Transform toLocal = optic->contentTransform().inverse();
        engine::Bounds local;
        local.add(toLocal.apply(engine::Point{bracket.xMin, bracket.yMin}));
        local.add(toLocal.apply(engine::Point{bracket.xMax, bracket.yMax}));
        optic->setRiser(engine::Image::Underlay{texture, local});
        d.bracketed = true;
    }
}

}  // namespace host
