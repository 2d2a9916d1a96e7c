#include "host/actions/pose_memory.hpp"

#include <algorithm>

#include "host/host.hpp"

namespace host {

void PoseMemory::restore() {
    restored_.reset();
    kept_.reset();
    refused_ = started_ = false;
    if (host_.activeGunID.empty()) return;
    std::optional<GunPose> stored = host_.db.pose(host_.activeGunID);
    if (!stored) return;
    // The store holds this pose already: a gun left as it was built is not written again.
    kept_ = stored;
    GunPose p = *stored;
    GunStatus& s = host_.gunStatus;
    // The rounds are counted by the store: a round is in the chamber exactly when it counts one
    // there, whatever the pose says.
    auto counted = host_.db.getMygunOption(host_.activeGunID, "chambered_round");
    if (counted && counted->num >= 1)
        p.chamber = "round";
    else if (p.chamber == "round")
        p.chamber = "empty";
    // What the caller gave stands; the pose fills in the rest.
    if (s.has("isBoltstopEnabled"))
        p.bolt = s.get("isBoltstopEnabled").isTrue() ? "held" : "closed";
    else if (p.bolt == "held")
        host_.setGunStatus("isBoltstopEnabled", true);
    if (s.has("hammer"))
        p.hammer = s.get("hammer").text();
    else
        host_.setGunStatus("hammer", p.hammer);
    if (s.has("chamber")) {
        p.chamber = s.get("chamber").text();
        // A chamber the caller gave is what the gun holds: nothing rides before the bolt.
        if (p.bolt == "jammed") p.bolt = "closed";
    } else {
        // A bolt standing back on its round, jammed or locked, has it riding before it, not in
        // the chamber; the mechanism puts it there (or, where the gun cannot stand so, home).
        host_.setGunStatus("chamber", roundRides(p) ? "empty" : p.chamber);
    }
    // A jam stands on its round alone.
    if (p.bolt == "jammed" && p.chamber != "round") p.bolt = "closed";
    if (s.has("selectedNo")) p.selected_no.reset();
    if (s.has("safetyNo")) p.safety_no.reset();
    if (s.has("cockhandleFrame")) p.handle_frame.reset();
    if (s.has("chamberNo")) p.chamber_no.reset();
    if (p.chamber_no) host_.setGunStatus("chamberNo", *p.chamber_no);
    restored_ = p;
}

bool PoseMemory::roundRides(const GunPose& pose) {
    return pose.chamber == "round" && (pose.bolt == "jammed" || pose.bolt == "locked");
}

GunPose PoseMemory::current() const {
    const GunStatus& s = host_.gunStatus;
    const GunMechanism& mech = host_.actions.mechanism;
    GunPose p;
    const std::string bolt = s.get("bolt").text();
    if (bolt == "held" || bolt == "open") {
        p.bolt = mech.handleLocked() ? "locked" : mech.jammed() ? "jammed" : bolt;
        p.bolt_x = std::max(0.0, mech.boltTravel());
    }
    const std::string hammer = s.get("hammer").text();
    if (hammer == "cocked" || hammer == "half") p.hammer = hammer;
    const std::string chamber = s.get("chamber").text();
    if (chamber == "round" || chamber == "case") p.chamber = chamber;
    // A round riding in front of the bolt is as good as chambered.
    if (mech.roundsInFlight() > 0) p.chamber = "round";
    auto position = [&](const char* part, const char* key) -> std::optional<int> {
        if (!host_.parts.get(part) || !s.has(key)) return std::nullopt;
        return std::max(1, s.get(key).integer(1));
    };
    p.selected_no = position("selector", "selectedNo");
    p.safety_no = position("safety", "safetyNo");
    p.handle_frame = position("cockhandle", "cockhandleFrame");
    // A revolver's chambers are its cylinder's, the fired cases among them.
    if (!host_.cylinderStatus.empty() && s.has("cylinderStatus")) {
        p.cylinder = s.get("cylinderStatus").text();
        const int chambers = int(p.cylinder->size());
        p.chamber_no = std::clamp(s.get("chamberNo").integer(chambers), 1, chambers);
    }
    return p;
}

bool PoseMemory::settled() const {
    return host_.actions.mechanism.boltStill() && host_.gunStatus.get("hammer").text() != "moving";
}

void PoseMemory::update() {
    if (!started_ || !settled()) return;
    GunPose now = current();
    if (kept_ == now) return;
    // Kept before it is written: a store that refuses it is asked again at the next change or
    // when the gun is put down, not at every frame.
    kept_ = now;
    try {
        write(now);
    } catch (const StoreError&) {
        refused_ = true;
    }
}

void PoseMemory::save() {
    if (!started_) return;
    GunPose now = current();
    if (kept_ == now && !refused_) return;
    kept_ = now;
    write(now);
}

void PoseMemory::write(const GunPose& pose) {
    refused_ = false;
    host_.db.setPose(host_.activeGunID, pose);
}

}  // namespace host
