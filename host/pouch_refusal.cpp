/*
 * Turns a refusal's reason and its ids and counts into a finished sentence in Japanese and one in
 * English. One switch picks the pair, and each reason reads just the fields its own words need.
 * Nothing is kept between calls.
 */
#include "host/pouch_refusal.hpp"

namespace host {

namespace {

// For the English texts alone: 1 gives "1 round", while 0 or 5 gives "0 rounds" or "5 rounds". The
// Japanese counter 発 is the same for any number.
std::string rounds(int n) {
    return std::to_string(n) + (n == 1 ? " round" : " rounds");
}

}  // namespace

PouchWords pouchWords(const PouchRefusal& r) {
    const std::string n = std::to_string(r.magazine), count = std::to_string(r.count);
    const std::string magJp = "マガジン " + n, magEn = "magazine " + n;
    switch (r.reason) {
        case PouchReason::NoSuchMagazine:
            return {r.gun + " のポーチに" + magJp + " はありません",
                    "no " + magEn + " in the pouch of " + r.gun};
        case PouchReason::NotAMagazinePart:
            return {"「" + r.name + "」は " + r.gun + " のマガジンではありません",
                    "'" + r.name + "' is not a magazine part of " + r.gun};
        // The count here is a number of magazines, the pouch's limit, not of rounds.
        case PouchReason::PouchFull:
            return {"ポーチが一杯です: マガジンは " + count + " 個までです",
                    "the pouch is full: it holds " + count + " magazines"};
        case PouchReason::InGunDropFirst:
            return {magJp + " は銃に装着中です: 先に抜いてください",
                    magEn + " is in the gun: drop it first"};
        case PouchReason::InGunAlready:
            return {magJp + " はすでに銃に装着されています", magEn + " is in the gun already"};
        // The count is what is still loaded: with 1 the English ends "unload its 1 round first".
        case PouchReason::NotEmpty:
            return {magJp + " は空ではありません: 先に " + count + " 発を抜いてください",
                    magEn + " is not empty: unload its " + rounds(r.count) + " first"};
        case PouchReason::LoadNone:
            return {"弾を一発以上装填してください", "load at least one round"};
        case PouchReason::UnknownPart:
            return {magJp + " はカタログにないパーツです (" + r.name + "): 弾は入りません",
                    magEn + " is of a part the catalogue does not know (" + r.name +
                        "): it takes no rounds"};
        case PouchReason::Full:
            return {magJp + " は満タンです: " + count + " 発入ります",
                    magEn + " is full: it holds " + count};
        // The count is the room left, not the capacity that Full states.
        case PouchReason::RoomOnly:
            return {magJp + " にはあと " + count + " 発しか入りません",
                    magEn + " has room for " + rounds(r.count) + " only"};
        case PouchReason::UnloadNone:
            return {"弾を一発以上抜いてください", "unload at least one round"};
        case PouchReason::Empty:
            return {magJp + " は空です", magEn + " is empty"};
        case PouchReason::HoldsOnly:
            return {magJp + " には " + count + " 発しか入っていません",
                    magEn + " holds " + rounds(r.count) + " only"};
    }
    // Reached only by a value outside the enumerators; both texts are then empty.
    return {};
}

}  // namespace host
