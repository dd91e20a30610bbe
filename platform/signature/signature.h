// signature.h: the one code-signature check of the client. Before a downloaded program or module is
// put in place or run, its bytes must carry a detached Ed25519 signature (the file's name + ".sig",
// 64 bytes, beside it) made with the release key whose public half the install holds. The check
// reads the file once and hands back exactly the bytes it checked, so the caller writes those and a
// file changed after the check is never what gets installed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr std::size_t kSignaturePublicKeyBytes = 32;
constexpr std::size_t kSignatureSecretKeyBytes = 64;
constexpr std::size_t kSignatureBytes = 64;
constexpr std::string_view kSignatureSuffix = ".sig";
// The install's public key, beside the programs in the install root's BIN folder.
constexpr std::string_view kUpdateKeyFileName = "update-key.pub";

// $LUMOWIN_SIGNATURE_KEY when set (tests), else kUpdateKeyFileName in the running program's folder.
std::filesystem::path SignatureKeyFile();

// A key file holds the key as hexadecimal digits on one line. Empty when the file is missing or
// does not hold exactly `bytes` bytes.
std::optional<std::string> ReadKeyFile(const std::filesystem::path& file, std::size_t bytes);
std::string KeyFileText(std::string_view key);

// True when signature is a valid signature of data by publicKey (sizes checked).
bool VerifyDetachedSignature(std::string_view data, std::string_view signature, std::string_view publicKey);

// Reads file and its ".sig" and checks them against the install's key (SignatureKeyFile). True
// only when all three could be read and the signature holds; contents then receives the checked
// bytes. why, when given, says what failed.
bool ReadSignedFile(const std::filesystem::path& file, std::string& contents, std::string* why = nullptr);

} // namespace platform
