// frame_obj.h: CFrameObj, the root of a frame's object tree (type 0x2201, two resource slots). This
// holds what the object model asks of its frame: carrying out default actions, the mouse messages no
// action took, repaints, tooltips and the mouse cursor, whether an object is on the current back or
// page, the frame's resource ids, and the attribute dispatch by (object id, attribute, index, value).
// The frame runtime builds on it; until then its services do the least: nothing is shown.
#pragma once

#include "zvscore/container_obj.h"
#include "zvscore/engine_lists.h"

struct tagVALUE;

class CFrameObj : public CContainerObj {
public:
    CFrameObj();

    int Draw(CDC* dc) override { return DrawChildren(dc); }

    virtual int DoDefAction(CZVMLObj* obj, int code, const char* arg);
    virtual void PostMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // Repaints a rectangle of the frame, or all of it for null.
    virtual void UpdateRect(const RECT* rect);
    virtual void ToolTip(CZVMLObj* obj, const RECT& area, const std::string& text, int type, int arrow);
    virtual void DisableToolTip();
    virtual void SetMouseType(int type);
    virtual bool IsInCurBackPage(CZVMLObj* obj) const;
    // Frames whose definition text has the version "1" "0" carry no record lists in their streams.
    virtual bool HasRecordLists() const { return true; }

    // Collects the part to repaint at the next flush (null: the whole frame), and flushes it.
    virtual void UpdateValidateRect(const RECT* rect);
    virtual void UpdateValidate();
    int GetFID() const { return m_nFID; }
    void SetFID(int fid) { m_nFID = fid; }
    // Runs a frame-definition text for this frame (the frame manager does it); -3 when nothing ran.
    virtual int LoadFrame(const char* text);
    // A part of the host's reply to a script operand of this frame.
    virtual int SendVBOperandData(const char* text, int length, int last);
    // Refreshes the frame's list of window objects after a back or page was loaded.
    virtual void RegistWndObj() {}

    // Creates or finds a resource and records rid with its global id in the frame's list (a rid of -1
    // records the global id as its own). The global id, or -1.
    int CreateResource(short rid, int kind, const char* name, const char* stamp);
    CResourceList* GetResourceList() { return &m_ResourceList; }
    // The object of that id or name among the frame's backs and pages.
    virtual CZVMLObj* SearchObjectByOID(WORD id) const { return SearchObj(id); }
    virtual CZVMLObj* SearchObjectByName(const std::string& name) const { return SearchObj(name); }

    // The attribute dispatch: finds the object by id and sets or reads the attribute; values of the
    // wrong type and unknown ids change nothing.
    void OnSetObjHandleProc(WORD oid, WORD attr, WORD index, tagVALUE* v, int redraw);
    void OnGetObjHandleProc(WORD oid, WORD attr, WORD index, tagVALUE* v);

private:
    CResourceList m_ResourceList;
    RECT m_rcPending{};
    bool m_bPendingAll = false;
    int m_nFID = 0;
};
