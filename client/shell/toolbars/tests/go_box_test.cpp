// go_box_test.cpp: the Go box's completion from the Go-name list, its command, and its CP949 text.
#include "client/shell/toolbars/go_combo_box.h"

#include "client/shell/go/go_name_list.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Sends key and mouse events to the Go box's line edit and compares the text, the selection and
// the commands that result. Type passes each character through Key, so completion runs once per
// keystroke as it would at a keyboard. SetUp connects the box to a name list and to an owner
// window, which keeps both parameters of a command because the last test also checks the sender's
// handle.
class Owner : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND) {
            commands.push_back({wParam, lParam});
        }
        return 0;
    }
    std::vector<std::pair<WPARAM, LPARAM>> commands;
};

// The line edit inserts the text, while the key code selects actions such as Backspace, so those
// need no text.
void Key(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Qt's letter keys have the upper-case codes, so "w" is sent as Key_W with the text "w".
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        Key(widget, c.toUpper().unicode(), QString(c));
    }
}

class GoBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two names share the beginning WE, so two letters leave a choice and a third settles it.
        names.Touch("WEBMAIL");
        names.Touch("WEATHER");          // the front entry wins
        names.Touch("\xB3\xAF\xBE\xBE"); // 날씨
        ASSERT_TRUE(box.Create(nullptr, owner.GetSafeHwnd()));
        box.SetGoNameList(&names);
        edit = box.lineEdit();
        ASSERT_NE(edit, nullptr);
    }

    // The owner and the names are declared before the box, which holds a pointer to the list, so
    // they are destroyed after it.
    Owner owner;
    CGoNameList names;
    CGoComboBox box;
    QLineEdit* edit = nullptr;
};

} // namespace

TEST_F(GoBoxTest, TypingCompletesWithTheRestSelected) {
    EXPECT_EQ(edit->objectName(), "1001");
    Type(edit, "w");
    Type(edit, "e");
    // The typed letters keep their case and only the added rest comes from the list.
    EXPECT_EQ(edit->text(), "weATHER");
    EXPECT_EQ(edit->selectedText(), "ATHER");
    Type(edit, "b");
    EXPECT_EQ(edit->text(), "webMAIL") << "typing over the selection completes again";
    Key(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "web") << "backspace takes the selection and completes nothing";
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(GoBoxTest, TypingInTheMiddleCompletesNothing) {
    box.SetText("wx");
    // The cursor stands between w and x. The e makes "we" before it, which begins a name, but text
    // follows.
    edit->setCursorPosition(1);
    Type(edit, "e");
    EXPECT_EQ(edit->text(), "wex");
    box.SetText("");
    Type(edit, "z");
    EXPECT_EQ(edit->text(), "z") << "no name begins with it";
}

TEST_F(GoBoxTest, CompletesKoreanNamesByTheirBytes) {
    Type(edit, QString::fromUtf8("\xEB\x82\xA0"));                      // 날
    // One typed syllable is the two bytes B3 AF, and they match the start of the four-byte name.
    EXPECT_EQ(box.GetText(), "\xB3\xAF\xBE\xBE");                       // 날씨
    EXPECT_EQ(edit->selectedText(), QString::fromUtf8("\xEC\x94\xA8")); // 씨
}

TEST_F(GoBoxTest, EnterAndDoubleClickPostTheGoCommand) {
    Key(edit, Qt::Key_Return, "\r");
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(edit, &dbl);
    EXPECT_TRUE(owner.commands.empty()) << "posted";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Enter and the double-click each post this same pair, hence two equal entries.
    const std::pair<WPARAM, LPARAM> command{IDC_GOBOX, static_cast<LPARAM>(box.GetSafeHwnd().Id())};
    EXPECT_EQ(owner.commands, (std::vector<std::pair<WPARAM, LPARAM>>{command, command}));
}
