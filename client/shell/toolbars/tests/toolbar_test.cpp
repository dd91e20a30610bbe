// toolbar_test.cpp: the tool-bar control and its bars: the update object's state bits, the frame's
// update rules run over a bar, clicks that reach the owner, and the two label modes.
#include "client/shell/toolbars/tests/command_owner.h"
#include "client/shell/toolbars/tool_bars.h"

#include "platform/core/messages.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The bars are used without a frame, with CommandOwner standing in as the window that receives
// commands. The state test builds a bare CToolBarCtrl and changes one button by its index through
// CToolBarCmdUI, then reads it back by command id. The other tests use finished bars that take
// their buttons from their constructors. Clicks lead to posted commands, so Drain has to run
// before the owner's list is compared.
void Click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

void Drain() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A row holds a button's starting style and state, the calls to make and the full state byte
// afterwards, so a wrongly changed bit fails the row as much as a missing one.
struct CmdUICase {
    const char* what;
    BYTE style;
    BYTE state;
    int enable; // -1: not called
    int check;  // -1: not called
    BYTE expected;
};

} // namespace

TEST(ToolBarCmdUI, SetsTheStateBitsOfItsButton) {
    // A plain button shows a check as pressed, and only for the value 1. A check button uses the
    // checked bit for 1 and the indeterminate bit for 2, and any other value tried here clears
    // both while leaving pressed alone.
    const CmdUICase cases[] = {
        {"enable keeps the other bits", TBSTYLE_BUTTON, TBSTATE_PRESSED, 1, -1,
         TBSTATE_PRESSED | TBSTATE_ENABLED},
        {"disable clears only the enabled bit", TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_HIDDEN, 0, -1,
         TBSTATE_HIDDEN},
        {"check 1 on a plain button presses it", TBSTYLE_BUTTON, TBSTATE_ENABLED, -1, 1,
         TBSTATE_ENABLED | TBSTATE_PRESSED},
        {"check 2 on a plain button releases it", TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_PRESSED, -1, 2,
         TBSTATE_ENABLED},
        {"check 0 on a plain button leaves checked alone", TBSTYLE_BUTTON,
         TBSTATE_CHECKED | TBSTATE_PRESSED | TBSTATE_ENABLED, -1, 0, TBSTATE_CHECKED | TBSTATE_ENABLED},
        {"check 1 on a check button", TBSTYLE_CHECK, TBSTATE_INDETERMINATE | TBSTATE_ENABLED, -1, 1,
         TBSTATE_CHECKED | TBSTATE_ENABLED},
        {"check 2 on a check button", TBSTYLE_CHECK, TBSTATE_CHECKED | TBSTATE_ENABLED, -1, 2,
         TBSTATE_INDETERMINATE | TBSTATE_ENABLED},
        {"check 0 on a check button keeps pressed", TBSTYLE_CHECK,
         TBSTATE_CHECKED | TBSTATE_INDETERMINATE | TBSTATE_PRESSED, -1, 0, TBSTATE_PRESSED},
        {"check 3 on a check button clears both", TBSTYLE_CHECK, TBSTATE_CHECKED, -1, 3, 0},
    };
    for (const CmdUICase& c : cases) {
        CToolBarCtrl bar;
        // The button under test is the second, so writing to the wrong index shows up in the state
        // of the first.
        TBBUTTON buttons[2];
        buttons[0].idCommand = 100;
        buttons[1].idCommand = 200;
        buttons[1].fsStyle = c.style;
        buttons[1].fsState = c.state;
        ASSERT_TRUE(bar.AddButtons(2, buttons));
        CToolBarCmdUI ui(bar, 1);
        if (c.enable >= 0) {
            ui.Enable(c.enable);
        }
        if (c.check >= 0) {
            ui.SetCheck(c.check);
        }
        // Called in every row, since setting a text must leave the state bits as they are.
        ui.SetText("x");
        EXPECT_EQ(bar.GetState(200), c.expected) << c.what;
        EXPECT_EQ(bar.GetState(100), 0) << c.what << ": the other button is untouched";
    }
}

TEST(ToolBar, UpdateRulesReachEveryButtonAndClicksReachTheOwner) {
    CommandOwner owner;
    CToolBarMain bar;
    ASSERT_TRUE(bar.Create(TBSTYLE_FLAT, QRect(), nullptr, 1111));
    bar.SetOwner(owner.GetSafeHwnd());
    bar.resize(bar.sizeHint());
    bar.show();
    // The count includes the hidden disconnect button.
    ASSERT_EQ(bar.GetButtonCount(), 12);
    EXPECT_EQ(bar.GetState(32772), TBSTATE_HIDDEN) << "the disconnect button starts hidden";

    std::vector<UINT> offered;
    bar.UpdateButtons([&](CCmdUI& ui) {
        offered.push_back(ui.m_nID);
        ui.Enable(ui.m_nID != 32779);
        if (ui.m_nID == 32788) {
            ui.SetCheck(1);
        }
    });
    // The rule sees the buttons in table order and is offered the hidden one too, so its enabled
    // state is right when it is later shown.
    EXPECT_EQ(offered, (std::vector<UINT>{32771, 32772, 32774, 57607, 32792, 32779, 32781, 32825, 32776,
                                          32833, 32788, 57667}));
    EXPECT_FALSE(bar.IsButtonEnabled(32779));
    EXPECT_EQ(bar.GetState(32788), TBSTATE_ENABLED | TBSTATE_PRESSED);
    EXPECT_EQ(bar.GetState(32772), TBSTATE_HIDDEN | TBSTATE_ENABLED) << "a hidden button stays hidden";

    QRect connect;
    QRect search;
    // GetItemRect takes a position, not a command id, so the id is converted first.
    ASSERT_TRUE(bar.GetItemRect(bar.CommandToIndex(32771), &connect));
    ASSERT_TRUE(bar.GetItemRect(bar.CommandToIndex(32779), &search));
    QRect hidden;
    // A hidden button takes up no place in the bar and has no rectangle.
    EXPECT_FALSE(bar.GetItemRect(bar.CommandToIndex(32772), &hidden));
    Click(bar, connect.center());
    // This button was disabled by the rule above, so its click must leave no entry in the list.
    Click(bar, search.center());
    Drain();
    EXPECT_EQ(owner.commands, (std::vector<WPARAM>{32771})) << "a disabled button sends nothing";
}

TEST(ToolBar, LabelModesChangeTheButtonSize) {
    CToolBarWWW bar;
    ASSERT_TRUE(bar.Create(TBSTYLE_FLAT, QRect(), nullptr, 1116));
    bar.ShowLabels();
    int width = 0;
    int height = 0;
    bar.GetButtonSize(&width, &height);
    // With labels the size depends on the font, so only limits are checked. The lower one is the
    // 35 by 35 of the bar's table.
    EXPECT_GE(width, 35);
    EXPECT_LE(width, 128);
    EXPECT_GE(height, 35);

    bar.HideLabels();
    // Without labels the size is fixed, so exact values can be checked.
    EXPECT_EQ(bar.GetButtonSize(&width, &height), 28);
    EXPECT_EQ(width, 22);
    QRect second;
    ASSERT_TRUE(bar.GetItemRect(1, &second));
    // The second button starts where the first ends. Eight buttons without gaps give the 176 by 28
    // of the size hint.
    EXPECT_EQ(second, QRect(22, 0, 22, 28));
    EXPECT_EQ(bar.sizeHint(), QSize(8 * 22, 28));
}
