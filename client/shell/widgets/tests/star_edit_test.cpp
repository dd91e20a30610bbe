// star_edit_test.cpp: the password fields: one star per CP949 byte with the selection highlighted,
// "**" for a composition, the 32-byte limit, the clipboard kept out, and the owner told when the
// field is left.
#include "client/shell/widgets/password_edit.h"
#include "client/shell/widgets/text_edit.h"

#include "platform/text/cp949.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// "한" (Korean syllable: two bytes in CP949)
constexpr char kHan[] = "\xC7\xD1";

// Parent and message target of the fields under test. It counts WM_PASSWORDEDITED, so a test can
// tell how often a field reported that it was left.
class Owner : public QWidget, public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_PASSWORDEDITED) {
            ++edited;
        }
        return 0;
    }
    int edited = 0;
};

// What a star cell of the field shows.
enum class Cell { kBlank, kStar, kHighlighted };

// The window is never shown: keys and focus changes are sent to the field as events, and its
// painting is read back from a grabbed image as a row of cells.
class StarEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.resize(420, 40);
        ASSERT_TRUE(edit.Create(QRect(0, 0, 400, 20), &owner, 1197));
        // A fixed-pitch font sized in pixels keeps the width of a star independent of the screen's
        // resolution.
        QFont fixed(QStringLiteral("monospace"));
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setPixelSize(13);
        edit.setFont(fixed);
    }

    // Cuts the image into columns as wide as one star and sorts each by its colours: any highlight
    // pixel makes it highlighted, any other colour than the base makes it a star. This relies on
    // the first star starting at the left edge.
    std::vector<Cell> Cells() {
        const QImage image = edit.grab().toImage();
        const int w = QFontMetrics(edit.font()).horizontalAdvance('*');
        const QRgb base = edit.palette().color(QPalette::Base).rgb();
        const QRgb highlight = edit.palette().color(QPalette::Highlight).rgb();
        std::vector<Cell> cells;
        for (int x = 0; x + w <= image.width(); x += w) {
            bool ink = false, lit = false;
            for (int y = 0; y < QFontMetrics(edit.font()).height(); ++y) {
                // The first pixel column of a cell is left out, so something drawn on the border
                // between two cells does not count as ink.
                for (int i = 1; i < w; ++i) {
                    const QRgb pixel = image.pixel(x + i, y);
                    lit |= pixel == highlight;
                    ink |= pixel != base && pixel != highlight;
                }
            }
            // A star on the highlight sets both flags, so lit has to be tested first.
            cells.push_back(lit ? Cell::kHighlighted : ink ? Cell::kStar : Cell::kBlank);
        }
        // Only blanks at the end are dropped. A gap between stars stays in the result, and an
        // empty field gives an empty list.
        while (!cells.empty() && cells.back() == Cell::kBlank) {
            cells.pop_back();
        }
        return cells;
    }
    // A line edit inserts the text of the event, not its key code, so printable keys need text
    // while shortcuts leave it empty.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&edit, &press);
    }
    void Focus(QEvent::Type type) {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &event);
    }

    // Declared before edit, so that the field is destroyed before the parent that would otherwise
    // delete it.
    Owner owner;
    CTextEdit edit;
};

std::vector<Cell> Stars(int n) {
    return std::vector<Cell>(n, Cell::kStar);
}

TEST_F(StarEditTest, OneStarPerStoredByte) {
    EXPECT_EQ(Cells(), Stars(0));
    edit.SetText(std::string("ab") + kHan + "c");
    EXPECT_EQ(edit.GetText(), std::string("ab") + kHan + "c");
    // Two letters, two bytes for the syllable and one more letter make 5.
    EXPECT_EQ(Cells(), Stars(5));
    // Nothing of the text itself is drawn or offered to the input method.
    EXPECT_TRUE(edit.inputMethodQuery(Qt::ImSurroundingText).toString().isEmpty());
}

TEST_F(StarEditTest, TheSelectionIsHighlightedByBytes) {
    edit.SetText("abcde");
    edit.setSelection(2, 2);
    EXPECT_EQ(Cells(), (std::vector<Cell>{Cell::kStar, Cell::kStar, Cell::kHighlighted, Cell::kHighlighted,
                                          Cell::kStar}));
    // A selected syllable lights two stars.
    edit.SetText(std::string("a") + kHan + "b");
    // The selection counts characters: character 1 is the syllable, which takes bytes 1 and 2 of
    // the 4.
    edit.setSelection(1, 1);
    EXPECT_EQ(Cells(), (std::vector<Cell>{Cell::kStar, Cell::kHighlighted, Cell::kHighlighted, Cell::kStar}));
}

TEST_F(StarEditTest, ACompositionShowsTwoStarsAndTheSyllableTwoOnceEntered) {
    edit.SetText("ab");
    edit.setCursorPosition(2);
    // Only composition text and no commit string, so the stored text stays "ab" while 2 + 2 stars
    // are shown.
    QInputMethodEvent composing(platform::FromCp949(kHan), {});
    QApplication::sendEvent(&edit, &composing);
    EXPECT_EQ(edit.GetText(), "ab");
    EXPECT_EQ(Cells(), Stars(4));

    QInputMethodEvent committed;
    committed.setCommitString(platform::FromCp949(kHan));
    QApplication::sendEvent(&edit, &committed);
    EXPECT_EQ(edit.GetText(), std::string("ab") + kHan);
    EXPECT_EQ(Cells(), Stars(4));
}

TEST_F(StarEditTest, TheTextStaysWithin32Bytes) {
    // 31 + 2 bytes is one too many, and a cut at 32 would split the syllable, so it is dropped
    // whole and 31 bytes remain.
    edit.SetText(std::string(31, 'a') + kHan);
    EXPECT_EQ(edit.GetText(), std::string(31, 'a'));
    Key(Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(edit.GetText(), std::string(31, 'a') + "b");
    // The field is full with 32 bytes, so this key changes nothing.
    Key(Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_EQ(edit.GetText().size(), 32u);

    // A syllable that no longer fits is refused whole.
    edit.SetText(std::string(31, 'a'));
    edit.setCursorPosition(31);
    QInputMethodEvent committed;
    committed.setCommitString(platform::FromCp949(kHan));
    QApplication::sendEvent(&edit, &committed);
    EXPECT_EQ(edit.GetText(), std::string(31, 'a'));
    EXPECT_EQ(Cells(), Stars(31));
}

TEST_F(StarEditTest, CutAndCopyLeaveTheClipboardAndTextAlonePasteInserts) {
    QClipboard* clipboard = QApplication::clipboard();
    // Known content, so that any copy or cut that got through would replace it.
    clipboard->setText(QStringLiteral("kept"));
    edit.SetText("secret");
    edit.selectAll();
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    // Ctrl+Insert and Shift+Delete are the other key pairs for copy and cut.
    Key(Qt::Key_Insert, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    EXPECT_EQ(edit.GetText(), "secret");
    EXPECT_EQ(edit.contextMenuPolicy(), Qt::NoContextMenu);

    // Moving the caret to the end drops the selection; otherwise the paste would replace "secret"
    // instead of following it.
    edit.setCursorPosition(6);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.GetText(), "secretkept");
}

TEST_F(StarEditTest, EnteringSelectsAllLeavingTellsTheOwnerAndDropsTheSelection) {
    edit.SetText("abc");
    Focus(QEvent::FocusIn);
    EXPECT_EQ(edit.selectedText().size(), 3);
    EXPECT_EQ(owner.edited, 0);
    Focus(QEvent::FocusOut);
    EXPECT_EQ(owner.edited, 1);
    EXPECT_FALSE(edit.hasSelectedText());
    // This field puts the caret at the start, unlike the plain deselect of CStarEdit.
    EXPECT_EQ(edit.cursorPosition(), 0);
    EXPECT_EQ(Cells(), Stars(3));

    // The re-login dialog's field keeps the caret where it was; its owner is set by the dialog.
    CPasswordEdit relogin(&owner);
    relogin.SetOwner(owner.GetSafeHwnd());
    relogin.SetPassword("abcd");
    // Selecting 2 characters from position 1 leaves the caret at 3, where it is expected after the
    // focus is lost.
    relogin.setSelection(1, 2);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&relogin, &out);
    // Both fields report to the same owner, so the count goes on from 1.
    EXPECT_EQ(owner.edited, 2);
    EXPECT_FALSE(relogin.hasSelectedText());
    EXPECT_EQ(relogin.cursorPosition(), 3);
    EXPECT_EQ(relogin.GetPassword(), "abcd");
}

} // namespace
