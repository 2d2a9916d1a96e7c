#include "host/store_file.hpp"

#include <ctime>
#include <string>
#include <system_error>

#include "host/store_error.hpp"

namespace host::store_file {

namespace fs = std::filesystem;

namespace {

// The files SQLite may keep beside a database: they belong to it and travel with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

bool taken(const fs::path& name) {
    if (present(name)) return true;
    for (const char* companion : kCompanions)
        if (present(withSuffix(name, companion))) return true;
    return false;
}

std::string stamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

fs::path defaultPath(const config::Environment& env) {
    fs::path base;
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
        base = *xdg;
    } else if (auto home = env("HOME"); home && !home->empty()) {
        base = fs::path(*home) / ".local" / "share";
    } else {
        throw StoreError(
            "cannot find the user's data folder: neither XDG_DATA_HOME nor HOME is set");
    }
    fs::path store = base / "gunsim" / "store.sqlite";
    makeFolderFor(store);
    return store;
}

void makeFolderFor(const fs::path& store) {
    const fs::path folder = store.parent_path();
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw StoreError("cannot make the folder " + folder.string() + " for the store at " +
                         store.string() + (ec ? ": " + ec.message() : ": not a folder"));
}

fs::path keepAside(const fs::path& store, std::chrono::system_clock::time_point when) {
    const std::string base = ".damaged-" + stamp(when);
    fs::path kept = withSuffix(store, base);
    for (int n = 2; taken(kept); ++n) kept = withSuffix(store, base + "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(store, kept, ec);
    if (ec)
        throw StoreError("cannot keep the damaged store at " + store.string() + " aside as " +
                         kept.string() + ": " + ec.message());
    for (const char* companion : kCompanions) {
        const fs::path from = withSuffix(store, companion);
        if (!present(from)) continue;
        fs::rename(from, withSuffix(kept, companion), ec);
        if (!ec) continue;
        // Left behind, a stale journal could be replayed into the fresh store.
        fs::remove(from, ec);
        if (ec)
            throw StoreError("cannot move " + from.string() +
                             " away from the store: " + ec.message());
    }
    return kept;
}

}  // namespace host::store_file
