#include "calculators/unit_conversion_window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/unit_conversion_calc.h"

namespace tirvolo {

UnitConversionWindow::UnitConversionWindow()
    : CalcWindow(12, QStringLiteral("frmData12"), QStringLiteral("Unit conversions")) {}

void UnitConversionWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    QGroupBox* frameSel = MakeFrame(w, QStringLiteral("FrameUnitSelector"), QStringLiteral("Unit type selector"));
    auto* selBox = new QVBoxLayout(frameSel);
    ListUT = new QListWidget(frameSel);
    ListUT->setObjectName(QStringLiteral("ListUT"));
    for (const std::string& name : UnitTypeNames()) ListUT->addItem(Q(name));
    ListUT->setFixedHeight(ListUT->sizeHintForRow(0) * 6 + 2 * ListUT->frameWidth());
    selBox->addWidget(ListUT);
    top->addWidget(frameSel);

    FrameUC = MakeFrame(w, QStringLiteral("FrameUC"), QString());
    auto* ucGrid = new QGridLayout(FrameUC);
    const auto makeLabel = [this](QWidget* parent, int index, const QString& text) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QStringLiteral("Label%1").arg(index));
        Label[index] = label;
        return label;
    };
    ucGrid->addWidget(makeLabel(FrameUC, 0, QStringLiteral("From")), 0, 0);
    FCmb = new QComboBox(FrameUC);
    FCmb->setObjectName(QStringLiteral("FCmb"));
    ucGrid->addWidget(FCmb, 0, 1);
    ucGrid->addWidget(MakeInBox(FrameUC, ConversionValueInput()), 0, 2);
    ucGrid->addWidget(makeLabel(FrameUC, 1, QStringLiteral("To")), 1, 0);
    TCmb = new QComboBox(FrameUC);
    TCmb->setObjectName(QStringLiteral("TCmb"));
    ucGrid->addWidget(TCmb, 1, 1);
    result = MakeResult(FrameUC, 0);
    result->setObjectName(QStringLiteral("dataR"));
    ucGrid->addWidget(result, 1, 2);
    top->addWidget(FrameUC);

    QGroupBox* frameDeg = MakeFrame(w, QStringLiteral("FrameDeg"), QStringLiteral("Degrees converter"));
    auto* degGrid = new QGridLayout(frameDeg);
    QGroupBox* frame2 = MakeFrame(frameDeg, QStringLiteral("Frame2"), QStringLiteral("Input"));
    auto* formRow = new QHBoxLayout(frame2);
    OptDin = new QButtonGroup(frame2);
    for (int i = 0; i < 3; ++i)
        formRow->addWidget(MakeOption(frame2, OptDin, QStringLiteral("OptDin"), i, Q(AngleFormName(i))));
    degGrid->addWidget(frame2, 0, 0, 1, 2);
    degGrid->addWidget(makeLabel(frameDeg, 2, QString()), 1, 0);
    auto* boxRow = new QHBoxLayout;
    boxRow->setSpacing(2);
    for (const InputSpec& spec : AngleInputs(kAngleDMS)) boxRow->addWidget(MakeInBox(frameDeg, spec));
    boxRow->addStretch(1);
    degGrid->addLayout(boxRow, 1, 1);
    degGrid->addWidget(makeLabel(frameDeg, 3, QString()), 2, 0);
    LabelDC1 = MakeResult(frameDeg, 1);
    LabelDC1->setObjectName(QStringLiteral("LabelDC1"));
    degGrid->addWidget(LabelDC1, 2, 1);
    degGrid->addWidget(makeLabel(frameDeg, 4, QString()), 3, 0);
    LabelDC2 = MakeResult(frameDeg, 2);
    LabelDC2->setObjectName(QStringLiteral("LabelDC2"));
    degGrid->addWidget(LabelDC2, 3, 1);
    top->addWidget(frameDeg);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    connect(ListUT, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) UnitTypeClick(row);
    });
    const auto unitClick = [this] {
        if (!FillingUnits && InputValid.at(0)) Calculate();
    };
    connect(FCmb, &QComboBox::currentIndexChanged, this, unitClick);
    connect(TCmb, &QComboBox::currentIndexChanged, this, unitClick);
    connect(InBox[0], &QLineEdit::textChanged, this, [this] { ValueChange(); });
    for (int i = 1; i <= 3; ++i)
        connect(InBox[i], &QLineEdit::textChanged, this, [this, i] { AngleBoxChange(i); });
    OnOption(OptDin, [this](int i) { AngleFormClick(i); });
}

void UnitConversionWindow::FormLoad() {
    ResetInputs(4);
    FillingUnits = false;
    if (ListUT->currentRow() == LastUnitType)
        UnitTypeClick(LastUnitType);
    else
        ListUT->setCurrentRow(LastUnitType);
    SelectOption(OptDin, DegInputMode);
}

void UnitConversionWindow::UnitTypeClick(int index) {
    FillingUnits = true;
    const std::vector<std::string> names = UnitTypeNames();
    FrameUC->setTitle(Q(names.at(static_cast<size_t>(index))));
    FCmb->clear();
    TCmb->clear();
    for (const Unit& unit : UnitsOfType(index)) {
        FCmb->addItem(Q(unit.name));
        TCmb->addItem(Q(unit.name));
    }
    FCmb->setCurrentIndex(0);
    TCmb->setCurrentIndex(0);
    InBox[0]->clear();
    InputValid.at(0) = false;
    FillingUnits = false;
    result->clear();
    LastUnitType = index;
}

void UnitConversionWindow::ValueChange() {
    if (FillingUnits) return;
    ValidateBox(InBox[0], ConversionValueInput());
    if (InputValid.at(0))
        Calculate();
    else
        result->clear();
}

void UnitConversionWindow::Calculate() {
    const ConversionOutput out = CalculateConversion(LastUnitType, FCmb->currentIndex(),
                                                     TCmb->currentIndex(), S(InBox[0]->text()), S(DecSep));
    result->setText(out.calculated ? Q(out.result) : QString());
}

void UnitConversionWindow::AngleFormClick(int index) {
    DegInputMode = index;
    const std::array<InputSpec, 3> specs = AngleInputs(index);
    const std::array<int, 3> widths = AngleBoxWidths(index);
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* box = InBox[i];
        const InputSpec& spec = specs[static_cast<size_t>(i - 1)];
        {
            const QSignalBlocker block(box);
            box->clear();
        }
        if (spec.maxLength == 0) {
            box->hide();
            continue;
        }
        ApplyInputSpec(box, spec);
        // The box is as wide as the window's design gives it, and at least as
        // wide as its characters need in the font in use.
        const int need = box->fontMetrics().horizontalAdvance(QString(spec.maxLength, QChar('0'))) + 12;
        box->setFixedWidth(std::max(widths[static_cast<size_t>(i - 1)] / kTwipsPerPixel, need));
        box->setMaximumWidth(box->width());
        SetTextColor(box, kColorInvalidText);
        box->show();
    }
    InputValid.at(1) = false;
    InputValid.at(2) = true;
    InputValid.at(3) = true;
    const int other1 = index == kAngleD ? kAngleDM : kAngleD;
    const int other2 = index == kAngleDMS ? kAngleDM : kAngleDMS;
    Label[2]->setText(Q(AngleFormName(index)));
    Label[3]->setText(Q(AngleFormName(other1)));
    Label[4]->setText(Q(AngleFormName(other2)));
    // The results of the previous form would now stand under other captions.
    LabelDC1->clear();
    LabelDC2->clear();
}

void UnitConversionWindow::AngleBoxChange(int index) {
    const InputSpec spec = AngleInputs(DegInputMode)[static_cast<size_t>(index - 1)];
    if (spec.maxLength > 0) ValidateBox(InBox[index], spec);
    if (InputValid.at(1) && InputValid.at(2) && InputValid.at(3)) {
        ConvertDegrees();
    } else {
        LabelDC1->clear();
        LabelDC2->clear();
    }
}

void UnitConversionWindow::ConvertDegrees() {
    const AngleOutput out = CalculateAngle(
        DegInputMode, {S(InBox[1]->text()), S(InBox[2]->text()), S(InBox[3]->text())}, S(DecSep));
    LabelDC1->setText(out.calculated ? Q(out.dc1) : QString());
    LabelDC2->setText(out.calculated ? Q(out.dc2) : QString());
}

}  // namespace tirvolo
