// Why a touch on a part that moves did nothing. The mechanism says it through the gun status
// event "notice", whose value is the reason's id; the app shows the reason in words.
#pragma once

#include <array>
#include <string_view>

namespace host {

enum class Notice {
    Safe,               // the trigger on a gun set to safe
    Folded,             // the trigger of a folded carrier, closed in by its guard
    BoltOpen,           // the trigger with the bolt or slide behind its closed place
    Jammed,             // the trigger with the bolt standing out of battery
    Uncocked,           // the trigger with the hammer or striker down
    NoMagazine,         // the catch or well with no magazine in the gun and none stored
    ShortStroke,        // a slide or bolt let go before it reached the feed point
    SafetyBlocksBolt,   // the safety stands in the bolt handle's path
    SafetyBoltOpen,     // a safety that does not move while the bolt is open
    SafetyHammer,       // a frame safety that goes on only over a cocked hammer
    StockBlocksBolt,    // a stock piece standing out in the bolt's way
    StockLever,         // a butt or cheek piece that moves only while its lever is held
    StockFolded,        // a butt or cheek piece of a folded (or folding) stock
    CylinderOpen,       // a revolver's trigger, hammer or latch with the cylinder swung out
    CylinderClosed,     // a revolver's ejector rod with the cylinder closed in the frame
    HammerCocked,       // a revolver's latch with the hammer back, which locks the cylinder
    NoEmptyChamber,     // a speedloader asked for with no chamber free
    NoSpeedloader,      // a speedloader asked for with none loaded in store
    NoLooseRounds,      // a round asked for at the open port with none left on hand
    MagazineFull,       // a round pressed into a full magazine through the open port
    EmptyChamber,       // the hammer fell on an empty chamber: the gun only clicks, and its
                        // "dryfire" event says so; the range, watched for its targets, tells it
    FeedCoverOpen,      // the trigger with the feed cover not closed
    FeedCoverClosed,    // the belt or the feed tray touched with the feed cover closed
    BeltOnTray,         // a feed cover's catch drawn down as a magazine's: the belt stays on
                        // the tray under the raised cover, lifted out by a touch on it
    NoBarrel,           // the trigger or the charging handle with the barrel off its seat
    BarrelLocked,       // the barrel drawn with its release not pressed
    HandleDown,         // the barrel drawn with the carrying handle lying down
    ReleaseBoltClosed,  // a bolt stop or a tube's feed-ramp release pressed with the bolt not
                        // held open
    TubeEmpty,          // a tube's feed-ramp release pressed with no shell in the tube
    ElevatorLoaded,     // a tube's feed-ramp release pressed with a shell on the elevator
    ForegripDisabled,   // a foregrip the fitted upper receiver switches off
    FiringPinLocked,    // the hammer fell on a firing pin its lock holds: nothing fired
    GripSafety,         // the trigger with a latched grip safety not pressed in
    Empty,              // the trigger with the hammer down and no round in the gun to cock on
    DragBack,           // a slide or bolt tapped where a drag works it: it did not move
    DragCheekPad,       // a cheek pad the hand slides up and down, tapped: it did not move
    DragForeEnd,        // a fore-end the hand slides along its rod, tapped: it did not move
    DragBarrel,         // a barrel group freed from the bolt tapped: it did not move
};

// Every reason, for whoever must cover them all (the app's texts).
inline constexpr std::array kNotices = {Notice::Safe,
                                        Notice::Folded,
                                        Notice::BoltOpen,
                                        Notice::Jammed,
                                        Notice::Uncocked,
                                        Notice::NoMagazine,
                                        Notice::ShortStroke,
                                        Notice::SafetyBlocksBolt,
                                        Notice::SafetyBoltOpen,
                                        Notice::SafetyHammer,
                                        Notice::StockBlocksBolt,
                                        Notice::StockLever,
                                        Notice::StockFolded,
                                        Notice::CylinderOpen,
                                        Notice::CylinderClosed,
                                        Notice::HammerCocked,
                                        Notice::NoEmptyChamber,
                                        Notice::NoSpeedloader,
                                        Notice::NoLooseRounds,
                                        Notice::MagazineFull,
                                        Notice::EmptyChamber,
                                        Notice::FeedCoverOpen,
                                        Notice::FeedCoverClosed,
                                        Notice::NoBarrel,
                                        Notice::BeltOnTray,
                                        Notice::BarrelLocked,
                                        Notice::HandleDown,
                                        Notice::ReleaseBoltClosed,
                                        Notice::TubeEmpty,
                                        Notice::ElevatorLoaded,
                                        Notice::ForegripDisabled,
                                        Notice::FiringPinLocked,
                                        Notice::GripSafety,
                                        Notice::Empty,
                                        Notice::DragBack,
                                        Notice::DragCheekPad,
                                        Notice::DragForeEnd,
                                        Notice::DragBarrel};

// The reason's id as the "notice" event carries it ("safe", "no_magazine" ...).
constexpr std::string_view noticeId(Notice n) {
    switch (n) {
        case Notice::Safe:
            return "safe";
        case Notice::Folded:
            return "folded";
        case Notice::BoltOpen:
            return "bolt_open";
        case Notice::Jammed:
            return "jammed";
        case Notice::Uncocked:
            return "uncocked";
        case Notice::NoMagazine:
            return "no_magazine";
        case Notice::ShortStroke:
            return "short_stroke";
        case Notice::SafetyBlocksBolt:
            return "safety_blocks_bolt";
        case Notice::SafetyBoltOpen:
            return "safety_bolt_open";
        case Notice::SafetyHammer:
            return "safety_hammer";
        case Notice::StockBlocksBolt:
            return "stock_blocks_bolt";
        case Notice::StockLever:
            return "stock_lever";
        case Notice::StockFolded:
            return "stock_folded";
        case Notice::CylinderOpen:
            return "cylinder_open";
        case Notice::CylinderClosed:
            return "cylinder_closed";
        case Notice::HammerCocked:
            return "hammer_cocked";
        case Notice::NoEmptyChamber:
            return "no_empty_chamber";
        case Notice::NoSpeedloader:
            return "no_speedloader";
        case Notice::NoLooseRounds:
            return "no_loose_rounds";
        case Notice::MagazineFull:
            return "magazine_full";
        case Notice::EmptyChamber:
            return "empty_chamber";
        case Notice::FeedCoverOpen:
            return "feedcover_open";
        case Notice::FeedCoverClosed:
            return "feedcover_closed";
        case Notice::BeltOnTray:
            return "belt_on_tray";
        case Notice::NoBarrel:
            return "no_barrel";
        case Notice::BarrelLocked:
            return "barrel_locked";
        case Notice::HandleDown:
            return "handle_down";
        case Notice::ReleaseBoltClosed:
            return "release_bolt_closed";
        case Notice::TubeEmpty:
            return "tube_empty";
        case Notice::ElevatorLoaded:
            return "elevator_loaded";
        case Notice::ForegripDisabled:
            return "foregrip_disabled";
        case Notice::FiringPinLocked:
            return "firing_pin_locked";
        case Notice::GripSafety:
            return "grip_safety";
        case Notice::Empty:
            return "empty";
        case Notice::DragBack:
            return "drag_back";
        case Notice::DragCheekPad:
            return "drag_cheek_pad";
        case Notice::DragForeEnd:
            return "drag_fore_end";
        case Notice::DragBarrel:
            return "drag_barrel";
    }
    return "";
}

}  // namespace host
