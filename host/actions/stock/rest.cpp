// The rest of a "withRest" stock: a piece under the butt that turns about its own anchor between
// two angles. A drag turns it with the finger's angle about the pivot, never past either angle,
// and it stays where it is let go; a tap turns it end to end. Its angle is its state, so a stock
// built anew starts at the start angle again.
#include <algorithm>
#include <cmath>

#include "host/actions/pose_keeper.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// A touch that moves less than this is a tap; a finger nearer the pivot than this has no
// angle worth following.
constexpr double kRestTapDistance = 4;
constexpr double kNearPivot = 4;
constexpr double kRestEpsilon = 1e-6;

constexpr const char* kRest = "stock_butt";
constexpr const char* kRestTouch = "stock_butt_touch";

double degreesOf(double dx, double dy) {
    return std::atan2(dy, dx) * 180 / M_PI;
}

// The way from `from` to `to` the short way round, in (-180, 180].
double turnBetween(double from, double to) {
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

bool near(double a, double b) {
    return std::abs(a - b) < kRestEpsilon;
}

}  // namespace

const FoldAngles* restAngles(const Parts& parts) {
    return recordOf<FoldAngles>(parts.get(kRest));
}

void turnRest(Parts& parts, double degree) {
    engine::DisplayObject* rest = parts.get(kRest);
    if (!rest) return;
    const double by = degree - rest->rotation;
    rest->rotation = degree;
    for (auto* layer : parts.layersOf(kRest)) layer->rotation = degree;
    // The touch area swings about the rest's pivot, turning as the rest does.
    swingAbout(parts.get(kRestTouch), {rest->x, rest->y}, by);
}

void StockTravelAction::showRest() {
    const FoldAngles* a = restAngles(host_.parts);
    if (!a) return;
    const double turned =
        std::round(std::abs(host_.parts.get(kRest)->rotation - a->start_degree) * 1000) / 1000;
    if (host_.gunStatus.get("restDegree").number(-1) != turned)
        host_.setGunStatus("restDegree", turned);
}

bool StockTravelAction::touchRest(const engine::TouchEvent& e) {
    engine::DisplayObject* rest = host_.parts.get(kRest);
    const FoldAngles& a = *restAngles(host_.parts);
    const double lo = std::min(a.start_degree, a.end_degree);
    const double hi = std::max(a.start_degree, a.end_degree);
    // Where the finger is about the pivot, in the rest's holder: where the touch began, moved on
    // by its travel, which the dispatch gives in the gun's own units.
    const engine::Point pivot{rest->x, rest->y};
    engine::Point start{e.xStart, e.yStart};
    if (const engine::Group* holder = rest->parent()) start = holder->contentToLocal(start);
    const engine::Point finger{start.x + e.x - e.xStart, start.y + e.y - e.yStart};
    auto turnTo = [&](double degree) {
        degree = std::clamp(degree, lo, hi);
        const double was = rest->rotation;
        if (near(degree, was)) return;
        turnRest(host_.parts, degree);
        // Reaching either end is heard, as the other stocks' pieces are settling.
        if (near(degree, a.end_degree) && !near(was, a.end_degree))
            host_.sound.play("stock1");
        else if (near(degree, a.start_degree) && !near(was, a.start_degree))
            host_.sound.play("stock2");
        showRest();
    };
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        if (restGrab_) return true;  // a second finger on it changes nothing
        restGrab_ = RestGrab{e.id, rest->rotation, degreesOf(start.x - pivot.x, start.y - pivot.y)};
        return true;
    }
    if (!restGrab_ || restGrab_->touch != e.id) return true;
    const RestGrab g = *restGrab_;
    if (e.phase != P::Moved) restGrab_.reset();
    if (e.phase == P::Ended && std::hypot(e.x - e.xStart, e.y - e.yStart) < kRestTapDistance) {
        turnTo(near(g.restDegree, a.end_degree) ? a.start_degree : a.end_degree);
        return true;
    }
    // Let go or taken away, it stays where it stands.
    if (e.phase != P::Moved && e.phase != P::Ended) return true;
    if (std::hypot(finger.x - pivot.x, finger.y - pivot.y) < kNearPivot) return true;
    const double fingerNow = degreesOf(finger.x - pivot.x, finger.y - pivot.y);
    turnTo(g.restDegree + turnBetween(g.fingerDegree, fingerNow));
    return true;
}

void StockTravelAction::eachRestPose(const std::function<void()>& measure) {
    const FoldAngles* a = restAngles(host_.parts);
    if (!a) return measure();
    PoseKeeper kept;
    kept.keep(host_.parts.get(kRest));
    kept.keep(host_.parts.get(kRestTouch));
    for (auto* layer : host_.parts.layersOf(kRest)) kept.keep(layer);
    for (double degree : {a->start_degree, a->end_degree}) {
        turnRest(host_.parts, degree);
        measure();
    }
}

}  // namespace host
