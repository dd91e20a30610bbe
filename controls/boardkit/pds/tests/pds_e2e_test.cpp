// pds_e2e_test.cpp: a file room in the real client: the staged BOARDKIT.OCX created by the
// service-window library from the menu's "PDS.LST" item, the real service manager, rings and
// communication driver, and the test host's file room (tests/host/host_pds.py) over loopback. The
// member picks a board in the selector, registers a file (permission, the register dialog, both "W"
// records and both files checked by the host), looks into a ZIP row's archive and downloads two
// of its files, copies items into the FTP area (the clock's name in list mode, the text's name in
// text mode), changes an item's title and description, and downloads an item. Screenshots of the
// register and archive dialogs.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/boardkit_road_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "controls/boardkit/pds/archiveviewdlg.h"
#include "controls/boardkit/pds/pdsctrl.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "libs/panehost/tests/recording_control.h"
#include "listwnd/headercombobox.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <gmock/gmock.h>
#include <map>

namespace {

using linktest::TestHost;

// Opens the host's script as a list of steps, each ending in a comma and without the closing
// bracket, so the test can append its "serve_pds" step and close the list itself.
const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
    {"event": "ready"},)";

// Drives the room from outside: host answers are awaited by pumping events until a condition
// holds, and modal dialogs are answered by a timer from handlers the test arms beforehand.
class PdsRoadTest : public BoardkitRoadTest {
protected:
    CPdsCtrl* Room() { return ShownControl<CPdsCtrl>(); }

    // The modal dialogs by their ids, each answered once by its handler.
    void AnswerModals() {
        // A modal dialog runs its own event loop and holds up the test body, so the answers come
        // from a timer, which still fires inside that loop.
        QObject::connect(&answerer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The timer finds the same dialog again until it closes, and answered_ stops a second
            // answer. As a QPointer it turns null when the dialog is destroyed, so a later dialog
            // is not mistaken for the old one.
            if (!modal || modal == answered_) {
                return;
            }
            // The frame offers to open each downloaded file; the member declines.
            if (modal->objectName() == "102") {
                // This dialog can appear after each download, so it is declined without using up a
                // handler or touching answered_.
                if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    dialog->reject();
                }
                return;
            }
            // A dialog with no handler stays open and is looked up again on the next tick.
            const auto found = handlers_.find(modal->objectName().toStdString());
            if (found == handlers_.end()) {
                return;
            }
            // The dialog is marked and the handler copied and erased before it runs, because a
            // handler may itself process events and let the timer in again. The erased entry also
            // tells the test that its dialog has been answered.
            answered_ = modal;
            auto handler = found->second;
            handlers_.erase(found);
            handler(modal);
        });
        answerer_.start(50);
    }

    bool Idle() {
        // Without a control this is false, so a wait on it cannot pass before the room exists or
        // after it has gone.
        CPdsCtrl* room = Room();
        return room && !room->IsBusy();
    }

    std::string Finish(TestHost& host) {
        std::string log;
        // The host ends first, while the client is still up to talk to it, and only then are the
        // timers, the client and its modules taken down. Failed waits stream this call into their
        // message, which is evaluated only on failure, so they also tear down and print the host's
        // log.
        EXPECT_TRUE(host.Finish(&log)) << log;
        answerer_.stop();
        noticeCloser_.stop();
        Stop();
        app_.reset();
        FreeLoadedModules();
        return log;
    }

    QTimer answerer_;
    QPointer<QWidget> answered_;
    std::map<std::string, std::function<void(QWidget*)>> handlers_;
};

// Fills a field by its object name, as a single line or as a text body. An id that matches neither
// changes nothing and reports nothing, so a wrong id shows up only in the host's log.
void Set(QWidget* dialog, const char* id, const std::string& utf8) {
    if (auto* edit = dialog->findChild<QLineEdit*>(id)) {
        edit->setText(QString::fromStdString(utf8));
    } else if (auto* body = dialog->findChild<QPlainTextEdit*>(id)) {
        body->setPlainText(QString::fromStdString(utf8));
        // setPlainText leaves the document unmodified; the flag makes the text count as typed by
        // the member.
        body->document()->setModified(true);
    }
}

TEST_F(PdsRoadTest, AMemberRegistersViewsAnArchiveCopiesChangesAndDownloads) {
    // The process id keeps the folders of simultaneous runs apart.
    const fs::path folder = fs::temp_directory_path() / ("pds_e2e_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path data = folder / "GAME.ZIP";
    // The length is given because the text holds a zero byte that would end it early: 4 bytes of
    // mark, 12 of text, 3 control bytes and the literal's own closing zero make 20, the size the
    // host logs for the upload.
    std::ofstream(data, std::ios::binary) << std::string("PK\x03\x04 game bytes \x00\x01\x02", 20);
    const fs::path part = folder / "PART.ZIP";
    std::ofstream(part, std::ios::binary) << "two files of the archive";
    const fs::path whole = folder / "TOOL.EXE";
    std::ofstream(whole, std::ios::binary) << "MZ the whole tool";

    // The js delimiter is needed because the body line "(20 bytes)" ends in a bracket and a quote,
    // which would close a plain raw string. The literal is broken off at each file to splice in
    // its path in the temporary folder.
    const std::string room = R"js({"board": 3, "boards": [[3, "Games room"], [4, "Tools"]],
        "widths": [5, 4, 30], "titles": ["번호", "형태", "제목"],
        "items": [
          {"key": 30, "cells": ["ZIP", "game"], "header": ["game"],
           "body": ["파일명 : game.zip (20 bytes)", "키워드 : fun", "A small game."], "file": ")js" +
                             data.string() + R"js("},
          {"key": 29, "cells": ["EXE", "tool"], "header": ["tool"], "body": ["A tool."], "file": ")js" +
                             whole.string() + R"js("}],
        "perm": ["Y"],
        "register": {"title": "new upload", "keyword": "games", "body": "what it is\r\n", "data": ")js" +
                             data.string() + R"js("},
        "listings": {"30": ["Archive: GAME.ZIP", "No Name ---- Original Ratio Packed Date",
                            "x x ---- x x x", "1 README.TXT 1200 50% 600 98-01-02",
                            "2 GAME.EXE 40000 25% 30000 98-01-03|x", "3 DATA.BIN 10 0% 10 98-01-04",
                            "- ------------ ---", "3 files 41210 27% 30610"]},
        "sdown": "SDOWN|3|30|1,3|", "sdown_file": ")js" +
                             part.string() + R"js(",
        "ftp": ["TOFTP|3|29|????????.EXE|1|", "TOFTP|3|30|game.zip|0|"],
        "change": {"record": "SYS|PDS|CHG|3|30|better game|fun|game.zip|Y|", "body": "new words\r\n"},
        "success_text": "registered", "until": "PDS_DONE"})js";
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"({"serve_pds": )" + room + "}]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    platform::PromptRecorder prompts(platform::IDOK);
    AnswerModals();

    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
        << host.Diagnostics();
    // The condition is never true, so this just runs the event loop for two seconds; the result is
    // ignored on purpose.
    PumpUntil([] { return false; }, 2000);
    CMenuItem node;
    node.m_strType = "L";
    node.m_strPage = "TOP.PDS";
    node.m_strScript = "PDS.LST";
    // The event carries the item and its page name as addresses, so node must outlive their use;
    // it lives until the test ends.
    navigators.Find("CNavigator")
        ->Raise(403, {Variant(1), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                      Variant(reinterpret_cast<long>(&node))});
    ASSERT_TRUE(PumpUntil([&] { return Room() != nullptr; }, 20000)) << host.Diagnostics();
    CPdsCtrl* room_ = Room();
    // The plain file room is type 1; CRerivReviewCtrl, which derives from it, sets 3.
    EXPECT_EQ(room_->ServiceType(), 1);

    // The board selector lists the rooms; picking one opens its list.
    ASSERT_TRUE(PumpUntil(
        [&] { return room_->BoardSelector() && room_->BoardSelector()->count() == 2 && Idle(); }, 20000))
        << Finish(host);
    room_->BoardSelector()->hidePopup();
    room_->BoardSelector()->setCurrentIndex(0);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so it is raised by hand.
    emit room_->BoardSelector()->activated(0);
    ASSERT_TRUE(PumpUntil([&] { return Idle() && room_->ReportList()->GetItemCount() == 2; }, 20000))
        << Finish(host);
    EXPECT_EQ(room_->BoardNumber(), 3);

    // Register: the permission, the dialog, both records and both files.
    handlers_["224"] = [&](QWidget* d) {
        Set(d, "223", "new upload");
        Set(d, "226", "games");
        Set(d, "228", data.string());
        Set(d, "287", "what it is");
        // The picture is taken before the click, which closes the dialog.
        d->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/pds_e2e_register_dialog.png"));
        d->findChild<QPushButton*>("1")->click();
    };
    // Posted, so the command runs from the event loop during the wait below, with its handler
    // already armed.
    room_->PostMessage(WM_COMMAND, 153, 0);
    ASSERT_TRUE(PumpUntil([&] { return Idle() && room_->ReportList()->GetItemCount() == 3; }, 30000))
        << Finish(host);
    // The new item gets the key after 30 and goes on top, so rows 0, 1 and 2 now hold 31, 30 and
    // 29; the row numbers below rely on this.
    EXPECT_EQ(room_->ReportList()->GetCellText(0, 0), "31");

    // The archive of row 30: its rows and summary, then files 1 and 3.
    room_->ReportList()->SelectRow(1, TRUE);
    room_->ViewArchive();
    // The archive dialog does not hold up the caller, so the test works on it directly and needs
    // no handler. Three rows are the listing's files without its heading and total lines.
    ASSERT_TRUE(PumpUntil(
        [&] { return room_->ArchiveDialog() && room_->ArchiveDialog()->List()->count() == 3 && Idle(); },
        20000))
        << Finish(host);
    CArchiveViewDlg* archive = room_->ArchiveDialog();
    EXPECT_EQ(platform::ToCp949(archive->List()->item(1)->text()).substr(0, 8), "GAME.EXE");
    // Four spaces and the seven characters of "3 files" make the 11 compared.
    EXPECT_EQ(archive->SummaryText().substr(0, 11), "    3 files");
    // List rows count from 0 and the archive's files from 1, so rows 0 and 2 ask for "1,3" in the
    // SDOWN record.
    archive->List()->item(0)->setSelected(true);
    archive->List()->item(2)->setSelected(true);
    archive->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/pds_e2e_archive_dialog.png"));
    archive->OnOK();
    ASSERT_TRUE(PumpUntil([&] { return Room() && Room()->ArchiveDialog() == nullptr && Idle(); }, 20000))
        << Finish(host);

    // FTP copy in list mode: the clock's name with the row's type.
    handlers_["230"] = [](QWidget* d) { d->findChild<QPushButton*>("1")->click(); };
    room_->ReportList()->SelectRow(2, TRUE);
    room_->CopyToFtp();
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 20000)) << Finish(host);

    // The text of row 30: the FTP copy takes the text's name; the title change its keyword.
    room_->ReportList()->SelectRow(1, TRUE);
    room_->OnListOpen();
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Waiting for the body as well as for idle matters, since the next copy takes its file
            // name from this text.
            return Idle() && room_->TextPane() && room_->TextPane()->toPlainText().contains("A small game.");
        },
        20000))
        << Finish(host);
    // The first handler was used up by the list-mode copy, so the dialog needs a new one. Box 283
    // is ticked only this time, and the expected record ends in 0 where the list-mode one ends in
    // 1.
    handlers_["230"] = [](QWidget* d) {
        d->findChild<QCheckBox*>("283")->setChecked(true);
        d->findChild<QPushButton*>("1")->click();
    };
    room_->CopyToFtp();
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 20000)) << Finish(host);
    // Only the title, the box and the body are set; the keyword "fun" and the name "game.zip" in
    // the expected record come from the text being shown.
    handlers_["104"] = [](QWidget* d) {
        Set(d, "223", "better game");
        d->findChild<QCheckBox*>("283")->setChecked(true);
        Set(d, "287", "new words");
        d->findChild<QPushButton*>("1")->click();
    };
    room_->PostMessage(WM_COMMAND, 32813, 0);
    // The command is only posted, so the room is still idle at first; the used-up handler proves
    // that the dialog has come and been answered.
    ASSERT_TRUE(PumpUntil(
        [&] { return handlers_.count("104") == 0 && Idle() && room_->IsListMode() == false; }, 30000))
        << Finish(host);
    PumpUntil([] { return false; }, 1500);
    room_->BackToList();

    // A download of row 29.
    handlers_["215"] = [](QWidget* d) { d->findChild<QPushButton*>("1")->click(); };
    room_->ReportList()->SelectRow(2, TRUE);
    room_->Download();
    // A fixed wait, in which the timer also declines the frame's offer to open the file; the
    // download is checked in the host's log afterwards.
    PumpUntil([] { return false; }, 3000);

    room_->CloseService();
    // The host serves the room until it sees this command, so it must go out before Finish waits
    // for the host to end.
    g_pServiceManager->SendMoveCommand("PDS_DONE");
    const std::string log = Finish(host);
    // The host reads the served files from this folder, so it goes only after Finish.
    fs::remove_all(folder);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U PERM|"));
    EXPECT_THAT(log, ::testing::HasSubstr("UPLOADED veskwrite.tmp"));
    EXPECT_THAT(log, ::testing::HasSubstr("UPLOADED GAME.ZIP 20"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U SDOWN|3|30|1,3|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U TOFTP|3|30|game.zip|0|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U SYS|PDS|CHG|3|30|better game|fun|game.zip|Y|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U DOWN|3|29|"));
}

} // namespace
