// test_module.cpp: COMTEST, a module for the object layer's tests. Its control answers by dispatch id
// (a method taking a pointer-sized and a 16-bit integer, a property, a method that asks its container
// through an event with an out-parameter); a plain object stands for a class that is not a control.
// Its start-up and exit work leave a mark in the registry, which the tests read.
#include "platform/com/com_module.h"
#include "platform/com/control.h"
#include "platform/com/dispatch_map.h"
#include "platform/com/tests/test_module_ids.h"
#include "platform/registry/registry.h"

#include <cstring>

namespace {

using EventAsk = platform::Event<kTestEventAsk, LONG, LONG*>;
using EventNotHeld = platform::Event<kTestEventNotHeld, LONG>;

class CTestCtrl final : public platform::Control {
public:
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        return Dispatch().Invoke(*this, id, flags, args, result);
    }
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        // A value of -1 makes WM_CREATE fail, as a window whose creation is refused.
        return msg == WM_CREATE && value_ == kRefuseCreate ? -1 : 0;
    }

    LPARAM Offset(LPARAM address, short delta) { return address + delta; }
    LONG GetValue() { return value_; }
    void SetValue(LONG value) { value_ = value; }
    LONG Ask(LONG question) {
        LONG answer = -1;
        EventAsk::Fire(*this, question, &answer);
        EventNotHeld::Fire(*this, question);
        return answer;
    }

    static inline LONG value_ = 0;

private:
    static const platform::DispatchMap<CTestCtrl>& Dispatch() {
        static const platform::DispatchMap<CTestCtrl> map{
            platform::DispMethod<&CTestCtrl::Offset>(kTestOffset),
            platform::DispProperty<&CTestCtrl::GetValue, &CTestCtrl::SetValue>(kTestValue),
            platform::DispMethod<&CTestCtrl::Ask>(kTestAsk),
        };
        return map;
    }
};

class CTestObject final : public platform::ComObject {
public:
    HRESULT Invoke(DISPID, WORD, std::span<Variant>, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
};

void WriteState(const char* state) {
    HKEY key = nullptr;
    if (RegCreateKey(HKEY_CURRENT_USER, kTestStateKey, &key) == ERROR_SUCCESS) {
        RegSetValueEx(key, kTestStateValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(state),
                      static_cast<DWORD>(std::strlen(state) + 1));
        RegCloseKey(key);
    }
}

void ModuleStart() {
    WriteState("started");
}

void ModuleExit() {
    WriteState("exited");
}

platform::ComModule
    gModule({platform::DeclareClass<CTestCtrl>(kClsidTestCtrl, kProgIdTestCtrl, "Test Control"),
             platform::DeclareClass<CTestObject>(kClsidTestObject, kProgIdTestObject, "Test Object")},
            &ModuleStart, &ModuleExit);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
