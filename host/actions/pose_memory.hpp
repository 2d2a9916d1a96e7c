// The pose the user leaves the gun in (a slide held open, a bolt left drawn back, the hammer,
// what is in the chamber, the selector and the safety), kept in the store as it settles and given
// back when the gun is built again, so the gun comes back as it was left.
#pragma once

#include <optional>

#include "host/store.hpp"

namespace host {

class Host;

class PoseMemory {
  public:
    explicit PoseMemory(Host& host) : host_(host) {}

    // Before the gun is built: the stored pose's status that the build reads (a slide held
    // open, the hammer, the chamber), each where the status was not given already.
    void restore();
    // The stored pose the gun is built in, its pieces the caller gave set aside; none where the
    // store holds none (the gun at rest).
    const std::optional<GunPose>& restored() const { return restored_; }
    // The gun is built and working, in the pose restored: from now on its pose is kept, and a
    // build of the gun over again on this host (another layout for it) starts from what it is.
    void start() {
        started_ = true;
        restored_.reset();
    }
    // The pose the gun stands in now.
    GunPose current() const;
    // A bolt standing back on a round (jammed, or locked back by its handle) has it riding
    // before it; in the pose it counts as chambered, as in the store.
    static bool roundRides(const GunPose& pose);
    // Each frame: a pose that has settled (no hand on the bolt or the hammer, the bolt not
    // running) and is not the one kept is kept.
    void update();
    // Before the gun is taken down: the pose it is left in, settled or not.
    void save();

  private:
    bool settled() const;
    void write(const GunPose& pose);
    Host& host_;
    std::optional<GunPose> restored_;
    // The pose the store holds (as read before the build, or last handed to it), and whether
    // the store refused it.
    std::optional<GunPose> kept_;
    bool refused_ = false;
    bool started_ = false;
};

}  // namespace host
