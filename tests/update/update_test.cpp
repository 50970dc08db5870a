#include "update/update.h"

#include "support/signing.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tirvolo;
using tirvolo::testing::TestKey;
namespace fs = std::filesystem;

namespace {

TEST(UpdateVersion, FourCharactersOnly) {
    struct {
        const char* text;
        int version;
    } cases[] = {{"2.33", 233}, {"2.32", 232}, {"3-05", 305}, {"2.32\n", 0}, {"2.32\r\n", 0},
                 {"2.3", 0},    {"", 0},       {"a.33", 0},   {"2.3x", 0},   {" 2.3", 0}};
    for (const auto& c : cases) EXPECT_EQ(VersionFromText(c.text), c.version) << c.text;
}

TEST(UpdateVersion, Message) {
    EXPECT_EQ(NewVersionMessage(233),
              "A new Tirvolo version (2.33) is available\r\nWould you like to update it now ?");
    EXPECT_EQ(NewVersionMessage(305), "A new Tirvolo version (3.05) is available\r\nWould you like to update it now ?");
}

TEST(UpdateSignature, ValidInBothAlgorithms) {
    const TestKey key;
    const std::string data = "the new program\x01\x02";
    EXPECT_EQ(VerifySignature(data, key.Sign(data, true), key.Key()), SignatureCheck::Valid);
    EXPECT_EQ(VerifySignature(data, key.Sign(data, false), key.Key()), SignatureCheck::Valid);
}

TEST(UpdateSignature, EveryTamperingIsRefused) {
    const TestKey key, other;
    const std::string data(5000, 'x');
    const std::string good = key.Sign(data);
    std::string flipped = data;
    flipped[1234] ^= 1;
    EXPECT_EQ(VerifySignature(flipped, good, key.Key()), SignatureCheck::BadSignature);
    EXPECT_EQ(VerifySignature(data.substr(0, 4999), good, key.Key()), SignatureCheck::BadSignature);
    EXPECT_EQ(VerifySignature(data, other.Sign(data), key.Key()), SignatureCheck::WrongKey);
    // Another key that claims the right key id.
    TestKey impostor;
    std::copy(key.id, key.id + 8, impostor.id);
    EXPECT_EQ(VerifySignature(data, impostor.Sign(data), key.Key()), SignatureCheck::BadSignature);
    // The trusted comment is covered by the global signature.
    std::string comment = good;
    comment.replace(comment.find("timestamp:1"), 11, "timestamp:2");
    EXPECT_EQ(VerifySignature(data, comment, key.Key()), SignatureCheck::BadSignature);
    EXPECT_EQ(VerifySignature(data, "", key.Key()), SignatureCheck::Malformed);
    EXPECT_EQ(VerifySignature(data, "untrusted comment: x\n!!!!\ntrusted comment: y\n!!!!\n", key.Key()),
              SignatureCheck::Malformed);
    EXPECT_EQ(VerifySignature(data, good.substr(0, good.size() / 2), key.Key()), SignatureCheck::Malformed);
}

TEST(UpdateSignature, PublicKeyForms) {
    const TestKey key;
    const std::string file = key.PublicKeyFile();
    ASSERT_TRUE(ParsePublicKey(file));
    const std::string line = file.substr(file.find('\n') + 1);
    ASSERT_TRUE(ParsePublicKey(line));
    EXPECT_EQ(0, std::memcmp(ParsePublicKey(line)->key, key.pk, 32));
    EXPECT_FALSE(ParsePublicKey("untrusted comment: x\nAAAA\n"));
    EXPECT_FALSE(ParsePublicKey(""));
}

// ---- The files of an update, in a folder of the test's own -------------------

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class InstallUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tirvolo-update-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        files.exe = (dir / "tirvolo").string();
        files.fresh = (dir / "Tirvolo.new").string();
        files.signature = (dir / "Tirvolo.new.minisig").string();
        files.backup = (dir / "Tirvolo.bak").string();
        // A small real executable stands for the running program.
        fs::copy_file("/bin/true", files.exe);
        chmod(files.exe.c_str(), 0755);
        original = Read(files.exe);
        fresh = Read("/bin/false");
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    void Download(const std::string& bytes, const std::string& signature) {
        Write(files.fresh, bytes);
        if (!signature.empty()) Write(files.signature, signature);
    }
    void ExpectUntouched() {
        EXPECT_EQ(Read(files.exe), original) << "the executable must stay byte for byte";
        EXPECT_FALSE(fs::exists(files.fresh));
        EXPECT_FALSE(fs::exists(files.signature));
        EXPECT_EQ(std::system((files.exe + " >/dev/null 2>&1").c_str()), 0) << "still a working program";
    }

    fs::path dir;
    UpdateFiles files;
    std::string original, fresh;
    TestKey key;
};

TEST_F(InstallUpdateTest, SignedFileReplacesTheExecutableAndKeepsTheBackup) {
    Download(fresh, key.Sign(fresh));
    std::string error;
    ASSERT_TRUE(InstallUpdate(files, key.Key(), &error)) << error;
    EXPECT_EQ(Read(files.exe), fresh);
    EXPECT_EQ(Read(files.backup), original);
    EXPECT_FALSE(fs::exists(files.fresh));
    EXPECT_FALSE(fs::exists(files.signature));
    EXPECT_EQ(fs::status(files.exe).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
    EXPECT_NE(std::system((files.exe + " >/dev/null 2>&1").c_str()), 0) << "now /bin/false runs";
}

TEST_F(InstallUpdateTest, EveryBadDownloadLeavesTheExecutable) {
    const TestKey other;
    std::string flipped = fresh;
    flipped[100] ^= 0x40;
    const struct {
        const char* what;
        std::string bytes, signature;
    } cases[] = {
        {"no signature", fresh, ""},
        {"wrong key", fresh, other.Sign(fresh)},
        {"one flipped byte", flipped, key.Sign(fresh)},
        {"truncated download", fresh.substr(0, fresh.size() / 2), key.Sign(fresh)},
        {"empty download", "", key.Sign("")},
        {"garbage signature", fresh, "not a signature"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Download(c.bytes, c.signature);
        EXPECT_FALSE(InstallUpdate(files, key.Key()));
        ExpectUntouched();
    }
}

TEST_F(InstallUpdateTest, FolderThatCannotBeWrittenIsRefused) {
    EXPECT_TRUE(FolderWritable(dir.string()));
    EXPECT_FALSE(FolderWritable(files.exe)) << "a file is no folder";
    EXPECT_FALSE(FolderWritable((dir / "missing").string()));
    if (geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(FolderWritable(dir.string()));
    }
}

// The publishing script signs with minisign; the program checks with its own code.
TEST_F(InstallUpdateTest, PublishedUpdateIsAcceptedByTheProgram) {
    const fs::path keys = dir / "keys", site = dir / "site";
    fs::create_directories(keys);
    const std::string make = "minisign -G -W -p " + (keys / "pub").string() + " -s " +
                             (keys / "sec").string() + " >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "minisign must be installed";
    const std::string publish = std::string("TIRVOLO_VERSION=2.33 bash ") + TIRVOLO_SOURCE_DIR +
                                "/scripts/publish-update.sh /bin/false " + (keys / "sec").string() +
                                " " + site.string() + " >/dev/null";
    ASSERT_EQ(std::system(publish.c_str()), 0);
    EXPECT_EQ(Read(site / "TirvoloVerInfo.txt"), "2.33");
    EXPECT_EQ(VersionFromText(Read(site / "TirvoloVerInfo.txt")), 233);
    const auto key = ParsePublicKey(Read(keys / "pub"));
    ASSERT_TRUE(key);
    fs::copy_file(site / "Tirvolo.new", files.fresh);
    fs::copy_file(site / "Tirvolo.new.minisig", files.signature);
    std::string error;
    EXPECT_TRUE(InstallUpdate(files, *key, &error)) << error;
    EXPECT_EQ(Read(files.exe), fresh);
}

}  // namespace
