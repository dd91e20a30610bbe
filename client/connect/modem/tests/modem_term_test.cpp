// modem_term_test.cpp: the manual-login window: the terminal's line model (line feeds commit, a
// line holds 136 bytes and commits 134, backspace overwrites, double-byte characters split over
// reads), the member's typing going to the line as connect commands, and the window's tool bar,
// tips and Cancel.
#include "client/connect/connection_records.h"
#include "client/connect/modem/modem_term_dlg.h"
#include "client/session/session_messages.h"
#include "client/shell/resource_strings.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The parameterised tests feed one terminal edit a list of reads and compare its text and caret
// with a table row. The fixture tests put a single profile into the global profile list, which the
// dialog reads too, then act on the edit or the dialog directly. What those would send goes to a
// callback, and where a test cares about it the texts collect in sent_. The list is replaced
// before and emptied after each fixture test, so no profile carries over.
struct LineCase {
    const char* name;
    // Each element is one AppendText call, so splitting a string here tests what the edit
    // remembers between calls.
    std::vector<std::string> reads;
    std::string text;
    // A byte offset into text: the line break counts as two and a double-byte character as two,
    // hence 8 for "AT\r\nOK\r\n".
    std::size_t caret;
};

class TermEditTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TermEditTest, ShowsWhatTheLineSays) {
    CModemTermEdit edit;
    edit.Reset();
    for (const std::string& read : GetParam().reads) {
        edit.AppendText(read);
    }
    EXPECT_EQ(edit.GetText(), GetParam().text);
    EXPECT_EQ(edit.GetCaret(), GetParam().caret);
}

// Longer than both line limits, so the same string shows the cut while typing runs on and the
// shorter cut at the line feed.
const std::string k200(200, 'x');

// In TwoBackspacesOverwriteInPlace the caret goes from 4 back to 2, Z replaces c, and the line
// feed commits the whole line, d included, not just the part before the caret. That gives "abZd"
// plus two bytes of line break, caret 6.
INSTANTIATE_TEST_SUITE_P(
    Lines, TermEditTest,
    ::testing::Values(
        LineCase{"TwoLines", {"AT\r\nOK\r\n"}, "AT\r\nOK\r\n", 8},
        LineCase{"CarriageReturnAloneChangesNothing", {"AB\rC"}, "ABC", 3},
        // "한" arriving as its lead byte, then its trail byte.
        LineCase{"DoubleByteSplitOverReads", {"a\xC7", "\xD1z"}, "a\xC7\xD1z", 4},
        LineCase{"LongLineKeeps136Bytes", {k200}, std::string(136, 'x'), 136},
        LineCase{"LineFeedCommitsAtMost134", {k200, "\n"}, std::string(134, 'x') + "\r\n", 136},
        LineCase{"BackspaceThenLetterOverwrites", {"abc\bX"}, "abX", 3},
        LineCase{"TwoBackspacesOverwriteInPlace", {"abcd\b\bZ\n"}, "abZd\r\n", 6},
        LineCase{"BackspaceAtLineStartStays", {"\n\bq"}, "\r\nq", 3},
        // A double-byte character whose lead byte comes at column 135 does not fit: dropped whole.
        LineCase{"DoubleByteThatDoesNotFitIsDropped",
                 {std::string(135, 'y') + "\xC7\xD1"},
                 std::string(135, 'y'),
                 135}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

class TermWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceFolder(lumo::test::StageRoot() + "/BIN/res");
        TheProfileList() = ProfileList{};
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        std::strcpy(profile->szModemInit, "ATZ");
        std::strcpy(profile->szOutsideLine, "9");
        std::strcpy(profile->szSelectedPhone, "01410");
        TheProfileList().profiles.push_back(std::move(profile));
    }
    void TearDown() override { TheProfileList() = ProfileList{}; }

    // Refers to the profile inside the global list, so a change made through it reaches the dialog
    // as well.
    CONNECTION_PROFILE& Profile() { return *TheProfileList().profiles[0]; }

    std::vector<std::string> sent_;
};

TEST_F(TermWindowTest, TypingGoesToTheLineAndIsNotShown) {
    CModemTermEdit edit;
    edit.SetOwner([this](const std::string& text) { sent_.push_back(text); });
    // Left and PageUp carry no text and must send nothing; the other two keys give one text each,
    // led by "C".
    for (const auto& [key, text] : std::vector<std::pair<int, QString>>{
             {Qt::Key_A, "a"}, {Qt::Key_Return, "\r"}, {Qt::Key_Left, ""}, {Qt::Key_PageUp, ""}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Delivered directly to the edit within the call, so it needs neither focus nor a visible
        // window.
        QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(sent_, (std::vector<std::string>{"Ca", "C\r"}));
    EXPECT_EQ(edit.GetText(), "");
    // The limit counts the text without its "C": of 200 digits 138 stay, and 139 bytes are sent.
    edit.SendKey(std::string(200, '1'));
    EXPECT_EQ(sent_.back(), "C" + std::string(138, '1')) << "texts are at most 138 bytes";
}

TEST_F(TermWindowTest, ToolBarSendsTheModemCommandsOfTheProfile) {
    CModemTermDlg dialog(nullptr, [this](const std::string& text) { sent_.push_back(text); });
    dialog.show();
    QToolBar* bar = dialog.GetToolBar();
    ASSERT_NE(bar, nullptr);
    const auto actions = bar->actions();
    // The tests below rely on the order: 0 initialises, 1 dials, 2 hangs up, 3 and 4 send atm1 and
    // atm0, 5 cancels.
    ASSERT_EQ(actions.size(), 6);
    for (QAction* action : actions) {
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_EQ(platform::ToCp949(actions[1]->toolTip()), "\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 : atdt 9,01410");
    // Changed while the dialog is open: the dial action triggered below must send "atdt 01410", so
    // the command has to follow the profile as it is at the click.
    Profile().szOutsideLine[0] = '\0';
    EXPECT_EQ(CModemTermDlg::ToolTipText(CModemTermDlg::ID_MODEM_DIAL, Profile()),
              "\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 : atdt 01410")
        << "no outside line, no comma";
    EXPECT_EQ(CModemTermDlg::ToolTipText(CModemTermDlg::ID_MODEM_INIT, Profile()),
              "\xB8\xF0\xB5\xA9 \xC3\xCA\xB1\xE2\xC8\xAD : ATZ");
    actions[0]->trigger();
    actions[1]->trigger();
    actions[3]->trigger();
    actions[4]->trigger();
    EXPECT_EQ(sent_, (std::vector<std::string>{"CATZ\r", "Catdt 01410\r", "Catm1\r", "Catm0\r"}));
    // Emptied so that the hang-up's texts are compared alone. The three plus signs go one by one
    // without a carriage return, as the Hayes escape to command mode, and only then ath0.
    sent_.clear();
    actions[2]->trigger();
    EXPECT_EQ(sent_, (std::vector<std::string>{"C+", "C+", "C+", "Cath0\r"})) << "hang-up";
}

TEST_F(TermWindowTest, LanProfileDisablesTheModemButtons) {
    // Set before the dialog is built. The loop expects the Cancel action to be disabled along with
    // the modem commands.
    Profile().nNetwork = 1;
    CModemTermDlg dialog(nullptr, [](const std::string&) {});
    dialog.show();
    for (QAction* action : dialog.GetToolBar()->actions()) {
        EXPECT_FALSE(action->isEnabled());
    }
}

// Stands in for the connect dialog and keeps the wParam of each host event it receives.
class CancelTarget : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_HOSTEVENT) {
            events.push_back(wParam);
        }
        return 0;
    }
    std::vector<WPARAM> events;
};

TEST_F(TermWindowTest, CancelAsksTheConnectDialogAndDoesNotClose) {
    CModemTermDlg dialog(nullptr, [](const std::string&) {});
    dialog.show();
    dialog.OnCancel();
    EXPECT_TRUE(dialog.isVisible()) << "without a connect dialog nothing happens";
    CancelTarget target;
    dialog.SetConnectDlgWnd(target.GetSafeHwnd());
    // Closing the window and the Cancel action must each send one 255 and leave the window up. No
    // event loop runs before the comparison, so both requests have to arrive within the calls.
    dialog.close();
    dialog.GetToolBar()->actions()[5]->trigger();
    EXPECT_EQ(target.events, (std::vector<WPARAM>{255, 255}));
    EXPECT_TRUE(dialog.isVisible());
    // Unlike a close request, this does take the window down.
    dialog.EndRun();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TermWindowTest, Screenshot) {
    CModemTermDlg dialog(nullptr, [](const std::string&) {});
    dialog.show();
    // The last text has no line feed, so the picture also shows a line still open. Only the saving
    // is checked, not the image.
    dialog.GetTermEdit().AppendText("ATZ\r\nOK\r\natdt 9,01410\r\nCONNECT 28800\r\n"
                                    "\xC8\xB8\xBF\xF8 ID : ");
    EXPECT_TRUE(
        dialog.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/modem_term_dlg.png")));
}

} // namespace
