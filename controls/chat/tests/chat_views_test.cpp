// chat_views_test.cpp: the lobby's lists filled from WR and CR records, joining and paging, the
// room's member list and its menus, the output view's rows, copy, save and capture files, and
// screenshots of a lobby and a conference room.
#include "controls/chat/chat_interface.h"
#include "controls/chat/find_room_menu.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/room_data.h"
#include "controls/chat/room_views.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"
#include "platform/clipboard/clipboard.h"

#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using chattest::ChatCtrlTest;
using chattest::Cp;

// Reads in binary mode so that the \r\n line ends the tests compare arrive unchanged. A file that
// cannot be opened reads as an empty string, so a missing file shows up as a failed text
// comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A window that stands in for the chat toolbar and keeps the commands it is posted.
class ToolbarStandIn : public MessageWindow {
public:
    // Only the command number in wParam is kept, and lParam is dropped. A posted command arrives
    // here when messages are dispatched, so a test has to pump before it reads the list.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_COMMAND) {
            commands.push_back(static_cast<UINT>(wParam));
        }
        return 0;
    }
    std::vector<UINT> commands;
};

// The lobby of the fixtures: eleven waiting users and five rooms, one of them full.
void FillLobby(CChatCtrl& chat) {
    // Every entry, the last one included, ends with a comma, because Fill() does not take an entry
    // without one.
    chat.WaitUserView()->Fill(Cp("민수 minsu,지영 jiyoung,길동 hong,철수 chul,영희 young,바둑왕 baduk,"
                                 "별님 star,달님 moon,하늘 sky,바다 sea,산 mount,"));
    // The title is given its number separately, so it has to be kept equal to the eleven entries
    // above.
    chat.LobbyTitle()->SetCount(11);
    // The fields are room number, a letter, present/limit, owner, title and participants. The
    // number of participants has to equal the first half of the third field, or AddRoomRecord()
    // refuses the record: room 1 says 3/10 and lists three.
    const std::string records[] = {
        Cp("1|O|3/10|hong|즐거운 대화방|길동 hong,민수 minsu,별님 star,|"),
        Cp("2|K|2/10|sky|비밀 이야기|하늘 sky,바다 sea,|"),
        Cp("3|O|10/10|chul|꽉 찬 방|철수 chul,a a1,b b2,c c3,d d4,e e5,f f6,g g7,h h8,i i9,|"),
        Cp("7|X|1/5|moon|혼자 있어요|달님 moon,|"),
        Cp("9|O|2/10|young|오늘의 바둑|영희 young,바둑왕 baduk,|"),
    };
    for (const std::string& record : records) {
        EXPECT_TRUE(chat.RoomListView()->AddRoomRecord(record));
    }
    // Ends the page, which also selects its first row and so fills the participant list.
    chat.RoomListView()->FinishPage();
}

TEST_F(ChatCtrlTest, WaitingUsersAreSortedByIdAndLabelled) {
    Create("0");
    CChatWaitUserView* view = chat->WaitUserView();
    // Three names go in but two come out: "park zz" has no closing comma and counts as incomplete.
    EXPECT_EQ(view->Fill("kim k9,lee a1,park zz"), 2);
    EXPECT_EQ(view->Ids(), (std::vector<std::string>{"a1", "k9"}));
    // In kind 0 the nickname takes eleven columns and the ID eight: "lee" is followed by eight
    // blanks, "a1" by six.
    EXPECT_EQ(view->Label(0), "[lee        a1      ]");
    EXPECT_EQ(view->count(), 2);
    Destroy();
    Create("1");
    chat->WaitUserView()->Fill("kim k9,");
    // Kind 1 labels a user by ID alone, still padded to eight columns.
    EXPECT_EQ(chat->WaitUserView()->Label(0), "[k9      ]");
}

TEST_F(ChatCtrlTest, RoomRowsKeepTheirParticipantsAndShowThemWhenSelected) {
    Create("0");
    CChatRoomListView* rooms = chat->RoomListView();
    // The record announces two participants but lists one, so it is refused as a whole and leaves
    // no row behind; RowCount() below counts only the two good records.
    EXPECT_FALSE(rooms->AddRoomRecord("5|O|2/10|kim|one missing|a a1,|"));
    EXPECT_FALSE(rooms->AddRoomRecord("5|O|2/10"));
    EXPECT_TRUE(rooms->AddRoomRecord(
        "6|O|10/10|kim|full|" + std::string("a a1,b b2,c c3,d d4,e e5,f f6,g g7,h h8,i i9,j j0,") + "|"));
    EXPECT_TRUE(rooms->AddRoomRecord("8|K|2/10||title|x x1,y y2,|"));
    rooms->FinishPage();
    ASSERT_EQ(rooms->RowCount(), 2);
    // The empty owner field of room 8 is shown as one blank, not as an empty cell.
    EXPECT_EQ(rooms->CellText(1, 2), " ");
    // A room at its limit, here 10/10, is drawn in red; the next row with 2/10 is not.
    EXPECT_EQ(rooms->topLevelItem(0)->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_NE(rooms->topLevelItem(1)->foreground(1).color(), QColor(255, 0, 0));
    // After FinishPage() the next page starts behind the rows already there, so the index equals
    // the row count of 2.
    EXPECT_EQ(rooms->FirstRowOfPage(), 2);
    // FinishPage selected the first row of the page: its participants are shown.
    EXPECT_EQ(rooms->GetSelectedCell(0), "6");
    EXPECT_EQ(chat->RoomUserView()->RowCount(), 10);
    // Changing the current row replaces the participants rather than adding to them: ten rows
    // become two.
    rooms->setCurrentItem(rooms->topLevelItem(1));
    ASSERT_EQ(chat->RoomUserView()->RowCount(), 2);
    EXPECT_EQ(chat->RoomUserView()->CellText(1, 0), "y");
    EXPECT_EQ(chat->RoomUserView()->CellText(1, 1), "y2");
    // Clear() also puts the start of the page back to 0, otherwise the next fill would count from
    // the old rows.
    rooms->Clear();
    EXPECT_EQ(rooms->RowCount(), 0);
    EXPECT_EQ(rooms->FirstRowOfPage(), 0);
}

TEST_F(ChatCtrlTest, JoiningTheSelectedRoom) {
    Create("3");
    // Joining works only while the control is idle, as the last step of this test shows.
    chat->SetBusy(false);
    CChatRoomListView* rooms = chat->RoomListView();
    rooms->AddAudienceRoom("42");
    rooms->AddRoomRecord("12|S|2/10|kim|stage|a a1,b b2,|");
    rooms->FinishPage();
    // The audience row carries its head count in column 1 and a fixed name in column 2, where
    // other rooms show their owner.
    EXPECT_EQ(rooms->CellText(0, 1), "42");
    EXPECT_EQ(rooms->CellText(0, 2), Cp("객석방"));
    rooms->JoinSelected();
    EXPECT_EQ(chat->SharedText(), ""); // the audience room
    rooms->setCurrentItem(rooms->topLevelItem(1));
    rooms->JoinSelected();
    EXPECT_EQ(chat->SharedText(), "12");
    // Row 0 is chosen on purpose: an accepted join of the audience room would empty the shared
    // text, so the "12" that remains proves that the busy control ignored the join.
    chat->SetBusy(true);
    rooms->setCurrentItem(rooms->topLevelItem(0));
    rooms->JoinSelected();
    EXPECT_EQ(chat->SharedText(), "12");
}

TEST_F(ChatCtrlTest, ScrollingToTheEndAsksForTheNextPageOnlyInGeneralAndLiveLobbiesWhenIdle) {
    struct Case {
        const char* kind;
        bool busy;
        bool asks;
    };
    // Kinds 0 and 3 ask while idle, kind 0 stays silent when busy, and kinds 1 and 2 do not ask
    // even when idle.
    for (const Case c : {Case{"0", false, true}, Case{"3", false, true}, Case{"0", true, false},
                         Case{"1", false, false}, Case{"2", false, false}}) {
        Create(c.kind);
        ToolbarStandIn toolbar;
        chat->SetToolbarWindow(toolbar.GetSafeHwnd());
        chat->SetBusy(c.busy);
        CChatRoomListView* rooms = chat->RoomListView();
        // A height of 120 is far too small for the forty rows below, which gives the scroll bar
        // the range this test needs.
        rooms->setGeometry(0, 0, 300, 120);
        for (int i = 0; i < 40; ++i) {
            rooms->AddRoomRecord(std::to_string(i + 1) + "|O|1/10|o|t|a a" + std::to_string(i) + ",|");
        }
        Pump();
        QScrollBar* bar = rooms->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 1);
        // The bar is parked one short of its end, so that the single step that follows is the one
        // that reaches it. triggerAction() plays a user's step and emits actionTriggered, which
        // setValue() does not.
        bar->setValue(bar->maximum() - 1);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        Pump();
        // Exactly one command must arrive; a page requested twice would fail the asking cases.
        const bool asked =
            std::count(toolbar.commands.begin(), toolbar.commands.end(), ChatCommand::NextPageButton) == 1;
        EXPECT_EQ(asked, c.asks) << c.kind << c.busy;
        // The control goes before the toolbar window leaves scope at the end of the pass, so it
        // does not outlive the window it was given.
        Destroy();
    }
}

TEST_F(ChatCtrlTest, UserMenusActOnTheChosenId) {
    Create("0");
    FillLobby(*chat);
    CChatWaitUserView* users = chat->WaitUserView();
    users->setCurrentRow(0);
    // The ID is read back from the list, because the view sorts by ID and row 0 is not the first
    // entry of the fill text.
    const std::string first = users->Ids()[0];
    users->RunMenuCommand(1792);
    EXPECT_EQ(chat->SharedText(), first);
    users->RunMenuCommand(1794);
    // Choice 4 is the one BuildInfoSearch() turns into a PF record.
    EXPECT_EQ(chat->InfoSearchChoice(), 4);
    users->RunMenuCommand(1793);
    const auto memos = host.EventsOf(ServiceEvent::EventDoMemo);
    ASSERT_EQ(memos.size(), 1u);
    std::u16string id;
    memos[0].args[0].Get(&id);
    // The event carries the ID as UTF-16, while the list holds CP949, so it is converted before
    // comparing.
    EXPECT_EQ(platform::ToCp949(QString::fromStdU16String(id)), first);

    chat->FindRoomMenu().RunCommand(1827);
    EXPECT_EQ(chat->FindRoomChoice(), 6);
    // 1899 is no command of this menu, so the choice made by 1827 has to stay at 6.
    chat->FindRoomMenu().RunCommand(1899);
    EXPECT_EQ(chat->FindRoomChoice(), 6);
}

class RoomTest : public ChatCtrlTest {
protected:
    // Fills the room data first and then the member list in the same order, so that at the start
    // row n of the list and slot n of the data mean the same person: kim 0, lee7 1, pk 2.
    void EnterConference() {
        Create("2");
        chat->SetBusy(false);
        EnterRoom();
        chat->RoomData()->ParseRoomRecord(Cp("12|공개|3|kim|hello|김 kim A,lee lee7 B,park pk C|"));
        for (const auto& participant : chat->RoomData()->Participants()) {
            chat->MemberList()->AddMember(participant.nickname, participant.id);
        }
    }
};

TEST_F(RoomTest, TheOwnRowOpensMenu1921AndOthersMenu1930) {
    WriteChatInfo("ID", "lee7");
    EnterConference();
    CChatMemberList* members = chat->MemberList();
    ASSERT_EQ(members->RowCount(), 3);
    // The stored ID lee7 makes row 1 the own row; the other rows get the menu for other people.
    EXPECT_EQ(members->MenuFor(1).front().first, 1922);
    EXPECT_EQ(members->MenuFor(0).front().first, 1931);
    EXPECT_EQ(members->MenuFor(0).size(), 6u);

    struct Case {
        int row;
        int command;
        std::string record;
        int pending;
    };
    // Row 0 has the nickname 김 and the ID kim, which shows what each command sends: 1931 and 1934
    // send the ID, 1932 and 1935 the nickname. The commands of row 1 carry no name at all.
    const Case cases[] = {
        {0, 1931, "PF|kim|", 78},     {0, 1932, Cp("U|김|"), 53}, {0, 1934, "KICK|kim|", 53},
        {0, 1935, Cp("O|S|김|"), 39}, {0, 1936, "O|R|", 39},      {1, 1926, "ME|Y|", 37},
        {1, 1927, "ME|N|", 37},       {1, 1928, "E|", 41},        {1, 1929, "NE|", 41},
    };
    for (const Case& c : cases) {
        members->setCurrentItem(members->topLevelItem(c.row));
        // Each command sent leaves the control busy, so it has to be made idle again, and the
        // request list emptied, before the next one can be counted alone.
        chat->SetBusy(false);
        host.requests.clear();
        members->RunMenuCommand(c.command);
        ASSERT_EQ(host.requests.size(), 1u) << c.command;
        EXPECT_EQ(host.requests[0].letter, 'U');
        EXPECT_EQ(host.requests[0].text, c.record);
        EXPECT_TRUE(chat->IsBusy());
        EXPECT_EQ(chat->PendingKind(), c.pending) << c.command;
    }
    members->setCurrentItem(members->topLevelItem(1));
    // The control is still busy from the last command of the table, yet this one takes effect,
    // since it stores a choice instead of sending a request.
    members->RunMenuCommand(1924);
    EXPECT_EQ(chat->FindRoomChoice(), 2);
}

TEST_F(RoomTest, MembersComeAndGoWithTheirSlots) {
    EnterConference();
    CChatMemberList* members = chat->MemberList();
    chat->RoomData()->RemoveParticipant("lee7");
    members->RemoveMember("lee7");
    // The new participant takes the slot lee7 left free, number 1, while the list adds its row at
    // the end, as row 2. After such a change rows and slots no longer match, so look people up by
    // ID or nickname, not by row.
    chat->RoomData()->AddParticipant("choi", "c1", "D");
    members->AddMember("choi", "c1");
    EXPECT_EQ(chat->RoomData()->SlotOfNickname("choi"), 1);
    members->RenameMember("c1", "choi2");
    // Unknown IDs are ignored by both calls; the count stays at three.
    members->RenameMember("nobody", "x");
    members->RemoveMember("nobody");
    ASSERT_EQ(members->RowCount(), 3);
    EXPECT_EQ(members->GetCell(2, 0), "choi2");
    // Busy: a click changes nothing, not even the selection.
    chat->SetBusy(true);
    // Starts from an empty selection, so that any row selected afterwards could only come from the
    // click.
    members->clearSelection();
    QTest::mouseClick(members->viewport(), Qt::LeftButton, {},
                      members->visualItemRect(members->topLevelItem(0)).center());
    EXPECT_TRUE(members->selectedItems().isEmpty());
}

TEST_F(RoomTest, OutputRowsCopySaveAndCapture) {
    EnterConference();
    CChatOutputView* view = chat->OutputView();
    // Answers the save dialog with a path in the test's own folder. The hook is global and
    // captures this test, so it is removed again below.
    platform::SetFileSaveHook([this](QWidget*, const platform::FileSaveRequest& request) {
        EXPECT_EQ(request.defaultExt, "TXT");
        return std::optional<std::string>((files.path() / "capture.txt").string());
    });
    // The same command starts and ends the capture, and the menu text follows the state. It starts
    // before the first line, so all four rows reach the file.
    view->RunMenuCommand(1809);
    EXPECT_TRUE(view->IsCapturing());
    EXPECT_EQ(view->MenuItems()[2].second, Cp("갈무리 끝"));
    view->AppendLine("kim", "hello\n");
    view->AppendLine("", "   system notice\n");
    view->AppendLine("twelve_bytes", "x\n");
    view->AppendLine("a_much_longer_name", "\n");
    view->RunMenuCommand(1809);
    platform::SetFileSaveHook(nullptr);
    EXPECT_FALSE(view->IsCapturing());
    // Names are padded to twelve columns plus one blank: "kim" is followed by ten blanks. Longer
    // names are not cut and still get their blank. A row without a name keeps the thirteen columns
    // empty, the notice's own leading blanks are dropped, and \n becomes \r\n.
    EXPECT_EQ(ReadFile(files.path() / "capture.txt"), "kim          hello\r\n"
                                                      "             system notice\r\n"
                                                      "twelve_bytes x\r\n"
                                                      "a_much_longer_name \r\n");
    EXPECT_EQ(view->Text(1), "system notice");
    EXPECT_EQ(view->topLevelItem(1)->foreground(1).color(), QColor(255, 0, 0));

    // A bare file name goes to the DOWN folder. Saved rows put a colon behind the name inside the
    // same padding, so "kim:" gets nine blanks, and a twelve-byte name moves its text one column
    // to the right.
    ASSERT_TRUE(view->SaveToFile("saved.txt", false));
    EXPECT_EQ(ReadFile(files.path() / "DOWN" / "saved.txt"), "kim:         hello\r\n"
                                                             "             system notice\r\n"
                                                             "twelve_bytes: x\r\n"
                                                             "a_much_longer_name: \r\n");
    // A full path is used as it is. With only four rows all of them are visible, so saving the
    // visible part gives the same bytes as saving everything.
    ASSERT_TRUE(view->SaveToFile((files.path() / "visible.txt").string(), true));
    EXPECT_EQ(ReadFile(files.path() / "visible.txt"), ReadFile(files.path() / "DOWN" / "saved.txt"));
    // The folder does not exist, so saving fails and the user sees one prompt.
    EXPECT_FALSE(view->SaveToFile((files.path() / "no" / "such" / "x.txt").string(), false));
    ASSERT_EQ(prompts.size(), 1u);

    view->clearSelection();
    view->Copy();
    EXPECT_EQ(platform::GetClipboardCp949(), "");
    view->topLevelItem(0)->setSelected(true);
    view->topLevelItem(2)->setSelected(true);
    view->Copy();
    // Copied rows have the capture layout, without the colon. The paste text takes only the last
    // selected row, without its line end.
    EXPECT_EQ(platform::GetClipboardCp949(), "kim          hello\r\ntwelve_bytes x\r\n");
    EXPECT_EQ(chat->PasteText(), "twelve_bytes x");
}

TEST_F(RoomTest, TheScrollLockHoldsTheView) {
    EnterConference();
    CChatOutputView* view = chat->OutputView();
    for (int i = 0; i < 60; ++i) {
        view->AppendLine("kim", "line " + std::to_string(i) + "\n");
    }
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    view->RunMenuCommand(1811);
    EXPECT_EQ(view->MenuItems()[4].second, Cp("대화내용 스크롤 해제"));
    // Scrolls away from the end first, as otherwise the new line could not show whether the lock
    // holds the position.
    bar->setValue(0);
    view->AppendLine("kim", "more\n");
    EXPECT_EQ(bar->value(), 0);
    // Releasing the lock goes to the end at once, without waiting for another line.
    view->ReleaseScrollLock();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(view->IsScrollLocked());
}

TEST_F(RoomTest, RoomTitleText) {
    EnterConference();
    chat->RoomTitle()->SetRoom(12, 0, "kim", "hello");
    EXPECT_EQ(chat->RoomTitle()->Text(), Cp("  방번호 : 12   개설자 : kim    제목 : hello "));
    Destroy();
    Create("3");
    // For the audience the title shows a head count in place of room number, owner and title.
    chat->SetAudience(true);
    EnterRoom();
    chat->RoomTitle()->SetAudienceCount("42");
    EXPECT_EQ(chat->RoomTitle()->Text(), Cp("  객석방        인원수 : 42 명"));
}

TEST_F(ChatCtrlTest, LobbyTitleCountsUsersOrRooms) {
    WriteChatInfo("CONFIGDEST", "2");
    Create("0");
    chat->LobbyTitle()->SetCount(5);
    // Kind 0 counts rooms, with the unit 개; kind 2 counts waiting people, with 명.
    EXPECT_EQ(chat->LobbyTitle()->Text(), Cp("  대화실       5 개"));
    Destroy();
    Create("2");
    chat->LobbyTitle()->SetCount(7);
    EXPECT_EQ(chat->LobbyTitle()->Text(), Cp("  대기실       7 명"));
}

TEST_F(ChatCtrlTest, ScreenshotOfTheLobby) {
    Create("0");
    FillLobby(*chat);
    chat->RoomListView()->setCurrentItem(chat->RoomListView()->topLevelItem(0));
    Pump();
    const QImage shot = host.grab().toImage();
    // The picture is saved before the colour is checked, so a wrong colour still leaves an image
    // to look at.
    ASSERT_TRUE(shot.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/chat_lobby.png")));
    // The title bar is teal.
    EXPECT_EQ(shot.pixelColor(300, 3), QColor(0, 128, 128));
}

TEST_F(RoomTest, ScreenshotOfAConferenceRoom) {
    WriteChatInfo("ID", "lee7");
    EnterConference();
    chat->RoomTitle()->SetRoom(12, 0, "kim", Cp("즐거운 대화방"));
    CChatOutputView* view = chat->OutputView();
    // A line without a name is a notice, which the view draws in red, so the picture shows both
    // kinds of row.
    view->AppendLine("", Cp("# 김(kim) 님이 들어오셨습니다.\n"));
    view->AppendLine(Cp("김"), Cp("안녕하세요~\n"));
    view->AppendLine("lee", Cp("반갑습니다!!\n"));
    view->AppendLine("park", Cp("오늘 바둑 한 판 어때요?\n"));
    Pump();
    const QImage shot = host.grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/chat_room.png")));
    EXPECT_EQ(shot.pixelColor(300, 3), QColor(0, 128, 128));
}

} // namespace
