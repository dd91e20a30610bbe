// property_sheet_test.cpp: the property sheet in both modes with pages that record what the sheet
// asks of them: pages made on first activation only, OK, Apply and Cancel reaching created pages
// only, pages that refuse to be left or shown, and a wizard whose pages jump, stay, and rebuild
// the pages after them while the wizard runs.
#include "client/shell/widgets/property_sheet.h"

#include "platform/prompt/prompt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A page that writes each call of the sheet as "id:call" into a log shared by the pages of a test,
// so the order across pages can be compared. The m_bAccept and m_n members set what it answers,
// and m_onKill lets a test change the sheet in the middle of a page change.
class RecordingPage : public CPropertyPage {
public:
    RecordingPage(UINT id, std::vector<std::string>& log)
        : CPropertyPage(id, "P" + std::to_string(id)), m_log(log) {
        // The width grows with the id, 301 for page 101 and 304 for page 104, so the sheet has
        // pages of different sizes to fit.
        setFixedSize(200 + static_cast<int>(id), 100);
    }

    BOOL OnInitDialog() override { return Note("init", TRUE); }
    // The call is logged even when the answer is a refusal, so a refused activation still shows up
    // as "set".
    BOOL OnSetActive() override { return Note("set", m_bAcceptSet); }
    BOOL OnKillActive() override {
        // The callback runs before the note, so what it causes stands ahead of "kill" in the log.
        if (m_onKill) {
            m_onKill();
        }
        return Note("kill", m_bAcceptKill);
    }
    void OnOK() override { Note("ok", TRUE); }
    void OnCancel() override { Note("cancel", TRUE); }
    LRESULT OnWizardNext() override {
        Note("next", TRUE);
        return m_nNext;
    }
    LRESULT OnWizardBack() override {
        Note("back", TRUE);
        return m_nBack;
    }
    BOOL OnWizardFinish() override { return Note("finish", m_bAcceptFinish); }
    void OnDestroy() override { Note("destroy", TRUE); }

    BOOL m_bAcceptSet = TRUE;
    BOOL m_bAcceptKill = TRUE;
    BOOL m_bAcceptFinish = TRUE;
    // Answer to Next, as m_nBack is to Back: 0 goes to the neighbouring page, -1 stays, and a
    // template id jumps to the page that has it.
    LRESULT m_nNext = 0;
    LRESULT m_nBack = 0;
    std::function<void()> m_onKill;

private:
    BOOL Note(const char* what, BOOL result) {
        m_log.push_back(std::to_string(GetTemplateId()) + ":" + what);
        return result;
    }

    std::vector<std::string>& m_log;
};

class PropertySheetTest : public ::testing::Test {
protected:
    // Hands over the log and leaves it empty, so each comparison covers only the calls since the
    // last Take. A bare Take() discards what a test does not check.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log_);
        return taken;
    }

    // Must stay declared before the pages: they hold a reference to it, and members are destroyed
    // in reverse order.
    std::vector<std::string> log_;
    RecordingPage a_{101, log_};
    RecordingPage b_{102, log_};
    RecordingPage c_{103, log_};
    RecordingPage d_{104, log_};
};

using Log = std::vector<std::string>;

void PressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

TEST_F(PropertySheetTest, PagesAreMadeOnFirstShowAndOkReachesOnlyThose) {
    // The third argument is the index of the first page shown, so page 102 is made first and 101
    // waits until its tab is chosen.
    CPropertySheet sheet("Sheet", nullptr, 1);
    sheet.AddPage(&a_);
    sheet.AddPage(&b_);
    sheet.AddPage(&c_);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(Take(), (Log{"102:init", "102:set"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_FALSE(a_.IsCreated());
    EXPECT_TRUE(b_.IsCreated());
    // The page area takes the largest page.
    EXPECT_GE(sheet.width(), 203 + 14);

    // Choosing a tab takes the same course as SetActivePage: the old page is asked to let go
    // before the new one is made and shown.
    sheet.findChild<QTabBar*>()->setCurrentIndex(0);
    EXPECT_EQ(Take(), (Log{"102:kill", "101:init", "101:set"}));
    sheet.SetActivePage(1);
    EXPECT_EQ(Take(), (Log{"101:kill", "102:set"})) << "a page is made once per run";

    // The page on show is asked to let go first; then OnOK goes to the created pages in page
    // order. Page 103 was never shown and hears nothing.
    sheet.PressButton(PSBTN_OK);
    EXPECT_EQ(Take(), (Log{"102:kill", "101:ok", "102:ok", "101:destroy", "102:destroy"}));
    EXPECT_EQ(sheet.GetResult(), platform::IDOK);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(a_.IsCreated());
    // Without a parent the page cannot be deleted along with the sheet, which matters because it
    // is a member of the fixture.
    EXPECT_EQ(a_.parent(), nullptr) << "the caller keeps its pages";
}

TEST_F(PropertySheetTest, CancelReachesCreatedPagesAndRefusalsKeepTheCurrentPage) {
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&a_);
    sheet.AddPage(&b_);
    sheet.AddPage(&c_);
    ASSERT_TRUE(sheet.Create());
    Take();

    a_.m_bAcceptKill = FALSE;
    EXPECT_FALSE(sheet.SetActivePage(2));
    // The tab bar moves its own current tab first, so after the refusal the sheet has to set it
    // back to 0.
    sheet.findChild<QTabBar*>()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.findChild<QTabBar*>()->currentIndex(), 0);
    sheet.PressButton(PSBTN_OK);
    EXPECT_TRUE(sheet.isVisible()) << "OK waits for the page to let go";
    Take();

    a_.m_bAcceptKill = TRUE;
    // Page 101 now lets go, but 102 refuses to be shown. The attempt has created 102 all the same.
    b_.m_bAcceptSet = FALSE;
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    Take();

    // Cancel therefore reaches 102, while 103 is missing: the earlier move to it stopped when 101
    // refused, before 103 was made.
    PressKey(sheet, Qt::Key_Escape);
    EXPECT_EQ(Take(), (Log{"101:cancel", "102:cancel", "101:destroy", "102:destroy"}));
    EXPECT_EQ(sheet.GetResult(), platform::IDCANCEL);
}

TEST_F(PropertySheetTest, ButtonsFollowTheHeaderFlagsAndApplyFollowsModifiedPages) {
    {
        // This sheet ends with the inner block, before a_ is added to the next one.
        CPropertySheet sheet("Sheet");
        sheet.AddPage(&a_);
        ASSERT_TRUE(sheet.Create());
        ASSERT_NE(sheet.GetButton(ID_APPLY_NOW), nullptr);
        EXPECT_EQ(sheet.GetButton(IDHELP), nullptr);
        EXPECT_FALSE(sheet.GetButton(ID_APPLY_NOW)->isEnabled());
        a_.SetModified();
        EXPECT_TRUE(sheet.GetButton(ID_APPLY_NOW)->isEnabled());
        Take();
        sheet.PressButton(PSBTN_APPLYNOW);
        // Apply asks the page to let go and then calls OnOK, but does not activate it again, so no
        // "set" follows. It also clears the modified state, which disables the button.
        EXPECT_EQ(Take(), (Log{"101:kill", "101:ok"}));
        EXPECT_TRUE(sheet.isVisible()) << "Apply keeps the sheet";
        EXPECT_FALSE(sheet.GetButton(ID_APPLY_NOW)->isEnabled());
        sheet.PressButton(PSBTN_CANCEL);
    }
    CPropertySheet sheet("Sheet");
    // The flags are set before Create, as the buttons are expected to follow them right after it.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    sheet.AddPage(&a_);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetButton(ID_APPLY_NOW), nullptr);
    ASSERT_NE(sheet.GetButton(IDHELP), nullptr);
    ASSERT_NE(sheet.GetButton(platform::IDOK), nullptr);
    EXPECT_LT(sheet.GetButton(platform::IDOK)->x(), sheet.GetButton(platform::IDCANCEL)->x());
    EXPECT_LT(sheet.GetButton(platform::IDCANCEL)->x(), sheet.GetButton(IDHELP)->x());
    PressKey(sheet, Qt::Key_Return);
    EXPECT_EQ(sheet.GetResult(), platform::IDOK) << "Enter presses OK";
}

TEST_F(PropertySheetTest, WizardStepsJumpsAndStays) {
    CPropertySheet sheet("");
    sheet.SetWizardMode();
    for (RecordingPage* page : {&a_, &b_, &c_, &d_}) {
        sheet.AddPage(page);
    }
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.findChild<QTabBar*>()->isVisible(), false);
    EXPECT_TRUE(sheet.GetButton(ID_WIZNEXT)->isVisible());
    EXPECT_FALSE(sheet.GetButton(ID_WIZFINISH)->isVisible());
    Take();

    sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(Take(), (Log{"101:kill", "101:next", "102:init", "102:set"}));
    // Page 104 has index 3, so the jump passes over 103, which is not even created.
    b_.m_nNext = 104;
    sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(sheet.GetActiveIndex(), 3) << "a template id jumps to its page";
    EXPECT_FALSE(c_.IsCreated());
    d_.m_nBack = -1;
    sheet.PressButton(PSBTN_BACK);
    EXPECT_EQ(sheet.GetActiveIndex(), 3) << "-1 stays";
    d_.m_nBack = 0;
    // Back from 104 tries 103 first: it is created, asked and refuses, so the sheet goes on to
    // 102. That page already exists and gets only "set".
    c_.m_bAcceptSet = FALSE;
    Take();
    sheet.PressButton(PSBTN_BACK);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "a page that refuses is passed over";
    EXPECT_EQ(Take(), (Log{"104:kill", "104:back", "103:init", "103:set", "102:set"}));

    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    EXPECT_FALSE(sheet.GetButton(ID_WIZNEXT)->isVisible());
    EXPECT_TRUE(sheet.GetButton(ID_WIZFINISH)->isVisible());
    // Finish takes the place of Next, so only one of the two is shown at a time.
    EXPECT_EQ(sheet.GetButton(ID_WIZFINISH)->pos(), sheet.GetButton(ID_WIZNEXT)->pos());
    // Without PSWIZB_BACK in the value, Back is disabled as well.
    sheet.SetWizardButtons(PSWIZB_DISABLEDFINISH);
    EXPECT_TRUE(sheet.GetButton(ID_WIZFINISH)->isVisible());
    EXPECT_FALSE(sheet.GetButton(ID_WIZFINISH)->isEnabled());
    EXPECT_FALSE(sheet.GetButton(ID_WIZBACK)->isEnabled());
    sheet.PressButton(PSBTN_FINISH);
    EXPECT_TRUE(sheet.isVisible()) << "a disabled Finish does nothing";

    // Finish is enabled again, so that the refusal below comes from 102, the page on show, and not
    // from the button.
    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    b_.m_bAcceptFinish = FALSE;
    sheet.PressButton(PSBTN_FINISH);
    EXPECT_TRUE(sheet.isVisible());
    b_.m_bAcceptFinish = TRUE;
    Take();
    sheet.PressButton(PSBTN_FINISH);
    EXPECT_EQ(sheet.GetResult(), static_cast<int>(ID_WIZFINISH));
    // 103 is destroyed too, because the refused step back had created it.
    EXPECT_EQ(Take(), (Log{"102:finish", "101:destroy", "102:destroy", "103:destroy", "104:destroy"}))
        << "Finish leaves no page; every page window goes";
}

TEST_F(PropertySheetTest, APageLeftCanRebuildThePagesAfterIt) {
    CPropertySheet sheet("");
    sheet.SetWizardMode();
    sheet.AddPage(&a_);
    sheet.AddPage(&b_);
    sheet.AddPage(&c_);
    ASSERT_TRUE(sheet.Create());
    // Two steps forward and one back leave 102 on show with 103 already created, so dropping 103
    // has a window to destroy.
    sheet.PressButton(PSBTN_NEXT);
    sheet.PressButton(PSBTN_NEXT);
    sheet.PressButton(PSBTN_BACK);
    ASSERT_EQ(sheet.GetActiveIndex(), 1);
    ASSERT_TRUE(c_.IsCreated());
    // Leaving the second page drops what follows it and appends another page.
    b_.m_onKill = [&] {
        // Pages are removed from the end, so 101 and the active 102 keep their indexes.
        while (sheet.GetPageCount() > 2) {
            sheet.RemovePage(sheet.GetPageCount() - 1);
        }
        sheet.AddPage(&d_);
    };
    Take();
    sheet.PressButton(PSBTN_NEXT);
    // The page after 102 is looked up only once 102 has let go, so the step lands on the new page
    // 104 and not on 103.
    EXPECT_EQ(Take(), (Log{"103:destroy", "102:kill", "102:next", "104:init", "104:set"}));
    EXPECT_FALSE(c_.IsCreated());
    EXPECT_EQ(c_.GetSheet(), nullptr);
    EXPECT_EQ(sheet.GetActivePage(), &d_);

    // Removing the page on show puts its neighbour in its place.
    Take();
    sheet.RemovePage(&d_);
    // The removed page is not asked to let go: there is no "kill" before its "destroy".
    EXPECT_EQ(Take(), (Log{"104:destroy", "102:set"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.PressButton(PSBTN_CANCEL);
    EXPECT_EQ(sheet.GetResult(), platform::IDCANCEL);
}

TEST_F(PropertySheetTest, DoModalRunsAndASecondRunMakesThePagesAgain) {
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&a_);
    sheet.AddPage(&b_);
    // The timer is set before DoModal, which blocks; it fires inside the modal loop, and pressing
    // OK ends that loop.
    QTimer::singleShot(0, &sheet, [&] {
        sheet.SetActivePage(1);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), platform::IDOK);
    Take();
    QTimer::singleShot(0, &sheet, [&] { sheet.close(); });
    EXPECT_EQ(sheet.DoModal(), platform::IDCANCEL) << "closing the window cancels";
    // The first run destroyed its pages, so 102 is initialised anew, and 101, not shown in this
    // run, does not appear.
    EXPECT_EQ(Take(), (Log{"102:init", "102:set", "102:cancel", "102:destroy"}))
        << "the next run starts on the page shown last";
}

TEST_F(PropertySheetTest, APageGoingAwayLeavesTheSheet) {
    CPropertySheet sheet("Sheet");
    // On the heap, so that the test can delete the page while the sheet is still running.
    auto* page = new RecordingPage(105, log_);
    sheet.AddPage(&a_);
    sheet.AddPage(page);
    ASSERT_TRUE(sheet.Create());
    sheet.SetActivePage(1);
    Take();
    // Base class destructors no longer reach the overrides of RecordingPage, so the page logs
    // nothing about its own end.
    delete page;
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(Take(), (Log{})) << "no other page is shown for a page being destroyed";
    sheet.PressButton(PSBTN_OK);
    EXPECT_EQ(sheet.GetResult(), platform::IDOK);
    // No page is active after the deletion, so OK asks none to let go; 101 still gets its OnOK
    // because it was created.
    EXPECT_EQ(Take(), (Log{"101:ok", "101:destroy"}));
}

} // namespace
