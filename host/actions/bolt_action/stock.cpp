// The long stock's moving pieces: the monopod's two sections extend downwards, the cheek piece
// rises and a sliding butt draws rearwards, each in steps up to its travel; a monopod with no
// travel of its own folds up about its pivot in steps instead. A piece's place (or turn) is its
// state, so a rebuilt stock simply starts home again.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/actions/bolt_action/family.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// A folding monopod turns forward and up (the foot towards the muzzle) from standing until it
// lies along the stock, in steps.
constexpr double kFoldDegree = 90;
constexpr double kFoldStep = 30;

// A monopod section the hand can reach (it has a touch area) but that has no travel to slide.
bool folds(const Parts& parts, const StockPieceWay& w, const StockPieceTravel& t) {
    return w.foldKey && travelLength(t) <= 0 && parts.has(std::string(w.name) + "_touch");
}

// The monopod section and its touch area turned to `degree` about the section's pivot.
void turnAboutPivot(Parts& parts, const std::string& name, double degree) {
    engine::DisplayObject* piece = parts.get(name);
    double by = degree - piece->rotation;
    piece->rotation = degree;
    engine::DisplayObject* touch = parts.get(name + "_touch");
    if (!touch) return;
    swingAbout(touch, {piece->x, piece->y}, by);
    touch->rotation = degree;
}

}  // namespace

void BoltActionMechanism::moveStockPiece(const std::string& name, double out) {
    const StockPieceWay* w = stockPieceWay(name);
    if (!w) return;
    double shift = standPieceOut(host_.parts, *w, out);
    if (shift == 0) return;
    mech().play(shift > 0 ? "stock1" : "stock2");
    recutOverPieces(host_);
}

void BoltActionMechanism::eachPose(const std::function<void()>& measure) {
    measure();
    bool moved = false;
    {
        PoseKeeper kept;
        for (const auto& w : stockPieceWays())
            for (const auto& n : movedWithPiece(host_.parts, w.name)) kept.keep(host_.parts.get(n));
        for (const auto& w : stockPieceWays())
            moved = standPieceOut(host_.parts, w, std::numeric_limits<double>::max()) != 0 || moved;
        poseFurnitureOut(kept);
        // The pieces out stand as they do come to rest there: the openings cut over them along.
        if (moved) recutOverPieces(host_);
        measure();
    }
    if (moved) recutOverPieces(host_);
}

std::optional<bool> BoltActionMechanism::touchStockPiece(const engine::TouchEvent& e,
                                                         engine::DisplayObject* part) {
    const PartRecord* rec = findRecord(part);
    if (!rec || !rec->id || !stockPieceWay(*rec->id)) return std::nullopt;
    // The drawn-back bolt may reach under a stock piece's touch area.
    const std::string area = *rec->id + "_touch";
    if (e.phase == engine::TouchPhase::Began && handOnBolt(e, {area.c_str()})) return false;
    // Where the touch areas overlap, the piece the finger is on takes the touch.
    std::string name = stockPieceAt(host_.parts, {e.x, e.y}, *rec->id);
    if (e.phase != engine::TouchPhase::Began) name = pieceTouched_;
    pieceTouched_ = name;
    const StockPieceWay* w = stockPieceWay(name);
    auto* piece = host_.parts.get(name);
    const StockPieceTravel* t = recordOf<StockPieceTravel>(piece);
    if (!w || !t) return std::nullopt;
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        grabX_ = e.x;
        grabY_ = e.y;
        return true;
    }
    if (e.phase != P::Ended) return true;
    if (folds(host_.parts, *w, *t)) {
        foldMonopod(name, e);
        return true;
    }
    // Here a step is a length, and a piece without one is fixed.
    if (t->step <= 0 || travelLength(*t) <= 0) return true;
    const engine::Point way = wayOut(*w, t);
    double along = (e.x - grabX_) * way.x + (e.y - grabY_) * way.y;
    double next =
        nextStop(pieceOut(host_.parts, *w), along, std::abs(along) < 4, travelLength(*t), t->step);
    moveStockPiece(name, next);
    showStockPieces();
    limitBoltByStock();
    return true;
}

void BoltActionMechanism::foldMonopod(const std::string& name, const engine::TouchEvent& e) {
    engine::DisplayObject* piece = host_.parts.get(name);
    double at = piece->rotation;
    // The finger's way along the foot's swing, forward and up, turned into the angle it swings
    // the foot through at the foot's distance from the pivot.
    double along = ((grabX_ - e.x) + (grabY_ - e.y)) / std::sqrt(2.0);
    double reach = std::max(1.0, piece->height() * (1 - piece->anchorY) * std::abs(piece->yScale));
    double next;
    if (std::hypot(e.x - grabX_, e.y - grabY_) < 4)  // a tap: one step up, from the top down
        next = at >= kFoldDegree - 1e-6 ? 0 : at + kFoldStep;
    else
        next = at + kFoldStep * std::round(along / reach * 180 / M_PI / kFoldStep);
    next = std::clamp(next, 0.0, kFoldDegree);
    if (next == at) return;
    turnAboutPivot(host_.parts, name, next);
    mech().play(next > at ? "stock1" : "stock2");
    showStockPieces();
}

void BoltActionMechanism::showStockPieces() {
    for (const auto& w : stockPieceWays()) {
        auto* piece = host_.parts.get(w.name);
        const StockPieceTravel* t = recordOf<StockPieceTravel>(piece);
        if (t && folds(host_.parts, w, *t) &&
            host_.gunStatus.get(w.foldKey).number(-1) != piece->rotation)
            host_.setGunStatus(w.foldKey, piece->rotation);
    }
    showPieceTravel(host_);
}

void BoltActionMechanism::limitBoltByStock() {
    const BoltTravel* t = recordOf<BoltTravel>(host_.parts.get("bolt"));
    std::optional<double> limit;
    // A stock piece standing out further than its distance is in the bolt's way: the bolt
    // comes back only that far until the piece is home again.
    if (t)
        for (const auto& [piece, distance] :
             {std::pair{"stock_butt", t->enabledCockingX_stock_butt},
              std::pair{"stock_cheek", t->enabledCockingX_stock_cheek}})
            if (const StockPieceWay* w = stockPieceWay(piece);
                w && distance && pieceOut(host_.parts, *w) > *distance)
                limit = std::min(limit.value_or(*distance), *distance);
    mech().handTravelLimit = limit;
}

}  // namespace host
