// The gun's pouch: its stored magazines (a revolver's speedloaders), the one in the gun, the one
// that goes in next, and the box of rounds they are loaded from. Every round taken from the box
// or put back is counted (host/round_box.hpp), so no operation here makes or loses a round.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/pouch_refusal.hpp"

namespace host {

class Host;

// One stored magazine as the pouch shows it.
struct PouchMagazine {
    int64_t mag_id = 0;
    // Its place in the gun's pouch, 1 first: what the user calls it, whatever the store's id.
    int number = 0;
    std::optional<std::string> parts_id;  // as stored (may be absent)
    std::optional<std::string> part;      // the part it is built as (the gun's default for none)
    int capacity = 0;                     // rounds its part holds
    // Its part has no magazine record and the gun counts a magazine by its own part only (a
    // belt): it holds nothing in the gun, and its rounds stay stored, never trimmed.
    bool unknown_part = false;
    int rounds = 0;
    bool in_gun = false;  // fitted in the gun now
    bool next = false;    // the one the catch or the speedloader takes next

    bool full() const { return rounds >= capacity; }
    bool operator==(const PouchMagazine&) const = default;
};

// What an operation did: `refused` is empty when it was done, else it says why not, in the
// user's words ("the pouch is full: it holds 10 magazines"), and `refused_jp` in Japanese.
struct PouchAnswer {
    std::string refused, refused_jp;
    int64_t mag_id = 0;  // the magazine it made or worked on
    explicit operator bool() const { return refused.empty(); }
    void refuse(const PouchRefusal& why) {
        PouchWords words = pouchWords(why);
        refused = std::move(words.en);
        refused_jp = std::move(words.jp);
    }
};

// Works on the gun on screen (`Host::activeGunID`). A magazine fitted in the gun is changed
// through the gun status as well, so the gun shows what the store holds at once.
class MagazinePouch {
  public:
    // The most magazines a gun keeps, the one in the gun counted.
    static constexpr int kSize = 10;

    explicit MagazinePouch(Host& host) : host_(host) {}

    // How the gun reads a stored magazine's part. Unset, one whose part is not a magazine of the
    // catalogue is shown as the gun's default magazine, with that one's capacity. Set (a belt in
    // its can), a magazine counts by its own part's record only: without one its capacity is 0,
    // and its rounds stay in it. Set before the gun is built, as the gun's layout reads parts.
    bool ownRecordOnly = false;

    // The gun's stored magazines, in the order they were added (lowest mag_id first).
    std::vector<PouchMagazine> list() const;
    std::optional<PouchMagazine> find(int64_t mag_id) const;
    // The magazine parts the catalogue offers for the gun, its default part first.
    std::vector<std::string> parts() const;

    // A new empty magazine of `parts_id`. Refused when the pouch holds kSize, or the id is not
    // one of parts().
    PouchAnswer add(const std::string& parts_id);
    // Takes an empty magazine out of the pouch. Refused for an unknown id, one with rounds, or
    // the one in the gun.
    PouchAnswer remove(int64_t mag_id);
    // The magazine the catch (or speedloader) takes next, until it goes in. Refused for an
    // unknown id or the one in the gun.
    PouchAnswer setNext(int64_t mag_id);
    // `n` rounds from the box into the magazine, or refused whole when they do not fit
    // ("magazine 4 is full: it holds 30", the magazine named by its number).
    PouchAnswer loadRound(int64_t mag_id, int n = 1);
    // `n` rounds from the magazine back into the box, refused whole when it holds fewer.
    PouchAnswer unloadRound(int64_t mag_id, int n = 1);
    // Rounds taken from the box so far, net of those put back: always the rounds in magazines,
    // chambers, on hand, on the floor and fired.
    int64_t box() const;

    // The user chose the magazine part `parts_id`: the magazine in the gun is swapped for a
    // stored one of that part, its rounds kept (the next one where it is of that part, else the
    // fullest), or where the pouch holds none, an empty one of that part is added and fitted. The
    // gun's magazine is rebuilt. Refused as add() is when a new one does not fit the pouch.
    PouchAnswer choosePart(const std::string& parts_id);

    // A stored magazine holding more rounds than its part does keeps its capacity and puts the
    // rest back in the box, said once on `notices`; run before the gun is built.
    void settleOverCapacity(std::ostream* notices);
    // Once the gun is built: counts the rounds it fires and throws out live (RoundBox).
    void start();

  private:
    // A magazine fits into the gun itself (a box magazine), not beside it (a speedloader).
    bool fitsInGun() const;
    // The stored magazine, or none with `answer` refused.
    std::optional<PouchMagazine> magazine(int64_t mag_id, PouchAnswer& answer) const;
    // Runs `change` on a stored magazine that is not in the gun (it returns why it refuses, or
    // none); the one in the gun is refused for `inGun`.
    PouchAnswer spare(
        int64_t mag_id, PouchReason inGun,
        const std::function<std::optional<PouchRefusal>(const PouchMagazine&)>& change);
    // The answer refused when `parts_id` is not one of the gun's magazine parts.
    PouchAnswer checkPart(const std::string& parts_id) const;
    void setRounds(const PouchMagazine& m, int rounds);
    void rebuildMagazine();
    Host& host_;
    int64_t firedSeen_ = 0, droppedSeen_ = 0;
};

}  // namespace host
