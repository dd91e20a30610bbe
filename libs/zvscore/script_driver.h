// script_driver.h: IScriptControl, an object's driver of its script control: the control's dispatch
// interface (one counted reference, released with the driver), the owner object named in error
// reports, a wrapper per member the engine uses (each one dispatch id), and the procedure runner that
// calls a script procedure with typed arguments and shows a run-time error in a message box (only
// while the engine's error output is on), then clears it. Also the table of the twenty callback
// procedures an object's script may define.
#pragma once

#include "zvscore/zvs_types.h"

#include "platform/com/dispatch.h"

#include <memory>
#include <string>

class CValList;
class CZVMLObj;

// The callback procedures, by index.
enum {
    ZVS_CB_ONLBUTTONDOWN,
    ZVS_CB_ONLBUTTONUP,
    ZVS_CB_ONRBUTTONDOWN,
    ZVS_CB_ONRBUTTONUP,
    ZVS_CB_ONMOUSEMOVE,
    ZVS_CB_ONLBUTTONDBLCLK,
    ZVS_CB_ONRBUTTONDBLCLK,
    ZVS_CB_ONENTEROBJECT,
    ZVS_CB_ONLEAVEOBJECT,
    ZVS_CB_ONCLICK,
    ZVS_CB_ONSETFOCUS,
    ZVS_CB_ONKILLFOCUS,
    ZVS_CB_ONKEYDOWN,
    ZVS_CB_ONKEYUP,
    ZVS_CB_ONCHAR,
    ZVS_CB_ONCHANGE,
    ZVS_CB_ONITEMCHECK,
    ZVS_CB_ONWINDOWPROC,
    ZVS_CB_ONTIMER,
    ZVS_CB_ONOPNOTIFY,
    ZVS_CB_COUNT
};

// The name of callback index (upper case).
const char* ScriptCallBackName(int index);

class IScriptControl {
public:
    void AttachDispatch(std::shared_ptr<IDispatch> dispatch) { m_lpDispatch = std::move(dispatch); }
    void ReleaseDispatch() { m_lpDispatch.reset(); }
    IDispatch* GetDispatch() const { return m_lpDispatch.get(); }
    void SetOwner(CZVMLObj* owner) { m_pOwner = owner; }
    CZVMLObj* GetOwner() const { return m_pOwner; }

    HRESULT SetLanguage(const std::string& language);
    // The program's text in CP949.
    HRESULT AddCode(const std::string& code);
    HRESULT AddObject(const std::string& name, std::shared_ptr<IDispatch> object, bool addMembers);
    HRESULT Reset();
    std::shared_ptr<IDispatch> GetError() const;
    std::shared_ptr<IDispatch> GetProcedures() const;
    std::shared_ptr<IDispatch> GetCodeObject() const;

    // The error object's fields; number 0 when there is no error (or no control).
    struct ErrorFields {
        int number = 0;
        std::string description; // CP949
        int line = 0;
    };
    ErrorFields GetErrorFields() const;
    int GetErrorNumber() const;
    void ClearError();
    // Shows the pending error in the message box (while error output is on) and clears it.
    void ReportError();

    // Runs the procedure named by the list's first value with the other values as arguments: 1 when it
    // ran (a run-time error included, which is reported), 0 when a pending error kept it from running,
    // or the failure of the call itself.
    int RunProc(CValList& args);

private:
    std::shared_ptr<IDispatch> m_lpDispatch;
    CZVMLObj* m_pOwner = nullptr;
};
