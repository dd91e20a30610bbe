// reriv_dialogs_test.cpp: the lobby's notices and small dialogs offscreen: the welcome's time-out
// on the test clock, the find-room dialog's requests, the notice board's appending, the key grid
// driven by synthetic keys, and a picture of each dialog.
#include "controls/reriv/tests/reriv_fixture.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobbychat/key_controls.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/notice_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LobbyDialogs : public RerivTest {
protected:
    // ASSERT_NE returns from this helper only, so a missing widget is reported as a failure but
    // the calling test carries on.
    void Shoot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name + ".png"));
    }
};

TEST_F(LobbyDialogs, TheWelcomeTimesOutOnceOnItsTwoHundredAndFirstTick) {
    Create();
    ASSERT_NE(Lobby()->WelcomeNotice(), nullptr);
    // 200 ticks of 200 ms, or 40 seconds: the last moment at which the welcome is still open and
    // nothing has been prompted.
    clock.Advance(200 * 200);
    Pump();
    EXPECT_EQ(Lobby()->WelcomeNotice()->Ticks(), 200);
    EXPECT_THAT(prompts, IsEmpty());
    // The 201st tick ends the wait: one prompt, the service's exit, and lock slot 1 given back so
    // that the frame is not left locked.
    clock.Advance(200);
    Pump();
    EXPECT_THAT(prompts, ElementsAre(K("통신 장애로 시스템을 종료합니다")));
    EXPECT_EQ(Exits(), 1u);
    EXPECT_FALSE(host.LockHeld(1));
}

TEST_F(LobbyDialogs, TheMemberRecordStopsTheWelcome) {
    CreateStarted();
    EXPECT_EQ(Lobby()->WelcomeNotice(), nullptr);
    // A time-out command that arrives after the welcome has closed must be ignored; otherwise a
    // member already let in would be thrown out.
    Lobby()->SendMessage(WM_COMMAND, LobbyCommand::WelcomeTimeout);
    // 60 seconds is well past the 40.2 at which a running welcome would have timed out.
    clock.Advance(60'000);
    Pump();
    EXPECT_THAT(prompts, IsEmpty());
    EXPECT_EQ(Exits(), 0u);
}

TEST_F(LobbyDialogs, FindRoomAsksByIdOrByRoomNumber) {
    CreateStarted();
    struct Case {
        int menu;
        QString typed;
        std::string request; // "" when nothing is sent
        int tag;
    };
    // An ID is sent in upper case. A single number and an ID leave tag 13, a range such as "1-10"
    // leaves 16. Empty input and "1|2" are refused, the latter because "|" separates the request's
    // fields.
    const Case cases[] = {
        {reriv::CFindRoomDlg::kById, "hong7", "U 0 W|HONG7|", 13},
        {reriv::CFindRoomDlg::kByNumber, "10", "U 0 W|10|", 13},
        {reriv::CFindRoomDlg::kByNumber, "1-10", "U 0 W|1-10|", 16},
        {reriv::CFindRoomDlg::kByNumber, "", "", 1},
        {reriv::CFindRoomDlg::kByNumber, "1|2", "", 1},
    };
    for (const Case& c : cases) {
        host.requests.clear();
        prompts.clear();
        // Tag 1 is a known starting value, so a refused entry can be seen to leave it untouched.
        Lobby()->SetRequestTag(1);
        Lobby()->OpenFindRoom(c.menu);
        ASSERT_NE(Lobby()->FindRoom(), nullptr);
        QTest::keyClicks(Lobby()->FindRoom()->Edit(), c.typed);
        QTest::keyClick(Lobby()->FindRoom()->Edit(), Qt::Key_Return);
        Pump();
        EXPECT_EQ(Requests(),
                  c.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.request})
            << c.typed.toStdString();
        EXPECT_EQ(Lobby()->RequestTag(), c.tag) << c.typed.toStdString();
        // Exactly one of the two happens: a request goes out and the dialog closes, or one prompt
        // appears and the dialog stays open for another try.
        EXPECT_EQ(prompts.size(), c.request.empty() ? 1u : 0u) << c.typed.toStdString();
        EXPECT_EQ(Lobby()->FindRoom() == nullptr, !c.request.empty());
        if (Lobby()->FindRoom()) {
            // Closes the dialog a refusal left open; otherwise the next case would reopen the same
            // one instead of starting with a new edit field.
            QTest::keyClick(Lobby()->FindRoom()->Edit(), Qt::Key_Escape);
            Pump();
            EXPECT_EQ(Lobby()->FindRoom(), nullptr);
        }
    }
    // Choosing the other menu entry changes the prompt in place; the ID limits stay.
    Lobby()->OpenFindRoom(reriv::CFindRoomDlg::kById);
    // Called while the dialog is open, so the same window is reused: its prompt now asks for a
    // room number, but the edit keeps the limit of 8 characters.
    Lobby()->OpenFindRoom(reriv::CFindRoomDlg::kByNumber);
    EXPECT_EQ(Lobby()->FindRoom()->findChild<QLabel*>("3093")->text(),
              QString::fromUtf8("대화실번호를 입력해 주세요"));
    EXPECT_EQ(Lobby()->FindRoom()->Edit()->maxLength(), 8);
    Shoot(Lobby()->FindRoom(), "reriv_find_room");
}

TEST_F(LobbyDialogs, TheNoticeBoardAppendsAndConfirmsTheConfiguration) {
    CreateStarted();
    Deliver('A', Records({"A|" + std::string(80, 'a') + "\nline two|"}));
    Deliver('A', Records({"A|" + std::string(80, 'b') + "|"}));
    reriv::CRerivNoticeBoardDlg* board = Lobby()->NoticeBoard();
    ASSERT_NE(board, nullptr);
    // The second record is added directly to the first, with no line break between them; only
    // breaks inside a record appear.
    EXPECT_EQ(board->Text(), std::string(80, 'a') + "\nline two" + std::string(80, 'b'));
    // The kind stays 2 while the board is open and returns to 0 once it is confirmed, so Escape
    // must not close the board past that step.
    EXPECT_EQ(Lobby()->ConfigKind(), 2);
    Shoot(board, "reriv_notice_board");
    QTest::keyClick(board->findChild<QPushButton*>("1"), Qt::Key_Escape); // swallowed
    Pump();
    // The same pointer shows that Escape neither closed the board nor replaced it.
    EXPECT_EQ(Lobby()->NoticeBoard(), board);
    QTest::keyClick(board->findChild<QPushButton*>("1"), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Lobby()->NoticeBoard(), nullptr);
    EXPECT_EQ(Lobby()->ConfigKind(), 0);
}

TEST_F(LobbyDialogs, NoticesAndTheirPictures) {
    Create();
    Shoot(Lobby()->WelcomeNotice(), "reriv_welcome");
    Lobby()->ShowWaitNotice();
    Shoot(Lobby()->WaitNotice(), "reriv_wait");
    Lobby()->ShowShortNotice("   " + K("바둑 대기실에 어서 오세요"));
    // The three leading spaces given above are trimmed before the text is shown.
    EXPECT_EQ(Lobby()->ShortNotice()->Text(), K("바둑 대기실에 어서 오세요"));
    Shoot(Lobby()->ShortNotice(), "reriv_short_notice");
    Lobby()->ShowInputBox(K("대국 신청자의 ID를 입력하세요"));
    Shoot(Lobby()->InputBox(), "reriv_input_box");
    Lobby()->ShowChatNotice(K("첫 줄\n둘째 줄"));
    EXPECT_EQ(Lobby()->ChatNotice()->Text(), K("첫 줄\n둘째 줄"));
    // The room notice closes itself one second after it is shown.
    Lobby()->ShowRoomNotice("room");
    // Proves that the notice was open first; without this the null check after one second would
    // also pass if it had never appeared.
    ASSERT_NE(Lobby()->RoomNotice(), nullptr);
    clock.Advance(1000);
    Pump();
    EXPECT_EQ(Lobby()->RoomNotice(), nullptr);
}

// A dialog that records what its key subclasses call.
class KeyRecorder : public QWidget, public reriv::CKeyDialog {
public:
    void OnOK() override { calls.push_back("OK"); }
    void OnCancel() override { calls.push_back("Cancel"); }
    void OnTabKey() override { calls.push_back("Tab"); }
    void OnSpaceKey() override { calls.push_back("Space"); }
    void OnToggleEdits() override { calls.push_back("Toggle"); }
    // The command is kept as decimal text, so posted commands and dialog calls share one list and
    // compare with the table's strings.
    void PostToLobby(UINT command) override { calls.push_back(std::to_string(command)); }
    std::vector<std::string> calls;
};

TEST(LobbyKeys, TheGridBySyntheticKeys) {
    struct Case {
        int kind;
        bool button;
        Qt::Key key;
        std::string call; // "" when the key is ignored or takes its default handling
    };
    // What a key does depends on the kind and on whether the control is a button or an edit:
    // Escape on kind 67 cancels from a button and does nothing in an edit. Kind 99 with Return
    // shows a kind that calls nothing.
    const Case cases[] = {
        {67, false, Qt::Key_Escape, ""},      {67, true, Qt::Key_Escape, "Cancel"},
        {65, false, Qt::Key_Tab, ""},         {66, false, Qt::Key_Tab, "Toggle"},
        {71, false, Qt::Key_Return, ""},      {71, true, Qt::Key_Return, "OK"},
        {69, true, Qt::Key_Space, ""},        {60, true, Qt::Key_Space, "OK"},
        {62, true, Qt::Key_Space, "Cancel"},  {9, true, Qt::Key_Space, "Space"},
        {10, false, Qt::Key_Tab, "Tab"},      {55, false, Qt::Key_Escape, "33394"},
        {49, true, Qt::Key_Escape, "33390"},  {4, true, Qt::Key_Escape, "OK"},
        {54, true, Qt::Key_Return, "Cancel"}, {6, false, Qt::Key_Return, "OK"},
        {6, false, Qt::Key_Escape, "Cancel"}, {3, false, Qt::Key_Return, ""},
        {64, false, Qt::Key_A, ""},           {99, true, Qt::Key_Return, ""},
    };
    for (const Case& c : cases) {
        // A new dialog for each case starts with an empty call list and, as the control's parent,
        // deletes the control at the end of the pass.
        KeyRecorder dialog;
        QWidget* control = c.button ? static_cast<QWidget*>(new QPushButton(&dialog))
                                    : static_cast<QWidget*>(new QLineEdit(&dialog));
        if (c.button) {
            new reriv::CKeyButton(dialog, c.kind, *control);
        } else {
            new reriv::CKeyEdit(dialog, c.kind, *control);
        }
        QTest::keyClick(control, c.key);
        // keyClick sends a press and a release. Comparing the whole list makes sure the pair
        // causes one call and not two, and that ignored keys cause none.
        EXPECT_EQ(dialog.calls,
                  c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << c.kind << (c.button ? " button " : " edit ") << c.key;
    }
}

} // namespace
