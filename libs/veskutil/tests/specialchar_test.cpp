// specialchar_test.cpp: the special-character dialog: its categories and grid moves as tables, its
// layout, category stepping, the character and input-method messages reaching a recording target,
// the modal run with the resource handles, and a screenshot.
#include "veskutil/specialchar.h"

#include "platform/text/cp949.h"
#include "screenshot.h"
#include "veskutil/specialchar_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// One received message. The defaulted comparison lets a test compare a whole recorded sequence,
// order included, with the expected one.
struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Message&, const Message&) = default;
};

// Used by the test library when a comparison fails. Hexadecimal makes the character codes readable
// against the tables.
std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{" << std::hex << m.msg << ", " << m.wParam << ", " << m.lParam << "}";
}

// An input window that records what it receives and keeps its input-method open state.
class RecordingTarget : public MessageWindow {
public:
    // Records first and answers afterwards, so the query for the open state is part of the
    // sequence too. The answer matters: from it the dialog decides whether it has to open the
    // input method before sending and close it again after.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        received.push_back({msg, wParam, lParam});
        if (msg == WM_IME_CONTROL && wParam == IMC_GETOPENSTATUS) {
            return open ? 1 : 0;
        }
        if (msg == WM_IME_CONTROL && wParam == IMC_SETOPENSTATUS) {
            open = lParam != 0;
        }
        return 0;
    }

    std::vector<Message> received;
    bool open = false;
};

const Message kGetOpen{WM_IME_CONTROL, IMC_GETOPENSTATUS, 0};
const Message kOpen{WM_IME_CONTROL, IMC_SETOPENSTATUS, 1};
const Message kClose{WM_IME_CONTROL, IMC_SETOPENSTATUS, 0};
Message ImeChar(WPARAM code) {
    return {WM_IME_CHAR, code, 1};
}

// The dialog's controls carry their ids as object names, in decimal. The result is null if there
// is no such control or if it is of another type than T.
template <typename T> T* Child(QWidget& dialog, int id) {
    return dialog.findChild<T*>(QString::number(id));
}

bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

TEST(SpecialCharTable, CategoriesAreRunsOfOneRow) {
    ASSERT_EQ(kSpecialCharCategories.size(), 31u);
    for (const SpecialCharCategory& c : kSpecialCharCategories) {
        // A category must stay within one lead byte so that its codes are consecutive. In the
        // fourth one, 0xA2D0 plus 21 gives 0xA2E5 without leaving the row.
        EXPECT_EQ(HIBYTE(c.first), HIBYTE(c.last)) << c.first;
        EXPECT_GE(LOBYTE(c.first), 0xA1) << c.first;
        EXPECT_LE(LOBYTE(c.last), 0xFE) << c.first;
        EXPECT_GE(c.Size(), 1) << c.first;
        // A category larger than the grid would have characters that no cell could show.
        EXPECT_LE(c.Size(), kSpecialCharCells) << c.first;
    }
    const std::pair<int, int> sizes[] = {{0, 47},  {1, 47},  {3, 22},  {6, 29},  {9, 42}, {10, 25},
                                         {17, 15}, {18, 16}, {25, 46}, {29, 33}, {30, 33}};
    for (const auto& [category, size] : sizes) {
        EXPECT_EQ(kSpecialCharCategories[static_cast<std::size_t>(category)].Size(), size) << category;
    }
    const SpecialCharCategory& pictures2 = kSpecialCharCategories[3];
    EXPECT_EQ(pictures2.CodeAt(0), 0xA2D0);
    EXPECT_EQ(pictures2.CodeAt(21), 0xA2E5);
    EXPECT_EQ(pictures2.CodeAt(22), 0); // cells from 22 on are empty
    EXPECT_EQ(platform::Cp949ToUtf8(kSpecialCharCategories[7].name),
              "\xED\x95\x9C\xEA\xB8\x80\xEC\x9E\x90\xEC\x9D\x8C");
}

// The grid has 3 rows of 16 cells. Left and Right wrap within a row, so 16 goes to 31 and not to
// 15. Up and Down wrap within a column: 5 goes up to 5 + 32 = 37, and 47 goes down to 15. Home and
// End go to the ends of the current row.
TEST(SpecialCharTable, GridMoves) {
    struct Case {
        int cell;
        GridMove move;
        int to;
    };
    const Case cases[] = {
        {16, GridMove::Left, 31}, {5, GridMove::Up, 37},    {40, GridMove::Down, 8},
        {0, GridMove::Left, 15},  {15, GridMove::Right, 0}, {20, GridMove::Right, 21},
        {20, GridMove::Home, 16}, {20, GridMove::End, 31},  {47, GridMove::Down, 15},
        {21, GridMove::Up, 5},    {21, GridMove::Down, 37}, {0, GridMove::End, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveGridCell(c.cell, c.move), c.to) << c.cell << " " << static_cast<int>(c.move);
    }
}

TEST(SpecialCodeDlg, Layout) {
    // Created before the dialog in these tests, so it is destroyed after it and the handle stays
    // valid as long as the dialog can send.
    RecordingTarget target;
    CSpecialCodeDlg dialog(target.GetSafeHwnd());
    EXPECT_EQ(dialog.windowTitle(),
              platform::FromCp949("\xC6\xAF\xBC\xF6 \xB9\xAE\xC0\xDA \xC0\xD4\xB7\xC2"));
    ASSERT_NE(Child<QPushButton>(dialog, 2), nullptr);
    EXPECT_EQ(Child<QPushButton>(dialog, 2)->text(), platform::FromCp949("\xB4\xDD\xB1\xE2")); // 닫기
    EXPECT_EQ(Child<QPushButton>(dialog, 1001)->text(), QStringLiteral("<<"));
    EXPECT_EQ(Child<QPushButton>(dialog, 1003)->text(), QStringLiteral(">>"));
    QComboBox* list = Child<QComboBox>(dialog, 1000);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 31);
    EXPECT_EQ(list->itemText(4), platform::FromCp949(kSpecialCharCategories[4].name));
    // The dialog opens on the third category, whose codes begin at 0xA2A1. The tests that set no
    // category count from there.
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(dialog.GetCategory(), 2);
    ASSERT_NE(Child<CSpecialCodeGrid>(dialog, 300), nullptr);
    EXPECT_EQ(dialog.Grid()->GetSelectedCell(), 0);

    // The grid's 48 cells of 9 by 9 dialog units, measured in the system font.
    CSpecialCodeGrid* grid = dialog.Grid();
    // Dialog units depend on the font, so the expected pixels are worked out from the same font
    // and not written as fixed numbers.
    const DialogUnits units(QApplication::font());
    EXPECT_EQ(grid->geometry(), units.Rect(8, 20, 144, 27));
    // Two cells across and one down, plus one pixel to be inside: 1 * 16 + 2 = 18.
    EXPECT_EQ(grid->CellAt(QPoint(units.X(9) * 2 + 1, units.Y(9) + 1)), 18);
    // The leftmost pixel column belongs to no cell, and neither does a point below the third row.
    // Both give -1, not the nearest cell.
    EXPECT_EQ(grid->CellAt(QPoint(0, 5)), -1);
    EXPECT_EQ(grid->CellAt(QPoint(5, units.Y(9) * 3 + 1)), -1);

    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>(dialog, 2)); // the first tab stop
}

TEST(SpecialCodeDlg, CategoriesStepAndWrap) {
    RecordingTarget target;
    CSpecialCodeDlg dialog(target.GetSafeHwnd());
    QComboBox* list = Child<QComboBox>(dialog, 1000);
    dialog.Grid()->SelectCell(5);
    // The last category, so a single step forward shows the wrap to 0 and a step back the wrap to
    // 30.
    dialog.SetCategory(30);
    QTest::keyClick(dialog.Grid(), Qt::Key_PageDown);
    EXPECT_EQ(dialog.GetCategory(), 0);
    EXPECT_EQ(list->currentIndex(), 0);
    QTest::keyClick(dialog.Grid(), Qt::Key_PageUp);
    EXPECT_EQ(dialog.GetCategory(), 30);
    QTest::mouseClick(Child<QPushButton>(dialog, 1003), Qt::LeftButton);
    EXPECT_EQ(dialog.GetCategory(), 0);
    QTest::mouseClick(Child<QPushButton>(dialog, 1001), Qt::LeftButton);
    EXPECT_EQ(dialog.GetCategory(), 30);
    // Choosing in the list changes the category as well, so list and dialog follow each other in
    // both directions.
    list->setCurrentIndex(7);
    EXPECT_EQ(dialog.GetCategory(), 7);
    EXPECT_EQ(dialog.Grid()->GetSelectedCell(), 5); // the cell stays
    // Moving through categories sends nothing, not even the query for the input method's state.
    EXPECT_TRUE(target.received.empty());
}

TEST(SpecialCodeDlg, SendsTheCharacterAsInputMethodCharacter) {
    RecordingTarget target;
    CSpecialCodeDlg dialog(target.GetSafeHwnd());
    dialog.SetCategory(7); // 한글자음, from 0xA4A1
    // Three steps from cell 0 select cell 3, and 0xA4A1 + 3 is the 0xA4A4 expected below.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(dialog.Grid(), Qt::Key_Right);
    }
    QTest::keyClick(dialog.Grid(), Qt::Key_Return);
    // A closed input method is opened for the character and closed again.
    EXPECT_EQ(target.received, (std::vector<Message>{kGetOpen, kOpen, ImeChar(0xA4A4), kClose}));
    EXPECT_FALSE(target.open);

    target.received.clear();
    // With the input method already open the dialog leaves it alone: it asks, sends the character,
    // and does not close it. The key is the keypad's Enter this time.
    target.open = true;
    QTest::keyClick(dialog.Grid(), Qt::Key_Enter);
    EXPECT_EQ(target.received, (std::vector<Message>{kGetOpen, ImeChar(0xA4A4)}));
    EXPECT_TRUE(target.open);
}

TEST(SpecialCodeDlg, MouseReleaseOverACellSendsIt) {
    RecordingTarget target;
    target.open = true;
    CSpecialCodeDlg dialog(target.GetSafeHwnd());
    ASSERT_TRUE(ShowActive(dialog));
    const DialogUnits units(QApplication::font());
    // Column 2, row 1, and four units further in each direction, about the middle of a cell nine
    // units wide. The rounding of units to pixels then cannot move the click into a neighbour.
    const QPoint cell18(units.X(9) * 2 + units.X(4), units.Y(9) + units.Y(4));
    QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {}, cell18);
    EXPECT_EQ(dialog.Grid()->GetSelectedCell(), 18);
    EXPECT_EQ(target.received, (std::vector<Message>{kGetOpen, ImeChar(0xA2A1 + 18)}));
}

TEST(SpecialCodeDlg, EmptyCellsAndGoneTargetsGetNothing) {
    // Held by a pointer so that the target can be destroyed while the dialog still has its handle.
    auto target = std::make_unique<RecordingTarget>();
    CSpecialCodeDlg dialog(target->GetSafeHwnd());
    dialog.show();
    dialog.SetCategory(3); // 22 characters
    // The first cell behind the 22 characters, where the code is 0. The dialog must stop before it
    // even asks for the open state.
    dialog.Grid()->SelectCell(22);
    dialog.SendSelectedChar();
    EXPECT_TRUE(target->received.empty());

    // Back to a cell that has a character, so that the missing target is what the next send has to
    // cope with.
    dialog.Grid()->SelectCell(21);
    target.reset();
    dialog.SendSelectedChar();
    EXPECT_TRUE(dialog.isVisible());
}

TEST(SpecialCodeDlg, KeysElsewhereInTheDialogReachTheGridFirst) {
    RecordingTarget target;
    target.open = true;
    CSpecialCodeDlg dialog(target.GetSafeHwnd());
    ASSERT_TRUE(ShowActive(dialog));
    QPushButton* close = Child<QPushButton>(dialog, 2);
    // The button has the focus, and an arrow key there would normally move it to another control.
    // The dialog gives the key to the grid, so the selection moves instead.
    QTest::keyClick(close, Qt::Key_Right);
    EXPECT_EQ(dialog.Grid()->GetSelectedCell(), 1);
    // Enter on the focused close button sends the selected character, then closes.
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_EQ(target.received, (std::vector<Message>{kGetOpen, ImeChar(0xA2A2)}));
    EXPECT_EQ(dialog.result(), CSpecialCodeDlg::kCloseId);
    EXPECT_FALSE(dialog.isVisible());
    // The dialog object is still alive here, but its grid is not. Code that runs after closing
    // must expect a null pointer.
    EXPECT_EQ(dialog.Grid(), nullptr); // closing destroyed the grid
}

TEST(SpecialCodeDlg, ModalRunSwitchesResourceHandles) {
    // These two serve only for their addresses, which make two distinct handle values.
    char before = 0;
    char caller = 0;
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(&before));
    RecordingTarget target;
    target.open = true;
    HINSTANCE duringRun = nullptr;
    QTimer poll;
    // DoSpecialCodeInputFunc does not return until the dialog closes, so the test has to act from
    // inside its event loop. The timer keeps firing until the dialog is the active modal widget.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CSpecialCodeDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        // Stopped before the keys are sent, so this block runs once.
        poll.stop();
        duringRun = AfxGetResourceHandle();
        QTest::keyClick(dialog->Grid(), Qt::Key_Return);
        // Escape ends the modal run. Its result is 2, the same number as the close button's id.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start(10);
    const int result = DoSpecialCodeInputFunc(reinterpret_cast<HINSTANCE>(&caller), target.GetSafeHwnd());
    EXPECT_EQ(result, 2);
    // While the dialog runs, resources come from the library's own handle.
    EXPECT_EQ(duringRun, VeskutilInstance());
    // Afterwards the handle is the one passed in by the caller, not the one that was set before
    // the call.
    EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(&caller));
    EXPECT_EQ(target.received, (std::vector<Message>{kGetOpen, ImeChar(0xA2A1)}));
}

TEST(SpecialCodeDlg, Screenshot) {
    RecordingTarget target;
    CSpecialCodeDlg dialog(target.GetSafeHwnd());
    dialog.SetCategory(7);
    dialog.Grid()->SelectCell(3);
    dialog.show();
    EXPECT_TRUE(SaveScreenshot(dialog, "specialchar"));
    // Changes category and cell while the dialog is shown, so the second picture also covers the
    // redraw. It has its own name and does not replace the first.
    dialog.SetCategory(27);
    dialog.Grid()->SelectCell(20);
    EXPECT_TRUE(SaveScreenshot(dialog, "specialchar_kana"));
}

} // namespace
