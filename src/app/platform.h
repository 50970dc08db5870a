// Small layers over the windowing system that the application shell talks to:
// message boxes, the window under the mouse pointer, the single-instance
// lock, the online test and the browser. Each is an interface with a real implementation and a global accessor;
// tests install their own implementation with the setter and restore the real
// one by passing nullptr.
#pragma once

#include <QString>
#include <memory>

class QLockFile;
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

// ---- Single instance ------------------------------------------------------

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock for the rest of the run. False only when another running
    // instance of the program holds it.
    virtual bool TryAcquire() = 0;
};

// "Tirvolo.lock" in the per-user runtime folder (the temporary folder when
// there is none).
QString DefaultInstanceLockPath();

// A lock file holding the owner's process id. A lock left behind by a run that
// ended without removing it (its process no longer exists) is taken over; a
// lock that cannot be created at all (folder not writable) does not stop the
// program, since no other instance can be holding it there either.
class LockFileInstance final : public InstanceLock {
public:
    explicit LockFileInstance(QString path = DefaultInstanceLockPath());
    ~LockFileInstance() override;

    bool TryAcquire() override;
    bool IsHeld() const;
    QString Path() const { return path_; }
    // Removes the lock file again (the destructor does the same).
    void Release();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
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
