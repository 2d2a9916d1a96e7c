// The property table a particle type is made from, and the type as an emitter uses it.
#pragma once

#include <string>

#include "engine/canvas.hpp"
#include "engine/texture.hpp"

namespace engine {

// Every "Variation" is the largest random deviation either way: a particle starts at
// start +/- variation. Speeds are per second, times in milliseconds, angles in degrees
// (clockwise, y down).
struct ParticleProperties {
    // Empty: a soft round white dot that the particle system draws itself.
    std::string imagePath;
    // Size at scale 1 in content units; 0 takes the image's own pixel size.
    double imageWidth = 0, imageHeight = 0;

    // Content units per second along the emission direction.
    double velocityStart = 100, velocityVariation = 0;
    double directionVariation = 0;
    // Fraction of its speed a particle loses per second (smoke billows out and slows).
    double drag = 0;
    // Multiplies the system's gravity, which pulls toward the bottom of the screen;
    // negative values make a particle rise, as smoke does.
    double weight = 0;

    double alphaStart = 1, alphaVariation = 0;
    // Alpha per second. With a fade-in a particle starts invisible and rises to its start
    // alpha; fadeOutDelay ms after birth it fades out (either sign counts as fading) and
    // dies at alpha 0.
    double fadeInSpeed = 0;
    double fadeOutSpeed = 0;
    double fadeOutDelay = 0;

    double scaleStart = 1, scaleVariation = 0;
    // Scale per second; growth stops at scaleMax (0: no limit); a particle shrunk to
    // nothing dies.
    double scaleInSpeed = 0;
    double scaleMax = 0;

    double rotationStart = 0, rotationVariation = 0;
    double rotationChange = 0;  // degrees per second
    // Starts the particle turned like its emitter (a streak along the barrel).
    bool useEmitterRotation = false;
    // Keeps the particle turned along its flight; rotationStart is then the image's offset
    // from its heading and rotationChange is ignored.
    bool autoOrientation = false;

    // Ms a particle lives at most; 0 or less: until it fades out or shrinks away.
    double lifeTime = 1000;

    BlendMode blendMode = BlendMode::Normal;
    // Tints the image; its alpha multiplies the particle's.
    Color colorStart;
};

// A named type as the system keeps it: the properties and the image resolved once.
struct ParticleType {
    ParticleProperties props;
    TexturePtr texture;
    TextureRegion region;
    double width = 0, height = 0;  // content units at scale 1
};

}  // namespace engine
