#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "host/actions/travel_math.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr double kFoldFrameMs = 1000.0 / 60;
constexpr double kDefaultStep = 3;    // degrees a frame for a piece with no step of its own
constexpr double kCheekLift = 0.1;    // the share of the cheek pad's turn spent lifting it
constexpr double kSightFoldMs = 150;  // a front sight folding down or raised up
constexpr double kSightDrag = 4;      // a rear sight's touch moved less is a tap
constexpr double kPieceDrag = 2;      // degrees a piece's touch turns before it counts as a drag

const FoldAngles* anglesOf(const engine::DisplayObject* obj) {
    const PartRecord* rec = findRecord(obj);
    return rec ? rec->as<FoldAngles>() : nullptr;
}

// Turns the object to its share t of the way between its angles.
void turn(engine::DisplayObject* obj, double t) {
    if (const FoldAngles* a = anglesOf(obj))
        obj->rotation = lerp(a->start_degree, a->end_degree, t);
}

void follow(engine::DisplayObject* obj, const engine::DisplayObject& of, bool withRotation) {
    if (!obj) return;
    obj->x = of.x;
    obj->y = of.y;
    if (withRotation) obj->rotation = of.rotation;
}

// The marker's place in the whole gun's coordinates, where the pieces hung from it stand.
engine::Point inGun(const Host& host, const engine::DisplayObject& marker) {
    engine::Point content = marker.parent() ? marker.parent()->localToContent({marker.x, marker.y})
                                            : engine::Point{marker.x, marker.y};
    return host.gunGlobal->contentToLocal(content);
}

}  // namespace

void FoldingAction::start() {
    pieces_.clear();
    sight_.reset();
    rearSight_.reset();
    const PartRecord* grip = findRecord(host_.parts.get("grip"));
    if (grip && grip->id == "fmg9_grip" && !host_.gunStatus.has("isFolded"))
        host_.setGunStatus("isFolded", false);
}

const engine::DisplayObject* FoldingAction::driverOf(const std::string& id) const {
    if (id == "fmg9_grip") return host_.group("gripGroup");
    if (id == "fmg9_foregrip") return host_.parts.get("foregrip");
    if (id == "fmg9_stock") return host_.group("hingeGroup");
    if (id == "fmg9_cheekpad") return host_.group("cheekGroup");
    return nullptr;
}

double FoldingAction::fingerAngle(const engine::TouchEvent& e,
                                  const engine::DisplayObject& part) const {
    // The touch as it lies on screen (its travel was brought to the gun's units), and the pivot
    // there too: the turn of the finger about it is the same at any size the gun is drawn.
    double scale = 1;
    if (host_.gunGlobal) {
        engine::Transform t = host_.gunGlobal->contentTransform();
        scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
        if (scale <= 0) scale = 1;
    }
    const double x = e.xStart + (e.x - e.xStart) * scale, y = e.yStart + (e.y - e.yStart) * scale;
    engine::Point pivot = part.parent() ? part.parent()->localToContent({part.x, part.y})
                                        : engine::Point{part.x, part.y};
    return std::atan2(y - pivot.y, x - pivot.x) * 180 / std::numbers::pi;
}

std::optional<bool> FoldingAction::dragPiece(const engine::TouchEvent& e,
                                             engine::DisplayObject* part, const PartRecord& rec) {
    const FoldAngles* a = rec.as<FoldAngles>();
    if (!a || driverOf(*rec.id) || a->end_degree == a->start_degree) return std::nullopt;
    Piece& p = pieces_[*rec.id];
    if (p.part.lock().get() != part) {
        // Built anew, the piece stands at its start again.
        p = Piece{};
        p.part = part->weak_from_this();
        for (const auto& name : host_.parts.names())
            if (host_.parts.get(name) == part) p.name = name;
    }
    const double span = a->end_degree - a->start_degree;
    // A piece drawn mirrored turns the other way on screen.
    double sign = 1;
    if (const engine::Group* holder = part->parent()) {
        engine::Transform t = holder->contentTransform();
        if (t.a * t.d - t.b * t.c < 0) sign = -1;
    }
    switch (e.phase) {
        case engine::TouchPhase::Began:
            p.held = true;
            p.dragged = false;
            p.grabAt = p.at;
            p.grabAngle = fingerAngle(e, *part);
            p.target = p.at;
            break;
        case engine::TouchPhase::Moved: {
            if (!p.held) break;
            double turned = std::remainder(fingerAngle(e, *part) - p.grabAngle, 360.0) * sign;
            if (std::abs(turned) >= kPieceDrag) p.dragged = true;
            if (!p.dragged) break;
            p.at = p.target = std::clamp(p.grabAt + turned / span, 0.0, 1.0);
            apply(*rec.id, p.at);
            break;
        }
        default:
            if (!p.held) break;
            p.held = false;
            // Let go, it swings on to the nearer end; a tap sends it to the other one.
            p.target = p.dragged ? (p.at >= 0.5 ? 1 : 0) : (p.at < 0.5 ? 1 : 0);
            if (p.at == p.target) arrived(*rec.id, p.target > 0.5);
            break;
    }
    return true;
}

double FoldingAction::stepPer(const std::string& id) const {
    const FoldAngles* a = anglesOf(driverOf(id));
    if (auto it = pieces_.find(id); !a && it != pieces_.end())
        a = anglesOf(it->second.part.lock().get());
    if (!a) return 1;
    double span = std::abs(a->end_degree - a->start_degree);
    if (a->ready_degree) span += 2 * std::abs(*a->ready_degree - a->start_degree);
    double step = a->step_degree > 0 ? a->step_degree : kDefaultStep;
    return span > 0 ? step / span : 1;
}

bool FoldingAction::touch(const engine::TouchEvent& e, engine::DisplayObject* part) {
    const PartRecord* rec = findRecord(part);
    if (!rec || !rec->id) return false;
    const std::string& id = *rec->id;
    if (auto taken = dragPiece(e, part, *rec)) return *taken;
    if (e.phase != engine::TouchPhase::Began) return true;
    Piece& p = pieces_[id];
    bool folding = p.target < 0.5;
    p.target = folding ? 1 : 0;
    if (id == "fmg9_grip") {
        host_.sound.play(folding ? "misc_touch" : "misc_open");
        // The guard closes over the trigger as soon as the grip starts up.
        if (folding) host_.setGunStatus("isFolded", true);
    } else if (id == "fmg9_foregrip") {
        host_.sound.play("medium_open");
    } else if (id == "fmg9_stock") {
        host_.sound.play(folding ? "stock_close" : "stock_open");
    } else if (id == "fmg9_cheekpad") {
        host_.sound.play("misc_touch");
    }
    return true;
}

FoldingAction::SightFold& FoldingAction::sightFold(std::optional<SightFold>& fold,
                                                   engine::DisplayObject* sight,
                                                   const PartRecord& rec, const char* statusKey) {
    if (fold && fold->sight.lock().get() == sight) return *fold;
    // At its start: the flip record's start angle for a rear sight, else the fold record's,
    // else the angle it was built at.
    SightFold f;
    f.sight = sight->weak_from_this();
    f.statusKey = statusKey;
    const FoldAngles* a = rec.as<FoldAngles>();
    const FlipSight* flip = rec.as<FlipSight>();
    f.start = flip ? flip->start_rotation : a ? a->start_degree : sight->rotation;
    f.sign = rec.type == "rotation_left" ? -1 : 1;
    // A sight built turned over on its pivot turns half a turn to stand up.
    if (rec.type == "rotation_right180") f.span = 180;
    if (a && a->end_degree != a->start_degree) {
        f.sign = a->end_degree < a->start_degree ? -1 : 1;
        f.span = std::abs(a->end_degree - a->start_degree);
    }
    if (flip && rec.type == "slide_up") {
        f.fromY = flip->start_y;
        f.toY = flip->end_y;
    }
    // A record's step turns it that many degrees a frame; without one it takes kSightFoldMs.
    f.ms = a && a->step_degree > 0 ? f.span / a->step_degree * kFoldFrameMs : kSightFoldMs;
    fold = f;
    return *fold;
}

void FoldingAction::sendSight(SightFold& fold, double target) {
    if (fold.target == target) return;
    fold.target = target;
    host_.sound.play("gun_click2");
    host_.setGunStatus(fold.statusKey, target > 0.5);
}

std::optional<bool> FoldingAction::touchFrontSight(const engine::TouchEvent& e,
                                                   engine::DisplayObject* sight) {
    const PartRecord* rec = findRecord(sight);
    if (!rec) return std::nullopt;
    const FlipSight* flip = rec->as<FlipSight>();
    const bool slides = rec->type == "slide_up" && flip && flip->start_y && flip->end_y;
    if (!slides && rec->type != "rotation_left" && rec->type != "rotation_right" &&
        rec->type != "rotation_right180")
        return std::nullopt;
    if (e.phase != engine::TouchPhase::Began) return true;
    SightFold& f = sightFold(sight_, sight, *rec, slides ? "isFrontSightUp" : "isFrontSightFolded");
    // A tap while it moves turns it back from where it stands.
    sendSight(f, f.target < 0.5 ? 1 : 0);
    return true;
}

std::optional<bool> FoldingAction::touchRearSight(const engine::TouchEvent& e,
                                                  engine::DisplayObject* sight) {
    const PartRecord* rec = findRecord(sight);
    if (!rec || (rec->type != "rotation_left" && rec->type != "rotation_right"))
        return std::nullopt;
    SightFold& f = sightFold(rearSight_, sight, *rec, "isRearSightUp");
    if (e.phase == engine::TouchPhase::Began) {
        f.grabY = e.y;
        return true;
    }
    if (e.phase != engine::TouchPhase::Ended) return true;
    const double dy = e.y - f.grabY;
    if (std::abs(dy) < kSightDrag) {
        sendSight(f, f.target < 0.5 ? 1 : 0);
        return true;
    }
    // Up raises it, down lays it; the other way round for a sight reversed in y.
    const FlipSight* flip = rec->as<FlipSight>();
    const bool up = (dy < 0) != (flip && flip->is_reverse_y);
    sendSight(f, up ? 1 : 0);
    return true;
}

void FoldingAction::updateSight(std::optional<SightFold>& fold, const char* name, double dtMs) {
    if (!fold) return;
    engine::DisplayObject* sight = fold->sight.lock().get();
    if (!sight || sight != host_.parts.get(name)) {
        // Built anew, the sight stands at its start again.
        const std::string key = fold->statusKey;
        fold.reset();
        if (host_.gunStatus.get(key).isTrue()) host_.setGunStatus(key, false);
        return;
    }
    if (fold->at == fold->target) return;
    double step = dtMs / std::max(1.0, fold->ms);
    fold->at = fold->target > fold->at ? std::min(fold->target, fold->at + step)
                                       : std::max(fold->target, fold->at - step);
    showSight(*fold);
}

void FoldingAction::showSight(const SightFold& fold) {
    auto sight = fold.sight.lock();
    if (!sight) return;
    if (fold.fromY && fold.toY) {
        sight->y = lerp(*fold.fromY, *fold.toY, fold.at);
        return;
    }
    sight->rotation = fold.start + fold.sign * fold.span * fold.at;
    // Its frames follow the turn: the first up, the last folded.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(sight.get()); sprite && sprite->length() > 1) {
        int frame = 1 + int(std::lround(fold.at * (sprite->length() - 1)));
        if (sprite->isPlaying()) sprite->pause();
        if (sprite->frame() != frame) sprite->setFrame(frame);
    }
}

void FoldingAction::update(double dtMs) {
    updateSight(sight_, "frontsight", dtMs);
    updateSight(rearSight_, "rearsight", dtMs);
    for (auto& [id, p] : pieces_) {
        if (p.at == p.target || p.held) continue;
        double step = stepPer(id) * dtMs / kFoldFrameMs;
        p.at = p.target > p.at ? std::min(p.target, p.at + step) : std::max(p.target, p.at - step);
        apply(id, p.at);
        if (p.at == p.target) arrived(id, p.target > 0.5);
    }
}

void FoldingAction::arrived(const std::string& id, bool folded) {
    if (auto it = pieces_.find(id); it != pieces_.end() && !it->second.name.empty()) {
        host_.sound.play(folded ? "misc_touch" : "misc_open");
        return;
    }
    if (id == "fmg9_grip" && !folded) {
        host_.setGunStatus("isFolded", false);
        host_.sound.play("full_open");
    }
}

void FoldingAction::eachPose(const std::function<void()>& measure) {
    // Only the pieces that fold: a plain foregrip of another gun has no angles to turn between.
    std::vector<std::string> folding;
    for (const char* id : {"fmg9_grip", "fmg9_foregrip", "fmg9_stock", "fmg9_cheekpad"})
        if (anglesOf(driverOf(id))) folding.push_back(id);
    // A piece turned by a drag: known once it has been touched, else taken in as it stands.
    for (const auto& name : host_.parts.names()) {
        engine::DisplayObject* part = host_.parts.get(name);
        const PartRecord* rec = findRecord(part);
        if (!rec || !rec->id || !anglesOf(part) || driverOf(*rec->id) ||
            host_.actions.actionOf(part) != "grip")
            continue;
        Piece& p = pieces_[*rec->id];
        if (p.part.lock().get() != part) {
            p = Piece{};
            p.part = part->weak_from_this();
            p.name = name;
        }
        folding.push_back(*rec->id);
    }
    if (folding.empty()) return measure();
    for (double at : {0.0, 1.0}) {
        for (const auto& id : folding) apply(id, at);
        measure();
    }
    for (const auto& id : folding) {
        auto it = pieces_.find(id);
        apply(id, it == pieces_.end() ? 0 : it->second.at);
    }
}

void FoldingAction::apply(const std::string& id, double t) {
    Parts& parts = host_.parts;
    auto layers = [&](const std::string& name, const engine::DisplayObject& of, bool rotation) {
        for (auto* layer : parts.layersOf(name)) follow(layer, of, rotation);
    };
    if (auto it = pieces_.find(id); it != pieces_.end() && !it->second.name.empty()) {
        auto part = it->second.part.lock();
        if (!part) return;
        turn(part.get(), t);
        layers(it->second.name, *part, true);
        return;
    }
    if (id == "fmg9_grip") {
        engine::Group* group = host_.group("gripGroup");
        if (!group) return;
        turn(group, t);
        engine::DisplayObject* guard = parts.get("triggerguard");
        engine::DisplayObject* centre = parts.get("grip_center");
        if (!guard || !centre) return;
        engine::DisplayObject* sub = parts.get("triggerguard_sub");
        double subDx = sub ? sub->x - guard->x : 0, subDy = sub ? sub->y - guard->y : 0;
        engine::Point at = inGun(host_, *centre);
        guard->x = at.x;
        guard->y = at.y;
        turn(guard, t);
        layers("triggerguard", *guard, true);
        if (!sub) return;
        sub->x = guard->x + subDx;
        sub->y = guard->y + subDy;
        turn(sub, t);
        layers("triggerguard_sub", *sub, true);
        follow(parts.get("triggerguard_sub_shadow"), *sub, true);
    } else if (id == "fmg9_foregrip") {
        engine::DisplayObject* fore = parts.get("foregrip");
        if (!fore) return;
        turn(fore, t);
        layers("foregrip", *fore, true);
        turn(parts.get("foregrip_base"), t);
    } else if (id == "fmg9_stock") {
        engine::Group* hinge = host_.group("hingeGroup");
        engine::Group* stock = host_.group("tstockGroup");
        if (!hinge || !stock) return;
        turn(hinge, t);
        if (engine::DisplayObject* centre = parts.get("hinge_center")) {
            engine::Point at = inGun(host_, *centre);
            stock->x = at.x;
            stock->y = at.y;
        }
        turn(stock, t);
        if (auto* hl = parts.get("tstock_hl")) hl->alpha = 1 - t;
        if (auto* ds = parts.get("tstock_ds")) ds->alpha = t;
    } else if (id == "fmg9_cheekpad") {
        engine::Group* cheek = host_.group("cheekGroup");
        const FoldAngles* a = anglesOf(cheek);
        if (!cheek || !a) return;
        // It lifts off its seat first, then turns up.
        double ready = a->ready_degree.value_or(a->start_degree);
        cheek->rotation = t < kCheekLift
                              ? lerp(a->start_degree, ready, t / kCheekLift)
                              : lerp(ready, a->end_degree, (t - kCheekLift) / (1 - kCheekLift));
        if (auto* hl = parts.get("cheekpad_hl")) hl->alpha = 1 - t;
        if (auto* ds = parts.get("cheekpad_ds")) ds->alpha = t;
    }
}

}  // namespace host
