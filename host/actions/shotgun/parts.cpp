#include "host/actions/shotgun/parts.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

namespace {

// A sliding part's whole travel takes this long; a turning one takes this long each way.
constexpr double kSlideMs = 50;
constexpr double kDipLegMs = 100;
// A swing handle let go steps back a frame this often.
constexpr double kSwingBackFrameMs = 20;
// The store's option that keeps a sliding part open between sessions.
constexpr const char* kSwitchOpenOption = "switch_open";

// The part the mechanism moves: the shotguns' "switch", or a dust cover that slides open on
// the bolt (ar7090's) where the gun has no switch.
engine::DisplayObject* switchPart(Host& host, SwitchTravel*& travel) {
    for (const char* name : {"switch", "dustcover"}) {
        engine::DisplayObject* part = host.parts.get(name);
        if ((travel = recordOf<SwitchTravel>(part))) return part;
    }
    return nullptr;
}

bool slides(const SwitchTravel& t) {
    return t.mode == std::optional<std::string>("slide");
}

}  // namespace

// ---- the separate safety ----

namespace {

// Moves shorter than this on the lever are a tap.
constexpr double kLeverTap = 4;

bool isLever(const engine::DisplayObject* part) {
    const PartRecord* rec = findRecord(part);
    return rec && rec->type == std::optional<std::string>("rotate");
}

}  // namespace

int SafetyAction::position() const {
    const PushSafety* s = recordOf<PushSafety>(host_.parts.get("safety"));
    if (!s || s->positions.empty()) return 0;
    int no = host_.gunStatus.get("safetyNo").integer(1);
    return no >= 1 && no <= int(s->positions.size()) ? no : 1;
}

bool SafetyAction::engaged() const {
    int no = position();
    if (no == 0) return false;
    return recordOf<PushSafety>(host_.parts.get("safety"))->positions[size_t(no - 1)].is_safety;
}

void SafetyAction::set_status() {
    int no = position();
    if (no == 0) return;
    engine::DisplayObject* part = host_.parts.get("safety");
    const PushSafety& s = *recordOf<PushSafety>(part);
    if (isLever(part)) {
        // The lever is where it is drawn: a rebuild handed a rotation turns it onto that
        // position, and the status follows it rather than the other way round; halfway, it
        // stays where the status says.
        const int current = no;
        double bestGap = 1e9;
        for (size_t i = 0; i < s.positions.size(); ++i) {
            if (!s.positions[i].degree) continue;
            double gap = std::abs(*s.positions[i].degree - part->rotation);
            if (gap < bestGap - 1e-9 || (std::abs(gap - bestGap) < 1e-9 && int(i + 1) == current)) {
                bestGap = gap;
                no = int(i + 1);
            }
        }
    }
    const SafetyPosition& p = s.positions[size_t(no - 1)];
    if (auto* button = dynamic_cast<engine::Sprite*>(part)) {
        // A button of two frames: the first off safe, the second on safe.
        int frame = std::clamp(p.is_safety ? 2 : 1, 1, button->length());
        if (button->isPlaying()) button->pause();
        if (button->frame() != frame) button->setFrame(frame);
    } else if (!isLever(part)) {
        part->xScale = p.xScale;
        part->yScale = p.yScale;
    }
    if (host_.gunStatus.get("safetyNo").integer(0) != no) host_.setGunStatus("safetyNo", no);
    // Safe while either the selector or the separate safety says so.
    host_.setGunStatus("isSafety", p.is_safety || host_.actions.selector.onSafe());
}

std::optional<bool> SafetyAction::press(const engine::TouchEvent& e) {
    int no = position();
    if (no == 0) return std::nullopt;
    if (isLever(host_.parts.get("safety"))) return turn(e);
    // Each press takes the knob to the next position as the finger lands.
    if (e.phase != engine::TouchPhase::Began) return true;
    const PushSafety* s = recordOf<PushSafety>(host_.parts.get("safety"));
    moveTo(s->positions[size_t(no - 1)].next_no);
    return true;
}

bool SafetyAction::turn(const engine::TouchEvent& e) {
    engine::DisplayObject* lever = host_.parts.get("safety");
    const PushSafety& s = *recordOf<PushSafety>(lever);
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        grabX_ = e.x;
        grabY_ = e.y;
        grabDegree_ = lever->rotation;
        grabNo_ = position();
        return true;
    }
    if (grabNo_ < 1 || grabNo_ > int(s.positions.size())) return true;
    const double dy = e.y - grabY_;
    if (e.phase == P::Moved) {
        // Never turned past the angles of its end positions.
        double lo = grabDegree_, hi = grabDegree_;
        for (const SafetyPosition& p : s.positions)
            if (p.degree) {
                lo = std::min(lo, *p.degree);
                hi = std::max(hi, *p.degree);
            }
        const double sign = s.isDegreeReverse.value_or(false) ? -1 : 1;
        lever->rotation = std::clamp(grabDegree_ + sign * dy * s.move_speed.value_or(1), lo, hi);
        return true;
    }
    const int from = grabNo_;
    grabNo_ = 0;
    const bool tap = std::abs(dy) < kLeverTap && std::abs(e.x - grabX_) < kLeverTap;
    int next = tap ? s.positions[size_t(from - 1)].next_no : restingPosition(from);
    if (next < 1 || next > int(s.positions.size())) next = from;
    const SafetyPosition& to = s.positions[size_t(next - 1)];
    if (to.is_safety && !s.positions[size_t(from - 1)].is_safety)
        if (auto why = host_.actions.mechanism.safeRefusal(s.denyCockedFull.value_or(false),
                                                           s.denyCockedHalf.value_or(false),
                                                           s.denyBoltReady.value_or(false))) {
            host_.notice(*why);
            next = from;
        }
    moveTo(next);
    return true;
}

int SafetyAction::restingPosition(int from) const {
    engine::DisplayObject* lever = host_.parts.get("safety");
    const PushSafety& s = *recordOf<PushSafety>(lever);
    const SafetyPosition& left = s.positions[size_t(from - 1)];
    if (!left.degree) return from;
    // The position the lever was turned towards: the other one nearest its drawn angle.
    int toward = from;
    double bestGap = 1e9;
    for (size_t i = 0; i < s.positions.size(); ++i) {
        const SafetyPosition& p = s.positions[i];
        if (int(i + 1) == from || !p.degree) continue;
        double gap = std::abs(*p.degree - lever->rotation);
        if (gap < bestGap) {
            bestGap = gap;
            toward = int(i + 1);
        }
    }
    if (toward == from) return from;
    const double span = std::abs(*s.positions[size_t(toward - 1)].degree - *left.degree);
    const double turned = std::abs(lever->rotation - *left.degree);
    // The detent holds it until it has been turned its lock angle; short of that it springs
    // back.
    return turned + 1e-9 >= s.lock_degree.value_or(span / 2) ? toward : from;
}

void SafetyAction::standAt(int no) {
    engine::DisplayObject* part = host_.parts.get("safety");
    const PushSafety* s = recordOf<PushSafety>(part);
    if (!s || no < 1 || no > int(s->positions.size())) return;
    const SafetyPosition& p = s->positions[size_t(no - 1)];
    if (isLever(part) && p.degree) part->rotation = *p.degree;
    host_.setGunStatus("safetyNo", no);
    set_status();
}

void SafetyAction::moveTo(int no) {
    engine::DisplayObject* part = host_.parts.get("safety");
    const PushSafety& s = *recordOf<PushSafety>(part);
    const SafetyPosition& p = s.positions[size_t(no - 1)];
    if (isLever(part) && p.degree) part->rotation = *p.degree;
    const bool moved = host_.gunStatus.get("safetyNo").integer(0) != no;
    if (moved) host_.setGunStatus("safetyNo", no);
    set_status();
    if (moved) host_.actions.mechanism.play("gun_click2");
}

// ---- parts the mechanism moves ----

void SwitchAction::start() {
    dipMs_ = -1;
    SwitchTravel* t = nullptr;
    engine::DisplayObject* part = switchPart(host_, t);
    if (!part || !slides(*t)) return;
    // Once opened it stays open, also when the gun is taken up again.
    if (!host_.gunStatus.has("isSwitchOpen")) {
        auto kept = host_.activeGunID.empty()
                        ? std::nullopt
                        : host_.db.getMygunOption(host_.activeGunID, kSwitchOpenOption);
        host_.setGunStatus("isSwitchOpen", kept && kept->num >= 1);
    }
    drawn_.reset();
    update(0);
}

void SwitchAction::boltMoved(double travel) {
    SwitchTravel* t = nullptr;
    if (!switchPart(host_, t) || !slides(*t) || travel <= 0) return;
    if (host_.gunStatus.get("isSwitchOpen").isTrue()) return;
    host_.setGunStatus("isSwitchOpen", true);
    if (!host_.activeGunID.empty())
        host_.db.setMygunOption(host_.activeGunID, kSwitchOpenOption, 1);
}

void SwitchAction::dip() {
    SwitchTravel* t = nullptr;
    if (!switchPart(host_, t) || slides(*t)) return;
    // Coming back up, it turns down again from the angle it has reached.
    if (dipMs_ > kDipLegMs)
        dipMs_ = 2 * kDipLegMs - dipMs_;
    else if (dipMs_ < 0)
        dipMs_ = 0;
}

void SwitchAction::update(double dtMs) {
    SwitchTravel* t = nullptr;
    engine::DisplayObject* part = switchPart(host_, t);
    if (!part) return;
    if (slides(*t)) {
        double target = host_.gunStatus.get("isSwitchOpen").isTrue() ? t->end_x : t->start_x;
        if (drawn_.lock().get() != part) {
            drawn_ = part->weak_from_this();
            part->x = target;
            return;
        }
        double step = std::abs(t->end_x - t->start_x) * dtMs / kSlideMs;
        part->x =
            part->x < target ? std::min(target, part->x + step) : std::max(target, part->x - step);
        return;
    }
    if (dipMs_ < 0) return;
    dipMs_ += dtMs;
    std::optional<double> k = dipShare(dipMs_);
    if (!k) dipMs_ = -1;
    part->rotation = t->start_degree + (t->end_degree - t->start_degree) * k.value_or(0);
}

std::optional<double> dipShare(double ms) {
    if (ms >= 2 * kDipLegMs) return std::nullopt;
    double k = ms <= kDipLegMs ? ms / kDipLegMs : 2 - ms / kDipLegMs;
    return std::clamp(k, 0.0, 1.0);
}

// ---- the swing handle ----

namespace {

struct Swing {
    engine::Sprite* sprite = nullptr;
    int rest = 1, out = 1;
    bool returns = true;  // let go, it swings back to its rest frame by itself
    // Locking up (cock_up): the frame it shows locked, the one it drops to slapped out.
    std::optional<int> lockedUp{}, dropped{};
    // A handle drawn by two runs of frames: pushed home it plays its second run instead of
    // the first backwards.
    std::optional<int> homeFrom{}, homeTo{};
};

std::optional<Swing> swingOf(Host& host) {
    engine::DisplayObject* handle = host.parts.get("cockhandle");
    const PartRecord* rec = findRecord(handle);
    auto* sprite = dynamic_cast<engine::Sprite*>(handle);
    if (!sprite || !rec || rec->type != std::optional<std::string>("swing")) return std::nullopt;
    const ChargingHandle* h = rec->as<ChargingHandle>();
    Swing s;
    s.sprite = sprite;
    s.out = sprite->length();
    if (h && h->sprite_no) s.rest = *h->sprite_no;
    if (h && h->sprite1_end) s.out = *h->sprite1_end;
    if (h && h->swing_sprite_no) s.out = *h->swing_sprite_no;
    if (h && h->sprite2_start && h->sprite2_end) {
        s.homeFrom = std::clamp(*h->sprite2_start, 1, sprite->length());
        s.homeTo = std::clamp(*h->sprite2_end, 1, sprite->length());
    }
    if (h && h->is_handlereturn) s.returns = *h->is_handlereturn;
    s.rest = std::clamp(s.rest, 1, sprite->length());
    s.out = std::clamp(s.out, 1, sprite->length());
    if (h && h->cockup_max_sprite_no)
        s.lockedUp = std::clamp(*h->cockup_max_sprite_no, 1, sprite->length());
    if (h && h->cockup_return_max_sprite_no)
        s.dropped = std::clamp(*h->cockup_return_max_sprite_no, 1, sprite->length());
    if (sprite->isPlaying()) sprite->pause();
    return s;
}

}  // namespace

void HandleSwing::pull(double share) {
    auto s = swingOf(host_);
    if (!s) return;
    share = std::clamp(share, 0.0, 1.0);
    // Pushed forward again, a handle with a second run plays it towards home; drawn back, the
    // first run out.
    if (held_ && share < share_) pushing_ = true;
    if (!held_ || share > share_ || share <= 0) pushing_ = false;
    held_ = true;
    homing_ = false;
    share_ = share;
    int frame = s->rest + int(std::lround((s->out - s->rest) * share));
    if (pushing_ && s->homeFrom)
        frame = *s->homeFrom + int(std::lround((*s->homeTo - *s->homeFrom) * (1 - share)));
    if (s->sprite->frame() != frame) s->sprite->setFrame(frame);
}

bool HandleSwing::lift(double share) {
    auto s = swingOf(host_);
    if (!s || !s->lockedUp) return false;
    int frame = s->out + int(std::lround((*s->lockedUp - s->out) * std::clamp(share, 0.0, 1.0)));
    if (s->sprite->frame() != frame) s->sprite->setFrame(frame);
    return true;
}

void HandleSwing::dropFromNotch() {
    held_ = false;
    homing_ = true;
    backMs_ = 0;
    auto s = swingOf(host_);
    if (!s) return;
    const int frame = s->dropped.value_or(s->out);
    if (s->sprite->frame() != frame) s->sprite->setFrame(frame);
}

void HandleSwing::update(double dtMs) {
    swingBack(dtMs);
    // The frame it shows, for whoever watches the gun's status.
    auto s = swingOf(host_);
    if (s && host_.gunStatus.get("cockhandleFrame").integer() != s->sprite->frame())
        host_.setGunStatus("cockhandleFrame", s->sprite->frame());
}

void HandleSwing::standAt(int frame) {
    auto s = swingOf(host_);
    if (!s) return;
    held_ = pushing_ = homing_ = false;
    s->sprite->setFrame(std::clamp(frame, 1, s->sprite->length()));
    update(0);
}

void HandleSwing::swingBack(double dtMs) {
    if (held_) return;
    // Locked up in its notch, the handle stays lifted.
    if (host_.gunStatus.get("isHandleLocked").isTrue()) return;
    auto s = swingOf(host_);
    if (!s || (!s->returns && !homing_) || s->sprite->frame() == s->rest) {
        if (s && s->sprite->frame() == s->rest) homing_ = false;
        backMs_ = 0;
        return;
    }
    backMs_ += dtMs;
    while (backMs_ >= kSwingBackFrameMs && s->sprite->frame() != s->rest) {
        backMs_ -= kSwingBackFrameMs;
        int now = s->sprite->frame();
        s->sprite->setFrame(now + (s->rest > now ? 1 : -1));
    }
}

}  // namespace host
