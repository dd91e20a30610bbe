// reriv_game_dialogs_test.cpp: the game-request and game-record dialogs offscreen in the lobby on
// the test site: the request form's request and warnings, the two request notices and their
// answers, the record browse requests, the record list's pages and records, the replay interval
// dialog's checks, and a picture of each dialog.
#include "controls/reriv/gameroom/replay_interval_dlg.h"
#include "controls/reriv/tests/lobby_panes_fixture.h"
#include "controls/reriv/waitroom/game_request_dlgs.h"
#include "controls/reriv/waitroom/record_dialogs.h"
#include "controls/reriv/waitroom/up_down.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "listwnd/dialog_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These dialogs are reached the way a member reaches them, by a tool bar command or a host record.
// An answered or cancelled dialog is gone and its getter returns null, so a pointer from an
// earlier round must not be used again.
class GameDialogs : public LobbyPanes {
protected:
    reriv::CWaitRoomToolBar* Bar() { return Lobby()->ToolBar(); }
    // An empty opponent opens the form with nobody chosen, a member's ID preselects that member.
    // The result is what the tool bar holds, valid until the request is sent or cancelled.
    reriv::CGameRequestDlg* OpenForm(const std::string& opponent = "") {
        Bar()->OpenGameRequest(opponent);
        return Bar()->GameRequestForm();
    }
    // Selecting everything first makes the keys replace the old text instead of adding to it. Real
    // key events are used so that the form reacts as it does to typing, for example by enabling
    // the byo-yomi edit once a time is there.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Pump();
    }
    // The lobby in room 7 (members 철수 cs, 영희 yh and the member), no request sent yet.
    void InRoom() {
        CreateFilled();
        EnterRoom();
        // Entering the room leaves its own requests and state behind. Both are reset here because
        // the tests compare the whole request list with ElementsAre, where one leftover would fail
        // them.
        Lobby()->SetBusy(false);
        host.requests.clear();
    }
};

// Follows one even game from opening the form with a preselected opponent to the request text, the
// tag and the form's disappearance.
TEST_F(GameDialogs, TheRequestFormSendsTheCheckedRequest) {
    InRoom();
    reriv::CGameRequestDlg* form = OpenForm("yh");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Opponents()->count(), 3);
    // A row is the nickname padded to 10 bytes, four blanks and the ID in capitals. 철수 takes 4
    // bytes in CP949, hence six blanks of padding before the fixed four.
    EXPECT_EQ(platform::ToCp949(form->Opponents()->itemText(0)), K("철수") + std::string(6, ' ') + "    CS");
    // "yh" was passed in small letters and still finds the second member, although the rows show
    // IDs in capitals.
    EXPECT_EQ(form->Opponents()->currentIndex(), 1);
    // Unlimited time at first: the byo-yomi edit is off until a time is typed.
    EXPECT_FALSE(form->ByoyomiEdit()->isEnabled());
    Type(form->TimeEdit(), "30");
    EXPECT_TRUE(form->ByoyomiEdit()->isEnabled());
    Type(form->ByoyomiEdit(), "30");
    listwnd::ItemAs<QRadioButton>(form, 2030)->click();
    Shot(*form, "reriv_game_request_2048");
    // Return in an edit works as OK. The following Pump is needed before the form can be expected
    // to be gone.
    QTest::keyClick(form->TimeEdit(), Qt::Key_Return);
    Pump();
    EXPECT_THAT(prompts, IsEmpty());
    // The fields are opponent, time, byo-yomi, the 19 lines of the board, handicap stones and the
    // even-game choice. An even game sends 0 stones, and the ID goes out in capitals.
    EXPECT_THAT(Requests(), ElementsAre("U 0 BP|YH|30|30|19|0|1|"));
    EXPECT_EQ(Lobby()->RequestTag(), 10);
    EXPECT_EQ(Bar()->GameRequestForm(), nullptr);
}

// Each refusal must give exactly one warning, send nothing and keep the same form open, so the
// test goes on with the pointer it got at the start.
TEST_F(GameDialogs, TheRequestFormWarnsAndStaysOpen) {
    InRoom();
    reriv::CGameRequestDlg* form = OpenForm();
    // No opponent chosen.
    QTest::keyClick(form->TimeEdit(), Qt::Key_Return);
    Pump();
    EXPECT_THAT(prompts, ElementsAre(K("대국상대의 ID를 입력해 주세요")));
    // A handicap game with an empty handicap edit.
    prompts.clear();
    form->Opponents()->setCurrentIndex(0);
    listwnd::ItemAs<QRadioButton>(form, 2026)->click();
    EXPECT_TRUE(form->HandicapEdit()->isEnabled());
    // A handicap game has no use for the even-game choice, so this radio button goes off while the
    // stone edit goes on.
    EXPECT_FALSE(listwnd::ItemAs<QRadioButton>(form, 2029)->isEnabled());
    // Emptied explicitly, so that the check meets a missing stone count whatever the radio button
    // put into the edit.
    form->HandicapEdit()->clear();
    QTest::keyClick(form->TimeEdit(), Qt::Key_Return);
    Pump();
    EXPECT_THAT(prompts, ElementsAre(K("접바둑 갯수를 입력해 주세요")));
    EXPECT_THAT(Requests(), IsEmpty());
    // The same pointer proves that the form stayed open and was not replaced by a new one.
    ASSERT_EQ(Bar()->GameRequestForm(), form);
    // The arrows write all three edits; a handicap game sends its stone count and "2" for even.
    prompts.clear();
    // Stepping from unlimited time gives 1. The step also fills the stone edit that was just
    // cleared, with 2, which is what lets the next Return pass the check that failed before.
    form->TimeSpin()->Step(1);
    EXPECT_EQ(form->TimeEdit()->text(), "1");
    EXPECT_EQ(form->HandicapEdit()->text(), "2");
    EXPECT_TRUE(form->ByoyomiEdit()->isEnabled());
    QTest::keyClick(form->TimeEdit(), Qt::Key_Return);
    Pump();
    // Time 1 and 2 stones come from the step. The byo-yomi of 10 was never typed here, so it is
    // the form's own value.
    EXPECT_THAT(Requests(), ElementsAre("U 0 BP|CS|1|10|19|2|2|"));
    // Esc cancels a new form; nothing is sent.
    host.requests.clear();
    // The pointer has to be fetched again, since sending the request ended the first form.
    form = OpenForm();
    QTest::keyClick(form->TimeEdit(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Bar()->GameRequestForm(), nullptr);
    EXPECT_THAT(Requests(), IsEmpty());
}

// Runs one request per row and checks the answer sent, the playing state and that the notice is
// gone, so the rows do not depend on each other.
TEST_F(GameDialogs, AReceivedRequestIsAnsweredByTheStoneChoice) {
    InRoom();
    struct Case {
        const char* text;
        bool toggle;
        bool accept; // false: the close box
        std::string answer;
    };
    // The request text decides the answer to accepting. With 정선 it is "/y"; with 호선, an even game,
    // it is "/1", or "/2" once the choice button was clicked. Closing the notice answers "/z"
    // whatever the text.
    const Case cases[] = {
        {"lumo01 19줄 정선 30분", false, true, "/y"},
        {"lumo01 19줄 호선:5호반공제 30분", false, true, "/1"},
        {"lumo01 19줄 호선:5호반공제 30분", true, true, "/2"},
        {"lumo01 19줄 호선:5호반공제 30분", false, false, "/z"},
    };
    for (const Case& c : cases) {
        host.requests.clear();
        // An accepted row leaves the lobby playing. The reset gives the next row the same start.
        Lobby()->SetPlaying(false);
        Deliver('K', Records({K(std::string("BA|") + c.text + "|")}));
        reriv::CGameRequestReceivedDlg* notice = Lobby()->GameRequestNotice();
        ASSERT_NE(notice, nullptr) << c.text;
        EXPECT_EQ(platform::ToCp949(notice->TextLabel()->text()), K(c.text));
        // A second request while one is open is ignored.
        Deliver('K', Records({"BA|other|"}));
        EXPECT_EQ(platform::ToCp949(notice->TextLabel()->text()), K(c.text));
        // The picture is taken ahead of the click, so it shows an even-game notice with its first
        // choice.
        if (std::string(c.answer) == "/2") {
            Shot(*notice, "reriv_game_request_notice_2052");
        }
        if (c.toggle) {
            notice->ChoiceButton()->click();
        }
        if (c.accept) {
            QTest::keyClick(notice->AcceptButton(), Qt::Key_Space);
        } else {
            // Closing is an answer too: the host gets "/z" and is not left waiting.
            notice->close();
        }
        Pump();
        EXPECT_THAT(Requests(), ElementsAre("U 0 " + c.answer)) << c.text;
        // The lobby counts as playing only after an acceptance, not after the close box.
        EXPECT_EQ(Lobby()->IsPlaying(), c.accept) << c.text;
        EXPECT_EQ(Lobby()->GameRequestNotice(), nullptr);
    }
}

TEST_F(GameDialogs, TheOwnRequestNoticeCancelsOrClosesWhenTheGameStarts) {
    InRoom();
    // The notice shows one line of text. CR and LF each turn into a blank, which is why two blanks
    // stand between the words in the expected text.
    Deliver('K', Records({K("BR|yh님께 대국을\r\n신청하였습니다|")}));
    ASSERT_NE(Lobby()->GameRequestResultNotice(), nullptr);
    EXPECT_EQ(platform::ToCp949(Lobby()->GameRequestResultNotice()->TextLabel()->text()),
              K("yh님께 대국을  신청하였습니다"));
    // A request that waits for its answer already counts as playing. Closing the notice takes this
    // back and sends "/z".
    EXPECT_TRUE(Lobby()->IsPlaying());
    Shot(*Lobby()->GameRequestResultNotice(), "reriv_game_request_result_2051");
    Lobby()->GameRequestResultNotice()->close();
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 /z"));
    EXPECT_FALSE(Lobby()->IsPlaying());

    // The host's start closes a waiting notice and opens the room to play.
    host.requests.clear();
    Deliver('K', Records({"BR|wait|"}));
    // The start arrives while the second notice is still open. Delivered right after the lobby's
    // start, the same record opens nothing, as the intake tests check.
    Deliver('K', Records({"S|RERIV PLAY|"}));
    EXPECT_EQ(Lobby()->GameRequestResultNotice(), nullptr);
    // The single "START|" also shows that a notice closed by the game's start does not send the
    // cancel "/z".
    EXPECT_THAT(Requests(), ElementsAre("U 0 START|"));
    EXPECT_THAT(play.modes, ElementsAre(0));
}

TEST_F(GameDialogs, TheBrowseDialogAsksForListsOrOneRecord) {
    CreateFilled();
    struct Case {
        int choice;
        QString typed;
        std::string request;
        bool listOpened;
    };
    // Choice 0 asks for the whole list, 1 for one member's list, 2 for a single record by number.
    // Only the first two open the list window, since a single record has no rows to show.
    const Case cases[] = {
        {0, "", "U 0 L|", true},
        {1, "x", "U 0 ID|x|", true},
        {2, "12", "U 0 S|12|", false},
    };
    for (const Case& c : cases) {
        // Every round starts idle, whatever the filled lobby or the round before left.
        Lobby()->SetBusy(false);
        host.requests.clear();
        Bar()->OnButton(reriv::CWaitRoomToolBar::kFirstCommand);
        reriv::CRecordBrowseDlg* browse = Bar()->RecordBrowse();
        ASSERT_NE(browse, nullptr);
        EXPECT_EQ(browse->Choice(), 0);
        EXPECT_FALSE(browse->IdEdit()->isEnabled());
        // The choice must come before the typing: the ID edit is off at choice 0, and a disabled
        // edit takes no keys.
        browse->SetChoice(c.choice);
        if (c.choice == 1) {
            QTest::keyClicks(browse->IdEdit(), c.typed);
        } else if (c.choice == 2) {
            QTest::keyClicks(browse->NumberEdit(), c.typed);
        }
        if (c.choice == 1) {
            Shot(*browse, "reriv_record_browse_2049");
        }
        // Item 1 is the OK button, the usual IDOK.
        listwnd::ItemAs<QPushButton>(browse, 1)->click();
        Pump();
        EXPECT_THAT(Requests(), ElementsAre(c.request)) << c.choice;
        EXPECT_EQ(Lobby()->RequestTag(), 9);
        EXPECT_EQ(Bar()->RecordBrowse(), nullptr);
        ASSERT_EQ(Lobby()->RecordList() != nullptr, c.listOpened) << c.choice;
        if (c.listOpened) {
            EXPECT_FALSE(Lobby()->RecordList()->CancelButton()->isEnabled());
            if (c.choice == 1) {
                EXPECT_EQ(platform::ToCp949(Lobby()->RecordList()->windowTitle()), K("x님의 기보리스트"));
            }
            // Cancel of an incomplete list stops the host's list.
            host.requests.clear();
            // No piece of the list has arrived, so the button is still off and the test switches
            // it on itself. With nothing received the list counts as incomplete, which leads to
            // the stop request.
            Lobby()->RecordList()->CancelButton()->setEnabled(true);
            Lobby()->RecordList()->CancelButton()->click();
            Pump();
            EXPECT_THAT(Requests(), ElementsAre("U 0 L|S|"));
            EXPECT_EQ(Lobby()->RecordList(), nullptr);
            EXPECT_FALSE(Lobby()->IsBusy());
        }
    }
    // An empty member ID is refused with its warning.
    Bar()->OnButton(reriv::CWaitRoomToolBar::kFirstCommand);
    Bar()->RecordBrowse()->SetChoice(1);
    listwnd::ItemAs<QPushButton>(Bar()->RecordBrowse(), 1)->click();
    Pump();
    // The prompts are not cleared in the loop, so a single entry also proves that none of the
    // three requests above gave a warning.
    EXPECT_THAT(prompts, ElementsAre(K("개인별 기보보기입니다 - ID를 입력해 주세요")));
}

TEST_F(GameDialogs, TheRecordListPagesThroughTheHostsList) {
    CreateFilled();
    Bar()->OnButton(reriv::CWaitRoomToolBar::kFirstCommand);
    listwnd::ItemAs<QPushButton>(Bar()->RecordBrowse(), 1)->click();
    Pump();
    reriv::CRecentResultsDlg* list = Lobby()->RecordList();
    ASSERT_NE(list, nullptr);
    // Makes one host page of 20 numbered rows, each ended by a newline; page(21) holds rows 21 to
    // 40.
    const auto page = [](int first) {
        std::string text;
        for (int i = first; i < first + 20; ++i) {
            text += std::to_string(i) + " hong lumo " + K("불계승") + "\n";
        }
        return text;
    };
    // "N" in the second field says that more rows follow and keeps "다음" enabled. "F" further down
    // marks the final piece.
    Deliver('L', Records({"L|N|", page(1)}));
    EXPECT_EQ(list->ListBox()->count(), 20);
    EXPECT_TRUE(list->CancelButton()->isEnabled());
    EXPECT_TRUE(list->NextButton()->isEnabled());
    EXPECT_FALSE(list->PreviousButton()->isEnabled());
    EXPECT_TRUE(Lobby()->IsBusy());
    Shot(*list, "reriv_record_list_3570");

    // "다음" past the rows asks the host for the next page.
    host.requests.clear();
    list->NextButton()->click();
    EXPECT_THAT(Requests(), ElementsAre("U 0 L|N|"));
    // Cancel is off while a page is awaited and comes back with the rows.
    EXPECT_FALSE(list->CancelButton()->isEnabled());
    Deliver('L', Records({"L|F|", page(21)}));
    // Pages count from 1, so rows 21 to 40 are page 2.
    EXPECT_EQ(list->Page(), 2);
    // The box shows two blanks before each row as the host sent it.
    EXPECT_EQ(list->ListBox()->item(0)->text(), "  21 hong lumo " + QString::fromUtf8("불계승"));
    EXPECT_FALSE(list->NextButton()->isEnabled());
    EXPECT_TRUE(list->PreviousButton()->isEnabled());

    // "이전" shows rows 1 to 20 again from what was kept; "다음" returns to page 2 without asking.
    host.requests.clear();
    list->PreviousButton()->click();
    EXPECT_EQ(list->ListBox()->count(), 20);
    EXPECT_EQ(list->ListBox()->item(0)->text(), "  1 hong lumo " + QString::fromUtf8("불계승"));
    list->NextButton()->click();
    EXPECT_EQ(list->ListBox()->item(19)->text(), "  40 hong lumo " + QString::fromUtf8("불계승"));
    EXPECT_THAT(Requests(), IsEmpty());

    // A double-click opens the row's record; the complete list is closed without a stop request.
    list->ListBox()->setCurrentRow(3);
    // A list widget gets its mouse events through the viewport, so the click goes there, at the
    // middle of the row. Row 3 of page 2 is record 21 + 3 = 24, the number in the request below.
    QTest::mouseDClick(list->ListBox()->viewport(), Qt::LeftButton, {},
                       list->ListBox()->visualItemRect(list->ListBox()->item(3)).center());
    Pump();
    EXPECT_THAT(Requests(), ElementsAre("U 0 S|24|"));
    // A record opened from the list goes out under tag 59, while one asked for by number in the
    // browse dialog has tag 9.
    EXPECT_EQ(Lobby()->RequestTag(), 59);
    EXPECT_EQ(Lobby()->RecordList(), nullptr);
}

TEST_F(GameDialogs, AListInOneFinalPieceDisablesBothPageButtons) {
    CreateFilled();
    Bar()->OnButton(reriv::CWaitRoomToolBar::kFirstCommand);
    Bar()->RecordBrowse()->SetChoice(1);
    QTest::keyClicks(Bar()->RecordBrowse()->IdEdit(), "hong");
    listwnd::ItemAs<QPushButton>(Bar()->RecordBrowse(), 1)->click();
    Pump();
    // The only piece is already final and its two rows fit on one page, so there is nothing to
    // turn to in either direction.
    Deliver('L', Records({"ID|F|", "7 hong\n-- end --\n"}));
    reriv::CRecentResultsDlg* list = Lobby()->RecordList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->NextButton()->isEnabled());
    EXPECT_FALSE(list->PreviousButton()->isEnabled());
    // A row that begins with punctuation opens nothing.
    host.requests.clear();
    list->ListBox()->setCurrentRow(1);
    list->ListBox()->OpenSelected();
    Pump();
    EXPECT_THAT(Requests(), IsEmpty());
    // Cancel of a complete list sends no stop request and ends the busy state.
    list->CancelButton()->click();
    Pump();
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_FALSE(Lobby()->IsBusy());
}

// Receives the interval dialog's commands.
class CommandSink : public QWidget, public MessageWindow {
public:
    // Stores the whole wParam, not just its low word, so a command with a notification code in the
    // high word would fail the comparison.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_COMMAND) {
            commands.push_back(static_cast<UINT>(wParam));
        }
        return 0;
    }
    std::vector<UINT> commands;
};

TEST_F(GameDialogs, TheReplayIntervalIsCheckedBeforeItIsPosted) {
    CommandSink view;
    // The view is declared first so that it outlives the dialog, which gets its window handle to
    // post to.
    reriv::CReplayIntervalDlg dialog(&view, view.GetSafeHwnd());
    EXPECT_EQ(dialog.Edit()->text(), "1");
    dialog.Spin()->Step(1);
    EXPECT_EQ(dialog.Edit()->text(), "2");
    Shot(dialog, "reriv_replay_interval_2053");
    // 0 and 61 are numbers out of range and share one warning; an empty edit has its own. The
    // order of the prompts below follows this list.
    for (const char* refused : {"0", "61", ""}) {
        dialog.Edit()->setText(refused);
        QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    }
    Pump();
    EXPECT_THAT(prompts, ElementsAre(K("시간간격을 정확히 입력해 주세요"),
                                     K("시간간격을 정확히 입력해 주세요"), K("시간간격을 입력해 주세요")));
    EXPECT_THAT(view.commands, IsEmpty());
    dialog.Edit()->setText("7");
    // Return leaves the dialog alive, so Escape can follow on the same edit. The commands are
    // posted and reach the view at the Pump.
    QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    QTest::keyClick(dialog.Edit(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(dialog.Interval(), "7");
    EXPECT_THAT(view.commands, ElementsAre(reriv::CReplayIntervalDlg::kOkCommand,
                                           reriv::CReplayIntervalDlg::kCancelCommand));
}

} // namespace
