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

// A carrying handle's sheet, and a pop-up sight's, runs from lying along the gun (its first
// frame) to upright (its last): seen side-on it rises from its foot, the drawing as it is
// standing upright.
constexpr double kLyingHeight = 0.3;
Transform raisedBy(double share) {
    const double height = kLyingHeight + (1 - kLyingHeight) * share;
    return Transform::translate(0, 1) * Transform::scale(1, height) * Transform::translate(0, -1);
}

// A charging handle's, a bolt handle's or a cocking lever's sheet runs from at rest (its first
// frame) to turned out or up (its last): seen side-on it swings about its root on the bolt or
// the tube, at the top of its box (a cocking lever's at its carrier), showing ever less of its
// length.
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

// A part turning in the plane of the picture about a point of its box (in shares of it) by
// `degrees`; the turn is taken on the box as drawn, `aspect` its width over its height, so the
// part keeps its proportions as it turns.
Transform turnedAbout(engine::Point pivot, double degrees, double aspect) {
    return Transform::translate(pivot.x, pivot.y) * Transform::scale(1 / aspect, 1) *
           Transform::rotate(degrees) * Transform::scale(aspect, 1) *
           Transform::translate(-pivot.x, -pivot.y);
}

// A lever's sheet (a selector, a safety) runs through its positions, turning about its pivot
// at the middle of its box.
constexpr double kLeverSweep = 60;
Transform leverTurnedBy(double share, double aspect) {
    return turnedAbout({0.5, 0.5}, -kLeverSweep * share, aspect);
}

// A bolt stop's sheet runs from down (its first frame) to pushed up (its last): the paddle
// turns about its pin at its upper front, lifting the pad behind it into the bolt's way.
constexpr double kBoltStopLift = 15;
constexpr double kBoltStopPin = 0.3;  // the pin's place, in shares of the box's shorter side
Transform boltStopPushedUp(double share, double width, double height) {
    const double m = std::min(width, height) * kBoltStopPin;
    return turnedAbout({m / width, m / height}, -kBoltStopLift * share, width / height);
}

// A button's or a magazine catch's sheet runs from out (its first frame) to pressed in (its
// last): seen side-on it sinks into the part it stands in, drawn smaller about its middle.
constexpr double kPressedSize = 0.8;
Transform pressedInBy(double share) {
    const double size = 1 - (1 - kPressedSize) * share;
    return Transform::translate(0.5, 0.5) * Transform::scale(size, size) *
           Transform::translate(-0.5, -0.5);
}

// A pin's sheet runs from out (its first frame) to pushed in (its last): its head stays at the
// front (the left, or the top of an upright pin) and its rod slides into its hole behind it;
// a pin seen end-on (a round head) is pressed in as a button is.
constexpr double kPushedInLength = 0.6;
constexpr double kRodLength = 1.6;  // a box this much longer than it is tall draws a rod
Transform pushedInBy(double share, double aspect) {
    const double length = 1 - (1 - kPushedInLength) * share;
    if (aspect >= kRodLength) return Transform::scale(length, 1);
    if (aspect <= 1 / kRodLength) return Transform::scale(1, length);
    return pressedInBy(share);
}

// A sling swivel's sheet runs from hanging (its first frame) to swung on its pin (its last):
// the loop turns about the pin in its base, at the top of its box, or, on a swivel standing up
// from its base, at its foot, the loop swinging back the same way.
constexpr double kSwivelSwing = 60;
constexpr engine::Point kSwivelPin = {0.5, 0.135};
Transform swivelSwungBy(double share, double aspect, bool standing) {
    if (standing)
        return turnedAbout({kSwivelPin.x, 1 - kSwivelPin.y}, kSwivelSwing * share, aspect);
    return turnedAbout(kSwivelPin, -kSwivelSwing * share, aspect);
}

// A rear sight's sheet runs through its settings: the leaf turns forward about the axle of
// its knob at the back of its base, a quarter turn from upright (its first frame) to laid
// down (its last).
constexpr double kRearSightSweep = 90;
Transform rearSightTurnedBy(double share, double width, double height) {
    const double knob = std::min(width * 0.2, height * 0.17);
    return turnedAbout({1 - knob / width, 1 - knob * 1.05 / height}, -kRearSightSweep * share,
                       width / height);
}

// A revolver crane's sheet runs from closed (its first frame) to swung out (its last), turning
// about its knuckle (`pivot`, a share of the box's height from its top: the box's foot, or where
// its frame seats it). It swings out towards the viewer, seen ever shorter, with the cylinder it
// carries drawn out near its closed line, whatever room its box leaves above it for a swing up.
constexpr double kSwungOutHeight = 0.6;
Transform craneSwungOutBy(double share, double pivot) {
    const double height = 1 + (kSwungOutHeight - 1) * share;
    return Transform::translate(0, pivot) * Transform::scale(1, height) *
           Transform::translate(0, -pivot);
}

// The hinge lies where the folding stock's box puts it: its count is the share of the box, in
// percent from its front, ahead of the hinge (the room its folded frames take); without one
// the stock hinges at its box's front.
std::optional<Pose> poseOf(const StandInLook& look, const std::string& piece, double width,
                           double height) {
    const double aspect = width / height;
    static const std::vector<std::string> kFoldingStocks = {
        "stock_folding", "stock_skeleton", "stock",           "stock_thumbhole",
        "stock_tube",    "stock_cheek",    "stock_telescopic"};
    if (piece.empty() && std::find(kFoldingStocks.begin(), kFoldingStocks.end(), look.shape) !=
                             kFoldingStocks.end()) {
        const double hinge = std::clamp(look.detail.count, 0, 90) / 100.0;
        return [hinge](double share) { return foldedAbout(hinge, share); };
    }
    if (!piece.empty()) return std::nullopt;
    if (look.shape == "carrying_handle") return Pose(raisedBy);
    // A cocking lever swings out about its pivot on the carrier, which stays on its tube.
    if (look.shape == "cocking_lever") {
        const double seat = cockingLeverSeat(look.detail, width, height) / height;
        return [seat](double share) {
            return Transform::translate(0, seat) * turnedOutBy(share) *
                   Transform::translate(0, -seat);
        };
    }
    // A bolt handle whose root stands down its box, on the bolt, turns up about that root.
    if (look.shape == "bolt_handle" && look.detail.handleRoot > 0) {
        const double root = look.detail.handleRoot / height;
        return [root](double share) {
            return Transform::translate(0, root) * turnedOutBy(share) *
                   Transform::translate(0, -root);
        };
    }
    static const std::vector<std::string> kTurnedHandles = {"charging_handle", "bolt_handle"};
    if (std::find(kTurnedHandles.begin(), kTurnedHandles.end(), look.shape) != kTurnedHandles.end())
        return Pose(turnedOutBy);
    if (look.shape == "dust_cover") return Pose(swungDownBy);
    if (look.shape == "lever" || look.shape == "selector_lever_fore")
        return [aspect](double share) { return leverTurnedBy(share, aspect); };
    // A rotary selector turns about its own pivot, at the rear of its box.
    if (look.shape == "selector_disc") {
        const engine::Point pivot = selectorDiscPivot(width, height);
        return [pivot, width, height, aspect](double share) {
            return turnedAbout({pivot.x / width, pivot.y / height}, -kLeverSweep * share, aspect);
        };
    }
    if (look.shape == "bolt_stop")
        return [width, height](double share) { return boltStopPushedUp(share, width, height); };
    if (look.shape == "button" || look.shape.starts_with("magazine_catch"))
        return Pose(pressedInBy);
    if (look.shape == "pin") return [aspect](double share) { return pushedInBy(share, aspect); };
    if (look.shape == "swivel" || look.shape == "swivel_standing") {
        const bool standing = look.shape == "swivel_standing";
        return [aspect, standing](double share) { return swivelSwungBy(share, aspect, standing); };
    }
    if (look.shape == "popup_sight") return Pose(raisedBy);
    if (look.shape == "rear_sight")
        return [width, height](double share) { return rearSightTurnedBy(share, width, height); };
    if (look.shape == "revolver_crane") {
        // A crane seated in its frame turns about its knuckle's middle; one on its box's foot
        // about the foot.
        const double pivot = look.detail.knuckleRadius > 0 ? look.detail.knuckleY / height : 1.0;
        return [pivot](double share) { return craneSwungOutBy(share, pivot); };
    }
    return std::nullopt;
}

}  // namespace

std::vector<Transform> drawnFramePoses(const StandInLook& look, const std::string& piece,
                                       int numFrames, double width, double height) {
    if (numFrames < 2) return {};
    if (width <= 0 || height <= 0) width = height = 1;
    const std::optional<Pose> pose = poseOf(look, piece, width, height);
    if (!pose) return {};
    std::vector<Transform> poses;
    for (int i = 0; i < numFrames; ++i) poses.push_back((*pose)(double(i) / (numFrames - 1)));
    return poses;
}

std::optional<double> drawnFrameTurn(const StandInLook& look, int frame, int numFrames) {
    if (numFrames < 2) return std::nullopt;
    static const std::vector<std::string> kTurnRound = {
        "revolver_cylinder", "revolver_cylinder_plain", "revolver_ejector_rod"};
    const int at = std::clamp(frame, 1, numFrames) - 1;
    if (std::find(kTurnRound.begin(), kTurnRound.end(), look.shape) != kTurnRound.end())
        return double(at) / numFrames;
    if (look.shape == "bolt_round") return double(at) / (numFrames - 1);
    return std::nullopt;
}

}  // namespace host
