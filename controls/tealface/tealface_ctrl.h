// tealface_ctrl.h: CTealfaceCtrl, the media player's skin control. It has no behaviour beyond
// answering the player's questions: where each window part and button of the skin lies, which
// bitmaps draw them, the outlines of the shaped windows and buttons, the palette, the information
// fields and the tooltip texts. Selections (SetInitialize, SetBtnInit, SetMediaInfoBmp and the two
// region counts) keep state that the getters then read. Outputs are written through the addresses
// the player passes; a getter given an index outside its table leaves them untouched.
#pragma once

#include "controls/tealface/skin_tables.h"
#include "platform/com/control.h"

#include <string>
#include <utility>
#include <vector>

class CTealfaceCtrl : public platform::Control {
public:
    CTealfaceCtrl();

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }

    // _DTealface. Out-parameters are addresses of 16-bit values, the region points' of 32-bit ones.
    LPARAM GetInstanceHandle();
    BOOL SetInitialize(short childWnd);
    void GetWinStartPos(LPARAM x, LPARAM y);
    void GetWinEndPos(LPARAM x, LPARAM y);
    short GetButtonNums();
    short GetButtonRows();
    void GetButtonSize(LPARAM x, LPARAM y);
    void GetBitmapIDs(LPARAM normal, LPARAM down, LPARAM focus, LPARAM disable);
    short GetButtonID(short index);
    BOOL HasSmallBody();
    BOOL HasRegion();
    short GetColorNums();
    BOOL HasDisplayWnd();
    short GetBodyRgnCount(short media, short isSmall);
    BOOL GetBodyRgnPt(short index, LPARAM x, LPARAM y);
    short GetBodyBmpID(short media, short isSmall);
    short GetCurMediaBMP(short media);
    short GetButtonIDEnable(short index);
    void SetBtnInit(short media, short isSmall, short button);
    void GetBtnbmpIDs(LPARAM normal, LPARAM down, LPARAM focus, LPARAM disable);
    void GetBtnPos(LPARAM left, LPARAM top, LPARAM right, LPARAM bottom);
    short GetBtnRgnCount(short button, short isSmall);
    BOOL GetBtnRgnPt(short index, LPARAM x, LPARAM y);
    BOOL GetStatusWndPos(LPARAM sx, LPARAM sy, LPARAM ex, LPARAM ey);
    BOOL GetNavigationWndPos(LPARAM sx, LPARAM sy, LPARAM ex, LPARAM ey);
    short GetStatusBmpID(short media);
    BOOL GetScreenWndPos(short media, LPARAM sx, LPARAM sy, LPARAM ex, LPARAM ey);
    short GetPaletteNums();
    BOOL GetPalette(short index, LPARAM red, LPARAM green, LPARAM blue);
    short GetStatusWndBmp(short media);
    void SetMediaInfoBmp(short media);
    void GetMuteInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy);
    void GetRandomInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy);
    void GetRepeatInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy);
    void GetPrefixInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy);
    void GetTimeInfoPos(LPARAM sx, LPARAM sy);
    void GetTrackInfoPos(LPARAM sx, LPARAM sy);
    void GetTitleInfoPos(LPARAM sx, LPARAM sy);
    void GetPlayStatusInfoPos(LPARAM sx, LPARAM sy);
    void GetMediaInfoPos(LPARAM sx, LPARAM sy);
    void GetTotalTimeInfoPos(LPARAM sx, LPARAM sy);
    short GetMediaInfoBmpID(std::string media);
    std::string GetHelpString(short id, short wincode);
    void GetFMAMInfoBmpID(LPARAM fmEnable, LPARAM fmDisable, LPARAM amEnable, LPARAM amDisable);
    void GetFMAMInfoPos(LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy);
    void GetContactInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy);
    void GetBufferInfoPos(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy);
    void GetHerzInfoPos(LPARAM sx, LPARAM sy);
    void AboutBox();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    short m_nMediaInfo = 0;
    skin::Rect m_rcButton{};
    std::pair<int, int> m_ptWinStart{};
    std::pair<int, int> m_ptWinEnd{};
    short m_nButtons = 0;
    short m_nButtonRows = 0;
    std::pair<int, int> m_sizeButton{};
    std::array<short, skin::kButtonSlots> m_anButtonIds{};
    std::array<short, skin::kButtonSlots> m_anButtonEnable{};
    skin::BitmapIds m_anBitmapIds{};
    short m_nBodyRegion = -1;
    std::vector<std::pair<int, int>> m_aptButtonRegion;
};
