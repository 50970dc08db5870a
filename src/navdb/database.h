// The active waypoint database of the program: the file named by the DBPath
// setting, its state DBState and name DBName, checked, loaded and chosen here.
// The file routines themselves are plain C++ (navdb/navdb.h).
#pragma once

#include <QString>

#include "app/platform.h"

class QWidget;

namespace tirvolo {

inline const QString kNoActiveDatabaseText = QStringLiteral("No active Waypoint Database");
inline const QString kNoWaypointDBText = QStringLiteral("No waypoint DB");
inline const QString kDatabaseFilter = QStringLiteral("Database file (*.dat)");
inline const QString kMenuChooserTitle = QStringLiteral("Default Waypoint Database");

// Checks the file named by DBPath: DBState 0 when usable (count and edition
// read), 1 otherwise.
void CheckNavDB();
// Reads the whole file named by DBPath into the tables: DBState 0, or 1 (and
// the tables released) when it cannot be read.
void LoadNavDB();
// DBName from DBPath: the text after the last folder separator.
void NavDBFileName();
// The database label text of the active database: "europe_200.. (0805)".
QString NavDBDisplayName();

// The file-open dialog for a database file, starting in initialFolder.
FileChoice ChooseDBFile(QWidget* parent, const QString& title, const QString& initialFolder);

// Choosing a database (the main window's label, the options window): the
// dialog with the given title, starting at the active file or in the data
// folder (where the sample database is), then the check and the load of the chosen file. A file that fails
// leaves no database active (DBPath emptied, DBState 1), even one loaded
// before; a cancelled dialog changes nothing.
enum class DatabaseChoice { Cancelled, Unusable, Loaded };
DatabaseChoice ChooseDatabase(QWidget* parent, const QString& title);

// The main window's label: ChooseDatabase with its title. Returns the label's
// new text, or a null string when the dialog was cancelled.
QString ChooseDatabaseFromMenu(QWidget* parent);

}  // namespace tirvolo
