// frame_mgr.h: CFrameMgr, the frames of one engine window. It opens frames (declaring each frame's
// definition text as a resource, which starts its load), runs the text when it has arrived and makes
// the frame's window, removes frames, and lays out the frames that are not pop-ups: their union is
// centred in the engine window when it fits and scrolled with the window's bars when it does not.
#pragma once

#include "zvscore/linked_list.h"
#include "zvscore/zvs_types.h"

#include <string>

class CFrameObj;
class CZVSWnd;

struct tagFRAMENODE {
    CFrameObj* frame = nullptr; // owned
    std::string name;
    int maxObjID = -1;
};

class CFrameMgr : public CLinkedList {
public:
    // More openings in one engine window give -1: a text that opens frames of itself ends there.
    static constexpr int kMaxFrames = 64;
    // Sizes the layout works with stay within this, so that its sums cannot overflow.
    static constexpr int kMaxExtent = 32767;

    ~CFrameMgr() override;
    void DeleteContent(void* data) override;

    int CreateFrame(const char* name, int popup, int fid, int startPage, const char* title);
    int LoadFrame(int fid, const char* text);
    int DeleteFrame(int fid);
    int ResetFrame();
    CFrameObj* GetFrameObj(int fid) const;
    CFrameObj* GetFrameObj(const char* name) const;
    int GetFIDByName(const char* name) const;
    const char* GetNameByFID(int fid) const;
    int SetMaxObjID(int fid, int value);
    int GetMaxObjID(int fid) const;
    int UpdateFrame(int fid, const RECT* rect);
    int FindFirstFrameID() const;
    int FindNextFrameID(int fid) const;

    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(int position);
    void OnVScroll(int position);
    void OnSystemExit();

    void RecalcTFrame();
    const RECT* GetTFrameArea() const { return &m_rcTotal; }
    void SetTFrameSize(int width, int height);
    int GetTFrameWidth() const { return m_nTotalWidth; }
    int GetTFrameHeight() const { return m_nTotalHeight; }
    int GetXOffset() const { return m_nXOffset; }
    int GetYOffset() const { return m_nYOffset; }
    int GetFrameTextID() const { return m_nFrameTextID; }
    void SetFrameTextID(int id) { m_nFrameTextID = id; }
    CZVSWnd* GetParentWnd() const { return m_pParent; }
    void SetParentWnd(CZVSWnd* wnd) { m_pParent = wnd; }
    int SaveFrame(const char*) { return 1; }

private:
    void RecalcHVPos(int cx, int cy);
    void FrameSize();
    void FrameMove();
    tagFRAMENODE* SearchFrameNode(int fid) const;
    tagFRAMENODE* SearchFrameNode(const char* name) const;

    CZVSWnd* m_pParent = nullptr;
    RECT m_rcTotal{};
    int m_nXOffset = 0;
    int m_nYOffset = 0;
    int m_nTotalHeight = 0;
    int m_nTotalWidth = 0;
    int m_nFrameTextID = 0x7000;
};
