#include "app/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/bounded_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirvolo {

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

void SetReason(QString* reason, const QString& text) {
    if (reason) *reason = text;
}

// Closes the descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

bool WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason) {
    if (maxBytes < 0) maxBytes = 0;
    BoundedRead read = ReadFileBounded(QFile::encodeName(path).toStdString(), static_cast<std::size_t>(maxBytes));
    if (!read) {
        // A folder says so in the system's words; every other kind alike.
        const bool folder = read.error == EISDIR;
        SetReason(reason, read.status == BoundedRead::Status::kNotRegular && !folder
                              ? QStringLiteral("not a regular file")
                              : QString::fromLocal8Bit(read.reason));
        return std::nullopt;
    }
    return QByteArray(read.data.data(), static_cast<qsizetype>(read.data.size()));
}

bool ReplaceFileContents(const QString& path, const QByteArray& data, QString* reason) {
    QString target = path;
    const QFileInfo link(path);
    if (link.isSymLink()) {
        // A link to a regular file (a settings folder kept elsewhere) stays a
        // link; a dangling link or one to anything else is replaced.
        const QString resolved = link.canonicalFilePath();
        if (!resolved.isEmpty() && QFileInfo(resolved).isFile()) target = resolved;
    }
    const QByteArray targetName = QFile::encodeName(target);

    struct stat old {};
    bool exists = false;
    if (::lstat(targetName.constData(), &old) == 0) {
        exists = true;
        if (S_ISDIR(old.st_mode)) {
            SetReason(reason, QStringLiteral("a folder has that name"));
            return false;
        }
        if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
            SetReason(reason, QStringLiteral("not a regular file"));
            return false;
        }
        if (S_ISLNK(old.st_mode)) {
            exists = false;  // a dangling link: replaced by a new file
        } else if (::access(targetName.constData(), W_OK) != 0) {
            // A read-only file is a choice of its owner: not overridden.
            SetReason(reason, ErrnoText(errno));
            return false;
        }
    } else if (errno != ENOENT) {
        SetReason(reason, ErrnoText(errno));
        return false;
    }

    QByteArray tempName = targetName + kReplaceSuffix + "XXXXXX";
    Fd temp;
    temp.fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (temp.fd < 0) {
        SetReason(reason, ErrnoText(errno));
        return false;
    }
    const auto fail = [&](int error) {
        ::close(temp.Release());
        ::unlink(tempName.constData());
        SetReason(reason, ErrnoText(error));
        return false;
    };

    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(temp.fd, mode) != 0) return fail(errno);
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only an administrator may give a file away; anyone may keep the
        // group of a group they belong to. Whatever is allowed is done.
        if (::fchown(temp.fd, old.st_uid, old.st_gid) != 0 &&
            ::fchown(temp.fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither is allowed: the file is this user's, as a new one would be.
        }
        // Changing the owner can clear set-id bits: set the mode again.
        (void)::fchmod(temp.fd, mode);
    }
    if (!WriteAll(temp.fd, data.constData(), data.size())) return fail(errno);
    if (::fsync(temp.fd) != 0) return fail(errno);
    if (::close(temp.Release()) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        SetReason(reason, ErrnoText(error));
        return false;
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        SetReason(reason, ErrnoText(error));
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    Fd dir;
    dir.fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0) (void)::fsync(dir.fd);
    return true;
}

namespace {

int RemoveLeftoversBeside(const QFileInfo& info) {
    QDir dir = info.absoluteDir();
    const QString pattern = info.fileName() + QLatin1String(kReplaceSuffix) + QStringLiteral("??????");
    int removed = 0;
    const QFileInfoList entries =
        dir.entryInfoList({pattern}, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) continue;
        if (::unlink(QFile::encodeName(entry.absoluteFilePath()).constData()) == 0) ++removed;
    }
    return removed;
}

}  // namespace

int RemoveReplaceLeftovers(const QString& path) {
    const QFileInfo info(path);
    int removed = RemoveLeftoversBeside(info);
    // A link's target is where ReplaceFileContents writes.
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty() && QFileInfo(target).isFile()) removed += RemoveLeftoversBeside(QFileInfo(target));
    }
    return removed;
}

}  // namespace tirvolo
