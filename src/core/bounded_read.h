// Reading a whole file or stream with a limit on its size, checked while
// reading, so that a file that never ends (a pipe, /dev/zero) or one far
// larger than any real input never fills the memory.
#pragma once

#include <cstddef>
#include <string>

namespace tirvolo {

struct BoundedRead {
    enum class Status {
        kOk,
        kCannotOpen,  // missing, no permission, ...: reason from the system
        kNotRegular,  // a folder, FIFO, device or socket where only a file will do
        kTooLarge,    // more than the limit
        kReadError,
    };
    Status status = Status::kCannotOpen;
    std::string data;    // the contents when Ok, else empty
    std::string reason;  // why not, in words: "No such file or directory", "larger than 1048576 bytes"
    int error = 0;       // the system's error number behind reason, 0 when there is none
    explicit operator bool() const { return status == Status::kOk; }
};

// What may be read: only a regular file (a settings file: a FIFO is never
// waited on, a device never read), or any file or stream (a pipe given as
// /dev/stdin, a named FIFO, which is then waited on like any reader would).
enum class ReadKinds { kRegularOnly, kAny };

// The whole contents of the file at path, of at most maxBytes bytes.
BoundedRead ReadFileBounded(const std::string& path, std::size_t maxBytes,
                            ReadKinds kinds = ReadKinds::kRegularOnly);

// The rest of an open descriptor (standard input: 0), of at most maxBytes
// bytes. The descriptor is left open.
BoundedRead ReadDescriptorBounded(int fd, std::size_t maxBytes);

// What kind of thing the path names, following links: "a folder", "a FIFO",
// "a device", "a socket", "a regular file"; empty when there is nothing
// there (a link to nothing included).
std::string FileKindText(const std::string& path);

// "larger than N bytes": the reason given for a file past its limit.
std::string TooLargeText(std::size_t maxBytes);

}  // namespace tirvolo
