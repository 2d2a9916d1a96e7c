#include "engine/file_text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Why a file of this kind is not read; empty for a regular file.
std::string fileTextKindProblem(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    return "not a regular file";
}

std::string fileTextSizeProblem(std::uintmax_t bytes) {
    return "too large: " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(kMaxFileTextBytes) + " bytes a data file may hold";
}

std::string fileTextOpenProblem(int error) {
    if (error == ENOENT || error == ENOTDIR) return "no such file";
    return std::strerror(error);
}

// Closes the descriptor however the read ends.
struct FileTextDescriptor {
    int fd;
    ~FileTextDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileText readFileText(const std::filesystem::path& file) {
    FileText result;
    // Looked at before it is opened: opening a device may do something, and a FIFO waits for a
    // writer that may never come.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        result.problem = fileTextOpenProblem(errno);
        return result;
    }
    result.problem = fileTextKindProblem(st);
    if (!result.ok()) return result;
    // Non-blocking, so that what was swapped in between the look and the open cannot hold the
    // app; the descriptor itself is looked at again.
    FileTextDescriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0) {
        result.problem = fileTextOpenProblem(errno);
        return result;
    }
    result.problem = fileTextKindProblem(st);
    if (!result.ok()) return result;
    if (std::uintmax_t(st.st_size) > kMaxFileTextBytes) {
        result.problem = fileTextSizeProblem(std::uintmax_t(st.st_size));
        return result;
    }
    // A file that grows while it is read is still cut off at the limit.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.problem = std::strerror(errno);
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        result.text.append(buffer, std::size_t(n));
        if (result.text.size() > kMaxFileTextBytes) {
            result.problem = fileTextSizeProblem(result.text.size());
            result.text.clear();
            return result;
        }
    }
    return result;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace engine
