#include "app/platform.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirvolo {

namespace {

class QtMessageBoxes final : public MessageBoxService {
public:
    MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override {
        return ShowOver(nullptr, text, title, icon, buttons);
    }

    MessageAnswer ShowOver(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                           MessageButtons buttons) override {
        QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
        switch (icon) {
            case MessageIcon::None: qtIcon = QMessageBox::NoIcon; break;
            case MessageIcon::Information: qtIcon = QMessageBox::Information; break;
            case MessageIcon::Exclamation: qtIcon = QMessageBox::Warning; break;
            case MessageIcon::Critical: qtIcon = QMessageBox::Critical; break;
            case MessageIcon::Question: qtIcon = QMessageBox::Question; break;
        }
        const bool yesNo = buttons != MessageButtons::Ok;
        const QMessageBox::StandardButtons qtButtons =
            yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
        // With an owner, Qt centres the box on it (and the window manager
        // keeps it above it); without one, on the screen.
        QMessageBox box(qtIcon, title, text, qtButtons, owner);
        if (yesNo)
            box.setDefaultButton(buttons == MessageButtons::YesNoDefaultNo ? QMessageBox::No
                                                                           : QMessageBox::Yes);
        const int answer = box.exec();
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
};

class QtCursorWindows final : public CursorWindowService {
public:
    QWidget* WindowUnderCursor() override { return QApplication::topLevelAt(QCursor::pos()); }
};

class QtFileDialogs final : public FileDialogService {
public:
    FileChoice OpenFile(QWidget* parent, const QString& title, const QString& initialFolder,
                        const QString& filter) override {
        QFileDialog dialog(parent, title, initialFolder, filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ReadOnly, true);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        const QString path = dialog.selectedFiles().constFirst();
        return {path, QFileInfo(path).fileName()};
    }
};

class SystemBrowser final : public BrowserService {
public:
    bool OpenUrl(const QString& address) override {
        return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
    }
};

MessageBoxService* gMessageBoxes = nullptr;
FileDialogService* gFileDialogs = nullptr;
BrowserService* gBrowser = nullptr;
CursorWindowService* gCursorWindows = nullptr;
InstanceLock* gInstanceGuard = nullptr;

}  // namespace

MessageBoxService& MessageBoxes() {
    static QtMessageBoxes real;
    return gMessageBoxes ? *gMessageBoxes : real;
}

void SetMessageBoxes(MessageBoxService* service) { gMessageBoxes = service; }

CursorWindowService& CursorWindows() {
    static QtCursorWindows real;
    return gCursorWindows ? *gCursorWindows : real;
}

void SetCursorWindows(CursorWindowService* service) { gCursorWindows = service; }

FileDialogService& FileDialogs() {
    static QtFileDialogs real;
    return gFileDialogs ? *gFileDialogs : real;
}

void SetFileDialogs(FileDialogService* service) { gFileDialogs = service; }

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Whether only this user can create files in the folder: a real folder, not a
// link, owned by this user, not writable by its group or by others.
bool PrivateFolder(const QString& folder, QString* why) {
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) {
        *why = QStringLiteral("%1: %2").arg(folder, ErrnoText(errno));
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        *why = QStringLiteral("%1 is a symbolic link").arg(folder);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("%1 is not a folder").arg(folder);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("the folder %1 belongs to another user").arg(folder);
        return false;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        *why = QStringLiteral("other users can write in the folder %1").arg(folder);
        return false;
    }
    return true;
}

// The folder, created with mode 0700 when it is missing, when it is private.
bool MakePrivateFolder(const QString& folder, QString* why) {
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    QDir().mkpath(info.absolutePath());
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("%1: %2").arg(folder, ErrnoText(errno));
        return false;
    }
    return PrivateFolder(folder, why);
}

constexpr char kLockName[] = "Tirvolo.lock";

}  // namespace

QString DefaultInstanceLockPath(QString* problem) {
    QStringList reasons;
    QString why;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) {
        if (PrivateFolder(runtime, &why)) return QDir(runtime).filePath(QLatin1String(kLockName));
        reasons << why;
    }
    // The temporary folder is shared by every user: only a folder of this
    // user's own in it will do, and another user may have taken its name.
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("Tirvolo-%1").arg(::geteuid()));
    if (MakePrivateFolder(own, &why)) return QDir(own).filePath(QLatin1String(kLockName));
    reasons << why;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty()) {
        const QString folder = QDir(cache).filePath(QStringLiteral("Tirvolo"));
        if (MakePrivateFolder(folder, &why)) return QDir(folder).filePath(QLatin1String(kLockName));
        reasons << why;
    }
    if (problem) *problem = QStringLiteral("no folder of this user's own for it (%1)").arg(reasons.join(QStringLiteral("; ")));
    return QString();
}

LockFileInstance::LockFileInstance(QString path) : path_(std::move(path)) {}

LockFileInstance::~LockFileInstance() { Release(); }

bool LockFileInstance::Refuse(const QString& why) {
    failure_ = QStringLiteral("The single-instance lock %1 cannot be used: %2.")
                   .arg(path_.isEmpty() ? QStringLiteral("of Tirvolo") : path_, why) +
               QChar(10) + QStringLiteral("The program will not start");
    return false;
}

bool LockFileInstance::TryAcquire() {
    if (IsHeld()) return true;
    failure_.clear();
    if (path_.isEmpty()) {
        QString problem;
        const QString path = DefaultInstanceLockPath(&problem);
        if (path.isEmpty()) return Refuse(problem);
        path_ = path;
    }
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        // A folder that cannot be made: no lock can be held there by anyone.
        QString why;
        if (!MakePrivateFolder(folder, &why) && !QFileInfo::exists(folder)) return true;
    }
    if (QString why; !PrivateFolder(folder, &why)) return Refuse(why);

    const QByteArray name = QFile::encodeName(path_);
    // Never through a symbolic link, and never blocking on a FIFO.
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    // A few rounds: something put in the way, or the file replaced, between
    // two steps is dealt with by the next round.
    for (int round = 0; round < 3; ++round) {
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0) {
            if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
                // The user's own file without permissions: the same file (a
                // running instance may hold it) with them again.
                if ((st.st_mode & 0600) != 0600 && ::chmod(name.constData(), 0600) != 0)
                    return Refuse(ErrnoText(errno));
            } else if (S_ISDIR(st.st_mode)) {
                if (::rmdir(name.constData()) != 0 && errno != ENOENT)
                    return Refuse(QStringLiteral("a folder has that name and cannot be removed (%1)")
                                      .arg(ErrnoText(errno)));
            } else if (::unlink(name.constData()) != 0 && errno != ENOENT) {
                return Refuse(QStringLiteral("something that is not a file of this user has that name and "
                                             "cannot be removed (%1)")
                                  .arg(ErrnoText(errno)));
            }
        } else if (errno != ENOENT) {
            return Refuse(ErrnoText(errno));
        }
        const int fd = ::open(name.constData(), flags, 0600);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EEXIST) continue;
            return Refuse(ErrnoText(errno));
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const bool heldByOther = errno == EWOULDBLOCK;
            ::close(fd);
            // Any other failure (a file system without locks) cannot mean
            // that another instance runs.
            return !heldByOther;
        }
        // The lock counts only on the file that still has the name.
        struct stat now {};
        if (::stat(name.constData(), &now) != 0 || now.st_dev != opened.st_dev || now.st_ino != opened.st_ino) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        return true;
    }
    return Refuse(QStringLiteral("it kept being replaced while it was taken"));
}

void LockFileInstance::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor releases the lock
    fd_ = -1;
}

InstanceLock& InstanceGuard() {
    static LockFileInstance real;
    return gInstanceGuard ? *gInstanceGuard : real;
}

void SetInstanceGuard(InstanceLock* lock) { gInstanceGuard = lock; }

BrowserService& Browser() {
    static SystemBrowser real;
    return gBrowser ? *gBrowser : real;
}

void SetBrowser(BrowserService* service) { gBrowser = service; }

}  // namespace tirvolo
