// bbs_e2e_test.cpp: a general board in the real client: the staged BOARDKIT.OCX created by the
// service-window library from the menu's "BBS.LST" item, the real service manager, rings and
// communication driver, and the test host's board (tests/host/host_boards.py) over loopback. The
// member reads the list and an item, then writes with a granted permission, a title, a body loaded
// from a text file and a picture, both chosen in the file dialog; the host checks the write record field by
// field and both uploaded files byte for byte, and the new item heads the reloaded list. Screenshots of the
// list, the text, the form and the list with the new item.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/boardkit_road_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/boardkit/bbs/bbsctrl.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "libs/panehost/tests/recording_control.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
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

// The written title "새 글 올립니다" in UTF-8 (the script) and CP949 (the form).
const char kTitleUtf8[] = "\xEC\x83\x88 \xEA\xB8\x80 \xEC\x98\xAC\xEB\xA6\xBD\xEB\x8B\x88\xEB\x8B\xA4";

class BoardRoadTest : public BoardkitRoadTest {
protected:
    CBbsCtrl* Board() { return ShownControl<CBbsCtrl>(); }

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
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"({"serve_boards": )" + board + "}]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);

    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
        << host.Diagnostics();
    PumpUntil([] { return false; }, 2000);
    CMenuItem node;
    node.m_strType = "L";
    node.m_strPage = "TOP.BBS";
    node.m_strScript = "BBS.LST";
    navigators.Find("CNavigator")
        ->Raise(403, {Variant(1), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                      Variant(reinterpret_cast<long>(&node))});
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
        EXPECT_THAT(asked, ::testing::ElementsAre("*.txt", "*.JPG"));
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

} // namespace
