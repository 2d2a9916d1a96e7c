// `gunsim play` killed at random instants while it works a gun: a revolver ejecting, a rifle
// chambering, a belt feeding, a shotgun firing. After every kill the store passes SQLite's
// integrity check and still holds every round it took from the box: in its magazines, chamber,
// cylinder, on hand, fired or on the floor, none made and none lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/sqlite_db.hpp"
#include "tests/round_count.hpp"
#include "tests/temp_dir.hpp"

extern char** environ;

namespace play_kill_test {

namespace {

namespace fs = std::filesystem;
using host::sqlite::Connection;

// Runs of one gun on one store before it starts afresh: a kill finds the state the kill before
// left, and the speedloaders are not yet all emptied.
constexpr int kRunsPerStore = 2;

// A cycle of a user's touches, run twice over in each run.
struct Case {
    const char* gun;
    const char* cycle;
};

const Case kCases[] = {
    {"2006m",
     "tap trigger\nwait 150\ntap trigger\nwait 150\ntap magazinecatch\nwait 300\n"
     "tap ejectrod_touch\nwait 400\ntap cylinder\nwait 400\ntap crane\nwait 300\n"},
    {"cr30ds",
     "tap trigger\nwait 150\ntap trigger\nwait 150\ntap magazinecatch\nwait 300\n"
     "tap ejectrod_touch\nwait 400\ntap cylinder\nwait 400\ntap crane\nwait 300\n"},
    {"ak47",
     "drag cockhandle 200 0\nwait 200\ntap trigger\nwait 200\ndrag cockhandle 200 0\n"
     "wait 200\n"},
    {"hk21", "drag cockhandle 215 0\nwait 300\nhold trigger 40 0 300\nwait 300\n"},
    {"aa12",
     "tap magazinecatch\nwait 400\ntap magazinecatch\nwait 400\ndown 0 cockhandle\n"
     "move 0 200 0 200\nup 0\nwait 300\nhold trigger 40 0 150\nwait 300\n"},
};

pid_t startPlay(const std::string& gun, const fs::path& script, const fs::path& store) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {GUNSIM_BINARY,   "play",    gun,
                                     script.string(), "--store", store.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

// How the run ended: its exit status, or the signal that ended it.
int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string integrity(const fs::path& store) {
    Connection db = Connection::open(store, Connection::Mode::existing);
    auto statement = db.prepare("PRAGMA integrity_check");
    auto rows = statement.query();
    std::string said;
    while (rows.next()) said += rows.text(0).value_or("?") + " ";
    return said;
}

}  // namespace

TEST(PlayKill, AKillAtAnyInstantLeavesEveryRoundCountedAndTheStoreSound) {
    gun_test::TempDir dir("play-kill");
    std::mt19937 rng(20261231);
    const int kills = 40;
    int counted = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.gun);
        const fs::path script = dir.path() / (std::string(c.gun) + ".txt");
        std::ofstream(script) << c.cycle << c.cycle;
        const fs::path store = dir.path() / (std::string(c.gun) + ".sqlite");

        // A whole run first: the script works the gun, and how long it takes sets the instants.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(waitFor(startPlay(c.gun, script, store)), 0);
        const auto runUs = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
        fs::remove(store);
        for (int kill = 0; kill < kills; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            if (kill % kRunsPerStore == 0)
                for (const char* end : {"", "-wal", "-shm"}) fs::remove(store.string() + end);
            const pid_t pid = startPlay(c.gun, script, store);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % uint64_t(runUs)));
            ::kill(pid, SIGKILL);
            waitFor(pid);
            if (!fs::exists(store)) continue;
            EXPECT_EQ(integrity(store), "ok ");
            const gun_test::RoundCount n =
                gun_test::countRounds(Connection::open(store, Connection::Mode::existing), c.gun);
            if (!n.counted) continue;
            ++counted;
            EXPECT_EQ(n.accounted, n.taken) << "rounds held, fired and dropped against taken";
        }
    }
    EXPECT_GT(counted, kills);
    std::cout << "[ play kill ] " << kills * int(std::size(kCases)) << " kills over "
              << std::size(kCases) << " guns, " << counted << " of them with rounds counted\n";
}

}  // namespace play_kill_test
