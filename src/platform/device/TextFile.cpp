#include "platform/device/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kippo::platform {
namespace {

std::string Reason(int error) { return std::system_category().message(error); }

// Closes the descriptor it holds unless released; keeps errno of the failure being reported.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            int saved = errno;
            ::close(fd_);
            errno = saved;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Without this, a write past the process's file-size limit kills the game with SIGXFSZ; ignored,
// the write fails with EFBIG and the save is reported as the failed save it is.
void IgnoreFileSizeSignal() {
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

// `path + suffix`, or when that is taken `path + suffix + "-2"`, "-3"...; none when all are.
std::optional<std::string> FreeName(const std::string& path, const std::string& suffix) {
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string target = path + suffix + (attempt == 1 ? "" : "-" + std::to_string(attempt));
        if (!TextFile::Exists(target)) return target;
    }
    return std::nullopt;
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

bool TextFile::Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> TextFile::ReadFirstLine(const std::string& path, size_t maxBytes, std::string& error,
                                                   bool* tooLong) {
    if (tooLong) *tooLong = false;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = Reason(errno);
        return std::nullopt;
    }
    std::string line;
    char c;
    errno = 0;
    while (file.get(c)) {
        if (c == '\n') break;
        if (line.size() == maxBytes) {
            error = "the first line is longer than " + std::to_string(maxBytes) + " bytes";
            if (tooLong) *tooLong = true;
            return std::nullopt;
        }
        line.push_back(c);
    }
    if (file.bad()) {
        error = errno ? Reason(errno) : "read error";
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool TextFile::WriteAtomically(const std::string& path, std::string_view text, std::string& error) {
    IgnoreFileSizeSignal();
    const std::string temp = path + ".tmp";
    // A temporary file left by a kill is stale; whatever stands under its name (a link someone
    // planted included) is removed, and O_EXCL | O_NOFOLLOW make sure the file written is new.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove the old " + temp + ": " + Reason(errno);
        return false;
    }
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        error = Reason(errno);
        return false;
    }
    auto fail = [&](const char* step) {
        error = std::string(step) + ": " + Reason(errno);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd.get(), text)) return fail("write");
    if (::fsync(fd.get()) != 0) return fail("sync");
    if (!fd.Close()) return fail("close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    // The rename is only durable once the folder's entry is on disk. The new file is complete
    // whatever happens here, so a folder that cannot be synced does not fail the write.
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    return true;
}

std::optional<std::string> TextFile::MoveAside(const std::string& path, const std::string& suffix,
                                               std::string& error) {
    std::optional<std::string> target = FreeName(path, suffix);
    if (!target) {
        error = "no free name for it";
        return std::nullopt;
    }
    if (::rename(path.c_str(), target->c_str()) != 0) {
        error = Reason(errno);
        return std::nullopt;
    }
    return target;
}

std::optional<std::string> TextFile::KeepCopy(const std::string& path, const std::string& suffix, std::string& error) {
    std::optional<std::string> target = FreeName(path, suffix);
    if (!target) {
        error = "no free name for it";
        return std::nullopt;
    }
    // A second name for the same file: the later rename of a new file over `path` leaves it be.
    if (::link(path.c_str(), target->c_str()) == 0) return target;
    // Folders without hard links get a copy.
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        error = Reason(errno);
        return std::nullopt;
    }
    if (!WriteAtomically(*target, content, error)) return std::nullopt;
    return target;
}

std::FILE* TextFile::OpenPrivateLog(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason(errno);
        return nullptr;
    }
    // A log that was there before keeps its mode through O_TRUNC; a terminal or a pipe is not ours to change.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) ::fchmod(fd, 0600);
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) {
        error = Reason(errno);
        ::close(fd);
    }
    return file;
}

}  // namespace kippo::platform
