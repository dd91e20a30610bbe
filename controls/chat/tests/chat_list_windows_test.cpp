// chat_list_windows_test.cpp: the chat's list windows on the service-control test site, fed with
// the host's list letters as they arrive: paged lists kept in memory, rosters in ID order with
// their progress, room information and search, the room-list dialogs of a room, the find-room,
// picture and quick-phrase dialogs and the quick-phrase bar with its hint.
#include "controls/chat/dialogs/paged_dlgs.h"
#include "controls/chat/dialogs/pick_dlgs.h"
#include "controls/chat/dialogs/room_list_dlgs.h"
#include "controls/chat/dialogs/roster_dlgs.h"
#include "controls/chat/dialogs/search_dlgs.h"
#include "controls/chat/find_room_menu.h"
#include "controls/chat/list_windows.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/phrase_bar.h"
#include "controls/chat/tests/chat_ctrl_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

namespace {

using chattest::ChatCtrlTest;
using chattest::Cp;
using namespace std::string_literals;

// Fixture that plays the host for the list window tests. Its helpers either feed a letter in as
// the host would, press a menu command after setting the choice that goes with it, or read back
// what the chat has requested. The tests join these in a loop: a command opens a window and sends
// a request, a letter answers it, and the window's widgets are checked.
class ChatListWindowsTest : public ChatCtrlTest {
protected:
    // The bytes go into the ring before the message, because the message carries only their count
    // and not the text. The count sits above bit 16 and the end mark below it: a 20-byte final
    // piece gives (20 << 16) | 'G' = 1310791.
    void Letter(char letter, const std::string& piece, bool last = true) {
        host.serviceRing.Push(piece);
        const long lParam = static_cast<long>((piece.size() << 16) | (last ? 'G' : 'E'));
        chat->RecvMsg(1030, static_cast<WPARAM>(letter), lParam, 1);
    }
    // Copies the request texts in sending order, so a test can count one record over the whole
    // session instead of looking at the last one only.
    std::vector<std::string> Sent() const {
        std::vector<std::string> texts;
        for (const auto& request : host.requests) {
            texts.push_back(request.text);
        }
        return texts;
    }
    // With no request yet this gives an empty string, so a comparison fails normally instead of
    // calling back() on an empty vector.
    std::string LastRequest() const { return host.requests.empty() ? "" : host.requests.back().text; }
    // Null means either that the slot is empty or that it holds a window of another type, so one
    // null check in a test covers both. The cast also works sideways, from the command window
    // interface to QWidget, which the screenshots rely on.
    template <typename T> T* Window(ChatWindow which) const {
        return dynamic_cast<T*>(chat->CommandWindow(which));
    }
    // The command carries no choice of its own (its last argument is 0), so the choice has to be
    // set before it is sent.
    void InfoSearch(int choice) {
        chat->SetInfoSearchChoice(choice);
        chat->SendMessage(WM_COMMAND, 33343, 0);
    }
    // Works like InfoSearch: choice first, then the command that reads it.
    void FindRoom(int choice) {
        chat->SetFindRoomChoice(choice);
        chat->SendMessage(WM_COMMAND, 33337, 0);
    }
    // Numbers run on from first, so neighbouring pages never share a line: Page(20, 20) holds
    // user20 to user39. Each line ends with a newline, the last one too.
    static std::string Page(int first, int count) {
        std::string text;
        for (int i = first; i < first + count; ++i) {
            text += "user" + std::to_string(i) + " name menu\n";
        }
        return text;
    }
    // count users "nickNNNN idNNNN," in reverse ID order.
    static std::string Users(int count) {
        // The reversed order makes a roster that merely keeps arrival order fail. The zero padding
        // makes text order equal number order, so id0010 sorts after id0009.
        std::string text;
        for (int i = count - 1; i >= 0; --i) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "nick%04d id%04d,", i, i);
            text += entry;
        }
        return text;
    }
};

// Walks through three pages of 20, 20 and 5 lines. A page marked N leaves Next enabled and the
// page marked F ends the list.
TEST_F(ChatListWindowsTest, TheUserListKeepsItsPagesAndStopsTheHostOnce) {
    Create("0");
    InfoSearch(2);
    auto* list = Window<CChatPagedListDlg>(ChatWindow::UserList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(LastRequest(), "A|");
    // Cancel stays disabled while a page is on its way and is enabled again when the page arrives.
    EXPECT_FALSE(list->CancelButton()->isEnabled());
    EXPECT_NE(chat->Dialogs().Wait(), nullptr);

    // The s suffix keeps the zero bytes inside the string; a plain literal turned into std::string
    // would end at the first one.
    Letter('L', "A|N|\0"s + Page(0, 20) + "|\0"s);
    EXPECT_TRUE(list->CancelButton()->isEnabled());
    EXPECT_TRUE(list->NextButton()->isEnabled());
    EXPECT_FALSE(list->PreviousButton()->isEnabled());
    // Rows are numbered from 1 while the test data counts from 0, so user0 is row 1. Numbering
    // continues over pages, which is why user20 is row 21 further down.
    EXPECT_EQ(list->ShownLines().front(), "  1        user0 name menu");

    // Page 2 is not in memory yet, so Next has to ask the host. Until the answer comes the old
    // lines are gone and Cancel is disabled.
    QTest::mouseClick(list->NextButton(), Qt::LeftButton);
    EXPECT_EQ(LastRequest(), "A|N|");
    EXPECT_FALSE(list->CancelButton()->isEnabled());
    EXPECT_TRUE(list->ShownLines().empty());
    Letter('L', "A|N|\0"s + Page(20, 20) + "|\0"s);
    QTest::mouseClick(list->NextButton(), Qt::LeftButton);
    Letter('L', "A|F|\0"s + Page(40, 5) + "|\0"s);
    EXPECT_FALSE(list->NextButton()->isEnabled());
    EXPECT_TRUE(list->PreviousButton()->isEnabled());

    // Back to page 2 and forward to page 3 again: both from memory.
    const std::size_t sent = host.requests.size();
    QTest::mouseClick(list->PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(list->ShownLines().front(), "  21       user20 name menu");
    QTest::mouseClick(list->NextButton(), Qt::LeftButton);
    EXPECT_EQ(list->ShownLines().size(), 5u);
    // An unchanged request count shows that neither step asked the host again.
    EXPECT_EQ(host.requests.size(), sent);

    // Cancel after the last page sends no stop record and closes the list.
    QTest::mouseClick(list->CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(host.requests.size(), sent);
    EXPECT_EQ(chat->CommandWindow(ChatWindow::UserList), nullptr);
    EXPECT_FALSE(chat->IsBusy());
}

TEST_F(ChatListWindowsTest, CancelBeforeTheLastPageStopsTheHostOnce) {
    Create("0");
    InfoSearch(2);
    Letter('L', "A|N|\0"s + Page(0, 20) + "|\0"s);
    auto* list = Window<CChatPagedListDlg>(ChatWindow::UserList);
    ASSERT_NE(list, nullptr);
    // Enter on Cancel cancels as the click does.
    list->CancelButton()->setFocus();
    QTest::keyClick(list->CancelButton(), Qt::Key_Return);
    Pump();
    // All requests are counted, not just the last, so a second stop record from the same key press
    // would be noticed. The last page has not arrived here (the letter said N), which is why a
    // stop record is due at all.
    const auto sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "A|S|"), 1);
    EXPECT_EQ(chat->CommandWindow(ChatWindow::UserList), nullptr);
}

TEST_F(ChatListWindowsTest, MinutesAndClubUsersPageByTheirOwnRules) {
    Create("0");
    InfoSearch(8);
    auto* minutes = Window<CChatPagedListDlg>(ChatWindow::Minutes);
    ASSERT_NE(minutes, nullptr);
    // Closes the wait dialog of the opening request, so one found after Next below could not be
    // left over from it.
    chat->Dialogs().CloseWait();
    Letter('L', "SCAN|N|\0"s + Page(0, 18) + "|\0"s);
    // All 18 lines are shown: the first page of the minutes loses no heading lines, unlike the
    // first page of the club users.
    EXPECT_EQ(minutes->ShownLines().size(), 18u);
    QTest::mouseClick(minutes->NextButton(), Qt::LeftButton);
    EXPECT_EQ(LastRequest(), "SCAN|N|");
    EXPECT_EQ(chat->Dialogs().Wait(), nullptr) << "the minutes page without the wait dialog";

    InfoSearch(9);
    auto* club = Window<CChatPagedListDlg>(ChatWindow::ClubUsers);
    ASSERT_NE(club, nullptr);
    const std::string head = "head1\nhead2\nhead3\n";
    // Five lines arrive and two are shown, because the first page drops its three heading lines.
    // The last word of a row picks its image: "허용" (allowed) gives 0 and "불가" (not allowed) gives
    // 1.
    Letter('L', "WE|N|\0"s + head + "KIM  kim  " + Cp("허용") + "\nLEE  lee  " + Cp("불가") + "|\0"s);
    EXPECT_EQ(club->ShownLines().size(), 2u);
    EXPECT_EQ(club->ClubList()->ImageOf(0), 0);
    EXPECT_EQ(club->ClubList()->ImageOf(1), 1);
    QTest::mouseClick(club->NextButton(), Qt::LeftButton);
    // This page consists of the three heading lines alone, so a count of 3 proves that only the
    // first page is stripped.
    Letter('L', "WE|F|\0"s + head + "|\0"s);
    EXPECT_EQ(club->ShownLines().size(), 3u) << "later pages keep their first three lines";
}

TEST_F(ChatListWindowsTest, TheMemberRecordFillsTheUserInformation) {
    Create("2");
    // The shared text supplies the ID of the request, so it must be set before the command.
    chat->SetSharedText("KIM");
    InfoSearch(4);
    EXPECT_EQ(LastRequest(), "PF|KIM|");
    ASSERT_NE(Window<CChatUserInfoDlg>(ChatWindow::UserInfo), nullptr);
    // The record is handed over directly instead of through a letter. Commas split the fields; the
    // newline inside the greeting does not and has to survive into field 3037.
    chat->ListWindows().ShowUserInformation("kim01,Kim,Seoul,go,coder,hello\nthere,LOGOUT 10:00");
    auto* info = Window<CChatUserInfoDlg>(ChatWindow::UserInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FieldText(3030), "kim01");
    EXPECT_EQ(info->FieldText(3031), "Kim");
    EXPECT_EQ(info->FieldText(3032), "") << "no region in a conference";
    EXPECT_EQ(info->FieldText(3037), "hello\nthere");
    EXPECT_NE(info->FieldText(3035).find("LOGOUT"), std::string::npos);

    // A text without commas goes into the ID field as a whole. The name field must become empty,
    // or Kim from the previous record would stay beside the new ID.
    chat->ListWindows().ShowUserInformation("justanid");
    EXPECT_EQ(info->FieldText(3030), "justanid");
    EXPECT_EQ(info->FieldText(3031), "");
    QTest::keyClick(info->findChild<QPushButton*>(QStringLiteral("1")), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(chat->CommandWindow(ChatWindow::UserInfo), nullptr);
}

TEST_F(ChatListWindowsTest, RostersAreOrderedByIdAndLongOnesShowTheirProgress) {
    Create("0");
    // IDs start at id0000, so id0007 belongs in row 7 once sorted. In arrival order it would be
    // row 491 of 499, so the row check below also tests the sorting.
    chat->SetChatId("id0007");
    // The two counts lie on either side of the limit: 499 users are filled in without progress
    // steps, 500 show nine.
    for (const int count : {499, 500}) {
        FindRoom(6);
        EXPECT_EQ(LastRequest(), "W|0|");
        Letter('L', "WR|" + Users(count) + "|\0"s);
        auto* roster = Window<CChatWaitRosterDlg>(ChatWindow::WaitRoster);
        ASSERT_NE(roster, nullptr);
        EXPECT_EQ(roster->ProgressSteps(), count == 500 ? 9 : 0);
        EXPECT_EQ(roster->Roster()->Ids().front(), "id0000");
        EXPECT_EQ(roster->Roster()->Ids().back(), count == 500 ? "id0499" : "id0498");
        EXPECT_EQ(roster->Roster()->currentRow(), 7) << "the member's own row is selected";
        EXPECT_EQ(roster->CountText(), Cp(std::to_string(count) + " 명"));
        EXPECT_TRUE(roster->OkButton()->isEnabled());
        QTest::keyClick(roster->OkButton(), Qt::Key_Return);
        Pump();
        EXPECT_EQ(chat->CommandWindow(ChatWindow::WaitRoster), nullptr);
    }
    // The progress window of the long roster must be gone as well, not just hidden, since
    // findChild would still find a hidden child.
    EXPECT_EQ(chat->findChild<CChatProgressDlg*>(), nullptr);
}

TEST_F(ChatListWindowsTest, QuietChatRostersShowOnlyIds) {
    Create("1");
    chat->SetAudience(false);
    FindRoom(7);
    // The first number, 3, is the one shown as the count; the 5 and the two entries actually sent
    // do not change it.
    Letter('L', "GR|3|5|kim k1,lee k2,|\0"s);
    auto* roster = Window<CChatAudienceRosterDlg>(ChatWindow::AudienceRoster);
    ASSERT_NE(roster, nullptr);
    // With the audience flag off the nickname "kim" is left out and a dash stands in its place.
    EXPECT_EQ(roster->Roster()->Label(0), "[-      k1]");
    EXPECT_EQ(roster->Roster()->count(), 2) << "announces five, holds two";
    EXPECT_EQ(roster->CountText(), Cp("3 명"));
}

TEST_F(ChatListWindowsTest, RoomSearchShowsIconsFullRoomsAndMembers) {
    Create("0");
    FindRoom(3);
    EXPECT_EQ(LastRequest(), "W|O|");
    auto* search = Window<CChatRoomSearchDlg>(ChatWindow::RoomSearch);
    ASSERT_NE(search, nullptr);
    // Each record is closed by a zero byte. The literals are split after it because "\0" followed
    // directly by the digit 1 would be read as the single octal escape \01.
    Letter('L',
           "CR|\0"s + "1|10/10|kim|full|kim k1,lee k2,|\0"s + "2|9/10|lee|free|lee k2,|\0"s + "3|short|\0"s);
    CChatFoundRoomList* rooms = search->Rooms();
    ASSERT_EQ(rooms->topLevelItemCount(), 2) << "a record short of fields adds no row";
    // Both rooms get the same icon although one is 10/10 and the other 9/10: being full changes
    // how the row is drawn, not its icon.
    EXPECT_EQ(rooms->IconOf(0), 0);
    EXPECT_EQ(rooms->IconOf(1), 0);
    EXPECT_TRUE(rooms->IsDrawnFull(0));
    EXPECT_FALSE(rooms->IsDrawnFull(1));
    EXPECT_TRUE(search->OkButton()->isEnabled());
    rooms->setCurrentItem(rooms->topLevelItem(0));
    EXPECT_FALSE(rooms->IsDrawnFull(0)) << "a selected full room is drawn normally";
    EXPECT_EQ(search->Roster()->count(), 2);

    // Busy: a double click joins nothing.
    chat->SetBusy(true);
    const std::size_t sent = host.requests.size();
    // The signal is emitted directly, so the check depends on the handler alone and not on where
    // the row is on screen.
    emit rooms->itemDoubleClicked(rooms->topLevelItem(0), 0);
    Pump();
    EXPECT_EQ(host.requests.size(), sent);
    chat->SetBusy(false);
    QTest::mouseClick(search->JoinButton(), Qt::LeftButton);
    Pump();
    // The 1 is the room number from the first field of the selected record, not a row index.
    EXPECT_EQ(LastRequest(), "J|1|");
    EXPECT_EQ(chat->CommandWindow(ChatWindow::RoomSearch), nullptr);
}

TEST_F(ChatListWindowsTest, TheFindRoomDialogSearchesARangeOrOneRoom) {
    Create("0");
    struct Case {
        int mode;
        const char* text;
        std::string request;
    };
    // Mode 1826 passes both a range and a single number through as typed. Mode 1825 uses the S
    // record and keeps the case, while 1822 uses the W record and turns "kim" into upper case.
    for (const Case& c : {Case{1826, "1-10", "W|1-10|"}, Case{1826, "10", "W|10|"},
                          Case{1825, "fun", "S|fun|"}, Case{1822, "kim", "W|KIM|"}}) {
        chat->FindRoomMenu().RunCommand(c.mode);
        auto* find = Window<CChatFindRoomDlg>(ChatWindow::FindRoom);
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(find->Hint().empty(), c.mode != 1826);
        QTest::keyClicks(find->Edit(), c.text);
        QTest::keyClick(find->Edit(), Qt::Key_Return);
        Pump();
        EXPECT_EQ(LastRequest(), c.request);
        EXPECT_EQ(chat->CommandWindow(ChatWindow::FindRoom), nullptr);
        chat->SendMessage(WM_COMMAND, 33366, 0);
        if (IChatCommandWindow* search = chat->CommandWindow(ChatWindow::RoomSearch)) {
            // The slot is cleared before the window is destroyed, so it never points to a dead
            // window and the next case starts without a search open.
            chat->SetCommandWindow(ChatWindow::RoomSearch, nullptr);
            search->Destroy();
        }
        // Each case must start from an idle chat, whatever the search before it left behind.
        chat->SetBusy(false);
    }
    // An empty entry warns and keeps the dialog.
    chat->FindRoomMenu().RunCommand(1826);
    auto* find = Window<CChatFindRoomDlg>(ChatWindow::FindRoom);
    ASSERT_NE(find, nullptr);
    // The edit is still empty, so OK warns that a room number is needed, and the dialog must stay
    // in its slot.
    find->OnOK();
    EXPECT_EQ(prompts.back(), Cp("대화실 번호를 입력해 주세요"));
    EXPECT_NE(chat->CommandWindow(ChatWindow::FindRoom), nullptr);
}

TEST_F(ChatListWindowsTest, RoomListDialogsPageAndCloseTogether) {
    for (const char* kind : {"0", "1", "2"}) {
        Create(kind);
        EnterRoom();
        chat->OpenRoomListDialog();
        Pump();
        CChatRoomListDlg* dialog = chat->ListWindows().WaitRoomListDialog();
        if (std::string(kind) == "1") {
            EXPECT_EQ(dialog, nullptr) << "the quiet chat asks for the waiting room instead";
            EXPECT_EQ(LastRequest(), "W|0|");
            Destroy();
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        // Pending kind 25 is set while the dialog waits for its lists, and OK is disabled until
        // they have come.
        EXPECT_EQ(chat->PendingKind(), 25);
        EXPECT_FALSE(dialog->OkButton()->isEnabled());
        // A general chat asks for the rooms after the waiting room; a conference gets both at once.
        const std::string waiting = "WR|kim k1,lee k2,|\0"s;
        // These records have six fields, one more than those of the room search: a room type
        // follows the number. The second room has an empty member list, used below.
        const std::string rooms = "CR|\0"s + "1|O|2/10|kim|hi|kim k1,lee k2,|\0"s + "2|O|0/10|lee|empty||\0"s;
        if (std::string(kind) == "0") {
            Letter('L', waiting);
            EXPECT_EQ(LastRequest(), "W|1-30|");
            Letter('L', rooms);
        } else {
            // Both lists travel in a single letter here, so the chat has to find the room records
            // behind the waiting users.
            Letter('L', waiting + rooms);
        }
        EXPECT_EQ(dialog->WaitingUsers()->Ids().size(), 2u);
        EXPECT_EQ(dialog->Rooms()->RowCount(), 2);
        EXPECT_TRUE(dialog->OkButton()->isEnabled());
        EXPECT_EQ(dialog->NextButton()->isEnabled(), std::string(kind) == "0");
        // The empty room is selected first, so the two participants seen afterwards must come from
        // selecting the other room.
        dialog->Rooms()->setCurrentItem(dialog->Rooms()->topLevelItem(1));
        EXPECT_EQ(dialog->Participants()->RowCount(), 0) << "a room without participants";
        dialog->Rooms()->setCurrentItem(dialog->Rooms()->topLevelItem(0));
        EXPECT_EQ(dialog->Participants()->RowCount(), 2);

        // A second press empties the open dialog.
        chat->OpenRoomListDialog();
        Pump();
        // The pointer is the same as before: the open dialog is reused and emptied, not replaced
        // by a new one.
        EXPECT_EQ(chat->ListWindows().WaitRoomListDialog(), dialog);
        EXPECT_EQ(dialog->Rooms()->RowCount(), 0);
        Destroy();
    }

    Create("0");
    EnterRoom();
    chat->OpenRoomListDialog();
    Pump();
    CChatRoomListDlg* dialog = chat->ListWindows().WaitRoomListDialog();
    ASSERT_NE(dialog, nullptr);
    // With no more rooms to come, Next only shows a prompt. Busy is cleared and the pending kind
    // set to 1 beforehand, so that any change OnNextPage made to either would show.
    chat->SetNoMoreRooms(true);
    chat->SetBusy(false);
    const std::size_t sent = host.requests.size();
    chat->SetPendingKind(1);
    dialog->OnNextPage();
    EXPECT_EQ(prompts.back(), Cp("더 이상 개설된 대화실이 없습니다!!!"));
    EXPECT_EQ(chat->PendingKind(), 1);
    EXPECT_FALSE(chat->IsBusy());
    EXPECT_EQ(host.requests.size(), sent);

    // Enter and Escape, both pressed on OK, have to close the dialog and also empty the command
    // window slot.
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        chat->OpenRoomListDialog();
        Pump();
        dialog = chat->ListWindows().WaitRoomListDialog();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog->OkButton(), key);
        Pump();
        EXPECT_EQ(chat->ListWindows().WaitRoomListDialog(), nullptr);
        EXPECT_EQ(chat->CommandWindow(ChatWindow::RoomLists), nullptr);
    }
}

TEST_F(ChatListWindowsTest, ThePictureChoiceFollowsTheFocusAndMissingPicturesStayWhite) {
    // The pictures of the staged install, all but WOMAN02.
    const std::filesystem::path images = files.path() / "IMAGE";
    std::filesystem::create_directories(images);
    for (const auto& entry : std::filesystem::directory_iterator(lumo::test::StageRoot() + "/IMAGE")) {
        if (entry.is_regular_file() && entry.path().filename() != "WOMAN02.BMP") {
            std::filesystem::copy_file(entry.path(), images / entry.path().filename());
        }
    }
    // Set before Create, so the chat finds the prepared folder whenever it looks the path up.
    host.profile[{"Path", "ImageDir"}] = images.string();
    Create("0");
    EnterRoom();
    chat->SetSettingsChoice(1);
    chat->SendMessage(WM_COMMAND, 33345, 0);
    auto* pictures = Window<CChatPictureSelectDlg>(ChatWindow::PictureSelect);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->ChosenIndex(), 0);
    EXPECT_FALSE(pictures->IsLoaded(11));
    // Drawing a picture asks the host for its fixed palette first.
    pictures->grab();
    EXPECT_FALSE(host.EventsOf(ServiceEvent::EventGetFixedPalette).empty());
    // Keyboard focus only takes effect in an active window, and the choice follows the focus, so
    // the test waits for activation first.
    pictures->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pictures));
    pictures->Button(9)->setFocus();
    EXPECT_EQ(pictures->ChosenIndex(), 9);
    QTest::keyClick(pictures->Button(9), Qt::Key_Tab);
    EXPECT_EQ(pictures->ChosenIndex(), 10);
    EXPECT_FALSE(pictures->Preview().isNull());
    pictures->Button(11)->setFocus();
    EXPECT_EQ(pictures->ChosenIndex(), 10) << "a missing picture cannot be chosen";
    pictures->OnOK();
    Pump();
    // Index 10 is sent as K, the eleventh letter, and the chat keeps the same letter for itself.
    EXPECT_EQ(LastRequest(), "PP|K|");
    EXPECT_EQ(chat->PictureLetter(), "K");
    EXPECT_EQ(chat->CommandWindow(ChatWindow::PictureSelect), nullptr);
}

TEST_F(ChatListWindowsTest, PhrasesAreEditedWithTabAndStoredAsV1ToV10) {
    Create("0");
    EnterRoom();
    chat->SetSettingsChoice(3);
    chat->SendMessage(WM_COMMAND, 33345, 0);
    auto* phrases = Window<CChatPhraseDlg>(ChatWindow::Phrases);
    ASSERT_NE(phrases, nullptr);
    phrases->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(phrases));
    // Tab on the last of the ten edits must wrap around to the first.
    phrases->Edit(9)->setFocus();
    QTest::keyClick(phrases->Edit(9), Qt::Key_Tab);
    EXPECT_TRUE(phrases->Edit(0)->hasFocus());
    for (int i = 0; i < 10; ++i) {
        phrases->Edit(i)->setText(QStringLiteral("phrase %1").arg(i + 1));
    }
    // Set after the loop, so it replaces "phrase 5". Of its 250 characters 199 are kept.
    phrases->Edit(4)->setText(QString(250, QLatin1Char('x')));
    QTest::keyClick(phrases->Edit(0), Qt::Key_Return);
    Pump();
    EXPECT_EQ(chat->CommandWindow(ChatWindow::Phrases), nullptr);
    EXPECT_EQ(chat->QuickPhrases()[0], "phrase 1");
    EXPECT_EQ(chat->QuickPhrases()[4].size(), 199u);
    // Stored keys count from 1 while the edits count from 0, so the text of Edit(9) ends up under
    // V10.
    EXPECT_EQ(CChatProfile("CHAT").GetProfileString("CHATVOCA", "V10"), "phrase 10");
}

TEST_F(ChatListWindowsTest, ThePhraseBarHintsSendsAndTogglesThePane) {
    for (const char* kind : {"0", "2"}) {
        // The stored state is written before Create, so the chat starts with the pane switched on.
        WriteChatInfo("PIC_STATE", "1");
        Create(kind);
        EnterRoom();
        CChatPhraseBar* bar = chat->PhraseBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->HintText(2322),
                  Cp(std::string(kind) == "2" ? "이용자창 보기/숨김" : "사진창 보기/숨김"));
        Destroy();
    }
    WriteChatInfo("PIC_STATE", "1");
    Create("0");
    EnterRoom();
    CChatPhraseBar* bar = chat->PhraseBar();
    QPushButton* third = bar->Button(2314);
    const QPoint cursor = third->mapToGlobal(QPoint(5, 5));
    bar->ShowHintAt(cursor);
    ASSERT_NE(bar->Hint(), nullptr);
    EXPECT_EQ(bar->Hint()->Text(), chat->QuickPhrases()[2]);
    // The hint is a child positioned in the chat's own coordinates, hence the conversion from the
    // screen position. It appears 16 pixels below the cursor.
    EXPECT_EQ(bar->Hint()->pos(), chat->mapFromGlobal(cursor) + QPoint(0, 16));
    // The position is relative to the button, so (-20, -20) lies outside it.
    QTest::mouseMove(third, QPoint(-20, -20));
    EXPECT_EQ(bar->Hint(), nullptr) << "the hint goes when the mouse leaves the button";

    // With the input box open a phrase sends nothing.
    chat->SetBusy(false);
    chat->Dialogs().ShowInputBox("question");
    const std::size_t sent = host.requests.size();
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(host.requests.size(), sent);
    chat->Dialogs().CloseInputBox();
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(LastRequest(), chat->QuickPhrases()[2]);

    // The pane button releases the scroll lock and keeps its state for the next room.
    chat->OutputView()->ToggleScrollLock();
    QTest::mouseClick(bar->Button(2322), Qt::LeftButton);
    EXPECT_FALSE(chat->OutputView()->IsScrollLocked());
    EXPECT_FALSE(chat->HasParticipantsPane());
    EXPECT_EQ(CChatProfile("CHAT").GetProfileString("CHATINFO", "PIC_STATE"), "0");
    // The chat is created anew to show that the 0 written by the button is read back, not just
    // remembered by the old window.
    Destroy();
    Create("0");
    EnterRoom();
    EXPECT_FALSE(chat->HasParticipantsPane());
    Destroy();
    // The state goes back to 1 first, so a missing pane in the next room is due to the audience
    // flag and not to the stored 0.
    WriteChatInfo("PIC_STATE", "1");
    Create("3");
    chat->SetAudience(true);
    EnterRoom();
    EXPECT_FALSE(chat->HasParticipantsPane()) << "the audience starts without the pane";
}

// Every window of these parts, filled as the host fills it, for a reviewer to look at.
TEST_F(ChatListWindowsTest, Screenshots) {
    host.profile[{"Path", "ImageDir"}] = lumo::test::StageRoot() + "/IMAGE";
    // A failed ASSERT in a lambda returns from the lambda only, so one missing window is reported
    // by name and the remaining pictures are still taken.
    const auto save = [](QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png")));
    };
    Create("0");
    chat->SetChatId("id0003");
    EnterRoom();
    Letter('O', "C|" + Cp("민수") + ">" + Cp("안녕하세요") + "|\0"s);

    chat->OpenRoomListDialog();
    Pump();
    Letter('L', "WR|" + Cp("민수 minsu,지영 jiyoung,철수 chulsoo,") + "|\0"s);
    Letter('L', "CR|\0"s + Cp("1|공개|2/10|minsu|즐거운 대화방|민수 minsu,지영 jiyoung,|") + "\0"s +
                    Cp("2|키워드|10/10|chulsoo|가득 찬 방|철수 chulsoo,|") + "\0"s);
    save(chat->ListWindows().WaitRoomListDialog(), "chat_2131_wait_room_list");
    chat->SendMessage(WM_COMMAND, 33340, 0);
    // Setting 2 opens the dialog with rooms alone, which a single CR letter fills. The setting is
    // put back to 0 afterwards.
    chat->SetRoomListSetting(2);
    chat->OpenRoomListDialog();
    Pump();
    Letter('L', "CR|\0"s + Cp("1|공개|2/10|minsu|즐거운 대화방|민수 minsu,지영 jiyoung,|") + "\0"s);
    save(chat->ListWindows().RoomListDialog(), "chat_2141_room_list");
    chat->SendMessage(WM_COMMAND, 33340, 0);
    chat->SetRoomListSetting(0);
    chat->SetBusy(false);

    FindRoom(6);
    Letter('L', "WR|" + Users(40) + "|\0"s);
    save(Window<QWidget>(ChatWindow::WaitRoster), "chat_3060_wait_roster");
    FindRoom(7);
    Letter('L', "GR|12|3|" + Cp("민수 minsu,지영 jiyoung,철수 chulsoo,") + "|\0"s);
    save(Window<QWidget>(ChatWindow::AudienceRoster), "chat_3071_audience_roster");
    // The pending kind decides which window a CR letter fills: the same text goes to the room
    // information with 17 and to the member's own rooms with 18. It is set by hand here in place
    // of a request.
    chat->SetPendingKind(17);
    Letter('L', "CR|\0"s + Cp("1|공개|2/10|minsu|즐거운 대화방|민수 minsu,지영 jiyoung,|") + "\0"s);
    save(Window<QWidget>(ChatWindow::RoomInfo), "chat_3052_room_info");
    chat->SetPendingKind(18);
    Letter('L', "CR|\0"s + Cp("1|공개|2/10|minsu|즐거운 대화방|민수 minsu,지영 jiyoung,|") + "\0"s);
    save(Window<QWidget>(ChatWindow::MyRooms), "chat_3067_my_room");
    chat->SetBusy(false);
    FindRoom(3);
    // The room search takes records without the room type, so these are one field shorter than the
    // ones above.
    Letter('L', "CR|\0"s + Cp("1|2/10|minsu|즐거운 대화방|민수 minsu,지영 jiyoung,|") + "\0"s +
                    Cp("2|10/10|chulsoo|가득 찬 방|철수 chulsoo,|") + "\0"s);
    save(Window<QWidget>(ChatWindow::RoomSearch), "chat_3063_room_search");
    // A local with the chat as its parent: it is destroyed at the end of the test body and then
    // takes itself off the parent's list, so it is not deleted twice.
    CChatProgressDlg progress(chat);
    progress.Step();
    progress.Step();
    save(&progress, "chat_3096_progress");

    InfoSearch(2);
    Letter('L', "A|N|\0"s + Page(0, 20) + "|\0"s);
    save(Window<QWidget>(ChatWindow::UserList), "chat_3025_user_list");
    InfoSearch(7);
    Letter('L', "V|F|\0"s + "h\nh\nh\n" + Cp("/안녕  손을 흔듭니다\n/웃음  크게 웃습니다") + "|\0"s);
    save(Window<QWidget>(ChatWindow::ExpressionList), "chat_3040_expressions");
    InfoSearch(8);
    Letter('L', "SCAN|F|\0"s + Cp("[21:00] 민수> 회의를 시작합니다\n[21:01] 지영> 좋습니다") + "|\0"s);
    save(Window<QWidget>(ChatWindow::Minutes), "chat_3044_minutes");
    InfoSearch(9);
    Letter('L', "WE|F|\0"s + "h\nh\nh\n" + Cp("MINSU      민수     허용\nJIYOUNG    지영     불가") + "|\0"s);
    save(Window<QWidget>(ChatWindow::ClubUsers), "chat_3048_club_users");
    chat->SetSharedText("MINSU");
    InfoSearch(4);
    // Opening the window only sends the request, so the record is passed in directly to fill the
    // fields before the picture is taken.
    chat->ListWindows().ShowUserInformation(
        Cp("MINSU,김민수,서울,바둑,개발자,반갑습니다\n잘 부탁합니다,LOGOUT 21:00"));
    save(Window<QWidget>(ChatWindow::UserInfo), "chat_3029_user_info");

    chat->RunSearchMenuCommand(1852);
    save(chat->ListWindows().SearchMenu().UserSearch(), "chat_2201_user_search");
    chat->RunSearchMenuCommand(1861);
    save(chat->ListWindows().SearchMenu().ClubSearch(), "chat_2202_club_search");
    chat->FindRoomMenu().RunCommand(1826);
    save(Window<QWidget>(ChatWindow::FindRoom), "chat_2091_find_room");
    chat->SetSettingsChoice(1);
    chat->SendMessage(WM_COMMAND, 33345, 0);
    save(Window<QWidget>(ChatWindow::PictureSelect), "chat_3074_picture_select");
    chat->SetSettingsChoice(3);
    chat->SendMessage(WM_COMMAND, 33345, 0);
    save(Window<QWidget>(ChatWindow::Phrases), "chat_3011_phrases");

    CChatPhraseBar* bar = chat->PhraseBar();
    bar->ShowHintAt(bar->Button(2314)->mapToGlobal(QPoint(5, 5)));
    // The whole chat is saved because the hint is placed in the chat's area and would be cut off
    // in a picture of the bar alone.
    save(chat, "chat_2311_phrase_bar_hint");
}

} // namespace
