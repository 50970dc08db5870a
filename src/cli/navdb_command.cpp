// tirvolo-cli navdb build|info: making a waypoint database from the
// OurAirports CSV files, and what a database file holds.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/commands.h"
#include "core/terminal_text.h"
#include "core/numtext.h"
#include "navdb/navdb.h"
#include "navdb/navdb_build.h"

namespace tirvolo::cli {

namespace {

// Sorts the records and writes the database beside the target, renamed over
// it when whole, so a failed write never leaves half a database under the
// chosen name.
void WriteDatabase(const std::string& path, std::vector<NavRecord>& records, std::int32_t edition) {
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) throw UsageError("--output: cannot write " + path);
    bool written = false;
    try {
        written = WriteNavDB(records, edition, out);
    } catch (const NavBuildError& e) {
        std::fclose(out);
        std::remove(temporary.c_str());
        throw UsageError(e.what());
    }
    if (std::fclose(out) != 0) written = false;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw UsageError("--output: cannot write " + path);
    }
}

// The value of a positional argument of a command.
std::string Positional(Command& cmd, const std::string& name) {
    const CLI::Option* option = cmd.App().get_option_no_throw(name);
    return option && option->count() > 0 ? option->results().front() : std::string();
}

void Build(Command& cmd, std::ostream& out) {
    std::int32_t edition = 0;
    if (cmd.Given("edition") && !ParseIntText(cmd.Value("edition"), edition))
        throw UsageError("--edition must be a whole number from -2147483648 to 2147483647");
    const std::string output = cmd.Value("output");
    if (!HasNavDBExtension(output)) throw UsageError("--output must name a file ending in .dat");

    std::vector<NavRecord> records;
    NavBuildSummary summary;
    // Each file is read in blocks and handled row by row: only the records
    // kept are held, whatever the size of the text.
    const auto read = [&](const char* option, auto reader) {
        try {
            reader(cmd.Value(option), records, summary, kMaxCsvBytes);
        } catch (const NavBuildError& e) {
            throw UsageError(std::string("--") + option + ": " + e.what());
        }
    };
    read("airports", ReadAirportsCsvFile);
    if (cmd.Given("navaids")) read("navaids", ReadNavaidsCsvFile);
    WriteDatabase(output, records, edition);
    out << "Waypoints: " << summary.Written() << " (airports " << summary.airports << ", VORs " << summary.vors
        << ", NDBs " << summary.ndbs << ")\n"
        << "Left out: " << summary.badIdent << " with an identifier the format cannot hold, " << summary.otherType
        << " of other types, " << summary.badPosition << " without a usable position, " << summary.badFrequency
        << " without a usable frequency, " << summary.shortRows << " short rows\n"
        << "Written: " << TerminalSafe(output) << '\n';
}

void Info(Command& cmd) {
    const std::string file = Positional(cmd, "file");
    std::string problem;
    if (!CheckNavDBFile(file, &problem)) throw UsageError(file + " is not a usable waypoint database: " + problem);
    if (!MapNavDBFile(file)) throw UsageError(file + " cannot be read");
    int types[4] = {0, 0, 0, 0};
    for (std::int32_t r = 1; r <= NavDBCount; ++r) ++types[WaypointTypeOf(NavRecords(r))];
    cmd.Print({{"Waypoints", "waypoints", std::to_string(NavDBCount)},
               {"Airports", "airports", std::to_string(types[kWaypointAirport])},
               {"VORs", "vors", std::to_string(types[kWaypointVor])},
               {"NDBs", "ndbs", std::to_string(types[kWaypointNdb])},
               {"Intersections", "intersections", std::to_string(types[kWaypointIntersection])},
               {"Edition", "edition", std::to_string(NavDBEdition)},
               {"Display name", "display_name", NavDBDisplayName(NavDBFileName(file), NavDBEdition), ResultKind::Text}});
    ReleaseNavDB();
}

}  // namespace

std::unique_ptr<Command> MakeNavDBCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "navdb", "Waypoint database files: build one from OurAirports CSV files, or describe one", out);
    Command& build = c->AddSubcommand(
        "build", "Build a waypoint database from the OurAirports airports.csv (and navaids.csv) files");
    CLI::App& b = build.App();
    b.add_option("--airports", "airports.csv of OurAirports (columns ident, type, latitude_deg, longitude_deg; at most 1 GiB), "
                 "a file or a stream such as /dev/stdin")
        ->type_name("FILE")
        ->required();
    b.add_option("--navaids",
                 "navaids.csv of OurAirports (columns ident, type, frequency_khz, latitude_deg, longitude_deg; at "
                 "most 1 GiB)")
        ->type_name("FILE");
    b.add_option("--edition", "edition number stored in the header, a whole number (default 0)")->type_name("N");
    b.add_option("--output", "the database file to write (name ending in .dat)")->type_name("FILE")->required();
    build.SetExample("tirvolo-cli navdb build --airports airports.csv --navaids navaids.csv --edition 2612 "
                     "--output world.dat");
    build.SetRun([&out](Command& cmd) { Build(cmd, out); });

    Command& info = c->AddSubcommand("info", "Waypoint count, edition and short name of a database file");
    info.App().add_option("file", "the database file")->type_name("FILE")->required();
    info.AddJson();
    info.SetExample("tirvolo-cli navdb info /usr/share/tirvolo/Tirvolo-sample.dat");
    info.SetRun([](Command& cmd) { Info(cmd); });
    // After the subcommands, which would take it as theirs.
    c->SetExample("tirvolo-cli navdb info /usr/share/tirvolo/Tirvolo-sample.dat");
    return c;
}

}  // namespace tirvolo::cli
