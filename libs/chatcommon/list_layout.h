// list_layout.h: the sizing rules the chat control's and the Go lobby's list windows share: column
// widths from weights, the tile grid of a waiting-member list, the padding of fixed-width list
// texts and the button state of a paged list. Widget-free; texts are CP949 bytes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chatcommon {

// unit = total / (sum of the weights); every column but the last gets unit x weight, the last the
// total minus the widths given so far minus 5. No weights (or a zero sum) give no widths.
std::vector<int> ColumnWidths(int total, std::span<const int> weights);

// text cut at the last whole character within bytes, then padded with blanks to bytes.
std::string PadText(std::string_view text, std::size_t bytes);

// The "다음"/"이전" state of a paged list: 0 both off, 1 both on, 2 next only, 3 previous only;
// from the current page (from 1), the pages received and whether the last page has come.
int PagedButtonState(int current, int received, bool final);

} // namespace chatcommon
