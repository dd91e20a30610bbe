// bbs_ctrl_test.cpp: the board control (the real BOARDKIT.OCX) in the recording service host,
// offscreen, the host's side played into the service-data ring: each kind's permission, form,
// "W" request, upload and reload; the mail reply and its exchange; refusals; the text board; the
// text tool bars and menus of each kind; tips; capture, copy and quoting; printing to PDF read back
// with pdftotext and pdftoppm.
#include "controls/boardkit/bbs/bbsctrl.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/clipboard/clipboard.h"
#include "platform/print/print.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using listtest::End;
using listtest::Header;
using listtest::Rec;
using listtest::RowRecords;

// The Korean texts are CP949 bytes written as escapes, so they don't depend on the encoding of
// this source. They go into host records unconverted, and what a widget shows passes through
// ToCp949 before it is compared with them.
const std::string kQuestion = "\xC1\xFA\xB9\xAE";
const std::string kAnswer = "\xB4\xE4\xBA\xAF";
const std::string kReplyPrefix = "[\xB4\xE4\xC0\xE5] ";
const std::string kCaptureFailed =
    "\xB0\xA5\xB9\xAB\xB8\xAE\xC1\xDF \xB9\xAE\xC1\xA6\xB7\xCE \xB0\xA5\xB9\xAB\xB8\xAE\xB8\xA6 "
    "\xC1\xDF\xB4\xDC\xC7\xD5\xB4\xCF\xB4\xD9.";

// Binary mode keeps "\r\n" and CP949 bytes as they are on disk, which the byte-for-byte
// comparisons need. A file that can't be opened reads as an empty string, just like an empty one.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A wave file of a few silent samples, for the prompt sounds.
void WriteWave(const fs::path& path) {
    std::string wave = "RIFF";
    auto put32 = [&](std::uint32_t v) {
        // RIFF numbers are little-endian, so the lowest byte goes first whatever the machine's own
        // order: 8000 is 0x1F40 and is written 40 1F 00 00.
        for (int i = 0; i < 4; ++i) {
            wave += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    auto put16 = [&](std::uint16_t v) {
        wave += static_cast<char>(v & 0xFF);
        wave += static_cast<char>(v >> 8);
    };
    // The RIFF size counts everything after itself: 4 for "WAVE", 24 for the fmt chunk with its
    // head, 8 for the data head and 8 samples, 44 in all. Changing the number of samples means
    // changing this, the data size and the sample string together.
    put32(36 + 8);
    wave += "WAVEfmt ";
    put32(16);
    // The fmt fields must agree with each other: PCM, one channel, 8000 samples a second, 8000
    // bytes a second (8000 x 1 channel x 1 byte), a block of 1 byte, 8 bits a sample.
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wave += "data";
    put32(8);
    // Eight-bit PCM is unsigned, so silence is the middle value 0x80 and not zero.
    wave += std::string(8, '\x80');
    std::ofstream(path, std::ios::binary) << wave;
}

// Drives one board control through a recording host. Deliver plays a letter from the host's side,
// TakeRequests returns what the control has sent since the last call, and forms are dealt with by
// the functions queued with Answer. A modal form blocks its caller, so its answer has to be queued
// before the letter or command that opens it.
class BoardTest : public listtest::ListBaseTest {
protected:
    std::string ModulePath() const override { return lumo::test::StagedModule("BOARDKIT.OCX"); }

    void SetUp() override {
        ListBaseTest::SetUp();
        host_->profile[{"Path", "DownDir"}] = temp_.path().string();
        host_->profile[{"Path", "UpDir"}] = temp_.path().string();
        // With AutoBodyAppend off, a reply form's body holds only what the test fills in. The
        // quoting test turns it on for itself.
        host_->profile[{"MailHead", "AutoHeadAppend"}] = "0";
        host_->profile[{"MailHead", "AutoBodyAppend"}] = "0";
        modals_.setInterval(20);
        QObject::connect(&modals_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                return;
            }
            // answered_ makes sure a dialog uses up one answer only, even if it is still open at
            // the next tick. Being a QPointer it turns null when the dialog is deleted, so a later
            // dialog at the same address still counts as new. The answer leaves the queue before
            // it runs, because pressing a button may process further events and let this timer
            // tick again.
            if (modal != answered_ && !answers_.empty()) {
                answered_ = modal;
                stuck_ = 0;
                auto answer = answers_.front();
                answers_.pop_front();
                answer(modal);
            } else if (++stuck_ > 100) {
                // A dialog nobody answers (or that refused its answer) is closed, not waited for.
                ADD_FAILURE() << "a dialog stayed open: " << modal->objectName().toStdString() << " "
                              << (prompts_->Texts().empty() ? std::string() : prompts_->Texts().back());
                // At one tick every 20 ms, the limit of 100 is about two seconds. The count starts
                // over because a dialog may refuse close(); it is then reported and closed again
                // after another such wait.
                stuck_ = 0;
                modal->close();
            }
        });
        modals_.start();
    }

    void TearDown() override {
        // The timer stops before the base tears down, because its handler uses the fixture's
        // prompts and would otherwise be able to run while they are going away.
        modals_.stop();
        ListBaseTest::TearDown();
    }

    // The cast is unchecked, so this is for use once a board is open. Tests that replace host_ get
    // a new control, so call this each time and don't keep the pointer across the change.
    CBbsCtrl* Board() const { return static_cast<CBbsCtrl*>(host_->Control()); }

    // Opens a board of the kind with the header and rows 30..1.
    void OpenBoard(int kind, const std::string& mailing = "1", const std::string& widths = "5|30|8|",
                   const std::string& titles = listtest::kTitles,
                   const std::string& rows = RowRecords(30, 1)) {
        Open(kind);
        // What the control asks for while opening is dropped here, and again after the rows, so
        // that the first TakeRequests of a test sees only what the test itself caused. The header
        // has to come before the rows it describes.
        TakeRequests();
        Deliver('L', Header(widths, titles, 2, mailing));
        Deliver('L', rows);
        TakeRequests();
    }

    // The next modal dialog is answered by answer (a form filled and confirmed, say).
    void Answer(std::function<void(QWidget*)> answer) { answers_.push_back(std::move(answer)); }

    // Controls are found by their dialog id, which is their object name. An id that matches
    // neither kind of edit is passed over without a failure, so a mistyped id shows up only in the
    // request compared later.
    static void Fill(QWidget* dialog, int id, const std::string& text) {
        if (auto* edit = dialog->findChild<QLineEdit*>(QString::number(id))) {
            edit->setText(platform::FromCp949(text));
        } else if (auto* body = dialog->findChild<QPlainTextEdit*>(QString::number(id))) {
            body->setPlainText(platform::FromCp949(text));
            // setPlainText leaves the document marked as unmodified, so the flag is set by hand to
            // make the text look typed by a user.
            body->document()->setModified(true);
        }
    }
    // The button must exist, as the result of findChild is used unchecked. The tests press 1 to
    // confirm a form and 2 to cancel it.
    static void Press(QWidget* dialog, int id) {
        dialog->findChild<QPushButton*>(QString::number(id))->click();
    }

    // Runs the pending posted messages until the modal answers are used or the time passes.
    void PumpFor(int ms) {
        QTimer done;
        done.setSingleShot(true);
        done.start(ms);
        // The single-shot timer turns inactive once it has fired, and it can fire only while
        // events are processed. If a dialog runs its own event loop inside Pump, this loop ends
        // after that dialog has closed, even if the time ran out earlier.
        while (done.isActive()) {
            Pump();
        }
    }

    QTimer modals_;
    std::deque<std::function<void(QWidget*)>> answers_;
    QPointer<QWidget> answered_;
    int stuck_ = 0;
};

// One kind of board and its whole write: the grant record delivered under 'P', the function that
// completes the form, the "W" request expected from it, and the upload list expected afterwards.
// That list starts with the number of files, then gives each path: "1|body|", or "2|body|picture|"
// with an attachment.
struct KindCase {
    int kind;
    std::string grant;
    std::function<void(QWidget*)> fill;
    std::string request; // with %BODY% for the body file's path
    std::string uploads;
};

TEST_F(BoardTest, EachKindWritesWithAGrantThroughItsFormAndUploads) {
    const std::string picture = (temp_.path() / "pic.jpg").string();
    std::ofstream(picture) << "JPEG";
    // The kinds differ in how the request names the body file: 12, 13 and 14 send the bare name
    // veskwrite.tmp, while 15 and 16 send its full path. The upload list has the full path for all
    // five.
    const KindCase cases[] = {
        {12, "PERM|Y|JPG|",
         [&](QWidget* d) {
             Fill(d, 223, "hello");
             Fill(d, 287, "body");
             Fill(d, 249, picture);
             Press(d, 1);
         },
         "W|1|2|0|hello||0|veskwrite.tmp|Y|W|1|1|0|pic.jpg|1|" + picture + "|", "2|%BODY%|" + picture + "|"},
        {13, "PERM|Y|",
         [](QWidget* d) {
             Fill(d, 223, "opinion");
             Fill(d, 287, "body");
             Press(d, 1);
         },
         "W|1|2|0|opinion||0|veskwrite.tmp|N|", "1|%BODY%|"},
        {14, "PERM|Y|",
         [](QWidget* d) {
             Fill(d, 1066, "Kim");
             Fill(d, 1067, "02-1");
             Fill(d, 1069, "Seoul");
             Fill(d, 223, "apply");
             Fill(d, 287, "body");
             Press(d, 1);
         },
         "W|2|0|apply|veskwrite.tmp|type|Seoul|Kim|02-1|", "1|%BODY%|"},
        {15, "PERM|Y|",
         [](QWidget* d) {
             Fill(d, 282, "lee");
             Fill(d, 223, "to lee");
             Fill(d, 287, "body");
             Press(d, 1);
         },
         "W|2|0|to lee|%BODY%|type|lee|", "1|%BODY%|"},
        {16, "PERM|Y|x|" + kQuestion + " " + kAnswer + "|",
         [](QWidget* d) {
             // The last field of this grant holds the categories, parted by a blank, so two words
             // make two entries. The chosen one goes in brackets before the title. The -1 at the
             // end of the request stands where an answer carries the number of the shown question,
             // as no question is shown here.
             EXPECT_EQ(d->findChild<QComboBox*>("1013")->count(), 2);
             Fill(d, 223, "why");
             Fill(d, 287, "body");
             Press(d, 1);
         },
         "W|2|0|[" + kQuestion + "] why|%BODY%|type|-1|", "1|%BODY%|"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The old host and its control are destroyed before the new ones are made, so two boards
        // never exist side by side. The profile belongs to the host, so the paths have to be set
        // again, and requestsSeen_ starts from zero with the new host.
        host_.reset();
        requestsSeen_ = 0;
        host_ = std::make_unique<lumo::test::ServiceControlHost>(kServiceControlId);
        host_->resize(640, 400);
        host_->profile[{"Path", "TempDir"}] = temp_.path().string();
        host_->profile[{"Path", "DownDir"}] = temp_.path().string();
        OpenBoard(c.kind);
        // The second round shows that a grant is used up by one write: the same command must ask
        // for PERM again and not open the form at once.
        for (int write = 0; write < 2; ++write) {
            // Without a grant the write asks for one; the grant opens the form.
            Board()->PostMessage(WM_COMMAND, 152, 0);
            Pump();
            EXPECT_EQ(TakeRequests(), std::vector<std::string>{"U:PERM|"});
            // Queued before the grant is delivered, since the grant opens the modal form and
            // nothing after that would run until it is answered.
            Answer(c.fill);
            Deliver('P', Rec(c.grant));
            PumpFor(200);
            EXPECT_FALSE(Board()->Permission()) << "one write per grant";
            const std::vector<std::string> sent = TakeRequests();
            ASSERT_EQ(sent.size(), 1u);
            // The body path is the second field of the upload list. From "1|/t/veskwrite.tmp|" the
            // first cut drops "1|" and the second stops at the next bar, leaving
            // "/t/veskwrite.tmp".
            std::string bodyPath = Board()->PendingText();
            bodyPath = bodyPath.substr(bodyPath.find('|') + 1);
            bodyPath = bodyPath.substr(0, bodyPath.find('|'));
            EXPECT_EQ(fs::path(bodyPath).filename(), "veskwrite.tmp");
            // Works on its own copy of the text and puts the real path in each place of the
            // 6-character mark %BODY%. It can only run now, as the path is known once the form has
            // been confirmed.
            auto fillIn = [&](std::string text) {
                for (std::size_t at; (at = text.find("%BODY%")) != std::string::npos;) {
                    text.replace(at, 6, bodyPath);
                }
                return text;
            };
            EXPECT_EQ(sent[0], "U:" + fillIn(c.request));
            EXPECT_EQ(Board()->PendingText(), fillIn(c.uploads));
            // The form was given "body" without a line end; the file gets one as "\r\n".
            EXPECT_EQ(ReadAll(bodyPath), "body\r\n");

            // "W" OK: the upload list goes up under 'R'; the transfer ends; SUCCESS reloads.
            Deliver('P', Rec("W|OK|"));
            EXPECT_EQ(TakeRequests(), std::vector<std::string>{"R:" + fillIn(c.uploads)});
            Deliver('M', Rec("T|" + bodyPath + "|"));
            Deliver('P', Rec("W|SUCCESS|written|"));
            EXPECT_EQ(prompts_->Texts().back(), "written");
            // Success makes the control ask for the list page again by itself. The rows then
            // delivered run from 31 to 2, so the new item 31 has to be in the top row.
            EXPECT_EQ(TakeRequests(), std::vector<std::string>{"U:L|1|1 |0|30|"});
            Deliver('L', RowRecords(31, 2));
            EXPECT_EQ(Cell(0, 0), "31");
        }
    }
}

TEST_F(BoardTest, ARefusedWriteGrantShowsNothingAndAFailedWriteSendsNothing) {
    OpenBoard(12);
    Board()->OnWriteCommand();
    TakeRequests();
    // The refusal below carries a text, yet the number of prompts must not change. A refused mail
    // reply differs: RPERM|N with a text does show it.
    const std::size_t shown = prompts_->Shown().size();
    Deliver('P', Rec("PERM|N|no|"));
    EXPECT_EQ(prompts_->Shown().size(), shown);
    EXPECT_FALSE(Board()->Permission());
    // A cancelled form sends nothing.
    Answer([](QWidget* d) { Press(d, 2); });
    Deliver('P', Rec("PERM|Y|"));
    PumpFor(150);
    EXPECT_TRUE(TakeRequests().empty());
    // "W" refused: its text, nothing uploaded.
    Deliver('P', Rec("W|FAIL|full|"));
    EXPECT_EQ(prompts_->Texts().back(), "full");
    EXPECT_TRUE(TakeRequests().empty());
}

// Follows the reply through its steps: RPERM asks for the grant, the grant opens the form,
// confirming it sends REPLY with the item's number, CONTINUE under 'K' releases the upload under
// 'R', and REPLY|OK ends it. MailReplyPending is true from the REPLY request until that last
// record.
TEST_F(BoardTest, MailReplyAsksForItsGrantThenRepliesThroughTheExchange) {
    const fs::path wave = temp_.path() / "up.wav";
    WriteWave(wave);
    host_->profile[{"Prompt Voice", "Use"}] = "1";
    host_->profile[{"Prompt Voice", "File Upload Wave File"}] = wave.string();
    OpenBoard(12);
    // Without a selection the base's message, and no grant asked for.
    Board()->ReportList()->clearSelection();
    Board()->ReplyByMail();
    EXPECT_TRUE(TakeRequests().empty());
    // Rows run downwards from 30, so row index 2 is item 28. That number comes back in the form's
    // title and in the REPLY request.
    Select({2});
    Board()->ReplyByMail();
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{"U:RPERM|"});
    // Refused, with and without a text.
    Deliver('P', Rec("RPERM|N|no mail for you|"));
    EXPECT_EQ(prompts_->Texts().back(), "no mail for you");
    const std::size_t shown = prompts_->Shown().size();
    Deliver('P', Rec("RPERM|N|"));
    EXPECT_EQ(prompts_->Shown().size(), shown);

    std::string receiver;
    std::string title;
    std::string button;
    Answer([&](QWidget* d) {
        receiver = d->findChild<QLineEdit*>("282")->text().toStdString();
        title = platform::ToCp949(d->findChild<QLineEdit*>("223")->text());
        button = platform::ToCp949(d->findChild<QPushButton*>("1")->text());
        Fill(d, 287, "thanks");
        Press(d, 1);
    });
    Deliver('P', Rec("RPERM|Y|"));
    PumpFor(200);
    EXPECT_EQ(receiver, "lumo1");
    EXPECT_EQ(title, kReplyPrefix + "Title 28");
    EXPECT_EQ(button, "\xBC\xDB \xBD\xC5");
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{"U:REPLY|28|"});
    EXPECT_TRUE(Board()->MailReplyPending());

    // List letters are left unread while the reply runs.
    Deliver('L', RowRecords(5, 1));
    EXPECT_FALSE(host_->serviceRing.Bytes().empty());
    // The test removes the unread list letter itself; left in the ring, it would lie ahead of the
    // reply's own letters.
    host_->serviceRing.Consume(static_cast<long>(host_->serviceRing.Bytes().size()));
    // The path is taken while the reply is pending, so that the end of the test can check that the
    // file is gone.
    const std::string body = Board()->TempFile();
    Deliver('K', Rec("REPLY|CONTINUE|"));
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{"R:1|" + body + "|"});
    Deliver('P', Rec("REPLY|OK|sent|"));
    EXPECT_FALSE(Board()->MailReplyPending());
    EXPECT_EQ(prompts_->Texts().back(), "sent");
    EXPECT_FALSE(fs::exists(body)) << "the body file goes when the reply ends";
    PumpFor(100);
    ASSERT_FALSE(sounds_->Played().empty());
    EXPECT_NE(sounds_->Lines().back().find("up.wav"), std::string::npos);
}

TEST_F(BoardTest, QuestionBoardAnswersAShownQuestionWithItsTitleLocked) {
    // Here the author column comes before the title, as the widths 5, 8, 30 and the rows show; the
    // other boards list the title second.
    const std::string titles = "\xB9\xF8\xC8\xA3|\xB5\xEE\xB7\xCF\xC0\xDA|\xC1\xA6\xB8\xF1|";
    std::string rows = Rec("L|1|1 |0|30|");
    rows += Rec("30|kim|[" + kQuestion + "] why so|") + Rec("29|lee|[tip] x|") + End();
    OpenBoard(16, "1", "5|8|30|", titles, rows);
    Select({0});
    Board()->ViewSelected(TRUE);
    TakeRequests();
    // The line &#/~$};& parts the item's header from its text. The question has to be shown before
    // the write command for the form to open as an answer to it.
    Deliver('O', "Subject\r\n&#/~$};&\r\nwhy is it so\r\n");
    Board()->OnWriteCommand();
    TakeRequests();
    bool titleLocked = false;
    std::string category;
    Answer([&](QWidget* d) {
        titleLocked = !d->findChild<QLineEdit*>("223")->isEnabled();
        category = platform::ToCp949(d->findChild<QComboBox*>("1013")->currentText());
        Fill(d, 287, "because");
        Press(d, 1);
    });
    Deliver('P', Rec("PERM|Y|" + kQuestion + "|"));
    PumpFor(200);
    EXPECT_TRUE(titleLocked);
    EXPECT_EQ(category, kAnswer);
    const std::vector<std::string> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The request is cut at "|/", where the absolute path of the body file begins, because that
    // path changes from run to run. The title is built from the row "30|kim|[question] why so|":
    // the category becomes the answer's, and the author with a slash goes before the rest, giving
    // "[answer] kim/ why so".
    EXPECT_EQ(sent[0].substr(0, sent[0].find("|/")), "U:W|2|0|[" + kAnswer + "] kim/ why so");
    // The field after "type" is the number of the question being answered, 30, where a new
    // question sends -1.
    EXPECT_NE(sent[0].find("|type|30|"), std::string::npos) << sent[0];
}

TEST_F(BoardTest, TextBoardOpensIntoTextAndClosesOnBack) {
    Open(11);
    EXPECT_TRUE(TakeRequests().empty()) << "no list request";
    ASSERT_TRUE(Board()->TextPane());
    Deliver('O', "the text board's text\r\nsecond line\r\n");
    EXPECT_TRUE(Board()->TextPane()->toPlainText().contains("second line"));
    std::vector<int> shown;
    // The tool bar's actions are named by number. Collecting the visible ones and comparing the
    // whole list also catches a button that should not be there.
    for (int id = 2; id <= 19; ++id) {
        if (auto* action = Board()->TextToolbar()->findChild<QAction*>(QString::number(id));
            action && action->isVisible()) {
            shown.push_back(id);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{17, 19}));
    Board()->BackToList();
    // A text board has no list to return to, so going back ends the service, and exactly once.
    EXPECT_EQ(host_->EventsOf(lumo::test::kEventServiceExit).size(), 1u);
}

// Opens boards that differ in kind and in the header's mailing field. The join and drop commands
// need both kind 12 and a field of -1; the vote buttons 7 and 8 depend on kind 13. Kind 15 with -1
// gets neither, so the field alone is not enough.
TEST_F(BoardTest, TextToolbarsMenusAndMailingListFollowTheKind) {
    struct Case {
        int kind;
        std::string mailing;
        bool votes;
        bool mailingCommands;
    } cases[] = {
        {12, "-1", false, true}, {12, "1", false, false}, {13, "-1", true, false}, {15, "-1", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " mailing " + c.mailing);
        host_.reset();
        requestsSeen_ = 0;
        host_ = std::make_unique<lumo::test::ServiceControlHost>(kServiceControlId);
        host_->resize(640, 400);
        host_->profile[{"Path", "TempDir"}] = temp_.path().string();
        OpenBoard(c.kind, c.mailing);
        bool join = false;
        bool drop = false;
        // The hook looks at the menu in place of a user. findChildren also reaches actions in
        // submenus, and returning null chooses nothing, so no command runs.
        platform::PopupMenuHook previous = platform::SetPopupMenuHook([&](QMenu& menu, QPoint) -> QAction* {
            for (QAction* action : menu.findChildren<QAction*>()) {
                join |= action->data().toInt() == 32818 && action->isEnabled();
                drop |= action->data().toInt() == 32819 && action->isEnabled();
            }
            return nullptr;
        });
        Board()->ShowContextMenu();
        platform::SetPopupMenuHook(previous);
        EXPECT_EQ(join && drop, c.mailingCommands);
        if (c.mailingCommands) {
            Board()->JoinMailingList();
            Board()->DropMailingList();
            EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"U:MAILLIST|JOIN|", "U:MAILLIST|DROP|"}));
        }
        Select({0});
        Board()->ViewSelected(TRUE);
        auto visible = [&](int id) {
            auto* action = Board()->TextToolbar()->findChild<QAction*>(QString::number(id));
            return action && action->isVisible();
        };
        // The buttons are brought up to date by hand after the item is opened. The check reads the
        // action's own visible property, so it works offscreen.
        Board()->UpdateToolbars();
        EXPECT_EQ(visible(7) && visible(8), c.votes);
        EXPECT_TRUE(visible(6) && visible(9) && visible(14) && visible(17) && visible(19));
        EXPECT_FALSE(visible(4) || visible(13) || visible(18));
    }
}

TEST_F(BoardTest, TipsAreAskedForAndTheTipWindowKeepsItsNumber) {
    OpenBoard(12);
    Board()->SendMessage(CBbsCtrl::WM_TIPNOTIFY, 1, 5);
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{"U:NEXTTIP|5|"});
    Board()->OpenTipWindow();
    ASSERT_TRUE(Board()->TipWindow());
    // The number is changed in the window and then read from the board after the window is gone,
    // which shows that closing hands it over.
    Board()->TipWindow()->m_nTipNumber = 7;
    Board()->TipWindow()->OnCancel();
    Pump();
    EXPECT_EQ(Board()->TipWindow(), nullptr);
    EXPECT_EQ(Board()->LastTipNumber(), 7);
}

TEST_F(BoardTest, CaptureKeepsRowsAndTextsByteForByte) {
    const std::string korean = "\xB0\xA1\xB3\xAA";
    std::string rows =
        Rec("L|1|1 |0|30|") + Rec("2|" + korean + " title|kim|") + Rec("1|second|lee|") + End();
    OpenBoard(12, "1", "5|30|8|", listtest::kTitles, rows);
    const fs::path file = temp_.path() / "cap.txt";
    std::string chosen = file.string();
    // The hook holds chosen by reference, so assigning a new name later in the test changes what
    // the next save dialog returns.
    platform::FileSaveHook previousSave = platform::SetFileSaveHook(
        [&](QWidget*, const platform::FileSaveRequest&) { return std::optional(chosen); });

    Board()->OnCaptureStart();
    // Each field is followed by a blank and each row ends in a bare "\n", which is why the lines
    // end in " \n".
    EXPECT_EQ(ReadAll(file), "2 " + korean + " title kim \n1 second lee \n");
    // Rows arriving while capturing are added; the page record that leads them is not.
    Board()->RequestList(0, kListPage);
    TakeRequests();
    Deliver('L', Rec("L|1|1 |0|30|") + Rec("0|third|park|") + End());
    const std::string listed = "2 " + korean + " title kim \n1 second lee \n0 third park \n";
    EXPECT_EQ(ReadAll(file), listed);
    // In text mode the shown item is written when complete; pause and resume write it again.
    Select({0});
    Board()->ViewSelected(TRUE);
    Deliver('O', "Subject " + korean + "\r\n&#/~$};&\r\nline " + korean + "\r\n");
    const std::string item = ReadAll(file).substr(ReadAll(file).find("Subject"));
    EXPECT_NE(item.find("line " + korean + " \n \n"), std::string::npos) << item;
    // The first call pauses and the second resumes. Resuming writes the shown item once more, so
    // its last line must be in the file twice.
    Board()->PauseCapture();
    Board()->PauseCapture();
    const std::string twice = ReadAll(file);
    // The search starts 5 characters past the first hit, just beyond its "line ", so the first
    // copy can't match again and only a second one satisfies it.
    EXPECT_NE(twice.find("line " + korean + " \n \n", twice.find("line " + korean) + 5), std::string::npos);
    prompts_->QueueReply(platform::IDNO);
    Board()->OnCaptureStart(); // ends it; the view is not wanted
    EXPECT_TRUE(host_->EventsOf(lumo::test::kEventSendMsg).size() > 0);

    // An existing file: No writes it anew, Yes appends.
    Board()->BackToList();
    // OnCaptureStart starts and ends a capture by turns, and each call uses one queued reply. A
    // start on an existing file asks whether to append; an end asks whether to view the file. So
    // the replies here are No (write anew), No (don't view), Yes (append), No (don't view), and
    // the appended file holds the list twice.
    prompts_->QueueReply(platform::IDNO);
    Board()->OnCaptureStart();
    EXPECT_EQ(ReadAll(file), listed);
    prompts_->QueueReply(platform::IDNO);
    Board()->OnCaptureStart();
    prompts_->QueueReply(platform::IDYES);
    Board()->OnCaptureStart();
    EXPECT_EQ(ReadAll(file).size(), 2 * listed.size());
    prompts_->QueueReply(platform::IDNO);
    Board()->OnCaptureStart();

    // A name that climbs out of the capture folder, and a file that cannot be written.
    chosen = "../outside.txt";
    Board()->OnCaptureStart();
    EXPECT_FALSE(fs::exists(temp_.path().parent_path() / "outside.txt"));
    Board()->UpdateToolbars();
    // On Linux /dev/full can be opened, but writing to it fails as if the disk were full. It
    // already exists, so the append question comes up and needs its reply.
    chosen = "/dev/full";
    prompts_->QueueReply(platform::IDYES);
    Board()->OnCaptureStart();
    EXPECT_EQ(prompts_->Texts().back(),
              "\xB0\xA5\xB9\xAB\xB8\xAE\xC1\xDF \xB9\xAE\xC1\xA6\xB0\xA1 \xC0\xD6\xBE\xEE "
              "\xB0\xA5\xB9\xAB\xB8\xAE\xB8\xA6 \xC1\xDF\xB4\xDC\xC7\xD5\xB4\xCF\xB4\xD9.");
    Select({0});
    Board()->ViewSelected(TRUE);
    Deliver('O', "Subject\r\n&#/~$};&\r\nx\r\n");
    EXPECT_NE(prompts_->Texts().back(), kCaptureFailed) << "capture is off after the error";
    // The hook refers to a local of this test, so it must be taken out before the test returns.
    platform::SetFileSaveHook(previousSave);
}

TEST_F(BoardTest, CopyAllSelectsEveryRowAndQuotingFillsTheReplyForm) {
    OpenBoard(12);
    Board()->CopyAll();
    for (int row = 0; row < RowCount(); ++row) {
        EXPECT_TRUE(Board()->ReportList()->IsRowSelected(row));
    }
    const std::string copied = platform::GetClipboardCp949();
    // The copy is cut after its first "\r\n", the 2 keeping the line end itself in the comparison.
    // The fields are parted by blanks as in a capture, but the line ends differ.
    EXPECT_EQ(copied.substr(0, copied.find("\r\n") + 2), "30 Title 30 lumo0 \r\n");

    // Set after the board is open, so the setting has to be read when the form opens. With it the
    // shown item's lines appear in the body behind "> ".
    host_->profile[{"MailHead", "AutoBodyAppend"}] = "1";
    Select({1});
    Board()->ViewSelected(TRUE);
    Deliver('O', "Subject\r\n&#/~$};&\r\nquoted line\r\n");
    std::string body;
    std::string title;
    // The texts are copied out before the button is pressed, as the form closes with it.
    // Cancelling is enough, since only the prefilled contents matter here.
    Answer([&](QWidget* d) {
        body = platform::ToCp949(d->findChild<QPlainTextEdit*>("287")->toPlainText());
        title = platform::ToCp949(d->findChild<QLineEdit*>("223")->text());
        Press(d, 2);
    });
    Board()->OnWriteCommand();
    TakeRequests();
    Deliver('P', Rec("PERM|Y|"));
    PumpFor(200);
    EXPECT_NE(body.find("> quoted line"), std::string::npos) << body;
    EXPECT_EQ(title, kReplyPrefix + "Title 29");
}

class BoardPrintTest : public BoardTest {
protected:
    // The PDF's text by pdftotext (layout kept).
    static std::string PdfText(const fs::path& pdf) {
        QProcess tool;
        // Needs pdftotext on the path; "-" sends its text to standard output. If the tool can't
        // start, the result is empty and the searches for expected text fail.
        tool.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
        tool.waitForFinished(20000);
        return tool.readAllStandardOutput().toStdString();
    }
    // Without blanks: pdftotext lays the footer's blanks out as it likes, and reads the blanks of
    // the embedded fixed face as byte 1.
    static std::string Squeezed(std::string text) {
        std::erase(text, ' ');
        std::erase(text, '\x01');
        return text;
    }
    platform::PrintDialogHook previous_;
};

TEST_F(BoardPrintTest, ARangeOfRowsAndAnItemPrintToPdf) {
    OpenBoard(12);
    const fs::path listPdf = temp_.path() / "list.pdf";
    // The print hook holds target by reference, so the second print goes to another file through
    // the same hook.
    fs::path target = listPdf;
    previous_ = platform::SetPrintDialogHook([&](QWidget*, const std::string&) {
        platform::PrintSetup setup;
        setup.outputFile = target.string();
        return std::optional(setup);
    });
    std::string label;
    // Switches the dialog to a range and enters it by item number, the higher one first, as the
    // list runs downwards: 28 to 25 is four rows.
    Answer([&](QWidget* d) {
        label = platform::ToCp949(d->findChild<QLabel*>("1014")->text());
        qobject_cast<QAbstractButton*>(d->findChild<QWidget*>("1002"))->click();
        d->findChild<QLineEdit*>("1005")->setText("28");
        d->findChild<QLineEdit*>("1008")->setText("25");
        Press(d, 1);
    });
    Board()->OnPrint();
    // "선택할 수 있는 범위 : 30 ~1까지"
    EXPECT_EQ(label,
              "\xBC\xB1\xC5\xC3\xC7\xD2 \xBC\xF6 \xC0\xD6\xB4\xC2 \xB9\xFC\xC0\xA7 : 30 ~1\xB1\xEE\xC1\xF6");
    const std::string list = PdfText(listPdf);
    EXPECT_NE(list.find("\xEB\xB2\x88\xED\x98\xB8"), std::string::npos) << list; // 번호
    for (const char* row : {"Title 28", "Title 27", "Title 26", "Title 25"}) {
        EXPECT_NE(list.find(row), std::string::npos) << row;
    }
    // Items 29 and 24 lie just outside the range, so these two checks catch a range that is one
    // row too long at either end.
    EXPECT_EQ(list.find("Title 29"), std::string::npos);
    EXPECT_EQ(list.find("Title 24"), std::string::npos);
    // pdftotext writes UTF-8, so these escapes are UTF-8 and not CP949. The literal is split
    // before the digit because a hex escape takes in every hex digit that follows: "\x80" and "1"
    // together would be read as \x801.
    EXPECT_NE(Squeezed(list).find("\xED\x8E\x98\xEC\x9D\xB4\xEC\xA7\x80"
                                  "1"),
              std::string::npos)
        << list; // 페이지 1

    // The shown item: its header and lines, over two pages when it is long.
    Select({0});
    Board()->ViewSelected(TRUE);
    std::string text = "Subject: printed\r\n&#/~$};&\r\n";
    // Eighty lines are more than one page takes, so finding the last line and the footer of page 2
    // shows that the printing goes on over the page break.
    for (int line = 1; line <= 80; ++line) {
        text += "printed line " + std::to_string(line) + "\r\n";
    }
    Deliver('O', text);
    target = temp_.path() / "item.pdf";
    // No answer is queued, because a shown item prints without the range form.
    Board()->OnPrint();
    const std::string item = PdfText(target);
    EXPECT_NE(item.find("Subject: printed"), std::string::npos) << item;
    EXPECT_NE(item.find("printed line 80"), std::string::npos);
    EXPECT_NE(Squeezed(item).find("\xED\x8E\x98\xEC\x9D\xB4\xEC\xA7\x80"
                                  "2"),
              std::string::npos)
        << "a second page";
    QProcess png;
    // Draws the first page at 50 dpi into the screenshot folder for a person to look at. The test
    // itself only checks that the tool ended with 0, which also shows that it could read the PDF.
    png.start("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", QString::fromStdString(target.string()),
                           QString::fromStdString(
                               (fs::path(lumo::test::ScreenshotDir()) / "board_print_item").string())});
    png.waitForFinished(20000);
    EXPECT_EQ(png.exitCode(), 0);
    platform::SetPrintDialogHook(previous_);
}

} // namespace
