// The store survives the app being killed while it saves: a writer program (tests/tools/
// store_writer) saves magazines and fitted parts into one file and is killed at a random moment,
// 200 times over. After every kill the store opens without being kept aside as damaged, holds
// every write the writer reported committed, and holds the write in flight whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/store.hpp"
#include "tests/temp_dir.hpp"

extern char** environ;

namespace store_kill_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGun = "ak47";
constexpr int kKills = 200;

struct Magazine {
    std::optional<std::string> parts_id;
    int num = 0;
    bool operator==(const Magazine&) const = default;
};

// What the store holds for the gun, as far as the writer touches it.
struct State {
    std::map<int64_t, Magazine> mags;
    std::map<std::string, std::string> fitted;
    std::map<int, std::string> slots;
    bool operator==(const State&) const = default;

    int rounds() const {
        return std::accumulate(mags.begin(), mags.end(), 0,
                               [](int n, const auto& m) { return n + m.second.num; });
    }
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    out << "magazines:";
    for (const auto& [id, m] : s.mags)
        out << " " << id << "=" << m.parts_id.value_or("-") << "/" << m.num;
    out << " fitted:";
    for (const auto& [c, p] : s.fitted) out << " " << c << "=" << p;
    out << " slots:";
    for (const auto& [n, p] : s.slots) out << " " << n << "=" << p;
    return out;
}

State readState(host::Store& store) {
    State s;
    for (const auto& m : store.magazines(kGun)) s.mags[m.mag_id] = {m.parts_id, m.num};
    s.fitted = store.fittedParts(kGun);
    for (const auto& [n, slot] : store.slots(kGun)) s.slots[n] = slot.parts_id.value_or("-");
    return s;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Applies one write as the writer describes it ("add PARTS NUM ID", "rounds ID NUM" ...) to `s`.
// An "add" in flight carries no id yet: `newId` is the one the store shows, if any.
bool applyWrite(State& s, const std::vector<std::string>& w, std::optional<int64_t> newId = {}) {
    auto id = [&](size_t i) { return std::stoll(w.at(i)); };
    auto mag = [&](size_t i) -> Magazine* {
        auto it = s.mags.find(id(i));
        return it == s.mags.end() ? nullptr : &it->second;
    };
    const std::string& op = w.at(0);
    if (op == "add") {
        if (w.size() > 3) newId = id(3);
        if (!newId || s.mags.count(*newId)) return false;
        s.mags[*newId] = {w.at(1), std::stoi(w.at(2))};
    } else if (op == "rounds") {
        Magazine* m = mag(1);
        if (!m) return false;
        m->num = std::stoi(w.at(2));
    } else if (op == "remove") {
        if (!s.mags.erase(id(1))) return false;
    } else if (op == "move") {
        Magazine *from = mag(1), *to = mag(2);
        const int num = std::stoi(w.at(3));
        if (!from || !to || from == to || from->num < num) return false;
        from->num -= num;
        to->num += num;
    } else if (op == "fit" || op == "slot") {
        if (op == "fit" && w.at(2) == "-")
            s.fitted.erase(w.at(1));
        else if (op == "fit")
            s.fitted[w.at(1)] = w.at(2);
        else if (w.at(2) == "-")
            s.slots.erase(std::stoi(w.at(1)));
        else
            s.slots[std::stoi(w.at(1))] = w.at(2);
    } else {
        return false;
    }
    return true;
}

// The magazine the store has and the model has not: where an "add" in flight landed.
std::optional<int64_t> extraMagazine(const State& model, const State& found) {
    std::optional<int64_t> extra;
    for (const auto& [id, m] : found.mags)
        if (!model.mags.count(id)) {
            if (extra) return std::nullopt;
            extra = id;
        }
    return extra;
}

class TempDir : public gun_test::TempDir {
  public:
    TempDir() : gun_test::TempDir("kill") {}
};

// The writer, running with its stdout on a pipe.
struct Writer {
    pid_t pid = -1;
    int out = -1;
};

Writer startWriter(const fs::path& store, unsigned seed) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    std::string program = GUNSIM_STORE_WRITER, path = store.string(),
                seedText = std::to_string(seed);
    char* argv[] = {program.data(), path.data(), seedText.data(), nullptr};
    Writer w;
    const int rc = posix_spawn(&w.pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (rc != 0) {
        close(ends[0]);
        throw std::runtime_error("cannot start " + program);
    }
    w.out = ends[0];
    return w;
}

}  // namespace

TEST(StoreKill, TwoHundredKillsWhileSavingLoseNothingCommitted) {
    TempDir dir;
    const fs::path file = dir.path() / "store.sqlite";
    std::mt19937 rng(20240611);
    State model;
    int committed = 0, inFlight = 0, inFlightLanded = 0, opens = 0;
    size_t mostMags = 0;
    int mostRounds = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Mostly after a few writes, now and then before the store is even open.
        const int commitsBeforeKill = kill % 10 == 0 ? 0 : int(rng() % 25);
        const useconds_t delayUs = rng() % 3000;
        Writer w = startWriter(file, rng());
        std::string log;
        auto readSome = [&] {
            char buf[4096];
            const ssize_t n = read(w.out, buf, sizeof buf);
            if (n <= 0) return false;
            log.append(buf, size_t(n));
            return true;
        };
        // Each line comes in one write, so a line begun is a line whole.
        auto done = [&] {
            int n = 0;
            for (size_t at = log.find("\ndone "); at != std::string::npos;
                 at = log.find("\ndone ", at + 1))
                ++n;
            return n;
        };
        while (done() < commitsBeforeKill && readSome()) {
        }
        usleep(delayUs);
        ::kill(w.pid, SIGKILL);
        int status = 0;
        waitpid(w.pid, &status, 0);
        while (readSome()) {
        }
        close(w.out);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status << "; its log:\n"
            << log;

        // Every write reported done lands in the model, in order; at most one is in flight.
        std::optional<std::vector<std::string>> pending;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            auto w = words(line);
            if (w.empty()) continue;
            if (w[0] == "open") {
                ++opens;
            } else if (w[0] == "begin") {
                ASSERT_FALSE(pending.has_value()) << "two writes at once: " << line;
                pending = std::vector<std::string>(w.begin() + 1, w.end());
            } else if (w[0] == "done") {
                std::vector<std::string> what(w.begin() + 1, w.end());
                // An add reports its new magazine's id after the words it began with.
                ASSERT_TRUE(pending.has_value() &&
                            std::equal(pending->begin(), pending->end(), what.begin(),
                                       what.end() - (what.size() > pending->size() ? 1 : 0)))
                    << "done without its begin: " << line;
                ASSERT_TRUE(applyWrite(model, what)) << "cannot apply " << line << " to " << model;
                pending.reset();
                ++committed;
            }
        }

        std::ostringstream notice;
        std::unique_ptr<host::Store> store;
        ASSERT_NO_THROW(store = host::Store::open(file, notice));
        ASSERT_EQ(notice.str(), "") << "the store was taken for damaged";
        const State found = readState(*store);
        if (found == model) {
            inFlight += pending ? 1 : 0;
        } else {
            ASSERT_TRUE(pending.has_value())
                << "committed writes are missing\nexpected " << model << "\nfound    " << found;
            State landed = model;
            ASSERT_TRUE(applyWrite(landed, *pending, extraMagazine(model, found)) &&
                        landed == found)
                << "the write in flight (" << testing::PrintToString(*pending)
                << ") landed in part\nbefore " << model << "\nfound  " << found;
            ++inFlight;
            ++inFlightLanded;
        }
        model = found;
        mostMags = std::max(mostMags, model.mags.size());
        mostRounds = std::max(mostRounds, model.rounds());
    }
    EXPECT_GT(committed, kKills);
    EXPECT_GT(inFlight, 0);
    std::cout << "[ store kill ] " << kKills << " kills survived: " << opens
              << " writers got the store open, " << committed << " committed writes all kept, "
              << inFlight << " writes in flight (" << inFlightLanded << " landed whole, "
              << inFlight - inFlightLanded << " not at all), up to " << mostMags
              << " magazines holding up to " << mostRounds << " rounds, nothing lost\n";
}

}  // namespace store_kill_test
