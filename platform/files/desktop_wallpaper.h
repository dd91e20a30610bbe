// desktop_wallpaper.h: setting the desktop's wallpaper to a picture file and keeping it in the user's
// desktop settings. The real setter hands the file to the desktop's own settings tool (an argument
// vector, no shell); tests replace the setter to record what would have been set.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Sets the wallpaper to the BMP file at path. FALSE when the desktop could not be asked.
bool SetDesktopWallpaper(const std::string& path);

// Replaces the setter (a test's recorder); an empty function restores the real one.
using WallpaperSetter = std::function<bool(const std::string& path)>;
void SetWallpaperSetter(WallpaperSetter setter);

// The file URI the desktop settings take for an absolute path: bytes other than letters, digits,
// "/", "-", ".", "_" and "~" are percent-encoded.
std::string FileUri(const std::string& path);

} // namespace platform
