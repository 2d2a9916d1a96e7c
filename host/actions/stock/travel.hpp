// The stock's pieces that travel: a butt sliding rearwards, a cheek piece rising, a monopod's
// sections extending, each along its own way between home and the end of its travel, on the
// stops its step gives. One set of rules for every stock; only what a step means differs: a
// length on the bolt actions, a number of stops on the other long guns.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/touch_event.hpp"
#include "host/records.hpp"

namespace host {

class Host;
class Parts;

// A piece's way out, as a unit direction, and the status key that says how far it stands out.
struct StockPieceWay {
    const char* name;
    const char* statusKey;
    double dx, dy;
    const char* foldKey;  // a monopod section without travel folds instead: its status key
    const char* turnKey;  // a piece whose travel is a turn alone: the key of its angle
};

// Every piece that may travel; the monopod's lower section rides on the upper one, so it
// comes after it.
std::span<const StockPieceWay> stockPieceWays();
const StockPieceWay* stockPieceWay(const std::string& name);

// The length of a piece's travel.
double travelLength(const StockPieceTravel& t);
// A piece with no length of travel that turns about its anchor to its end angle (the cheek piece
// of a "tacticalCheekLever" stock): its travel is measured in degrees.
bool turnsOnly(const StockPieceTravel& t);
// How far a piece travels from home to the end: its length, or the angle of a piece that turns
// alone.
double travelSpan(const StockPieceTravel& t);
// The finger's way `moved` turned into the piece's travel: along its way out, or for a piece
// that turns alone, the degrees that bring its far end along with the finger.
double fingerTravel(const Parts& parts, const StockPieceWay& w, engine::Point moved);
// The end of a piece's travel from home: rearwards (+x) by its distanceX, and by its distanceY
// the way its kind runs (a cheek piece up, a monopod down; a butt down, along its slant).
engine::Point travelEnd(const StockPieceWay& w, const StockPieceTravel& t);
// The unit direction the piece runs out along: towards the end of its travel, or its kind's way
// for a piece without travel.
engine::Point wayOut(const StockPieceWay& w, const StockPieceTravel* t);
// How far the piece stands out from where it was built, by its own travel (the monopod's lower
// section not counting the upper one that carries it; a piece that turns alone, in degrees); 0
// for a piece without a travel record.
double pieceOut(const Parts& parts, const StockPieceWay& w);
// The piece and everything that moves with it: its touch area, shadow, pattern layers and
// what rides on it (the lower monopod section on the upper; on the butt, a lever that is part
// of it and a cheek riser mounted on it).
std::vector<std::string> movedWithPiece(const Parts& parts, const std::string& name);
// Whether the piece stands on the sliding butt and is carried with it (its travel says so).
bool ridesButt(const Parts& parts, const std::string& name);
// How far the butt stands from where it was built, which carries the pieces that ride it.
engine::Point buttCarry(const Parts& parts);
// A lever without a travel record of its own is part of the butt ("foldingTelescopicWithCheek2"):
// it rides the butt and locks nothing. A release lever has one.
bool leverRidesButt(const Parts& parts);
// The lever of a "tacticalCheekLever" stock sits in the cheek piece and turns with it.
bool leverRidesCheek(const Parts& parts);
// The piece the stock's lever frees while it is held: the butt (a release lever), the cheek
// piece (a lever in it), or "" (no lever, or one that is part of the butt).
std::string leverFrees(const Parts& parts);
// The piece a finger at a content point works through the touch area of the piece `areaOf`. An
// area keeps the finger where its piece is drawn, or where it is laid beside its piece (a cheek
// piece's above the cheek); it stops where another piece is drawn instead, which the finger then
// works. Of the areas whose boxes keep the finger, the one whose middle lies nearest takes it.
std::string stockPieceAt(const Parts& parts, engine::Point at, const std::string& areaOf);
// The piece's touch area answers a finger only where it works that piece, or a piece whose own
// area does not reach there: it gives way to the area of the piece the finger is on.
void answerOnPiece(Parts& parts, engine::DisplayObject& area, const std::string& piece);
// Stands the piece `out` along its way, within its travel, with everything that moves with it;
// a piece of several frames shows the frame of its share of the travel, and a piece with an end
// angle turns to its share of it about its anchor (a piece that turns alone, `out` degrees, its
// touch areas swinging about the anchor with it). How far it moved.
double standPieceOut(Parts& parts, const StockPieceWay& w, double out);
// Where a piece that stood `from` out comes to rest once the hand moved `along` its way: on the
// stops every `stopLength` from home and at the end of its travel `full` (0: anywhere, a free
// travel). A tap goes one stop further out, and from the end back home.
double nextStop(double from, double along, bool tap, double full, double stopLength);
// The length between stops of a travel divided into `stops` (0: a free travel).
inline double stopLengthOf(double full, double stops) {
    return stops > 0 && full > 0 ? full / stops : 0;
}
// Swings the object about the pivot (in its holder) by `by` degrees, turning it as it goes.
void swingAbout(engine::DisplayObject* o, engine::Point pivot, double by);
// Calls `measure` with the butt as it stands, then, where it slides, once more with it run out
// to the end of its travel, and puts it back: what holds the butt to the gun must hold at every
// stop between.
void eachButtPose(Parts& parts, const std::function<void()>& measure);
// Writes each travelling piece's status key where it changed.
void showPieceTravel(Host& host);
// A piece has come to rest at a stop: the openings cut in the stand-ins over it follow it there,
// and the place it left is drawn whole again.
void recutOverPieces(Host& host);
// A piece of several frames (a sprite) shows the frame of its share of a travel: the first
// home, the last at the end.
void showFrameFor(engine::DisplayObject* piece, double share);

// The rest of a "withRest" stock: the butt piece turning about its anchor between the angles of
// its fold record. Its angles; null on a stock without one.
const FoldAngles* restAngles(const Parts& parts);
// Turns the rest to `degree`, with its touch area about the same pivot and its pattern layers.
void turnRest(Parts& parts, double degree);

// The shared action of the long stocks' moving pieces and the release lever, for the guns
// without a mechanism of their own: a drag moves a piece with the finger, let go it settles on
// the nearest of its `step` stops; where the stock has a release lever, the butt moves only
// while the lever is held. A tap on the lever holds it pressed for one pointer (a mouse) until
// the piece it frees has moved, or the next tap on it lets it up.
class StockTravelAction {
  public:
    explicit StockTravelAction(Host& host) : host_(host) {}
    // The touch of a stock piece or its lever; nullopt for a part that is neither (the body).
    std::optional<bool> touch(const engine::TouchEvent& e, engine::DisplayObject* part);
    bool leverHeld() const { return leverTouch_.has_value() || leverLatched_; }
    // The piece moves only while the stock's lever, which frees it, is held; no finger holds it.
    bool pieceLocked(const std::string& piece) const;
    // A stock built anew stands closed, its lever up: the hand on the old one lets go.
    void stockBuilt();
    // Every frame: a folding telescopic stock hides its butt, cheek piece and lever while its
    // body is folded or on its way, and stands them again once it is unfolded. A folding stock
    // come to its stop has the drawn parts settled about it anew: what it carried at its other
    // end (a sight over its hinge) stands on the gun as it would on a gun built so.
    void update();
    // Calls `measure` with every piece home, then out at the end of its travel, and puts them
    // back.
    void eachPose(const std::function<void()>& measure);
    // Calls `measure` with a stock's rest at its start angle, then at its end angle, and turns it
    // back; just `measure` on a stock without a rest.
    void eachRestPose(const std::function<void()>& measure);

  private:
    struct Grab {
        std::string piece;  // "" where the touch moves nothing
        double out = 0;     // how far the piece stood out when the touch began
    };
    std::optional<bool> touchLever(const engine::TouchEvent& e);
    void pressLever(engine::DisplayObject& lever, bool down);
    // A lever a tap left pressed comes up once the piece it freed has settled elsewhere.
    void releaseLatchedLever(const std::string& piece, double from);
    // A touch beginning on the cheek piece's area over the lever's: the lever takes it.
    bool onLeverArea(const engine::TouchEvent& e) const;
    // A folding telescopic stock folded, or running its frames either way: its pieces are away.
    bool piecesAway() const;
    // A touch on a piece while they are away: said why on the first touch; a finger that held a
    // piece lets it settle where it stands.
    bool refuseAway(const engine::TouchEvent& e);
    // The piece follows the finger (`along` its way since the touch began), or settles.
    void follow(const Grab& g, double along);
    void settle(const Grab& g, double along, bool tap);
    // A touch that began on an older lever (the stock built anew) is forgotten.
    void forgetStale();
    // The rest follows the finger's angle about its pivot; a tap turns it end to end.
    bool touchRest(const engine::TouchEvent& e);
    void showRest();

    Host& host_;
    std::map<int, Grab> grabs_;
    std::optional<int> leverTouch_;
    bool leverLatched_ = false;  // tapped: pressed until the freed piece has moved
    double leverOut_ = 0;        // how far the freed piece stood out when the lever was pressed
    std::weak_ptr<engine::DisplayObject> lever_;
    // The finger on the rest: its touch, the rest's angle and the finger's angle about the
    // pivot when it began.
    struct RestGrab {
        int touch;
        double restDegree, fingerDegree;
    };
    std::optional<RestGrab> restGrab_;
    // Whether the folding stock's pieces stand shown, and what each showed before they were
    // hidden (a pattern layer may be hidden of its own).
    bool piecesShown_ = true;
    std::map<std::string, bool> shownBefore_;
    bool stockSwinging_ = false;  // the folding stock's frames ran last frame
};

}  // namespace host
