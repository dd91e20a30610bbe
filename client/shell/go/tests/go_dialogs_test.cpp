// go_dialogs_test.cpp: the Go dialog and the Go-name confirmation, headless: their ids and texts,
// the OK and delete rules against a real Go-name list and its file, and modal runs answered from
// the event loop.
#include "client/shell/go/go_confirm_dlg.h"
#include "client/shell/go/go_dlg.h"
#include "client/shell/go/go_name_list.h"
#include "tests/support/test_paths.h"

#include "client/shell/go/tests/go_test_folder.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Runs the two dialogs through their real child widgets, which are found by object names that are
// the control ids in decimal. The Go dialog works on the fixture's own name list, so a test can
// compare the list in memory with what a second list reads back from the file. The confirmation
// gets its proposals from a record split at '|'. Warnings are collected by a prompt recorder and
// read back as CP949 bytes, while widget texts are compared as Unicode.
void SaveScreenshot(QWidget& widget, const char* name) {
    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    widget.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// A missing child is reported with its id, but EXPECT does not end the function, so null is
// returned in that case.
template <typename T> T* Child(QWidget& dialog, const char* id) {
    T* child = dialog.findChild<T*>(id);
    EXPECT_NE(child, nullptr) << id;
    return child;
}

// Labels are gathered at any depth, so a test can check a wording without knowing which label
// carries it.
QStringList Labels(QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

// Overrides the beep so that a test can count warnings instead of sounding them.
class CountingGoDlg : public CGoDlg {
public:
    using CGoDlg::CGoDlg;
    int beeps = 0;

protected:
    void MessageBeep() override { ++beeps; }
};

class GoDlgTest : public ::testing::Test {
protected:
    // Each Touch puts its name in front, so every test starts with FIND, MAIL.200, CHAT. Nothing
    // is saved here: the history file appears only once a dialog saves.
    void SetUp() override {
        names_.SetPath(folder_.path() / "History.Hst");
        names_.Touch("CHAT");
        names_.Touch("MAIL.200");
        names_.Touch("FIND");
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const GoNameEntry& entry : names_.Entries()) {
            out.push_back(entry.name);
        }
        return out;
    }
    // Reads through a fresh list because Load appends to what a list already holds. The result of
    // Load is ignored, so a file that is not there gives no names.
    std::vector<std::string> SavedNames() const {
        CGoNameList saved;
        saved.SetPath(names_.GetPath());
        saved.Load();
        std::vector<std::string> out;
        for (const GoNameEntry& entry : saved.Entries()) {
            out.push_back(entry.name);
        }
        return out;
    }

    GoTestFolder folder_;
    CGoNameList names_;
    platform::PromptRecorder prompts_;
};

CBufferParser Split(const std::string& record) {
    CBufferParser parser;
    // The added 1 hands the terminating zero to the parser along with the text.
    parser.DoParsing(record.c_str(), static_cast<int>(record.size()) + 1, '|');
    return parser;
}

} // namespace

TEST_F(GoDlgTest, ShowsTheNamesMostRecentFirstWithTheFirstSelected) {
    CGoDlg dialog(names_);
    EXPECT_EQ(dialog.objectName(), "145");
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("서비스 이동"));
    EXPECT_TRUE(Labels(dialog).contains(QString::fromUtf8("GO명:")));
    EXPECT_EQ(Child<QPushButton>(dialog, "1")->text(), QString::fromUtf8("확인"));
    EXPECT_EQ(Child<QPushButton>(dialog, "2")->text(), QString::fromUtf8("취소"));
    EXPECT_EQ(Child<QPushButton>(dialog, "3")->text(), QString::fromUtf8("삭제"));
    auto* combo = Child<QComboBox>(dialog, "1007");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "FIND");
    EXPECT_EQ(combo->itemText(2), "CHAT");
    EXPECT_EQ(combo->currentText(), "FIND");
    dialog.show();
    SaveScreenshot(dialog, "go_dlg");
}

TEST_F(GoDlgTest, OkTakesTheFirstWordRecordsItAndSavesTheList) {
    struct Case {
        const char* typed;
        std::string result;
        std::string front; // a known name keeps the case it was first typed in
    };
    // In the first case the leading blanks are skipped and the word ends at the next blank, giving
    // "chat". That matches the stored CHAT, so the dialog returns the typed spelling while the
    // list keeps its own. An address is cut at a blank in the same way.
    const Case cases[] = {
        {"  chat   room  ", "chat", "CHAT"},
        {"\tNEWS.10", "NEWS.10", "NEWS.10"},
        {"http://www.example.com/a b", "http://www.example.com/a", "http://www.example.com/a"},
    };
    // Each case gets a new dialog over the same list, so names taken by earlier cases are still
    // there.
    for (const Case& c : cases) {
        CGoDlg dialog(names_);
        // open returns at once, unlike exec, so the test can go on to type and click.
        dialog.open();
        Child<QComboBox>(dialog, "1007")->setEditText(c.typed);
        Child<QPushButton>(dialog, "1")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_FALSE(dialog.isVisible()) << c.typed;
        EXPECT_EQ(dialog.GetGoName(), c.result);
        EXPECT_EQ(Names().front(), c.front);
        EXPECT_EQ(SavedNames(), Names()) << c.typed;
    }
    // CHAT was used once in SetUp and once by the first case.
    EXPECT_EQ(names_.Find("CHAT")->useCount, 2u);
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(GoDlgTest, OkStaysOpenOnBlanksAndWarnsOfAnOverlongGoName) {
    CountingGoDlg dialog(names_);
    dialog.open();
    auto* combo = Child<QComboBox>(dialog, "1007");
    combo->setEditText("   ");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompts_.Shown().empty());

    // 300 ASCII letters make 300 bytes, above the 259 that a Go name may have.
    combo->setEditText(QString(300, 'A'));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.beeps, 1);
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].text, "Go \xB8\xED\xC0\xCC \xB3\xCA\xB9\xAB \xB1\xE9\xB4\xCF\xB4\xD9.");
    EXPECT_EQ(prompts_.Shown()[0].caption, "\xBE\xC8\xB3\xBB"); // "안내" (information)
    EXPECT_EQ(prompts_.Shown()[0].type & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    // The refused name neither enters the list nor causes a save, so the file still does not
    // exist.
    EXPECT_EQ(names_.GetCount(), 3);
    EXPECT_FALSE(std::filesystem::exists(names_.GetPath()));

    // 259 bytes is still a Go name; an address of any length is taken.
    combo->setEditText(QString(259, 'B'));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetGoName(), std::string(259, 'B'));

    CountingGoDlg address(names_);
    address.open();
    const std::string longAddress = "www." + std::string(300, 'c') + ".com";
    Child<QComboBox>(address, "1007")->setEditText(QString::fromStdString(longAddress));
    address.accept();
    EXPECT_FALSE(address.isVisible());
    EXPECT_EQ(address.GetGoName(), longAddress);
    EXPECT_EQ(address.beeps, 0);
}

TEST_F(GoDlgTest, DeleteForgetsTheSelectedNameAndRefills) {
    CGoDlg dialog(names_);
    auto* combo = Child<QComboBox>(dialog, "1007");
    // Index 1 is MAIL.200, the second most recent name.
    combo->setCurrentIndex(1);
    Child<QPushButton>(dialog, "3")->click();
    EXPECT_THAT(Names(), ElementsAre("FIND", "CHAT"));
    EXPECT_EQ(SavedNames(), Names());
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 0);

    // The refill selects the first name again, so two more deletes take FIND and then CHAT without
    // any selection in between.
    dialog.OnDelete();
    dialog.OnDelete();
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(combo->count(), 0);
    // Deleting with nothing left must change nothing.
    dialog.OnDelete();
    EXPECT_TRUE(SavedNames().empty());
}

TEST_F(GoDlgTest, RunsModallyUntilOk) {
    CGoDlg dialog(names_);
    // The timer is set before exec because exec blocks. It fires once the dialog's event loop
    // runs, so the click arrives while the dialog is modal.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QComboBox*>("1007")->setEditText("MAIL.200");
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetGoName(), "MAIL.200");
    EXPECT_THAT(SavedNames(), ElementsAre("MAIL.200", "FIND", "CHAT"));
}

TEST(GoConfirmDlg, ListsTheProposalsAndShowsTheGoNameOfTheSelectedOne) {
    // "GOLIST|3|FIND 찾기||MAILBOX 편지함|EXTRA x|": three proposals, one of them empty.
    const CBufferParser record = Split("GOLIST|3|FIND \xC3\xA3\xB1\xE2||MAILBOX \xC6\xED\xC1\xF6\xC7\xD4|"
                                       "EXTRA x|");
    // Field 0 is GOLIST and field 1 is the count 3, so the proposals start at field 2.
    CGoConfirmDlg dialog(record, record.GetInt(1));
    EXPECT_EQ(dialog.objectName(), "137");
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("GO명 확인"));
    const QStringList labels = Labels(dialog);
    EXPECT_TRUE(labels.contains(QString::fromUtf8("선택하신 GO명이 없습니다.\n다음 목록에서 확인하십시오.")));
    EXPECT_TRUE(labels.contains(QString::fromUtf8("GO명 :")));
    EXPECT_EQ(Child<QPushButton>(dialog, "1")->text(), "GO !");
    EXPECT_EQ(Child<QPushButton>(dialog, "2")->text(), QString::fromUtf8("취소"));

    auto* list = Child<QListWidget>(dialog, "1007");
    auto* edit = Child<QLineEdit>(dialog, "1055");
    // The empty proposal is not listed but still uses up one of the three, so EXTRA is not reached
    // and two rows remain.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("FIND 찾기"));
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("MAILBOX 편지함"));
    EXPECT_EQ(list->currentRow(), 0);
    // The Go name is the part of the proposal before its first blank.
    EXPECT_EQ(edit->text(), "FIND");
    dialog.show();
    SaveScreenshot(dialog, "go_confirm_dlg");

    list->setCurrentRow(1);
    EXPECT_EQ(edit->text(), "MAILBOX");

    // The member may change the name before OK.
    edit->setText("MAILBOX.2");
    Child<QPushButton>(dialog, "1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetGoName(), "MAILBOX.2");
}

TEST(GoConfirmDlg, DoubleClickGoesToTheClickedProposal) {
    const CBufferParser record = Split("GOLIST|2|FIND find|NOBLANK|");
    CGoConfirmDlg dialog(record, 2);
    auto* list = dialog.findChild<QListWidget*>("1007");
    ASSERT_NE(list, nullptr);
    QTimer::singleShot(0, &dialog, [list] {
        // Emitting the signal by hand does not select a row, so the row is set first, as a real
        // double click would have done.
        list->setCurrentRow(0);
        emit list->itemDoubleClicked(list->item(0));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetGoName(), "FIND");

    // A proposal without a blank has no Go name.
    CGoConfirmDlg other(record, 2);
    other.findChild<QListWidget*>("1007")->setCurrentRow(1);
    EXPECT_EQ(other.findChild<QLineEdit*>("1055")->text(), "");
}

TEST(GoConfirmDlg, ACountBeyondTheRecordListsWhatIsThere) {
    // The count is the largest 32-bit int, so the dialog has to stop at the end of the record and
    // not rely on the count.
    const CBufferParser record = Split("GOLIST|2147483647|FIND find|");
    CGoConfirmDlg dialog(record, record.GetInt(1));
    EXPECT_EQ(dialog.findChild<QListWidget*>("1007")->count(), 1);

    // A negative count lists nothing and leaves the name field empty.
    CGoConfirmDlg none(record, -5);
    EXPECT_EQ(none.findChild<QListWidget*>("1007")->count(), 0);
    EXPECT_EQ(none.findChild<QLineEdit*>("1055")->text(), "");
}
