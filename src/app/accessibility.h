// What a screen reader is told about the program's controls: names, roles,
// descriptions and values, over Qt's accessibility layer (AT-SPI on Linux).
//
// Most controls describe themselves: buttons, option buttons and check boxes
// by their text, and every control by its tool tip. What Qt cannot know is
// which caption belongs to which box, scroll bar or result, that a result
// label is a value rather than a caption, and that some labels are pressed
// like buttons (the main menu's entries). That is said here, once, for every
// window.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tirvolo {

// Installs the program's accessible interfaces (results, clickable labels,
// top-level windows). Call once, before the first window is built.
void InstallAccessibility();

// Both marks are read when a screen reader first asks about the label: give
// them right after the label is made, before its text or tool tip is set.
//
// A label that shows a value (a result, a scroll bar's readout): its
// accessible name is its caption's text, its value its own text.
void MarkResult(QLabel* label);
bool IsResult(const QWidget* widget);

// A label pressed like a button: a screen reader presses it by sending the
// label a left click.
void MarkClickable(QLabel* label);

// Gives every box, scroll bar, list, date field and result of a built window
// the caption beside it: the nearest caption label to its left in the same
// row of its layout (or just above it in a column). Boxes and scroll bars
// take their caption as buddy, so their name follows a caption that changes
// with the unit; results and readouts look their caption up when asked.
void LinkCaptions(QWidget* window);

// The caption a control was given by LinkCaptions (nullptr: none).
QLabel* CaptionOf(const QWidget* control);

// The accessible name a control has now: its own accessible name, else its
// caption's text, without a trailing colon and the "&" of a mnemonic.
QString AccessibleNameOf(const QWidget* control);

// The highlighted entry of a list drawn as labels (the main menu): the label
// is announced as the focused item; nullptr announces none.
void SetHighlightedEntry(QWidget* list, QLabel* entry);

}  // namespace tirvolo
