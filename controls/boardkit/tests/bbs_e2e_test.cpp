// bbs_e2e_test.cpp: a general board on the member's way through the real client: the connect dialog,
// the session's menu in the real navigator, whose board node opens the staged BOARDKIT.OCX in a
// service window, the real service manager, rings and communication driver, and the test host's
// board (tests/host/host_boards.py) over loopback. The member reads the list and an item, then
// writes with a granted permission, a title, a body loaded from a text file and a picture, both
// chosen in the file dialog; the host checks the write record field by field and both uploaded files
// byte for byte, and the new item heads the reloaded list. On the board of an operator: the operator
// menu's commands and the host's answers, an item's video clip played as it arrives and again from
// the cache, an animated picture set as the wallpaper, a vote with the host's agree list, and the
// tool bar's search and capture menus. Screenshots of each step.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/boardkit_road_fixture.h"
#include "controls/boardkit/tests/modal_answers.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/boardkit/bbs/bbsctrl.h"
#include "controls/boardkit/listbase/jpeg_view_wnd.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "libs/panehost/tests/recording_control.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/com/module_loader.h"
#include "platform/files/desktop_wallpaper.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "resources/gif_writer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;
using ::testing::ElementsAre;

// The written title "새 글 올립니다" in UTF-8 (the script) and CP949 (the form).
const char kTitleUtf8[] = "\xEC\x83\x88 \xEA\xB8\x80 \xEC\x98\xAC\xEB\xA6\xBD\xEB\x8B\x88\xEB\x8B\xA4";

class BoardRoadTest : public BoardkitRoadTest {
protected:
    BoardRoadTest() : BoardkitRoadTest(true) {}

    void TearDown() override {
        platform::SetPopupMenuHook({});
        platform::SetWallpaperSetter({});
        BoardkitRoadTest::TearDown();
    }

    // A right button event on a widget at a point.
    static void RightMouse(QWidget* widget, QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::RightButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    // The next pop-up menu chooses the command id (searched through its sub-menus) and records
    // whether it was offered.
    void ChooseInNextMenu(int command, bool* offered) {
        platform::SetPopupMenuHook([command, offered](QMenu& menu, QPoint) -> QAction* {
            QAction* found = Find(menu, command);
            *offered = found != nullptr && found->isEnabled();
            return found;
        });
    }
    static QAction* Find(QMenu& menu, int command) {
        for (QAction* action : menu.actions()) {
            if (action->menu()) {
                if (QAction* inner = Find(*action->menu(), command)) {
                    return inner;
                }
            } else if (action->data().toInt() == command) {
                return action;
            }
        }
        return nullptr;
    }
    bool Idle(CBbsCtrl* board, int rows) {
        return !board->IsBusy() && !g_pServiceManager->IsBusy() && board->ReportList() &&
               board->ReportList()->GetItemCount() == rows;
    }
    CBbsCtrl* Board() { return ShownControl<CBbsCtrl>(); }
    // The answer of the one-field dialog (719): the text, then OK.
    static std::function<void(QWidget*)> TypeInOneFieldDialog(const char* text) {
        return [text](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), "719");
            modal->findChild<QLineEdit*>("204")->setText(text);
            modal->findChild<QPushButton*>("1")->click();
        };
    }
};

TEST_F(BoardRoadTest, AMemberReadsAndWritesWithAPictureThroughTheRealClient) {
    // The picture to attach: bytes the host compares with what arrives.
    const fs::path picture = fs::temp_directory_path() / ("board_e2e_" + std::to_string(::getpid()) + ".jpg");
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(qRgb(200, 120, 30));
        ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "JPG"));
    }
    // The body is the member's text file, loaded into the form by its "내용찾기.." (CP949, "두번째" on
    // the second line); the upload gets CR LF line ends.
    const fs::path bodyFile =
        fs::temp_directory_path() / ("board_e2e_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream(bodyFile, std::ios::binary)
            << "first line of the new item\r\n\xB5\xCE\xB9\xF8\xC2\xB0 line";
    }
    const std::string board =
        R"({"board": 1, "count": 40, "kind": 12, "perm": ["Y", "JPG", "ALL"],
        "write": {"title": ")" +
        std::string(kTitleUtf8) + R"(", "attached": true, "body": ")" +
        std::string("first line of the new item\\r\\n\xEB\x91\x90\xEB\xB2\x88\xEC\xA7\xB8 line\\r\\n") +
        R"(", "attachment": ")" + picture.string() + R"("},
        "success_text": "ok", "pieces": [300]})";
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kMenuSessionLogin + R"(
        {"serve_menu": {"board": )" +
                      board +
                      R"(, "start_services": true, "until": {"letter": "N", "text": "BOARDS_DONE"}}}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    frame_->show();
    OpenFromNavigator(host, "TOP.BBS");
    ASSERT_TRUE(PumpUntil([&] { return Board() != nullptr; }, 20000)) << host.Diagnostics();
    CBbsCtrl* board_ = Board();
    EXPECT_EQ(board_->ServiceType(), 12);

    ASSERT_TRUE(PumpUntil(
        [&] {
            CBbsCtrl* shown = Board();
            return shown && shown->ReportList() && shown->ReportList()->GetItemCount() == 30 &&
                   !shown->IsBusy();
        },
        20000))
        << Finish(host);
    Shot("board_e2e_list.png");
    board_->PostMessage(WM_NEEDMOREROWS, IDC_REPORT_LIST, 0);
    ASSERT_TRUE(
        PumpUntil([&] { return board_->ReportList()->GetItemCount() == 40 && !board_->IsBusy(); }, 20000))
        << host.Diagnostics();

    board_->ReportList()->SelectRow(0, TRUE);
    board_->OnListOpen();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !board_->IsBusy() && board_->TextPane() &&
                   board_->TextPane()->toPlainText().contains("Body of 40");
        },
        20000))
        << host.Diagnostics();
    Shot("board_e2e_text.png");
    board_->BackToList();

    // The write: permission, the form (answered here), the checked record, two uploads, SUCCESS.
    bool formShot = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "235" || formShot) {
            return;
        }
        formShot = true;
        modal->findChild<QLineEdit*>("223")->setText(QString::fromUtf8(kTitleUtf8));
        // "내용찾기.." and the attachment button choose their files in the file dialog.
        std::vector<std::string> asked;
        const platform::FileOpenHook previous =
            platform::SetFileOpenHook([&](QWidget*, const platform::FileOpenRequest& request) {
                asked.push_back(request.fileName);
                return std::optional<std::string>(asked.size() == 1 ? bodyFile.string() : picture.string());
            });
        modal->findChild<QPushButton*>("285")->click();
        modal->findChild<QPushButton*>("248")->click();
        platform::SetFileOpenHook(previous);
        EXPECT_THAT(asked, ElementsAre("*.txt", "*.JPG"));
        EXPECT_EQ(modal->findChild<QLineEdit*>("249")->text().toStdString(), picture.string());
        modal->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/board_e2e_write_form.png"));
        modal->findChild<QPushButton*>("1")->click();
    });
    answerer.start(50);
    board_->PostMessage(WM_COMMAND, 152, 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return formShot && !board_->IsBusy() && board_->ReportList()->GetItemCount() == 30 &&
                   board_->ReportList()->GetCellText(0, 0) == "41";
        },
        30000))
        << Finish(host);
    answerer.stop();
    EXPECT_EQ(board_->ReportList()->GetCellText(0, 1), platform::Utf8ToCp949(kTitleUtf8));
    Shot("board_e2e_new_item.png");

    board_->CloseService();
    g_pServiceManager->SendMoveCommand("BOARDS_DONE");
    const std::string log = Finish(host);
    fs::remove(picture);
    fs::remove(bodyFile);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U PERM|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U W|1|2|0|"));
    EXPECT_THAT(log, ::testing::HasSubstr("UPLOADED veskwrite.tmp"));
    EXPECT_THAT(log, ::testing::HasSubstr("UPLOADED " + picture.filename().string()));
    // The module was there: no cabinet was asked for it.
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("BOARDKIT")));
}

// The board's operator (user level 3) reorders the list and retitles an item from the operator
// menu, reads an item whose video clip arrives with it and again from the cache, an item whose
// animated GIF arrives from the host and plays, sets it as the desktop's wallpaper, votes on it with
// the host's agree list, then finds by title from the tool bar's search menu and captures the rows
// found from its capture menu.
TEST_F(BoardRoadTest, AnOperatorsCommandsMediaAnAnimatedPictureAVoteAndTheToolBarMenus) {
    const fs::path gif = fs::temp_directory_path() / ("board_nav_e2e_" + std::to_string(::getpid()) + ".gif");
    std::vector<QImage> frames;
    for (const QRgb colour : {qRgb(220, 40, 40), qRgb(40, 40, 220)}) {
        QImage frame(48, 36, QImage::Format_RGB32);
        frame.fill(colour);
        frames.push_back(frame);
    }
    ASSERT_TRUE(gif::WriteAnimatedGif(QString::fromStdString(gif.string()), frames, 100));
    // A video clip that comes with an item.
    const fs::path clip =
        fs::temp_directory_path() / ("board_nav_e2e_" + std::to_string(::getpid()) + ".VIV");
    std::ofstream(clip, std::ios::binary) << std::string(3000, 'v');
    const std::string board = R"({"level": 3, "count": 0, "items": [
        {"key": 3, "cells": ["Picture of the day", "lumo02"], "header": ["Picture of the day"],
         "body": ["It moves."], "pictures": [{"path": ")" +
                              gif.string() + R"(", "size": "48 36"}]},
        {"key": 2, "cells": ["Second", "lumo03"], "header": ["Second"], "body": ["two"], "media": ")" +
                              clip.string() + R"("},
        {"key": 1, "cells": ["First", "lumo04"], "header": ["First"], "body": ["one"]}],
        "agree": {"names": ["good", "so-so"], "values": ["10", "20"]}, "sys": {"CHG": ["FAIL", "not now"]}})";
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kMenuSessionLogin + R"(
        {"serve_menu": {"board": )" +
                      board +
                      R"(, "start_services": true, "until": {"letter": "N", "text": "BOARDS_DONE"}}}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    std::vector<std::string> wallpapers;
    platform::SetWallpaperSetter([&](const std::string& path) {
        wallpapers.push_back(path);
        return true;
    });

    // The session's menu in the navigator; a double click on the board opens it.
    frame_->show();
    OpenFromNavigator(host, "TOP.BBS");
    ASSERT_TRUE(PumpUntil([&] { return Board() != nullptr && Idle(Board(), 3); }, 30000)) << Finish(host);
    CBbsCtrl* board_ = Board();
    EXPECT_EQ(board_->UserLevel(), 3);
    Shot("board_nav_e2e_list.png");

    // The operator menu of a right click on a row: reorder, then retitle the row in the one-field
    // dialog, which the host refuses with its own text; the list is reloaded after each answer.
    QWidget* rows = board_->ReportList()->viewport();
    const QPoint onRow =
        board_->ReportList()->visualRect(board_->ReportList()->model()->index(1, 1)).center();
    listtest::ModalAnswers modals;
    modals.Push(TypeInOneFieldDialog("Renamed"));
    modals.Start();
    const std::pair<int, const char*> commands[] = {{32808, "LISTREQ U SYS|BBS|SEQ|1|"},
                                                    {32813, "LISTREQ U SYS|BBS|CHG|1|2|Renamed|"}};
    for (const auto& [command, request] : commands) {
        bool offered = false;
        ChooseInNextMenu(command, &offered);
        RightMouse(rows, QEvent::MouseButtonPress, onRow);
        RightMouse(rows, QEvent::MouseButtonRelease, onRow);
        ASSERT_TRUE(PumpUntil([&] { return offered && host.Saw(request); }, 10000)) << command;
        ASSERT_TRUE(PumpUntil([&] { return Idle(board_, 3); }, 20000)) << Finish(host);
    }
    EXPECT_THAT(prompts.Texts(), ElementsAre("not now"));

    // The item with a video clip: the driver reports the clip as it arrives and the client starts the
    // video player (an outside program in the program folder) on it; read again from the cache, the
    // item starts the player on its clip once more.
    const fs::path played = programFolder_ / "played.txt";
    {
        std::ofstream player(programFolder_ / "Vivo");
        player << "#!/bin/sh\necho \"$@\" >> '" << played.string() << "'\n";
    }
    fs::permissions(programFolder_ / "Vivo", fs::perms::owner_all);
    const auto playerRuns = [&] {
        std::ifstream runs(played);
        std::vector<std::string> lines;
        for (std::string line; std::getline(runs, line);) {
            lines.push_back(line);
        }
        return lines;
    };
    QKeyEvent enterRow(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    for (int reading = 1; reading <= 2; ++reading) {
        board_->ReportList()->setFocus();
        board_->ReportList()->SelectRow(1, TRUE);
        board_->ReportList()->setCurrentIndex(board_->ReportList()->model()->index(1, 0));
        QCoreApplication::sendEvent(board_->ReportList(), &enterRow);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return !board_->IsBusy() && !g_pServiceManager->IsBusy() && board_->TextPane() &&
                       board_->TextPane()->toPlainText().contains("two") &&
                       playerRuns().size() == size_t(reading);
            },
            20000))
            << reading << " " << ::testing::PrintToString(playerRuns()) << host.Diagnostics();
        board_->TextToolbar()->findChild<QAction*>("19")->trigger();
        ASSERT_TRUE(PumpUntil([&] { return board_->IsListMode() && Idle(board_, 3); }, 10000))
            << Finish(host);
    }
    const std::vector<std::string> runs = playerRuns();
    const std::string clipArrived =
        (fs::path(app_->GetProfileString("Path", "TempDir", "")) / clip.filename()).string();
    EXPECT_THAT(runs, ElementsAre(::testing::StartsWith("-f" + clipArrived + " -x"),
                                  ::testing::StartsWith("-f" + clipArrived + " -x")));

    // The item with its picture: the picture button asks for it, the GIF plays.
    board_->ReportList()->setFocus();
    board_->ReportList()->SelectRow(0, TRUE);
    board_->ReportList()->setCurrentIndex(board_->ReportList()->model()->index(0, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(board_->ReportList(), &enter);
    QPushButton* show = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            show = board_->findChild<QPushButton*>("52");
            return show != nullptr && !board_->IsBusy() && board_->TextPane() &&
                   board_->TextPane()->toPlainText().contains("It moves.");
        },
        20000))
        << Finish(host);
    show->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return board_->PictureWindow() && !board_->IsPictureLoading() &&
                   board_->PictureWindow()->IsAnimating();
        },
        20000))
        << Finish(host);
    // The frames are drawn into the window's retained image, whose middle the picture covers.
    const auto middle = [&] {
        QImage& shown = board_->PictureWindow()->Retained();
        return shown.pixel(shown.width() / 2, shown.height() / 2);
    };
    PumpUntil([&] { return middle() == qRgb(220, 40, 40) || middle() == qRgb(40, 40, 220); }, 5000);
    const QRgb first = middle();
    EXPECT_TRUE(first == qRgb(220, 40, 40) || first == qRgb(40, 40, 220)) << std::hex << first;
    EXPECT_TRUE(PumpUntil([&] { return middle() != first; }, 5000)) << "the second frame follows";
    Shot("board_nav_e2e_animated_picture.png");

    // The picture's own menu sets it as the wallpaper.
    bool offered = false;
    ChooseInNextMenu(CJpegViewWnd::kSetWallpaper, &offered);
    QWidget* picture = board_->PictureWindow()->viewport();
    RightMouse(picture, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_TRUE(offered);
    ASSERT_EQ(wallpapers.size(), 1u);
    EXPECT_EQ(QImage(QString::fromStdString(wallpapers[0]), "BMP").size(), QSize(48, 36));

    // "찬성": the host answers with its agree list, the member picks the second choice.
    std::vector<std::string> choices;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "101" || !choices.empty()) {
            return;
        }
        for (const int id : {1007, 1009}) {
            choices.push_back(
                platform::ToCp949(modal->findChild<QRadioButton*>(QString::number(id))->text()));
        }
        modal->findChild<QRadioButton*>("1009")->setChecked(true);
        modal->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/board_nav_e2e_vote.png"));
        modal->findChild<QPushButton*>("1")->click();
    });
    answerer.start(50);
    board_->TextToolbar()->findChild<QAction*>("7")->trigger();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("LISTREQ U OK|1|3|20|") && Idle(board_, 3); }, 20000))
        << Finish(host);
    answerer.stop();
    EXPECT_THAT(choices, ElementsAre("good (10)", "so-so (20)"));

    // Back in the list, its tool bar's search menu (153) finds by title, and its capture menu (158)
    // keeps the rows found in the member's file.
    board_->TextToolbar()->findChild<QAction*>("19")->trigger();
    ASSERT_TRUE(PumpUntil([&] { return board_->IsListMode() && Idle(board_, 3); }, 10000)) << Finish(host);
    modals.Push(TypeInOneFieldDialog("Second"));
    offered = false;
    ChooseInNextMenu(32769, &offered);
    board_->ListToolbar()->findChild<QAction*>("153")->trigger();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("LISTREQ U L|1|2 Second|0|30|") && Idle(board_, 1); }, 20000))
        << Finish(host);
    EXPECT_TRUE(offered);
    const fs::path capture =
        fs::temp_directory_path() / ("board_nav_e2e_" + std::to_string(::getpid()) + ".txt");
    const platform::FileSaveHook previousSave = platform::SetFileSaveHook(
        [&](QWidget*, const platform::FileSaveRequest&) { return std::optional(capture.string()); });
    ChooseInNextMenu(32777, &offered);
    board_->ListToolbar()->findChild<QAction*>("158")->trigger();
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(capture); }, 10000));
    platform::SetFileSaveHook(previousSave);
    Shot("board_nav_e2e_found.png");
    board_->CloseService();
    std::ifstream captured(capture, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(captured), {}), "2 Second lumo03 \n");
    fs::remove(capture);

    g_pServiceManager->SendMoveCommand("BOARDS_DONE");
    const std::string log = Finish(host);
    fs::remove(gif);
    fs::remove(clip);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U OK|1|3|\n"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|NEXT|3|1|"));
}

} // namespace
