// frame_test_support.h: what the frame tests share: the host control's window side (it makes the first
// engine window, sizes it, opens frames synchronously and records what the engine passes on), a window
// object that takes the focus, an object that records its messages, and frame texts.
#pragma once

#include "engine_test_support.h"
#include "test_container.h"

#include "zvscore/frame_mgr.h"
#include "zvscore/page_obj.h"
#include "zvscore/rect_obj.h"
#include "zvscore/script_object_model.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_wnd.h"

#include "platform/com/dispatch_map.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QWidget>

#include <string>
#include <vector>

inline void FlushDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The registry in a folder of its own while it lives (frame windows keep their positions there).
class RegistrySandbox {
public:
    RegistrySandbox() {
        setenv("LUMOWIN_REGISTRY_DIR", m_Folder.path().string().c_str(), 1);
        platform::ResetRegistryForTests();
    }
    ~RegistrySandbox() {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

private:
    TempFolder m_Folder;
};

// Scripts see "system" with Trace(text), which appends to the trace.
class TraceModel : public IScriptObjectModel {
public:
    class System : public IDispatch {
    public:
        explicit System(std::vector<std::string>* trace) : m_pTrace(trace) {}
        HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
            return kMap.Invoke(*this, id, flags, args, result);
        }
        HRESULT GetIDOfName(std::string_view name, DISPID* id) override { return kMap.GetIDOfName(name, id); }
        void Trace(std::string text) { m_pTrace->push_back(std::move(text)); }

    private:
        std::vector<std::string>* m_pTrace;
        static inline const platform::DispatchMap<System> kMap{
            platform::DispMethod<&System::Trace>(1, "Trace"),
        };
    };

    class Nothing : public IDispatch {
    public:
        HRESULT Invoke(DISPID, WORD, std::span<Variant>, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
        HRESULT GetIDOfName(std::string_view, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    };

    TraceModel() : m_pPrevious(SetScriptObjectModel(this)) {}
    ~TraceModel() override { SetScriptObjectModel(m_pPrevious); }
    // Objects get an object of their own (with nothing in it), without which a script sees no "system".
    std::shared_ptr<IDispatch> CreateObjectInf(CZVMLObj*) override { return std::make_shared<Nothing>(); }
    std::shared_ptr<IDispatch> GetISysInf(CFrameObj*) override { return m_System; }
    std::shared_ptr<IDispatch> GetIFrmInf(CFrameObj*) override { return nullptr; }

    std::vector<std::string> trace;

private:
    IScriptObjectModel* m_pPrevious;
    std::shared_ptr<IDispatch> m_System = std::make_shared<System>(&trace);
};

class EngineHost : public QWidget, public TestContainer {
public:
    explicit EngineHost(int width = 800, int height = 600) {
        setObjectName(QStringLiteral("host"));
        resize(width, height);
        show();
        wnd = ZVSMgr::GetSpawnZVSMgr()->CreateSpawnZVS(this, 0, nullptr);
        wnd->setGeometry(0, 0, width, height);
        wnd->show();
    }
    ~EngineHost() override {
        ZVSMgr::GetSpawnZVSMgr()->ResetAllSpawnZVS();
        FlushDeferredDeletes();
    }

    // Opens a frame synchronously, as the host control does.
    int Open(const char* name, int popup = 0, int fid = -1, int start = 1) const {
        return ZVSMgr::GetSpawnZVSMgr()->CreateFrame(nullptr, name, popup, fid, start, nullptr, 1);
    }
    // Delivers what was posted and answers every file request.
    void Settle() {
        for (int i = 0; i < 8; ++i) {
            DeliverPosted();
            Serve();
            DeliverPosted();
        }
    }
    std::vector<HostMessage> Forwarded(UINT msg) const {
        std::vector<HostMessage> out;
        for (const HostMessage& m : forwarded) {
            if (m.msg == msg) {
                out.push_back(m);
            }
        }
        return out;
    }

    RegistrySandbox registry;
    platform::PromptRecorder prompts;
    CZVSWnd* wnd = nullptr;
};

// Records the messages it receives, in order, under its name.
class Recorder : public CRectObj {
public:
    Recorder(std::vector<std::string>* log, const std::string& name, RECT area) : m_pLog(log) {
        SetName(name);
        SetArea(&area);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (m_pLog != nullptr) {
            m_pLog->push_back(GetName() + ":" + MessageName(msg));
        }
        lastW = wParam;
        lastL = lParam;
        if (msg == WM_OBJ_IMECOMP || msg == WM_OBJ_IMERESULT) {
            texts.push_back(reinterpret_cast<const char*>(wParam));
            attrs.push_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "(null)");
        }
        return CRectObj::WindowProc(msg, wParam, lParam);
    }
    static std::string MessageName(UINT msg) {
        switch (msg) {
        case WM_OBJ_ENTER:
            return "enter";
        case WM_OBJ_LEAVE:
            return "leave";
        case WM_MOUSEMOVE:
            return "move";
        case WM_LBUTTONDOWN:
            return "down";
        case WM_LBUTTONUP:
            return "up";
        case WM_RBUTTONDOWN:
            return "rdown";
        case WM_RBUTTONUP:
            return "rup";
        case WM_LBUTTONDBLCLK:
            return "dblclk";
        case WM_SETFOCUS:
            return "setfocus";
        case WM_KILLFOCUS:
            return "killfocus";
        case WM_KEYDOWN:
            return "keydown";
        case WM_KEYUP:
            return "keyup";
        case WM_CHAR:
            return "char";
        case WM_MOUSEACTIVATE:
            return "activate";
        case WM_OBJ_IMESTART:
            return "imestart";
        case WM_OBJ_IMECOMP:
            return "imecomp";
        case WM_OBJ_IMERESULT:
            return "imeresult";
        case WM_OBJ_IMEEND:
            return "imeend";
        default:
            return std::to_string(msg);
        }
    }

    std::vector<std::string>* m_pLog;
    WPARAM lastW = 0;
    LPARAM lastL = 0;
    std::vector<std::string> texts;
    std::vector<std::string> attrs;
};

// A window object (type bit 14) that takes the focus while enabled.
class FocusBox : public Recorder, public IWndObjFocus {
public:
    FocusBox(std::vector<std::string>* log, const std::string& name, RECT area, bool takesTab = false)
        : Recorder(log, name, area), m_bTakesTab(takesTab) {
        SetObjType(0x4008);
    }
    bool IsEnableWnd() const override { return enabled; }
    bool IsTabKeyOwner() const override { return m_bTakesTab; }

    bool enabled = true;

private:
    bool m_bTakesTab;
};
