#include "host/actions/revolver/cylinder_calls.hpp"
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

void shadowsHead(RestackOrder& o) {
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "hammer_shadow", "receiverlower_shadow"});
}

}  // namespace

void revolverOrderTail(RestackOrder& o) {
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"firepoint", "ejectrod_touch"});
    o.push_back(slotLights());
}

RestackOrder revolverBaseOrder() {
    RestackOrder o;
    // The shadows a gun's order leaves unnamed (the sights', the trigger group's, the transfer
    // bar's, the slots'), at the back in an order of their own.
    raiseAll(o, {"frontsight_shadow", "rearsight_shadow", "triggerShadowGroup", "transfer_shadow"});
    o.push_back(slotShadows());
    // The cylinder assembly in the order it is built: what a gun's order does not name keeps
    // this order after any part of it is rebuilt.
    o.push_back(withLayers("cylinder"));
    o.push_back(withLayers("crane"));
    raiseAll(o, {"ejectrod", "ejectrod_touch"});
    o.push_back(listed("magazine_ammo"));
    o.push_back(raise("magazine"));
    return o;
}

RestackOrder restack2006m() {
    RestackOrder o;
    shadowsHead(o);
    raiseAll(o, {"magazine_shadow", "grip_shadow", "frontsight", "muzzle"});
    o.push_back(withLayers("barrel"));
    raiseAll(o,
             {"barrel_center", "barrelGroup", "rearsight", "firingpin", "selector", "hammer",
              "transfer", "trigger", "trigger_center", "triggerGroup", "frame_shadow", "mounter"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverlower_near"));
    o.push_back(raise("cover"));
    o.push_back(withLayers("grip"));
    // The layers of crane and cylinder go over them, or a chosen pattern could never show.
    o.push_back(withLayers("crane"));
    o.push_back(withLayers("cylinder"));
    raiseAll(o, {"magazineGroup", "magazinecatch", "receiverlower_near2"});
    revolverOrderTail(o);
    return o;
}

RestackOrder restack327() {
    RestackOrder o;
    shadowsHead(o);
    raiseAll(o, {"cover_shadow", "magazine_shadow", "grip_shadow", "frontsight"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("lockpin"));
    o.push_back(withLayers("barrel_near"));
    raiseAll(o, {"barrel_center", "muzzle", "barrelGroup", "rearsight"});
    o.push_back(withLayers("mounter"));
    raiseAll(o, {"firingpin", "selector", "hammer", "trigger", "trigger_center", "triggerGroup",
                 "frame_shadow"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverlower_near"));
    o.push_back(withLayers("grip"));
    raiseAll(o, {"magazineGroup", "magazinecatch"});
    o.push_back(withLayers("receiverlower_near2"));
    o.push_back(withLayers("cover"));
    revolverOrderTail(o);
    return o;
}

std::vector<TransRow> revolverTrans(std::vector<TransRow> fixed,
                                    const std::vector<std::string>& layered) {
    addLayerRows(fixed, layered);
    return fixed;
}

namespace {

bool rowApplies(const BarrelFitRow& row, const host::ItemRecord* barrel) {
    return barrel ? fitsAny(*barrel, row.ids) : row.orNoRecord;
}

void setLabelX(Build& b, const std::string& category, const std::optional<double>& x) {
    if (!x) return;
    if (auto it = b.host.partsInfo.find(category); it != b.host.partsInfo.end())
        it->second.custom_offset_x = *x;
}

// The front sight, the barrel weight and the labels by the fitted barrel; the front sight's
// shadow always follows the sight.
void byBarrel(Build& b, const RevolverFixups& f) {
    auto& parts = b.host.parts;
    engine::DisplayObject* barrel = parts.get("barrel");
    engine::DisplayObject* sight = parts.get("frontsight");
    if (!barrel || !sight) return;
    const host::ItemRecord* item = fittedItem(b, "barrel");
    for (const auto& row : f.byBarrel) {
        if (!rowApplies(row, item)) continue;
        if (row.frontsightDx) sight->x = barrel->x + *row.frontsightDx;
        if (row.frontsightX) sight->x = b.cx() + *row.frontsightX;
        if (auto* cover = parts.get("cover"); cover && row.coverX) cover->x = b.cx() + *row.coverX;
        setLabelX(b, "frontsight", row.frontsightLabelX);
        setLabelX(b, "muzzle", row.muzzleLabelX);
        setLabelX(b, "cover", row.coverLabelX);
        break;
    }
    // The sight's shadow follows it.
    b.host.syncShadows();
}

// The lock pin's travel runs from its rest place, wherever the pin stands at the moment; the
// named ejector rod leaves it out of work, shown on its second frame, any other rod in work
// on its first.
void lockPin(Build& b, const RevolverFixups& f, const std::optional<LockPinSpec>& spec) {
    auto& h = b.host;
    h.setGunStatus("isCylinderLockPinActive", true);
    auto* pin = dynamic_cast<engine::Sprite*>(h.parts.get("lockpin"));
    if (!pin) return;
    double rest = spec ? b.cx() + spec->at.dx : pin->x;
    host::record(*pin).mech = host::PinTravel{rest, rest - *f.lockPinTravel};
    bool out = false;
    auto rod = h.customInfo.find("ejectrod");
    if (f.lockPinOffRod && rod != h.customInfo.end() && h.customInfo.count("barrel")) {
        const host::ItemRecord* item = b.item(rod->second.parts_id);
        out = item && fitsAny(*item, {*f.lockPinOffRod});
    }
    if (out) {
        h.setGunStatus("isCylinderLockPinActive", false);
        pin->setFrame(2);
    } else if (!pin->isPlaying()) {
        pin->setFrame(1);
    }
}

}  // namespace

void runRevolverFixups(Build& b, const RevolverFixups& f,
                       const std::optional<LockPinSpec>& lockpin) {
    auto& h = b.host;
    if (!f.byBarrel.empty()) byBarrel(b, f);
    if (f.muzzleLabelX && !f.muzzleLabelIds.empty()) {
        const host::ItemRecord* muzzle = fittedItem(b, "muzzle");
        if (muzzle && fitsAny(*muzzle, f.muzzleLabelIds)) setLabelX(b, "muzzle", f.muzzleLabelX);
    }
    if (f.lockPinTravel) lockPin(b, f, lockpin);
    if (f.rodClosedWhenLoaderReady && h.gunStatus.get("isMagazineReady").isTrue()) {
        engine::DisplayObject* rod = h.parts.get("ejectrod");
        const host::PartRecord* rec = host::findRecord(rod);
        if (const host::EjectorRod* e = rec ? rec->as<host::EjectorRod>() : nullptr)
            rod->y = e->close_y;
    }
    if (auto* calls = dynamic_cast<host::CylinderCalls*>(h.actions.family.get()))
        calls->updateLayer();
}

}  // namespace layouts
