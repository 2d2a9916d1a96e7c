// The turning-bolt rifles' own mechanism over the shared one: the bolt and handle sprites turning
// with the hand, the bolt locked on safe, the cocking indicator, single rounds laid in through
// the open action, and the stock's monopod and cheek piece. The built-in bipod and the grip
// safety are the shared mechanism's.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "host/actions/family_mechanism.hpp"
#include "host/actions/loose_rounds.hpp"
#include "host/actions/nearest_under.hpp"

namespace host {

class Host;
class GunMechanism;
class Parts;
class PoseKeeper;

class BoltActionMechanism : public FamilyMechanism {
  public:
    explicit BoltActionMechanism(Host& host);

    void start() override;
    void update(double dtMs) override;
    void saveState() override;
    std::optional<bool> touch(const std::string& action, const engine::TouchEvent& e,
                              engine::DisplayObject* part) override;
    int roundsHeld() const override { return looseRounds_.count(); }
    // Rest, then every stock piece run out to its travel (the shared mechanism poses the bipod).
    void eachPose(const std::function<void()>& measure) override;

    // The rules the touches follow.
    bool boltClosed() const;
    bool boltLockedBySafety() const;
    bool canLoadDirectly() const;
    // Lays one loose round into the chamber, or into the magazine under a chambered round.
    bool loadOneRound();

  private:
    // The bolt.
    void followBolt(double travel);
    // Whether a touch on the bolt's region lies nearer its middle than any of the others':
    // where a part's touch area overlaps the bolt's, the hand is on the bolt.
    bool handOnBolt(const engine::TouchEvent& e, std::initializer_list<const char*> others) const;
    std::optional<bool> touchBolt(const engine::TouchEvent& e);
    // Safeties.
    std::optional<bool> touchSelector(const engine::TouchEvent& e);
    void showStriker();
    // Direct loading.
    void startDirectLoading();
    void makeEjectionPort();
    std::optional<bool> touchPort(const engine::TouchEvent& e);
    // The stock's moving pieces.
    std::optional<bool> touchStockPiece(const engine::TouchEvent& e, engine::DisplayObject* part);
    void moveStockPiece(const std::string& name, double out);
    // A touch that ended on a folding monopod section, begun at (grabX_, grabY_).
    void foldMonopod(const std::string& name, const engine::TouchEvent& e);
    void showStockPieces();
    void limitBoltByStock();
    // The bullpup's sliding fore-end and cheek pad ("foreend", "cheekpad"), the cheek pad
    // lever's frame and the status keys of both; the measuring pose with both at their far stop.
    std::optional<bool> touchFurniture(const engine::TouchEvent& e, const std::string& name);
    void showFurniture();
    void poseFurnitureOut(PoseKeeper& kept);

    GunMechanism& mech();
    const GunMechanism& mech() const;

    Host& host_;
    std::string handleState_;  // "down", "turning", "up"
    bool directLoading_ = false;
    LooseRounds looseRounds_;
    double grabX_ = 0, grabY_ = 0;  // where a touch on a stock piece began, and on which piece
    std::string pieceTouched_;
    // A touch on the sliding furniture: the finger's place along the piece's way when it began,
    // and the piece's.
    double slideGrab_ = 0, slideFrom_ = 0;
};

}  // namespace host
