// Small layers over the windowing system that the application shell talks to:
// message boxes, the window under the mouse pointer, the single-instance
// lock, the online test and the browser. Each is an interface with a real implementation and a global accessor;
// tests install their own implementation with the setter and restore the real
// one by passing nullptr.
#pragma once

#include <QString>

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
    // Takes the lock for the rest of the run. False only when another running
    // instance of the program holds it.
    virtual bool TryAcquire() = 0;
};

// "Tirvolo.lock" in the per-user runtime folder; where there is none, a name
// of this user's own ("Tirvolo-<uid>.lock") in the temporary folder.
QString DefaultInstanceLockPath();

// An advisory lock (flock) on a file. The system releases it when the process
// ends, however it ends, so a run that was killed never blocks the next one;
// the file's contents mean nothing, so an empty, damaged or foreign file does
// not matter either. A lock that cannot be taken at all (the folder or file
// cannot be opened) does not stop the program: no running instance can be
// holding it there.
class LockFileInstance final : public InstanceLock {
public:
    explicit LockFileInstance(QString path = DefaultInstanceLockPath());
    ~LockFileInstance() override;
    LockFileInstance(const LockFileInstance&) = delete;
    LockFileInstance& operator=(const LockFileInstance&) = delete;

    bool TryAcquire() override;
    bool IsHeld() const { return fd_ >= 0; }
    QString Path() const { return path_; }
    // Gives the lock up again (the destructor does the same). The file stays.
    void Release();

private:
    QString path_;
    int fd_ = -1;
};

InstanceLock& InstanceGuard();
void SetInstanceGuard(InstanceLock* lock);  // nullptr: the real lock file

// ---- Online test ------------------------------------------------------------

class OnlineService {
public:
    virtual ~OnlineService() = default;
    // Whether the machine is online. Where the system cannot tell, it counts
    // as online and the request itself reports a failure.
    virtual bool IsOnline() = 0;
    // Whether a request to this host can be made: IsOnline(), except that the
    // system's service lets requests to this machine (loopback addresses)
    // through, as they need no network.
    virtual bool IsOnlineFor(const QString& host) {
        (void)host;
        return IsOnline();
    }
};

// The real one (the system's network information) lives with the web access
// code in src/net/online.cpp, so that tirvolo-cli has it without the window
// system.
OnlineService& Online();
void SetOnline(OnlineService* service);  // nullptr: the system's state again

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
