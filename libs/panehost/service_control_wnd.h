// service_control_wnd.h: CServiceControlWnd, the service window of one wrapper of service_classes.h:
// it creates that control and turns each operation the wrapper maps into one dispatch call; every
// other operation keeps CServiceWnd's do-nothing answer.
#pragma once

#include "libs/panehost/control_host.h"
#include "libs/panehost/service_classes.h"
#include "libs/panehost/service_wnd.h"

namespace panehost {

class CServiceControlWnd final : public CServiceWnd {
public:
    explicit CServiceControlWnd(Wrapper wrapper);

    Wrapper GetWrapper() const { return wrapper_; }
    const ServiceClass& Class() const { return ServiceClassOf(wrapper_); }

    // The control as a child of parent with that id, its window named by the program id.
    BOOL CreateControl(QWidget* parent, UINT controlId);
    // Destroys the control's window; the wrapper stays.
    void DestroyControl() { host_.Destroy(); }
    // Destroys the control's window while its object waits for DestroyControl.
    void RetireControl() { host_.Retire(); }

    bool IsWindowAlive() const override { return host_.IsAlive(); }

    LPARAM GetPMenuItem() override;
    void SetPMenuItem(LPARAM item) override;
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) override;
    void CmdLineMsg(LPARAM code) override;
    void AboutBox() override { Do(SvcOp::AboutBox); }
    BOOL IsPrintable() override { return Ask(SvcOp::IsPrintable); }
    void Print() override { Do(SvcOp::Print); }
    BOOL IsUnDoable() override { return Ask(SvcOp::IsUnDoable); }
    void UnDo() override { Do(SvcOp::UnDo); }
    BOOL IsCutable() override { return Ask(SvcOp::IsCutable); }
    void Cut() override { Do(SvcOp::Cut); }
    BOOL IsCopyable() override { return Ask(SvcOp::IsCopyable); }
    void Copy() override { Do(SvcOp::Copy); }
    BOOL IsPasteable() override { return Ask(SvcOp::IsPasteable); }
    void Paste() override { Do(SvcOp::Paste); }
    BOOL IsSelAllable() override { return Ask(SvcOp::IsSelAllable); }
    void SelAll() override { Do(SvcOp::SelAll); }
    BOOL IsFromFileable() override { return Ask(SvcOp::IsFromFileable); }
    void FromFile() override { Do(SvcOp::FromFile); }
    void Panic() override { Do(SvcOp::Panic); }
    const char* GetUrl() override { return Text(SvcOp::GetUrl); }
    const char* GetUrlTitle() override { return Text(SvcOp::GetUrlTitle); }
    void ProcessPendingExit() override { Do(SvcOp::ProcessPendingExit); }
    void NotifyTTS() override { Do(SvcOp::NotifyTTS); }
    void Navigate(const char* address) override;
    void Terminate() override { Do(SvcOp::Terminate); }
    void GoHome() override { Do(SvcOp::GoHome); }
    void GoBack() override { Do(SvcOp::GoBack); }
    void GoForward() override { Do(SvcOp::GoForward); }
    BOOL IsPossibleHtmlRefresh() override { return Ask(SvcOp::IsPossibleHtmlRefresh); }
    BOOL IsPossibleHtmlFontSetting() override { return Ask(SvcOp::IsPossibleHtmlFontSetting); }
    BOOL IsPossibleHtmlClose() override { return Ask(SvcOp::IsPossibleHtmlClose); }
    void DoOption() override { Do(SvcOp::DoOption); }
    void HtmlClose() override { Do(SvcOp::HtmlClose); }
    void HtmlFontSetting() override { Do(SvcOp::HtmlFontSetting); }
    void HtmlRefresh() override { Do(SvcOp::HtmlRefresh); }
    void HtmlSaveAs() override { Do(SvcOp::HtmlSaveAs); }
    BOOL IsExitPossible() override { return Ask(SvcOp::IsExitPossible); }
    void Stop() override { Do(SvcOp::Stop); }
    void DMTransCancel() override { Do(SvcOp::DMTransCancel); }
    void DMShowZVS(BOOL show, short frameId) override;
    BOOL DMIsShownZVS(short frameId) override;
    void DMOpenZVS(short frameId, BOOL reopen) override;
    BOOL DMIsOpenableZVS(short frameId) override;
    LONG DMRecvServiceMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DISPID Id(SvcOp op) const { return Class().DispidOf(op); }
    bool Mapped(SvcOp op) const { return Id(op) != kUnmapped; }
    void Do(SvcOp op);
    BOOL Ask(SvcOp op);
    // A text the control returns by address; an empty text when it gives none.
    const char* Text(SvcOp op);

    const Wrapper wrapper_;
    ControlHost host_{*this};
};

} // namespace panehost
