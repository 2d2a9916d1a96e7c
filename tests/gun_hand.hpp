// A gun on its own stage worked by the hand: touches at the middle of a part, moved in the
// gun's own units (the gun may be drawn scaled), several fingers at once, and what the gun
// said and played meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/audio.hpp"
#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"

namespace gun_test {

class GunInHand {
  public:
    explicit GunInHand(const std::string& gun) {
        loaded_ = s_.load(gun);
        if (!loaded_) return;
        h().engine.audio.clearPlayed();
        h().gunStatus.subscribe("test.said", [this](const std::string& key, const host::Value& v) {
            if (key == "notice" || key == "hint") said_.push_back(key + " " + v.text());
        });
    }
    bool loaded() const { return loaded_; }
    host::Host& h() { return *s_.host(); }
    app::GunSession& session() { return s_; }
    engine::DisplayObject* part(const std::string& name) { return h().parts.get(name); }
    const host::Value& status(const std::string& key) { return h().gunStatus.get(key); }
    int frame(const std::string& name) {
        auto* s = dynamic_cast<engine::Sprite*>(part(name));
        return s ? s->sheetFrame() : 0;
    }

    // A finger put down on the middle of the part, moved by (dx, dy) of the gun's units over
    // `frames` frames, and lifted.
    void down(int id, const std::string& name) {
        engine::Bounds b = part(name)->contentBounds();
        at_[id] = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        s_.stage().touches().dispatch(engine::TouchPhase::Began, id, at_[id].x, at_[id].y);
    }
    void move(int id, double dx, double dy, int frames = 10) {
        const double k = scale();
        engine::Point from = at_[id];
        for (int i = 1; i <= frames; ++i) {
            s_.advance(1000.0 / 60);
            at_[id] = {from.x + dx * k * i / frames, from.y + dy * k * i / frames};
            s_.stage().touches().dispatch(engine::TouchPhase::Moved, id, at_[id].x, at_[id].y);
        }
    }
    void up(int id) {
        s_.stage().touches().dispatch(engine::TouchPhase::Ended, id, at_[id].x, at_[id].y);
        s_.advance(1000.0 / 60);
    }
    void drag(const std::string& name, double dx, double dy = 0) {
        down(0, name);
        move(0, dx, dy);
        up(0);
    }
    void tap(const std::string& name) {
        down(0, name);
        up(0);
    }
    void wait(double ms) { s_.advance(ms); }
    // Builds the gun anew from its store, in the pose the store kept (as the app opened again
    // does); the parts are new objects.
    bool rebuild() {
        const std::string gun = s_.gunId();  // taken down with the gun
        loaded_ = s_.load(gun);
        return loaded_;
    }

    // What the gun said ("notice stock_lever", "hint extention") and played since the last ask.
    std::vector<std::string> said() { return std::exchange(said_, {}); }
    std::vector<std::string> played() {
        auto since = h().engine.audio.played();
        h().engine.audio.clearPlayed();
        return since;
    }

  private:
    double scale() {
        engine::Transform t = h().gunGlobal->contentTransform();
        return std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    }
    app::GunSession s_;
    bool loaded_ = false;
    std::map<int, engine::Point> at_;
    std::vector<std::string> said_;
};

// Fires the gun's last round: one round in the magazine, racked into the chamber by a pull of
// `pull` on the handle, fired.
inline void fireTheLastRound(GunInHand& g, double pull = 140) {
    g.h().actions.mechanism.setMagazineRounds(1);
    g.drag("cockhandle", pull);
    g.wait(300);
    ASSERT_EQ(g.status("chamber").text(), "round");
    ASSERT_EQ(g.status("nowMagazineInsertNum").integer(), 0);
    g.tap("trigger");
    g.wait(400);
    ASSERT_EQ(g.status("firedRounds").integer(), 1);
}

// The slide drawn through its whole stroke by its touch zone and let go: it runs home, feeding
// a round when the magazine holds one.
inline void rackSlide(GunInHand& g) {
    const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
    ASSERT_TRUE(t) << "the gun has no slide travel";
    g.drag("cockhandle", t->end_x - t->start_x + 40);
    g.wait(500);
}

// Racked over a loaded magazine: a round chambered.
inline void rackRound(GunInHand& g) {
    ASSERT_NO_FATAL_FAILURE(rackSlide(g));
    ASSERT_EQ(g.status("chamber").text(), "round");
}

// A share of the bolt's stroke the held handle is drawn to, and the frame it shows there.
struct StrokeStep {
    double share;
    int frame;
};

// Draws the handle finger 0 holds to each share of `stroke` in turn, checking the frame it shows
// there; `atEach` checks more at each step.
inline void drawThroughStroke(GunInHand& g, const engine::Sprite& handle, double stroke,
                              const std::vector<StrokeStep>& steps,
                              const std::function<void(const StrokeStep&)>& atEach = {}) {
    double at = 0;
    for (const StrokeStep& s : steps) {
        g.move(0, (s.share - at) * stroke, 0, 4);
        at = s.share;
        EXPECT_EQ(handle.frame(), s.frame) << "at " << s.share << " of the stroke";
        if (atEach) atEach(s);
    }
}

}  // namespace gun_test
