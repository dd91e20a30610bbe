// image_obj.h: CImageObj, one picture of the page. The picture is the resource of its one slot; it is
// painted into the area at its own size or stretched, optionally with the back colour transparent
// and with a border, and a sunken frame marks its place until the picture is complete.
#pragma once

#include "zvscore/content_obj.h"

struct tagIMAGEHANDLE;

struct tagIMAGEATTR {
    DWORD flags = 0x40; // bit 5 resizable, 6 border, 7 transparent, 8-11 show and 12-15 hide effect
};

class CImageObj : public CContentObj {
public:
    CImageObj();

    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetResizable(int on) { return SetFlag(0x20, on); }
    int SetBorder(int on) { return SetFlag(0x40, on); }
    int SetTransparent(int on) { return SetFlag(0x80, on); }
    int SetShowFxImgType(int type);
    int SetHideFxImgType(int type);
    bool IsResizable() const { return (m_Image.flags & 0x20) != 0; }
    bool IsBorder() const { return (m_Image.flags & 0x40) != 0; }
    bool IsTransparent() const { return (m_Image.flags & 0x80) != 0; }
    int GetShowFxImgType() const { return static_cast<int>((m_Image.flags >> 8) & 15); }
    int GetHideFxImgType() const { return static_cast<int>((m_Image.flags >> 12) & 15); }
    const tagIMAGEATTR* GetImageAttr() const { return &m_Image; }
    // The picture's size; -1 when the slot holds none.
    int GetImageWidth();
    int GetImageHeight();

private:
    int SetFlag(DWORD bit, int on);
    const tagIMAGEHANDLE* Picture();

    tagIMAGEATTR m_Image;
};
