// forum_e2e_test.cpp: the forums in the real client: the staged BOARDKIT.OCX created by the
// service-window library from the menu's "FORUM.OPEN", "FORUM.WAIT" and "FORUM.MBBS" items, the real
// service manager, rings and communication driver, and the test host's forum
// (tests/host/host_forum.py) over loopback. The member sees the room list, opens a room, reads an
// opinion and its picture list, writes an opinion (permission, form, checked upload, reload), reads
// a room's purpose, drags the splitter and finds its height again after reopening the service; the
// waiting forum and the multi-board open with their lists. Screenshots of each.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/boardkit_road_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "controls/boardkit/forum/forumbase.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "libs/panehost/tests/recording_control.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "listwnd/tipdlg.h"
#include "platform/print/print.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
    {"event": "ready"},)";

// Rooms 9..7 (room 8 with twelve opinions, opinion 12 with two pictures), the waiting list as board
// 1, a written opinion checked by title and body.
const char kForum[] = R"({
    "rooms": {"widths": [5, 30, 8], "titles": ["번호", "토론실", "의장"], "items": [
        {"key": 9, "cells": ["Room nine", "kim"]}, {"key": 8, "cells": ["Room eight", "lee"]},
        {"key": 7, "cells": ["Room seven", "park"]}]},
    "boards": {"8": {"count": 12}, "1": {"count": 4}, "9": {"count": 6}},
    "images": {"8/12": ["first.jpg", "second.gif"]},
    "purposes": {"8": "Room eight talks about tests."},
    "kinds": {"9": "WORD"},
    "write": {"title": "my opinion", "body": "first line\r\nsecond line\r\n"},
    "until": "FORUM_DONE"})";

class ForumRoadTest : public BoardkitRoadTest {
protected:
    CForumBase* Forum() { return ShownControl<CForumBase>(); }

    // Opens the service of the menu item with the script; its control when it came.
    CForumBase* OpenService(const char* script) {
        RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
        if (!PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000)) {
            return nullptr;
        }
        nodes_.push_back(std::make_unique<CMenuItem>());
        CMenuItem& node = *nodes_.back();
        node.m_strType = "L";
        node.m_strPage = std::string("TOP.") + script;
        node.m_strScript = script;
        navigators.Find("CNavigator")
            ->Raise(403, {Variant(1), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                          Variant(reinterpret_cast<long>(&node))});
        PumpUntil([&] { return Forum() != nullptr; }, 20000);
        return Forum();
    }

    bool Idle(CForumBase* forum) { return forum && !forum->IsBusy() && !forum->IsPagePending(); }

    // Waits until the shown forum control (looked up anew: a lost line destroys it) satisfies the test.
    bool Until(const std::function<bool(CForumBase&)>& test, int ms = 20000) {
        return PumpUntil(
            [&] {
                CForumBase* shown = Forum();
                return shown && test(*shown);
            },
            ms);
    }

    std::vector<std::unique_ptr<CMenuItem>> nodes_;
};

TEST_F(ForumRoadTest, RoomsOpinionsAWriteAndTheSplitterThroughTheRealClient) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"({"serve_forum": )" + kForum + "}]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    // The login's own requests go first.
    PumpUntil([] { return false; }, 2000);

    CForumBase* forum = OpenService("FORUM.OPEN");
    ASSERT_NE(forum, nullptr) << host.Diagnostics();
    ASSERT_TRUE(
        Until([&](CForumBase& f) { return f.UpperList() && f.UpperList()->GetItemCount() == 3 && Idle(&f); },
              20000))
        << Finish(host);
    Shot("forum_e2e_rooms.png");

    // The room opens with its opinions.
    forum->UpperList()->SelectRow(1, TRUE);
    forum->PostMessage(WM_COMMAND, 251, 0);
    ASSERT_TRUE(Until([&](CForumBase& f) { return f.ReportList()->GetItemCount() == 12 && Idle(&f); }, 20000))
        << Finish(host);
    EXPECT_EQ(forum->BoardNumber(), 8);
    Shot("forum_e2e_room.png");

    // An opinion is read and its pictures named through "SEE".
    forum->ReportList()->SelectRow(0, TRUE);
    forum->OnListOpen();
    ASSERT_TRUE(Until(
        [&](CForumBase& f) {
            return Idle(&f) && f.TextPane() && f.TextPane()->toPlainText().contains("Body of 12");
        },
        20000))
        << Finish(host);
    forum->StepPicture(-1);
    ASSERT_TRUE(Until([&](CForumBase& f) { return f.PictureNames().size() == 2 && Idle(&f); }, 20000))
        << Finish(host);
    forum->BackToList();

    // A write: permission, the form, the checked upload, the reloaded list with the new opinion.
    bool answered = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || answered || !modal->findChild<QPlainTextEdit*>("287")) {
            return;
        }
        answered = true;
        modal->findChild<QLineEdit*>("223")->setText("my opinion");
        auto* body = modal->findChild<QPlainTextEdit*>("287");
        body->setPlainText("first line\nsecond line");
        body->document()->setModified(true);
        modal->findChild<QPushButton*>("1")->click();
    });
    answerer.start(50);
    forum->PostMessage(WM_COMMAND, 154, 0);
    ASSERT_TRUE(Until(
        [&](CForumBase& f) {
            return answered && Idle(&f) && f.ReportList()->GetItemCount() > 0 &&
                   f.ReportList()->GetCellText(0, 0) == "13";
        },
        30000))
        << Finish(host);
    answerer.stop();
    EXPECT_EQ(forum->ReportList()->GetCellText(0, 1), "my opinion");

    // The room's purpose in its window.
    forum->UpperList()->SelectRow(1, TRUE);
    forum->PostMessage(WM_COMMAND, 254, 0);
    ASSERT_TRUE(Until(
        [&](CForumBase& f) {
            CTipDlg* tip = f.TipWindow();
            auto* text = tip ? tip->findChild<QPlainTextEdit*>() : nullptr;
            return text && text->toPlainText().contains("Room eight");
        },
        20000))
        << Finish(host);
    forum->TipWindow()->grab().save(
        QString::fromStdString(lumo::test::ScreenshotDir() + "/forum_e2e_purpose.png"));
    forum->TipWindow()->OnCancel();
    Until([&](CForumBase& f) { return f.TipWindow() == nullptr; }, 5000);

    // The splitter stops 30 pixels from the top and keeps its height across a reopening.
    const QRect band = forum->BandRect();
    auto mouse = [&](QEvent::Type type, int y) {
        QMouseEvent event(type, QPointF(50, y), forum->mapToGlobal(QPointF(50, y)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(forum, &event);
    };
    mouse(QEvent::MouseButtonPress, band.center().y());
    mouse(QEvent::MouseMove, 25);
    EXPECT_EQ(forum->BandRect().top(), band.top());
    mouse(QEvent::MouseMove, band.top() + 40);
    mouse(QEvent::MouseButtonRelease, band.top() + 40);
    const int height = forum->UpperHeight();
    EXPECT_EQ(height, band.top() + 49);
    forum->CloseService();
    PumpUntil([&] { return Forum() == nullptr; }, 5000);
    forum = OpenService("FORUM.OPEN");
    ASSERT_NE(forum, nullptr) << Finish(host);
    EXPECT_EQ(forum->UpperHeight(), height);
    Until([&](CForumBase& f) { return Idle(&f) && f.UpperList()->GetItemCount() == 3; }, 20000);
    forum->CloseService();
    PumpUntil([&] { return Forum() == nullptr; }, 5000);

    // The waiting forum: one list, board 1.
    forum = OpenService("FORUM.WAIT");
    ASSERT_NE(forum, nullptr) << Finish(host);
    ASSERT_TRUE(Until([&](CForumBase& f) { return f.ReportList()->GetItemCount() == 4 && Idle(&f); }, 20000))
        << Finish(host);
    EXPECT_EQ(forum->UpperList(), nullptr);
    Shot("forum_e2e_waiting.png");
    forum->CloseService();
    PumpUntil([&] { return Forum() == nullptr; }, 5000);

    // The multi-board: the board menu, then a word board's items.
    forum = OpenService("FORUM.MBBS");
    ASSERT_NE(forum, nullptr) << Finish(host);
    ASSERT_TRUE(Until([&](CForumBase& f) { return f.UpperList()->GetItemCount() == 3 && Idle(&f); }, 20000))
        << Finish(host);
    forum->UpperList()->SelectRow(0, TRUE);
    forum->PostMessage(WM_COMMAND, 251, 0);
    ASSERT_TRUE(Until([&](CForumBase& f) { return f.ReportList()->GetItemCount() == 6 && Idle(&f); }, 20000))
        << Finish(host);
    EXPECT_EQ(forum->ServiceType(), 13);
    Shot("forum_e2e_multiboard.png");
    forum->CloseService();

    g_pServiceManager->SendMoveCommand("FORUM_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U H|0|0|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U L|0 |0|0|C|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U H|1|8|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|1|8|12|C|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U SEE|1|8|12|1|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U PERM|1|8||WRITE|"));
    EXPECT_THAT(log, ::testing::HasSubstr("UPLOADED veskwrite.tmp"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U OBJ|0|8|0|C|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U MULTIBBS|0|9|"));
}

// The forum on the member's way: its node in the real navigator's tree. A room's opinion names its
// pictures and the host sends the picture file after the names; the room list printed while it has
// the focus; a room changed by its operator in the content-change dialog, the list showing the new
// title.
class ForumNavigatorRoadTest : public BoardkitRoadTest {
protected:
    ForumNavigatorRoadTest() : BoardkitRoadTest(true) {}

    void TearDown() override {
        platform::SetPopupMenuHook({});
        BoardkitRoadTest::TearDown();
    }

    CForumBase* Forum() { return ShownControl<CForumBase>(); }
    bool Idle(CForumBase* forum) {
        return forum && !forum->IsBusy() && !forum->IsPagePending() && !g_pServiceManager->IsBusy();
    }

    // A right click on a row of the list; its pop-up menu (which the list's notice opens later)
    // chooses the command (0: none). Whether the menu came and offered it.
    bool RightClickRow(CSortListCtrl* list, int row, int command) {
        bool shown = false;
        bool offered = false;
        platform::SetPopupMenuHook([&](QMenu& menu, QPoint) -> QAction* {
            shown = true;
            std::vector<QMenu*> menus{&menu};
            for (std::size_t i = 0; i < menus.size(); ++i) {
                for (QAction* action : menus[i]->actions()) {
                    if (action->menu()) {
                        menus.push_back(action->menu());
                    } else if (command != 0 && action->data().toInt() == command) {
                        offered = action->isEnabled();
                        return action;
                    }
                }
            }
            offered = command == 0;
            return nullptr;
        });
        const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton;
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::RightButton, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &event);
        }
        PumpUntil([&] { return shown; }, 10000);
        platform::SetPopupMenuHook({});
        return shown && offered;
    }
};

TEST_F(ForumNavigatorRoadTest, AnOpinionsPictureFileThePrintedRoomListAndARoomChange) {
    const fs::path picture =
        fs::temp_directory_path() / ("forum_nav_e2e_" + std::to_string(::getpid()) + ".jpg");
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(qRgb(30, 160, 90));
        ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "JPG"));
    }
    const std::string forumSpec = R"({
        "rooms": {"level": 3, "widths": [5, 30, 8, 10], "titles": ["번호", "토론실", "의장", "종료일"], "items": [
            {"key": 9, "cells": ["Room nine", "kim", "20270101"]},
            {"key": 8, "cells": ["Room eight", "lee", "20270301"]}]},
        "boards": {"8": {"count": 12, "level": 3}}, "images": {"8/12": ["first.jpg"]},
        "image_files": {"8/12": ")" +
                                  picture.string() + R"("}})";
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kMenuSessionLogin + R"(
        {"serve_menu": {"menu": {"TOP": {"category": "HOME", "items": [["L", "FORUM", "토론방", "FORUM.OPEN"]]}},
            "forum": )" +
                      forumSpec +
                      R"(, "start_services": true, "until": {"letter": "N", "text": "FORUM_DONE"}}}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    frame_->show();
    OpenFromNavigator(host, "TOP.FORUM");
    ASSERT_TRUE(PumpUntil(
        [&] { return Idle(Forum()) && Forum()->UpperList() && Forum()->UpperList()->GetItemCount() == 2; },
        20000))
        << Finish(host);
    CForumBase* forum = Forum();

    // Room eight with its opinions; the newest is read, its picture named and then sent.
    forum->UpperList()->SelectRow(1, TRUE);
    forum->PostMessage(WM_COMMAND, 251, 0);
    ASSERT_TRUE(PumpUntil([&] { return Idle(forum) && forum->ReportList()->GetItemCount() == 12; }, 20000))
        << Finish(host);
    forum->ReportList()->SelectRow(0, TRUE);
    forum->OnListOpen();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Idle(forum) && forum->TextPane() &&
                   forum->TextPane()->toPlainText().contains("Body of 12");
        },
        20000))
        << Finish(host);
    forum->PostMessage(WM_COMMAND, 4, 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Idle(forum) && forum->PictureWindow() && !forum->IsPictureLoading() &&
                   forum->PictureWindow()->Picture().size() == QSize(64, 48);
        },
        20000))
        << Finish(host);
    EXPECT_THAT(forum->PictureNames(), ::testing::ElementsAre("first.jpg"));
    EXPECT_EQ(QColor(forum->PictureWindow()->Picture().pixel(32, 24)).green() > 120, true);
    Shot("forum_nav_e2e_picture.png");
    forum->BackToList();
    ASSERT_TRUE(PumpUntil([&] { return Idle(forum); }, 10000)) << Finish(host);

    // A right click gives the room list the focus; the frame's print command prints the rooms.
    ASSERT_TRUE(RightClickRow(forum->UpperList(), 0, 0));
    const fs::path pdf = fs::temp_directory_path() / ("forum_nav_e2e_" + std::to_string(::getpid()) + ".pdf");
    const platform::PrintDialogHook previousPrint =
        platform::SetPrintDialogHook([&](QWidget*, const std::string&) {
            platform::PrintSetup setup;
            setup.outputFile = pdf.string();
            return std::optional(setup);
        });
    // The range dialog offers the room list's numbers; all of it is printed.
    std::string rangeLabel;
    QTimer ranger;
    QObject::connect(&ranger, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == "5004" && rangeLabel.empty()) {
            rangeLabel = platform::ToCp949(modal->findChild<QLabel*>("1014")->text());
            modal->findChild<QPushButton*>("1")->click();
        }
    });
    ranger.start(50);
    frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    ranger.stop();
    platform::SetPrintDialogHook(previousPrint);
    EXPECT_THAT(rangeLabel, ::testing::AllOf(::testing::HasSubstr("9"), ::testing::HasSubstr("8")));
    QProcess pdfText;
    pdfText.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    pdfText.waitForFinished(20000);
    const QByteArray printed = pdfText.readAllStandardOutput();
    EXPECT_TRUE(printed.contains("Room nine") && printed.contains("Room eight")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Title 12")) << printed.toStdString();
    fs::remove(pdf);

    // The operator changes room eight in the content-change dialog, preset with its columns.
    std::vector<std::string> preset;
    QTimer changer;
    QObject::connect(&changer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "297" || !preset.empty()) {
            return;
        }
        for (const char* id : {"1023", "282", "206"}) {
            preset.push_back(modal->findChild<QLineEdit*>(id)->text().toStdString());
        }
        modal->findChild<QLineEdit*>("1023")->setText("Room 8 renamed");
        modal->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/forum_nav_e2e_change.png"));
        modal->findChild<QPushButton*>("1")->click();
    });
    changer.start(50);
    ASSERT_TRUE(RightClickRow(forum->UpperList(), 1, 32813));
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Idle(forum) && forum->UpperList()->GetItemCount() == 2 &&
                   forum->UpperList()->GetCellText(1, 1) == "Room 8 renamed";
        },
        20000))
        << Finish(host);
    changer.stop();
    EXPECT_THAT(preset, ::testing::ElementsAre("Room eight", "lee", "20270301"));
    EXPECT_THAT(prompts.Texts(), ::testing::Contains("done"));
    Shot("forum_nav_e2e_changed.png");

    forum->CloseService();
    g_pServiceManager->SendMoveCommand("FORUM_DONE");
    const std::string log = Finish(host);
    fs::remove(picture);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U SEE|1|8|12|1|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U CHG|0|8|8|Room 8 renamed|lee|20270301|"));
}

} // namespace
