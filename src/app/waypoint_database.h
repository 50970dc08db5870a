// The active waypoint database as the main window and the options window use
// it: the file named by the DBPath setting, its state DBState and name
// DBName. The windows know only this interface; the program installs the
// database code behind it at start (navdb/database.h), as it hands the menu
// the calculator windows.
#pragma once

#include <QString>

class QWidget;

namespace tirvolo {

inline const QString kNoActiveDatabaseText = QStringLiteral("No active Waypoint Database");
inline const QString kNoWaypointDBText = QStringLiteral("No waypoint DB");
inline const QString kMenuChooserTitle = QStringLiteral("Default Waypoint Database");

enum class DatabaseChoice { Cancelled, Unusable, Loaded };

class WaypointDatabase {
public:
    virtual ~WaypointDatabase() = default;
    // Checks the file named by DBPath: DBState 0 when usable, 1 otherwise.
    virtual void CheckNavDB() = 0;
    // Reads the whole file named by DBPath: DBState 0, or 1 when it cannot
    // be read.
    virtual void LoadNavDB() = 0;
    // DBName from DBPath: the text after the last folder separator.
    virtual void NavDBFileName() = 0;
    // The database label text of the active database: "europe_200.. (0805)".
    virtual QString NavDBDisplayName() = 0;
    // The file dialog with the given title, then the check and the load of
    // the chosen file. A file that fails leaves no database active (DBPath
    // emptied, DBState 1); a cancelled dialog changes nothing.
    virtual DatabaseChoice ChooseDatabase(QWidget* parent, const QString& title) = 0;
};

// The installed database. With none installed no file is usable: every
// check and load gives DBState 1, and choosing a file is cancelled.
WaypointDatabase& WaypointDb();
void SetWaypointDatabase(WaypointDatabase* database);  // nullptr: none again

}  // namespace tirvolo
