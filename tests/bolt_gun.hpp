// A bolt-action rifle on its own stage, worked by touches on its parts' middles, for the tests
// of the bolt actions' mechanism.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/sprite.hpp"
#include "host/actions/bolt_action/family.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"

namespace bolt_test {

using engine::TouchPhase;

// A bolt-action gun on its own stage, worked by touches on its parts' middles.
class BoltGun {
  public:
    explicit BoltGun(const std::string& gun) { loaded_ = s_.load(gun); }
    bool loaded() const { return loaded_; }
    host::Host& h() { return *s_.host(); }
    app::GunSession& session() { return s_; }
    host::BoltActionMechanism& family() {
        return dynamic_cast<host::BoltActionMechanism&>(*h().actions.family);
    }
    engine::DisplayObject* part(const std::string& name) { return h().parts.get(name); }
    template <class T>
    const T* mech(const std::string& name) {
        return host::recordOf<T>(part(name));
    }
    const host::Value& status(const std::string& key) { return h().gunStatus.get(key); }

    engine::Point centre(const std::string& name) {
        engine::Bounds b = part(name)->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void drag(const std::string& name, double dx, double dy = 0) {
        engine::Point p = centre(name);
        auto& t = s_.stage().touches();
        t.dispatch(TouchPhase::Began, 0, p.x, p.y);
        for (int i = 1; i <= 12; ++i) {
            s_.advance(1000.0 / 60);
            t.dispatch(TouchPhase::Moved, 0, p.x + dx * i / 12, p.y + dy * i / 12);
        }
        t.dispatch(TouchPhase::Ended, 0, p.x + dx, p.y + dy);
        s_.advance(1000.0 / 60);
    }
    void tap(const std::string& name) { drag(name, 0, 0); }
    void wait(double ms) { s_.advance(ms); }
    // Draws the bolt right back, then pushes it home and turns the handle down.
    void cycleBolt() {
        drag("cocker", 400);
        drag("cocker", -400);
    }
    void pullTrigger() {
        tap("trigger");
        wait(300);
    }
    // Steps the safety until it stands on (or off) safe.
    void setSafe(bool safe) {
        for (int i = 0; i < 4 && status("isSafety").isTrue() != safe; ++i) tap("selector");
        ASSERT_EQ(status("isSafety").isTrue(), safe);
    }
    int rounds() {
        int n = 0;
        for (const auto& m : s_.store().magazines(s_.gunId())) n += m.num;
        if (status("chamber").text() == "round") ++n;
        n += h().actions.mechanism.roundsInFlight() + family().roundsHeld();
        return n + status("ejectedRounds").integer() + status("firedRounds").integer();
    }

  private:
    app::GunSession s_;
    bool loaded_ = false;
};

inline std::vector<std::string> boltActionGuns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == "bolt_action") ids.push_back(g->id);
    return ids;
}

inline int spriteFrame(engine::DisplayObject* o) {
    auto* s = dynamic_cast<engine::Sprite*>(o);
    return s ? s->frame() : 0;
}

}  // namespace bolt_test
