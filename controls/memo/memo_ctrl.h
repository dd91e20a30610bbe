// memo_ctrl.h: CMemoCtrl, the member's messenger for the whole session. The service-window library
// creates it hidden after the login; its face is the messenger window (CMessengerDlg), which it
// owns. Host data arrives on three channels, each with a ring of the main client: memo 'l' (pieces
// gathered in a 4096-byte buffer), buddy '_' and talk '?' (one record per notice); requests leave
// through SendHostText with the letter 'l' (memos) or 'U' (buddies and talks). The user "guest"
// gets none of it. Texts are CP949 bytes.
#pragma once

#include "controls/memo/core/memo_recv_buffer.h"
#include "platform/com/control.h"
#include "platform/com/property_page.h"

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class CMessengerDlg;
class CBuddyExposureDlg;

class CMemoCtrl : public platform::Control, public platform::PropertyPageOwner {
public:
    CMemoCtrl();
    ~CMemoCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DMemo.
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long sendOption);
    void NotifyTTS();
    bool IsCopyable() { return true; }
    void Copy();
    bool IsPasteable() { return true; }
    void Paste();
    void SetUserID(const std::u16string& id);
    bool IsMemoVisible();
    bool IsBuddyVisible();
    bool IsTalkVisible();
    void ShowMemo(bool show);
    void ShowBuddy(bool show);
    void ShowTalk(bool show, const std::u16string& id);
    void MemoEnable(bool enable);
    void BuddyEnable(bool enable);
    void ShowOption();
    bool IsOptionVisible() { return m_bOptionVisible; }
    void DuringTransferFile(bool transfer);
    void AboutBox();

    // What the rest of the control calls.
    void SendHostText(const char* text, int kind);
    void ShowMessenger(bool show);
    void EnableMainFrame(bool enable);
    // The host's profile string (section, key, default).
    std::string HostProfile(const char* section, const char* key, const char* defaultValue);
    // Asks the host for the current member ID.
    void RefreshUserId();
    bool IsGuest() const;
    bool IsTransfer() const { return m_bTransfer; }
    bool IsVisibleFlag() const { return m_bVisible; }
    void SetVisibleFlag(bool visible) { m_bVisible = visible; }
    bool IsOpenedForTalk() const { return m_bOpenedForTalk; }
    CMessengerDlg* Messenger() const;
    // The exposure dialog while it is open (it takes the host's later exposure answers).
    void SetExposureDlg(CBuddyExposureDlg* dialog);

    // platform::PropertyPageOwner: the properties verb shows the module's one page, "General".
    std::vector<CLSID> GetPropertyPages() const override;
    std::string GetPropertyCaption() const override;

private:
    LRESULT OnCreate();
    void OnDestroy();
    void OnInfoMemo(LPARAM lParam);
    void OnInfoBuddy();
    void OnInfoTalk();
    void ProcessMemoRecord();
    void OnBuddyRecord(const std::string& record);
    void OnTalkRecord(const std::string& record);
    // Pulls one record of a ring with the given get and update events; empty when nothing came.
    template <typename Get, typename Update> bool Pull(std::string* bytes);
    void SwitchToMemoLayout();

    bool m_bOptionVisible = false;
    bool m_bTransfer = false;
    CMemoRecvBuffer m_recv;
    QPointer<CMessengerDlg> m_pMessenger;
    bool m_bVisible = false;
    bool m_bMemoEnabled = true;
    bool m_bBuddyEnabled = true;
    bool m_bExposureKnown = false;
    bool m_bOpenedForTalk = false;
    bool m_bDestroyed = false;
    // A memo notice came while the window was hidden. The frame shows the window right after it
    // hands over the session's first memo, before the posted notice runs; the memo still gets its
    // prompt sound.
    bool m_bMemoArrivedHidden = false;
    QPointer<CBuddyExposureDlg> m_pExposureDlg;
};
