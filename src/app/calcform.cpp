#include "app/calcform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <cmath>

#include "app/accessibility.h"
#include "app/conventions.h"
#include "app/globals.h"
#include "app/help.h"
#include "app/placement.h"

namespace tirvolo {

namespace {

// The top-level widget of a menu window: closing it with the close box unloads
// the window like its "Exit" button.
class FormWindow : public QWidget {
public:
    // A title bar with a minimise and a close button: the window's size is
    // its content's (see Load), so there is nothing to maximise.
    explicit FormWindow(CalcForm* owner)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
          owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (owner_ && owner_->HasOpenDialog()) {
            event->ignore();
            return;
        }
        event->accept();
        if (owner_) owner_->Unload();
    }

private:
    QPointer<CalcForm> owner_;
};

int ToPixels(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

}  // namespace

CalcForm::CalcForm(int menuIndex, const QString& objectName, const QString& title)
    : menuIndex_(menuIndex), objectName_(objectName), title_(title) {
    setObjectName(objectName + QStringLiteral("Object"));
}

CalcForm::~CalcForm() { delete window_.data(); }

void CalcForm::Load() {
    if (window_) return;
    auto* w = new FormWindow(this);
    w->setObjectName(objectName_);
    w->setWindowTitle(title_);
    window_ = w;
    BuildWindow(w);
    SetHelpPage(w, HelpPageForTitle(title_));
    // Every box, bar and result is named by its caption for a screen reader.
    LinkCaptions(w);
    // The window takes the size of what it shows, in every mode: a control
    // shown or hidden, or a message that needs another line, resizes it, and
    // the user cannot shrink it over its content.
    if (QLayout* layout = w->layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
    InstallWindowConventions(w);
    FormLoad();
}

void CalcForm::Move(int leftTwips, int topTwips) {
    Load();
    PlaceFrame(window_, QPoint(ToPixels(leftTwips), ToPixels(topTwips)));
}

void CalcForm::Show() {
    Load();
    // A window minimised with its own title-bar button comes back as well.
    if (window_->isMinimized())
        window_->showNormal();
    else
        window_->show();
    window_->raise();
    window_->activateWindow();
    if (QWidget* first = FirstInput()) first->setFocus(Qt::OtherFocusReason);
}

bool CalcForm::IsMinimized() const { return window_ && window_->isMinimized(); }

bool CalcForm::PlacementPending() const { return tirvolo::PlacementPending(window_); }

void CalcForm::Hide() {
    if (window_) window_->hide();
}

bool CalcForm::HasOpenDialog() const {
    if (!window_) return false;
    for (QWidget* w = QApplication::activeModalWidget(); w; w = w->parentWidget())
        if (w != window_ && w->parentWidget() == window_) return true;
    return false;
}

void CalcForm::Unload() {
    if (!window_ || unloading_ || HasOpenDialog()) return;
    unloading_ = true;
    FormUnload();
    if (host_) host_->SetItemColor(menuIndex_, kColorNormal);
    CurrentCalc = -1;
    if (host_ && DisablesDatabaseLabel()) host_->SetLabelDBEnabled(true);
    QWidget* w = window_;
    window_ = nullptr;
    w->hide();
    w->setObjectName(QString());
    w->deleteLater();
    unloading_ = false;
}

int CalcForm::LeftTwips() const { return window_ ? window_->frameGeometry().x() * kTwipsPerPixel : 0; }
int CalcForm::TopTwips() const { return window_ ? window_->frameGeometry().y() * kTwipsPerPixel : 0; }
int CalcForm::WidthTwips() const {
    return window_ ? window_->frameGeometry().width() * kTwipsPerPixel : 0;
}

bool CalcForm::DisablesDatabaseLabel() const {
    return (menuIndex_ >= 7 && menuIndex_ <= 11) || menuIndex_ == 19;
}

}  // namespace tirvolo
