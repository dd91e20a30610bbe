// list_box_obj.cpp: the list box's items, selection, keys, layout, drawing and its list-text reader.
#include "zvscore/list_box_obj.h"

#include "zvscore/classic_look.h"
#include "zvscore/dc.h"
#include "zvscore/frame_obj.h"
#include "zvscore/pane_lines.h"
#include "zvscore/system_info.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include "platform/input/virtual_keys.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// KW_ITEM is the lowest list word, and OnCommand takes a keyword below it as a frame action code.
// The codes in g_DefActionNames therefore have to stay under 100.
constexpr int KW_ITEM = 100;
constexpr int KW_LB = 101;
// 102 is "APPEND": an LB line with it, like one without, adds the items after those there.
constexpr int KW_NEW = 103;

// The action names of the frame, then the four list words.
const std::vector<tagKEYWORD>& Keywords() {
    // Built on first use and kept for the whole run, because the CListInterpreter constructor
    // hands out a raw pointer to the table's data.
    static const std::vector<tagKEYWORD> table = [] {
        std::vector<tagKEYWORD> t;
        for (const tagDEFACTIONNAME& a : g_DefActionNames) {
            t.push_back(tagKEYWORD{a.name, a.code});
        }
        return t;
    }();
    return table;
}

constexpr int I = ZVS_SYM_INTEGER;
constexpr int K = ZVS_SYM_KEYWORD;
constexpr int T = ZVS_SYM_TEXT;

// A row holds its symbol count and the symbol kinds in order. The row's index is the number
// OnCommand receives, 0 for LB and 1 for ITEM, so the order of the rows matters. The longest item
// line has the fields ITEM, text, action, argument, red, green, blue.
constexpr tagCOMMAND kCommands[2] = {
    {2, {KW_LB, K}},
    {7, {KW_ITEM, T, K, T, I, I, I}},
};

// With error output switched off in the system info the message is dropped silently; callers carry
// on the same way in both cases.
void ErrorBox(const char* text) {
    if (ZVSMgr::GetSystemInfo()->IsOutputErrorMsg() != 0) {
        platform::AfxMessageBox(text, platform::MB_OK);
    }
}

} // namespace

// ---- list text ----

CListInterpreter::CListInterpreter(CListBoxObj* list)
    : CInterpreter('\n', "|,\r\n", Keywords().data(), static_cast<int>(Keywords().size()), kCommands, 2),
      m_pList(list) {}

// Feeds the text to Interpret, which calls OnCommand for the lines it recognises, and returns the
// result that ended the reading. A null text is read as an empty one.
int CListInterpreter::Run(const char* text) {
    // Every line is read, the last one without its LF too; empty lines are passed over.
    std::string all = text != nullptr ? text : "";
    // Lines are ended by LF, so a last line without one gets it here. The copy has to live through
    // the whole loop, since the read position is set from its buffer.
    if (!all.empty() && all.back() != '\n') {
        all += '\n';
    }
    SetReadPos(all.c_str());
    for (;;) {
        const int result = Interpret();
        // Result 2 with the read position on an LF is an empty line: step over that LF and start
        // again. Any other outcome ends the run.
        if (result != 2 || GetReadPos() == nullptr || *GetReadPos() != '\n') {
            return result;
        }
        SetReadPos(GetReadPos() + 1);
    }
}

// Applies one line to the list box. It returns 1 for a badly formed item too, so one such line is
// reported and the reading is not refused here.
int CListInterpreter::OnCommand(int command) {
    CSymbolList& t = GetTokens();
    const int n = GetTokenCount();
    if (command == 0) {
        // Only an LB line of exactly two symbols whose second is KW_NEW empties the list; any
        // other LB line leaves the items alone.
        if (n == 2 && t.GetAt(1)->type == ZVS_SYM_KEYWORD && t.GetAt(1)->value == KW_NEW) {
            m_pList->LBX_ResetContent();
        }
        return 1;
    }
    if (n == 1) {
        ErrorBox("Error : Invalid ListBox Item Format");
        return 1;
    }
    const std::string& text = t.GetAt(1)->text;
    int code = 0;
    std::string arg;
    COLORREF colour = 0;
    // Action and argument are taken only from lines of 3, 4 or 7 symbols, and the colour only when
    // all three parts are there. With other counts the item gets just its text, with code 0, no
    // argument and colour 0.
    if (n == 3 || n == 4 || n == 7) {
        const tagSYMBOL* action = t.GetAt(2);
        // A list word in the action field is not an action and gives code 0, like a symbol that is
        // no keyword.
        code = action->type == ZVS_SYM_KEYWORD && action->value < KW_ITEM ? action->value : 0;
        if (n >= 4) {
            arg = t.GetAt(3)->text;
        }
        if (n == 7) {
            // The high byte keeps an explicit black apart from "no colour": 0, 0, 0 gives
            // 0x02000000, which DrawLine uses, while a plain 0 means the list box's own text
            // colour. Red 255, 0, 0 gives 0x020000FF.
            colour = 0x02000000 | ((t.GetAt(6)->value & 0xFF) << 16) | ((t.GetAt(5)->value & 0xFF) << 8) |
                     (t.GetAt(4)->value & 0xFF);
        }
    }
    m_pList->LBX_AddItem(text.c_str(), code, arg.empty() ? nullptr : arg.c_str(), colour);
    return 1;
}

// ---- list box ----

CListBoxObj::CListBoxObj() {
    SetObjType(ZVML_LISTBOX);
    SetVert(1);
    SetHorz(1);
}

CListBoxObj::~CListBoxObj() = default;

// A nonzero check demands that the text starts with "LB", in capitals, and refuses it with 0
// otherwise. The 1 means that the text went to the reader, not that each line was accepted. Items
// are added to those already there unless the text itself resets the list.
int CListBoxObj::SetListBoxItem(const char* text, int check) {
    if (check != 0 && (text == nullptr || std::strncmp(text, "LB", 2) != 0)) {
        ErrorBox("Error : Invalid ListBox File");
        return 0;
    }
    CListInterpreter reader(this);
    reader.Run(text);
    return 1;
}

void CListBoxObj::ProcCallBackFunc(int index) {
    ProcCallBackListFunc(ZVS_CB_ONITEMCHECK, index);
}

// Only bit 0 of the argument counts: 1 sets the 0x80 bit, while 0 or 2 clears it. The other
// attribute bits and the items' selection flags stay as they are.
int CListBoxObj::SetMultiSel(int on) {
    m_bAttr = (on & 1) != 0 ? static_cast<BYTE>(m_bAttr | 0x80) : static_cast<BYTE>(m_bAttr & 0x7F);
    return 0;
}

// Only stores the text; the items are made from it when WM_OBJ_INITSCRIPT arrives. The flag tells
// an empty text, which is still read, from null, which means there is none.
int CListBoxObj::SetListText(const char* text) {
    m_strListText = text != nullptr ? text : "";
    m_bHasListText = text != nullptr;
    return 1;
}

// Turns a height inside the client area into an item index: with top item 5, row height 16 and y
// 40 it gives 5 + 2 = 7. The result can lie past the last item, so callers check it with Has.
// Before the first layout it is -1.
int CListBoxObj::FindItem(int y) const {
    return m_nItemHeight > 0 ? m_nTop + y / m_nItemHeight : -1;
}

// The pointer goes into the item vector, so it must not be kept across an insert, a delete or a
// reset.
const tagLISTITEM* CListBoxObj::GetItem(int i) const {
    return Has(i) ? &m_Items[static_cast<std::size_t>(i)] : nullptr;
}

// ---- selection ----

void CListBoxObj::Select(int i, bool on, bool callback) {
    // Indexes out of range are ignored here, so callers may pass -1 for "no item", as
    // LBX_SetCurSel does when nothing was current.
    if (!Has(i)) {
        return;
    }
    DWORD& flags = m_Items[static_cast<std::size_t>(i)].flags;
    // Only the flag changes. m_nSelCount is left to the caller, which has to call Recount or set
    // it. The callback is for selecting, not for clearing.
    flags = on ? (flags | 1) : (flags & ~1u);
    if (on && callback) {
        ProcCallBackFunc(i);
    }
}

// The caret mark in bit 1 survives, and no callback is made for the items that lose their
// selection.
void CListBoxObj::ClearSelections() {
    for (tagLISTITEM& item : m_Items) {
        item.flags &= ~1u;
    }
    m_nSelCount = 0;
}

// Takes the mark off the old caret item before setting the new one, so that the mark does not stay
// on two items. An index of -1 leaves the list without a caret.
void CListBoxObj::MoveCaretMark(int i) {
    if (Has(m_nCaret)) {
        m_Items[static_cast<std::size_t>(m_nCaret)].flags &= ~2u;
    }
    if (Has(i)) {
        m_Items[static_cast<std::size_t>(i)].flags |= 2;
    }
    m_nCaret = i;
}

// Counts from the flags instead of adding or subtracting one, so selecting an item that is already
// selected does not count it twice.
void CListBoxObj::Recount() {
    m_nSelCount = static_cast<int>(std::count_if(
        m_Items.begin(), m_Items.end(), [](const tagLISTITEM& item) { return (item.flags & 1) != 0; }));
}

// ---- LBX operations ----

int CListBoxObj::LBX_GetTopItem() const {
    return m_Items.empty() ? -1 : m_nTop;
}

int CListBoxObj::LBX_SetTopItem(int i) {
    if (m_Items.empty()) {
        return -1;
    }
    m_nTop = i;
    UpdateClient();
    return 1;
}

// Returns 1 or 0 for the selection, -1 for an empty list and -2 for an index out of range. The
// length queries below use the same two error codes.
int CListBoxObj::LBX_GetSel(int i) const {
    if (m_Items.empty()) {
        return -1;
    }
    return Has(i) ? static_cast<int>(m_Items[static_cast<std::size_t>(i)].flags & 1) : -2;
}

int CListBoxObj::LBX_GetTextLen(int i) const {
    if (m_Items.empty()) {
        return -1;
    }
    return Has(i) ? m_Lines.Length(i) : -2;
}

// Call it with a null buffer to learn the length first. The buffer needs length + 1 bytes, since
// the closing zero is copied too. On an error code the buffer is not touched.
int CListBoxObj::LBX_GetText(int i, char* buf) const {
    const int length = LBX_GetTextLen(i);
    if (length >= 0 && buf != nullptr) {
        std::memcpy(buf, m_Lines.Text(i).c_str(), static_cast<std::size_t>(length) + 1);
    }
    return length;
}

int CListBoxObj::LBX_GetItemActionLen(int i) const {
    if (m_Items.empty()) {
        return -1;
    }
    if (i < 0 || i >= static_cast<int>(m_Actions.size())) {
        return -2;
    }
    return static_cast<int>(m_Actions[static_cast<std::size_t>(i)].arg.size());
}

// On failure neither code nor buf is written. Otherwise buf, if given, needs the returned length
// plus one byte.
int CListBoxObj::LBX_GetItemAction(int i, int& code, char* buf) const {
    const int length = LBX_GetItemActionLen(i);
    if (length < 0) {
        return length;
    }
    const tagITEMACTION& action = m_Actions[static_cast<std::size_t>(i)];
    code = action.code;
    if (buf != nullptr) {
        std::memcpy(buf, action.arg.c_str(), action.arg.size() + 1);
    }
    return length;
}

int CListBoxObj::LBX_GetCurSel() const {
    return m_Items.empty() || IsMultiSel() ? -1 : m_nCurrent;
}

// Single selection only. Choosing the current item again returns at once, with no callback and no
// repaint, and -1 takes the selection away.
int CListBoxObj::LBX_SetCurSel(int i) {
    if (m_Items.empty() || IsMultiSel()) {
        return -1;
    }
    if (i == m_nCurrent) {
        return 1;
    }
    Select(m_nCurrent, false, false);
    // The callback is made from here, before the caret mark and m_nCurrent move to the new item.
    Select(i, true, true);
    Recount();
    MoveCaretMark(i);
    m_nCurrent = i;
    UpdateClient();
    return 1;
}

// Multiple selection only. The callback is made when the item is switched on, not when it is
// switched off, and just the one row is repainted.
int CListBoxObj::LBX_SetSel(int i, int on) {
    if (m_Items.empty() || !IsMultiSel()) {
        return -1;
    }
    Select(i, on != 0, true);
    Recount();
    UpdateLine(i);
    return 1;
}

int CListBoxObj::LBX_GetCaretItem() const {
    return m_Items.empty() || !IsMultiSel() ? -1 : m_nCaret;
}

int CListBoxObj::LBX_SetCaretItem(int i, int scroll) {
    if (m_Items.empty() || !IsMultiSel()) {
        return -1;
    }
    if (i == m_nCaret) {
        return 1;
    }
    MoveCaretMark(i);
    // ScrollYPos repaints by itself, so the client area is updated here only when no scrolling was
    // asked for.
    if (scroll != 0) {
        ScrollYPos(i);
    } else {
        UpdateClient();
    }
    return 1;
}

int CListBoxObj::LBX_GetSelCount() const {
    return IsMultiSel() ? m_nSelCount : -1;
}

// Lists selected indexes in rising order and stops after max. With items 1, 4 and 6 selected and
// max 2 it writes 1 and 4 and returns 2. A null out only counts, still up to max.
int CListBoxObj::LBX_GetSelItems(int max, int* out) const {
    if (!IsMultiSel() || m_Items.empty()) {
        return -1;
    }
    int written = 0;
    for (int i = 0; i < LBX_GetCount() && written < max; ++i) {
        if ((m_Items[static_cast<std::size_t>(i)].flags & 1) != 0) {
            if (out != nullptr) {
                out[written] = i;
            }
            ++written;
        }
    }
    return written;
}

int CListBoxObj::LBX_SelItemRange(int on, int first, int last) {
    if (m_Items.empty() || !IsMultiSel()) {
        return -1;
    }
    const int end = LBX_GetCount() - 1;
    // A negative or too large last means up to the final item, so 0 and -1 cover the whole list.
    if (last < 0 || last > end) {
        last = end;
    }
    first = std::max(first, 0);
    if (first > last) {
        std::swap(first, last);
    }
    // After the swap, last can hold a first that lay past the end, hence the second limit. With 5
    // items, first 9 and last 2 become 2 to 9, and items 2 to 4 are changed. No callback is made
    // for a range.
    for (int i = first; i <= std::min(last, end); ++i) {
        Select(i, on != 0, false);
    }
    Recount();
    UpdateClient();
    return 1;
}

int CListBoxObj::LBX_AddItem(const char* text, int action, const char* arg, COLORREF colour) {
    // Inserting goes after the given index, so count - 1 appends. For an empty list that is -1,
    // which puts the item at 0.
    return LBX_InsertItem(LBX_GetCount() - 1, text, action, arg, colour) < 0 ? -1 : LBX_GetCount() - 1;
}

int CListBoxObj::LBX_InsertItem(int i, const char* text, int action, const char* arg, COLORREF colour) {
    if (i >= LBX_GetCount()) {
        return -2;
    }
    // The new item goes behind item i: 0 puts it at 1, and a negative index puts it at the front.
    // The three inserts below must use the same position, because text, state and action are
    // matched by index alone.
    const int at = std::max(i + 1, 0);
    m_Lines.Insert(at, text != nullptr ? text : "");
    m_Items.insert(m_Items.begin() + at, tagLISTITEM{0, colour});
    m_Actions.insert(m_Actions.begin() + at, tagITEMACTION{action, arg != nullptr ? arg : ""});
    Relayout();
    return at;
}

// Returns the number of items left, which is unchanged when the index is out of range. All three
// lists lose the same index, and the count is taken anew because the item may have been selected.
int CListBoxObj::LBX_DelItem(int i) {
    if (Has(i)) {
        m_Lines.Erase(i);
        m_Items.erase(m_Items.begin() + i);
        m_Actions.erase(m_Actions.begin() + i);
        Recount();
        Relayout();
    }
    return LBX_GetCount();
}

int CListBoxObj::LBX_ResetContent() {
    m_Lines.Clear();
    m_Items.clear();
    m_Actions.clear();
    m_nSelCount = 0;
    m_nTop = 0;
    Relayout();
    return 1;
}

// Searches from start to the end without wrapping round. It returns -1 for an empty list, a null
// text or no match, and -2 for a start out of range.
int CListBoxObj::FindFrom(int start, const char* text, bool exact) const {
    if (m_Items.empty() || text == nullptr) {
        return -1;
    }
    if (!Has(start)) {
        return -2;
    }
    const std::string_view wanted(text);
    for (int i = start; i < LBX_GetCount(); ++i) {
        const std::string& t = m_Lines.Text(i);
        const std::size_t n = std::min(t.size(), wanted.size());
        // The inexact search compares only as many bytes as the shorter of the two has, so "app"
        // and "apple" match whichever of them is the item. An empty text matches the start item.
        // Letter case counts in both searches.
        if (exact ? t == wanted : t.compare(0, n, wanted.substr(0, n)) == 0) {
            return i;
        }
    }
    return -1;
}

int CListBoxObj::LBX_FindItem(int start, const char* text) const {
    return FindFrom(start, text, false);
}

int CListBoxObj::LBX_FindItemExact(int start, const char* text) const {
    return FindFrom(start, text, true);
}

int CListBoxObj::LBX_SelectItem(int start, const char* text) {
    const int found = FindFrom(start, text, false);
    if (found >= 0) {
        Select(found, true, false);
        UpdateClient();
    }
    return found;
}

// ---- layout and scrolling ----

void CListBoxObj::Relayout() {
    // Before RecalcArea has found a row height there is nothing to divide by, so items can be
    // added early and are laid out later.
    if (m_nItemHeight <= 0) {
        return;
    }
    const int count = LBX_GetCount();
    // The client size is read again after the ranges are set, so if a scroll bar changes it in the
    // first pass, the second works with the new size.
    for (int pass = 0; pass < 2; ++pass) {
        if (IsVert()) {
            // m_nVisible counts a cut-off bottom row as well, and the page size must not. With a
            // client height of 100 and rows of 16, 7 rows show in part or whole, 7 * 16 is more
            // than 100, and the page is 6.
            const int partial = GetClientHeight() < m_nVisible * m_nItemHeight ? 1 : 0;
            SetScrollRange(kVert, 0, count, static_cast<unsigned>(std::max(m_nVisible - partial, 0)), 1);
        }
        if (IsHorz()) {
            SetScrollRange(kHorz, 0, GetWidestItem(), static_cast<unsigned>(std::max(GetClientWidth(), 0)),
                           1);
        }
        m_nVisible = (GetClientHeight() + m_nItemHeight - 1) / m_nItemHeight;
    }
    if (IsVert()) {
        SetScrollPos(kVert, m_nTop, 1);
    }
    UpdateClient();
}

// The base class goes first, since the row count below is worked out from the client area. Without
// a font it returns -4 and keeps the earlier measurements.
int CListBoxObj::RecalcArea() {
    CScrollBaseObj::RecalcArea();
    if (GetFont() == nullptr) {
        return -4;
    }
    const QFontMetrics metrics(*GetFont());
    // A font's leading can be negative, and it must not make the rows lower than the font's
    // height.
    m_nItemHeight = metrics.height() + std::max(metrics.leading(), 0);
    m_nAvgChar = metrics.averageCharWidth();
    m_nVisible = (GetClientHeight() + m_nItemHeight - 1) / m_nItemHeight;
    // The items are measured again only for another font: a layout alone changes no width.
    if (!m_Lines.HasFont() || m_Lines.Font() != *GetFont()) {
        m_Lines.SetFont(*GetFont());
        m_Lines.RemeasureAll();
    }
    Relayout();
    // The vertical step is one item because m_nTop counts items, while m_nHOffset counts pixels
    // and moves by an average character.
    m_nHLineStep = m_nAvgChar;
    m_nVLineStep = 1;
    return 1;
}

// The delta is in items, not pixels. The new top is held between 0 and the item count, and the
// scroll bar is set from the result, not from the delta asked for.
void CListBoxObj::VScroll(int delta) {
    if (m_Items.empty() || delta == 0) {
        return;
    }
    if (m_nTop + delta > LBX_GetCount()) {
        delta = LBX_GetCount() - m_nTop;
    }
    m_nTop = std::max(m_nTop + delta, 0);
    if (IsVert()) {
        SetScrollPos(kVert, m_nTop, 1);
    }
    UpdateClient();
}

void CListBoxObj::HScroll(int delta) {
    if (m_Items.empty() || delta == 0) {
        return;
    }
    // The offset is in pixels and DrawLine subtracts it from the left edge, so it is held between
    // 0 and the widest item.
    m_nHOffset = std::clamp(m_nHOffset + delta, 0, GetWidestItem());
    if (IsHorz()) {
        SetScrollPos(kHorz, m_nHOffset, 1);
    }
    UpdateClient();
}

void CListBoxObj::ScrollYPos(int i) {
    // An index outside the list goes to the nearest item; for an empty list that is 0.
    i = std::clamp(i, 0, std::max(LBX_GetCount() - 1, 0));
    if (i < m_nTop) {
        VScroll(i - m_nTop);
    } else if (m_nItemHeight > 0 && (i - m_nTop + 1) * m_nItemHeight > GetClientHeight()) {
        // Brings item i fully into view near the bottom. With 7 visible rows of 16 in a height of
        // 100, top 0 and item 6, the delta is 6 + 2 - 7 = 1, and the item then ends at 96.
        VScroll(i + 2 - m_nVisible - m_nTop);
    } else {
        // The item is already in view, but callers have changed selection or caret flags and rely
        // on this call for the repaint.
        UpdateClient();
    }
}

void CListBoxObj::UpdateLine(int i) const {
    if (m_nItemHeight <= 0) {
        return;
    }
    const RECT& client = GetClientRect();
    const int top = client.top + (i - m_nTop) * m_nItemHeight;
    // The row is cut to the client area, so an item scrolled out of view gives an empty rectangle
    // and causes no repaint.
    const RECT row = IntersectRect(RECT{client.left, top, client.right, top + m_nItemHeight}, client);
    if (!IsRectEmpty(row)) {
        UpdateArea(row);
    }
}

// ---- mouse and keys ----

void CListBoxObj::OnLButtonDn(int, int y, unsigned flags) {
    if (m_Items.empty() || m_nItemHeight <= 0) {
        return;
    }
    const int i = m_nTop + y / m_nItemHeight;
    // A click below the last item clears the selection but keeps the current item, the caret and
    // the anchor.
    if (!Has(i)) {
        ClearSelections();
        UpdateClient();
        return;
    }
    if (IsMultiSel() && (flags & MK_SHIFT) != 0) {
        ClearSelections();
        // The range runs from the anchor, which stays put so that further Shift clicks turn about
        // the same item. Without a valid anchor it is just the clicked item. Anchor 2 and a click
        // on 5 select 2 to 5, and the count is 3 + 1 = 4.
        const int from = Has(m_nAnchor) ? m_nAnchor : i;
        for (int k = std::min(from, i); k <= std::max(from, i); ++k) {
            Select(k, true, false);
        }
        m_nSelCount = std::abs(i - from) + 1;
    } else if (!IsMultiSel() || (flags & MK_CONTROL) == 0) {
        // A plain click, or any click in single selection, leaves only this item selected and
        // makes it the anchor for later ranges.
        ClearSelections();
        Select(i, true, true);
        m_nSelCount = 1;
        m_nAnchor = i;
    } else {
        // A Ctrl click flips this one item and leaves the others and the anchor alone.
        const bool on = (m_Items[static_cast<std::size_t>(i)].flags & 1) == 0;
        Select(i, on, true);
        Recount();
    }
    MoveCaretMark(i);
    m_nCurrent = i;
    // Comes last, as it also repaints the flags changed above.
    ScrollYPos(i);
}

void CListBoxObj::OnLButtonUp(int, int, unsigned) {}

void CListBoxObj::RunAction(int i) {
    if (i < 0 || i >= static_cast<int>(m_Actions.size())) {
        return;
    }
    if (CFrameObj* frame = GetFrameObj()) {
        // A copy, not a reference, so that the argument's pointer stays good during the call even
        // if the action changes the list. An empty argument is passed as null.
        const tagITEMACTION action = m_Actions[static_cast<std::size_t>(i)];
        frame->DoDefAction(this, action.code, action.arg.empty() ? nullptr : action.arg.c_str());
    }
}

void CListBoxObj::OnLButtonDblClk(int, int y, unsigned) {
    // FindItem gives -1 without a row height and may give an index past the end; Has filters out
    // both.
    const int i = FindItem(y);
    if (Has(i)) {
        RunAction(i);
    }
}

// The common end of the key handlers, which pass the new current item. Shift in multiple selection
// spans from the anchor, Ctrl moves only the current item and caret, and otherwise the item alone
// is selected and becomes the anchor.
void CListBoxObj::KeyStep(int current) {
    m_nCurrent = current;
    if (IsMultiSel() && zvscore::IsShiftHeld()) {
        // The old range is cleared first, so that moving back towards the anchor shrinks the
        // selection.
        ClearSelections();
        const int from = Has(m_nAnchor) ? m_nAnchor : current;
        for (int k = std::min(from, current); k <= std::max(from, current); ++k) {
            Select(k, true, false);
        }
        Recount();
    } else if (!zvscore::IsCtrlHeld()) {
        ClearSelections();
        Select(current, true, true);
        m_nSelCount = 1;
        m_nAnchor = current;
    }
    MoveCaretMark(current);
    ScrollYPos(current);
}

void CListBoxObj::HandlePgUp() {
    if (m_Items.empty() || m_nCurrent == 0) {
        return;
    }
    // A page moves one row less than m_nVisible: from item 10 with 7 visible rows it goes to 4,
    // and never above item 0.
    KeyStep(std::max(m_nCurrent + 1 - m_nVisible, 0));
}

void CListBoxObj::HandlePgDn() {
    const int last = LBX_GetCount() - 1;
    if (m_Items.empty() || m_nCurrent == last) {
        return;
    }
    // The mirror of HandlePgUp: from item 10 with 7 visible rows it goes to 16, or to the last
    // item if that comes first.
    KeyStep(std::min(m_nCurrent + m_nVisible - 1, last));
}

void CListBoxObj::HandleHome() {
    if (m_Items.empty() || m_nCurrent == 0) {
        return;
    }
    KeyStep(0);
}

void CListBoxObj::HandleEnd() {
    const int last = LBX_GetCount() - 1;
    if (m_Items.empty() || m_nCurrent == last) {
        return;
    }
    KeyStep(last);
}

void CListBoxObj::HandleUp() {
    // Covers both the first item and -1, the state with no current item.
    if (m_Items.empty() || m_nCurrent <= 0) {
        return;
    }
    KeyStep(m_nCurrent - 1);
}

void CListBoxObj::HandleDown() {
    const int last = LBX_GetCount() - 1;
    if (m_Items.empty() || m_nCurrent >= last) {
        return;
    }
    // With no current item the first step down lands on item 0.
    KeyStep(m_nCurrent < 0 ? 0 : m_nCurrent + 1);
}

// ---- drawing ----

void CListBoxObj::DrawLine(QPainter& p, int i) const {
    // Relies on Draw for the font, the clipping and a valid index. The text is painted before the
    // selection, which works on the pixels already there.
    const tagLISTITEM& item = m_Items[static_cast<std::size_t>(i)];
    const std::string_view text = m_Lines.Text(i);
    const RECT& client = GetClientRect();
    const int x0 = client.left - m_nHOffset;
    const int y = client.top + (i - m_nTop) * m_nItemHeight;
    const int baseline = y + QFontMetrics(*GetFont()).ascent();
    p.setPen(ToQColor(item.colour != 0 ? item.colour : GetForeColor()));
    // Each tab-separated run at the x its line measured once.
    for (const auto& [start, x] : m_Lines.Runs(i)) {
        // A run ends at the next tab or at the end of the text. In "ab\tcd" the run at 0 ends at 2
        // and the run at 3 ends at 5. Runs with nothing between two tabs are skipped.
        const std::size_t end = std::min(text.find('\t', static_cast<std::size_t>(start)), text.size());
        if (end > static_cast<std::size_t>(start)) {
            p.drawText(QPoint(x0 + x, baseline),
                       platform::FromCp949(text.substr(static_cast<std::size_t>(start),
                                                       end - static_cast<std::size_t>(start))));
        }
    }
    const QRect row(client.left, y, client.right - client.left, m_nItemHeight);
    if ((item.flags & 1) != 0) {
        if (IsWndFocus()) {
            p.save();
            // XOR with white inverts the whole row, text and background alike, so no separate text
            // colour is needed for a selected item. The painter state is restored so that the next
            // row is drawn normally.
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.fillRect(row, Qt::white);
            p.restore();
        } else {
            p.save();
            p.setPen(classic::kActiveCaption);
            p.setBrush(Qt::NoBrush);
            // Without the focus a selected row gets only an outline. Qt draws an outlined
            // rectangle one pixel wider and higher than its size, hence the -1 on the right and
            // bottom.
            p.drawRect(row.adjusted(0, 0, -1, -1));
            p.restore();
        }
    }
    if ((item.flags & 2) != 0 && IsWndFocus()) {
        classic::DrawFocusRect(p, row.adjusted(0, -1, 0, 0));
    }
}

// Returns -3 without a device context, -4 without a font or row height, and 1 otherwise, also when
// there was nothing to paint.
int CListBoxObj::Draw(CDC* dc) {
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
    if (GetFont() == nullptr || m_nItemHeight <= 0) {
        return -4;
    }
    QPainter& p = *dc->GetPainter();
    p.save();
    p.setClipRect(ToQRect(paint), Qt::IntersectClip);
    p.setFont(*GetFont());
    p.setBackgroundMode(Qt::TransparentMode);
    const RECT& client = GetClientRect();
    // Only rows touching the paint area are drawn. With the client top at 10, rows of 16 and
    // painting from 45, 35 / 16 skips 2 rows after m_nTop. The last index is limited to the items
    // that exist.
    const int first = m_nTop + (paint.top - client.top) / m_nItemHeight;
    const int last = std::min(m_nTop + (paint.bottom - client.top) / m_nItemHeight, LBX_GetCount() - 1);
    for (int i = std::max(first, 0); i <= last; ++i) {
        DrawLine(p, i);
    }
    p.restore();
    return 1;
}

// ---- messages ----

LRESULT CListBoxObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KILLFOCUS:
        CScrollBaseObj::WindowProc(msg, wParam, lParam);
        // Selected rows and the caret look different without the focus, so they are repainted
        // after the base class has handled the loss.
        UpdateClient();
        return 0;
    case WM_MOUSEACTIVATE: {
        const POINT pt{static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
        if (PtInRect(GetClientRect(), pt)) {
            // A mouse activation inside the client area drops the selection and the caret mark,
            // but not m_nCurrent. The message does not go on to the base class.
            ClearSelections();
            MoveCaretMark(-1);
        }
        return 0;
    }
    case WM_KEYUP:
        // Enter acts on release and runs the same action as a double click; the message then still
        // goes to the base class.
        if (wParam == VK_RETURN && Has(m_nCurrent)) {
            RunAction(m_nCurrent);
        }
        break;
    case WM_OBJ_INITSCRIPT:
        // Items from before are dropped, then the stored list text is read once and forgotten, so
        // a second such message leaves the list empty unless SetListText was called again. The
        // check is 0, so the text need not begin with "LB".
        m_Lines.Clear();
        m_Items.clear();
        m_Actions.clear();
        m_nSelCount = 0;
        if (m_bHasListText) {
            SetListBoxItem(m_strListText.c_str(), 0);
            m_strListText.clear();
            m_bHasListText = false;
        }
        break;
    default:
        break;
    }
    return CScrollBaseObj::WindowProc(msg, wParam, lParam);
}

// Saves the attributes and the list text still waiting to be read, not the items themselves. Both
// branches must keep the same order of fields.
int CListBoxObj::Serialization(CZVMLArchive& ar) {
    CScrollBaseObj::Serialization(ar);
    if (ar.IsLoading()) {
        ar >> m_bAttr >> m_strListText;
        // The flag is not stored, so after loading an empty text counts as none.
        m_bHasListText = !m_strListText.empty();
    } else {
        ar << m_bAttr << m_strListText;
    }
    return 1;
}

CZVMLObj& CListBoxObj::operator=(CZVMLObj& other) {
    // Copies the attributes and the waiting list text, not the items or the selection. For another
    // type of object, or for itself, only the base class's assignment runs.
    if (auto* source = dynamic_cast<CListBoxObj*>(&other); source != nullptr && source != this) {
        m_bAttr = source->m_bAttr;
        m_strListText = source->m_strListText;
        m_bHasListText = source->m_bHasListText;
    }
    return CScrollBaseObj::operator=(other);
}
