#include "host/actions/stock/travel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "engine/touch.hpp"
#include "host/actions/nearest_under.hpp"
#include "host/actions/stock/params.hpp"
#include "host/host.hpp"

namespace host {

namespace {

constexpr StockPieceWay kWays[] = {
    {"stock_monopod", "monopodOut", 0, 1, "monopodDegree", nullptr},
    {"stock_monopod2", "monopod2Out", 0, 1, "monopod2Degree", nullptr},
    {"stock_cheek", "cheekOut", 0, -1, nullptr, "cheekDegree"},
    {"stock_butt", "buttOut", 1, 0, nullptr, nullptr}};

// A touch that moves less than this is a tap.
constexpr double kTravelTapDistance = 4;
constexpr double kTravelEpsilon = 1e-6;

// The turn of a piece that turns alone, with its end angle's sign: its travel out.
double turnSign(const StockPieceTravel& t) {
    return t.end_degree && *t.end_degree < 0 ? -1 : 1;
}

// The piece's far end from its anchor, along its width, in its holder's units: the reach over
// which a finger's way becomes the piece's turn (negative where the far end lies to the left).
double farEnd(const engine::DisplayObject& piece) {
    const double w = piece.width() * std::abs(piece.xScale);
    return piece.anchorX >= 0.5 ? -piece.anchorX * w : (1 - piece.anchorX) * w;
}

engine::Point middleOf(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Whether the piece's touch area is shown and reaches the content point.
bool areaReaches(const Parts& parts, const std::string& piece, engine::Point at) {
    const engine::DisplayObject* area = parts.get(piece + "_touch");
    return area && area->isShown() && area->onTouch &&
           engine::touchArea(*area).contains(area->contentToLocal(at));
}

// Whether the piece, or one of its pattern layers, paints the content point.
bool pieceDrawnAt(const Parts& parts, const std::string& piece, engine::Point at) {
    std::vector<const engine::DisplayObject*> drawings = {parts.get(piece)};
    for (const auto* layer : parts.layersOf(piece)) drawings.push_back(layer);
    return std::any_of(drawings.begin(), drawings.end(),
                       [&](const auto* d) { return d && engine::coversPoint(*d, at); });
}

// An area laid beside its piece (a cheek piece's above the cheek) rather than on it: the piece
// does not paint the area's middle. It reaches over a neighbour's drawing on purpose.
bool areaBeside(const Parts& parts, const std::string& piece) {
    const engine::DisplayObject* area = parts.get(piece + "_touch");
    return area && !pieceDrawnAt(parts, piece, middleOf(*area));
}

bool onAreaBox(const Parts& parts, const std::string& piece, engine::Point at) {
    const engine::DisplayObject* area = parts.get(piece + "_touch");
    return area && area->isShown() && area->onTouch &&
           area->localBounds().contains(area->contentToLocal(at));
}

}  // namespace

std::string stockPieceAt(const Parts& parts, engine::Point at, const std::string& areaOf) {
    // The piece drawn in front at the point, of those with touch areas.
    std::string front;
    const engine::DisplayObject* frontDrawing = nullptr;
    for (const auto& w : kWays) {
        const engine::DisplayObject* area = parts.get(std::string(w.name) + "_touch");
        if (!area || !area->isShown() || !area->onTouch) continue;
        std::vector<const engine::DisplayObject*> drawings = {parts.get(w.name)};
        for (const auto* layer : parts.layersOf(w.name)) drawings.push_back(layer);
        for (const auto* d : drawings)
            if (d && engine::coversPoint(*d, at) &&
                (!frontDrawing || engine::drawnOver(*d, *frontDrawing))) {
                front = w.name;
                frontDrawing = d;
            }
    }
    // An area keeps the finger where its piece is drawn, or where it lies beside its piece on
    // purpose; elsewhere it stops where another piece is drawn.
    auto keeps = [&](const std::string& piece) {
        return pieceDrawnAt(parts, piece, at) || areaBeside(parts, piece);
    };
    // Beside its box the area reaches the finger by its grown reach alone, which the dispatch
    // gives to the nearest area; only a piece drawn there that no area of its own reaches (a
    // cheek piece below its area, beside a monopod's) is worked instead.
    if (!onAreaBox(parts, areaOf, at))
        return keeps(areaOf) || front.empty() || areaReaches(parts, front, at) ? areaOf : front;
    // On the boxes, of the areas that keep the finger there the one whose middle lies nearest
    // (a monopod's sections drawn one over another, each taken on its own area).
    std::string nearest;
    double nearestGap = 0;
    bool kept = false;
    for (const auto& w : kWays) {
        if (!onAreaBox(parts, w.name, at)) continue;
        const bool k = keeps(w.name);
        if (kept && !k) continue;
        const engine::Point m = middleOf(*parts.get(std::string(w.name) + "_touch"));
        const double gap = std::hypot(at.x - m.x, at.y - m.y);
        if (nearest.empty() || (k && !kept) || gap < nearestGap) {
            nearest = w.name;
            nearestGap = gap;
            kept = k;
        }
    }
    if (!kept && !front.empty()) return front;
    return nearest;
}

void answerOnPiece(Parts& parts, engine::DisplayObject& area, const std::string& piece) {
    // Where the piece the finger is on has no area there, the area that reaches the finger
    // takes it for that piece.
    area.answersAt = [&parts, piece](engine::Point at) {
        const std::string on = stockPieceAt(parts, at, piece);
        return on == piece || !areaReaches(parts, on, at);
    };
}

void swingAbout(engine::DisplayObject* o, engine::Point pivot, double by) {
    if (!o) return;
    const double r = by * M_PI / 180, dx = o->x - pivot.x, dy = o->y - pivot.y;
    o->x = pivot.x + dx * std::cos(r) - dy * std::sin(r);
    o->y = pivot.y + dx * std::sin(r) + dy * std::cos(r);
    o->rotation += by;
}

void showFrameFor(engine::DisplayObject* piece, double share) {
    auto* sprite = dynamic_cast<engine::Sprite*>(piece);
    if (!sprite || sprite->length() < 2) return;
    int frame = 1 + int(std::lround(std::clamp(share, 0.0, 1.0) * (sprite->length() - 1)));
    if (sprite->frame() != frame) sprite->setFrame(frame);
}

std::span<const StockPieceWay> stockPieceWays() {
    return kWays;
}

const StockPieceWay* stockPieceWay(const std::string& name) {
    for (const auto& w : kWays)
        if (name == w.name) return &w;
    return nullptr;
}

double travelLength(const StockPieceTravel& t) {
    return std::hypot(t.distanceX, t.distanceY);
}

bool turnsOnly(const StockPieceTravel& t) {
    return travelLength(t) <= 0 && t.end_degree && *t.end_degree != 0;
}

double travelSpan(const StockPieceTravel& t) {
    return turnsOnly(t) ? std::abs(*t.end_degree) : travelLength(t);
}

double fingerTravel(const Parts& parts, const StockPieceWay& w, engine::Point moved) {
    engine::DisplayObject* piece = parts.get(w.name);
    const StockPieceTravel* t = recordOf<StockPieceTravel>(piece);
    if (!t || !turnsOnly(*t)) {
        const engine::Point way = wayOut(w, t);
        return moved.x * way.x + moved.y * way.y;
    }
    // Turning by its end angle's way, the far end (at the anchor's height) runs across the
    // piece's length: up where it lies to the left of the anchor, down where to the right.
    const double reach = farEnd(*piece);
    if (std::abs(reach) < 1) return 0;
    const double across = reach < 0 ? -moved.y : moved.y;
    return across / std::abs(reach) * 180 / M_PI;
}

engine::Point travelEnd(const StockPieceWay& w, const StockPieceTravel& t) {
    if (w.dx != 0) return {t.distanceX * w.dx, t.distanceY};
    return {t.distanceX, t.distanceY * w.dy};
}

engine::Point wayOut(const StockPieceWay& w, const StockPieceTravel* t) {
    const double full = t ? travelLength(*t) : 0;
    if (full <= 0) return {w.dx, w.dy};
    const engine::Point end = travelEnd(w, *t);
    return {end.x / full, end.y / full};
}

double pieceOut(const Parts& parts, const StockPieceWay& w) {
    auto* o = parts.get(w.name);
    const StockPieceTravel* t = recordOf<StockPieceTravel>(o);
    if (!t) return 0;
    if (turnsOnly(*t)) return o->rotation * turnSign(*t);
    const engine::Point way = wayOut(w, t);
    double out = (o->x - t->start_x) * way.x + (o->y - t->start_y) * way.y;
    if (std::string(w.name) == "stock_monopod2") out -= pieceOut(parts, kWays[0]);
    // A piece on the butt is carried as far as the butt has slid, which is none of its own.
    if (ridesButt(parts, w.name)) {
        const engine::Point carried = buttCarry(parts);
        out -= carried.x * way.x + carried.y * way.y;
    }
    return out;
}

bool ridesButt(const Parts& parts, const std::string& name) {
    const StockPieceTravel* t = recordOf<StockPieceTravel>(parts.get(name));
    return name != "stock_butt" && t && t->rides_butt.value_or(false);
}

engine::Point buttCarry(const Parts& parts) {
    const engine::DisplayObject* butt = parts.get("stock_butt");
    const StockPieceTravel* t = recordOf<StockPieceTravel>(parts.get("stock_butt"));
    if (!butt || !t) return {0, 0};
    return {butt->x - t->start_x, butt->y - t->start_y};
}

bool leverRidesCheek(const Parts& parts) {
    const PartRecord* rec = findRecord(parts.get("stock"));
    return parts.has("stock_lever") && rec && rec->type && leverRidesCheek(*rec->type);
}

bool leverRidesButt(const Parts& parts) {
    auto* lever = parts.get("stock_lever");
    return lever && !recordOf<StockPieceTravel>(lever) && !leverRidesCheek(parts);
}

std::string leverFrees(const Parts& parts) {
    if (!parts.has("stock_lever")) return "";
    if (leverRidesCheek(parts)) return "stock_cheek";
    return leverRidesButt(parts) ? "" : "stock_butt";
}

std::vector<std::string> movedWithPiece(const Parts& parts, const std::string& name) {
    std::vector<std::string> moved = {name, name + "_touch", name + "_shadow"};
    for (auto& layer : parts.layerNames(name)) moved.push_back(std::move(layer));
    if (name == "stock_monopod")
        for (const char* rider :
             {"stock_monopod2", "stock_monopod2_touch", "stock_monopod2_shadow"})
            moved.push_back(rider);
    if ((name == "stock_butt" && leverRidesButt(parts)) ||
        (name == "stock_cheek" && leverRidesCheek(parts))) {
        moved.push_back("stock_lever");
        moved.push_back("stock_lever_touch");
        for (auto& layer : parts.layerNames("stock_lever")) moved.push_back(std::move(layer));
    }
    if (name == "stock_butt")
        for (const auto& w : kWays)
            if (ridesButt(parts, w.name))
                for (auto& rider : movedWithPiece(parts, w.name)) moved.push_back(std::move(rider));
    return moved;
}

double standPieceOut(Parts& parts, const StockPieceWay& w, double out) {
    auto* piece = parts.get(w.name);
    const StockPieceTravel* t = recordOf<StockPieceTravel>(piece);
    if (!t) return 0;
    if (turnsOnly(*t)) {
        // The piece, its layers, what rides on it and their touch areas swing about its anchor.
        const double to = std::clamp(out, 0.0, travelSpan(*t));
        const double by = to * turnSign(*t) - piece->rotation;
        const engine::Point pivot{piece->x, piece->y};
        for (const auto& n : movedWithPiece(parts, w.name)) swingAbout(parts.get(n), pivot, by);
        return by * turnSign(*t);
    }
    const double full = travelLength(*t);
    const double to = std::clamp(out, 0.0, full);
    const engine::Point way = wayOut(w, t);
    double shift = to - pieceOut(parts, w);
    for (const auto& n : movedWithPiece(parts, w.name))
        if (auto* o = parts.get(n)) {
            o->x += shift * way.x;
            o->y += shift * way.y;
        }
    if (full > 0) {
        const double share = to / full;
        std::vector<engine::DisplayObject*> drawn = {piece};
        for (auto* layer : parts.layersOf(w.name)) drawn.push_back(layer);
        for (auto* o : drawn) {
            showFrameFor(o, share);
            // A piece that tilts as it travels (a cheek piece) turns about its own anchor.
            if (o && t->end_degree && *t->end_degree != 0) o->rotation = *t->end_degree * share;
        }
    }
    return shift;
}

double nextStop(double from, double along, bool tap, double full, double stopLength) {
    if (full <= 0) return 0;
    from = std::clamp(from, 0.0, full);
    double next;
    if (tap) {
        // One stop further, and from the end back home; a free travel goes end to end.
        if (from >= full - kTravelEpsilon)
            next = 0;
        else
            next = stopLength > 0 ? from + stopLength : full;
    } else if (stopLength > 0) {
        next = from + stopLength * std::round(along / stopLength);
    } else {
        next = from + along;
    }
    return std::clamp(next, 0.0, full);
}

void eachButtPose(Parts& parts, const std::function<void()>& measure) {
    measure();
    const StockPieceWay* way = stockPieceWay("stock_butt");
    const StockPieceTravel* t = recordOf<StockPieceTravel>(parts.get("stock_butt"));
    if (!way || !t || turnsOnly(*t) || travelLength(*t) <= 0) return;
    const double out = pieceOut(parts, *way);
    if (out >= travelLength(*t) - kTravelEpsilon) return;
    standPieceOut(parts, *way, std::numeric_limits<double>::max());
    measure();
    standPieceOut(parts, *way, out);
}

void showPieceTravel(Host& host) {
    for (const auto& w : kWays) {
        const StockPieceTravel* t = recordOf<StockPieceTravel>(host.parts.get(w.name));
        if (!t || travelSpan(*t) <= 0) continue;
        const char* key = turnsOnly(*t) && w.turnKey ? w.turnKey : w.statusKey;
        double out = std::round(pieceOut(host.parts, w) * 1000) / 1000;
        if (host.gunStatus.get(key).number(-1) != out) host.setGunStatus(key, out);
    }
}

void recutOverPieces(Host& host) {
    host.utools.resettleStandIns();
}

// ---- the shared action ----

void StockTravelAction::forgetStale() {
    if ((leverTouch_ || leverLatched_) && !lever_.lock()) {
        leverTouch_.reset();
        leverLatched_ = false;
        grabs_.clear();
    }
}

void StockTravelAction::stockBuilt() {
    stockSwinging_ = false;
    grabs_.clear();
    leverTouch_.reset();
    leverLatched_ = false;
    lever_.reset();
    restGrab_.reset();
    // The new pieces stand as built; a stock built folded hides them at once.
    piecesShown_ = true;
    shownBefore_.clear();
    update();
    showRest();
    if (host_.gunStatus.get("isStockLeverHeld").isTrue())
        host_.setGunStatus("isStockLeverHeld", false);
    showPieceTravel(host_);
}

bool StockTravelAction::pieceLocked(const std::string& piece) const {
    return !leverHeld() && leverFrees(host_.parts) == piece;
}

bool StockTravelAction::onLeverArea(const engine::TouchEvent& e) const {
    return e.phase == engine::TouchPhase::Began && leverRidesCheek(host_.parts) &&
           !nearestUnder(host_.parts, {e.x, e.y}, {"stock_lever_touch"}).empty();
}

bool StockTravelAction::piecesAway() const {
    auto* stock = dynamic_cast<engine::Sprite*>(host_.parts.get("stock"));
    const PartRecord* rec = findRecord(stock);
    if (!stock || !rec || !rec->type || !rec->type->starts_with("foldingTelescopic")) return false;
    return host_.gunStatus.get("isStockFolded").isTrue() || stock->isPlaying();
}

void StockTravelAction::update() {
    auto* stock = dynamic_cast<engine::Sprite*>(host_.parts.get("stock"));
    const bool swinging = stock && stock->isPlaying();
    if (stockSwinging_ && !swinging) host_.utools.resettleStandIns();
    stockSwinging_ = swinging;
    const bool shown = !piecesAway();
    if (shown == piecesShown_) return;
    piecesShown_ = shown;
    for (const char* piece : {"stock_butt", "stock_cheek", "stock_lever"}) {
        std::vector<std::string> hidden = {piece, std::string(piece) + "_shadow"};
        for (auto& layer : host_.parts.layerNames(piece)) hidden.push_back(std::move(layer));
        for (const std::string& n : hidden) {
            engine::DisplayObject* o = host_.parts.get(n);
            if (!o) continue;
            if (!shown) {
                shownBefore_[n] = o->isVisible;
                o->isVisible = false;
            } else if (auto it = shownBefore_.find(n); it != shownBefore_.end()) {
                o->isVisible = it->second;
            }
        }
    }
    if (shown) shownBefore_.clear();
}

bool StockTravelAction::refuseAway(const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Began) {
        host_.notice(Notice::StockFolded);
        grabs_[e.id] = Grab{};
        return true;
    }
    auto it = grabs_.find(e.id);
    if (it == grabs_.end()) return true;
    const Grab g = it->second;
    grabs_.erase(it);
    // The stock folded under a finger that held a piece: the piece rests on its nearest stop.
    if (const StockPieceWay* w = g.piece.empty() ? nullptr : stockPieceWay(g.piece))
        settle(g, pieceOut(host_.parts, *w) - g.out, false);
    return true;
}

std::optional<bool> StockTravelAction::touch(const engine::TouchEvent& e,
                                             engine::DisplayObject* part) {
    forgetStale();
    const PartRecord* rec = findRecord(part);
    if (!rec || !rec->id) return std::nullopt;
    // The lever in a cheek piece is reached through the piece's area over it, and keeps the
    // finger that pressed it.
    if (*rec->id == "stock_lever" || onLeverArea(e) ||
        (e.phase != engine::TouchPhase::Began && leverTouch_ == e.id))
        return touchLever(e);
    if (*rec->id == "stock_butt" && restAngles(host_.parts)) return touchRest(e);
    std::string name = *rec->id;
    // The butt and cheek piece of a folded stock are drawn in its folded frames: they stay.
    if (stockPieceWay(name) && piecesAway()) return refuseAway(e);
    if (e.phase == engine::TouchPhase::Began) {
        // Where the pieces' touch areas overlap, the piece the finger is on takes it.
        if (stockPieceWay(name)) name = stockPieceAt(host_.parts, {e.x, e.y}, name);
    } else if (auto it = grabs_.find(e.id); it != grabs_.end() && !it->second.piece.empty()) {
        name = it->second.piece;
    }
    const StockPieceWay* w = stockPieceWay(name);
    const StockPieceTravel* t = w ? recordOf<StockPieceTravel>(host_.parts.get(w->name)) : nullptr;
    if (!t) return std::nullopt;
    using P = engine::TouchPhase;
    if (e.phase == P::Began) {
        Grab g;
        // The butt of a stock with a release lever, or a cheek piece with a lever in it, moves
        // only while the lever is held.
        if (pieceLocked(w->name))
            host_.notice(Notice::StockLever);
        else if (travelSpan(*t) > 0)
            g = Grab{w->name, pieceOut(host_.parts, *w)};
        grabs_[e.id] = g;
        return true;
    }
    auto it = grabs_.find(e.id);
    if (it == grabs_.end()) return true;
    const Grab g = it->second;
    // A piece whose lever was let go meanwhile stays where it locked.
    if (g.piece.empty() || pieceLocked(w->name)) {
        if (e.phase != P::Moved) grabs_.erase(it);
        return true;
    }
    double along = fingerTravel(host_.parts, *w, {e.x - e.xStart, e.y - e.yStart});
    if (e.phase == P::Moved) {
        follow(g, along);
        return true;
    }
    grabs_.erase(it);
    if (e.phase == P::Ended)
        settle(g, along, std::hypot(e.x - e.xStart, e.y - e.yStart) < kTravelTapDistance);
    else
        settle(g, pieceOut(host_.parts, *w) - g.out, false);  // taken away: where it stands
    releaseLatchedLever(w->name, g.out);
    return true;
}

void StockTravelAction::releaseLatchedLever(const std::string& piece, double from) {
    if (!leverLatched_ || leverTouch_ || leverFrees(host_.parts) != piece) return;
    const StockPieceWay* w = stockPieceWay(piece);
    engine::DisplayObject* lever = host_.parts.get("stock_lever");
    if (!w || !lever || std::abs(pieceOut(host_.parts, *w) - from) <= kTravelEpsilon) return;
    leverLatched_ = false;
    pressLever(*lever, false);
}

std::optional<bool> StockTravelAction::touchLever(const engine::TouchEvent& e) {
    using P = engine::TouchPhase;
    engine::DisplayObject* lever = host_.parts.get("stock_lever");
    // The piece the lever frees: the butt of a release lever, the cheek piece a lever sits in.
    const std::string freed = leverFrees(host_.parts);
    const StockPieceWay* way = stockPieceWay(freed.empty() ? "stock_butt" : freed);
    const bool moves = !freed.empty() && recordOf<StockPieceTravel>(host_.parts.get(freed));
    if (e.phase == P::Began) {
        // The butt's end reaches under the lever's frame: there the finger nearer the butt's
        // touch area is on the butt.
        if (freed == "stock_butt" && nearestUnder(host_.parts, {e.x, e.y},
                                                  {"stock_lever", "stock_lever_touch",
                                                   "stock_butt_touch"}) == "stock_butt_touch")
            return false;
        if (leverLatched_ && !leverTouch_ && lever) {
            // A tap let it up again: the piece stays locked where it stands.
            leverLatched_ = false;
            pressLever(*lever, false);
            grabs_.erase(e.id);
            return true;
        }
        if (leverHeld() || !lever) return true;  // a second finger on it changes nothing
        leverTouch_ = e.id;
        lever_ = lever->weak_from_this();
        pressLever(*lever, true);
        // The hand that squeezes the lever pulls the piece with it.
        leverOut_ = pieceOut(host_.parts, *way);
        grabs_[e.id] = moves ? Grab{way->name, leverOut_} : Grab{};
        return true;
    }
    if (leverTouch_ != e.id) return true;
    const Grab g = grabs_[e.id];
    if (e.phase == P::Moved) {
        // The piece follows once the finger has gone further than a tap along its way (for a
        // piece that turns, anywhere), never on the press's own wobble.
        const double along = fingerTravel(host_.parts, *way, {e.x - e.xStart, e.y - e.yStart});
        const StockPieceTravel* t = recordOf<StockPieceTravel>(host_.parts.get(way->name));
        const double reached =
            t && turnsOnly(*t) ? std::hypot(e.x - e.xStart, e.y - e.yStart) : std::abs(along);
        if (!g.piece.empty() && reached >= kTravelTapDistance) follow(g, along);
        return true;
    }
    grabs_.erase(e.id);
    for (auto& [id, other] : grabs_)
        if (other.piece == way->name) other.piece.clear();
    leverTouch_.reset();
    // A tap (one pointer, a mouse) leaves the lever pressed until the piece has moved.
    // Only where this action locks the piece: a family that moves the pieces itself never does.
    const bool tap = e.phase == P::Ended && moves && !host_.actions.family &&
                     std::hypot(e.x - e.xStart, e.y - e.yStart) < kTravelTapDistance &&
                     std::abs(pieceOut(host_.parts, *way) - leverOut_) <= kTravelEpsilon;
    if (tap) {
        leverLatched_ = true;
        return true;
    }
    // Let go, the lever comes up and the piece locks on the stop nearest where it stands.
    if (moves) settle(Grab{way->name, leverOut_}, pieceOut(host_.parts, *way) - leverOut_, false);
    pressLever(*lever, false);
    return true;
}

void StockTravelAction::pressLever(engine::DisplayObject& lever, bool down) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&lever)) {
        // Pressed, its frames run on to the last; let go, back to the first.
        int shown = sprite->sheetFrame();
        sprite->pause();
        sprite->setSequence(down ? "stock_lever" : "stock_lever_release");
        sprite->setFrame(down ? shown : sprite->length() - shown + 1);
        sprite->play();
    }
    if (const StockPieceTravel* t = recordOf<StockPieceTravel>(&lever)) {
        double y = t->start_y + (down ? t->distanceY : 0);
        if (auto* area = host_.parts.get("stock_lever_touch")) area->y += y - lever.y;
        lever.y = y;
    }
    host_.setGunStatus("isStockLeverHeld", down);
}

void StockTravelAction::follow(const Grab& g, double along) {
    const StockPieceWay* w = stockPieceWay(g.piece);
    if (!w) return;
    standPieceOut(host_.parts, *w, g.out + along);
    showPieceTravel(host_);
}

void StockTravelAction::settle(const Grab& g, double along, bool tap) {
    const StockPieceWay* w = stockPieceWay(g.piece);
    const StockPieceTravel* t = w ? recordOf<StockPieceTravel>(host_.parts.get(w->name)) : nullptr;
    if (!t) return;
    const double full = travelSpan(*t);
    // A step is the number of stops the travel is divided into, or on the numbered monopod
    // kinds the length between them (a piece that only turns counts its stops either way).
    const PartRecord* stock = findRecord(host_.parts.get("stock"));
    const bool lengths = stock && stock->type && stepIsLength(*stock->type) && !turnsOnly(*t);
    const double stopLength = lengths ? std::max(0.0, t->step) : stopLengthOf(full, t->step);
    double next = nextStop(g.out, along, tap, full, stopLength);
    standPieceOut(host_.parts, *w, next);
    if (next > g.out + kTravelEpsilon)
        host_.sound.play("stock1");
    else if (next < g.out - kTravelEpsilon)
        host_.sound.play("stock2");
    showPieceTravel(host_);
    recutOverPieces(host_);
}

void StockTravelAction::eachPose(const std::function<void()>& measure) {
    measure();
    std::vector<std::pair<const StockPieceWay*, double>> stood;
    for (const auto& w : kWays) {
        const StockPieceTravel* t = recordOf<StockPieceTravel>(host_.parts.get(w.name));
        if (t && travelSpan(*t) > 0) stood.emplace_back(&w, pieceOut(host_.parts, w));
    }
    if (stood.empty()) return;
    for (const auto& [w, out] : stood)
        standPieceOut(host_.parts, *w, std::numeric_limits<double>::max());
    measure();
    for (const auto& [w, out] : stood) standPieceOut(host_.parts, *w, out);
}

}  // namespace host
