// Behaviour shared by every window opened from the main menu: the key filter
// of input boxes, validation colours, the Calculate button, Enter as Tab,
// Escape as the window's cancel button, select-all on focus, and colours.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

#include "core/inputspec.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tirvolo {


// The key filter (FilterKeyCode) on a box's state: returns the character code
// to insert, or 0 to discard the key. decSep is the locale's decimal separator.
int FilterKeyText(const QString& text, int selStart, int selLength, int maxLength, int keyCode,
                  int kind, bool capitals, QChar decSep);
// The same on a real box, with the program's DecSep.
int FilterKey(QLineEdit* box, int keyCode, int kind, bool capitals);

// Validate a box against its range: sets InputValid(index) and the text colour.
void ValidateIntBox(QLineEdit* box, int index, bool mayBeEmpty, std::int32_t minimum,
                    std::int32_t maximum);
void ValidateRealBox(QLineEdit* box, int index, bool mayBeEmpty, double minimum, double maximum);
// Validates a box by its description: ValidateIntBox or ValidateRealBox with
// the description's index, may-be-empty flag and range.
void ValidateBox(QLineEdit* box, const InputSpec& spec);
bool AllInputsValid();
// Enables and colours the Calculate button from AllInputsValid.
void SetCalcButton(QPushButton* button);
// The same from a window's own condition (e.g. only some inputs required).
void SetCalcButton(QPushButton* button, bool enabled);

// The program's look: one style with its own light palette, whatever the
// desktop's theme, so the fixed colours of the windows show as such.
void ApplyProgramStyle();

// For Enter (13) sends a Tab key press to the window's focused control and
// returns 0; any other code is returned unchanged.
int EnterToTab(QWidget* window, int keyCode);

// Makes a line edit an input box: maximum length, key-filter kind, capitals
// flag, select-all on focus. The kind can be changed later with SetInputKind.
void SetupInputBox(QLineEdit* box, int maxLength, int kind, bool capitals = false);
void SetInputKind(QLineEdit* box, int kind);
// Gives a box its description: tool tip, key-filter kind and capitals flag,
// and maximum length. Setting a shorter maximum length cuts the text in the
// box: convert a value to its new unit before applying the new description.
void ApplyInputSpec(QLineEdit* box, const InputSpec& spec);

// Installs the window-level key handling (Enter as Tab, Escape presses the
// cancel button) on a window and every control in it.
void InstallWindowConventions(QWidget* window);
// The button that Escape presses ("Exit" unless a window says otherwise).
void SetCancelButton(QWidget* window, QPushButton* button);

// Colours are 24-bit numbers with red in the low byte.
QColor ColorFromNumber(unsigned color);
void SetTextColor(QWidget* widget, unsigned color);
void SetBackColor(QWidget* widget, unsigned color);
QColor TextColor(const QWidget* widget);
QColor BackColor(const QWidget* widget);

// UTF-8 text of the calculation functions <-> Qt text.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace tirvolo
