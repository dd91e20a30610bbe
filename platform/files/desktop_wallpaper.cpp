// desktop_wallpaper.cpp: the wallpaper setter: the desktop's settings tool by default, a test's
// recorder when one is set.
#include "platform/files/desktop_wallpaper.h"

#include "platform/files/program_starter.h"

#include <mutex>

namespace platform {
namespace {

// Sets the desktop picture through a replaceable function. SetDesktopWallpaper copies the stored
// setter under the lock and calls the copy; when none is stored, it starts gsettings with the path
// turned into a URI.
std::mutex& SetterLock() {
    static std::mutex lock;
    return lock;
}

WallpaperSetter& Setter() {
    static WallpaperSetter setter;
    return setter;
}

// True means that the tool was started; its exit status is not waited for.
bool AskDesktopSettings(const std::string& path) {
    return StartProgram(
               {"gsettings", {"set", "org.gnome.desktop.background", "picture-uri", FileUri(path)}, {}}) != 0;
}

} // namespace

std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and index outside kHex.
        // A space, 0x20, becomes "%20": the high four bits pick '2', the low four '0'.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

bool SetDesktopWallpaper(const std::string& path) {
    WallpaperSetter setter;
    {
        // The lock is released before the call, so a setter may itself call SetWallpaperSetter
        // without deadlock.
        const std::lock_guard<std::mutex> guard(SetterLock());
        setter = Setter();
    }
    return setter ? setter(path) : AskDesktopSettings(path);
}

void SetWallpaperSetter(WallpaperSetter setter) {
    const std::lock_guard<std::mutex> guard(SetterLock());
    Setter() = std::move(setter);
}

} // namespace platform
