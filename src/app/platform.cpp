#include "app/platform.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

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

class SystemBrowser final : public BrowserService {
public:
    bool OpenUrl(const QString& address) override {
        return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
    }
};

MessageBoxService* gMessageBoxes = nullptr;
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

QString DefaultInstanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Tirvolo.lock"));
}

LockFileInstance::LockFileInstance(QString path) : path_(std::move(path)) {}

LockFileInstance::~LockFileInstance() { Release(); }

bool LockFileInstance::TryAcquire() {
    if (IsHeld()) return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    lock_ = std::make_unique<QLockFile>(path_);
    // Never stale by age: a lock is stale only when the process that wrote it
    // is gone, which QLockFile checks from the process id in the file.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    const bool heldByOther = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return !heldByOther;
}

bool LockFileInstance::IsHeld() const { return lock_ && lock_->isLocked(); }

void LockFileInstance::Release() {
    if (lock_) lock_->unlock();
    lock_.reset();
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
