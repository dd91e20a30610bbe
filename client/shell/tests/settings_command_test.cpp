// settings_command_test.cpp: the frame's settings command on a started application: the sheet runs
// over the frame from the page asked for, and only OK has the service window and the memo control
// read their text-to-speech setting again.
#include "app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/settings/config_set_sheet.h"
#include "libs/panehost/recv_msg_target.h"
#include "libs/panehost/service_wnd.h"

#include <QApplication>
#include <QTimer>

namespace {

class TtsTarget : public CRecvMsgTarget {
public:
    bool IsWindowAlive() const override { return alive; }
    LONG RecvMsg(LONG, WPARAM, LPARAM, short) override { return 0; }
    void NotifyTTS() override { ++notified; }
    bool alive = true;
    int notified = 0;
};

class TtsService : public CServiceWnd {
public:
    void NotifyTTS() override { ++notified; }
    int notified = 0;
};

// Answers the settings sheet once it runs: checks its page and presses the button.
void AnswerSheet(int button, int* shownPage) {
    QTimer::singleShot(0, [button, shownPage] {
        auto* sheet = dynamic_cast<CConfigSetSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        *shownPage = sheet->GetActiveIndex();
        sheet->PressButton(button);
    });
}

TEST_F(AppTest, SettingsOkTellsTheControlsAndCancelDoesNot) {
    CLumoApp& app = Start();
    CMainFrame* frame = app.GetMainFrame();
    TtsService service;
    TtsTarget memo;
    TtsTarget gone;
    gone.alive = false;
    g_pServiceManager->m_pServiceWnd = &service;
    frame->m_pMemoWnd = &memo;

    int shownPage = -1;
    AnswerSheet(PSBTN_CANCEL, &shownPage);
    frame->RunSettingsSheet(3);
    EXPECT_EQ(shownPage, 3);
    EXPECT_EQ(service.notified, 0);
    EXPECT_EQ(memo.notified, 0);

    AnswerSheet(PSBTN_OK, &shownPage);
    frame->RunSettingsSheet(0);
    EXPECT_EQ(shownPage, 0);
    EXPECT_EQ(service.notified, 1);
    EXPECT_EQ(memo.notified, 1);

    frame->m_pMemoWnd = &gone;
    AnswerSheet(PSBTN_OK, &shownPage);
    frame->RunSettingsSheet(0);
    EXPECT_EQ(gone.notified, 0) << "a control whose window is gone is left alone";
    EXPECT_EQ(service.notified, 2);

    g_pServiceManager->m_pServiceWnd = nullptr;
    frame->m_pMemoWnd = nullptr;
}

} // namespace
