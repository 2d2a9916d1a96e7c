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

// The hinge lies where the folding stock's box puts it: its count is the share of the box, in
// percent from its front, ahead of the hinge (the room its folded frames take); without one
// the stock hinges at its box's front.
std::optional<Pose> poseOf(const StandInLook& look, const std::string& piece) {
    static const std::vector<std::string> kFoldingStocks = {
        "stock_folding", "stock_skeleton", "stock", "stock_thumbhole", "stock_tube", "stock_cheek"};
    if (piece.empty() && std::find(kFoldingStocks.begin(), kFoldingStocks.end(), look.shape) !=
                             kFoldingStocks.end()) {
        const double hinge = std::clamp(look.detail.count, 0, 90) / 100.0;
        return [hinge](double share) { return foldedAbout(hinge, share); };
    }
    if (piece.empty() && look.shape == "carrying_handle") return Pose(raisedBy);
    return std::nullopt;
}

}  // namespace

std::vector<Transform> drawnFramePoses(const StandInLook& look, const std::string& piece,
                                       int numFrames) {
    if (numFrames < 2) return {};
    const std::optional<Pose> pose = poseOf(look, piece);
    if (!pose) return {};
    std::vector<Transform> poses;
    for (int i = 0; i < numFrames; ++i) poses.push_back((*pose)(double(i) / (numFrames - 1)));
    return poses;
}

}  // namespace host
