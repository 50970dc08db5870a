// The program-wide parts of the startup and exit sequences. The main window's
// load and unload handlers (FrmMenu::Form_Load, FrmMenu::Form_Unload) run
// them together with their own window steps.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace tirvolo {

inline const QString kAppTitle = QStringLiteral("Tirvolo");

// Refuses a second instance and systems older than Windows 2000, each with its
// message box. False when the program must end; nothing has been read or
// written then.
bool StartupChecks();

// Program folder (AppPath), the locale's decimal separator, the built-in link
// list and atmosphere tables, the data folder (DataPath), the settings folder
// and the settings themselves.
// SettingsDir is chosen with ChooseSettingsDir unless it is already set.
void InitProgramState();

// The installation's data folder for a program in appPath: the folder that
// an installation puts beside its program folder ("../share/tirvolo/" from
// "<prefix>/bin/"), ending in "/"; empty when there is none (the program runs
// from its build folder).
QString InstalledDataDir(const QString& appPath);

// Position memory at exit: with RemindPosition 1 the given main window
// position (twips) becomes IniLeft and IniTop, kept within the range the
// settings file reads back (0..32000); otherwise both become 0.
void StoreWindowPosition(int leftTwips, int topTwips);

// The exit's write of the settings file. When it fails, a message box names
// the file and the reason (the previous file is kept as it was). False then.
bool SaveSettingsAtExit();

// The message of that box.
QString SettingsNotSavedText(const QString& path, const QString& reason);

// Whether a window frame (pixels) at its place can be seen and grabbed: the
// strip of its title bar lies on one of the available screen areas by at
// least a small piece (48 by 12 pixels, or the whole strip when smaller).
bool PositionVisible(const QRect& frame, const QList<QRect>& availableAreas);

// A top-level window restored at a stored position that no screen shows any
// more (a monitor unplugged since) goes to the default place, the top-left
// corner of the primary screen's available area. True when it was moved.
bool KeepOnScreen(QWidget* window);

}  // namespace tirvolo
