// dialogs_test.cpp: the list windows' prompts and small dialogs driven headless: the search
// prompt, the information box and tip window with their WM_POPUPNOTIFY pieces, the print range,
// the date dialog on the test clock, and the seven small dialogs' checks. Each one's picture with
// Korean content goes to the screenshots folder.
#include "listwnd/boardregisterdlg.h"
#include "listwnd/choicedlg.h"
#include "listwnd/copynamedlg.h"
#include "listwnd/datefinddlg.h"
#include "listwnd/dialog_layout.h"
#include "listwnd/downloadchoicedlg.h"
#include "listwnd/forwarddlg.h"
#include "listwnd/headtaildlg.h"
#include "listwnd/infoboxdlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/numberinputdlg.h"
#include "listwnd/printrangedlg.h"
#include "listwnd/searchdlg.h"
#include "listwnd/tipdlg.h"
#include "listwnd_fixture.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "veskutil/picedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace listwnd_test;
using listwnd::ItemAs;

namespace {

// "게시물 찾기" (find articles), "제목 :" (title), "안내" (information)
const std::string kFindArticles = "\xB0\xD4\xBD\xC3\xB9\xB0 \xC3\xA3\xB1\xE2";
const std::string kTitleLabel = "\xC1\xA6\xB8\xF1 :";
const std::string kInfo = "\xBE\xC8\xB3\xBB";
// "첫째 줄", "둘째 줄", "셋째 줄" (first, second, third line)
const std::string kLine1 = "\xC3\xB9\xC2\xB0 \xC1\xD9", kLine2 = "\xB5\xD1\xC2\xB0 \xC1\xD9",
                  kLine3 = "\xBC\xC2\xC2\xB0 \xC1\xD9";
// "더이상 팁이 없습니다." (no more tips), "범위가 틀렸습니다." (the range is wrong),
// "날짜 입력이 올바르지 못합니다." (the date is not right)
const std::string kNoMoreTips = "\xB4\xF5\xC0\xCC\xBB\xF3 \xC6\xC1\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kWrongRange = "\xB9\xFC\xC0\xA7\xB0\xA1 \xC6\xB2\xB7\xC8\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kBadDate = "\xB3\xAF\xC2\xA5 \xC0\xD4\xB7\xC2\xC0\xCC \xBF\xC3\xB9\xD9\xB8\xA3\xC1\xF6 "
                             "\xB8\xF8\xC7\xD5\xB4\xCF\xB4\xD9.";

// Turns an expected CP949 text into the QString that widgets return, so that both sides of a
// comparison have the same form.
QString Text(const std::string& cp949) {
    return platform::FromCp949(cp949);
}

TEST(SearchPrompt, ExplanationLinesAndAnEmptyEntryAsCancel) {
    CSearchDlg dialog;
    dialog.m_strTitle = kFindArticles;
    dialog.m_strLabel = kTitleLabel;
    // Markup characters on purpose: the entry must show and return them unchanged.
    dialog.m_strText = "<b>x</b>";
    // Mixes bare line feeds with one CR LF pair. The check after show() expects CR LF at every
    // break, so the pair already there must not be doubled.
    dialog.m_strExplanation = kLine1 + "\n" + kLine2 + "\r\n" + kLine3 + "\n";
    dialog.m_bShowExplanation = TRUE;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), Text(kFindArticles));
    EXPECT_EQ(dialog.m_strExplanation, kLine1 + "\r\n" + kLine2 + "\r\n" + kLine3 + "\r\n");
    auto* explanation = ItemAs<QPlainTextEdit>(&dialog, CSearchDlg::IDC_EXPLANATION);
    // Three lines and the empty block behind the last line break make four.
    EXPECT_EQ(explanation->document()->blockCount(), 4);
    EXPECT_EQ(ItemAs<QLineEdit>(&dialog, CSearchDlg::IDC_TEXT)->text(), QStringLiteral("<b>x</b>"));
    SaveScreenshot(&dialog, "search_explained");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), platform::IDOK);
    EXPECT_EQ(dialog.GetText(), "<b>x</b>");

    CSearchDlg empty;
    empty.m_strLabel = kTitleLabel;
    empty.show();
    // A fresh dialog that was never shown still has its full height, which gives the measure for
    // the one that shrank when shown without an explanation.
    const int fullHeight = CSearchDlg().height();
    EXPECT_FALSE(ItemAs<QPlainTextEdit>(&empty, CSearchDlg::IDC_EXPLANATION)->isVisible());
    EXPECT_LT(empty.height(), fullHeight / 2);
    SaveScreenshot(&empty, "search");
    // The entry is empty here, so OK has to end with the cancel result; callers then need no check
    // of their own for an empty text.
    empty.OnOK();
    EXPECT_EQ(empty.result(), platform::IDCANCEL);
}

TEST(InfoBox, ShowsTheOwnersTextAndReportsItsClosing) {
    OwnerWindow owner;
    // Made on the heap because closing is left to the owner; the test plays that part with the
    // delete further down.
    auto* box = new CInfoBoxDlg(&owner);
    box->Create();
    box->m_strText = kLine1 + " <a href=x>link</a>";
    // The text is already in m_strText, but only a notification with wParam 1 may bring it to the
    // label. A wParam of 3 must leave the label empty.
    box->PostMessage(WM_POPUPNOTIFY, 3, 1); // ignored
    Pump();
    EXPECT_EQ(ItemAs<QLabel>(box, CInfoBoxDlg::IDC_TEXT)->text(), QString());
    box->PostMessage(WM_POPUPNOTIFY, 1, 1);
    Pump();
    auto* label = ItemAs<QLabel>(box, CInfoBoxDlg::IDC_TEXT);
    EXPECT_EQ(label->text(), Text(box->m_strText));
    // Plain text format keeps the link markup in the sample visible as typed instead of turning it
    // into a link.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    SaveScreenshot(box, "infobox");
    // Enter on the button closes like Escape: the owner is told and destroys the box.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once, but the box's answer to its owner is a posted message,
    // so it is seen only after the Pump that follows.
    QApplication::sendEvent(listwnd::Item(box, platform::IDCANCEL), &enter);
    Pump();
    EXPECT_EQ(owner.posted, (std::vector<Posted>{{WM_POPUPNOTIFY, 2, 2}}));
    // Reporting the close does not hide the box. It stays up until the owner destroys it, and this
    // owner only records what it gets.
    EXPECT_TRUE(box->isVisible());
    delete box;

    // With no owner to tell, reject() has to hide the box itself.
    CInfoBoxDlg alone(nullptr);
    alone.Create();
    alone.reject();
    EXPECT_FALSE(alone.isVisible());
}

// Fixture for a tip window with a recording owner, starting at tip number 3. The tests feed it
// text through Piece as an owner would. TearDown deletes the window while owner_ still exists.
class TipWindow : public ::testing::Test {
protected:
    void SetUp() override {
        tip_ = new CTipDlg(&owner_);
        tip_->m_nTipNumber = 3;
        tip_->Create();
    }
    void TearDown() override { delete tip_; }
    // Hands over one part of a tip: the text goes into m_strText, then the notification is posted,
    // with last 0 while more parts follow and 1 for the final one. Pumping at once matters,
    // because the next call overwrites m_strText.
    void Piece(const std::string& text, LPARAM last) {
        tip_->m_strText = text;
        tip_->PostMessage(WM_POPUPNOTIFY, 1, last);
        Pump();
    }
    QString Shown() const { return ItemAs<QPlainTextEdit>(tip_, CTipDlg::IDC_TEXT)->toPlainText(); }
    // True only when both buttons are enabled, so a false result is already reached when one of
    // them is off.
    bool ButtonsOn() const {
        return listwnd::Item(tip_, CTipDlg::IDC_PREVIOUS)->isEnabled() &&
               listwnd::Item(tip_, CTipDlg::IDC_NEXT)->isEnabled();
    }

    OwnerWindow owner_;
    CTipDlg* tip_ = nullptr;
};

TEST_F(TipWindow, ATipInPiecesIsShownWholeAndTheButtonsComeBackAfterTheLast) {
    EXPECT_EQ(tip_->windowTitle(), Text("\xBF\xC0\xB4\xC3\xC0\xC7 Veskaro \xC6\xC1"));
    // Both steps stay locked from creation until a complete tip has come in.
    EXPECT_FALSE(ButtonsOn());
    Piece(kLine1 + "\n", 0);
    Piece(kLine2 + " <i>", 0);
    EXPECT_FALSE(ButtonsOn());
    Piece(kLine3, 1);
    // The parts are joined with nothing between them: the one line break comes from the first part
    // itself, and the tag stays literal text.
    EXPECT_EQ(Shown(), Text(kLine1 + "\n" + kLine2 + " <i>" + kLine3));
    EXPECT_TRUE(ButtonsOn());
    SaveScreenshot(tip_, "tip");
    // The next tip replaces the text.
    Piece(kLine2, 1);
    EXPECT_EQ(Shown(), Text(kLine2));
    // The number 2 is what the window posts to its owner on closing; sent to the window itself, it
    // must change nothing.
    tip_->PostMessage(WM_POPUPNOTIFY, 2, 1); // not for the box
    Pump();
    EXPECT_EQ(Shown(), Text(kLine2));
}

TEST_F(TipWindow, StepsAskTheOwnerAndTheEndsSayThereAreNoMore) {
    platform::PromptRecorder prompts;
    // m_bHasNext has not been set, so this step gives a prompt and posts nothing. The list of
    // posted messages further down therefore starts with the step after it.
    tip_->OnNext(); // no next tip
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNoMoreTips});
    tip_->m_bHasNext = TRUE;
    Piece(kLine1, 1);
    // From number 3 this asks the owner for tip 4. The buttons go off while the request is open,
    // so a second step cannot overtake the answer.
    tip_->OnNext();
    EXPECT_FALSE(ButtonsOn());
    // Plays the owner's answer, which ends the wait before the next step is tried.
    Piece(kLine2, 1);
    tip_->OnPrevious();
    Pump();
    // lParam is the number of the wanted tip: 3 + 1 = 4 for the next one, then 4 - 1 = 3 for the
    // previous one. The window keeps the count itself, as the test does not touch m_nTipNumber
    // between the steps.
    EXPECT_EQ(owner_.posted, (std::vector<Posted>{{WM_POPUPNOTIFY, 1, 4}, {WM_POPUPNOTIFY, 1, 3}}));
    // 0 is the lower end: stepping back from it brings the second prompt instead of a request.
    tip_->m_nTipNumber = 0;
    tip_->OnPrevious();
    EXPECT_EQ(prompts.Shown().size(), 2u);
    // Closing with a next tip leaves the owner the following number.
    owner_.posted.clear();
    tip_->m_nTipNumber = 7;
    tip_->reject();
    Pump();
    // Closing is reported with wParam 2 and lParam 0, while the information box sends 2 and 2.
    EXPECT_EQ(owner_.posted, (std::vector<Posted>{{WM_POPUPNOTIFY, 2, 0}}));
    EXPECT_EQ(tip_->m_nTipNumber, 8);
}

TEST(TipWindowSimple, ShowsTheTextAlone) {
    CTipDlg tip(nullptr);
    tip.m_bSimple = TRUE;
    tip.m_strTitle = kInfo;
    tip.Create();
    tip.m_strText = kLine1;
    tip.PostMessage(WM_POPUPNOTIFY, 1, 1);
    Pump();
    EXPECT_FALSE(listwnd::Item(&tip, CTipDlg::IDC_LABEL)->isVisible());
    EXPECT_FALSE(listwnd::Item(&tip, CTipDlg::IDC_NEXT)->isVisible());
    EXPECT_EQ(tip.windowTitle(), Text(kInfo));
    SaveScreenshot(&tip, "tip_simple");
    // As with the information box, a window without an owner closes itself.
    tip.reject();
    EXPECT_FALSE(tip.isVisible());
}

TEST(PrintRange, OnlyNumbersWithinTheBoundsPass) {
    platform::PromptRecorder prompts;
    CPrintRangeDlg dialog;
    dialog.m_strLabel =
        "\xBC\xB1\xC5\xC3\xC7\xD2 \xBC\xF6 \xC0\xD6\xB4\xC2 \xB9\xFC\xC0\xA7 : 120 ~101\xB1\xEE\xC1\xF6";
    // The range runs downwards, from the higher number to the lower, so a valid entry has to lie
    // between 120 and 101.
    dialog.m_nFrom = 120;
    dialog.m_nTo = 101;
    dialog.show();
    auto* from = ItemAs<QLineEdit>(&dialog, CPrintRangeDlg::IDC_FROM);
    auto* to = ItemAs<QLineEdit>(&dialog, CPrintRangeDlg::IDC_TO);
    // The fields are locked until the range button is chosen.
    EXPECT_FALSE(from->isEnabled());
    SaveScreenshot(&dialog, "printrange");
    ItemAs<QRadioButton>(&dialog, CPrintRangeDlg::IDC_RANGE)->click();
    EXPECT_TRUE(from->isEnabled());
    const struct {
        const char *from, *to;
        bool passes;
    } cases[] = {{"130", "101", false}, {"120", "100", false}, {"", "110", false}, {"115", "101", true}};
    // 130 lies above the upper bound, 100 below the lower one, and an empty field is no number.
    // 115 to 101 lies inside and passes.
    for (const auto& c : cases) {
        from->setText(QString::fromLatin1(c.from));
        to->setText(QString::fromLatin1(c.to));
        // Clears the result of the round before, so that a pass can only come from this OnOK.
        dialog.setResult(0);
        dialog.OnOK();
        EXPECT_EQ(dialog.result() == platform::IDOK, c.passes) << c.from << " " << c.to;
    }
    // One prompt for each of the three refused ranges and none for the accepted one.
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>(3, kWrongRange));
    EXPECT_EQ(dialog.m_nChoice, 1);
    EXPECT_EQ(dialog.m_nFrom, 115u);
    // "All" puts the bounds back.
    ItemAs<QRadioButton>(&dialog, CPrintRangeDlg::IDC_ALL)->click();
    // m_nFrom holds 115 by now, so the dialog must have kept the original bounds apart from the
    // values it gives back.
    EXPECT_EQ(from->text(), QStringLiteral("120"));
    EXPECT_EQ(to->text(), QStringLiteral("101"));
    // The choice changes with the click, without another OnOK.
    EXPECT_EQ(dialog.m_nChoice, 0);
}

TEST(DateFind, ProposesTodayWithTwoDigitYearsAndChecksMonthAndDay) {
    // The clock must be set before the dialog is made and shown, since the proposed date comes
    // from it.
    platform::TestClock clock;
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so these values mean 5 January 2005. Noon
    // is far enough from midnight that a shift of an hour would not change the day.
    when.tm_year = 2005 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 5;
    when.tm_hour = 12;
    clock.SetWallTime(std::chrono::system_clock::from_time_t(std::mktime(&when)));
    platform::PromptRecorder prompts;
    CDateFindDlg dialog;
    dialog.show();
    auto* year = ItemAs<CPicEdit>(&dialog, CDateFindDlg::IDC_YEAR);
    auto* month = ItemAs<CPicEdit>(&dialog, CDateFindDlg::IDC_MONTH);
    auto* day = ItemAs<CPicEdit>(&dialog, CDateFindDlg::IDC_DAY);
    std::string shown;
    year->GetData(shown, TRUE);
    // 2005 shortens to the two-digit year 5, shown without a leading zero. GetDate pads each part
    // to two digits, which gives 050105.
    EXPECT_EQ(shown, "5");
    SaveScreenshot(&dialog, "datefind");
    dialog.OnOK();
    EXPECT_EQ(dialog.GetDate(), "050105");
    const struct {
        const char *year, *month, *day;
        const char* date; // null: refused
    } cases[] = {{"99", "1", "5", "990105"},
                 {"99", "13", "5", nullptr},
                 {"99", "12", "0", nullptr},
                 {"0", "12", "31", "001231"}};
    // Month 13 and day 0 each break one limit and are refused with a prompt. Year 0 is valid and
    // becomes 00, and 12/31 shows that the highest month and day still pass.
    for (const auto& c : cases) {
        // Each case starts from empty fields, so no digits of the proposed date or of the case
        // before can mix with the new ones.
        year->ClearData();
        month->ClearData();
        day->ClearData();
        year->SetData(c.year, 0, FALSE, FALSE);
        month->SetData(c.month, 0, FALSE, FALSE);
        day->SetData(c.day, 0, FALSE, FALSE);
        // The first case ends with IDOK; without this reset the refused ones after it would still
        // show that result.
        dialog.setResult(0);
        dialog.OnOK();
        if (c.date) {
            EXPECT_EQ(dialog.result(), platform::IDOK);
            EXPECT_EQ(dialog.GetDate(), c.date);
        } else {
            EXPECT_EQ(dialog.result(), 0) << c.month << "/" << c.day;
        }
    }
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>(2, kBadDate));
}

TEST(SmallDialogs, ChoiceShowsUpToFiveWithTheMiddleOneSet) {
    CChoiceDlg dialog;
    // Has to be filled before show(), as the buttons already carry these texts right after it.
    dialog.m_arrChoices = {kLine1, kLine2, kLine3};
    dialog.show();
    EXPECT_TRUE(ItemAs<QRadioButton>(&dialog, 1010)->isChecked());
    // The second text stands on 1009 although the first choice is 1007, so a button id cannot be
    // worked out as 1007 plus the position.
    EXPECT_EQ(ItemAs<QRadioButton>(&dialog, 1009)->text(), Text(kLine2));
    // A button without a text of its own shows a single blank.
    EXPECT_EQ(ItemAs<QRadioButton>(&dialog, 1011)->text(), QStringLiteral(" "));
    SaveScreenshot(&dialog, "choice");
    ItemAs<QRadioButton>(&dialog, 1007)->setChecked(true);
    dialog.OnOK();
    // m_nSelected is the position in the list counted from 0, not the button id.
    EXPECT_EQ(dialog.m_nSelected, 0);
}

TEST(SmallDialogs, DownloadChoiceEndsWithTheBasketButton) {
    CDownloadChoiceDlg dialog;
    dialog.show();
    SaveScreenshot(&dialog, "downloadchoice");
    ItemAs<QPushButton>(&dialog, CDownloadChoiceDlg::IDC_BASKET)->click();
    // The dialog ends with the button's own id, so its caller can tell this way out by the result
    // alone.
    EXPECT_EQ(dialog.result(), CDownloadChoiceDlg::IDC_BASKET);
}

TEST(SmallDialogs, HeadTailGivesBackItsFourValuesOnlyOnOk) {
    CHeadTailDlg dialog;
    dialog.m_strHead = kLine1;
    dialog.m_bAutoBody = TRUE;
    dialog.show();
    EXPECT_TRUE(ItemAs<QCheckBox>(&dialog, CHeadTailDlg::IDC_AUTO_BODY)->isChecked());
    SaveScreenshot(&dialog, "headtail");
    ItemAs<QLineEdit>(&dialog, CHeadTailDlg::IDC_TAIL)->setText(Text(kLine2));
    ItemAs<QCheckBox>(&dialog, CHeadTailDlg::IDC_AUTO_HEAD_TAIL)->setChecked(true);
    // The edits are in the controls by now, but reject() must not copy them to the members.
    dialog.reject();
    EXPECT_EQ(dialog.m_strTail, "");
    EXPECT_FALSE(dialog.m_bAutoHeadTail);
    // Works on the same dialog after the rejection: the controls still hold the edits, and OK
    // copies them out. The head and the body option were not touched and must come back as they
    // were set.
    dialog.OnOK();
    EXPECT_EQ(dialog.m_strHead, kLine1);
    EXPECT_EQ(dialog.m_strTail, kLine2);
    EXPECT_TRUE(dialog.m_bAutoHeadTail);
    EXPECT_TRUE(dialog.m_bAutoBody);
}

TEST(SmallDialogs, CopyNameWithAnEmptyNameIsCancel) {
    CCopyNameDlg dialog;
    dialog.m_strCaption = "\xBA\xB9\xBB\xE7";
    dialog.m_strFileName = "\xC0\xDA\xB7\xE1.TXT"; // "자료.TXT"
    dialog.m_bHideOverwrite = TRUE;
    dialog.show();
    EXPECT_FALSE(ItemAs<QCheckBox>(&dialog, CCopyNameDlg::IDC_OVERWRITE)->isVisible());
    SaveScreenshot(&dialog, "copyname");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), platform::IDOK);
    // The result is IDOK from the step before, so the next check proves that OK with an empty name
    // really sets IDCANCEL.
    ItemAs<QLineEdit>(&dialog, CCopyNameDlg::IDC_NAME)->clear();
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), platform::IDCANCEL);
}

TEST(SmallDialogs, ForwardNeedsBothFieldsAndARoomNumberAsksSilently) {
    const std::string enterId =
        "ID\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0";
    const std::string enterTitle = "\xC1\xA6\xB8\xF1\xC0\xBB \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 "
                                   "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0";
    // Runs the same steps twice: once with the default first label, where refusals prompt, and
    // once with the room number label, where they are silent.
    for (const bool room : {false, true}) {
        // Made anew in each round, so prompts of the first round are not counted in the second.
        platform::PromptRecorder prompts;
        CForwardDlg dialog;
        // The label text alone switches the dialog to its room form; the test sets no other flag.
        if (room) {
            dialog.m_strFirstLabel = "\xB9\xE6\xB9\xF8\xC8\xA3:"; // "방번호:"
        }
        dialog.show();
        EXPECT_EQ(listwnd::Item(&dialog, CForwardDlg::IDC_HINT)->isVisible(), !room);
        if (!room) {
            SaveScreenshot(&dialog, "forward");
        }
        // Both fields are empty, so this asks for the id. The second OnOK comes with the first
        // field filled and asks for the title.
        dialog.OnOK();
        ItemAs<QLineEdit>(&dialog, CForwardDlg::IDC_FIRST)->setText(QStringLiteral("friend"));
        dialog.OnOK();
        // Still 0 after two refusals: the dialog was neither accepted nor cancelled. This holds
        // for the room form too, where no prompt tells the user.
        EXPECT_EQ(dialog.result(), 0);
        const std::vector<std::string> asked =
            room ? std::vector<std::string>() : std::vector<std::string>{enterId, enterTitle};
        EXPECT_EQ(prompts.Texts(), asked);
        ItemAs<QLineEdit>(&dialog, CForwardDlg::IDC_SECOND)->setText(Text(kLine1));
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), platform::IDOK);
        EXPECT_EQ(dialog.m_strSecond, kLine1);
    }
}

TEST(SmallDialogs, NumberPromptStaysOpenOnZero) {
    CNumberInputDlg dialog;
    dialog.m_strLabel = "\xC1\xB6\xC8\xB8\xBC\xF6 :"; // "조회수 :"
    dialog.show();
    auto* field = ItemAs<QLineEdit>(&dialog, CNumberInputDlg::IDC_NUMBER);
    EXPECT_EQ(field->text(), QStringLiteral("30"));
    SaveScreenshot(&dialog, "number");
    // Zero, an empty field and a number beyond the 32-bit range are all refused. No reset of the
    // result is needed between them, since none may change it from 0.
    for (const char* refused : {"0", "", "99999999999"}) {
        field->setText(QString::fromLatin1(refused));
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), 0) << refused;
    }
    field->setText(QStringLiteral("5000"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), platform::IDOK);
    EXPECT_EQ(dialog.m_nNumber, 5000u);
}

TEST(SmallDialogs, BoardRegistrationStartsWithTheFirstKind) {
    CBoardRegisterDlg dialog;
    dialog.show();
    SaveScreenshot(&dialog, "boardregister");
    ItemAs<QLineEdit>(&dialog, CBoardRegisterDlg::IDC_TITLE)->setText(Text(kLine1));
    dialog.OnOK();
    // No kind was chosen in the test, so this is the value the dialog starts with.
    EXPECT_EQ(dialog.m_strKind, "WORD");
    EXPECT_EQ(dialog.m_strTitle, kLine1);
}

} // namespace
