// list_views.h: the report-list routines the chat control's and the Go lobby's list windows share:
// columns made from CP949 titles (left-aligned headings, all of width 0 until
// sized), widths from weights, and the text of a row's column or of the selected row's.
#pragma once

#include <span>
#include <string>

class QTreeWidget;

namespace chatcommon {

void SetColumns(QTreeWidget& list, std::span<const char* const> titles);
// The widths of ColumnWidths (list_layout.h); nothing when the list has no columns.
void SetColumnWidths(QTreeWidget& list, int total, std::span<const int> weights);
// At most 1,023 bytes, "" for a row or column that is not there.
std::string GetColumnText(const QTreeWidget& list, int row, int column);
// The column of the first selected row, "" when none is selected.
std::string GetSelectedItemText(const QTreeWidget& list, int column);

} // namespace chatcommon
