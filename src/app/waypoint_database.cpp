#include "app/waypoint_database.h"

#include "app/globals.h"

namespace tirvolo {

namespace {

class NoWaypointDatabase final : public WaypointDatabase {
public:
    void CheckNavDB() override { DBState = 1; }
    void LoadNavDB() override { DBState = 1; }
    void NavDBFileName() override {}
    QString NavDBDisplayName() override { return QString(); }
    DatabaseChoice ChooseDatabase(QWidget*, const QString&) override { return DatabaseChoice::Cancelled; }
};

WaypointDatabase* gWaypointDatabase = nullptr;

}  // namespace

WaypointDatabase& WaypointDb() {
    static NoWaypointDatabase none;
    return gWaypointDatabase ? *gWaypointDatabase : none;
}

void SetWaypointDatabase(WaypointDatabase* database) { gWaypointDatabase = database; }

}  // namespace tirvolo
