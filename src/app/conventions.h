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
class QPalette;
class QStyle;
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

// The program's look: the Fusion style on the desktop's palette. The windows'
// fixed colours are kept where they are readable on it and adjusted where
// they are not (ReadableColor); they follow the palette when it changes.
void ApplyProgramStyle();
// Palettes a user can ask for (--palette=dark, --palette=high-contrast) where
// the desktop gives Qt none of its own, and the tests measure the colours on.
QPalette DarkPalette();
QPalette HighContrastPalette();

// WCAG 2.1 relative luminance of a colour and the contrast ratio of two.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);
// The colour itself when it has a contrast of at least minimum against the
// other one; else the same hue moved towards black or white (whichever lies
// further from the other colour) just far enough.
QColor ReadableColor(const QColor& color, const QColor& against, double minimum = 4.5);
// The colours a widget shows: on a light palette its fixed colours as they
// are; on a dark or high-contrast one its fixed text colour against what is
// behind it, or its fixed back colour against its text, made readable.
void ApplyFixedColors(QWidget* widget);
// That style (owned by the caller): Fusion, with a visible focus frame on
// scroll bars.
QStyle* CreateProgramStyle();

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
// cancel button, F1 opens the help page given with SetHelpPage) on a window
// and every control in it.
void InstallWindowConventions(QWidget* window);
// The button that Escape presses ("Exit" unless a window says otherwise).
void SetCancelButton(QWidget* window, QPushButton* button);

// Colours are 24-bit numbers with red in the low byte.
QColor ColorFromNumber(unsigned color);
void SetTextColor(QWidget* widget, unsigned color);
// The same for the enabled look only: disabled, the widget shows the
// palette's disabled text, so it still looks disabled.
void SetEnabledTextColor(QWidget* widget, unsigned color);
void SetBackColor(QWidget* widget, unsigned color);
QColor TextColor(const QWidget* widget);
QColor BackColor(const QWidget* widget);

// UTF-8 text of the calculation functions <-> Qt text.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace tirvolo
