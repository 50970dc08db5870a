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
#include <QUrl>
#include <QWidget>

#include <cerrno>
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
        QMessageBox box(qtIcon, title, text, qtButtons);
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

QString DefaultInstanceLockPath() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("Tirvolo.lock"));
    // The temporary folder is shared by every user: one user's lock must not
    // stop another user's program.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Tirvolo-%1.lock").arg(::getuid()));
}

LockFileInstance::LockFileInstance(QString path) : path_(std::move(path)) {}

LockFileInstance::~LockFileInstance() { Release(); }

bool LockFileInstance::TryAcquire() {
    if (IsHeld()) return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const QByteArray name = QFile::encodeName(path_);
    // Never through a symbolic link, and never blocking on a FIFO.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0600);
    // A lock file of another user (or a read-only one) still takes a shared
    // open for reading, which is all flock needs.
    if (fd < 0) fd = ::open(name.constData(), O_RDONLY | flags);
    if (fd < 0) return true;  // no lock can be held here by anyone
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return true;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return true;
    }
    const bool heldByOther = errno == EWOULDBLOCK;
    ::close(fd);
    // Any other failure (a file system without locks) cannot mean that
    // another instance runs.
    return !heldByOther;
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
