// browserversion.h: the installed web browser's version text, as the installer and the
// service-window library read it: the "FileVersion" of the program that the browser's App Paths entry
// names, else the "Version" value of the browser's own key. The main client writes that value at
// start-up when it is missing, so that a fresh install reports the newer browser build.
#pragma once

#include <string>

namespace veskutil {

inline constexpr char kBrowserAppPathKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";
inline constexpr char kBrowserKey[] = "Software\\Microsoft\\Internet Explorer";
// The version start-up writes when the browser's key has none (the newer build, 40).
inline constexpr char kDefaultBrowserVersion[] = "4.72.3110.0";

// Empty when neither source gives one.
std::string ReadBrowserVersion();
// Writes kDefaultBrowserVersion when the browser's key holds no "Version".
void EnsureBrowserVersion();

} // namespace veskutil
