// frame_fixture.h: the real frame of an application started headless with the recording stand-in
// of the communication driver, and stand-ins of the windows the service-window library makes (a
// service, the memo control, the navigator) that record what the frame asks of them and answer
// its questions as a test sets them.
#pragma once

#include "client/connect/tests/recording_driver.h"
#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/tests/app_fixture.h"
#include "libs/panehost/service_bridge.h"
#include "platform/prompt/prompt.h"

#include <QTimer>

#include <string>
#include <vector>

class StandInService : public CServiceWnd {
public:
    bool IsWindowAlive() const override { return alive; }
    LONG RecvMsg(LONG msg, WPARAM, LPARAM, short) override {
        calls.push_back("RecvMsg " + std::to_string(msg));
        return 0;
    }
    BOOL IsExitPossible() override { return exitPossible; }
    void Terminate() override { calls.push_back("Terminate"); }
    void Navigate(const char* text) override { calls.push_back(std::string("Navigate ") + text); }
    void GoBack() override { calls.push_back("GoBack"); }
    void GoHome() override { calls.push_back("GoHome"); }
    void Stop() override { calls.push_back("Stop"); }
    void DMTransCancel() override { calls.push_back("DMTransCancel"); }
    BOOL IsPrintable() override { return TRUE; }
    void Print() override { calls.push_back("Print"); }
    BOOL IsCopyable() override { return FALSE; }
    BOOL IsPasteable() override { return TRUE; }
    void Paste() override { calls.push_back("Paste"); }

    bool alive = true;
    BOOL exitPossible = TRUE;
    std::vector<std::string> calls;
};

class StandInMemo : public CMemoProxy {
public:
    bool IsWindowAlive() const override { return true; }
    LONG RecvMsg(LONG, WPARAM, LPARAM, short) override { return 0; }
    BOOL IsMemoVisible() override { return memoShown; }
    BOOL IsBuddyVisible() override { return buddyShown; }
    void ShowMemo(BOOL show) override { memoShown = show; }
    void ShowBuddy(BOOL show) override { buddyShown = show; }
    void SetUserID(const char* id) override { calls.push_back(std::string("SetUserID ") + id); }
    void ShowTalk(BOOL show, const char* id) override {
        calls.push_back("ShowTalk " + std::to_string(show) + " " + (id ? id : "(none)"));
    }
    BOOL IsCopyable() override { return TRUE; }
    void Copy() override { calls.push_back("Copy"); }
    BOOL IsPasteable() override { return TRUE; }
    void Paste() override { calls.push_back("Paste"); }

    BOOL memoShown = FALSE;
    BOOL buddyShown = FALSE;
    std::vector<std::string> calls;
};

class FrameTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A logged-in session with the frame enabled, the message target and no lock.
    void LogIn();
    // The WM_HOSTCOMMAND records the driver has been given since the last call.
    std::vector<DriverCall> TakeHostCommands();
    // The current service window and its exit flags.
    void SetService(StandInService* service, DWORD exitFlags);
    // Writes Go.Ini (CP949 INI text) and makes it the Go table in use.
    void WriteGoIni(const std::string& text);

    CMainFrame* frame_ = nullptr;
    CServiceManager* manager_ = nullptr;
    RecordingDriverState* driver_ = nullptr;
    // The host dialogs the frame's commands open are answered as they open: the logout choice with
    // the button logoutChoice_ names (IDCANCEL: Escape), the basket and its wait box given up, the
    // notice box read into notices_ (UTF-8) and closed. dialogs_ lists the ids of those that opened.
    int logoutChoice_ = platform::IDCANCEL;
    std::vector<std::string> notices_;
    std::vector<std::string> dialogs_;

private:
    void AnswerHostDialog();
    QTimer m_dialogAnswerer;
};

DriverCall HostCommand(char letter, const std::string& text);
