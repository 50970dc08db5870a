#include "navdb/database.h"

#include "app/globals.h"
#include "navdb/navdb.h"

namespace tirvolo {

namespace {

std::string LocalPath(const QString& path) { return path.toLocal8Bit().toStdString(); }

}  // namespace

void CheckNavDB() {
    DBState = 1;
    if (CheckNavDBFile(LocalPath(Settings.DBPath))) DBState = 0;
}

void LoadNavDB() { DBState = LoadNavDBFile(LocalPath(Settings.DBPath)) ? 0 : 1; }

void NavDBFileName() { DBName = QString::fromStdString(tirvolo::NavDBFileName(Settings.DBPath.toStdString())); }

QString NavDBDisplayName() {
    return QString::fromStdString(tirvolo::NavDBDisplayName(DBName.toStdString(), NavDBEdition));
}

FileChoice ChooseDBFile(QWidget* parent, const QString& title, const QString& initialFolder) {
    FileChoice choice = FileDialogs().OpenFile(parent, title, initialFolder, kDatabaseFilter);
    // Cut at the first NUL, as the names of the system dialog are.
    const auto cut = [](QString& s) {
        const qsizetype nul = s.indexOf(QChar(0));
        if (nul >= 0) s.truncate(nul);
    };
    cut(choice.path);
    cut(choice.fileName);
    if (choice.path.isEmpty()) choice.fileName.clear();
    return choice;
}

DatabaseChoice ChooseDatabase(QWidget* parent, const QString& title) {
    // The data folder holds the sample database (the program folder, unless installed).
    const QString initial = Settings.DBPath.isEmpty() ? DataPath : Settings.DBPath;
    const FileChoice choice = ChooseDBFile(parent, title, initial);
    if (choice.path.isEmpty()) return DatabaseChoice::Cancelled;
    Settings.DBPath = choice.path;
    CheckNavDB();
    if (DBState == 0) LoadNavDB();
    if (DBState != 0) {
        // A failed choice leaves no database active, even one loaded before.
        ReleaseNavDB();
        Settings.DBPath.clear();
        return DatabaseChoice::Unusable;
    }
    DBName = choice.fileName;
    return DatabaseChoice::Loaded;
}

namespace {

class NavDBDatabase final : public WaypointDatabase {
public:
    void CheckNavDB() override { tirvolo::CheckNavDB(); }
    void LoadNavDB() override { tirvolo::LoadNavDB(); }
    void NavDBFileName() override { tirvolo::NavDBFileName(); }
    QString NavDBDisplayName() override { return tirvolo::NavDBDisplayName(); }
    DatabaseChoice ChooseDatabase(QWidget* parent, const QString& title) override {
        return tirvolo::ChooseDatabase(parent, title);
    }
};

}  // namespace

WaypointDatabase& NavDBWaypointDatabase() {
    static NavDBDatabase database;
    return database;
}

}  // namespace tirvolo
