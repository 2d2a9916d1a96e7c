#include "layouts/module.hpp"

#include "host/store.hpp"
#include "layouts/registry.hpp"

namespace layouts {

LayoutModule::LayoutModule(host::Host& host, GunLayout layout)
    : LayoutModule(host, std::make_shared<const GunLayout>(std::move(layout))) {}

LayoutModule::LayoutModule(host::Host& host, std::shared_ptr<const GunLayout> layout)
    : host_(host),
      layout_(std::move(layout)),
      defaults_(host.data.getDefaultParts(host.activeGunID)),
      build_{host, *layout_, defaults_} {}

void LayoutModule::loadParticle() {
    layouts::loadParticle(build_, layout_->effects);
}

void LayoutModule::loadSound(const std::string& gun_id) {
    for (const auto& name : layout_->soundList) host_.sound.loadGunSoundFile(gun_id, name);
}

void LayoutModule::resetParts(bool is_no_sound) {
    host_.custom.resetCustomParts(defaults_, is_no_sound);
}

void LayoutModule::globalLayerClean() {
    layerClean();
}

void LayoutModule::restack() {
    runRestack(build_, layout_->restack, layout_->transPartsList, layout_->offsetRules,
               layout_->placementRules);
    if (layout_->restackFixups) layout_->restackFixups(build_);
}

void LayoutModule::layerClean() {
    restack();
    // A part built anew (a slide, its touch zone) is found again by the drawings it works.
    host_.actions.standDrawingsForTheirTouches();
    host_.utools.settleStandIns();
}

void LayoutModule::generateParts(host::Request& params) {
    // The shadows are moved to their parts once the part is built.
    const host::Utools::ShadowsHeld held(host_.utools);
    host_.utools.removeLayoutParts(params.category, params.accessory_no);
    host_.parts.setOwner(params.owner());
    if (auto it = layout_->branches.find(params.category); it != layout_->branches.end())
        it->second(build_, params);
    host_.parts.setOwner("");
    host_.utools.settleBuild(params);
    if (layout_->finishingUpdate) host_.utools.updatePartsMisc(params);
    if (params.is_replace.isTrue()) {
        layerClean();
    } else {
        for (int n = 1; n <= host_.init.enableAccessoryNum; ++n) {
            const host::PartRecord* rec = host::findRecord(host_.mountGroup[size_t(n)].get());
            const host::SlotRecord* slot = rec ? rec->as<host::SlotRecord>() : nullptr;
            if (slot && slot->is_front && *slot->is_front == 1)
                host_.utools.parentParts(host_.mountGroup[size_t(n)].get());
        }
    }
}

void LayoutModule::insertGroup() {
    layouts::insertGroup(build_, layout_->effects);
}

void LayoutModule::checkDefaultPartsList(const std::string& gun_id) {
    host_.utools.loadDefaultParts(gun_id, defaults_);
    std::optional<std::string> magazine;
    for (const auto& p : defaults_)
        if (p.category == "magazine") magazine = p.parts_id;
    // A gun loaded a round at a time through its action starts with one magazine only.
    bool direct = false;
    try {
        direct = host_.data.gun(gun_id).gunDetails.insertsDirectly();
    } catch (const host::CatalogueError&) {
    }
    host_.utools.loadDefaultMag(gun_id, magazine, direct ? 1 : host_.init.defaultMagazineNum,
                                false);
    if (layout_->tutorialMagStep && host_.utils.checkTutorialProcess(*layout_->tutorialMagStep))
        host_.utools.loadDefaultMag(gun_id, magazine, host_.init.defaultMagazineNum, true);
}

void LayoutModule::createGunLayout(const std::string& gun_id) {
    checkDefaultPartsList(gun_id);
    for (const auto& category : layout_->createPartsList) {
        if (category == "accessory") continue;
        host::Request r;
        r.gun_id = gun_id;
        r.category = category;
        r.parts_id = host_.custom.getCustomizedPartsID(category);
        r.is_replace = false;
        r.is_changeable = host_.custom.getColorChangeablePartsID(category, r.parts_id);
        generateParts(r);
    }
    if (layout_->loadOut) {
        layout_->loadOut(build_);
    } else {
        host_.parts.setOwner("cartridges");
        buildCartridges(build_, layout_->cartridges);
        host_.parts.setOwner("");
    }
    layerClean();
}

void LayoutModule::createAccessoryLayout(const std::string& gun_id) {
    // On a gun whose drawn parts settle, each slot is built as the customise menu fits it, the
    // next placed on the gun as the last left it drawn; on a gun being built, all before it is
    // drawn.
    const bool asFitted = !host_.utools.standInsHeld();
    host_.utools.createAccessoryLayout(gun_id, layout_->createPartsList, asFitted);
    if (!asFitted) layerClean();
}

std::unique_ptr<LayoutModule> loadGun(host::Host& host, const std::string& gun_id) {
    const RegisteredGun* gun = findGun(gun_id);
    if (!gun) return nullptr;
    // Every category built reads its fitted part and pattern: read in one query for the build.
    const host::Store::ChoicesHeld choices(host.db, gun_id);
    host.activeGunID = gun_id;
    // The build reads the pose the gun was left in (a slide held open) from the status.
    host.actions.pose.restore();
    auto module = std::make_unique<LayoutModule>(host, gun->shared());
    host.module = module.get();
    // Read before the first magazines are handed out.
    host.pouch.ownRecordOnly = module->layout().magazineByOwnRecord;
    host.actions.family = module->layout().mechanism ? module->layout().mechanism(host) : nullptr;
    module->loadParticle();
    module->loadSound(gun_id);
    // What the slots hold is placed on the rails as the gun draws them (a rail under a cover's
    // arch, the cover drawn over it): a gun reopened with accessories fitted is built and drawn
    // first without them, and they are fitted on it one by one as the user fitted them.
    const bool slotsFitted = host.custom.slotsToBuild();
    host.utools.holdStandIns();
    {
        // The shadows are moved to their parts once, when every part is built.
        const host::Utools::ShadowsHeld held(host.utools);
        module->createGunLayout(gun_id);
        if (!slotsFitted) module->createAccessoryLayout(gun_id);
    }
    // The placement measures the gun as drawn, so its parts are settled before it.
    host.utools.releaseStandIns();
    module->insertGroup();
    // The placement hangs the emitters and ejected cases on top of their layers; one more
    // restack gives the gun as first shown the stacking every later restack gives it (the
    // flash above the case smoke that shares its layer). The restack gives every part its
    // layer's place, so a rule that restacked a drawn part (a folded stock raised over its
    // receiver) has it lowered again: the gun as it stands is not the one the last settle drew,
    // and the next settle (the placement's, or the one below) draws it anew.
    module->restack();
    // On the gun as built and stacked at rest, before its mechanism starts it in its pose.
    if (slotsFitted) module->createAccessoryLayout(gun_id);
    host.onGunBuilt();
    // The mechanism starts the gun in the pose it was left in, its bolt held at its stop or left
    // drawn back where the build stood it home: the drawn parts are settled again for that pose,
    // here rather than by the first placement that measures the gun, so that a gun never placed
    // (a script's, worked where it was built) is drawn as whole as the gun screen shows it.
    if (host.actions.mechanism.boltTravel() != 0) host.utools.resettleStandIns();
    return module;
}

}  // namespace layouts
