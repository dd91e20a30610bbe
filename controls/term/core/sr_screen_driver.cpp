// sr_screen_driver.cpp: the screen-driver base: tab stops, width, region and the abstract stops
// (sr_screen_driver.h).
#include "controls/term/core/sr_screen_driver.h"

#include "controls/term/core/library_error.h"

#include <algorithm>

namespace term {
namespace {

// Gives the driver operations that need a real screen a body that stops the program, and
// implements the tab stops, which need only a cursor. The tab calls read and move that cursor
// through the virtual GetXY and GotoXY, so a derived driver must override both before any stop can
// be set, cleared singly or moved to. Stops are indexed from 0, while GetXY and GotoXY count from
// colOrigin_; CursorColumn and MoveToColumn convert between the two.
constexpr const char* kSource = "Scrndrvr";

} // namespace

// The reported line number tells which of these operations was reached, as they all pass the same
// source name.
void SRScreenDriver::Reserved1() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::ClearHome() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::GotoXY(int, int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::GetXY(int*, int*) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::Home() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::CursorUp(int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::CursorDown(int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::CursorRight(int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::CursorLeft(int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::SetColor(int, int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::GetColor(int*, int*) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::PutChar(int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::PutLine(const char*) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::Printf(const char*, ...) {
    PureVirtualCalled(kSource, __LINE__);
}
// There is no return statement, so this and ReadKey depend on PureVirtualCalled not coming back.
int SRScreenDriver::Reserved15() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::EraseEndOfLine() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::EraseEndOfScreen() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::EraseStartOfScreen() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::EraseStartOfLine() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::DeleteLine() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::InsertLine() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::InsertChar() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::DeleteChar() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::Index(int) {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::ShowCursor() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::HideCursor() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::ReverseScreen() {
    PureVirtualCalled(kSource, __LINE__);
}
int SRScreenDriver::ReadKey() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::Reserved37() {
    PureVirtualCalled(kSource, __LINE__);
}
void SRScreenDriver::BlankRect(int, int, int, int) {
    PureVirtualCalled(kSource, __LINE__);
}

// Only records the values as given; limiting them and passing them to a screen is left to an
// override.
void SRScreenDriver::SetScrollRegion(int top, int bottom) {
    regionTop_ = top;
    regionBottom_ = bottom;
}

// The tab table does not follow this width: it keeps kMaxColumns entries.
void SRScreenDriver::SetWidth(int columns) {
    columns_ = columns;
}

void SRScreenDriver::EnsureTabs() {
    if (tabs_.empty()) {
        tabs_.assign(kMaxColumns, 0);
    }
}

// Before the first tab call the table is empty and no column counts as a stop. The range tests
// must come before the indexing.
bool SRScreenDriver::IsTabStop(int col) const {
    return !tabs_.empty() && col >= 0 && col < kMaxColumns && tabs_[static_cast<std::size_t>(col)] != 0;
}

int SRScreenDriver::CursorColumn() {
    int row = 0;
    int col = 0;
    GetXY(&row, &col);
    // The clamp keeps the result a valid index into tabs_. With a column origin of 1, a reported
    // column 10 becomes 9.
    return std::clamp(col - colOrigin_, 0, kMaxColumns - 1);
}

void SRScreenDriver::MoveToColumn(int col) {
    int row = 0;
    int ignored = 0;
    GetXY(&row, &ignored);
    GotoXY(row, col + colOrigin_);
}

void SRScreenDriver::SetTab() {
    // The table must exist before it is indexed; EnsureTabs creates it with no stops and leaves an
    // existing one alone.
    EnsureTabs();
    tabs_[static_cast<std::size_t>(CursorColumn())] = 1;
}

void SRScreenDriver::ClearTab() {
    EnsureTabs();
    tabs_[static_cast<std::size_t>(CursorColumn())] = 0;
}

void SRScreenDriver::ClearAllTabs() {
    EnsureTabs();
    std::fill(tabs_.begin(), tabs_.end(), 0);
}

void SRScreenDriver::ResetTabs() {
    EnsureTabs();
    for (int col = 0; col < kMaxColumns; ++col) {
        tabs_[static_cast<std::size_t>(col)] = col % 8 == 0 ? 1 : 0;
    }
}

// The search starts one past the cursor, so a stop under it is not found again. After ResetTabs,
// column 9 goes to 16; from 72 on there is no further stop and the cursor stays.
void SRScreenDriver::Tab() {
    const int from = CursorColumn();
    for (int col = from + 1; col < kMaxColumns; ++col) {
        if (IsTabStop(col)) {
            MoveToColumn(col);
            return;
        }
    }
}

// From column 16 this reaches 8 with the default stops. At column 0 the loop does not run.
void SRScreenDriver::BackTab() {
    const int from = CursorColumn();
    for (int col = from - 1; col >= 0; --col) {
        if (IsTabStop(col)) {
            MoveToColumn(col);
            return;
        }
    }
}

} // namespace term
