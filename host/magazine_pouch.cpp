/*
 * Keeps the stored magazines of the gun on screen and moves rounds between them and the round box.
 * The list is read anew from the store at each call, and what it returns is a snapshot. Operations
 * check first and give a refusal back in the answer; only then do they write, with box and
 * magazine changed in one transaction. Once start() has run, rounds fired or ejected are reported
 * to the box as the gun's status counts rise.
 */
#include "host/magazine_pouch.hpp"

#include <algorithm>
#include <functional>
#include <ostream>

#include "host/catalogue.hpp"
#include "host/gun_module.hpp"
#include "host/host.hpp"
#include "host/round_box.hpp"
#include "host/store.hpp"

namespace host {

namespace {

// Notices use the store's id, which stays the same when the numbers list() gives out shift.
std::string named(int64_t mag_id) {
    return "magazine " + std::to_string(mag_id);
}

std::string rounds(int n) {
    return std::to_string(n) + (n == 1 ? " round" : " rounds");
}

}  // namespace

bool MagazinePouch::fitsInGun() const {
    // The magazine branch records the magazine in the gun at every build; a speedloader is
    // never fitted, so a revolver records nothing.
    return host_.db.magazineInGun(host_.activeGunID).known;
}

// Builds each entry from the store's load order, then sorts by id for numbering, so the next
// magazine has to be found before the order is lost.
std::vector<PouchMagazine> MagazinePouch::list() const {
    auto& db = host_.db;
    const std::string& gun = host_.activeGunID;
    const auto inGun = db.magazineInGun(gun).mag_id;
    const auto order = db.loadOrder(gun);
    std::optional<int64_t> next;
    // Relies on the load order starting with the magazine in the gun, if there is one. With ids 7,
    // 3, 5 and 7 in the gun, next is 3; with the gun empty it is 7. When the gun's magazine is the
    // only one, next stays unset.
    if (size_t at = inGun ? 1 : 0; at < order.size()) next = order[at].mag_id;
    std::vector<PouchMagazine> result;
    for (const MagazineRecord& m : order) {
        PouchMagazine p;
        p.mag_id = m.mag_id;
        p.parts_id = m.parts_id;
        if (ownRecordOnly) {
            const ItemRecord* own =
                m.parts_id ? host_.data.getItemDetail(gun, m.parts_id) : nullptr;
            // Judged by the magazine's own record alone: one that names no part counts as unknown
            // too, though the default part is still given for it below.
            p.unknown_part = !own || own->category != "magazine" || !own->max_magazine_num;
            p.part = m.parts_id ? m.parts_id : std::optional(host_.custom.defaultMagazine());
        } else {
            p.part = host_.custom.magazinePart(m);
        }
        const ItemRecord* item = p.unknown_part ? nullptr : host_.data.getItemDetail(gun, p.part);
        // An unknown part gets capacity 0 while its rounds are still reported, so rounds may
        // exceed capacity here.
        p.capacity = item && item->max_magazine_num ? std::max(0, *item->max_magazine_num) : 0;
        p.rounds = m.num;
        p.in_gun = inGun == m.mag_id;
        p.next = next == m.mag_id;
        result.push_back(p);
    }
    std::sort(result.begin(), result.end(),
              [](const PouchMagazine& a, const PouchMagazine& b) { return a.mag_id < b.mag_id; });
    // The number is a place in the list and not an identity: with ids 3, 7, 9, removing 7 turns
    // number 3 into number 2. Use mag_id to hold on to a magazine.
    for (size_t i = 0; i < result.size(); ++i) result[i].number = int(i) + 1;
    return result;
}

std::optional<PouchMagazine> MagazinePouch::find(int64_t mag_id) const {
    for (const PouchMagazine& m : list())
        if (m.mag_id == mag_id) return m;
    return std::nullopt;
}

// This refusal carries the id, since a magazine that is not found has no number.
std::optional<PouchMagazine> MagazinePouch::magazine(int64_t mag_id, PouchAnswer& answer) const {
    auto m = find(mag_id);
    if (!m)
        answer.refuse(
            {.reason = PouchReason::NoSuchMagazine, .magazine = mag_id, .gun = host_.activeGunID});
    return m;
}

// Default parts come first, whether or not they state a capacity; alternatives need one, and an id
// already present is not added twice. A built-in default without an id is left out.
std::vector<std::string> MagazinePouch::parts() const {
    std::vector<std::string> ids;
    for (const DefaultPart& d : host_.data.getDefaultParts(host_.activeGunID))
        if (d.category == "magazine" && d.parts_id) ids.push_back(*d.parts_id);
    for (const ItemRecord* item : host_.data.alternatives(host_.activeGunID, "magazine"))
        if (item->max_magazine_num &&
            std::find(ids.begin(), ids.end(), item->parts_id) == ids.end())
            ids.push_back(item->parts_id);
    return ids;
}

PouchAnswer MagazinePouch::checkPart(const std::string& parts_id) const {
    PouchAnswer answer;
    const auto offered = parts();
    if (std::find(offered.begin(), offered.end(), parts_id) == offered.end())
        answer.refuse(
            {.reason = PouchReason::NotAMagazinePart, .name = parts_id, .gun = host_.activeGunID});
    return answer;
}

// The new magazine starts with no rounds, so nothing is taken from the box.
PouchAnswer MagazinePouch::add(const std::string& parts_id) {
    PouchAnswer answer = checkPart(parts_id);
    if (!answer) return answer;
    if (list().size() >= size_t(kSize)) {
        answer.refuse({.reason = PouchReason::PouchFull, .count = kSize});
        return answer;
    }
    answer.mag_id = host_.db.addMagazine(host_.activeGunID, parts_id, 0);
    return answer;
}

// Runs `change` only on a magazine that exists and is not in the gun. `change` does its own write
// and returns nullopt, or returns a refusal and writes nothing.
PouchAnswer MagazinePouch::spare(
    int64_t mag_id, PouchReason inGun,
    const std::function<std::optional<PouchRefusal>(const PouchMagazine&)>& change) {
    PouchAnswer answer{"", "", mag_id};
    auto m = magazine(mag_id, answer);
    if (!m) return answer;
    std::optional<PouchRefusal> why =
        m->in_gun ? std::optional(PouchRefusal{.reason = inGun, .magazine = m->number})
                  : change(*m);
    if (why) answer.refuse(*why);
    return answer;
}

PouchAnswer MagazinePouch::remove(int64_t mag_id) {
    return spare(mag_id, PouchReason::InGunDropFirst,
                 [&](const PouchMagazine& m) -> std::optional<PouchRefusal> {
                     // Only an empty magazine goes, as its rounds would otherwise vanish without
                     // returning to the box.
                     if (m.rounds > 0)
                         return PouchRefusal{.reason = PouchReason::NotEmpty,
                                             .magazine = m.number,
                                             .count = m.rounds};
                     host_.db.removeMag(host_.activeGunID, mag_id);
                     return std::nullopt;
                 });
}

PouchAnswer MagazinePouch::setNext(int64_t mag_id) {
    return spare(mag_id, PouchReason::InGunAlready,
                 [&](const PouchMagazine&) -> std::optional<PouchRefusal> {
                     host_.db.setChosenNext(host_.activeGunID, mag_id);
                     return std::nullopt;
                 });
}

// Takes the new total, not a difference. The store's record alone does not send the count to the
// mechanism: the status must also show this very magazine, else the store is written directly.
void MagazinePouch::setRounds(const PouchMagazine& m, int n) {
    const Value& shown = host_.gunStatus.get("nowMagazineMagID");
    // The magazine drawn in the gun shows its rounds at once; the mechanism saves them.
    if (m.in_gun && shown.isNumber() && int64_t(shown.number()) == m.mag_id)
        host_.actions.mechanism.setMagazineRounds(n);
    else
        host_.db.setMagazineRounds(m.mag_id, n);
}

PouchAnswer MagazinePouch::loadRound(int64_t mag_id, int n) {
    PouchAnswer answer{"", "", mag_id};
    auto m = magazine(mag_id, answer);
    if (!m) return answer;
    // With 28 rounds in a magazine of 30 the room is 2, and asking for 3 is refused with that 2. A
    // magazine over its capacity has room 0 and is refused as full.
    const int room = std::max(0, m->capacity - m->rounds);
    // The unknown part is tested before the room: its capacity is 0, so it would otherwise be
    // reported as full.
    if (n < 1)
        answer.refuse({.reason = PouchReason::LoadNone});
    else if (m->unknown_part)
        answer.refuse({.reason = PouchReason::UnknownPart,
                       .magazine = m->number,
                       .name = m->part.value_or("none")});
    else if (room == 0)
        answer.refuse({.reason = PouchReason::Full, .magazine = m->number, .count = m->capacity});
    else if (n > room)
        answer.refuse({.reason = PouchReason::RoomOnly, .magazine = m->number, .count = room});
    if (!answer) return answer;
    // Both counts change together, since either one alone would create rounds or lose them.
    host_.db.transaction([&] {
        RoundBox(host_.db, host_.activeGunID).take(n);
        setRounds(*m, m->rounds + n);
    });
    return answer;
}

// The reverse of loadRound(), with a negative take() to give rounds back. There is no test for an
// unknown part, so rounds held in one can still be taken out.
PouchAnswer MagazinePouch::unloadRound(int64_t mag_id, int n) {
    PouchAnswer answer{"", "", mag_id};
    auto m = magazine(mag_id, answer);
    if (!m) return answer;
    if (n < 1)
        answer.refuse({.reason = PouchReason::UnloadNone});
    else if (m->rounds == 0)
        answer.refuse({.reason = PouchReason::Empty, .magazine = m->number});
    else if (n > m->rounds)
        answer.refuse(
            {.reason = PouchReason::HoldsOnly, .magazine = m->number, .count = m->rounds});
    if (!answer) return answer;
    host_.db.transaction([&] {
        RoundBox(host_.db, host_.activeGunID).take(-n);
        setRounds(*m, m->rounds - n);
    });
    return answer;
}

int64_t MagazinePouch::box() const {
    return RoundBox(host_.db, host_.activeGunID).taken();
}

// Fits a magazine of the given part, or makes it the next one where the gun records no magazine.
// An existing magazine is preferred and keeps the rounds it holds.
PouchAnswer MagazinePouch::choosePart(const std::string& parts_id) {
    PouchAnswer answer = checkPart(parts_id);
    if (!answer) return answer;
    const bool inGun = fitsInGun();
    const auto all = list();
    auto current = std::find_if(all.begin(), all.end(), [](const auto& m) { return m.in_gun; });
    // The part is already in the gun: nothing is written or redrawn.
    if (inGun && current != all.end() && current->part == parts_id) {
        answer.mag_id = current->mag_id;
        return answer;
    }
    // The next magazine where it is of that part (the user's choice, else the fullest), else
    // the fullest stored one of it, else a new empty one: never a free reload.
    std::optional<PouchMagazine> chosen;
    // Of stored magazines holding 10, 30 and 5, the last being next, 10 is taken first, 30
    // replaces it, then 5 replaces that and stays. On equal rounds the lower id stays, as the list
    // is sorted by id.
    for (const PouchMagazine& m : all)
        if (!m.in_gun && m.part == parts_id &&
            (!chosen || m.next || (!chosen->next && m.rounds > chosen->rounds)))
            chosen = m;
    if (!chosen) {
        // A full pouch ends the call here, before the fitted part or the gun's magazine is
        // touched.
        PouchAnswer added = add(parts_id);
        if (!added) return added;
        chosen = find(added.mag_id);
    }
    answer.mag_id = chosen->mag_id;
    const auto& gun = host_.activeGunID;
    // The gun's default part is passed as nullopt, not by its id.
    std::optional<std::string> fitted = parts_id;
    for (const DefaultPart& d : host_.data.getDefaultParts(gun))
        if (d.category == "magazine" && d.parts_id == parts_id) fitted = std::nullopt;
    // Part and magazine are stored together, so that the fitted part matches the magazine chosen.
    host_.db.transaction([&] {
        host_.db.setFittedPart(gun, "magazine", fitted);
        if (inGun)
            host_.db.setMagazineInGun(gun, chosen->mag_id);
        else
            host_.db.setChosenNext(gun, chosen->mag_id);
    });
    // A speedloader is drawn when it is brought to the cylinder.
    if (inGun) rebuildMagazine();
    return answer;
}

// Without a layout there is nothing to redraw. The request names no part, as choosePart() has
// already stored the choice.
void MagazinePouch::rebuildMagazine() {
    if (!host_.module) return;
    Request r = host_.custom.requestFor("magazine");
    r.parts_id = std::nullopt;
    host_.module->generateParts(r);
}

void MagazinePouch::settleOverCapacity(std::ostream* notices) {
    const std::string& gun = host_.activeGunID;
    for (const PouchMagazine& m : list()) {
        // 35 rounds in a part that holds 30 give 5 over: 5 go back to the box and the magazine is
        // set to 30.
        const int over = m.rounds - m.capacity;
        // A part the gun cannot read holds nothing in the gun; the rounds wait in it.
        if (over <= 0 || m.unknown_part) continue;
        host_.db.transaction([&] {
            RoundBox(host_.db, gun).take(-over);
            host_.db.setMagazineRounds(m.mag_id, m.capacity);
        });
        if (notices)
            *notices << "gunsim: " << named(m.mag_id) << " of " << gun << " held "
                     << rounds(m.rounds) << ", more than the " << m.capacity
                     << " its part holds; the " << over << " over went back into the box\n";
    }
}

// Starts from the counts as they stand, so that rounds already counted are not charged again. The
// fixed owner name makes a second call replace the first subscription.
void MagazinePouch::start() {
    firedSeen_ = host_.gunStatus.get("firedRounds").integer();
    droppedSeen_ = host_.gunStatus.get("ejectedRounds").integer();
    host_.gunStatus.subscribe("pouch.rounds", [this](const std::string& key, const Value& v) {
        // Picks the last count seen for this key; other keys give null and are ignored.
        int64_t* seen = key == "firedRounds"     ? &firedSeen_
                        : key == "ejectedRounds" ? &droppedSeen_
                                                 : nullptr;
        if (!seen || !v.isNumber()) return;
        // The status holds running totals, so only the rise is reported: from 12 to 15 gives 3. A
        // drop to 0 reports nothing, and the next 1 counts as one round.
        const int64_t now = v.integer();
        // The counts only grow while the gun is on screen; a count set back starts afresh.
        if (now > *seen && !host_.activeGunID.empty()) {
            RoundBox box(host_.db, host_.activeGunID);
            if (seen == &firedSeen_)
                box.fired(now - *seen);
            else
                box.dropped(now - *seen);
        }
        *seen = now;
    });
}

}  // namespace host
