// A POSIX file descriptor closed with the object, for the database file
// routines and the builder's readers.
#pragma once

#include <unistd.h>

namespace tirvolo {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace tirvolo
