// list_box_inf.h: CListBoxInf, the script class of list boxes: item and result values pass unchanged
// between the script and the list box's own operations.
#pragma once

#include "zvscore/wnd_inf.h"

class CListBoxInf : public CScrollBaseInf {
public:
    static const InfClass kClass;
    explicit CListBoxInf(CZVMLObj* owner) : CScrollBaseInf(owner, kClass) {}

    void SetTopItem(short index);
    short GetSel(short index);
    std::string GetText(short index);
    std::string GetItemAction(short index);
    short GetItemActionType(short index);
    void SetCurSel(short index);
    void SetSel(short index, bool select);
    void SetCaretItem(short index, bool scroll);
    short GetSelItem(short n);
    void SelItemRange(bool select, short first, short last);
    short AddItem(std::string text);
    short AddItemFull(std::string text, short action, std::string argument, int colour);
    void DelItem(short index);
    short InsertItem(short index, std::string text);
    short InsertItemFull(short index, std::string text, short action, std::string argument, int colour);
    void ResetContent();
    short FindItem(short start, std::string text);
    short FindItemExact(short start, std::string text);
    short SelectItem(short start, std::string text);
};
