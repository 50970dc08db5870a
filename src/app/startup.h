// The program-wide parts of the startup and exit sequences. The main window's
// load and unload handlers (FrmMenu::Form_Load, FrmMenu::Form_Unload) run
// them together with their own window steps.
#pragma once

#include <QString>

namespace tirvolo {

inline const QString kAppTitle = QStringLiteral("Tirvolo");

// Refuses a second instance and systems older than Windows 2000, each with its
// message box. False when the program must end; nothing has been read or
// written then.
bool StartupChecks();

// Program folder (AppPath), the locale's decimal separator, the built-in link
// list and atmosphere tables, the settings folder and the settings themselves.
// SettingsDir is chosen with ChooseSettingsDir unless it is already set.
void InitProgramState();

// Position memory at exit: with RemindPosition 1 the given main window
// position (twips) becomes IniLeft and IniTop, kept within the range the
// settings file reads back (0..32000); otherwise both become 0.
void StoreWindowPosition(int leftTwips, int topTwips);

}  // namespace tirvolo
