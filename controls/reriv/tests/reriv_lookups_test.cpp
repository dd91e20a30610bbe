// reriv_lookups_test.cpp: the lobby's room list, lookup, search, paged list, profile, picture and
// phrase dialogs on the test site, fed through the intake as the host answers: what each dialog
// shows, the requests its choices send, its warnings, and a picture of each.
#include "controls/reriv/tests/lobby_panes_fixture.h"

#include "chatcommon/chat_profile.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/lobbydlgs/lookup_dlgs.h"
#include "controls/reriv/lobbydlgs/lookup_lists.h"
#include "controls/reriv/lobbydlgs/pick_dlgs.h"
#include "controls/reriv/lobbydlgs/room_list_dlg.h"
#include "controls/reriv/lobbydlgs/search_dlgs.h"
#include "controls/reriv/reriv_app.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests pass this ID straight to the toolbar's OnButton, so no button widget has to be found or
// clicked.
constexpr unsigned kRoomListButton = 33347;

// Each test starts with InRoom, opens a dialog through the toolbar, a menu or a command, hands
// over the host's answer with Deliver and reads the outcome from the dialog and from Requests().
// Tests that run through a table of cases call Destroy at the end of each pass, so that the next
// InRoom starts with a new lobby.
class LobbyLookups : public LobbyPanes {
protected:
    // Fetched anew on each call and dereferenced without a check, so it may be used only while a
    // lobby exists: after InRoom and before Destroy.
    reriv::CLookupDialogs& Dialogs() { return *Lobby()->Lookups(); }
    // In room 7, idle, with no requests recorded.
    void InRoom() {
        CreateFilled();
        EnterRoom();
        Lobby()->SetBusy(false);
        // Cleared last, so that whatever creating the lobby and entering the room sent cannot
        // upset the exact request lists the tests compare.
        host.requests.clear();
    }
    // Pumps after sending, so that work the command leaves in the event queue is done before the
    // test looks at the result.
    void Command(UINT command) {
        Lobby()->SendMessage(WM_COMMAND, command);
        Pump();
    }
    // The find-room menu's lookup of kind (1822 .. 1826), typed text given to its dialog.
    void Find(int menu, const QString& typed = {}) {
        Lobby()->OpenFindRoom(menu);
        // When the menu choice leaves no dialog open there is nothing to type into, and typed goes
        // unused. The tests choose 1823, 1824 and 1826 without text.
        if (reriv::CFindRoomDlg* dialog = Lobby()->FindRoom()) {
            QTest::keyClicks(dialog->Edit(), typed);
            QTest::keyClick(dialog->Edit(), Qt::Key_Return);
        }
        Pump();
    }
    // A null window fails the test but returns only from this helper; the calling test runs on. A
    // fatal assertion like this one also needs a function that returns void.
    void Activate(QWidget* window) {
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        Pump();
    }
    // Joins label and picture in one string, so a single ElementsAre checks both: a row with image
    // 1 gets " P" at its end, any other image adds nothing.
    std::vector<std::string> RosterLabels(const reriv::CRosterList& list) {
        std::vector<std::string> labels;
        for (int i = 0; i < list.count(); ++i) {
            labels.push_back(list.Label(i) + (list.ImageOf(i) == 1 ? " P" : ""));
        }
        return labels;
    }
    // Lines(21, 5) gives "line21\n" to "line25\n". The last line has its line feed too, because
    // the paged list drops a line without one.
    static std::string Lines(int from, int count) {
        std::string page;
        for (int i = from; i < from + count; ++i) {
            page += "line" + std::to_string(i) + "\n";
        }
        return page;
    }
};

// Room list dialogs.

TEST_F(LobbyLookups, TheRoomListButtonInARoomOpensTheDialogOfTheListDestination) {
    struct Case {
        int destination;
        int templateId;
        std::string first;
        std::string next;
    };
    // Destination 2 opens dialog 3141, which asks for rooms 1-100 at once. Destination 0 opens
    // 3131, which first asks for range 0, the waiting members, and for the rooms only after that
    // answer.
    const Case cases[] = {{2, 3141, "U 0 W|1-100|", "U 0 W|101-200|"}, {0, 3131, "U 0 W|0|", "U 0 W|1-100|"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        InRoom();
        Lobby()->SetListDestination(c.destination);
        Lobby()->ToolBar()->OnButton(kRoomListButton);
        Pump();
        // The dialog is looked up by the request tag it works under, 20 or 19, the same numbers
        // RequestTag() must still give after the next-list request.
        reriv::CRoomListDlg* dialog = Dialogs().RoomListFor(c.templateId == 3141 ? 20 : 19);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QString::number(c.templateId));
        EXPECT_THAT(Requests(), ElementsAre(c.first));
        // No answer has come yet, so there is no room to accept and no range to go on from; both
        // buttons stay off until the room records arrive.
        EXPECT_FALSE(dialog->OkButton()->isEnabled());
        EXPECT_FALSE(dialog->NextButton()->isEnabled());
        if (c.templateId == 3131) {
            // Each entry is closed by a comma, so the comma before the bar adds no third, empty
            // member.
            Deliver('L', Records({"WR|" + K("민수") + " minsu," + K("길동") + " hong,|"}));
            EXPECT_EQ(dialog->Waiting()->count(), 2);
            EXPECT_EQ(dialog->Header()->Count(), 2);
            // The waiting members shown, the lobby asks for the first rooms itself.
            EXPECT_EQ(Requests().back(), "U 0 W|1-100|");
        }
        // The two head records are followed by one record per room: number, kind, member count,
        // level, state and the members, each member closed by a comma. Room 7 has three members,
        // and these fill the member list without a click.
        Deliver('L', Records({"W|", "CR|", K("7|O|3|5급(30분)|대국중|철수 cs(P),영희 yh(P),구경 gg,|"),
                              K("8|S|1|18급(10분)|휴식|혼자 solo,|")}));
        EXPECT_EQ(dialog->Rooms()->RowCount(), 2);
        EXPECT_TRUE(dialog->OkButton()->isEnabled());
        EXPECT_TRUE(dialog->NextButton()->isEnabled());
        EXPECT_EQ(dialog->Members()->RowCount(), 3) << "the first room's members are shown";
        if (c.templateId == 3141) {
            EXPECT_EQ(dialog->Header()->Count(), 2);
            EXPECT_EQ(dialog->Header()->Text(), K("  대화실       2 개"));
        }
        Shot(*dialog, c.templateId == 3141 ? "reriv_room_list_3141" : "reriv_room_list_3131");
        host.requests.clear();
        QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
        Pump();
        // In the 3131 case the range in c.next was already requested by the lobby itself, so the
        // button has to ask for the following hundred.
        if (c.templateId == 3131) {
            EXPECT_EQ(Requests().back(), "U 0 W|101-200|");
        } else {
            EXPECT_THAT(Requests(), ElementsAre(c.next));
        }
        EXPECT_EQ(Lobby()->RequestTag(), c.templateId == 3141 ? 20 : 19);
        Destroy();
    }
}

TEST_F(LobbyLookups, NextListPastTheLastRoomWarnsWithTheDialogsOwnText) {
    struct Case {
        int destination;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {{2, "더 이상 개설된 대화실이 없습니다!!!", "대화실"},
                          {0, "더 이상 개설된 대국실이 없습니다!!!", "대국실"}};
    for (const Case& c : cases) {
        InRoom();
        Lobby()->SetListDestination(c.destination);
        Lobby()->ToolBar()->OnButton(kRoomListButton);
        Pump();
        reriv::CRoomListDlg* dialog = Dialogs().RoomListFor(c.destination == 2 ? 20 : 19);
        ASSERT_NE(dialog, nullptr);
        // The host answers the range with a text: the dialog's buttons come on, the rooms have ended.
        Deliver('Q', Records({K("# 더이상 방이 없습니다")}));
        // The button must be on even though no room came, or the click below could not bring up
        // the warning.
        EXPECT_TRUE(dialog->NextButton()->isEnabled());
        EXPECT_TRUE(Lobby()->EndOfRooms());
        host.requests.clear();
        prompts.clear();
        std::vector<std::string> captions;
        // Replaces the prompt hook with one that records the caption as well as the text. It still
        // fills prompts, and it answers IDOK at once so that the warning does not wait for a user.
        platform::SetPromptHook([&](const platform::PromptRequest& request) {
            prompts.push_back(request.text);
            captions.push_back(request.caption);
            return platform::IDOK;
        });
        QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
        Pump();
        EXPECT_THAT(prompts, ElementsAre(K(c.text)));
        EXPECT_THAT(captions, ElementsAre(K(c.caption)));
        // Once the end of the rooms is known the click is answered by the warning alone, and the
        // host is not asked for another range.
        EXPECT_THAT(Requests(), IsEmpty());
        Destroy();
    }
}

TEST_F(LobbyLookups, EscOnOkClosesTheRoomListsAndOutsideARoomOnly3141Closes) {
    InRoom();
    // The list destination is read at each button press, so changing it between two presses opens
    // both dialogs side by side.
    Lobby()->SetListDestination(2);
    Lobby()->ToolBar()->OnButton(kRoomListButton);
    Lobby()->SetListDestination(0);
    Lobby()->ToolBar()->OnButton(kRoomListButton);
    Pump();
    ASSERT_NE(Dialogs().RoomListDialog(), nullptr);
    ASSERT_NE(Dialogs().WaitRoomListDialog(), nullptr);
    // No answer was delivered, so OK is still off, and a disabled widget does not act on keys. Esc
    // would be lost without this.
    Dialogs().RoomListDialog()->EnableButtons(true);
    QTest::keyClick(Dialogs().RoomListDialog()->OkButton(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Dialogs().RoomListDialog(), nullptr);
    // One Esc in the 3141 dialog closes the 3131 dialog as well, because the lobby is in a room.
    EXPECT_EQ(Dialogs().WaitRoomListDialog(), nullptr);

    // Both are opened again, this time in the opposite order, so that the partial close below has
    // two dialogs to choose between.
    Lobby()->SetListDestination(0);
    Lobby()->ToolBar()->OnButton(kRoomListButton);
    Lobby()->SetListDestination(2);
    Lobby()->ToolBar()->OnButton(kRoomListButton);
    Pump();
    // Outside a room the close leaves the waiting-room list dialog open.
    Dialogs().CloseRoomLists(false);
    EXPECT_EQ(Dialogs().RoomListDialog(), nullptr);
    EXPECT_NE(Dialogs().WaitRoomListDialog(), nullptr);
}

// Lookups.

TEST_F(LobbyLookups, TheRosterListsEndedEntriesByIdAndSelectsTheLookedUpRow) {
    struct Case {
        int menu;
        QString typed;
        int ownRow;
    };
    // 1822 looks up the typed ID and finds MINSU from "minsu". 1823 and 1826 take no text, and
    // there the row of lumo01 is selected.
    const Case cases[] = {{1822, "minsu", 1}, {1823, "", 2}, {1826, "", 2}};
    for (const Case& c : cases) {
        InRoom();
        Find(c.menu, c.typed);
        // The last entry has no closing comma and is left out; had it counted, AAA would sort
        // first. The other three are ordered by ID with capitals before small letters: HONG,
        // MINSU, lumo01.
        Deliver('L', Records({"WR|" + K("민수") + " MINSU,lumo lumo01," + K("길동") + " HONG,zz AAA|"}));
        reriv::CWaitRosterDlg* roster = Dialogs().Roster();
        ASSERT_NE(roster, nullptr);
        EXPECT_THAT(
            RosterLabels(*roster->Roster()),
            ElementsAre(K("[길동       HONG    ]"), K("[민수       MINSU   ]"), "[lumo       lumo01  ]"));
        EXPECT_EQ(roster->CountText(), K("3 명"));
        EXPECT_EQ(roster->Roster()->currentRow(), c.ownRow);
        EXPECT_TRUE(roster->OkButton()->isEnabled());
        if (c.menu == 1822) {
            Shot(*roster, "reriv_roster_3551");
        }
        Activate(roster);
        Command(LobbyCommand::CloseLookup);
        EXPECT_EQ(Dialogs().Roster(), nullptr);
        Destroy();
    }
}

TEST_F(LobbyLookups, RoomInformationShowsTheRoomAndJoinsUnlessBusy) {
    InRoom();
    Find(1822, "yh");
    // The same menu choice that opens the roster for a "WR|" answer opens the room information for
    // an answer with room records: the form of the answer picks the dialog.
    Deliver('L', Records({"W|", "CR|", K("7|o|3|5급(30분)|대국중|철수 cs(P) C,영희 YH(P) D,구경 gg,|")}));
    reriv::CRoomInfoDlg* info = Dialogs().RoomInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FieldText(3542), "7");
    // This dialog takes a small o as open. The own-room dialog shows the same letter as a keyword
    // room, so the two readings must not be merged.
    EXPECT_EQ(info->FieldText(3543), K("공개"));
    EXPECT_EQ(info->FieldText(3544), K("5급(30분)"));
    EXPECT_EQ(info->FieldText(3545), K("3명"));
    EXPECT_EQ(info->FieldText(3546), K("대국중"));
    // Bare IDs with the member mark, the looked-up member selected.
    EXPECT_THAT(
        RosterLabels(*info->Roster()),
        ElementsAre(K("[철수       cs      ]"), K("[영희       YH      ]"), K("[구경       gg      ]")));
    // The typed "yh" matches the member YH whatever the case, in the second row, counted from 0.
    EXPECT_EQ(info->Roster()->currentRow(), 1);
    EXPECT_TRUE(info->JoinButton()->isEnabled());
    Shot(*info, "reriv_room_info_3541");

    host.requests.clear();
    // While the lobby is busy the join sends nothing and leaves the dialog open, so the same
    // dialog can be used again once the lobby is idle.
    Lobby()->SetBusy(true);
    QTest::mouseClick(info->JoinButton(), Qt::LeftButton);
    Pump();
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_NE(Dialogs().RoomInfo(), nullptr);
    Lobby()->SetBusy(false);
    QTest::mouseClick(info->JoinButton(), Qt::LeftButton);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 J|7|"));
    EXPECT_EQ(Lobby()->RequestTag(), 11);
    EXPECT_EQ(Dialogs().RoomInfo(), nullptr);
}

TEST_F(LobbyLookups, EscInRoomInformationClosesItAsOkDoes) {
    InRoom();
    Find(1822, "yh");
    Deliver('L', Records({"W|", "CR|", K("7|K|1|5급|대국중|영희 YH(P) D,|")}));
    ASSERT_NE(Dialogs().RoomInfo(), nullptr);
    EXPECT_EQ(Dialogs().RoomInfo()->FieldText(3543), K("키워드"));
    Activate(Dialogs().RoomInfo());
    // The key goes to the OK button, and the dialog must be gone after the pump, with no click on
    // OK.
    QTest::keyClick(Dialogs().RoomInfo()->OkButton(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Dialogs().RoomInfo(), nullptr);
}

TEST_F(LobbyLookups, TheOwnRoomShowsOpenOnlyForUpperOAndFacesByRow) {
    struct Case {
        std::string record;
        std::string kind;
        std::vector<int> images;
    };
    const Case cases[] = {
        {"7|O|3|5|s|a b(P) C,c d E,e f(W),|", K("공개"), {12, 1, 2}},
        {"7|o|3|5|s|a b,c d,e f,|", K("키워드"), {0, 1, 2}},
        // A count past the entries present lists the entries there are.
        {"7|O|12|5|s|a b,c d,|", K("공개"), {0, 1}},
    };
    for (const Case& c : cases) {
        InRoom();
        Find(1823);
        Deliver('L', Records({"W|", "CR|", c.record}));
        reriv::CMyRoomDlg* room = Dialogs().MyRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->KindText(), c.kind);
        std::vector<int> images;
        for (int i = 0; i < room->List()->topLevelItemCount(); ++i) {
            images.push_back(room->List()->ImageOf(i));
        }
        EXPECT_EQ(images, c.images);
        // The picture and the position are checked once, for the record whose first row has
        // picture 12.
        if (c.images.size() == 3 && c.images[0] == 12) {
            Shot(*room, "reriv_my_room_3565");
            // frameGeometry of a window is in screen coordinates, so the output view's corner is
            // mapped to the screen before the two are compared.
            const QRect output(Lobby()->OutputView()->mapToGlobal(QPoint(0, 0)),
                               Lobby()->OutputView()->size());
            // QRect::right() is left + width - 1, so the + 1 on both sides gives the true edges.
            // The dialog ends 22 pixels short of the output view's right edge, and its bottom is
            // level with the view's.
            EXPECT_EQ(room->frameGeometry().right() + 1, output.right() + 1 - 22);
            EXPECT_EQ(room->frameGeometry().bottom() + 1, output.bottom() + 1);
        }
        Destroy();
    }
}

TEST_F(LobbyLookups, TheRoomSearchShowsRoomsMembersWithThePlayerMarkAndJoins) {
    InRoom();
    Find(1824);
    ASSERT_NE(Dialogs().RoomSearch(), nullptr);
    EXPECT_EQ(Dialogs().RoomSearch()->windowTitle(), QString::fromUtf8("공개 대국실 찾기"));
    EXPECT_THAT(Requests(), ElementsAre("U 0 W|O|"));
    EXPECT_EQ(Lobby()->RequestTag(), 15);
    // A second search while the dialog is open sends nothing.
    host.requests.clear();
    Find(1824);
    EXPECT_THAT(Requests(), IsEmpty());

    // Sets the tag to the open-room search's own 15 after the second attempt, so that the records
    // below count as the answer to that search.
    Lobby()->SetRequestTag(15);
    Deliver('L',
            Records({"W|", "CR|", K("7|K|2|5급|대국중|철수 cs(P),영희 yh(W),|"), K("9|K|1|1급|휴식|a b,|")}));
    reriv::CRoomSearchDlg* search = Dialogs().RoomSearch();
    ASSERT_EQ(search->RoomCount(), 2);
    // The open-room search does not read the kind.
    EXPECT_EQ(search->Rooms()->ImageOf(0), 0);
    EXPECT_TRUE(search->JoinButton()->isEnabled());
    // Making a room current fills the roster with that room's members; the check that follows is
    // for room 7 alone.
    search->Rooms()->setCurrentItem(search->Rooms()->topLevelItem(0));
    EXPECT_THAT(RosterLabels(*search->Roster()),
                ElementsAre(K("[철수       cs      ] P"), K("[영희       yh      ]")));
    Shot(*search, "reriv_room_search_3561");

    host.requests.clear();
    // Unlike the room information, the search joins even while the lobby is busy: the request goes
    // out and the dialog closes.
    Lobby()->SetBusy(true);
    QTest::mouseClick(search->JoinButton(), Qt::LeftButton);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 J|7|"));
    EXPECT_EQ(Dialogs().RoomSearch(), nullptr);
}

TEST_F(LobbyLookups, RoomsByNumberTakeTheKindAndATextAnswerClosesTheSearch) {
    InRoom();
    Find(1825, "1-10");
    ASSERT_NE(Dialogs().RoomSearch(), nullptr);
    EXPECT_EQ(Dialogs().RoomSearch()->windowTitle(), QString::fromUtf8("특정 대국실 찾기"));
    // K gives picture 1 and O gives 0. Room 4 has no members and an empty member field, and still
    // gets its row.
    Deliver('L', Records({"W|", "CR|", "3|K|1|1|s|a b,|", "4|O|0|1|s||"}));
    EXPECT_EQ(Dialogs().RoomSearch()->Rooms()->ImageOf(0), 1);
    EXPECT_EQ(Dialogs().RoomSearch()->Rooms()->ImageOf(1), 0);
    // The dialog is still open from the first range. Tag 16 marks the text answer as the reply to
    // the search by number, and that answer closes the dialog.
    Find(1825, "20-30");
    Lobby()->SetRequestTag(16);
    Deliver('Q', Records({K("# 해당 대국실이 없습니다")}));
    EXPECT_EQ(Dialogs().RoomSearch(), nullptr);
}

// Search.

TEST_F(LobbyLookups, TheUserSearchChecksWhatIsTypedAndSendsByMode) {
    struct Case {
        int command;
        QString typed;
        std::string prompt; // "" when the request goes out
        std::string request;
    };
    // The two ID modes send the text in upper case, 1852 as PF and 1854 as A. The nickname mode
    // refuses '|', which separates the fields of a request. A refused text brings one prompt and
    // no request.
    const Case cases[] = {
        {1852, "", "이용자 ID를 입력해 주세요", ""},
        {1855, "", "이용자 대화명을 입력해 주세요", ""},
        {1855, "a|b", "'|' 문자와 제어 문자는 입력할 수 없습니다", ""},
        {1852, "hong", "", "U 0 PF|HONG|"},
        {1854, "hong", "", "U 0 A|HONG|"},
        {1855, QString::fromUtf8("길동"), "", K("U 0 U|길동|")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        InRoom();
        prompts.clear();
        Lobby()->ToolBar()->OnMenuCommand(c.command);
        reriv::CSearchMenuWnd* menu = Dialogs().SearchMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->Dialog(), nullptr);
        // Hangul is typed through the input method, which the key simulation does not reach.
        if (c.typed.toLatin1() == c.typed.toUtf8()) {
            QTest::keyClicks(menu->Dialog()->Edit(), c.typed);
        } else {
            menu->Dialog()->Edit()->insert(c.typed);
        }
        QTest::keyClick(menu->Dialog()->Edit(), Qt::Key_Return);
        Pump();
        if (c.prompt.empty()) {
            EXPECT_THAT(prompts, IsEmpty());
            EXPECT_THAT(Requests(), ElementsAre(c.request));
            EXPECT_EQ(Dialogs().SearchMenu(), nullptr);
        } else {
            EXPECT_THAT(prompts, ElementsAre(K(c.prompt)));
            EXPECT_THAT(Requests(), IsEmpty());
        }
        Destroy();
    }
}

TEST_F(LobbyLookups, SwitchingTheUserSearchKeepsUpperCaseAndRelabels) {
    InRoom();
    Lobby()->ToolBar()->OnMenuCommand(1852);
    reriv::CUserSearchDlg* dialog = Dialogs().SearchMenu()->Dialog();
    EXPECT_EQ(dialog->Label(), K("회원ID :"));
    EXPECT_EQ(dialog->Edit()->maxLength(), 8);
    Shot(*dialog, "reriv_user_search_3202");
    Lobby()->ToolBar()->OnMenuCommand(1855);
    // Choosing another mode relabels the open dialog and does not build a second one, so the
    // pointer taken above stays good for the rest of the test.
    EXPECT_EQ(Dialogs().SearchMenu()->Dialog(), dialog);
    EXPECT_EQ(dialog->Prompt(), K("검색하실 대화명을 입력하세요"));
    EXPECT_EQ(dialog->Label(), K("대화명 :"));
    EXPECT_EQ(dialog->Edit()->maxLength(), 10);
    QTest::keyClicks(dialog->Edit(), "abc");
    // The dialog was opened in an ID mode, and its upper-case input stays on after the change to
    // the nickname mode.
    EXPECT_EQ(dialog->Edit()->text(), "ABC");
    // A nine-character ID cannot be typed in the ID modes.
    Lobby()->ToolBar()->OnMenuCommand(1854);
    // The field still holds ABC, which would use up three of the eight places.
    dialog->Edit()->clear();
    QTest::keyClicks(dialog->Edit(), "abcdefghi");
    EXPECT_EQ(dialog->Edit()->text(), "ABCDEFGH");
    Command(LobbyCommand::CloseSearchMenu);
    EXPECT_EQ(Dialogs().SearchMenu(), nullptr);
}

TEST_F(LobbyLookups, TheUserListPagesTwentyNumberedLinesAndAsksForMore) {
    InRoom();
    Lobby()->ToolBar()->OnMenuCommand(1853);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 A|"));
    reriv::CPagedListDlg* list = Dialogs().UserList();
    ASSERT_NE(list, nullptr);
    // Cancel stays off while an answer is awaited, both for the first page and after Next, and
    // comes on with the page.
    EXPECT_FALSE(list->CancelButton()->isEnabled());
    EXPECT_NE(Lobby()->WaitNotice(), nullptr);
    // N in the head record says more pages follow and F marks the last one. Next is on only after
    // N.
    Deliver('L', Records({"A|N|", Lines(1, 20) + "|"}));
    std::vector<std::string> shown = list->ShownLines();
    ASSERT_EQ(shown.size(), 20u);
    // The number and its blanks take up 11 columns whatever its length: "  1" has eight blanks
    // after it and "  21" has seven. The count runs on across pages, so the second page starts at
    // 21.
    EXPECT_EQ(shown.front(), "  1        line1");
    EXPECT_TRUE(list->NextButton()->isEnabled());
    EXPECT_FALSE(list->PreviousButton()->isEnabled());
    EXPECT_TRUE(Lobby()->IsBusy()) << "a paged list keeps the lobby busy";
    Shot(*list, "reriv_user_list_3522");

    host.requests.clear();
    QTest::mouseClick(list->NextButton(), Qt::LeftButton);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 A|N|"));
    EXPECT_FALSE(list->CancelButton()->isEnabled());
    // The last line lacks its line feed and is lost.
    Deliver('L', Records({"A|F|", Lines(21, 5) + "line26|"}));
    shown = list->ShownLines();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front(), "  21       line21");
    EXPECT_FALSE(list->NextButton()->isEnabled());
    EXPECT_TRUE(list->PreviousButton()->isEnabled());
    // The first page comes back at once with all twenty lines, without another answer being
    // delivered.
    QTest::mouseClick(list->PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(list->ShownLines().size(), 20u);

    // Cancel after the final page tells the host nothing.
    host.requests.clear();
    Activate(list);
    QTest::mouseClick(list->CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_EQ(Dialogs().UserList(), nullptr);
    EXPECT_FALSE(Lobby()->IsBusy());
}

TEST_F(LobbyLookups, CancelBeforeTheFinalPageStopsTheList) {
    struct Case {
        int command;
        std::string stop;
    };
    // The last page delivered was marked N, so the host still has lines to send and Cancel must
    // stop it with S, in the A form for users and the V form for expressions.
    for (const Case& c : {Case{1853, "U 0 A|S|"}, Case{1858, "U 0 V|S|"}}) {
        InRoom();
        Lobby()->ToolBar()->OnMenuCommand(c.command);
        Pump();
        Deliver('L', Records({c.command == 1853 ? "A|N|" : "V|N|", Lines(1, 20) + "|"}));
        reriv::CPagedListDlg* list = c.command == 1853 ? Dialogs().UserList() : Dialogs().ExpressionList();
        ASSERT_NE(list, nullptr);
        host.requests.clear();
        Activate(list);
        QTest::keyClick(list->CancelButton(), Qt::Key_Return);
        Pump();
        EXPECT_THAT(Requests(), ElementsAre(c.stop));
        EXPECT_EQ(c.command == 1853 ? Dialogs().UserList() : Dialogs().ExpressionList(), nullptr);
        Destroy();
    }
}

TEST_F(LobbyLookups, TheExpressionListSkipsTheFirstPagesHeadAndHasNoMenu) {
    InRoom();
    Lobby()->ToolBar()->OnMenuCommand(1858);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 V|"));
    // The three head lines are dropped, the carriage return after /smile shows as a blank, and the
    // 1,024 x's end the page, so "last" is never shown. These lines have no numbers.
    Deliver('L', Records({"V|F|", "head1\nhead2\nhead3\n/smile\r\n" + std::string(1024, 'x') + "\nlast\n|"}));
    reriv::CPagedListDlg* list = Dialogs().ExpressionList();
    ASSERT_NE(list, nullptr);
    // A 1,024-byte line ends the page.
    EXPECT_THAT(list->ShownLines(), ElementsAre("/smile "));
    EXPECT_FALSE(list->NextButton()->isEnabled());
    EXPECT_FALSE(list->PreviousButton()->isEnabled());
    // A row is selected first, so that the absent menu cannot be put down to a missing selection,
    // which is what suppresses it in the user list.
    list->ListBox()->setCurrentRow(0);
    ChooseFromMenu(1808);
    menuItems.clear();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(list->ListBox()->viewport(), &click);
    EXPECT_THAT(menuItems, IsEmpty());
    Shot(*list, "reriv_expression_list_3534");
}

TEST_F(LobbyLookups, TheUserListsInviteMenuInvitesTheSelectedMember) {
    InRoom();
    Lobby()->ToolBar()->OnMenuCommand(1853);
    Pump();
    // The invitation uses only the ID at the start of the line: "HONG  " and the name behind it
    // become I|HONG|. The user list drops no head lines, so this single line is row 0.
    Deliver('L', Records({"A|F|", "HONG  " + K("홍길동") + "\n|"}));
    reriv::CPagedListDlg* list = Dialogs().UserList();
    ASSERT_NE(list, nullptr);
    ChooseFromMenu(1808);
    // With no row selected there is nobody to invite, and the right click must not open the menu.
    QContextMenuEvent unselected(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(list->ListBox()->viewport(), &unselected);
    EXPECT_THAT(menuItems, IsEmpty());
    ASSERT_EQ(list->ListBox()->count(), 1);
    list->ListBox()->setCurrentRow(0);
    ASSERT_EQ(list->ListBox()->selectedItems().size(), 1);
    host.requests.clear();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(list->ListBox()->viewport(), &click);
    Pump();
    EXPECT_THAT(menuItems, ElementsAre(K("1808+초대 (&I) ...")));
    EXPECT_THAT(Requests(), ElementsAre("U 0 I|HONG|"));
}

TEST_F(LobbyLookups, AProfileFillsTheDialogOrClosesItWithTheHostsText) {
    InRoom();
    Lobby()->ToolBar()->OnMenuCommand(1852);
    QTest::keyClicks(Dialogs().SearchMenu()->Dialog()->Edit(), "hong");
    QTest::keyClick(Dialogs().SearchMenu()->Dialog()->Edit(), Qt::Key_Return);
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 PF|HONG|"));
    // The dialog is open before the host has answered, so the answer can either fill it or close
    // it.
    ASSERT_NE(Dialogs().Profile(), nullptr);
    const std::string profile = K("HONG,홍길동,서울,바둑,학생,    ,대국실 3번 ,PCMEET ");
    // A profile arrives as the same kind of answer as a plain text and also starts with "# ". Here
    // a rule of 80 equals signs and an empty line come before the fields, which are separated by
    // commas.
    Deliver('Q', Records({"# " + std::string(80, '=') + "\n\n" + profile}));
    reriv::CProfileDlg* dialog = Dialogs().Profile();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FieldText(3527), "HONG");
    EXPECT_EQ(dialog->FieldText(3528), K("홍길동"));
    EXPECT_EQ(dialog->FieldText(3535), "") << "a blank introduction";
    Shot(*dialog, "reriv_profile_3526");
    // Esc in the introduction closes the profile through the lobby.
    Activate(dialog);
    // The fields are named by their control number, so the introduction, 3535 above, is found by
    // that text.
    QTest::keyClick(dialog->findChild<QWidget*>("3535"), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Dialogs().Profile(), nullptr);

    // Starts a profile search without the search dialog: the kind and the ID are stored in the
    // lobby first, and the Search command picks them up. The host's refusal then leaves a short
    // notice and no profile.
    Lobby()->SetSearchKind(4);
    Lobby()->SetHandOver("NOBODY");
    Command(LobbyCommand::Search);
    Deliver('Q', Records({K("# 없는 회원입니다")}));
    EXPECT_EQ(Dialogs().Profile(), nullptr);
    EXPECT_NE(Lobby()->ShortNotice(), nullptr);
}

// Pictures and phrases.

TEST_F(LobbyLookups, ThePictureChoiceShowsTheClickedPictureAndSendsItsLetter) {
    // Set before InRoom creates the lobby, so that the picture folder is already in the profile
    // when it is needed.
    host.profile[{"Path", "ImageDir"}] = lumo::test::StageRoot() + "/IMAGE";
    InRoom();
    // The first value chooses what the Settings command opens: 1 the picture choice, 3 the phrase
    // editor.
    Lobby()->SetSettingsFields(1, {});
    Command(LobbyCommand::Settings);
    reriv::CPictureSelectDlg* dialog = Dialogs().PictureDialog();
    ASSERT_NE(dialog, nullptr);
    // Without a loaded picture the comparison below could pass with two empty ones.
    ASSERT_TRUE(dialog->IsLoaded(0));
    EXPECT_EQ(dialog->Preview(), dialog->PictureButton(0)->Picture());
    QTest::mouseClick(dialog->PictureButton(12), Qt::LeftButton);
    EXPECT_TRUE(dialog->SelectedPath().ends_with("/WOMAN03.BMP"));
    EXPECT_EQ(dialog->Preview(), dialog->PictureButton(12)->Picture());
    Shot(*dialog, "reriv_picture_3571");
    Activate(dialog);
    host.requests.clear();
    dialog->OnOK();
    Pump();
    // The letter is the button's index counted from A: index 12 gives M.
    EXPECT_THAT(Requests(), ElementsAre("K 1 PP|M|"));
    EXPECT_EQ(Lobby()->RequestTag(), 58);
    EXPECT_EQ(Dialogs().PictureDialog(), nullptr);
}

TEST_F(LobbyLookups, ThePhraseEditorStoresAllTenPhrasesAndTabWraps) {
    InRoom();
    Lobby()->SetSettingsFields(3, {});
    Command(LobbyCommand::Settings);
    reriv::CPhraseEditDlg* editor = Dialogs().PhraseEditor();
    ASSERT_NE(editor, nullptr);
    // The close command takes the active one of the two dialogs: none is active here.
    Activate(Lobby()->window());
    Command(LobbyCommand::ClosePictureOrPhrases);
    ASSERT_EQ(Dialogs().PhraseEditor(), editor);
    Activate(editor);
    EXPECT_EQ(editor->Edit(0)->text(), platform::FromCp949(Lobby()->Phrases()[0]));
    // A phrase holds 255 CP949 bytes: 127 Hangul syllables and one more letter.
    editor->Edit(1)->clear();
    // Each syllable takes two bytes, so 127 of them fill 254 of the 255. The 128th and later ones
    // are refused, "a" takes the last byte and "b" no longer fits. The key events are built by
    // hand because they have to carry Hangul text.
    for (const QChar typed : QString(200, QChar(0xAC00)) + "ab") {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
        QApplication::sendEvent(editor->Edit(1), &key);
    }
    std::string full;
    for (int i = 0; i < 127; ++i) {
        // The CP949 bytes of U+AC00, the syllable typed above.
        full += "\xB0\xA1";
    }
    EXPECT_EQ(platform::ToCp949(editor->Edit(1)->text()), full + "a");
    editor->Edit(0)->setText(QString::fromUtf8("안녕하세요"));
    editor->Edit(4)->clear();
    editor->Edit(9)->setFocus();
    // Tab in the last of the ten fields goes round to the first.
    QTest::keyClick(editor->Edit(9), Qt::Key_Tab);
    EXPECT_TRUE(editor->Edit(0)->hasFocus());
    Shot(*editor, "reriv_phrases_3501");
    // Return in one field stores all ten: the lobby's phrases and the CHATVOCA section both
    // change, and the editor closes.
    QTest::keyClick(editor->Edit(0), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Dialogs().PhraseEditor(), nullptr);
    EXPECT_EQ(Lobby()->Phrases()[0], K("안녕하세요"));
    EXPECT_EQ(Lobby()->Phrases()[1], full + "a");
    EXPECT_EQ(Lobby()->Phrases()[4], "");
    CChatProfile& profile = reriv::TheRerivApp().Profile();
    EXPECT_EQ(profile.GetProfileString("CHATVOCA", "V1"), K("안녕하세요"));
    // The keys count from 1, so V5 is phrase 4. The "unset" default tells a phrase stored as empty
    // from a key that was never written.
    EXPECT_EQ(profile.GetProfileString("CHATVOCA", "V5", "unset"), "");
}

} // namespace
