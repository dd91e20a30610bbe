// service_wnd.h: the three window classes through which the main client drives what the
// service-window library hosts: CServiceWnd (the current service), CMemoProxy (the memo and buddy
// control) and CNavigatorProxy (the navigator). The library's wrappers derive from them and map each
// operation to their control's dispatch id; the base operations do nothing and answer 0, FALSE or an
// empty text. The main client never creates or deletes one: the library's bridge functions do.
#pragma once

#include "libs/panehost/recv_msg_target.h"

#include <QWidget>

class CMenuItem;

class CServiceWnd : public QWidget, public CRecvMsgTarget {
public:
    using QWidget::QWidget;

    bool IsWindowAlive() const override { return true; }

    virtual LPARAM GetPMenuItem() { return 0; }
    virtual void SetPMenuItem(LPARAM) {}
    LONG RecvMsg(LONG, WPARAM, LPARAM, short) override { return 0; }
    virtual void CmdLineMsg(LPARAM) {}
    virtual void AboutBox() {}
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
    virtual void Panic() {}
    virtual const char* GetUrl() { return ""; }
    virtual const char* GetUrlTitle() { return ""; }
    virtual void ProcessPendingExit() {}
    void NotifyTTS() override {}
    virtual void Navigate(const char*) {}
    virtual void Terminate() {}
    virtual void GoHome() {}
    virtual void GoBack() {}
    virtual void GoForward() {}
    virtual BOOL IsPossibleHtmlRefresh() { return FALSE; }
    virtual BOOL IsPossibleHtmlFontSetting() { return FALSE; }
    virtual BOOL IsPossibleHtmlClose() { return FALSE; }
    virtual void DoOption() {}
    virtual void HtmlClose() {}
    virtual void HtmlFontSetting() {}
    virtual void HtmlRefresh() {}
    virtual void HtmlSaveAs() {}
    virtual BOOL IsExitPossible() { return FALSE; }
    virtual void Stop() {}
    virtual void DMTransCancel() {}
    virtual void DMShowZVS(BOOL, short) {}
    virtual BOOL DMIsShownZVS(short) { return FALSE; }
    virtual void DMOpenZVS(short, BOOL) {}
    virtual BOOL DMIsOpenableZVS(short) { return FALSE; }
    virtual LONG DMRecvServiceMsg(LONG, WPARAM, LPARAM, short) { return 0; }
};

class CMemoProxy : public QWidget, public CRecvMsgTarget {
public:
    using QWidget::QWidget;

    bool IsWindowAlive() const override { return true; }

    LONG RecvMsg(LONG, WPARAM, LPARAM, short) override { return 0; }
    void NotifyTTS() override {}
    virtual BOOL IsCopyable() { return FALSE; }
    virtual void Copy() {}
    virtual BOOL IsPasteable() { return FALSE; }
    virtual void Paste() {}
    virtual void SetUserID(const char*) {}
    virtual BOOL IsMemoVisible() { return FALSE; }
    virtual BOOL IsBuddyVisible() { return FALSE; }
    virtual BOOL IsTalkVisible() { return FALSE; }
    virtual void ShowMemo(BOOL) {}
    virtual void ShowBuddy(BOOL) {}
    virtual void ShowTalk(BOOL, const char*) {}
    virtual void MemoEnable(BOOL) {}
    virtual void BuddyEnable(BOOL) {}
    virtual void ShowOption() {}
    virtual BOOL IsOptionVisible() { return FALSE; }
    virtual void DuringTransferFile(BOOL) {}
    virtual void AboutBox() {}
};

class CNavigatorProxy : public QWidget, public CRecvMsgTarget {
public:
    using QWidget::QWidget;

    bool IsWindowAlive() const override { return true; }

    LONG RecvMsg(LONG, WPARAM, LPARAM, short) override { return 0; }
    virtual void MenuDoAction(CMenuItem*, BOOL) {}
    // The tree's root (a CMenuItemTop).
    virtual CMenuItem* GetTopMenu() { return nullptr; }
    virtual void SetActiveMenuItem(CMenuItem*) {}
    virtual void HaltGoProcess() {}
    virtual void UpdateNavi(CMenuItem*, BOOL) {}
    virtual void AboutBox() {}
};
