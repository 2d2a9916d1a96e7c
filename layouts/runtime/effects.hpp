// The gun's particle types and emitters, the whole-gun placement, and the cartridge objects
// made in advance for firing and cycling.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
struct BodyParams;
}

namespace host {
class Host;
}

namespace layouts {

struct Build;

struct ParticleTypeDef {
    std::string name;    // "Fire"
    std::string preset;  // "PropertiesFireNormalRight"
};

struct EmitterDef {
    std::string name;  // "FireBarrett"
    double x = 0, y = 0, angle = 0;
    std::string type;
    double rate = 0, duration = 0, delay = 0;
    double alpha = 1;
    // Further types the emitter carries, attached after `type` with the same numbers.
    std::vector<std::string> moreTypes;
    // The emitter's own scale; the flash multiplies the barrel's fire scale by it at every shot.
    double scaleX = 1, scaleY = 1;
};

// loadParticle: each step makes a type (when `type` is set) or an emitter, in order.
struct EffectStep {
    std::optional<ParticleTypeDef> type;
    std::optional<EmitterDef> emitter;
};

struct Effects {
    std::vector<EffectStep> steps;
    // Where insertGroup hangs things.
    std::vector<std::string> caseSmokeEmitters;  // into caseSmokeLayer
    std::string caseSmokeLayer = "gunNear";
    std::string caseLayer = "gunNear";        // ejected-case groups
    std::string beltLinkLayer = "gunNear";    // belt links, after the cases
    std::vector<std::string> muzzleEmitters;  // into gunNear, in order
    double anchorX = 0.62, anchorY = 0.48;    // of the whole gun
    // The slide group's shadow twin takes the group's anchors and place once the gun is placed.
    bool slideShadowAligned = false;
};

// A sprite sheet the cartridge objects cut: frames of w by h, `frames` of them in a column.
struct SheetDef {
    double w = 0, h = 0;
    int frames = 1;
    double time = 200;  // ms for one pass
};

// The belt links a belt-fed gun sheds, one beside each ejected-case group: spinning sprites
// with a body of their own, waiting hidden at the round start point.
struct BeltLinks {
    SheetDef sheet{40, 40, 10, 200};  // "beltlink.png"
    double density = 10;
    double scale = 1;
};

struct Cartridges {
    SheetDef ammoRotate{87, 15, 20, 200};     // the spinning round and empty case
    SheetDef glAmmo{160, 55, 20, 1000};       // the grenade round
    SheetDef glAmmoBlank{160, 55, 20, 1000};  // the grenade's empty case
    double caseStartScale = 1, caseEndScale = 1.3;
    double caseAlpha = 1;  // of an ejected-case group
    double caseDensity = 13, glDensity = 0.1;
    double insertScale = 1;  // of an inserted round, both ways
    double glScale = 1;      // of the grenade round's group, both ways
    // Of a round drawn in the magazine and of a round taken back out of the chamber (unset:
    // drawn at its own size).
    std::optional<double> magazineRoundScale, removeRoundScale;
    std::string glLayer = "gunNear";  // where the grenade round waits, and flies from
    // Set on a belt-fed gun: `beltlink`, one link per ejected-case group.
    std::optional<BeltLinks> beltlinks;
};

// The particle types and emitters every gun makes: muzzle fire (four emitters of one type, one
// nearly transparent for a suppressor), muzzle smoke, case smoke from three emitters, and the
// smoke that lingers at the muzzle; the presets pick the gun's side.
Effects gunEffects(const std::string& firePreset, const std::string& smokePreset);

// Adds the side smoke of a muzzle brake: the type "Smoke2" and the emitter "SmokeExtra" made
// after the muzzle fire, hung last in front of the gun.
void addSmokeExtra(Effects& effects, double angle, double alpha);
// Adds the flash at the ejection port: the type "Fireport" and the emitter "FirePort", made and
// hung in the same way; the mechanism bursts it at the chamber with every shot.
void addFirePort(Effects& effects, double alpha);

void loadParticle(Build& b, const Effects& effects);
// The slide group's shadow twin takes the group's anchors and place (`slideShadowAligned`): at
// insertGroup, and again whenever the slide branch places the group anew after it.
void alignSlideShadow(host::Host& h);
// Places the whole gun and hangs the emitters, the ejected-case groups and, in front of them,
// the belt links in their layers.
void insertGroup(Build& b, const Effects& effects);
// The body of a cartridge, case or grenade thrown out: made asleep and inactive, it meets the
// floor and nothing else.
engine::BodyParams cartridgeBody(double density, double friction = 0.3);
// Insert rounds, ejected-case groups, the belt links where the gun sheds them, removed-round
// groups and the grenade round.
void buildCartridges(Build& b, const Cartridges& c);

}  // namespace layouts
