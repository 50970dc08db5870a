#include "app/calcwindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>

#include "app/accessibility.h"
#include "app/conventions.h"
#include "app/globals.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {
const char* const kReversedProperty = "tirvoloReversedBar";
}  // namespace

void SetBarReversed(QScrollBar* bar, bool reversed) { bar->setProperty(kReversedProperty, reversed); }

bool BarReversed(const QScrollBar* bar) { return bar->property(kReversedProperty).toBool(); }

int BarValue(const QScrollBar* bar) {
    return BarReversed(bar) ? bar->minimum() + bar->maximum() - bar->value() : bar->value();
}

void SetBarValue(QScrollBar* bar, int value) {
    bar->setValue(BarReversed(bar) ? bar->minimum() + bar->maximum() - value : value);
}

void CalcWindow::ClearData() {
    for (auto& [index, label] : dataR) label->clear();
    if (lblError) {
        lblError->clear();
        lblError->setAutoFillBackground(false);
    }
}

void CalcWindow::ShowError(const QString& text) {
    if (!lblError) return;
    lblError->setText(text);
    if (text.isEmpty()) {
        lblError->setAutoFillBackground(false);
    } else {
        SetBackColor(lblError, kColorErrorBack);
    }
}

QLineEdit* CalcWindow::MakeInBox(QWidget* parent, const InputSpec& spec) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("InBox%1").arg(spec.index));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(110);
    SetupInputBox(box, spec.maxLength, spec.kind, spec.capitals);
    ApplyInputSpec(box, spec);
    SetTextColor(box, kColorInvalidText);
    InBox[spec.index] = box;
    return box;
}

QLabel* CalcWindow::MakeCaption(QWidget* parent, int index, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lbldata%1").arg(index));
    lbldata[index] = label;
    return label;
}

QLabel* CalcWindow::MakeResult(QWidget* parent, int index, const QString& toolTip) {
    QLabel* label = MakeResultLabel(parent, QStringLiteral("dataR%1").arg(index), toolTip);
    dataR[index] = label;
    return label;
}

QLabel* CalcWindow::MakeResultLabel(QWidget* parent, const QString& name, const QString& toolTip) {
    auto* label = new QLabel(parent);
    MarkResult(label);  // before anything a screen reader may already see
    label->setObjectName(name);
    label->setToolTip(toolTip);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* CalcWindow::MakeHelp(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // The help text wraps to the width the other controls give the window.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    SetTextColor(label, 0x800000);
    lblhelp = label;
    return label;
}

QLabel* CalcWindow::MakeError(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblError"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // A line's height whether a message is shown or not, so the controls
    // around it stay where they are when it empties.
    label->setMinimumHeight(label->fontMetrics().height() + 6);
    SetTextColor(label, 0xFFFFFF);
    lblError = label;
    return label;
}

QPushButton* CalcWindow::MakeCalculate(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Calculate"), parent);
    button->setObjectName(QStringLiteral("cmdCalculate"));
    button->setAutoFillBackground(true);
    button->setAutoDefault(false);
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this] {
        if (CalcReady()) Calculate();
    });
    cmdCalculate = button;
    return button;
}

QPushButton* CalcWindow::MakeClose(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Exit"), parent);
    button->setObjectName(QStringLiteral("cmdClose"));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this] { Unload(); });
    cmdClose = button;
    return button;
}

QRadioButton* CalcWindow::MakeOption(QWidget* parent, QButtonGroup* group, const QString& name,
                                     int index, const QString& text) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name + QString::number(index));
    group->addButton(option, index);
    return option;
}

QGroupBox* CalcWindow::MakeFrame(QWidget* parent, const QString& name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}

QButtonGroup* CalcWindow::MakeOptionGroup(QWidget* parent, QLayout* layout,
                                          const OptionGroupSpec& spec) {
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < static_cast<int>(spec.texts.size()); ++i)
        layout->addWidget(MakeOption(parent, group, Q(spec.name), i, Q(spec.texts[static_cast<size_t>(i)])));
    return group;
}

QGroupBox* CalcWindow::MakeOptionFrame(QWidget* parent, const OptionGroupSpec& spec,
                                       QButtonGroup*& group) {
    QGroupBox* frame = MakeFrame(parent, Q(spec.frame), Q(spec.caption));
    auto* row = new QHBoxLayout(frame);
    group = MakeOptionGroup(frame, row, spec);
    return frame;
}

bool CalcWindow::CalcReady() const { return AllInputsValid(); }

QScrollBar* CalcWindow::MakeScroll(QWidget* parent, const QString& name, int minimum, int maximum) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setMinimumWidth(120);
    bar->setFocusPolicy(Qt::StrongFocus);  // reachable with Tab, moved with the arrow keys
    bar->setInvertedControls(false);       // Right and Up raise the value
    return bar;
}

QScrollBar* CalcWindow::MakeScroll(QWidget* parent, const ScrollSpec& spec) {
    return MakeScroll(parent, Q(spec.name), spec.min, spec.max);
}

QLabel* CalcWindow::MakeReadout(QWidget* parent, const QString& name, const QString& text,
                                const QString& toolTip) {
    auto* label = new QLabel(parent);
    MarkResult(label);
    label->setText(text);
    label->setObjectName(name);
    label->setToolTip(toolTip);
    label->setMinimumWidth(40);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QScrollBar* CalcWindow::MakeDeltaIsa(QWidget* parent, const ScrollSpec& spec, QLabel*& readout) {
    QScrollBar* bar = MakeScroll(parent, spec);
    QLabel* label = MakeReadout(parent, QStringLiteral("DISAData"), QStringLiteral("0"),
                                Q(spec.toolTip));
    readout = label;
    connect(bar, &QScrollBar::valueChanged, this, [this, label](int v) {
        label->setText(Q(SignedText(v)));
        if (ResultsShown) Calculate();
    });
    return bar;
}

QWidget* CalcWindow::FirstInput() const {
    for (const auto& [index, box] : InBox)
        if (box && box->isEnabled() && box->isVisibleTo(box->window())) return box;
    return nullptr;
}

void CalcWindow::RefuseCalculation() {
    // The one way a Calculate button looks disabled, whatever disables it.
    if (cmdCalculate) SetCalcButton(cmdCalculate, false);
}

void CalcWindow::SetBoxText(int index, const QString& text) {
    QLineEdit* box = InBox.at(index);
    if (box->text() == text)
        emit box->textChanged(text);
    else
        box->setText(text);
}

void CalcWindow::SwitchBoxUnit(const InputSpec& spec, const std::function<QString(double)>& convert) {
    QLineEdit* box = InBox.at(spec.index);
    const auto index = static_cast<size_t>(spec.index);
    QString text;
    double value = 0;
    if (index < InputValid.size() && InputValid[index] && !box->text().isEmpty() &&
        ParseRealText(S(box->text()), S(DecSep), value))
        text = convert(value);
    if (text.size() > spec.maxLength) text.clear();
    // Room for the new text first; the new description may shorten the box after it.
    if (box->maxLength() < spec.maxLength) box->setMaxLength(spec.maxLength);
    SetBoxText(spec.index, text);
    ApplyInputSpec(box, spec);
}

void CalcWindow::ResetInputs(int count) {
    InputValid.assign(count, false);
    ResultsShown = false;
}

void CalcWindow::SelectOption(QButtonGroup* group, int index) {
    QAbstractButton* button = group->button(index);
    if (!button) return;
    if (button->isChecked()) {
        auto it = optionHandlers_.find(group);
        if (it != optionHandlers_.end()) it->second(index);
    } else {
        button->setChecked(true);  // runs the handler through idToggled
    }
}

void CalcWindow::OnOption(QButtonGroup* group, std::function<void(int)> handler) {
    optionHandlers_[group] = handler;
    connect(group, &QButtonGroup::idToggled, this, [handler](int id, bool checked) {
        if (checked) handler(id);
    });
}

void CalcWindow::OnInputChange(int index, std::function<void()> validate, bool alwaysClear) {
    QLineEdit* box = InBox.at(index);
    connect(box, &QLineEdit::textChanged, this, [this, validate, alwaysClear] {
        if (ResultsShown || alwaysClear) {
            ClearData();
            ResultsShown = false;
        }
        validate();
        if (cmdCalculate) SetCalcButton(cmdCalculate, CalcReady());
    });
}

void CalcWindow::ValidateOnChange(int index, std::function<InputSpec()> current, bool alwaysClear) {
    QLineEdit* box = InBox.at(index);
    OnInputChange(index, [box, current] { ValidateBox(box, current()); }, alwaysClear);
}

}  // namespace tirvolo
