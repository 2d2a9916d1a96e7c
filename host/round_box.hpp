// The box of rounds a gun's magazines are loaded from: never empty, yet every round taken out or
// put back is counted in the store, so that at every moment
//     rounds held (magazines, chamber, cylinder, on hand) + fired + on the floor = taken.
#pragma once

#include <cstdint>
#include <string>

namespace host {

class Store;

class RoundBox {
  public:
    RoundBox(Store& db, std::string gun_id) : db_(db), gun_(std::move(gun_id)) {}

    // Rounds taken from the box, net of those put back. A gun with no count stored yet (a store
    // kept before rounds were counted) has taken what it holds, has fired and dropped.
    int64_t taken();
    // Stores the count taken() gives now; a gun about to be handed new rounds records it first.
    void establish();
    // `n` rounds out of the box (a negative `n` puts rounds back). Called before the rounds
    // reach (or leave) the magazine, so that a count not yet stored starts from the rounds held
    // before the change.
    void take(int64_t n);
    // Rounds that left the gun: fired, or thrown out live onto the floor.
    void fired(int64_t n);
    void dropped(int64_t n);
    int64_t firedRounds();
    int64_t floorRounds();
    // Every round the store says the gun holds: in its magazines, chamber, cylinder and on hand.
    int64_t held();

  private:
    // A count kept in an option; 0 when absent or damaged.
    int64_t count(const char* name);
    Store& db_;
    std::string gun_;
};

}  // namespace host
