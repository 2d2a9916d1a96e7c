// The user's store from two sides.
// - Any bytes as the store file. Opening it either accepts it as a store of ours or keeps it
//   aside and starts a fresh one (never a crash, never a throw: the file is readable and
//   writable).
// - An input starting with byte 0xff: rows with any values (any type, out of range, breaking our
//   CHECK rules as a tool that turns them off writes them) put into the tables of a sound store,
//   since SQLite itself is not what is under test here but our reading of what it holds. The
//   store opens without being taken for damaged, and every value read back is in range.
// Either way the store then answers every read and takes writes, and what it leaves behind opens
// again without a notice, holding those writes.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "fuzz/fuzz_support.hpp"
#include "host/sqlite_db.hpp"
#include "host/store.hpp"

namespace {

const std::string kGun = "ak47";

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "store_fuzz: %s\n", what.c_str());
    std::abort();
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkMagazine(const host::MagazineRecord& m) {
    if (m.num < 0 || m.num > host::Store::kMaxCount || m.mag_id < 1 ||
        m.mag_id > (int64_t(1) << 53))
        fault("a magazine out of range was read: " + std::to_string(m.mag_id) + "/" +
              std::to_string(m.num));
}

// Everything the app reads of a gun, and of the app; what comes back is in range.
void readAll(host::Store& store) {
    for (const auto& m : store.magazines(kGun)) checkMagazine(m);
    for (double addmag : {0.0, 1.0, std::numeric_limits<double>::quiet_NaN()})
        if (auto m = store.getMagNext(kGun, addmag)) checkMagazine(*m);
    if (auto o = store.getMygunOption(kGun, "inserted_ammo_num"); o && !std::isfinite(o->num))
        fault("an option that is not a number was read");
    for (const char* name : {"inserted_ammo_num", "loose_rounds"}) {
        const host::StoredCount c = store.getCountOption(kGun, name);
        if (c.value && (*c.value < 0 || *c.value > host::Store::kMaxCount || c.damaged))
            fault("a count out of range was read");
    }
    for (const auto& [n, slot] : store.slots(kGun))
        if (n < 1) fault("a slot numbered below 1 was read");
    store.fittedParts(kGun);
    store.fittedPart(kGun, "magazine");
    store.patterns(kGun);
    store.pattern(kGun, "stock");
    store.slots(kGun);
    store.slot(kGun, 1);
    store.setting("last_gun");
    store.schemaVersion();
}

// Reads the input as rows: a table, then a value for each of its columns, until it runs out.
class RowReader {
  public:
    RowReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int64_t whole() {
        // Mostly the edges a count or an id may cross, now and then any 64 bits.
        static constexpr int64_t kEdges[] = {
            0,          1,         -1,        30,
            1000000,    1000001,   INT32_MAX, int64_t(INT32_MAX) + 1,
            3000000000, INT64_MAX, INT64_MIN, int64_t(1) << 53};
        const uint8_t pick = byte();
        if (pick < 200) return kEdges[pick % std::size(kEdges)];
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | byte();
        return int64_t(v);
    }
    double real() {
        static constexpr double kEdges[] = {0.5, -0.5, 2.5, 3e9, 1e300, -1e300, 1e-300};
        const uint8_t pick = byte();
        if (pick < 128) return kEdges[pick % std::size(kEdges)];
        if (pick < 160)
            return pick & 1 ? std::numeric_limits<double>::infinity()
                            : -std::numeric_limits<double>::infinity();
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | byte();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string text() {
        static const char* const kWords[] = {kGun.c_str(),   "magazine01",        "stock",
                                             "loose_rounds", "inserted_ammo_num", "last_gun"};
        const uint8_t pick = byte();
        if (pick < 128) return kWords[pick % std::size(kWords)];
        std::string t;
        for (size_t n = byte() % 24; n > 0 && more(); --n) t += char(byte());
        return t;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 1;  // past the mode byte
};

// Every table the store reads, a row given in full; each statement takes five values, the ones
// past the table's columns unused. Magazine ids are left to the store, so that the magazines it
// adds later get ids of their own.
constexpr const char* kInserts[] = {
    "INSERT OR REPLACE INTO guns SELECT ?1, ?2 WHERE coalesce(?3, ?4, ?5, 0) IS NOT NULL",
    ("INSERT OR REPLACE INTO magazines (gun_id, parts_id, num) SELECT ?1, ?2, ?3 "
     "WHERE coalesce(?4, ?5, 0) IS NOT NULL"),
    "INSERT OR REPLACE INTO gun_options SELECT ?1, ?2, ?3 WHERE coalesce(?4, ?5, 0) IS NOT NULL",
    "INSERT OR REPLACE INTO fitted_parts SELECT ?1, ?2, ?3 WHERE coalesce(?4, ?5, 0) IS NOT NULL",
    "INSERT OR REPLACE INTO patterns SELECT ?1, ?2, ?3 WHERE coalesce(?4, ?5, 0) IS NOT NULL",
    "INSERT OR REPLACE INTO accessory_slots VALUES (?1, ?2, ?3, ?4, ?5)",
    "INSERT OR REPLACE INTO settings SELECT ?1, ?2 WHERE coalesce(?3, ?4, ?5, 0) IS NOT NULL",
};

// A sound store holding the rows the input describes.
void writeRows(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    {
        std::ostringstream notice;
        host::Store::open(file, notice);
    }
    auto db = host::sqlite::Connection::open(file, host::sqlite::Connection::Mode::existing);
    db.exec("PRAGMA ignore_check_constraints = ON");
    RowReader in(data, size);
    for (int rows = 0; in.more() && rows < 64; ++rows) {
        auto insert = db.prepare(kInserts[in.byte() % std::size(kInserts)]);
        using Value = std::variant<std::string, std::nullopt_t, int64_t, double>;
        Value values[5];
        for (Value& v : values) {
            switch (in.byte() % 4) {
                case 0:
                    v = std::nullopt;
                    break;
                case 1:
                    v = in.whole();
                    break;
                case 2:
                    v = in.real();
                    break;
                default:
                    v = in.text();
                    break;
            }
        }
        try {
            // Each value bound as it is, whatever its type.
            std::visit([&](const auto&... v) { insert.run(v...); }, values[0], values[1], values[2],
                       values[3], values[4]);
        } catch (const host::sqlite::Error&) {
            // NOT NULL and the key's type are kept even by a tool with the checks off.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::emptyScratchDir();
    const auto file = fuzz::scratchDir() / "store.sqlite";
    const bool rows = size > 0 && data[0] == 0xff;
    try {
        if (rows)
            writeRows(file, data, size);
        else
            fuzz::writeFile(file, data, size);
    } catch (const std::exception& e) {
        fault(std::string("rows could not be written: ") + e.what());
    }

    int64_t added = 0;
    try {
        std::ostringstream notice, said;
        std::unique_ptr<host::Store> store;
        try {
            store = host::Store::open(file, notice);
        } catch (const host::StoreError& e) {
            // A newer store or another program's database is refused and left as it was.
            if (rows || !std::string(e.what()).ends_with(": not opened")) throw;
            if (readBytes(file) != std::string(reinterpret_cast<const char*>(data), size))
                fault(std::string("a file refused was changed: ") + e.what());
            return 0;
        }
        if (rows && !notice.str().empty()) fault("a sound store with odd values was kept aside");
        store->setNotices(&said);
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
        // Values from the file are echoed one to a line, nothing reaching the terminal raw.
        for (char c : said.str())
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n')
                fault("a damaged value was echoed raw: " + said.str());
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
