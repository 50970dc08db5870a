#include "core/bounded_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirvolo {

namespace {

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

BoundedRead Failed(BoundedRead::Status status, std::string reason, int error = 0) {
    BoundedRead r;
    r.status = status;
    r.reason = std::move(reason);
    r.error = error;
    return r;
}

BoundedRead FailedWith(BoundedRead::Status status, int error) { return Failed(status, std::strerror(error), error); }

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

}  // namespace

std::string TooLargeText(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

std::string FileKindText(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string();
    return KindOf(st.st_mode);
}

BoundedRead ReadDescriptorBounded(int fd, std::size_t maxBytes) {
    if (maxBytes == static_cast<std::size_t>(-1)) --maxBytes;  // room for the one byte past the limit
    BoundedRead r;
    // Grown as the data comes, never past the limit and one byte more (the
    // byte that tells the stream is longer).
    constexpr std::size_t kChunk = 64 * 1024;
    std::string data;
    for (;;) {
        const std::size_t room = maxBytes + 1 - data.size();
        if (room == 0) return Failed(BoundedRead::Status::kTooLarge, TooLargeText(maxBytes));
        const std::size_t want = room < kChunk ? room : kChunk;
        const std::size_t old = data.size();
        data.resize(old + want);
        const ssize_t n = ::read(fd, data.data() + old, want);
        if (n < 0) {
            const int error = errno;
            data.resize(old);
            if (error == EINTR) continue;
            return FailedWith(BoundedRead::Status::kReadError, error);
        }
        data.resize(old + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    r.status = BoundedRead::Status::kOk;
    r.data = std::move(data);
    return r;
}

BoundedRead ReadFileBounded(const std::string& path, std::size_t maxBytes, ReadKinds kinds) {
    const bool regularOnly = kinds == ReadKinds::kRegularOnly;
    Descriptor file;
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open where
    // only a regular file is wanted.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
    if (file.fd < 0) return FailedWith(BoundedRead::Status::kCannotOpen, errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return FailedWith(BoundedRead::Status::kCannotOpen, errno);
    if (S_ISDIR(st.st_mode)) return FailedWith(BoundedRead::Status::kNotRegular, EISDIR);
    if (regularOnly && !S_ISREG(st.st_mode)) return Failed(BoundedRead::Status::kNotRegular, KindOf(st.st_mode));
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > maxBytes)
        return Failed(BoundedRead::Status::kTooLarge, TooLargeText(maxBytes));
    // A file may still grow while it is read: the limit holds for what is read.
    return ReadDescriptorBounded(file.fd, maxBytes);
}

}  // namespace tirvolo
