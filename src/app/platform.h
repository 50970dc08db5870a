// Small layers over the windowing system that the application shell talks to:
// message boxes, the window under the mouse pointer, the file-open dialog, the
// single-instance lock and the browser; the online test (net/online.h) comes
// with them. Each is an interface with a real implementation and a global
// accessor; tests install their own implementation with the setter and
// restore the real one by passing nullptr.
#pragma once

#include <QString>

#include "net/online.h"

class QWidget;

namespace tirvolo {

// ---- Message boxes --------------------------------------------------------

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };  // YesNo: Yes is the default
enum class MessageAnswer { Ok, Yes, No };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows a modal message box and returns the button the user chose.
    virtual MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                               MessageButtons buttons) = 0;
    // The same, centred on owner (a window of the program) instead of the
    // screen; a service that does not place its boxes answers as Show.
    virtual MessageAnswer ShowOver(QWidget* owner, const QString& text, const QString& title,
                                   MessageIcon icon, MessageButtons buttons) {
        (void)owner;
        return Show(text, title, icon, buttons);
    }
};

MessageBoxService& MessageBoxes();
void SetMessageBoxes(MessageBoxService* service);  // nullptr: QMessageBox again

// ---- Window under the mouse pointer ---------------------------------------

class CursorWindowService {
public:
    virtual ~CursorWindowService() = default;
    // The top-level window of this program under the mouse pointer, nullptr
    // when the pointer is over none of them.
    virtual QWidget* WindowUnderCursor() = 0;
};

CursorWindowService& CursorWindows();
void SetCursorWindows(CursorWindowService* service);  // nullptr: the real one

// ---- File-open dialog -----------------------------------------------------

// A file the user chose: its full path and bare file name, both empty when
// the dialog was cancelled.
struct FileChoice {
    QString path;
    QString fileName;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // A modal open dialog for one existing file, starting in initialFolder
    // (a folder or a file in it), with one filter such as
    // "Database file (*.dat)".
    virtual FileChoice OpenFile(QWidget* parent, const QString& title, const QString& initialFolder,
                                const QString& filter) = 0;
};

FileDialogService& FileDialogs();
void SetFileDialogs(FileDialogService* service);  // nullptr: QFileDialog again

// ---- Single instance ------------------------------------------------------

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock for the rest of the run. False when another running
    // instance of the program holds it, or when the lock cannot be used
    // safely (FailureText says why then).
    virtual bool TryAcquire() = 0;
    // Why the last TryAcquire refused although no other instance holds the
    // lock; empty when it did not refuse or another instance holds it.
    virtual QString FailureText() const { return QString(); }
};

// "Tirvolo.lock" in a folder no other user can create files in: the per-user
// runtime folder (XDG_RUNTIME_DIR) when it is one; else a folder of this
// user's own in the temporary folder ("Tirvolo-<uid>"), else in the per-user
// cache folder ("Tirvolo"), created with mode 0700. A folder counts when it is
// a real folder (not a link), owned by this user and writable by no one else.
// Empty, with the reason when wanted, when there is none.
QString DefaultInstanceLockPath(QString* problem = nullptr);

// An advisory lock (flock) on a file. The system releases it when the process
// ends, however it ends, so a run that was killed never blocks the next one;
// the file's contents mean nothing, so an empty, damaged or foreign file does
// not matter either. The lock is taken only in a folder that no other user
// can write (see DefaultInstanceLockPath); anything else is refused. What is
// in the way at the lock's path and is not a regular file of this user (a
// link, FIFO, socket, empty folder, another user's file) is replaced; a
// folder with something in it is refused; a file of this user without
// permissions gets them back (so a running instance's lock still counts). A
// folder that cannot be created at all does not stop the program: no running
// instance can be holding a lock there.
class LockFileInstance final : public InstanceLock {
public:
    // An empty path: DefaultInstanceLockPath, chosen at the first TryAcquire.
    explicit LockFileInstance(QString path = QString());
    ~LockFileInstance() override;
    LockFileInstance(const LockFileInstance&) = delete;
    LockFileInstance& operator=(const LockFileInstance&) = delete;

    bool TryAcquire() override;
    QString FailureText() const override { return failure_; }
    bool IsHeld() const { return fd_ >= 0; }
    QString Path() const { return path_; }
    // Gives the lock up again (the destructor does the same). The file stays.
    void Release();

private:
    bool Refuse(const QString& why);

    QString path_;
    QString failure_;
    int fd_ = -1;
};

InstanceLock& InstanceGuard();
void SetInstanceGuard(InstanceLock* lock);  // nullptr: the real lock file

// ---- Online test ------------------------------------------------------------

// OnlineService, Online() and SetOnline() live with the web access code
// (net/online.h), which uses them without the window system.

// ---- Browser ----------------------------------------------------------------

class BrowserService {
public:
    virtual ~BrowserService() = default;
    // Opens the address in the default browser; false when that failed.
    virtual bool OpenUrl(const QString& address) = 0;
};

BrowserService& Browser();
void SetBrowser(BrowserService* service);  // nullptr: the system's browser

}  // namespace tirvolo
