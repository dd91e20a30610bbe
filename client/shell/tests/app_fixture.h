// app_fixture.h: the application built on a temporary install root and a temporary registry, with
// a screen, disks, program starts and shutdown requests that the test controls, sounds recorded
// instead of played and prompts answered instead of shown.
#pragma once

#include "client/shell/lumo_app.h"
#include "platform/core/messages.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/silent_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The environment the next application gets; tests change it before Start or MakeApp.
    CLumoApp::Environment MakeEnvironment();
    CLumoApp& MakeApp();
    // MakeApp and its start-up, which must succeed.
    CLumoApp& Start();
    // Ends the application as the program would: the frame closes, then the exit sequence runs.
    int Stop();

    // A file below the install root, its folders created.
    fs::path WriteRootFile(const std::string& relative, const std::string& data = "x");
    static std::string ReadFile(const fs::path& file);

    // Writes a registry value of the application's profile before the start.
    void PresetString(const std::string& section, const std::string& name, const std::string& value);
    void PresetDword(const std::string& section, const std::string& name, DWORD value);

    // Copies the connect dialog's pictures from the build's staged picture folder into the
    // install's IMAGE folder.
    void CopyConnectPictures(const fs::path& stagedImages);

    // Signs file with the install's test key (file + ".sig").
    void Sign(const fs::path& file);

    // Texts of the message boxes shown so far, as UTF-8.
    std::vector<std::string> ShownTexts() const;

    fs::path tmp_;
    fs::path root_;
    QSize screen_{1024, 768};
    // Free megabytes by folder (default 500) and the drive each folder is on (default 1).
    std::map<fs::path, std::uint64_t> freeMegabytes_;
    std::map<fs::path, std::uint64_t> devices_;
    std::vector<std::string> arguments_{"/Embedding"};
    std::vector<fs::path> started_;
    int shutdownRequests_ = 0;

    std::unique_ptr<platform::SilentSoundSink> sink_;
    std::unique_ptr<platform::PromptRecorder> prompts_;
    std::unique_ptr<CLumoApp> app_;

private:
    std::string secretKey_;
};

// Runs a program (argv[0] its path) with the test's environment and the extra variables, and waits
// for it: its exit code, or -1 when it could not run or did not exit.
int RunChild(std::vector<std::string> argv, std::vector<std::string> environment = {});

// Runs the event loop until done() holds or timeoutMs passes; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Delivers every message and event queued so far.
void DrainEvents();

// "HKCU\...": every key and value below the application's registry root, in a readable form with
// the install root replaced by ${ROOT} (registry_dump.cpp).
std::string DumpProfile(const std::string& rootText);
