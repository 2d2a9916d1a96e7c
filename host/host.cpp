#include "host/host.hpp"

#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/stage.hpp"
#include "host/store.hpp"

namespace host {

namespace {

engine::GroupPtr newGroup(const std::string& name) {
    auto g = std::make_shared<engine::Group>();
    g->name = name;
    return g;
}

}  // namespace

Host::Host(EngineServices engineServices, Catalogue& catalogue, Store& store, InitConstants c,
           DevSwitches d)
    : engine(engineServices),
      data(catalogue),
      db(store),
      init(c),
      dev(d),
      utools(*this),
      utils(store),
      custom(*this),
      sound(*this),
      actions(*this) {
    Screen.CENTER_X = engine.stage.centerX();
    Screen.CENTER_Y = engine.stage.centerY();
    makeGroups();
    engine.stage.root().insert(gunGlobal);
    frameListener_ = engine.stage.clock().addFrameListener([this](double dt) {
        if (built_) {
            actions.mechanism.update(dt);
            actions.misc.update(dt);
            actions.stockTravel.update();
            if (actions.family) actions.family->update(dt);
            actions.pose.update();
            utools.followOpenings();
        }
        syncShadows();
    });
}

Host::~Host() {
    if (built_) {
        try {
            // One save: a revolver's mechanism takes back the chamber the shared one records.
            db.transaction([&] {
                actions.pose.save();
                actions.mechanism.saveState();
                if (actions.family) actions.family->saveState();
            });
        } catch (const std::exception&) {
            // The store is gone or read-only: the chamber and the pose are what is lost, never
            // the gun.
        }
    }
    engine.stage.clock().removeFrameListener(frameListener_);
    engine.stage.touches().cancelAll();
    // Parts that carry a body of their own (a revolver's round images) take it with them.
    auto dropBody = [this](const engine::DisplayObject* o) {
        if (auto* body = engine.physics.bodyOf(o)) engine.physics.removeBody(body);
    };
    for (const auto& name : parts.names()) dropBody(parts.get(name));
    for (const auto& name : parts.listNames())
        for (const auto& o : parts.list(name)) dropBody(o.get());
    parts.clear();
    // Bodies go with their objects; emitters and their particles with the particle system's
    // own record of them.
    engine.particles.clear();
    for (auto& [name, g] : groups_) {
        if (auto* body = engine.physics.bodyOf(g.get())) engine.physics.removeBody(body);
        engine.stage.clock().cancelTransitionsOf(g.get());
        g->clear();
    }
    gunGlobal->removeSelf();
    sound.unloadAll();
}

void Host::makeGroups() {
    auto add = [this](const std::string& name) {
        auto g = newGroup(name);
        groups_[name] = g;
        return g;
    };
    gunGlobal = add("gunGlobal");
    // The whole gun is measured and centred by its anchor.
    gunGlobal->anchorChildren = true;
    gunFar = add("gunFar");
    gunShadow = add("gunShadow");
    gunMain = add("gunMain");
    gunNear = add("gunNear");
    // Effects behind the gun, shadows under the parts, effects in front.
    for (auto& layer : {gunFar, gunShadow, gunMain, gunNear}) gunGlobal->insert(layer);

    barrelGroup = add("barrelGroup");
    barrelShadowGroup = add("barrelShadowGroup");
    triggerGroup = add("triggerGroup");
    triggerShadowGroup = add("triggerShadowGroup");
    cockerGroup = add("cockerGroup");
    // The cocker group places its children by its anchor point (bottom-right on the rifles).
    cockerGroup->anchorChildren = true;
    cockShadowGroup = add("cockShadowGroup");
    magazineGroup = add("magazineGroup");
    glAmmoGroup = add("glAmmoGroup");
    glAmmoGroup->anchorChildren = true;

    auto list = [&](std::vector<engine::GroupPtr>& v, const std::string& name, int n,
                    bool anchored) {
        v.assign(1, nullptr);
        for (int i = 1; i <= n; ++i) {
            auto g = add(name + "[" + std::to_string(i) + "]");
            g->anchorChildren = anchored;
            v.push_back(g);
        }
    };
    // Slot groups hang their accessory by the anchor the item names, at the sight point.
    list(mountGroup, "mountGroup", init.enableAccessoryNum, true);
    list(mountShadowGroup, "mountShadowGroup", init.enableAccessoryNum, true);
    list(mountFrontGroup, "mountFrontGroup", init.enableAccessoryNum, true);
    list(extractAmmoGroup, "extractAmmoGroup", init.extractAmmoImageNum, true);
    list(removeAmmoGroup, "removeAmmoGroup", init.removeAmmoInsertImageNum, false);
}

void Host::onGunBuilt() {
    built_ = true;
    pouch.start();
    actions.mechanism.start();
    actions.firingPinLock.start();
    actions.gripSafety.start();
    actions.misc.start();
    actions.carryingHandle.start();
    if (actions.family) actions.family->start();
    actions.pose.start();
}

engine::Group* Host::group(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Host::groupNames() const {
    std::vector<std::string> names;
    names.reserve(groups_.size());
    for (const auto& entry : groups_) names.push_back(entry.first);
    return names;
}

engine::GroupPtr Host::namedGroup(const std::string& name) {
    auto& g = groups_[name];
    if (!g) g = newGroup(name);
    return g;
}

std::string Host::groupName(const engine::DisplayObject* g) const {
    if (!g) return "";
    for (auto& [name, group] : groups_)
        if (group.get() == g) return name;
    return "";
}

}  // namespace host
