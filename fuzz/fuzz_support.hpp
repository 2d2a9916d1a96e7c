// What the fuzz targets share: a scratch folder of the process's own (on a memory file system
// where there is one, so that a store's syncs cost nothing), removed at exit, and a headless SDL.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

inline std::filesystem::path& scratchRoot() {
    static std::filesystem::path root;
    return root;
}

// A fresh folder for this process; the same one on every call.
inline const std::filesystem::path& scratchDir() {
    std::filesystem::path& root = scratchRoot();
    if (!root.empty()) return root;
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
        base = std::filesystem::temp_directory_path();
    std::string name = (base / "gunsim-fuzz-XXXXXX").string();
    if (!mkdtemp(name.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    root = name;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchRoot(), ignored);
    });
    return root;
}

// Everything in the scratch folder goes, the folder stays.
inline void emptyScratchDir() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

inline void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) {
        std::perror(file.c_str());
        std::abort();
    }
}

// No window and no audio device, as in the tests.
inline void headless() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace fuzz
