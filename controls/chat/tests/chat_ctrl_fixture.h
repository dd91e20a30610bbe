// chat_ctrl_fixture.h: the chat control on the service-control test site, in process: the control
// is made directly (so a test can reach its panes and give it another display resolution) and its
// events go to a recording ServiceControlHost, as they would through the site. The registry lives
// in a temporary folder, time on the test clock, and pictures come from the staged install root.
#pragma once

#include "chatcommon/chat_profile.h"
#include "controls/chat/chat_ctrl.h"
#include "libs/panehost/service_contract.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace chattest {

inline std::string Cp(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

// A chat control whose display reports the given resolution.
class ChatAtDpi : public CChatCtrl {
public:
    explicit ChatAtDpi(int dpi) : dpi_(dpi) {}
    int HorizontalDpi() const override { return dpi_; }

private:
    int dpi_;
};

class ChatCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
        host.profile[{"Path", "ExeDir"}] = lumo::test::StageRoot() + "/BIN";
        host.profile[{"Path", "DownDir"}] = (files.path() / "DOWN").string();
        std::filesystem::create_directories(files.path() / "DOWN");
        host.resize(640, 480);
        host.show();
        previousPrompt = platform::SetPromptHook([this](const platform::PromptRequest& request) {
            prompts.push_back(request.text);
            return platform::IDOK;
        });
    }
    void TearDown() override {
        Destroy();
        platform::SetPromptHook(previousPrompt);
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    // Makes the control (chat kind from the command line) at the host's full size.
    void Create(const char* commandLine = "0", int dpi = 96) {
        chat = new ChatAtDpi(dpi);
        alive = chat;
        ASSERT_EQ(chat->Activate(&host, QRect(0, 0, 640, 480), true, &sink), S_OK);
        chat->CmdLineMsg(reinterpret_cast<LPARAM>(commandLine));
    }
    // A control that closed itself is gone already.
    void Destroy() {
        if (alive) {
            chat->Deactivate();
            delete chat;
        }
        chat = nullptr;
    }
    // Enters a room as the control's host-record handlers do.
    void EnterRoom() {
        chat->DestroyLobbyWindows();
        chat->CreateRoomWindows();
        chat->SetInRoom(true);
        chat->LayoutRoom();
    }
    void Pump() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void WriteChatInfo(const std::string& key, const std::string& value) {
        CChatProfile("CHAT").WriteProfileString("CHATINFO", key, value);
    }

    TempFolder registry;
    TempFolder files;
    platform::TestClock clock;
    lumo::test::ServiceControlHost host{kServiceControlId};
    lumo::test::HostSink sink{host, kServiceControlId};
    CChatCtrl* chat = nullptr;
    QPointer<CChatCtrl> alive;
    std::vector<std::string> prompts;
    platform::PromptHook previousPrompt;
};

} // namespace chattest
