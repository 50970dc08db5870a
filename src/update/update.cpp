#include "update/update.h"

#include "update/update_config.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tirvolo {

namespace {

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    std::vector<std::uint8_t> out(text.size());
    size_t length = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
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
    if (std::string_view(kBuiltUpdateKey).empty()) return std::nullopt;
    return ParsePublicKey(kBuiltUpdateKey);
}

int VersionFromText(std::string_view text) {
    if (text.size() != 4) return 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(text[0]) || !digit(text[2]) || !digit(text[3])) return 0;
    return (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
}

std::string NewVersionMessage(int version) {
    const int minor = ((version % 100) + 100) % 100;
    return "A new Tirvolo version (" + std::to_string(version / 100) + "." +
           std::string(minor < 10 ? "0" : "") + std::to_string(minor) +
           ") is available\r\nWould you like to update it now ?";
}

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

SignatureCheck VerifySignature(std::string_view fileBytes, std::string_view signatureText,
                               const SignatureKey& key) {
    if (!SodiumReady()) return SignatureCheck::Malformed;
    const std::vector<std::string_view> lines = Lines(signatureText);
    if (lines.size() != 4 || !StartsWith(lines[0], "untrusted comment:") ||
        !StartsWith(lines[2], "trusted comment: "))
        return SignatureCheck::Malformed;
    const auto signature = FromBase64(lines[1]);
    const auto global = FromBase64(lines[3]);
    if (!signature || signature->size() != 74 || !global ||
        global->size() != crypto_sign_BYTES)
        return SignatureCheck::Malformed;
    const std::uint8_t* s = signature->data();
    const bool prehashed = s[0] == 'E' && s[1] == 'D';
    if (!(s[0] == 'E' && (s[1] == 'd' || s[1] == 'D'))) return SignatureCheck::Malformed;
    if (std::memcmp(s + 2, key.id, 8) != 0) return SignatureCheck::WrongKey;

    const std::uint8_t* sig = s + 10;
    bool ok;
    if (prehashed) {
        std::uint8_t digest[crypto_generichash_BYTES_MAX];
        crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(fileBytes.data()),
                           fileBytes.size(), nullptr, 0);
        ok = crypto_sign_verify_detached(sig, digest, sizeof digest, key.key) == 0;
    } else {
        ok = crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(fileBytes.data()),
                                         fileBytes.size(), key.key) == 0;
    }
    if (!ok) return SignatureCheck::BadSignature;

    // The trusted comment is signed together with the signature.
    const std::string_view comment = lines[2].substr(std::strlen("trusted comment: "));
    std::vector<std::uint8_t> signedPart(sig, sig + 64);
    signedPart.insert(signedPart.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global->data(), signedPart.data(), signedPart.size(), key.key) != 0)
        return SignatureCheck::BadSignature;
    return SignatureCheck::Valid;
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


bool InstallUpdate(const UpdateFiles& files, const SignatureKey& key, std::string* error) {
    const auto discard = [&files] {
        RemoveIfPresent(files.fresh);
        RemoveIfPresent(files.signature);
    };
    const std::optional<std::string> bytes = ReadFile(files.fresh, kMaxUpdateBytes);
    if (!bytes || bytes->empty()) {
        discard();
        return Fail(error, "the downloaded file is missing, empty or too large");
    }
    const std::optional<std::string> signature = ReadFile(files.signature, 64 * 1024);
    if (!signature) {
        discard();
        return Fail(error, "the downloaded file has no signature");
    }
    if (VerifySignature(*bytes, *signature, key) != SignatureCheck::Valid) {
        discard();
        return Fail(error, "the signature of the downloaded file is not valid");
    }

    struct stat exe;
    if (stat(files.exe.c_str(), &exe) != 0) {
        discard();
        return Fail(error, Reason(files.exe));
    }
    // The backup first: the running executable stays under its own name.
    if (!RemoveIfPresent(files.backup)) {
        discard();
        return Fail(error, Reason(files.backup));
    }
    if (link(files.exe.c_str(), files.backup.c_str()) != 0 &&
        !CopyFile(files.exe, files.backup, exe.st_mode & 07777)) {
        discard();
        return Fail(error, Reason(files.backup));
    }
    if (chmod(files.fresh.c_str(), exe.st_mode & 07777) != 0) {
        discard();
        return Fail(error, Reason(files.fresh));
    }
    // One atomic rename: the name holds the old program or the new one, never nothing.
    if (std::rename(files.fresh.c_str(), files.exe.c_str()) != 0) {
        const std::string reason = Reason(files.exe);
        discard();
        return Fail(error, reason);
    }
    RemoveIfPresent(files.signature);
    return true;
}

}  // namespace tirvolo
