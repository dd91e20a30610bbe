// installer_fixture.cpp: the install root, keys, prompts and tools of the installer's tests.
#include "client/installer/tests/installer_fixture.h"
#include "tests/support/test_paths.h"

#include "platform/files/atomic_file.h"
#include "platform/registry/registry_values.h"
#include "platform/signature/signature.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Gives each test its own install root, registry paths and signing keys, and the tools to build
// packages for them. SetUp needs the base fixture's folder_ first, then makes the folders, points
// the registry at them, publishes the public key through an environment variable and takes over
// the prompts. TearDown gives back the hook and the variable, which belong to the whole process.
// Sign() uses the secret half of the same key pair, so what it signs matches the published key.
extern char** environ;

namespace installertest {

std::string ReadFile(const fs::path& file) {
    std::string data;
    // The outcome of the read is not passed on, so a test that cares whether a file exists asks
    // fs::exists.
    platform::ReadWholeFile(file, data);
    return data;
}

void WriteFile(const fs::path& file, const std::string& data) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the data is written out before a
    // tool such as gcab reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << data;
}

std::string Golden(const char* name) {
    return ReadFile(fs::path(lumo::test::SourcePath("client/installer/tests/data")) / name);
}

int RunTool(const std::vector<std::string>& argv) {
    // The spawn call wants writable char pointers. They point into these copies, which must
    // neither change nor go away before it returns.
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (std::string& arg : copies) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // posix_spawnp returns its error number directly, and pid is valid only when that is 0, so the
    // wait has to come second.
    if (error != 0 || waitpid(pid, &status, 0) < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> TreeOf(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files.push_back(fs::relative(entry.path(), folder).string());
    }
    // The directory iterator gives no fixed order; sorting lets tests compare the list with a
    // literal one. Folders are listed too, as "WINDOWS" before "WINDOWS/SYSTEM".
    std::sort(files.begin(), files.end());
    return files;
}

void InstallerTest::SetUp() {
    ModuleTest::SetUp();
    // sodium_init gives 1 when the library is already initialised, as in later tests of one
    // process, so only a negative result is a failure.
    ASSERT_GE(sodium_init(), 0);
    root_ = folder_ / "root";
    for (const char* name : {"BIN", "WINDOWS/SYSTEM", "TEMP", "DOWN", "ZVS"}) {
        fs::create_directories(root_ / name);
    }
    const char* path = "Software\\Orvane\\LumoWin\\Path";
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "SysDir", root_.string());
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "ExeDir", (root_ / "BIN").string());
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "TempDir", (root_ / "TEMP").string());
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "DownDir", (root_ / "DOWN").string());

    std::string publicKey(platform::kSignaturePublicKeyBytes, '\0');
    secretKey_.assign(platform::kSignatureSecretKeyBytes, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey_.data()));
    const fs::path keyFile = folder_ / "update-key.pub";
    WriteFile(keyFile, platform::KeyFileText(publicKey));
    setenv("LUMOWIN_SIGNATURE_KEY", keyFile.c_str(), 1);
    previousHook_ = platform::SetPromptHook([this](const platform::PromptRequest& request) {
        prompts_.push_back(request.text);
        return platform::IDOK;
    });
}

void InstallerTest::TearDown() {
    // The hook captures this, so it must be taken out before the fixture object goes away.
    platform::SetPromptHook(previousHook_);
    unsetenv("LUMOWIN_SIGNATURE_KEY");
    ModuleTest::TearDown();
}

void InstallerTest::Sign(const fs::path& file) const {
    const std::string data = ReadFile(file);
    std::string signature(platform::kSignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                         reinterpret_cast<const unsigned char*>(secretKey_.data()));
    fs::path signatureFile = file;
    // The suffix is appended, not swapped for the extension: INSCTRL.OCX gives INSCTRL.OCX.sig.
    signatureFile += ".sig";
    WriteFile(signatureFile, signature);
}

fs::path InstallerTest::MakeCabinet(const fs::path& cabinet, const std::vector<fs::path>& files,
                                    bool zip) const {
    std::vector<std::string> argv = {"gcab", zip ? "-czn" : "-cn", cabinet.string()};
    for (const fs::path& file : files) {
        argv.push_back(file.string());
    }
    EXPECT_EQ(RunTool(argv), 0) << "gcab " << cabinet;
    return cabinet;
}

std::string InstallerTest::ModuleBytes(const std::string& tail) {
    // The loader ignores bytes after the end of the module's image, so a copy with a tail still
    // loads.
    return ReadFile(lumo::test::BuildPath(INSCTRL_MODULE)) + tail;
}

} // namespace installertest
