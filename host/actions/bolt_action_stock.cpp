// The long stock's moving pieces: the monopod's two sections extend downwards, the cheek piece
// rises and a sliding butt draws rearwards, each in steps up to its travel; a monopod with no
// travel of its own folds up about its pivot in steps instead. A piece's place (or turn) is its
// state, so a rebuilt stock simply starts home again.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/actions/bolt_action_family.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/host.hpp"

namespace host {

namespace {

struct PieceWay {
    const char* name;
    const char* statusKey;
    double dx, dy;        // the way out, as a unit direction
    const char* foldKey;  // a monopod section without travel folds: its status key, else null
};

// The monopod's lower section rides on the upper one, so it comes after it.
constexpr PieceWay kPieces[] = {{"stock_monopod", "monopodOut", 0, 1, "monopodDegree"},
                                {"stock_monopod2", "monopod2Out", 0, 1, "monopod2Degree"},
                                {"stock_cheek", "cheekOut", 0, -1, nullptr},
                                {"stock_butt", "buttOut", 1, 0, nullptr}};

// A folding monopod turns forward and up (the foot towards the muzzle) from standing until it
// lies along the stock, in steps.
constexpr double kFoldDegree = 90;
constexpr double kFoldStep = 30;

const PieceWay* wayOf(const std::string& name) {
    for (const auto& w : kPieces)
        if (name == w.name) return &w;
    return nullptr;
}

double travelOf(const StockPieceTravel& t) {
    return std::hypot(t.distanceX, t.distanceY);
}

// A monopod section the hand can reach (it has a touch area) but that has no travel to slide.
bool folds(const Parts& parts, const PieceWay& w, const StockPieceTravel& t) {
    return w.foldKey && travelOf(t) <= 0 && parts.has(std::string(w.name) + "_touch");
}

// The monopod section and its touch area turned to `degree` about the section's pivot.
void turnAboutPivot(Parts& parts, const std::string& name, double degree) {
    engine::DisplayObject* piece = parts.get(name);
    double by = degree - piece->rotation;
    piece->rotation = degree;
    engine::DisplayObject* touch = parts.get(name + "_touch");
    if (!touch) return;
    double r = by * M_PI / 180, dx = touch->x - piece->x, dy = touch->y - piece->y;
    touch->x = piece->x + dx * std::cos(r) - dy * std::sin(r);
    touch->y = piece->y + dx * std::sin(r) + dy * std::cos(r);
    touch->rotation = degree;
}

// How far a piece stands out from where it was built, by its own travel: the lower section
// of the monopod is carried by the upper one, which does not count as its own.
double outOf(const Parts& parts, const PieceWay& w) {
    auto* o = parts.get(w.name);
    const StockPieceTravel* t = recordOf<StockPieceTravel>(o);
    if (!t) return 0;
    double out = (o->x - t->start_x) * w.dx + (o->y - t->start_y) * w.dy;
    if (std::string(w.name) == "stock_monopod2") out -= outOf(parts, kPieces[0]);
    return out;
}

// The piece, its touch area and whatever rides on it.
std::vector<std::string> movedWith(const std::string& name) {
    std::vector<std::string> moved = {name, name + "_touch", name + "_shadow"};
    if (name == "stock_monopod")
        for (const char* rider : {"stock_monopod2", "stock_monopod2_touch"}) moved.push_back(rider);
    return moved;
}

// Stands the piece `out` along its way (within its travel); how far it moved.
double standOut(Parts& parts, const PieceWay& w, double out) {
    const StockPieceTravel* t = recordOf<StockPieceTravel>(parts.get(w.name));
    if (!t) return 0;
    double shift = std::clamp(out, 0.0, travelOf(*t)) - outOf(parts, w);
    for (const auto& n : movedWith(w.name))
        if (auto* o = parts.get(n)) {
            o->x += shift * w.dx;
            o->y += shift * w.dy;
        }
    return shift;
}

}  // namespace

void BoltActionMechanism::moveStockPiece(const std::string& name, double out) {
    const PieceWay* w = wayOf(name);
    if (!w) return;
    double shift = standOut(host_.parts, *w, out);
    if (shift != 0) mech().play(shift > 0 ? "stock1" : "stock2");
}

void BoltActionMechanism::eachPose(const std::function<void()>& measure) {
    measure();
    PoseKeeper kept;
    for (const auto& w : kPieces)
        for (const auto& n : movedWith(w.name)) kept.keep(host_.parts.get(n));
    for (const char* name :
         {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2", "bipod_spring"})
        kept.keep(host_.parts.get(name));
    for (const auto& w : kPieces) standOut(host_.parts, w, std::numeric_limits<double>::max());
    const bool bipod = followBuiltBipod();
    const double legs = legsAt_, feet = feetAt_;
    if (bipod) {
        legsAt_ = feetAt_ = 1;
        poseBipod();
    }
    measure();
    legsAt_ = legs;
    feetAt_ = feet;
}

std::optional<bool> BoltActionMechanism::touchStockPiece(const engine::TouchEvent& e,
                                                         engine::DisplayObject* part) {
    const PartRecord* rec = findRecord(part);
    if (!rec || !rec->id || !wayOf(*rec->id)) return std::nullopt;
    // The drawn-back bolt may reach under a stock piece's touch area.
    const std::string area = *rec->id + "_touch";
    if (e.phase == engine::TouchPhase::Began && handOnBolt(e, {area.c_str()})) return false;
    // Where the touch areas overlap, the piece the finger is more on takes the touch.
    std::string name = nearestUnder(
        host_.parts, {e.x, e.y},
        {"stock_monopod_touch", "stock_monopod2_touch", "stock_cheek_touch", "stock_butt_touch"});
    name = name.empty() ? *rec->id : name.substr(0, name.size() - std::string("_touch").size());
    if (e.phase != engine::TouchPhase::Began) name = pieceTouched_;
    pieceTouched_ = name;
    const PieceWay* w = wayOf(name);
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
    if (t->step <= 0 || travelOf(*t) <= 0) return true;  // a piece that does not move
    double out = outOf(host_.parts, *w);
    double along = (e.x - grabX_) * w->dx + (e.y - grabY_) * w->dy;
    double full = travelOf(*t);
    double next;
    if (std::abs(along) < 4)  // a tap: one step further, and from the end back home
        next = out >= full - 1e-6 ? 0 : out + t->step;
    else
        next = out + t->step * std::round(along / t->step);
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
    for (const auto& w : kPieces) {
        auto* piece = host_.parts.get(w.name);
        const StockPieceTravel* t = recordOf<StockPieceTravel>(piece);
        if (t && folds(host_.parts, w, *t)) {
            if (host_.gunStatus.get(w.foldKey).number(-1) != piece->rotation)
                host_.setGunStatus(w.foldKey, piece->rotation);
            continue;
        }
        if (!t || travelOf(*t) <= 0) continue;
        double out = std::round(outOf(host_.parts, w) * 1000) / 1000;
        if (host_.gunStatus.get(w.statusKey).number(-1) != out)
            host_.setGunStatus(w.statusKey, out);
    }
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
            if (const PieceWay* w = wayOf(piece);
                w && distance && outOf(host_.parts, *w) > *distance)
                limit = std::min(limit.value_or(*distance), *distance);
    mech().handTravelLimit = limit;
}

}  // namespace host
