// chat_packets_ctrl_test.cpp: the chat control fed with host letters on the service-control test
// site: the lobby start, entering a room, a line from another member, and leaving again; the
// host's answer to a new nickname or room title.
#include "controls/chat/command_windows.h"
#include "controls/chat/input_line.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/room_data.h"
#include "controls/chat/room_views.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"

#include <QDialog>
#include <QTest>

#include <functional>

namespace {

using chattest::ChatCtrlTest;
using chattest::Cp;
using namespace std::string_literals;

// Runs the real chat control through host letters and typed input and checks its requests, views
// and room data. Letter puts the bytes into the host's ring and calls RecvMsg with an immediate
// option, so the checks right after it need no event loop. TypeLine goes the other way, through
// the input line and the Return key. The steps inside a test build on each other: the lobby start
// has to run before a room is entered, and a room has to be loaded before a nickname or title can
// change in it.
class ChatPacketsCtrlTest : public ChatCtrlTest {
protected:
    // The host's letter with its data, handled at once (send option 1).
    void Letter(char letter, const std::string& piece, bool last = true) {
        // The bytes must be in the ring before RecvMsg runs, because with option 1 the letter is
        // handled inside that call and reads them there.
        host.serviceRing.Push(piece);
        // The high word holds the piece's length and the low word tells whether it is the last
        // one. "ID|abc|0|" with its closing zero byte is 10 bytes, so it gives 0x000A0047, ending
        // in 'G'; a piece with more to follow ends in 'E'.
        const long lParam = static_cast<long>((piece.size() << 16) | (last ? 'G' : 'E'));
        chat->RecvMsg(1030, static_cast<WPARAM>(letter), lParam, 1);
    }
    std::string LastRequest() const { return host.requests.empty() ? "" : host.requests.back().text; }
    void TypeLine(const std::string& cp949) {
        chat->InputLine()->setPlainText(platform::FromCp949(cp949));
        QTest::keyClick(chat->InputLine(), Qt::Key_Return);
    }
};

// The command menu's input dialog with a new room title in it.
class TitleWindow : public IChatCommandWindow {
public:
    // The first field is the title that the room title case expects back in the request "REN|new
    // title|".
    chat_request::CommandFields Fields() const override { return {"new title", "", true, 0}; }
    void Destroy() override {}
};

// Each answer triggers the next request, so the letters can't be reordered: start notice, ID|, own
// id, W|0|, waiting users, W|1-30|, rooms, picture letter.
TEST_F(ChatPacketsCtrlTest, TheLobbyStartsAndARoomIsEnteredAndLeft) {
    Create("0");
    Letter('A', "S|" + Cp("어서 오세요") + "|\0"s);
    EXPECT_EQ(LastRequest(), "ID|");
    Letter('K', "ID|abc|0|\0"s);
    EXPECT_EQ(chat->ChatId(), "abc");
    EXPECT_EQ(LastRequest(), "W|0|");
    EXPECT_NE(chat->Dialogs().Wait(), nullptr);

    Letter('L', "WR|" + Cp("민수 minsu,지영 jiyoung,") + "|\0"s);
    EXPECT_EQ(chat->WaitUserView()->Ids().size(), 2u);
    EXPECT_EQ(LastRequest(), "W|1-30|");
    // Header and room record are separate zero-ended records in one piece. The literal has to stay
    // split after \0, since a digit directly behind it would be read as part of the octal escape.
    Letter('L', "CR|\0"s + Cp("1|O|2/10|minsu|즐거운 방|민수 minsu,지영 jiyoung,|") + "\0"s, false);
    // The room piece was marked as not the last, so this empty last piece is what ends the list
    // and closes the wait dialog.
    Letter('L', ""s);
    EXPECT_EQ(chat->RoomListView()->RowCount(), 1);
    EXPECT_EQ(chat->Dialogs().Wait(), nullptr);
    EXPECT_EQ(LastRequest(), "PP|A|") << "the picture letter ends the start";
    EXPECT_FALSE(host.LockHeld(2));
    EXPECT_TRUE(host.serviceRing.Bytes().empty());

    // The member joined room 1: the host confirms, the room is asked for and loaded.
    chat->SetPendingKind(10);
    Letter('A', "C|" + Cp("입장합니다") + "|\0"s);
    EXPECT_TRUE(chat->IsInRoom());
    EXPECT_EQ(LastRequest(), "W|MY|");
    // Inside a room the same CR list fills the room data instead of the lobby's room list. Its
    // member entries carry a picture letter after nickname and id.
    Letter('L', "CR|\0"s + Cp("1|O|2/10|minsu|즐거운 방|민수 minsu A,지영 jiyoung K,|") + "\0"s);
    EXPECT_EQ(chat->RoomData()->GetCount(), 2);
    Letter('O', "C|" + Cp("민수") + ">hello|\0"s);
    EXPECT_EQ(chat->OutputView()->LineCount(), 1);

    Letter('A', "W|" + Cp("퇴장합니다") + "|\0"s);
    EXPECT_FALSE(chat->IsInRoom());
    EXPECT_NE(chat->WaitUserView(), nullptr);
    EXPECT_EQ(LastRequest(), "W|0|");
}

TEST_F(ChatPacketsCtrlTest, ABadListHeaderWarnsAndKeepsTheLobby) {
    Create("0");
    Letter('L', "WR|" + Cp("민수 minsu,") + "|\0"s);
    // The unknown header must leave the earlier list alone: the one waiting user stays, and the
    // bad bytes still leave the ring.
    Letter('L', "ZZ|\0"s);
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back(), Cp("패킷이 잘못되었습니다!!"));
    EXPECT_EQ(chat->WaitUserView()->Ids().size(), 1u);
    EXPECT_TRUE(host.serviceRing.Bytes().empty());
}

TEST_F(ChatPacketsCtrlTest, AContentRecordOfNoKindGoesBackToTheHost) {
    Create("0");
    Letter('K', "|x|\0"s);
    // A record handed back has to stay in the ring whole, with its zero byte, so that the receiver
    // of the event can still read it.
    EXPECT_EQ(host.serviceRing.Bytes(), "|x|\0"s);
    const auto handedBack = host.EventsOf(lumo::test::kEventSendMsg);
    ASSERT_FALSE(handedBack.empty());
}

TEST_F(ChatPacketsCtrlTest, TheAnswerTakesTheAskedNameWhateverWasTypedMeanwhile) {
    Create("0");
    chat->SetChatId("jiyoung");
    chat->SetPendingKind(10);
    Letter('A', "C|" + Cp("입장합니다") + "|\0"s);
    Letter('L', "CR|\0"s + Cp("1|O|2/10|minsu|즐거운 방|민수 minsu A,지영 jiyoung K,|") + "\0"s);
    ASSERT_EQ(chat->RoomData()->GetCount(), 2);
    // Busy is cleared by hand here and after each case, so every request starts from the same
    // state.
    chat->SetBusy(false);
    TitleWindow titleWindow;

    // Joins the control's own nickname with the one stored for jiyoung in the room data, so "abc
    // abc" proves that both places changed.
    const auto ownName = [&] {
        std::string nickname, id, letter;
        int slot = 0;
        chat->RoomData()->GetParticipant(chat->RoomData()->FindById("jiyoung"), nickname, id, letter, slot);
        return chat->OwnNickname() + " " + nickname;
    };
    // The old nickname in the text stays the same for all cases, even after the first rename; only
    // the quoted new name varies.
    const auto nicknameAnswer = [](const std::string& nickname) {
        return "\n # jiyoung" + Cp("님의 대화명이 지영에서 \"") + nickname + Cp("\"(으)로 바뀌었습니다");
    };
    struct Case {
        const char* name;
        std::function<void()> request;
        std::string sent;
        std::function<void()> meanwhile;
        std::string answer;
        std::function<std::string()> result;
        std::string expected;
    };
    // The cases share one room and run in order. Each nickname differs from the one before, so a
    // name left over from an earlier case can't pass.
    const Case cases[] = {
        {"typed line", [&] { TypeLine("/n abc"); }, "N|abc|", [&] { TypeLine("hello"); },
         nicknameAnswer("abc"), ownName, "abc abc"},
        {"quick phrase", [&] { TypeLine("/n abd"); }, "N|abd|",
         [&] { QTest::keyClick(chat->InputLine(), Qt::Key_1, Qt::AltModifier); }, nicknameAnswer("abd"),
         ownName, "abd abd"},
        {"user picked in a list", [&] { TypeLine("/n abe"); }, "N|abe|",
         [&] { chat->SetSharedText("minsu"); }, nicknameAnswer("abe"), ownName, "abe abe"},
        {"room title",
         [&] {
             chat->SetCommandWindow(ChatWindow::CommandMenu, &titleWindow);
             chat->SetCommandChoice(2);
             chat->SendMessage(WM_COMMAND, 33341, 0);
         },
         "REN|new title|", [&] { TypeLine("hello"); }, Cp("방 제목이 [new title](으)로 바뀌었습니다"),
         [&] { return chat->RoomTitle()->Text(); }, Cp("  방번호 : 1   개설자 : minsu    제목 : new title ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.request();
        EXPECT_EQ(LastRequest(), c.sent);
        c.meanwhile();
        // The answer text is the fourth field, which is why two empty ones stand before it.
        Letter('Q', "A|||" + c.answer + "|\0"s);
        EXPECT_EQ(c.result(), c.expected);
        chat->SetBusy(false);
    }
}

} // namespace
