#include "host/actions/bm4/bm4_mechanism.hpp"

#include "host/actions/drag_lengths.hpp"
#include "host/actions/loose_rounds.hpp"
#include "host/host.hpp"

namespace host {

namespace {

class Bm4Mechanism : public FamilyMechanism {
  public:
    explicit Bm4Mechanism(Host& host) : host_(host), loose_(host) {}

    void start() override {
        // A tube never loaded before has a tube's worth of shells on hand.
        loose_.start(host_.gunStatus.get("maxMagazineNum").integer());
        latched_ = host_.gunStatus.get("bolt").text() == "held";
        host_.setGunStatus("isShellLatched", latched_);
        releaseMs_ = -1;
        // The latch catches the tube's shells as the bolt is held open, and lets them go
        // once it has closed.
        host_.gunStatus.subscribe("bm4.latch", [this](const std::string& key, const Value& v) {
            if (key != "bolt") return;
            if (v.text() == "held") setLatched(true);
            if (v.text() == "closed") setLatched(false);
        });
    }

    void update(double dtMs) override {
        if (releaseMs_ < 0) return;
        releaseMs_ += dtMs;
        std::optional<double> k = dipShare(releaseMs_);
        if (!k) releaseMs_ = -1;
        engine::DisplayObject* lever = host_.parts.get("ramprelease");
        if (const SwitchTravel* t = recordOf<SwitchTravel>(lever))
            lever->rotation = t->start_degree + (t->end_degree - t->start_degree) * k.value_or(0);
    }

    void saveState() override {
        host_.gunStatus.unsubscribe("bm4.latch");
        loose_.save();
    }

    std::optional<bool> touch(const std::string& action, const engine::TouchEvent& e,
                              engine::DisplayObject*) override {
        // The loading port takes every touch of the catch: the tube never leaves the gun. A
        // thumb drawn down out of the port (the way a magazine is drawn out) presses the shell
        // stop and lets the tube's front shell out into the hand; any other touch, let go, pushes
        // a shell in.
        if (action == "magazinecatch") {
            if (e.phase == engine::TouchPhase::Began) drawnOut_ = false;
            if (e.phase == engine::TouchPhase::Moved && !drawnOut_ &&
                e.y - e.yStart >= kCatchDrag) {
                drawnOut_ = true;
                letShellOut();
            }
            if (e.phase == engine::TouchPhase::Ended && !drawnOut_) pushShell();
            return true;
        }
        if (action == "ramprelease") {
            if (e.phase == engine::TouchPhase::Began) pressRelease();
            return true;
        }
        return std::nullopt;
    }

    int roundsHeld() const override { return loose_.count(); }
    bool holdsFeed() const override { return latched_; }

  private:
    GunMechanism& mech() { return host_.actions.mechanism; }

    void setLatched(bool latched) {
        latched_ = latched;
        if (host_.gunStatus.get("isShellLatched").isTrue() != latched)
            host_.setGunStatus("isShellLatched", latched);
    }

    // One shell from the hand into the tube, past the elevator, which dips to let it by.
    void pushShell() {
        const int n = mech().magazineRounds();
        const int capacity = host_.gunStatus.get("maxMagazineNum").integer();
        // A tube whose stored magazine holds no shells (it names no part) takes none either.
        if (!host_.gunStatus.get("isMagazineInserted").isTrue() || capacity <= 0)
            host_.notice(Notice::NoMagazine);
        else if (n >= capacity)
            host_.notice(Notice::MagazineFull);
        else if (!loose_.takeOne())
            host_.notice(Notice::NoLooseRounds);
        else {
            mech().setMagazineRounds(n + 1);
            host_.actions.switches.dip();
            mech().play("magazine_insert");
        }
    }

    // The shell stop pressed in at the port: the tube's front shell slides out past the
    // elevator, which dips to let it by, back into the hand, as a tube is emptied without
    // working the action. A tube with none in says so at once.
    void letShellOut() {
        const int n = mech().magazineRounds();
        if (!host_.gunStatus.get("isMagazineInserted").isTrue() ||
            host_.gunStatus.get("maxMagazineNum").integer() <= 0)
            host_.notice(Notice::NoMagazine);
        else if (n <= 0)
            host_.notice(Notice::TubeEmpty);
        else {
            mech().setMagazineRounds(n - 1);
            loose_.putBackOne();
            host_.actions.switches.dip();
            mech().play("magazine_release");
        }
    }

    // The lever turns under the thumb and back; with the bolt held open it lets the tube's next
    // shell onto the elevator, to be chambered when the bolt closes.
    void pressRelease() {
        if (releaseMs_ < 0) releaseMs_ = 0;
        mech().play("gun_click2");
        if (host_.gunStatus.get("bolt").text() != "held")
            host_.notice(Notice::ReleaseBoltClosed);
        else if (mech().roundsInFlight() > 0)
            host_.notice(Notice::ElevatorLoaded);
        else if (mech().magazineRounds() <= 0)
            host_.notice(Notice::TubeEmpty);
        else
            mech().feedRound();
    }

    Host& host_;
    LooseRounds loose_;
    bool latched_ = false;
    // Whether the touch on the port now has drawn a shell out.
    bool drawnOut_ = false;
    // Time into the release lever's turn; -1: at rest.
    double releaseMs_ = -1;
};

}  // namespace

std::unique_ptr<FamilyMechanism> makeBm4Mechanism(Host& host) {
    return std::make_unique<Bm4Mechanism>(host);
}

}  // namespace host
