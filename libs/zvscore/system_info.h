// system_info.h: CSystemInfo, what the engine learned about the display at load time and the switches
// with which the host control governs it: the engine mode (0 normal; 1 stops the engine timer; any
// other mode lets thin shapes be hit by the mouse), error boxes, whether frames paint, the input
// wait (told to the host window), the palette for 8-bit displays and the tiled background picture.
#pragma once

#include <QImage>

#include <array>
#include <memory>
#include <optional>
#include <string>

// A logical palette: 256 entries of red, green, blue and flags.
struct CPalette {
    struct Entry {
        unsigned char red = 0;
        unsigned char green = 0;
        unsigned char blue = 0;
        unsigned char flags = 0;
    };
    unsigned short version = 0x300;
    std::array<Entry, 256> entries{};
};

class CSystemInfo {
public:
    CSystemInfo();

    int GetBorderX() const { return 1; }
    int GetBorderY() const { return 1; }
    int GetHScrollX() const { return 16; }
    int GetHScrollY() const { return 16; }
    int GetVScrollX() const { return 16; }
    int GetVScrollY() const { return 16; }
    int GetSystemColorDepth() const { return m_nColorDepth; }
    // The screen's depth is read once at load; tests set another to reach the 8-bit paths.
    void SetSystemColorDepth(int bits) { m_nColorDepth = bits; }
    CPalette* GetSystemPalette() const { return m_pPalette; }
    int GetZMLMode() const { return m_nZMLMode; }
    int IsOutputErrorMsg() const { return m_nOutputError; }
    int IsDisplay() const { return m_nDisplay; }
    int IsInputWait() const { return m_nInputWait; }
    const char* GetBackTileImage() const { return m_strTileImage ? m_strTileImage->c_str() : nullptr; }
    const QImage* GetBackTileBitmap() const { return m_strTileImage ? &m_TileBitmap : nullptr; }

    void SetSystemPalette(CPalette* palette);
    void SetZMLMode(int mode) { m_nZMLMode = mode; }
    void SetOutputErrorMsg(int on) { m_nOutputError = on; }
    void SetDisplay(int on) { m_nDisplay = on; }
    void SetInputWait(int wait);
    void SetBackTileImage(const char* path);
    void DispayErrorCode(int, const char*) {}

private:
    int m_nColorDepth = 32;
    CPalette* m_pPalette = nullptr;
    std::unique_ptr<CPalette> m_pOwnPalette;
    int m_nZMLMode = 0;
    int m_nOutputError = 1;
    int m_nDisplay = 1;
    int m_nInputWait = 0;
    QImage m_TileBitmap;
    std::optional<std::string> m_strTileImage;
};
