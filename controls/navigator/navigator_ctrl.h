// navigator_ctrl.h: CNavigatorCtrl, the navigator control in the frame's navigator bar. It holds the
// navigator (navigator.h) and its tree view, passes the host's letters to it, carries out the
// dispatch members and is the navigator's host: the menu ring, host requests, service requests and
// the status table reach the main client as the control's events, and the message loop is the
// platform's. It places itself inside its bar, inset from the bar's edges.
#pragma once

#include "controls/navigator/navigator.h"
#include "platform/com/control.h"

#include <memory>

class CNaviTree;

class CNavigatorCtrl final : public platform::Control, private navigator::NavigatorHost {
public:
    CNavigatorCtrl();
    ~CNavigatorCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DNavigator.
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void MenuDoAction(LPARAM node, BOOL open);
    LPARAM GetTopMenu();
    void SetActiveMenuItem(LPARAM node);
    void HaltGoProcess();
    void UpdateNavi(LPARAM node, BOOL open);
    void AboutBox();

    CNaviTree* Tree() const { return m_pTree; }
    navigator::Navigator& Navigator() { return *m_pNavigator; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCreate();
    // Inside the bar's client area, inset from its edges; the tree view fills the control.
    void Place();
    void OnIdleUpdate();
    std::string Profile(const char* section, const char* key, const char* defaultValue);
    LONG Status(LONG type, LONG mode, LPARAM value);
    // Bitmap 201: in the program folder's resources, else beside the module.
    QString PicturesFile();

    // NavigatorHost.
    std::string_view GetMenuData(short option) override;
    void UpdateMenuData(long count) override;
    void SendHostCommand(char letter) override;
    void PutSvcData(const std::string& text) override;
    void DoSendMoveIfDiff(const std::string& page) override;
    void SetExeMenuItem(CMenuItem* node) override;
    void CreateService(long type, const std::string* text, CMenuItem* node) override;
    void SetWaitingLock(bool locked) override;
    void NotifyAdvs(const std::string* text) override;
    void NotifyCategory(const std::string& category) override;
    bool IsLoggedIn() override;
    void SetLoggedIn() override;
    void TakeSlot(int slot) override;
    void ReleaseSlot(int slot) override;
    bool AnyLockHeld() override;
    void DeveloperBox(const std::string& text) override;
    DWORD StartWaitLimitMs() override;
    void PostLetter(char letter, LPARAM lParam) override;
    void PumpOnce() override;
    void WaitForMore() override;

    std::shared_ptr<navigator::Navigator> m_pNavigator = std::make_shared<navigator::Navigator>();
    CNaviTree* m_pTree = nullptr;
    bool m_bParentEnabled = true;
};
