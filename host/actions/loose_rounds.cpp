/*
 * Keeps one count in step in three places: the member, gun status `looseRounds` and the active
 * gun's stored option, which start() must load before rounds move.
 */
#include "host/actions/loose_rounds.hpp"

#include <algorithm>

#include "host/host.hpp"
#include "host/round_box.hpp"
#include "host/store.hpp"

namespace host {

namespace {

constexpr const char* kOption = "loose_rounds";

}  // namespace

void LooseRounds::start(int firstHandful) {
    const StoredCount saved = host_.db.getCountOption(host_.activeGunID, kOption);
    // A stored 0 still counts as saved, so an emptied hand gets no second handful; a negative
    // handful becomes 0.
    n_ = saved.value ? *saved.value : std::max(0, firstHandful);
    // One transaction, so the box never loses rounds without the count being stored.
    if (!saved.damaged)
        host_.db.transaction([&] {
            // A first handful comes out of the box of rounds, counted.
            if (!saved.value) RoundBox(host_.db, host_.activeGunID).take(n_);
            host_.db.setMygunOption(host_.activeGunID, kOption, n_);
        });
    host_.setGunStatus("looseRounds", n_);
}

bool LooseRounds::takeOne() {
    // Refusing here keeps the count from going below zero.
    if (n_ <= 0) return false;
    --n_;
    host_.setGunStatus("looseRounds", n_);
    host_.db.setMygunOption(host_.activeGunID, kOption, n_);
    return true;
}

void LooseRounds::putBackOne() {
    ++n_;
    host_.setGunStatus("looseRounds", n_);
    host_.db.setMygunOption(host_.activeGunID, kOption, n_);
}

void LooseRounds::save() {
    // The store is asked again, since a round moved after start() may have replaced the damaged
    // count.
    if (!host_.activeGunID.empty() && !host_.db.getCountOption(host_.activeGunID, kOption).damaged)
        host_.db.setMygunOption(host_.activeGunID, kOption, n_);
}

}  // namespace host
