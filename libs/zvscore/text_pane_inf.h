// text_pane_inf.h: the script classes of text panes (CTextPaneInf), edit boxes (CEditBoxInf) and
// read-only fields (CFieldInf).
#pragma once

#include "zvscore/wnd_inf.h"

// Declares the script side of the pane family: CEditBoxInf and CFieldInf inherit the pane's
// methods, and each class has a static kClass table that its constructor hands up to the base.
class CTextPaneInf : public CScrollBaseInf {
public:
    static const InfClass kClass;
    // The default serves plain panes; derived classes pass their own table, so the base is built
    // with their entries.
    explicit CTextPaneInf(CZVMLObj* owner, const InfClass& cls = kClass) : CScrollBaseInf(owner, cls) {}

    std::string GetLineText(short line);
    void SetTopIndex(short line);
    void SetCaret(short x, short line);
    void SetText(std::string text);
    short GetTab(short index);
    void SetTab(short index, short value);
};

class CEditBoxInf : public CTextPaneInf {
public:
    static const InfClass kClass;
    explicit CEditBoxInf(CZVMLObj* owner) : CTextPaneInf(owner, kClass) {}
};

class CFieldInf : public CTextPaneInf {
public:
    static const InfClass kClass;
    explicit CFieldInf(CZVMLObj* owner) : CTextPaneInf(owner, kClass) {}

    void AddString(std::string text);
    void InsertString(short line, std::string text);
    void DeleteLine(short line);
};
