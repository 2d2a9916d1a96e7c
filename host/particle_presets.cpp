#include "host/particle_presets.hpp"

namespace host {

namespace {

// Muzzle fire: a short, bright, additive burst thrown forward (to the left, where the muzzle
// points) and spread a little; the "Right" variants are the same fire for guns that eject
// to the near side, whose smoke drifts towards the viewer's right.
engine::ParticleProperties fire(double spread) {
    engine::ParticleProperties p;
    p.velocityStart = 420;
    p.velocityVariation = 160;
    p.directionVariation = spread;
    p.drag = 4;
    p.alphaStart = 1;
    p.fadeOutSpeed = -6;
    p.scaleStart = 1.2;
    p.scaleVariation = 0.4;
    p.scaleInSpeed = 2;
    p.lifeTime = 160;
    p.useEmitterRotation = true;
    p.blendMode = engine::BlendMode::Add;
    p.colorStart = {1, 0.75f, 0.35f, 1};
    p.imageWidth = p.imageHeight = 28;
    return p;
}

engine::ParticleProperties smoke(double drift, double life) {
    engine::ParticleProperties p;
    p.velocityStart = 40;
    p.velocityVariation = 25;
    p.directionVariation = 40;
    p.drag = 0.8;
    p.weight = -0.08;  // rises
    p.alphaStart = 0.35;
    p.alphaVariation = 0.1;
    p.fadeOutSpeed = -0.35;
    p.fadeOutDelay = 200;
    p.scaleStart = 0.8;
    p.scaleInSpeed = 0.6 + drift;
    p.scaleMax = 4;
    p.rotationVariation = 180;
    p.rotationChange = 20;
    p.lifeTime = life;
    p.useEmitterRotation = true;
    p.colorStart = {0.82f, 0.82f, 0.82f, 1};
    p.imageWidth = p.imageHeight = 40;
    return p;
}

}  // namespace

ParticlePresets::ParticlePresets() {
    presets_["PropertiesFireNormal"] = fire(12);
    presets_["PropertiesFireNormalRight"] = fire(12);
    presets_["Properties1"] = smoke(0, 1600);
    presets_["Properties1Right"] = smoke(0.1, 1600);
    engine::ParticleProperties caseSmoke = smoke(0, 900);
    caseSmoke.alphaStart = 0.25;
    caseSmoke.velocityStart = 20;
    presets_["PropertiesCaseSmoke"] = caseSmoke;
    engine::ParticleProperties muzzleSmoke = smoke(0.2, 2200);
    muzzleSmoke.alphaStart = 0.3;
    presets_["PropertiesMuzzleSmoke"] = muzzleSmoke;
    // Blown out sideways through a muzzle brake's ports: faster, narrower and shorter-lived.
    engine::ParticleProperties brakeSmoke = muzzleSmoke;
    brakeSmoke.velocityStart = 90;
    brakeSmoke.directionVariation = 20;
    brakeSmoke.lifeTime = 1400;
    presets_["PropertiesMuzzleSmokeRight"] = brakeSmoke;
    engine::ParticleProperties port = fire(40);
    port.velocityStart = 200;
    port.lifeTime = 90;
    presets_["PropertiesFirePort"] = port;
    presets_["PropertiesCylinderSmoke"] = smoke(0, 1000);
    engine::ParticleProperties cylFire = fire(60);
    cylFire.velocityStart = 150;
    cylFire.lifeTime = 80;
    presets_["PropertiesCylinderFire"] = cylFire;
    // A shell's sparks: a few tiny, bright points thrown out fast, turned along their flight
    // and falling away under gravity within a fifth of a second.
    engine::ParticleProperties spark = fire(25);
    spark.velocityStart = 520;
    spark.velocityVariation = 220;
    spark.drag = 2;
    spark.weight = 0.6;
    spark.fadeOutSpeed = -4;
    spark.scaleStart = 0.25;
    spark.scaleVariation = 0.1;
    spark.scaleInSpeed = 0;
    spark.lifeTime = 220;
    spark.autoOrientation = true;
    spark.colorStart = {1, 0.9f, 0.55f, 1};
    spark.imageWidth = spark.imageHeight = 12;
    presets_["PropertiesShotSpark"] = spark;
}

const engine::ParticleProperties& ParticlePresets::get(const std::string& name) const {
    static const engine::ParticleProperties plain;
    auto it = presets_.find(name);
    return it == presets_.end() ? plain : it->second;
}

}  // namespace host
