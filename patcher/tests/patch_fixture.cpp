// patch_fixture.cpp: the install root, keys, packages and pictures of the patch program's tests.
#include "patcher/tests/patch_fixture.h"

#include "client/installer/tests/insctrl_ids.h"
#include "platform/com/module_loader.h"
#include "platform/files/atomic_file.h"
#include "platform/registry/registry_values.h"
#include "platform/signature/signature.h"
#include "tests/support/test_paths.h"

#include <fcntl.h>
#include <fstream>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of this variable to the program. RunProgram reads it to pass the
// environment on, including the key path that SetUp puts there.
extern char** environ;

namespace patchtest {

// The outcome of the read is dropped, so a test that must tell a missing file from an empty one
// has to ask fs::exists as well.
std::string ReadFile(const fs::path& file) {
    std::string data;
    platform::ReadWholeFile(file, data);
    return data;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next line signs it or starts it.
void WriteFile(const fs::path& file, const std::string& data) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << data;
}

std::string Golden(const char* name) {
    return ReadFile(lumo::test::SourcePath(std::string("patcher/tests/data/") + name));
}

fs::path BuildProgram(const std::string& name) {
    return fs::path(lumo::test::BinaryDir()) / "bin" / name;
}

// argv needs at least the program name, which is looked up in PATH when it has no slash. The call
// waits for the program to end and has no time limit.
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    // The spawn call takes pointers to writable text, so the arguments are copied. The pointers
    // lead into these copies, which must not grow or change until the program has been started.
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (std::string& arg : copies) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    std::vector<std::string> envCopies = environment;
    std::vector<char*> env;
    // The inherited entries come first and the additions follow. Nothing is merged, so an addition
    // does not remove an inherited entry of the same name.
    for (char** e = environ; *e != nullptr; ++e) {
        env.push_back(*e);
    }
    for (std::string& e : envCopies) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    // posix_spawnp returns the error number itself, so anything but 0 is a failure. The wait is
    // then skipped, as there is no child to wait for.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0 ||
        waitpid(pid, &status, 0) < 0) {
        return -1;
    }
    // A program ended by a signal has no exit status and is reported as -1 too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PatchTest::SetUp() {
    ModuleTest::SetUp();
    // sodium_init gives 1 when the library is already set up, as it is from the second test of a
    // process on, so only a negative result is a failure.
    ASSERT_GE(sodium_init(), 0);
    root_ = folder_ / "root";
    // NEW and NOWHERE are left out on purpose: tests count on a folder that the package must make
    // and on a destination that does not exist.
    for (const char* name : {"BIN", "WINDOWS/SYSTEM", "DOWN", "ZVS", "TEMP"}) {
        fs::create_directories(root_ / name);
    }
    const char* path = "Software\\Orvane\\LumoWin\\Path";
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "SysDir", root_.string());
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "ExeDir", (root_ / "BIN").string());
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "TempDir", (root_ / "TEMP").string());
    platform::WriteRegistryString(HKEY_CURRENT_USER, path, "DownDir", (root_ / "DOWN").string());

    // The key functions take no buffer lengths, so both strings must have their full size before
    // the call.
    std::string publicKey(platform::kSignaturePublicKeyBytes, '\0');
    secretKey_.assign(platform::kSignatureSecretKeyBytes, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey_.data()));
    keyFolder_ = folder_ / "keys";
    WriteFile(keyFolder_ / "update-key.pub", platform::KeyFileText(publicKey));
    WriteFile(keyFolder_ / "update-key.sec", platform::KeyFileText(secretKey_));
    // The public key is found through the environment, so the code under test checks signatures
    // against this test's own pair.
    setenv("LUMOWIN_SIGNATURE_KEY", (keyFolder_ / "update-key.pub").c_str(), 1);
    prompts_ = std::make_unique<platform::PromptRecorder>();
    // Starts are noted and nothing is launched. The function holds this fixture's address, so
    // TearDown must take it out before the fixture goes.
    platform::SetProgramStarter([this](const platform::ProgramStart& start) -> std::int64_t {
        started_.push_back(start);
        return 1;
    });
}

void PatchTest::TearDown() {
    platform::SetProgramStarter({});
    prompts_.reset();
    unsetenv("LUMOWIN_SIGNATURE_KEY");
    ModuleTest::TearDown();
}

// The signature covers the bytes as they are now. Any later write to the file makes it invalid,
// which the tests use to produce tampered files.
void PatchTest::Sign(const fs::path& file) const {
    const std::string data = ReadFile(file);
    std::string signature(platform::kSignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                         reinterpret_cast<const unsigned char*>(secretKey_.data()));
    fs::path signatureFile = file;
    // Appending keeps the whole name, a.dll.sig; replacing the extension would give a.sig.
    signatureFile += ".sig";
    WriteFile(signatureFile, signature);
}

void PatchTest::MakePackage(const std::map<std::string, std::string>& files, const std::string& control) {
    const fs::path staging = folder_ / "package";
    // A test may make several packages, and files left from the last one would be packed again.
    fs::remove_all(staging);
    for (const auto& [name, bytes] : files) {
        WriteFile(staging / "files" / name, bytes);
    }
    // Needed for a package without files, where the loop above creates nothing.
    fs::create_directories(staging / "files");
    WriteFile(staging / "control.tim", control);
    ASSERT_EQ(RunProgram({BuildProgram("make_patch_package").string(),
                          (keyFolder_ / "update-key.sec").string(), BuildProgram("patch_sfx").string(),
                          (staging / "files").string(), (staging / "control.tim").string(), Down().string()}),
              0);
}

void PatchTest::ScriptPackage(const std::string& script, const std::string& control) {
    WriteFile(Down() / "VESK98_PATCH.EXE", "#!/bin/sh\n" + script);
    // A newly written file has no execute permission, and the script has to run as the package
    // program.
    fs::permissions(Down() / "VESK98_PATCH.EXE", fs::perms::owner_all);
    WriteFile(Down() / "VESK98_PATCH.TIM", control);
    Sign(Down() / "VESK98_PATCH.EXE");
    Sign(Down() / "VESK98_PATCH.TIM");
}

// The map is sorted by path, so two pictures compare equal whatever order the folders are read in.
// Folders get an entry of their own, so one that is added, removed or left empty shows up as well.
std::map<std::string, std::string> PatchTest::Install() const {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root_).string();
        if (relative == "DOWN" || relative == "install.lock") {
            // Only the name DOWN itself is matched here. Without this call the walk would go into
            // the folder and list its files, which every run changes.
            it.disable_recursion_pending();
            continue;
        }
        files[relative] = it->is_regular_file() ? ReadFile(it->path()) : std::string("<folder>");
    }
    return files;
}

// Bytes after the module's own end do not keep it from loading: the complete run creates an object
// from such a copy.
std::string PatchTest::ModuleBytes(const std::string& tail) {
    return ReadFile(comtest::TestModulePath("INSCTRL")) + tail;
}

bool PatchTest::ComponentCreatable() {
    std::unique_ptr<platform::ComObject> object;
    const bool created = SUCCEEDED(CoCreateInstance(kClsidInsCtrl, &object));
    // The object must go before the call below, because a library with a live object stays loaded.
    object.reset();
    CoFreeUnusedLibraries();
    return created;
}

std::string PatchTest::LastUpgradeDate() const {
    return platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\orvane\\Mendrun2\\Date",
                                        "LastUpgrade Date");
}

} // namespace patchtest
