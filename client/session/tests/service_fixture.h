// service_fixture.h: the service manager on the real frame of an application started headless, with
// the recording stand-in of the communication driver (its host commands), the stand-in of the
// service-window library installed in the program folder, and a recorder in place of the frame's
// commands (posts, Go, connect button, logout).
#pragma once

#include "client/shell/tests/app_fixture.h"

#include "client/connect/tests/recording_driver.h"
#include "client/session/service_frame_ops.h"
#include "client/session/service_manager.h"
#include "client/session/tests/recording_targets.h"
#include "client/session/tests/stand_in_panehost.h"
#include "client/shell/mainfrm.h"
#include "libs/veskutil/menuitem.h"

#include <utility>

class RecordingFrameOps : public CServiceFrameOps {
public:
    void PostToFrame(UINT msg, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({msg, wParam, lParam});
    }
    void GoTo(const std::string& name) override { goTo.push_back(name); }
    void ShowConnectButton(int show) override { connectButton.push_back(show); }
    void SendBye() override { ++byes; }
    std::string GoBoxText() override { return goBox; }

    Messages posted;
    std::vector<std::string> goTo;
    std::vector<int> connectButton;
    int byes = 0;
    std::string goBox;
};

using HostCommands = std::vector<std::pair<char, std::string>>;

class ServiceTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stand-in library as Panehost in the program folder.
    fs::path ProgramFolder() const;
    void InstallLibrary();
    // InstallLibrary and load it; the stand-in's state becomes reachable.
    void LoadLibrary();
    // The host commands the driver took since the last call, with their records.
    HostCommands TakeHostCommands();
    // The stand-in's calls since the last call.
    std::vector<std::string> TakeCalls();
    // Number of prompts shown so far, and the text of the last one.
    std::string LastPrompt() const;

    CMainFrame* frame_ = nullptr;
    CServiceManager* manager_ = nullptr;
    RecordingDriverState* driver_ = nullptr;
    StandInState* state_ = nullptr;
    RecordingFrameOps ops_;
};

// Writes the file whole, its folders created.
void WriteBytes(const fs::path& file, const std::string& data);
// Runs a program of the system (gcab) with its arguments; its exit status, -1 when it cannot start.
int RunTool(const std::vector<std::string>& argv);

// A menu node with its page name.
struct Item : CMenuItem {
    explicit Item(const std::string& page) { m_strPage = page; }
};

// A host command's record as the driver takes it: the text and its terminating zero.
inline std::string Record(const std::string& text) {
    return text + std::string(1, '\0');
}
