// The waypoint database at scale, against sqlite3 doing the same work, each
// pair of runs interleaved and the medians compared:
//   build:  tirvolo-cli navdb build on 10^4, 10^5 and 10^6 generated
//           OurAirports rows (wall time, peak RSS, peak RSS above the size of
//           the file written) against sqlite3 importing the same CSV and
//           indexing its identifiers;
//   lookup: tirvolo-cli waypoint --db on files of 10^4 and 10^6 waypoints
//           (and the ratio of the two) against an indexed sqlite3 SELECT;
//   endless: the builder on /dev/zero as its standard input (exit status and
//           peak RSS).
// The peer is skipped, with a note, when no sqlite3 program is installed.
// Usage: navdb_scale_bench [runs]   (default 5 builds and 31 lookups a size)
// TIRVOLO_CLI in the environment names another tirvolo-cli to measure (an
// older build, for figures before and after a change).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "navdb/navdb.h"
#include "navdb/navdb_build.h"
#include "ourairports_csv.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    double ms = 0;
    double peakMB = 0;
    int status = -1;
};

// Runs a program with its output thrown away and standard input from
// stdinPath; wall time and peak resident memory of the child.
// A memory limit (address space, bytes) other than 0 applies to the child only.
RunResult SpawnHere(const std::vector<std::string>& args, const std::string& stdinPath, std::uint64_t memoryLimit) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    struct rlimit saved {};
    ::getrlimit(RLIMIT_AS, &saved);
    if (memoryLimit != 0) {
        struct rlimit limited = saved;
        limited.rlim_cur = static_cast<rlim_t>(memoryLimit);
        ::setrlimit(RLIMIT_AS, &limited);
    }
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    if (memoryLimit != 0) ::setrlimit(RLIMIT_AS, &saved);
    if (spawned == 0) {
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) == pid) {
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            result.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        }
    }
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// The kernel counts the peak memory of the process a child was started from
// (up to its exec) in the child's peak, so the programs are started by a
// small process forked before this one has built any data: requests go to it
// through a pipe, results come back through another.
class Spawner {
public:
    Spawner() {
        int request[2], reply[2];
        if (::pipe(request) != 0 || ::pipe(reply) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(request[1]);
            ::close(reply[0]);
            Serve(request[0], reply[1]);
            ::_exit(0);
        }
        ::close(request[0]);
        ::close(reply[1]);
        to_ = request[1];
        from_ = reply[0];
    }
    ~Spawner() {
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    RunResult Run(const std::vector<std::string>& args, const std::string& stdinPath, std::uint64_t memoryLimit) {
        std::string message = std::to_string(memoryLimit) + '\0' + stdinPath + '\0';
        for (const std::string& a : args) message += a + '\0';
        const std::uint64_t size = message.size();
        RunResult r;
        if (!WriteAll(to_, &size, sizeof size) || !WriteAll(to_, message.data(), message.size()) ||
            !ReadAll(from_, &r, sizeof r))
            r.status = -1;
        return r;
    }

private:
    static bool WriteAll(int fd, const void* p, std::size_t n) {
        const auto* c = static_cast<const char*>(p);
        while (n > 0) {
            const ssize_t w = ::write(fd, c, n);
            if (w <= 0) return false;
            c += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }
    static bool ReadAll(int fd, void* p, std::size_t n) {
        auto* c = static_cast<char*>(p);
        while (n > 0) {
            const ssize_t r = ::read(fd, c, n);
            if (r <= 0) return false;
            c += r;
            n -= static_cast<std::size_t>(r);
        }
        return true;
    }
    static void Serve(int in, int out) {
        std::uint64_t size = 0;
        while (ReadAll(in, &size, sizeof size)) {
            std::string message(size, '\0');
            if (!ReadAll(in, message.data(), message.size())) return;
            std::vector<std::string> parts;
            for (std::size_t at = 0; at < message.size();) {
                const std::size_t end = message.find('\0', at);
                parts.push_back(message.substr(at, end - at));
                at = end + 1;
            }
            if (parts.size() < 3) return;
            const std::uint64_t memoryLimit = std::stoull(parts[0]);
            const std::string stdinPath = parts[1];
            parts.erase(parts.begin(), parts.begin() + 2);
            const RunResult r = SpawnHere(parts, stdinPath, memoryLimit);
            if (!WriteAll(out, &r, sizeof r)) return;
        }
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

Spawner* gSpawner = nullptr;

std::string Cli() {
    const char* other = std::getenv("TIRVOLO_CLI");
    return other && *other ? other : TIRVOLO_CLI;
}

RunResult Spawn(const std::vector<std::string>& args, const std::string& stdinPath = "/dev/null",
                std::uint64_t memoryLimit = 0) {
    return gSpawner->Run(args, stdinPath, memoryLimit);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

double FileMB(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

struct Samples {
    std::vector<double> ms, mb;
    void Add(const RunResult& r) {
        ms.push_back(r.ms);
        mb.push_back(r.peakMB);
    }
};

void BuildBench(const std::string& dir, const std::optional<std::string>& sqlite, int runs) {
    std::printf("navdb build: OurAirports-style rows, %d interleaved runs, medians\n", runs);
    std::printf("%9s %8s | %9s %9s %10s %9s | %9s %9s | %7s %7s\n", "rows", "CSV MB", "ms", "peak MB", "above out",
                "out MB", "sqlite ms", "sqlite MB", "time x", "mem x");
    for (long rows : {10'000L, 100'000L, 1'000'000L}) {
        const std::string csv = dir + "/airports-" + std::to_string(rows) + ".csv";
        {
            std::FILE* f = std::fopen(csv.c_str(), "wb");
            if (!f || !tirvolo::bench::WriteOurAirportsCsv(f, rows, 24) || std::fclose(f) != 0) {
                std::printf("cannot write %s\n", csv.c_str());
                return;
            }
        }
        const std::string out = dir + "/built-" + std::to_string(rows) + ".dat";
        const std::string db = dir + "/peer-" + std::to_string(rows) + ".sqlite";
        Samples ours, peer;
        for (int i = 0; i < runs; ++i) {
            const RunResult r = Spawn({Cli(), "navdb", "build", "--airports", csv, "--output", out});
            if (r.status != 0) {
                std::printf("navdb build failed (status %d)\n", r.status);
                return;
            }
            ours.Add(r);
            if (sqlite) {
                fs::remove(db);
                peer.Add(Spawn({*sqlite, db, ".import --csv " + csv + " airports",
                                "CREATE INDEX airports_ident ON airports(ident);"}));
            }
        }
        const double outMB = FileMB(out);
        const double ms = Median(ours.ms), mb = Median(ours.mb);
        if (sqlite) {
            const double pms = Median(peer.ms), pmb = Median(peer.mb);
            std::printf("%9ld %8.1f | %9.1f %9.1f %10.1f %9.1f | %9.1f %9.1f | %7.2f %7.2f\n", rows, FileMB(csv), ms,
                        mb, mb - outMB, outMB, pms, pmb, ms / pms, mb / pmb);
        } else {
            std::printf("%9ld %8.1f | %9.1f %9.1f %10.1f %9.1f | %9s %9s | %7s %7s\n", rows, FileMB(csv), ms, mb,
                        mb - outMB, outMB, "-", "-", "-", "-");
        }
        fs::remove(csv);
        fs::remove(db);
    }
    std::printf("target: peak RSS at most 64 MB above the size of the file written\n\n");
}

// A database of n waypoints with random identifiers, and the same waypoints as
// an indexed sqlite3 table; returns identifiers present in both.
std::vector<std::string> MakeLookupFiles(long n, const std::string& dat, const std::string& db,
                                         const std::optional<std::string>& sqlite) {
    std::mt19937 gen(static_cast<unsigned>(n));
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<int> len(2, 5), letter(0, 25), any(0, 35), type(0, 3);
    std::uniform_int_distribution<int> lat(-3240000, 3240000), lon(-6480000, 6480000);
    std::vector<tirvolo::NavRecord> records;
    std::vector<std::string> idents;
    const std::string csv = db + ".csv";
    std::ofstream rows(csv);
    rows << "ident,type,lat,lon\n";
    for (long i = 0; i < n; ++i) {
        std::string id(1, chars[letter(gen)]);
        for (int k = 1, m = len(gen); k < m; ++k) id += chars[any(gen)];
        const int t = type(gen), la = lat(gen), lo = lon(gen);
        records.push_back(tirvolo::MakeNavRecord(t, id, la, lo, 0));
        rows << id << ',' << t << ',' << la << ',' << lo << '\n';
        if (i % (n / 50) == 0) idents.push_back(id);
    }
    rows.close();
    const std::vector<unsigned char> image = tirvolo::BuildNavDBImage(std::move(records), 1);
    std::ofstream(dat, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                               static_cast<std::streamsize>(image.size()));
    if (sqlite) {
        fs::remove(db);
        Spawn({*sqlite, db, ".import --csv " + csv + " waypoints", "CREATE INDEX waypoints_ident ON waypoints(ident);"});
    }
    fs::remove(csv);
    return idents;
}

void LookupBench(const std::string& dir, const std::optional<std::string>& sqlite, int runs) {
    std::printf("waypoint --db lookup, %d interleaved runs a size, medians\n", runs);
    std::printf("%9s | %9s | %9s | %7s\n", "waypoints", "ms", "sqlite ms", "x");
    double first = 0, last = 0;
    for (long n : {10'000L, 1'000'000L}) {
        const std::string dat = dir + "/lookup-" + std::to_string(n) + ".dat";
        const std::string db = dir + "/lookup-" + std::to_string(n) + ".sqlite";
        const std::vector<std::string> idents = MakeLookupFiles(n, dat, db, sqlite);
        std::vector<double> ours, peer;
        for (int i = 0; i < runs; ++i) {
            const std::string& id = idents[static_cast<std::size_t>(i) % idents.size()];
            const RunResult r = Spawn({Cli(), "waypoint", "--db", dat, id});
            if (r.status != 0) {
                std::printf("waypoint failed (status %d)\n", r.status);
                return;
            }
            ours.push_back(r.ms);
            if (sqlite) peer.push_back(Spawn({*sqlite, db, "SELECT * FROM waypoints WHERE ident = '" + id + "';"}).ms);
        }
        const double ms = Median(ours);
        (n == 10'000L ? first : last) = ms;
        if (sqlite)
            std::printf("%9ld | %9.2f | %9.2f | %7.2f\n", n, ms, Median(peer), ms / Median(peer));
        else
            std::printf("%9ld | %9.2f | %9s | %7s\n", n, ms, "-", "-");
        fs::remove(dat);
        fs::remove(db);
    }
    std::printf("lookup at 10^6 / at 10^4: %.2f (target at most 1.5)\n\n", first > 0 ? last / first : 0);
}

// Under a 2 GiB address-space limit, so that a builder that holds its input
// stops rather than fills the machine.
void EndlessBench(const std::string& dir) {
    const RunResult r = Spawn({Cli(), "navdb", "build", "--airports", "/dev/stdin", "--output", dir + "/z.dat"},
                              "/dev/zero", std::uint64_t{2} << 30);
    std::printf("navdb build --airports /dev/stdin < /dev/zero: exit %d, peak RSS %.1f MB, %.1f ms\n", r.status,
                r.peakMB, r.ms);
}

}  // namespace

int main(int argc, char** argv) {
    Spawner spawner;
    gSpawner = &spawner;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::optional<std::string> sqlite = FindProgram("sqlite3");
    std::printf("measuring %s\n", Cli().c_str());
    if (!sqlite) std::printf("no sqlite3 program found: the peer is skipped\n");
    std::printf("\n");
    char name[] = "/tmp/tirvolo-navdb-scale-XXXXXX";
    if (!::mkdtemp(name)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = name;
    BuildBench(dir, sqlite, runs);
    LookupBench(dir, sqlite, runs * 6 + 1);
    EndlessBench(dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
