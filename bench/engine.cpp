// One busy frame of the engine: 300 display objects, 30 bodies in flight and 2,000 particles,
// updated, and drawn headless at 1280x720.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/renderer.hpp"
#include "engine/shapes.hpp"
#include "engine/stage.hpp"

namespace {

struct BusyScene {
    engine::Stage stage;
    engine::Physics physics;
    engine::ParticleSystem particles;
    engine::TexturePtr texture;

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
            group->anchorChildren = g % 2 == 0;
            group->x = 100 + g * 100;
            group->y = 300;
            group->rotation = g * 3;
            gun->insert(group);
            groups.push_back(group);
        }
        for (int i = 0; i < 290; ++i) {
            auto img = std::make_shared<engine::Image>(texture, 60 + i % 50, 20 + i % 30);
            img->x = (i * 37) % 600 - 300;
            img->y = (i * 53) % 300 - 150;
            img->rotation = i % 40;
            img->alpha = i % 7 == 0 ? 0.5 : 1;
            groups[size_t(i) % groups.size()]->insert(img);
        }

        physics.addFloor(2000, -5000, 5000, 2, 1);
        for (int i = 0; i < 30; ++i) {
            auto shell = std::make_shared<engine::Image>(texture, 30, 8);
            shell->x = 600 + i * 5;
            shell->y = 200;
            stage.root().insert(shell);
            engine::BodyParams p;
            p.density = 13;
            p.categoryBits = 1;
            p.maskBits = 2;
            auto* body = physics.addBody(shell, p);
            body->setLinearVelocity(200 + i * 10, -400);
            body->setAngularVelocity(720);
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
        particles.setMaxParticles(2000);
        for (int e = 0; e < 4; ++e) particles.startEmitter("Emitter" + std::to_string(e));
        while (particles.liveParticles() < 2000) {
            particles.update(1000.0 / 60);
        }
        stage.clock().addFrameListener([this](double dt) {
            physics.step(dt);
            particles.update(dt);
        });
    }
};

void BM_EngineUpdateFrame(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) scene.stage.step();
    state.counters["particles"] = double(scene.particles.liveParticles());
}
BENCHMARK(BM_EngineUpdateFrame)->Unit(benchmark::kMillisecond);

void BM_EngineRenderFrame(benchmark::State& state) {
    BusyScene scene;
    auto renderer = engine::Renderer::headless(1280, 720);
    for (auto _ : state) renderer->render(scene.stage.root());
    state.counters["quads"] = double(renderer->quadsDrawn());
}
BENCHMARK(BM_EngineRenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
