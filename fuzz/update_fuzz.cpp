// Fuzz target: the parsers an update's downloaded texts go through, on
// arbitrary bytes: the version file, the public key (as a whole file and as
// its base64 line), the signature file and its trusted comment, and the
// signature check against a fixed key. Whatever the bytes, each answers
// without reading outside its input (AddressSanitizer) or undefined
// behaviour (UndefinedBehaviorSanitizer), and the answers agree with one
// another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "update/update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tirvolo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const int version = VersionFromText(text);
    if (version != 0 && (size != 4 || version < 0 || version > 999)) std::abort();

    const int signedVersion = VersionFromTrustedComment(text);
    if (signedVersion < 0 || signedVersion > 999) std::abort();
    if (signedVersion != 0 && VersionFromTrustedComment(TrustedCommentFor(signedVersion)) != signedVersion)
        std::abort();

    if (const auto key = ParsePublicKey(text)) (void)key->id[0];

    // A fixed key: the signatures the fuzzer makes up never match it, but
    // every step before the match runs.
    SignatureKey key{};
    for (int i = 0; i < 8; ++i) key.id[i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 32; ++i) key.key[i] = static_cast<std::uint8_t>(7 * i + 1);

    const auto parsed = ParseSignature(text);
    const SignatureCheck check = VerifySignature(text.substr(0, size / 2), text, key);
    if (!parsed && check != SignatureCheck::Malformed) std::abort();
    if (parsed) {
        (void)VersionFromTrustedComment(parsed->trustedComment);
        // Signed by the fuzzer's own key id: the check must reach the signature.
        SignatureKey same = key;
        for (int i = 0; i < 8; ++i) same.id[i] = parsed->keyId[i];
        if (VerifySignature(text, text, same) == SignatureCheck::WrongKey) std::abort();
    }
    return 0;
}
