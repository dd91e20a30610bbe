// stock_list_rules.h: the report list's rules that need no window: the title sort mark, the sort
// order of a column (byte order for the first column, numbers for the others), the colour a signed
// cell takes, the per-screen cell tints, the input kinds whose right click opens the code look-up,
// and the column widths. Cells and titles are CP949 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A list has at most this many columns, the filler included (the option table has eleven).
constexpr int kStockListMaxColumns = 11;
// Cells and titles are read back through buffers of this many characters.
constexpr std::size_t kStockCellBuffer = 1024;

// "▲ " and "▼ " in CP949: the marks a sorted column's title carries.
inline constexpr char kSortMarkUp[] = "\xA1\xE3 ";
inline constexpr char kSortMarkDown[] = "\xA1\xE5 ";

std::string RightTrimCell(std::string_view text);
// The cell as the list reads it back: cut to the buffer on a whole character, right-trimmed.
std::string ReadBackCell(std::string_view text);
// The title without its sort mark.
std::string StripSortMark(std::string_view title);
std::string MarkSortTitle(std::string_view plainTitle, bool descending);

// The number a numeric sort key reads as: commas removed, read in the C locale up to the first
// character that cannot continue it; 0 when the key does not begin with a number.
double StockSortNumber(std::string_view key);
// The rows of column (cells[row]) in their new order: column 0 by the bytes of "cell|row", the
// others by number. Equal keys keep their order.
std::vector<int> StockSortOrder(const std::vector<std::string>& column, bool numeric, bool descending);

// The colour a cell's sign gives it in an unselected row.
enum class StockSignColour { Keep, Normal, Red, Blue };
StockSignColour SignColourOf(std::string_view cell);

// 0xRRGGBB tint of the column on the screen, or none.
std::optional<std::uint32_t> StockCellTint(int screen, int column);

// The input kinds that take codes, whose right click asks for the code look-up.
bool InputKindTakesCodes(int inputKind);

// Column widths: columns - 1 weighted columns share width; the filler takes the rest of the
// window's outer width less 6 pixels, never less than 0. Empty when there are no columns.
std::vector<int> StockColumnWidths(int columns, int width, std::span<const int> weights, int outerWidth);
