// basket_dlg_test.cpp: the basket question box, the basket dialog and the logout choice on the
// headless frame with the real driver: the records they send and take, the basket flag, the fetch
// and delete requests, headings that never stay selected, the host's messages, events passed on to
// the frame, Escape, and a picture of each.
#include "client/session/host_dialogs/tests/host_dialog_fixture.h"

#include "client/session/host_dialogs/basket_dlg.h"
#include "client/session/host_dialogs/basket_wait_dlg.h"
#include "client/session/host_dialogs/logout_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The bytes expected for one request: its text and a closing NUL. The NUL is added as a counted
// string because a literal "\0" would be taken as an empty C string.
std::string Request(const std::string& text) {
    return text + std::string(1, '\0');
}

// The literals in this source are UTF-8, while the host's records and the texts compared with them
// are CP949.
std::string Cp949(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// Sends the press straight to the widget and returns after it has been handled, so the next line
// can check the effect.
void PressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// The dialogs' controls carry their numeric ID as object name, which is how the tests find them.
QPushButton* Button(QWidget& dialog, int id) {
    auto* button = dialog.findChild<QPushButton*>(QString::number(id));
    EXPECT_NE(button, nullptr) << id;
    return button;
}

// Five heading lines of the host, then three files.
std::string BasketList() {
    // Rows as the dialog shows them: title, column heads, rule, "3" and "-" are rows 0 to 4, the
    // three files rows 5 to 7. The row numbers in the tests below rest on this layout.
    return Cp949("장바구니 목록|이름\t크기\t날짜|----|") + "3|-|" + Cp949("사진 모음.jpg") +
           "\t1024\t98-12-01|b.txt\t20\t98-12-02|" + Cp949("노래.mp3") + "\t4000\t98-12-03|";
}

// The dialogs with their frame's events recorded.
template <typename Dialog> class WithFrame : public Dialog {
public:
    RecordingFrame frame;

protected:
    // Sends what the dialog passes on to the recording frame, so that a test can tell a consumed
    // event from a forwarded one.
    HWND GetFrameHwnd() const override { return frame.GetSafeHwnd(); }
};

using BasketWaitTest = HostDialogTest;

// Runs the question twice, once for each answer, and feeds records that must not end it before the
// one that does.
TEST_F(BasketWaitTest, AsksTheHostAndKeepsItsAnswerInTheBasketFlag) {
    const struct {
        const char* answer;
        int result;
        BOOL flag;
    } cases[] = {{"BBYE|OK|", platform::IDOK, TRUE}, {"BBYE|NOK|", platform::IDCANCEL, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The flag starts as the opposite of the expected value; otherwise a dialog that never
        // wrote it would pass too.
        manager_->m_bBagItemInsertion = !c.flag;
        WithFrame<CBasketWaitDlg> dialog;
        const int result = RunModal([&] { return dialog.DoModal(); },
                                    [&] {
                                        EXPECT_EQ(manager_->m_pMsgTarget, dialog.GetSafeHwnd());
                                        EXPECT_EQ(TakeRequests(), Request("BBYE|"));
                                        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
                                        HostSays('K', "BAGLIST|OK|"); // not the answer: consumed
                                        HostSays('K', "");
                                        // Has the right tag but neither "OK" nor "NOK", so the
                                        // dialog must stay open, as it must for the foreign and
                                        // the empty record above.
                                        HostSays('K', "BBYE|MAYBE|");
                                        HostEvent('M');
                                        EXPECT_TRUE(dialog.isVisible());
                                        // The busy cursor is gone before the real answer comes,
                                        // although the dialog is still waiting.
                                        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
                                        HostSays('K', c.answer);
                                    });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(manager_->m_bBagItemInsertion, c.flag);
        // Only 'M' may appear: the 'K' records, even those that were no answer, must not be passed
        // on.
        EXPECT_THAT(dialog.frame.events, ElementsAre('M')) << "other events reach the frame";
        // The dialog took over the message target while it ran and must hand it back, or later
        // host events would miss the frame.
        EXPECT_EQ(manager_->m_pMsgTarget, frame_->GetSafeHwnd());
    }
}

// The record is queued before the dialog opens, and no script is needed: the dialog has to find
// it, end by itself with IDOK and send no "BBYE|" of its own.
TEST_F(BasketWaitTest, AnAnswerAlreadyWaitingIsTakenWithoutAsking) {
    manager_->m_bBagItemInsertion = FALSE;
    HostRecord("BBYE|OK|");
    CBasketWaitDlg dialog;
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(); }), platform::IDOK);
    EXPECT_TRUE(manager_->m_bBagItemInsertion);
    EXPECT_EQ(TakeRequests(), "");
}

// The flag starts as TRUE because a refusal by the host would set it to FALSE; that it is still
// TRUE tells giving up from being refused. The wait cursor must go too, although no answer came.
TEST_F(BasketWaitTest, EscapeGivesUpAndKeepsTheFlag) {
    manager_->m_bBagItemInsertion = TRUE;
    CBasketWaitDlg dialog;
    const int result = RunModal([&] { return dialog.DoModal(); },
                                [&] {
                                    SaveScreenshot(dialog, "basket_wait_dlg");
                                    TakeRequests();
                                    PressKey(dialog, Qt::Key_Return);
                                    EXPECT_TRUE(dialog.isVisible()) << "Enter does nothing";
                                    PressKey(dialog, Qt::Key_Escape);
                                });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_TRUE(manager_->m_bBagItemInsertion);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Keeps one dialog per test in a member, so that results such as m_strFetchRequest can still be
// read after the dialog has closed.
class BasketDlgTest : public HostDialogTest {
protected:
    // Runs the dialog; the list arrives first, then the script.
    void SetUp() override {
        // The base fixture comes up first and goes down last, so the dialog lives entirely within
        // the session it uses.
        HostDialogTest::SetUp();
        dialog_ = std::make_unique<WithFrame<CBasketDlg>>();
    }
    void TearDown() override {
        dialog_.reset();
        HostDialogTest::TearDown();
    }
    // Checks the opening steps common to these tests: message target taken, "BAGLIST|" sent, the
    // receive button disabled until files are there. The script then starts with the list loaded
    // and has to end the dialog itself, by a button, OnReceive or reject.
    int Run(const std::function<void()>& script) {
        return RunModal([&] { return dialog_->DoModal(); },
                        [&] {
                            EXPECT_EQ(manager_->m_pMsgTarget, dialog_->GetSafeHwnd());
                            EXPECT_EQ(TakeRequests(), Request("BAGLIST|"));
                            EXPECT_FALSE(Button(*dialog_, CBasketDlg::IDC_RECEIVE)->isEnabled());
                            HostSays('L', BasketList());
                            script();
                        });
    }
    QListWidget& List() { return *dialog_->findChild<QListWidget*>("1035"); }
    // Returns list rows, headings included, so the first file is 5 and not 0.
    std::vector<int> Selected() {
        std::vector<int> rows;
        for (int i = 0; i < List().count(); ++i) {
            if (List().item(i)->isSelected()) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    std::unique_ptr<WithFrame<CBasketDlg>> dialog_;
};

// When the whole basket is selected, the request carries neither count nor names: "DOWNBAG|" alone
// stands for all files.
TEST_F(BasketDlgTest, ListShowsEveryLineWithAllFilesSelectedAndFetchesAllInShortForm) {
    const int result = Run([&] {
        // Five headings and three files.
        ASSERT_EQ(List().count(), 8);
        EXPECT_EQ(platform::ToCp949(List().item(5)->text()), Cp949("사진 모음.jpg") + "\t1024\t98-12-01");
        EXPECT_THAT(Selected(), ElementsAre(5, 6, 7));
        EXPECT_TRUE(Button(*dialog_, CBasketDlg::IDC_RECEIVE)->isEnabled());
        EXPECT_TRUE(Button(*dialog_, CBasketDlg::IDC_DELETE)->isEnabled());
        SaveScreenshot(*dialog_, "basket_dlg");
        Button(*dialog_, CBasketDlg::IDC_RECEIVE)->click();
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(dialog_->m_strFetchRequest, "DOWNBAG|");
    EXPECT_EQ(manager_->m_pMsgTarget, frame_->GetSafeHwnd());
}

// Leaves rows 5 and 7 selected out of the three files, which calls for the long form with a count.
// Rows 1 and 4 are headings, so selecting them must be undone by the dialog and must not raise the
// count.
TEST_F(BasketDlgTest, SomeFilesAreFetchedByCountAndNameAndHeadingsNeverStaySelected) {
    const int result = Run([&] {
        List().item(6)->setSelected(false);
        List().item(1)->setSelected(true); // a heading clicked
        List().item(4)->setSelected(true);
        EXPECT_THAT(Selected(), ElementsAre(5, 7));
        Button(*dialog_, CBasketDlg::IDC_RECEIVE)->click();
    });
    EXPECT_EQ(result, platform::IDOK);
    // The 2 is the number of files, followed by their names separated by commas. For "사진 모음.jpg"
    // the expected name ends at the space.
    EXPECT_EQ(dialog_->m_strFetchRequest, "DOWNBAG|2," + Cp949("사진") + "," + Cp949("노래.mp3") + "|");
}

// With nothing selected the button is disabled and a click would do nothing, so the handler is
// called directly. It ends the dialog with IDCANCEL, which tells the caller that there is nothing
// to fetch.
TEST_F(BasketDlgTest, ReceiveWithNothingSelectedEndsWithoutARequest) {
    const int result = Run([&] {
        List().clearSelection();
        EXPECT_FALSE(Button(*dialog_, CBasketDlg::IDC_RECEIVE)->isEnabled());
        dialog_->OnReceive();
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(dialog_->m_strFetchRequest, "");
}

// Goes through a refused and then an accepted deletion in one run, to show that a refusal leaves
// the dialog usable and that only consent makes it load the list again.
TEST_F(BasketDlgTest, DeleteAsksTheHostAndReloadsTheListAfterItsConsent) {
    const int result = Run([&] {
        List().item(6)->setSelected(false);
        EXPECT_EQ(dialog_->cursor().shape(), Qt::ArrowCursor);
        Button(*dialog_, CBasketDlg::IDC_DELETE)->click();
        // Files are sent by their number counted from 1, without the headings: rows 5 and 7 become
        // 1 and 3.
        EXPECT_EQ(TakeRequests(), Request("DB|1,3|"));
        EXPECT_EQ(dialog_->cursor().shape(), Qt::WaitCursor) << "while the host has not answered";
        // While the host has not answered both buttons are ignored.
        dialog_->OnDelete();
        dialog_->OnReceive();
        EXPECT_EQ(TakeRequests(), "");
        EXPECT_TRUE(dialog_->isVisible());

        // A refusal shows its text and ends the wait. The list stays as it was and is not asked
        // for again.
        HostSays('K', "DB|NOK|" + Cp949("삭제할 수 없습니다") + "|");
        EXPECT_EQ(List().count(), 8);
        EXPECT_EQ(TakeRequests(), "");

        // The same request goes out again, so the selection outlived the refusal and the buttons
        // work once more.
        Button(*dialog_, CBasketDlg::IDC_DELETE)->click();
        EXPECT_EQ(TakeRequests(), Request("DB|1,3|"));
        HostSays('K', "DB|OK|" + Cp949("삭제되었습니다") + "|");
        // The old rows go at once, before the new list comes, so no file can be picked by a number
        // that no longer fits.
        EXPECT_EQ(List().count(), 0);
        EXPECT_EQ(TakeRequests(), Request("BAGLIST|"));
        // Five heading fields and one file make the 6 rows expected below.
        HostSays('L', Cp949("장바구니 목록|이름|----|") + "1|-|b.txt\t20|");
        EXPECT_EQ(List().count(), 6);
        dialog_->reject();
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    const auto shown = ShownBoxes();
    // Stops here when a box is missing, because the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, Cp949("삭제할 수 없습니다"));
    EXPECT_EQ(shown[1].text, Cp949("삭제되었습니다"));
    EXPECT_EQ(shown[1].caption, Cp949("안내"));
}

// Instead of sending an empty request the dialog reports the missing selection and then selects
// row 5, the first row after the headings. The box is recorded, so the script runs on without a
// click.
TEST_F(BasketDlgTest, DeleteWithNothingSelectedSaysSoAndSelectsTheFirstFile) {
    Run([&] {
        List().clearSelection();
        dialog_->OnDelete();
        EXPECT_THAT(Selected(), ElementsAre(5));
        EXPECT_EQ(TakeRequests(), "");
        dialog_->reject();
    });
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].text, Cp949("선택한 파일이 없습니다"));
}

// Each 'Q' record gives one box: its first field picks the icon and field 3 is the text. "Z"
// stands for a letter without an icon of its own. 'E' must be the only event the frame gets.
TEST_F(BasketDlgTest, HostMessagesAreShownHereAndOtherEventsGoToTheFrame) {
    Run([&] {
        for (const char* kind : {"A", "B", "C", "D", "Z"}) {
            HostSays('Q', std::string(kind) + "|x|y|" + Cp949("알림") + "|");
        }
        HostSays('Q', "A|"); // short: an empty text
        HostEvent('E');
        HostSays('K', "BBYE|OK|"); // not a delete answer: consumed and ignored
        EXPECT_EQ(TakeRequests(), "");
        dialog_->reject();
    });
    EXPECT_THAT(dialog_->frame.events, ElementsAre('E'));
    std::vector<UINT> icons;
    for (const auto& box : ShownBoxes()) {
        // The type also holds the button bits, which are masked off so that just the icon is
        // compared.
        icons.push_back(box.type & platform::MB_ICONMASK);
    }
    // In sending order: A stop, B question, C exclamation, D and the unknown Z information, and
    // stop again for the short "A|".
    EXPECT_THAT(icons, ElementsAre(platform::MB_ICONSTOP, platform::MB_ICONQUESTION,
                                   platform::MB_ICONEXCLAMATION, platform::MB_ICONINFORMATION,
                                   platform::MB_ICONINFORMATION, platform::MB_ICONSTOP));
    EXPECT_EQ(ShownBoxes()[0].text, Cp949("알림"));
    EXPECT_EQ(ShownBoxes().back().text, "");
}

// A list with no files after its headings closes the dialog with IDCANCEL. The first case has a
// fifth field, which is shown as the host's message; the second ends after four fields and closes
// without a box.
TEST_F(BasketDlgTest, AnEmptyBasketClosesTheDialogWithTheHostsWordWhenThereIsOne) {
    const struct {
        std::string list;
        std::vector<std::string> shown;
    } cases[] = {
        {"a|b|c|d|" + Cp949("장바구니가 비었습니다") + "|", {Cp949("장바구니가 비었습니다")}},
        {"a|b|c|d|", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        CBasketDlg dialog;
        // A recorder for each round, so that Texts() holds the boxes of this case alone.
        platform::PromptRecorder prompts;
        const int result = RunModal([&] { return dialog.DoModal(); },
                                    [&] {
                                        TakeRequests();
                                        HostSays('L', "");
                                        EXPECT_TRUE(dialog.isVisible()) << "an empty record is ignored";
                                        HostSays('L', c.list);
                                    });
        EXPECT_EQ(result, platform::IDCANCEL);
        EXPECT_EQ(prompts.Texts(), c.shown);
    }
}

// Every button ends the dialog with its own ID as the result, which is all the caller has to tell
// the choices apart. Escape must give the same result as the cancel button.
TEST_F(HostDialogTest, LogoutChoiceEndsWithTheIdOfItsButton) {
    for (int id : {platform::IDOK, 1037, 1036, platform::IDCANCEL}) {
        SCOPED_TRACE(id);
        CLogoutDlg dialog;
        const int result = RunModal([&] { return dialog.DoModal(); },
                                    [&] {
                                        if (id == 1037) {
                                            SaveScreenshot(dialog, "logout_dlg");
                                        }
                                        Button(dialog, id)->click();
                                    });
        EXPECT_EQ(result, id);
    }
    // A fresh dialog for Escape; its buttons can still be examined after it has closed.
    CLogoutDlg dialog;
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(); }, [&] { PressKey(dialog, Qt::Key_Escape); }),
              platform::IDCANCEL);
    EXPECT_TRUE(Button(dialog, platform::IDOK)->isDefault());
    EXPECT_EQ(Button(dialog, 1037)->text().toStdString(), "접속종료 ▶ Veskaro98 종료");
}

} // namespace
