#include "update/update.h"

#include "update/update_config.h"
#include "update/update_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace tirvolo {

namespace {

// Base64 (the original alphabet, with padding) into bytes; nothing for an
// empty text or any character outside the alphabet.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    if (text.empty() || text.size() > (1u << 20)) return std::nullopt;
    // Never more bytes than characters; one more so the buffer is never empty.
    std::vector<std::uint8_t> out(text.size() + 1);
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(Trim(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

std::optional<std::string> ReadFile(const std::string& path, std::int64_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > limit) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

bool CopyFile(const std::string& from, const std::string& to, mode_t mode) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const std::string temp = to + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << in.rdbuf();
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    chmod(temp.c_str(), mode);
    if (std::rename(temp.c_str(), to.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Removes a file when it exists; false when it exists and cannot be removed.
bool RemoveIfPresent(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return unlink(path.c_str()) == 0;
}

}  // namespace

std::string UpdateBaseUrl() {
    if (const char* url = std::getenv("TIRVOLO_UPDATE_URL"); url && *url) return url;
    return kBuiltUpdateUrl;
}

std::string HomePageUrl() { return kBuiltHomePage; }

std::optional<SignatureKey> TrustedUpdateKey() {
    const char* text = BuiltUpdateKey();
    if (!text || !*text) return std::nullopt;
    return ParsePublicKey(text);
}

int VersionFromText(std::string_view text) {
    if (text.size() != 4) return 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(text[0]) || !digit(text[2]) || !digit(text[3])) return 0;
    return (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
}

std::string VersionText(int version) {
    const int minor = ((version % 100) + 100) % 100;
    return std::to_string(version / 100) + "." + std::string(minor < 10 ? "0" : "") + std::to_string(minor);
}

std::string NewVersionMessage(int version) {
    return "A new Tirvolo version (" + VersionText(version) + ") is available\r\nWould you like to update it now ?";
}

int VersionFromTrustedComment(std::string_view comment) {
    constexpr std::string_view prefix = "Tirvolo ";
    if (!StartsWith(comment, prefix)) return 0;
    comment.remove_prefix(prefix.size());
    if (comment.size() < 4) return 0;
    if (comment.size() > 4 && comment[4] != ' ' && comment[4] != '\t') return 0;
    return VersionFromText(comment.substr(0, 4));
}

std::string TrustedCommentFor(int version) { return "Tirvolo " + VersionText(version); }

std::optional<SignatureKey> ParsePublicKey(std::string_view text) {
    for (std::string_view line : Lines(text)) {
        if (line.empty() || StartsWith(line, "untrusted comment:")) continue;
        const auto bytes = FromBase64(line);
        if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd')
            return std::nullopt;
        SignatureKey key;
        std::memcpy(key.id, bytes->data() + 2, 8);
        std::memcpy(key.key, bytes->data() + 10, 32);
        return key;
    }
    return std::nullopt;
}

std::optional<SignatureFile> ParseSignature(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    constexpr std::string_view trusted = "trusted comment: ";
    if (lines.size() != 4 || !StartsWith(lines[0], "untrusted comment:") || !StartsWith(lines[2], trusted))
        return std::nullopt;
    const auto signature = FromBase64(lines[1]);
    const auto global = FromBase64(lines[3]);
    if (!signature || signature->size() != 74 || !global || global->size() != 64) return std::nullopt;
    const std::uint8_t* s = signature->data();
    if (!(s[0] == 'E' && (s[1] == 'd' || s[1] == 'D'))) return std::nullopt;
    SignatureFile file;
    file.prehashed = s[1] == 'D';
    std::memcpy(file.keyId, s + 2, 8);
    std::memcpy(file.signature, s + 10, 64);
    std::memcpy(file.global, global->data(), 64);
    file.trustedComment = std::string(lines[2].substr(trusted.size()));
    return file;
}

namespace {

// The checks after the file's own signature: key id first, then the
// signature (by verify), then the global signature over the trusted comment.
SignatureCheck Check(const SignatureFile& sig, const SignatureKey& key, const std::function<bool()>& verify,
                     std::string* trustedComment) {
    if (std::memcmp(sig.keyId, key.id, 8) != 0) return SignatureCheck::WrongKey;
    if (!verify()) return SignatureCheck::BadSignature;
    std::vector<std::uint8_t> signedPart(sig.signature, sig.signature + 64);
    signedPart.insert(signedPart.end(), sig.trustedComment.begin(), sig.trustedComment.end());
    if (crypto_sign_verify_detached(sig.global, signedPart.data(), signedPart.size(), key.key) != 0)
        return SignatureCheck::BadSignature;
    if (trustedComment) *trustedComment = sig.trustedComment;
    return SignatureCheck::Valid;
}

bool VerifyBytes(const SignatureFile& sig, const std::uint8_t* data, size_t size, const SignatureKey& key) {
    if (!sig.prehashed) return crypto_sign_verify_detached(sig.signature, data, size, key.key) == 0;
    std::uint8_t digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, data, size, nullptr, 0);
    return crypto_sign_verify_detached(sig.signature, digest, sizeof digest, key.key) == 0;
}

// Closes a file descriptor at the end of a scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

SignatureCheck VerifySignature(std::string_view fileBytes, std::string_view signatureText,
                               const SignatureKey& key, std::string* trustedComment) {
    if (!SodiumReady()) return SignatureCheck::Malformed;
    const std::optional<SignatureFile> sig = ParseSignature(signatureText);
    if (!sig) return SignatureCheck::Malformed;
    return Check(*sig, key, [&] {
        return VerifyBytes(*sig, reinterpret_cast<const std::uint8_t*>(fileBytes.data()), fileBytes.size(), key);
    }, trustedComment);
}

SignatureCheck VerifyFileSignature(const std::string& path, std::string_view signatureText,
                                   const SignatureKey& key, std::string* trustedComment) {
    if (!SodiumReady()) return SignatureCheck::Malformed;
    const std::optional<SignatureFile> sig = ParseSignature(signatureText);
    if (!sig) return SignatureCheck::Malformed;
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat st;
    if (file.fd < 0 || fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return SignatureCheck::Unreadable;
    bool readable = true;
    const auto verify = [&]() -> bool {
        if (sig->prehashed) {
            crypto_generichash_state state;
            crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
            std::vector<std::uint8_t> block(64 * 1024);
            for (;;) {
                const ssize_t n = read(file.fd, block.data(), block.size());
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    readable = false;
                    return false;
                }
                if (n == 0) break;
                crypto_generichash_update(&state, block.data(), static_cast<size_t>(n));
            }
            std::uint8_t digest[crypto_generichash_BYTES_MAX];
            crypto_generichash_final(&state, digest, sizeof digest);
            return crypto_sign_verify_detached(sig->signature, digest, sizeof digest, key.key) == 0;
        }
        // The whole file is the signed message: mapped, not copied.
        if (st.st_size == 0) {
            static const std::uint8_t nothing = 0;
            return VerifyBytes(*sig, &nothing, 0, key);
        }
        void* map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, file.fd, 0);
        if (map == MAP_FAILED) {
            readable = false;
            return false;
        }
        const bool ok = VerifyBytes(*sig, static_cast<const std::uint8_t*>(map), static_cast<size_t>(st.st_size), key);
        munmap(map, static_cast<size_t>(st.st_size));
        return ok;
    };
    const SignatureCheck check = Check(*sig, key, verify, trustedComment);
    return readable ? check : SignatureCheck::Unreadable;
}

bool FolderWritable(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (access(folder.c_str(), W_OK | X_OK) != 0) return false;
    // Permission bits do not bind an administrator, and a read-only volume
    // refuses what they allow: try it.
    std::string probe = folder + "/.tirvolo-probe-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}


namespace {

// The first bytes of an ELF file that tell what runs it.
struct ElfIdentity {
    std::uint8_t elfClass = 0;   // 1: 32 bits, 2: 64 bits
    std::uint8_t byteOrder = 0;  // 1: little-endian, 2: big-endian
    std::uint16_t type = 0;      // 2: executable, 3: position-independent
    std::uint16_t machine = 0;
};

std::optional<ElfIdentity> ReadElfIdentity(const std::string& path) {
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return std::nullopt;
    std::uint8_t head[20];
    size_t got = 0;
    while (got < sizeof head) {
        const ssize_t n = read(file.fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < sizeof head || std::memcmp(head, "\x7f" "ELF", 4) != 0) return std::nullopt;
    ElfIdentity id;
    id.elfClass = head[4];
    id.byteOrder = head[5];
    if ((id.elfClass != 1 && id.elfClass != 2) || (id.byteOrder != 1 && id.byteOrder != 2)) return std::nullopt;
    const auto half = [&](int at) {
        return id.byteOrder == 1 ? static_cast<std::uint16_t>(head[at] | head[at + 1] << 8)
                                 : static_cast<std::uint16_t>(head[at] << 8 | head[at + 1]);
    };
    id.type = half(16);
    id.machine = half(18);
    return id;
}

std::string Refused(const std::string& why) { return why + "; nothing was changed"; }

}  // namespace

bool IsProgramForThisMachine(const std::string& path, std::string* why) {
    const auto fail = [why](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    const std::optional<ElfIdentity> self = ReadElfIdentity("/proc/self/exe");
    const std::optional<ElfIdentity> candidate = ReadElfIdentity(path);
    if (!candidate) return fail("not a program (no ELF header)");
    if (candidate->type != 2 && candidate->type != 3) return fail("not an executable ELF file");
    if (!self) return true;  // nothing to compare with: any executable ELF file
    if (candidate->elfClass != self->elfClass)
        return fail(std::string("a ") + (candidate->elfClass == 1 ? "32" : "64") + "-bit program, this one is " +
                    (self->elfClass == 1 ? "32" : "64") + "-bit");
    if (candidate->byteOrder != self->byteOrder) return fail("a program of the other byte order");
    if (candidate->machine != self->machine)
        return fail("a program for another processor (ELF machine " + std::to_string(candidate->machine) +
                    ", this one " + std::to_string(self->machine) + ")");
    return true;
}

bool InstallUpdate(const UpdateFiles& files, const SignatureKey& key, int offeredVersion, std::string* error) {
    const auto refuse = [&](const std::string& why) {
        RemoveIfPresent(files.fresh);
        RemoveIfPresent(files.signature);
        return Fail(error, Refused(why));
    };
    struct stat fresh;
    if (stat(files.fresh.c_str(), &fresh) != 0 || !S_ISREG(fresh.st_mode) || fresh.st_size == 0)
        return refuse("The downloaded update is missing or empty");
    if (fresh.st_size > kMaxUpdateBytes) return refuse("The downloaded update is larger than any Tirvolo program");
    const std::optional<std::string> signature = ReadFile(files.signature, 64 * 1024);
    if (!signature) return refuse("The downloaded update has no signature");
    std::string comment;
    switch (VerifyFileSignature(files.fresh, *signature, key, &comment)) {
        case SignatureCheck::Valid: break;
        case SignatureCheck::WrongKey: return refuse("The downloaded update is signed with another key");
        case SignatureCheck::Unreadable: return refuse(Reason(files.fresh));
        case SignatureCheck::Malformed:
        case SignatureCheck::BadSignature: return refuse("The signature of the downloaded update is not valid");
    }
    // The version file is not signed: the signed version must be the one
    // offered, and newer, or an older signed release could be pushed.
    const int signedVersion = VersionFromTrustedComment(comment);
    if (signedVersion == 0)
        return refuse("The downloaded update's signature names no version (its trusted comment must read \"" +
                      TrustedCommentFor(offeredVersion) + "\")");
    if (signedVersion != offeredVersion)
        return refuse("The downloaded update is version " + VersionText(signedVersion) + ", not the " +
                      VersionText(offeredVersion) + " offered");
    if (signedVersion <= kCurrentVersion)
        return refuse("The downloaded update is version " + VersionText(signedVersion) +
                      ", not newer than this program's " + VersionText(kCurrentVersion));
    std::string why;
    if (!IsProgramForThisMachine(files.fresh, &why))
        return refuse("The downloaded update is " + why + ", not a program for this machine");

    struct stat exe;
    if (stat(files.exe.c_str(), &exe) != 0) return refuse(Reason(files.exe));
    // The backup first: the running executable stays under its own name.
    if (!RemoveIfPresent(files.backup)) return refuse(Reason(files.backup));
    if (link(files.exe.c_str(), files.backup.c_str()) != 0 &&
        !CopyFile(files.exe, files.backup, exe.st_mode & 07777))
        return refuse(Reason(files.backup));
    if (chmod(files.fresh.c_str(), exe.st_mode & 07777) != 0) return refuse(Reason(files.fresh));
    // One atomic rename: the name holds the old program or the new one, never nothing.
    if (std::rename(files.fresh.c_str(), files.exe.c_str()) != 0) {
        const std::string reason = Reason(files.exe);
        RemoveIfPresent(files.backup);
        return refuse(reason);
    }
    RemoveIfPresent(files.signature);
    return true;
}

}  // namespace tirvolo
