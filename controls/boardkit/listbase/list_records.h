// list_records.h: the widget-free rules of the list protocol's records: the key list that names
// several items in one request, the rebuild of a row that carries its last columns as one
// fixed-width text, the roles the column titles give (key, read count, title column) and the
// columns made from the header's width and title records (the last three shared with the mail
// control through the list windows). Texts are CP949 bytes.
#pragma once

#include "listwnd/cell_text.h"
#include "listwnd/list_columns.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace listbase {

// A key read whole from its cell: empty when the cell is longer than limit bytes (a key is never
// cut into another key).
std::string WholeKey(std::string_view cell, std::size_t limit);

// The key list of keys (top to bottom): a key whose number differs by exactly 1 from the previous
// one, in the run's direction, extends the run written first "-" last; runs and single keys are
// separated by ",". 15, 14, 13, 10, 8, 7 give "15-13,10,8-7". Empty when the list with its
// terminating zero would not fit into bufferSize bytes, or when a key is empty.
std::string BuildKeyList(const std::vector<std::string>& keys, std::size_t bufferSize);

// The header's columns, roles and packed rows follow the list windows' one rule; the list controls
// right-align these headings and widen the key column by 25 past the titles.
using listwnd::ColumnRoles;
using listwnd::ColumnSpec;
using listwnd::FindColumnRoles;
using listwnd::kMaxColumnChars;
using listwnd::LeadingNumber;
using listwnd::MakeColumns;
using listwnd::RebuildRow;
using listwnd::SplitFields;
extern const listwnd::ColumnRule kListColumns;

} // namespace listbase
