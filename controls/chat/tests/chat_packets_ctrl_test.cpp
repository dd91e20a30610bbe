// chat_packets_ctrl_test.cpp: the chat control fed with host letters on the service-control test
// site: the lobby start, entering a room, a line from another member, and leaving again.
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/room_data.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"

#include <QDialog>

namespace {

using chattest::ChatCtrlTest;
using chattest::Cp;
using namespace std::string_literals;

class ChatPacketsCtrlTest : public ChatCtrlTest {
protected:
    // The host's letter with its data, handled at once (send option 1).
    void Letter(char letter, const std::string& piece, bool last = true) {
        host.serviceRing.Push(piece);
        const long lParam = static_cast<long>((piece.size() << 16) | (last ? 'G' : 'E'));
        chat->RecvMsg(1030, static_cast<WPARAM>(letter), lParam, 1);
    }
    std::string LastRequest() const { return host.requests.empty() ? "" : host.requests.back().text; }
};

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
    Letter('L', "CR|\0"s + Cp("1|O|2/10|minsu|즐거운 방|민수 minsu,지영 jiyoung,|") + "\0"s, false);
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
    Letter('L', "ZZ|\0"s);
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back(), Cp("패킷이 잘못되었습니다!!"));
    EXPECT_EQ(chat->WaitUserView()->Ids().size(), 1u);
    EXPECT_TRUE(host.serviceRing.Bytes().empty());
}

TEST_F(ChatPacketsCtrlTest, AContentRecordOfNoKindGoesBackToTheHost) {
    Create("0");
    Letter('K', "|x|\0"s);
    EXPECT_EQ(host.serviceRing.Bytes(), "|x|\0"s);
    const auto handedBack = host.EventsOf(lumo::test::kEventSendMsg);
    ASSERT_FALSE(handedBack.empty());
}

} // namespace
