// finddialog_test.cpp: the find dialog's keyword history in the owner's profile (20 entries, no
// move-up of a repeated text, written on close) and its commands to the view, from its buttons
// and from Enter and Escape in the field.
#include "listwnd/historycombobox.h"
#include "listwnd/keywordfinddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace listwnd_test;

namespace {

// "게시판" (board)
const std::string kBoard = "\xB0\xD4\xBD\xC3\xC6\xC7";

std::string Key(int i) {
    return "Search History/Keyword " + std::to_string(i);
}

class FindDialog : public ::testing::Test {
protected:
    void Open() {
        dialog_ = std::make_unique<CKeywordFindDlg>(&view_);
        dialog_->Create(&view_, &view_);
        Pump();
    }
    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (int i = 0; i < dialog_->HistoryBox()->Count(); ++i) {
            items.push_back(dialog_->HistoryBox()->Item(i));
        }
        return items;
    }

    OwnerWindow view_; // the view and the control at once
    std::unique_ptr<CKeywordFindDlg> dialog_;
};

TEST_F(FindDialog, LoadsAtMostTwentyAndShowsTheNewest) {
    view_.profile["Search History/Keyword Count"] = "25";
    for (int i = 0; i < 25; ++i) {
        view_.profile[Key(i)] = "k" + std::to_string(i);
    }
    view_.profile[Key(3)] = std::string(300, 'x') + "\r\n"; // over-long, with control bytes
    Open();
    ASSERT_EQ(dialog_->HistoryBox()->Count(), 20);
    EXPECT_EQ(dialog_->GetText(), "k0");
    EXPECT_EQ(Items()[3], std::string(255, 'x'));
    EXPECT_EQ(Items()[19], "k19");
    SaveScreenshot(dialog_.get(), "keywordfind");
}

TEST_F(FindDialog, HistoryKeepsTwentyWithoutMovingARepeatAndIsWrittenOnClose) {
    view_.profile["Search History/Keyword Count"] = "-3"; // garbage reads as none
    Open();
    EXPECT_EQ(dialog_->HistoryBox()->Count(), 0);
    for (int i = 0; i < 21; ++i) {
        dialog_->HistoryBox()->SetText("t" + std::to_string(i));
        dialog_->AddToHistory();
    }
    dialog_->HistoryBox()->SetText("t5");
    dialog_->AddToHistory();
    std::vector<std::string> expected;
    for (int i = 20; i >= 1; --i) {
        expected.push_back("t" + std::to_string(i));
    }
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(view_.writes, 0);
    // Closing adds the field's text even though it was never searched for, and writes all.
    dialog_->HistoryBox()->SetText(kBoard);
    dialog_->reject();
    Pump();
    EXPECT_EQ(view_.Of(WM_FINDCOMMAND), (std::vector<Posted>{{WM_FINDCOMMAND, 2, 2}}));
    EXPECT_EQ(view_.profile["Search History/Keyword Count"], "20");
    EXPECT_EQ(view_.profile[Key(0)], kBoard);
    EXPECT_EQ(view_.profile[Key(19)], "t2");
}

TEST_F(FindDialog, OkAndEnterFindTheNextMatchEscapeCloses) {
    Open();
    QLineEdit* field = dialog_->HistoryBox()->lineEdit();
    dialog_->HistoryBox()->SetText("abc");
    dialog_->OnOK();
    Pump();
    EXPECT_EQ(view_.posted, (std::vector<Posted>{{WM_FINDCOMMAND, 1, 2}}));
    view_.posted.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    Pump();
    EXPECT_EQ(view_.posted,
              (std::vector<Posted>{{WM_FINDCOMMAND, 1, 2}})); // once, not again by the default button
    EXPECT_EQ(view_.writes, 0);
    view_.posted.clear();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(field, &escape);
    Pump();
    EXPECT_EQ(view_.posted, (std::vector<Posted>{{WM_FINDCOMMAND, 2, 2}}));
    EXPECT_EQ(view_.profile["Search History/Keyword Count"], "1");
}

TEST_F(FindDialog, MessagesForADialogOrViewAlreadyGoneAreDropped) {
    auto* view = new OwnerWindow;
    auto* dialog = new CKeywordFindDlg(view); // a child of the view, gone with it
    dialog->Create(view, view);
    Pump();
    dialog->HistoryBox()->SetText("x");
    dialog->OnOK(); // for the view
    dialog->PostMessage(WM_FINDCOMMAND, 2, 2);
    delete view;
    Pump();
    SUCCEED();
}

} // namespace
