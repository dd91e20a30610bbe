// text_pane_inf.cpp: the members of CTextPaneInf, CEditBoxInf and CFieldInf.
#include "zvscore/text_pane_inf.h"

#include "zvscore/edit_box_obj.h"
#include "zvscore/text_pane_obj.h"

using inf::Method;
using inf::Prop;
using inf::Reader;
using P = InfPaint;

// Publishes the text panes to scripts: each table ties script names to getters, setters and
// methods and points to a parent table, so edit boxes and fields build on the pane's entries. The
// methods fetch their window with Owner and, when that gives null, do nothing or return an empty
// string or -1. Writes that affect layout go through Change with P::RecalcArea, while scrolling
// and caret moves call the pane directly.
const InfClass CTextPaneInf::kClass{
    "CTextPaneInf",
    &CScrollBaseInf::kClass,
    {
        Prop<CTextPaneObj, short, &CTextPaneObj::GetTPaneArrange, &CTextPaneObj::SetTPaneArrange,
             P::RecalcArea>("TextAlignType"),
        Reader<CTextPaneObj, short, &CTextPaneObj::GetTabsNum>("GetTabsNum"),
        Reader<CTextPaneObj, short, &CTextPaneObj::GetLineCount>("GetLineCount"),
        Reader<CTextPaneObj, short, &CTextPaneObj::GetTopIndex>("GetTopIndex"),
        Reader<CTextPaneObj, short, &CTextPaneObj::GetCaretXPos>("GetCaretXPos"),
        Reader<CTextPaneObj, short, &CTextPaneObj::GetCaretYPos>("GetCaretYPos"),
        Method<&CTextPaneInf::GetLineText>("GetLineText"),
        Reader<CTextPaneObj, std::string, &CTextPaneObj::GetTextData>("GetText"),
        Method<&CTextPaneInf::SetTopIndex>("SetTopIndex"),
        Method<&CTextPaneInf::SetCaret>("SetCaret"),
        Method<&CTextPaneInf::SetText>("SetText"),
        inf::Property<&CTextPaneInf::GetTab, &CTextPaneInf::SetTab>("Tab"),
    }};

std::string CTextPaneInf::GetLineText(short line) {
    const auto* pane = Owner<CTextPaneObj>();
    if (pane == nullptr || pane->IsPasswordLook()) {
        return {};
    }
    const char* text = pane->GetLineText(line);
    // The pane answers null for a line number out of range, and a std::string must not be built
    // from null, so that case becomes an empty string.
    return text != nullptr ? text : "";
}

void CTextPaneInf::SetTopIndex(short line) {
    if (auto* pane = Owner<CTextPaneObj>()) {
        pane->SetTopIndex(line);
    }
}

void CTextPaneInf::SetCaret(short x, short line) {
    if (auto* pane = Owner<CTextPaneObj>()) {
        pane->SetCaretIndex(x, line);
    }
}

void CTextPaneInf::SetText(std::string text) {
    if (auto* pane = Owner<CTextPaneObj>()) {
        // SetTextData resets caret, selection and scroll offsets but leaves the scroll ranges
        // alone; those are computed in the pane's RecalcArea. It measures with strlen, so text
        // after an embedded zero byte is dropped.
        Change(pane, P::RecalcArea, [&] { pane->SetTextData(text.c_str()); });
    }
}

short CTextPaneInf::GetTab(short index) {
    const auto* pane = Owner<CTextPaneObj>();
    // -1 means there is no pane, while an index outside the tab list gives 0 from the pane itself.
    return pane != nullptr ? static_cast<short>(pane->GetTabs(index)) : -1;
}

void CTextPaneInf::SetTab(short index, short value) {
    if (auto* pane = Owner<CTextPaneObj>()) {
        // An index outside the list changes nothing: this call replaces an existing stop and does
        // not add one.
        Change(pane, P::RecalcArea, [&] { pane->SetTabs(static_cast<int>(index), static_cast<int>(value)); });
    }
}

// IsPassword alone carries P::RecalcArea here; the other flags are written without asking for a
// new layout.
const InfClass CEditBoxInf::kClass{
    "CEditBoxInf",
    &CTextPaneInf::kClass,
    {
        Prop<CEditBoxObj, bool, &CEditBoxObj::IsAutoHScroll, &CEditBoxObj::SetAutoHScroll>("IsAutoHScroll"),
        Prop<CEditBoxObj, bool, &CEditBoxObj::IsPassword, &CEditBoxObj::SetPassword, P::RecalcArea>(
            "IsPassword"),
        Prop<CEditBoxObj, bool, &CEditBoxObj::IsMultiline, &CEditBoxObj::SetMultiline>("IsMultiline"),
        Prop<CEditBoxObj, bool, &CEditBoxObj::IsEnableTab, &CEditBoxObj::SetEnableTab>("IsEnableTab"),
    }};

const InfClass CFieldInf::kClass{
    "CFieldInf",
    &CTextPaneInf::kClass,
    {
        Prop<CFieldObj, bool, &CFieldObj::IsWrap, &CFieldObj::SetWrap, P::RecalcArea>("IsWrap"),
        Method<&CFieldInf::AddString>("AddString"),
        Method<&CFieldInf::InsertString>("InsertString"),
        Method<&CFieldInf::DeleteLine>("DeleteLine"),
    }};

void CFieldInf::AddString(std::string text) {
    if (auto* field = Owner<CFieldObj>()) {
        Change(field, P::RecalcArea, [&] { field->AddString(text.c_str()); });
    }
}

void CFieldInf::InsertString(short line, std::string text) {
    if (auto* field = Owner<CFieldObj>()) {
        Change(field, P::RecalcArea, [&] { field->InsertString(line, text.c_str()); });
    }
}

void CFieldInf::DeleteLine(short line) {
    if (auto* field = Owner<CFieldObj>()) {
        Change(field, P::RecalcArea, [&] { field->DeleteString(line); });
    }
}
