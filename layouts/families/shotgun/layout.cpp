/*
 * Adds a spark to the muzzle effects and turns a shell policy into magazine settings. The magazine
 * branch and the computed shell places both force a single column and take their past-limit rule
 * from one helper, so the two agree.
 */
#include "layouts/families/shotgun/shotgun.hpp"

#include <algorithm>

namespace layouts {

void addShotSpark(Effects& e) {
    // The particle type goes in before the emitter that names it, and both before the steps
    // already there.
    e.steps.insert(
        e.steps.begin(),
        {EffectStep{ParticleTypeDef{"SparkParticles", "PropertiesShotSpark"}, std::nullopt},
         EffectStep{std::nullopt,
                    EmitterDef{"ShotSpark", 0, 0, -85, "SparkParticles", 10, 2, 0, 1, {}}}});
    auto fire = std::find(e.muzzleEmitters.begin(), e.muzzleEmitters.end(), "FireBarrett");
    // The spark goes right after FireBarrett; if that is not listed, the iterator stays at the end
    // and the spark is appended.
    if (fire != e.muzzleEmitters.end()) ++fire;
    e.muzzleEmitters.insert(fire, "ShotSpark");
}

namespace {

PastLimit pastLimit(ShellPolicy policy) {
    return policy == ShellPolicy::Box ? PastLimit::OnFirst : PastLimit::Steps;
}

}  // namespace

MagazineSpec shellMagazine(MagazineSpec spec, ShellPolicy policy) {
    spec.column.is_double_column = false;
    spec.pastLimit = pastLimit(policy);
    spec.addsExtraRounds = policy == ShellPolicy::Tube;
    // A tube's stored shells count by their own part alone: one naming no part holds none.
    spec.ownRecordOnly = policy == ShellPolicy::Tube;
    return spec;
}

std::vector<host::AmmoPlace> shellPlaces(const host::MagazineColumn& column, int capacity,
                                         const host::GunDetails& details, ShellPolicy policy) {
    // Works on a copy, so the caller's column keeps its own flag.
    host::MagazineColumn single = column;
    single.is_double_column = false;
    return columnPlaces(single, capacity, &details, pastLimit(policy));
}

Branch shellBranch(const MagazineSpec& spec, ShellPolicy policy) {
    return magazineBranch(shellMagazine(spec, policy));
}

}  // namespace layouts
