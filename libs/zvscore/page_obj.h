// page_obj.h: CPageObj and CBackObj, the two containers a frame shows: a page (with a display type
// and a create-object flag carried for scripts and records, and a text) and a back, the background
// layer several pages share (a fill colour and an optionally tiled picture).
#pragma once

#include "zvscore/container_obj.h"

class CPageObj : public CContainerObj {
public:
    CPageObj();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int GetDispType() const { return static_cast<int>((m_dwPageAttr >> 3) & 15); }
    int SetDispType(int n);
    bool IsCreateObject() const { return (m_dwPageAttr & 0x80) != 0; }
    DWORD GetPageAttr() const { return m_dwPageAttr; }
    const std::string& GetPageText() const { return m_strText; }

private:
    DWORD m_dwPageAttr = 0x80;
    std::string m_strText = "PAGE";
};

class CBackObj : public CContainerObj {
public:
    CBackObj();

    int Draw(CDC* dc) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int GetPageNum() const { return m_nPageNum; }
    int AddPage() { return ++m_nPageNum; }
    int DelPage() { return --m_nPageNum; }
    COLORREF GetBackColor() const { return m_crBack; }
    int SetBackColor(COLORREF color);
    int SetBackImgTile(int tile);
    bool IsBackImgTile() const { return (m_dwBackAttr & 0x80) != 0; }
    DWORD GetBackAttr() const { return m_dwBackAttr; }

private:
    // The picture of slot 1 over the frame's whole area, or tiled at its own size over the clip box.
    void DrawBackImage(CDC* dc);

    int m_nPageNum = 0;
    DWORD m_dwBackAttr = 0;
    COLORREF m_crBack = 0x02FFFFFF;
};
