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

// The base64 lines of keys and signatures: empty, short, long, outside the
// alphabet, with trailing garbage. None may be read past or taken.
TEST(UpdateSignature, Base64LinesOfEveryShapeAreRefusedSafely) {
    const TestKey key;
    const std::string good = key.Sign("data", true, "Tirvolo 2.33");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = good.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(good.substr(start, end - start));
    ASSERT_EQ(lines.size(), 4u);
    const std::string sig = lines[1], global = lines[3];
    const auto file = [&](const std::string& s, const std::string& g) {
        return lines[0] + "\n" + s + "\n" + lines[2] + "\n" + g + "\n";
    };
    ASSERT_TRUE(ParseSignature(file(sig, global)));
    for (const std::string& bad : {std::string(), std::string("="), std::string("A"), sig.substr(0, 10),
                                   sig.substr(0, sig.size() - 4), sig + "AAAA", sig + "!", "*" + sig.substr(1),
                                   std::string(200000, 'A'), sig.substr(0, sig.size() - 1) + "\x80",
                                   std::string(sig.size(), '\0')}) {
        SCOPED_TRACE(bad.substr(0, 20));
        EXPECT_FALSE(ParseSignature(file(bad, global)));
        EXPECT_FALSE(ParseSignature(file(sig, bad)));
        EXPECT_EQ(VerifySignature("data", file(bad, global), key.Key()), SignatureCheck::Malformed);
        EXPECT_FALSE(ParsePublicKey(bad));
        EXPECT_FALSE(ParsePublicKey("untrusted comment: k\n" + bad + "\n"));
    }
}

TEST(UpdateVersion, FromTheTrustedComment) {
    const struct {
        const char* comment;
        int version;
    } cases[] = {{"Tirvolo 2.33", 233},  {"Tirvolo 3.05", 305},          {"Tirvolo 2.33 timestamp:1", 233},
                 {"Tirvolo 2.33\tx", 233}, {"Tirvolo 2.330", 0},           {"Tirvolo 2.3", 0},
                 {"tirvolo 2.33", 0},     {" Tirvolo 2.33", 0},           {"Tirvolo  2.33", 0},
                 {"", 0},                 {"timestamp:1 file:Tirvolo.new", 0}, {"Tirvolo x.yz", 0}};
    for (const auto& c : cases) EXPECT_EQ(VersionFromTrustedComment(c.comment), c.version) << c.comment;
    EXPECT_EQ(TrustedCommentFor(233), "Tirvolo 2.33");
    EXPECT_EQ(TrustedCommentFor(305), "Tirvolo 3.05");
    EXPECT_EQ(VersionText(299), "2.99");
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
    Download(fresh, key.Sign(fresh, true, "Tirvolo 2.33"));
    std::string error;
    ASSERT_TRUE(InstallUpdate(files, key.Key(), 233, &error)) << error;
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
        {"wrong key", fresh, other.Sign(fresh, true, "Tirvolo 2.33")},
        {"one flipped byte", flipped, key.Sign(fresh, true, "Tirvolo 2.33")},
        {"truncated download", fresh.substr(0, fresh.size() / 2), key.Sign(fresh, true, "Tirvolo 2.33")},
        {"empty download", "", key.Sign("", true, "Tirvolo 2.33")},
        {"garbage signature", fresh, "not a signature"},
        {"signature with an empty second line", fresh,
         "untrusted comment: x\n\ntrusted comment: Tirvolo 2.33\n\n"},
        {"no version in the trusted comment", fresh, key.Sign(fresh)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Download(c.bytes, c.signature);
        EXPECT_FALSE(InstallUpdate(files, key.Key(), 233));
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
    EXPECT_NE(Read(site / "Tirvolo.new.minisig").find("\ntrusted comment: Tirvolo 2.33\n"), std::string::npos)
        << "the version is signed";
    std::string error;
    EXPECT_TRUE(InstallUpdate(files, *key, 233, &error)) << error;
    EXPECT_EQ(Read(files.exe), fresh);
}

// The version file is not authenticated: the signed version decides.
TEST_F(InstallUpdateTest, SignedVersionMustBeTheOneOfferedAndNewer) {
    const struct {
        const char* comment;
        int offered;
        const char* error;
    } cases[] = {
        {"Tirvolo 2.20", 299,
         "The downloaded update is version 2.20, not the 2.99 offered; nothing was changed"},
        {"Tirvolo 2.32", 232,
         "The downloaded update is version 2.32, not newer than this program's 2.32; nothing was changed"},
        {"Tirvolo 2.31", 231,
         "The downloaded update is version 2.31, not newer than this program's 2.32; nothing was changed"},
        {"timestamp:1 file:Tirvolo.new", 233,
         "The downloaded update's signature names no version (its trusted comment must read \"Tirvolo 2.33\"); "
         "nothing was changed"},
        {"Tirvolo 2.330", 233,
         "The downloaded update's signature names no version (its trusted comment must read \"Tirvolo 2.33\"); "
         "nothing was changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        Download(fresh, key.Sign(fresh, true, c.comment));
        std::string error;
        EXPECT_FALSE(InstallUpdate(files, key.Key(), c.offered, &error));
        EXPECT_EQ(error, c.error);
        ExpectUntouched();
        EXPECT_FALSE(fs::exists(files.backup));
    }
    // The same file signed as the version offered goes in.
    Download(fresh, key.Sign(fresh, false, "Tirvolo 2.99 built on the release machine"));
    std::string error;
    EXPECT_TRUE(InstallUpdate(files, key.Key(), 299, &error)) << error;
    EXPECT_EQ(Read(files.exe), fresh);
}

std::string WithByte(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// A validly signed file that this machine cannot run never replaces the program.
TEST_F(InstallUpdateTest, OnlyAProgramForThisMachineIsInstalled) {
    std::string random(200000, '\0');
    randombytes_buf(random.data(), random.size());
    const std::string otherMachine = WithByte(WithByte(fresh, 18, '\xB7'), 19, '\0');  // AArch64
    const std::string otherClass = WithByte(fresh, 4, fresh[4] == 2 ? 1 : 2);
    const std::string object = WithByte(fresh, 16, 1);                                   // relocatable
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"a text", "#!/bin/sh\necho not a program\n",
         "The downloaded update is not a program (no ELF header), not a program for this machine; nothing was changed"},
        {"random bytes", random,
         "The downloaded update is not a program (no ELF header), not a program for this machine; nothing was changed"},
        {"another processor", otherMachine,
         "The downloaded update is a program for another processor (ELF machine 183, this one 62), not a program for "
         "this machine; nothing was changed"},
        {"another class", otherClass,
         "The downloaded update is a 32-bit program, this one is 64-bit, not a program for this machine; nothing was "
         "changed"},
        {"an object file", object,
         "The downloaded update is not an executable ELF file, not a program for this machine; nothing was changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Download(c.bytes, key.Sign(c.bytes, true, "Tirvolo 2.33"));
        std::string error;
        EXPECT_FALSE(InstallUpdate(files, key.Key(), 233, &error));
        EXPECT_EQ(error, c.error);
        ExpectUntouched();
    }
    std::string why;
    EXPECT_TRUE(IsProgramForThisMachine("/bin/true", &why)) << why;
    EXPECT_TRUE(IsProgramForThisMachine("/proc/self/exe", &why)) << why;
    EXPECT_FALSE(IsProgramForThisMachine((dir / "missing").string(), &why));
}

// A real-size file signed both ways checks the same from disk as in memory.
TEST_F(InstallUpdateTest, FileSignatureOfAMegabyteFile) {
    std::string big(3 * 1024 * 1024 + 17, '\0');
    randombytes_buf(big.data(), big.size());
    Write(files.fresh, big);
    for (bool prehashed : {true, false}) {
        SCOPED_TRACE(prehashed ? "ED" : "Ed");
        const std::string sig = key.Sign(big, prehashed, "Tirvolo 2.33");
        std::string comment;
        EXPECT_EQ(VerifyFileSignature(files.fresh, sig, key.Key(), &comment), SignatureCheck::Valid);
        EXPECT_EQ(comment, "Tirvolo 2.33");
        EXPECT_EQ(VerifySignature(big, sig, key.Key()), SignatureCheck::Valid);
        std::string flipped = big;
        flipped[big.size() - 1] ^= 1;
        Write(files.fresh, flipped);
        EXPECT_EQ(VerifyFileSignature(files.fresh, sig, key.Key()), SignatureCheck::BadSignature);
        Write(files.fresh, big);
    }
    EXPECT_EQ(VerifyFileSignature((dir / "missing").string(), key.Sign(big), key.Key()), SignatureCheck::Unreadable);
}

}  // namespace
