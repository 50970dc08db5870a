// tirvolo-cli waypoint: the search window on the command line. Prints, for
// every record with the identifier, the search list's line, the details and
// the coordinates an Import writes into a window's boxes.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "navdb/navdb.h"

namespace tirvolo::cli {

namespace {

// "N49:0:46.1" (with seconds) or "N49:1" as the boxes would hold them.
std::string Coordinate(bool positive, char plus, char minus, const std::string& deg, const std::string& min,
                       const std::string& sec) {
    std::string text(1, positive ? plus : minus);
    text += deg + ":" + min;
    if (!sec.empty()) text += ":" + sec;
    return text;
}

void Run(Command& cmd) {
    const CLI::Option* identOption = cmd.App().get_option_no_throw("ident");
    const std::string typed =
        identOption && identOption->count() > 0 ? identOption->results().front() : std::string();
    std::string ident;
    if (!IdentFromTyped(typed, ident) || ident.empty()) throw UsageError("IDENT must be 1 to 5 letters and digits");
    const std::string db = cmd.Value("db");
    std::string problem;
    if (!CheckNavDBFile(db, &problem))
        throw UsageError("--db: " + db + " is not a usable waypoint database: " + problem);
    // Mapped: a lookup reads only the pages the search touches.
    if (!MapNavDBFile(db)) throw UsageError("--db: " + db + " cannot be read");

    const IdentRange found = FindIdent(ident);
    std::vector<Result> results;
    if (found.first == 0) {
        results.push_back({"Details", "details", "..Not found.."});
    } else {
        results.push_back({"Matches", "matches", std::to_string(found.last - found.first + 1)});
        for (std::int32_t r = found.first; r <= found.last; ++r) {
            const std::string n = std::to_string(r - found.first + 1);
            SetImportFromRecord(r);
            const WaypointFields s = SetWaypointFields(true, kDecSep);
            const WaypointFields m = SetWaypointFields(false, kDecSep);
            results.push_back({"Line " + n, "line_" + n, FormatWaypointLine(r)});
            results.push_back({"Details " + n, "details_" + n, WaypointDetails(r, kDecSep)});
            if (!s.valid) {
                results.push_back({"Import " + n, "import_" + n,
                                   "not imported: latitude beyond 90 or longitude beyond 180 degrees"});
                continue;
            }
            results.push_back(
                {"Latitude " + n, "latitude_" + n, Coordinate(s.north, 'N', 'S', s.latDeg, s.latMin, s.latSec)});
            results.push_back(
                {"Longitude " + n, "longitude_" + n, Coordinate(s.east, 'E', 'W', s.lonDeg, s.lonMin, s.lonSec)});
            results.push_back({"Latitude without seconds " + n, "latitude_dm_" + n,
                               Coordinate(m.north, 'N', 'S', m.latDeg, m.latMin, "")});
            results.push_back({"Longitude without seconds " + n, "longitude_dm_" + n,
                               Coordinate(m.east, 'E', 'W', m.lonDeg, m.lonMin, "")});
        }
    }
    ReleaseNavDB();
    // Lines, details and coordinates are texts; only the count is a number.
    for (Result& r : results)
        if (r.key != "matches") r.kind = ResultKind::Text;
    cmd.Print(results);
}

}  // namespace

std::unique_ptr<Command> MakeWaypointCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(root, "waypoint",
                                       "Search a waypoint database for an identifier: each match's line and details, "
                                       "and its coordinates as --from, --lat and --lon take them",
                                       out);
    c->SetExample("tirvolo-cli waypoint --db /usr/share/tirvolo/Tirvolo-sample.dat LFPG");
    c->App().add_option("--db", "the waypoint database file")->type_name("FILE")->required();
    c->App()
        .add_option("ident", "the identifier: 1 to 5 letters and digits, in any case")
        ->type_name("IDENT")
        ->required();
    c->AddJson();
    c->SetRun([](Command& cmd) { Run(cmd); });
    return c;
}

}  // namespace tirvolo::cli
