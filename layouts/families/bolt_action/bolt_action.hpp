// Builds aw (the template), awm (a longer cartridge), aw50 (large bore, a third leg), cm200 (its
// own furniture), dsr1 (the bullpup), hm1500 (a three-position lever safety, no rails) and hm1500tc
// (a turning catch); the chassis rifles ax50elr and the lighter ar30; fnballista (barrel guard,
// grip safety), its twin iwidan (without them), axsr (a rotary safety, a monopod under the stock)
// and hecate2 (large bore, folding handle).
//
// The bolt-action rifles: a bolt drawn as a turning, sliding sprite that the hand lifts and
// draws through an invisible touch region at its rear, a bolt handle sprite that turns with it,
// an invisible striker shown by a cocking indicator, a sliding or rotary safety, a box magazine
// that can also take single rounds through the open action, a stock with cheek piece and
// monopod, and a built-in bipod under the fore-end. A member is its template's data with
// differences.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/stock/params.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/carrying_handle.hpp"
#include "layouts/runtime/gun_layout.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/sliding_catch.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

// A sheet of frames the bolt and its handle are cut from, with the family's four turning
// sequences ("rotate", "rotate_auto", "rotate_reverse", "rotate_reverse_auto").
struct TurnSheet {
    double width = 0, height = 0;  // one frame
    int frames = 20, cols = 1, rows = 20;
    double passTime = 150, autoPassTime = 100;  // ms of one pass: played once, repeating
};

// The bolt: its sheet, its closed place and its travel as distances behind the closed place.
struct BoltSpriteSpec {
    double dx = 0, dy = 0;  // closed place, from the screen centre
    TurnSheet sheet;
    host::BoltTravel travel;  // every *_x a distance behind the closed place
    host::PartInfo info;
};

// The invisible region at the bolt's rear that takes the hand, and the cocker group it rides in.
struct BoltCockerSpec {
    double dx = 0, dy = 0;  // from the bolt
    double width = 90, height = 140;
    double groupOffsetX = -62, groupOffsetY = 60;
    engine::Point groupAnchor{1, 1};
};

// The bolt handle: a sprite that stays at its offsets from the bolt and turns with it.
struct BoltHandleSpec {
    double dx = 0, dy = 0;  // from the bolt
    TurnSheet sheet;
    host::PartInfo info;
    bool castsShadow = true;
};

// The cocking indicator: placed from the cocker and riding in the cocker group, or placed from
// the screen centre in gunMain; it stands out by `travel` when the striker is cocked.
struct IndicatorSpec {
    bool fromCocker = true;
    double dx = 0, dy = 0;  // from the cocker, or from the screen centre
    double travel = 4;
    engine::Point anchor{0, 0.5};
    std::string container = "cockerGroup";
};

// A sliding safety (positions by x, riding in the cocker group) or a rotary one (positions by
// angle, in gunMain, with an invisible second touch target at its pivot).
struct BoltSafetySpec {
    SelectorSpec lever;
    bool sliding = true;  // positions[i].x are offsets from the lever's place
    std::optional<engine::Point> touchTargetSize;  // selector_touch
    double touchTargetDx = 0;                      // selector_touch, right of the pivot
    // The lever records bolt_offsetX, the bolt's x less its own, as the bolt stands at build.
    bool recordsBoltOffset = false;
};

struct BoltActionRifle {
    std::string gun_id;
    std::vector<std::string> createPartsList;
    std::vector<std::string> soundList;
    std::vector<TransRow> transPartsList;

    BoltSpriteSpec bolt;
    BoltCockerSpec cocker;
    BoltHandleSpec cockhandle;
    IndicatorSpec indicator;
    std::optional<PartSpec> bolttail;  // from the cocker, in the cocker group
    PartSpec hammer, magazinecatch, boltstop;
    TriggerSpec trigger;
    BoltSafetySpec selector;
    BarrelSpec barrel;
    MuzzleSpec muzzle;
    MagazineSpec magazine;
    AccessorySpec accessory;
    // The still parts by category (receivers, grip, rails, mounter, sights, hand guard, third
    // leg, grip safety ...), each one part description.
    std::map<std::string, PartSpec> body;
    // The upper receiver has a near image drawn over the bolt ("_near"), with its own layers.
    bool receiverNear = false;
    host::StockParams stock;
    host::PartInfo stockInfo;
    // How the fitted stock's item record shapes the stock beyond the parameters above.
    StockFromItem stockFromItem;
    // Set: the stock carries these rails once built, and the host's option update follows.
    std::optional<host::Strings> stockRails;
    BuiltInBipodSpec bipod;
    // Set: a carrying handle shown by its frames, folded and unfolded on a touch.
    std::optional<CarryingHandleSpec> handle;

    // The restack list, then the rules that set label offsets by the fitted part (the stock's).
    RestackOrder restack;
    std::vector<OffsetRule> offsetRules;
    // Parts placed by the fitted parts once the order has run (the bipod by the stock).
    std::vector<PlacementRule> placementRules;
    Effects effects;
    Cartridges cartridges;
    host::LoadmagDetails loadmag;
};

// A rail that the fitted item moves only when the item gives an x offset: its y offset then
// comes with it, and alone moves nothing.
void offsetsFollowX(PartSpec& part);

// Safety positions: a sliding one at dx from the lever's place, a rotary one at an angle,
// dragged the reverse way along x (and y where yReverse).
host::SelectorPosition slidePosition(double dx, bool safe, int fireNum,
                                     std::optional<std::string> mode);
host::SelectorPosition rotaryPosition(double degree, bool safe, int fireNum,
                                      std::optional<std::string> mode, bool yReverse);

// A push-button magazine catch at dx, dy from the screen centre: it has no travel of its own.
PartSpec pushButtonCatch(double dx, double dy);

// A part that stays where it is built, dx, dy from the screen centre, with its finish, its
// information record and whether the colour patterns cover it.
PartSpec stillPart(const char* category, double dx, double dy, Finish finish,
                   std::optional<host::PartInfo> info, bool patterns = false);

// A leg that stands turned to its folded angle when built (a third leg under the stock).
void builtFolded(PartSpec& part, host::LegFold fold);

// A long stock's piece of one frame, hung from its top-left corner at its offset from the stock,
// that the hand moves down (or up) by distanceY in steps of 10, through a touch area at an offset
// from it.
host::StockPiece movingStockPiece(engine::Point size, engine::Point offset, engine::Point touchSize,
                                  engine::Point touchOffset, double distanceY);

// The bullpup's furniture (dsr1). A fore-end built at dx, dy that the hand slides towards the
// butt as far as endDx (from the screen centre), fixed where the fitted part is one of fixedIds
// or a variant of one; its item offsets move it jointly and shift its start, not its end.
PartSpec slidingForeEnd(double dx, double dy, double endDx, std::vector<std::string> fixedIds,
                        host::PartInfo info);
// A cheek pad built at dx, dy that the hand raises by `rise` (negative: up) and lowers again.
PartSpec risingCheekPad(double dx, double dy, double rise, host::PartInfo info);
// The cheek pad's lever: `frames` frames of `frame` in one column, played once over playMs.
PartSpec cheekPadLever(double dx, double dy, engine::Point frame, int frames, double playMs,
                       host::PartInfo info);

// The template rifle every member starts from.
BoltActionRifle aw();
// The aw laid out for a longer cartridge.
BoltActionRifle awm();
// The large-bore rifle: a rotary safety, a single column of large rounds, a third leg.
BoltActionRifle aw50();
// The rifle with a sliding butt, a rotary safety and legs that fold the other way.
BoltActionRifle cm200();
// The chassis rifle with a barrel guard, a grip safety and a rotary safety; iwidan is its
// differences.
BoltActionRifle fnballista();
BoltActionRifle iwidan();
// The chassis rifles: axsr with rails on several parts, an accessory monopod and a rotary safety
// turned up for safe; hecate2 with a sliding safety and its touch target, a carrying handle and a
// bipod moved by its item's offsets.
BoltActionRifle axsr();
BoltActionRifle hecate2();
// The chassis rifle with a hand guard carrying the accessory rail, a trigger unit and a
// tactical stock; ar30 is its differences, with a rotary safety on the receiver.
BoltActionRifle ax50elr();
BoltActionRifle ar30();
// The bullpup rifle: the bolt behind the grip, a fore-end that slides along its guide rod, a
// spare magazine, a cheek pad raised by a lever, a stock with a sliding butt, a cheek piece and
// a monopod, a lever turned from safe (90) through two firing positions, and no sights or
// cocking indicator.
BoltActionRifle dsr1();
// The middle of every bolt action's restack, after the shadows: the slot shadows, the flash,
// the rounds, the bipod, the barrel group, the striker, the trigger group and the cocker.
void raiseRoundsBarrelAndTrigger(RestackOrder& order);
// The chassis rifles' and hm1500's run after the flash and the receiver inside: the rounds, the
// magazine, the trigger, then the barrel and muzzle with their layers.
void raiseRoundsTriggerAndBarrel(RestackOrder& order);
// The template's restack order, ending with its stock tail: "stock02" and its variants send
// their stock pieces to the back, rear-first.
RestackOrder awRestack();
// The chassis rifles' restack tail: the grip with its layers, the bolt stop, the slots, the
// controls riding on the bolt with the stock's touch areas and the fire point, the slot
// lights, and the bipod in front of everything, its far legs just behind it.
void raiseGripSlotsAndBipod(RestackOrder& order);
// The rifles with a three-position safety: hm1500 with a fixed stock that places the bipod and
// a push-button catch; hm1500tc its differences, with a turning catch and parts moved by their
// items' offsets.
BoltActionRifle hm1500();
BoltActionRifle hm1500tc();
// One row of a restack tail picked by the fitted stock: the stock (or a variant of it), what
// the order does for its pieces, and where the bipod stands with it (from the screen centre).
struct StockTailRow {
    std::string stockId;
    RestackOrder change;
    double bipodX = 0, bipodY = 0;
};
// The tail: the first row the fitted stock matches changes the order and places the bipod;
// without a match (no stock, no record, another stock) the bipod stands at `otherwise`. The
// bipod's pieces follow it as `pieces` says, and the shadows their parts.
void stockPlacesBipod(BoltActionRifle& g, const std::vector<StockTailRow>& rows,
                      engine::Point otherwise, std::vector<PlacementRule::Follower> pieces);
// The gun's module data, with a branch for every category it knows.
GunLayout boltActionLayout(const BoltActionRifle& gun);

}  // namespace layouts
