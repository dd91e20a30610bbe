// script_driver.cpp: the script-control driver and the procedure runner.
#include "zvscore/script_driver.h"

#include "zvscore/system_info.h"
#include "zvscore/value_list.h"
#include "zvscore/zvml_obj.h"
#include "zvscore/zvs_mgr.h"

#include "platform/prompt/prompt.h"
#include "platform/script/script_control.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <vector>

namespace dispid = platform::script::dispid;

namespace {

// ScriptCallBackName uses the position as the callback index, so the order must match the callback
// numbering. A missing name would leave a null pointer at the end of the table.
const char* const kCallBackNames[ZVS_CB_COUNT] = {
    "ONLBUTTONDOWN",   "ONLBUTTONUP",     "ONRBUTTONDOWN", "ONRBUTTONUP",   "ONMOUSEMOVE",
    "ONLBUTTONDBLCLK", "ONRBUTTONDBLCLK", "ONENTEROBJECT", "ONLEAVEOBJECT", "ONCLICK",
    "ONSETFOCUS",      "ONKILLFOCUS",     "ONKEYDOWN",     "ONKEYUP",       "ONCHAR",
    "ONCHANGE",        "ONITEMCHECK",     "ONWINDOWPROC",  "ONTIMER",       "ONOPNOTIFY"};

std::u16string Wide(const std::string& cp949) {
    for (char c : cp949) {
        // Bytes below 0x80 are ASCII and widen one to one; a single higher byte sends the whole
        // string through the converter. The cast matters where char is signed, as 0xB0 would
        // otherwise compare as a negative number.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return platform::FromCp949(cp949).toStdU16String();
        }
    }
    return std::u16string(cp949.begin(), cp949.end());
}

std::shared_ptr<IDispatch> ObjectProperty(IDispatch* target, DISPID id) {
    Variant value;
    std::shared_ptr<IDispatch> object;
    // A null target and a failed read both give a null pointer, so callers have a single case to
    // test.
    if (target != nullptr && SUCCEEDED(platform::GetProperty(*target, id, &value))) {
        value.Get(&object);
    }
    return object;
}

} // namespace

const char* ScriptCallBackName(int index) {
    return index >= 0 && index < ZVS_CB_COUNT ? kCallBackNames[index] : nullptr;
}

HRESULT IScriptControl::SetLanguage(const std::string& language) {
    if (!m_lpDispatch) {
        return E_POINTER;
    }
    return platform::PutProperty(*m_lpDispatch, dispid::kLanguage, Variant(Wide(language)));
}

HRESULT IScriptControl::AddCode(const std::string& code) {
    if (!m_lpDispatch) {
        return E_POINTER;
    }
    return platform::InvokeMethod(*m_lpDispatch, dispid::kAddCode, nullptr, Wide(code));
}

HRESULT IScriptControl::AddObject(const std::string& name, std::shared_ptr<IDispatch> object,
                                  bool addMembers) {
    if (!m_lpDispatch) {
        return E_POINTER;
    }
    return platform::InvokeMethod(*m_lpDispatch, dispid::kAddObject, nullptr, Wide(name), std::move(object),
                                  addMembers);
}

HRESULT IScriptControl::Reset() {
    if (!m_lpDispatch) {
        return E_POINTER;
    }
    return platform::InvokeMethod(*m_lpDispatch, dispid::kReset, nullptr);
}

std::shared_ptr<IDispatch> IScriptControl::GetError() const {
    return ObjectProperty(m_lpDispatch.get(), dispid::kError);
}

std::shared_ptr<IDispatch> IScriptControl::GetProcedures() const {
    return ObjectProperty(m_lpDispatch.get(), dispid::kProcedures);
}

std::shared_ptr<IDispatch> IScriptControl::GetCodeObject() const {
    return ObjectProperty(m_lpDispatch.get(), dispid::kCodeObject);
}

int IScriptControl::GetErrorNumber() const {
    // The result is also 0 when the control or its error object cannot be reached.
    int number = 0;
    Variant value;
    if (const std::shared_ptr<IDispatch> error = GetError();
        error && SUCCEEDED(platform::GetProperty(*error, dispid::kNumber, &value))) {
        value.Get(&number);
    }
    return number;
}

IScriptControl::ErrorFields IScriptControl::GetErrorFields() const {
    ErrorFields fields;
    const std::shared_ptr<IDispatch> error = GetError();
    if (!error) {
        return fields;
    }
    Variant value;
    // Each field is read on its own, so a failed read leaves that one at its default and the
    // others are still filled.
    if (SUCCEEDED(platform::GetProperty(*error, dispid::kNumber, &value))) {
        value.Get(&fields.number);
    }
    if (SUCCEEDED(platform::GetProperty(*error, dispid::kDescription, &value))) {
        value.Get(&fields.description);
    }
    if (SUCCEEDED(platform::GetProperty(*error, dispid::kLine, &value))) {
        value.Get(&fields.line);
    }
    return fields;
}

void IScriptControl::ClearError() {
    if (const std::shared_ptr<IDispatch> error = GetError()) {
        platform::InvokeMethod(*error, dispid::kClear, nullptr);
    }
}

void IScriptControl::ReportError() {
    const ErrorFields fields = GetErrorFields();
    if (ZVSMgr::GetSystemInfo()->IsOutputErrorMsg()) {
        const int id = m_pOwner != nullptr ? m_pOwner->GetID() : 0;
        const std::string name = m_pOwner != nullptr ? m_pOwner->GetName() : std::string();
        // The message has 50 fixed characters and at most 33 for three 32-bit numbers; with the
        // terminator that makes 84, so 128 beside the two strings is enough.
        std::vector<char> text(fields.description.size() + name.size() + 128);
        std::snprintf(text.data(), text.size(),
                      "Error %d (%s) occured at Line: %d of object [ID:%d, Name:%s]", fields.number,
                      fields.description.c_str(), fields.line, id, name.c_str());
        platform::AfxMessageBox(text.data(), platform::MB_OK);
    }
    // The error is cleared even when no message is shown: RunProc refuses to run while an error
    // number is set, so one left here would block every later call.
    ClearError();
}

int IScriptControl::RunProc(CValList& args) {
    // The call may end this object's script (or the object's control): hold the control meanwhile.
    const std::shared_ptr<IDispatch> control = m_lpDispatch;
    // The first value in the list is the procedure name, which Run expects ahead of the arguments,
    // so an empty list names nothing to run. The result 0 means that no procedure was started.
    if (!control || args.GetNodeNum() == 0) {
        return 0;
    }
    // An error still pending, for instance from AddCode, stops the call before any argument is
    // converted.
    if (GetErrorNumber() != 0) {
        return 0;
    }
    std::vector<Variant> variants;
    variants.reserve(args.GetNodeNum());
    for (int i = 0; i < args.GetNodeNum(); ++i) {
        const tagVALUE* value = args[i];
        switch (value->type) {
        case ZVS_VALUE_INT:
            variants.emplace_back(value->iValue);
            break;
        case ZVS_VALUE_COLOR:
            // A colour reaches the script as a plain integer.
            variants.emplace_back(static_cast<int>(value->crValue));
            break;
        case ZVS_VALUE_DOUBLE:
            variants.emplace_back(value->dValue);
            break;
        case ZVS_VALUE_STRING:
            variants.emplace_back(Wide(value->strValue));
            break;
        default:
            // A value of another type becomes an empty Variant instead of being left out, so the
            // arguments after it keep their positions.
            variants.emplace_back();
            break;
        }
    }
    const HRESULT hr = control->Invoke(dispid::kRun, DISPATCH_METHOD, variants, nullptr);
    if (hr == DISP_E_EXCEPTION) {
        // Unless the script ended its own control meanwhile (the error went with it).
        if (m_lpDispatch == control) {
            ReportError();
        }
        // A script exception still counts as a started procedure and gives 1, whether or not it
        // was reported.
        return 1;
    }
    // Other failures come back as the negative HRESULT, so callers can tell three results apart: 1
    // for a call that ran, 0 for one not started and below 0 for one the control refused.
    return FAILED(hr) ? hr : 1;
}
