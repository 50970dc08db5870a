// The active waypoint database of the program: the file named by the DBPath
// setting, its state DBState and name DBName, checked, loaded and chosen here.
// The file routines themselves are plain C++ (navdb/navdb.h). The windows
// reach these through the WaypointDatabase the program installs.
#pragma once

#include <QString>

#include "app/platform.h"
#include "app/waypoint_database.h"

class QWidget;

namespace tirvolo {

inline const QString kDatabaseFilter = QStringLiteral("Database file (*.dat)");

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
DatabaseChoice ChooseDatabase(QWidget* parent, const QString& title);

// The routines above as the WaypointDatabase the program installs
// (SetWaypointDatabase): one for the life of the program.
WaypointDatabase& NavDBWaypointDatabase();

}  // namespace tirvolo
