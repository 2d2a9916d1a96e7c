/*
 * Keeps its tallies as options in the store and none in memory, so each change reads the stored
 * figure, adds to it and writes it back.
 */
#include "host/round_box.hpp"

#include "host/store.hpp"

namespace host {

namespace {

constexpr const char* kTaken = "box_taken";
constexpr const char* kFired = "fired_rounds";
constexpr const char* kFloor = "floor_rounds";

}  // namespace

int64_t RoundBox::count(const char* name) {
    return db_.getTallyOption(gun_, name).value_or(0);
}

int64_t RoundBox::held() {
    int64_t n = 0;
    for (const auto& m : db_.magazines(gun_)) n += m.num;
    if (auto chambered = db_.getMygunOption(gun_, "chambered_round");
        chambered && chambered->num >= 1)
        n += 1;
    for (const char* counted : {"inserted_ammo_num", "loose_rounds"})
        n += db_.getCountOption(gun_, counted).value.value_or(0);
    return n;
}

int64_t RoundBox::taken() {
    if (auto taken = db_.getTallyOption(gun_, kTaken)) return *taken;
    return held() + firedRounds() + floorRounds();
}

void RoundBox::establish() {
    // Adding zero still writes, turning a derived figure into a stored one that later changes in
    // held rounds no longer move.
    take(0);
}

void RoundBox::take(int64_t n) {
    // With nothing stored, fired or dropped and 12 held, take(5) stores 17; were the 5 already in
    // a magazine, it would store 22.
    db_.setMygunOption(gun_, kTaken, double(taken() + n));
}

void RoundBox::fired(int64_t n) {
    db_.setMygunOption(gun_, kFired, double(firedRounds() + n));
}

void RoundBox::dropped(int64_t n) {
    db_.setMygunOption(gun_, kFloor, double(floorRounds() + n));
}

int64_t RoundBox::firedRounds() {
    return count(kFired);
}

int64_t RoundBox::floorRounds() {
    return count(kFloor);
}

}  // namespace host
