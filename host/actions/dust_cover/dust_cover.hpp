// The dust cover that is the selector lever's long arm (the ak200's): it turns and shifts with
// every position the selector comes to, whether the hand moved the lever or a build set it.
#pragma once

#include <vector>

namespace host {

class Host;

class DustCoverAction {
  public:
    explicit DustCoverAction(Host& host) : host_(host) {}
    // Called at the end of every build of the cover with the selector's position then: the
    // cover stands as that position says, and follows every later `selectedNo` from now on.
    void dustcoverAK2Listener(int selectedNo);
    // The cover set by the selector's position in the gun status (after every selector build).
    void follow();
    // The positions the cover's builds handed over, in order.
    const std::vector<int>& handedOver() const { return handedOver_; }

  private:
    // Turns the cover to position `no`'s dust-cover angle and shifts it by its offset from the
    // cover's org_x; a position, lever or cover missing leaves everything as it stands.
    void show(int no);
    Host& host_;
    std::vector<int> handedOver_;
};

}  // namespace host
