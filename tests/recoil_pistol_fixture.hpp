// A hammer pistol built in the test from the template's data with the pieces a long-barrelled
// pistol changes: a barrel that recoils straight back behind a locking block and a frame lever
// with a third position that lets the held slide go and springs back to fire. Each piece can be
// left as the template has it, so the same gun shows what the host did before.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/host.hpp"
#include "layouts/families/hammer_pistol/hammer_pistol.hpp"
#include "layouts/module.hpp"
#include "tests/gun_hand.hpp"
#include "tests/layout_in_hand.hpp"

namespace gun_test {

struct RecoilPistolOptions {
    // The barrel recoils straight back this far instead of tilting.
    std::optional<double> blowbackStroke = 100;
    bool lockingBlock = true;
    std::optional<double> unlockDegree = 0.4;  // the carrier's barrel_unlock_degree
    // The lever: safe at +15, fire at 0 (pushed on from there), slide release at -20 springing
    // back to fire; false keeps the template's two positions.
    bool threePositionLever = true;
    // Flags the three-position lever leaves out, to show what each one does.
    bool overRotate = true, boltstopRelease = true;
    // A second image of the slide (`cocker_sub`) standing on the frame.
    bool slideSubImage = true;
};

inline layouts::HammerPistol recoilPistol(const RecoilPistolOptions& o) {
    layouts::HammerPistol g = layouts::cz75b();
    auto& travel = std::get<host::BoltTravel>(g.bolt.mech);
    travel.barrel_unlock_degree = o.unlockDegree;
    g.barrel.points.with_lockingblock = o.lockingBlock ? std::optional<bool>(true) : std::nullopt;
    if (o.blowbackStroke) {
        // Pivoted at its breech and never tilted: the carrier's barrel stretch is empty.
        travel.barrel_end_x = travel.barrel_start_x;
        travel.barrel_end_degree = 0;
        g.muzzle.groupIsMove = false;
        g.muzzle.blowbackStroke = o.blowbackStroke;
    }
    if (o.slideSubImage) g.slide.subOffset = engine::Point{-5, 0};
    if (o.threePositionLever) {
        host::SelectorPosition safe = layouts::frameLeverPosition(15, true, 0, std::nullopt, true);
        host::SelectorPosition fire = layouts::frameLeverPosition(0, false, 1, "single", true);
        host::SelectorPosition release =
            layouts::frameLeverPosition(-20, false, 0, std::nullopt, true);
        if (o.overRotate) fire.is_over_rotate_return = true;
        if (o.boltstopRelease) release.is_boltstop_release = true;
        release.return_position = 2;
        g.selector.selector.positions = {safe, fire, release};
        g.selector.selector.denyCockedFull = false;
        g.selector.selector.denyCockedHalf = false;
        g.selector.startNo = 2;
    }
    return g;
}

// The template gun in the hand, built again whole from the test's layout (the status given
// first: a slide held open).
class RecoilPistolInHand : public LayoutInHand {
  public:
    explicit RecoilPistolInHand(const RecoilPistolOptions& o = {},
                                std::vector<std::pair<std::string, host::Value>> status = {})
        : LayoutInHand("cz75b", layouts::hammerPistolLayout(recoilPistol(o)), std::move(status)) {}
};

}  // namespace gun_test
