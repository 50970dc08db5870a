// The version check and the self-update: the version file's rule, the
// new-version message, the signature check of a downloaded executable and its
// safe replacement of the running one. Plain C++ (no Qt), so the rules are
// tested on their own; fetching is the caller's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tirvolo {

// The program's own version number, major x 100 + minor (2.32 is 232), set
// by the build from the project's version.
inline constexpr int kCurrentVersion = TIRVOLO_VERSION_MAJOR * 100 + TIRVOLO_VERSION_MINOR;

// Where updates come from, set when the program is built (empty: none).
// The folder on the publisher's web server that holds "TirvoloVerInfo.txt",
// "Tirvolo.new" and "Tirvolo.new.minisig"; TIRVOLO_UPDATE_URL overrides it.
std::string UpdateBaseUrl();
// The publisher's home page.
std::string HomePageUrl();
// The public key updates must be signed with; none when the build has none.
// Nothing at run time can replace it.
std::optional<struct SignatureKey> TrustedUpdateKey();

// The version a version file stands for: exactly four characters, the major
// version as one digit, any one character, the minor version as two digits
// ("2.33" is 233). 0 for any other text (a trailing line break included).
int VersionFromText(std::string_view text);

// The version as the program writes it: "2.33" for 233.
std::string VersionText(int version);

// "A new Tirvolo version (2.33) is available\r\nWould you like to update it now ?"
std::string NewVersionMessage(int version);

// ---- Signatures -------------------------------------------------------------
// Signatures in minisign's format: Ed25519 over the file (algorithm "Ed") or
// over its BLAKE2b-512 digest ("ED"), with a key id, and a global signature
// over the signature and the trusted comment.

// A public key as minisign writes it: the base64 line (the key id and the
// Ed25519 key), with or without its "untrusted comment:" line before it.
struct SignatureKey {
    std::uint8_t id[8];
    std::uint8_t key[32];
};
std::optional<SignatureKey> ParsePublicKey(std::string_view text);

// A signature file (".minisig") taken apart, not yet checked.
struct SignatureFile {
    bool prehashed = true;     // "ED": over the file's BLAKE2b-512 digest
    std::uint8_t keyId[8];
    std::uint8_t signature[64];
    std::string trustedComment;
    std::uint8_t global[64];   // over signature + trusted comment
};
// Four lines: "untrusted comment: ...", the base64 signature, "trusted
// comment: ...", the base64 global signature. Nothing for any other text.
std::optional<SignatureFile> ParseSignature(std::string_view text);

enum class SignatureCheck {
    Valid,
    Malformed,      // not a signature file
    WrongKey,       // made with another key (key id)
    BadSignature,   // the file or the trusted comment does not match
    Unreadable,     // the signed file cannot be read
};
// Checks the signature file text (the ".minisig") of the file's bytes. When
// valid, trustedComment (if given) receives the signed trusted comment.
SignatureCheck VerifySignature(std::string_view fileBytes, std::string_view signatureText,
                               const SignatureKey& key, std::string* trustedComment = nullptr);
// The same for a file on disk, read in blocks (an "ED" signature) or mapped
// (an "Ed" one): the file is never copied into memory.
SignatureCheck VerifyFileSignature(const std::string& path, std::string_view signatureText,
                                   const SignatureKey& key, std::string* trustedComment = nullptr);

// The version an update's trusted comment names: "Tirvolo 2.33", optionally
// followed by a space and more text, is 233. 0 for any other comment (the
// default "timestamp:... file:..." of minisign included).
int VersionFromTrustedComment(std::string_view comment);
// The trusted comment the publishing script signs a version with.
std::string TrustedCommentFor(int version);

// ---- Replacing the executable -------------------------------------------------

// The largest executable an update downloads.
inline constexpr std::int64_t kMaxUpdateBytes = 256LL * 1024 * 1024;

// The files of an update, in the program folder.
struct UpdateFiles {
    std::string exe;        // the running executable
    std::string fresh;      // the downloaded "Tirvolo.new"
    std::string signature;  // "Tirvolo.new.minisig"
    std::string backup;     // "Tirvolo.bak"
};

// Whether files can be created and renamed in the folder (a folder a package
// manager owns cannot be written by the user).
bool FolderWritable(const std::string& folder);

// Whether a file is a program this machine runs: an ELF executable of the
// running program's class (32 or 64 bits), byte order and processor. why
// receives the reason when it is not.
bool IsProgramForThisMachine(const std::string& path, std::string* why = nullptr);

// Checks the downloaded file and installs it. The file must carry a valid
// signature of the trusted key whose trusted comment names the version that
// was offered (offeredVersion), newer than kCurrentVersion, and be a program
// for this machine. Then the running executable is kept as the backup (a
// hard link or a copy), and the new file takes the executable's name in one
// atomic rename, with the executable's permissions. Whatever fails, the
// program under the executable's name is left as it was and the downloaded
// files are removed; error receives the reason, a sentence for the user
// ("The downloaded update is version 2.20, not the 2.33 offered; nothing was
// changed").
bool InstallUpdate(const UpdateFiles& files, const SignatureKey& key, int offeredVersion,
                   std::string* error = nullptr);

}  // namespace tirvolo
