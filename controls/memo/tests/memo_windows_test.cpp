// memo_windows_test.cpp: the messenger's lists, edits and away dialog, offscreen: the 200-line
// bound, copying, saving and appending files byte for byte, the recipient selection, smileys,
// refused typing and pastes, and away replies.
#include "memo_ctrl_fixture.h"

#include "controls/memo/away_dlg.h"
#include "controls/memo/core/memo_ids.h"
#include "controls/memo/exposure_dlg.h"
#include "controls/memo/member_info_dlg.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_line_tip.h"
#include "controls/memo/memo_list.h"
#include "controls/memo/memo_tabs.h"
#include "controls/memo/option_dlg.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/colour_dialog.h"
#include "platform/prompt/file_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <gmock/gmock.h>

namespace memotest {
namespace {

using ::testing::ElementsAre;

// Binary mode keeps the line ends as they are on disk, which the byte comparisons need. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MemoWindowsTest : public MemoCtrlTest {
protected:
    // The base fixture comes first, then the control is created and the messenger shown, since the
    // tests reach their windows through it. The fixed size keeps widths and layout the same in
    // each test.
    void SetUp() override {
        MemoCtrlTest::SetUp();
        Create();
        ctrl->ShowMemo(true);
        Messenger().resize(550, 382);
    }
    CMemoListBox& List() { return Messenger().MainList(); }
};

TEST_F(MemoWindowsTest, TheListKeepsItsNewestLinesAndStampsThem) {
    for (int i = 0; i < 201; ++i) {
        Messenger().AddReceivedLine("[Fr:kim] line " + std::to_string(i), true);
    }
    EXPECT_EQ(List().LineCount(), 201);
    Messenger().AddReceivedLine("[Fr:kim] newest (3/5 9:7)", true);
    ASSERT_EQ(List().LineCount(), 102);
    EXPECT_EQ(List().LineText(0), "[Fr:kim] line 100");
    // A line that already ends in a time in brackets gets no stamp of its own; the others get one
    // that starts with "(".
    EXPECT_EQ(List().LineRecord(101).time, "");
    EXPECT_FALSE(List().LineRecord(0).time.empty());
    EXPECT_EQ(List().LineRecord(0).time.front(), '(');
}

TEST_F(MemoWindowsTest, CopySaveAndAppendWriteTheLines) {
    Messenger().AddReceivedLine("[Fr:kim] hello\r\n", true);
    Messenger().AddReceivedLine("[To:lee] bye", true);
    List().RunCommand(CMemoListBox::kCmdSelectAll);
    // Selecting lines also fills the recipient field with the senders of received lines. The
    // "[To:lee]" line is the member's own and adds nobody.
    EXPECT_EQ(Messenger().Recipient(), "kim");
    List().RunCommand(CMemoListBox::kCmdCopy);
    EXPECT_EQ(platform::GetClipboardCp949(), "hello\r\nbye");

    const std::filesystem::path file = registry.path() / "saved.txt";
    // The hook answers in place of the save dialog. It refers to local variables of this test, so
    // the previous hook must be put back before they go out of scope.
    const auto previous = platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest& request) {
        EXPECT_EQ(request.fileName, Cp("Veskaro98메모"));
        return std::optional<std::string>(file.string());
    });
    List().RunCommand(CMemoListBox::kCmdNewFile);
    platform::SetFileSaveHook(previous);
    const std::string block = ReadBytes(file);
    // The comparison starts at the end of the heading, so the heading's own text does not matter
    // here. The "]" in "[Fr:kim] hello" is followed by a space and cannot match first.
    EXPECT_EQ(block.substr(block.find("]\r\n")),
              "]\r\n\r\n[Fr:kim] hello\r\n[To:lee] bye\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(Messenger().RecentFiles()->Store(), file.string() + "|");
    EXPECT_EQ(Notes().back(), Cp("메모를 saved.txt 파일에 저장하였습니다."));

    // The lines are still selected, so the recent file gets the same block appended, not written
    // over. Once the file is gone, the same command reports it, drops it from the recent list and
    // does not create it again.
    List().RunCommand(CMemoListBox::kCmdFirstRecent);
    EXPECT_EQ(ReadBytes(file), block + block);
    std::filesystem::remove(file);
    List().RunCommand(CMemoListBox::kCmdFirstRecent);
    EXPECT_EQ(Notes().back(), Cp("saved.txt 파일을 찾을 수 없습니다."));
    EXPECT_EQ(Messenger().RecentFiles()->Store(), "");
    EXPECT_FALSE(std::filesystem::exists(file));

    List().RunCommand(CMemoListBox::kCmdDelete);
    EXPECT_EQ(List().LineCount(), 0);
}

TEST_F(MemoWindowsTest, TheEditsRefuseWhatWouldBreakARecord) {
    CMemoEdit& text = Messenger().MemoText();
    text.setFocus();
    QTest::keyClicks(&text, "a|b");
    EXPECT_EQ(text.Text(), "ab");
    QTest::keyClick(&text, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(text.Text(), "ab@}->--");
    // Typing loses just the bar, while a paste that contains one is refused as a whole, with a
    // note, and the text stays as it was.
    platform::SetClipboardCp949("x|y");
    text.paste();
    EXPECT_EQ(text.Text(), "ab@}->--");
    EXPECT_EQ(Notes().back(), memotext::kNotePasteRefused);
    // Backspace at the start of a line does not join lines.
    text.setPlainText("one\ntwo");
    QTextCursor cursor = text.textCursor();
    // Position 4 is the start of "two": three letters and the line break come before it.
    cursor.setPosition(4);
    text.setTextCursor(cursor);
    QTest::keyClick(&text, Qt::Key_Backspace);
    EXPECT_EQ(text.Text(), "one\ntwo");
    // An empty line sends nothing.
    text.setPlainText("");
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_TRUE(host.requests.empty());

    CRecipientEdit& recipient = Messenger().RecipientField();
    recipient.setFocus();
    recipient.clear();
    // The recipient field drops the bar and the "@" as they are typed but keeps the comma and
    // space that separate IDs.
    QTest::keyClicks(&recipient, "ki|m, l@ee");
    EXPECT_EQ(recipient.Text(), "kim, lee");
    platform::SetClipboardCp949("a|b");
    QTest::keyClick(&recipient, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(recipient.Text(), "kim, lee");
}

TEST_F(MemoWindowsTest, AwayModeAnswersEveryMemoWithTheChosenMessage) {
    Messenger().Settings().away = "lunch/" + Cp("점심 먹으러 갔어요") + "|";
    // The callback runs while the dialog is open, so it has to be set before the click that opens
    // it. Notes shown from inside the dialog come through it as well, and the cast lets them pass.
    answer = [this](CDialog& dialog) {
        auto* away = dynamic_cast<CAwayMsgDlg*>(&dialog);
        if (!away) {
            return; // a note inside
        }
        ASSERT_EQ(away->Entries().size(), 1u);
        away->OnToggleEdit();
        Shot(dialog, "memo_away_dialog");
        // The default title can be neither saved nor deleted; a new title is added.
        away->SetEdits(memotext::kAwayDefaultTitle, "x");
        away->OnSave();
        away->SetEdits(memotext::kAwayDefaultTitle, "x");
        away->OnDelete();
        away->SetEdits("back", "in ten\nminutes");
        away->OnSave();
        ASSERT_EQ(away->Entries().size(), 2u);
        // The line feed is taken out when the message is saved. BuildMemoRecord refuses a field
        // with a line feed, so the message could not be sent as a reply otherwise.
        EXPECT_EQ(away->Entries()[1].message, "in tenminutes");
        away->OnAwayButton();
        EXPECT_TRUE(Messenger().IsAwayMode());
        // A memo that arrives in away mode is answered at once: the reply goes to its sender with
        // the away mark and the message just saved, not the older "lunch" one.
        Memo(Cp("[메모:kim] are you there"));
        EXPECT_EQ(RequestTexts('l').back(), Cp("S|1|kim|1|(부재중)in tenminutes|"));
        away->OnAwayButton(); // "다시 메모로"
    };
    Messenger().Button(memoid::kAway)->click();
    EXPECT_FALSE(Messenger().IsAwayMode());
    EXPECT_EQ(Messenger().Settings().away, "lunch/" + Cp("점심 먹으러 갔어요") + "|back/in tenminutes|");
    EXPECT_THAT(Notes(), ElementsAre(memotext::kNoteAwayDefaultFixed, memotext::kNoteAwayDefaultKept));
}

TEST_F(MemoWindowsTest, ListSelectionWritesTheSendersAsRecipients) {
    Messenger().AddReceivedLine("[Fr:kim] a", true);
    Messenger().AddReceivedLine("[To:lee] b", true);
    // The same sender in capitals adds no second recipient and shares the colour slot of "kim".
    Messenger().AddReceivedLine("[Fr:KIM] c", true);
    Messenger().AddReceivedLine("[Fr:park] d", true);
    List().RunCommand(CMemoListBox::kCmdSelectAll);
    EXPECT_EQ(Messenger().Recipient(), "kim park");
    List().RunCommand(CMemoListBox::kCmdDeselectAll);
    EXPECT_EQ(Messenger().Recipient(), "");
    // kim and park hold slots 0 and 1 for the session; own lines draw in the own colour.
    EXPECT_EQ(List().LineRecord(2).slot, 0);
    EXPECT_EQ(List().LineRecord(3).slot, 1);
    EXPECT_EQ(List().LineRecord(1).slot, -1);
}

} // namespace
} // namespace memotest

namespace memotest {
namespace {

TEST_F(MemoWindowsTest, TheOptionsChangeTheLookAndWhatIsSent) {
    const auto previous = platform::SetColourDialogHook(
        [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); });
    answer = [this](CDialog& dialog) {
        auto* options = dynamic_cast<CMemoOptionDlg*>(&dialog);
        ASSERT_NE(options, nullptr);
        CMemoListBox& preview = options->Preview();
        // Row 0 is the member's own line, so the slots start one row later: picking the colour of
        // row 1 changes slotColours[0]. Row 13, the last, has slot -2, which is no index into that
        // array.
        ASSERT_EQ(preview.LineCount(), 14);
        EXPECT_EQ(preview.LineText(0), Cp("[Fr:lumo01] lumo01님의 메모 색상입니다."));
        EXPECT_EQ(preview.LineRecord(13).slot, -2);
        Shot(dialog, "memo_options_dialog");
        dialog.findChild<QRadioButton*>("203")->click();
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("207")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("207")->isChecked());
        options->PickLineColour(1); // no colour choice outside the user-defined scheme
        EXPECT_NE(options->Values().slotColours[0], memo::Rgb(1, 2, 3));
        dialog.findChild<QRadioButton*>("205")->click();
        options->PickLineColour(1);
        EXPECT_EQ(options->Values().slotColours[0], memo::Rgb(1, 2, 3));
        options->PickBackground();
        EXPECT_EQ(options->ListBackground(), QColor(1, 2, 3));
        dialog.findChild<QLineEdit*>("1004")->setText("<");
        // The bar is refused whether it is typed or arrives as an input-method character, so the
        // footer ends up as ">★". A bar in it would make BuildMemoRecord refuse the member's
        // memos.
        QTest::keyClicks(dialog.findChild<QLineEdit*>("1005"), ">|");
        // A special character picked for the footer arrives as an input-method character.
        auto* footer = dynamic_cast<COptionEdit*>(dialog.findChild<QLineEdit*>("1005"));
        ASSERT_NE(footer, nullptr);
        ::SendMessage(footer->GetSafeHwnd(), WM_IME_CHAR, 0xA1DA, 1); // "★"
        ::SendMessage(footer->GetSafeHwnd(), WM_IME_CHAR, '|', 1);
        dialog.findChild<QCheckBox*>("221")->click();
        dialog.findChild<QPushButton*>("1")->click();
    };
    Messenger().Button(memoid::kOptions)->click();
    platform::SetColourDialogHook(previous);
    EXPECT_THAT(RequestTexts('U'), ElementsAre("BUDDY|A|X|"));
    EXPECT_EQ(Messenger().Settings().scheme, 2);
    EXPECT_EQ(Messenger().Settings().slotColours[0], memo::Rgb(1, 2, 3));
    EXPECT_EQ(Messenger().Settings().footer, Cp(">★"));
    // The new header and footer apply to the next memo without a restart: "<", "hi" and ">★" are
    // joined into one field.
    Messenger().SetRecipient("kim");
    Messenger().SendText("hi");
    EXPECT_EQ(RequestTexts('l').back(), Cp("S|1|kim|1|<hi>★|"));
    // ShowOption runs the same dialog, flagged while it is open.
    answer = [this](CDialog& dialog) {
        EXPECT_TRUE(ctrl->IsOptionVisible());
        dialog.reject();
    };
    ctrl->ShowOption();
    EXPECT_FALSE(ctrl->IsOptionVisible());
}

} // namespace
} // namespace memotest

namespace memotest {
namespace {

TEST_F(MemoWindowsTest, TheExposureIsSentAndTheHostsAnswerClosesIt) {
    Buddy("P|X|"); // the session's stored exposure
    // This callback serves nested dialogs. For the options dialog it presses the button that opens
    // the exposure dialog, which runs through the same callback before the options are rejected.
    answer = [this](CDialog& dialog) {
        if (dialog.objectName() == "252") {
            dialog.findChild<QPushButton*>("244")->click();
            dialog.reject();
            return;
        }
        auto* exposure = dynamic_cast<CBuddyExposureDlg*>(&dialog);
        if (!exposure) {
            return; // a note
        }
        EXPECT_EQ(exposure->Mode(), 0);
        EXPECT_FALSE(exposure->List(0).isEnabled());
        dialog.findChild<QRadioButton*>("247")->click();
        exposure->OnOK(); // an empty allow list is refused
        // The first pass adds "kim", with "!" and "@" dropped while typing. The second gives the
        // same ID in capitals and is refused with a note, its editor left open; Escape then
        // abandons that row, so one remains.
        for (const char* id : {"kim", "KIM"}) {
            exposure->AddRow(0);
            ASSERT_NE(exposure->Editor(), nullptr);
            exposure->Editor()->clear();
            QTest::keyClicks(exposure->Editor(), QString::fromLatin1(id) + "!@");
            QTest::keyClick(exposure->Editor(), Qt::Key_Return);
        }
        ASSERT_NE(exposure->Editor(), nullptr); // the second kim keeps the editor
        QTest::keyClick(exposure->Editor(), Qt::Key_Escape);
        EXPECT_EQ(exposure->List(0).count(), 1);
        Shot(dialog, "memo_exposure_dialog");
        exposure->OnOK();
        EXPECT_EQ(RequestTexts('U').back(), "BUDDY|P|A|kim|");
        EXPECT_TRUE(WaitBox()->isVisible());
        // A reply that names IDs is a refusal: kim/F brings the note about an unknown ID, lee/Q
        // brings none, and the dialog stays open for a correction. The empty reply "P||" means
        // acceptance and closes it.
        Buddy("P|kim/F|lee/Q|");
        EXPECT_TRUE(dialog.isVisible());
        Buddy("P||");
        EXPECT_FALSE(dialog.isVisible());
    };
    Messenger().Button(memoid::kOptions)->click();
    EXPECT_THAT(Notes(), ElementsAre(Cp("목록에 등록된 사람이 없습니다."), Cp("이미 같은 ID가 있습니다."),
                                     Cp("kim는(은) 없는 ID입니다.")));
    // Mode 2 is the number that ParseExposureRecord gives for the letter A, and the list keeps its
    // closing bar.
    EXPECT_EQ(Messenger().ExposureMode(), 2);
    EXPECT_EQ(Messenger().AllowList(), "kim|");
}

} // namespace
} // namespace memotest

namespace memotest {
namespace {

TEST_F(MemoWindowsTest, TheProfilePopupClosesAfterTwentySeconds) {
    CMemberInfoDlg info(true, Cp("kim|김철수|학생|3/5|99/1/2|서울|바둑|안녕하세요|대화방|X|"), &Messenger());
    info.show();
    EXPECT_EQ(info.findChild<QLabel*>("234")->text(), QString::fromUtf8("김철수"));
    EXPECT_EQ(info.findChild<QLabel*>("242")->text(),
              QString::fromUtf8("현재메뉴 : 대화방\n대화초대 : 거부"));
    Shot(info, "memo_member_info");
    // One millisecond short of 20,000 the popup is still there, and the next one closes it. The
    // test clock makes this exact without waiting.
    clock.Advance(19'999);
    EXPECT_TRUE(info.isVisible());
    clock.Advance(1);
    EXPECT_FALSE(info.isVisible());
}

} // namespace
} // namespace memotest

namespace memotest {
namespace {

// Every line is as wide as the widest with 40 pixels more, and the list scrolls sideways to it.
TEST_F(MemoWindowsTest, ALineWiderThanItsListScrollsSideways) {
    Messenger().AddReceivedLine("[Fr:kim] short", true);
    EXPECT_EQ(List().visualItemRect(List().item(0)).width(), List().viewport()->width());
    const std::string wide = "[Fr:kim] " + std::string(120, 'w');
    Messenger().AddReceivedLine(wide, true);
    // Pending events are handled first so that the scroll range is up to date when it is read.
    QApplication::processEvents();
    const int extent = List().fontMetrics().horizontalAdvance(QString::fromStdString(wide)) + 40;
    // The short line takes the width of the long one as well, so both rows reach as far as the
    // list can scroll.
    EXPECT_EQ(List().visualItemRect(List().item(0)).width(), extent);
    EXPECT_EQ(List().visualItemRect(List().item(1)).width(), extent);
    EXPECT_EQ(List().horizontalScrollBar()->maximum(), extent - List().viewport()->width());
}

TEST_F(MemoWindowsTest, ALineWiderThanItsListShowsWholeInItsPopup) {
    Messenger().AddReceivedLine("[Fr:kim] short", true);
    Messenger().AddReceivedLine("[Fr:kim] " + std::string(120, 'w'), true);
    // Adding lines may have moved the view, so it is put back to the top before the hover points
    // are taken from the rows.
    List().scrollToTop();
    const QPoint first = List().visualItemRect(List().item(0)).center();
    const QPoint second = List().visualItemRect(List().item(1)).center();
    List().HoverAt(first);
    EXPECT_FALSE(List().LineTip().isVisible());
    List().HoverAt(second);
    ASSERT_TRUE(List().LineTip().isVisible());
    EXPECT_EQ(List().LineTip().Text().substr(0, 9), "[Fr:kim] ");
    // The popup may be wider than the list itself; a popup held to the list's width would cut the
    // line again.
    EXPECT_GT(List().LineTip().width(), List().viewport()->width());
    Shot(List().LineTip(), "memo_line_tip");
    // The cursor is elsewhere: the next check hides it.
    clock.Advance(CMemoLineTip::kCheckMs);
    EXPECT_FALSE(List().LineTip().isVisible());
}

} // namespace
} // namespace memotest
