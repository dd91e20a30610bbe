// reriv_ctrl_test.cpp: the Go control on the test site: its command line, the routing of host
// messages between its faces, the send routine's kinds, the game room's idle teardown and the end
// of the service.
#include "controls/reriv/tests/reriv_fixture.h"

#include <gmock/gmock.h>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;

class RerivControl : public RerivTest {};

TEST_F(RerivControl, TheCommandLineChoosesTheFace) {
    struct Case {
        const char* commandLine;
        bool lobby;
    };
    for (const Case& c : {Case{"-V", false}, Case{"view", false}, Case{"", true}, Case{"-p", true}}) {
        play = PlayLog();
        Create(c.commandLine);
        EXPECT_EQ(Lobby() != nullptr, c.lobby) << c.commandLine;
        EXPECT_EQ(play.modes, c.lobby ? std::vector<int>{} : std::vector<int>{3}) << c.commandLine;
        EXPECT_EQ(control->InGameRoom(), !c.lobby) << c.commandLine;
        Destroy();
    }
}

TEST_F(RerivControl, RecordViewingEndsTheServiceOnce) {
    Create("-V");
    const auto status = host.EventsOf(lumo::test::kEventServiceStatus);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(Long(status[0].args[0]), 4);
    EXPECT_EQ(Long(status[0].args[1]), 1);
    // The host's end of the room reaches the reader; the next idle pass tears the room down.
    control->RecvMsg(1027, 0, 0, 1);
    EXPECT_FALSE(control->InGameRoom());
    EXPECT_EQ(Exits(), 0u);
    control->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    control->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    Pump();
    EXPECT_EQ(play.destroyed, 1);
    EXPECT_EQ(Exits(), 1u);
    EXPECT_FALSE(alive);
}

TEST_F(RerivControl, HostMessagesAreRoutedOrHandedBack) {
    Create();
    const std::size_t before = host.sent.size();
    struct Case {
        LONG msg;
        char letter;
        short send;
        bool handedBack;
    };
    const Case cases[] = {
        {1113, 'A', 1, true},  // not WM_HOSTEVENT
        {1030, 'Z', 0, true},  // a letter the lobby does not serve
        {1030, 'Q', 1, false}, // taken
        {1030, 'O', 2, false}, // neither posted nor sent: dropped
    };
    for (const Case& c : cases) {
        const std::size_t sent = host.sent.size();
        control->RecvMsg(c.msg, static_cast<WPARAM>(c.letter), 0x47, c.send);
        Pump();
        EXPECT_EQ(host.sent.size() - sent, c.handedBack ? 1u : 0u) << c.letter;
        if (c.handedBack) {
            EXPECT_EQ(host.sent.back().target, 2);
            EXPECT_EQ(host.sent.back().msg, c.msg);
            EXPECT_EQ(host.sent.back().wParam, static_cast<WPARAM>(c.letter));
        }
    }
    // While an exit is pending 'Q' goes back to the host with its letter.
    control->ProcessPendingExit();
    control->RecvMsg(1030, 'Q', 0x47, 0);
    ASSERT_GT(host.sent.size(), before);
    EXPECT_EQ(host.sent.back().wParam, static_cast<WPARAM>('Q'));
    EXPECT_EQ(host.sent.back().send, 0);
}

TEST_F(RerivControl, PostedDeliveriesWaitForTheQueue) {
    Create();
    host.serviceRing.Push(Records({"A|A|posted|"}));
    control->RecvMsg(1030, 'A', (12 << 16) | 'G', 0);
    EXPECT_EQ(Lobby()->ShortNotice(), nullptr);
    Pump();
    EXPECT_NE(Lobby()->ShortNotice(), nullptr);
}

TEST_F(RerivControl, SendRequestKinds) {
    Create();
    struct Case {
        int kind;
        std::string request; // "" when nothing goes to the driver
        bool busy;
    };
    const Case cases[] = {
        {1, "U 0 X|", false}, {2, "V 0 X|", false}, {6, "R 0 X|", true}, {8, "K 1 X|", false},
        {9, "J 1 X|", true},  {3, "", false},       {12, "", false},     {13, "", false},
    };
    for (const Case& c : cases) {
        Lobby()->SetBusy(false);
        host.requests.clear();
        Lobby()->SendRequest(c.kind, "X|");
        EXPECT_EQ(Requests(),
                  c.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.request})
            << c.kind;
        EXPECT_EQ(Lobby()->IsBusy(), c.busy) << c.kind;
    }
    const auto& sent = host.sent;
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].target, 6);
    EXPECT_EQ(sent[sent.size() - 2].msg, static_cast<long>(WM_MEMOCOMMAND));
    EXPECT_EQ(sent.back().target, 2);
    EXPECT_EQ(sent.back().msg, static_cast<long>(WM_ONETOONETALK));
    Lobby()->SendRequest(1, nullptr);
}

TEST_F(RerivControl, ChatLinesTakeHeaderAndTailUpToTheLineLimit) {
    Create();
    struct Case {
        bool header, tail;
        std::string line, sent;
    };
    const Case cases[] = {
        {true, true, "hello", "V 0 [hello]"},
        {false, false, "hello", "V 0 hello"},
        {true, false, "hello", "V 0 [hello"},
        {false, true, "/q", "V 0 /q"}, // slash lines go as typed, without header or tail
    };
    for (const Case& c : cases) {
        host.requests.clear();
        Lobby()->SetHeader("[", c.header);
        Lobby()->SetTail("]", c.tail);
        Lobby()->SetHandOver(c.line);
        Lobby()->SendInputLine();
        EXPECT_EQ(Requests(), c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    }
    host.requests.clear();
    Lobby()->SetHeader(std::string(900, 'h'), true);
    Lobby()->SetTail(K("가") + std::string(200, 't'), true);
    Lobby()->SetHandOver(std::string(100, 'x') + K("가"));
    Lobby()->SendInputLine();
    ASSERT_EQ(host.requests.size(), 1u);
    // 900 + 102 + 2 + 200 bytes, cut at the last whole character within 1,023.
    EXPECT_EQ(host.requests[0].text.size(), 1023u);
}

TEST_F(RerivControl, ExitHandshakeAndEditVerbs) {
    Create();
    EXPECT_TRUE(control->IsExitPossible());
    EXPECT_FALSE(control->IsCopyable());
    control->Terminate();
    Pump();
    // In the waiting room the member ID and picture letter are stored and the service ends.
    EXPECT_EQ(CChatProfile("reriv").GetProfileString("CHATINFO", "BID"), "GUEST");
    EXPECT_EQ(Exits(), 1u);
    EXPECT_FALSE(alive);
}

TEST_F(RerivControl, TheHostsEndClosesTheLobbyAndTheService) {
    CreateStarted();
    Deliver('5', "");
    Pump();
    EXPECT_EQ(Exits(), 1u);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(host.LockHeld(1));
}

} // namespace
