// wait_room_wnd.h: CWaitRoomWnd, the Go lobby's window (child 506 of the Go control): the host
// intake that turns the deliveries of nine letters into records and acts on them, the request tag
// and busy flag that route the host's answers, the one send routine of every request, the commands
// the lobby's dialogs post, the notices, the two faces (waiting room and room) and the window's
// life. The lobby's panes, tool bar and most of its dialogs are made by their own classes; the
// lobby tests each one for existence before it uses it. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/lobbychat/room_member_table.h"
#include "controls/reriv/waitroom/lobby_layout.h"
#include "controls/reriv/waitroom/lobby_requests.h"
#include "platform/core/messages.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

class CTts;

namespace chatcommon {
class CChatWaitDlg;
class CChatFlashNoteDlg;
class CChatNoticeDlg;
} // namespace chatcommon

namespace reriv {

class CVozedAtrl;
class CLobbyWelcomeDlg;
class CFindRoomDlg;
class CRerivNoticeBoardDlg;
class CRerivNoticeDlg;
class CRerivInputDlg;
class CLobbyCountHeader;
class CWaitMemberListView;
class CRoomListView;
class CRoomMemberListView;
class CRoomHeaderStatic;
class CLobbyOutputView;
class CLobbyInputEdit;
class CWaitRoomToolBar;
class CChatPhraseBar;
class CChatPictureStrip;
class CLookupDialogs;
class CLobbyCommandWnd;
class CLobbySettingsWnd;
class CLobbyHelpDlg;
class CRoomInviteDlg;
class CGameRequestReceivedDlg;
class CGameRequestResultDlg;
class CRecentResultsDlg;

class CWaitRoomWnd : public QWidget, public MessageWindow, public CChatSessionOwner {
public:
    static constexpr UINT_PTR kWelcomeTimer = 560;
    static constexpr UINT kWelcomeTickMs = 200;
    // The hand-over buffer holds at most this many bytes.
    static constexpr std::size_t kHandOverSize = 255;
    // A chat line with its header and tail, and the input box's prompt, are at most this long.
    static constexpr std::size_t kLineLimit = 1023;
    // The short and room notices show at most this much.
    static constexpr std::size_t kNoticeLimit = 255;
    static constexpr LONG kLockSlot = 1;

    explicit CWaitRoomWnd(CVozedAtrl& control);
    ~CWaitRoomWnd() override;

    // Runs the window's creation; false when it failed.
    bool Create();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Intake.
    void RouteHostMessage(LONG msg, LONG letter, LPARAM lParam, short send);
    void DrainServiceData();

    // Requests.
    void SendRequest(int kind, const char* text);
    void SendInputLine();

    // Notices.
    void ShowWelcomeWait();
    void ShowWaitNotice();
    void CloseWaitNotice();
    void ShowRoomNotice(const std::string& text);
    void ShowLongNotice(const std::string& text);
    void ShowChatNotice(const std::string& text);
    void ShowShortNotice(const std::string& text) override;
    void ShowInputBox(const std::string& prompt);
    // The game-request notices: a request received ("BA") and the member's own pending ("BR"); a
    // second of a kind is not opened while one is open. Both close on a short notice and a start.
    void ShowGameRequest(const std::string& text);
    void ShowGameRequestResult(const std::string& text);
    void CloseGameRequestNotices();
    void ApplyConfigKind();

    // A command of the tool bar's find-room menu (1822 .. 1826), as the menu gives it.
    void OpenFindRoom(int menuCommand);
    // Re-reads the speech switch (the control's NotifyTTS).
    void ReadSpeechSwitch();

    // The two faces: their panes made, removed and laid out.
    void CreateLobbyPanes();
    void DestroyLobbyPanes();
    void LayoutLobby();
    void CreateRoomPanes();
    void DestroyRoomPanes();
    void LayoutRoom();
    // The waiting-room face made anew (the tool bar's room list button).
    void RebuildLobbyFace();
    // Lays the face out again from the dragged divider position.
    void LayoutForDivider();
    // A left press at y (lobby coordinates) on a divider starts its drag.
    void StartDividerDrag(int y);
    int DividerPosition() const { return inRoom_ ? roomDivider_ : lobbyDivider_; }
    PaneRect DividerBand() const { return inRoom_ ? roomBand_ : lobbyBand_; }

    // What the panes ask of the lobby. Clicks on a list count only when the lobby is not busy and
    // no input box waits (it is brought forward instead).
    bool AcceptsListClicks();
    // action 0 invite, 1 memo, 2 profile of the member id.
    void UserCommand(int action, const std::string& id);
    // The main client opens its memo window to id ("" for no address).
    void DoMemo(const std::string& id);
    // The list settings of the settings menu (a click on a header).
    void OpenListSettings();
    void FocusInputLine();
    void CopyFromOutput();
    void PasteIntoInput();
    const std::string& PasteText() const { return pasteText_; }
    void SetPasteText(const std::string& text) { pasteText_ = text; }
    bool OutputScrollLocked() const;
    void ToggleToolbarSize() { session_.ToggleToolbarSize(); }
    void RepaintControl();
    void SetHelpState(int state) { helpState_ = state; }

    // State the control and the dialogs read and change.
    bool IsBusy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    int RequestTag() const { return tag_; }
    void SetRequestTag(int tag) { tag_ = tag; }
    int ConfigKind() const { return configKind_; }
    bool InRoom() const { return inRoom_; }
    void SetPendingExit() { pendingExit_ = true; }
    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    bool PhotoFlag() const { return photoFlag_; }
    bool EndOfRooms() const { return endOfRooms_; }
    int ListDestination() const { return listDestination_; }
    const std::string& MemberId() const { return memberId_; }
    // The member's nickname in the room, as the picture strip last showed it.
    const std::string& OwnNickname() const { return ownNickname_; }
    void SetOwnNickname(const std::string& nickname) { ownNickname_ = nickname; }
    const std::string& UserType() const { return userType_; }
    const std::string& HandOver() const { return handOver_; }
    void SetHandOver(std::string_view text);
    void SetFindKind(int kind) { findKind_ = kind; }
    void SetSearchKind(int kind) { searchKind_ = kind; }

    // What the dialogs of the command, search, settings and game request menus leave before they
    // post their command (33383, 33385, 33387, 33373).
    void SetCommandFields(int code, const CommandFields& fields) {
        pendingCommand_ = code;
        commandFields_ = fields;
    }
    void SetSearchText(const std::string& text) { searchText_ = text; }
    struct SettingsFields {
        std::string header;
        std::string tail;
        std::string range;
    };
    void SetSettingsFields(int code, const SettingsFields& fields) {
        pendingSettings_ = code;
        settings_ = fields;
    }
    void SetListDestination(int destination) { listDestination_ = destination; }
    void SetGameRequest(const GameRequestFields& fields) { gameRequest_ = fields; }
    // The picture dialog's choice (index 0-19) and the phrase editor's ten phrases (33391).
    void OnPictureChosen(int index);
    void OnPhrasesEdited(const std::array<std::string, 10>& phrases);
    const std::string& LastLookup() const { return lastLookup_; }
    void SetHeader(const std::string& text, bool on);
    void SetTail(const std::string& text, bool on);
    const std::array<std::string, 10>& Phrases() const { return phrases_; }
    bool HoldsLock() const { return lockHeld_; }
    CChatSession& Session() { return session_; }
    CTts* Tts() const { return tts_.get(); }

    CLobbyWelcomeDlg* WelcomeNotice() const { return welcome_; }
    chatcommon::CChatWaitDlg* WaitNotice() const { return wait_; }
    chatcommon::CChatFlashNoteDlg* RoomNotice() const { return roomNotice_; }
    CRerivNoticeBoardDlg* NoticeBoard() const { return noticeBoard_; }
    chatcommon::CChatNoticeDlg* ChatNotice() const { return chatNotice_; }
    CRerivNoticeDlg* ShortNotice() const { return shortNotice_; }
    CRerivInputDlg* InputBox() const { return inputBox_; }
    CGameRequestReceivedDlg* GameRequestNotice() const { return requestNotice_; }
    CGameRequestResultDlg* GameRequestResultNotice() const { return resultNotice_; }
    CRecentResultsDlg* RecordList() const { return recordList_; }
    // What cancels the record list the host is sending ("L|S|" or "ID|S|").
    const std::string& StopRequest() const { return stopRequest_; }
    // The find-room menu window's dialog, when one is open.
    CFindRoomDlg* FindRoom() const;
    CLobbyCountHeader* CountHeader() const { return countHeader_; }
    CWaitMemberListView* WaitMemberList() const { return waitMembers_; }
    CRoomListView* RoomList() const { return roomList_; }
    CRoomMemberListView* RoomMemberList() const { return roomMembers_; }
    CRoomHeaderStatic* RoomHeader() const { return roomHeader_; }
    CLobbyOutputView* OutputView() const { return output_; }
    CLobbyInputEdit* InputLine() const { return input_; }
    CChatPhraseBar* PhraseBar() const { return phraseBar_; }
    CChatPictureStrip* PictureStrip() const { return strip_; }
    // The member pictures of the room face are shown (the profile's "PIC_STATE").
    bool PicturesShown() const { return picturesShown_; }
    void SetPicturesShown(bool shown) { picturesShown_ = shown; }
    CRoomMemberTable* MemberTable() const { return memberTable_.get(); }
    CWaitRoomToolBar* ToolBar() const { return toolbar_; }
    // The room list, lookup, search, profile, picture and phrase dialogs.
    CLookupDialogs* Lookups() const { return lookups_.get(); }

    // The command and settings menu windows (508, 510), made on their first command, and the help
    // and invitation dialogs of the tool bar; each goes with its close command.
    CLobbyCommandWnd& CommandWnd();
    CLobbySettingsWnd& SettingsWnd();
    CLobbyCommandWnd* CommandWindow() const { return commandWnd_; }
    CLobbySettingsWnd* SettingsWindow() const { return settingsWnd_; }
    CLobbyHelpDlg* HelpDialog() const { return helpDlg_; }
    CRoomInviteDlg* InviteDialog() const { return inviteDlg_; }
    // The tool bar's help: the open dialog comes forward, else it opens and "H|" is sent.
    void OpenHelp();
    void OpenInvite();
    const std::string& Header() const { return header_; }
    bool HeaderOn() const { return headerOn_; }
    const std::string& Tail() const { return tail_; }
    bool TailOn() const { return tailOn_; }

    // CChatSessionOwner.
    std::string HostProfileString(const char* section, const char* key, const char* defaultValue) override;
    bool IsSmallToolbar() const override { return smallToolbar_; }
    void SetSmallToolbar(bool small) override { smallToolbar_ = small; }
    void LayoutCurrentFace() override;
    int HorizontalDpi() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The intake's handlers, one per letter.
    void OnInfoExecSrt();
    void OnInfoExit();
    void OnInfoConf(LPARAM lParam);
    void OnInfoContent(LPARAM lParam);
    void OnInfoList(LPARAM lParam);
    void OnInfoFile();
    void OnInfoText();
    void OnInfoDialog(LPARAM lParam);
    void OnInfoJpg(LPARAM lParam);
    // Appends the delivery's piece to the reassembly buffer and consumes it from the host;
    // false when the host gave nothing.
    bool TakePiece(LPARAM lParam, short option);
    void HandleConfRecord(std::string_view record);
    void HandleContentRecord(int kind, std::string_view record);
    void HandleStartRecord(std::string_view record);
    void HandleDialogRecord(std::string_view record);
    void FinishDialogTransfer();
    // False when the record is to be handled again as a waiting-member record.
    bool HandleListRecord(std::string_view record);
    void FinishListTransfer();
    void HandleTextLine(std::string_view line);
    void HandleSystemLine(const std::string& text);
    void HandleRoomRow(std::string_view row);
    void HandleWaitingMembers(std::string_view text);
    void FinishRoomList();
    void SendFirstListRequest();
    void SendPictureChoice();
    RoomMetrics CurrentRoomMetrics();

    // Commands.
    void OnCommand(UINT command);
    void OnRequestCommand(UINT command);
    void OnSettingsCommand();
    void OnCloseCommand();
    void OnWelcomeTimeout();
    void CloseNotice(UINT command);
    void CloseWelcome();
    void OnInputOk();
    void OnInputCancel();
    void CloseFindRoom();
    void CloseJoinDialog();
    void CloseRoomListDialogs();
    // The close and confirm commands of the lookup, search, profile, picture and phrase dialogs.
    void OnLookupCommand(UINT command);
    void CloseCommandWnd();
    void CloseSettingsWnd();
    void CloseHelp();
    void CloseInvite();
    // The help list's rows by the help-list state, and its end.
    void HandleHelpRow(const std::string& text);
    void FinishHelpList();
    // Command code 11: the chat goes into the save dialog's file.
    void SaveChat(const CommandFields& fields);
    void OnRecordRequest();
    void CancelRecordList();
    void CloseRecordList();
    void OnGameRequestAnswer(UINT command);

    // The window's life.
    void OnClose();
    void OnDestroy();
    void DestroyWindow();
    void CreateLobbyFace();
    void CreateSpeech();
    void FreeSpeech();
    void TakeLock();
    void ReleaseLock();
    int ToolbarHeight();
    bool DividerHit(int y) const;
    void DragDividerTo(int y, bool finished);

    CVozedAtrl& control_;
    CChatSession session_;
    std::unique_ptr<CTts> tts_;

    bool firstCreation_ = true;
    bool busy_ = true;
    int tag_ = 1;
    int configKind_ = 0;
    bool inRoom_ = false;
    bool pendingExit_ = false;
    bool playing_ = false;
    bool photoFlag_ = false;
    bool endOfRooms_ = false;
    bool smallToolbar_ = false;
    bool lockHeld_ = false;
    bool destroyed_ = false;
    int listDestination_ = 0;
    int helpState_ = 0;
    int findKind_ = 0;
    int searchKind_ = 0;
    int pendingCommand_ = 0;
    int pendingSettings_ = 0;
    CommandFields commandFields_;
    SettingsFields settings_;
    GameRequestFields gameRequest_;
    std::string searchText_;
    std::string memberId_;
    std::string ownNickname_;
    std::string userType_;
    std::string lastLookup_;
    std::string stopRequest_ = "L|S|";
    std::string handOver_;
    std::array<std::string, 10> phrases_;
    std::string header_;
    std::string tail_;
    bool headerOn_ = false;
    bool tailOn_ = false;

    CLobbyWelcomeDlg* welcome_ = nullptr;
    chatcommon::CChatWaitDlg* wait_ = nullptr;
    chatcommon::CChatFlashNoteDlg* roomNotice_ = nullptr;
    CRerivNoticeBoardDlg* noticeBoard_ = nullptr;
    chatcommon::CChatNoticeDlg* chatNotice_ = nullptr;
    CRerivNoticeDlg* shortNotice_ = nullptr;
    CRerivInputDlg* inputBox_ = nullptr;
    CGameRequestReceivedDlg* requestNotice_ = nullptr;
    CGameRequestResultDlg* resultNotice_ = nullptr;
    CRecentResultsDlg* recordList_ = nullptr;
    // The member whose records the list shows (choice 1 of the browse dialog).
    std::string recordListCaption_;

    CLobbyCountHeader* countHeader_ = nullptr;
    CWaitMemberListView* waitMembers_ = nullptr;
    CRoomListView* roomList_ = nullptr;
    CRoomMemberListView* roomMembers_ = nullptr;
    CRoomHeaderStatic* roomHeader_ = nullptr;
    CLobbyOutputView* output_ = nullptr;
    CLobbyInputEdit* input_ = nullptr;
    CChatPhraseBar* phraseBar_ = nullptr;
    CChatPictureStrip* strip_ = nullptr;
    bool picturesShown_ = true;
    std::unique_ptr<CRoomMemberTable> memberTable_;
    CWaitRoomToolBar* toolbar_ = nullptr;
    std::unique_ptr<CLookupDialogs> lookups_;
    CLobbyCommandWnd* commandWnd_ = nullptr;
    CLobbySettingsWnd* settingsWnd_ = nullptr;
    CLobbyHelpDlg* helpDlg_ = nullptr;
    CRoomInviteDlg* inviteDlg_ = nullptr;
    std::string pasteText_;
    int lobbyDivider_ = 0;
    int roomDivider_ = 0;
    PaneRect lobbyBand_;
    PaneRect roomBand_;
    bool draggingLobby_ = false;
    bool draggingRoom_ = false;
};

// The list stream's kind and state, kept once for the module across deliveries.
struct ListStream {
    int kind = 0;
    int state = 0;
};
ListStream& TheListStream();

} // namespace reriv
