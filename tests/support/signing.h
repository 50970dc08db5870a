// A signing key of the test's own, and signature files in minisign's layout
// (Ed25519 over the file or over its BLAKE2b-512 digest, a key id, and a
// global signature over the signature and the trusted comment).
#pragma once

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdint>
#include <string>
#include <vector>

#include "update/update.h"

namespace tirvolo::testing {

inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

struct TestKey {
    std::uint8_t id[8];
    std::uint8_t pk[crypto_sign_PUBLICKEYBYTES];
    std::uint8_t sk[crypto_sign_SECRETKEYBYTES];

    TestKey() {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(pk, sk);
        randombytes_buf(id, sizeof id);
    }

    std::string PublicKeyFile() const {
        std::vector<std::uint8_t> b = {'E', 'd'};
        b.insert(b.end(), id, id + 8);
        b.insert(b.end(), pk, pk + 32);
        return "untrusted comment: minisign public key\n" + Base64(b) + "\n";
    }

    SignatureKey Key() const { return *ParsePublicKey(PublicKeyFile()); }

    std::string Sign(const std::string& data, bool prehashed = true,
                     const std::string& comment = "timestamp:1 file:Tirvolo.new") const {
        std::uint8_t sig[64];
        if (prehashed) {
            std::uint8_t digest[64];
            crypto_generichash(digest, 64, reinterpret_cast<const unsigned char*>(data.data()),
                               data.size(), nullptr, 0);
            crypto_sign_detached(sig, nullptr, digest, 64, sk);
        } else {
            crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(data.data()),
                                 data.size(), sk);
        }
        std::vector<std::uint8_t> b = {'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd')};
        b.insert(b.end(), id, id + 8);
        b.insert(b.end(), sig, sig + 64);
        std::vector<std::uint8_t> global(sig, sig + 64);
        global.insert(global.end(), comment.begin(), comment.end());
        std::uint8_t gsig[64];
        crypto_sign_detached(gsig, nullptr, global.data(), global.size(), sk);
        return "untrusted comment: signature from minisign secret key\n" + Base64(b) +
               "\ntrusted comment: " + comment + "\n" + Base64({gsig, gsig + 64}) + "\n";
    }
};

}  // namespace tirvolo::testing
