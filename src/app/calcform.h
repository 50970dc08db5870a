// A window opened from the main menu. The object lives for the whole run and
// keeps the window's own variables (last mode or unit choice); its controls are
// built anew, from their design values, each time the window is loaded.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

namespace tirvolo {

inline constexpr int kMenuEntries = 20;

class CalcForm;
// Creates the window objects of menu entries 0..19 (nullptr where an entry has
// no window), owned by parent.
using CalcFormFactory = std::function<std::array<CalcForm*, kMenuEntries>(QObject* parent)>;

// What a menu window needs of the main window.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    // Fill colour of the entry's shape and back colour of its label.
    virtual void SetItemColor(int index, unsigned color) = 0;
    virtual void SetLabelDBEnabled(bool enabled) = 0;
    // The database label's text.
    virtual void SetLabelDBText(const QString& text) { (void)text; }
    // The menu timer's interval, in milliseconds.
    virtual void SetTimerInterval(int ms) { (void)ms; }
    // The main window itself (parent of its modal windows; closing it ends the program).
    virtual QWidget* MenuWindow() { return nullptr; }
};

class CalcForm : public QObject {
    Q_OBJECT
public:
    CalcForm(int menuIndex, const QString& objectName, const QString& title);
    ~CalcForm() override;

    int MenuIndex() const { return menuIndex_; }
    QString FormName() const { return objectName_; }
    QString Title() const { return title_; }

    void SetHost(MenuHost* host) { host_ = host; }
    MenuHost* Host() const { return host_; }

    bool IsLoaded() const { return window_ != nullptr; }
    // The loaded window (object name as given), nullptr when not loaded.
    QWidget* Window() const { return window_; }

    // Loads the window when it is not loaded: builds its controls and runs its
    // load handler. Does not show it.
    void Load();
    // Moves the window's frame to (left, top) in twips, loading it first; the
    // window gets its final size before it is placed.
    void Move(int leftTwips, int topTwips);
    // True while the window manager has not yet put the frame where Move asked.
    bool PlacementPending() const;
    // Shows the window, restoring it when it was minimised.
    void Show();
    // True while the loaded window is minimised on its own.
    bool IsMinimized() const;
    void Hide();
    // Runs the unload handler and destroys the window's controls; not while
    // a dialog of its own is open (the database search), which runs inside it
    // until it is answered.
    void Unload();
    bool HasOpenDialog() const;

    // Frame position and size in twips (0 when not loaded).
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;

    // Whether the main menu's database label is disabled while this window is open.
    bool DisablesDatabaseLabel() const;

protected:
    // The control that has the focus when the window is shown (nullptr: Qt's choice).
    virtual QWidget* FirstInput() const { return nullptr; }
    // Builds the window's controls into the given (empty) top-level widget.
    virtual void BuildWindow(QWidget* window) = 0;
    // The window's load handler, run after BuildWindow.
    virtual void FormLoad() {}
    // The window's own part of the unload handler, run before the shared part.
    virtual void FormUnload() {}

private:
    int menuIndex_;
    QString objectName_;
    QString title_;
    MenuHost* host_ = nullptr;
    QPointer<QWidget> window_;
    bool unloading_ = false;
};

}  // namespace tirvolo
