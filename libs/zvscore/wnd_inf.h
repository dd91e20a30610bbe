// wnd_inf.h: the script classes of window objects (CWndInf), buttons (CButtonInf), bitmap buttons
// (CBitmapButtonInf) and scrolling objects (CScrollBaseInf).
#pragma once

#include "zvscore/content_inf.h"

class CWndInf : public CFontInf {
public:
    static const InfClass kClass;
    explicit CWndInf(CZVMLObj* owner, const InfClass& cls = kClass) : CFontInf(owner, cls) {}

    void SetFocus();
};

class CButtonInf : public CWndInf {
public:
    static const InfClass kClass;
    explicit CButtonInf(CZVMLObj* owner, const InfClass& cls = kClass) : CWndInf(owner, cls) {}
};

class CBitmapButtonInf : public CButtonInf {
public:
    static const InfClass kClass;
    explicit CBitmapButtonInf(CZVMLObj* owner) : CButtonInf(owner, kClass) {}
};

class CScrollBaseInf : public CWndInf {
public:
    static const InfClass kClass;
    explicit CScrollBaseInf(CZVMLObj* owner, const InfClass& cls = kClass) : CWndInf(owner, cls) {}
};
