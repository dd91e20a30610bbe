// slash_command_test.cpp: slash lines typed in a room's input line on the service-control test
// site: what reaches the host (letter, record, pending kind, busy flag), the messages, the dialogs
// and the command windows they open, and the commands they post.
#include "controls/chat/chat_texts.h"
#include "controls/chat/input_line.h"
#include "controls/chat/output_view.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"

#include <QTest>

namespace {

using chattest::ChatCtrlTest;
using chattest::Cp;

// A command window that records the menu commands it is asked to run.
class RecordingWindow : public IChatCommandWindow {
public:
    chat_request::CommandFields Fields() const override { return {}; }
    void RunCommand(int command) override { commands.push_back(command); }
    // Does nothing because the tests own these windows as local variables.
    void Destroy() override {}
    std::vector<int> commands;
};

// Drives the control as a user would, through its input line, and reads the outcome from the
// recorded host requests, the control's state and the dialogs.
class SlashCommandTest : public ChatCtrlTest {
protected:
    // Enters a room of the chat kind, idle, and types the line with Enter.
    void InRoom(const char* kind) {
        // The busy flag is cleared last, so each test starts idle and a later IsBusy() tells what
        // the typed line itself did.
        Create(kind);
        EnterRoom();
        chat->SetBusy(false);
    }
    void TypeLine(const std::string& cp949) {
        // The text replaces whatever the input line held, and the key click sends it through the
        // widget's own Enter handling.
        chat->InputLine()->setPlainText(platform::FromCp949(cp949));
        QTest::keyClick(chat->InputLine(), Qt::Key_Return);
    }
    std::size_t Requests() const { return host.requests.size(); }
    std::string Notice() const {
        // No notice exists until a message is shown, so a missing one reads as an empty string.
        return chat->Dialogs().ShortNotice() ? chat->Dialogs().ShortNotice()->Text() : std::string();
    }
};

TEST_F(SlashCommandTest, RecordsGoToTheHostWithTheirPendingKindAndTheBusyFlag) {
    InRoom("0");
    TypeLine("/n abc");
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(host.requests.back().letter, 'U');
    EXPECT_EQ(host.requests.back().text, "N|abc|");
    EXPECT_EQ(chat->PendingKind(), 33);
    EXPECT_TRUE(chat->IsBusy());
    EXPECT_EQ(chat->SharedText(), "abc") << "the new nickname is also copied into the shared buffer";

    chat->SetBusy(false);
    // The interpreter gives this line as a Simple step with code 37 and no record text, so the
    // record "ME|Y|" is made from the code further on. The argument comes out in upper case.
    TypeLine("/me y");
    EXPECT_EQ(host.requests.back().text, "ME|Y|");
    EXPECT_EQ(chat->PendingKind(), 37);

    TypeLine("/w 1-10");
    EXPECT_EQ(host.requests.back().text, "W|1-10|");
    EXPECT_EQ(chat->PendingKind(), 20);

    // SAVE starts a report without touching the busy flag or the pending kind.
    chat->SetBusy(false);
    TypeLine("/save");
    EXPECT_EQ(host.requests.back().text, "SAVE|");
    EXPECT_EQ(host.requests.back().letter, 'U');
    EXPECT_FALSE(chat->IsBusy());
    // The 20 is left over from "/w 1-10", which shows that SAVE did not replace it.
    EXPECT_EQ(chat->PendingKind(), 20);
}

TEST_F(SlashCommandTest, LinesPassedOnAreChatTextAndQuitMakesTheControlBusy) {
    InRoom("0");
    TypeLine("/x 1 2");
    ASSERT_EQ(Requests(), 1u);
    // Chat text travels under the letter V, whereas the records above went under U.
    EXPECT_EQ(host.requests.back().letter, 'V');
    EXPECT_EQ(host.requests.back().text, "/x 1 2");
    EXPECT_FALSE(chat->IsBusy());
    EXPECT_EQ(chat->OutputView()->LineCount(), 0) << "a slash line is not echoed";

    // Quit also goes out as typed under V, but unlike other chat text it leaves the control busy.
    TypeLine("/Q");
    EXPECT_EQ(host.requests.back().letter, 'V');
    EXPECT_EQ(host.requests.back().text, "/Q");
    EXPECT_TRUE(chat->IsBusy());

    TypeLine("/ , ,");
    // The two requests are those of "/x 1 2" and "/Q".
    EXPECT_EQ(Requests(), 2u) << "a line without a command word sends nothing";
}

TEST_F(SlashCommandTest, RefusedCommandsShowTheirMessageAndSendNothing) {
    InRoom("1");
    TypeLine("/w kim");
    EXPECT_EQ(Requests(), 0u);
    // The stored message has one leading character that the notice does not show, hence the
    // substr(1).
    EXPECT_EQ(Notice(), std::string(chat_text::kNoSuchCommand).substr(1));

    // The chat kind is given at creation, so changing from kind 1 to kind 3 takes a new control.
    Destroy();
    InRoom("3");
    chat->SetAudience(true);
    TypeLine("/o s kim");
    EXPECT_EQ(Requests(), 0u);
    EXPECT_EQ(Notice(), std::string(chat_text::kWrongCommandForm).substr(1));

    chat->SetAudience(false);
    // The next refusal shows the same text. Were the old notice left open, the last check would
    // pass even if no new message appeared.
    chat->Dialogs().CloseShortNotice();
    TypeLine("/o s kim|x");
    EXPECT_EQ(Requests(), 0u) << "a '|' in an argument never reaches a record";
    EXPECT_EQ(Notice(), std::string(chat_text::kWrongCommandForm).substr(1));
}

TEST_F(SlashCommandTest, CommandsOpenTheirWindowsAndDialogsAndPostTheirCommands) {
    InRoom("0");
    RecordingWindow menu;
    RecordingWindow search;
    chat->SetCommandWindow(ChatWindow::CommandMenu, &menu);
    chat->SetCommandWindow(ChatWindow::SearchMenu, &search);
    TypeLine("/o s");
    TypeLine("/me");
    TypeLine("/u");
    // "/o s" gives 1840 and "/me" gives 1833, both run by the command menu in typing order. "/u"
    // goes to the search menu as 1855.
    EXPECT_EQ(menu.commands, (std::vector<int>{1840, 1833}));
    EXPECT_EQ(search.commands, (std::vector<int>{1855}));
    EXPECT_EQ(Requests(), 0u);
    // The registration is withdrawn so that the lines typed below no longer reach the local
    // windows.
    chat->SetCommandWindow(ChatWindow::CommandMenu, nullptr);
    chat->SetCommandWindow(ChatWindow::SearchMenu, nullptr);

    // An open room search takes no second range search.
    RecordingWindow roomSearch;
    chat->SetCommandWindow(ChatWindow::RoomSearch, &roomSearch);
    TypeLine("/w 1-10");
    EXPECT_EQ(Requests(), 0u);
    chat->SetCommandWindow(ChatWindow::RoomSearch, nullptr);

    TypeLine("/c k");
    ASSERT_NE(chat->Dialogs().CreateDialog(), nullptr);
    TypeLine("/j");
    EXPECT_NE(chat->Dialogs().JoinDialog(), nullptr);

    TypeLine("/memo kim");
    // A memo leaves the control as an event with the ID as its first argument, not as a host
    // record, and does not make the control busy.
    const auto memos = host.EventsOf(ServiceEvent::EventDoMemo);
    ASSERT_EQ(memos.size(), 1u);
    std::u16string id;
    memos[0].args[0].Get(&id);
    EXPECT_EQ(id, u"kim");
    EXPECT_FALSE(chat->IsBusy());

    TypeLine("/w my");
    // The choices are the numbers the interpreter gives for these lines: 2 for "/w my" and 6 for
    // "/mail".
    EXPECT_EQ(chat->FindRoomChoice(), 2);
    TypeLine("/mail");
    EXPECT_EQ(chat->InfoSearchChoice(), 6);
}

} // namespace
