// One writer to a store: counts kept in memory by two instances of the app would each be saved
// over the other's, so a second Store on a file already open is refused at once.
#pragma once

#include <filesystem>

namespace host {

// The kernel's lock (flock) on the store file itself, held while this object lives. The lock
// belongs to the file, not to a name: a hard link, a symbolic link or any other path to the same
// file finds it taken. A killed process leaves no stale lock behind: the kernel drops it with the
// process.
class StoreLock {
  public:
    StoreLock() = default;  // holds nothing (a store in memory)
    // Takes the lock on the regular file at `store`, making it (empty) where there is none.
    // Throws StoreError naming the store when another Store holds it, in this process or
    // another, or when the file cannot be opened.
    static StoreLock take(const std::filesystem::path& store);

    StoreLock(StoreLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

  private:
    explicit StoreLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace host
