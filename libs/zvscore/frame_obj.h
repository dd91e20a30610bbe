// frame_obj.h: CFrameObj, one frame (type 0x2201; slot 0 its definition text, slot 1 its script): a
// rectangle of an engine window, or a pop-up window of its own, that shows one back and on it one page
// at a time, chosen from the backs and pages its definition text declared. It owns its pages, backs,
// resource list, frame window and tooltip window; answers lookups by position, id and name; collects
// and flushes repaints; passes on mouse messages no action took; and carries out the default actions
// (page navigation, showing objects, sounds, host commands, script procedures, opening and closing
// frames) and the attribute dispatch by (object id, attribute, index, value).
#pragma once

#include "zvscore/container_obj.h"
#include "zvscore/engine_lists.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

struct tagVALUE;
class CFrameMgr;
class CToolTipWnd;
class CWndFrame;
class IDispatch;
class QWidget;

// Default-action codes.
enum : int {
    ZMLOP_NONE = 0,
    ZMLOP_NEXTPAGE = 1,
    ZMLOP_PREVPAGE = 2,
    ZMLOP_FIRSTPAGE = 3,
    ZMLOP_LASTPAGE = 4,
    ZMLOP_GOTOPAGE = 5,
    ZMLOP_SHOWOBJECT = 6,
    ZMLOP_HIDEOBJECT = 7,
    ZMLOP_SENDBROWSER = 8,
    ZMLOP_PLAYMIDI = 9,
    ZMLOP_PLAYWAVE = 10,
    ZMLOP_PLAYANIMATION = 11,
    ZMLOP_BACKPAGE = 12,
    ZMLOP_SYSTEMEXIT = 14,
    ZMLOP_PLAYMP3 = 20,
    ZMLOP_RUNCODE = 60,
    ZMLOP_OPENFRAME = 64,
    ZMLOP_CLOSEFRAME = 65,
};

struct tagDEFACTIONNAME {
    const char* name;
    int code;
};
// The names of the default actions (long name first, then the short one) and the four list-box item
// words after them: 37 entries.
extern const tagDEFACTIONNAME g_DefActionNames[37];

// Bit 6 resizable, bit 7 border.
struct tagFRAMEATTR {
    unsigned char bits = 0;
};

// Window-style bits of a frame.
constexpr WORD ZVS_WS_SYSMENU = 0x0001;
constexpr WORD ZVS_WS_CAPTION = 0x0002;
constexpr WORD ZVS_WS_PREVPOS = 0x0004;
constexpr WORD ZVS_WS_WINMENU = 0x0008;
constexpr WORD ZVS_WS_POPUPWND = 0x1000; // added by the frame window to a pop-up's style
constexpr WORD ZVS_WS_POPUP = 0x8000;

class CFrameObj : public CContainerObj {
public:
    CFrameObj();
    ~CFrameObj() override;

    // Set-up and attributes.
    int GetFID() const { return m_nFID; }
    void SetFID(int fid) { m_nFID = fid; }
    int GetCID() const { return m_nCID; }
    void SetCID(int cid) { m_nCID = cid; }
    CFrameMgr* GetFrameMgr() const { return m_pFrameMgr; }
    void SetFrameMgr(CFrameMgr* mgr) { m_pFrameMgr = mgr; }
    int SetResizable(int on);
    bool IsResizable() const { return (m_FrameAttr.bits & 0x40) != 0; }
    int SetBorder(int on);
    bool IsBorder() const { return (m_FrameAttr.bits & 0x80) != 0; }
    tagFRAMEATTR* GetFrameAttr() { return &m_FrameAttr; }
    int SetFrameArea(const RECT* area);
    const RECT* GetFrameArea() const { return &m_rcArea; }
    void SetVersion(char major, char minor);
    void GetVersion(char& major, char& minor) const;
    int SetWindowTitle(const char* title);
    const char* GetWindowTitle() const { return m_strTitle ? m_strTitle->c_str() : nullptr; }
    int SetWindowStyle(WORD style);
    WORD GetWindowStyle() const { return m_wStyle; }
    int SetPopupFrame(int on);
    bool IsPopupFrame() const { return (m_wStyle & ZVS_WS_POPUP) != 0; }
    int SetRemark(const char* remark);
    const char* GetRemark() const { return m_strRemark.c_str(); }
    void SetStartPage(int n);
    int GetStartPage() const { return m_nStartPage; }

    CZVMLObj* GetCurPage() const { return m_pCurPage; }
    CZVMLObj* GetCurBack() const { return m_pCurBack; }
    int GetCurPageNum() const { return m_nCurPageNum; }
    int GetBackPageNum() const { return m_nBackPageNum; }
    CZVMLObj* GetPageObj(int n) const { return m_Pages.GetPageAt(n); }
    CPagePtrList* GetPageList() { return &m_Pages; }
    CBackPtrList* GetBackList() { return &m_Backs; }
    CWndFrame* GetFrameWnd() const { return m_pWnd.get(); }
    CToolTipWnd* GetToolTipWnd() const { return m_pToolTip.get(); }
    CObjPtrList* GetWndObjList() { return &m_WndObjs; }
    CResourceList* GetResourceList() { return &m_ResourceList; }
    // The frame's "system" and "frame" script objects, made by the script object model on first use
    // and held for the frame's life.
    std::shared_ptr<IDispatch> GetISysInf();
    std::shared_ptr<IDispatch> GetIFrmInf();

    int AddBack(CZVMLObj* back, short rid, short gurid);
    int AddPage(CZVMLObj* page, short rid, short gurid);
    // Creates or finds a resource and records rid with its global id in the frame's list (a rid of -1
    // records the global id as its own). The global id, or -1.
    int CreateResource(short rid, int kind, const char* name, const char* stamp);
    int ConvertRIDtoGURID(short rid) const { return m_ResourceList.ConvertRIDtoGURID(rid); }
    int ConvertGURIDtoRID(short gurid) const { return m_ResourceList.ConvertGURIDtoRID(gurid); }
    void CopyResourceList(const CResourceList* list);

    // Registers with the engine timer, creates the frame and tooltip windows, shows the start page.
    int InitFrame();
    // Leaves the current page, back and the frame, destroys the windows, frees pages, backs and
    // resources, and leaves the engine timer.
    void Reset();
    // Runs a frame-definition text for this frame through its frame manager: 1, or -3 without one.
    virtual int LoadFrame(const char* text);

    // Objects.
    CZVMLObj* SearchObjectByPos(long point) const;
    virtual CZVMLObj* SearchObjectByOID(WORD id) const;
    virtual CZVMLObj* SearchObjectByName(const std::string& name) const;
    bool IsInCurBack(CZVMLObj* obj) const;
    bool IsInCurPage(CZVMLObj* obj) const;
    virtual bool IsInCurBackPage(CZVMLObj* obj) const { return IsInCurBack(obj) || IsInCurPage(obj); }
    // Rebuilds the tab order: the current back's window objects, then the current page's.
    virtual void RegistWndObj();
    CZVMLObj* SearchNextWndObj(CZVMLObj* from);
    CZVMLObj* SearchPrevWndObj(CZVMLObj* from);
    void SetFocus(CZVMLObj* obj);
    CZVMLObj* GetFocus() const;
    void SetCapture(CZVMLObj* obj);
    void ReleaseCapture();
    // Frames whose definition text has the version "1" "0" carry no record lists in their streams.
    virtual bool HasRecordLists() const { return !(m_cVersion[0] == '1' && m_cVersion[1] == '0'); }

    // Painting. Rectangles are in frame coordinates (the area's top-left is 0, 0).
    virtual void UpdateRect(const RECT* rect);
    void UpdateRect(int left, int top, int right, int bottom);
    virtual void UpdateValidateRect(const RECT* rect);
    virtual void UpdateValidate();
    void OnMove(int dx, int dy);
    int Draw(CDC* dc) override;
    int Serialization(CZVMLArchive& ar) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    virtual void PostMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void ToolTip(CZVMLObj* obj, const RECT& area, const std::string& text, int border, int position);
    virtual void DisableToolTip();
    // The cursor an object asks for while the mouse is over it.
    virtual void SetMouseType(int type);
    // A part of the host's reply to a script operand of this frame, for the script's ONOPNOTIFY.
    virtual int SendVBOperandData(const char* text, int length, int last);
    int Save(std::ostream& out) const;

    // The attribute dispatch: finds the object by id and sets or reads the attribute; values of the
    // wrong type and unknown ids change nothing.
    void OnSetObjHandleProc(WORD oid, WORD attr, WORD index, tagVALUE* v, int redraw);
    void OnGetObjHandleProc(WORD oid, WORD attr, WORD index, tagVALUE* v);

    // Default actions.
    virtual int DoDefAction(CZVMLObj* obj, int code, const char* arg);
    int ZMLOP_NextPage();
    int ZMLOP_PrevPage();
    int ZMLOP_FirstPage();
    int ZMLOP_LastPage();
    int ZMLOP_GotoPage(int n);
    int ZMLOP_BackPage();
    int ZMLOP_ShowObject(const char* arg);
    int ZMLOP_HideObject(const char* arg);
    int ZMLOP_SendBrowser(const char* arg);
    int ZMLOP_PlayMID(const char* arg);
    int ZMLOP_PlayWAV(const char* arg);
    int ZMLOP_PlayMP3(const char* arg);
    int ZMLOP_PlayAnimation() { return 1; }
    int ZMLOP_SystemExit();
    int ZMLOP_RunCode(const char* arg, CZVMLObj* obj);
    int ZMLOP_OpenFrame(const char* arg);
    int ZMLOP_CloseFrame(const char* arg);

private:
    void ChangePage(CZVMLObj* page);
    // Enters a container that is loaded or loading, or starts the load of its contents.
    void EnterOrLoad(CZVMLObj* container);
    void RegistContainerResource(CZVMLObj* container);
    int ShowOrHide(const char* arg, int visible);
    QWidget* EngineClientWidget() const;

    int m_nFID = -1;
    int m_nCID = 0;
    int m_nCurPageNum = 1;
    int m_nBackPageNum = 0;
    tagFRAMEATTR m_FrameAttr;
    char m_cVersion[2] = {'1', '0'};
    RECT m_rcArea{};
    std::string m_strRemark = "Frame";
    CPagePtrList m_Pages;
    CBackPtrList m_Backs;
    CObjPtrList m_WndObjs;
    CResourceList m_ResourceList;
    std::unique_ptr<CWndFrame> m_pWnd;
    std::unique_ptr<CToolTipWnd> m_pToolTip;
    CZVMLObj* m_pCurPage = nullptr;
    CZVMLObj* m_pCurBack = nullptr;
    CFrameMgr* m_pFrameMgr = nullptr;
    std::shared_ptr<IDispatch> m_pISysInf;
    std::shared_ptr<IDispatch> m_pIFrmInf;
    std::optional<std::string> m_strTitle;
    WORD m_wStyle = 7;
    int m_nStartPage = 1;
    RECT m_rcPending{};
    bool m_bPendingAll = false;
};
