// reriv_fixture.h: the Go control on the service-control test site, in process: the control is
// made directly (so a test can reach its lobby) and its events go to a recording
// ServiceControlHost as they would through the site. Host deliveries are pushed into the host's
// service ring and announced with RecvMsg as the main client does. The registry lives in a
// temporary folder, time on the test clock; prompts are answered and recorded. The game room is a
// stand-in that records what it is asked and whose reader ends as soon as the host speaks to it.
#pragma once

#include "chatcommon/chat_profile.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/photo_transfer.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QPointer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace rerivtest {

inline std::string K(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

inline long Long(const Variant& value) {
    long out = 0;
    value.Coerce(&out);
    return out;
}

// What the stand-in game rooms were asked, across rooms.
struct PlayLog {
    std::vector<int> modes;
    int hostMessages = 0;
    int destroyed = 0;
};

class StandInPlayRoom : public reriv::CPlayRoom {
public:
    StandInPlayRoom(reriv::CVozedAtrl& control, PlayLog& log) : control_(control), log_(log) {}
    bool Open(int mode) override {
        log_.modes.push_back(mode);
        window_ = true;
        return true;
    }
    bool IsWindow() const override { return window_; }
    void OnHostMessage(LONG, WPARAM, LPARAM, short) override {
        ++log_.hostMessages;
        ended_ = true;
        control_.LeaveGameRoom();
    }
    bool ReaderEnded() const override { return ended_; }
    void IdleUpdate() override {}
    void ShowMaximized() override {}
    void Copy() override {}
    void Paste() override {}
    void DestroyWindow() override {
        window_ = false;
        ++log_.destroyed;
        if (reriv::CWaitRoomWnd* lobby = control_.WaitRoom()) {
            lobby->SetBusy(false);
            lobby->SetPlaying(false);
        }
    }

private:
    reriv::CVozedAtrl& control_;
    PlayLog& log_;
    bool window_ = false;
    bool ended_ = false;
};

class RerivTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
        host.profile[{"Path", "ExeDir"}] = lumo::test::StageRoot() + "/BIN";
        host.profile[{"Path", "UpDir"}] = files.path().string();
        host.resize(640, 480);
        host.show();
        previousPrompt = platform::SetPromptHook([this](const platform::PromptRequest& request) {
            prompts.push_back(request.text);
            return platform::IDOK;
        });
        previousFactory = reriv::SetPlayRoomFactory(
            [this](reriv::CVozedAtrl& control) { return std::make_unique<StandInPlayRoom>(control, play); });
        reriv::TheListStream() = reriv::ListStream();
        // The module keeps its photo transfer across lobbies; each test starts without one.
        reriv::ThePhotoTransfer().Finish();
    }
    void TearDown() override {
        Destroy();
        reriv::SetPlayRoomFactory(previousFactory);
        platform::SetPromptHook(previousPrompt);
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    void Create(const char* commandLine = "-p") {
        control = new reriv::CVozedAtrl;
        alive = control;
        ASSERT_EQ(control->Activate(&host, QRect(0, 0, 640, 480), true, &sink), S_OK);
        control->CmdLineMsg(reinterpret_cast<LPARAM>(commandLine));
    }
    // The control and its lobby with the host's "S" configuration and member record answered.
    void CreateStarted(const std::string& bid = "BID|lumo01|1|") {
        Create();
        Deliver('A', std::string("S|\0", 3));
        Deliver('K', bid + std::string(1, '\0'));
    }
    void Destroy() {
        if (alive) {
            control->Deactivate();
            delete control;
        }
        control = nullptr;
    }
    reriv::CWaitRoomWnd* Lobby() const { return alive ? control->WaitRoom() : nullptr; }

    // One delivery of letter: bytes pushed to the ring, announced as one piece (last or not).
    void Deliver(char letter, std::string_view bytes, bool last = true, short send = 1) {
        host.serviceRing.Push(bytes);
        const LPARAM lParam = static_cast<LPARAM>((bytes.size() & 0xFFFF) << 16) | (last ? 'G' : 'E');
        control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), static_cast<WPARAM>(letter), lParam, send);
        Pump();
    }
    // Records, each with its NUL.
    static std::string Records(std::initializer_list<std::string_view> records) {
        std::string bytes;
        for (std::string_view record : records) {
            bytes.append(record);
            bytes.push_back('\0');
        }
        return bytes;
    }
    void Pump() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // The texts of the requests sent so far, each as "letter option text".
    std::vector<std::string> Requests() const {
        std::vector<std::string> texts;
        for (const auto& request : host.requests) {
            texts.push_back(std::string(1, request.letter) + " " + std::to_string(request.option) + " " +
                            request.text);
        }
        return texts;
    }
    std::size_t Exits() const { return host.EventsOf(lumo::test::kEventServiceExit).size(); }

    TempFolder registry;
    TempFolder files;
    platform::TestClock clock;
    lumo::test::ServiceControlHost host{kServiceControlId};
    lumo::test::HostSink sink{host, kServiceControlId};
    reriv::CVozedAtrl* control = nullptr;
    QPointer<reriv::CVozedAtrl> alive;
    std::vector<std::string> prompts;
    platform::PromptHook previousPrompt;
    reriv::PlayRoomFactory previousFactory;
    PlayLog play;
};

} // namespace rerivtest
