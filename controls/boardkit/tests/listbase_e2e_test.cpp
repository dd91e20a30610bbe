// listbase_e2e_test.cpp: the test list control in the real client: the service-window library
// creates it from the board's class id in a service window of the frame, and the real service
// manager, rings and communication driver carry the list protocol to the test host over loopback,
// whose board (tests/host/host_lists.py) answers header, pages in pieces, item texts, deletions and
// downloads. The member opens the board from its node in the real navigator, on the menu the host
// serves.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/boardkit/listbase/jpeg_view_wnd.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/operator_texts.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/com/module_loader.h"
#include "platform/print/print.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"
#include "resources/gif_writer.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

// The login, then the session's menu with the boards' nodes, served until the member opens the
// first; then the board given answers the lists (and the menu the Go names) with every move's start,
// until the test's cue.
std::string ListScript(const std::string& board) {
    return std::string(R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"serve_menu": {"until": {"letter": "N", "text": "TOP.BBS2"},
                    "menu": {"TOP": [["L", "BBS2", "게시판", "BBS2.LST"], ["L", "BBS3", "자유게시판", "BBS3.LST"]]}}},
    {"serve_lists": {"with_menu": true, )") +
           board.substr(1) + "}]";
}

// The text of the item the test reads in pieces, as host_lists.py sends it.
const char kItemHeader[] = "Subject: pieces";
std::string ItemText() {
    std::string text = std::string(kItemHeader) + "\r\n&#/~$};&\r\n";
    for (int line = 1; line <= 30; ++line) {
        text += "body line " + std::to_string(line) + " of the item read in pieces\r\n";
    }
    return text;
}

class ListRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        // The board's class id is the program folder's stand-in's, not the staged board control's.
        ASSERT_EQ(platform::UnregisterServer(lumo::test::StagedModule("BOARDKIT.OCX")), S_OK);
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(TestHost& host) {
        // The member keeps the navigator bar shown (a first start hides it).
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        PutNavigatorInProgramFolder();
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "listtest" / "BOARDKIT.OCX",
                      programFolder_ / "BOARDKIT.OCX");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    // The list control inside the current service window, once it is there.
    CListBaseCtrl* ListControl() {
        CServiceManager* manager = g_pServiceManager;
        if (!manager || !manager->m_pServiceWnd) {
            return nullptr;
        }
        for (QWidget* child : manager->m_pServiceWnd->findChildren<QWidget*>()) {
            if (auto* control = dynamic_cast<platform::Control*>(child)) {
                return static_cast<CListBaseCtrl*>(control);
            }
        }
        return nullptr;
    }

    // The member opens the board from its node in the navigator.
    CListBaseCtrl* OpenBoard(TestHost& host) {
        OpenFromNavigator(host, "TOP.BBS2");
        EXPECT_TRUE(PumpUntil([&] { return ListControl() != nullptr; }, 20000)) << host.Diagnostics();
        return ListControl();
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

    void Shot(const char* name) {
        DrainEvents();
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }
};

// A picture of w x h with a frame and a diagonal, so a half-decoded one shows where it stopped.
QImage Drawn(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(1, 1, w - 3, h - 3);
    painter.drawLine(0, 0, w, h);
    for (int y = 0; y < h; y += 7) {
        painter.setPen(QColor((y * 37) % 256, (y * 11) % 256, 255 - y % 256));
        painter.drawLine(0, y, w, y);
    }
    return image;
}

// The JPEG that Debian's cjpeg makes of the picture, baseline or progressive.
fs::path Cjpeg(const QImage& image, const fs::path& target, bool progressive) {
    const fs::path ppm = target.string() + ".ppm";
    image.save(QString::fromStdString(ppm.string()), "PPM");
    QStringList arguments{"-quality", "95", "-outfile", QString::fromStdString(target.string())};
    if (progressive) {
        arguments.prepend("-progressive");
    }
    arguments << QString::fromStdString(ppm.string());
    EXPECT_EQ(QProcess::execute("cjpeg", arguments), 0);
    return target;
}

TEST_F(ListRoadTest, TheListProtocolRunsThroughTheRealClientDriverAndHost) {
    const std::string text = ItemText();
    // Pieces cut the rows' answer and the item's text; one cut falls between a CR and its LF.
    const std::size_t crlf = text.find("\r\n", text.find("body line 3")) + 1;
    const std::string picture = lumo::test::StageRoot() + "/IMAGE/start.jpg";
    std::string board = R"({"board": 1, "count": 40, "pieces": [)" + std::to_string(crlf) + R"(, 250],
        "items": [)";
    for (int key = 40; key >= 1; --key) {
        board += std::string(key == 40 ? "" : ",") + R"({"key": )" + std::to_string(key) +
                 R"(, "cells": ["Title )" + std::to_string(key) + R"(", "lumo01"], "header": [")" +
                 (key == 40 ? kItemHeader : "Subject") + R"("], "body": [)";
        if (key == 40) {
            for (int line = 1; line <= 30; ++line) {
                board += std::string(line == 1 ? "" : ",") + "\"body line " + std::to_string(line) +
                         " of the item read in pieces\"";
            }
        } else {
            board += "\"body of " + std::to_string(key) + "\"";
        }
        board += R"(], "file": ")" + picture + R"("})";
    }
    board += "]}";
    TestHost host(hostframe::kConnTcp, ListScript(board));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);

    // The member opens the board from the navigator; the host's opening hint reaches the control.
    CListBaseCtrl* list = OpenBoard(host);
    ASSERT_NE(list, nullptr);

    // '6' -> "H|1|1|" -> header -> "L|1|1 |0|30|" -> thirty rows in pieces.
    // The line may drop meanwhile: the control is looked for again at every turn.
    ASSERT_TRUE(PumpUntil(
        [&] {
            CListBaseCtrl* shown = ListControl();
            return shown && shown->ReportList() && shown->ReportList()->GetItemCount() == 30 &&
                   !shown->IsBusy();
        },
        20000))
        << Finish(host);
    EXPECT_EQ(list->ReportList()->GetCellText(0, 0), "40");
    EXPECT_EQ(list->ReportList()->GetCellText(29, 0), "11");

    // The end of the list asks for the page below the last key.
    list->PostMessage(WM_NEEDMOREROWS, IDC_REPORT_LIST, 0);
    ASSERT_TRUE(PumpUntil([&] { return list->ReportList()->GetItemCount() == 40 && !list->IsBusy(); }, 20000))
        << host.Diagnostics();

    // An item whose text comes in pieces, with the marker and a CR LF cut apart.
    list->ReportList()->SelectRow(0, TRUE);
    list->OnListOpen();
    EXPECT_FALSE(list->IsListMode());
    EXPECT_FALSE(list->IsPrintable()) << "busy while the item is out";
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !list->IsBusy() && list->TextPane() && list->TextPane()->toPlainText().contains("line 30");
        },
        20000))
        << host.Diagnostics();
    EXPECT_EQ(list->HeaderPane()->toPlainText().toStdString(), std::string(" ") + kItemHeader + "\n \n");
    EXPECT_TRUE(
        list->TextPane()->toPlainText().contains(" body line 3 of the item read in pieces\n body line 4"));
    EXPECT_TRUE(list->IsPrintable());

    // The next item, then back: leaving each writes it to the cache, and the first comes back from
    // there without a request (the cache notice '5' is one CR on the line, outside any frame). The
    // next request follows at once, before any message runs.
    list->RequestItem(+1);
    ASSERT_TRUE(PumpUntil(
        [&] { return !list->IsBusy() && list->TextPane()->toPlainText().contains("body of 39"); }, 20000));
    list->RequestItem(-1);
    EXPECT_TRUE(list->TextPane()->toPlainText().contains("line 30"));
    list->BackToList();
    const fs::path temp = g_pServiceManager->GetProfileString("Path", "TempDir", "");
    EXPECT_TRUE(fs::exists(temp / "TOP.BBS2_1_40.TXT"));
    EXPECT_TRUE(fs::exists(temp / "TOP.BBS2_1_39.TXT"));

    // Several rows are read as one key list.
    list->ReportList()->SelectRow(2, TRUE);
    list->ReportList()->SelectRow(3, FALSE);
    list->ReportList()->SelectRow(4, FALSE);
    list->OnListOpen();
    PumpUntil(
        [&] {
            return ListControl() != list || (!list->IsBusy() && list->TextPane() &&
                                             list->TextPane()->toPlainText().contains("body of 36"));
        },
        20000);
    ASSERT_EQ(ListControl(), list) << Finish(host);
    ASSERT_TRUE(list->TextPane()->toPlainText().contains("body of 36")) << Finish(host);
    list->BackToList();

    // Delete: the host's 'K' answer brings the first page without the item.
    list->ReportList()->SelectRow(1, TRUE);
    prompts.QueueReply(platform::IDYES);
    list->DeleteSelected(list->ReportList(), TRUE, 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !list->IsBusy() && list->ReportList()->GetItemCount() == 30 &&
                   list->ReportList()->GetCellText(1, 0) == "38";
        },
        20000))
        << host.Diagnostics();

    // Download now: the file reaches the frame's viewer, whose box "파일 보기" (dialog 102) asks how
    // to show it; the box is read and closed.
    std::string viewerFile;
    QTimer viewerBox;
    QObject::connect(&viewerBox, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == "102") {
            if (auto* name = modal->findChild<QLineEdit*>("201")) {
                viewerFile = name->text().toStdString();
            }
        }
        if (modal && modal->objectName() != QString::number(215)) {
            modal->close();
        }
    });
    viewerBox.start(100);
    list->ReportList()->SelectRow(0, TRUE);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
        }
    });
    list->Download();
    EXPECT_TRUE(PumpUntil([&] { return !viewerFile.empty(); }, 20000)) << host.Diagnostics();
    EXPECT_THAT(viewerFile, ::testing::HasSubstr("start.jpg"));

    // The member goes elsewhere through the Go box: the board ends and the next one opens.
    viewerBox.stop();
    TypeGo("bbs3");
    ASSERT_TRUE(PumpUntil(
        [&] {
            return g_pServiceManager->m_pCurrentItem == NavigatorNode("TOP.BBS3") &&
                   ListControl() != nullptr && ListControl() != list;
        },
        20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("LISTREQ N TOP.BBS3"); }, 20000)) << host.Diagnostics();
    Shot("listbase_e2e_next_board.png");
    g_pServiceManager->SendMoveCommand("LISTS_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("REQUEST G " + HostHex("BBS3")));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ L H|1|1|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ L L|1|1 |0|30|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ L L|1|1 |10|30|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|1|38-36|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U D|1|39|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U DOWN|1|40|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|IMG|1|39|"));
    // Item 40 was asked for once; the second time it came from the cache.
    const std::size_t first = log.find("LISTREQ U RET|IMG|1|40|");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("LISTREQ U RET|IMG|1|40|", first + 1), std::string::npos) << log;
}

// An item with three pictures: confirmed, its text shown, then each picture asked for by number,
// sent as a stream file that the driver announces while it grows, shown as it arrives, cached, and
// found again in the cache (the GIF, cached under its own extension, is asked for again). The shown
// picture is saved through the save request.
TEST_F(ListRoadTest, AnItemsPicturesArriveWhileTheyGrowAndAreSteppedAndSaved) {
    const fs::path pictures = tmp_ / "pictures";
    fs::create_directories(pictures);
    const fs::path third = Cjpeg(Drawn(360, 300, QColor(40, 160, 90)), pictures / "P3.JPG", true);
    ASSERT_TRUE(gif::WriteAnimatedGif(QString::fromStdString((pictures / "P2.GIF").string()),
                                      {Drawn(120, 90, Qt::yellow), Drawn(120, 90, Qt::cyan)}, 200));
    const fs::path first = Cjpeg(Drawn(200, 150, QColor(200, 80, 60)), pictures / "P1.JPG", false);
    ASSERT_GT(fs::file_size(third), 8192u);
    const std::string board = R"({"board": 1, "pause": 0.15, "items": [
        {"key": 7, "cells": ["with pictures", "lumo01"], "header": ["Pictures"], "body": ["three of them"],
         "pictures": [{"path": ")" +
                              first.string() + R"(", "size": "200 150"},
                      {"path": ")" +
                              (pictures / "P2.GIF").string() + R"(", "size": "120 90"},
                      {"path": ")" +
                              third.string() + R"(", "size": "360 300"}]},
        {"key": 6, "cells": ["plain", "lumo01"], "body": ["no pictures"]}]})";
    TestHost host(hostframe::kConnTcp, ListScript(board));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    CListBaseCtrl* list = OpenBoard(host);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list->ReportList()->GetItemCount() == 2 && !list->IsBusy(); }, 20000))
        << Finish(host);

    // The item information comes first; the confirmed item's text follows, with the picture buttons.
    list->ReportList()->SelectRow(0, TRUE);
    list->OnListOpen();
    QPushButton* show = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            show = list->findChild<QPushButton*>("52");
            return show && !list->IsBusy() && list->TextPane()->toPlainText().contains("three of them");
        },
        20000))
        << Finish(host);

    // "그림 보기": picture 3 arrives in blocks; its window shows the rows decoded so far.
    show->click();
    ASSERT_TRUE(
        PumpUntil([&] { return list->PictureWindow() != nullptr && list->IsPictureLoading(); }, 20000))
        << Finish(host);
    ASSERT_TRUE(PumpUntil(
        [&] { return fs::exists(list->PictureFile()) && fs::file_size(list->PictureFile()) > 4096; }, 20000));
    Shot("list_picture_arriving.png");
    EXPECT_TRUE(list->IsPictureLoading());
    ASSERT_TRUE(PumpUntil([&] { return !list->IsPictureLoading(); }, 30000)) << Finish(host);
    const fs::path temp = g_pServiceManager->GetProfileString("Path", "TempDir", "");
    EXPECT_EQ(fs::path(list->PictureFile()), temp / "TOP.BBS2_7_3_2.JPG");
    ASSERT_TRUE(fs::exists(temp / "TOP.BBS2_7_3_2.JPG"));
    EXPECT_EQ(AppTest::ReadFile(temp / "TOP.BBS2_7_3_2.JPG"), AppTest::ReadFile(third));
    ASSERT_NE(list->PictureWindow(), nullptr);
    // As wide as the picture (and its scroll bar when it is taller than the room below the header).
    EXPECT_GE(list->PictureRect().width(), 360);
    EXPECT_LE(list->PictureRect().width(),
              360 + list->PictureWindow()->verticalScrollBar()->sizeHint().width());
    Shot("list_picture_complete.png");
    list->PictureWindow()->verticalScrollBar()->setValue(
        list->PictureWindow()->verticalScrollBar()->maximum());
    Shot("list_picture_scrolled.png");

    // Printed with its picture: the text beside it, the picture embedded in the page.
    const fs::path pdf = tmp_ / "item.pdf";
    const platform::PrintDialogHook previousPrint =
        platform::SetPrintDialogHook([&](QWidget*, const std::string&) {
            platform::PrintSetup setup;
            setup.outputFile = pdf.string();
            return std::optional(setup);
        });
    list->Print();
    platform::SetPrintDialogHook(previousPrint);
    QProcess pdfText;
    pdfText.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    pdfText.waitForFinished(20000);
    EXPECT_TRUE(pdfText.readAllStandardOutput().contains("three of them"));
    QProcess pdfImages;
    pdfImages.start("pdfimages", {"-list", QString::fromStdString(pdf.string())});
    pdfImages.waitForFinished(20000);
    const QByteArray listing = pdfImages.readAllStandardOutput();
    const QList<QByteArray> images = listing.split('\n');
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](const QByteArray& line) {
        return line.simplified().startsWith("1 0 image 360 300");
    })) << listing.toStdString();

    // Saved through the save request, byte for byte.
    const fs::path saved = tmp_ / "saved.jpg";
    platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest&) {
        return std::optional<std::string>(saved.string());
    });
    list->SavePicture();
    EXPECT_TRUE(PumpUntil([&] { return fs::exists(saved); }, 5000));
    platform::SetFileSaveHook({});
    EXPECT_EQ(AppTest::ReadFile(saved), AppTest::ReadFile(third));

    // Pictures 2 and 1, each asked for; past the last one the member is told.
    for (const char* name : {"TOP.BBS2_7_3_1.GIF", "TOP.BBS2_7_3_0.JPG"}) {
        list->NextPicture();
        ASSERT_TRUE(PumpUntil([&] { return !list->IsPictureLoading() && fs::exists(temp / name); }, 30000))
            << name << Finish(host);
    }
    const std::size_t told = prompts.Texts().size();
    list->NextPicture();
    ASSERT_EQ(prompts.Texts().size(), told + 1);
    EXPECT_EQ(prompts.Texts().back(), listbase_text::kNoMorePictures);

    // Back up: the GIF is not found under the cache's JPG name and is asked for again; picture 3 is
    // shown from the cache without a request.
    list->PreviousPicture();
    ASSERT_TRUE(PumpUntil([&] { return !list->IsPictureLoading(); }, 30000)) << Finish(host);
    list->PreviousPicture();
    EXPECT_FALSE(list->IsPictureLoading());
    EXPECT_EQ(fs::path(list->PictureFile()), temp / "TOP.BBS2_7_3_2.JPG");
    PumpUntil([] { return false; }, 1000);

    list->CloseService();
    g_pServiceManager->SendMoveCommand("LISTS_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|OK|1|7|"));
    const auto count = [&](const std::string& request) {
        std::size_t n = 0;
        for (std::size_t at = log.find(request); at != std::string::npos; at = log.find(request, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("LISTREQ U RET|NEXT|7|3|"), 1u) << log;
    EXPECT_EQ(count("LISTREQ U RET|NEXT|7|2|"), 2u) << log;
    EXPECT_EQ(count("LISTREQ U RET|NEXT|7|1|"), 1u) << log;
}

} // namespace
