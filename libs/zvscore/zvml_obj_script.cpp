// zvml_obj_script.cpp: the object base's script: starting and resetting its script control, the
// table of callback procedures the program defines, and calling them with typed arguments. A program
// that does not parse, or whose named objects cannot be added, is reported once (while error output
// is on) and the object goes on without its script.
#include "zvscore/frame_obj.h"
#include "zvscore/script_object_model.h"
#include "zvscore/value_list.h"
#include "zvscore/zvml_obj.h"

#include "platform/script/script_control.h"
#include "platform/script/script_limits.h"
#include "platform/text/cp949.h"

#include <cstring>

namespace {

// The budget settings of page scripts, under the client's registry root.
constexpr char kScriptSettingsKey[] = "Software\\Orvane\\LumoWin\\Script";

} // namespace

// Hands the new control back through out, with its limits taken from the registry settings under
// kScriptSettingsKey. The result 0 means success; InitScriptConfig also tests out for an empty
// pointer before it uses it.
int CZVMLObj::CreateScriptControl(std::shared_ptr<IDispatch>& out) {
    // The engine's own script control takes the place of the system's: it is always there.
    out = platform::script::ScriptControl::Create(platform::script::ReadScriptLimits(kScriptSettingsKey));
    return 0;
}

// The steps depend on their order: the table must exist before MakeCallBackFunc marks it, and the
// program must be loaded before its procedures can be listed. The named objects come last. Either
// failure ends in ResetScriptConfig, after which the ProcCallBack methods do nothing.
void CZVMLObj::InitScriptConfig() {
    if (!m_pCallBackTable) {
        m_pCallBackTable = std::make_unique<int[]>(ZVS_CB_COUNT);
    }
    // A second start reuses the table, so the marks of the previous program are cleared first.
    std::fill_n(m_pCallBackTable.get(), ZVS_CB_COUNT, 0);
    std::shared_ptr<IDispatch> control;
    if (CreateScriptControl(control) != 0 || !control) {
        return;
    }
    m_ScriptControl.AttachDispatch(std::move(control));
    m_ScriptControl.SetOwner(this);
    if (FAILED(m_ScriptControl.SetLanguage("VBScript")) || FAILED(m_ScriptControl.AddCode(m_strScript))) {
        // The error is reported before the reset, which detaches the control it is read from.
        m_ScriptControl.ReportError();
        ResetScriptConfig();
        return;
    }
    MakeCallBackFunc();
    IScriptObjectModel* model = GetScriptObjectModel();
    m_pScriptObject = model != nullptr ? model->CreateObjectInf(this) : nullptr;
    if (!m_pScriptObject) {
        // Without a script object the control stays attached and the marked callbacks still run,
        // but system, frame and this are not added.
        return;
    }
    CFrameObj* frame = GetFrameObj();
    const std::shared_ptr<IDispatch> system = frame != nullptr ? frame->GetISysInf() : nullptr;
    const std::shared_ptr<IDispatch> frameInf = frame != nullptr ? frame->GetIFrmInf() : nullptr;
    // An object without a frame has neither system nor frame to add, so only this is required.
    if ((system && FAILED(m_ScriptControl.AddObject("system", system, true))) ||
        (frameInf && FAILED(m_ScriptControl.AddObject("frame", frameInf, false))) ||
        FAILED(m_ScriptControl.AddObject("this", m_pScriptObject, true))) {
        m_ScriptControl.ReportError();
        ResetScriptConfig();
    }
}

// Can run with no control attached. Freeing the table makes MakeScriptFunction refuse later
// callbacks, and the next InitScriptConfig allocates a new one.
void CZVMLObj::ResetScriptConfig() {
    if (m_ScriptControl.GetDispatch() != nullptr) {
        m_ScriptControl.Reset();
        m_ScriptControl.ReleaseDispatch();
    }
    m_pScriptObject.reset();
    m_pCallBackTable.reset();
}

// Walks the control's procedure collection, which counts from 1, and marks the callbacks it finds.
// With two procedures, items 1 and 2 are read and index 3 exceeds the count, which ends the loop.
void CZVMLObj::MakeCallBackFunc() {
    const std::shared_ptr<IDispatch> procedures = m_ScriptControl.GetProcedures();
    if (!procedures || !m_pCallBackTable) {
        return;
    }
    for (short i = 1;; ++i) {
        Variant count;
        int n = 0;
        if (FAILED(platform::GetProperty(*procedures, platform::script::dispid::kCount, &count)) ||
            FAILED(count.Get(&n)) || i > n) {
            break;
        }
        Variant item;
        std::shared_ptr<IDispatch> procedure;
        Variant name;
        std::string text;
        Variant index(i);
        if (FAILED(procedures->Invoke(platform::script::dispid::kItem, DISPATCH_PROPERTYGET,
                                      std::span<Variant>(&index, 1), &item)) ||
            FAILED(item.Get(&procedure)) || !procedure ||
            FAILED(platform::GetProperty(*procedure, platform::script::dispid::kName, &name)) ||
            FAILED(name.Get(&text))) {
            // An entry that cannot be read is passed over, so the procedures after it are still
            // found.
            continue;
        }
        const int callback = SearchCallBackFunc(text.c_str());
        // A procedure that is no callback gives -1 and leaves the table alone; a script may have
        // helpers of its own.
        if (callback >= 0) {
            m_pCallBackTable[callback] = 1;
        }
    }
}

// Returns the callback's index or -1. VBScript names ignore case, so the script's spelling is
// raised to upper case; the names from ScriptCallBackName are compared as they are and must be
// upper case to match.
int CZVMLObj::SearchCallBackFunc(const char* name) const {
    if (name == nullptr || *name == '\0') {
        return -1;
    }
    const std::string upper = platform::AsciiUpper(name);
    for (int i = 0; i < ZVS_CB_COUNT; ++i) {
        if (upper == ScriptCallBackName(i)) {
            return i;
        }
    }
    return -1;
}

// The gate of the ProcCallBack methods: 1 only for a callback the loaded program defines. It puts
// the procedure name in args first, and the callers append the arguments after it in the order the
// procedure receives them.
int CZVMLObj::MakeScriptFunction(int index, CValList& args) {
    if (m_ScriptControl.GetDispatch() == nullptr || !m_pCallBackTable || index < 0 || index >= ZVS_CB_COUNT ||
        m_pCallBackTable[index] == 0) {
        return 0;
    }
    args.AddValue(std::string(ScriptCallBackName(index)));
    return 1;
}

void CZVMLObj::ProcCallBackNormFunc(int index) {
    CValList args;
    if (MakeScriptFunction(index, args)) {
        m_ScriptControl.RunProc(args);
    }
}

void CZVMLObj::ProcCallBackCharFunc(int index, int a, int b) {
    CValList args;
    if (MakeScriptFunction(index, args)) {
        args.AddValue(a);
        args.AddValue(b);
        m_ScriptControl.RunProc(args);
    }
}

void CZVMLObj::ProcCallBackListFunc(int index, int a) {
    CValList args;
    if (MakeScriptFunction(index, args)) {
        args.AddValue(a);
        m_ScriptControl.RunProc(args);
    }
}

void CZVMLObj::ProcCallBackVBOPFunc(int index, const char* text, int a, int b) {
    CValList args;
    if (MakeScriptFunction(index, args)) {
        // The typed form takes the pointer itself, because a std::string cannot be built from
        // null.
        args.AddValue(ZVS_VALUE_STRING, text); // a null text passes as a null string
        args.AddValue(a);
        args.AddValue(b);
        m_ScriptControl.RunProc(args);
    }
}
