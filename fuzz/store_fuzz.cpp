// Any bytes as the user's store file. Opening it either accepts it as a store of ours or keeps it
// aside and starts a fresh one (never a crash, never a throw: the file is readable and writable);
// the store then answers every read and takes writes, and what it leaves behind opens again
// without a notice, holding those writes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "host/store.hpp"

namespace {

const std::string kGun = "ak47";

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "store_fuzz: %s\n", what.c_str());
    std::abort();
}

// Everything the app reads of a gun, and of the app.
void readAll(host::Store& store) {
    store.magazines(kGun);
    store.getMagNext(kGun);
    store.getMagNext(kGun, 1);
    store.getMagNext(kGun, std::numeric_limits<double>::quiet_NaN());
    store.getMygunOption(kGun, "inserted_ammo_num");
    store.fittedParts(kGun);
    store.fittedPart(kGun, "magazine");
    store.patterns(kGun);
    store.pattern(kGun, "stock");
    store.slots(kGun);
    store.slot(kGun, 1);
    store.setting("last_gun");
    store.schemaVersion();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::emptyScratchDir();
    const auto file = fuzz::scratchDir() / "store.sqlite";
    fuzz::writeFile(file, data, size);

    int64_t added = 0;
    try {
        std::ostringstream notice;
        auto store = host::Store::open(file, notice);
        readAll(*store);
        // As the app saves: magazines in and out, rounds, fitted parts, slots, options.
        store->loadDefaultMag(kGun, "magazine01", 2, 30);
        added = store->addMagazine(kGun, "magazine02", 17);
        for (const auto& m : store->magazines(kGun)) store->setMagazineRounds(m.mag_id, m.num / 2);
        if (auto next = store->getMagNext(kGun); next && next->mag_id != added)
            store->removeMag(kGun, next->mag_id);
        store->setMagazineRounds(added, 11);
        store->setFittedPart(kGun, "stock", "stock02");
        store->setPattern(kGun, "stock", "01");
        store->setSlot(kGun, 1, host::FittedSlot{"accessory01", "up", std::nullopt});
        store->setMygunOption(kGun, "inserted_ammo_num", 3);
        store->setSetting("last_gun", kGun);
        readAll(*store);
    } catch (const std::exception& e) {
        fault(std::string("a store file turned into an exception: ") + e.what());
    }

    try {
        std::ostringstream notice;
        auto store = host::Store::open(file, notice);
        if (!notice.str().empty()) fault("the store written here was taken for damaged");
        bool found = false;
        for (const auto& m : store->magazines(kGun))
            found = found || (m.mag_id == added && m.num == 11);
        if (!found) fault("a magazine saved was lost");
        if (store->fittedPart(kGun, "stock") != "stock02" ||
            store->pattern(kGun, "stock") != "01" || store->setting("last_gun") != kGun ||
            !store->getMygunOption(kGun, "inserted_ammo_num") ||
            store->getMygunOption(kGun, "inserted_ammo_num")->num != 3)
            fault("a value saved was lost");
        auto slot = store->slot(kGun, 1);
        if (!slot || slot->parts_id != "accessory01" || slot->arrow != "up")
            fault("a slot saved was lost");
    } catch (const std::exception& e) {
        fault(std::string("the store written here turned into an exception: ") + e.what());
    }
    return 0;
}
