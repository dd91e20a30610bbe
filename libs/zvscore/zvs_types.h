// zvs_types.h: the plain geometry and colour types of the presentation engine and the window messages
// it passes to its objects. RECT and POINT are the Windows forms (right and bottom exclusive); a
// COLORREF is 0x00BBGGRR with an optional palette-relative flag in the high byte.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/wintypes.h"

#include <QColor>
#include <QRect>

#include <algorithm>

using COLORREF = DWORD;

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

// The standard mouse and notification messages the engine's objects receive.
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;

// The engine's object messages.
constexpr UINT WM_OBJ_ENTER = 0x0401;
constexpr UINT WM_OBJ_LEAVE = 0x0402;
constexpr UINT WM_OBJ_INITSCRIPT = 0x0403;
constexpr UINT WM_OBJ_REGISTRESOURCE = 0x0405;
constexpr UINT WM_OBJ_SCRIPTTIMER = 0x1440;
// High word of WM_NOTIFY's wParam when a resource reports a new state.
constexpr WORD ZVS_NOTIFY_RESOURCE = 200;

inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}
inline constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
inline constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
inline constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Objects' colours are drawn from their low 24 bits: the palette-relative flag means nothing on a
// true-colour surface.
inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A width and a height (a measured text's block).
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

inline bool IsRectEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
inline RECT InflateRect(RECT r, int dx, int dy) {
    return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
inline bool PtInRect(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
// The smallest rectangle holding both; an empty one counts as nothing.
inline RECT UnionRect(const RECT& a, const RECT& b) {
    if (IsRectEmpty(a)) {
        return IsRectEmpty(b) ? RECT{} : b;
    }
    if (IsRectEmpty(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
inline RECT IntersectRect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return IsRectEmpty(r) ? RECT{} : r;
}
inline QRect ToQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
