// frame_fixture.cpp: the frame tests' application, driver stand-in and session set-up.
#include "client/shell/tests/frame_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/session_messages.h"

#include "platform/com/module_loader.h"
#include "platform/files/atomic_file.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

void FrameTest::SetUp() {
    AppTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(RECORDING_DRIVER_MODULE)), S_OK);
    Start();
    frame_ = app_->GetMainFrame();
    ASSERT_NE(frame_, nullptr);
    frame_->DestroyConnectDlg();
    manager_ = g_pServiceManager;
    manager_->m_pMsgTarget = frame_->GetSafeHwnd();
    driver_ = RecordingStateOf(frame_->m_wndLinkward.GetControl());
    ASSERT_NE(driver_, nullptr);
    // Calls made during the start are dropped, so a test sees only what its own commands cause.
    driver_->calls.clear();
    QObject::connect(&m_dialogAnswerer, &QTimer::timeout, [this] { AnswerHostDialog(); });
    m_dialogAnswerer.start(5);
}

void FrameTest::AnswerHostDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
        return;
    }
    const std::string id = dialog->objectName().toStdString();
    // A notice is known by its type, whatever its id; the other dialogs are known by object name,
    // and one that is neither stays open for the test to handle.
    if (auto* notice = dynamic_cast<CHostNoticeDlg*>(dialog)) {
        notices_.push_back(platform::Cp949ToUtf8(notice->m_strText));
    } else if (id != "149" && id != "150" && id != "151") {
        return;
    }
    dialogs_.push_back(id);
    // The number in logoutChoice_ is the object name of the button to click, so it must name a
    // button the dialog has.
    if (id == "151" && logoutChoice_ != platform::IDCANCEL) {
        dialog->findChild<QPushButton*>(QString::number(logoutChoice_))->click();
    } else {
        dialog->reject();
    }
}

void FrameTest::TearDown() {
    m_dialogAnswerer.stop();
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
    // The bit is added and other exit flags stay, unlike SetService, which replaces them all.
    manager_->m_result.exitFlags |= SRX_GO;
}

std::vector<DriverCall> FrameTest::TakeHostCommands() {
    std::vector<DriverCall> commands;
    for (const DriverCall& call : driver_->calls) {
        if (call.msg == WM_HOSTCOMMAND) {
            commands.push_back(call);
        }
    }
    // Calls with other messages are dropped too; a test that needs them must read driver_->calls
    // first.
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
    // A failed ASSERT leaves only this helper: the manager keeps its former path and the calling
    // test runs on.
    ASSERT_TRUE(platform::WriteFileAtomically(file, text));
    manager_->m_strGoEntryFile = file.string();
}

DriverCall HostCommand(char letter, const std::string& text) {
    // The closing NUL is part of the compared text: HostCommand('G', "MAIL") carries five bytes.
    return {WM_HOSTCOMMAND, static_cast<WPARAM>(letter), text + std::string(1, '\0')};
}
