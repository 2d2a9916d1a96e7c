#include "host/custom_state.hpp"

#include <algorithm>
#include <ostream>

#include "engine/echo.hpp"
#include "host/catalogue.hpp"
#include "host/gun_module.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

std::optional<std::string> CustomState::getCustomizedPartsID(const std::string& category) {
    auto fitted = host_.db.fittedPart(host_.activeGunID, category);
    if (!fitted) return std::nullopt;
    const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, fitted);
    if (item && item->category == category) return fitted;
    std::string key = host_.activeGunID + "/" + category;
    if (notices_ && said_->insert(key).second)
        *notices_ << "gunsim: the fitted " << category << " " << engine::quoted(*fitted) << " of "
                  << host_.activeGunID << " is no longer in the catalogue; the default part is "
                  << "built instead\n";
    return std::nullopt;
}

std::string CustomState::defaultMagazine() {
    for (const DefaultPart& d : host_.data.getDefaultParts(host_.activeGunID))
        if (d.category == "magazine" && d.parts_id) return *d.parts_id;
    const auto offered = host_.pouch.parts();
    return offered.empty() ? std::string() : offered.front();
}

std::optional<std::string> CustomState::magazinePart(const MagazineRecord& magazine) {
    const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, magazine.parts_id);
    if (item && item->category == "magazine" && item->max_magazine_num) return magazine.parts_id;
    std::optional<std::string> fallback;
    for (const DefaultPart& d : host_.data.getDefaultParts(host_.activeGunID))
        if (d.category == "magazine") fallback = d.parts_id;
    const std::string key = host_.activeGunID + "/magazine " + std::to_string(magazine.mag_id);
    if (notices_ && said_->insert(key).second)
        *notices_ << "gunsim: stored magazine " << magazine.mag_id << " of " << host_.activeGunID
                  << (magazine.parts_id ? " has the part " + engine::quoted(*magazine.parts_id) +
                                              ", not a magazine in the catalogue"
                                        : " names no part")
                  << "; it is shown as the default magazine, with its " << magazine.num
                  << " rounds\n";
    return fallback;
}

Value CustomState::getColorChangeablePartsID(const std::string&,
                                             const std::optional<std::string>& parts_id) {
    const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, parts_id);
    return Value(item != nullptr && !item->patterns.empty());
}

std::optional<std::string> CustomState::patternOf(const std::string& category) {
    return host_.db.pattern(host_.activeGunID, category);
}

std::optional<SlotPart> CustomState::slotPart(int n) {
    auto s = host_.db.slot(host_.activeGunID, n);
    if (!s || !s->parts_id) return std::nullopt;
    return SlotPart{s->parts_id, s->arrow, s->color};
}

std::optional<SlotPart> CustomState::slotToBuild(int n) {
    auto s = slotPart(n);
    if (!s || host_.data.getItemDetail(host_.activeGunID, s->parts_id)) return s;
    // As a fitted part gone from the catalogue: the slot is built empty and its row is kept,
    // for a catalogue that has the part again.
    const std::string key = host_.activeGunID + "/accessory " + std::to_string(n);
    if (notices_ && said_->insert(key).second)
        *notices_ << "gunsim: the accessory " << engine::quoted(*s->parts_id) << " fitted in slot "
                  << n << " of " << host_.activeGunID
                  << " is no longer in the catalogue; the slot is built empty\n";
    return std::nullopt;
}

bool CustomState::slotsToBuild() {
    for (int n = 1; n <= host_.init.enableAccessoryNum; ++n)
        if (slotToBuild(n)) return true;
    return false;
}

void CustomState::builtWithoutRoom(int n, const std::optional<std::string>& parts_id) {
    const std::string key = host_.activeGunID + "/accessory " + std::to_string(n) + " room";
    if (notices_ && parts_id && said_->insert(key).second)
        *notices_ << "gunsim: the accessory " << engine::quoted(*parts_id) << " fitted in slot "
                  << n << " of " << host_.activeGunID
                  << " finds no room on its rail; the slot is left empty\n";
}

Request CustomState::requestFor(const std::string& category, std::optional<int> slot) {
    Request r;
    r.gun_id = host_.activeGunID;
    r.category = category;
    r.is_replace = true;
    if (category == "accessory" && slot) {
        r.accessory_no = slot;
        if (auto s = slotPart(*slot)) {
            r.parts_id = s->parts_id;
            r.color = s->color;
            r.arrow = s->arrow;  // the direction the user chose, tried first
        }
        return r;
    }
    r.parts_id = getCustomizedPartsID(category);
    r.is_changeable = getColorChangeablePartsID(category, r.parts_id);
    r.pattern_id = patternOf(category);
    return r;
}

void CustomState::fit(const std::string& category, const std::optional<std::string>& parts_id) {
    // A magazine part is a magazine from the pouch, with the rounds it holds.
    if (category == "magazine") {
        PouchAnswer answer = host_.pouch.choosePart(parts_id ? *parts_id : defaultMagazine());
        if (!answer && notices_) *notices_ << "gunsim: " << answer.refused << "\n";
        return;
    }
    host_.db.transaction([&] {
        host_.db.setFittedPart(host_.activeGunID, category, parts_id);
        host_.db.setPattern(host_.activeGunID, category, std::nullopt);
    });
    if (!host_.module) return;
    rebuild(category);
}

void CustomState::choosePattern(const std::string& category,
                                const std::optional<std::string>& pattern_id) {
    host_.db.setPattern(host_.activeGunID, category, pattern_id);
    if (!host_.module) return;
    rebuild(category);
}

void CustomState::rebuild(const std::string& category) {
    // The part fitted takes the pose of the part it replaces: a hammer cocked, a stop holding
    // the slide, a selector on safe.
    const GunPose pose = host_.actions.pose.current();
    Request r = requestFor(category);
    host_.module->generateParts(r);
    // The muzzle sits on the barrel's front end and its thread rule is decided against the
    // barrel: a new barrel has the muzzle built again on it, which settles the barrel group
    // anew (otherwise a longer barrel would cover the muzzle, a shorter one leave it floating,
    // and a screw-on device would stay on an unthreaded barrel).
    const auto& list = host_.module->createPartsList();
    if (category == "barrel" && std::find(list.begin(), list.end(), "muzzle") != list.end()) {
        Request muzzle = requestFor("muzzle");
        host_.module->generateParts(muzzle);
    }
    host_.actions.mechanism.showPose(pose);
    // A bushing or plug on the frame built again joins the slide where it stands.
    host_.actions.mechanism.ridersRebuilt();
    // A part of another size carries its rails elsewhere: the accessories go onto them again.
    bool railed = false;
    for (const auto& name : host_.parts.namesOf(category))
        if (const PartRecord* rec = findRecord(host_.parts.get(name)); rec && rec->rails)
            railed = true;
    if (!railed) return;
    for (int n = 1; n <= host_.init.enableAccessoryNum; ++n) {
        if (!slotToBuild(n)) continue;
        Request slot = requestFor("accessory", n);
        enter(slot);
        host_.module->generateParts(slot);
        if (!slotPart(n)) builtWithoutRoom(n, slot.parts_id);
    }
}

void CustomState::forgetPlace(int slot) {
    host_.db.setMygunOption(host_.activeGunID, Utools::accessoryPlaceOption(slot), -1);
}

void CustomState::fitAccessory(int slot, const std::optional<std::string>& parts_id,
                               const std::optional<std::string>& arrow) {
    if (parts_id)
        host_.db.setSlot(host_.activeGunID, slot, FittedSlot{parts_id, arrow, std::nullopt});
    else
        host_.db.setSlot(host_.activeGunID, slot, std::nullopt);
    // A new fitting is placed afresh.
    forgetPlace(slot);
    if (!host_.module) return;
    Request r = requestFor("accessory", slot);
    enter(r);
    host_.module->generateParts(r);
}

void CustomState::detachParts(const std::string& category, const std::optional<std::string>&,
                              int slot, bool) {
    if (category != "accessory") return;
    host_.db.setSlot(host_.activeGunID, slot, std::nullopt);
    host_.customInfo.erase("accessory" + std::to_string(slot));
    forgetPlace(slot);
}

void CustomState::enter(const Request& request) {
    if (request.category != "accessory" || !request.accessory_no) return;
    const std::string owner = request.owner();
    if (!request.parts_id) {
        host_.customInfo.erase(owner);
        return;
    }
    CustomEntry& entry = host_.customInfo[owner];
    // The same part built again keeps the mount it was last built on, unless told another.
    if (entry.parts_id != request.parts_id || request.mount_category)
        entry.mount_category = request.mount_category;
    entry.parts_id = request.parts_id;
    entry.accessory_no = request.accessory_no;
    const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, request.parts_id);
    entry.parent_parts_id = item ? item->parent_parts_id : std::nullopt;
}

void CustomState::record(const Request& request) {
    // A slot left empty (no accessory, or none the slot could take) holds no entry.
    if (request.category == "accessory" && request.accessory_no && !request.parts_id) {
        host_.customInfo.erase(request.owner());
        return;
    }
    CustomEntry entry;
    entry.parts_id = request.parts_id;
    entry.accessory_no = request.accessory_no;
    entry.mount_category = request.mount_category;
    if (const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, request.parts_id))
        entry.parent_parts_id = item->parent_parts_id;
    host_.customInfo[request.owner()] = entry;
    // A device the barrel refused is not fitted any more.
    if (request.category == "muzzle" && !request.parts_id &&
        host_.db.fittedPart(host_.activeGunID, "muzzle"))
        host_.db.setFittedPart(host_.activeGunID, "muzzle", std::nullopt);
    // The direction the accessory was mounted in is kept with the slot.
    if (request.category == "accessory" && request.accessory_no && request.parts_id &&
        request.arrow) {
        auto s = host_.db.slot(host_.activeGunID, *request.accessory_no);
        if (s && s->parts_id == request.parts_id && s->arrow != request.arrow) {
            s->arrow = request.arrow;
            host_.db.setSlot(host_.activeGunID, *request.accessory_no, s);
        }
    }
}

void CustomState::resetCustomParts(const std::vector<DefaultPart>&, bool) {
    std::vector<std::string> changed;
    for (const auto& [category, id] : host_.db.fittedParts(host_.activeGunID))
        changed.push_back(category);
    std::vector<int> slots;
    for (const auto& [n, s] : host_.db.slots(host_.activeGunID)) slots.push_back(n);
    host_.db.resetCustomisation(host_.activeGunID);
    for (int n : slots) forgetPlace(n);
    if (!host_.module) return;
    for (const auto& category : changed) {
        // The default magazine part: the fullest stored magazine of it goes in, from the pouch.
        if (category == "magazine")
            fit(category, std::nullopt);
        else
            rebuild(category);
    }
    for (int n : slots) {
        Request r = requestFor("accessory", n);
        enter(r);
        host_.module->generateParts(r);
    }
}

}  // namespace host
