// store_writer STORE SEED: saves magazines and fitted parts into the store as the app does, one
// write after another until it is killed. Every write is announced on stdout before it starts
// ("begin ...") and reported after its transaction has committed ("done ..."), each line written
// whole with one write(2), so whoever kills the program knows which writes must have landed and
// which one may or may not have.
//
//   add PARTS_ID NUM [MAG_ID]    a new magazine (its id once committed)
//   rounds MAG_ID NUM            the rounds of a magazine
//   remove MAG_ID                a magazine taken away
//   move FROM TO NUM             NUM rounds from one magazine into another, in one transaction
//   fit CATEGORY PARTS_ID|-      the part fitted for a category (- for the default part)
//   slot N PARTS_ID|-            the accessory fitted in a slot (- for an empty slot)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "host/store.hpp"

namespace {

constexpr const char* kGun = "ak47";
constexpr const char* kCategories[] = {"magazine", "stock", "handguard", "muzzle"};
constexpr int kMaxWrites = 100000;  // a writer nobody kills stops by itself

void say(const std::string& line) {
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(3);  // the reader is gone
}

std::string orDash(const std::optional<std::string>& s) {
    return s ? *s : "-";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: store_writer STORE SEED\n";
        return 2;
    }
    std::ostringstream notice;
    std::unique_ptr<host::Store> store;
    try {
        store = host::Store::open(argv[1], notice);
    } catch (const std::exception& e) {
        std::cerr << "store_writer: " << e.what() << "\n";
        return 1;
    }
    if (!notice.str().empty()) {
        std::cerr << "store_writer: " << notice.str();
        return 1;
    }
    say("open");

    std::mt19937 rng(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // The magazines as this program last saved them, by id.
    std::map<int64_t, host::MagazineRecord> mags;
    for (const auto& m : store->magazines(kGun)) mags[m.mag_id] = m;
    auto anyMag = [&] {
        auto it = mags.begin();
        std::advance(it, pick(static_cast<int>(mags.size())));
        return it;
    };

    for (int i = 0; i < kMaxWrites; ++i) {
        const int kind = mags.size() < 2 ? 0 : mags.size() > 12 ? 2 : pick(6);
        if (kind == 0) {
            const std::string parts = "magazine0" + std::to_string(1 + pick(3));
            const int num = pick(31);
            const std::string what = "add " + parts + " " + std::to_string(num);
            say("begin " + what);
            const int64_t id = store->addMagazine(kGun, parts, num);
            mags[id] = {num, parts, id};
            say("done " + what + " " + std::to_string(id));
        } else if (kind == 1) {
            auto it = anyMag();
            const int num = pick(31);
            const std::string what =
                "rounds " + std::to_string(it->first) + " " + std::to_string(num);
            say("begin " + what);
            store->setMagazineRounds(it->first, num);
            it->second.num = num;
            say("done " + what);
        } else if (kind == 2) {
            auto it = anyMag();
            const std::string what = "remove " + std::to_string(it->first);
            say("begin " + what);
            store->removeMag(kGun, it->first);
            mags.erase(it);
            say("done " + what);
        } else if (kind == 3) {
            auto from = anyMag(), to = anyMag();
            if (from == to || from->second.num == 0) continue;
            const int num = 1 + pick(from->second.num);
            const std::string what = "move " + std::to_string(from->first) + " " +
                                     std::to_string(to->first) + " " + std::to_string(num);
            say("begin " + what);
            // A round taken out of one magazine lands in the other or stays where it was.
            store->transaction([&] {
                store->setMagazineRounds(from->first, from->second.num - num);
                store->setMagazineRounds(to->first, to->second.num + num);
            });
            from->second.num -= num;
            to->second.num += num;
            say("done " + what);
        } else if (kind == 4) {
            const std::string category = kCategories[pick(std::size(kCategories))];
            std::optional<std::string> parts;
            if (pick(4) != 0) parts = category + "0" + std::to_string(1 + pick(4));
            const std::string what = "fit " + category + " " + orDash(parts);
            say("begin " + what);
            store->setFittedPart(kGun, category, parts);
            say("done " + what);
        } else {
            const int n = 1 + pick(3);
            std::optional<host::FittedSlot> slot;
            if (pick(3) != 0)
                slot = host::FittedSlot{"accessory0" + std::to_string(1 + pick(5)), std::nullopt,
                                        std::nullopt};
            const std::string what =
                "slot " + std::to_string(n) + " " + orDash(slot ? slot->parts_id : std::nullopt);
            say("begin " + what);
            store->setSlot(kGun, n, slot);
            say("done " + what);
        }
    }
    return 0;
}
