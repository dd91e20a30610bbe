// resource_strings.h: the main program's string table (CP949), and its pictures, which the build
// stages as PNG files in the install root's BIN/res folder (bitmap-<id>.png, icon-<id>.png). A picture that
// is missing loads empty: whoever draws it draws nothing.
#pragma once

#include "platform/core/wintypes.h"

#include <QPixmap>
#include <filesystem>
#include <string>

// The string with that id: false when the table has none.
bool LoadResString(UINT id, std::string& text);
// The same, empty when the table has none.
std::string LoadResString(UINT id);

// The folder that holds the program's pictures (res/ beside the program).
void SetResourceFolder(const std::filesystem::path& folder);
QPixmap LoadResBitmap(UINT id);
QPixmap LoadResIcon(UINT id);
