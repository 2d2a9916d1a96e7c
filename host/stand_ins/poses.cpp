#include "host/stand_ins/poses.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace host {

namespace {

using engine::Transform;

// The stocks that fold to the side about an upright hinge: the sheet runs from open (its first
// frame) to folded forward along the receiver (its last). Seen side-on the stock narrows into
// the hinge, edge-on half way, and then lies the other way, ahead of it.
Transform foldedAbout(double hinge, double share) {
    const double across = std::cos(M_PI * share);
    return Transform::translate(hinge, 0) * Transform::scale(across, 1) *
           Transform::translate(-hinge, 0);
}

using Pose = std::function<Transform(double share)>;

// A carrying handle's sheet runs from lying along the gun (its first frame) to upright (its
// last): seen side-on it rises from its foot, the drawing as it is standing upright.
constexpr double kLyingHeight = 0.3;
Transform raisedBy(double share) {
    const double height = kLyingHeight + (1 - kLyingHeight) * share;
    return Transform::translate(0, 1) * Transform::scale(1, height) * Transform::translate(0, -1);
}

// A charging handle's, a bolt handle's or a cocking lever's sheet runs from at rest (its first
// frame) to turned out or up (its last): seen side-on it swings about its root on the bolt or
// the tube, at the top of its box, showing ever less of its length.
constexpr double kTurnedOutHeight = 0.45;
Transform turnedOutBy(double share) {
    return Transform::scale(1, 1 - (1 - kTurnedOutHeight) * share);
}

// A dust cover's sheet runs from shut (its first frame) to swung open (its last): it turns down
// about its hinge along its lower edge, seen ever more edge-on.
constexpr double kOpenHeight = 0.3;
Transform swungDownBy(double share) {
    const double height = 1 - (1 - kOpenHeight) * share;
    return Transform::translate(0, 1) * Transform::scale(1, height) * Transform::translate(0, -1);
}

// A lever's sheet (a selector, a safety) runs through its positions, turning about its pivot
// at the middle of its box; the turn is taken on the box as drawn, `aspect` its width over
// its height, so the lever keeps its length as it turns.
constexpr double kLeverSweep = 60;
Transform leverTurnedBy(double share, double aspect) {
    return Transform::translate(0.5, 0.5) * Transform::scale(1 / aspect, 1) *
           Transform::rotate(-kLeverSweep * share) * Transform::scale(aspect, 1) *
           Transform::translate(-0.5, -0.5);
}

// The hinge lies where the folding stock's box puts it: its count is the share of the box, in
// percent from its front, ahead of the hinge (the room its folded frames take); without one
// the stock hinges at its box's front.
std::optional<Pose> poseOf(const StandInLook& look, const std::string& piece, double aspect) {
    static const std::vector<std::string> kFoldingStocks = {
        "stock_folding", "stock_skeleton", "stock", "stock_thumbhole", "stock_tube", "stock_cheek"};
    if (piece.empty() && std::find(kFoldingStocks.begin(), kFoldingStocks.end(), look.shape) !=
                             kFoldingStocks.end()) {
        const double hinge = std::clamp(look.detail.count, 0, 90) / 100.0;
        return [hinge](double share) { return foldedAbout(hinge, share); };
    }
    if (!piece.empty()) return std::nullopt;
    if (look.shape == "carrying_handle") return Pose(raisedBy);
    static const std::vector<std::string> kTurnedHandles = {"charging_handle", "bolt_handle",
                                                            "cocking_lever"};
    if (std::find(kTurnedHandles.begin(), kTurnedHandles.end(), look.shape) != kTurnedHandles.end())
        return Pose(turnedOutBy);
    if (look.shape == "dust_cover") return Pose(swungDownBy);
    if (look.shape == "lever")
        return [aspect](double share) { return leverTurnedBy(share, aspect); };
    return std::nullopt;
}

}  // namespace

std::vector<Transform> drawnFramePoses(const StandInLook& look, const std::string& piece,
                                       int numFrames, double width, double height) {
    if (numFrames < 2) return {};
    const double aspect = width > 0 && height > 0 ? width / height : 1;
    const std::optional<Pose> pose = poseOf(look, piece, aspect);
    if (!pose) return {};
    std::vector<Transform> poses;
    for (int i = 0; i < numFrames; ++i) poses.push_back((*pose)(double(i) / (numFrames - 1)));
    return poses;
}

}  // namespace host
