// memo_layout.h: where the messenger window's controls go for a client area of W by H pixels, in
// its two layouts (the narrow ID list and the full memo layout), and the splitter's limits. Pure
// geometry: the window applies it on every resize.
#pragma once

#include <map>

namespace memo {

struct LayoutRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const LayoutRect&) const = default;
};
using LayoutMap = std::map<int, LayoutRect>; // by control id

inline constexpr int kMinLeadLine = 163;
// Smallest tracking sizes of the two layouts.
inline constexpr int kMinListWidth = 163;
inline constexpr int kMinListHeight = 244;
inline constexpr int kMinMemoWidth = 446;
inline constexpr int kMinMemoHeight = 382;

// Positions the window's template gives and the layout keeps.
inline constexpr int kRecipientTop = 46;
inline constexpr int kListTop = 84;
inline constexpr int kLabelTop = 30;
inline constexpr int kTickerLeft = 10;
inline constexpr int kTickerTop = 49;

LayoutMap IdListLayout(int width, int height);
// lead is the splitter's x; memoTab whether the memo tab (tab 0) is selected.
LayoutMap MemoLayout(int width, int height, int lead, bool memoTab);
// A one-to-one tab's list.
LayoutRect TabListRect(int width, int height);
// The lead line a splitter drag to x gives: at least 163, at most the client width minus 220.
int DraggedLeadLine(int x, int clientWidth);

} // namespace memo
