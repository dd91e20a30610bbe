// chat_ctrl_test.cpp: the chat control on the service-control test site: command lines, requests,
// typed text with header and footer, closing in the lobby and in a room, the start-up lock on the
// test clock, both layouts at 96 and 120 dots per inch, the splitters, and speech.
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_toolbar.h"
#include "controls/chat/input_line.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/phrase_bar.h"
#include "controls/chat/picture_strip.h"
#include "controls/chat/room_views.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"
#include "platform/registry/registry_values.h"
#include "platform/sound/recording_wave_out.h"
#include "platform/sound/silent_sink.h"
#include "platform/speech/speech_recorder.h"
#include "veskutil/menuitem.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using chattest::ChatCtrlTest;
using chattest::Cp;
using lumo::test::kEventGetSvcData;
using lumo::test::kEventServiceStatus;

// The closing tests count this event: none when a room is left, exactly one when the lobby closes.
constexpr DISPID kEventServiceExit = 8;

// A pane that was not made yields the default rectangle, which equals QRect(0, 0, 0, 0). Layout
// tables can therefore write that value for an absent pane without a null check of their own.
QRect Geometry(QWidget* pane) {
    return pane ? pane->geometry() : QRect();
}

// The leading digit gives the kind and a following letter the sub-kind, as in "2E" for kind 2 and
// sub-kind 5; "x" without a digit gives kind 0.
TEST_F(ChatCtrlTest, CommandLinesChooseTheChatKindAndLoadThePhrases) {
    struct Case {
        const char* text;
        int kind;
        int subKind;
    };
    Create("0");
    // One control takes all the lines in turn, so a row also shows that values of the row before
    // are replaced: "2" brings the sub-kind 1 of "2ja" back to 0. The empty line comes after "2"
    // and expects the same kind.
    for (const Case& c : {Case{"12", 1, 0}, Case{"2ja", 2, 1}, Case{"2", 2, 0}, Case{"", 2, 0},
                          Case{"3", 3, 0}, Case{"x", 0, 0}, Case{"2E", 2, 5}}) {
        chat->CmdLineMsg(reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(chat->GetChatKind(), c.kind) << c.text;
        EXPECT_EQ(chat->GetSubKind(), c.subKind) << c.text;
    }
    EXPECT_EQ(chat->QuickPhrases()[0], Cp("안녕하세요??"));
    // A new command line also reloads the quick phrases: the Korean greeting gives way to the
    // English one.
    chat->CmdLineMsg(reinterpret_cast<LPARAM>("2B"));
    EXPECT_EQ(chat->QuickPhrases()[0], "Hello~~");
}

TEST_F(ChatCtrlTest, RequestsGoOutWithTheirLetters) {
    Create();
    chat->SetBusy(false);
    struct Case {
        int kind;
        char letter;
        LPARAM option;
        bool busy;
    };
    // Each request kind has its own letter. Of these five, only 6 and 9 mark the control busy, and
    // only 8 and 9 carry option 1, so the two properties are independent and each needs its own
    // column.
    for (const Case& c : {Case{1, 'U', 0, false}, Case{2, 'V', 0, false}, Case{6, 'R', 0, true},
                          Case{8, 'K', 1, false}, Case{9, 'J', 1, true}}) {
        // Cleared for each row; otherwise the busy flag set by kind 6 would still be up when kind
        // 8 is checked.
        chat->SetBusy(false);
        host.requests.clear();
        chat->SendToHost(c.kind, "REC|1|");
        ASSERT_EQ(host.requests.size(), 1u) << c.kind;
        EXPECT_EQ(host.requests[0].letter, c.letter);
        EXPECT_EQ(host.requests[0].option, c.option);
        EXPECT_EQ(host.requests[0].text, "REC|1|");
        EXPECT_EQ(chat->IsBusy(), c.busy) << c.kind;
    }
    host.sent.clear();
    host.requests.clear();
    // Kinds 12 and 13 go out as messages to another target instead of as requests. Kind 5, and a
    // null text with kind 1, produce nothing at all, which is why the sent list must hold exactly
    // two entries afterwards.
    chat->SendToHost(12, "");
    chat->SendToHost(13, "");
    chat->SendToHost(5, "ignored");
    chat->SendToHost(1, nullptr);
    EXPECT_TRUE(host.requests.empty());
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ((std::tuple{host.sent[0].target, host.sent[0].msg, host.sent[0].wParam}),
              (std::tuple{short{6}, 1092L, WPARAM{0x8000}}));
    EXPECT_EQ((std::tuple{host.sent[1].target, host.sent[1].msg}), (std::tuple{short{2}, 1107L}));
}

// No answer from the host is fed in anywhere here, so the lines found in the output view can only
// be the control's own echo.
TEST_F(ChatCtrlTest, TypedTextGoesOutWithHeaderAndFooterAndIsShownAtOnce) {
    Create();
    EnterRoom();
    chat->SetOwnNickname("me");
    chat->SetHeader("[", true);
    chat->SetFooter("]", true);
    // Stands in for typing: SendInputText picks the text up from here, so it has to be set anew
    // before each send.
    chat->SetSharedText("hello");
    chat->SendInputText();
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].letter, 'V');
    EXPECT_EQ(host.requests[0].text, "[hello]");
    CChatOutputView* view = chat->OutputView();
    ASSERT_EQ(view->LineCount(), 1);
    EXPECT_EQ(view->Speaker(0), "me");
    EXPECT_EQ(view->Text(0), "[hello]");

    // The header text is still given but switched off, so it is left out: "bye" becomes "bye]"
    // with the footer alone.
    chat->SetHeader("[", false);
    chat->SetSharedText("bye");
    chat->SendInputText();
    EXPECT_EQ(host.requests.back().text, "bye]");
    chat->SetSharedText("/q");
    chat->SendInputText();
    EXPECT_EQ(host.requests.back().text, "/q") << "a slash line goes without header or footer";
    // Two lines are the echoes of "hello" and "bye"; the slash line adds none.
    EXPECT_EQ(view->LineCount(), 2) << "and is not echoed";
}

// In a room the control may not simply end. Terminate is ignored there, and closing the window
// only asks the host to leave the room, which keeps the room's windows in place until an answer
// comes.
TEST_F(ChatCtrlTest, ExitOnlyFromTheLobbyAndARoomIsLeftThroughTheHost) {
    Create();
    chat->SetBusy(false);
    EXPECT_FALSE(chat->IsCopyable());
    EnterRoom();
    EXPECT_TRUE(chat->IsCopyable());
    EXPECT_TRUE(chat->IsPasteable());
    EXPECT_FALSE(chat->IsExitPossible());
    chat->Terminate();
    // Gives a queued close the chance to run, so that the empty request list really shows
    // Terminate did nothing.
    Pump();
    EXPECT_TRUE(host.requests.empty());
    // The close request turns into the same "/q" line a user could type, sent under letter V, and
    // sets the busy flag.
    chat->SendMessage(WM_CLOSE);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].letter, 'V');
    EXPECT_EQ(host.requests[0].text, "/q");
    EXPECT_TRUE(chat->IsBusy());
    // Copying is already off although the output view still exists, as the last line of the test
    // confirms.
    EXPECT_FALSE(chat->IsCopyable());
    EXPECT_TRUE(host.EventsOf(kEventServiceExit).empty());
    EXPECT_NE(chat->OutputView(), nullptr);
}

TEST_F(ChatCtrlTest, ClosingTheLobbyStoresTheIdentityAndEndsTheService) {
    CMenuItem node;
    Create();
    // The item and the control refer to each other: the control writes its own address into the
    // node, and the node's address comes back with the exit event. The node therefore has to live
    // until the control is gone.
    chat->SetMenuItem(reinterpret_cast<LPARAM>(&node));
    EXPECT_EQ(node.m_nItemData, reinterpret_cast<LPARAM>(chat));
    EXPECT_EQ(chat->ChatId(), "GUEST");
    EXPECT_TRUE(chat->IsExitPossible());
    chat->Terminate();
    Pump();
    const auto exits = host.EventsOf(kEventServiceExit);
    ASSERT_EQ(exits.size(), 1u);
    LPARAM item = 0;
    exits[0].args[0].Get(&item);
    EXPECT_EQ(item, reinterpret_cast<LPARAM>(&node));
    CChatProfile profile("CHAT");
    EXPECT_EQ(profile.GetProfileString("CHATINFO", "ID"), "GUEST");
    EXPECT_EQ(profile.GetProfileString("CHATINFO", "TYPE"), "A");
    // The lock taken at start does not outlive the service, nor does the control's window.
    EXPECT_FALSE(host.LockHeld(2));
    // The control deleted itself; the guarded pointer noticed it, while the plain pointer still
    // holds the old address.
    EXPECT_TRUE(alive.isNull());
    // Must be harmless after the control closed itself: it sees the cleared guard, skips
    // deactivation and deletion, and so causes no second exit event.
    Destroy();
    EXPECT_EQ(host.EventsOf(kEventServiceExit).size(), 1u);
}

// Building the first lobby takes lock 2 and asks the host once for waiting data. The lock is held
// until the test clock reaches 20,000 ms.
TEST_F(ChatCtrlTest, TheStartUpLockIsGivenBackByTheTimerAfterTwentySeconds) {
    Create();
    EXPECT_TRUE(host.LockHeld(2));
    const auto drains = host.EventsOf(kEventGetSvcData);
    ASSERT_EQ(drains.size(), 1u);
    short option = 0;
    drains[0].args[2].Get(&option);
    EXPECT_EQ(option, 1);
    // Stops one millisecond short to fix the limit exactly: 19,999 still holds the lock, one more
    // releases it.
    clock.Advance(19'999);
    EXPECT_TRUE(host.LockHeld(2));
    clock.Advance(1);
    EXPECT_FALSE(host.LockHeld(2));
    // A further minute brings no third status event, so the timer fires once. The two events
    // counted are the taking and the release.
    clock.Advance(60'000);
    EXPECT_EQ(host.EventsOf(kEventServiceStatus).size(), 2u);
    // A second lobby build takes nothing.
    chat->DestroyLobbyWindows();
    chat->CreateLobbyWindows();
    EXPECT_EQ(host.EventsOf(kEventServiceStatus).size(), 2u);
}

// The expected rectangles are a function because title and tool bar heights are known only after
// the control has been made.
struct LayoutCase {
    const char* commandLine;
    int dpi;
    int setting;
    // Expected (left, top, width, height) with T the title's height and h the tool bar's: the
    // waiting-user view, the room list and the room-user view.
    std::function<std::array<QRect, 3>(int T, int h)> expected;
};

TEST_F(ChatCtrlTest, LobbyLayoutsAt96And120Dpi) {
    // R is the width of the room list; the room users get the rest after a gap of one pixel. With
    // T = 20 and h = 40, B is 459 / 3 = 153: the waiting users fill rows 21 to 152, and both lower
    // lists start at row 155 with a height of 286.
    const auto lists = [](int R) {
        return [R](int T, int h) {
            const int B = (480 - T - 1) / 3;
            return std::array<QRect, 3>{QRect(0, T + 1, 640, B - T - 1), QRect(0, B + 2, R, 480 - h - B - 1),
                                        QRect(R + 1, B + 2, 640 - R - 1, 480 - h - B - 1)};
        };
    };
    // The higher resolution narrows the room list from 475 to 445 and so widens the user view from
    // 164 to 194. Kinds 1 and 3 have the waiting users alone, whatever the setting. Setting 2
    // reduces that view to height 0 and starts the lists at T.
    const LayoutCase cases[] = {
        {"0", 96, 0, lists(475)},
        {"0", 120, 0, lists(445)},
        {"2", 96, 1, lists(475)}, // conference lobbies always show both
        {"1", 96, 0,
         [](int T, int h) {
             return std::array<QRect, 3>{QRect(0, T + 1, 640, 480 - h - T), QRect(0, 0, 0, 0),
                                         QRect(0, 0, 0, 0)};
         }},
        {"3", 96, 1,
         [](int T, int h) {
             return std::array<QRect, 3>{QRect(0, T + 1, 640, 480 - h - T), QRect(0, 0, 0, 0),
                                         QRect(0, 0, 0, 0)};
         }},
        {"0", 96, 2,
         [](int T, int h) {
             return std::array<QRect, 3>{QRect(0, T + 1, 640, 0), QRect(0, T, 475, 480 - h - T + 1),
                                         QRect(476, T, 164, 480 - h - T + 1)};
         }},
    };
    for (const LayoutCase& c : cases) {
        // Written before Create, because the control takes the setting from the profile when it
        // builds the lobby.
        WriteChatInfo("CONFIGDEST", std::to_string(c.setting));
        Create(c.commandLine, c.dpi);
        const int T = chat->LobbyTitle()->height();
        EXPECT_EQ(Geometry(chat->LobbyTitle()), QRect(0, 0, 640, T));
        // The tool bar's one row of large buttons along the bottom.
        const int h = chat->ToolBar()->height();
        // The height is written out as 40, which also pins h, the value the other rectangles are
        // computed from.
        EXPECT_EQ(Geometry(chat->ToolBar()), QRect(0, 480 - h, 640, 40));
        const auto expected = c.expected(T, h);
        EXPECT_EQ(Geometry(chat->WaitUserView()), expected[0])
            << c.commandLine << " " << c.dpi << " " << c.setting;
        EXPECT_EQ(Geometry(chat->RoomListView()), expected[1])
            << c.commandLine << " " << c.dpi << " " << c.setting;
        EXPECT_EQ(Geometry(chat->RoomUserView()), expected[2])
            << c.commandLine << " " << c.dpi << " " << c.setting;
        // Create overwrites the control pointer, so the old control has to go before the next
        // round.
        Destroy();
    }
}

TEST_F(ChatCtrlTest, RoomLayoutsAt96And120Dpi) {
    struct Case {
        const char* commandLine;
        int dpi;
        const char* picState;
        int R;
        bool members;
    };
    // R is the width of the left column. Only the conference kind with PIC_STATE "1" shows
    // members: 159 pixels at 96 dots per inch and 189 at 120, each after a one-pixel gap. In the
    // other rows the column takes the full 640.
    for (const Case& c :
         {Case{"2", 96, "1", 480, true}, Case{"2", 120, "1", 450, true}, Case{"2", 96, "0", 640, false},
          Case{"0", 96, "1", 640, false}, Case{"0", 120, "1", 640, false}}) {
        WriteChatInfo("PIC_STATE", c.picState);
        Create(c.commandLine, c.dpi);
        EnterRoom();
        const int T = chat->RoomTitle()->height();
        EXPECT_EQ(Geometry(chat->RoomTitle()), QRect(0, 0, 640, T));
        // The picture strip (not in a conference) under the title, the input line of three text
        // lines at the bottom, the conversation between them.
        int A = T;
        if (chat->PictureStrip()) {
            const int S = chat->PictureStrip()->StripHeight();
            EXPECT_EQ(Geometry(chat->PictureStrip()), QRect(0, T + 1, c.R, S + 4));
            A = T + S + 5;
        }
        // The quick-phrase bar below the input line.
        const int P = chat->PhraseBar()->BarHeight();
        const int h = chat->ToolBar()->height();
        EXPECT_EQ(Geometry(chat->ToolBar()), QRect(0, 480 - h, 640, h));
        EXPECT_EQ(Geometry(chat->PhraseBar()), QRect(0, 481 - h - P, 640, P));
        const int t = QFontMetrics(chat->InputLine()->font()).height();
        const int I = 481 - h - P - 3 * t - 1;
        EXPECT_EQ(Geometry(chat->InputLine()), QRect(0, I, c.R, 3 * t));
        EXPECT_EQ(Geometry(chat->OutputView()), QRect(0, A + 1, c.R, I - A - 2)) << c.commandLine << c.dpi;
        EXPECT_EQ(chat->RoomSplitterRegion(), QRect(0, I - 1, c.R, 4));
        if (c.members) {
            EXPECT_TRUE(chat->MemberList()->isVisible());
            // Starts level with the title's lower edge and ends level with the input line: with
            // the numbers above and T = 20, rows 20 to 415.
            EXPECT_EQ(Geometry(chat->MemberList()), QRect(c.R + 1, T, 640 - c.R - 1, 480 - h - P - T));
        } else if (chat->MemberList()) {
            // Without members the list may be missing or merely hidden; both are accepted.
            EXPECT_FALSE(chat->MemberList()->isVisible());
        }
        Destroy();
    }
}

class SplitterTest : public ChatCtrlTest {
protected:
    // Sends the event straight to the control, so y counts in its own coordinates. A move names no
    // button of its own and reports the held one in the button set; a release reports none held.
    // The fixed x of 10 lies on both splitters, which start at the left edge.
    void Mouse(QEvent::Type type, int y, Qt::MouseButtons buttons) {
        const QPointF point(10, y);
        QMouseEvent event(type, point, chat->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(chat, &event);
    }
    void Drag(int from, int to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST_F(SplitterTest, TheLobbySplitterStaysWithinItsBounds) {
    Create("0");
    const int T = chat->LobbyTitle()->height();
    const QRect start = Geometry(chat->WaitUserView());
    const int B = chat->LobbySplitterRegion().top();
    // Positions too near the top or bottom are discarded, not moved to the nearest allowed row:
    // the view must keep its exact starting rectangle after each of the four drags.
    for (const int y : {20, 480 - 40, 30, 480 - 50}) {
        Drag(B + 1, y);
        EXPECT_EQ(Geometry(chat->WaitUserView()), start) << y;
    }
    // Row 200 becomes the new B: the waiting users end at 199, the lists start at 202 and the
    // splitter region at 200.
    Drag(B + 1, 200);
    EXPECT_EQ(Geometry(chat->WaitUserView()), QRect(0, T + 1, 640, 200 - T - 1));
    const int h = chat->ToolBar()->height();
    EXPECT_EQ(Geometry(chat->RoomListView()), QRect(0, 202, 475, 480 - h - 200 - 1));
    EXPECT_EQ(chat->LobbySplitterRegion(), QRect(0, 200, 640, 4));
    // A new size restores the computed proportions.
    chat->resize(640, 481);
    chat->resize(640, 480);
    EXPECT_EQ(Geometry(chat->WaitUserView()), start);
}

TEST_F(SplitterTest, TheQuietLobbyHasNoSplitterAndTheRoomSplitterKeepsItsBounds) {
    Create("1");
    const QRect start = Geometry(chat->WaitUserView());
    // Pulls at the lower edge of the only list, where a splitter would have to be; nothing may
    // move.
    Drag(start.bottom(), 200);
    EXPECT_EQ(Geometry(chat->WaitUserView()), start);
    Destroy();

    WriteChatInfo("PIC_STATE", "1");
    Create("2");
    EnterRoom();
    const int T = chat->RoomTitle()->height();
    // The region begins one row above the input line, so adding one gives the input line's top, a
    // point inside the four-row region.
    const int I = chat->RoomSplitterRegion().top() + 1;
    const int height = Geometry(chat->OutputView()).height();
    for (const int y : {100, 480 - 70}) {
        Drag(I, y);
        EXPECT_EQ(Geometry(chat->OutputView()).height(), height) << y;
    }
    Drag(I, 300);
    EXPECT_EQ(Geometry(chat->OutputView()), QRect(0, T + 1, 480, 300 - T - 2));
    EXPECT_EQ(chat->RoomSplitterRegion(), QRect(0, 299, 480, 4));
    const int h = chat->ToolBar()->height();
    // Only the upper edge moves: the height is what remains down to the phrase bar. With h = 40
    // and P = 24 that is 116, and the line still ends at row 415.
    EXPECT_EQ(Geometry(chat->InputLine()),
              QRect(0, 300, 480, 480 - h - chat->PhraseBar()->BarHeight() - 300));
}

TEST_F(ChatCtrlTest, LinesAreReadAloudWhileSpeechIsOn) {
    // Both recorders are made before the control, so they are in place when it first starts
    // speech.
    platform::RecordingWaveOut output;
    platform::RecordingSpeechEngine engine;
    host.profile[{"TTS", "UseTTS"}] = "1M";
    Create();
    EXPECT_NE(chat->Tts(), nullptr);
    chat->NotifyTTS();
    // Creation and the notice together load the engine once, not once each.
    EXPECT_EQ(engine.loads, 1);
    EnterRoom();
    // The speaker's name is not read, and blanks at the start and the line break at the end are
    // removed before speaking.
    chat->OutputView()->AppendLine("kim", "hello there\n");
    chat->OutputView()->AppendLine("", "   # system\n");
    EXPECT_EQ(engine.spoken, (std::vector<std::string>{"hello there", "# system"}));
    host.profile[{"TTS", "UseTTS"}] = "0M";
    // The changed switch takes effect through this notice. The line added afterwards leaves the
    // spoken count at 2.
    chat->NotifyTTS();
    EXPECT_EQ(chat->Tts(), nullptr);
    chat->OutputView()->AppendLine("kim", "quiet\n");
    EXPECT_EQ(engine.spoken.size(), 2u);
    // With the switch on but the engine failing to load, the control must end up without a speech
    // object rather than with one that cannot speak.
    engine.failLoad = true;
    host.profile[{"TTS", "UseTTS"}] = "1M";
    chat->NotifyTTS();
    EXPECT_EQ(chat->Tts(), nullptr);
}

TEST_F(ChatCtrlTest, PromptVoicesPlayOnEnteringAndLeavingWhenSwitchedOn) {
    // A mono 16-bit wave of four silent frames.
    std::string wave(
        "RIFF\x2C\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0data\x08\0\0\0", 44);
    // Four frames of two bytes each make the 8 data bytes that follow the 44-byte header.
    wave.append(8, '\0');
    const std::string enter = files.Write("in.wav", wave).string();
    const std::string leave = files.Write("out.wav", wave).string();
    const std::string key = "Software\\Orvane\\LumoWin\\Prompt Voice";
    platform::WriteRegistryString(HKEY_CURRENT_USER, key, "Enter Wave File", enter);
    platform::WriteRegistryString(HKEY_CURRENT_USER, key, "Leave Wave File", leave);
    // Hides the fixture's member of the same name within this body only; Create still passes the
    // member to the control.
    platform::SilentSoundSink sink;
    Create();
    // Of the three values only "1" plays. The expected list has just two lines, so a sound in
    // either of the first two rounds fails the test.
    for (const char* use : {"", "0", "1"}) {
        // Changed while the control is already running, so the switch has to be read on each entry
        // and not once at creation.
        platform::WriteRegistryString(HKEY_CURRENT_USER, key, "Use", use);
        EnterRoom();
        chat->DestroyRoomWindows();
    }
    EXPECT_EQ(sink.Lines(),
              (std::vector<std::string>{"wave " + enter + " async", "wave " + leave + " async"}));
    EXPECT_EQ(chat->OutputView(), nullptr);
}

} // namespace
