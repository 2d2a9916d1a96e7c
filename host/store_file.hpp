// Where the user's store lives on disk, and how a damaged one is kept aside.
#pragma once

#include <chrono>
#include <filesystem>

#include "config/settings.hpp"

namespace host::store_file {

// $XDG_DATA_HOME/gunsim/store.sqlite when that variable holds an absolute path, else
// $HOME/.local/share/gunsim/store.sqlite; the folder is made. Throws StoreError when neither is
// set or the folder cannot be made.
std::filesystem::path defaultPath(const config::Environment& env);

// Makes the folder that is to hold `store`; throws StoreError naming it when that fails.
void makeFolderFor(const std::filesystem::path& store);

// What lies at the store's path before SQLite is let near it; throws StoreError naming the path
// when a file there cannot be read.
enum class Found {
    nothing,
    emptyFile,   // no bytes: nothing to lose, becomes the store
    sqliteFile,  // starts with SQLite's header; whose database it is, SQLite tells
    otherFile,   // any other bytes, however few: never a database
    folder,
    notAFile,  // a pipe, a device, a socket: not to be opened as a file at all
};
Found whatIsAt(const std::filesystem::path& store);

// Renames `store`, and the journal and WAL files beside it, to "<store>.damaged-<YYYYmmdd-HHMMSS>"
// (local time of `when`; "-2", "-3" ... appended when that name is taken), so the fresh store
// made in its place finds no stale journal and the kept copy stays whole. Returns the new name.
std::filesystem::path keepAside(
    const std::filesystem::path& store,
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace host::store_file
