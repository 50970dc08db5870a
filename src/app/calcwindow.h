// Common ground of the calculator windows: the standard controls (input boxes,
// captions, results, help text, "Calculate" and "Exit"), the results flag and
// the change handling every input box shares.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>
#include <map>

#include "app/calcform.h"
#include "core/inputspec.h"

namespace tirvolo {

// Scroll bars that run from their larger value at the left to the smaller at
// the right. A Qt bar cannot take a minimum above its maximum, and an inverted
// appearance leaves its arrow buttons stepping against the thumb, so such a bar
// runs as a normal one and its value stands for minimum + maximum - position.
void SetBarReversed(QScrollBar* bar, bool reversed);
bool BarReversed(const QScrollBar* bar);
// The value a bar stands for, and setting it (either direction).
int BarValue(const QScrollBar* bar);
void SetBarValue(QScrollBar* bar, int value);

class CoordinateEntry;
struct CoordinateEntrySpec;

class CalcWindow : public CalcForm {
    Q_OBJECT
public:
    using CalcForm::CalcForm;

    bool ResultsShown = false;

    // Empties every result label (and the error label, where there is one).
    virtual void ClearData();
    // Shows a message in the error label (white on dark grey); an empty text
    // clears it.
    void ShowError(const QString& text);

protected:
    // Controls of the loaded window; rebuilt at every load.
    std::map<int, QLineEdit*> InBox;
    std::map<int, QLabel*> lbldata;
    std::map<int, QLabel*> dataR;
    QLabel* lblhelp = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdClose = nullptr;

    // Builders: each names its control as the window conventions require.
    // An input box built from its description: object name InBox<index>, tool
    // tip, maximum length and key-filter kind.
    QLineEdit* MakeInBox(QWidget* parent, const InputSpec& spec);
    QLabel* MakeCaption(QWidget* parent, int index, const QString& text);
    QLabel* MakeResult(QWidget* parent, int index, const QString& toolTip = QString());
    // A result label of another name ("DataT0", "LblTT"), looking like dataR.
    QLabel* MakeResultLabel(QWidget* parent, const QString& name, const QString& toolTip = QString());
    QLabel* MakeHelp(QWidget* parent, const QString& name, const QString& text);
    QLabel* MakeError(QWidget* parent);
    QPushButton* MakeCalculate(QWidget* parent);
    QPushButton* MakeClose(QWidget* parent);
    // One option button of a group named e.g. "OptUnits": object name "OptUnits0".
    QRadioButton* MakeOption(QWidget* parent, QButtonGroup* group, const QString& name, int index,
                             const QString& text);
    QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption);
    // The buttons of an option group, added to layout in index order.
    QButtonGroup* MakeOptionGroup(QWidget* parent, QLayout* layout, const OptionGroupSpec& spec);
    // The same in a frame of their own (spec.frame, spec.caption), side by side.
    QGroupBox* MakeOptionFrame(QWidget* parent, const OptionGroupSpec& spec, QButtonGroup*& group);
    QScrollBar* MakeScroll(QWidget* parent, const QString& name, int minimum, int maximum);
    QScrollBar* MakeScroll(QWidget* parent, const ScrollSpec& spec);
    // The readout label beside a scroll bar.
    QLabel* MakeReadout(QWidget* parent, const QString& name, const QString& text,
                        const QString& toolTip);
    // A temperature-deviation bar (spec.name, e.g. "DISAScroll") and its readout
    // "DISAData": a change shows the value with its sign and recalculates shown results.
    QScrollBar* MakeDeltaIsa(QWidget* parent, const ScrollSpec& spec, QLabel*& readout);
    // A coordinate entry group (app/coordinate_entry.h) whose boxes are input
    // boxes of this window, validated on every change by their descriptions.
    CoordinateEntry* MakeCoordinateEntry(QWidget* parent, const CoordinateEntrySpec& spec);

    // Load: InputValid gets count elements, all false; ResultsShown is cleared.
    void ResetInputs(int count);
    // Selects option index of a group and runs its handler even when it was
    // already selected.
    void SelectOption(QButtonGroup* group, int index);
    // A checked option button of a group runs handler(index) when clicked.
    void OnOption(QButtonGroup* group, std::function<void(int)> handler);

    // Every edit of a box: clears shown results, validates, sets the button.
    // validate runs ValidateIntBox/ValidateRealBox with the box's current range.
    void OnInputChange(int index, std::function<void()> validate, bool alwaysClear = false);
    // The same, validating the box by its current description (which may
    // depend on a unit or mode choice).
    void ValidateOnChange(int index, std::function<InputSpec()> current, bool alwaysClear = false);

    // Disables Calculate with the colour of a disabled one although every box
    // is acceptable: a window's own rule between its inputs refuses them.
    void RefuseCalculation();

    // Writes a box as the program (not the user) does: the box's change handling
    // runs even when the text is the one already there.
    void SetBoxText(int index, const QString& text);
    // A unit switch of box spec.index: a valid value is converted (convert takes
    // the number and returns its text in the new unit, with DecSep) and written
    // back, then the box takes its new description, so a shorter maximum length
    // never cuts the converted text. An invalid value, or a converted text longer
    // than the new box holds, empties the box. Validation runs against the range
    // the box's change handler returns at that moment (the new unit's).
    void SwitchBoxUnit(const InputSpec& spec, const std::function<QString(double)>& convert);

    // The enabled input box with the lowest index.
    QWidget* FirstInput() const override;

    // Called by "Calculate" (enabled only when CalcReady).
    virtual void Calculate() = 0;
    // Whether Calculate may run: every input acceptable, unless a window
    // needs only some of its inputs.
    virtual bool CalcReady() const;

private:
    std::map<QButtonGroup*, std::function<void(int)>> optionHandlers_;
};

}  // namespace tirvolo
