// script_inf_fuzz.cpp: libFuzzer target for the presentation engine's script classes (libs/zvscore),
// which page scripts from the host drive. The input is the script of an object on a page that holds
// an object of every scripted class; its mouse and enter callbacks run under a small budget, with
// "system", "frame" and "this" in reach. Any outcome but a script error is a fault.
#include "zvscore/frame_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/page_obj.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include "platform/prompt/prompt.h"
#include "platform/script/script_control.h"

#include <QGuiApplication>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr WORD kTypes[] = {0x0005, 0x0006, 0x100C, 0x100D, 0x0007, 0x1008, 0x100A, 0x100B,
                           0x100E, 0x1009, 0x100F, 0x1010, 0x1011, 0x311B, 0x5012, 0x5013,
                           0x5014, 0x5017, 0x7116, 0x7118, 0x7415, 0x9004};

struct Scene {
    Scene() {
        frame.SetFID(1);
        // The frame is the page's parent without holding it, so that the page goes with the scene.
        page.reset(dynamic_cast<CPageObj*>(ZVSMgr::GetObjectMgr()->CreateObject(0xB103)));
        page->SetParent(&frame);
        WORD id = 1;
        for (const WORD type : kTypes) {
            CZVMLObj* obj = ZVSMgr::GetObjectMgr()->CreateObject(type);
            obj->SetID(id++);
            obj->SetName("o" + std::to_string(id));
            page->AddObj(obj);
            runner = obj;
        }
    }
    CFrameObj frame;
    std::unique_ptr<CPageObj> page;
    CZVMLObj* runner = nullptr;
};

} // namespace

// The font libraries keep caches for the life of the process, which the leak check would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libfreetype.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene scene;
    scene.runner->SetScriptCode(std::string(reinterpret_cast<const char*>(data), size));
    scene.runner->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    IScriptControl* control = scene.runner->GetScriptControl();
    auto* engine =
        control != nullptr ? dynamic_cast<platform::script::ScriptControl*>(control->GetDispatch()) : nullptr;
    if (engine == nullptr) {
        return 0;
    }
    platform::script::ScriptLimits limits;
    limits.maxStatements = 20000;
    limits.maxMilliseconds = 500;
    engine->SetLimits(limits);
    for (const UINT msg : {WM_OBJ_ENTER, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_OBJ_LEAVE}) {
        scene.runner->WindowProcA(msg, 0, 0);
    }
    return 0;
}
