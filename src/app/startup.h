// The program-wide parts of the startup and exit sequences. The main window's
// load and unload handlers (FrmMenu::Form_Load, FrmMenu::Form_Unload) run
// them together with their own window steps.
#pragma once

#include <QList>
#include <QRect>
#include <QString>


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
// Also sets the program up to hear of a write past the file-size limit
// (ulimit -f) as a failed write rather than to be ended by SIGXFSZ, so the
// exit can say the settings were not saved.
void InitProgramState();

// Ignores SIGXFSZ: a write past the file-size limit fails with EFBIG.
void IgnoreFileSizeSignal();

// The installation's data folder for a program in appPath: the folder that
// an installation puts beside its program folder ("../share/tirvolo/" from
// "<prefix>/bin/"), ending in "/"; empty when there is none (the program runs
// from its build folder).
QString InstalledDataDir(const QString& appPath);

// Position memory at exit: with RemindPosition 1 the given main window
// position (twips) becomes IniLeft and IniTop, kept within the range the
// settings file reads back (0..32000); otherwise both become 0.
void StoreWindowPosition(int leftTwips, int topTwips);

struct UnreadSettings;

// Says once, at start, which settings file could not be read and why
// (UnreadSettingsFile), that it is left as it is, and asks whether the exit may
// replace it when it is a regular file the exit would write. Nothing when the
// file was read or is missing.
void TellUnreadSettings();
// The text of that box: with writtenTo, where the settings go instead; else
// the question (replaceable) or that nothing is saved.
QString UnreadSettingsText(const UnreadSettings& unread, bool replaceable, const QString& writtenTo);

// The exit's write of the settings file. A settings file kept because it could
// not be read at start is not written, and nothing is said; nor is one that
// already holds exactly the text the write would give it (true then). When it fails, a message box names
// the file and the reason (the previous file is kept as it was). False then.
bool SaveSettingsAtExit();

// The message of that box.
QString SettingsNotSavedText(const QString& path, const QString& reason);

// Whether a window frame (pixels) at its place can be seen and grabbed: the
// strip of its title bar lies on one of the available screen areas by at
// least a small piece (48 by 12 pixels, or the whole strip when smaller).
bool PositionVisible(const QRect& frame, const QList<QRect>& availableAreas);

}  // namespace tirvolo
