// The bullpup's furniture that the hand slides: the fore-end along its guide rod and the cheek
// pad up and down. Each follows the finger between its two stops and stays where it is let go;
// the cheek pad lever shows by its frame how far the pad stands up. A piece's place is its
// state, so a rebuilt piece simply stands home again. Each piece's box runs on beneath the parts
// drawn round it, and it takes a finger only where no other part is what the finger meets.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "engine/touch.hpp"
#include "host/actions/bolt_action/family.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// The piece's home, its other stop and the axis it slides along; none for a part without
// such a record, or a fore-end fixed in its place.
struct SlideWay {
    double home = 0, stop = 0;
    bool alongX = true;
};

std::optional<SlideWay> slideWayOf(const Parts& parts, const std::string& name) {
    engine::DisplayObject* part = parts.get(name);
    if (const auto* f = recordOf<SlidingForeEnd>(part))
        return f->is_move ? std::optional<SlideWay>(SlideWay{f->start_x, f->end_x, true})
                          : std::nullopt;
    if (const auto* c = recordOf<CheekPadTravel>(part))
        return SlideWay{c->start_y, c->end_y, false};
    return std::nullopt;
}

double placeAlong(const engine::DisplayObject& part, const SlideWay& w) {
    return w.alongX ? part.x : part.y;
}

// The piece and its colour layers moved to `at` along its way (the shadows follow their parts).
void standAt(Parts& parts, const std::string& name, const SlideWay& w, double at) {
    engine::DisplayObject* part = parts.get(name);
    const double by = at - placeAlong(*part, w);
    if (by == 0) return;
    auto shift = [&](engine::DisplayObject* o) { (w.alongX ? o->x : o->y) += by; };
    shift(part);
    for (auto* layer : parts.layersOf(name)) shift(layer);
}

// How far the piece stands from home, a share of its way (0 home, 1 at the other stop).
double shareOut(const Parts& parts, const std::string& name) {
    auto w = slideWayOf(parts, name);
    engine::DisplayObject* part = parts.get(name);
    if (!w || !part || w->stop == w->home) return 0;
    return std::clamp((placeAlong(*part, *w) - w->home) / (w->stop - w->home), 0.0, 1.0);
}

// Each piece: its status key, what a tap on it says (the hand slides it, it does not move), and
// the part it rises out of, if any: a finger on that part's drawing over the piece's box is on
// the piece (the raised cheek pad's middle under the butt's top).
struct Furniture {
    const char* name;
    const char* key;
    Notice tapped;
    const char* housing;
};
constexpr Furniture kFurniture[] = {{"foreend", "foreEndOut", Notice::DragForeEnd, nullptr},
                                    {"cheekpad", "cheekPadOut", Notice::DragCheekPad, "stock"}};

const Furniture* furnitureNamed(const std::string& name) {
    for (const Furniture& f : kFurniture)
        if (name == f.name) return &f;
    return nullptr;
}

bool isShadow(const Host& host, const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (g == host.gunShadow.get()) return true;
    return false;
}

// The part whose drawing the finger meets at the content point, where it is another part than
// the piece `f`: the front-most drawing there, drawn over the piece (the bolt's rear end, the
// pad's lever, the receivers) or beside the piece's own drawing within its box (the cover and
// hand guard above the fore-end's); "" where it is the piece's, or its housing's, or where
// nothing is drawn there.
std::string otherPartInFrontAt(const Host& host, const Furniture& f, engine::Point p) {
    const Parts& parts = host.parts;
    const engine::DisplayObject* front = nullptr;
    std::string frontOwner;
    for (const std::string& other : parts.names()) {
        const engine::DisplayObject* o = parts.get(other);
        if (!o || o->isGroup() || isShadow(host, *o) || !engine::coversPoint(*o, p)) continue;
        if (!front || engine::drawnOver(*o, *front)) {
            front = o;
            frontOwner = parts.ownerOf(other);
        }
    }
    const bool another =
        front && frontOwner != parts.ownerOf(f.name) && !(f.housing && frontOwner == f.housing);
    return another ? frontOwner : "";
}

}  // namespace

std::optional<bool> BoltActionMechanism::touchFurniture(const engine::TouchEvent& e,
                                                        const std::string& name) {
    engine::DisplayObject* part = host_.parts.get(name);
    if (!part) return std::nullopt;
    auto w = slideWayOf(host_.parts, name);
    // A fore-end fixed in its place does not move, whoever handed it the touch.
    if (!w) return mech().touchHint(e, name);
    using P = engine::TouchPhase;
    // The piece's box runs on beneath the parts round it: where one of them is what the finger
    // meets, the piece names that part and passes the touch on, as a part that only names
    // itself does, and no wider area reaching over the piece takes it from that part.
    const Furniture* piece = furnitureNamed(name);
    if (e.phase == P::Began && piece)
        if (const std::string other = otherPartInFrontAt(host_, *piece, {e.x, e.y}); !other.empty())
            return mech().touchHint(e, other);
    if (e.phase == P::Began) {
        slideGrab_ = w->alongX ? e.x : e.y;
        slideFrom_ = placeAlong(*part, *w);
        return true;
    }
    const double lo = std::min(w->home, w->stop), hi = std::max(w->home, w->stop);
    const double at = std::clamp(slideFrom_ + (w->alongX ? e.x : e.y) - slideGrab_, lo, hi);
    standAt(host_.parts, name, *w, at);
    showFurniture();
    if (e.phase == P::Ended && std::abs(at - slideFrom_) > 1e-9)
        mech().play(std::abs(at - w->home) > std::abs(slideFrom_ - w->home) ? "stock1" : "stock2");
    // A tap moves it nowhere: it says the hand slides it.
    constexpr double kTapReach = 2;
    if (e.phase == P::Ended && piece && std::hypot(e.x - e.xStart, e.y - e.yStart) < kTapReach)
        host_.notice(piece->tapped);
    return true;
}

void BoltActionMechanism::showFurniture() {
    for (const Furniture& f : kFurniture) {
        engine::DisplayObject* part = host_.parts.get(f.name);
        auto w = slideWayOf(host_.parts, f.name);
        const double out = part && w ? std::abs(placeAlong(*part, *w) - w->home) : 0;
        if (host_.gunStatus.get(f.key).number(-1) != out) host_.setGunStatus(f.key, out);
    }
    // The cheek pad lever: its first frame with the pad down, its last with it fully up.
    auto* lever = dynamic_cast<engine::Sprite*>(host_.parts.get("misclever"));
    if (lever && lever->isPlaying()) lever->pause();
    showFrameFor(lever, shareOut(host_.parts, "cheekpad"));
}

void BoltActionMechanism::poseFurnitureOut(PoseKeeper& kept) {
    for (const Furniture& f : kFurniture) {
        auto w = slideWayOf(host_.parts, f.name);
        if (!w) continue;
        kept.keep(host_.parts.get(f.name));
        for (auto* layer : host_.parts.layersOf(f.name)) kept.keep(layer);
        standAt(host_.parts, f.name, *w, w->stop);
    }
}

}  // namespace host
