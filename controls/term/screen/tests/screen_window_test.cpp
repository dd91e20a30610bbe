// screen_window_test.cpp: the terminal's screen window on a recording host: selection and its copy
// (ordering, double-byte cells, line ends), the scroll-back limits, and what painting shows
// (attribute colours, a Korean glyph over two cells, the background below the text, the composition).
#include "controls/term/screen/sr_screen_window.h"
#include "controls/term/settings/term_settings.h"
#include "platform/clipboard/clipboard.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace term {
namespace {

// Drives a real screen buffer and window against a host that only records what it is asked. Tests
// write bytes into the buffer, send the window clicks, scroll codes or input method events, and
// then check the recorded caret and scroll values, the selected text or the pixels of an image.
// With cells of 8 by 16 pixels, each expected position is a plain multiple of the cell size.
constexpr int kCell = 8;
constexpr int kLine = 16;

// Keeps the latest value of each request, while the invalid rectangles are joined into one that
// grows until a test resets it.
class RecordingHost : public ScreenWindowHost {
public:
    void InvalidateRect(const QRect& rect) override { invalid = invalid.united(rect); }
    void SetScrollBar(int maximum, int position) override {
        scrollMax = maximum;
        scrollPos = position;
    }
    void PlaceCaret(const QRect& rect) override { caret = rect; }
    void CaptureMouse(bool capture) override { captured = capture; }
    QSize ClientSize() const override { return size; }

    // Five rows taller than the 25 rows of text, which leaves a strip below them for the
    // background check.
    QSize size{80 * kCell, 30 * kLine};
    QRect invalid;
    // No scroll position is negative here, so -1 shows that the window has not set the bar yet.
    int scrollMax = -1;
    int scrollPos = -1;
    QRect caret;
    bool captured = false;
};

class ScreenWindowTest : public ::testing::Test {
protected:
    // The buffer is created before SetFont, because SetFont goes through Resize and PlaceCaret,
    // which read the view line and the cursor.
    ScreenWindowTest() : window(buffer, host) {
        buffer.Create(15, 3, &window);
        QFont font("NanumGothicCoding");
        font.setPixelSize(14);
        window.SetFont(font, kCell, kLine);
    }

    // Each byte goes in as unsigned, so the bytes of a Korean character keep their values above
    // 0x7F where char is signed.
    void Write(int row, int col, const std::string& text) {
        buffer.SetCursor(row, col);
        for (const char c : text) {
            buffer.PutChar(static_cast<unsigned char>(c));
        }
        buffer.UpdateWindow();
    }
    // One pixel inside the cell's corner, so the division in CellAt gives exactly this column and
    // row.
    QPoint At(int col, int row) const { return {col * kCell + 1, row * kLine + 1}; }
    QImage Paint() {
        QImage image(host.size, QImage::Format_RGB32);
        // A new QImage has undefined pixels; the fill gives those that Paint leaves alone a known
        // colour.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        window.Paint(painter, image.rect());
        return image;
    }

    // Declared ahead of the window, whose constructor takes references to the buffer and the host.
    SRScreenBuffer buffer;
    RecordingHost host;
    SRScreenWindow window;
};

// Each drag runs in both directions and must give the same text. From column 6 of "first line  "
// to column 3 of "second", the first row loses its trailing blanks and the second stops before
// column 3.
TEST_F(ScreenWindowTest, SelectionIsOrderedAndCopiedWithLineEnds) {
    Write(2, 0, "first line  ");
    Write(3, 0, "second");
    struct Case {
        const char* name;
        QPoint from;
        QPoint to;
        std::string text;
    };
    const Case cases[] = {
        {"one row", At(2, 2), At(6, 2), "rst "},
        {"backwards", At(6, 2), At(2, 2), "rst "},
        {"two rows", At(6, 2), At(3, 3), "line\r\nsec\r\n"},
        {"upwards", At(3, 3), At(6, 2), "line\r\nsec\r\n"},
        {"nothing", At(4, 2), At(4, 2), ""},
    };
    for (const Case& c : cases) {
        // Without this, the click would only remove the selection of the case before and start
        // none.
        window.ClearSelection();
        window.ClickSelect(c.from);
        EXPECT_TRUE(host.captured);
        window.SelectExtend(c.to);
        EXPECT_EQ(window.SelectionText(), c.text) << c.name;
    }
}

TEST_F(ScreenWindowTest, DoubleByteCellsSelectWholeCharacters) {
    // The literal is split because a hex escape takes every hex digit that follows, and "b" would
    // be read as part of \xDB.
    Write(0, 0,
          "a\xC7\xD1\xB1\xDB"
          "b");
    // Columns 2 and 4 move back to lead cells 1 and 3. The end is exclusive, so cells 1 and 2 are
    // copied, the first syllable alone.
    window.ClickSelect(At(2, 0));  // the trail cell of the first syllable
    window.SelectExtend(At(4, 0)); // the trail cell of the second
    EXPECT_EQ(window.SelectionText(), "\xC7\xD1");
}

TEST_F(ScreenWindowTest, CopyPutsTheTextOnTheClipboardAndEndsTheSelection) {
    Write(0, 0, "abc");
    window.ClickSelect(At(0, 0));
    window.SelectExtend(At(2, 0));
    window.CopySelection();
    // The drag ends on column 2, which is not included, so "c" is left out.
    EXPECT_EQ(platform::GetClipboardCp949(), "ab");
    EXPECT_FALSE(window.HasSelection());
    platform::SetClipboardCp949("keep");
    window.CopySelection(); // nothing selected: the clipboard stays
    EXPECT_EQ(platform::GetClipboardCp949(), "keep");
}

TEST_F(ScreenWindowTest, ClickOnASelectionOnlyRemovesIt) {
    window.ClickSelect(At(0, 0));
    window.SelectExtend(At(5, 1));
    // The first click has already captured the mouse; the reset makes the later check speak for
    // the second click alone.
    host.captured = false;
    window.ClickSelect(At(9, 9));
    EXPECT_FALSE(window.HasSelection());
    EXPECT_FALSE(host.captured);
}

TEST_F(ScreenWindowTest, ScrollBackStopsAtTheLiveScreenAndAtTheTop) {
    // Each line feed in the bottom row pushes the screen on, which builds the history to scroll
    // through.
    for (int i = 0; i < 100; ++i) {
        Write(24, 0, "line " + std::to_string(i) + "\n");
    }
    const int origin = buffer.ScreenOrigin();
    // Leaves room for a full page up, so that origin - 25 is not cut off at 0.
    ASSERT_GT(origin, 60);
    // The caret has to be wanted first, or its absence after the page up would prove nothing.
    window.GainFocus();
    window.VScroll(kPageUp, 0);
    EXPECT_EQ(buffer.ViewLine(), origin - 25);
    EXPECT_TRUE(window.ScrolledBack());
    EXPECT_TRUE(host.caret.isEmpty());
    window.VScroll(kPageDown, 0);
    // The first page down is already back at the origin; the second shows that the view stays
    // there.
    window.VScroll(kPageDown, 0);
    EXPECT_EQ(buffer.ViewLine(), origin);
    EXPECT_FALSE(window.ScrolledBack());
    EXPECT_FALSE(host.caret.isEmpty()) << "the caret returns";
    for (int i = 0; i < 10; ++i) {
        window.VScroll(kPageUp, 0);
    }
    EXPECT_EQ(buffer.ViewLine(), 0);
    window.VScroll(kThumbTrack, 9999);
    EXPECT_EQ(buffer.ViewLine(), origin);
    window.VScroll(kLineDown, 0);
    EXPECT_EQ(buffer.ViewLine(), origin);
    // The last line index, 299, less the 25 visible rows gives 274.
    EXPECT_EQ(host.scrollMax, 299 - 25);
    // Moves the view away again, so that ReturnToScreen has something to undo.
    window.VScroll(kTop, 0);
    window.ReturnToScreen();
    EXPECT_EQ(host.scrollPos, origin);
    EXPECT_FALSE(window.ScrolledBack());
}

TEST_F(ScreenWindowTest, ResizeKeepsTheViewInsideTheBuffer) {
    window.Resize(40 * kCell, 10 * kLine);
    EXPECT_EQ(window.VisibleRows(), 10);
    EXPECT_EQ(window.VisibleCols(), 40);
    EXPECT_EQ(host.scrollMax, 299 - 10);
    // A zero width returns before any count changes, so the 40 columns from the call above must
    // still stand.
    window.Resize(0, 100); // ignored
    EXPECT_EQ(window.VisibleCols(), 40);
}

TEST_F(ScreenWindowTest, PaintShowsColoursGlyphsAndTheBackgroundBelow) {
    buffer.SetCurrentAttribute(0x1E); // yellow on dark blue
    Write(0, 0, "\xC7\xD1X");
    window.ClickSelect(At(10, 1));
    // The end column is exclusive, so columns 10 and 11 are drawn as selected.
    window.SelectExtend(At(12, 1));
    const QImage image = Paint();
    const QColor back = QColor::fromRgb(kTermColors[3]);
    // y = 432 lies below the text, which ends at 25 * 16 = 400.
    EXPECT_EQ(image.pixelColor(5, 27 * kLine), back) << "below the 25 rows";
    // The corner pixel of the first cell shows the run's background, the high half of 0x1E.
    EXPECT_EQ(image.pixelColor(0, 0), QColor::fromRgb(kTermColors[1]));
    // Smoothed edges mix text and background colours, so the test counts pixels leaning to yellow
    // instead of looking for an exact value.
    int yellowish = 0; // the glyph's pixels, blended towards yellow
    for (int x = 0; x < 2 * kCell; ++x) {
        for (int y = 0; y < kLine; ++y) {
            const QColor c = image.pixelColor(x, y);
            yellowish += c.red() > 100 && c.green() > 100 && c.blue() < c.red() ? 1 : 0;
        }
    }
    EXPECT_GT(yellowish, 5);
    // Selected cells use the fill attribute reversed: background white.
    EXPECT_EQ(image.pixelColor(10 * kCell + 1, kLine + 1), QColor::fromRgb(kTermColors[15]));
}

TEST_F(ScreenWindowTest, CompositionShowsAtTheCursorUntilItEnds) {
    buffer.SetCursor(5, 10);
    // Taken before the composition starts, so the same cells can be compared while it shows and
    // after it ends.
    const QImage before = Paint();
    window.ImeStartComposition();
    window.ImeComposition("\xC7\xD1");
    const QRect cells(10 * kCell, 5 * kLine, 2 * kCell, kLine);
    EXPECT_NE(Paint().copy(cells), before.copy(cells));
    window.ImeEndComposition();
    EXPECT_FALSE(window.Composing());
    EXPECT_EQ(Paint().copy(cells), before.copy(cells));
}

// Cursor row 3, column 7 puts the caret at x = 56, y = 48. Composing doubles its width to 16, and
// losing the focus removes it even while the composition is still open.
TEST_F(ScreenWindowTest, CaretFollowsTheCursorAndWidensWhileComposing) {
    buffer.SetCursor(3, 7);
    window.GainFocus();
    EXPECT_EQ(host.caret, QRect(7 * kCell, 3 * kLine, kCell, kLine));
    window.ImeStartComposition();
    EXPECT_EQ(host.caret.width(), 2 * kCell);
    window.LoseFocus();
    EXPECT_TRUE(host.caret.isEmpty());
}

} // namespace
} // namespace term
