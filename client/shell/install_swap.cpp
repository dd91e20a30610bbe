// install_swap.cpp: settling an update that a crash left half done, and putting in place the patch
// program and the helper library that an update left in the temporary folder. Both run before the profile is
// set up, so they read the folders from the registry directly. A file goes in only when the install's
// signature check accepts it; the bytes that were checked are the bytes written. Anything else leaves the
// file where it is and the start goes on.
#include "client/shell/lumo_app.h"

#include "client/installer/ins_journal.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_names.h"
#include "platform/registry/registry_values.h"
#include "platform/signature/signature.h"

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace {

std::string ReadPathValue(const char* name) {
    return platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\orvane\\lumowin\\Path", name);
}

// The signed file in folder, its checked bytes in contents.
std::optional<fs::path> FindSignedFile(const std::string& folder, const char* name, std::string& contents) {
    const auto file = platform::FindFileNoCase(folder, name);
    if (!file || !platform::ReadSignedFile(*file, contents)) {
        return std::nullopt;
    }
    return file;
}

void RemoveWithSignature(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::path signature = file;
    signature += std::string(platform::kSignatureSuffix);
    fs::remove(signature, ec);
}

} // namespace

void CLumoApp::RecoverInstall() {
    m_pInstallLock = installer::InstallLock::Acquire(m_installRoot, std::chrono::milliseconds(-1));
    installer::RecoverInstall(m_installRoot);
}

void CLumoApp::UpdatePatchProgram() {
    const std::string exeDir = ReadPathValue("ExeDir");
    const std::string tempDir = ReadPathValue("TempDir");
    if (exeDir.empty() || tempDir.empty()) {
        return;
    }
    std::string program;
    const auto update = FindSignedFile(tempDir, install::kPatchProgram, program);
    if (!update) {
        return;
    }
    const fs::path target = platform::FindFileNoCase(exeDir, install::kPatchProgram)
                                .value_or(fs::path(exeDir) / install::kPatchProgram);
    if (!platform::WriteFileAtomically(target, program)) {
        return;
    }
    std::error_code ec;
    fs::permissions(target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    RemoveWithSignature(*update);
}

void CLumoApp::SwapHelperLibrary() {
    const std::string tempDir = ReadPathValue("TempDir");
    if (tempDir.empty()) {
        return;
    }
    std::string library;
    const auto update = FindSignedFile(tempDir, install::kHelperLibraryNew, library);
    if (!update) {
        return;
    }
    // A loaded library may be renamed and replaced here, so the old copy need not be unloaded.
    const fs::path folder = install::SystemFolder(m_installRoot);
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::remove(folder / install::kHelperLibraryOld, ec);
    fs::rename(folder / install::kHelperLibrary, folder / install::kHelperLibraryOld, ec);
    platform::WriteFileAtomically(folder / install::kHelperLibrary, library);
    RemoveWithSignature(*update);
    m_hHelperLibrary = dlopen((folder / install::kHelperLibrary).c_str(), RTLD_NOW | RTLD_LOCAL);
}
