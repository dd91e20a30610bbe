// reriv_panes_test.cpp: the lobby's panes on the test site: the records fill the waiting members,
// the rooms and the selected room's members; the tool bar's buttons and menus send their requests
// byte for byte and follow the busy flag; a join takes the room face, whose header, member table
// and output follow the room's lines; copy and paste; the layouts by list destination and the
// divider drag. Screenshots of both faces.
#include "controls/reriv/tests/lobby_panes_fixture.h"

#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "platform/prompt/popup_menu.h"
#include "platform/registry/registry_values.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;

TEST_F(LobbyPanes, RecordsFillTheWaitingRoomFace) {
    CreateFilled();
    reriv::CWaitRoomWnd* lobby = Lobby();
    ASSERT_NE(lobby->WaitMemberList(), nullptr);
    EXPECT_THAT(lobby->WaitMemberList()->Ids(), ElementsAre("aaa", "hong", "minsu"));
    EXPECT_EQ(lobby->WaitMemberList()->Label(1), "[" + K("길동") + "       hong    ]");
    EXPECT_EQ(lobby->CountHeader()->Text(), K("  대기실       3 명"));
    reriv::CRoomListView& rooms = *lobby->RoomList();
    ASSERT_EQ(rooms.RowCount(), 2); // the broken row is skipped
    EXPECT_EQ(rooms.CellText(0, 2), K("5급(30분)"));
    EXPECT_EQ(rooms.CellText(0, 4), " " + K("철수") + "(cs)" + std::string(23 - 9, ' ') + K("영희") + "(yh)");
    EXPECT_EQ(rooms.CellText(1, 4), ""); // resting
    // The batch's first row is selected and its members shown.
    EXPECT_EQ(rooms.GetSelectedText(0), "7");
    reriv::CRoomMemberListView& members = *lobby->RoomMemberList();
    ASSERT_EQ(members.RowCount(), 3);
    EXPECT_EQ(members.CellText(2, 1), "gg");
    EXPECT_EQ(members.IconOf(0), 12);
    EXPECT_EQ(members.IconOf(2), 2);
    rooms.setCurrentItem(rooms.topLevelItem(1));
    ASSERT_EQ(members.RowCount(), 1);
    EXPECT_EQ(members.CellText(0, 0), K("혼자"));
    rooms.setCurrentItem(rooms.topLevelItem(0));
    control->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    Shot(*control, "reriv_lobby_waiting_room");
}

TEST_F(LobbyPanes, RowsAndMembersJoinInviteAndAskProfiles) {
    CreateFilled();
    reriv::CRoomListView& rooms = *Lobby()->RoomList();
    QTest::mouseDClick(rooms.viewport(), Qt::LeftButton, {},
                       rooms.visualItemRect(rooms.topLevelItem(1)).center());
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 J|8|"));
    EXPECT_EQ(Lobby()->RequestTag(), 11);
    EXPECT_TRUE(Lobby()->IsBusy());
    // While busy the lists take no clicks.
    rooms.JoinSelected();
    Pump();
    EXPECT_EQ(Requests().size(), 1u);

    Lobby()->SetBusy(false);
    host.requests.clear();
    ChooseFromMenu(1812);
    reriv::CRoomMemberListView& members = *Lobby()->RoomMemberList();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse,
                                members.visualItemRect(members.topLevelItem(0)).center(), QPoint());
    menuShot = "reriv_room_member_menu";
    QApplication::sendEvent(members.viewport(), &menuEvent);
    Pump();
    EXPECT_THAT(menuItems, ElementsAre("1810+" + K("초대 (&I)"), "1811+" + K("메모 (&M)"),
                                       "1812+" + K("이용자 정보 (&U)"), "1813+" + K("대화방 참여 (&J)")));
    EXPECT_THAT(Requests(), ElementsAre("U 0 PF|solo|"));
    EXPECT_EQ(Lobby()->RequestTag(), 55);

    Lobby()->SetBusy(false);
    host.requests.clear();
    reriv::CWaitMemberListView& waiting = *Lobby()->WaitMemberList();
    ChooseFromMenu(1804);
    // No menu without a selected member.
    waiting.clearSelection();
    menuItems.clear();
    QContextMenuEvent none(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint());
    QApplication::sendEvent(waiting.viewport(), &none);
    EXPECT_TRUE(menuItems.empty());
    // With one selected, the entry under the cursor is the one the menu acts on.
    waiting.setCurrentRow(0);
    QContextMenuEvent some(QContextMenuEvent::Mouse, waiting.visualItemRect(waiting.item(2)).center(),
                           QPoint());
    menuShot = "reriv_waiting_member_menu";
    QApplication::sendEvent(waiting.viewport(), &some);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 I|minsu|"));
}

TEST_F(LobbyPanes, TheToolBarFollowsTheBusyFlagAndAsksForRooms) {
    CreateFilled();
    reriv::CWaitRoomToolBar& bar = *Lobby()->ToolBar();
    const auto idle = [this] { control->SendMessage(WM_IDLEUPDATECMDUI, 0, 0); };
    Lobby()->SetBusy(true);
    idle();
    for (unsigned command = 33342; command <= 33353; ++command) {
        EXPECT_FALSE(bar.Button(command)->isEnabled()) << command;
    }
    Lobby()->SetBusy(false);
    idle();
    EXPECT_TRUE(bar.Button(33348)->isEnabled());
    EXPECT_FALSE(bar.Button(33342)->isHidden());
    EXPECT_TRUE(bar.Button(33343)->isHidden());

    // Next range, through the button itself.
    bar.Button(33348)->click();
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 W|101-200|"));
    EXPECT_EQ(Lobby()->RequestTag(), 21);
    EXPECT_EQ(Lobby()->RoomMemberList()->RowCount(), 0);
    // The host has no more rooms: the button warns and sends nothing until the next room list.
    Deliver('Q', Records({"D|x|y|" + K("더이상 대화실이 없습니다") + "|"}));
    EXPECT_TRUE(Lobby()->EndOfRooms());
    prompts.clear();
    Lobby()->SetBusy(false);
    bar.OnButton(33348);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], K("더 이상 개설된 대국실이 없습니다!!!"));
    EXPECT_EQ(Requests().size(), 1u);

    // "대국실" rebuilds the face and asks for the members again.
    host.requests.clear();
    bar.OnButton(33347);
    Pump();
    EXPECT_EQ(Lobby()->RoomList()->RowCount(), 0);
    EXPECT_THAT(Requests(), ElementsAre("U 0 W|0|"));
    EXPECT_FALSE(Lobby()->EndOfRooms());

    // Help asks without making the lobby busy.
    host.requests.clear();
    Lobby()->SetBusy(false);
    bar.OnButton(33352);
    EXPECT_THAT(Requests(), ElementsAre("U 0 H|"));
    EXPECT_EQ(Lobby()->RequestTag(), 49);
    EXPECT_FALSE(Lobby()->IsBusy());
}

TEST_F(LobbyPanes, MenusFindRoomsAndShowTheirItemsByFace) {
    CreateFilled();
    reriv::CWaitRoomToolBar& bar = *Lobby()->ToolBar();
    struct Case {
        int item;
        std::string request;
        int tag;
    };
    const Case cases[] = {{1823, "U 0 W|MY|", 14}, {1824, "U 0 W|O|", 15}, {1826, "U 0 W|0|", 18}};
    for (const Case& c : cases) {
        host.requests.clear();
        Lobby()->SetBusy(false);
        ChooseFromMenu(c.item);
        bar.OnButton(33346);
        Pump();
        EXPECT_THAT(Requests(), ElementsAre(c.request)) << c.item;
        EXPECT_EQ(Lobby()->RequestTag(), c.tag);
    }
    // Each lookup closed the find-room menu window; 1822 makes it anew, hidden, with its dialog.
    EXPECT_EQ(Lobby()->findChild<QWidget*>("507"), nullptr);
    ChooseFromMenu(1822);
    menuShot = "reriv_find_room_menu";
    bar.OnButton(33346);
    EXPECT_NE(Lobby()->FindRoom(), nullptr);
    ASSERT_NE(Lobby()->findChild<QWidget*>("507"), nullptr);
    EXPECT_TRUE(Lobby()->findChild<QWidget*>("507")->isHidden());

    ChooseFromMenu(0);
    menuShot = "reriv_command_menu";
    bar.OnButton(33349);
    EXPECT_EQ(menuItems[3], "1835-" + K("대국실 상태변경 (T)"));
    EXPECT_EQ(menuItems[7], "1839-" + K("대화내용 저장 (SAVE)"));
    menuShot = "reriv_search_menu";
    bar.OnButton(33350);
    EXPECT_EQ(menuItems.back(), "1858-" + K("표현명령어 검색 (V)"));
    menuShot = "reriv_settings_menu";
    bar.OnButton(33351);
    EXPECT_EQ(menuItems[4], "1876+" + K("작은 툴바로"));
    // The settings menu's size item switches to the small buttons and keeps the choice.
    ChooseFromMenu(1876);
    bar.OnButton(33351);
    EXPECT_EQ(bar.Button(33353)->width(), 24);
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Toolbar Size",
                                          "IsSmall", 0),
              1u);
    ChooseFromMenu(0);
    bar.OnButton(33351);
    EXPECT_EQ(menuItems[4], "1876+" + K("큰 툴바로"));
    Shot(*control, "reriv_lobby_small_toolbar");
    // A right double click on the bar goes back to the large buttons.
    QTest::mouseDClick(&bar, Qt::RightButton, {}, QPoint(bar.width() - 3, bar.height() / 2));
    EXPECT_EQ(bar.Button(33353)->width(), 55);
}

TEST_F(LobbyPanes, TheRoomFaceFollowsTheRoomsLines) {
    CreateFilled();
    EnterRoom();
    reriv::CWaitRoomWnd* lobby = Lobby();
    ASSERT_TRUE(lobby->InRoom());
    EXPECT_EQ(lobby->RoomList(), nullptr);
    ASSERT_NE(lobby->RoomHeader(), nullptr);
    EXPECT_EQ(lobby->RoomHeader()->Text(), K("  방번호 : 7    급수(제한시간) : 5급(30분)    상태 : 대국중 "));
    ASSERT_NE(lobby->MemberTable(), nullptr);
    EXPECT_EQ(lobby->MemberTable()->Count(), 3);
    control->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(lobby->ToolBar()->Button(33342)->isHidden());
    EXPECT_FALSE(lobby->ToolBar()->Button(33343)->isHidden());
    EXPECT_FALSE(lobby->ToolBar()->Button(33348)->isEnabled());

    const auto line = [this](const std::string& text) { Deliver('O', Records({"C|" + text + "|"})); };
    line(K("영희>안녕하세요\n"));
    line(K("낯선이>누구세요\n"));
    line(K("# 새손님(guest) 회원이 입실하셨습니다 !!   \n"));
    line(K("# 철수(cs) 회원이 퇴실하셨습니다\n"));
    line(K("# 제목이 [초보환영] 으로 바뀌었습니다\n"));
    reriv::CLobbyOutputView& output = *lobby->OutputView();
    ASSERT_EQ(output.LineCount(), 5);
    EXPECT_EQ(output.CellText(0, 0), K("영희"));
    EXPECT_EQ(output.CellText(0, 1), K("안녕하세요"));
    EXPECT_EQ(output.IconOf(0), 1);
    EXPECT_EQ(output.IconOf(1), 10);
    EXPECT_EQ(output.IconOf(2), 11);
    EXPECT_EQ(lobby->MemberTable()->FindById("guest"), 2);
    EXPECT_EQ(lobby->MemberTable()->MarkOf(K("새손님")), 3);
    EXPECT_EQ(lobby->MemberTable()->FindById("cs"), -1);
    EXPECT_EQ(lobby->RoomHeader()->Text(),
              K("  방번호 : 7    급수(제한시간) : 5급(30분)    상태 : 초보환영 "));

    // Copy takes the selected lines; paste puts the last one into the input line.
    host.activateWindow();
    Pump();
    output.setFocus();
    output.topLevelItem(0)->setSelected(true);
    output.topLevelItem(2)->setSelected(true);
    control->Copy();
    EXPECT_EQ(platform::ToCp949(QApplication::clipboard()->text()),
              K("영희") + std::string(8, ' ') + " " + K("안녕하세요") + "\r\n" + std::string(12, ' ') + " " +
                  K("# 새손님(guest) 회원이 입실하셨습니다 !!   ") + "\r\n");
    ASSERT_TRUE(lobby->InputLine()->hasFocus() || !QApplication::focusWidget());
    lobby->InputLine()->setFocus();
    lobby->InputLine()->clear();
    control->Paste();
    EXPECT_EQ(platform::ToCp949(lobby->InputLine()->toPlainText()),
              std::string(12, ' ') + " " + K("# 새손님(guest) 회원이 입실하셨습니다 !!   "));
    Shot(*control, "reriv_lobby_room");

    // Enter sends the caret's line as chat; "/q" never goes as text.
    host.requests.clear();
    lobby->InputLine()->setPlainText(QStringLiteral("반갑습니다"));
    QTest::keyClick(lobby->InputLine(), Qt::Key_Return);
    EXPECT_THAT(Requests(), ElementsAre("V 0 " + K("반갑습니다")));
    // The host's "W" record brings the waiting-room face back and asks for the lists.
    host.requests.clear();
    Deliver('A', Records({"W|" + K("대기실로 나왔습니다") + "|"}));
    EXPECT_FALSE(lobby->InRoom());
    EXPECT_NE(lobby->RoomList(), nullptr);
    EXPECT_EQ(lobby->OutputView(), nullptr);
    EXPECT_THAT(Requests(), ElementsAre("U 0 W|0|"));
}

TEST_F(LobbyPanes, LayoutsByDestinationAndTheDividerDrag) {
    CChatProfile("reriv").WriteProfileString("CHATINFO", "CONFIGDEST", "1");
    CreateFilled();
    reriv::CWaitRoomWnd* lobby = Lobby();
    EXPECT_EQ(lobby->RoomList()->size(), QSize(0, 0));
    EXPECT_EQ(lobby->WaitMemberList()->geometry().bottom() + 1,
              lobby->height() - lobby->ToolBar()->height() + 1);
    Destroy();

    CChatProfile("reriv").WriteProfileString("CHATINFO", "CONFIGDEST", "0");
    CreateFilled();
    lobby = Lobby();
    const int top = lobby->RoomList()->y();
    const int divider = lobby->DividerPosition();
    // A drag inside the bounds moves the lists; one too close to the top is refused.
    QTest::mousePress(lobby, Qt::LeftButton, {}, QPoint(100, divider + 1));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 250), QPointF(100, 250), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(lobby, &move);
    EXPECT_EQ(lobby->RoomList()->y(), 252);
    QTest::mouseRelease(lobby, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(lobby->RoomList()->y(), 252);
    // A resize lays the face out by its rules again.
    control->resize(control->width(), control->height());
    lobby->resize(lobby->width(), lobby->height() + 1);
    lobby->resize(lobby->width(), lobby->height() - 1);
    EXPECT_EQ(lobby->RoomList()->y(), top);
}

TEST_F(LobbyPanes, CommandsSendWhatTheirDialogsLeft) {
    CreateFilled();
    reriv::CWaitRoomWnd* lobby = Lobby();
    const auto command = [&](UINT id) {
        lobby->SetBusy(false);
        lobby->SendMessage(WM_COMMAND, id);
    };
    lobby->SetSearchKind(3);
    lobby->SetSearchText("kim");
    command(LobbyCommand::Search);
    lobby->OnPictureChosen(1);
    lobby->SetSettingsFields(6, {"[", "]", ""});
    command(LobbyCommand::Settings);
    lobby->SetHandOver("hello");
    lobby->SendInputLine();
    // A refused field sends nothing.
    lobby->SetCommandFields(5, {0, 0, "a|b", ""});
    command(LobbyCommand::CommandMenu);
    lobby->SetGameRequest({"ABC", "30", "30", 0, "", 1});
    command(LobbyCommand::GameRequest);
    EXPECT_THAT(Requests(),
                ElementsAre("U 0 A|kim|", "K 1 PP|B|", "V 0 [hello]", "U 0 BP|ABC|30|30|19|0|1|"));
    EXPECT_EQ(lobby->RequestTag(), 10);
    EXPECT_TRUE(lobby->IsBusy());
    EXPECT_EQ(lobby->UserType(), "B");

    // The list settings: a range of 50 and the rooms only; the face is rebuilt and the rooms asked.
    host.requests.clear();
    lobby->SetListDestination(2);
    lobby->SetSettingsFields(7, {"", "", "50"});
    command(LobbyCommand::Settings);
    EXPECT_THAT(Requests(), ElementsAre("U 0 W|1-50|"));
    EXPECT_EQ(lobby->RoomList()->RowCount(), 0);
    EXPECT_EQ(CChatProfile("reriv").GetProfileString("CHATINFO", "RANGE", ""), "50");
    EXPECT_EQ(CChatProfile("reriv").GetProfileString("CHATINFO", "CONFIGDEST", ""), "2");

    // A new nickname in a room: the host's confirmation renames the member in the room's table.
    lobby->SetListDestination(0);
    Deliver('L', Records({"W|", "CR|", K("7|O|1|5급|대국중|lumo lumo01,|")}));
    EnterRoom();
    host.requests.clear();
    lobby->SetCommandFields(1, {0, 0, "newnick", ""});
    command(LobbyCommand::CommandMenu);
    EXPECT_THAT(Requests(), ElementsAre("U 0 N|newnick|"));
    EXPECT_EQ(lobby->RequestTag(), 22);
    Deliver('Q', Records({"D|0|0|" + K("# lumo01님의 대화명이 \"newnick\"(으)로 바뀌었습니다") + "|"}));
    EXPECT_EQ(lobby->MemberTable()->FindByNickname("newnick"), lobby->MemberTable()->FindById("lumo01"));
    EXPECT_GE(lobby->MemberTable()->FindById("lumo01"), 0);

    // A dialog's close command gives the chat input the focus back in a room.
    host.activateWindow();
    Pump();
    lobby->OutputView()->setFocus();
    command(LobbyCommand::CloseJoin);
    EXPECT_TRUE(lobby->InputLine()->hasFocus());
}

TEST_F(LobbyPanes, ScrollingPastTheLastRoomAsksForTheNextRangeUnlessBusy) {
    CreateStarted();
    Deliver('L', Records({"WR|a b,|"}));
    std::vector<std::string> rows{"W|", "CR|"};
    for (int i = 1; i <= 60; ++i) {
        rows.push_back(std::to_string(i) + "|O|0|x|y||");
    }
    std::string bytes;
    for (const std::string& row : rows) {
        bytes += row + std::string(1, '\0');
    }
    Deliver('L', bytes);
    ASSERT_EQ(Lobby()->RoomList()->RowCount(), 60);
    host.requests.clear();
    QScrollBar* bar = Lobby()->RoomList()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 1);
    bar->setSliderPosition(bar->maximum() - 2);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Pump();
    EXPECT_TRUE(Requests().empty());
    Lobby()->SetBusy(true);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Pump();
    EXPECT_TRUE(Requests().empty());
    Lobby()->SetBusy(false);
    bar->setSliderPosition(bar->maximum() - 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 W|101-200|"));
}

} // namespace
