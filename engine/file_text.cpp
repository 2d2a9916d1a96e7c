#include "engine/file_text.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

FileText readFileText(const std::filesystem::path& file) {
    FileText result;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        result.problem = "no such file";
        return result;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        result.problem = "a folder, not a file";
        return result;
    }
    // C streams report a read error as a result, where a C++ stream may throw from inside.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) {
        result.problem = std::strerror(errno);
        return result;
    }
    char buffer[1 << 16];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get()))
        result.text.append(buffer, n);
    if (std::ferror(in.get())) {
        result.problem = std::strerror(errno ? errno : EIO);
        result.text.clear();
    }
    return result;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace engine
