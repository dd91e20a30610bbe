// proxy_windows.h: CMemo and CNavigator, the library's windows of the memo and buddy control and of
// the navigator. Each creates its control without a window name and maps every operation of its
// proxy, in slot order, to the control's ids (the memo control's 1-18, the navigator's 1-6, both
// with the about box on -552).
#pragma once

#include "libs/panehost/control_host.h"
#include "libs/panehost/service_wnd.h"

namespace panehost {

class CMemo final : public CMemoProxy {
public:
    CMemo() = default;
    BOOL CreateControl(QWidget* parent, UINT controlId);
    bool IsWindowAlive() const override { return host_.IsAlive(); }
    void DestroyControl() { host_.Destroy(); }
    // Destroys the control's window while its object waits for DestroyControl.
    void RetireControl() { host_.Retire(); }

    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) override;
    void NotifyTTS() override { host_.Call(MemoMethod::NotifyTTS); }
    BOOL IsCopyable() override { return host_.Call<BOOL>(MemoMethod::IsCopyable); }
    void Copy() override { host_.Call(MemoMethod::Copy); }
    BOOL IsPasteable() override { return host_.Call<BOOL>(MemoMethod::IsPasteable); }
    void Paste() override { host_.Call(MemoMethod::Paste); }
    void SetUserID(const char* userId) override;
    BOOL IsMemoVisible() override { return host_.Call<BOOL>(MemoMethod::IsMemoVisible); }
    BOOL IsBuddyVisible() override { return host_.Call<BOOL>(MemoMethod::IsBuddyVisible); }
    BOOL IsTalkVisible() override { return host_.Call<BOOL>(MemoMethod::IsTalkVisible); }
    void ShowMemo(BOOL show) override { host_.Call(MemoMethod::ShowMemo, show); }
    void ShowBuddy(BOOL show) override { host_.Call(MemoMethod::ShowBuddy, show); }
    void ShowTalk(BOOL show, const char* userId) override;
    void MemoEnable(BOOL enable) override { host_.Call(MemoMethod::MemoEnable, enable); }
    void BuddyEnable(BOOL enable) override { host_.Call(MemoMethod::BuddyEnable, enable); }
    void ShowOption() override { host_.Call(MemoMethod::ShowOption); }
    BOOL IsOptionVisible() override { return host_.Call<BOOL>(MemoMethod::IsOptionVisible); }
    void DuringTransferFile(BOOL transferring) override {
        host_.Call(MemoMethod::DuringTransferFile, transferring);
    }
    void AboutBox() override { host_.Call(DISPID_ABOUTBOX); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ControlHost host_{*this};
};

class CNavigator final : public CNavigatorProxy {
public:
    CNavigator() = default;
    BOOL CreateControl(QWidget* parent, UINT controlId);
    bool IsWindowAlive() const override { return host_.IsAlive(); }
    void DestroyControl() { host_.Destroy(); }
    // Destroys the control's window while its object waits for DestroyControl.
    void RetireControl() { host_.Retire(); }

    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) override;
    void MenuDoAction(CMenuItem* item, BOOL open) override;
    CMenuItem* GetTopMenu() override;
    void SetActiveMenuItem(CMenuItem* item) override;
    void HaltGoProcess() override { host_.Call(NavigatorMethod::HaltGoProcess); }
    void UpdateNavi(CMenuItem* item, BOOL open) override;
    void AboutBox() override { host_.Call(DISPID_ABOUTBOX); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ControlHost host_{*this};
};

} // namespace panehost
