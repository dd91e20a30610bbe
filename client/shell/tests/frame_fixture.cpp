// frame_fixture.cpp: the frame tests' application, driver stand-in and session set-up.
#include "client/shell/tests/frame_fixture.h"

#include "client/session/session_messages.h"

#include "platform/com/module_loader.h"
#include "platform/files/atomic_file.h"

void FrameTest::SetUp() {
    AppTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(RECORDING_DRIVER_MODULE), S_OK);
    Start();
    frame_ = app_->GetMainFrame();
    ASSERT_NE(frame_, nullptr);
    frame_->DestroyConnectDlg();
    manager_ = g_pServiceManager;
    manager_->m_pMsgTarget = frame_->GetSafeHwnd();
    platform::Control* driver = frame_->m_wndLinkward.GetControl();
    ASSERT_NE(driver, nullptr);
    Variant state;
    ASSERT_EQ(driver->Invoke(dispidRecordingState, DISPATCH_METHOD, {}, &state), S_OK);
    LPARAM address = 0;
    state.Get(&address);
    driver_ = reinterpret_cast<RecordingDriverState*>(address);
    driver_->calls.clear();
}

void FrameTest::TearDown() {
    if (app_) {
        manager_->m_pServiceWnd = nullptr;
        manager_->m_hServiceDll = nullptr;
        manager_->m_bridges.DMOpenZVSBridge = nullptr;
        manager_->m_bridges.DestroyMemoBuddyOcxBridge = nullptr;
        manager_->m_bridges.CreateMemoBuddyOcxBridge = nullptr;
        manager_->m_bridges.DestroyNavigatorOcxBridge = nullptr;
        // A test may have closed the frame.
        if (CMainFrame* frame = app_->GetMainFrame()) {
            frame->m_pMemoWnd = nullptr;
            frame->m_pNavigatorWnd = nullptr;
        }
        manager_->m_pCurrentItem = nullptr;
        manager_->m_pGoAddressTable = nullptr;
        manager_->m_result = SERVICE_RESULT();
        manager_->Unlock(100);
        manager_->ClearLoggedIn();
        Stop();
    }
    AppTest::TearDown();
}

void FrameTest::LogIn() {
    manager_->SetLoggedIn();
    manager_->m_bFrameEnabled = TRUE;
    manager_->m_result.exitFlags |= SRX_GO;
}

std::vector<DriverCall> FrameTest::TakeHostCommands() {
    std::vector<DriverCall> commands;
    for (const DriverCall& call : driver_->calls) {
        if (call.msg == WM_HOSTCOMMAND) {
            commands.push_back(call);
        }
    }
    driver_->calls.clear();
    return commands;
}

void FrameTest::SetService(StandInService* service, DWORD exitFlags) {
    manager_->m_pServiceWnd = service;
    manager_->m_result.exitFlags = exitFlags;
}

void FrameTest::WriteGoIni(const std::string& text) {
    const fs::path file = root_ / "BIN" / "Go.Ini";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::WriteFileAtomically(file, text));
    manager_->m_strGoEntryFile = file.string();
}

DriverCall HostCommand(char letter, const std::string& text) {
    return {WM_HOSTCOMMAND, static_cast<WPARAM>(letter), text + std::string(1, '\0')};
}
