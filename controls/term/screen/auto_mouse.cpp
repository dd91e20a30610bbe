// auto_mouse.cpp: the smart mouse over the screen window (auto_mouse.h).
#include "controls/term/screen/auto_mouse.h"

#include <algorithm>

namespace term {

// Gives the host its cursor back, so the host must outlive this object.
CAutoMouse::~CAutoMouse() {
    Hand(false);
}

void CAutoMouse::Create(SRScreenWindow* window, const SRScreenBuffer* buffer) {
    window_ = window;
    buffer_ = buffer;
    enabled_ = true;
    choice_.clear();
}

// A point right of the text counts as the last column, while one below the last row has no cell;
// the floor of 1 avoids dividing by zero while a cell size is still zero.
bool CAutoMouse::CellOf(QPoint point, int& col, int& row) const {
    const int cellWidth = std::max(window_->CellWidth(), 1);
    const int lineHeight = std::max(window_->LineHeight(), 1);
    if (point.x() < 0 || point.y() < 0) {
        return false;
    }
    col = std::min(point.x() / cellWidth, SRScreenBuffer::kColumns - 1);
    row = point.y() / lineHeight;
    return row < SRScreenBuffer::kRows;
}

bool CAutoMouse::MouseMove(QPoint point) {
    int col = 0;
    int row = 0;
    if (window_ == nullptr || !CellOf(point, col, row)) {
        return false;
    }
    const MouseItem item = FindMouseItem(buffer_->LineChars(buffer_->ViewLine() + row), col, widestEnd_);
    widestEnd_ = item.widestEnd;
    if (!item.found) {
        RemoveBox();
        return false;
    }
    itemShown_ = true;
    itemRow_ = row;
    itemStart_ = item.start;
    itemEnd_ = std::min(item.end, SRScreenBuffer::kColumns - 1);
    choice_ = item.choice;
    window_->DrawHoverBox(row, itemStart_, itemEnd_, false);
    // The box is drawn for any item on the line, but the hand shows only inside it, both ends
    // included.
    Hand(itemStart_ <= col && col <= itemEnd_);
    return true;
}

bool CAutoMouse::Click(QPoint point) {
    int col = 0;
    int row = 0;
    // Uses the item of the latest MouseMove and reads no text itself.
    if (window_ == nullptr || !itemShown_ || !CellOf(point, col, row) || row != itemRow_ ||
        col < itemStart_ || col > itemEnd_) {
        return false;
    }
    window_->DrawHoverBox(itemRow_, itemStart_, itemEnd_, true);
    return true;
}

void CAutoMouse::RemoveBox() {
    if (window_ != nullptr) {
        window_->RemoveHoverBox(true);
    }
    itemShown_ = false;
    Hand(false);
}

void CAutoMouse::Hand(bool on) {
    // The host hears only of changes, so its show and restore calls come in pairs.
    if (on != handShown_) {
        handShown_ = on;
        host_.ShowHandCursor(on);
    }
}

} // namespace term
