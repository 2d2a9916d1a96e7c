/*
 * Keeps the chamber records and the gun status in step, and shares out frames and touches among
 * the cylinder, crane, latch, rod, speedloader and lockwork. The records in host_.cylinderStatus
 * are the source: chambersChanged() writes the status values drawn from them, so a change to a
 * record has to be followed by that call. Changes to the hammer or chamber status come back the
 * other way through followStatus(). start() settles the status first and subscribes last, and the
 * destructor ends the subscription.
 */
#include "host/actions/revolver/mechanism.hpp"

#include <algorithm>

#include "engine/sprite.hpp"
#include "host/actions/revolver/core.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace host {

std::unique_ptr<FamilyMechanism> makeRevolverMechanism(Host& host) {
    return std::make_unique<RevolverMechanism>(host);
}

namespace {

// The owner of the mechanism's subscription to the gun status.
constexpr const char* kStatusOwner = "revolver";

// A status other than Loaded or Spent reads as "empty". followStatus() turns the same words back
// into records, so the two must change together.
const char* chamberText(int status) {
    return status == ChamberRecord::Loaded  ? "round"
           : status == ChamberRecord::Spent ? "case"
                                            : "empty";
}

}  // namespace

RevolverMechanism::RevolverMechanism(Host& host) : host_(host) {
    bindLockwork();
}

// The subscribed callback captures this, so it must not outlive the mechanism.
RevolverMechanism::~RevolverMechanism() {
    host_.gunStatus.unsubscribe(kStatusOwner);
}

engine::DisplayObject* RevolverMechanism::partNamed(const std::string& name) const {
    return host_.parts.get(name);
}

// Null also when the part exists but is not a sprite.
engine::Sprite* RevolverMechanism::spriteNamed(const std::string& name) const {
    return dynamic_cast<engine::Sprite*>(host_.parts.get(name));
}

// The part itself comes first, then its layers; a missing part is left out, so no null stands for
// it.
std::vector<engine::DisplayObject*> RevolverMechanism::withLayers(const std::string& name) const {
    std::vector<engine::DisplayObject*> out;
    if (auto* p = partNamed(name)) out.push_back(p);
    for (auto* layer : host_.parts.layersOf(name)) out.push_back(layer);
    return out;
}

void RevolverMechanism::play(const std::string& sound) {
    host_.sound.play(sound);
}

// ---- chambers ----

int RevolverMechanism::chambers() const {
    return int(host_.cylinderStatus.size());
}

// Chambers count from 1, so a record is found at chamberNo() - 1. Zero means there are no chambers
// and must be ruled out before indexing.
int RevolverMechanism::chamberNo() const {
    int n = chambers();
    int at = host_.gunStatus.get("chamberNo").integer(n);
    return n > 0 ? std::clamp(at, 1, n) : 0;
}

void RevolverMechanism::setChamberNo(int n) {
    int count = chambers();
    if (count <= 0) return;
    // Wraps either way round. With six chambers, 7 gives 6 % 6 + 1 = 1, and 0 gives -1 + 6 = 5,
    // then 5 + 1 = 6. Adding count is needed because % keeps the minus sign.
    host_.setGunStatus("chamberNo", ((n - 1) % count + count) % count + 1);
    showChamberUnderHammer();
}

void RevolverMechanism::showChamberUnderHammer() {
    int at = chamberNo();
    const char* text =
        at > 0 ? chamberText(host_.cylinderStatus[size_t(at - 1)].ammo_status) : "empty";
    if (host_.gunStatus.get("chamber").text() != text) host_.setGunStatus("chamber", text);
}

int RevolverMechanism::liveRounds() const {
    return int(std::count_if(
        host_.cylinderStatus.begin(), host_.cylinderStatus.end(),
        [](const ChamberRecord& c) { return c.ammo_status == ChamberRecord::Loaded; }));
}

int RevolverMechanism::roundsHeld() const {
    // The round under the hammer is the gun's `chamber`, counted there.
    int at = chamberNo();
    // With five live rounds and one of them under the hammer the result is 4; with a spent case
    // there it stays 5.
    bool underHammer =
        at > 0 && host_.cylinderStatus[size_t(at - 1)].ammo_status == ChamberRecord::Loaded;
    return liveRounds() - (underHammer ? 1 : 0);
}

// One letter a chamber, in chamber order: loaded, spent, empty reads "RC-".
void RevolverMechanism::chambersChanged() {
    std::string letters;
    for (const auto& c : host_.cylinderStatus)
        letters += c.ammo_status == ChamberRecord::Loaded  ? 'R'
                   : c.ammo_status == ChamberRecord::Spent ? 'C'
                                                           : '-';
    host_.setGunStatus("cylinderStatus", letters);
    int live = liveRounds();
    host_.setGunStatus("nowCylinderInsertNum", live);
    showChamberUnderHammer();
    // Saved at once, so a gun put down (or an app killed) finds its rounds at the next build.
    if (!host_.activeGunID.empty())
        host_.db.setMygunOption(host_.activeGunID, kSavedRoundsOption, live);
}

// ---- life ----

void RevolverMechanism::followStatus(const std::string& key, const Value& value) {
    if (key == "hammer") {
        // A "cocked" status with the cylinder out of the frame is passed over, and a hammer
        // already cocked is not cocked again.
        if (value.text() == "cocked" && hammerBy() != HammerBy::Cocked && swing_ == Swing::Closed)
            cock();
        else if (value.text() == "down" && hammerBy() == HammerBy::Cocked)
            lowerHammer();
    } else if (key == "chamber" && chamberNo() > 0) {
        ChamberRecord& c = host_.cylinderStatus[size_t(chamberNo() - 1)];
        int want = value.text() == "round"  ? ChamberRecord::Loaded
                   : value.text() == "case" ? ChamberRecord::Spent
                                            : ChamberRecord::Empty;
        // The record is compared first because chambersChanged() may write this same key: by then
        // the record matches and the exchange ends. Text other than "round" or "case" empties the
        // chamber, while a value that is not a string changes nothing.
        if (value.isString() && c.ammo_status != want) {
            c.ammo_status = want;
            chambersChanged();
            moveCylinderAmmo();
        }
    }
}

void RevolverMechanism::start() {
    // The trigger group is this mechanism's: the shared one must not turn it back. The
    // chamber under the hammer is kept with the cylinder's rounds, not as a pistol's chamber.
    host_.actions.mechanism.sharedTrigger = false;
    host_.gunStatus.unsubscribe("mechanism.chamber");
    host_.db.setMygunOption(host_.activeGunID, "chambered_round", 0);
    // A gun built with its hammer cocked (a status given before the build) stands cocked.
    bool cocked = host_.gunStatus.get("hammer").text() == "cocked";
    // This overwrites the status a cocked gun was built with, so it is read beforehand and cock()
    // restores it further down.
    host_.setGunStatus("hammer", "down");
    host_.setGunStatus("trigger", "rest");
    host_.setGunStatus("speedloader", "none");
    host_.setGunStatus("isMagazineReady", false);
    // The speedloader's rounds went into the cylinder at the build: none is in the gun.
    host_.setGunStatus("isMagazineInserted", false);
    // Starting on the last chamber lets the first raise of the hammer wrap round to chamber 1.
    if (!host_.gunStatus.has("chamberNo")) setChamberNo(chambers());
    setSwing(swing_);
    chambersChanged();
    if (cocked) cock();
    placeLockwork();
    // Subscribed last, so followStatus() does not answer the writes made above.
    host_.gunStatus.subscribe(
        kStatusOwner, [this](const std::string& key, const Value& v) { followStatus(key, v); });
}

void RevolverMechanism::saveState() {
    if (host_.activeGunID.empty()) return;
    host_.db.setMygunOption(host_.activeGunID, kSavedRoundsOption, liveRounds());
    // The shared mechanism keeps a pistol's chambered round; here the cylinder keeps it.
    host_.db.setMygunOption(host_.activeGunID, "chambered_round", 0);
}

void RevolverMechanism::update(double dtMs) {
    updateSwing(dtMs);
    updateSpin(dtMs);
    updateLatch(dtMs);
    updateRod(dtMs);
    recycleThrown(dtMs);
    updateSpeedloader(dtMs);
    // Runs last because it reads swing_: the trigger pull counts as zero unless the cylinder is
    // closed, and a change made earlier in this frame already counts.
    updateLockwork(dtMs);
}

std::optional<bool> RevolverMechanism::touch(const std::string& action, const engine::TouchEvent& e,
                                             engine::DisplayObject* part) {
    const PartRecord* rec = findRecord(part);
    std::string id = rec && rec->id ? *rec->id : "";
    if (action == "cylinder") {
        if (id == "ejectrod") {
            if (swing_ == Swing::Closed) return touchClosedRod(e);
            // While the cylinder is neither closed nor fully open, the rod takes no touch.
            if (swing_ != Swing::Open) return std::nullopt;
            return touchRod(e);
        }
        return touchCylinder(e);
    }
    if (action == "crane") return touchCrane(e);
    if (action == "magazinecatch") return touchLatch(e);
    if (action == "hammer") return touchHammer(e);
    if (action == "trigger") return touchTrigger(e);
    // Other "misc" parts fall through to nullopt; the id picks out the cocking lever.
    if (action == "misc" && id == "rhino_cocker") return touchCocker(e, part);
    return std::nullopt;
}

}  // namespace host
