/*
 * Moves the sliding pieces of a stock along their travel, by finger, by tap or by release lever. A
 * piece's position is not stored apart: it is read back from where the piece stands against its
 * travel record, and written by shifting the piece with everything that rides on it. Touches go
 * through a grab per finger, which keeps the piece's name and how far out it was when taken; moves
 * follow the finger freely and the release settles on a stop. Folding stocks hide their pieces
 * while away, so update() has to run when the fold state changes, and stockBuilt() after a new
 * stock is in place.
 */
#include "host/actions/stock_travel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/sprite.hpp"
#include "host/actions/nearest_under.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// Each row gives a piece, the status key for its travel and the direction that counts as out. The
// first monopod must stay at index 0, because pieceOut reads that row to correct the second one.
constexpr StockPieceWay kWays[] = {{"stock_monopod", "monopodOut", 0, 1, "monopodDegree"},
                                   {"stock_monopod2", "monopod2Out", 0, 1, "monopod2Degree"},
                                   {"stock_cheek", "cheekOut", 0, -1, nullptr},
                                   {"stock_butt", "buttOut", 1, 0, nullptr}};

// A touch that moves less than this is a tap.
constexpr double kTapDistance = 4;
// Absorbs rounding left by projecting positions, so a piece a hair short of its end counts as at
// the end, and a piece that did not really move makes no sound.
constexpr double kEpsilon = 1e-6;

}  // namespace

void showFrameFor(engine::DisplayObject* piece, double share) {
    auto* sprite = dynamic_cast<engine::Sprite*>(piece);
    if (!sprite || sprite->length() < 2) return;
    // Frames count from 1, so the share is spread over length - 1 steps: with 5 frames, share 0
    // gives frame 1, 0.5 gives 3 and 1 gives 5.
    int frame = 1 + int(std::lround(std::clamp(share, 0.0, 1.0) * (sprite->length() - 1)));
    if (sprite->frame() != frame) sprite->setFrame(frame);
}

// The table has static storage, so the span, and the pointers stockPieceWay returns, stay valid
// for the whole run.
std::span<const StockPieceWay> stockPieceWays() {
    return kWays;
}

// Matches the exact piece name: "stock_butt" is found, "stock_butt_touch" yields nullptr.
const StockPieceWay* stockPieceWay(const std::string& name) {
    for (const auto& w : kWays)
        if (name == w.name) return &w;
    return nullptr;
}

double travelLength(const StockPieceTravel& t) {
    return std::hypot(t.distanceX, t.distanceY);
}

engine::Point travelEnd(const StockPieceWay& w, const StockPieceTravel& t) {
    // Only the piece's main axis takes its sign from the table; the other component keeps the sign
    // in the record. A cheek piece with distanceY 20 therefore ends at y -20 from its start.
    if (w.dx != 0) return {t.distanceX * w.dx, t.distanceY};
    return {t.distanceX, t.distanceY * w.dy};
}

engine::Point wayOut(const StockPieceWay& w, const StockPieceTravel* t) {
    const double full = t ? travelLength(*t) : 0;
    // Without a travel there is no length to divide by, so the table's bare direction is returned;
    // otherwise the result has length 1.
    if (full <= 0) return {w.dx, w.dy};
    const engine::Point end = travelEnd(w, *t);
    return {end.x / full, end.y / full};
}

double pieceOut(const Parts& parts, const StockPieceWay& w) {
    auto* o = parts.get(w.name);
    const StockPieceTravel* t = recordOf<StockPieceTravel>(o);
    if (!t) return 0;
    const engine::Point way = wayOut(w, t);
    // Projects the offset from the start onto the way out. For a butt with distances 30 and 40 the
    // way is (0.6, 0.8), so standing 15 and 20 from its start gives 9 + 16 = 25, half of its 50.
    double out = (o->x - t->start_x) * way.x + (o->y - t->start_y) * way.y;
    // The second monopod is carried by the first, so its offset includes the first one's travel.
    // Standing 25 down with the first 20 out, it is 5 out on its own.
    if (std::string(w.name) == "stock_monopod2") out -= pieceOut(parts, kWays[0]);
    return out;
}

// A lever with a travel record of its own is a release lever that locks the butt; one without is
// merely carried along by it.
bool leverRidesButt(const Parts& parts) {
    auto* lever = parts.get("stock_lever");
    return lever && !recordOf<StockPieceTravel>(lever);
}

// Lists names without checking that such parts exist; standPieceOut skips the missing ones. Touch
// areas are included so that the piece can still be grabbed where it now stands.
std::vector<std::string> movedWithPiece(const Parts& parts, const std::string& name) {
    std::vector<std::string> moved = {name, name + "_touch", name + "_shadow"};
    for (int i = 1; i <= 3; ++i) moved.push_back(name + "_layer" + std::to_string(i));
    if (name == "stock_monopod")
        for (const char* rider :
             {"stock_monopod2", "stock_monopod2_touch", "stock_monopod2_shadow"})
            moved.push_back(rider);
    if (name == "stock_butt" && leverRidesButt(parts)) {
        moved.push_back("stock_lever");
        for (int i = 1; i <= 3; ++i) moved.push_back("stock_lever_layer" + std::to_string(i));
    }
    return moved;
}

double standPieceOut(Parts& parts, const StockPieceWay& w, double out) {
    auto* piece = parts.get(w.name);
    const StockPieceTravel* t = recordOf<StockPieceTravel>(piece);
    if (!t) return 0;
    const double full = travelLength(*t);
    const double to = std::clamp(out, 0.0, full);
    const engine::Point way = wayOut(w, t);
    // Has to be taken before the loop, which moves the very piece that pieceOut measures. Applying
    // one difference to all parts keeps their offsets to each other.
    double shift = to - pieceOut(parts, w);
    for (const auto& n : movedWithPiece(parts, w.name))
        if (auto* o = parts.get(n)) {
            o->x += shift * way.x;
            o->y += shift * way.y;
        }
    if (full > 0) {
        const double share = to / full;
        // Riders such as the second monopod are left out here: they move along but keep their own
        // frame and rotation.
        std::vector<engine::DisplayObject*> drawn = {piece};
        for (int i = 1; i <= 3; ++i)
            drawn.push_back(parts.get(std::string(w.name) + "_layer" + std::to_string(i)));
        for (auto* o : drawn) {
            showFrameFor(o, share);
            // A piece that tilts as it travels (a cheek piece) turns about its own anchor.
            if (o && t->end_degree && *t->end_degree != 0) o->rotation = *t->end_degree * share;
        }
    }
    // This is the signed distance moved, not the new position: from 10 to 30 gives 20, and back
    // gives -20.
    return shift;
}

// `along` is the drag measured from `from` and is ignored for a tap. With stops of 10 on a travel
// of 40, a tap at 10 goes to 20 and a tap at 40 goes to 0.
double nextStop(double from, double along, bool tap, double full, double stopLength) {
    if (full <= 0) return 0;
    from = std::clamp(from, 0.0, full);
    double next;
    if (tap) {
        // One stop further, and from the end back home; a free travel goes end to end.
        if (from >= full - kEpsilon)
            next = 0;
        else
            next = stopLength > 0 ? from + stopLength : full;
    } else if (stopLength > 0) {
        // Stops are counted from `from`, not from home: from 10 with stops of 10, a drag of 16
        // rounds to two stops and ends at 30.
        next = from + stopLength * std::round(along / stopLength);
    } else {
        next = from + along;
    }
    // A drag past either end, or a last stop longer than what remains, ends at the limit.
    return std::clamp(next, 0.0, full);
}

void showPieceTravel(Host& host) {
    for (const auto& w : kWays) {
        const StockPieceTravel* t = recordOf<StockPieceTravel>(host.parts.get(w.name));
        if (!t || travelLength(*t) <= 0) continue;
        // Rounding to thousandths keeps arithmetic noise from counting as a change, so the status
        // is written only when the piece has really moved.
        double out = std::round(pieceOut(host.parts, w) * 1000) / 1000;
        if (host.gunStatus.get(w.statusKey).number(-1) != out) host.setGunStatus(w.statusKey, out);
    }
}

// ---- the shared action ----

void StockTravelAction::forgetStale() {
    // lever_ does not keep the lever alive. If the pressed lever is gone, its hold and the grabs
    // are dropped before a later event of that finger can reach it.
    if (leverTouch_ && !lever_.lock()) {
        leverTouch_.reset();
        grabs_.clear();
    }
}

void StockTravelAction::stockBuilt() {
    // Grabs hold distances measured on the old pieces, so they must not be applied to the new
    // ones.
    grabs_.clear();
    leverTouch_.reset();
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

// A lever that rides the butt locks nothing, and neither does a missing one.
bool StockTravelAction::buttLocked() const {
    return host_.parts.has("stock_lever") && !leverRidesButt(host_.parts) && !leverHeld();
}

bool StockTravelAction::piecesAway() const {
    auto* stock = dynamic_cast<engine::Sprite*>(host_.parts.get("stock"));
    const PartRecord* rec = findRecord(stock);
    if (!stock || !rec || !rec->type || !rec->type->starts_with("foldingTelescopic")) return false;
    // A playing stock counts as away too, so the pieces stay hidden during the fold animation and
    // return only when it has stopped.
    return host_.gunStatus.get("isStockFolded").isTrue() || stock->isPlaying();
}

void StockTravelAction::update() {
    const bool shown = !piecesAway();
    // Acts on a change only. Hiding twice would record the hidden state as the earlier one, and
    // the pieces would not come back.
    if (shown == piecesShown_) return;
    piecesShown_ = shown;
    for (const char* piece : {"stock_butt", "stock_cheek", "stock_lever"})
        for (const std::string& n :
             {std::string(piece), std::string(piece) + "_shadow", std::string(piece) + "_layer1",
              std::string(piece) + "_layer2", std::string(piece) + "_layer3"}) {
            engine::DisplayObject* o = host_.parts.get(n);
            if (!o) continue;
            if (!shown) {
                // Remembers each part's own visibility, so a part that was already hidden stays
                // hidden after unfolding.
                shownBefore_[n] = o->isVisible;
                o->isVisible = false;
            } else if (auto it = shownBefore_.find(n); it != shownBefore_.end()) {
                o->isVisible = it->second;
            }
        }
    if (shown) shownBefore_.clear();
}

bool StockTravelAction::refuseAway(const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Began) {
        host_.notice(Notice::StockFolded);
        // The empty grab marks the finger as refused, so its later events find no piece to settle.
        grabs_[e.id] = Grab{};
        return true;
    }
    auto it = grabs_.find(e.id);
    if (it == grabs_.end()) return true;
    // Copied because the erase ends the entry. With it gone, the finger's next events do nothing,
    // and the piece settles just once.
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
    if (*rec->id == "stock_lever") return touchLever(e);
    if (*rec->id == "stock_butt" && restAngles(host_.parts)) return touchRest(e);
    std::string name = *rec->id;
    // The butt and cheek piece of a folded stock are drawn in its folded frames: they stay.
    if (stockPieceWay(name) && piecesAway()) return refuseAway(e);
    if (e.phase == engine::TouchPhase::Began) {
        // Where the pieces' touch areas overlap, the one the finger is more on takes it.
        std::string nearest = nearestUnder(host_.parts, {e.x, e.y},
                                           {"stock_monopod_touch", "stock_monopod2_touch",
                                            "stock_cheek_touch", "stock_butt_touch"});
        // Cuts the suffix to get the piece: "stock_cheek_touch" becomes "stock_cheek". With no
        // area found, the touched part's own id stands.
        if (!nearest.empty())
            name = nearest.substr(0, nearest.size() - std::string("_touch").size());
    } else if (auto it = grabs_.find(e.id); it != grabs_.end() && !it->second.piece.empty()) {
        // The finger keeps the piece it took, even when it has slid over another one.
        name = it->second.piece;
    }
    const StockPieceWay* w = stockPieceWay(name);
    const StockPieceTravel* t = w ? recordOf<StockPieceTravel>(host_.parts.get(w->name)) : nullptr;
    if (!t) return std::nullopt;
    using P = engine::TouchPhase;
    const bool butt = std::string(w->name) == "stock_butt";
    if (e.phase == P::Began) {
        Grab g;
        // The butt of a stock with a release lever moves only while the lever is held.
        if (butt && buttLocked())
            host_.notice(Notice::StockLever);
        else if (travelLength(*t) > 0)
            g = Grab{w->name, pieceOut(host_.parts, *w)};
        // Stored even when empty: a locked butt or a piece with no travel still takes the touch,
        // but its moves lead nowhere.
        grabs_[e.id] = g;
        return true;
    }
    auto it = grabs_.find(e.id);
    if (it == grabs_.end()) return true;
    const Grab g = it->second;
    // A butt whose lever was let go meanwhile stays where it locked.
    if (g.piece.empty() || (butt && buttLocked())) {
        if (e.phase != P::Moved) grabs_.erase(it);
        return true;
    }
    const engine::Point way = wayOut(*w, t);
    // Only movement along the travel counts. For a cheek piece with way (0, -1), a finger going
    // from y 200 to 188 gives 12 out.
    double along = (e.x - e.xStart) * way.x + (e.y - e.yStart) * way.y;
    if (e.phase == P::Moved) {
        follow(g, along);
        return true;
    }
    grabs_.erase(it);
    if (e.phase == P::Ended)
        settle(g, along, std::hypot(e.x - e.xStart, e.y - e.yStart) < kTapDistance);
    else
        settle(g, pieceOut(host_.parts, *w) - g.out, false);  // taken away: where it stands
    return true;
}

std::optional<bool> StockTravelAction::touchLever(const engine::TouchEvent& e) {
    using P = engine::TouchPhase;
    engine::DisplayObject* lever = host_.parts.get("stock_lever");
    const StockPieceWay& butt = *stockPieceWay("stock_butt");
    const bool buttMoves = recordOf<StockPieceTravel>(host_.parts.get(butt.name)) != nullptr;
    if (e.phase == P::Began) {
        // The butt's end reaches under the lever's frame: there the finger nearer the butt's
        // touch area is on the butt.
        if (nearestUnder(host_.parts, {e.x, e.y},
                         {"stock_lever", "stock_lever_touch", "stock_butt_touch"}) ==
            "stock_butt_touch")
            return false;
        if (leverHeld() || !lever) return true;  // a second finger on it changes nothing
        leverTouch_ = e.id;
        lever_ = lever->weak_from_this();
        pressLever(*lever, true);
        // The hand that squeezes the lever pulls the stock with it.
        grabs_[e.id] = buttMoves ? Grab{butt.name, pieceOut(host_.parts, butt)} : Grab{};
        // Kept apart from the grab as the butt's place at the squeeze; on release, stops are
        // counted from here.
        leverOut_ = pieceOut(host_.parts, butt);
        return true;
    }
    // Fingers other than the one holding the lever are taken without effect.
    if (leverTouch_ != e.id) return true;
    const Grab g = grabs_[e.id];
    const engine::Point way = wayOut(butt, recordOf<StockPieceTravel>(host_.parts.get(butt.name)));
    double along = (e.x - e.xStart) * way.x + (e.y - e.yStart) * way.y;
    if (e.phase == P::Moved) {
        // Squeezing the lever shakes the finger a little; below the tap distance the butt does not
        // follow.
        if (!g.piece.empty() && std::abs(along) >= kTapDistance) follow(g, along);
        return true;
    }
    grabs_.erase(e.id);
    // Other fingers may still hold the butt. Emptying their grabs keeps a later move from dragging
    // it off the stop where it now locks.
    for (auto& [id, other] : grabs_)
        if (other.piece == butt.name) other.piece.clear();
    // Let go, the lever comes up and the butt locks on the stop nearest where it stands.
    if (buttMoves)
        settle(Grab{butt.name, leverOut_}, pieceOut(host_.parts, butt) - leverOut_, false);
    leverTouch_.reset();
    pressLever(*lever, false);
    return true;
}

void StockTravelAction::pressLever(engine::DisplayObject& lever, bool down) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&lever)) {
        // Pressed, its frames run on to the last; let go, back to the first.
        int shown = sprite->sheetFrame();
        sprite->pause();
        sprite->setSequence(down ? "stock_lever" : "stock_lever_release");
        // The release sequence counts the same frames from the other end: with 5 frames and frame
        // 4 showing, it starts at 5 - 4 + 1 = 2.
        sprite->setFrame(down ? shown : sprite->length() - shown + 1);
        sprite->play();
    }
    if (const StockPieceTravel* t = recordOf<StockPieceTravel>(&lever)) {
        double y = t->start_y + (down ? t->distanceY : 0);
        // The touch area moves by the lever's difference, so this must come before lever.y is
        // overwritten.
        if (auto* area = host_.parts.get("stock_lever_touch")) area->y += y - lever.y;
        lever.y = y;
    }
    host_.setGunStatus("isStockLeverHeld", down);
}

void StockTravelAction::follow(const Grab& g, double along) {
    const StockPieceWay* w = stockPieceWay(g.piece);
    if (!w) return;
    // Measured from the grab and not from the last move, so errors do not add up; standPieceOut
    // limits it to the travel.
    standPieceOut(host_.parts, *w, g.out + along);
    showPieceTravel(host_);
}

void StockTravelAction::settle(const Grab& g, double along, bool tap) {
    const StockPieceWay* w = stockPieceWay(g.piece);
    const StockPieceTravel* t = w ? recordOf<StockPieceTravel>(host_.parts.get(w->name)) : nullptr;
    if (!t) return;
    const double full = travelLength(*t);
    // Here a step is the number of stops the travel is divided into.
    double next = nextStop(g.out, along, tap, full, stopLengthOf(full, t->step));
    standPieceOut(host_.parts, *w, next);
    // Compared with where the piece was grabbed: farther out and farther in sound different, and
    // returning to the same stop is silent.
    if (next > g.out + kEpsilon)
        host_.sound.play("stock1");
    else if (next < g.out - kEpsilon)
        host_.sound.play("stock2");
    showPieceTravel(host_);
}

// Runs `measure` as the pieces stand and, if any can travel, once more with all of them fully out,
// then puts them back. The status is not updated in between.
void StockTravelAction::eachPose(const std::function<void()>& measure) {
    measure();
    std::vector<std::pair<const StockPieceWay*, double>> stood;
    for (const auto& w : kWays) {
        const StockPieceTravel* t = recordOf<StockPieceTravel>(host_.parts.get(w.name));
        if (t && travelLength(*t) > 0) stood.emplace_back(&w, pieceOut(host_.parts, w));
    }
    if (stood.empty()) return;
    for (const auto& [w, out] : stood)
        standPieceOut(host_.parts, *w, std::numeric_limits<double>::max());
    measure();
    for (const auto& [w, out] : stood) standPieceOut(host_.parts, *w, out);
}

}  // namespace host
