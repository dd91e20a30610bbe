// messenger_dlg.h: CMessengerDlg (dialog 130, "Veskaro98 "), the member's messenger: a resizable
// pop-up window that the memo control owns. Its ID-list layout shows the ID tree and seven small
// buttons; its memo layout the tabs, the recipient field, the received-memo list, the memo text,
// the tree behind a splitter and the command buttons. It sends memos and talk lines, takes apart
// what arrives, gives each sender a colour slot, runs one-to-one memos and talks, keeps the
// settings in the registry, and announces with notes, the ticker and the transfer notice. Texts
// are CP949 bytes.
#pragma once

#include "controls/memo/buddy_tree_port.h"
#include "controls/memo/core/memo_layout.h"
#include "controls/memo/core/memo_lines.h"
#include "controls/memo/core/memo_settings.h"
#include "controls/memo/memo_list.h"
#include "platform/core/messages.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <string>

class CMemoCtrl;
class CMemoEdit;
class CRecipientEdit;
class CMemoTabCtrl;
class CMemoTicker;
class CTransferNoticeDlg;
class CAwayMsgDlg;
class CBuddyNotifier;
class CTts;
class CMemoToolTip;
class QLabel;
class QPushButton;

class CMessengerDlg : public QDialog, public MessageWindow, public IMemoListOwner {
public:
    static constexpr UINT kMemberTimerMs = 10'000;

    explicit CMessengerDlg(CMemoCtrl& control);
    ~CMessengerDlg() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Records (sending and receiving).
    void SendText(const std::string& text);
    void OnMemoText(const std::string& text);
    // Talks.
    void OpenTalk(const std::string& id, bool asking);
    void OnTalkAccepted();
    void OnTalkEnded();
    void OnBuddyState(const std::string& koreanId, const std::string& englishId, bool online);
    // Layout.
    void ToggleLayout();
    bool IsIdListLayout() const { return m_bIdListLayout; }
    void ApplyLayout();
    void SetLeadLine(int x);
    // The tab control's change of the shown tab.
    void OnTabShown(int from, int to);
    // The list's lines.
    void AddReceivedLine(const std::string& line, bool clearSelection);
    // The sender slot of a line: -1 own, 0-11, or -2 (all taken); the icon it gets.
    int ResolveSenderSlot(const std::string& line, int* icon);
    int SlotOfPartner(const std::string& id, int* icon);
    QColor GetSlotColour(int slot) const;
    // Commands.
    void OnCommand(int id);
    void CloseWindow();
    void RunOptions();
    void ShowSmiley(int command);

    // What the control reads and writes.
    const std::string& UserId() const { return m_strUserID; }
    void SetUserId(const std::string& id) { m_strUserID = id; }
    void SetRecipient(const std::string& text);
    std::string Recipient() const;
    bool IsTalking() const { return m_bTalking; }
    const std::string& TalkPartner() const { return m_strTalkPartner; }
    void SetExposure(int mode, const std::string& allow, const std::string& deny);
    int ExposureMode() const { return m_nExposureMode; }
    const std::string& AllowList() const { return m_strAllow; }
    const std::string& DenyList() const { return m_strDeny; }
    void SetAutoActivation(bool on) { m_bAutoActivation = on; }
    bool AutoActivation() const { return m_bAutoActivation; }
    bool IsAwayMode() const { return m_bAway; }
    void SetAwayMode(bool away) { m_bAway = away; }
    bool IsRefused() const { return m_bRefused; }
    memo::MemoSettings& Settings() { return m_settings; }
    const memo::MemoSettings& Settings() const { return m_settings; }
    CTts* Tts() const { return m_pTts.get(); }
    void StartSpeech();
    void StopSpeech();
    void FreeSpeech();
    void Speak(const std::string& line);
    IBuddyTree& Tree() { return *m_pTree; }
    CMemoTabCtrl& Tabs() { return *m_pTabs; }
    CBuddyNotifier& Notifier() { return *m_pNotifier; }
    CMemoListBox& MainList() { return *m_pList; }
    CMemoEdit& MemoText() { return *m_pMemoText; }
    CRecipientEdit& RecipientField() { return *m_pRecipient; }
    CMemoTicker& Ticker() { return *m_pTicker; }
    CTransferNoticeDlg& TransferNotice() { return *m_pNotice; }
    QPushButton* Button(int id) const;
    // The tip of a command button, and a new text for it (kept by pointer).
    CMemoToolTip* Tip(int id) const;
    void SetTip(int id, const char* text);
    QWidget* Control(int id) const;
    CMemoCtrl& Ctrl() { return m_control; }
    // The memo tab's recipient IDs written when list lines are selected.
    void OnListSelectionChanged() override;
    // Reads the member ID again; a new member's local groups replace the old one's.
    void CheckMember();
    // The control's end: the close handling, then the window goes.
    void OnControlDestroy();

    // IMemoListOwner.
    QColor ListBackground() const override;
    QColor SlotColour(int slot) const override { return GetSlotColour(slot); }
    bool ShowsTime() const override { return m_settings.showTime; }
    QWidget* NoteOwner() override { return this; }
    std::string OwnId() const override { return m_strUserID; }
    bool MemoTabCurrent() const override;
    void AddToFriends(const std::string& id) override;
    memo::CRecentFiles* RecentFiles() override { return &m_recent; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct SenderSlot {
        bool used = false;
        std::string id;
    };

    void Build();
    void Initialise();
    void LoadSettings();
    void SaveSettings();
    void SendFromMemoTab(const std::string& text);
    void ReceiveWithoutTalk(const std::string& text);
    void ReceiveDuringTalk(const std::string& text);
    void SendAwayReply();
    void EndTabOrTalk();
    void ToggleRefusal();
    void OpenOneToOne();
    void UpdateLayoutButton();
    memo::MemoRect WindowRect() const;
    void MoveTo(const memo::MemoRect& rect);
    void Note(const std::string& text, int kind = 0);

    CMemoCtrl& m_control;
    CRecipientEdit* m_pRecipient = nullptr;
    CMemoEdit* m_pMemoText = nullptr;
    CMemoTabCtrl* m_pTabs = nullptr;
    QWidget* m_pSplitter = nullptr;
    IBuddyTree* m_pTree = nullptr;
    CMemoListBox* m_pList = nullptr;
    CMemoTicker* m_pTicker = nullptr;
    QLabel* m_pTickerIcon = nullptr;
    std::map<int, QPushButton*> m_buttons;
    std::map<int, QLabel*> m_labels;
    std::map<int, CMemoToolTip*> m_tips;
    CTransferNoticeDlg* m_pNotice = nullptr;
    std::unique_ptr<CTts> m_pTts;
    std::unique_ptr<CBuddyNotifier> m_pNotifier;

    std::string m_strUserID;
    memo::MemoSettings m_settings;
    memo::CRecentFiles m_recent;
    memo::MemoRect m_workArea;
    bool m_bIdListLayout = false;
    bool m_bTalking = false;
    bool m_bAway = false;
    bool m_bRefused = false;
    bool m_bAutoActivation = true;
    int m_nExposureMode = 0;
    std::string m_strAllow;
    std::string m_strDeny;
    std::string m_strTalkPartner;
    std::array<SenderSlot, 12> m_slots;
    QPointer<CAwayMsgDlg> m_pAwayDlg;
    bool m_bInitialised = false;
    // The client rectangle as the last sizing left it; the splitter's limit is taken from it.
    QRect m_clientRect;
};
