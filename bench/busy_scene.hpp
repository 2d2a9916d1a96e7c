// bench_engine's busy frame, shared with the benchmarks that draw it: 300 display objects (a
// gun-like tree of groups and images), 30 bodies in flight and 2,000 particles.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/shapes.hpp"
#include "engine/stage.hpp"

namespace bench {

// Builds a repeatable load with no random input of its own, then keeps it from running down. The
// constructor fills the stage, gives each shell a body and pre-runs the particles; only then does
// it hook a listener to the stage's clock. From there a caller just steps the stage: the listener
// advances physics, then particles, and relaunches resting shells through launch(). The caller
// reads the counts back to confirm the load held.
constexpr size_t kBodies = 30;
// Both the cap given to the particle system and the count the constructor waits for, so a measured
// frame starts with the system full.
constexpr size_t kParticles = 2000;

// Keep a scene where it was built: the clock's listener holds its address, and a copy or move
// would leave that listener working on the old object.
struct BusyScene {
    engine::Stage stage;
    engine::Physics physics;
    engine::ParticleSystem particles;
    engine::TexturePtr texture;
    std::vector<engine::Body*> shells;

    BusyScene() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 180, 170, 150, 255));
        texture = std::make_shared<engine::Texture>(s);

        // A gun-like tree: a whole-gun group, layers, part groups nested in them.
        auto gun = std::make_shared<engine::Group>();
        gun->x = 40;
        gun->rotation = 2;
        stage.root().insert(gun);
        std::vector<engine::GroupPtr> groups;
        for (int g = 0; g < 10; ++g) {
            auto group = std::make_shared<engine::Group>();
            // Alternate groups anchor their children, so a frame goes through both settings.
            group->anchorChildren = g % 2 == 0;
            group->x = 100 + g * 100;
            group->y = 300;
            group->rotation = g * 3;
            gun->insert(group);
            groups.push_back(group);
        }
        // Steps through sizes and places by remainders, 29 images to a group. Image 17 is 77 by 37
        // at x 629 % 600 - 300 = -271, y 901 % 300 - 150 = -149, in group 7.
        for (int i = 0; i < 290; ++i) {
            auto img = std::make_shared<engine::Image>(texture, 60 + i % 50, 20 + i % 30);
            img->x = (i * 37) % 600 - 300;
            img->y = (i * 53) % 300 - 150;
            img->rotation = i % 40;
            img->alpha = i % 7 == 0 ? 0.5 : 1;
            groups[size_t(i) % groups.size()]->insert(img);
        }

        physics.addFloor(2000, -5000, 5000, 2, 1);
        for (size_t i = 0; i < kBodies; ++i) {
            auto shell = std::make_shared<engine::Image>(texture, 30, 8);
            stage.root().insert(shell);
            engine::BodyParams p;
            p.density = 13;
            // Shells are category 1 and accept only category 2, so they pass through one another
            // and meet just the floor.
            p.categoryBits = 1;
            p.maskBits = 2;
            shells.push_back(physics.addBody(shell, p));
            // launch() looks the body up in shells, so it has to follow the push_back.
            launch(i);
        }

        engine::ParticleProperties smoke;
        smoke.lifeTime = 20000;
        smoke.velocityStart = 30;
        smoke.directionVariation = 180;
        smoke.imageWidth = smoke.imageHeight = 24;
        smoke.blendMode = engine::BlendMode::Add;
        particles.createParticleType("Smoke", smoke);
        for (int e = 0; e < 4; ++e) {
            std::string name = "Emitter" + std::to_string(e);
            particles.createEmitter(name, 300 + e * 200, 360, 270, false, false);
            particles.attachParticleType(name, "Smoke", 500, 0, 0);
            particles.startEmitter(name, true);
            stage.root().insert(particles.emitterPtr(name));
        }
        particles.setMaxParticles(kParticles);
        for (int e = 0; e < 4; ++e) particles.startEmitter("Emitter" + std::to_string(e));
        // Only the particles advance here; the shells wait at their launch points. The loop ends
        // only when the cap is reached, so emission must outrun expiry if these settings change.
        while (particles.liveParticles() < kParticles) {
            particles.update(1000.0 / 60);
        }
        stage.clock().addFrameListener([this](double dt) {
            physics.step(dt);
            particles.update(dt);
            // A shell come to rest on the floor is thrown again, so the bodies stay in flight
            // however many frames are measured.
            for (size_t i = 0; i < shells.size(); ++i)
                if (shells[i]->isAtRest()) launch(i);
        });
    }

    // Puts the display object back first and then syncs the body to it, so the throw starts from
    // the new place. Shell 29 starts at x 745 with sideways speed 490; the spread in both keeps
    // the shells from flying as one. Upward is negative y.
    void launch(size_t i) {
        auto shell = shells[i]->object();
        shell->x = 600 + double(i) * 5;
        shell->y = 200;
        shell->rotation = 0;
        shells[i]->syncFromObject();
        shells[i]->setLinearVelocity(200 + double(i) * 10, -400);
        shells[i]->setAngularVelocity(720);
    }

    size_t bodiesInFlight() const {
        size_t n = 0;
        for (const auto* b : shells) n += !b->isAtRest();
        return n;
    }
};

}  // namespace bench
