// The part actions: the mechanism the layouts hand their parts to. Touch handlers are made here
// by action name; the few operations layouts call during a build live in their action's class.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/group.hpp"
#include "host/actions/family_mechanism.hpp"
#include "host/actions/gun_mechanism.hpp"
#include "host/actions/stock_params.hpp"
#include "host/request.hpp"

namespace host {

class Host;
struct ItemRecord;

// Where an accessory sits and which way it faces; no arrow: it cannot be mounted.
struct Placement {
    double x = 0, y = 0;
    std::optional<std::string> arrow;
};

// A rail as the accessory placement reads it, in the coordinates of the gun's parts.
struct Rail {
    std::string side;  // "top", "bottom" or "left"
    double xStart = 0, xEnd = 0, y = 0;
    std::string part;  // the part that carries it
};

// Reads "side,start,end,height" relative to a part standing at (px, py); nullopt if malformed.
std::optional<Rail> parseRail(const std::string& text, double px, double py);

class SelectorAction {
  public:
    explicit SelectorAction(Host& host) : host_(host) {}
    // Settles the status on the position the lever is drawn at.
    void set_status();

  private:
    Host& host_;
};

class MagazineAction {
  public:
    explicit MagazineAction(Host& host) : host_(host) {}
    // Lays the round images out at their places inside the magazine group.
    void resetMagazine();
    // Shows the rounds the magazine holds (never more than its capacity).
    void setMagazineAmmoNum();

  private:
    Host& host_;
};

class AccessoryAction {
  public:
    explicit AccessoryAction(Host& host) : host_(host) {}
    // Chooses the rail and direction for an accessory on the mount category's part.
    Placement createParts(const ItemRecord& item, const Request& request,
                          const std::string& mountCategory);
    // Every rail the gun's parts carry now, the mount part's first.
    std::vector<Rail> rails(const std::string& mountCategory) const;
    void makeLightAndLaser(const ItemRecord& item, const Request& request);

  private:
    Host& host_;
};

// The pieces a family builder adds to a slot (bipod legs, a launcher's sight ...).
struct FamilyPieces {
    int slot = 0;
    std::vector<std::string> names;
};

class FamilyBuilder {
  public:
    FamilyBuilder(Host& host, std::string family) : host_(host), family_(std::move(family)) {}
    FamilyPieces createParts(int slot, const std::string& gun_id,
                             const std::optional<std::string>& parts_id,
                             const std::optional<std::string>& variant);
    // Stacks the family's pieces against the slot's images.
    void layerClean(int slot, const FamilyPieces& pieces);

  private:
    Host& host_;
    std::string family_;
};

class StockAction {
  public:
    explicit StockAction(Host& host) : host_(host) {}
    // Builds `stock` and the pieces, shadows, layers and touch areas its kind has.
    void createParts(const StockParams& params);

  private:
    void createPiece(const StockParams& params, const std::string& name, const StockPiece& piece);
    Host& host_;
};

// The folding pieces of a carrier: each touch folds or unfolds one piece, turning it a step a
// frame between its angles; the pieces hung from markers follow them. The carrier counts as
// folded (isFolded) while its grip is not fully down: the trigger cannot be reached then.
class FoldingAction {
  public:
    explicit FoldingAction(Host& host) : host_(host) {}
    // Sets isFolded when the gun has a folding carrier (kept across rebuilds).
    void start();
    bool touch(const engine::TouchEvent& e, engine::DisplayObject* part);
    void update(double dtMs);

  private:
    struct Piece {
        double at = 0;      // 0 at the start angle, 1 at the end angle
        double target = 0;  // where the touch sent it
    };
    void apply(const std::string& id, double at);
    void arrived(const std::string& id, bool folded);
    double stepPer(const std::string& id) const;
    Host& host_;
    std::map<std::string, Piece> pieces_;
};

class Actions {
  public:
    explicit Actions(Host& host)
        : selector(host),
          magazine(host),
          accessory(host),
          bipod(host, "bipod"),
          foregrip(host, "foregrip"),
          gl(host, "gl"),
          stock(host),
          misc(host),
          mechanism(host),
          host_(host) {}

    SelectorAction selector;
    MagazineAction magazine;
    AccessoryAction accessory;
    FamilyBuilder bipod, foregrip, gl;
    StockAction stock;
    FoldingAction misc;
    GunMechanism mechanism;
    // The family's own mechanism, offered every touch first; null for the self-loading guns.
    std::unique_ptr<FamilyMechanism> family;

    // The touch handler `gun_action` of the named action, for the part it is attached to.
    engine::TouchListener handler(const std::string& action, engine::DisplayObject* part);

  private:
    Host& host_;
};

}  // namespace host
