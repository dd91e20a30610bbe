// chat_toolbar_test.cpp: the chat tool bar: its enable rules and menu tables by chat kind, room and
// audience seat, and on the service-control test site its menus as they drop, the report pair,
// the room-list button in a room, the next page and help requests, leaving, and the size switch.
#include "controls/chat/chat_toolbar.h"
#include "controls/chat/chat_toolbar_texts.h"
#include "controls/chat/dialogs/room_list_dlgs.h"
#include "controls/chat/list_windows.h"
#include "controls/chat/slash_command.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

using chattest::ChatCtrlTest;

// Checks the chat tool bar first as pure rules and then on a live control. The rule tests turn a
// ChatToolState into sorted lists of enabled menu items or disabled buttons and compare them with
// tables. The control tests press buttons through the bar, let a hook stand in for the menu on
// screen, and read the effect from the requests sent to the host and from the control's own state.
// They clear the busy flag before pressing, because a busy control has its buttons disabled.
std::vector<int> Items(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> items;
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id) {
            items.push_back(id);
        }
    }
    std::sort(items.begin(), items.end());
    return items;
}

// Sorting lets the tables be compared without depending on the order in which the rules list the
// items.
std::vector<int> Enabled(int kind, const ChatToolState& state) {
    std::vector<int> items = chat_toolbar::EnabledMenuItems(kind, state);
    std::sort(items.begin(), items.end());
    return items;
}

// Asks about each of the eleven button commands from 33302 to 33312 and keeps those that are off,
// so an expected list also states that the others are on.
std::vector<unsigned> DisabledButtons(const ChatToolState& state) {
    std::vector<unsigned> off;
    for (unsigned command = 33302; command <= 33312; ++command) {
        if (!chat_toolbar::ButtonEnabled(command, state)) {
            off.push_back(command);
        }
    }
    return off;
}

TEST(ChatToolBarRules, ButtonsFollowTheBusyFlagWithTheirExceptions) {
    std::vector<unsigned> all;
    for (unsigned command = 33302; command <= 33312; ++command) {
        all.push_back(command);
    }
    struct Case {
        ChatToolState state;
        std::vector<unsigned> disabled;
    };
    // Fields not named in a row keep their defaults. Busy overrides everything else, the audience
    // seat counts only inside a room, and a room list setting of 1 switches off 33307 even in the
    // lobby.
    const Case cases[] = {
        {{.chatKind = 0}, {}},
        {{.chatKind = 0, .busy = true}, all},
        {{.chatKind = 3, .inRoom = true, .busy = true}, all},
        {{.chatKind = 1}, {33304, 33305, 33307}},
        {{.chatKind = 1, .inRoom = true}, {33307}},
        {{.chatKind = 2}, {33307}},
        {{.chatKind = 0, .inRoom = true}, {33307}},
        {{.chatKind = 0, .roomListSetting = 1}, {33307}},
        {{.chatKind = 3, .roomListSetting = 2}, {}},
        {{.chatKind = 3, .inRoom = true, .audience = true}, {33304, 33307}},
        {{.chatKind = 3, .inRoom = false, .audience = true}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisabledButtons(c.state), c.disabled)
            << "kind " << c.state.chatKind << " room " << c.state.inRoom << " audience " << c.state.audience
            << " setting " << c.state.roomListSetting << " busy " << c.state.busy;
    }
}

TEST(ChatToolBarRules, MenuItemsByChatKindRoomAndAudience) {
    using namespace chat_toolbar;
    struct Case {
        int menu;
        ChatToolState state;
        std::vector<int> enabled;
    };
    // Items 32890 and 32891 exclude each other: in a room the first is enabled until a recording
    // runs, then the second takes its place. Sub kind matters in chat kind 2, where 1834 appears
    // for 1 and not for 0. The audience seat removes items from a room's menus and never adds one
    // here.
    const Case cases[] = {
        {kFindMenu, {.chatKind = 0}, Items({{1822, 1827}})},
        {kFindMenu, {.chatKind = 1}, {1823, 1827}},
        {kFindMenu, {.chatKind = 3}, Items({{1822, 1828}})},
        {kFindMenu, {.chatKind = 4}, {}},
        {kCommandMenu, {.chatKind = 0}, {1832, 1833}},
        {kCommandMenu, {.chatKind = 0, .inRoom = true}, Items({{1832, 1842}, {32890, 32890}})},
        {kCommandMenu,
         {.chatKind = 0, .inRoom = true, .reportRecording = true},
         Items({{1832, 1842}, {32891, 32891}})},
        {kCommandMenu, {.chatKind = 1}, {1833}},
        {kCommandMenu,
         {.chatKind = 1, .inRoom = true},
         Items({{1832, 1833}, {1838, 1840}, {1842, 1842}, {32890, 32890}})},
        {kCommandMenu,
         {.chatKind = 2, .subKind = 0, .inRoom = true},
         Items({{1832, 1833}, {1835, 1840}, {1842, 1842}, {32890, 32890}})},
        {kCommandMenu,
         {.chatKind = 2, .subKind = 1, .inRoom = true},
         Items({{1832, 1840}, {1842, 1842}, {32890, 32890}})},
        {kCommandMenu, {.chatKind = 3, .inRoom = true}, Items({{1832, 1833}, {1835, 1844}, {32890, 32890}})},
        {kCommandMenu,
         {.chatKind = 3, .inRoom = true, .audience = true},
         Items({{1832, 1833}, {1842, 1844}, {32890, 32890}})},
        {kSearchMenu, {.chatKind = 0}, Items({{1852, 1857}})},
        {kSearchMenu, {.chatKind = 0, .inRoom = true}, Items({{1852, 1858}})},
        {kSearchMenu, {.chatKind = 1, .inRoom = true}, Items({{1852, 1857}})},
        {kSearchMenu, {.chatKind = 2, .subKind = 1}, Items({{1852, 1857}, {1859, 1861}})},
        {kSearchMenu, {.chatKind = 2, .subKind = 1, .inRoom = true}, Items({{1852, 1861}})},
        {kSearchMenu, {.chatKind = 2, .subKind = 0, .inRoom = true}, Items({{1852, 1857}})},
        {kSearchMenu, {.chatKind = 3}, Items({{1852, 1857}, {1859, 1860}})},
        {kSearchMenu,
         {.chatKind = 3, .inRoom = true, .audience = true},
         {1852, 1853, 1854, 1856, 1857, 1859, 1860}},
        {kSettingsMenu, {.chatKind = 0}, Items({{1872, 1876}})},
        {kSettingsMenu, {.chatKind = 0, .inRoom = true}, Items({{1872, 1877}})},
        {kSettingsMenu, {.chatKind = 1, .inRoom = true}, {1872, 1873, 1874, 1876, 1877}},
        {kSettingsMenu, {.chatKind = 2}, {1873, 1874, 1876}},
        {kSettingsMenu, {.chatKind = 3, .inRoom = true}, Items({{1872, 1877}})},
        {kSettingsMenu, {.chatKind = 3, .inRoom = true, .audience = true}, {1875, 1876, 1877}},
        {kSettingsMenu, {.chatKind = 5, .inRoom = true}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Enabled(c.menu, c.state), c.enabled)
            << "menu " << c.menu << " kind " << c.state.chatKind << " sub " << c.state.subKind << " room "
            << c.state.inRoom << " audience " << c.state.audience;
    }
}

class ChatToolBarTest : public ChatCtrlTest {
protected:
    void TearDown() override {
        platform::SetPopupMenuHook(previousMenu);
        ChatCtrlTest::TearDown();
    }
    CChatToolBar& Bar() { return *chat->ToolBar(); }
    // Drops the menu of a button and records its items (text, enabled) and chooses command.
    void DropMenu(unsigned button, int choose = 0) {
        // The hook appends to this list, so without clearing it MenuItem could find an entry of
        // the menu dropped before.
        menu.clear();
        previousMenu = platform::SetPopupMenuHook([this, choose](QMenu& m, QPoint) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* action : m.actions()) {
                // The text is stored in CP949 to match the constants it is compared with, and
                // copied because the action belongs to the menu.
                menu.push_back(
                    {action->data().toInt(), platform::ToCp949(action->text()), action->isEnabled()});
                if (action->data().toInt() == choose) {
                    chosen = action;
                }
            }
            return chosen;
        });
        Bar().OnButton(button);
    }
    struct Item {
        int command;
        std::string text;
        bool enabled;
    };
    // Returns a pointer into the recorded list, or null if the command is not in the menu. The
    // next DropMenu clears the list, so the pointer must not be kept across it.
    const Item* MenuItem(int command) const {
        for (const Item& item : menu) {
            if (item.command == command) {
                return &item;
            }
        }
        return nullptr;
    }
    // Gives empty text while nothing has been sent, so a comparison fails cleanly instead of
    // reading from an empty list.
    std::string LastRequest() const { return host.requests.empty() ? "" : host.requests.back().text; }

    std::vector<Item> menu;
    platform::PopupMenuHook previousMenu;
};

TEST_F(ChatToolBarTest, IdleUpdateDisablesEveryButtonWhileBusy) {
    Create("1");
    chat->SetBusy(true);
    // The buttons are not changed by SetBusy itself but by the idle update, so the test lets the
    // event loop run before looking at them.
    QTest::qWait(250);
    for (unsigned command = 33302; command <= 33312; ++command) {
        EXPECT_FALSE(Bar().Button(command)->isEnabled()) << command;
    }
    chat->SetBusy(false);
    QTest::qWait(250);
    // Clearing the busy flag does not enable everything: the rules of chat kind 1 outside a room
    // keep 33304 and 33305 off.
    EXPECT_FALSE(Bar().Button(33305)->isEnabled());
    EXPECT_FALSE(Bar().Button(33304)->isEnabled());
    EXPECT_TRUE(Bar().Button(33312)->isEnabled());
    // The text tables follow the command order, so 33312 has index 33312 - 33302 = 10 and 33302
    // has index 0.
    EXPECT_EQ(platform::ToCp949(Bar().Button(33312)->text()), chat_toolbar_text::kButtons[10]);
    EXPECT_EQ(platform::ToCp949(Bar().Button(33302)->toolTip()), chat_toolbar_text::kTips[0]);
}

TEST_F(ChatToolBarTest, TheReportPairAndTheChangingTextsOfTheMenus) {
    Create("0");
    chat->SetBusy(false);
    // Outside a room both report items are listed but disabled, which is why the test looks at the
    // enabled flag and not just at presence.
    DropMenu(33308);
    EXPECT_EQ(Bar().OpenMenuKind(), chat_toolbar::kCommandMenu);
    ASSERT_NE(MenuItem(32890), nullptr);
    EXPECT_FALSE(MenuItem(32890)->enabled);
    EXPECT_FALSE(MenuItem(32891)->enabled);
    EXPECT_FALSE(MenuItem(1834)->enabled);

    EnterRoom();
    Bar().SetReportRecording(true);
    DropMenu(33308);
    EXPECT_FALSE(MenuItem(32890)->enabled);
    EXPECT_TRUE(MenuItem(32891)->enabled);
    EXPECT_TRUE(MenuItem(1834)->enabled);
    // Choosing the item that ends the report must send the request and also clear the flag, or the
    // menu would go on offering the end of a recording that is over.
    DropMenu(33308, 32891);
    EXPECT_EQ(LastRequest(), "END|");
    EXPECT_FALSE(Bar().IsReportRecording());
    // A typed "/end" and entering another room end the recording too.
    Bar().SetReportRecording(true);
    CChatSlashCommand(*chat).Execute("/end");
    EXPECT_EQ(LastRequest(), "END|");
    EXPECT_FALSE(Bar().IsReportRecording());
    // The flag is set again because the typed command has just cleared it, and otherwise entering
    // the room would have nothing to clear.
    Bar().SetReportRecording(true);
    EnterRoom();
    EXPECT_FALSE(Bar().IsReportRecording());
    DropMenu(33308, 32890);
    EXPECT_EQ(LastRequest(), "SAVE|");

    DropMenu(33310);
    EXPECT_EQ(MenuItem(1876)->text, chat_toolbar_text::kSmallToolbar);
    EXPECT_EQ(MenuItem(1877)->text, chat_toolbar_text::kScrollHold);
    // Each choice flips a setting, and the menu text names the action that comes next. The texts
    // must therefore have changed when the menu drops again.
    DropMenu(33310, 1877);
    DropMenu(33310, 1876);
    DropMenu(33310);
    EXPECT_EQ(MenuItem(1876)->text, chat_toolbar_text::kLargeToolbar);
    EXPECT_EQ(MenuItem(1877)->text, chat_toolbar_text::kScrollRelease);
}

TEST_F(ChatToolBarTest, RoomListButtonRebuildsTheLobbyOrOpensOneListInARoom) {
    Create("0");
    // In the lobby: the lists are made anew and asked for again, with the next page open again.
    chat->SetBusy(false);
    // Set beforehand so that the check below can show that rebuilding the lists clears it.
    chat->SetNoMoreRooms(true);
    // The requests are compared with this number because creating the control may already have
    // sent some.
    const std::size_t before = host.requests.size();
    Bar().OnButton(33306);
    ASSERT_NE(chat->RoomListView(), nullptr);
    // The new request goes out while messages are processed, so the count is read after pumping.
    Pump();
    EXPECT_GT(host.requests.size(), before);
    EXPECT_TRUE(chat->IsBusy());
    EXPECT_FALSE(chat->NoMoreRooms());

    EnterRoom();
    // Setting 0: the waiting-room list dialog, one however often the button is pressed.
    ::PostMessage(chat->GetSafeHwnd(), WM_COMMAND, 33306, 0);
    Pump();
    // This pointer is kept to prove identity: a second press must give the same dialog, not a new
    // one with the same content.
    CChatRoomListDlg* first = chat->ListWindows().WaitRoomListDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(chat->PendingKind(), 25);
    Bar().OnButton(33306);
    Pump();
    EXPECT_EQ(chat->ListWindows().WaitRoomListDialog(), first);

    // Setting 1: the waiting room's find-room choice, no dialog of its own.
    chat->SetRoomListSetting(1);
    // Starting from 0 makes sure that the 6 read below was set by the button.
    chat->SetFindRoomChoice(0);
    Bar().OnButton(33306);
    EXPECT_EQ(chat->FindRoomChoice(), 6);
}

TEST_F(ChatToolBarTest, NextPageHelpAndLeave) {
    Create("0");
    chat->SetBusy(false);
    chat->SetNoMoreRooms(true);
    const std::size_t before = host.requests.size();
    // With no more rooms the button answers with a prompt. It must send nothing, which the
    // unchanged request count confirms.
    Bar().OnButton(33307);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts.back(), chat_toolbar_text::kNoMoreRooms);
    EXPECT_EQ(host.requests.size(), before);

    chat->SetNoMoreRooms(false);
    Bar().OnButton(33307);
    // The pending kind and the busy flag are set together with the request, so that the answer can
    // be matched and the buttons stay off until then.
    EXPECT_EQ(chat->PendingKind(), 24);
    EXPECT_TRUE(chat->IsBusy());
    EXPECT_EQ(host.requests.size(), before + 1);

    Bar().OnButton(33311);
    EXPECT_EQ(LastRequest(), "H|");
    EXPECT_EQ(chat->PendingKind(), 72);

    EnterRoom();
    Bar().OnButton(33312);
    // Leaving a room is not finished when OnButton returns, so the request is checked after the
    // messages have run.
    Pump();
    EXPECT_EQ(LastRequest(), "/q");
}

TEST_F(ChatToolBarTest, RightDoubleClickSwitchesTheSizeAndARestartKeepsIt) {
    Create("0");
    EXPECT_EQ(Bar().Button(33302)->size(), QSize(55, 36));
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // sendEvent delivers the click before it returns, so the new size can be read at once without
    // waiting.
    QCoreApplication::sendEvent(&Bar(), &click);
    EXPECT_EQ(Bar().Button(33302)->size(), QSize(24, 22));
    // The bottom of a QRect is the last row inside it, so a bar that touches the lower edge ends
    // at height - 1.
    EXPECT_EQ(Bar().geometry().bottom(), chat->height() - 1);
    host.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/chat_toolbar_small.png"));

    // Destroying and creating the control again shows that the size is read from storage, since
    // nothing of the old bar is left.
    Destroy();
    Create("0");
    EXPECT_EQ(Bar().Button(33302)->size(), QSize(24, 22));
    // The same event object is sent again. This switch starts from the restored small size and
    // must lead back to the large one.
    QCoreApplication::sendEvent(&Bar(), &click);
    EXPECT_EQ(Bar().Button(33302)->size(), QSize(55, 36));
    chat->SetBusy(false);
    // Gives the idle update time to enable the buttons before the picture is taken.
    QTest::qWait(250);
    host.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/chat_toolbar_large.png"));
}

} // namespace
