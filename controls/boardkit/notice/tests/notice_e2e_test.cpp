// notice_e2e_test.cpp: the start page in the real client: after the login the test host sends its
// start notice record (letter 'D'); the main client moves to the page's Go name and creates the
// staged BOARDKIT.OCX's start page through the service-window library with the parsed record, and
// the host (tests/host/host_pds.py) serves its notice list and tips. The page shows the record's
// banner, lines, categories and counts with the mail sound; its lines move; the category box
// filters the list; the annual event's picture reaches the frame's viewer; the tip window fills from
// "TIPDATA" and asks for the next; a tab, the row's Go of the text tool bar and the close picture
// ask the host for their Go names; the real navigator holds the session's menu, and a Go name typed
// into the frame's Go box leaves the page for a board. Screenshots of the page and its tip window.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "controls/boardkit/notice/animated_text.h"
#include "controls/boardkit/notice/noticectrl.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/tipdlg.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/silent_sink.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"serve_menu": {"until": {"letter": "q", "text": "MEMO9830.CAB|"}}},)";

class NoticeRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(TestHost& host) {
        // The member keeps the navigator bar shown (a first start hides it).
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        PutNavigatorInProgramFolder();
        InstallModule("BOARDKIT");
        CopyPicturesAndSounds();
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    CNoticeCtrl* Page() {
        CServiceManager* manager = g_pServiceManager;
        if (!manager || !manager->m_pServiceWnd) {
            return nullptr;
        }
        for (QWidget* child : manager->m_pServiceWnd->findChildren<QWidget*>()) {
            if (auto* control = dynamic_cast<platform::Control*>(child)) {
                return dynamic_cast<CNoticeCtrl*>(control);
            }
        }
        return nullptr;
    }

    void Click(CNoticeCtrl* page, CNoticeCtrl::Region region) {
        const QPointF at = page->RegionRect(region).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, page->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(page, &press);
        DrainEvents();
    }

    std::string Finish(TestHost& host) {
        std::string log;
        EXPECT_TRUE(host.Finish(&log)) << log;
        noticeCloser_.stop();
        Stop();
        app_.reset();
        FreeLoadedModules();
        return log;
    }
};

TEST_F(NoticeRoadTest, TheHostsStartNoticeOpensTheStartPage) {
    const std::string record = R"js({"event": "record", "letter": "D", "fields": ["START",
        "[[100/1/T/500/0,0,255/255,255,255/WELCOME.GO]]Welcome to the test host",
        "[[80/2]]Party at eight", "Title 3,Title 5", "", "3", "", "1", "BYE.GO", "", "1",
        "three new letters", "one letter", "NOTICE", "4", "News", "NEWSDESK", "Games", "GAME.LOBBY.GO",
        "=1", "1225", "Start.Wav", "start.jpg", "Merry"]},)js";
    // The third column names each notice's Go name, for the row's Go of the text tool bar.
    const std::string room = R"js({"board": 1, "count": 5, "tips": {"0": "first tip", "1": "second tip"},
        "titles": ["번호", "제목", "GO 이름"], "until": "NOTICE_DONE", "with_menu": true})js";
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kLogin + record + R"({"serve_pds": )" + room + "}]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    platform::SilentSoundSink sound;
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    // The annual picture opens in the frame's viewer, in its picture window (201).
    std::string viewerFile;
    auto pictureWindow = [&] {
        for (QWidget* window : QApplication::allWidgets()) {
            if (window->objectName() == "201" && window->windowTitle().endsWith("start.jpg")) {
                viewerFile = window->windowTitle().toStdString();
            }
        }
        return !viewerFile.empty();
    };

    ASSERT_TRUE(PumpUntil(
        [&] {
            return Page() && Page()->ReportList() && Page()->ReportList()->GetItemCount() == 5 &&
                   !Page()->IsBusy();
        },
        30000))
        << Finish(host);
    CNoticeCtrl* page = Page();
    EXPECT_EQ(page->WelcomeLine()->Text(), "Welcome to the test host");
    EXPECT_EQ(page->ScheduleLine()->Text(), "Party at eight");
    EXPECT_EQ(page->Tabs().size(), 2u);
    EXPECT_EQ(page->MailCount(), "3");
    // New mail plays the mail sound of the prompt voices, on from the first start.
    EXPECT_THAT(sound.Lines(), ::testing::Contains(::testing::EndsWith("/Mail.Wav async")));
    EXPECT_TRUE(PumpUntil(pictureWindow, 10000));
    EXPECT_THAT(viewerFile, ::testing::HasSubstr("start.jpg"));
    EXPECT_NE(page->InfoBox(), nullptr);
    // The lines move on the platform's clock.
    const notice::MotionRect before = page->WelcomeLine()->Motion().TextRect();
    PumpUntil([] { return false; }, 600);
    EXPECT_NE(page->WelcomeLine()->Motion().TextRect(), before);
    frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/notice_e2e_page.png"));

    // The category box filters the list.
    delete page->InfoBox();
    QComboBox* box = page->CategoryBox();
    ASSERT_EQ(box->count(), 3);
    box->setCurrentIndex(1);
    emit box->activated(1);
    ASSERT_TRUE(PumpUntil([&] { return !page->IsBusy() && page->ReportList()->GetItemCount() == 1; }, 20000))
        << Finish(host);
    box->setCurrentIndex(0);
    emit box->activated(0);
    ASSERT_TRUE(PumpUntil([&] { return !page->IsBusy() && page->ReportList()->GetItemCount() == 5; }, 20000))
        << Finish(host);

    // Today's tip, then the next one.
    Click(page, CNoticeCtrl::TipTab);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return page->TipWindow() && !page->IsBusy() &&
                   page->TipWindow()->findChild<QPlainTextEdit*>("1006")->toPlainText() == "first tip";
        },
        20000))
        << Finish(host);
    page->TipWindow()->grab().save(
        QString::fromStdString(lumo::test::ScreenshotDir() + "/notice_e2e_tips.png"));
    page->TipWindow()->OnNext();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !page->IsBusy() &&
                   page->TipWindow()->findChild<QPlainTextEdit*>("1006")->toPlainText() == "second tip";
        },
        20000))
        << Finish(host);
    page->TipWindow()->OnCancel();
    DrainEvents();

    // A tab asks the host for its Go name; the host has no such page and says so.
    const auto asked = [&](const std::string& go) {
        return PumpUntil([&] { return host.Saw("LISTREQ G " + go); }, 20000) &&
               PumpUntil([] { return !g_pServiceManager->IsBusy(); }, 20000);
    };
    Click(page, CNoticeCtrl::Tab2);
    ASSERT_TRUE(asked("NEWSDESK")) << Finish(host);
    ASSERT_TRUE(PumpUntil([&] { return !notices_.empty(); }, 20000)) << Finish(host);
    EXPECT_EQ(notices_.back(), "해당 경로가 없습니다.");

    // A notice read, then its Go name taken from its row through the text tool bar.
    page->ReportList()->SelectRow(0, TRUE);
    page->OnListOpen();
    ASSERT_TRUE(PumpUntil([&] { return !page->IsBusy() && !page->IsListMode(); }, 20000)) << Finish(host);
    page->SendMessage(WM_COMMAND, 16, 0);
    ASSERT_TRUE(asked(platform::AsciiUpper(page->ReportList()->GetCellText(0, 2)))) << Finish(host);
    page->BackToList();
    DrainEvents();

    // The close picture's click asks the host for the page's exit Go name.
    Click(page, CNoticeCtrl::CloseRegion);
    ASSERT_TRUE(asked("BYE.GO")) << Finish(host);

    // The member goes elsewhere through the frame's Go box: the page gives way to the board.
    TypeGo("bbs");
    ASSERT_TRUE(PumpUntil(
        [&] { return g_pServiceManager->m_pCurrentItem == NavigatorNode("TOP.BBS") && Page() == nullptr; },
        20000))
        << Finish(host);
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("LISTREQ N TOP.BBS"); }, 20000)) << Finish(host);
    frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/notice_e2e_next_board.png"));

    g_pServiceManager->SendMoveCommand("NOTICE_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ N NOTICE"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U L|1|2 Title 3|0|30|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U NEXTTIP|0|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U NEXTTIP|1|"));
}

} // namespace
