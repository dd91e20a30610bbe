// memo_layout.cpp: the two layouts of the messenger window.
#include "controls/memo/core/memo_layout.h"

#include "controls/memo/core/memo_ids.h"

#include <algorithm>

namespace memo {
namespace {

// Computes rectangles from the client size alone and returns them by control id, without touching
// a window. One layout has just the tree and its buttons; the other splits the area at the lead
// line, with the tree on its left and the memo controls on its right. Most offsets count from the
// right or bottom edge, so lists and text fields take up the change in size while buttons keep
// theirs.
constexpr int kSmallButton = 21;
constexpr int kSmallButtonHeight = 20;
constexpr int kBottomButton = 70;
constexpr int kBottomButtonHeight = 21;
constexpr int kFieldHeight = 18;
constexpr int kLabelHeight = 14;
constexpr int kMemoTextHeight = 48;

} // namespace

LayoutMap IdListLayout(int width, int height) {
    LayoutMap map;
    map[memoid::kTree] = {1, 2, width - 2, height - 25};
    // The steps are 21 pixels, the button width, with one more before the fourth and sixth
    // buttons, which sets the row into groups of three, two and two.
    const int xs[7] = {2, 23, 44, 66, 87, 109, 130};
    for (int i = 0; i < 7; ++i) {
        map[memoid::kSmallButtons[i]] = {xs[i], height - 19, kSmallButton, kSmallButtonHeight};
    }
    return map;
}

LayoutMap MemoLayout(int width, int height, int lead, bool memoTab) {
    LayoutMap map;
    // Caps the lead again, as one chosen in a wide window may not fit a narrower one. The
    // right-hand fields thus keep at least 212 pixels: a width of 446 cuts a lead of 300 to 219,
    // and 446 - 219 - 15 is 212.
    const int l = std::min(lead, width - 227);
    map[memoid::kTabs] = {4, 3, width - 7, height - 29};
    const int bottom[6] = {434, 361, 289, 217, 146, 74};
    for (int i = 0; i < 6; ++i) {
        map[memoid::kBottomButtons[i]] = {width - bottom[i], height - 24, kBottomButton, kBottomButtonHeight};
    }
    map[memoid::kSplitter] = {l, 49, 2, height - 82};
    map[memoid::kRecipient] = {l + 5, kRecipientTop, width - l - 15, kFieldHeight};
    map[memoid::kList] = {l + 5, kListTop, width - l - 15, height - kListTop - 99};
    // On the other tabs the text field ignores the lead line and spans the whole width.
    map[memoid::kMemoText] = memoTab ? LayoutRect{l + 5, height - 81, width - l - 15, kMemoTextHeight}
                                     : LayoutRect{9, height - 81, width - 16, kMemoTextHeight};
    map[memoid::kLabelMemoText] = {memoTab ? l + 5 : 9, height - 95, 80, kLabelHeight};
    map[memoid::kLabelReceived] = {memoTab ? l + 5 : 10, kListTop - 16, 80, kLabelHeight};
    map[memoid::kLabelRecipient] = {memoTab ? l + 5 : 10, kLabelTop, 80, kLabelHeight};
    map[memoid::kLabelIdList] = {9, kLabelTop, 80, kLabelHeight};
    map[memoid::kTree] = {9, kRecipientTop, l - 13, height - kRecipientTop - 58};
    const int xs[7] = {9, 30, 51, 73, 94, 116, 137};
    for (int i = 0; i < 7; ++i) {
        map[memoid::kSmallButtons[i]] = {xs[i], height - 56, kSmallButton, kSmallButtonHeight};
    }
    map[memoid::kTicker] = {kTickerLeft, kTickerTop, width - 46 - kTickerLeft, 15};
    map[memoid::kTickerIcon] = {width - 42, kTickerTop - 2, 16, 16};
    map[memoid::kEndTab] = {width - 41, kTickerTop, 33, 15};
    return map;
}

LayoutRect TabListRect(int width, int height) {
    // Ends at height - 99 and width - 10, as the memo tab's list does, so the label and text field
    // below fit both.
    return {9, 86, width - 19, height - 185};
}

int DraggedLeadLine(int x, int clientWidth) {
    // The minimum is applied last and so wins in a narrow window: a width of 300 gives 163, not
    // 80. At 600, dragging to 500 gives 380.
    return std::max(kMinLeadLine, std::min(x, clientWidth - 220));
}

} // namespace memo
