// phone_dlgs_test.cpp: the access phone book read from a fixture "PhoneDir.ini" (areas, numbers,
// the format's limits, a missing file), the phone-book dialog's result, the access-number
// dialog's list, number edit and what its OK puts into the selected profile, and the number edit
// dialog.
#include "client/connect/access_number_dlg.h"
#include "client/connect/connection_records.h"
#include "client/connect/phone_book_dlg.h"
#include "client/connect/phone_dir.h"
#include "client/connect/phone_edit_dlg.h"
#include "client/connect/services_store.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/tests/temp_registry.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Drives the phone-book readers and three dialogs against one fixture folder. The reader tests
// call the functions directly, while the dialog tests go through RunModal, which queues their
// steps so that they run inside the dialog's own event loop. The steps find widgets by object
// names that are decimal control ids; button "1" is OK and "2" is Cancel. Results come back
// through the string given to a dialog or, for the access-number dialog, through the global
// profile list that its fixture refills before every test.
const std::string kFixtureFolder = lumo::test::SourceDir() + "/client/connect/tests/data";

// The literals here are UTF-8 while the reader hands back CP949 bytes, so expected names are
// converted before the plain string comparison.
std::string Cp949(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

QStringList Texts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

// Binary mode leaves line ends and CP949 bytes untouched, so two results are equal only if the
// file's bytes are. A file that cannot be opened gives an empty string, not an error.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The 23 numbers of area 3 that lie whole within the first 255 bytes of its text.
QStringList LongAreaNumbers() {
    QStringList numbers;
    for (int i = 0; i < 23; ++i) {
        // Ten characters each: i = 4 gives "0200000004". With one "|" after each number, 23 of
        // them fill 253 bytes, and the digits of the next would end at byte 263, past the 255.
        numbers << QString::asprintf("02%08d", i);
    }
    return numbers;
}

// mkpath also succeeds when the folder exists, so tests may call this in any order. grab() renders
// the widget itself, and a picture that cannot be saved fails the test.
void ScreenShot(QWidget& dialog, const char* name) {
    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + "/" + name));
}

TEST(PhoneDir, AreasAndNumbersWithinTheFormatsLimits) {
    const std::string path = PhoneDirPath(kFixtureFolder);
    const std::vector<std::string> areas = ReadPhoneAreas(path);
    // Asserted, not just expected, because the lines below index up to 3 and would read past a
    // shorter vector.
    ASSERT_EQ(areas.size(), 4u) << "the count decides, missing sections included";
    EXPECT_EQ(areas[0], Cp949("서울"));
    EXPECT_EQ(areas[1], Cp949("부산"));
    // A nameless area keeps its place. Dropping it would move the next area from index 3 to 2 and
    // pair it with the wrong numbers, since ReadPhoneNumbers takes the same index.
    EXPECT_EQ(areas[2], "");
    // A Hangul syllable takes two bytes in CP949, so 39 bytes hold 19 whole syllables (38 bytes);
    // the odd byte left over must not carry half of a twentieth.
    EXPECT_EQ(areas[3], Cp949("가나다라마바사아자차카타파하거너더러머"))
        << "cut to 39 bytes between syllables";

    struct Case {
        int area;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {0, {"01411", "01421", "01431"}}, // no empty piece for "||"
        {1, {"0514", "0512", "0513"}},    // 32-digit number left out, last piece without "|" kept
        {2, {}},                          // no section
        {4, {}},                          // beyond the count, no section either
    };
    for (const Case& c : cases) {
        // The area is streamed into the message because all rows fail on this same line.
        EXPECT_EQ(ReadPhoneNumbers(path, c.area), c.numbers) << c.area;
    }
    const std::vector<std::string> cut = ReadPhoneNumbers(path, 3);
    ASSERT_EQ(cut.size(), 23u) << "the number cut off at byte 255 is left out";
    // The last index is 22, so the newest digits kept are "02" and 00000022. The size is asserted
    // first because back() on an empty vector is undefined.
    EXPECT_EQ(cut.back(), "0200000022");
}

TEST(PhoneDir, MissingFileHasNoAreas) {
    TempFolder folder;
    EXPECT_TRUE(ReadPhoneAreas(PhoneDirPath(folder.path().string())).empty());
    EXPECT_TRUE(ReadPhoneNumbers(PhoneDirPath(folder.path().string()), 0).empty());
}

// Runs a dialog modally with the steps played inside its loop; a dialog that the steps do not end is
// closed after a while, so a fault cannot hang the run.
template <typename Dialog> int RunModal(Dialog& dialog, const std::function<void()>& steps) {
    // A zero delay does not run the steps now; they wait for the event loop that DoModal starts.
    // With the dialog as context object, a timer still pending when the dialog is destroyed is
    // dropped and cannot touch it.
    QTimer::singleShot(0, &dialog, steps);
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
    return dialog.DoModal();
}

// Answers the phone-number edit dialog that the access-number dialog opens: checks the text it
// shows, types the new one and presses OK (or Cancel when newText is null).
void AnswerPhoneEdit(const QString& shown, const char* newText) {
    // Call this before the double click: that click returns only after the edit dialog has closed,
    // so the answer must already be queued for the nested loop. The shown text is copied, but
    // newText stays a bare pointer and must outlive the timer, as a literal does.
    QTimer::singleShot(0, [shown, newText] {
        // With two dialogs open this is the innermost modal one; the object name checked below
        // makes sure it is the edit dialog and not its parent.
        auto* edit = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->objectName(), "209");
        auto* field = edit->findChild<QLineEdit*>("1190");
        EXPECT_EQ(field->text(), shown);
        if (!newText) {
            edit->findChild<QPushButton*>("2")->click();
            return;
        }
        field->setText(QString::fromUtf8(newText));
        edit->findChild<QPushButton*>("1")->click();
    });
}

TEST(PhoneBookDlg, ChosenNumberComesBackWithItsSeparator) {
    std::string result = "old";
    CPhoneBookDlg dialog(result, kFixtureFolder);
    const int answer = RunModal(dialog, [&] {
        auto* areas = dialog.findChild<QComboBox*>("1080");
        auto* numbers = dialog.findChild<QListWidget*>("1168");
        EXPECT_EQ(dialog.objectName(), "164");
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Veskaro 접속 전화 번호부"));
        EXPECT_EQ(areas->count(), 4);
        EXPECT_EQ(areas->currentIndex(), 0);
        EXPECT_EQ(Texts(numbers), QStringList({"01411", "01421", "01431"}));
        // The first area's numbers are loaded, yet none is preselected, unlike in the
        // access-number dialog.
        EXPECT_TRUE(numbers->selectedItems().isEmpty());

        areas->setCurrentIndex(1);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it to play the user.
        emit areas->activated(1);
        EXPECT_EQ(Texts(numbers), QStringList({"0514", "0512", "0513"})) << "file order";
        // Row 1 in file order is "0512"; in the access-number dialog's sorted list the same row
        // would be "0513".
        numbers->setCurrentRow(1);
        ScreenShot(dialog, "phone-book-dlg.png");
        emit numbers->itemDoubleClicked(numbers->item(1));
    });
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_EQ(result, "0512|");
}

TEST(PhoneBookDlg, NothingChosenOrCancelled) {
    std::string result = "old";
    {
        CPhoneBookDlg dialog(result, kFixtureFolder);
        EXPECT_EQ(RunModal(dialog, [&] { dialog.findChild<QPushButton*>("2")->click(); }),
                  platform::IDCANCEL);
        EXPECT_EQ(result, "old");
    }
    TempFolder empty;
    CPhoneBookDlg dialog(result, empty.path().string());
    const int answer = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.findChild<QComboBox*>("1080")->count(), 0);
        EXPECT_EQ(dialog.findChild<QListWidget*>("1168")->count(), 0);
        // OK counts even with no number to choose: the "old" that Cancel left alone is replaced by
        // an empty string, without a separator.
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_EQ(result, "") << "no phone book: an empty number";
}

// Gives the dialog one selected profile to write into. The profile list is global, so it is freed
// before and after each test and no profile passes from one test to the next.
class AccessNumberDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreeProfiles();
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        // These values differ from the ones the tests choose, so a field that OK failed to write
        // shows up. Two entries in the list reveal whether OK replaces the list or adds to it.
        std::strcpy(profile->szSelectedPhone, "0999");
        std::strcpy(profile->szPhoneList, "0999|0888|");
        std::strcpy(profile->szOutsideLine, "8");
        TheProfileList().profiles.push_back(std::move(profile));
        TheProfileList().nSelected = 0;
    }
    void TearDown() override { FreeProfiles(); }

    // Looks the selection up on every call and dereferences it unchecked, so it is valid only
    // while SetUp's profile is in the list.
    const CONNECTION_PROFILE& Profile() const { return *TheProfileList().Selected(); }

    template <typename Widget> Widget* Child(CAccessNumberDlg& dialog, UINT id) {
        return dialog.findChild<Widget*>(QString::number(id));
    }
    void DoubleClick(CAccessNumberDlg& dialog) {
        // An item view gets its mouse events on the viewport, not on the list widget. The point is
        // the same whichever row is meant: the edit test sees the selected row's number open, or
        // an empty text without a selection.
        QWidget* viewport = Child<QListWidget>(dialog, CAccessNumberDlg::IDC_NUMBERS)->viewport();
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns after the handler has finished, so the edit dialog has opened and
        // closed by then and the caller can check the list at once.
        QApplication::sendEvent(viewport, &click);
    }
};

TEST_F(AccessNumberDlgTest, OkPutsTheChoiceIntoTheSelectedProfile) {
    CAccessNumberDlg dialog(kFixtureFolder);
    const int answer = RunModal(dialog, [&] {
        auto* areas = Child<QComboBox>(dialog, CAccessNumberDlg::IDC_AREA);
        auto* numbers = Child<QListWidget>(dialog, CAccessNumberDlg::IDC_NUMBERS);
        auto* check = Child<QCheckBox>(dialog, CAccessNumberDlg::IDC_OUTSIDE_CHECK);
        auto* prefix = Child<QLineEdit>(dialog, CAccessNumberDlg::IDC_OUTSIDE_LINE);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("접속 번호 선택"));
        EXPECT_EQ(check->text(), QString::fromUtf8("외부연결번호"));
        EXPECT_EQ(Texts(areas), QStringList({QString::fromUtf8("서울"), QString::fromUtf8("부산"), QString(),
                                             QString::fromUtf8("가나다라마바사아자차카타파하거너더러머")}));
        EXPECT_EQ(numbers->currentRow(), 0);
        // The profile already has the prefix "8", but the field stays locked until the box is
        // checked.
        EXPECT_FALSE(prefix->isEnabled());

        // Area 1 is out of order in the file (0514, 0512, 0513), which makes the sorting visible;
        // area 0 looks the same either way.
        areas->setCurrentIndex(1);
        emit areas->activated(1);
        EXPECT_EQ(Texts(numbers), QStringList({"0512", "0513", "0514"})) << "sorted";
        areas->setCurrentIndex(3);
        emit areas->activated(3);
        EXPECT_EQ(Texts(numbers), LongAreaNumbers());
        numbers->setCurrentRow(4);

        check->click();
        EXPECT_TRUE(prefix->isEnabled());
        prefix->setText("9");
        ScreenShot(dialog, "access-number-dlg.png");
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_STREQ(Profile().szSelectedPhone, "0200000004");
    EXPECT_STREQ(Profile().szPhoneList, "0200000004|") << "the profile's other numbers are dropped";
    EXPECT_STREQ(Profile().szOutsideLine, "9");
}

TEST_F(AccessNumberDlgTest, UncheckedPrefixIsClearedAndCancelChangesNothing) {
    {
        CAccessNumberDlg dialog(kFixtureFolder);
        EXPECT_EQ(RunModal(dialog, [&] { dialog.findChild<QPushButton*>("2")->click(); }),
                  platform::IDCANCEL);
        EXPECT_STREQ(Profile().szPhoneList, "0999|0888|");
    }
    CAccessNumberDlg dialog(kFixtureFolder);
    const int answer = RunModal(dialog, [&] {
        auto* check = Child<QCheckBox>(dialog, CAccessNumberDlg::IDC_OUTSIDE_CHECK);
        check->click();
        // Typed while the box is checked, so that OK later has a "9" to ignore after the second
        // click unchecks it.
        Child<QLineEdit>(dialog, CAccessNumberDlg::IDC_OUTSIDE_LINE)->setText("9");
        check->click();
        EXPECT_FALSE(Child<QLineEdit>(dialog, CAccessNumberDlg::IDC_OUTSIDE_LINE)->isEnabled());
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_STREQ(Profile().szSelectedPhone, "01411") << "the first number is selected at the start";
    EXPECT_STREQ(Profile().szOutsideLine, "") << "the text of an unchecked prefix does not count";
}

TEST_F(AccessNumberDlgTest, EditedNumbersChangeTheListOnly) {
    // Taken before the dialog is built, so a write at any point of its life, construction
    // included, would show in the last comparison.
    const std::string before = FileBytes(PhoneDirPath(kFixtureFolder));
    CAccessNumberDlg dialog(kFixtureFolder);
    const int answer = RunModal(dialog, [&] {
        auto* numbers = Child<QListWidget>(dialog, CAccessNumberDlg::IDC_NUMBERS);
        numbers->setCurrentRow(1);
        AnswerPhoneEdit("01421", "01429");
        DoubleClick(dialog);
        EXPECT_EQ(Texts(numbers), QStringList({"01411", "01429", "01431"})) << "replaced in place";
        EXPECT_EQ(numbers->currentRow(), 1);
        EXPECT_STREQ(Profile().szSelectedPhone, "0999") << "the profile waits for OK";

        AnswerPhoneEdit("01429", nullptr);
        DoubleClick(dialog);
        EXPECT_EQ(Texts(numbers), QStringList({"01411", "01429", "01431"})) << "Cancel keeps it";

        numbers->clearSelection();
        AnswerPhoneEdit("", "07000");
        DoubleClick(dialog);
        // "07000" would sort after "01431", so its place at the top shows that a new number is
        // inserted at row 0 and the list is not sorted again.
        EXPECT_EQ(Texts(numbers), QStringList({"07000", "01411", "01429", "01431"})) << "new number first";
        EXPECT_EQ(numbers->currentRow(), 0);
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_STREQ(Profile().szSelectedPhone, "07000");
    EXPECT_EQ(FileBytes(PhoneDirPath(kFixtureFolder)), before) << "the phone book stays as it was";
}

TEST(PhoneEditDlg, OkWritesTheEditBackAndCancelDoesNot) {
    std::string number = "0123";
    {
        CPhoneEditDlg dialog;
        // The dialog holds on to this string and writes to it on OK, so the string must outlive
        // the dialog.
        dialog.SetText(number);
        const int answer = RunModal(dialog, [&] {
            auto* edit = dialog.findChild<QLineEdit*>("1190");
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("전화 번호 변경"));
            EXPECT_EQ(edit->text(), "0123");
            edit->setText("0456");
            dialog.findChild<QPushButton*>("2")->click();
        });
        EXPECT_EQ(answer, platform::IDCANCEL);
        EXPECT_EQ(number, "0123");
    }
    CPhoneEditDlg dialog;
    dialog.SetText(number);
    const int answer = RunModal(dialog, [&] {
        // Six characters above the limit of 64. Only the final string is checked, so the cut may
        // happen in the field or when the text is written back.
        dialog.findChild<QLineEdit*>("1190")->setText(QString(70, '7'));
        ScreenShot(dialog, "phone-edit-dlg.png");
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_EQ(number, std::string(64, '7')) << "at most 64 characters";
}

} // namespace
