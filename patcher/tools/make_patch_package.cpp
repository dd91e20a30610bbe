// make_patch_package.cpp: the maker of update packages, for releases and tests. From a folder of
// files and a control file it writes the two files the client downloads, signed with the release
// key: "VESK98_PATCH.EXE", the self-extracting program (patch_sfx) carrying a cabinet of every file
// of the folder with its signature, and "VESK98_PATCH.TIM", the control file; each with its ".sig".
// The cabinet is made with Debian's gcab; a package without files carries an empty one.
//
//   make_patch_package <secret-key-file> <patch_sfx> <folder> <control-file> <output-folder>
#include "patcher/tools/sfx_trailer.h"
#include "platform/files/atomic_file.h"
#include "platform/signature/signature.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& text) {
    std::fprintf(stderr, "make_patch_package: %s\n", text.c_str());
    return 1;
}

bool WriteSigned(const fs::path& file, const std::string& data, const std::string& secret) {
    std::string signature(platform::kSignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                         reinterpret_cast<const unsigned char*>(secret.data()));
    fs::path signatureFile = file;
    signatureFile += std::string(platform::kSignatureSuffix);
    return platform::WriteFileAtomically(file, data) &&
           platform::WriteFileAtomically(signatureFile, signature);
}

bool RunGcab(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0 &&
           waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: make_patch_package <secret-key-file> <patch_sfx> <folder> "
                             "<control-file> <output-folder>\n");
        return 2;
    }
    if (sodium_init() < 0) {
        return Fail("libsodium cannot start");
    }
    const auto secret = platform::ReadKeyFile(argv[1], platform::kSignatureSecretKeyBytes);
    if (!secret) {
        return Fail(std::string("no secret key in ") + argv[1]);
    }
    const fs::path folder = argv[3];
    const fs::path output = argv[5];
    const fs::path staging = output / ".package";
    std::error_code ec;
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);

    std::vector<std::string> gcab = {"gcab", "-czn", (staging / "package.cab").string()};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string data;
        if (!platform::ReadWholeFile(file, data) || !WriteSigned(staging / file.filename(), data, *secret)) {
            return Fail("cannot sign " + file.string());
        }
        gcab.push_back((staging / file.filename()).string());
        gcab.push_back((staging / file.filename()).string() + std::string(platform::kSignatureSuffix));
    }
    std::string stub;
    std::string cabinet;
    std::string control;
    if (!files.empty() && (!RunGcab(gcab) || !platform::ReadWholeFile(staging / "package.cab", cabinet))) {
        return Fail("gcab cannot make the cabinet");
    }
    if (!platform::ReadWholeFile(argv[2], stub) || !platform::ReadWholeFile(argv[4], control)) {
        return Fail("cannot read the program or the control file");
    }
    const std::string program = stub + cabinet + sfx::Trailer(stub.size());
    const bool ok = WriteSigned(output / "VESK98_PATCH.EXE", program, *secret) &&
                    WriteSigned(output / "VESK98_PATCH.TIM", control, *secret);
    fs::permissions(output / "VESK98_PATCH.EXE", fs::perms::owner_exec, fs::perm_options::add, ec);
    fs::remove_all(staging, ec);
    return ok ? 0 : Fail("cannot write the package");
}
