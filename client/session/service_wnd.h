// service_wnd.h: the main client's handles on the windows the service-window library makes: the
// current service (CServiceWnd), the memo and buddy control (CMemoProxy) and the navigator
// (CNavigatorProxy). The library's subclasses map each operation to their control; everything a
// control does not support keeps the base, which does nothing and answers 0. The frame reaches
// them only through these operations. Texts are CP949.
#pragma once

#include "client/session/recv_msg_target.h"

#include <string>

class CMenuItem;
class CMenuItemTop;

// What the library returns for the service it opened; the last result stays in force until the
// next one.
struct SERVICE_RESULT {
    DWORD frameFlags = 0;
    DWORD exitFlags = 0;
    std::string goName;
    std::string address;
    BOOL waitFlag = FALSE;
};

// Bits of SERVICE_RESULT::exitFlags.
constexpr DWORD SRX_ASKEXIT = 0x001;
constexpr DWORD SRX_MEMO = 0x002;
constexpr DWORD SRX_BUDDYID = 0x004;
constexpr DWORD SRX_TALK = 0x008;
constexpr DWORD SRX_GO = 0x010;
constexpr DWORD SRX_INVITE = 0x020;
constexpr DWORD SRX_FIRSTMENU = 0x040;
constexpr DWORD SRX_TERMINAL = 0x080;
constexpr DWORD SRX_OWNGO = 0x100;
constexpr DWORD SRX_CHANNEL = 0x200;
constexpr DWORD SRX_PAGER = 0x400;

class CServiceWnd : public CRecvMsgTarget {
public:
    virtual BOOL IsPrintable() { return FALSE; }
    virtual void Print() {}
    virtual BOOL IsUnDoable() { return FALSE; }
    virtual void UnDo() {}
    virtual BOOL IsCutable() { return FALSE; }
    virtual void Cut() {}
    virtual BOOL IsCopyable() { return FALSE; }
    virtual void Copy() {}
    virtual BOOL IsPasteable() { return FALSE; }
    virtual void Paste() {}
    virtual BOOL IsSelAllable() { return FALSE; }
    virtual void SelAll() {}
    virtual BOOL IsFromFileable() { return FALSE; }
    virtual void FromFile() {}
    virtual void NotifyTTS() {}
    virtual void Navigate(const std::string&) {}
    // The control ends itself and reports EventServiceExit.
    virtual void Terminate() {}
    virtual void GoHome() {}
    virtual void GoBack() {}
    virtual void GoForward() {}
    virtual void Stop() {}
    virtual BOOL IsPossibleHtmlRefresh() { return FALSE; }
    virtual BOOL IsPossibleHtmlFontSetting() { return FALSE; }
    virtual void DoOption() {}
    virtual void HtmlClose() {}
    virtual void HtmlFontSetting() {}
    virtual void HtmlRefresh() {}
    virtual void HtmlSaveAs() {}
    // Whether the service lets the member leave now.
    virtual BOOL IsExitPossible() { return FALSE; }
    virtual void DMTransCancel() {}

protected:
    ~CServiceWnd() = default;
};

class CMemoProxy : public CRecvMsgTarget {
public:
    virtual void NotifyTTS() {}
    virtual BOOL IsCopyable() { return FALSE; }
    virtual void Copy() {}
    virtual BOOL IsPasteable() { return FALSE; }
    virtual void Paste() {}
    virtual BOOL IsMemoVisible() { return FALSE; }
    virtual BOOL IsBuddyVisible() { return FALSE; }
    virtual void ShowMemo(BOOL) {}
    virtual void ShowBuddy(BOOL) {}
    virtual void ShowOption() {}
    virtual BOOL IsOptionVisible() { return FALSE; }

protected:
    ~CMemoProxy() = default;
};

class CNavigatorProxy : public CRecvMsgTarget {
public:
    virtual void MenuDoAction(CMenuItem*, BOOL) {}
    virtual CMenuItemTop* GetTopMenu() { return nullptr; }

protected:
    ~CNavigatorProxy() = default;
};
