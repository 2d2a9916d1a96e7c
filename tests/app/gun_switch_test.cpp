// Switching guns a thousand times in one session leaks nothing: every registered gun is built in
// turn, its customisable parts are exchanged (every alternative on the first pass over the guns,
// one per category later), a few rounds are fired (cases still in flight at the switch), and once
// it is off the stage the engine holds as many display objects, physics bodies, emitters and
// textures (beyond the picture cache) as after the first switch, and the picture cache keeps to
// its budget of bytes. LeakSanitizer, in the sanitizer build, checks the rest at exit.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/display_object.hpp"
#include "engine/texture.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_ready.hpp"
#include "tests/own_assets.hpp"

namespace gun_switch_test {

namespace {

constexpr int kSwitches = 1000;
constexpr int kRoundsPerSwitch = 3;

// What the engine holds with no gun on the stage.
struct Census {
    long objects = 0;
    size_t bodies = 0, emitters = 0;
    long textures = 0;
    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.objects << " display objects, " << c.bodies << " bodies, " << c.emitters
               << " emitters, " << c.textures << " textures";
}

Census census(app::GunSession& s) {
    // The picture cache keeps one texture per picture for the next build, by design; what is
    // counted is every texture something else still holds.
    return {engine::DisplayObject::liveCount(), s.physics().bodyCount(),
            s.particles().emitterCount(),
            engine::Texture::liveCount() - long(s.assets().cachedCount())};
}

engine::Point centreOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The categories the user may change on this gun, as the customisation screen lists them.
std::vector<std::string> customCategories(host::Host& h) {
    std::vector<std::string> out;
    for (const auto& [name, info] : h.partsInfo)
        if (info.is_custom && name == info.category) out.push_back(name);
    return out;
}

// Fits the parts of every customisable category: all alternatives (and a colour pattern where
// the part has them) when `everyPart`, else the one `pass` points at. Returns the count.
int exchangeParts(app::GunSession& s, int pass, bool everyPart) {
    host::Host& h = *s.host();
    int exchanges = 0;
    for (const auto& category : customCategories(h)) {
        auto alternatives = s.catalogue().alternatives(s.gunId(), category);
        if (alternatives.empty()) continue;
        if (!everyPart) {
            h.custom.fit(category, alternatives[size_t(pass) % alternatives.size()]->parts_id);
            ++exchanges;
            continue;
        }
        for (const auto* alt : alternatives) {
            h.custom.fit(category, alt->parts_id);
            ++exchanges;
            if (!alt->patterns.empty()) h.custom.choosePattern(category, alt->patterns.front());
        }
    }
    auto accessories = s.catalogue().alternatives(s.gunId(), "accessory");
    const int slots = h.init.enableAccessoryNum;
    for (size_t k = 0; k < accessories.size() && slots > 0; ++k) {
        if (!everyPart && k != size_t(pass) % accessories.size()) continue;
        h.custom.fitAccessory(1 + int(k) % slots, accessories[k]->parts_id);
        ++exchanges;
    }
    return exchanges;
}

// Readies the gun and taps the trigger for each round; returns the rounds fired.
long fireRounds(app::GunSession& s, int rounds) {
    host::Host& h = *s.host();
    const long before = h.gunStatus.get("firedRounds").integer();
    auto& touches = s.stage().touches();
    for (int i = 0; i < rounds; ++i) {
        h.setGunStatus("chamber", "round");
        h.setGunStatus("hammer", "cocked");
        gun_test::latchGripSafety(h);
        auto* trigger = h.parts.get("trigger");
        if (!trigger) break;
        // The finger presses the trigger's safety blade where the trigger has one.
        auto* blade = h.parts.get("triggersafety");
        engine::Point p = centreOf(blade ? *blade : *trigger);
        touches.dispatch(engine::TouchPhase::Began, 1, p.x, p.y);
        touches.dispatch(engine::TouchPhase::Ended, 1, p.x, p.y);
        s.advance(150);
    }
    return h.gunStatus.get("firedRounds").integer() - before;
}

}  // namespace

TEST(GunSwitch, AThousandSwitchesLeaveTheEngineAsTheyFoundIt) {
    std::vector<std::string> guns;
    for (const auto* g : layouts::registeredGuns()) guns.push_back(g->id);
    ASSERT_FALSE(guns.empty());
    app::GunSession s(gun_test::ownAssets());
    const Census empty = census(s);
    std::optional<Census> settled;
    long exchanges = 0, fired = 0;
    for (int i = 0; i < kSwitches; ++i) {
        const std::string& gun = guns[size_t(i) % guns.size()];
        const int pass = i / int(guns.size());
        SCOPED_TRACE("switch " + std::to_string(i + 1) + " to " + gun);
        // Each gun comes back as it was left; its slide is let go, so the trigger fires again.
        ASSERT_TRUE(s.load(gun, {{"isBoltstopEnabled", host::Value(false)}}));
        // A few magazines to fire from, as the user keeps them.
        if (pass == 0) s.store().addMagazine(gun, std::nullopt, 30);
        const int n = exchangeParts(s, pass, pass == 0);
        ASSERT_GT(n, 0);
        exchanges += n;
        const long shots = fireRounds(s, kRoundsPerSwitch);
        ASSERT_GT(shots, 0) << "the gun did not fire";
        fired += shots;
        s.unload();
        const Census now = census(s);
        // A lazily made resource (the particle dot) may appear once; nothing else may stay.
        if (!settled) {
            settled = now;
            EXPECT_EQ(now.objects, empty.objects);
            EXPECT_EQ(now.bodies, empty.bodies);
            EXPECT_EQ(now.emitters, empty.emitters);
            EXPECT_LE(now.textures, empty.textures + 1);
        }
        ASSERT_EQ(now, *settled) << "before the first gun: " << empty;
        ASSERT_LE(s.assets().cachedBytes(), s.assets().cacheBudget());
    }
    std::cout << "[ gun switch ] " << kSwitches << " switches over " << guns.size() << " guns, "
              << exchanges << " part exchanges, " << fired
              << " rounds fired; after every switch: " << *settled << " (and "
              << s.assets().cachedCount() << " cached pictures, "
              << (s.assets().cachedBytes() >> 20) << " MB of a budget of "
              << (s.assets().cacheBudget() >> 20) << " MB)\n";
}

}  // namespace gun_switch_test
