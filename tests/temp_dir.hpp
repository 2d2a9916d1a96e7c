// A folder of its own for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gun_test {

// Creation and removal of the directory are tied to this object's lifetime, so close anything
// opened under its paths before it is destroyed.
class TempDir {
  public:
    explicit TempDir(const std::string& what = "test") {
        namespace fs = std::filesystem;
        std::string name = (fs::temp_directory_path() / ("gunsim-" + what + "-XXXXXX")).string();
        // mkdtemp overwrites the six X's in place, so name holds the real path only after this
        // call.
        if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path store() const { return path_ / "store.sqlite"; }

  private:
    std::filesystem::path path_;
};

}  // namespace gun_test
