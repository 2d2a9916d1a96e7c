#include "host/store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/store_error.hpp"

namespace host {

namespace fs = std::filesystem;

namespace {

// Not inherited by a program the app starts: the lock is this process's alone. Never blocks on
// a pipe put where the store should be.
constexpr int kStoreLockOpenFlags = O_CLOEXEC | O_NONBLOCK;

int openForLock(const fs::path& store) {
    int fd;
    do fd = ::open(store.c_str(), O_RDWR | O_CREAT | kStoreLockOpenFlags, 0644);
    while (fd < 0 && errno == EINTR);
    // A read-only file is still locked, so the refusal that follows names the right cause.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM) && fs::exists(store))
        fd = ::open(store.c_str(), O_RDONLY | kStoreLockOpenFlags);
    return fd;
}

}  // namespace

StoreLock StoreLock::take(const fs::path& store) {
    const std::string cannotOpen = "cannot open the store at " + store.string() + ": ";
    const int fd = openForLock(store);
    if (fd < 0)
        throw StoreError(cannotOpen + "the file cannot be opened (" + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw StoreError(cannotOpen + "not a regular file");
    }
    // flock, not fcntl: its locks belong to the open file, so a second Store in this very
    // process is refused too, and SQLite's own fcntl locks on the same file are left alone.
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw StoreError(cannotOpen + "another gunsim has it open; close that one first");
        throw StoreError(cannotOpen + "cannot lock the file (" + std::strerror(error) + ")");
    }
    return StoreLock(fd);
}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

StoreLock::~StoreLock() {
    // Closed only after SQLite has closed the file: closing any descriptor of a file drops the
    // process's fcntl locks on it, SQLite's among them.
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace host
