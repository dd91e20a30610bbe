// tree_rules.h: the rules of the navigator's tree view that need no window: the picture of each
// node type in bitmap 201, the order of a menu's children, and the line breaks of the pop-up's
// double-byte text. The tree view and its pop-up apply them; tests and the fuzz target call them
// directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace navigator {

// Bitmap 201: 20 pictures of 16 pixels in a row, white as the transparent colour.
constexpr int kPictureSize = 16;
constexpr int kPictureCount = 20;

struct NodePictures {
    int normal;
    int selected;
};

// The pictures of a type text (one letter, either case); {-1, -1} when the type keeps the pictures
// it has. A menu has a closed and an open picture.
NodePictures PicturesOf(std::string_view type, bool open);

// The order of a menu's children: menus ("M" or "m") first, the rest by the bytes of their type
// texts as unsigned values. True when a goes before b.
bool SortsBefore(std::string_view typeA, std::string_view typeB);

// The pop-up's text (CP949) in lines no wider than width, as measure tells the width of a piece of
// text. A line breaks at the last blank that fits (the blank is dropped), else before the character
// that would not fit, never inside a double-byte character (a byte above 128 is the first of two);
// CR also ends a line (LF after it is dropped). A character wider than the line stands alone.
std::vector<std::string> BreakPopupLines(std::string_view text, int width,
                                         const std::function<int(std::string_view)>& measure);

} // namespace navigator
