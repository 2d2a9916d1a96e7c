// The user's store: magazines with their rounds, per-gun options, each gun's customisation and
// the app's settings, kept in one SQLite file that survives the app being killed at any moment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "config/settings.hpp"
#include "host/sqlite_db.hpp"
#include "host/store_error.hpp"
#include "host/store_lock.hpp"
#include "host/store_pending.hpp"
#include "host/store_schema.hpp"

namespace host {

struct MagazineRecord {
    int num = 0;                          // rounds in it, never below 0
    std::optional<std::string> parts_id;  // its part; absent for a magazine of no known part
    int64_t mag_id = 0;                   // never reused once the magazine is removed

    bool operator==(const MagazineRecord&) const = default;
};

struct OptionRecord {
    double num = 0;

    bool operator==(const OptionRecord&) const = default;
};

// A count kept in a gun's options (rounds on hand, rounds in a cylinder).
struct StoredCount {
    std::optional<int> value;  // nullopt: none stored, or the stored one is damaged
    bool damaged = false;      // stored, but not a count: said once, left in the file
};

// What is fitted in one accessory slot.
struct FittedSlot {
    std::optional<std::string> parts_id;
    std::optional<std::string> arrow;  // the mount direction
    std::optional<std::string> color;

    bool operator==(const FittedSlot&) const = default;
};

// The pose a gun was left in: what its bolt, hammer and chamber hold and where its controls
// stand, so that it is built again as the user left it.
struct GunPose {
    // "closed", "open" (drawn back and left there), "held", "locked" (held back by its handle
    // in the notch), "jammed" (eased home by hand and stopped on the round it strips)
    std::string bolt = "closed";
    double bolt_x = 0;               // how far behind its closed place the bolt stands
    std::string hammer = "down";     // "down", "half", "cocked"
    std::string chamber = "empty";   // "empty", "round", "case"
    std::optional<int> selected_no;  // the selector's position; none on a gun without one
    std::optional<int> safety_no;    // a separate safety's position; none on a gun without one
    // The frame a swinging charging handle shows (one that stays swung out where let go).
    std::optional<int> handle_frame;
    // A revolver's chambers, in turn: 'R' a round, 'C' a fired case, '-' empty; and the one
    // under the hammer (1 the first). None on a gun without a cylinder.
    std::optional<std::string> cylinder;
    std::optional<int> chamber_no;

    bool operator==(const GunPose&) const = default;
};

// One Store is used from one thread, and one Store at a time has a file open (see StoreLock).
//
// Values are checked as they are read: a row whose value this build cannot use (rounds that are
// not a whole number from 0 to kMaxCount, an option that is not a finite number, a slot number
// out of range) is a damaged value. It is said once on the notice stream, taken as absent and
// left in the file as it is, never zeroed or written back changed; only a new value the app
// saves for it replaces it.
class Store {
  public:
    static constexpr int kSchemaVersion = store_schema::kVersion;
    // The most rounds a magazine or a count may hold: far above any gun's, low enough that no
    // sum of them overflows.
    static constexpr int kMaxCount = 1'000'000;
    // The most a tally may reach: far above any use, exact in the double an option is kept as.
    static constexpr int64_t kMaxTally = int64_t(1) << 53;

    // Opens (or creates, with its folder) the store at `path`.
    // - A file that is not a readable store of ours, whatever its size (bytes that are not
    //   SQLite's, a truncated or garbled database, our tables changed, a failed integrity
    //   check), is renamed to "<path>.damaged-<YYYYmmdd-HHMMSS>", a fresh store is made in its
    //   place and one line saying so goes to `notice`. An empty file becomes the store.
    // - A store made by a newer version, another program's database, an empty path, a folder,
    //   a location that cannot be written, a store another Store has open, or one another
    //   process keeps locked: throws StoreError, one line naming the path and the cause, and
    //   leaves the file as it is.
    static std::unique_ptr<Store> open(const std::filesystem::path& path, std::ostream& notice);
    static std::unique_ptr<Store> openInMemory();
    // $XDG_DATA_HOME/gunsim/store.sqlite, else $HOME/.local/share/gunsim/store.sqlite; the
    // folder is made. Throws StoreError when neither variable is set.
    static std::filesystem::path defaultPath(
        const config::Environment& env = config::processEnvironment());

    // Where damaged values are said (nowhere until set).
    void setNotices(std::ostream* out) { notices_ = out; }

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Magazines of a gun, in pick order: most rounds first, ties by the lowest mag_id. A
    // magazine with a damaged rounds count or id is left out (and said once).
    // `getMagNext` returns, without removing it, the magazine `addmag` places down the load order
    // (loadOrder: 0 = the one in the gun, else the next to go in; negative or NaN counts as 0, a
    // fraction is rounded down); nullopt when none.
    std::optional<MagazineRecord> getMagNext(const std::string& gun_id, double addmag = 0);
    std::vector<MagazineRecord> magazines(const std::string& gun_id);
    // Rounds below 0 are stored as 0, above kMaxCount as kMaxCount. Returns the new magazine's id.
    int64_t addMagazine(const std::string& gun_id, const std::optional<std::string>& parts_id,
                        int num);
    void setMagazineRounds(int64_t mag_id, int num);            // unknown id does nothing
    void removeMag(const std::string& gun_id, int64_t mag_id);  // unknown id does nothing
    // Adds `count` magazines of `parts_id` holding `capacity` rounds the first time it is called
    // for a gun and returns true; later calls return false and add nothing, so a user who emptied
    // or removed them is not refilled at every build.
    bool loadDefaultMag(const std::string& gun_id, const std::optional<std::string>& parts_id,
                        int count, int capacity);

    // Which stored magazine is fitted in the gun. `known` is false until the gun records it
    // (a store kept before this was, a gun never built) and when the one recorded is no longer
    // stored; `mag_id` is nullopt for none.
    struct MagazineInGun {
        bool known = false;
        std::optional<int64_t> mag_id;
    };
    MagazineInGun magazineInGun(const std::string& gun_id);
    // Fitting the user's chosen next magazine uses up the choice.
    void setMagazineInGun(const std::string& gun_id, std::optional<int64_t> mag_id);
    // The magazine the user chose to go in next; nullopt when none is chosen (or it is gone).
    std::optional<int64_t> chosenNext(const std::string& gun_id);
    void setChosenNext(const std::string& gun_id, std::optional<int64_t> mag_id);
    // The order magazines go into the gun: the one in it, then the chosen next, then the rest in
    // pick order. `getMagNext` passes over `addmag` of them.
    std::vector<MagazineRecord> loadOrder(const std::string& gun_id);

    // Per-gun options, such as "inserted_ammo_num" (rounds saved in a revolver's cylinder).
    // Throws std::invalid_argument for a value that is not finite. A stored value that is not a
    // finite number is damaged: nullopt.
    std::optional<OptionRecord> getMygunOption(const std::string& gun_id, const std::string& name);
    // An option read as a count: a whole number from 0 to kMaxCount, any other value damaged.
    StoredCount getCountOption(const std::string& gun_id, const std::string& name);
    // An option read as a tally over the gun's life (rounds taken from the box, fired, dropped):
    // a whole number from 0 to kMaxTally; nullopt when absent or damaged (said once).
    std::optional<int64_t> getTallyOption(const std::string& gun_id, const std::string& name);
    void setMygunOption(const std::string& gun_id, const std::string& name, double num);

    // The pose the gun was left in; nullopt where none is stored (the gun at rest) or the stored
    // one is damaged (said once). `setPose` throws std::invalid_argument for a pose outside the
    // values GunPose names.
    std::optional<GunPose> pose(const std::string& gun_id);
    void setPose(const std::string& gun_id, const GunPose& pose);

    // The part fitted for a category; nullopt (and setting nullopt) means the gun's default part.
    std::optional<std::string> fittedPart(const std::string& gun_id, const std::string& category);
    void setFittedPart(const std::string& gun_id, const std::string& category,
                       const std::optional<std::string>& parts_id);
    std::map<std::string, std::string> fittedParts(const std::string& gun_id);
    // The colour pattern of a category; nullopt means none.
    std::optional<std::string> pattern(const std::string& gun_id, const std::string& category);
    void setPattern(const std::string& gun_id, const std::string& category,
                    const std::optional<std::string>& pattern_id);
    std::map<std::string, std::string> patterns(const std::string& gun_id);
    // Accessory slots are numbered from 1; nullopt is an empty slot. `setSlot` throws
    // std::out_of_range for a number below 1.
    std::optional<FittedSlot> slot(const std::string& gun_id, int n);
    void setSlot(const std::string& gun_id, int n, const std::optional<FittedSlot>& slot);
    std::map<int, FittedSlot> slots(const std::string& gun_id);
    // Fitted parts, patterns and slots of the gun back to its defaults; magazines and options stay.
    void resetCustomisation(const std::string& gun_id);

    // While one is alive, the gun's fitted parts and patterns, which a build reads for every
    // category it builds, are read from the file in one query at the first read of either and
    // answered from memory after; every write of them goes to both, and what a roll-back undid
    // is read again. So are the gun's magazines and each of its options, read at the first ask
    // and read again after any write of them. Another gun's are read as ever.
    class ChoicesHeld {
      public:
        ChoicesHeld(Store& store, const std::string& gun_id);
        ~ChoicesHeld();
        ChoicesHeld(const ChoicesHeld&) = delete;
        ChoicesHeld& operator=(const ChoicesHeld&) = delete;

      private:
        Store& store_;
        bool holds_;  // false where choices are held already: the one holding them keeps them
    };

    // App-wide settings ("last_gun", "language", "indoor").
    std::optional<std::string> setting(const std::string& key);
    void setSetting(const std::string& key, const std::string& value);

    // Runs fn in one transaction: all of its writes land, or none. A nested call joins the outer
    // transaction; when it throws, only its own writes are undone. An exception rolls back and
    // is rethrown (where failed writes are kept, what the outer one wrote stands, as the app's
    // memory holds it). The file is locked for writing from the first write to the end, so a
    // transaction that writes nothing never waits for a lock.
    void transaction(const std::function<void()>& fn);

    int schemaVersion() const;

    // From now on a save the store refuses (the file locked by another program past the wait,
    // the disk full) is kept instead of thrown: the rounds of a magazine, an option or a setting
    // keep their new value in memory, every read gives it, and it is written with the next
    // change and at flush(), all kept values in one transaction. Where one of them is refused
    // inside a transaction, that transaction's writes are kept likewise. `failed` hears why, in
    // the user's words ("the store is locked", "disk full"), once for each cause. Every other
    // write (a magazine added or removed, a part fitted) still throws StoreError.
    void keepFailedWrites(std::function<void(const std::string& cause)> failed);
    // Writes what was kept, waiting as long as any write does for a lock; false (`failed`
    // told) while the store still refuses it.
    bool flush();
    // Values kept in memory that the file does not hold yet.
    size_t unsavedWrites() const { return pending_.size(); }

  private:
    struct Statements;
    enum class Verdict;
    struct Opened;
    Store(sqlite::Connection db, std::string name);
    static Verdict classify(const sqlite::Connection& db);
    static Opened openFile(const std::filesystem::path& path, sqlite::Connection::Mode mode);
    void addGun(const std::string& gun_id);
    std::optional<OptionRecord> readOption(const std::string& gun_id, const std::string& name,
                                           bool& damaged);
    // An option that must be a whole number from 0 to `most`; any other value is damaged.
    std::optional<int64_t> wholeOption(const std::string& gun_id, const std::string& name,
                                       int64_t most, bool& damaged);
    // Says once, for `key`, that the store holds a value it cannot use.
    void reportDamaged(const std::string& key, const std::string& what);
    void reportDamagedMagazines(const std::string& gun_id);
    // A magazine id kept in an option: nullopt when absent or not an id; 0 stands for none.
    std::optional<int64_t> magazineOption(const std::string& gun_id, const char* name);
    // Runs `sql` in the transaction open (one of its own outside any), which it begins where it
    // is the first write. Where failed writes are kept, `keep` holds its value in memory first;
    // a write with no `keep` cannot be kept and throws when the store refuses it.
    void write(const std::function<void()>& sql, const std::function<void()>& keep);
    // BEGIN IMMEDIATE, then every kept value; where failed writes are kept a refusal breaks the
    // transaction off instead of throwing.
    void begin(int waitMs);
    void beginIfNeeded();
    // Rolls back what the transaction wrote; the rest of it only keeps values.
    void breakOff(const StoreError& e);
    void commit();
    void savepoint(const std::function<void()>& fn);
    void sayFailure(const StoreError& e);
    // The held choices of the gun, read now where they were not; nullptr where the gun's are not
    // held.
    struct HeldChoices {
        std::string gun_id;
        bool read;  // no default here: clang cannot use one before the store is complete
        std::map<std::string, std::optional<std::string>> fitted, patterns;
        // The gun's magazines as the file lists them (rounds kept in memory not laid over), and
        // its options as the file holds them (nullopt: none), each once read; a damaged option
        // is read, and said, as ever.
        std::optional<std::vector<MagazineRecord>> magazines;
        std::map<std::string, std::optional<OptionRecord>> options;
    };
    HeldChoices* heldFor(const std::string& gun_id);
    // A write that may have been undone: the held choices are read again when next asked for.
    void forgetHeld() {
        if (held_) held_->read = false;
        forgetHeldReads();
    }
    // A write of magazines or options, or one that may have been undone: what was held of them
    // is read again.
    void forgetHeldReads() {
        if (!held_) return;
        held_->magazines.reset();
        held_->options.clear();
    }
    // The gun's held reads; nullptr where the gun's are not held.
    HeldChoices* heldReadsOf(const std::string& gun_id) {
        return held_ && held_->gun_id == gun_id ? &*held_ : nullptr;
    }

    StoreLock lock_;  // released after the file is closed
    sqlite::Connection db_;
    std::unique_ptr<Statements> sql_;  // destroyed before db_, as SQLite requires
    int depth_ = 0;                    // transactions open, the outermost counted too
    bool began_ = false;               // the outermost one has begun in SQLite
    int64_t begun_ = 0;                // how many times a transaction has begun
    bool broken_ = false;              // refused part way: rolled back, the rest only kept
    bool unkept_ = false;              // it made a change that cannot be kept in memory
    std::string brokenBy_;             // why it was refused
    std::string name_;                 // "the store at PATH", for notices
    std::ostream* notices_ = nullptr;
    std::set<std::string> reported_;
    std::function<void(const std::string&)> writeFailed_;
    std::set<std::string> said_;  // the causes `writeFailed_` has heard
    PendingWrites pending_;
    std::optional<HeldChoices> held_;
};

}  // namespace host
