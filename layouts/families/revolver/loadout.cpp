#include "layouts/families/revolver/loadout.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace layouts {

namespace {

constexpr const char* kSavedRounds = "inserted_ammo_num";

int capacityOf(host::Host& h, const std::string& gun_id, const std::optional<std::string>& id) {
    const host::ItemRecord* item = h.data.getItemDetail(gun_id, id);
    return item && item->max_magazine_num ? std::max(0, *item->max_magazine_num) : 0;
}

// What each chamber holds: `loaded` rounds, where the cylinder the gun was left with (its
// letters: 'R' a round, 'C' a fired case, '-' empty) holds them, with its fired cases; without
// one (or one of another size), the rounds from the first chamber on. The count is the store's:
// a round the letters place beyond it is not there, one they leave out goes into an empty
// chamber (a fired case's, where none is empty), so no round is made or lost.
std::vector<int> chambersAsLeft(int chambers, int loaded, const std::optional<std::string>& left) {
    using host::ChamberRecord;
    std::vector<int> status(size_t(chambers), ChamberRecord::Empty);
    if (!left || left->size() != size_t(chambers)) {
        for (int i = 0; i < std::min(loaded, chambers); ++i)
            status[size_t(i)] = ChamberRecord::Loaded;
        return status;
    }
    int placed = 0;
    for (size_t i = 0; i < status.size(); ++i) {
        if ((*left)[i] == 'C') status[i] = ChamberRecord::Spent;
        if ((*left)[i] == 'R' && placed < loaded) {
            status[i] = ChamberRecord::Loaded;
            ++placed;
        }
    }
    for (int fill : {ChamberRecord::Empty, ChamberRecord::Spent})
        for (int& c : status)
            if (placed < loaded && c == fill) {
                c = ChamberRecord::Loaded;
                ++placed;
            }
    return status;
}

void writeChambers(host::Host& h, int chambers, int loaded) {
    // Records past the chamber count are not ours to touch.
    if (h.cylinderStatus.size() < size_t(chambers)) h.cylinderStatus.resize(size_t(chambers));
    const auto& pose = h.actions.pose.restored();
    const std::vector<int> status =
        chambersAsLeft(chambers, loaded, pose ? pose->cylinder : std::nullopt);
    for (int i = 1; i <= chambers; ++i) {
        host::ChamberRecord& c = h.cylinderStatus[size_t(i - 1)];
        c.chamber_no = i;
        c.ammo_status = status[size_t(i - 1)];
    }
}

// Rounds saved in the cylinder, none included; nullopt when the gun never saved a count (or the
// count is damaged).
std::optional<int> savedRounds(host::Host& h, const std::string& gun_id) {
    return h.db.getCountOption(gun_id, kSavedRounds).value;
}

}  // namespace

void loadCylinderFromStore(host::Host& h, const std::string& gun_id) {
    const int chambers = capacityOf(h, gun_id, std::string("magazine01"));
    h.setGunStatus("maxCylinderHole", chambers);
    h.setGunStatus("nowMagazineInsertNum", 0);
    int loaded = 0;
    host::Value magId;
    int loaderCapacity = 0;

    if (auto saved = savedRounds(h, gun_id)) {
        loaded = std::min(*saved, chambers);
        // Rounds the cylinder cannot hold go back to the store on a speedloader of the gun's
        // own part, and the saved count becomes what the cylinder holds, both at once, so a
        // second build neither loses them nor hands them out again.
        if (int surplus = *saved - loaded; surplus > 0 && chambers > 0) {
            h.db.transaction([&] {
                h.db.setMygunOption(gun_id, kSavedRounds, loaded);
                h.db.addMagazine(gun_id, std::string("magazine01"), surplus);
            });
        }
    } else if (auto next = h.db.getMagNext(gun_id, h.gunStatus.get("addmag").number(0));
               next && next->num > 0 && chambers > 0) {
        // A gun never loaded before fills its cylinder from the next speedloader, which stays
        // in the pouch, emptied, with any rounds the chambers could not take; the cylinder's
        // count is saved with it, so a second build takes nothing more.
        loaded = std::min(next->num, chambers);
        loaderCapacity = capacityOf(h, gun_id, h.custom.magazinePart(*next));
        if (next->num == loaded) magId = double(next->mag_id);
        h.db.transaction([&] {
            h.db.setMagazineRounds(next->mag_id, next->num - loaded);
            h.db.setMygunOption(gun_id, kSavedRounds, loaded);
        });
    }
    // An empty cylinder stays empty: its rounds were fired or taken out.

    h.setGunStatus("nowCylinderInsertNum", loaded);
    h.setGunStatus("nowMagazineMagID", magId);
    h.setGunStatus("maxMagazineNum", loaderCapacity);
    writeChambers(h, chambers, loaded);
    h.setGunStatus("isAmmoSet", false);
    h.setGunStatus("nowInsertAmmo", 0);
}

}  // namespace layouts
