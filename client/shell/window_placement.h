// window_placement.h: the frame's window placement as the profile keeps it ("MainWnd"/"WindowPos"):
// ten comma-separated numbers "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" for the placement flags, the show
// command, the minimised and maximised positions and the normal rectangle (left, top, right,
// bottom), and the default placement a first start writes for the screen it finds.
#pragma once

#include "platform/core/wintypes.h"

#include <optional>
#include <string>

// Restore a minimised window to maximised.
constexpr UINT WPF_RESTORETOMAXIMIZED = 2;

struct WINDOWPLACEMENT {
    UINT flags = 0;
    UINT showCmd = 0;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const WINDOWPLACEMENT&, const WINDOWPLACEMENT&) = default;
};

std::string FormatWindowPlacement(const WINDOWPLACEMENT& placement);
// Empty unless the text gives all ten numbers.
std::optional<WINDOWPLACEMENT> ParseWindowPlacement(const std::string& text);
// Restore to maximised, shown normally, at 0,0 on a 640 or 800 pixel wide screen filling it,
// elsewhere 800 by 600 centred.
WINDOWPLACEMENT DefaultWindowPlacement(int screenWidth, int screenHeight);
