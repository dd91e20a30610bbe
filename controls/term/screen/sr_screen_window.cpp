// sr_screen_window.cpp: painting, scrolling, caret, selection, composition and hover box of the
// terminal's text screen (sr_screen_window.h).
#include "controls/term/screen/sr_screen_window.h"

#include "controls/term/settings/term_settings.h"
#include "platform/clipboard/clipboard.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace term {
namespace {

// Turns the cells of the screen buffer into pixels, and mouse, scroll and input method events into
// selection, view and caret state. The buffer holds the text, attributes, cursor and view line;
// the window holds the cell size, the first visible column, the selection and the hover box.
// Handlers change that state and ask the host to repaint, and Paint later draws from whatever the
// state is then. Selection and hover rows are window rows, so adding the view line gives the
// buffer line. Cursor rows count from the screen origin, which differs from the view line while
// the user is scrolled back.
constexpr int kRows = SRScreenBuffer::kRows;
constexpr int kCols = SRScreenBuffer::kColumns;
constexpr int kLines = SRScreenBuffer::kLines;

// The mask keeps the index within 16 colours. An attribute holds two of them: 0x1E is text colour
// 14 on background colour 1.
QColor Palette(int index) {
    return QColor::fromRgb(static_cast<QRgb>(kTermColors[index & 15]));
}

// A byte from 0x80 up starts a two-cell character only if another cell follows, so reading the
// second byte never leaves the line. Ask this only of a character's first cell, because a trail
// byte can pass the same test.
bool IsDoubleByteAt(const unsigned char* line, int col) {
    return col < kCols - 1 && line[col] >= 0x80;
}

} // namespace

// Both arguments are kept as references and must outlive the window.
SRScreenWindow::SRScreenWindow(SRScreenBuffer& buffer, ScreenWindowHost& host)
    : buffer_(buffer), host_(host) {}

void SRScreenWindow::SetFont(const QFont& font, int cellWidth, int lineHeight) {
    font_ = font;
    // Both sizes are used as divisors in CellAt, Paint and Resize, so zero must not get through.
    cellWidth_ = std::max(cellWidth, 1);
    lineHeight_ = std::max(lineHeight, 1);
    const QSize size = host_.ClientSize();
    Resize(size.width(), size.height());
    host_.InvalidateRect(QRect(QPoint(0, 0), size));
    // Comes after Resize, because the caret is hidden or shown by the visible row and column
    // counts.
    PlaceCaret();
}

// Walks from column 0, since a byte alone does not tell whether it is a lead or a trail. With "a",
// then two double-byte characters, column 2 gives 1 and column 4 gives 3.
int SRScreenWindow::CharStart(const unsigned char* line, int col) {
    int i = 0;
    while (i < col) {
        if (IsDoubleByteAt(line, i)) {
            if (col == i + 1) {
                return i;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return col;
}

// Any column is accepted, lead or trail: for a character on cells 3 and 4 both columns give 4, and
// a single-cell character gives its own column.
int SRScreenWindow::CharEnd(const unsigned char* line, int col) {
    const int start = CharStart(line, col);
    return IsDoubleByteAt(line, start) ? start + 1 : start;
}

// Points outside the text, as in a drag that leaves the window, land on the nearest edge cell, so
// callers can index a line with the result.
QPoint SRScreenWindow::CellAt(QPoint point) const {
    const int row = std::clamp(point.y() / lineHeight_, 0, kRows - 1);
    const int col = std::clamp(point.x() / cellWidth_ + firstCol_, 0, kCols - 1);
    return {col, row};
}

// Both corners are inclusive, hence the + 1. Columns are buffer columns and are shifted by the
// horizontal scroll: with firstCol_ 11 and cells 8 wide, column 12 starts at x = 8.
QRect SRScreenWindow::CellRect(int col1, int row1, int col2, int row2) const {
    return QRect((col1 - firstCol_) * cellWidth_, row1 * lineHeight_, (col2 - col1 + 1) * cellWidth_,
                 (row2 - row1 + 1) * lineHeight_);
}

// The start cell belongs to the selection and the end cell does not, so equal start and end select
// nothing.
bool SRScreenWindow::Selected(int row, int col) const {
    if (!selectionActive_) {
        return false;
    }
    const bool afterStart = row > startRow_ || (row == startRow_ && col >= startCol_);
    const bool beforeEnd = row < endRow_ || (row == endRow_ && col < endCol_);
    return afterStart && beforeEnd;
}

// Draws cells col1 to col2 of one row in a single colour pair. col1 must be the first cell of a
// character, or the bytes would be paired wrongly from there on.
void SRScreenWindow::DrawRun(QPainter& painter, const unsigned char* chars, int row, int col1, int col2,
                             QColor fg, QColor bg, int cellWidth, int lineHeight, int left) {
    const int y = row * lineHeight;
    // The background of the whole run goes down first, so blanks need no drawing of their own and
    // no glyph is cut by a neighbour's fill.
    painter.fillRect(
        QRect(left + (col1 - firstCol_) * cellWidth, y, (col2 - col1 + 1) * cellWidth, lineHeight), bg);
    painter.setPen(fg);
    for (int col = col1; col <= col2;) {
        const int x = left + (col - firstCol_) * cellWidth;
        if (IsDoubleByteAt(chars, col)) {
            const QString glyph =
                platform::FromCp949(std::string_view(reinterpret_cast<const char*>(chars + col), 2));
            painter.drawText(QRect(x, y, 2 * cellWidth, lineHeight), Qt::AlignCenter, glyph);
            col += 2;
            continue;
        }
        // Control codes, the space and a lone high byte in the last column leave only the
        // background.
        if (chars[col] > 0x20 && chars[col] < 0x7F) {
            painter.drawText(QRect(x, y, cellWidth, lineHeight), Qt::AlignCenter, QString(QChar(chars[col])));
        }
        ++col;
    }
}

// Paints in layers: the area beyond the text, the rows in runs, the composition over the cursor,
// then the hover box on top. Later layers overwrite earlier ones, so their order matters.
void SRScreenWindow::Paint(QPainter& painter, const QRect& update) {
    painter.setFont(font_);
    const QColor back = Palette(background_);
    const int textRight = (kCols - firstCol_) * cellWidth_;
    const int textBottom = kRows * lineHeight_;
    const QSize size = host_.ClientSize();
    // QRect::right() is the last pixel inside, so this holds as soon as one pixel right of the
    // text needs paint. The + 1 below turns that pixel back into a width.
    if (update.right() >= textRight) {
        painter.fillRect(QRect(textRight, 0, std::max(size.width(), update.right() + 1) - textRight,
                               std::max(size.height(), update.bottom() + 1)),
                         back);
    }
    if (update.bottom() >= textBottom) {
        painter.fillRect(QRect(0, textBottom, std::max(size.width(), update.right() + 1),
                               std::max(size.height(), update.bottom() + 1) - textBottom),
                         back);
    }
    const int row1 = std::clamp(update.top() / lineHeight_, 0, kRows - 1);
    const int row2 = std::min(update.bottom() / lineHeight_, kRows - 1);
    const int col1 = std::clamp(update.left() / cellWidth_ + firstCol_, 0, kCols - 1);
    const int col2 = std::min(update.right() / cellWidth_ + firstCol_, kCols - 1);
    const std::uint8_t fill = buffer_.FillAttribute();
    for (int row = row1; row <= row2; ++row) {
        // The view can stand so low that fewer than kRows lines remain beneath it; the loop then
        // stops at the buffer's last line.
        const int line = buffer_.ViewLine() + row;
        if (line > kLines - 1) {
            break;
        }
        const unsigned char* chars = buffer_.LineChars(line);
        const unsigned char* attrs = buffer_.LineAttrs(line);
        // An update may begin or end in the middle of a double-byte character. Widening both ends
        // to whole characters keeps the glyph complete.
        const int first = CharStart(chars, col1);
        const int last = CharEnd(chars, col2);
        for (int col = first; col <= last;) {
            const std::uint8_t attribute = attrs[col];
            const bool selected = Selected(row, col);
            int end = CharEnd(chars, col);
            // end is the last cell of a character, so end + 1 starts the next one. The run grows a
            // whole character at a time while the attribute and the selected state stay the same.
            while (end + 1 <= last && attrs[end + 1] == attribute && Selected(row, end + 1) == selected) {
                end = CharEnd(chars, end + 1);
            }
            // Selected cells ignore their own attribute and take the fill attribute with text and
            // background exchanged.
            const QColor fg = selected ? Palette(fill >> 4) : Palette(attribute & 15);
            const QColor bg = selected ? Palette(fill & 15) : Palette(attribute >> 4);
            DrawRun(painter, chars, row, col, end, fg, bg, cellWidth_, lineHeight_, 0);
            col = end + 1;
        }
    }
    // The cursor row is used as a window row here, which holds only on the live screen; hence the
    // scrolledBack_ test. The first two bytes, one double-byte character, are shown.
    if (compositionShown_ && composition_.size() >= 1 && !scrolledBack_) {
        const std::uint8_t attribute = buffer_.CurrentAttribute();
        const QRect cell = CellRect(buffer_.CursorCol(), buffer_.CursorRow(),
                                    std::min(buffer_.CursorCol() + 1, kCols - 1), buffer_.CursorRow());
        painter.fillRect(cell, Palette(attribute >> 4));
        painter.setPen(Palette(attribute & 15));
        painter.drawText(cell, Qt::AlignCenter, platform::FromCp949(composition_.substr(0, 2)));
    }
    if (hoverShown_) {
        const std::uint8_t attribute = buffer_.LineAttrs(buffer_.ViewLine() + hoverRow_)[hoverFirst_];
        // An edge in the background's own colour would vanish. On background 15 the light edge
        // therefore becomes 7, and on background 8 the dark edge becomes 0.
        const QColor light = Palette(attribute >= 0xF0 ? 7 : 15);
        const QColor dark = Palette(attribute >= 0x80 && attribute <= 0x8F ? 0 : 8);
        const QRect r = hoverRect_;
        painter.setPen(Qt::black);
        // drawRect with a thin pen reaches one pixel past the rectangle's right and bottom, so
        // this frame lies one pixel outside the box on all four sides.
        painter.drawRect(r.adjusted(-1, -1, 0, 0));
        if (hoverPressed_) {
            painter.setPen(dark);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
        } else {
            painter.setPen(light);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(dark);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
            painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
        }
    }
}

// Borrows the window's own geometry members for the printer and puts them back at the end, so a
// new early return must restore them too.
void SRScreenWindow::PrintScreen(QPainter& painter) {
    const int savedWidth = cellWidth_;
    const int savedHeight = lineHeight_;
    const int savedFirst = firstCol_;
    QFont font = font_;
    painter.setFont(font);
    // Measured against the painter's device, because the same font has other pixel sizes on a
    // printer than on the screen.
    const QFontMetrics metrics(font, painter.device());
    cellWidth_ = std::max(metrics.averageCharWidth(), 1);
    lineHeight_ = std::max(metrics.height() + metrics.leading(), 1);
    // DrawRun subtracts firstCol_ from each column. Left at 11, it would push the first 11 columns
    // off the page.
    firstCol_ = 0;
    for (int row = 0; row < kRows; ++row) {
        const int line = buffer_.ViewLine() + row;
        if (line > kLines - 1) {
            break;
        }
        DrawRun(painter, buffer_.LineChars(line), row, 0, kCols - 1, Qt::black, Qt::white, cellWidth_,
                lineHeight_, 0);
    }
    cellWidth_ = savedWidth;
    lineHeight_ = savedHeight;
    firstCol_ = savedFirst;
}

// Recomputes how many whole cells fit, then pulls both scroll positions back so that the view does
// not run past the buffer. An empty size changes nothing.
void SRScreenWindow::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    visibleRows_ = std::min(height / lineHeight_, kRows);
    visibleCols_ = std::min(width / cellWidth_, kCols);
    if (buffer_.ViewLine() + visibleRows_ >= kLines) {
        buffer_.SetViewLine(std::max(kLines - visibleRows_, 0));
    }
    // Widening the window uncovers columns on the left: with firstCol_ 11 and 75 visible columns,
    // 86 is past 80, so firstCol_ becomes 5.
    if (firstCol_ + visibleCols_ >= kCols) {
        firstCol_ = std::max(kCols - visibleCols_, 0);
    }
    UpdateScrollBar();
}

void SRScreenWindow::UpdateScrollBar() {
    host_.SetScrollBar(kLines - 1 - visibleRows_, buffer_.ViewLine());
}

// Works out the new view line for the scroll code, then repaints and switches the caret with it.
// An unknown code returns before anything changes.
void SRScreenWindow::VScroll(int code, int position) {
    const int view = buffer_.ViewLine();
    const int origin = buffer_.ScreenOrigin();
    const int limit = kLines - visibleRows_;
    int target = view;
    switch (code) {
    case kLineUp:
        target = view > 0 ? view - 1 : view;
        break;
    case kLineDown:
        // The view goes down no further than the screen origin, where the live screen begins.
        target = view < limit && view + 1 <= origin ? view + 1 : view;
        break;
    case kPageUp:
        target = std::max(view - kRows, 0);
        break;
    case kPageDown:
        // Pages move by kRows even in a shorter window. With origin 75, view 60 would go to 85 and
        // is held at 75.
        target = std::min(limit - view <= kRows ? limit : view + kRows, origin);
        break;
    case kThumbPosition:
    case kThumbTrack:
        target = std::clamp(position, 0, origin);
        break;
    case kTop:
        target = 0;
        break;
    case kBottom:
        if (kLines - 1 - visibleRows_ <= origin) {
            target = kLines - 1 - visibleRows_;
        }
        break;
    default:
        return;
    }
    buffer_.SetViewLine(target);
    host_.InvalidateRect(QRect(QPoint(0, 0), host_.ClientSize()));
    UpdateScrollBar();
    // scrolledBack_ is set before GainFocus, because PlaceCaret hides the caret while it is true.
    if (target == origin) {
        scrolledBack_ = false;
        GainFocus();
    } else {
        scrolledBack_ = true;
        LoseFocus();
    }
}

void SRScreenWindow::ReturnToScreen() {
    buffer_.SetViewLine(buffer_.ScreenOrigin());
    scrolledBack_ = false;
    UpdateScrollBar();
    host_.InvalidateRect(QRect(QPoint(0, 0), host_.ClientSize()));
}

// Scrolls sideways just far enough to show the cursor before the caret is placed.
void SRScreenWindow::GainFocus() {
    caretWanted_ = true;
    const int col = buffer_.CursorCol();
    if (col < firstCol_) {
        firstCol_ = col;
        host_.InvalidateRect(QRect(QPoint(0, 0), host_.ClientSize()));
    } else if (col >= firstCol_ + visibleCols_) {
        // Puts the cursor in the last visible column: with 40 columns visible, cursor column 50
        // gives firstCol_ 11, and 50 - 11 is 39.
        firstCol_ = col - visibleCols_ + 1;
        host_.InvalidateRect(QRect(QPoint(0, 0), host_.ClientSize()));
    }
    PlaceCaret();
}

void SRScreenWindow::LoseFocus() {
    caretWanted_ = false;
    host_.PlaceCaret(QRect());
}

// The cursor row counts from the screen origin, so it is moved to a window row first. An empty
// rectangle removes the caret when it is unwanted or out of sight.
void SRScreenWindow::PlaceCaret() {
    const int row = buffer_.CursorRow() + buffer_.ScreenOrigin() - buffer_.ViewLine();
    const int col = buffer_.CursorCol() - firstCol_;
    if (!caretWanted_ || scrolledBack_ || row < 0 || row >= visibleRows_ || col < 0 || col >= visibleCols_) {
        host_.PlaceCaret(QRect());
        return;
    }
    host_.PlaceCaret(
        QRect(col * cellWidth_, row * lineHeight_, (composing_ ? 2 : 1) * cellWidth_, lineHeight_));
}

void SRScreenWindow::SelectStart(QPoint point) {
    const QPoint cell = CellAt(point);
    // Starting on the trail cell moves back to the lead cell, so a selection never begins with
    // half a character.
    const int col = CharStart(buffer_.LineChars(buffer_.ViewLine() + cell.y()), cell.x());
    anchorRow_ = startRow_ = endRow_ = cell.y();
    anchorCol_ = startCol_ = endCol_ = col;
    selectionActive_ = true;
}

// The anchor stays where the drag began and the other end follows the mouse. Start and end are put
// in order again on each move, so the rest of the class need not know the drag's direction.
void SRScreenWindow::SelectExtend(QPoint point) {
    if (!selectionActive_) {
        return;
    }
    const QPoint cell = CellAt(point);
    const int row = cell.y();
    const int col = CharStart(buffer_.LineChars(buffer_.ViewLine() + row), cell.x());
    const int oldStartRow = startRow_;
    const int oldStartCol = startCol_;
    const int oldEndRow = endRow_;
    const int oldEndCol = endCol_;
    if (row < anchorRow_ || (row == anchorRow_ && col < anchorCol_)) {
        startRow_ = row;
        startCol_ = col;
        endRow_ = anchorRow_;
        endCol_ = anchorCol_;
    } else {
        startRow_ = anchorRow_;
        startCol_ = anchorCol_;
        endRow_ = row;
        endCol_ = col;
    }
    InvalidateSelectionChange(oldStartRow, oldStartCol, oldEndRow, oldEndCol);
}

// Repaints just the rows each end passed over. With the anchor in row 5, a drag from row 8 up to
// row 2 moves the start from 5 to 2 and the end from 8 to 5, so rows 2 to 8 are repainted.
void SRScreenWindow::InvalidateSelectionChange(int oldStartRow, int oldStartCol, int oldEndRow,
                                               int oldEndCol) {
    const auto rows = [this](int a, int b) {
        host_.InvalidateRect(CellRect(firstCol_, std::min(a, b), kCols - 1, std::max(a, b)));
    };
    if (oldStartRow != startRow_ || oldStartCol != startCol_) {
        rows(oldStartRow, startRow_);
    }
    if (oldEndRow != endRow_ || oldEndCol != endCol_) {
        rows(oldEndRow, endRow_);
    }
}

// With text selected, a click only drops the selection. The empty selection left by a plain click
// does not count, so the next click starts a new one.
void SRScreenWindow::ClickSelect(QPoint point) {
    if (HasSelection() && (startRow_ != endRow_ || startCol_ != endCol_)) {
        ClearSelection();
        return;
    }
    SelectStart(point);
    host_.CaptureMouse(true);
}

void SRScreenWindow::ClearSelection() {
    if (!selectionActive_) {
        return;
    }
    selectionActive_ = false;
    // The start and end rows keep their values after the flag is cleared, which is what lets the
    // old area be found here.
    host_.InvalidateRect(CellRect(firstCol_, startRow_, kCols - 1, endRow_));
}

void SRScreenWindow::SelectAll() {
    selectionActive_ = true;
    anchorRow_ = startRow_ = 0;
    anchorCol_ = startCol_ = 0;
    endRow_ = kRows - 1;
    endCol_ = kCols - 1;
    host_.InvalidateRect(QRect(QPoint(0, 0), host_.ClientSize()));
}

// Within one row the text is taken as it stands, trailing blanks included. Over several rows, each
// row gets a line end, the last one too.
std::string SRScreenWindow::SelectionText() const {
    std::string text;
    if (!selectionActive_ || (startRow_ == endRow_ && startCol_ >= endCol_)) {
        return text;
    }
    const auto line = [this](int row) {
        return reinterpret_cast<const char*>(buffer_.LineChars(buffer_.ViewLine() + row));
    };
    const auto lastNonBlank = [](const char* chars) {
        int last = kCols - 1;
        while (last >= 0 && chars[last] == ' ') {
            --last;
        }
        return last;
    };
    if (startRow_ == endRow_) {
        text.assign(line(startRow_) + startCol_, static_cast<std::size_t>(endCol_ - startCol_));
    } else {
        for (int row = startRow_; row <= endRow_; ++row) {
            const char* chars = line(row);
            const int from = row == startRow_ ? startCol_ : 0;
            // Rows before the last are cut after their last non-blank cell, while the last row
            // stops at the exclusive end column. A start inside the trailing blanks gives to <=
            // from, and just the line end is added.
            const int to = row == endRow_ ? endCol_ : lastNonBlank(chars) + 1;
            if (to > from) {
                text.append(chars + from, static_cast<std::size_t>(to - from));
            }
            text += "\r\n";
        }
    }
    if (text.size() > kCopyBlockSize - 1) {
        text.resize(kCopyBlockSize - 1);
    }
    return text;
}

void SRScreenWindow::CopySelection() {
    const std::string text = SelectionText();
    // If the clipboard refuses the text, the selection stays, so the user can copy again.
    if (text.empty() || !platform::SetClipboardCp949(text)) {
        return;
    }
    ClearSelection();
}

void SRScreenWindow::ImeStartComposition() {
    composing_ = true;
    PlaceCaret();
}

// Empty text only hides the composition; composing_ and the wide caret last until
// ImeEndComposition.
void SRScreenWindow::ImeComposition(const std::string& composition) {
    const QRect cells = CellRect(buffer_.CursorCol(), buffer_.CursorRow(),
                                 std::min(buffer_.CursorCol() + 1, kCols - 1), buffer_.CursorRow());
    if (composition.empty()) {
        compositionShown_ = false;
    } else {
        composition_ = composition;
        compositionShown_ = true;
        // Text may arrive without ImeStartComposition before it; the caret is then widened here.
        if (!composing_) {
            composing_ = true;
            PlaceCaret();
        }
    }
    host_.InvalidateRect(cells);
}

void SRScreenWindow::ImeEndComposition() {
    composing_ = false;
    compositionShown_ = false;
    composition_.clear();
    // Follows the reset of composing_, so the caret returns to one cell.
    PlaceCaret();
    host_.InvalidateRect(CellRect(buffer_.CursorCol(), buffer_.CursorRow(),
                                  std::min(buffer_.CursorCol() + 1, kCols - 1), buffer_.CursorRow()));
}

// Only records the box and asks for a repaint; Paint draws it.
void SRScreenWindow::DrawHoverBox(int row, int firstCol, int lastCol, bool pressed) {
    const QRect rect = CellRect(std::clamp(firstCol, 0, kCols - 1), std::clamp(row, 0, kRows - 1),
                                std::clamp(lastCol, 0, kCols - 1), std::clamp(row, 0, kRows - 1));
    // The old box must go while hoverRect_ still holds it, or its frame would stay on the screen.
    if (hoverShown_ && rect != hoverRect_) {
        RemoveHoverBox(true);
    }
    hoverShown_ = true;
    hoverRect_ = rect;
    hoverRow_ = std::clamp(row, 0, kRows - 1);
    hoverFirst_ = std::clamp(firstCol, 0, kCols - 1);
    hoverPressed_ = pressed;
    // The frame lies one pixel outside the cells, so the repainted area is made larger than the
    // box.
    host_.InvalidateRect(rect.adjusted(-2, -2, 2, 2));
}

void SRScreenWindow::RemoveHoverBox(bool repaint) {
    if (hoverShown_ && repaint) {
        host_.InvalidateRect(hoverRect_.adjusted(-2, -2, 2, 2));
    }
    hoverShown_ = false;
}

// Rows come in counted from the screen origin. With origin 75 and view 50, row 0 is window row 25,
// already below a 25-row view.
void SRScreenWindow::InvalidateCells(int col1, int row1, int col2, int row2) {
    const int shift = buffer_.ScreenOrigin() - buffer_.ViewLine();
    host_.InvalidateRect(CellRect(col1, row1 + shift, col2, row2 + shift));
}

void SRScreenWindow::InvalidateAll() {
    host_.InvalidateRect(QRect(QPoint(0, 0), host_.ClientSize()));
}

// Can only end the scrolled-back state; VScroll is the one place that begins it.
void SRScreenWindow::ScrollBarMoved(int viewLine) {
    if (viewLine == buffer_.ScreenOrigin()) {
        scrolledBack_ = false;
    }
    UpdateScrollBar();
}

void SRScreenWindow::CaretShown(bool shown) {
    if (!shown) {
        host_.PlaceCaret(QRect());
    }
}

// Forgets the box without asking for a repaint, unlike RemoveHoverBox(true).
void SRScreenWindow::HoverBoxDropped() {
    hoverShown_ = false;
}

} // namespace term
