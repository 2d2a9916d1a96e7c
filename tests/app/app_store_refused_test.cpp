// The app while its store refuses to save (another program holds the file's write lock past the
// wait): working the gun goes on, the user is told once, what changed is kept in memory and
// read back, and it is written as soon as the store takes writes again, at the next change or at
// quit; nothing the store held is lost.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/app_shell.hpp"
#include "engine/display_object.hpp"
#include "host/host.hpp"
#include "host/sqlite_db.hpp"
#include "host/store.hpp"
#include "tests/temp_dir.hpp"

namespace app_store_refused_test {

namespace {

namespace fs = std::filesystem;
using host::sqlite::Connection;

// Another program on the same file: while it holds a write transaction, no one else writes.
class OtherProgram {
  public:
    explicit OtherProgram(const fs::path& file)
        : db_(Connection::open(file, Connection::Mode::existing)) {}
    void lock() { db_.exec("BEGIN IMMEDIATE"); }
    void unlock() { db_.exec("ROLLBACK"); }
    // The rounds the file holds for a magazine, as any reader sees them.
    int64_t rounds(int64_t mag_id) {
        auto statement = db_.prepare("SELECT num FROM magazines WHERE mag_id = ?1");
        auto rows = statement.query(mag_id);
        return rows.next() ? rows.int64(0) : -1;
    }

  private:
    Connection db_;
};

class App {
  public:
    explicit App(const fs::path& store) {
        app::ShellOptions o;
        o.storePath = store;
        o.notices = &notices;
        shell = std::make_unique<app::AppShell>(o);
        shell->start();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) shell->frame(1000.0 / 60);
    }
    void drag(const std::string& part, double dx) {
        engine::Bounds b = host().parts.get(part)->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        auto& touches = shell->stage().touches();
        touches.dispatch(engine::TouchPhase::Began, 1, x, y);
        for (int i = 1; i <= 8; ++i) {
            frames(1);
            touches.dispatch(engine::TouchPhase::Moved, 1, x + dx * i / 8, y);
        }
        touches.dispatch(engine::TouchPhase::Ended, 1, x + dx, y);
        frames(40);
    }
    void rackAndFire() {
        drag("cockhandle", 200);
        drag("trigger", 40);
    }
    host::Host& host() { return *shell->session().host(); }
    host::Store& store() { return shell->session().store(); }
    int64_t magazine() { return int64_t(host().gunStatus.get("nowMagazineMagID").number()); }
    int rounds() { return host().gunStatus.get("nowMagazineInsertNum").integer(); }
    int keptRounds() {
        for (const auto& m : store().magazines("ak47"))
            if (m.mag_id == magazine()) return m.num;
        return -1;
    }

    std::ostringstream notices;
    std::unique_ptr<app::AppShell> shell;
};

size_t count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST(AppStoreRefused, WorkingTheGunGoesOnAndTheRoundsAreSavedOnceTheLockIsGone) {
    gun_test::TempDir folder("refused");
    const fs::path file = folder.path() / "store.sqlite";
    int64_t mag = 0;
    int last = 0;
    {
        App a(file);
        a.shell->openGun("ak47");
        a.frames(1);
        OtherProgram other(file);
        mag = a.magazine();
        const int before = a.rounds();
        ASSERT_EQ(other.rounds(mag), before);

        other.lock();
        a.rackAndFire();
        EXPECT_EQ(a.shell->toastText(), "Could not save: the store is locked");
        a.rackAndFire();
        // Racked and fired twice (the second rack throws out the round chambered by the first):
        // the gun counts the rounds it took, the store keeps them in memory.
        ASSERT_EQ(a.host().gunStatus.get("firedRounds").integer(), 2);
        const int taken = a.rounds();
        EXPECT_EQ(taken, before - 4);
        EXPECT_EQ(a.keptRounds(), taken);
        EXPECT_GT(a.store().unsavedWrites(), 0u);
        EXPECT_EQ(count(a.notices.str(), "gunsim: could not save: the store is locked"), 1u)
            << a.notices.str();
        EXPECT_EQ(other.rounds(mag), before) << "the file holds what was saved before the lock";

        other.unlock();
        a.rackAndFire();  // the next change writes what was kept with it
        EXPECT_EQ(a.store().unsavedWrites(), 0u);
        EXPECT_EQ(other.rounds(mag), a.rounds());
        EXPECT_EQ(count(a.notices.str(), "could not save"), 1u) << a.notices.str();

        // Refused again, then let go before the user quits: quitting writes it.
        other.lock();
        const int saved = a.rounds();
        a.rackAndFire();
        EXPECT_EQ(other.rounds(mag), saved);
        last = a.rounds();
        other.unlock();
    }
    EXPECT_EQ(OtherProgram(file).rounds(mag), last);
}

}  // namespace

namespace {

TEST(AppStoreRefused, WhatTheStoreStillRefusesAtQuitIsSaidAndTheFileKeepsItsLastSave) {
    gun_test::TempDir folder("refused");
    const fs::path file = folder.path() / "store.sqlite";
    std::ostringstream said;
    int64_t mag = 0;
    int before = 0;
    {
        App a(file);
        a.shell->openGun("ak47");
        a.frames(1);
        OtherProgram other(file);
        mag = a.magazine();
        before = a.rounds();
        other.lock();
        a.rackAndFire();
        a.shell.reset();  // quit while the lock is still held
        said << a.notices.str();
        EXPECT_EQ(other.rounds(mag), before);
        other.unlock();
    }
    EXPECT_NE(said.str().find("could not save: the store is locked; "), std::string::npos)
        << said.str();
    EXPECT_NE(said.str().find("since the last save are lost"), std::string::npos) << said.str();
    EXPECT_EQ(OtherProgram(file).rounds(mag), before);
}

// A full disk, as a file-size limit makes one: the window says so once however many changes it
// refuses (a gun switch among them), keeps them, and writes them once the disk has room.
class DiskFullFor {
  public:
    // Every file may keep its size, none may grow.
    explicit DiskFullFor(const fs::path& store) {
        rlim_t most = 0;
        for (const char* end : {"", "-wal"}) {
            std::error_code ec;
            const auto size = fs::file_size(store.string() + end, ec);
            if (!ec) most = std::max<rlim_t>(most, size);
        }
        getrlimit(RLIMIT_FSIZE, &before_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{most, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFullFor() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit before_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST(AppStoreRefused, AFullDiskIsSaidOnceAndWhatItRefusedIsWrittenOnceThereIsRoom) {
    gun_test::TempDir folder("refused");
    const fs::path file = folder.path() / "store.sqlite";
    App a(file);
    a.shell->openGun("ak47");
    a.frames(1);
    const int64_t mag = a.magazine();
    const int before = a.rounds();
    {
        DiskFullFor full(file);
        a.rackAndFire();
        EXPECT_EQ(a.shell->toastText(), "Could not save: disk full");
        a.rackAndFire();
        a.shell->openGun("g17");
        a.frames(1);
        a.shell->openGun("ak47");
        a.frames(1);
        a.rackAndFire();
    }
    EXPECT_EQ(count(a.notices.str(), "gunsim: could not save: disk full"), 1u) << a.notices.str();
    EXPECT_EQ(OtherProgram(file).rounds(mag), before);
    ASSERT_EQ(a.magazine(), mag);
    const int kept = a.rounds();
    EXPECT_LT(kept, before);
    EXPECT_EQ(a.keptRounds(), kept);
    a.frames(1);
    a.store().setSetting("indoor", "0");  // the next change writes what was kept
    EXPECT_EQ(a.store().unsavedWrites(), 0u);
    EXPECT_EQ(OtherProgram(file).rounds(mag), kept);
}

}  // namespace

}  // namespace app_store_refused_test
