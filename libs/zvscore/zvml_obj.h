// zvml_obj.h: CZVMLObj, the base of every presentation object (always a virtual base): type code,
// frame-unique id, name, place in the object tree, seven default-action slots, online resource slots
// and an optional script text; the object messages and what the base does with them; the object's
// common record in the object stream.
#pragma once

#include "zvscore/def_action.h"
#include "zvscore/online_attr.h"
#include "zvscore/script_driver.h"
#include "zvscore/zvs_types.h"

#include <memory>
#include <string>

class CDC;
class CFrameObj;
class CValList;
class CZVMLArchive;
struct tagZVMLOBJNODE;

// Type code bits beyond the class number.
constexpr WORD ZVML_TYPE_SLOTS_MASK = 0x0F00;
constexpr WORD ZVML_TYPE_ONLINE = 0x2000;
constexpr WORD ZVML_TYPE_WINDOW = 0x4000;
constexpr WORD ZVML_TYPE_CONTAINER = 0x8000;

// Type codes the engine tests for by name.
constexpr WORD ZVML_FRAME = 0x2201;
constexpr WORD ZVML_GROUP = 0x9004;
constexpr WORD ZVML_PAGE = 0xB103;
constexpr WORD ZVML_BACK = 0xB202;
constexpr WORD ZVML_ANIMATEDTEXT = 0x1011;
constexpr WORD ZVML_IMAGE = 0x311B;

struct tagZVMLOBJATTR {
    WORD id = 0;
    std::string name;
    DWORD flags = 0;
};

class CZVMLObj {
public:
    virtual ~CZVMLObj();
    CZVMLObj(const CZVMLObj&) = delete;

    virtual int RecalcControlPoints(const RECT* oldArea, const RECT* newArea);
    virtual WORD RemakingObjectID(WORD newBase, WORD oldBase);
    virtual int Draw(CDC* dc) = 0;
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual int Serialization(CZVMLArchive& ar);
    // Copies the base part from another object of the same type; CCopyObjException(2) otherwise.
    virtual CZVMLObj& operator=(CZVMLObj& other);

    WORD GetType() const { return m_Attr.type; }
    WORD GetID() const { return m_Attr.base.id; }
    int SetID(WORD id);
    const std::string& GetName() const { return m_Attr.base.name; }
    int SetName(const std::string& name);
    DWORD GetFlags() const { return m_Attr.base.flags; }
    int SetScriptCode(const std::string& text);
    const std::string& GetScriptCode() const { return m_strScript; }
    bool IsScriptControl() const { return (m_Attr.base.flags & 1) != 0; }
    // The driver of the object's script control while one is attached, else null.
    IScriptControl* GetScriptControl() { return m_ScriptControl.GetDispatch() ? &m_ScriptControl : nullptr; }
    CDefAction* GetDefAction() { return &m_DefAction; }
    const tagZVMLOBJATTR* GetZVMLObjAttr() const { return &m_Attr.base; }
    COnLineAttr* GetOnLineAttr() { return m_pOnLine.get(); }
    int GetResourceNum() const { return m_pOnLine ? m_pOnLine->GetResourceNum() : 0; }
    // The name of the resource bound to the slot, or null.
    const char* GetResource(int slot) const;
    // Binds a new resource to a slot and starts its load: 1; -8 for a slot the object lacks or an
    // object without a frame; -10 for a frame, a page and a back's slot 0.
    int SetResource(short slot, const char* name, const char* extra);

    tagZVMLOBJNODE* GetNode() const { return m_pNode; }
    void SetNode(tagZVMLOBJNODE* node) { m_pNode = node; }
    void SetParentObj(CZVMLObj* obj);
    CFrameObj* GetFrameObj() const;
    CZVMLObj* GetTopObj() const;
    CZVMLObj* GetParentObj() const;
    CZVMLObj* GetChildObj() const;
    CZVMLObj* GetNextObj() const;
    CZVMLObj* GetPrevObj() const;

    // A link that expires when the object goes, for holders that do not own it (script objects).
    std::weak_ptr<CZVMLObj*> GetWeakLink();

    int SetScriptTimer(int n);
    int GetScriptTimer() const { return m_nScriptTimer; }
    void SetMessageBreak() { m_nMessageBreak = 1; }
    int MessageForwardProc();
    LRESULT WindowProcA(UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    CZVMLObj();
    void SetObjType(WORD type);
    // The frame's handling of a mouse message no default action took.
    void PostMouseToFrame(UINT msg, WPARAM wParam, LPARAM lParam);

    // The object's script: a control of its own runs the script text; the engine calls the
    // callback procedures the program defines.
    int CreateScriptControl(std::shared_ptr<IDispatch>& out);
    void InitScriptConfig();
    void ResetScriptConfig();
    void MakeCallBackFunc();
    int SearchCallBackFunc(const char* name) const;
    int MakeScriptFunction(int index, CValList& args);
    void ProcCallBackNormFunc(int index);
    void ProcCallBackCharFunc(int index, int a, int b);
    void ProcCallBackListFunc(int index, int a);
    void ProcCallBackVBOPFunc(int index, const char* text, int a, int b);

private:
    struct Attributes {
        WORD type = 0;
        tagZVMLOBJATTR base;
    };
    LRESULT RunSlot(int slot);
    void OnRegistResource(WPARAM resourceList);
    void OnResourceState(WPARAM wParam, LPARAM lParam);

    tagZVMLOBJNODE* m_pNode = nullptr;
    std::shared_ptr<CZVMLObj*> m_pLink;
    Attributes m_Attr;
    CDefAction m_DefAction;
    std::unique_ptr<COnLineAttr> m_pOnLine;
    std::string m_strScript;
    IScriptControl m_ScriptControl;
    std::shared_ptr<IDispatch> m_pScriptObject;
    std::unique_ptr<int[]> m_pCallBackTable;
    int m_nScriptTimer = -1;
    int m_nScriptTimerCount = 0;
    int m_nMessageBreak = 0;
    UINT m_nLastMouseMsg = 0;
    WPARAM m_LastMouseWParam = 0;
    LPARAM m_LastMouseLParam = 0;
    bool m_bForwarding = false;
};
