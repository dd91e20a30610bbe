// list_box_inf.cpp: the members of CListBoxInf.
#include "zvscore/list_box_inf.h"

#include "zvscore/list_box_obj.h"

#include <vector>

using inf::Method;
using inf::Reader;

// Pairs method names with list box functions, so that a CListBoxObj can be driven by name. Simple
// readers are bound straight to the object; the other entries go to the wrappers below, which
// fetch the list box through Owner on each call and convert between the short and bool types used
// here and those of the LBX functions. Without a list box, wrappers that return nothing do
// nothing, those returning a number give -1, and those returning text give an empty string. The
// table refers to the scroll base's table as its parent.
const InfClass CListBoxInf::kClass{
    "CListBoxInf",
    &CScrollBaseInf::kClass,
    {
        inf::Prop<CListBoxObj, bool, &CListBoxObj::IsMultiSel, &CListBoxObj::SetMultiSel, InfPaint::Area>(
            "IsMultiSel"),
        Reader<CListBoxObj, short, &CListBoxObj::LBX_GetCount>("GetCount"),
        Reader<CListBoxObj, short, &CListBoxObj::LBX_GetTopItem>("GetTopItem"),
        Method<&CListBoxInf::SetTopItem>("SetTopItem"),
        Method<&CListBoxInf::GetSel>("GetSel"),
        Method<&CListBoxInf::GetText>("GetText"),
        Method<&CListBoxInf::GetItemAction>("GetItemAction"),
        Method<&CListBoxInf::GetItemActionType>("GetItemActionType"),
        Reader<CListBoxObj, short, &CListBoxObj::LBX_GetCurSel>("GetCurSel"),
        Method<&CListBoxInf::SetCurSel>("SetCurSel"),
        Method<&CListBoxInf::SetSel>("SetSel"),
        Reader<CListBoxObj, short, &CListBoxObj::LBX_GetCaretItem>("GetCaretItem"),
        Method<&CListBoxInf::SetCaretItem>("SetCaretItem"),
        Reader<CListBoxObj, short, &CListBoxObj::LBX_GetSelCount>("GetSelCount"),
        Method<&CListBoxInf::GetSelItem>("GetSelItem"),
        Method<&CListBoxInf::SelItemRange>("SelItemRange"),
        Method<&CListBoxInf::AddItem>("AddItem"),
        Method<&CListBoxInf::AddItemFull>("AddItemFull"),
        Method<&CListBoxInf::DelItem>("DelItem"),
        Method<&CListBoxInf::InsertItem>("InsertItem"),
        Method<&CListBoxInf::InsertItemFull>("InsertItemFull"),
        Method<&CListBoxInf::ResetContent>("ResetContent"),
        Method<&CListBoxInf::FindItem>("FindItem"),
        Method<&CListBoxInf::FindItemExact>("FindItemExact"),
        Method<&CListBoxInf::SelectItem>("SelectItem"),
    }};

void CListBoxInf::SetTopItem(short index) {
    if (auto* list = Owner<CListBoxObj>()) {
        list->LBX_SetTopItem(index);
    }
}

short CListBoxInf::GetSel(short index) {
    const auto* list = Owner<CListBoxObj>();
    return list != nullptr ? static_cast<short>(list->LBX_GetSel(index)) : -1;
}

std::string CListBoxInf::GetText(short index) {
    const auto* list = Owner<CListBoxObj>();
    // The length is asked for first, because a negative one marks an index without text;
    // GetItemText is then not called at all.
    return list != nullptr && list->LBX_GetTextLen(index) >= 0 ? list->GetItemText(index) : std::string();
}

std::string CListBoxInf::GetItemAction(short index) {
    const auto* list = Owner<CListBoxObj>();
    // A missing list box also yields -1, so the single test below covers both cases and list is
    // not null after it.
    const int length = list != nullptr ? list->LBX_GetItemActionLen(index) : -1;
    if (length < 0) {
        return {};
    }
    // One byte more than the length holds the terminating zero: a length of 5 takes 6 bytes.
    // Filling with zeros keeps the text terminated even if the call writes nothing.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    // The call delivers code and text together; the code is not used here, GetItemActionType
    // returns it.
    int code = 0;
    list->LBX_GetItemAction(index, code, text.data());
    return text.data();
}

short CListBoxInf::GetItemActionType(short index) {
    const auto* list = Owner<CListBoxObj>();
    // Remains the answer when there is no list box. The null text pointer below asks for the code
    // alone.
    int code = -1;
    if (list != nullptr) {
        list->LBX_GetItemAction(index, code, nullptr);
    }
    return static_cast<short>(code);
}

void CListBoxInf::SetCurSel(short index) {
    if (auto* list = Owner<CListBoxObj>()) {
        list->LBX_SetCurSel(index);
    }
}

void CListBoxInf::SetSel(short index, bool select) {
    if (auto* list = Owner<CListBoxObj>()) {
        list->LBX_SetSel(index, select ? 1 : 0);
    }
}

void CListBoxInf::SetCaretItem(short index, bool scroll) {
    if (auto* list = Owner<CListBoxObj>()) {
        list->LBX_SetCaretItem(index, scroll ? 1 : 0);
    }
}

// n is a position within the selection, not an item index: if the list delivers 2, 5 and 9 as
// selected, n = 1 returns 5. The whole selection is copied for each call, so walking it this way
// costs a copy per step.
short CListBoxInf::GetSelItem(short n) {
    const auto* list = Owner<CListBoxObj>();
    const int count = list != nullptr ? list->LBX_GetSelCount() : 0;
    // Without a list box count is 0, so every n is refused here and list is not used below. Past
    // this test the vector has at least one element.
    if (n < 0 || n >= count) {
        return -1;
    }
    std::vector<int> items(static_cast<std::size_t>(count));
    const int got = list->LBX_GetSelItems(count, items.data());
    // The list may deliver fewer items than it counted, so n is checked again against what really
    // came.
    return n < got ? static_cast<short>(items[static_cast<std::size_t>(n)]) : -1;
}

void CListBoxInf::SelItemRange(bool select, short first, short last) {
    if (auto* list = Owner<CListBoxObj>()) {
        list->LBX_SelItemRange(select ? 1 : 0, first, last);
    }
}

short CListBoxInf::AddItem(std::string text) {
    auto* list = Owner<CListBoxObj>();
    // The item gets action 0, no argument and colour 0. AddItemFull with an empty argument differs
    // slightly: it passes an empty string rather than a null pointer.
    return list != nullptr ? static_cast<short>(list->LBX_AddItem(text.c_str(), 0, nullptr, 0)) : -1;
}

short CListBoxInf::AddItemFull(std::string text, short action, std::string argument, int colour) {
    auto* list = Owner<CListBoxObj>();
    // The colour arrives as a signed int and keeps its bits as a COLORREF, so -1 becomes
    // 0xFFFFFFFF. Both text pointers belong to this call's own parameters and are valid only until
    // it returns.
    return list != nullptr ? static_cast<short>(list->LBX_AddItem(text.c_str(), action, argument.c_str(),
                                                                  static_cast<COLORREF>(colour)))
                           : -1;
}

void CListBoxInf::DelItem(short index) {
    if (auto* list = Owner<CListBoxObj>()) {
        list->LBX_DelItem(index);
    }
}

short CListBoxInf::InsertItem(short index, std::string text) {
    auto* list = Owner<CListBoxObj>();
    // The same defaults as in AddItem; only the position is added, and it is passed on unchecked.
    return list != nullptr ? static_cast<short>(list->LBX_InsertItem(index, text.c_str(), 0, nullptr, 0))
                           : -1;
}

short CListBoxInf::InsertItemFull(short index, std::string text, short action, std::string argument,
                                  int colour) {
    auto* list = Owner<CListBoxObj>();
    return list != nullptr
               ? static_cast<short>(list->LBX_InsertItem(index, text.c_str(), action, argument.c_str(),
                                                         static_cast<COLORREF>(colour)))
               : -1;
}

void CListBoxInf::ResetContent() {
    if (auto* list = Owner<CListBoxObj>()) {
        list->LBX_ResetContent();
    }
}

short CListBoxInf::FindItem(short start, std::string text) {
    const auto* list = Owner<CListBoxObj>();
    // start goes to the list box as given. A result of -1 can come from a missing list box as well
    // as from the search itself, so the caller cannot tell the two apart.
    return list != nullptr ? static_cast<short>(list->LBX_FindItem(start, text.c_str())) : -1;
}

short CListBoxInf::FindItemExact(short start, std::string text) {
    const auto* list = Owner<CListBoxObj>();
    return list != nullptr ? static_cast<short>(list->LBX_FindItemExact(start, text.c_str())) : -1;
}

short CListBoxInf::SelectItem(short start, std::string text) {
    auto* list = Owner<CListBoxObj>();
    // Works on a non-const list box, unlike the two searches above, which only read it.
    return list != nullptr ? static_cast<short>(list->LBX_SelectItem(start, text.c_str())) : -1;
}
