// chat_packets.h: CChatHostPackets, the chat control's protocol with the host: the handlers of the
// nine host letters (start, configuration, content, lists, text lines, dialog answers, files,
// photos, exit), the step after a notice, the picture-letter answer and the lobby list request.
// It keeps the protocol state between deliveries (list kind and state, configuration step, photo
// transfer) and reaches windows and the main client only through CChatPacketSite, so that it runs
// without widgets. Texts are CP949 bytes. User-interface thread only.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>

#include <string>
#include <string_view>

class CChatSession;

// What the packet handlers need of the chat control, its windows and the main client.
class CChatPacketSite {
public:
    virtual ~CChatPacketSite() = default;

    // The main client's pending host data: option 0 one NUL-terminated record, 1 everything.
    virtual std::string_view PullHostData(short option) = 0;
    virtual void ReleaseHostData(std::size_t length) = 0;
    // A letter that is not the control's goes back to the main client unreleased.
    virtual void HandBack(char letter, LPARAM lParam) = 0;
    virtual void SendToHost(int requestKind, const std::string& record) = 0;
    // EventServiceStatus(6, 2, 2): the start-up lock goes back.
    virtual void ReleaseStartLock() = 0;
    virtual void WarningBox(const char* text, const char* title) = 0;

    // Control state.
    virtual int ChatKind() const = 0;
    virtual int SubKind() const = 0;
    virtual bool InRoom() const = 0;
    virtual int PendingKind() const = 0;
    virtual void SetPendingKind(int kind) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual int RoomListSetting() const = 0;
    virtual const std::string& ChatId() const = 0;
    virtual void SetChatId(const std::string& id) = 0;
    virtual const std::string& PictureLetter() const = 0;
    virtual const std::string& OwnNickname() const = 0;
    virtual void SetOwnNickname(const std::string& nickname) = 0;
    virtual void SetAudience(bool audience) = 0;
    virtual void SetNoMoreRooms(bool none) = 0;
    // The new title or nickname the last "N|" or "REN|" request carried.
    virtual std::string RequestedName() const = 0;

    // Notices and dialogs.
    virtual void ShowWelcome() = 0;
    virtual void CloseWelcome() = 0;
    // The start notice and the flash note only show their text; the handlers go on at once.
    virtual void ShowStartNotice(const std::string& text) = 0;
    virtual void ShowShortNotice(const std::string& text) = 0;
    virtual void ShowLongNotice(const std::string& text) = 0;
    virtual void ShowNoticeBoard(const std::string& text) = 0;
    virtual void ShowSurveyNotice(const std::string& text) = 0;
    virtual void ShowTextPopup(std::string_view record) = 0;
    virtual void ShowFlashNote(const std::string& text) = 0;
    virtual void ShowInputBox(const std::string& text) = 0;
    virtual void ShowVote(const std::string& text) = 0;
    virtual void ShowWait() = 0;
    virtual void CloseWait() = 0;
    // The report question; true when the member agreed to the recording.
    virtual bool AskReport(const std::string& question) = 0;
    virtual void CloseControl() = 0;

    // Screens.
    virtual void EnterRoomScreen() = 0;
    virtual void LeaveRoomScreen() = 0;
    virtual void FocusInput() = 0;

    // The lobby.
    virtual void AddWaitingUsers(const std::string& row) = 0;
    virtual void AddRoom(const std::string& record) = 0;
    virtual void AddAudienceRow(const std::string& record) = 0;
    virtual void FinishRoomList() = 0;
    virtual void ShowRoomCountInTitle() = 0;

    // The room.
    virtual void LoadRoom(const std::string& record) = 0;
    virtual void SetAudienceCount(const std::string& count) = 0;
    virtual void AppendLine(const std::string& speaker, const std::string& text) = 0;
    virtual void SetRoomTitle(const std::string& title) = 0;
    virtual void SetRoomOwner(const std::string& owner) = 0;
    virtual void AddParticipant(const std::string& nickname, const std::string& id,
                                const std::string& letter) = 0;
    virtual void RemoveParticipant(const std::string& id) = 0;
    virtual void RenameParticipant(const std::string& id, const std::string& nickname) = 0;
    virtual void ShowPicture(const std::string& id, const std::string& letter) = 0;
    virtual void MarkTalking(const std::string& nickname) = 0;
    virtual void PlayAction(const std::string& nickname, int actionCommand) = 0;

    // Rows of the lists other windows own (user list, expression commands, help, club users,
    // minutes, rosters, room information and search, room-list dialogs): kind is the LIST kind,
    // state 1 a new list, 2 further rows. false when no window takes them now.
    virtual bool OfferListRow(int listKind, int listState, const std::string& record) = 0;
    // The end of such a list (its window is enabled and activated).
    virtual void FinishOtherList(int listKind) = 0;
    // The window waiting for a dialog answer is released; true while a roster dialog stays open.
    virtual bool ReleaseWaitingWindow() = 0;
    // The user-information answer (pending kind 78): an empty record closes that dialog.
    virtual void ShowUserInformation(const std::string& record) = 0;
};

class CChatHostPackets {
public:
    // Configuration steps of the CONF kinds.
    enum Step { kNoStep = 0, kStepStart = 1, kStepNotice = 2, kStepEnter = 3, kStepLeave = 4, kStepQuit = 6 };

    CChatHostPackets(CChatSession& session, CChatPacketSite& site);
    ~CChatHostPackets();
    CChatHostPackets(const CChatHostPackets&) = delete;
    CChatHostPackets& operator=(const CChatHostPackets&) = delete;

    void OnInfoExecSrt();
    void OnInfoExit();
    void OnInfoConf(LPARAM lParam);
    void OnInfoContent(LPARAM lParam);
    void OnInfoList(LPARAM lParam);
    void OnInfoText(LPARAM lParam);
    void OnInfoDialog(LPARAM lParam);
    void OnInfoFile(LPARAM lParam);
    void OnInfoJpg(LPARAM lParam);

    void ContinueAfterNotice();
    void SendPictureLetter();
    void SendLobbyListRequest();

    int ConfigStep() const { return step_; }
    void SetConfigStep(int step) { step_ = step; }
    int ListKind() const { return listKind_; }
    int ListState() const { return listState_; }
    bool HasPhoto() const { return photoFlag_; }
    // The photo being received (valid between its header and its last piece).
    const std::string& PhotoPath() const { return photoPath_; }

    // The photo folder; set by the control from the host's UpDir.
    void SetPhotoFolder(const std::string& folder) { photoFolder_ = folder; }

private:
    void DrainAll();
    void MemoryError();
    void PacketError();
    void ShowNoticeText(const std::string& text);
    void HandleConfRecord(std::string_view record);
    void HandleListRecord(std::string_view record);
    bool HandleListHeader(std::string_view record);
    void HandleWaitingRow(std::string_view record);
    void HandleRoomRow(std::string_view record);
    void HandleAudienceRow(std::string_view record);
    void EndList();
    void HandleSpokenLine(std::string nickname, const std::string& text);
    void HandleSystemLine(const std::string& text);
    void HandleDialogText(const std::string& text);
    void EndDialogReply();
    void OpenPhoto(std::string_view header);
    void ClosePhoto();

    CChatSession& session_;
    CChatPacketSite& site_;
    int step_ = kNoStep;
    int listKind_ = 0;
    int listState_ = 0;
    bool photoFlag_ = false;
    int photoFd_ = -1;
    bool photoDraining_ = false;
    std::string photoId_;
    std::string photoPath_;
    std::string photoFolder_;
};
