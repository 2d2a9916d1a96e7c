// The customisation state (`menus.custom`): which part the user fitted in each category, its
// colour pattern, the accessory in each slot; kept in the user's store per gun.
#pragma once

#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/request.hpp"

namespace host {

class Host;
struct DefaultPart;
struct MagazineRecord;

struct SlotPart {
    std::optional<std::string> parts_id, arrow, color;
};

class CustomState {
  public:
    explicit CustomState(Host& host) : host_(host) {}

    // Where "a stored part no longer exists" is said, once per gun and category (or stored
    // magazine); `said` keeps what was said across builds, so a gun built again says it no more.
    void setNotices(std::ostream* out, std::set<std::string>* said = nullptr) {
        notices_ = out;
        said_ = said ? said : &ownSaid_;
    }
    std::ostream* notices() const { return notices_; }

    // The fitted part of a category, nil for the default part. A fitted id the catalogue no
    // longer has counts as the default part.
    std::optional<std::string> getCustomizedPartsID(const std::string& category);
    // The part a stored magazine is built as: its own, else (no part stored, or one the
    // catalogue no longer has as a magazine) the gun's default magazine, said once for the
    // magazine. Its rounds stay as stored.
    std::optional<std::string> magazinePart(const MagazineRecord& magazine);
    // The gun's default magazine part ("" for a gun whose catalogue offers none).
    std::string defaultMagazine();
    // Whether the part offers colour patterns (the request's `is_changeable`).
    Value getColorChangeablePartsID(const std::string& category,
                                    const std::optional<std::string>& parts_id);
    // Back to the default parts: every changed category is rebuilt; a magazine of the default
    // part comes out of the pouch (fit).
    void resetCustomParts(const std::vector<DefaultPart>& list, bool is_no_sound);
    // Empties an accessory slot the gun cannot mount.
    void detachParts(const std::string& category, const std::optional<std::string>& parts_id,
                     int slot, bool is_sound);

    std::optional<std::string> patternOf(const std::string& category);
    std::optional<SlotPart> slotPart(int n);
    // The slot's fitting as a build takes it: one whose part the catalogue no longer has is
    // said once and built as an empty slot, its row kept.
    std::optional<SlotPart> slotToBuild(int n);
    // Whether a build of the gun takes a fitting in any of its slots.
    bool slotsToBuild();
    // Says once that the stored fitting of slot `n` (`parts_id`) found no room on the gun being
    // built with it, which left the slot empty.
    void builtWithoutRoom(int n, const std::optional<std::string>& parts_id);

    // The user's flows: fit a part, choose a pattern, fit or detach an accessory. Each is stored
    // and the category (or slot) is rebuilt at once. A magazine part is chosen from the pouch
    // (MagazinePouch::choosePart); a refusal is said on the notices.
    void fit(const std::string& category, const std::optional<std::string>& parts_id);
    void choosePattern(const std::string& category, const std::optional<std::string>& pattern_id);
    void fitAccessory(int slot, const std::optional<std::string>& parts_id,
                      const std::optional<std::string>& arrow = std::nullopt);

    // An accessory slot about to be built: its entry is made (or brought up to date) before the
    // branch runs, so what reads the customisation meanwhile (the restack after fitting) sees
    // the accessory in its slot; a slot emptied loses its entry. Other categories are entered by
    // `record` once built.
    void enter(const Request& request);
    // What every build hands in once its branch has run (the host's settling of the build,
    // whatever the layout's tail): the request as the branch left it.
    void record(const Request& request);
    // The request the host sends to rebuild one category (or slot) as now fitted.
    Request requestFor(const std::string& category, std::optional<int> slot = std::nullopt);

  private:
    // Builds the category again as now fitted, with what depends on it.
    void rebuild(const std::string& category);
    // The slot's accessory is placed afresh at its next build.
    void forgetPlace(int slot);
    Host& host_;
    std::ostream* notices_ = nullptr;
    std::set<std::string> ownSaid_;
    std::set<std::string>* said_ = &ownSaid_;
};

}  // namespace host
