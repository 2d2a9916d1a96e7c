/*
 * Settles where the store lives, tells what lies there and moves a damaged store out of the way.
 * The checks work on the file system and raw bytes alone, so a file is judged before SQLite can
 * change it. No state is kept between calls: each takes the store's path and looks at the disk
 * afresh. Failures to make the folder, read the file or move it leave as StoreError with the path
 * in the message.
 */
#include "host/store_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "host/store_error.hpp"

namespace host::store_file {

namespace fs = std::filesystem;

namespace {

// The files SQLite may keep beside a database: they belong to it and travel with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Appends to the file name itself: "store.sqlite" and "-wal" give "store.sqlite-wal", where
// operator/ would name a child of the file.
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Links are not followed, so a symbolic link whose target is gone still occupies its name.
bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// A leftover companion alone makes a name taken, since renaming onto it would replace that file.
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
    // A bare file name has no parent path; it lies in the current folder, so there is nothing to
    // make.
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw StoreError("cannot make the folder " + folder.string() + " for the store at " +
                         store.string() + (ec ? ": " + ec.message() : ": not a folder"));
}

Found whatIsAt(const fs::path& store) {
    std::error_code ec;
    const fs::file_status status = fs::status(store, ec);
    if (!fs::exists(status)) return Found::nothing;
    if (fs::is_directory(status)) return Found::folder;
    // Must come before the open below, which on a pipe with no writer would wait for one.
    if (!fs::is_regular_file(status)) return Found::notAFile;
    const int fd = ::open(store.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw StoreError("cannot open the store at " + store.string() + ": it cannot be read (" +
                         std::strerror(errno) + ")");
    // SQLite takes a file too short to hold its header for an empty database and writes over
    // it; the header is the one sure sign of a database.
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
    char head[sizeof kHeader] = {};
    ssize_t got = 0;
    // Saved at once, because close() may overwrite errno before the message is built.
    int readError = 0;
    // One read may return fewer bytes than asked. A 10-byte file gives 10, then 0 ends the loop,
    // and the short count makes it otherFile.
    while (got < ssize_t(sizeof head)) {
        const ssize_t n = ::read(fd, head + got, sizeof head - size_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = errno;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    if (readError)
        throw StoreError("cannot open the store at " + store.string() + ": it cannot be read (" +
                         std::strerror(readError) + ")");
    if (got == 0) return Found::emptyFile;
    return got == ssize_t(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0
               ? Found::sqliteFile
               : Found::otherFile;
}

fs::path keepAside(const fs::path& store, std::chrono::system_clock::time_point when) {
    const std::string base = ".damaged-" + stamp(when);
    fs::path kept = withSuffix(store, base);
    // The first try has no number: with the plain name and "-2" both taken, the store becomes
    // "-3".
    for (int n = 2; taken(kept); ++n) kept = withSuffix(store, base + "-" + std::to_string(n));

    std::error_code ec;
    // The database moves first: if this is refused, its companions have not been touched and still
    // lie beside it.
    fs::rename(store, kept, ec);
    if (ec)
        throw StoreError("cannot keep the damaged store at " + store.string() + " aside as " +
                         kept.string() + ": " + ec.message());
    for (const char* companion : kCompanions) {
        const fs::path from = withSuffix(store, companion);
        if (!present(from)) continue;
        // Each companion takes the kept file's full name plus its own suffix, the name under which
        // SQLite looks for it.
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
