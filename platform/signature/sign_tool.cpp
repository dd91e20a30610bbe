// sign_tool.cpp: lumo_sign, the build's signing tool. "keygen" makes the release key pair once (a
// secret key file kept in the build tree, private to the user) and writes the public key file that
// the install carries; run again, it keeps the secret key and rewrites only the public one.
// "sign" writes the detached signature <file>.sig that the client's signature check expects.
#include "platform/files/atomic_file.h"
#include "platform/signature/signature.h"

#include <cstdio>
#include <cstring>
#include <sodium.h>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: lumo_sign keygen <secret-key-file> <public-key-file>\n"
                         "       lumo_sign sign <secret-key-file> <file>\n");
    return 2;
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "lumo_sign: %s\n", text.c_str());
    return 1;
}

unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

int KeyGen(const std::filesystem::path& secretFile, const std::filesystem::path& publicFile) {
    std::string secret;
    std::string publicKey(platform::kSignaturePublicKeyBytes, '\0');
    if (auto kept = platform::ReadKeyFile(secretFile, platform::kSignatureSecretKeyBytes)) {
        secret = *kept;
        crypto_sign_ed25519_sk_to_pk(Bytes(publicKey), Bytes(secret));
    } else if (std::filesystem::exists(secretFile)) {
        return Fail(secretFile.string() + " is not a secret key file; not replacing it");
    } else {
        secret.assign(platform::kSignatureSecretKeyBytes, '\0');
        crypto_sign_keypair(Bytes(publicKey), Bytes(secret));
        std::string error;
        if (!platform::WriteFileAtomically(secretFile, platform::KeyFileText(secret), &error)) {
            return Fail(error);
        }
    }
    std::string error;
    if (!platform::WriteFileAtomically(publicFile, platform::KeyFileText(publicKey), &error)) {
        return Fail(error);
    }
    sodium_memzero(secret.data(), secret.size());
    return 0;
}

int Sign(const std::filesystem::path& secretFile, const std::filesystem::path& file) {
    auto secret = platform::ReadKeyFile(secretFile, platform::kSignatureSecretKeyBytes);
    if (!secret) {
        return Fail("no secret key in " + secretFile.string());
    }
    std::string data;
    if (!platform::ReadWholeFile(file, data)) {
        return Fail("cannot read " + file.string());
    }
    std::string signature(platform::kSignatureBytes, '\0');
    crypto_sign_detached(Bytes(signature), nullptr, Bytes(data), data.size(), Bytes(*secret));
    sodium_memzero(secret->data(), secret->size());
    auto target = file;
    target += std::string(platform::kSignatureSuffix);
    std::string error;
    if (!platform::WriteFileAtomically(target, signature, &error)) {
        return Fail(error);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || sodium_init() < 0) {
        return Usage();
    }
    if (std::strcmp(argv[1], "keygen") == 0) {
        return KeyGen(argv[2], argv[3]);
    }
    if (std::strcmp(argv[1], "sign") == 0) {
        return Sign(argv[2], argv[3]);
    }
    return Usage();
}
