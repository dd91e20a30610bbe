// patch_fixture.h: what the patch program's tests share: an install root of their own with the
// client's "Path" values in a private registry, a release key pair (its secret half in a key file
// for the package maker), packages made by make_patch_package or by a signed script in place of the
// package program, prompts and program starts recorded, and a picture of the install to compare.
#pragma once

#include "platform/com/tests/com_test_support.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/prompt_recorder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace patchtest {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file);
void WriteFile(const fs::path& file, const std::string& data);
// The expected text of patcher/tests/data/<name> (CP949 bytes).
std::string Golden(const char* name);
// A program of the build's bin/ folder (test modules, tools).
fs::path BuildProgram(const std::string& name);
// Runs a program with arguments and environment additions; its exit status, -1 when not started.
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

class PatchTest : public comtest::ModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path Folder(const std::string& name) const { return root_ / name; }
    fs::path Down() const { return root_ / "DOWN"; }
    // Writes file.sig, a detached signature of file by the test's release key.
    void Sign(const fs::path& file) const;
    // The package in DOWN: every file of files (name -> bytes) in a self-extracting program, and
    // the control file.
    void MakePackage(const std::map<std::string, std::string>& files, const std::string& control);
    // A package whose program is a signed shell script (a stand-in that fails, hangs or leaves
    // chosen files), and its signed control file.
    void ScriptPackage(const std::string& script, const std::string& control);
    // Every file below the install root except the download folder, with its contents.
    std::map<std::string, std::string> Install() const;
    // The bytes of the test module INSCTRL, with a tail that tells copies apart.
    static std::string ModuleBytes(const std::string& tail);
    // Whether INSCTRL's class can be created by class id.
    static bool ComponentCreatable();
    std::string Log() const { return ReadFile(Down() / "vesk98patch.log"); }
    std::string LastUpgradeDate() const;

    fs::path root_;
    fs::path keyFolder_;
    std::unique_ptr<platform::PromptRecorder> prompts_;
    std::vector<platform::ProgramStart> started_;
    std::string secretKey_;
};

} // namespace patchtest
