// dialog_keys_test.cpp: the connect dialog's controls in a dialog like it: Enter in the member-ID
// edit and in the password field presses OK, Enter on a button is that button's command, Tab moves
// through the dialog; and the owner-drawn buttons tell their owner what to draw.
#include "client/shell/widgets/filter_edit.h"
#include "client/shell/widgets/image_button.h"
#include "client/shell/widgets/text_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

namespace {

// A dialog that records what its controls report: button clicks are counted per command id in
// commands, lost focus of the password field in edited. The tests send keys to the controls and
// then compare these counts and the focus.
class ConnectLikeDialog : public QDialog, public MessageWindow {
public:
    ConnectLikeDialog() {
        resize(420, 330);
        // The combo, the password field and the buttons are members, so they are destroyed before
        // the QWidget base deletes its remaining children and are not deleted twice.
        combo.setParent(this);
        combo.setObjectName("1196");
        combo.setGeometry(116, 263, 119, 22);
        // The combo box takes ownership of idEdit, which is why nothing here deletes it.
        combo.setLineEdit(idEdit);
        password.Create(QRect(116, 300, 118, 17), this, 1197);
        // The tab test expects the order of creation used here: ID edit, password, OK, Cancel. The
        // buttons stand at x 255, 310 and 365, 5 pixels apart.
        const std::pair<CImageButton*, UINT> buttons[] = {{&ok, 1}, {&cancel, 2}, {&setup, 1000}};
        int x = 255;
        for (auto [button, id] : buttons) {
            button->Create(QRect(x, 260, 50, 24), this, id);
            connect(button, &QPushButton::clicked, this, [this, id] { ++commands[id]; });
            x += 55;
        }
    }
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_PASSWORDEDITED) {
            ++edited;
        }
        return 0;
    }

    QComboBox combo;
    CFilterEdit* idEdit = new CFilterEdit;
    CTextEdit password;
    CImageButton ok, cancel, setup;
    std::map<UINT, int> commands;
    int edited = 0;
};

// sendEvent delivers the key before it returns, so a caller can check the outcome on its next
// line.
void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

class DialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.show();
        dialog.activateWindow();
        // hasFocus is true only in the active window, so the dialog has to be active before a test
        // moves the focus.
        QApplication::setActiveWindow(&dialog);
    }
    ConnectLikeDialog dialog;
};

TEST_F(DialogKeysTest, EnterInTheEditsPressesOkAndOnAButtonIsItsCommand) {
    const struct {
        QWidget* from;
        UINT command;
    } cases[] = {{dialog.idEdit, 1}, {&dialog.password, 1}, {&dialog.setup, 1000}, {&dialog.cancel, 2}};
    // The whole map is compared, so a click on a second button fails the case too: Enter on setup
    // must give {1000: 1} with no entry for OK.
    for (const auto& c : cases) {
        dialog.commands.clear();
        c.from->setFocus();
        Press(c.from, Qt::Key_Return);
        EXPECT_EQ(dialog.commands, (std::map<UINT, int>{{c.command, 1}}))
            << c.from->objectName().toStdString();
    }
    // Keypad Enter too; OK has the focus afterwards.
    dialog.commands.clear();
    // The loop ended on Cancel, so the focus found on OK below was moved there by this key press.
    dialog.password.setFocus();
    Press(&dialog.password, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog.commands[1], 1);
    EXPECT_TRUE(dialog.ok.hasFocus());
}

TEST_F(DialogKeysTest, TabMovesThroughTheDialogBothWays) {
    dialog.idEdit->setFocus();
    Press(dialog.idEdit, Qt::Key_Tab);
    EXPECT_TRUE(dialog.password.hasFocus());
    // The field loses the focus only at this Tab. The last Backtab enters it again without leaving
    // it, so edited ends at 1.
    Press(&dialog.password, Qt::Key_Tab);
    EXPECT_TRUE(dialog.ok.hasFocus());
    Press(&dialog.ok, Qt::Key_Tab);
    EXPECT_TRUE(dialog.cancel.hasFocus());
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
    Press(&dialog.cancel, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(dialog.ok.hasFocus());
    Press(&dialog.ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(dialog.password.hasFocus());
    // Leaving the password field told the dialog.
    EXPECT_EQ(dialog.edited, 1);
    EXPECT_TRUE(dialog.commands.empty());
}

// The connect dialog's choice of picture: 1 normal, 2 focused or pressed, 3 disabled.
TEST_F(DialogKeysTest, ButtonsTellTheOwnerTheirStateToDraw) {
    // Index 0 only fills the place before picture 1; the handler never picks it.
    const QColor pictures[] = {Qt::white, Qt::red, Qt::green, Qt::gray};
    std::vector<CImageButton::DrawItem> asked;
    dialog.setup.SetDrawHandler([&](QPainter& dc, const CImageButton::DrawItem& item) {
        asked.push_back(item);
        int picture = 1;
        if (item.action == CImageButton::DrawAction::kFocus) {
            picture = 2;
        } else if (item.action == CImageButton::DrawAction::kDrawEntire) {
            // Disabled is tested first, so it wins over focused and selected.
            picture = item.disabled ? 3 : (item.focused || item.selected) ? 2 : 1;
        }
        dc.fillRect(0, 0, 50, 24, pictures[picture]);
    });
    // grab paints the button at once, which runs the draw handler; the point (10, 10) lies inside
    // the 50 x 24 fill.
    auto shown = [&] { return dialog.setup.grab().toImage().pixelColor(10, 10); };

    EXPECT_EQ(shown(), pictures[1]);
    EXPECT_EQ(asked.back().id, 1000u);
    dialog.setup.setDown(true);
    EXPECT_EQ(shown(), pictures[2]);
    EXPECT_TRUE(asked.back().selected);
    dialog.setup.setDown(false);
    dialog.setup.setEnabled(false);
    EXPECT_EQ(shown(), pictures[3]);
    dialog.setup.setEnabled(true);

    // An event sent by hand does not move Qt's own focus, so the painting after the focus one
    // falls back to picture 1.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&dialog.setup, &focusIn);
    EXPECT_EQ(shown(), pictures[2]);
    EXPECT_EQ(asked.back().action, CImageButton::DrawAction::kFocus);
    // The change is drawn once; after it the whole item again.
    EXPECT_EQ(shown(), pictures[1]);
    EXPECT_EQ(asked.back().action, CImageButton::DrawAction::kDrawEntire);
}

} // namespace
