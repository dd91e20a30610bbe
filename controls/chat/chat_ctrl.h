// chat_ctrl.h: CChatCtrl, the chat service: one control that shows either the lobby (waiting-room
// users, the rooms, the users of the selected room) or one chat room (title bar, picture strip,
// output view, input line, member list of a conference). Host data arrives through RecvMsg as
// WM_HOSTEVENT letters, which it turns into its own registered messages; every request leaves
// through SendToHost as a '|' record and a request letter. Its dialogs never send: they hand back
// the commands 33331-33444, whose requests the control builds (chat_commands.cpp). It takes the
// main client's modal lock (slot 2) when the lobby is first built and gives it back on timer 0
// after 20 seconds at the latest. Texts are CP949.
#pragma once

#include "controls/chat/chat_dialogs.h"
#include "controls/chat/chat_packet_site.h"
#include "controls/chat/chat_packets.h"
#include "controls/chat/chat_session.h"
#include "controls/chat/command_windows.h"
#include "platform/com/control.h"

#include <QCursor>
#include <QRect>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

class CChatLobbyTitle;
class CChatWaitUserView;
class CChatRoomListView;
class CChatRoomUserView;
class CChatRoomTitle;
class CChatOutputView;
class CChatMemberList;
class CChatRoomData;
class CChatFindRoomMenu;
class CChatInputLine;
class CChatPictureStrip;
class CChatPhraseBar;
class CChatListWindows;
class CChatToolBar;
class CMenuItem;
class CTts;

class CChatCtrl : public platform::Control, public CChatSessionOwner {
public:
    // Timer 0 gives the start-up lock back after this long.
    static constexpr UINT kStartLockMs = 20'000;
    static constexpr LONG kLockSlot = 2;

    CChatCtrl();
    ~CChatCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DChat.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long sendOption);
    void CmdLineMsg(LPARAM text);
    void NotifyTTS();
    bool IsCopyable();
    void Copy();
    bool IsPasteable();
    void Paste();
    bool IsExitPossible();
    void ProcessPendingExit();
    void Terminate();

    // What the other parts of the control call.
    void SendToHost(int requestKind, const char* text);
    void SendInputText();
    void DrainHostData();
    void BeginSplitterDrag();
    void CreateLobbyWindows();
    void DestroyLobbyWindows();
    void LayoutLobby();
    void CreateRoomWindows();
    void DestroyRoomWindows();
    void LayoutRoom();
    void PostCommand(UINT command);
    // The chat toolbar's window, which receives the toolbar commands 33302-33312.
    void SetToolbarWindow(HWND toolbar) { m_hToolbar = toolbar; }
    void FireDoMemo(const std::string& id);
    std::string HostProfile(const char* section, const char* key, const char* defaultValue);
    void GiveBackStartLock() { ReleaseStartLock(); }
    // The host's fixed palette for drawing pictures (EventGetFixedPalette), 0 without one.
    LPARAM FixedPalette();
    void SetChatId(const std::string& id) { m_strChatId = id; }
    // The host ended the service: the control's window goes at once.
    void DestroyControlWindow();
    CChatHostPackets& Packets() { return m_packets; }
    CChatCtrlPacketSite& PacketSite() { return m_packetSite; }
    CChatDialogs& Dialogs() { return m_dialogs; }

    // Notices and dialogs the host's records and the toolbar open.
    void ShowWelcome() { m_dialogs.ShowWelcome(); }
    void ShowWait() { m_dialogs.ShowWait(); }

    // The control's commands 33331-33444; false for any other command.
    bool OnChatCommand(UINT command);
    // The windows of the other chat parts register here while they exist (command_windows.h).
    void SetCommandWindow(ChatWindow which, IChatCommandWindow* window);
    IChatCommandWindow* CommandWindow(ChatWindow which) const;
    void SetCommandChoice(int choice) { m_nCommandChoice = choice; }
    void SetSettingsChoice(int choice) { m_nSettingsChoice = choice; }
    int SettingsChoice() const { return m_nSettingsChoice; }
    void SetRoomListSetting(int setting) { m_nRoomListSetting = setting; }
    const std::string& SearchedId() const { return m_strSearchedId; }
    bool NoMoreRooms() const { return m_bNoMoreRooms; }
    void SetNoMoreRooms(bool none) { m_bNoMoreRooms = none; }
    // In a room, the input line takes the focus.
    void FocusInputInRoom();

    // CChatSessionOwner.
    int GetChatKind() const override { return m_nChatKind; }
    int GetSubKind() const override { return m_nSubKind; }
    std::string HostProfileString(const char* section, const char* key, const char* defaultValue) override {
        return HostProfile(section, key, defaultValue);
    }
    void ShowShortNotice(const std::string& text) override;
    bool IsSmallToolbar() const override { return m_bSmallToolbar; }
    void SetSmallToolbar(bool small) override { m_bSmallToolbar = small; }
    void LayoutCurrentScreen() override;
    int HorizontalDpi() const override;

    CChatSession& Session() { return m_session; }
    CChatRoomData* RoomData() const { return m_pRoomData.get(); }
    CTts* Tts() const { return m_pTts.get(); }
    CChatLobbyTitle* LobbyTitle() const { return m_pLobbyTitle; }
    CChatWaitUserView* WaitUserView() const { return m_pWaitUserView; }
    CChatRoomListView* RoomListView() const { return m_pRoomListView; }
    CChatRoomUserView* RoomUserView() const { return m_pRoomUserView; }
    CChatRoomTitle* RoomTitle() const { return m_pRoomTitle; }
    CChatOutputView* OutputView() const { return m_pOutputView; }
    CChatMemberList* MemberList() const { return m_pMemberList; }
    CChatPictureStrip* PictureStrip() const { return m_pPictureStrip; }
    CChatInputLine* InputLine() const { return m_pInputLine; }
    // The find-room menu's window, made when missing.
    CChatFindRoomMenu& FindRoomMenu();
    CChatPhraseBar* PhraseBar() const { return m_pPhraseBar; }
    CChatToolBar* ToolBar() const { return m_pToolBar; }
    // The list, roster, search, picture and quick-phrase windows.
    CChatListWindows& ListWindows() { return *m_pListWindows; }
    // What the chat toolbar's room-list and information-search commands call in a room.
    void OpenRoomListDialog();
    void RunSearchMenuCommand(int command);

    bool IsBusy() const { return m_bBusy; }
    void SetBusy(bool busy) { m_bBusy = busy; }
    bool IsInRoom() const { return m_bInRoom; }
    void SetInRoom(bool inRoom) { m_bInRoom = inRoom; }
    bool IsAudience() const { return m_nChatKind == 3 && m_bAudience; }
    void SetAudience(bool audience) { m_bAudience = audience; }
    int PendingKind() const { return m_nPendingKind; }
    void SetPendingKind(int kind) { m_nPendingKind = kind; }
    bool IsExitPending() const { return m_bPendingExit; }
    bool HasParticipantsPane() const { return m_bParticipantsPane; }
    void SetParticipantsPane(bool shown) { m_bParticipantsPane = shown; }
    int RoomListSetting() const { return m_nRoomListSetting; }
    short SendOption() const { return m_nSendOption; }
    void SetFindRoomChoice(int choice) { m_nFindRoomChoice = choice; }
    int FindRoomChoice() const { return m_nFindRoomChoice; }
    void SetInfoSearchChoice(int choice) { m_nInfoSearchChoice = choice; }
    int InfoSearchChoice() const { return m_nInfoSearchChoice; }
    const std::string& ChatId() const { return m_strChatId; }
    const std::string& PictureLetter() const { return m_strPictureLetter; }
    const std::string& OwnNickname() const { return m_strOwnNickname; }
    void SetOwnNickname(const std::string& nickname) { m_strOwnNickname = nickname; }
    // The shared text buffer: the typed line, a chosen ID, a new nickname (at most 199 bytes).
    const std::string& SharedText() const { return m_strShared; }
    void SetSharedText(std::string_view text);
    // A nickname or room title asked of the host goes into the shared text buffer, and a copy of
    // its own waits for the answer: a line typed or a name picked meanwhile rewrites the buffer.
    void KeepRequestedName(std::string_view name);
    const std::string& RequestedName() const { return m_strRequestedName; }
    const std::array<std::string, 10>& QuickPhrases() const { return m_arrPhrases; }
    void SetHeader(const std::string& text, bool on);
    void SetFooter(const std::string& text, bool on);
    const std::string& Header() const { return m_strHeader; }
    bool IsHeaderOn() const { return m_bHeaderOn; }
    const std::string& Footer() const { return m_strFooter; }
    bool IsFooterOn() const { return m_bFooterOn; }
    // 1 while the help list arrives, 2 while a command's explanation is awaited, 0 otherwise.
    int HelpState() const { return m_nHelpState; }
    void SetHelpState(int state) { m_nHelpState = state; }
    // The text the input line's paste inserts (the last line copied from the output view).
    const std::string& PasteText() const { return m_strPasteText; }
    void SetPasteText(const std::string& text) { m_strPasteText = text; }
    // Pixels of the splitter positions the layout uses now.
    QRect LobbySplitterRegion() const { return m_rectLobbySplitter; }
    QRect RoomSplitterRegion() const { return m_rectRoomSplitter; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LRESULT OnCreate();
    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void ReleaseStartLock();
    void DestroyRoomPanes();
    void CreateSpeech();
    void FreeSpeech();

    // Commands.
    void SendRequest(const std::optional<chat_request::Request>& request);
    std::string WindowText(ChatWindow which) const;
    void CloseCommandWindow(ChatWindow which);
    void CloseActiveWindow(std::initializer_list<ChatWindow> which);
    void RequestLobbyLists();
    void ContinueAfterNoticeClosed();
    void RunFindRoom();
    void RunCommandChoice();
    void RunInfoSearch();
    void RunStop();
    void RunSettings();
    void RunPictureOrPhrases();

    // Splitters.
    void UpdateCursor(QPoint point);
    void SplitterButtonDown(QPoint point);
    bool AcceptsSplitterAt(int y) const;
    void LayoutForSplitter(int y);
    int TitleHeight(const QWidget* title) const;
    // Places the tool bar along the bottom and gives its height.
    int PlaceToolBar();

    CChatProfile& m_profile;
    CChatSession m_session;
    CChatCtrlPacketSite m_packetSite{*this};
    CChatHostPackets m_packets{m_session, m_packetSite};
    CChatDialogs m_dialogs{*this};
    std::array<IChatCommandWindow*, static_cast<std::size_t>(ChatWindow::Count)> m_arrWindows{};
    bool m_bFirstActivation = true;
    CChatLobbyTitle* m_pLobbyTitle = nullptr;
    CChatWaitUserView* m_pWaitUserView = nullptr;
    CChatRoomListView* m_pRoomListView = nullptr;
    CChatRoomUserView* m_pRoomUserView = nullptr;
    CChatRoomTitle* m_pRoomTitle = nullptr;
    CChatOutputView* m_pOutputView = nullptr;
    CChatMemberList* m_pMemberList = nullptr;
    CChatPictureStrip* m_pPictureStrip = nullptr;
    CChatInputLine* m_pInputLine = nullptr;
    CChatPhraseBar* m_pPhraseBar = nullptr;
    CChatToolBar* m_pToolBar = nullptr;
    std::unique_ptr<CChatRoomData> m_pRoomData;
    std::unique_ptr<CChatFindRoomMenu> m_pFindRoomMenu;
    std::unique_ptr<CChatListWindows> m_pListWindows;
    std::unique_ptr<CTts> m_pTts;

    int m_nChatKind = 0;
    int m_nSubKind = 0;
    bool m_bAudience = false;
    bool m_bInRoom = false;
    int m_nFindRoomChoice = 0;
    int m_nInfoSearchChoice = 0;
    int m_nCommandChoice = 0;
    int m_nSettingsChoice = 0;
    int m_nHelpState = 0;
    std::string m_strSearchedId;
    bool m_bNoMoreRooms = false;
    int m_nPendingKind = 1;
    bool m_bBusy = true;
    bool m_bLayoutOff = false;
    bool m_bParticipantsPane = false;
    std::string m_strChatId;
    std::string m_strOwnNickname;
    std::string m_strPictureLetter;
    std::string m_strShared;
    std::string m_strRequestedName;
    std::string m_strPasteText;
    std::array<std::string, 10> m_arrPhrases;
    std::string m_strHeader;
    std::string m_strFooter;
    bool m_bHeaderOn = false;
    bool m_bFooterOn = false;
    bool m_bSmallToolbar = false;
    int m_nRoomListSetting = 0;
    bool m_bPendingExit = false;
    short m_nSendOption = 0;
    bool m_bStartLockHeld = false;
    bool m_bDestroyed = false;

    int m_nLobbySplitter = 0;
    int m_nRoomSplitter = 0;
    QRect m_rectLobbySplitter;
    QRect m_rectRoomSplitter;
    bool m_bDraggingLobby = false;
    bool m_bDraggingRoom = false;
    QCursor m_resizeCursor{Qt::SizeVerCursor};
    CMenuItem* m_pMenuItem = nullptr;
    HWND m_hToolbar;
};
