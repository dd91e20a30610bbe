// edit_box_obj.cpp: typing, deleting, tab columns, the clipboard and composition in the edit box.
#include "zvscore/edit_box_obj.h"

#include "zvscore/dbcs_text.h"
#include "zvscore/frame_obj.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvml_archive.h"

#include "platform/clipboard/clipboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp949.h"

#include <cstring>

// Turns key, character and composition messages into edits of the pane's lines, and fills the edit
// box and the field with their first text. WindowProc passes input to OnKeyDown or the composition
// methods, which end in InsertChars, OverlapChars or DeleteChars; these change the lines,
// recompute the scroll range and raise the change callback. Positions are a byte offset x in a
// line y. The two inserting methods move the position they are given, so callers pass Caret()
// itself and then call DoCaretPos. The field has no typing of its own here.
CEditBoxObj::CEditBoxObj() {
    SetObjType(ZVML_EDITBOX);
    SetWndState(WNDSTATE_INSERT, true);
}

CEditBoxObj::~CEditBoxObj() = default;

int CEditBoxObj::SetBit(BYTE bit, int on) {
    // Only the lowest bit of on counts, so 2 switches the attribute off just as 0 does.
    m_bAttr = (on & 1) != 0 ? static_cast<BYTE>(m_bAttr | bit) : static_cast<BYTE>(m_bAttr & ~bit);
    return 0;
}

int CEditBoxObj::SetAutoHScroll(int on) {
    return SetBit(0x20, on);
}

int CEditBoxObj::SetPassword(int on) {
    return SetBit(0x40, on);
}

int CEditBoxObj::SetMultiline(int on) {
    return SetBit(0x80, on);
}

int CEditBoxObj::SetEnableTab(int on) {
    // The setting is held twice: the attribute bit is what gets stored and copied, and the window
    // state follows it. Serialization and operator= therefore set the state again from the bit.
    SetWndState(WNDSTATE_TABKEY, (on & 1) != 0);
    return SetBit(0x10, on);
}

int CEditBoxObj::SetInitText(const char* text) {
    m_strInit = text != nullptr ? text : "";
    return 1;
}

void CEditBoxObj::Changed() {
    // The range comes first, so that a script called by the change callback finds it up to date.
    RecalcScrollRange();
    ProcCallBackNormFunc(ZVS_CB_ONCHANGE);
}

std::string_view CEditBoxObj::Limit(POINT pos, std::string_view text) const {
    if (!LimitsWidth() || pos.y < 0 || pos.y >= Lines().Count()) {
        return text;
    }
    const std::string& line = Lines().Text(pos.y);
    const std::string_view before(line.data(),
                                  std::min<std::size_t>(static_cast<std::size_t>(pos.x), line.size()));
    // Only the text before the position is measured along with the new text. What stands to its
    // right is not counted.
    return text.substr(0, static_cast<std::size_t>(Lines().FitBytes(before, text, GetClientWidth())));
}

// Puts text in at pos and moves pos to the end of what was put in. When pos is the caret itself,
// the caret moves too; a caller that wants it to stay passes a copy, as DisplayIMECompStr does.
void CEditBoxObj::InsertChars(POINT& pos, const char* text, int length, int redraw) {
    if (Lines().Empty() || text == nullptr || pos.y < 0 || pos.y >= Lines().Count()) {
        return;
    }
    const std::string_view put =
        Limit(pos, std::string_view(text, static_cast<std::size_t>(std::max(length, 0))));
    const std::string& old = Lines().Text(pos.y);
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max<LONG>(pos.x, 0)), old.size());
    std::string line = old.substr(0, at);
    line.append(put);
    // The end of the inserted text within the joined line. Everything from here on is the old rest
    // of the line.
    const std::size_t tail = line.size();
    line.append(old, at);
    const int count = Lines().Count();
    POINT end{static_cast<LONG>(tail), pos.y};
    if (IsMultiline()) {
        // The line splits at the breaks brought in; the position follows the inserted text's end.
        std::vector<std::string> pieces = SplitAtBreaks(line.substr(0, tail));
        const std::string rest = line.substr(tail);
        // With "abcd", x = 2 and the text X, CR, Y, the part up to tail splits into "abX" and "Y",
        // so the end is x = 1 on the next line. It must be taken before the rest "cd" is joined
        // on, which would make the last piece longer.
        end = POINT{static_cast<LONG>(pieces.back().size()), pos.y + static_cast<LONG>(pieces.size()) - 1};
        pieces.back() += rest;
        // Split once more with the rest attached, so that a break in the old rest does not stay
        // inside a line. In the example this gives the single piece "Ycd".
        std::vector<std::string> tailPieces = SplitAtBreaks(pieces.back());
        pieces.pop_back();
        pieces.insert(pieces.end(), tailPieces.begin(), tailPieces.end());
        // The first piece replaces the edited line and the others go in below it. The reference
        // old must not be used after this.
        Lines().Set(pos.y, pieces.front());
        pieces.erase(pieces.begin());
        Lines().InsertMany(pos.y + 1, std::move(pieces));
        if (!IsAutoHScroll()) {
            for (int i = pos.y; i <= end.y; ++i) {
                // A cut above zero is the offset at which the line was divided. With the end at x
                // = 12 and a cut at 10, the end becomes x = 2 on the next line.
                const int cut = WrapAt(i);
                if (i == end.y && cut > 0 && end.x >= cut) {
                    end = POINT{end.x - cut, end.y + 1};
                    break;
                }
            }
        }
    } else {
        Lines().Set(pos.y, std::move(line));
    }
    pos = end;
    if (redraw != 0) {
        // With the same number of lines only this one needs repainting; otherwise the lines below
        // have moved and the whole client area is redrawn.
        if (Lines().Count() == count) {
            InvalidateLine(pos.y);
        } else {
            UpdateClient();
        }
    }
    Changed();
}

// Writes text over the bytes at pos and moves pos behind it. Unlike InsertChars it neither splits
// at breaks nor wraps, so the edit stays within one line, which grows when the text runs past its
// end.
void CEditBoxObj::OverlapChars(POINT& pos, const char* text, int length, int redraw) {
    if (Lines().Empty() || text == nullptr || pos.y < 0 || pos.y >= Lines().Count()) {
        return;
    }
    const std::string_view put =
        Limit(pos, std::string_view(text, static_cast<std::size_t>(std::max(length, 0))));
    const std::string& old = Lines().Text(pos.y);
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max<LONG>(pos.x, 0)), old.size());
    std::string line = old.substr(0, at);
    line.append(put);
    const std::size_t over = at + put.size();
    if (over < old.size()) {
        std::size_t keep = over;
        // A character whose lead byte was overwritten loses its trail byte too.
        if (IsDBCSTrailByte(old.data(), old.data() + over) != 0) {
            ++keep;
        }
        line.append(old, keep);
    }
    Lines().Set(pos.y, std::move(line));
    pos.x = static_cast<LONG>(over);
    if (redraw != 0) {
        InvalidateLine(pos.y);
    }
    Changed();
}

// Deletes what lies between two positions given in either order, and leaves the caret at the
// start. Mode 1 widens the start back to a whole character, for Backspace; mode 2 widens the end
// forward, for Delete; mode 0 takes the positions as they are. A p2.y of -1 means there is no
// range.
void CEditBoxObj::DeleteChars(POINT p1, POINT p2, int mode, int redraw) {
    if (p2.y == -1 || p1 == p2 || Lines().Empty()) {
        return;
    }
    POINT start = ComparePos(p1.x, p1.y, p2.x, p2.y) < 0 ? p1 : p2;
    POINT end = ComparePos(p1.x, p1.y, p2.x, p2.y) < 0 ? p2 : p1;
    const int last = Lines().Count() - 1;
    start.y = std::clamp(static_cast<int>(start.y), 0, last);
    end.y = std::clamp(static_cast<int>(end.y), 0, last);
    start.x = std::clamp(static_cast<int>(start.x), 0, Lines().Length(start.y));
    end.x = std::clamp(static_cast<int>(end.x), 0, Lines().Length(end.y));
    const std::string& first = Lines().Text(start.y);
    // Backspace at x = 4 passes x = 3; if that is a trail byte the start becomes 2 and both bytes
    // go.
    if (mode == 1 && start.x > 0 && IsDBCSTrailByte(first.data(), first.data() + start.x) != 0) {
        --start.x;
    }
    const std::string& endLine = Lines().Text(end.y);
    if (mode == 2 && end.x < static_cast<int>(endLine.size()) &&
        IsDBCSTrailByte(endLine.data(), endLine.data() + end.x) != 0) {
        ++end.x;
    }
    // Remembered because the new scroll range may change the top line; the full repaint below is
    // done only when it has not.
    const int top = GetTopIndex();
    if (start.y == end.y) {
        std::string line = first;
        line.erase(static_cast<std::size_t>(start.x), static_cast<std::size_t>(end.x - start.x));
        Lines().Set(start.y, std::move(line));
        if (redraw != 0) {
            InvalidateLine(start.y);
        }
    } else {
        // The head of the first line and the tail of the last become one line. Both are read
        // through references into the line store, so the text is put together before Set and
        // EraseRange change it.
        std::string line = first.substr(0, static_cast<std::size_t>(start.x));
        line.append(endLine, static_cast<std::size_t>(end.x));
        Lines().Set(start.y, std::move(line));
        Lines().EraseRange(start.y + 1, end.y);
    }
    RecalcScrollRange();
    // The steps of Changed are made separately here, so that the caret is already at its new place
    // when the change callback runs.
    Caret() = start;
    if (redraw != 0 && GetTopIndex() == top) {
        UpdateClient();
    }
    DoCaretPos(1);
    ProcCallBackNormFunc(ZVS_CB_ONCHANGE);
}

// Deletes the selection, which lies between anchor and caret, and does nothing without one.
// Callers can therefore use it before any insertion without a test.
void CEditBoxObj::DeleteAnchor() {
    if (!AnchorSet()) {
        return;
    }
    const POINT anchor = GetAnchorPos();
    // The anchor is copied first and cleared before the deletion, so the change callback finds no
    // selection left that points at deleted text.
    ClearAnchor();
    DeleteChars(anchor, POINT{GetCaretXPos(), GetCaretYPos()}, 0, 1);
}

void CEditBoxObj::OnPaste() {
    std::string text = platform::GetClipboardCp949();
    // A pasted text ends at its first zero byte; a single-line box takes its first line.
    text.resize(strnlen(text.c_str(), text.size()));
    if (!IsMultiline()) {
        int found = 0;
        text.resize(
            static_cast<std::size_t>(FindLineBreak(text.data(), static_cast<int>(text.size()), &found)));
    }
    if (text.empty() || Lines().Empty()) {
        return;
    }
    // The selection is not touched here; the key handling deletes it before it calls for a paste.
    InsertChars(Caret(), text.data(), static_cast<int>(text.size()), 1);
    DoCaretPos(1);
}

void CEditBoxObj::TabColumn(bool back) {
    // The width is 0 until there is a font, and the divisions below need it above zero.
    if (m_nTabWidth <= 0) {
        return;
    }
    const int line = GetCaretYPos();
    const int px = xyToHPos(line, GetCaretXPos());
    // With a tab width of 40 and the caret at 95, the target is 120 forward and 80 back.
    const int target = back ? m_nTabWidth * (px / m_nTabWidth) : m_nTabWidth * (px / m_nTabWidth + 1);
    // One byte further in the direction of travel, so that stepping back from a position exactly
    // on a column does not stay there. The clamp then keeps the offset inside the line.
    int x = HPosToX(line, target) + (back ? -1 : 1);
    x = std::clamp(x, 0, Lines().Length(line));
    const std::string& t = Lines().Text(line);
    // A trail byte is left in the same direction, so the caret never stops inside a character.
    if (x > 0 && x < static_cast<int>(t.size()) && IsDBCSTrailByte(t.data(), t.data() + x) != 0) {
        x += back ? -1 : 1;
    }
    Caret().x = x;
    DoCaretPos(IsAutoHScroll() ? 1 : 0);
}

void CEditBoxObj::OnKeyDown(WPARAM key) {
    const bool shift = zvscore::IsShiftHeld();
    const bool ctrl = zvscore::IsCtrlHeld();
    switch (key) {
    case VK_BACK:
        if (AnchorSet()) {
            DeleteAnchor();
        } else if (GetCaretXPos() > 0) {
            const POINT c{GetCaretXPos(), GetCaretYPos()};
            DeleteChars(POINT{c.x - 1, c.y}, c, 1, 1);
        } else if (GetCaretYPos() > 0) {
            const int prev = GetCaretYPos() - 1;
            // From the end of the previous line to the start of this one there is only the break,
            // so deleting it joins the two lines. On the first line there is nothing to join.
            DeleteChars(POINT{Lines().Length(prev), prev}, POINT{0, GetCaretYPos()}, 0, 1);
        }
        break;
    case VK_TAB:
        if (IsEnableTab()) {
            // A tab character is put in only in insert mode without Shift. In overwrite mode, or
            // with Shift, the caret moves by columns and the text stays.
            if (IsInsertMode() && !shift) {
                InsertChars(Caret(), "\t", 1, 1);
                DoCaretPos(1);
            } else {
                TabColumn(shift);
            }
        }
        break;
    case VK_RETURN:
        DeleteAnchor();
        if (IsMultiline()) {
            // In insert mode the CR makes InsertChars split the line at the caret. In overwrite
            // mode no text changes place: the caret goes to the next line, which is added when
            // there is none.
            if (IsInsertMode()) {
                InsertChars(Caret(), "\r", 1, 1);
            } else {
                const int next = GetCaretYPos() + 1;
                if (next >= Lines().Count()) {
                    Lines().Insert(next, std::string());
                    RecalcScrollRange();
                    UpdateClient();
                }
                Caret() = POINT{0, next};
            }
            DoCaretPos(1);
        }
        break;
    case VK_INSERT:
        // Ctrl+Insert copies, Shift+Insert pastes, and Insert alone switches between inserting and
        // overwriting.
        if (ctrl) {
            OnCopy();
        } else if (shift) {
            DeleteAnchor();
            OnPaste();
        } else {
            SetWndState(WNDSTATE_INSERT, !IsInsertMode());
        }
        break;
    case VK_DELETE:
        if (Lines().Empty()) {
            break;
        }
        if (AnchorSet()) {
            DeleteAnchor();
        } else {
            const POINT c{GetCaretXPos(), GetCaretYPos()};
            const int last = Lines().Count() - 1;
            // At the end of the last line nothing follows. At the end of another line the break is
            // deleted, which joins the next line on.
            if (c.y == last && c.x >= Lines().Length(last)) {
                break;
            }
            if (c.x >= Lines().Length(c.y)) {
                DeleteChars(c, POINT{0, c.y + 1}, 0, 1);
            } else {
                DeleteChars(c, POINT{c.x + 1, c.y}, 2, 1);
            }
        }
        break;
    case 'V':
        if (ctrl) {
            DeleteAnchor();
            OnPaste();
        }
        break;
    case 'X':
        // No copy in password mode, and then no cut either: the text would be lost.
        if (ctrl && OnCopy() != 0) {
            DeleteAnchor();
        }
        break;
    default:
        break;
    }
}

// Shows the text being composed behind a caret that stays at its start. m_bNewComp is 1 while none
// is shown and 0 once one is; m_CompEnd marks where the shown text ends.
void CEditBoxObj::DisplayIMECompStr(const char* comp, const char*) {
    if (Lines().Empty() || comp == nullptr) {
        return;
    }
    const int length = static_cast<int>(std::strlen(comp));
    POINT at{GetCaretXPos(), GetCaretYPos()};
    if (m_bNewComp != 0 && IsInsertMode()) {
        // A copy takes the movement, so the caret stays in front. With the caret at 4 and a
        // two-byte composition, m_CompEnd becomes 6, and the next update writes over bytes 4 and 5
        // instead of inserting again.
        POINT end = at;
        InsertChars(end, comp, length, 1);
        m_bNewComp = 0;
        if (end.y != at.y) {
            // The insertion wrapped: the composition now ends on the next line.
            Caret() = POINT{std::max<LONG>(end.x - 2, 0), end.y};
        }
        m_CompEnd = end;
    } else if (length > 0) {
        POINT end = at;
        OverlapChars(end, comp, length, 1);
        m_bNewComp = 0;
        m_CompEnd = end;
    } else {
        // An empty composition takes back the one shown after the caret (none: nothing goes).
        if (m_bNewComp == 0 && m_CompEnd.y >= 0 && ComparePos(m_CompEnd.x, m_CompEnd.y, at.x, at.y) > 0) {
            DeleteChars(at, m_CompEnd, 0, 1);
        }
        m_CompEnd = Caret();
    }
    DoCaretPos(IsAutoHScroll() ? 1 : 0);
}

void CEditBoxObj::DisplayIMERestStr(const char* result) {
    if (Lines().Empty() || result == nullptr) {
        return;
    }
    const int length = static_cast<int>(std::strlen(result));
    if (length > 0) {
        const std::string_view text(result, static_cast<std::size_t>(length));
        // The bytes of the first character, which takes the place of the composition shown. Of a
        // four-byte result with a lead byte in front, 2 bytes are written over and the other 2
        // inserted behind them.
        const int first = platform::IsLeadByte(static_cast<unsigned char>(text[0])) && length > 1 ? 2 : 1;
        // A result without a composition shown (committed at once) is typed like any text.
        if (m_bNewComp == 0 || !IsInsertMode()) {
            OverlapChars(Caret(), result, first, 1);
        } else {
            InsertChars(Caret(), result, first, 1);
        }
        if (length > first) {
            InsertChars(Caret(), result + first, length - first, 1);
        }
    }
    DoCaretPos(IsAutoHScroll() ? 1 : 0);
    m_CompEnd = Caret();
    // Marks the composition as finished, so WM_OBJ_IMEEND after a result does not take the text
    // back.
    m_bNewComp = 1;
}

// Lays the box out and, while it has no lines yet, fills it with the initial text. The base runs
// twice: first before the tab width is measured, then again because the lines may have been filled
// in since.
int CEditBoxObj::RecalcArea() {
    if (IsHorz()) {
        m_bAttr |= 0x20;
    }
    SetPasswordLook(IsPassword());
    CTextPaneObj::RecalcArea();
    m_nTabWidth = Lines().HasFont() ? Lines().MeasureText("\t") : 0;
    if (Lines().Empty()) {
        if (IsMultiline()) {
            InitStringData(m_strInit.c_str(), static_cast<int>(m_strInit.size()));
            if (!IsAutoHScroll() && Lines().HasFont()) {
                // The count is read again on each pass, so lines that wrapping adds are looked at
                // too.
                for (int i = 0; i < Lines().Count(); ++i) {
                    WrapAt(i);
                }
            }
        } else {
            Lines().Assign({m_strInit});
        }
    }
    return CTextPaneObj::RecalcArea() == -4 ? -4 : 1;
}

LRESULT CEditBoxObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        // A single-line box selects its whole text on getting the focus, so the next typed
        // character replaces it.
        if (!IsMultiline() && !Lines().Empty() && Lines().Length(0) > 0) {
            ClearAnchor();
            SetAnchor(POINT{0, 0});
            Caret() = POINT{Lines().Length(0), 0};
        }
        if (CWndFrame* wnd = GetFrameWnd(); wnd != nullptr && GetFont() != nullptr) {
            wnd->OnSetFont(*GetFont());
        }
        break;
    case WM_KEYDOWN:
    case WM_IME_KEYDOWN:
        if (!Lines().Empty()) {
            OnKeyDown(wParam);
        }
        break;
    case WM_CHAR:
        if (!Lines().Empty()) {
            DeleteAnchor();
            const auto c = static_cast<char>(wParam & 0xFF);
            // A zero byte is no character (lines are zero-terminated texts), and an LF is no more one
            // than a CR: a line never holds a break.
            if (c != 0 && c != 8 && c != 9 && c != 10 && c != 13 && c != 27) {
                const int line = GetCaretYPos();
                if (IsInsertMode()) {
                    InsertChars(Caret(), &c, 1, 1);
                } else {
                    OverlapChars(Caret(), &c, 1, 1);
                }
                // A changed line number means that the insertion wrapped and took the caret to
                // another line.
                DoCaretPos((IsMultiline() && GetCaretYPos() != line) || IsAutoHScroll() ? 1 : 0);
            }
        }
        break;
    case WM_OBJ_INITSCRIPT:
        InitStringData(m_strInit.c_str(), static_cast<int>(m_strInit.size()));
        // Once cleared, the initial text is not brought back by a later RecalcArea that finds no
        // lines.
        m_strInit.clear();
        break;
    case WM_OBJ_IMESTART:
        DestroyCaret();
        // During composition the caret is as wide as a double-byte character, and WM_OBJ_IMEEND
        // returns it to 2. The minimums keep it visible when the font sizes are zero.
        CreateCaret(std::max(GetDBCSCharWidth(), 2), std::max(GetLineHeight(), 1));
        SetCaretWidth(std::max(GetDBCSCharWidth(), 2));
        DoCaretPos(0);
        ShowCaret();
        break;
    case WM_OBJ_IMEEND:
        // Ended without a result (the input method's cancel): the composition shown goes.
        if (m_bNewComp == 0) {
            DisplayIMECompStr("", "");
            m_bNewComp = 1;
        }
        DestroyCaret();
        CreateCaret(2, std::max(GetLineHeight(), 1));
        SetCaretWidth(2);
        DoCaretPos(0);
        break;
    case WM_OBJ_IMECOMP:
        DisplayIMECompStr(reinterpret_cast<const char*>(wParam), reinterpret_cast<const char*>(lParam));
        break;
    case WM_OBJ_IMERESULT:
        DisplayIMERestStr(reinterpret_cast<const char*>(wParam));
        break;
    default:
        break;
    }
    // The base gets every message after the box has handled it, with an input-method key passed on
    // as an ordinary one.
    return CTextPaneObj::WindowProc(msg == WM_IME_KEYDOWN ? WM_KEYDOWN : msg, wParam, lParam);
}

// The base part comes first, then the attributes, then the initial text; reading and writing must
// keep the same order.
int CEditBoxObj::Serialization(CZVMLArchive& ar) {
    CTextPaneObj::Serialization(ar);
    if (ar.IsLoading()) {
        ar >> m_bAttr >> m_strInit;
        SetWndState(WNDSTATE_TABKEY, IsEnableTab());
    } else {
        ar << m_bAttr << m_strInit;
    }
    return 1;
}

CZVMLObj& CEditBoxObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CEditBoxObj*>(&other); source != nullptr && source != this) {
        m_bAttr = source->m_bAttr;
        m_strInit = source->m_strInit;
        SetWndState(WNDSTATE_TABKEY, IsEnableTab());
    }
    return CTextPaneObj::operator=(other);
}

// ---- field ----

CFieldObj::CFieldObj() {
    SetObjType(ZVML_FIELD);
}

CFieldObj::~CFieldObj() = default;

// Returns 1 only when the setting changes, so a caller can tell whether a new layout is needed.
// Only the lowest bit of on counts.
int CFieldObj::SetWrap(int on) {
    const BYTE bit = (on & 1) != 0 ? 0x80 : 0;
    if ((m_bAttr & 0x80) == bit) {
        return 0;
    }
    m_bAttr = static_cast<BYTE>((m_bAttr & 0x7F) | bit);
    return 1;
}

int CFieldObj::SetStoredText(const char* text) {
    m_strText = text != nullptr ? text : "";
    // Keeps a null text apart from an empty one: with null, WM_OBJ_INITSCRIPT sets no text after
    // its reset.
    m_bHasText = text != nullptr;
    return 1;
}

int CFieldObj::AddString(const char* text) {
    Lines().Insert(Lines().Count(), text != nullptr ? text : "");
    return 1;
}

int CFieldObj::InsertString(int i, const char* text) {
    if (i >= 0 && i < Lines().Count()) {
        Lines().Insert(i + 1, text != nullptr ? text : "");
    }
    return 1;
}

int CFieldObj::DeleteString(int i) {
    if (i >= 0 && i < Lines().Count()) {
        Lines().Erase(i);
        // When the caret's line number no longer exists, the caret goes to the start of the last
        // line, or to 0, 0 when no line is left.
        if (GetCaretYPos() >= Lines().Count()) {
            Caret() = POINT{0, std::max(Lines().Count() - 1, 0)};
        }
    }
    return 1;
}

int CFieldObj::RecalcArea() {
    const int result = CTextPaneObj::RecalcArea();
    if (result != 1 || !IsWrap()) {
        return result;
    }
    // Wrapping needs the layout from the first base call and may change the lines, hence the
    // second call after the loop.
    for (int i = 0; i < Lines().Count(); ++i) {
        ReformattingLine(i, nullptr, true);
    }
    return CTextPaneObj::RecalcArea();
}

LRESULT CFieldObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_OBJ_INITSCRIPT) {
        InitStringData(nullptr, 0);
        // The stored text is used once: a second WM_OBJ_INITSCRIPT without a new SetStoredText
        // only resets the lines.
        if (m_bHasText) {
            InitStringData(m_strText.c_str(), static_cast<int>(m_strText.size()));
            m_strText.clear();
            m_bHasText = false;
        }
    }
    return CTextPaneObj::WindowProc(msg, wParam, lParam);
}

int CFieldObj::Serialization(CZVMLArchive& ar) {
    CTextPaneObj::Serialization(ar);
    if (ar.IsLoading()) {
        ar >> m_bAttr >> m_strText;
        // A loaded text counts as present even when it is empty.
        m_bHasText = true;
    } else {
        ar << m_bAttr << m_strText;
    }
    return 1;
}

CZVMLObj& CFieldObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CFieldObj*>(&other); source != nullptr && source != this) {
        m_bAttr = source->m_bAttr;
        m_strText = source->m_strText;
        m_bHasText = source->m_bHasText;
    }
    return CTextPaneObj::operator=(other);
}

// Shows a text in the frame's field named INFO. Returns 0 when there is no frame, no such object
// or one of another type.
int SetInfoField(CFrameObj* frame, const char* text) {
    CZVMLObj* obj = frame != nullptr ? frame->SearchObjectByName("INFO") : nullptr;
    auto* field = obj != nullptr && obj->GetType() == ZVML_FIELD ? dynamic_cast<CFieldObj*>(obj) : nullptr;
    if (field == nullptr) {
        return 0;
    }
    field->SetTextData(text);
    // The layout is renewed before the field's area is repainted, so the new text is drawn with
    // its own line positions.
    field->RecalcArea();
    frame->UpdateRect(&field->GetArea());
    return 1;
}
