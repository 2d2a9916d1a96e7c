#include "host/stand_ins/accessory_lie.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/group.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"

namespace host {

namespace {

using engine::Point;
using engine::Transform;

// How far a launcher's rear stays ahead of the magazine behind it.
constexpr double kMagazineClearance = 3;
// The shortest a launcher is drawn, as a share of its box: a magazine standing further forward
// than that leaves the rest over it rather than a stub of a launcher.
constexpr double kShortestLauncher = 0.6;
// A gap this small, in units, is the rail's own edge: the launcher is drawn as it stands.
constexpr double kOnTheRail = 0.5;
// How near a quarter turn, in degrees, a sight folded by one stands.
constexpr double kTurnSlack = 1;

const engine::Group* slotOf(const engine::DisplayObject& part) {
    const engine::Group* group = part.parent();
    const PartRecord* rec = group ? findRecord(group) : nullptr;
    return rec && rec->as<SlotRecord>() && group->parent() ? group : nullptr;
}

// The quarter turn the slot folded the sight by: 90, -90, or 0 where it stands unturned.
int quarterTurnOf(const engine::DisplayObject& part) {
    for (int turn : {90, -90})
        if (std::abs(part.rotation - turn) < kTurnSlack) return turn;
    return 0;
}

// The folded sight drawn lying in the box the turn shows it in (`h` across, `w` up), its rows
// and columns then laid into the part's own box so that the turn stands it the right way up:
// lying along the rail with its leaf laid towards where the turn carried its top.
SDL_Surface* drawLyingTurned(const StandInLook& look, int turn, double w, double h,
                             double pixelsPerUnit) {
    SDL_Surface* seen =
        drawShape("popup_sight_folded", look.shade, look.detail, h, w, pixelsPerUnit);
    if (!seen) return nullptr;
    SDL_Surface* own =
        SDL_CreateRGBSurfaceWithFormat(0, seen->h, seen->w, 32, seen->format->format);
    if (!own || SDL_LockSurface(seen) != 0 || SDL_LockSurface(own) != 0) {
        if (own) SDL_FreeSurface(own);
        return seen;
    }
    const int pw = own->w, ph = own->h;
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i) {
            // Turned on clockwise, the part's top lies to the rear (the seen drawing as it is);
            // turned the other way, towards the muzzle (the seen drawing mirrored).
            const int col = ph - 1 - j, row = turn > 0 ? i : pw - 1 - i;
            std::memcpy(static_cast<unsigned char*>(own->pixels) + size_t(j) * size_t(own->pitch) +
                            size_t(i) * 4,
                        static_cast<const unsigned char*>(seen->pixels) +
                            size_t(row) * size_t(seen->pitch) + size_t(col) * 4,
                        4);
        }
    SDL_UnlockSurface(own);
    SDL_UnlockSurface(seen);
    SDL_FreeSurface(seen);
    return own;
}

// Where the magazine's drawing starts behind the launcher: its front-most point painted level
// with the launcher drawn at `drawn` (on the content area), none where it paints nowhere there.
std::optional<double> magazineFrontBeside(const Parts& parts, const engine::Bounds& drawn) {
    const engine::DisplayObject* magazine = parts.get("magazine");
    // Read seated, so the launcher is drawn the same with the magazine in, out or never put in.
    const std::optional<engine::Transform> seated =
        magazine ? seatedMagazineTransform(parts) : std::nullopt;
    if (!seated) return std::nullopt;
    const PaintedPart painted(*magazine, *seated, false);
    const engine::Bounds within = painted.paintsWithin();
    const double y0 = std::max(drawn.yMin, within.yMin), y1 = std::min(drawn.yMax, within.yMax);
    const double x0 = std::max(drawn.xMin, within.xMin), x1 = std::min(drawn.xMax, within.xMax);
    for (double x = x0; x <= x1; x += 1)
        for (double y = y0; y <= y1; y += 1)
            if (painted.paints({x, y})) return x;
    return std::nullopt;
}

}  // namespace

std::optional<Transform> launcherPose(double width, double height, double gap,
                                      std::optional<double> room) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const double length = room ? std::clamp(*room / width, kShortestLauncher, 1.0) : 1.0;
    if (std::abs(gap) < kOnTheRail && length >= 1) return std::nullopt;
    return Transform::translate(0, -gap / height) * Transform::scale(length, 1);
}

void StandInAccessoryLies::add(const std::shared_ptr<engine::Image>& part,
                               const StandInLook& look) {
    if (!part || isPlaceholderBox(part->width(), part->height())) return;
    if (look.shape == "launcher" || look.shape == "flip_up_sight")
        drawn_.push_back({part, look, part->texture(), false, std::nullopt, std::nullopt});
}

void StandInAccessoryLies::takeAway() {
    std::erase_if(drawn_, [](const Drawn& d) { return d.part.expired(); });
    for (Drawn& d : drawn_) {
        if (d.posed) d.part.lock()->setPose(std::nullopt);
        d.posed = false;
    }
}

void StandInAccessoryLies::settle(
    const Parts& parts, engine::Assets& assets,
    const std::function<double(const engine::DisplayObject&)>& withRail) {
    takeAway();
    for (Drawn& d : drawn_) {
        auto part = d.part.lock();
        const engine::Group* slot = slotOf(*part);
        if (!slot) continue;
        const double w = part->width(), h = part->height();
        if (d.look.shape == "flip_up_sight") {
            const int turn = quarterTurnOf(*part);
            if (!turn) {
                if (part->texture() != d.own) part->setTexture(d.own);
                continue;
            }
            DrawingKey key("lying folded");
            key << d.look.shade << double(d.look.detail.count) << double(turn) << w << h;
            part->setTexture(
                assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                    return drawLyingTurned(d.look, turn, dw, dh, pixelsPerUnit);
                }));
            continue;
        }
        // The rail line runs through the slot's own point, where its group stands.
        const Point rail = slot->parent()->localToContent({slot->x, slot->y});
        const engine::Bounds box = part->localBounds();
        const double gap = box.yMin - part->contentToLocal(rail).y;
        const Transform raised = Transform::translate(0, -gap);
        // Where it will be drawn: raised here, then moved on the content area with its rail.
        const engine::Bounds drawn =
            (Transform::translate(0, withRail(*part)) * part->contentTransform() * raised)
                .apply(box);
        // With the magazine out (or falling away) the launcher keeps the length it had beside
        // it on the same rail, rather than growing back over the empty well.
        if (const auto front = magazineFrontBeside(parts, drawn)) {
            const Point at = part->contentToLocal({*front - kMagazineClearance, rail.y});
            d.room = at.x - box.xMin;
            d.roomAt = rail;
        } else if (!d.roomAt ||
                   std::hypot(d.roomAt->x - rail.x, d.roomAt->y - rail.y) > kOnTheRail) {
            d.room.reset();
            d.roomAt.reset();
        }
        if (const auto pose = launcherPose(w, h, gap, d.room)) {
            part->setPose(*pose);
            d.posed = true;
        }
    }
}

bool StandInAccessoryLies::lays(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.posed && d.part.lock().get() == &part; });
}

}  // namespace host
