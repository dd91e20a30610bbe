// memo_ctrl_test.cpp: the memo control with its messenger, in process and offscreen: notice
// routing, memos in pieces, sending, the keep dialog, notes, talks both ways, the transfer lock,
// the guest rule and speech; screenshots of the messenger and its dialogs.
#include "memo_ctrl_fixture.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/memo_dialogs.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_list.h"
#include "controls/memo/memo_tabs.h"
#include "controls/memo/memo_ticker.h"
#include "controls/memo/transfer_notice.h"
#include "platform/sound/tests/wave_files.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gmock/gmock.h>

namespace memotest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kPromptKey[] = "Software\\Orvane\\LumoWin\\Prompt Voice";

// The focus is set first and Return is sent as a key of its own, since it is Return that makes the
// edit send its line.
void TypeLine(CMemoEdit& edit, const QString& text) {
    edit.setFocus();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

// Covers what the control keeps and what it passes back. 'x' is no letter of its own, so the
// notice returns to the host with its message number, letter and packed value 0x50048 (size 5,
// sub-code 'H') unchanged.
TEST_F(MemoCtrlTest, NoticesAreRoutedByLetterAndSendOption) {
    Create();
    EXPECT_EQ(ctrl->RecvMsg(1030, 'x', 0x50048, 0), 1);
    ASSERT_EQ(host.handedBack.size(), 1u);
    EXPECT_EQ(host.handedBack[0].target, 2);
    EXPECT_EQ(host.handedBack[0].msg, 1030);
    EXPECT_EQ(host.handedBack[0].wParam, static_cast<WPARAM>('x'));
    EXPECT_EQ(host.handedBack[0].lParam, 0x50048);
    // A message number that the control does not handle is handed back in the same way, which
    // makes the second entry.
    ctrl->RecvMsg(1107, 1, 2, 0);
    EXPECT_EQ(host.handedBack.size(), 2u);

    // Send option 2 neither posts nor sends.
    host.talk.Push(std::string("TALK|kim|\0", 10));
    // "TALK|kim|" and its zero are 10 bytes, hence 0x000A with 'G'. The call still returns 1, but
    // the ring must stay unread.
    EXPECT_EQ(ctrl->RecvMsg(1030, '?', 0x000A0047, 2), 1);
    Pump();
    EXPECT_EQ(host.reads[MemoEvent::EventGetTalkData], 0);

    // Set-user while shown sets the recipient and shows nothing more.
    ctrl->ShowMemo(true);
    ASSERT_TRUE(ctrl->IsMemoVisible());
    ctrl->RecvMsg(1092, MEMOCMD_SETUSER, reinterpret_cast<LPARAM>("abc"), 0);
    EXPECT_EQ(Messenger().Recipient(), "abc");
    ctrl->RecvMsg(1092, MEMOCMD_HIDE, 0, 0);
    EXPECT_FALSE(Messenger().isVisible());
    // The window was hidden just before, so this set-user also has to show it, unlike the one
    // above.
    ctrl->RecvMsg(1092, MEMOCMD_SETUSER, reinterpret_cast<LPARAM>("k|im"), 0);
    EXPECT_TRUE(Messenger().isVisible());
    EXPECT_EQ(Messenger().Recipient(), "kim"); // a host-set recipient loses '|'
}

TEST_F(MemoCtrlTest, AMemoInThreePiecesOpensTheMemoLayoutWithItsPromptSound) {
    // The file really exists in the temporary folder, and the registry names it and switches
    // prompts on before the control is created.
    const std::string wave = registry.Write("VOICE/memo.wav", wavetest::SilenceWave(100)).string();
    platform::WriteRegistryString(HKEY_CURRENT_USER, kPromptKey, "Use", "1");
    platform::WriteRegistryString(HKEY_CURRENT_USER, kPromptKey, "Memo Wave File", wave);
    Create();
    EXPECT_TRUE(Messenger().IsIdListLayout());
    EXPECT_FALSE(Messenger().isVisible());
    const std::string memo = Cp("[메모:kim] hello there") + std::string(1, '\0');
    // The two Hangul letters take four bytes in CP949, so the first piece is the bracket with the
    // tag word, the second is ":kim] " and the third is "hello there" with its zero. A piece with
    // 'E' is held; the one with 'H' completes the memo, and until then the window stays hidden.
    Deliver('l', memo.substr(0, 5), 'E');
    Deliver('l', memo.substr(5, 6), 'E');
    EXPECT_FALSE(Messenger().isVisible());
    Deliver('l', memo.substr(11), 'H');
    EXPECT_TRUE(Messenger().isVisible());
    EXPECT_FALSE(Messenger().IsIdListLayout());
    ASSERT_EQ(Messenger().MainList().LineCount(), 1);
    EXPECT_EQ(Messenger().MainList().LineText(0), "[Fr:kim] hello there");
    EXPECT_EQ(Messenger().MainList().LineRecord(0).slot, 0);
    EXPECT_EQ(Messenger().Recipient(), "kim");
    // The ring is empty because the control consumed every piece, including those it held back for
    // joining.
    EXPECT_TRUE(host.memoRing.Bytes().empty());
    // One sound for the whole memo, not one per piece.
    EXPECT_THAT(sounds.Lines(), ElementsAre("wave " + wave + " async"));

    // 'H' and unknown sub-codes with nothing held do nothing.
    Deliver('l', "", 'H');
    Deliver('l', "", 'Z');
    EXPECT_EQ(Messenger().MainList().LineCount(), 1);

    // Enter sends the line to the sender now in the recipient field.
    TypeLine(Messenger().MemoText(), "hi");
    // The number after S is the count of recipients, and their IDs follow it. The recipient was
    // never typed: the arriving memo put kim into the field.
    EXPECT_THAT(RequestTexts('l'), ElementsAre("S|1|kim|1|hi|"));
    EXPECT_EQ(Messenger().MainList().LineText(1), "[To:kim] hi");
    Messenger().resize(550, 382);
    Shot(Messenger(), "memo_messenger_memo_layout");
}

// Each refused send gives one note and no request: an empty recipient, the member's own ID, and
// too many names. The own ID is found although it is in capitals and stands beside a valid
// recipient, and it stops the memo to kim as well.
TEST_F(MemoCtrlTest, SendingRefusesBadRecipientsWithNotes) {
    Create();
    ctrl->ShowMemo(true);
    Messenger().SetRecipient("");
    Messenger().SendText("hi");
    Messenger().SetRecipient("LUMO01, kim");
    Messenger().SendText("hi");
    std::string many;
    // The loop makes m0 to m100, which is 101 names, one over the limit of 100 that the note
    // states.
    for (int i = 0; i < 101; ++i) {
        many += "m" + std::to_string(i) + ",";
    }
    Messenger().SetRecipient(many);
    Messenger().SendText("hi");
    EXPECT_THAT(Notes(), ElementsAre(memotext::kNoteNoRecipient, memotext::kNoteSelfRecipient,
                                     Cp("동시에 100명까지만 메모를 보낼 수 있습니다.")));
    EXPECT_THAT(host.requests, IsEmpty());
    // KIM repeats kim when case is ignored, so two recipients remain and the request says S|2. The
    // header "<" is put before the text both in the request and in the member's own list line,
    // where further recipients shrink to dots after the first.
    Messenger().SetRecipient("kim, lee, KIM");
    Messenger().Settings().header = "<";
    Messenger().SendText("hi");
    EXPECT_THAT(RequestTexts('l'), ElementsAre("S|2|kim|lee|1|<hi|"));
    EXPECT_EQ(Messenger().MainList().LineText(0), "[To:kim...] <hi");
}

TEST_F(MemoCtrlTest, UndeliveredMemosAreKeptThroughTheKeepDialogOrAtOnce) {
    Create();
    // Each undelivered member has a tab, in the record's order: X before kim shows the offline
    // reason, N before lee the refused one. The box is ticked on the second tab, so it must belong
    // to the tab and not to the whole dialog.
    answer = [this](CDialog& dialog) {
        auto* keep = dynamic_cast<CMemoKeepDlg*>(&dialog);
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->Tabs().count(), 2);
        EXPECT_EQ(keep->ReasonShown(), memotext::kReasonOffline);
        EXPECT_FALSE(keep->KeepBox().isChecked());
        keep->Tabs().setCurrentIndex(1);
        EXPECT_EQ(keep->ReasonShown(), memotext::kReasonRefused);
        keep->KeepBox().click();
        Shot(dialog, "memo_keep_dialog");
        dialog.findChild<QPushButton*>("1")->click();
    };
    Memo("PUT|2|X/kim|N/lee|");
    // The reply has one answer per member in the same order: N for kim, whose box stayed clear,
    // and Y for lee.
    EXPECT_THAT(RequestTexts('l'), ElementsAre("PUT|2|N|Y|"));

    // Closed without OK, nothing is sent.
    answer = [](CDialog& dialog) { dialog.reject(); };
    Memo("PUT|1|X/kim|");
    EXPECT_EQ(RequestTexts('l').size(), 1u);

    answer = nullptr;
    // With this setting on, every member in the record is answered Y and no dialog may open. The
    // list of dialogs is cleared afterwards so that the emptiness check covers this record alone.
    Messenger().Settings().autoKeep = true;
    dialogs.clear();
    Memo("PUT|2|X/kim|N/lee|");
    EXPECT_EQ(RequestTexts('l').back(), "PUT|2|Y|Y|");
    EXPECT_THAT(dialogs, IsEmpty());
}

// Feeds cut or malformed records on all three channels. The two error texts give notes, one of
// them without its bars; the oversized count, the talk request without an ID, the cut tag and the
// buddy state Q, which is neither O nor X, add none.
TEST_F(MemoCtrlTest, HostRefusalsAndBadRecordsGiveNotesOrNothing) {
    Create();
    Memo("ERR|" + Cp("없는 ID입니다.") + "|");
    Memo("ERR without bar");
    Memo("PUT|99999999999999|");
    Memo("[");
    // A memo without a bracketed sender takes its first word as the sender, and the empty lines
    // after it add nothing to the list.
    Memo("kim no bracket\n\n\r\n");
    Talk("TALK|");
    Talk("TA");
    Buddy("E|a/b/Q|");
    Buddy("Z");
    EXPECT_THAT(Notes(), ElementsAre(Cp("없는 ID입니다."), "without bar"));
    // A block with empty lines gives one line per memo; texts that are no memo ("[", a talk line
    // while no talk runs) show nothing.
    ASSERT_EQ(Messenger().MainList().LineCount(), 1);
    EXPECT_EQ(Messenger().MainList().LineText(0), "[Fr:kim] no bracket");
}

// Follows one talk from request to end. The request goes out at once, but the talk starts with the
// host's "TALK|OK!|"; until then the wait box is up and the messenger is disabled.
TEST_F(MemoCtrlTest, ATalkAskedForAcceptedCarriedOnAndEnded) {
    Create();
    ctrl->ShowTalk(true, u"kim");
    EXPECT_THAT(RequestTexts('U'), ElementsAre("TALK|kim|"));
    ASSERT_NE(WaitBox(), nullptr);
    EXPECT_TRUE(WaitBox()->isVisible());
    EXPECT_EQ(WaitBox()->Text(), Cp("kim 회원님의 응답을 기다리고 있습니다."));
    EXPECT_FALSE(Messenger().isEnabled());
    Shot(*WaitBox(), "memo_wait_box");
    Talk("TALK|OK!|");
    EXPECT_FALSE(WaitBox()->isVisible());
    EXPECT_TRUE(Messenger().isEnabled());
    EXPECT_TRUE(Messenger().IsTalking());
    EXPECT_TRUE(ctrl->IsTalkVisible());
    // By now the main frame has been disabled twice and not enabled; it gets its enable when the
    // talk ends.
    EXPECT_THAT(host.frameEnabled, ElementsAre(false, false));
    CMemoTabCtrl& tabs = Messenger().Tabs();
    ASSERT_EQ(tabs.count(), 2);
    // Tab 0 is the main list, so the talk is at index 1, and it is selected as it opens.
    EXPECT_EQ(tabs.TabText(1), Cp("[1:1대화] kim"));
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_FALSE(Messenger().Button(memoid::kOptions)->isEnabled());

    Talk("[kim] hello");
    TypeLine(Messenger().MemoText(), "yo");
    // Inside a talk the line travels under 'U' as plain text, with no recipient count or ID around
    // it, and is added to the talk's own list.
    EXPECT_EQ(RequestTexts('U').back(), "yo");
    CMemoListBox* list = tabs.ListOf(1);
    ASSERT_EQ(list->LineCount(), 2);
    EXPECT_EQ(list->LineText(0), "[kim] hello");
    EXPECT_EQ(list->LineText(1), "yo");
    EXPECT_EQ(list->LineRecord(1).slot, -1);
    Messenger().resize(550, 382);
    Shot(Messenger(), "memo_messenger_talk_tab");

    // The partner's /Q: the control ends it with the host and shows nothing.
    Talk("[kim] /Q");
    EXPECT_EQ(RequestTexts('U').back(), "TALK|QUIT!|");
    EXPECT_EQ(list->LineCount(), 2);
    // The talk outlives the partner's /Q until the host confirms with this record. Then the tab
    // closes, the note appears and both the main frame and the options button are enabled again.
    Talk("TALK|QUIT!|");
    EXPECT_FALSE(Messenger().IsTalking());
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(Notes().back(), memotext::kNoteTalkEnded);
    EXPECT_EQ(host.frameEnabled.back(), true);
    EXPECT_TRUE(Messenger().Button(memoid::kOptions)->isEnabled());
}

TEST_F(MemoCtrlTest, TheMemberOrThePartnerLeavingEndsATalk) {
    Create();
    ctrl->ShowTalk(true, u"kim");
    Talk("TALK|OK!|");
    // When the member ends the talk, it is over at once: the request goes to the host, but no
    // confirmation is delivered before the checks below.
    Messenger().Button(memoid::kEndTab)->click();
    EXPECT_EQ(RequestTexts('U').back(), "TALK|QUIT!|");
    EXPECT_EQ(Notes().back(), memotext::kNoteTalkQuit);
    EXPECT_FALSE(Messenger().IsTalking());
    EXPECT_EQ(host.frameEnabled.back(), true);

    ctrl->ShowTalk(true, u"lee");
    Talk("TALK|OK!|");
    ASSERT_TRUE(Messenger().IsTalking());
    // A partner's lost connection arrives as an ordinary line of talk text. The control recognises
    // it, asks the host to end the talk and shows its own line naming lee in place of the host's
    // wording.
    Talk(Cp("#   상대방이 접속을 종료했습니다 !!"));
    EXPECT_EQ(RequestTexts('U').back(), "TALK|QUIT!|");
    CMemoListBox* list = Messenger().Tabs().ListOf(Messenger().Tabs().currentIndex());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->LineText(list->LineCount() - 1), Cp("lee 회원님이 1:1대화를 종료하셨습니다."));
    Talk("TALK|QUIT!|");
    EXPECT_FALSE(Messenger().IsTalking());
}

TEST_F(MemoCtrlTest, AnIncomingTalkRequestIsAnsweredInItsDialog) {
    Create();
    // Accepting sends the partner's ID back in the same form as asking for a talk, so the request
    // below reads "TALK|lee|" and the wait box opens with its default text.
    answer = [this](CDialog& dialog) {
        auto* request = dynamic_cast<CTalkRequestDlg*>(&dialog);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->Text(), Cp("lee님이 1:1 대화를 요청하고 있습니다."));
        EXPECT_TRUE(request->AcceptBox().isChecked());
        Shot(dialog, "memo_talk_request");
        dialog.findChild<QPushButton*>("1")->click();
    };
    Talk("TALK|lee|");
    EXPECT_THAT(RequestTexts('U'), ElementsAre("TALK|lee|"));
    EXPECT_TRUE(WaitBox()->isVisible());
    EXPECT_EQ(WaitBox()->Text(), memotext::kWaitDefault);
    // No "TALK|OK!|" follows here, so the box is closed by hand; left open, it would keep the
    // messenger disabled for the steps below.
    HideWaitBox();

    // Escape refuses: nothing is sent.
    answer = [](CDialog& dialog) { dialog.reject(); };
    Talk("TALK|park|");
    EXPECT_EQ(RequestTexts('U').size(), 1u);
    // The talk-ID prompt: cancelled, the window hides again.
    ctrl->ShowMemo(false);
    answer = [this](CDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "292");
        Shot(dialog, "memo_talk_id");
        dialog.reject();
    };
    // An empty ID makes the control ask for one. As the window was hidden before, cancelling has
    // to hide it again and leave no talk showing.
    ctrl->ShowTalk(true, u"");
    EXPECT_FALSE(Messenger().isVisible());
    EXPECT_FALSE(ctrl->IsTalkVisible());
    answer = [](CDialog& dialog) {
        auto* prompt = dynamic_cast<CTalkIdDlg*>(&dialog);
        // Ten letters are typed and the edit keeps the first eight, which are also what the
        // request carries.
        QTest::keyClicks(&prompt->Edit(), "abcdefghij");
        EXPECT_EQ(prompt->Edit().text(), "abcdefgh");
        QTest::keyClick(&prompt->Edit(), Qt::Key_Return);
    };
    ctrl->ShowTalk(true, u"");
    EXPECT_EQ(RequestTexts('U').back(), "TALK|abcdefgh|");
    EXPECT_TRUE(ctrl->IsOpenedForTalk());
    answer = nullptr;
    // The window was opened just for this talk, so the host's refusal hides it again. This depends
    // on IsOpenedForTalk being true at this point.
    Memo("ERR|no|");
    EXPECT_FALSE(Messenger().isVisible());
}

TEST_F(MemoCtrlTest, DuringATransferArrivalsGoToTheNoticeAndAreSpoken) {
    // The switch is set before Create so that speech is ready from the start.
    host.profile[{"TTS", "UseTTS"}] = "1";
    Create();
    ASSERT_NE(Messenger().Tts(), nullptr);
    // While the lock is on, arrivals are still read from the rings, but the messenger stays hidden
    // and their texts collect in the notice, one below the other.
    ctrl->DuringTransferFile(true);
    Memo(Cp("[메모:kim] during"));
    Buddy("E|/lee/O|");
    // A talk request during a transfer gets a text in the notice and no reply to the host, which
    // the empty list of 'U' requests below confirms.
    Talk("TALK|park|");
    EXPECT_FALSE(Messenger().isVisible());
    EXPECT_FALSE(ctrl->IsVisibleFlag());
    CTransferNoticeDlg& notice = Messenger().TransferNotice();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(
        notice.Text(),
        "[Fr:kim] during\r\n" + Cp("★ lee 회원이 접속하였습니다.") + "\r\n" +
            Cp("§ park 회원이 1:1대화를 요청하고 있습니다.\r\n    하지만 지금은 응답하실 수 없습니다.") +
            "\r\n");
    // Each arrival is spoken on its own and without the line end that the notice adds.
    EXPECT_THAT(
        speech.spoken,
        ElementsAre(
            "[Fr:kim] during", Cp("★ lee 회원이 접속하였습니다."),
            Cp("§ park 회원이 1:1대화를 요청하고 있습니다.\r\n    하지만 지금은 응답하실 수 없습니다.")));
    EXPECT_TRUE(RequestTexts('U').empty());
    Shot(notice, "memo_transfer_notice");
    ctrl->DuringTransferFile(false);
    EXPECT_FALSE(notice.isVisible());

    // Speech goes off with the switch.
    host.profile[{"TTS", "UseTTS"}] = "0M";
    // The changed profile string takes effect through this call, after which the speech object is
    // gone.
    ctrl->NotifyTTS();
    EXPECT_EQ(Messenger().Tts(), nullptr);
}

// The ID is written after SetUp's default and before Create, so the control starts as a guest. All
// three kinds of notice leave their rings unread, and neither ShowMemo nor the host's show command
// brings the window up.
TEST_F(MemoCtrlTest, GuestReadsNothing) {
    platform::WriteRegistryString(HKEY_CURRENT_USER, memo::kServicesKey, memotext::kValueMemberId, "GUEST");
    Create();
    Talk("TALK|kim|");
    Memo(Cp("[메모:kim] hi"));
    Buddy("E|/kim/O|");
    EXPECT_EQ(host.reads[MemoEvent::EventGetTalkData], 0);
    EXPECT_EQ(host.reads[MemoEvent::EventGetMemoData], 0);
    EXPECT_EQ(host.reads[MemoEvent::EventGetBuddyData], 0);
    ctrl->ShowMemo(true);
    ctrl->RecvMsg(1092, MEMOCMD_SHOW, 0, 0);
    EXPECT_FALSE(Messenger().isVisible());
}

TEST_F(MemoCtrlTest, BuddiesComingAndGoingGiveNotesAndSounds) {
    platform::WriteRegistryString(HKEY_CURRENT_USER, kPromptKey, "Use", "1");
    Create();
    // A name of nine or more bytes gets the plain connect note in place of the balloon banner.
    Buddy(Cp("E|김철수/kimchulsoo/O|"));
    Buddy(Cp("E|김철수/kimchulsoo/X|"));
    // With English IDs on, the note names the buddy by the second field, kimchulsoo; with the
    // setting off, further down, it uses the first field. O gives the connect text and X the
    // disconnect text.
    EXPECT_THAT(Notes(), ElementsAre(Cp("kimchulsoo 회원님이 접속하셨습니다."),
                                     Cp("kimchulsoo 회원님이 접속을 종료하셨습니다.")));
    EXPECT_TRUE(ctrl->IsMemoVisible());
    Messenger().Settings().englishId = false;
    Buddy(Cp("E|김철수/kimchulsoo/X|"));
    EXPECT_EQ(Notes().back(), Cp("김철수 회원님이 접속을 종료하셨습니다."));
    // A in the second field sets mode 2, and the list after it is stored with its closing bar.
    Buddy("P|A|kim/lee|");
    EXPECT_EQ(Messenger().ExposureMode(), 2);
    EXPECT_EQ(Messenger().AllowList(), "kim/lee|");
    Buddy("P|O|"); // only the first exposure record is stored
    EXPECT_EQ(Messenger().ExposureMode(), 2);
}

TEST_F(MemoCtrlTest, NotesCloseAfterFiveSecondsAndTheWaitBoxAfterFifteen) {
    Create();
    ctrl->ShowMemo(true);
    CNoteDlg shortNote("short", 1, &Messenger());
    CNoteDlg longNote(std::string(40, 'x'), 2, &Messenger());
    // A short text is placed six pixels lower than one of 40 characters.
    EXPECT_EQ(shortNote.TextTop(), longNote.TextTop() + 6);
    EXPECT_EQ(shortNote.IconResource(), 276);
    EXPECT_EQ(longNote.IconResource(), 273);
    shortNote.show();
    Shot(shortNote, "memo_note");
    // The clock stops one millisecond before the limit and then steps onto it, so the test fixes
    // the time exactly: open at 4,999 ms, closed at 5,000 ms. A note that times out ends with
    // result 1.
    clock.Advance(4'999);
    EXPECT_TRUE(shortNote.isVisible());
    clock.Advance(1);
    EXPECT_FALSE(shortNote.isVisible());
    EXPECT_EQ(shortNote.result(), 1);

    // The empty text selects the default wording. The second call finds the box already open and
    // leaves its text alone.
    ShowWaitBox(&Messenger(), "");
    ShowWaitBox(&Messenger(), "second");
    EXPECT_EQ(WaitBox()->Text(), memotext::kWaitDefault);
    EXPECT_FALSE(Messenger().isEnabled());
    clock.Advance(14'999);
    EXPECT_TRUE(WaitBox()->isVisible());
    clock.Advance(1);
    EXPECT_FALSE(WaitBox()->isVisible());
    // Running out of time also has to enable the messenger again, as the box disabled it when it
    // opened.
    EXPECT_TRUE(Messenger().isEnabled());
}

TEST_F(MemoCtrlTest, TheTickerRunsTwiceForAMemoOnAnotherTab) {
    Create();
    ctrl->ShowMemo(true);
    Messenger().resize(550, 382);
    Messenger().Tabs().OpenTab("lee", 253, false);
    ASSERT_EQ(Messenger().Tabs().currentIndex(), 1);
    // The tab for lee is in front, so kim's memo goes to the main list where it cannot be seen,
    // and the ticker announces it.
    Memo(Cp("[메모:kim] hi"));
    CMemoTicker& ticker = Messenger().Ticker();
    ASSERT_TRUE(ticker.IsRunning());
    EXPECT_EQ(ticker.FullLine(), "[Fr:kim] hi" + std::string(memotext::kTickerHint));
    clock.Advance(300);
    // After 300 ms the first three characters are visible, so the line is revealed step by step.
    EXPECT_EQ(ticker.VisibleText(), "[Fr");
    Shot(Messenger(), "memo_messenger_ticker");
    // Long enough for both passes; the ticker has to stop by itself, and the memo remains in the
    // main list.
    clock.Advance(100'000);
    EXPECT_FALSE(ticker.IsRunning());
    EXPECT_EQ(ticker.Passes(), 2);
    EXPECT_EQ(ticker.IconShown(), 278);
    EXPECT_EQ(Messenger().MainList().LineText(0), "[Fr:kim] hi");

    // A memo from the tab's partner goes to its tab.
    Memo(Cp("[메모:lee] to the tab"));
    // In a partner's own tab the line leaves out the "[Fr:lee]" lead, and a typed reply goes to
    // lee although no recipient was set.
    EXPECT_EQ(Messenger().Tabs().ListOf(1)->LineText(0), "to the tab");
    TypeLine(Messenger().MemoText(), "back");
    EXPECT_EQ(RequestTexts('l').back(), "S|1|lee|1|back|");
}

TEST_F(MemoCtrlTest, FourteenPartnerTabsAtMostButATalkStillOpens) {
    Create();
    ctrl->ShowMemo(true);
    CMemoTabCtrl& tabs = Messenger().Tabs();
    for (int i = 0; i < 14; ++i) {
        // OpenTab returns 1 when it opens a new tab and 0 when it does not. The main list is tab
        // 0, so m0 gets index 1 and m3 index 4; "M3" finds the latter because case is ignored.
        EXPECT_EQ(tabs.OpenTab("m" + std::to_string(i), 253, false), 1);
        if (i == 5) {
            // A partner whose tab is open only gets it selected.
            EXPECT_EQ(tabs.OpenTab("M3", 253, false), 0);
            EXPECT_EQ(tabs.currentIndex(), 4);
        }
    }
    EXPECT_EQ(tabs.OpenTab("m14", 253, false), 0);
    EXPECT_EQ(Notes().back(), Cp("1:1 메모는 최대 14명까지만 가능합니다."));
    // The talk tab is not held to the limit of 14, so the total is the main list, 14 partners and
    // the talk: 16.
    EXPECT_EQ(tabs.OpenTab("talker", 253, true), 1);
    EXPECT_EQ(tabs.count(), 16);
    // Index 2 holds m1. Once it is closed, later tabs move down by one, and m2 must be found at 2
    // together with its own list.
    tabs.CloseTab(2);
    EXPECT_EQ(tabs.FindTab("m1"), -1);
    EXPECT_EQ(tabs.FindTab("m2"), 2);
    EXPECT_EQ(tabs.ListOf(2)->objectName(), "105");
}

TEST_F(MemoCtrlTest, ClosingSavesTheSettingsAndTheLayoutsSwitch) {
    Create();
    ctrl->ShowBuddy(true);
    EXPECT_TRUE(ctrl->IsBuddyVisible());
    Shot(Messenger(), "memo_messenger_id_list_layout");
    Messenger().Button(memoid::kToggleLayout)->click();
    EXPECT_TRUE(ctrl->IsMemoVisible());
    Messenger().SetLeadLine(100);
    // The requested 100 is not taken as it stands: the lead line is kept within its limits and
    // ends at 163.
    EXPECT_EQ(Messenger().Settings().leadLine, 163);
    Messenger().Button(memoid::kClose)->click();
    EXPECT_FALSE(Messenger().isVisible());
    EXPECT_FALSE(ctrl->IsVisibleFlag());
    // The fallback of 9 tells a saved value from a missing one: reading 1 shows that closing wrote
    // the scheme.
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, memo::kMemoKey, memotext::kValueScheme, 9), 1u);

    // The refusal button.
    Messenger().Button(memoid::kRefuse)->click();
    // The button switches between two states: the first click sends X and the second sends O.
    Messenger().Button(memoid::kRefuse)->click();
    EXPECT_THAT(RequestTexts('l'), ElementsAre("MES|X|", "MES|O|"));
}

} // namespace
} // namespace memotest

namespace memotest {
namespace {

TEST_F(MemoCtrlTest, TheControlsEndClosesItsNoteAndSavesTheSettings) {
    Create();
    // The control is destroyed from inside its own modal note, so the code that opened the note
    // must not touch the control when the note returns. TearDown's later Destroy finds the pointer
    // null.
    answer = [this](CDialog&) { Destroy(); };
    Memo("ERR|bye|");
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, memo::kMemoKey, memotext::kValueScheme, 9), 1u);
}

TEST_F(MemoCtrlTest, AnotherMemberOnThisComputerGetsItsOwnLocalGroups) {
    // Local groups are stored under a subkey named after the member's ID, so this prepares the
    // second member's groups before the control starts.
    platform::WriteRegistryString(HKEY_CURRENT_USER, std::string(memo::kMemoKey) + "\\other",
                                  memotext::kValueLocalGroups, "$a|b|#|");
    Create();
    Messenger().Tree().SetLocalGroupsText("$mine|kim|#|");
    platform::WriteRegistryString(HKEY_CURRENT_USER, memo::kServicesKey, memotext::kValueMemberId, "other");
    // The member ID changed in the registry without any notice, and the control finds out when its
    // timer fires. It then has to save the old member's groups under lumo01 before the tree takes
    // those of the new one; otherwise "$mine|kim|#|" would be lost.
    clock.Advance(CMessengerDlg::kMemberTimerMs);
    EXPECT_EQ(Messenger().UserId(), "other");
    EXPECT_EQ(Messenger().Tree().GetLocalGroupsText(), "$a|b|#|");
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, std::string(memo::kMemoKey) + "\\lumo01",
                                           memotext::kValueLocalGroups),
              "$mine|kim|#|");
}

} // namespace
} // namespace memotest
