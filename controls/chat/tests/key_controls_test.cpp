// key_controls_test.cpp: Enter, Esc and Tab in the chat dialogs' fields, buttons and texts, by the
// key table of each dialog, and the blank key refused where a field asks for it.
#include "controls/chat/key_controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Case {
    int dialog;
    KeyControl control;
    DialogKey key;
    KeyAction action;
};

TEST(KeyControls, EachDialogKeepsItsEnterEscAndTab) {
    using A = KeyAction;
    using C = KeyControl;
    using K = DialogKey;
    const Case cases[] = {
        {2416, C::Edit, K::Escape, A::OK},      // the vote confirms on Esc
        {2161, C::Edit, K::Escape, A::Cancel},  // the command dialog cancels
        {3025, C::Button, K::Enter, A::Cancel}, // the user list closes on Enter
        {2161, C::Edit, K::Tab, A::Swallow},    // no Tab step
        {2162, C::Edit, K::Tab, A::FocusStep},  // between command and expression
        {2231, C::Edit, K::Enter, A::Swallow},  // header and footer fields
        {2405, C::Edit, K::Enter, A::Swallow},  // the long notice's text
        {2405, C::Edit, K::Escape, A::OK},
        {2401, C::Button, K::Escape, A::Close}, // the start notice
        {2401, C::Button, K::Enter, A::OK},
        {2406, C::Static, K::Enter, A::Swallow}, // the short notice's text takes the long notice's kind
        {2422, C::Static, K::Escape, A::OK},
        {2408, C::Edit, K::Enter, A::OK},
        {3029, C::Edit, K::Escape, A::OK},
        {2231, C::Button, K::Escape, A::Cancel},
        {2091, C::Button, K::Enter, A::Swallow},
        {2232, C::Button, K::Tab, A::Default},
        {9999, C::Edit, K::Enter, A::Default}, // a dialog without a table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogKeyAction(c.dialog, c.control, c.key), c.action)
            << c.dialog << " " << static_cast<int>(c.control) << " " << static_cast<int>(c.key);
    }
}

class RecordingDialog : public CKeyDialog {
public:
    void OnOK() override { calls += "ok "; }
    void OnCancel() override { calls += "cancel "; }
    void OnFocusStep() override { calls += "step "; }
    std::string calls;
};

TEST(KeyControls, FieldsTurnKeysIntoTheDialogsOperations) {
    RecordingDialog dialog;
    QLineEdit edit;
    new CKeyEdit(dialog, 2408, true, edit);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Escape);
    QTest::keyClicks(&edit, "a b");
    EXPECT_EQ(dialog.calls, "ok cancel ");
    EXPECT_EQ(edit.text(), "ab");
    QPushButton button;
    new CKeyButton(dialog, 3025, button);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(dialog.calls, "ok cancel cancel ");
}

} // namespace
