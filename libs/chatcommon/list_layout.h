// list_layout.h: the sizing rules the chat control's and the Go lobby's list windows share: column
// widths from weights, the tile grid of a waiting-member list and the padding of fixed-width list
// texts. Widget-free; texts are CP949 bytes.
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

} // namespace chatcommon
