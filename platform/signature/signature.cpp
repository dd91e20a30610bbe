// signature.cpp: Ed25519 detached signatures through libsodium, and the install's key file.
#include "platform/signature/signature.h"

#include "platform/files/atomic_file.h"

#include <cstdlib>
#include <sodium.h>

namespace platform {
namespace {

// Reads keys stored as hexadecimal text and checks detached Ed25519 signatures with libsodium.
// ReadSignedFile ties the steps together: it finds the key file, decodes it, reads the data and
// the ".sig" beside it, then verifies the bytes in memory. The functions keep no state of their
// own, so the key file is looked up and read again on each check. SodiumReady may run any number
// of times, because sodium_init returns 0 at first, 1 when already done and -1 on failure.
bool SodiumReady() {
    return sodium_init() >= 0;
}

bool Fail(std::string* why, std::string text) {
    if (why) {
        *why = std::move(text);
    }
    return false;
}

} // namespace

std::filesystem::path SignatureKeyFile() {
    // A variable that is set but empty counts as unset.
    if (const char* over = std::getenv("LUMOWIN_SIGNATURE_KEY"); over && *over) {
        return over;
    }
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the key is looked for in the current directory.
    return (ec ? std::filesystem::path(".") : self.parent_path()) / kUpdateKeyFileName;
}

std::optional<std::string> ReadKeyFile(const std::filesystem::path& file, std::size_t bytes) {
    std::string text;
    if (!ReadWholeFile(file, text) || !SodiumReady()) {
        return std::nullopt;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    // Two digits make one byte: a 32-byte key needs exactly 64 characters, a 64-byte key 128.
    if (text.size() != bytes * 2) {
        return std::nullopt;
    }
    std::string key(bytes, '\0');
    std::size_t length = 0;
    // With no characters to ignore and no end pointer, decoding fails at the first character that
    // is not a hex digit.
    if (sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), text.data(), text.size(),
                       nullptr, &length, nullptr) != 0 ||
        length != bytes) {
        return std::nullopt;
    }
    return key;
}

std::string KeyFileText(std::string_view key) {
    // sodium_bin2hex ends its text with a zero byte; the extra place holds it until the newline
    // replaces it.
    std::string hex(key.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size());
    hex.back() = '\n';
    return hex;
}

bool VerifyDetachedSignature(std::string_view data, std::string_view signature, std::string_view publicKey) {
    // libsodium gets bare pointers and reads fixed lengths, so a shorter string would be read past
    // its end.
    if (signature.size() != kSignatureBytes || publicKey.size() != kSignaturePublicKeyBytes ||
        !SodiumReady()) {
        return false;
    }
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                       reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

bool ReadSignedFile(const std::filesystem::path& file, std::string& contents, std::string* why) {
    const auto keyFile = SignatureKeyFile();
    const auto key = ReadKeyFile(keyFile, kSignaturePublicKeyBytes);
    if (!key) {
        return Fail(why, "no usable signature key in " + keyFile.string());
    }
    std::string data;
    if (!ReadWholeFile(file, data)) {
        return Fail(why, "cannot read " + file.string());
    }
    std::string signature;
    auto signatureFile = file;
    signatureFile += std::string(kSignatureSuffix);
    if (!ReadWholeFile(signatureFile, signature)) {
        return Fail(why, "no signature " + signatureFile.string());
    }
    if (!VerifyDetachedSignature(data, signature, *key)) {
        return Fail(why, "bad signature on " + file.string());
    }
    // Assigned last, so a failed check leaves the caller's string as it was.
    contents = std::move(data);
    return true;
}

} // namespace platform
