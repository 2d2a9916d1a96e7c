#include "host/store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "host/store_error.hpp"

namespace host {

namespace fs = std::filesystem;

StoreLock StoreLock::take(const fs::path& store) {
    // Two paths to one file (a link, "a/../b") share one lock.
    std::error_code ec;
    fs::path real = fs::weakly_canonical(store, ec);
    if (ec) real = store;
    fs::path file = real;
    file += "-lock";
    // Not inherited by a program the app starts: the lock is this process's alone.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw StoreError("cannot open the store at " + store.string() + ": cannot make " +
                         file.string() + " (" + std::strerror(errno) + ")");
    // flock, not fcntl: its locks belong to the open file, so a second Store in this very
    // process is refused too, and SQLite's own fcntl locks on the store are left alone.
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw StoreError("cannot open the store at " + store.string() +
                             ": another gunsim has it open; close that one first");
        throw StoreError("cannot open the store at " + store.string() + ": cannot lock " +
                         file.string() + " (" + std::strerror(error) + ")");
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
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace host
