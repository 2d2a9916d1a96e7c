// A registered gun in the hand, built again whole from a layout the test gives (the status
// given first, as a stored gun would have it), so a test can change a gun's data and work it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/host.hpp"
#include "layouts/module.hpp"
#include "tests/gun_hand.hpp"

namespace gun_test {

class LayoutInHand {
  public:
    LayoutInHand(const std::string& gun, layouts::GunLayout layout,
                 std::vector<std::pair<std::string, host::Value>> status = {})
        : hand_(gun) {
        if (!hand_.loaded()) return;
        if (!status.empty() && !hand_.session().load(gun, status)) return;
        host::Host& h = hand_.h();
        module_ = std::make_unique<layouts::LayoutModule>(h, std::move(layout));
        h.module = module_.get();
        module_->createGunLayout(h.activeGunID);
        module_->createAccessoryLayout(h.activeGunID);
        module_->insertGroup();
        module_->globalLayerClean();
        h.onGunBuilt();
        h.engine.audio.clearPlayed();
    }
    ~LayoutInHand() {
        if (module_) hand_.h().module = hand_.session().module();
    }
    LayoutInHand(const LayoutInHand&) = delete;
    LayoutInHand& operator=(const LayoutInHand&) = delete;
    bool loaded() const { return module_ != nullptr; }
    GunInHand& hand() { return hand_; }
    host::Host& h() { return hand_.h(); }

  private:
    GunInHand hand_;
    std::unique_ptr<layouts::LayoutModule> module_;
};

}  // namespace gun_test
