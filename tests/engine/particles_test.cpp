// Particle emission over time, lifetimes, the emitter's frame and how particles are drawn.
#include "engine/particles.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"

using namespace engine;

namespace particles_test {

// Keeps the quads in the order they are drawn instead of drawing them, so a test can read their
// corners, colour and blend.
struct RecordingCanvas : Canvas {
    std::vector<Quad> quads;
    void drawQuad(const Quad& q) override { quads.push_back(q); }
};

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre even when the quad is
// turned.
Point centre(const Quad& q) {
    return {(q.corners[0].x + q.corners[2].x) / 2, (q.corners[0].y + q.corners[2].y) / 2};
}

// Long-lived, unchanging particles that fly straight, so counts and positions show only
// what emission did.
ParticleProperties steady() {
    ParticleProperties p;
    // Speed is in units a second while times are in milliseconds: after 500 ms such a particle has
    // flown 50 units.
    p.velocityStart = 100;
    p.lifeTime = 10000;
    return p;
}

// Steps by whole frames, so a time that is no multiple of the frame is rounded up: 95 ms at 10
// makes ten updates. The small slack keeps a sum of fractional frames that ends just short of ms
// from adding another.
void run(ParticleSystem& s, double ms, double frame = 10) {
    for (double t = 0; t < ms - 1e-9; t += frame) s.update(frame);
}

struct ParticleSystemTest : ::testing::Test {
    ParticleSystem sys;
    // An emitter "e" with the type "t" attached.
    Emitter& make(const ParticleProperties& props, double rate, double duration, double delay = 0,
                  bool loop = false) {
        // The type and the emitter have to exist before they are attached, since attaching an
        // unknown name does nothing.
        sys.createParticleType("t", props);
        Emitter& e = sys.createEmitter("e", 0, 0, 0, false, loop);
        sys.attachParticleType("e", "t", rate, duration, delay);
        return e;
    }
};

TEST_F(ParticleSystemTest, EmissionFollowsRateForDurationThenStops) {
    // At 100 a second one particle is due each 10 ms, so 100 ms gives about 10 and the full 200 ms
    // about 20. The margin of 1 leaves open whether one due right at the edge is counted.
    make(steady(), 100, 200);
    sys.startEmitter("e");
    EXPECT_EQ(sys.liveParticles(), 1u);  // the first is due at once
    run(sys, 100);
    EXPECT_NEAR(double(sys.liveParticles()), 10, 1);
    EXPECT_TRUE(sys.isEmitting("e"));
    run(sys, 150);
    EXPECT_NEAR(double(sys.liveParticles()), 20, 1);
    EXPECT_FALSE(sys.isEmitting("e"));
    run(sys, 500);
    EXPECT_NEAR(double(sys.liveParticles()), 20, 1);
}

TEST_F(ParticleSystemTest, DelayPostponesTheFirstParticle) {
    // A duration of 0 sets no end to the emission. The emitter already counts as emitting while it
    // waits out its 100 ms delay, as the check at 90 ms shows.
    make(steady(), 100, 0, 100);
    sys.startEmitter("e");
    run(sys, 90);
    EXPECT_EQ(sys.liveParticles(), 0u);
    EXPECT_TRUE(sys.isEmitting("e"));
    run(sys, 20);
    EXPECT_GE(sys.liveParticles(), 1u);
}

TEST_F(ParticleSystemTest, BurstEmitsRateParticlesOnce) {
    make(steady(), 10, 0);
    // With true the rate is a number of particles instead of a speed: all 10 appear at once,
    // before any update, and the emitter is no longer emitting.
    sys.startEmitter("e", true);
    EXPECT_EQ(sys.liveParticles(), 10u);
    EXPECT_FALSE(sys.isEmitting("e"));
    run(sys, 500);
    EXPECT_EQ(sys.liveParticles(), 10u);
    sys.startEmitter("e", true);  // every shot fires another burst
    EXPECT_EQ(sys.liveParticles(), 20u);
}

TEST_F(ParticleSystemTest, LoopRestartsEmissionAfterItsDuration) {
    // In 300 ms the 100 ms emission runs three times with about 10 particles a round, hence 30.
    make(steady(), 100, 100, 0, true);
    sys.startEmitter("e");
    run(sys, 300);
    EXPECT_NEAR(double(sys.liveParticles()), 30, 2);
    EXPECT_TRUE(sys.isEmitting("e"));
}

TEST_F(ParticleSystemTest, DiesAtLifetimeOrWhenFadedOut) {
    struct Case {
        double lifeTime, fadeOutSpeed, fadeOutDelay, diesAtMs;
    };
    // Fade speeds are alpha a second and the delay is in milliseconds. The second case ends at 100
    // + 1000 / 2 = 600 ms; in the third the sign of the speed is ignored, giving 1000 / 4 = 250
    // ms.
    const Case cases[] = {
        {500, 0, 0, 500},    // lives out its lifetime at full alpha
        {0, 2, 100, 600},    // no lifetime: fades from 1 at 2/s after 0.1 s
        {1000, -4, 0, 250},  // fading out ends it before its lifetime
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diesAtMs);
        ParticleSystem s;
        ParticleProperties p = steady();
        p.lifeTime = c.lifeTime;
        p.fadeOutSpeed = c.fadeOutSpeed;
        p.fadeOutDelay = c.fadeOutDelay;
        s.createParticleType("t", p);
        s.createEmitter("e", 0, 0, 0, false, false);
        s.attachParticleType("e", "t", 1, 0, 0);
        s.startEmitter("e", true);
        // Stops 20 ms before the expected death. A fading particle then has 2 x 0.02 = 0.04 or 4 x
        // 0.02 = 0.08 of its alpha left, both under 0.2, and the later 40 ms carry it past its
        // end.
        run(s, c.diesAtMs - 20);
        ASSERT_EQ(s.liveParticles(), 1u);
        double alpha = s.emitter("e")->particles()[0].alpha;
        if (c.fadeOutSpeed != 0)
            EXPECT_LT(alpha, 0.2);
        else
            EXPECT_DOUBLE_EQ(alpha, 1);
        run(s, 40);
        EXPECT_EQ(s.liveParticles(), 0u);
    }
}

TEST_F(ParticleSystemTest, FadeInRisesToStartAlpha) {
    ParticleProperties p = steady();
    p.alphaStart = 0.8;
    // At 2 a second alpha is 0.4 after 200 ms and reaches 0.8 at 400 ms. The check at 700 ms shows
    // that it stays there instead of rising on.
    p.fadeInSpeed = 2;
    make(p, 1, 0);
    sys.startEmitter("e", true);
    const Particle& first = sys.emitter("e")->particles()[0];
    EXPECT_EQ(first.alpha, 0);
    run(sys, 200);
    EXPECT_NEAR(sys.emitter("e")->particles()[0].alpha, 0.4, 1e-9);
    run(sys, 500);
    EXPECT_NEAR(sys.emitter("e")->particles()[0].alpha, 0.8, 1e-9);
}

TEST_F(ParticleSystemTest, StopKeepsLivingParticlesUntilTheyDie) {
    ParticleProperties p = steady();
    p.lifeTime = 300;
    make(p, 100, 0);
    sys.startEmitter("e");
    run(sys, 100);
    size_t alive = sys.liveParticles();
    ASSERT_GT(alive, 5u);
    sys.stopEmitter("e");
    EXPECT_FALSE(sys.isEmitting("e"));
    // The oldest particle is about 110 ms old here, well short of 300, so an unchanged count means
    // that stopping neither removed particles nor let new ones out. The next 300 ms outlast the
    // youngest.
    sys.update(10);
    EXPECT_EQ(sys.liveParticles(), alive);
    run(sys, 300);
    EXPECT_EQ(sys.liveParticles(), 0u);
}

TEST_F(ParticleSystemTest, EmitterInRotatedGroupEmitsInThatGroupsFrame) {
    auto layer = std::make_shared<Group>();
    auto turned = std::make_shared<Group>();
    turned->x = 500;
    turned->y = 300;
    turned->rotation = 90;
    layer->insert(turned);
    make(steady(), 1, 0);
    turned->insert(sys.emitterPtr("e"));

    sys.startEmitter("e", true);
    run(sys, 500);
    Emitter& e = *sys.emitter("e");
    ASSERT_EQ(e.particles().size(), 1u);
    // A particle's position is in the frame of the group that holds the emitter. Turned by 90
    // degrees, the group's x axis points down the screen, so 50 units of flight lead from (500,
    // 300) to (500, 350).
    Point local{e.particles()[0].x, e.particles()[0].y};
    Point content = turned->localToContent(local);
    EXPECT_NEAR(content.x, 500, 1e-6);
    EXPECT_NEAR(content.y, 350, 1e-6);

    // Emitted particles stay put when the emitter moves on.
    e.x = 200;
    RecordingCanvas canvas;
    // Had the particle followed the emitter's move of 200 along the turned x axis, its quad would
    // be centred at y 550.
    layer->draw(canvas, layer->localTransform(), 1);
    ASSERT_EQ(canvas.quads.size(), 1u);
    EXPECT_NEAR(centre(canvas.quads[0]).x, 500, 1e-6);
    EXPECT_NEAR(centre(canvas.quads[0]).y, 350, 1e-6);
}

TEST_F(ParticleSystemTest, GravityPullsTowardScreenBottomInAnyFrame) {
    auto turned = std::make_shared<Group>();
    turned->rotation = 90;
    ParticleProperties p = steady();
    // Without a starting speed all movement comes from the weight. In this group screen up is
    // local minus x, so a pull applied along local y would show as a change in content x.
    p.velocityStart = 0;
    p.weight = -1;  // rises, like smoke
    make(p, 1, 0);
    turned->insert(sys.emitterPtr("e"));
    sys.startEmitter("e", true);
    run(sys, 500);
    const Particle& q = sys.emitter("e")->particles()[0];
    Point content = turned->localToContent({q.x, q.y});
    EXPECT_NEAR(content.x, 0, 1e-6);
    EXPECT_LT(content.y, -50);
}

TEST_F(ParticleSystemTest, QuadsCarryEmitterOpacityBlendAndSize) {
    auto layer = std::make_shared<Group>();
    layer->alpha = 0.5;
    ParticleProperties p = steady();
    p.velocityStart = 0;
    p.alphaStart = 0.8;
    p.imageWidth = 20;
    p.imageHeight = 10;
    p.blendMode = BlendMode::Add;
    Emitter& e = make(p, 1, 0);
    e.alpha = 0.25;
    e.xScale = e.yScale = 2;
    layer->insert(sys.emitterPtr("e"));
    sys.startEmitter("e", true);

    RecordingCanvas canvas;
    layer->draw(canvas, layer->localTransform(), 1);
    ASSERT_EQ(canvas.quads.size(), 1u);
    const Quad& q = canvas.quads[0];
    // The particle's alpha is multiplied by the emitter's and by the layer's: 0.8 x 0.25 x 0.5 =
    // 0.1.
    EXPECT_NEAR(q.color.a, 0.8 * 0.25 * 0.5, 1e-6);
    EXPECT_EQ(q.blend, BlendMode::Add);
    ASSERT_NE(q.texture, nullptr);  // the soft dot stands in for an image
    // The emitter's scale of 2 turns the 20 by 10 image size into 40 by 20.
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 40, 1e-9);
    EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 20, 1e-9);
}

TEST_F(ParticleSystemTest, ImagesComeFromTheLoaderAndMissingOnesBecomeTheDot) {
    auto sheet = std::make_shared<Texture>(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
    // A null result stands for a missing image. The type then shares the texture of a type that
    // names no image, which the pointer comparison at the end checks.
    sys.setImageLoader(
        [&](const std::string& path) { return path == "spark.png" ? sheet : nullptr; });
    ParticleProperties spark;
    spark.imagePath = "spark.png";
    ParticleProperties lost;
    lost.imagePath = "nowhere.png";
    ParticleProperties plain;
    sys.createParticleType("spark", spark);
    sys.createParticleType("lost", lost);
    sys.createParticleType("plain", plain);

    const ParticleType* s = sys.particleType("spark");
    EXPECT_EQ(s->texture, sheet);
    EXPECT_EQ(s->width, 4);  // no size given: the image's own
    EXPECT_EQ(s->height, 2);
    EXPECT_NE(sys.particleType("lost")->texture, sheet);
    EXPECT_EQ(sys.particleType("lost")->texture, sys.particleType("plain")->texture);
}

TEST_F(ParticleSystemTest, EmittersTakeNoRoomInTheirGroup) {
    auto g = std::make_shared<Group>();
    auto body = std::make_shared<Rect>(100, 100);
    body->x = 300;
    body->y = 300;
    g->insert(body);
    Bounds before = g->childrenBounds();
    // The emitter is at (0, 0), above and left of the body at (300, 300), so any room it took
    // would lower xMin or yMin.
    make(steady(), 100, 0);
    g->insert(sys.emitterPtr("e"));
    sys.startEmitter("e");
    run(sys, 200);
    Bounds after = g->childrenBounds();
    EXPECT_EQ(after.xMin, before.xMin);
    EXPECT_EQ(after.yMin, before.yMin);
}

TEST_F(ParticleSystemTest, UnknownNamesDoNothing) {
    make(steady(), 10, 0);
    sys.attachParticleType("e", "missing", 10, 0, 0);
    sys.attachParticleType("missing", "t", 10, 0, 0);
    sys.startEmitter("missing", true);
    sys.stopEmitter("missing");
    sys.clearParticles("missing");
    sys.removeEmitter("missing");
    EXPECT_FALSE(sys.isEmitting("missing"));
    EXPECT_EQ(sys.emitter("missing"), nullptr);
    EXPECT_EQ(sys.emitterCount(), 1u);
    sys.startEmitter("e", true);
    EXPECT_EQ(sys.liveParticles(), 10u);  // only "t" was attached
}

TEST_F(ParticleSystemTest, CapHoldsAcrossEmitters) {
    // The limit counts particles of both emitters together: without it 200 ms at 10,000 a second
    // would give some 2,000 from each.
    sys.setMaxParticles(50);
    make(steady(), 10000, 0);
    sys.createEmitter("other", 0, 0, 0, false, false);
    sys.attachParticleType("other", "t", 10000, 0, 0);
    sys.startEmitter("e");
    sys.startEmitter("other");
    run(sys, 200);
    EXPECT_EQ(sys.liveParticles(), 50u);
}

TEST_F(ParticleSystemTest, EmitterReplacedOrRemovedLeavesItsGroup) {
    auto g = std::make_shared<Group>();
    make(steady(), 10, 0);
    g->insert(sys.emitterPtr("e"));
    sys.startEmitter("e", true);

    // Creating an emitter under a name in use replaces the old one, which leaves its group and
    // takes its ten particles with it. The new one is in no group until it is inserted.
    sys.createEmitter("e", 5, 5, 0, false, false);
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_EQ(sys.liveParticles(), 0u);
    EXPECT_EQ(sys.emitterCount(), 1u);

    g->insert(sys.emitterPtr("e"));
    sys.removeEmitter("e");
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_EQ(sys.emitterCount(), 0u);
}

TEST(ParticleSeed, SameSeedRepeatsTheSameParticles) {
    auto positions = [](uint32_t seed) {
        ParticleSystem s;
        // Seeded before the burst, because the variations in speed and direction draw on the
        // random numbers. Without variation, different seeds would give the same positions.
        s.seed(seed);
        ParticleProperties p;
        p.velocityVariation = 50;
        p.directionVariation = 30;
        s.createParticleType("t", p);
        s.createEmitter("e", 0, 0, 0, false, false);
        s.attachParticleType("e", "t", 20, 0, 0);
        s.startEmitter("e", true);
        s.update(100);
        std::vector<double> out;
        // Folds x and y into one number per particle, so a whole run compares as a list of
        // doubles. Equality can be exact because equal seeds repeat the same arithmetic.
        for (const Particle& q : s.emitter("e")->particles()) out.push_back(q.x + 1000 * q.y);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

}  // namespace particles_test
