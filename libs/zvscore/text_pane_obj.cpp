// text_pane_obj.cpp: the text pane's layout, scrolling, caret, selection, keys, words, copy, drawing
// and line reformatting.
#include "zvscore/text_pane_obj.h"

#include "zvscore/dbcs_text.h"
#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvml_archive.h"

#include "platform/clipboard/clipboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Keeps a caret and an anchor as (byte offset, line) positions over m_Lines and turns them into
// pixels for drawing, scrolling and hit tests. Keys and mouse presses first settle the anchor,
// then go through MovePosTo, which fixes the position, redraws and scrolls the caret into view.
// RecalcArea must run with a font beforehand, since line height, widths and scroll ranges come
// from it. m_nVOffset has to stay m_nTopLine times the line height. Text enters through
// InitStringData; ReformattingLine and WrapAt split lines that hold breaks or run too wide.
bool IsBreak(const std::string& line, int offset) {
    if (offset < 0 || offset >= static_cast<int>(line.size())) {
        return false;
    }
    const char c = line[static_cast<std::size_t>(offset)];
    // The trail-byte test keeps the second half of a double-byte character from counting as a
    // blank.
    return (c == ' ' || c == '\t') && IsDBCSTrailByte(line.data(), line.data() + offset) == 0;
}

} // namespace

CTextPaneObj::CTextPaneObj() = default;
CTextPaneObj::~CTextPaneObj() = default;

// ---- text ----

void CTextPaneObj::InitStringData(const char* text, int length) {
    // The reset comes before the null test, so clearing the text also drops positions that pointed
    // into the old lines. An anchor x of -1 means no selection.
    m_nTopLine = 0;
    m_nHOffset = 0;
    m_nVOffset = 0;
    m_bDrag = false;
    m_nRememberX = -1;
    m_Anchor = POINT{-1, 0};
    m_PrevAnchor = POINT{-1, 0};
    m_Caret = POINT{0, 0};
    m_PrevCaret = POINT{0, 0};
    if (text == nullptr) {
        m_Lines.Clear();
        return;
    }
    m_Lines.Assign(SplitTextLines(text, length));
}

// Null empties the pane. The change callback fires on each call, even for equal text, and runs
// after the new lines are in place.
int CTextPaneObj::SetTextData(const char* text) {
    InitStringData(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
    ProcCallBackNormFunc(ZVS_CB_ONCHANGE);
    return 1;
}

// The break goes before each line but the first, so none trails: lines "a" and "b" give "a\r\nb".
std::string CTextPaneObj::GetTextData() const {
    std::string all;
    for (int i = 0; i < m_Lines.Count(); ++i) {
        if (i > 0) {
            all += "\r\n";
        }
        all += m_Lines.Text(i);
    }
    return all;
}

const char* CTextPaneObj::GetLineText(int i) const {
    if (m_bPassword || i < 0 || i >= m_Lines.Count()) {
        return nullptr;
    }
    return m_Lines.Text(i).c_str();
}

// The arrangement sits in the top two bits and the mask 0x3F keeps the other six. With m_bAttr
// 0x05 and value 2 the result is 0x85, from which GetTPaneArrange reads 2 again. Larger values
// lose their upper bits, so 5 is stored as 1.
int CTextPaneObj::SetTPaneArrange(int value) {
    m_bAttr = static_cast<BYTE>((m_bAttr & 0x3F) | ((value & 3) << 6));
    return 1;
}

// Returns 1 even when the index is outside the list and nothing is stored. A new value reaches the
// measured lines only at the next RecalcArea.
int CTextPaneObj::SetTabs(int index, int value) {
    if (index >= 0 && index < static_cast<int>(m_Tabs.size())) {
        m_Tabs[static_cast<std::size_t>(index)] = value;
    }
    return 1;
}

int CTextPaneObj::SetTabs(int count, const int* values) {
    // The stream keeps the count in a byte.
    count = std::clamp(count, 0, 255);
    // Refused before the assignment, so the old stops survive. A count of 0 may come with null and
    // empties the list.
    if (count > 0 && values == nullptr) {
        return 0;
    }
    m_Tabs.assign(values, values + count);
    return 1;
}

int CTextPaneObj::GetTabs(int index) const {
    return index >= 0 && index < static_cast<int>(m_Tabs.size()) ? m_Tabs[static_cast<std::size_t>(index)]
                                                                 : 0;
}

// Scrolls only as far as needed to show the line; one that is already fully visible leaves the top
// line where it is.
int CTextPaneObj::SetTopIndex(int line) {
    ScrollToLine(line);
    return 1;
}

int CTextPaneObj::SetCaretIndex(int x, int line) {
    MovePosTo(POINT{x, line}, PREFER_END);
    return 1;
}

void CTextPaneObj::SetPasswordLook(bool on) {
    m_bPassword = on;
    m_Lines.SetPassword(on);
}

// ---- layout and scrolling ----

int CTextPaneObj::RecalcArea() {
    // Stops and font must be set before RemeasureAll, and the scroll ranges come last because they
    // use the new line height and the widest line.
    CScrollBaseObj::RecalcArea();
    if (GetFont() == nullptr) {
        return -4;
    }
    const QFontMetrics metrics(*GetFont());
    m_nExtLeading = std::max(metrics.leading(), 0);
    m_nLineHeight = metrics.height() + m_nExtLeading;
    m_nAvgChar = metrics.averageCharWidth();
    m_nDBCSWidth = metrics.horizontalAdvance(QString::fromUtf8("\xED\x95\x9C")); // 한
    // Rounds up, so a line cut off at the bottom counts: a client of 100 with lines of 16 gives
    // 115 / 16 = 7, of which 6 are whole.
    m_nVisibleLines = (GetClientHeight() + m_nLineHeight - 1) / m_nLineHeight;
    // Tab stops with negative values are taken from the start of the line.
    std::vector<int> stops;
    // Works on a copy, leaving m_Tabs as it was set. Stops {80, -10, 40, 0} become {80, 0, 40, 0},
    // are sorted, lose their zeros and end as {40, 80}.
    for (int stop : m_Tabs) {
        stops.push_back(std::max(stop, 0));
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::remove(stops.begin(), stops.end(), 0), stops.end());
    m_Lines.SetTabStops(std::move(stops));
    m_Lines.SetFont(*GetFont());
    m_Lines.RemeasureAll();
    m_nHLineStep = m_nAvgChar;
    m_nVLineStep = 1;
    RecalcScrollRange();
    return 1;
}

void CTextPaneObj::RecalcScrollRange() {
    if (m_nLineHeight <= 0) {
        return;
    }
    const int widest = m_Lines.Widest();
    m_nPartial = GetClientHeight() % m_nLineHeight != 0 ? 1 : 0;
    // The client size is read again after the ranges are set, so the second pass uses a page size
    // that takes in any change the first one caused.
    for (int pass = 0; pass < 2; ++pass) {
        if (IsVert()) {
            // The page counts whole lines only: 7 visible with 1 partial gives 6.
            SetScrollRange(kVert, 0, m_Lines.Count(),
                           static_cast<unsigned>(std::max(m_nVisibleLines - m_nPartial, 0)), 1);
        }
        if (IsHorz()) {
            SetScrollRange(kHorz, 0, widest + 1, static_cast<unsigned>(std::max(GetClientWidth(), 0)), 1);
        }
        m_nVisibleLines = (GetClientHeight() + m_nLineHeight - 1) / m_nLineHeight;
        m_nPartial = GetClientHeight() % m_nLineHeight != 0 ? 1 : 0;
    }
    // Positions follow once the ranges are final, so they are placed against the right limits.
    if (IsVert()) {
        SetScrollPos(kVert, m_nTopLine, 1);
    }
    if (IsHorz()) {
        SetScrollPos(kHorz, m_nHOffset, 1);
    }
}

void CTextPaneObj::VScroll(int delta) {
    if (m_Lines.Empty() || delta == 0) {
        return;
    }
    // The top line may equal the line count, which leaves the client without text.
    m_nTopLine = std::clamp(m_nTopLine + delta, 0, m_Lines.Count());
    m_nVOffset = m_nTopLine * m_nLineHeight;
    // The 0 matters here: with 1, DoCaretPos would scroll back to the caret and undo this scroll.
    DoCaretPos(0);
    if (IsVert()) {
        SetScrollPos(kVert, m_nTopLine, 1);
    }
    UpdateClient();
}

void CTextPaneObj::HScroll(int delta) {
    if (m_Lines.Empty() || delta == 0) {
        return;
    }
    // Counts pixels, not characters, and stops at the width of the widest line.
    m_nHOffset = std::clamp(m_nHOffset + delta, 0, m_Lines.Widest());
    DoCaretPos(0);
    if (IsHorz()) {
        SetScrollPos(kHorz, m_nHOffset, 1);
    }
    UpdateClient();
}

void CTextPaneObj::ScrollToLine(int line) {
    // When everything fits, the pane goes back to the top whatever line was asked for.
    if (m_Lines.Count() < m_nVisibleLines) {
        VScroll(-m_nTopLine);
        return;
    }
    if (line < m_nTopLine) {
        VScroll(line - m_nTopLine);
        return;
    }
    const int lastFull = m_nTopLine + m_nVisibleLines - 1 - m_nPartial;
    if (line > lastFull) {
        VScroll(line - lastFull);
    }
}

void CTextPaneObj::ScrollToHPos(int px) {
    if (px < m_nHOffset) {
        HScroll(px - m_nHOffset);
        return;
    }
    // The caret's full width must fit, not just its left edge. At offset 0 in a client of 100, px
    // 99 and caret width 2 give right = 100, so the pane scrolls by 1.
    const int right = px + m_nCaretWidth - 1;
    if (right >= m_nHOffset + GetClientWidth()) {
        HScroll(right - (m_nHOffset + GetClientWidth()) + 1);
    }
}

void CTextPaneObj::ScrollToHere() {
    ScrollToLine(m_Caret.y);
    ScrollToHPos(xyToHPos(m_Caret.y, m_Caret.x));
}

// ---- positions ----

int CTextPaneObj::AlignShift(int line) const {
    if (line < 0 || line >= m_Lines.Count()) {
        return 0;
    }
    // With a widest line of 200 and this one at 120, free is 80: centring shifts by 40, right
    // alignment by 80. Arrangement 3 falls to the default and stays left.
    const int free = m_Lines.Widest() - m_Lines.Width(line);
    switch (GetTPaneArrange()) {
    case 1:
        return free / 2;
    case 2:
        return free;
    default:
        return 0;
    }
}

// The result is measured from the start of the text, before scrolling; callers subtract m_nHOffset
// to get a place in the client.
int CTextPaneObj::xyToHPos(int line, int x) const {
    return m_Lines.XOfOffset(line, x) + AlignShift(line);
}

// The inverse of xyToHPos. A point in the gap left of an aligned line counts as the line's start.
int CTextPaneObj::HPosToX(int line, int px) const {
    return m_Lines.OffsetOfX(line, std::max(px - AlignShift(line), 0));
}

POINT CTextPaneObj::FindSpot(int x, int y) const {
    const int lh = std::max(m_nLineHeight, 1);
    int line = m_nTopLine + std::max(y, 0) / lh;
    line = std::clamp(line, 0, std::max(m_Lines.Count() - 1, 0));
    return POINT{HPosToX(line, std::max(x, 0) + m_nHOffset), line};
}

void CTextPaneObj::SetEditPosition(POINT pos, int prefer) {
    if (m_Lines.Empty()) {
        return;
    }
    const int oldLine = m_Caret.y;
    int line = std::clamp(static_cast<int>(pos.y), 0, m_Lines.Count() - 1);
    int x = std::max(static_cast<int>(pos.x), 0);
    // With 5 bytes in the line and x = 9, a "next" preference gives (0, line + 1); otherwise, or
    // on the last line, x becomes 5. PREFER_UP_NEXT goes on only if the target is above the old
    // caret line, PREFER_DOWN_NEXT only if it is not.
    if (x > m_Lines.Length(line)) {
        const bool above = line < oldLine;
        bool next = prefer == PREFER_NEXT;
        if (prefer == PREFER_UP_NEXT) {
            next = above;
        } else if (prefer == PREFER_DOWN_NEXT) {
            next = !above;
        }
        if (next && line + 1 < m_Lines.Count()) {
            ++line;
            x = 0;
        } else {
            x = m_Lines.Length(line);
        }
    }
    m_Caret = POINT{x, line};
}

void CTextPaneObj::MovePosTo(POINT pos, int prefer) {
    SetEditPosition(pos, prefer);
    UpdateClient();
    // The whole client is redrawn above: the drawn state is now the current one.
    m_PrevAnchor = m_Anchor;
    m_PrevCaret = m_Caret;
    // Comes after the caret is stored, since it scrolls to m_Caret. Without focus it returns at
    // once, so the caret then moves without any scrolling.
    DoCaretPos(1);
}

void CTextPaneObj::SetAnchor(POINT pos) {
    m_PrevAnchor = m_Anchor;
    m_PrevCaret = m_Caret;
    // An existing anchor is kept, so repeated Shift moves all extend from the same start. To begin
    // a new selection the anchor must be cleared first.
    if (m_Anchor.x < 0) {
        m_Anchor = pos;
    }
}

void CTextPaneObj::ClearAnchor() {
    m_PrevAnchor = m_Anchor;
    m_PrevCaret = m_Caret;
    if (m_Anchor.x >= 0) {
        m_Anchor = POINT{-1, 0};
        UpdateClient();
    }
}

// Puts the two ends in text order, as the selection may run backwards from the anchor. Call it
// only while AnchorSet holds, or the -1 marker comes out as a position.
void CTextPaneObj::GetAnchor(POINT& start, POINT& end) const {
    if (ComparePos(m_Anchor.x, m_Anchor.y, m_Caret.x, m_Caret.y) <= 0) {
        start = m_Anchor;
        end = m_Caret;
    } else {
        start = m_Caret;
        end = m_Anchor;
    }
}

void CTextPaneObj::InvalidateLine(int line) const {
    const RECT& client = GetClientRect();
    // A line scrolled out of view gives an empty intersection below and causes no redraw.
    const int top = client.top + line * m_nLineHeight - m_nVOffset;
    const RECT r = IntersectRect(RECT{client.left, top, client.right, top + m_nLineHeight}, client);
    if (!IsRectEmpty(r)) {
        UpdateArea(r);
    }
}

// ---- caret ----

bool CTextPaneObj::IsCaret() const {
    const CWndFrame* wnd = GetFrameWnd();
    return wnd != nullptr && wnd->DCT_IsCaret() != 0;
}

bool CTextPaneObj::IsShowCaret() const {
    const CWndFrame* wnd = GetFrameWnd();
    return wnd != nullptr && wnd->DCT_IsShowCaret() != 0;
}

void CTextPaneObj::GetCaretInfo(int& width, int& height) const {
    // Zeroed first, so without a frame window the size reads 0 by 0.
    width = 0;
    height = 0;
    if (const CWndFrame* wnd = GetFrameWnd()) {
        wnd->DCT_GetCaretInfo(width, height);
    }
}

void CTextPaneObj::CreateCaret(int width, int height) {
    if (CWndFrame* wnd = GetFrameWnd()) {
        wnd->DCT_CreateCaret(width, height);
    }
}

void CTextPaneObj::DestroyCaret() {
    if (CWndFrame* wnd = GetFrameWnd()) {
        wnd->DCT_DestroyCaret();
    }
}

void CTextPaneObj::ShowCaret() {
    // Asks for the state first, so a caret that is already showing is not shown a second time;
    // HideCaret does the same the other way round.
    if (CWndFrame* wnd = GetFrameWnd(); wnd != nullptr && wnd->DCT_IsShowCaret() == 0) {
        wnd->DCT_ShowCaret();
    }
}

void CTextPaneObj::HideCaret() {
    if (CWndFrame* wnd = GetFrameWnd(); wnd != nullptr && wnd->DCT_IsShowCaret() != 0) {
        wnd->DCT_HideCaret();
    }
}

void CTextPaneObj::SetCaretPos(POINT pt) {
    if (CWndFrame* wnd = GetFrameWnd(); wnd != nullptr && wnd->DCT_IsCaret() != 0) {
        wnd->DCT_SetCaretPos(pt);
    }
}

void CTextPaneObj::GetCaretPos(POINT& pt) const {
    if (const CWndFrame* wnd = GetFrameWnd(); wnd != nullptr && wnd->DCT_IsCaret() != 0) {
        wnd->DCT_GetCaretPos(pt);
    }
}

void CTextPaneObj::MoveCaret(int dx, int dy) {
    POINT pt;
    GetCaretPos(pt);
    SetCaretPos(POINT{pt.x + dx, pt.y + dy});
}

void CTextPaneObj::DoCaretPos(int scroll) {
    if (!IsWndFocus() || m_nLineHeight <= 0) {
        return;
    }
    if (scroll != 0) {
        // Scrolling calls this method again with 0, which is where the recursion ends.
        ScrollToHere();
    }
    long x = xyToHPos(m_Caret.y, m_Caret.x) - m_nHOffset;
    long y = static_cast<long>(m_Caret.y) * m_nLineHeight - m_nVOffset;
    OnLPtoDP(x, y);
    const POINT at{static_cast<LONG>(x), static_cast<LONG>(y)};
    SetCaretPos(at);
    // The caret is cut to the client. If only 10 of 16 pixels of its line are in view, it becomes
    // 10 high rather than sticking out over the border.
    const RECT box =
        IntersectRect(RECT{at.x, at.y, at.x + m_nCaretWidth, at.y + m_nLineHeight}, GetClientRect());
    if (IsRectEmpty(box)) {
        HideCaret();
        return;
    }
    int w = 0;
    int h = 0;
    GetCaretInfo(w, h);
    // The caret is replaced only when the clipped size differs from the current one; otherwise it
    // just moves.
    if (w != box.right - box.left || h != box.bottom - box.top) {
        DestroyCaret();
        CreateCaret(box.right - box.left, box.bottom - box.top);
        SetCaretPos(POINT{box.left, box.top});
    } else {
        SetCaretPos(POINT{box.left, box.top});
    }
    ShowCaret();
}

// ---- keys ----

void CTextPaneObj::KeySelection() {
    if (zvscore::IsShiftHeld()) {
        SetAnchor(m_Caret);
    } else {
        ClearAnchor();
    }
}

void CTextPaneObj::HandlePgUp() {
    KeySelection();
    // The column is kept in pixels, since tabs and alignment can put the same byte offset at
    // different places in two lines.
    const int px = xyToHPos(m_Caret.y, m_Caret.x);
    const int line = std::max(m_Caret.y - m_nVisibleLines, 0);
    MovePosTo(POINT{HPosToX(line, px), line}, PREFER_DOWN_NEXT);
}

void CTextPaneObj::HandlePgDn() {
    KeySelection();
    const int px = xyToHPos(m_Caret.y, m_Caret.x);
    // WM_KEYDOWN drops keys while there are no lines, so on that path the last index is at least
    // 0.
    const int line = std::min(m_Caret.y + m_nVisibleLines, m_Lines.Count() - 1);
    MovePosTo(POINT{HPosToX(line, px), line}, PREFER_DOWN_NEXT);
}

void CTextPaneObj::HandleHome() {
    KeySelection();
    MovePosTo(POINT{0, zvscore::IsCtrlHeld() ? 0 : m_Caret.y}, PREFER_END);
}

void CTextPaneObj::HandleEnd() {
    KeySelection();
    const int line = zvscore::IsCtrlHeld() ? m_Lines.Count() - 1 : m_Caret.y;
    MovePosTo(POINT{m_Lines.Length(line), line}, PREFER_END);
}

void CTextPaneObj::HandleUp() {
    KeySelection();
    // Tested after KeySelection, so Up on the first line still clears or starts a selection.
    if (m_Caret.y == 0) {
        return;
    }
    // The column is remembered over a run of Up and Down keys. Starting at pixel 120 and passing a
    // line that ends at 40, the caret returns to 120 on the next long enough line.
    if (m_nRememberX < 0) {
        m_nRememberX = xyToHPos(m_Caret.y, m_Caret.x);
    }
    const int line = m_Caret.y - 1;
    MovePosTo(POINT{HPosToX(line, m_nRememberX), line}, PREFER_DOWN_NEXT);
}

void CTextPaneObj::HandleDown() {
    KeySelection();
    if (m_Caret.y >= m_Lines.Count() - 1) {
        return;
    }
    if (m_nRememberX < 0) {
        m_nRememberX = xyToHPos(m_Caret.y, m_Caret.x);
    }
    const int line = m_Caret.y + 1;
    MovePosTo(POINT{HPosToX(line, m_nRememberX), line}, PREFER_DOWN_NEXT);
}

void CTextPaneObj::HandleLeft() {
    KeySelection();
    if (m_Caret.x == 0 && m_Caret.y == 0) {
        return;
    }
    if (zvscore::IsCtrlHeld()) {
        MovePosTo(DefWordBreakProc(m_Caret, 0), PREFER_CLAMP);
    } else if (m_Caret.x == 0) {
        // At a line's start the caret steps to the end of the line above. Within a line
        // PrevCharOffset is used so that a double-byte character is crossed whole.
        MovePosTo(POINT{m_Lines.Length(m_Caret.y - 1), m_Caret.y - 1}, PREFER_CLAMP);
    } else {
        MovePosTo(POINT{PrevCharOffset(m_Lines.Text(m_Caret.y), m_Caret.x), m_Caret.y}, PREFER_CLAMP);
    }
}

void CTextPaneObj::HandleRight() {
    KeySelection();
    const int last = m_Lines.Count() - 1;
    if (m_Caret.y >= last && m_Caret.x >= m_Lines.Length(last)) {
        return;
    }
    if (zvscore::IsCtrlHeld()) {
        MovePosTo(DefWordBreakProc(m_Caret, 1), PREFER_NEXT);
    } else if (m_Caret.x >= m_Lines.Length(m_Caret.y)) {
        MovePosTo(POINT{0, m_Caret.y + 1}, PREFER_NEXT);
    } else {
        MovePosTo(POINT{NextCharOffset(m_Lines.Text(m_Caret.y), m_Caret.x), m_Caret.y}, PREFER_NEXT);
    }
}

POINT CTextPaneObj::DefWordBreakProc(POINT pos, int mode) const {
    if (m_Lines.Empty()) {
        return pos;
    }
    const int line = std::clamp(static_cast<int>(pos.y), 0, m_Lines.Count() - 1);
    const std::string& t = m_Lines.Text(line);
    int x = std::clamp(static_cast<int>(pos.x), 0, static_cast<int>(t.size()));
    if (mode == 0) {
        // From a line's start, going back leads to the end of the line above, not to its last
        // word.
        if (x == 0) {
            return line > 0 ? POINT{m_Lines.Length(line - 1), line - 1} : POINT{0, 0};
        }
        // Steps back one character, then over blanks, then to the start of the word. In "ab  cd"
        // offset 6 leads to 4, and 4 leads to 0.
        x = PrevCharOffset(t, x);
        while (x > 0 && IsBreak(t, x)) {
            x = PrevCharOffset(t, x);
        }
        while (x > 0 && !IsBreak(t, PrevCharOffset(t, x))) {
            x = PrevCharOffset(t, x);
        }
        return POINT{x, line};
    }
    const int end = static_cast<int>(t.size());
    if (x >= end) {
        return line + 1 < m_Lines.Count() ? POINT{0, line + 1} : POINT{end, line};
    }
    // Forward skips the rest of the word and then the blanks, landing on the next word: in "ab
    // cd" offset 0 goes to 2 and then 4.
    while (x < end && !IsBreak(t, x)) {
        x = NextCharOffset(t, x);
    }
    while (x < end && IsBreak(t, x)) {
        x = NextCharOffset(t, x);
    }
    return POINT{x, line};
}

// ---- mouse ----

void CTextPaneObj::OnLButtonDn(int x, int y, unsigned) {
    if (m_Lines.Empty() || m_nLineHeight <= 0) {
        return;
    }
    ClearAnchor();
    MovePosTo(FindSpot(x, y), PREFER_CLAMP);
    m_bDrag = true;
    // Set after the move, so a drag selects from the pressed spot. Until the mouse moves, the
    // anchor equals the caret and nothing is selected.
    SetAnchor(m_Caret);
    DoCaretPos(0);
    m_nRememberX = -1;
}

void CTextPaneObj::OnMouseMove(int x, int y, unsigned) {
    if (!m_bDrag || (GetWndState() & WNDSTATE_CARET) == 0 || m_nLineHeight <= 0) {
        return;
    }
    const POINT spot = FindSpot(x, y);
    if (spot != m_Caret) {
        MovePosTo(spot, PREFER_CLAMP);
    }
}

void CTextPaneObj::OnLButtonUp(int, int, unsigned) {
    m_bDrag = false;
    // A click without a drag leaves an empty selection, which is removed so that AnchorSet does
    // not report one.
    if (AnchorSet() && m_Anchor == m_Caret) {
        ClearAnchor();
    }
}

void CTextPaneObj::OnLButtonDblClk(int x, int y, unsigned) {
    if (m_Lines.Empty() || m_nLineHeight <= 0) {
        return;
    }
    const POINT spot = FindSpot(x, y);
    const POINT start = DefWordBreakProc(spot, 0);
    const POINT end = DefWordBreakProc(spot, 1);
    // Written directly because SetAnchor would keep an older anchor; the MovePosTo below does the
    // redraw. The selection takes in the blanks after the word.
    m_Anchor = POINT{-1, 0};
    SetAnchor(start);
    MovePosTo(end, PREFER_CLAMP);
}

void CTextPaneObj::OnRButtonDblClk(int, int, unsigned) {}

// ---- copy ----

std::string CTextPaneObj::MakeString(POINT from, POINT to) const {
    std::string text;
    // The first and last lines are cut at the given offsets and those between are taken whole:
    // "hello" and "world" from (3, 0) to (2, 1) give "lo\r\nwo". Offsets past a line's end are
    // limited to its length.
    for (int line = from.y; line <= to.y && line < m_Lines.Count(); ++line) {
        const std::string& t = m_Lines.Text(line);
        const int begin = line == from.y ? std::min(static_cast<int>(from.x), static_cast<int>(t.size())) : 0;
        const int end = line == to.y ? std::min(static_cast<int>(to.x), static_cast<int>(t.size()))
                                     : static_cast<int>(t.size());
        if (line > from.y) {
            text += "\r\n";
        }
        if (end > begin) {
            text.append(t, static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
        }
    }
    return text;
}

int CTextPaneObj::OnCopy() {
    if (m_bPassword || !AnchorSet() || m_Anchor == m_Caret) {
        return 0;
    }
    POINT start;
    POINT end;
    // MakeString needs its ends in text order; with from on a later line than to it would return
    // nothing.
    GetAnchor(start, end);
    return platform::SetClipboardCp949(MakeString(start, end)) ? 1 : 0;
}

// ---- reformatting ----

int CTextPaneObj::ReformattingLine(int i, int* x, bool wrap) {
    if (i < 0 || i >= m_Lines.Count()) {
        return i;
    }
    std::vector<std::string> pieces = SplitAtBreaks(m_Lines.Text(i));
    if (pieces.size() > 1) {
        const int last = i + static_cast<int>(pieces.size()) - 1;
        m_Lines.Set(i, std::move(pieces.front()));
        pieces.erase(pieces.begin());
        m_Lines.InsertMany(i + 1, std::move(pieces));
        return last;
    }
    if (wrap) {
        // One call makes at most one cut and returns the line with the rest, which may itself
        // still be too wide. With a cut at 8, an x of 12 becomes 4, while 5 becomes 0.
        if (const int cut = WrapAt(i); cut > 0) {
            if (x != nullptr) {
                *x = std::max(*x - cut, 0);
            }
            return i + 1;
        }
    }
    return i;
}

int CTextPaneObj::WrapAt(int i) {
    if (i < 0 || i >= m_Lines.Count() || m_Lines.Width(i) <= GetClientWidth()) {
        return 0;
    }
    const std::string& t = m_Lines.Text(i);
    const int length = static_cast<int>(t.size());
    const int fits = m_Lines.OffsetAtOrBefore(i, GetClientWidth());
    int cut = 0;
    // Looks for the last word start that fits. In "aaa bbb ccc" with fits = 9 the cut falls at 8,
    // giving "aaa bbb " and "ccc"; the blank stays on the upper line.
    for (int k = fits; k > 0; --k) {
        if (IsBreak(t, k - 1) && !IsBreak(t, k)) {
            cut = k;
            break;
        }
    }
    if (cut == 0) {
        // A first word wider than the client stays whole on its line; the rest goes on.
        int k = 0;
        while (k < length && !IsBreak(t, k)) {
            k = NextCharOffset(t, k);
        }
        while (k < length && IsBreak(t, k)) {
            k = NextCharOffset(t, k);
        }
        cut = k;
    }
    // No cut when nothing would be left for the next line, as with a single word or one followed
    // only by blanks.
    if (cut <= 0 || cut >= length) {
        return 0;
    }
    // Copied before Set replaces the line that t refers to.
    std::string rest = t.substr(static_cast<std::size_t>(cut));
    m_Lines.Set(i, t.substr(0, static_cast<std::size_t>(cut)));
    m_Lines.Insert(i + 1, std::move(rest));
    return cut;
}

// ---- drawing ----

void CTextPaneObj::DrawLineAt(QPainter& p, int line) const {
    const RECT& client = GetClientRect();
    const int x0 = client.left - m_nHOffset + AlignShift(line);
    const int y = client.top + line * m_nLineHeight - m_nVOffset;
    const std::string& t = m_Lines.Text(line);
    const QFontMetrics metrics(*GetFont());
    // Only the characters within the client are drawn, so that a long line costs what shows of it.
    const int firstShown = m_Lines.OffsetAtOrBefore(line, client.left - x0);
    // Goes one character further, so one cut by the right edge is still drawn in part.
    const int lastShown = NextCharOffset(t, m_Lines.OffsetAtOrBefore(line, client.right - x0));
    // One star stands for each byte, so a double-byte character shows as two.
    if (m_bPassword) {
        p.drawText(QPoint(x0 + m_Lines.XOfOffset(line, firstShown), y + metrics.ascent()),
                   QString(lastShown - firstShown, QLatin1Char('*')));
    } else {
        // Each stretch between tabs is drawn at its measured place, so drawing agrees with the
        // caret and hit tests without the painter handling tabs.
        for (const auto& [start, x] : m_Lines.Runs(line)) {
            const std::size_t tab = t.find('\t', static_cast<std::size_t>(start));
            const int end = static_cast<int>(tab == std::string::npos ? t.size() : tab);
            const int from = std::max(start, firstShown);
            const int to = std::min(end, lastShown);
            if (to > from) {
                const std::string_view run(t.data() + from, static_cast<std::size_t>(to - from));
                p.drawText(QPoint(x0 + m_Lines.XOfOffset(line, from), y + metrics.ascent()),
                           platform::FromCp949(run));
            }
        }
    }
    if (!AnchorSet() || (GetWndState() & WNDSTATE_CARET) == 0) {
        return;
    }
    POINT start;
    POINT end;
    GetAnchor(start, end);
    if (line < start.y || line > end.y) {
        return;
    }
    // Lines between the two ends are marked over their own text width, so an empty one shows no
    // bar.
    const int from = line == start.y ? xyToHPos(line, start.x) : AlignShift(line);
    const int to = line == end.y ? xyToHPos(line, end.x) : AlignShift(line) + m_Lines.Width(line);
    if (to > from) {
        p.save();
        // XOR with white inverts what is already there, so this has to follow the text to reverse
        // the letters along with the background.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRect(client.left - m_nHOffset + from, y, to - from, m_nLineHeight), Qt::white);
        p.restore();
    }
}

int CTextPaneObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (!IsDrawn()) {
        return 1;
    }
    CScrollBaseObj::Draw(dc);
    const RECT paint = IntersectRect(GetClientRect(), dc->GetClipBox());
    if (IsRectEmpty(paint)) {
        return 1;
    }
    if (GetFont() == nullptr || m_nLineHeight <= 0) {
        return -4;
    }
    QPainter& p = *dc->GetPainter();
    p.save();
    p.setClipRect(ToQRect(paint), Qt::IntersectClip);
    p.setFont(*GetFont());
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(ToQColor(GetForeColor()));
    const RECT& client = GetClientRect();
    const int first = (paint.top - client.top + m_nVOffset) / m_nLineHeight;
    const int last = std::min((paint.bottom - client.top + m_nVOffset) / m_nLineHeight, m_Lines.Count() - 1);
    for (int line = std::max(first, 0); line <= last; ++line) {
        DrawLineAt(p, line);
    }
    p.restore();
    return 1;
}

// ---- messages ----

int CTextPaneObj::SetVisible(int visible) {
    // The focus is given up before hiding, as that path destroys the caret, which belongs to the
    // frame window and not to this pane.
    if (visible == 0 && (GetWndState() & WNDSTATE_CARET) != 0) {
        WindowProcA(WM_KILLFOCUS, 0, 0);
    }
    return CScrollBaseObj::SetVisible(visible);
}

int CTextPaneObj::Move(int dx, int dy) {
    // The frame window's caret does not follow the pane by itself, so it is shifted by the same
    // distance.
    if ((GetWndState() & WNDSTATE_CARET) != 0) {
        MoveCaret(dx, dy);
    }
    return CScrollBaseObj::Move(dx, dy);
}

LRESULT CTextPaneObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        // A repeated focus message is ignored, which avoids creating a second caret.
        if (IsWndFocus()) {
            return 0;
        }
        CScrollBaseObj::WindowProc(msg, wParam, lParam);
        // Before the first RecalcArea the line height is 0, so the caret gets a height of at least
        // 1. DoCaretPos adjusts the size later.
        CreateCaret(2, std::max(m_nLineHeight, 1));
        SetWndState(WNDSTATE_CARET, true);
        DoCaretPos(0);
        UpdateClient();
        return 0;
    case WM_KILLFOCUS:
        if (!IsWndFocus()) {
            return 0;
        }
        CScrollBaseObj::WindowProc(msg, wParam, lParam);
        DestroyCaret();
        SetWndState(WNDSTATE_CARET, false);
        // The selection is drawn only while WNDSTATE_CARET is set, so the client is redrawn to
        // take it away.
        UpdateClient();
        return 0;
    case WM_MOUSEACTIVATE: {
        const POINT pt{static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
        // A press outside the client, such as on a scroll bar, keeps the selection.
        if (PtInRect(GetClientRect(), pt)) {
            ClearAnchor();
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (m_Lines.Empty()) {
            return 0;
        }
        // Any key but Up and Down ends the remembered column, so the next vertical move starts
        // from the caret's new place.
        if (wParam != VK_UP && wParam != VK_DOWN) {
            m_nRememberX = -1;
        }
        if (wParam == 'C' && zvscore::IsCtrlHeld()) {
            OnCopy();
        }
        return CScrollBaseObj::WindowProc(msg, wParam, lParam);
    default:
        return CScrollBaseObj::WindowProc(msg, wParam, lParam);
    }
}

// Both branches must keep the same order: base data, a count byte, one DWORD per stop, then
// m_bAttr. A negative stop survives the trip through DWORD. The text itself is not part of this
// data.
int CTextPaneObj::Serialization(CZVMLArchive& ar) {
    CScrollBaseObj::Serialization(ar);
    if (ar.IsLoading()) {
        BYTE count = 0;
        ar >> count;
        m_Tabs.assign(count, 0);
        for (int& stop : m_Tabs) {
            DWORD value = 0;
            ar >> value;
            stop = static_cast<int>(value);
        }
        ar >> m_bAttr;
    } else {
        ar << static_cast<BYTE>(m_Tabs.size());
        for (int stop : m_Tabs) {
            ar << static_cast<DWORD>(stop);
        }
        ar << m_bAttr;
    }
    return 1;
}

CZVMLObj& CTextPaneObj::operator=(CZVMLObj& other) {
    // Only the stops and m_bAttr are taken over here, not lines, caret or selection. Another kind
    // of object, or the pane itself, goes straight to the base.
    if (auto* source = dynamic_cast<CTextPaneObj*>(&other); source != nullptr && source != this) {
        m_Tabs = source->m_Tabs;
        m_bAttr = source->m_bAttr;
    }
    return CScrollBaseObj::operator=(other);
}
