// mouse_messages.h: the mouse messages the hover tip hands back to the window under it. lParam
// holds the point in the receiver's client coordinates, x in the low and y in the high 16 bits.
#pragma once

#include "platform/core/wintypes.h"

#include <QPoint>

constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MBUTTONDOWN = 0x0207;

namespace listwnd {

inline LPARAM PointToLParam(QPoint point) {
    return static_cast<LPARAM>((static_cast<DWORD>(point.y() & 0xFFFF) << 16) |
                               static_cast<DWORD>(point.x() & 0xFFFF));
}
inline QPoint PointFromLParam(LPARAM lParam) {
    return QPoint(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF));
}

} // namespace listwnd
