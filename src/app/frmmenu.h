// The main window: the menu of twenty entries, the version and database
// labels, the menu timer, and the startup and exit sequences as its load and
// unload handlers. Exactly one menu window is open at a time.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "app/calcform.h"

class QGroupBox;
class QTimer;

namespace tirvolo {

// Captions of the menu entries, by entry index.
extern const std::array<const char*, kMenuEntries> kMenuCaptions;

// Intervals of the menu timer.
inline constexpr int kTimerStartInterval = 100;  // ms, until the deferred startup work is done
inline constexpr int kTimerSyncInterval = 20;    // ms, afterwards with Synchronize 1

// Background of one entry: a rounded rectangle filled with the entry colour.
// Mouse events pass through it to the window behind.
class MenuShape : public QWidget {
public:
    explicit MenuShape(QWidget* parent);
    void SetFillColor(unsigned color);
    unsigned FillColor() const { return fill_; }
    // The label drawn over it, whose shown back colour it takes.
    void SetLabel(QWidget* label) { shown_ = label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned fill_;
    QPointer<QWidget> shown_;
};

// A label that reports the mouse to its owner. Without an onMove handler the
// pointer moves go on to the window, as over the background.
class MenuLabel : public QLabel {
public:
    explicit MenuLabel(QWidget* parent);
    std::function<void()> onMove;
    std::function<void(Qt::MouseButton)> onPress;
    std::function<void()> onClick;  // button released over the label, any button

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class FrmMenu : public QWidget, public MenuHost {
public:
    using FormFactory = CalcFormFactory;

    explicit FrmMenu(QWidget* parent = nullptr);
    ~FrmMenu() override;

    // The window objects Form_Load creates (none unless a factory is given).
    void SetFormFactory(FormFactory factory) { formFactory_ = std::move(factory); }

    // Load handler, the startup sequence. False when the program must end
    // (second instance, unsupported system); the window is then left unused.
    bool Form_Load();
    // Unload handler, the exit sequence; runs from the close event, once.
    void Form_Unload();

    // MenuHost.
    void SetItemColor(int index, unsigned color) override;
    void SetLabelDBEnabled(bool enabled) override;
    void SetLabelDBText(const QString& text) override;
    void SetTimerInterval(int ms) override;
    QWidget* MenuWindow() override { return this; }

    // Event handlers.
    void menutitle_Click(int index);
    void menutitle_MouseMove(int index);
    void menutitle_MouseDown(int index, Qt::MouseButton button);
    void Form_MouseMove();
    void Form_KeyDown(int key);
    void Form_Resize();
    void Tirvolo_Timer_Timer();
    void LabelDB_Click();
    void LabelVersion_Click();

    // Frame position and width of this window in twips; MoveTwips places the frame.
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;
    void MoveTwips(int leftTwips, int topTwips);

    // Window variables (written only by this window and its handlers).
    std::array<CalcForm*, kMenuEntries> CalcForms{};
    std::int16_t HoverItem = -1;
    bool IgnoreClick = false;
    std::int32_t LastMenuLeft = 0;
    std::int32_t LastMenuTop = 0;
    std::int32_t LastCalcLeft = 0;
    std::int32_t LastCalcTop = 0;

    // Controls.
    std::array<MenuShape*, kMenuEntries> menushape{};
    std::array<MenuLabel*, kMenuEntries> menutitle{};
    QLabel* TirvoloImage = nullptr;
    QGroupBox* FrameVersion = nullptr;
    MenuLabel* LabelVersion = nullptr;
    QGroupBox* FrameNavDB = nullptr;
    MenuLabel* LabelDB = nullptr;
    QTimer* Tirvolo_Timer = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // The entry that returns to the normal colour when the highlight leaves it.
    void ReleaseHover();
    // Tells a screen reader which entry is highlighted now.
    void AnnounceHover();
    // The deferred startup work. True when it offered an update.
    bool DeferredStartupWork();
    CalcForm* OpenForm() const;

    FormFactory formFactory_;
    bool loaded_ = false;
    // Frame position last seen while the window was in the normal state.
    QPoint lastNormalPos_;
    // The synchronisation takes these windows' positions anew once the
    // program's own placement of them has settled.
    bool refreshCalcBaseline_ = false;
    bool refreshMenuBaseline_ = false;
    // Frame position of the open window when minimising hid it, in twips.
    int hiddenCalcLeft_ = 0;
    int hiddenCalcTop_ = 0;
};

}  // namespace tirvolo
