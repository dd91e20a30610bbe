// window_placement.cpp: the placement text and the first start's placement.
#include "client/shell/window_placement.h"

#include "client/shell/winapp.h"

#include <cstdio>

// Writes and reads the placement fields in one shared order, so a formatted text parses back to an
// equal struct; both format strings have to change together. The longest text is 117 characters,
// which fits the buffer.
std::string FormatWindowPlacement(const WINDOWPLACEMENT& p) {
    char text[160];
    std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX, p.minY,
                  p.maxX, p.maxY, p.left, p.top, p.right, p.bottom);
    return text;
}

std::optional<WINDOWPLACEMENT> ParseWindowPlacement(const std::string& text) {
    WINDOWPLACEMENT p;
    if (std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd, &p.minX, &p.minY,
                    &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom) != 10) {
        return std::nullopt;
    }
    return p;
}

WINDOWPLACEMENT DefaultWindowPlacement(int screenWidth, int screenHeight) {
    WINDOWPLACEMENT p;
    p.flags = WPF_RESTORETOMAXIMIZED;
    p.showCmd = SW_SHOWNORMAL;
    p.maxX = -1;
    p.maxY = -1;
    if (screenWidth == 640) {
        p.right = 640;
        p.bottom = 480;
    } else if (screenWidth == 800) {
        p.right = 800;
        p.bottom = 600;
    } else {
        // On a 1024 by 768 screen this gives left 112, top 84, right 912 and bottom 684. Other
        // screens narrower than 800 get a negative left: 720 gives -40.
        p.left = screenWidth / 2 - 400;
        p.top = screenHeight / 2 - 300;
        p.right = screenWidth / 2 + 400;
        p.bottom = screenHeight / 2 + 300;
    }
    return p;
}
