// tirvolo-cli navdb build|info: making a waypoint database from the
// OurAirports CSV files, and what a database file holds.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "core/numtext.h"
#include "navdb/navdb.h"
#include "navdb/navdb_build.h"

namespace tirvolo::cli {

namespace {

std::string ReadWholeFile(const std::string& option, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError("--" + option + ": cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw UsageError("--" + option + ": cannot read " + path);
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Written beside the target and renamed over it, so a failed write never
    // leaves half a database under the chosen name.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            throw UsageError("--output: cannot write " + path);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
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
    std::vector<unsigned char> image;
    try {
        const std::string airports = cmd.Value("airports");
        ReadAirportsCsv(ReadWholeFile("airports", airports), airports, records, summary);
        if (cmd.Given("navaids")) {
            const std::string navaids = cmd.Value("navaids");
            ReadNavaidsCsv(ReadWholeFile("navaids", navaids), navaids, records, summary);
        }
        image = BuildNavDBImage(std::move(records), edition);
    } catch (const NavBuildError& e) {
        throw UsageError(e.what());
    }
    WriteWholeFile(output, image);
    out << "Waypoints: " << summary.Written() << " (airports " << summary.airports << ", VORs " << summary.vors
        << ", NDBs " << summary.ndbs << ")\n"
        << "Left out: " << summary.badIdent << " with an identifier the format cannot hold, " << summary.otherType
        << " of other types, " << summary.badPosition << " without a usable position, " << summary.badFrequency
        << " without a usable frequency, " << summary.shortRows << " short rows\n"
        << "Written: " << output << '\n';
}

void Info(Command& cmd) {
    const std::string file = Positional(cmd, "file");
    std::string problem;
    if (!CheckNavDBFile(file, &problem)) throw UsageError(file + " is not a usable waypoint database: " + problem);
    if (!LoadNavDBFile(file)) throw UsageError(file + " cannot be read");
    int types[4] = {0, 0, 0, 0};
    for (std::int32_t r = 1; r <= NavDBCount; ++r) ++types[WaypointTypeOf(NavRecords(r))];
    cmd.Print({{"Waypoints", "waypoints", std::to_string(NavDBCount)},
               {"Airports", "airports", std::to_string(types[kWaypointAirport])},
               {"VORs", "vors", std::to_string(types[kWaypointVor])},
               {"NDBs", "ndbs", std::to_string(types[kWaypointNdb])},
               {"Intersections", "intersections", std::to_string(types[kWaypointIntersection])},
               {"Edition", "edition", std::to_string(NavDBEdition)},
               {"Display name", "display_name", NavDBDisplayName(NavDBFileName(file), NavDBEdition)}});
    ReleaseNavDB();
}

}  // namespace

std::unique_ptr<Command> MakeNavDBCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "navdb", "Waypoint database files: build one from OurAirports CSV files, or describe one", out);
    Command& build = c->AddSubcommand(
        "build", "Build a waypoint database from the OurAirports airports.csv (and navaids.csv) files");
    CLI::App& b = build.App();
    b.add_option("--airports", "airports.csv of OurAirports (columns ident, type, latitude_deg, longitude_deg)")
        ->type_name("FILE")
        ->required();
    b.add_option("--navaids",
                 "navaids.csv of OurAirports (columns ident, type, frequency_khz, latitude_deg, longitude_deg)")
        ->type_name("FILE");
    b.add_option("--edition", "edition number stored in the header, a whole number (default 0)")->type_name("N");
    b.add_option("--output", "the database file to write (name ending in .dat)")->type_name("FILE")->required();
    build.SetRun([&out](Command& cmd) { Build(cmd, out); });

    Command& info = c->AddSubcommand("info", "Waypoint count, edition and short name of a database file");
    info.App().add_option("file", "the database file")->type_name("FILE")->required();
    info.AddJson();
    info.SetRun([](Command& cmd) { Info(cmd); });
    return c;
}

}  // namespace tirvolo::cli
