// skin_tables.h: the fixed tables the skin control answers from: the window parts SetInitialize
// selects, the single buttons SetBtnInit selects, the button outlines, the help texts and the
// media bitmaps. Lookups give null (or 0, or an empty text) for what a table does not hold.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace skin {

struct Rect {
    int left, top, right, bottom;
};
using BitmapIds = std::array<short, 4>; // normal, pressed, focus, disabled

constexpr int kButtonSlots = 20;

struct WindowPart {
    short code;
    int startX, startY, endX, endY;
    short buttons, rows;
    int buttonWidth, buttonHeight;
    BitmapIds bitmaps;
    std::array<short, kButtonSlots> ids;
    std::array<short, kButtonSlots> enabled;
    bool keepsEnabled; // the selection leaves the enable list as it was
};

const WindowPart* FindWindowPart(short code);

// The rectangle and bitmaps of a single button in a state and layout (0 large, else small);
// keepBitmaps when the bitmaps stay as they were. Null for a button the table does not hold, or a
// layout it does not know for that button.
struct ButtonPlace {
    Rect rect;
    BitmapIds bitmaps;
    bool keepBitmaps;
};
bool FindButton(short button, short state, short layout, ButtonPlace* place);

// The outline of a button of the large layout; empty for the others.
std::vector<std::pair<int, int>> ButtonOutline(short button);

// The help text (CP949) of an id; empty when it has none.
std::string HelpString(short id);
short MediaInfoBitmap(const std::string& type);
short CurrentMediaBitmap(short media);

} // namespace skin
