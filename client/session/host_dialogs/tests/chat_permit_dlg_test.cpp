// chat_permit_dlg_test.cpp: the chat-invitation permission dialog against a recording session: the
// query it sends on opening, the host's answer shown with the matching button, the switch requests
// byte for byte, and the records and events it leaves to the frame.
#include "client/session/host_dialogs/chat_permit_dlg.h"
#include "recording_session.h"
#include "tests/support/test_paths.h"

#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using Command = RecordingSession::Command;

// "대화초대 허용상태입니다" (invitations allowed) and "대화초대 불가상태입니다" (refused)
constexpr char kAllowedState[] =
    "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xC7\xE3\xBF\xEB\xBB\xF3\xC5\xC2\xC0\xD4\xB4\xCF\xB4\xD9";
constexpr char kRefusedState[] =
    "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xBA\xD2\xB0\xA1\xBB\xF3\xC5\xC2\xC0\xD4\xB4\xCF\xB4\xD9";

// session_ is declared before dialog_ because the dialog is built on it: it must exist first and
// be destroyed last.
class ChatPermitTest : public ::testing::Test {
protected:
    QLabel* State() { return dialog_.findChild<QLabel*>("1041"); }
    QPushButton* Switch() { return dialog_.findChild<QPushButton*>("1043"); }

    RecordingSession session_;
    CChatPermitDlg dialog_{nullptr, session_};
};

// Uses show() instead of DoModal, so the test keeps control and hands over each event itself.
// SendMessage returns once the dialog has dealt with it.
TEST_F(ChatPermitTest, AsksOnOpeningAndShowsTheAnswer) {
    dialog_.show();
    EXPECT_EQ(dialog_.objectName(), "153");
    EXPECT_EQ(dialog_.windowTitle(), QString::fromUtf8("대화초대 허용상태 변경"));
    EXPECT_EQ(dialog_.findChild<QPushButton*>("1")->text(), QString::fromUtf8("닫기"));
    ASSERT_EQ(session_.commands, (std::vector<Command>{{"ME|S|", 'U', 0}}));
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "waiting for the host";

    // The answer only lies in the queue until the 'Q' event makes the dialog read it. Field 3 is
    // the text shown, and the button offers the opposite state: "allowed" gives a button to
    // refuse, which sends "ME|N|".
    session_.Answer(std::string("ME|S|0|") + kAllowedState + "|");
    dialog_.SendMessage(WM_HOSTEVENT, 'Q', 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(session_.records.empty());
    EXPECT_EQ(State()->text(), platform::FromCp949(kAllowedState));
    EXPECT_EQ(Switch()->text(), QString::fromUtf8("불가상태로 바꾸기..."));

    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog_.grab().save(dir + "/chat-permit-dlg.png"));

    // Two presses before an answer send two requests; the label follows the last answer.
    Switch()->click();
    Switch()->click();
    // The query sent on opening and the two presses.
    EXPECT_EQ(session_.commands.size(), 3u);
    EXPECT_EQ(session_.commands[1], (Command{"ME|N|", 'U', 0}));
    EXPECT_EQ(session_.commands[2], (Command{"ME|N|", 'U', 0}));
    // Two requests bring two answers, and each 'Q' event takes one record. After that the button
    // has turned round and sends "ME|Y|".
    session_.Answer(std::string("ME|N|0|") + kRefusedState + "|");
    dialog_.SendMessage(WM_HOSTEVENT, 'Q', 0);
    session_.Answer(std::string("ME|N|0|") + kRefusedState + "|");
    dialog_.SendMessage(WM_HOSTEVENT, 'Q', 0);
    EXPECT_EQ(State()->text(), platform::FromCp949(kRefusedState));
    EXPECT_EQ(Switch()->text(), QString::fromUtf8("허용상태로 바꾸기..."));
    Switch()->click();
    EXPECT_EQ(session_.commands.back(), (Command{"ME|Y|", 'U', 0}));
    EXPECT_TRUE(session_.frame.events.empty());
}

// Covers what the dialog must leave alone: a 'Q' record that is not its own and events with
// another letter. Both reach the frame with the record still queued and, for the 'Q' event, lParam
// unchanged.
TEST_F(ChatPermitTest, OtherRecordsAndEventsGoToTheFrameUntouched) {
    dialog_.show();
    session_.Answer("SVC|X|text|");
    dialog_.SendMessage(WM_HOSTEVENT, 'Q', 0x30001);
    ASSERT_EQ(session_.frame.events.size(), 1u);
    EXPECT_EQ(session_.frame.events[0].letter, 'Q');
    EXPECT_EQ(session_.frame.events[0].lParam, 0x30001);
    EXPECT_EQ(session_.frame.events[0].recordsLeft, 1u) << "a three-field record is the dispatcher's";
    // The recording frame does not take the record, so it is removed here; it would otherwise be
    // the first one the next event finds.
    session_.records.clear();

    // This record would be a valid answer, but it comes with 'K' and not 'Q', so the dialog must
    // neither read it nor change its label.
    session_.Answer("ME|S|0|x|");
    dialog_.SendMessage(WM_HOSTEVENT, 'K', 7);
    ASSERT_EQ(session_.frame.events.size(), 2u);
    EXPECT_EQ(session_.frame.events[1].letter, 'K');
    EXPECT_EQ(session_.frame.events[1].recordsLeft, 1u);
    EXPECT_EQ(State()->text(), "");

    // An empty record is consumed; no record at all changes nothing.
    session_.records.clear();
    // The first 'Q' takes the empty record and the second finds the queue empty. Neither is passed
    // on, so the frame's count stays at 2.
    session_.Answer("");
    dialog_.SendMessage(WM_HOSTEVENT, 'Q', 0);
    dialog_.SendMessage(WM_HOSTEVENT, 'Q', 0);
    EXPECT_TRUE(session_.records.empty());
    EXPECT_EQ(session_.frame.events.size(), 2u);
}

TEST_F(ChatPermitTest, CloseButtonEnds) {
    // The click is queued and runs only once DoModal has its event loop going; clicked earlier, it
    // would come before the dialog runs.
    QTimer::singleShot(0, &dialog_, [&] { dialog_.findChild<QPushButton*>("1")->click(); });
    EXPECT_EQ(dialog_.DoModal(), platform::IDOK);
    // The query sent on opening was never answered, so closing has to remove the wait cursor
    // itself.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
