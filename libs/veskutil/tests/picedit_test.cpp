// picedit_test.cpp: the masked edit as a window: predefined masks, typing through key and
// input-method events, the clipboard shortcuts, attaching to a dialog's edit item, focus moves and
// clicks, and a screenshot.
#include "veskutil/picedit.h"

#include "platform/text/cp949.h"
#include "screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QtTest/QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The same character as the two CP949 bytes 0xC7 0xD1 that GetString gives back. In a QString it
// is a single unit, so positions in text() match positions in the mask.
const QString kHan = QString::fromUtf8("\xED\x95\x9C"); // "한" in UTF-8

// Counts refused characters instead of sounding them, which is how the tests tell a refusal from a
// key that merely changed nothing.
class BeepingPicEdit : public CPicEdit {
public:
    using CPicEdit::CPicEdit;
    int beeps = 0;

protected:
    void MessageBeep() override { ++beeps; }
};

// Sends a key press that carries text but no usable key code, so the edit has only the text to go
// by. sendEvent delivers it before it returns, which is why the event can live on the stack.
void TypeText(QWidget& widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

// The second way text arrives: a commit from an input method, with no key press at all. It has to
// pass the same mask rules as typing.
void CommitText(QWidget& widget, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&widget, &commit);
}

// Focus changes take effect only in an active window, so callers assert on this result before they
// test focus or clicks.
bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The valid numbers run from 1 to 7; the ones just outside are refused and leave the text empty.
TEST(PicEdit, PredefinedMasks) {
    CPicEdit edit;
    EXPECT_FALSE(edit.SetMask(0));
    EXPECT_FALSE(edit.SetMask(8));
    EXPECT_EQ(edit.text(), QString());
    EXPECT_TRUE(edit.SetMask(1));
    EXPECT_EQ(edit.text(), QStringLiteral("(   )    -    "));
    // Putting the mask's literals into the control is not an edit by the user and must not mark it
    // as modified.
    EXPECT_FALSE(edit.isModified());
    EXPECT_EQ(edit.cursorPosition(), 1); // on the first place
    EXPECT_TRUE(edit.SetMask(3));
    EXPECT_EQ(edit.GetString(), "(   )    -     [     ]");
    EXPECT_TRUE(edit.SetMask(7));
    EXPECT_EQ(edit.GetString(), "     -      ");
}

TEST(PicEdit, KeysAndCharactersGoThroughTheMask) {
    BeepingPicEdit edit;
    edit.SetMask("UU-99");
    // "a" and "b" are upper-cased, and the "1" steps over the "-". The refused "x" leaves the
    // caret where it is, so the "2" still goes into the last place.
    QTest::keyClicks(&edit, "ab1x2");
    EXPECT_EQ(edit.text(), QStringLiteral("AB-12"));
    EXPECT_EQ(edit.beeps, 1); // the x
    EXPECT_TRUE(edit.isModified());
    std::string data;
    edit.GetData(data, TRUE);
    EXPECT_EQ(data, "AB12");

    // Backspace drops the "2", and Home goes to the first place. Delete then removes the "A", so
    // that "B" moves to the front and the "1" crosses the "-" into the second place.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("B1-  "));
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    // Only the Delete is undone. It began a step of its own, so the "2" taken by the earlier
    // Backspace does not come back.
    EXPECT_EQ(edit.text(), QStringLiteral("AB-1 "));
}

TEST(PicEdit, DoubleByteCharactersOnlyInAnyCharacterPlaces) {
    BeepingPicEdit edit;
    edit.SetMask("9X9");
    // The caret is on the "9" place, which refuses the character. The same character goes in
    // below, once the "1" has moved the caret on to the "X" place.
    TypeText(edit, kHan);
    EXPECT_EQ(edit.beeps, 1);
    EXPECT_EQ(edit.GetString(), "   ");
    TypeText(edit, QStringLiteral("1"));
    CommitText(edit, kHan); // as an input method delivers it
    TypeText(edit, QStringLiteral("2"));
    EXPECT_EQ(edit.beeps, 1);
    EXPECT_EQ(edit.GetString(), "1\xC7\xD1"
                                "2");
    EXPECT_EQ(edit.text(), QStringLiteral("1") + kHan + QStringLiteral("2")); // one character per place
    CommitText(edit, kHan);
    EXPECT_EQ(edit.beeps, 2); // no place left

    char buffer[8];
    // Filled with a visible letter so that a missing terminator would show up in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    // Three bytes leave room for two and the terminator. The "1" takes one of them, and the next
    // character needs two, so the copy ends after the "1".
    edit.GetData(buffer, 3, FALSE);
    EXPECT_STREQ(buffer, "1"); // never half of a double-byte character
    edit.GetData(buffer, 8, FALSE);
    EXPECT_STREQ(buffer, "1\xC7\xD1"
                         "2");
    // A size of zero and a null destination are both accepted and write nothing. The buffer must
    // still hold the text from the call before.
    edit.GetData(buffer, 0, FALSE);
    edit.GetData(nullptr, 8, FALSE);
    EXPECT_STREQ(buffer, "1\xC7\xD1"
                         "2");
}

TEST(PicEdit, ClipboardShortcutsCopyPasteAndUndo) {
    CPicEdit edit;
    edit.SetMask("(999) 999-9999");
    ASSERT_TRUE(edit.SetData("0212345678", 0, FALSE, FALSE));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0212345678")); // no literals

    edit.ClearData();
    EXPECT_EQ(edit.text(), QStringLiteral("(   )    -    "));
    QGuiApplication::clipboard()->setText(QStringLiteral("02-123"));
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // The "-" is refused by the digit places and skipped. The five digits fill the first five
    // places, stepping over ") " after the third.
    EXPECT_EQ(edit.text(), QStringLiteral("(021) 23 -    "));
    EXPECT_TRUE(edit.OnEditCanUndo());
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("(   )    -    "));
    EXPECT_EQ(edit.selectedText(), edit.text());

    edit.SetData("0212345678", 0, FALSE, FALSE);
    edit.setSelection(6, 3); // "234"
    // The four digits behind the cut move up three places and across the "-": "5678" becomes
    // "567-8".
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("234"));
    EXPECT_EQ(edit.text(), QStringLiteral("(021) 567-8   "));
    EXPECT_EQ(edit.cursorPosition(), 6);

    // From here on the clipboard still holds "234" and the caret is on a place, so read-only is
    // the one reason why neither the paste nor the key changes the text.
    edit.SetReadOnly(TRUE);
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), QStringLiteral("(021) 567-8   "));
}

TEST(PicEdit, AttachesToTheDialogsEditItem) {
    QDialog dialog;
    auto* item = new QLineEdit(&dialog);
    // Dialog items are found by their control id, written in decimal as the object name.
    item->setObjectName(QStringLiteral("270"));
    item->setGeometry(10, 10, 120, 22);
    // Makes the item differ from a new edit, so that the check on GetReadOnly below shows the
    // state was carried over.
    item->setReadOnly(true);
    // Holds an edit with the right id but is no dialog, so the call must fail because of the
    // parent and not because of the id.
    QWidget notADialog;
    auto* other = new QLineEdit(&notADialog);
    other->setObjectName(QStringLiteral("270"));

    // Declared after the dialog on purpose. Attaching makes the dialog its parent, and a parent
    // deletes its children; as the later local it is destroyed first and leaves the dialog's list
    // in time.
    CPicEdit edit;
    EXPECT_FALSE(edit.SubclassEdit(0, &dialog));
    EXPECT_FALSE(edit.SubclassEdit(270, nullptr));
    EXPECT_FALSE(edit.SubclassEdit(270, &notADialog));
    EXPECT_FALSE(edit.SubclassEdit(271, &dialog));
    EXPECT_FALSE(edit.SubclassEdit(nullptr));
    ASSERT_TRUE(edit.SubclassEdit(270, &dialog));
    // A lookup by id now yields the masked edit, so code that asks the dialog for the item works
    // with the replacement.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("270")), &edit);
    EXPECT_EQ(edit.parentWidget(), &dialog);
    EXPECT_EQ(edit.geometry(), QRect(10, 10, 120, 22));
    EXPECT_TRUE(edit.GetReadOnly());
    // The replaced item is hidden, not deleted. isHidden is asked because the dialog is never
    // shown here, so isVisible would be false in any case.
    EXPECT_TRUE(item->isHidden());
}

TEST(PicEdit, AutoAdvanceAndAutoSelectMoveTheFocus) {
    QDialog dialog;
    auto* edit = new CPicEdit(&dialog);
    // Created after the masked edit, which makes it the next one in the tab order and so the
    // control that auto-advance must reach.
    auto* next = new QLineEdit(&dialog);
    next->move(0, 40);
    edit->SetMask("99");
    edit->SetAutoAdvance(TRUE);
    ASSERT_TRUE(ShowActive(dialog));
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->selectedText(), edit->text()); // auto select
    // The second digit fills the last place. That moves the focus at once, with no Tab key sent.
    QTest::keyClicks(edit, "12");
    EXPECT_EQ(QApplication::focusWidget(), next);

    edit->SetAutoSelect(FALSE);
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(edit->hasSelectedText());
    // Without auto select the caret is put on the first place, which in this mask is position 0.
    // It does not return to where typing stopped.
    EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST(PicEdit, ClickBeyondTheFilledPartGoesBackToIt) {
    QDialog dialog;
    auto* edit = new CPicEdit(&dialog);
    edit->setGeometry(0, 0, 200, 24);
    edit->SetMask("99999");
    edit->SetData("12", 0, FALSE, FALSE);
    ASSERT_TRUE(ShowActive(dialog));
    // Far to the right of the two digits, where a plain line edit would put the caret into the
    // empty places or at the end.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(190, 12));
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, 12));
    // Which position lies under this point depends on the font, so the check asks only that the
    // caret was not moved to 2.
    EXPECT_LT(edit->cursorPosition(), 2); // inside the filled part the click stands
}

TEST(PicEdit, Screenshot) {
    QDialog dialog;
    dialog.resize(260, 80);
    auto* label = new QLabel(platform::FromCp949("\xC6\xD1\xBD\xBA\xB9\xF8\xC8\xA3:"), &dialog); // 팩스번호:
    label->setGeometry(10, 12, 70, 22);
    auto* fax = new CPicEdit(&dialog);
    fax->setGeometry(85, 10, 160, 24);
    fax->SetMask("9999-9999");
    fax->SetData("123456", 0, FALSE, FALSE);
    auto* names = new CPicEdit(&dialog);
    names->setGeometry(85, 44, 160, 24);
    names->SetPromptChar('_');
    // The escape makes the last "9" a literal, so the mask has four places and one fixed
    // character. The two characters of data leave two prompts: hence "__9" at the end of the text
    // below.
    names->SetMask("XXXX/9");
    names->SetData("\xC7\xD1\xB1\xDB", 0, FALSE, FALSE); // 한글
    dialog.show();
    EXPECT_EQ(names->text(), QString::fromUtf8("\xED\x95\x9C\xEA\xB8\x80__9"));
    EXPECT_TRUE(SaveScreenshot(dialog, "picedit"));
}

} // namespace
