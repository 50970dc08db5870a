// The builder reads its CSV files as streams: a file of real size, endless
// streams, and the limits on the size of a file and of a field at their edge.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>

#include "cli/cli.h"
#include "navdb/navdb.h"
#include "navdb/navdb_build.h"
#include "navdb_file.h"
#include "ourairports_csv.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

const std::string kHeader = "ident,type,name,latitude_deg,longitude_deg\n";

class NavDBStreamTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseNavDB(); }

    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunCli(args, out, err);
    }
    // The message a reader throws, or "" when it reads the file.
    static std::string ReadError(const std::string& path, std::uint64_t maxBytes, NavBuildSummary* summary = nullptr,
                                 std::vector<NavRecord>* records = nullptr) {
        std::vector<NavRecord> own;
        NavBuildSummary ownSummary;
        try {
            ReadAirportsCsvFile(path, records ? *records : own, summary ? *summary : ownSummary, maxBytes);
        } catch (const NavBuildError& e) {
            return e.what();
        }
        return "";
    }

    TempFolder dir;
    std::ostringstream out, err;
};

// A FIFO fed by a thread, endlessly, until its reader goes away.
class EndlessFifo {
public:
    EndlessFifo(const std::string& path, std::string prefix, std::string repeat) : path_(path) {
        std::signal(SIGPIPE, SIG_IGN);
        ok_ = ::mkfifo(path.c_str(), 0600) == 0;
        if (!ok_) return;
        writer_ = std::thread([this, prefix = std::move(prefix), repeat = std::move(repeat)] {
            const int fd = ::open(path_.c_str(), O_WRONLY);
            if (fd < 0) return;
            std::string block = prefix;
            bool first = true;
            for (;;) {
                if (!first) block.clear();
                first = false;
                while (block.size() < (1 << 16)) block += repeat;
                const char* p = block.data();
                std::size_t left = block.size();
                while (left > 0) {
                    const ssize_t n = ::write(fd, p, left);
                    if (n <= 0) {
                        ::close(fd);
                        return;  // the reader closed its end
                    }
                    written_ += static_cast<std::uint64_t>(n);
                    p += n;
                    left -= static_cast<std::size_t>(n);
                }
            }
        });
    }
    ~EndlessFifo() { Stop(); }
    // Ends the writer; afterwards Written() counts every byte it wrote.
    void Stop() {
        if (!writer_.joinable()) return;
        // A writer still waiting for a reader is released by one that opens and leaves.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        writer_.join();
    }
    bool Ok() const { return ok_; }
    std::uint64_t Written() const { return written_; }

private:
    std::string path_;
    bool ok_ = false;
    std::atomic<std::uint64_t> written_{0};
    std::thread writer_;
};

// A generated airports.csv of a million rows (about 150 MB, like the real
// file grown tenfold): every row the generator says the format holds is
// written, the others are counted as left out, and the file is searched.
TEST_F(NavDBStreamTest, MillionRowFile) {
    const std::string csv = dir.File("airports.csv");
    bench::OurAirportsStats stats;
    {
        std::FILE* f = std::fopen(csv.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(bench::WriteOurAirportsCsv(f, 1'000'000, 24, &stats, 5000));
        ASSERT_EQ(std::fclose(f), 0);
    }
    struct stat st {};
    ASSERT_EQ(::stat(csv.c_str(), &st), 0);
    EXPECT_GT(st.st_size, 140'000'000);
    ASSERT_EQ(stats.kept + stats.closed + stats.badIdent, 1'000'000);

    const std::string db = dir.File("world.dat");
    ASSERT_EQ(Run({"navdb", "build", "--airports", csv, "--edition", "2612", "--output", db}), 0) << err.str();
    const std::string kept = std::to_string(stats.kept);
    EXPECT_EQ(out.str(), "Waypoints: " + kept + " (airports " + kept + ", VORs 0, NDBs 0)\nLeft out: " +
                             std::to_string(stats.badIdent) + " with an identifier the format cannot hold, " +
                             std::to_string(stats.closed) +
                             " of other types, 0 without a usable position, 0 without a usable frequency, 0 short "
                             "rows\nWritten: " +
                             db + "\n");
    ASSERT_EQ(::stat(db.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 12 * (13 + stats.kept));

    ASSERT_TRUE(CheckNavDBFile(db));
    ASSERT_TRUE(MapNavDBFile(db));
    EXPECT_TRUE(NavDBSorted);
    EXPECT_EQ(NavDBEdition, 2612);
    for (std::int32_t r = 2; r <= NavDBCount; ++r)
        ASSERT_LE(NavRecords(r - 1).field1 & kIdentKeyMask, NavRecords(r).field1 & kIdentKeyMask) << r;
    ASSERT_EQ(stats.sample.size(), static_cast<std::size_t>((stats.kept + 4999) / 5000));
    for (const std::string& id : stats.sample) {
        const IdentRange found = FindIdent(id);
        ASSERT_NE(found.first, 0) << id;
        EXPECT_EQ(NavRecords(found.first).field1 & kIdentKeyMask, EncodeIdent(id)) << id;
        const IdentRange scanned = FindIdentByScan(id);
        EXPECT_EQ(found.first, scanned.first) << id;
        EXPECT_EQ(found.last, scanned.last) << id;
    }
}

// /dev/zero and a pipe that never ends: reading stops at the first limit it
// passes, with a message and status 2, and nothing is written.
TEST_F(NavDBStreamTest, EndlessZerosStopAtTheFieldLimit) {
    const std::string db = dir.File("z.dat");
    EXPECT_EQ(Run({"navdb", "build", "--airports", "/dev/zero", "--output", db}), 2);
    EXPECT_EQ(err.str(),
              "tirvolo-cli: --airports: /dev/zero: a field longer than 1 MiB (1048576 bytes) near byte 1114112, more "
              "than any field of a CSV file of airports or navaids\n");
    EXPECT_NE(::access(db.c_str(), F_OK), 0);
    EXPECT_NE(::access((db + ".part").c_str(), F_OK), 0);

    const std::string fifo = dir.File("zeros.csv");
    EndlessFifo zeros(fifo, "", std::string(4096, '\0'));
    ASSERT_TRUE(zeros.Ok());
    EXPECT_EQ(Run({"navdb", "build", "--airports", fifo, "--output", db}), 2);
    EXPECT_NE(err.str().find(fifo + ": a field longer than 1 MiB"), std::string::npos) << err.str();
}

// An endless stream of well-formed rows the builder leaves out: memory stays
// put and reading stops when the file limit is passed.
TEST_F(NavDBStreamTest, EndlessRowsStopAtTheFileLimit) {
    const std::string fifo = dir.File("rows.csv");
    const std::string row = "XCLO,closed,\"Closed, long ago\",10.5,-20.25\n";
    EndlessFifo rows(fifo, kHeader, row);
    ASSERT_TRUE(rows.Ok());
    NavBuildSummary summary;
    std::vector<NavRecord> records;
    const std::uint64_t limit = 8 << 20;
    EXPECT_EQ(ReadError(fifo, limit, &summary, &records),
              fifo + ": more than 8 MiB (8388608 bytes), the most a CSV file may hold; reading stopped there");
    EXPECT_TRUE(records.empty());
    // Every whole row within the limit was read, and no more.
    EXPECT_EQ(static_cast<std::uint64_t>(summary.otherType), (limit - kHeader.size()) / row.size());
    // The writer counts a block once its write returns: wait for it to end.
    rows.Stop();
    EXPECT_GT(rows.Written(), limit);
}

// A file of exactly the limit is read; one byte more is refused.
TEST_F(NavDBStreamTest, FileLimitAtItsEdge) {
    std::string text = kHeader;
    for (int i = 0; i < 5000; ++i) text += "LFPG,large_airport,\"Paris, CDG\",49.012798,2.55\n";
    const std::string path = dir.WriteText("a.csv", text);
    const std::uint64_t size = text.size();
    NavBuildSummary summary;
    EXPECT_EQ(ReadError(path, size, &summary), "");
    EXPECT_EQ(summary.airports, 5000);
    EXPECT_EQ(ReadError(path, size - 1),
              path + ": more than " + std::to_string(size - 1) +
                  " bytes, the most a CSV file may hold; reading stopped there");
}

// A field of 1 MiB is read; one byte more is refused, whether the field ends
// in the same block, is quoted, or is still open at the end of the text.
TEST_F(NavDBStreamTest, FieldLimitAtItsEdge) {
    const std::size_t limit = 1 << 20;
    const auto row = [&](std::size_t nameBytes, bool quoted) {
        const std::string name(nameBytes, 'x');
        return kHeader + "EGLL,large_airport," + (quoted ? "\"" + name + "\"" : name) + ",51.47,-0.46\n";
    };
    for (bool quoted : {false, true}) {
        NavBuildSummary summary;
        EXPECT_EQ(ReadError(dir.WriteText("edge.csv", row(limit, quoted)), kMaxCsvBytes, &summary), "") << quoted;
        EXPECT_EQ(summary.airports, 1) << quoted;
        const std::string message = ReadError(dir.WriteText("past.csv", row(limit + 1, quoted)), kMaxCsvBytes);
        EXPECT_NE(message.find("past.csv: a field longer than 1 MiB (1048576 bytes)"), std::string::npos)
            << quoted << message;
    }
    // Still open at the end of the file.
    const std::string open = dir.WriteText("open.csv", kHeader + "EGLL,large_airport,\"" + std::string(limit + 1, 'y'));
    EXPECT_NE(ReadError(open, kMaxCsvBytes).find("a field longer than 1 MiB"), std::string::npos);
    // The same text given whole rather than read from a file.
    std::vector<NavRecord> records;
    NavBuildSummary summary;
    EXPECT_THROW(ReadAirportsCsv(row(limit + 1, false), "text", records, summary), NavBuildError);
}

// A header with more columns than are used, and rows with many more fields
// than the header: only the named fields count.
TEST_F(NavDBStreamTest, OnlyTheNamedFieldsAreKept) {
    std::string text = "a,b,c,longitude_deg,d,latitude_deg,type,ident,e\n";
    text += "1,2,3,2.55,4,49.012798,large_airport,LFPG,5";
    for (int i = 0; i < 100000; ++i) text += ",extra";
    text += "\n1,2,3,-0.46,4,51.47,large_airport,EGLL\n";  // one field short of the header: still whole
    text += "1,2,3,-0.46,4,51.47,large_airport\n";          // no ident: short
    const std::string path = dir.WriteText("wide.csv", text);
    std::vector<NavRecord> records;
    NavBuildSummary summary;
    ReadAirportsCsvFile(path, records, summary);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(summary.shortRows, 1);
    EXPECT_EQ(records[0].field1, EncodeIdent("LFPG"));
    EXPECT_EQ(records[0].field2, 1764461 * 256);
    EXPECT_EQ(records[1].field1, EncodeIdent("EGLL"));
    EXPECT_EQ(records[1].field3, -16560 * 256);  // 0.46 x 36000
}

TEST_F(NavDBStreamTest, ByteOrderMarkAndUnreadablePaths) {
    const std::string path =
        dir.WriteText("bom.csv", "\xEF\xBB\xBFident,type,latitude_deg,longitude_deg\nKJFK,large_airport,40.6,-73.7\n");
    NavBuildSummary summary;
    EXPECT_EQ(ReadError(path, kMaxCsvBytes, &summary), "");
    EXPECT_EQ(summary.airports, 1);
    // A folder opens but cannot be read.
    EXPECT_NE(ReadError(dir.File(""), kMaxCsvBytes).find("cannot read"), std::string::npos);
    EXPECT_NE(ReadError(dir.File("absent.csv"), kMaxCsvBytes).find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace tirvolo
