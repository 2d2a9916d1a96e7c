// Why the pouch did not do what it was asked, and the words the user reads for it in either
// language. Every reason has both texts, so a refusal is never shown in English only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace host {

enum class PouchReason {
    NoSuchMagazine,    // a magazine id the gun's pouch does not hold
    NotAMagazinePart,  // a part id that is not one of the gun's magazine parts
    PouchFull,         // a new magazine with the pouch holding its most
    InGunDropFirst,    // the magazine in the gun asked to leave the pouch
    InGunAlready,      // the magazine in the gun asked to go in next
    NotEmpty,          // a magazine with rounds asked to leave the pouch
    LoadNone,          // fewer than one round asked to go in
    UnknownPart,       // a magazine of a part the catalogue does not know, which takes no rounds
    Full,              // a round for a full magazine
    RoomOnly,          // more rounds than the magazine has room for
    UnloadNone,        // fewer than one round asked to come out
    Empty,             // a round asked from an empty magazine
    HoldsOnly,         // more rounds asked out than the magazine holds
};

// Every reason, for whoever must cover them all (the texts' test).
inline constexpr std::array kPouchReasons = {
    PouchReason::NoSuchMagazine, PouchReason::NotAMagazinePart, PouchReason::PouchFull,
    PouchReason::InGunDropFirst, PouchReason::InGunAlready,     PouchReason::NotEmpty,
    PouchReason::LoadNone,       PouchReason::UnknownPart,      PouchReason::Full,
    PouchReason::RoomOnly,       PouchReason::UnloadNone,       PouchReason::Empty,
    PouchReason::HoldsOnly};

// A reason and what its words name: the magazine by its number in the pouch (or its id where
// the pouch holds none), a count of rounds, and a part or gun id.
struct PouchRefusal {
    PouchReason reason = PouchReason::NoSuchMagazine;
    int64_t magazine = 0;
    int count = 0;
    std::string name = "";
    std::string gun = "";
};

struct PouchWords {
    std::string jp, en;
};

PouchWords pouchWords(const PouchRefusal& r);

}  // namespace host
