// kwd_e2e_test.cpp: the keyword search and the news service in the real client: the staged
// BOARDKIT.OCX created by the service-window library from the menu's "KWD.LST" and "NEWS" items, the
// real service manager, rings and driver, and the test host's keyword services
// (tests/host/host_kwd.py) over loopback. The member answers the subject prompt, reads the list,
// deletes two rows under the host's limit, then opens the news and reads an article below its list,
// and one with a picture that the host sends as the driver's growing file. Screenshots of the
// keyword list and the news service.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/hosted_road_fixture.h"

#include "controls/boardkit/kwd/kwdctrl.h"
#include "controls/boardkit/news/newsctrl.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/tests/recording_control.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

class KwdRoadTest : public HostedRoadTest {
protected:
    void AnswerSubject(const std::string& word) {
        QObject::connect(&answerer_, &QTimer::timeout, [this, word] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answered_ || modal->objectName() != "719") {
                return;
            }
            answered_ = modal;
            modal->findChild<QLineEdit*>("204")->setText(QString::fromStdString(word));
            modal->findChild<QPushButton*>("1")->click();
        });
        answerer_.start(50);
    }

    std::string Finish(TestHost& host) {
        answerer_.stop();
        return HostedRoadTest::Finish(host);
    }

    // The news opened from the menu's "NEWS" item, with its list of rows received; null when it
    // did not come.
    CNewsCtrl* OpenNews(int rows) {
        news_.m_strType = "L";
        news_.m_strPage = "TOP.NEWS";
        news_.m_strScript = "NEWS";
        if (!StartService(news_, 2) ||
            !PumpUntil([&] { return ShownControl<CNewsCtrl>() != nullptr; }, 20000)) {
            return nullptr;
        }
        CNewsCtrl* paper = ShownControl<CNewsCtrl>();
        const bool listed =
            PumpUntil([&] { return !paper->IsBusy() && paper->ReportList()->GetItemCount() == rows; }, 20000);
        return listed ? paper : nullptr;
    }

    QTimer answerer_;
    QPointer<QWidget> answered_;
    CMenuItem news_;
};

TEST_F(KwdRoadTest, AMemberSearchesBySubjectAndDeletesUnderTheLimit) {
    const std::string service = R"js({"board": 1, "count": 12,
        "subject": ["Y", "Y", "5", "Type a word to look for"], "delete_text": "two items deleted",
        "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    AnswerSubject("apple");

    CMenuItem keyword;
    keyword.m_strType = "L";
    keyword.m_strPage = "TOP.KWD";
    keyword.m_strScript = "KWD.LST";
    ASSERT_TRUE(StartService(keyword, 2)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return ShownControl<CKwdCtrl>() != nullptr; }, 20000)) << host.Diagnostics();
    CKwdCtrl* kwd = ShownControl<CKwdCtrl>();
    EXPECT_EQ(kwd->ServiceType(), 22);
    ASSERT_TRUE(PumpUntil([&] { return !kwd->IsBusy() && kwd->ReportList()->GetItemCount() == 12; }, 20000))
        << Finish(host);
    EXPECT_EQ(kwd->DeleteLimit(), 5u);
    Shot("kwd_e2e_list.png");

    // Two rows deleted: the host's answer is shown and the list read again.
    kwd->ReportList()->SelectRow(0, TRUE);
    kwd->ReportList()->SelectRow(1, FALSE);
    prompts.QueueReply(platform::IDYES);
    kwd->PostMessage(WM_COMMAND, 153, 0);
    ASSERT_TRUE(PumpUntil([&] { return !kwd->IsBusy() && kwd->ReportList()->GetItemCount() == 10; }, 20000))
        << Finish(host);
    EXPECT_EQ(prompts.Texts().back(), "two items deleted");
    kwd->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U SUBJECT|Y|apple|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U DELETE|1|1|12-11|"));
}

TEST_F(KwdRoadTest, AMemberReadsAnArticleBelowTheNewsList) {
    const std::string service = R"js({"board": 1, "count": 10, "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    CNewsCtrl* paper = OpenNews(10);
    ASSERT_NE(paper, nullptr) << Finish(host);
    paper->ReportList()->SelectRow(0, TRUE);
    paper->OnListOpen();
    ASSERT_TRUE(PumpUntil(
        [&] { return !paper->IsBusy() && paper->TextPane() && !paper->TextPane()->toPlainText().isEmpty(); },
        20000))
        << Finish(host);
    EXPECT_TRUE(paper->ReportList()->isVisible());
    Shot("news_e2e_service.png");

    paper->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ L H|1|1|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|IMG|1|10|"));
}

// The article's picture: the picture buttons first; "그림 보기" asks for it, the host sends it as a
// stream file under 'N', and it stands left of the text below the list.
TEST_F(KwdRoadTest, ANewsArticlesPictureArrivesAndStandsBesideItsText) {
    QImage drawn(180, 120, QImage::Format_RGB32);
    drawn.fill(QColor(40, 120, 200));
    QPainter painter(&drawn);
    painter.fillRect(20, 20, 140, 80, QColor(250, 200, 40));
    painter.end();
    const std::filesystem::path picture = tmp_ / "NEWS1.JPG";
    ASSERT_TRUE(drawn.save(QString::fromStdString(picture.string()), "JPG"));
    const std::string service = R"js({"board": 1, "pause": 0.1, "until": "KWD_DONE", "items": [
        {"key": 3, "cells": ["Harbour opens", "desk"], "header": ["Harbour opens"],
         "body": ["The new harbour opened today."],
         "pictures": [{"path": ")js" +
                                picture.string() + R"js(", "size": "180 120"}]},
        {"key": 2, "cells": ["Rain ahead", "desk"], "body": ["Rain is expected."]}]})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    CNewsCtrl* paper = OpenNews(2);
    ASSERT_NE(paper, nullptr) << Finish(host);

    paper->ReportList()->SelectRow(0, TRUE);
    paper->OnListOpen();
    QPushButton* show = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            show = paper->findChild<QPushButton*>("52");
            return show && !paper->IsBusy() && paper->TextPane()->toPlainText().contains("harbour opened");
        },
        20000))
        << Finish(host);
    show->click();
    ASSERT_TRUE(PumpUntil(
        [&] { return paper->PictureWindow() != nullptr && !paper->IsPictureLoading() && !paper->IsBusy(); },
        20000))
        << Finish(host);
    EXPECT_TRUE(paper->IsPictureShown());
    EXPECT_TRUE(paper->ReportList()->isVisible());
    EXPECT_EQ(paper->PictureRect().topLeft(), QPoint(6, paper->ListHeight() + 2));
    EXPECT_EQ(paper->PictureRect().size(), QSize(180, 120));
    EXPECT_EQ(paper->PictureWindow()->geometry(), paper->PictureRect());
    EXPECT_EQ(paper->TextPane()->geometry().left(), paper->PictureRect().right() + 1 + 3);
    EXPECT_EQ(paper->PictureWindow()->Picture().size(), QSize(180, 120));
    Shot("news_e2e_picture.png");

    paper->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|IMG|1|3|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|OK|1|3|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|NEXT|3|1|"));
}

} // namespace
