#include "calculators/tiny_calculator_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"

namespace tirvolo {

namespace {

// The window previews every key typed in it: the calculator's keys act as
// their buttons; Enter and Escape are left to the window conventions.
class CalculatorKeys : public QObject {
public:
    CalculatorKeys(QObject* parent, std::function<bool(int)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        if (key->key() == Qt::Key_Backspace) return handler_(8);
        const QString text = key->text();
        if (text.size() != 1) return false;
        return handler_(text.at(0).unicode());
    }

private:
    std::function<bool(int)> handler_;
};

}  // namespace

TinyCalculatorWindow::TinyCalculatorWindow()
    : CalcWindow(16, QStringLiteral("frmData16"), QStringLiteral("Tiny calculator")) {}

void TinyCalculatorWindow::BuildWindow(QWidget* w) {
    keys_.clear();
    auto* top = new QVBoxLayout(w);

    auto* display = new QHBoxLayout;
    display->setSpacing(0);
    lblResult = new QLabel(QStringLiteral("0"), w);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblResult->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblResult->setMinimumWidth(lblResult->fontMetrics().horizontalAdvance(QStringLiteral("-0.000000000000000")) + 16);
    QFont big = lblResult->font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    lblResult->setFont(big);
    SetBackColor(lblResult, 0xF0FFF0);
    LblE = new QLabel(QStringLiteral("E+00"), w);
    LblE->setObjectName(QStringLiteral("LblE"));
    LblE->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LblE->setAlignment(Qt::AlignCenter);
    LblE->setFont(big);
    LblE->setMinimumWidth(LblE->fontMetrics().horizontalAdvance(QStringLiteral("E+000")) + 10);
    SetBackColor(LblE, 0xF0FFF0);
    display->addWidget(lblResult, 1);
    display->addWidget(LblE);
    top->addLayout(display);

    std::map<std::string, std::string> captions;
    for (const CalcKey& key : TinyCalculatorKeys(S(DecSep))) captions[key.name] = key.caption;
    const auto makeKey = [&](QWidget* parent, const std::string& name) {
        auto* button = new QPushButton(Q(captions.at(name)), parent);
        button->setObjectName(Q(name));
        button->setAutoDefault(false);
        button->setMinimumWidth(46);
        connect(button, &QPushButton::clicked, this, [this, name] { Press(name); });
        keys_[name] = button;
        return button;
    };

    auto* pads = new QHBoxLayout;
    QGroupBox* frame1 = MakeFrame(w, QStringLiteral("Frame1"), QString());
    auto* pad = new QGridLayout(frame1);
    const char* const layout[5][4] = {{"cmdnb7", "cmdnb8", "cmdnb9", "cmdop0"},
                                      {"cmdnb4", "cmdnb5", "cmdnb6", "cmdop1"},
                                      {"cmdnb1", "cmdnb2", "cmdnb3", "cmdop2"},
                                      {"cmdnb0", "cmdPoint", "cmdchgsign", "cmdop3"},
                                      {"cback", "cmdCLEAR", "cmdCLEARALL", "cmdResult"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) pad->addWidget(makeKey(frame1, layout[r][c]), r, c);
    pads->addWidget(frame1);

    Frame2 = MakeFrame(w, QStringLiteral("Frame2"), QString());
    auto* functions = new QGridLayout(Frame2);
    for (int k = 0; k < 15; ++k) functions->addWidget(makeKey(Frame2, "cmdfct" + std::to_string(k)), k / 3, k % 3);
    pads->addWidget(Frame2);
    top->addLayout(pads);

    auto* bottom = new QHBoxLayout;
    Frame3 = MakeFrame(w, QStringLiteral("Frame3"), QStringLiteral("Memory"));
    auto* memory = new QHBoxLayout(Frame3);
    for (const char* name : {"cmdSTO", "cmdRCL", "cmdMAdd"}) memory->addWidget(makeKey(Frame3, name));
    lblMContent = new QLabel(QStringLiteral("0"), Frame3);
    lblMContent->setObjectName(QStringLiteral("lblMContent"));
    lblMContent->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblMContent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMContent->setMinimumWidth(lblMContent->fontMetrics().horizontalAdvance(QStringLiteral("-0.00000000000000E-000")) + 8);
    memory->addWidget(lblMContent, 1);
    bottom->addWidget(Frame3, 1);
    bottom->addWidget(MakeClose(w), 0, Qt::AlignBottom);
    top->addLayout(bottom);

    auto* keyboard = new CalculatorKeys(w, [this](int code) { return FormKeyPress(code); });
    w->installEventFilter(keyboard);
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(keyboard);
}

void TinyCalculatorWindow::FormLoad() {
    ResetInputs(0);
    calc_ = std::make_unique<TinyCalculator>(S(DecSep));
    keys_.at("cmdPoint")->setText(DecSep);
    Refresh();
}

void TinyCalculatorWindow::Press(const std::string& name) {
    if (!calc_) return;
    calc_->Press(name);
    Refresh();
}

bool TinyCalculatorWindow::FormKeyPress(int code) {
    if (!calc_) return false;
    const bool ours = code == 8 || code == ',' || code == '.' || code == '-' ||
                      (code >= '0' && code <= '9') || (!DecSep.isEmpty() && code == DecSep.at(0).unicode());
    if (!ours) return false;
    calc_->KeyPress(code);  // does nothing for a disabled key
    Refresh();
    return true;
}

void TinyCalculatorWindow::Refresh() {
    lblResult->setText(Q(calc_->Display()));
    LblE->setText(Q(calc_->Exponent()));
    lblMContent->setText(Q(calc_->MemoryText()));
    for (auto& [name, button] : keys_) {
        if (button->parentWidget() == Frame2 || button->parentWidget() == Frame3) continue;
        button->setEnabled(calc_->Enabled(name));
    }
    Frame2->setEnabled(calc_->FunctionsEnabled());
    Frame3->setEnabled(calc_->MemoryEnabled());
}

}  // namespace tirvolo
