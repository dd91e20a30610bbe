// service_frame_ops.cpp: the service manager's frame commands on the application's main frame.
#include "client/session/service_frame_ops.h"

#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"

namespace {

// Looked up at each call, so no pointer to a closed frame is kept. Null without an application or
// a main window, or when that window is of another type.
CMainFrame* Frame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr;
}

// Holds no state; without a frame each command does nothing and the Go box reads as empty.
class CMainFrameOps final : public CServiceFrameOps {
public:
    void PostToFrame(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (CMainFrame* frame = Frame()) {
            frame->PostMessage(msg, wParam, lParam);
        }
    }
    void GoTo(const std::string& name) override {
        if (CMainFrame* frame = Frame()) {
            frame->GoTo(name);
        }
    }
    void ShowConnectButton(int show) override {
        if (CMainFrame* frame = Frame()) {
            frame->ShowConnectButton(show);
        }
    }
    void SendBye() override {
        if (CMainFrame* frame = Frame()) {
            frame->SendBye();
        }
    }
    std::string GoBoxText() override {
        CMainFrame* frame = Frame();
        return frame ? frame->GetGoBoxText() : std::string();
    }
};

} // namespace

// Made at the first call and kept until the program ends, so the manager can store its address.
CServiceFrameOps& MainFrameOps() {
    static CMainFrameOps ops;
    return ops;
}
