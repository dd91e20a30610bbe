// pds_ctrl_test.cpp: the file-room control (the real BOARDKIT.OCX) in the recording service host,
// offscreen, the host's side played into the service-data ring: the permission and register
// dialog with both "W" records and the upload, the archive view with its listing and partial
// download, the FTP copy's proposals, the title change with its upload, the download and menus.
#include "controls/boardkit/pds/archiveviewdlg.h"
#include "controls/boardkit/pds/pdsctrl.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "controls/boardkit/tests/modal_answers.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using listtest::End;
using listtest::Rec;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "번호", "형태", "제목"
const std::string kTitles = "\xB9\xF8\xC8\xA3|\xC7\xFC\xC5\xC2|\xC1\xA6\xB8\xF1|";
// The tests compare this and the next text with the last recorded prompt byte for byte, so a
// changed blank or a reordered kind fails them.
const std::string kArchiveOnly =
    "\xC8\xAE\xC0\xE5\xC0\xDA\xB0\xA1 LZH, ICE, ZIP, ZOO, ARJ, RAR\xC0\xCE \xC6\xC4\xC0\xCF\xB8\xB8 "
    "\xBE\xD0\xC3\xE0\xBA\xB8\xB1\xE2\xB0\xA1 \xB0\xA1\xB4\xC9\xC7\xD5\xB4\xCF\xB4\xD9.";
const std::string kNoRows = "\xBC\xB1\xC5\xC3\xB5\xC8 \xBA\xCE\xBA\xD0 \xC6\xC4\xC0\xCF\xC0\xCC "
                            "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kFileLabel = "\xC6\xC4\xC0\xCF\xB8\xED :";

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps "\r\n" as written, which the description check relies on. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Rows 30 (ZIP), 29 (EXE), 28 (zip) and 27 (a four-byte type).
std::string Rows() {
    std::string rows = Rec("L|1|1 |0|30|");
    // Select() takes positions in this order: 0 is item 30, 1 is 29, 2 is 28 and 3 is 27. The
    // requests carry the item numbers, not the positions.
    for (const char* row : {"30|ZIP|game|", "29|EXE|tool|", "28|zip|small|", "27|LONG|other|"}) {
        rows += Rec(row);
    }
    return rows + End();
}

// An archive listing as the host sends it, with the given number of file rows.
std::string Listing(int files) {
    // Two lines with "----" as third field are needed before file lines count as rows; the line
    // ahead of them becomes the preamble text.
    std::string bytes = Rec("Archive GAME.ZIP of the room") + Rec("x x ---- x") + Rec("x x ---- x");
    for (int i = 1; i <= files; ++i) {
        bytes += Rec(std::to_string(i) + " FILE" + std::to_string(i) + ".TXT 100 50% 50 98-01-02");
    }
    return bytes + Rec("- ---- ---") + Rec(std::to_string(files) + " files 100 50% 50") + End();
}

class PdsTest : public listtest::ListBaseTest {
protected:
    std::string ModulePath() const override { return lumo::test::StagedModule("BOARDKIT.OCX"); }
    boardkit::ListClass Class() const override { return boardkit::ListClass::Pds; }

    void SetUp() override {
        // The base goes first because the profile entries are written into its host_. TearDown
        // runs the other way round, stopping the modal answers before the base takes the host
        // down.
        ListBaseTest::SetUp();
        host_->profile[{"Path", "DownDir"}] = temp_.path().string();
        host_->profile[{"Path", "UpDir"}] = temp_.path().string();
        host_->profile[{"MailHead", "AutoHeadAppend"}] = "0";
        host_->profile[{"MailHead", "AutoBodyAppend"}] = "0";
        modals_.Start();
    }

    void TearDown() override {
        modals_.Stop();
        ListBaseTest::TearDown();
    }

    // The cast is unchecked and relies on Class() having asked for the Pds control.
    CPdsCtrl* Pds() const { return static_cast<CPdsCtrl*>(host_->Control()); }

    // A file room of one board (code 4) with rows 30 to 27.
    void OpenRoom() {
        // Requests are drained after opening and again after the rows, so a test sees just those
        // it causes itself.
        Open(4);
        TakeRequests();
        Deliver('L', listtest::Header("5|4|30|", kTitles));
        Deliver('L', Rows());
        TakeRequests();
    }

    // A modal dialog blocks its caller, so the answer must be queued before the call or delivery
    // that opens the dialog.
    void Answer(std::function<void(QWidget*)> answer) { modals_.Push(std::move(answer)); }

    // Dialog fields are found by object name, which is their control number in decimal. An id that
    // matches neither kind of edit is passed over silently.
    static void Fill(QWidget* dialog, int id, const std::string& text) {
        if (auto* edit = dialog->findChild<QLineEdit*>(QString::number(id))) {
            edit->setText(platform::FromCp949(text));
        } else if (auto* body = dialog->findChild<QPlainTextEdit*>(QString::number(id))) {
            body->setPlainText(platform::FromCp949(text));
            // setPlainText() resets the modified flag, so it is set again to make the text look
            // typed.
            body->document()->setModified(true);
        }
    }
    static std::string Field(QWidget* dialog, int id) {
        // The id must belong to a line edit, since the lookup result is used unchecked.
        return platform::ToCp949(dialog->findChild<QLineEdit*>(QString::number(id))->text());
    }
    static void Press(QWidget* dialog, int id) {
        dialog->findChild<QPushButton*>(QString::number(id))->click();
    }

    void PumpFor(int ms) {
        QTimer done;
        done.setSingleShot(true);
        done.start(ms);
        // The timer turns inactive only when Pump() dispatches its timeout, so events keep running
        // for at least ms milliseconds.
        while (done.isActive()) {
            Pump();
        }
    }

    long SentCount(UINT msg) const {
        // Counts over everything the host has recorded in the test; unlike TakeRequests() it
        // removes nothing.
        return std::count_if(host_->sent.begin(), host_->sent.end(),
                             [msg](const auto& m) { return m.msg == long(msg); });
    }

    listtest::ModalAnswers modals_;
};

TEST_F(PdsTest, CodeFourIsOneBoardWithoutSelectorAndAskedForItsList) {
    Open(4);
    // Service code 4 maps to board 1, the number that then appears in each request of these tests.
    EXPECT_EQ(Pds()->BoardNumber(), 1);
    EXPECT_EQ(Pds()->BoardSelector(), nullptr);
    EXPECT_THAT(TakeRequests(), ElementsAre("L:H|1|1|"));
}

TEST_F(PdsTest, RegisterAsksPermissionEachTimeThenSendsBothRecordsAndTheUpload) {
    OpenRoom();
    const fs::path data = temp_.path() / "notes.txt";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // control uses the file.
    std::ofstream(data) << "data bytes";

    // Refused: nothing opens, and the next press asks again.
    Pds()->PostMessage(WM_COMMAND, 153, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:PERM|"));
    Deliver('P', Rec("PERM|N|"));
    EXPECT_FALSE(Pds()->UploadPermitted());
    Pds()->PostMessage(WM_COMMAND, 153, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:PERM|"));

    // Granted, then the dialog cancelled: the grant is used up.
    Answer([](QWidget* d) { d->findChild<QPushButton*>("2")->click(); });
    // Delivering the grant leads to the dialog without another command, and the answer queued
    // above presses Cancel.
    Deliver('P', Rec("PERM|Y|"));
    // The dialog opens from the event loop, so time is given for it to appear, take its answer and
    // close.
    PumpFor(150);
    EXPECT_FALSE(Pds()->UploadPermitted());
    EXPECT_THAT(TakeRequests(), IsEmpty());

    // Granted and filled: both "W" records go as one request; "W|OK|" sends the two files.
    Pds()->PostMessage(WM_COMMAND, 153, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:PERM|"));
    Answer([&](QWidget* d) {
        EXPECT_EQ(d->objectName(), "224");
        Fill(d, 223, "my title");
        Fill(d, 226, "keyword");
        Fill(d, 228, data.string());
        Fill(d, 287, "the description");
        Press(d, 1);
    });
    Deliver('P', Rec("perm|y|"));
    PumpFor(150);
    const std::vector<std::string> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The first record names the description file, the second the data file. Both are bare names,
    // and ".txt" makes the data file's flag 0.
    EXPECT_EQ(sent[0], "U:W|1|0|my title|keyword|0|veskwrite.tmp|W|1|1|0|notes.txt|0|notes.txt|");
    std::string upload = Pds()->PendingUpload();
    // The description's path runs from offset 2, behind "2|", to the next bar. It is read from the
    // pending line because the temporary directory is not known in advance.
    const std::string body = upload.substr(2, upload.find('|', 2) - 2);
    EXPECT_EQ(upload, "2|" + body + "|" + data.string() + "|");
    // The control ends the description with CR LF even though the typed text had no line end.
    EXPECT_EQ(ReadAll(body), "the description\r\n");
    // The upload is held back until the host accepts the records; up to here the "W" request was
    // the only one sent.
    Deliver('P', Rec("W|OK|"));
    EXPECT_THAT(TakeRequests(), ElementsAre("R:2|" + body + "|" + data.string() + "|"));
}

TEST_F(PdsTest, ArchiveOfAZipRowListsItsFilesAndAsksForThePickedOnes) {
    OpenRoom();
    // Another type is refused with the message.
    Select({1});
    // Position 1 is the EXE row: the type is checked before anything is asked of the host, so no
    // dialog is made.
    Pds()->ViewArchive();
    EXPECT_EQ(prompts_->Texts().back(), kArchiveOnly);
    EXPECT_EQ(Pds()->ArchiveDialog(), nullptr);

    Select({2});
    // The type "zip" is accepted in lower case. The call returns with the dialog open and still
    // empty, to be filled by the listing delivered later.
    Pds()->ViewArchive();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:V|1|28|"));
    CArchiveViewDlg* dialog = Pds()->ArchiveDialog();
    ASSERT_NE(dialog, nullptr);
    // OK stays disabled until the listing has arrived.
    EXPECT_FALSE(dialog->findChild<QPushButton*>("1")->isEnabled());
    Deliver('P', Listing(3));
    EXPECT_EQ(dialog->PreambleText(), "Archive GAME.ZIP of the room");
    ASSERT_EQ(dialog->List()->count(), 3);
    EXPECT_EQ(platform::ToCp949(dialog->List()->item(1)->text()).substr(0, 9), "FILE2.TXT");
    EXPECT_EQ(dialog->SummaryText().substr(0, 11), "    3 files");
    EXPECT_TRUE(dialog->findChild<QPushButton*>("1")->isEnabled());
    dialog->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/pds_archive_dialog.png"));

    // OK without a row stays with the message; rows 1 and 3 make the request.
    dialog->OnOK();
    EXPECT_EQ(prompts_->Texts().back(), kNoRows);
    // List positions count from 0 and the request from 1, so positions 0 and 2 become "1,3".
    dialog->List()->item(0)->setSelected(true);
    dialog->List()->item(2)->setSelected(true);
    dialog->OnOK();
    // The dialog is gone after this, so the last check asks the control and not the old pointer.
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:SDOWN|1|28|1,3|"));
    EXPECT_EQ(SentCount(WM_SHOWTRANSFERDLG), 1);
    EXPECT_EQ(Pds()->ArchiveDialog(), nullptr);
}

TEST_F(PdsTest, ArchiveSelectionPastTheRequestBlockIsRefused) {
    OpenRoom();
    Select({0});
    Pds()->ViewArchive();
    TakeRequests();
    Deliver('P', Listing(400));
    CArchiveViewDlg* dialog = Pds()->ArchiveDialog();
    ASSERT_EQ(dialog->List()->count(), 400);
    // The request would be the 11 bytes of "SDOWN|1|30|" plus 1492 for the 400 numbers and their
    // separators, which is over the limit. Nothing is sent and the dialog stays open for a smaller
    // choice.
    dialog->List()->selectAll();
    dialog->OnOK();
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_NE(Pds()->ArchiveDialog(), nullptr);
    // Cancel closes it, and a listing without its rules adds no row to the next one.
    Pds()->ViewArchive();
    TakeRequests();
    // Without the two rules the first line counts as preamble, not as a row. The zero count also
    // shows that none of the 400 earlier rows is carried over.
    Deliver('P', Rec("1 A.TXT 1 1 1 1") + Rec("summary") + End());
    EXPECT_EQ(Pds()->ArchiveDialog()->List()->count(), 0);
    Pds()->ArchiveDialog()->OnCancel();
    Pump();
    EXPECT_EQ(Pds()->ArchiveDialog(), nullptr);
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(PdsTest, FtpCopyProposesANameAndSendsTheOverwriteSwitch) {
    platform::TestClock clock;
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 3 March 2026, 14:05 local time. The
    // -1 in tm_isdst leaves daylight saving for mktime to decide.
    when.tm_year = 126;
    when.tm_mon = 2;
    when.tm_mday = 3;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_isdst = -1;
    clock.SetWallTime(std::chrono::system_clock::from_time_t(std::mktime(&when)));
    OpenRoom();
    struct Case {
        int row;
        std::string proposal;
        bool overwrite;
        std::string request;
    } cases[] = {
        {3, "03031405.DAT", false, "U:TOFTP|1|27|03031405.DAT|1|"},
        {0, "03031405.ZIP", true, "U:TOFTP|1|30|03031405.ZIP|0|"},
    };
    // Item 27 has the four-letter type LONG and so falls back to "DAT"; item 30 keeps ZIP. The
    // switch is inverted in the request: a ticked overwrite box sends 0.
    for (const Case& c : cases) {
        Select({c.row});
        Answer([&](QWidget* d) {
            EXPECT_EQ(Field(d, 243), c.proposal);
            d->findChild<QCheckBox*>("283")->setChecked(c.overwrite);
            Press(d, 1);
        });
        Pds()->CopyToFtp();
        EXPECT_THAT(TakeRequests(), ElementsAre(c.request));
    }
    // A name with a bar is refused in the dialog; the member then cancels.
    Select({0});
    Answer([&](QWidget* d) {
        Fill(d, 243, "a|b");
        Press(d, 1);
        // A bar separates the fields of a request, so the name would split in two. The dialog is
        // still open after OK, which is why a second press is needed to end it.
        EXPECT_TRUE(d->isVisible());
        Press(d, 2);
    });
    Pds()->CopyToFtp();
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(PdsTest, TextModeCopyAndTitleChangeReadTheShownText) {
    OpenRoom();
    Select({0});
    Pds()->OnListOpen();
    TakeRequests();
    // The delivered text switches the control out of list mode, and from then on the proposals
    // come from its labels instead of the clock.
    Deliver('O', "head\n&#/~$};&\n" + kFileLabel + " game.zip (1K)\n\xC5\xB0\xBF\xF6\xB5\xE5: fun\nbody\n",
            'G');
    ASSERT_FALSE(Pds()->IsListMode());

    Answer([&](QWidget* d) {
        // The name stops at the blank before "(1K)".
        EXPECT_EQ(Field(d, 243), "game.zip");
        Press(d, 1);
    });
    Pds()->CopyToFtp();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:TOFTP|1|30|game.zip|1|"));

    Answer([&](QWidget* d) {
        EXPECT_EQ(d->objectName(), "104");
        // The title comes from the list row (item 30 is "game"), the file name and keyword from
        // the shown text.
        EXPECT_EQ(Field(d, 223), "game");
        EXPECT_EQ(Field(d, 243), "game.zip");
        EXPECT_EQ(Field(d, 226), "fun");
        Fill(d, 223, "new title");
        // The ticked box is what accompanies the "Y" in the request and the upload of the
        // description.
        d->findChild<QCheckBox*>("283")->setChecked(true);
        Fill(d, 287, "new description");
        Press(d, 1);
    });
    Pds()->PostMessage(WM_COMMAND, 32813, 0);
    PumpFor(150);
    const std::vector<std::string> sent = TakeRequests();
    // Both go out without an answer from the host in between, unlike registering, where the upload
    // waits for "W|OK|".
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "U:SYS|PDS|CHG|1|30|new title|fun|game.zip|Y|");
    ASSERT_EQ(sent[1].substr(0, 4), "R:1|");
    // Drops the four bytes of "R:1|" and the closing bar, five in all, leaving the path.
    const std::string path = sent[1].substr(4, sent[1].size() - 5);
    // Just the 15 typed bytes are compared; what follows them is left open.
    EXPECT_EQ(ReadAll(path).substr(0, 15), "new description");
}

TEST_F(PdsTest, TitleChangeIsNothingInListModeAndDownloadWantsASelection) {
    OpenRoom();
    Select({0});
    Pds()->ChangeTitle();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    // An empty selection ends in a prompt and no request.
    Ctrl()->ReportList()->clearSelection();
    Pds()->Download();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_FALSE(prompts_->Texts().empty());

    // Several rows go into one request, their item numbers joined by commas: positions 0 and 2
    // give "30,28".
    Select({0, 2});
    Answer([](QWidget* d) { Press(d, 1); });
    Pds()->Download();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:DOWN|1|30,28|"));
}

} // namespace
