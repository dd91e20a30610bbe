// chat_packet_site.h: CChatCtrlPacketSite, what the host-packet handlers reach through in the real
// control: the main client's data and requests, the lobby and room panes (the picture strip among
// them), and the control's notices and dialogs (the report notice among them, run modally).
#pragma once

#include "controls/chat/chat_packets.h"

// Declares the adapter through which the packet handlers work on the live chat control without
// knowing its windows. They hold it as a CChatPacketSite and call it for host data, control state,
// screens, rows and dialogs, and the overrides pass the calls on to CChatCtrl or to something
// reached through it. Host data is pulled first and released once it has been used.
class CChatCtrl;

// Owns none of the panes or dialogs it drives; they are reached through the control at each call.
class CChatCtrlPacketSite : public CChatPacketSite {
public:
    explicit CChatCtrlPacketSite(CChatCtrl& ctrl);

    // A view into host memory, for use before ReleaseHostData.
    std::string_view PullHostData(short option) override;
    void ReleaseHostData(std::size_t length) override;
    void HandBack(char letter, LPARAM lParam) override;
    void SendToHost(int requestKind, const std::string& record) override;
    void ReleaseStartLock() override;
    void WarningBox(const char* text, const char* title) override;

    int ChatKind() const override;
    int SubKind() const override;
    bool InRoom() const override;
    // Tells which request is being answered: the handlers pick the target of a row or text by it
    // and set it to 1 when done.
    int PendingKind() const override;
    void SetPendingKind(int kind) override;
    void SetBusy(bool busy) override;
    int RoomListSetting() const override;
    const std::string& ChatId() const override;
    void SetChatId(const std::string& id) override;
    const std::string& PictureLetter() const override;
    const std::string& OwnNickname() const override;
    void SetOwnNickname(const std::string& nickname) override;
    void SetAudience(bool audience) override;
    void SetNoMoreRooms(bool none) override;
    // The name the user asked for, applied once the host's answer confirms it.
    std::string RequestedName() const override;

    void ShowWelcome() override;
    void CloseWelcome() override;
    void ShowStartNotice(const std::string& text) override;
    void ShowShortNotice(const std::string& text) override;
    void ShowLongNotice(const std::string& text) override;
    void ShowNoticeBoard(const std::string& text) override;
    void ShowSurveyNotice(const std::string& text) override;
    void ShowTextPopup(std::string_view record) override;
    void ShowFlashNote(const std::string& text) override;
    void ShowInputBox(const std::string& text) override;
    void ShowVote(const std::string& text) override;
    void ShowWait() override;
    void CloseWait() override;
    // Blocks until the user has answered.
    bool AskReport(const std::string& question) override;
    void CloseControl() override;

    // Must come before LoadRoom, which fills the panes made here.
    void EnterRoomScreen() override;
    void LeaveRoomScreen() override;
    void FocusInput() override;

    void AddWaitingUsers(const std::string& row) override;
    void AddRoom(const std::string& record) override;
    void AddAudienceRow(const std::string& record) override;
    void FinishRoomList() override;
    void ShowRoomCountInTitle() override;

    void LoadRoom(const std::string& record) override;
    void SetAudienceCount(const std::string& count) override;
    void AppendLine(const std::string& speaker, const std::string& text) override;
    void SetRoomTitle(const std::string& title) override;
    void SetRoomOwner(const std::string& owner) override;
    void AddParticipant(const std::string& nickname, const std::string& id,
                        const std::string& letter) override;
    void RemoveParticipant(const std::string& id) override;
    void RenameParticipant(const std::string& id, const std::string& nickname) override;
    // The first argument may also be a nickname; an ID match wins.
    void ShowPicture(const std::string& id, const std::string& letter) override;
    void MarkTalking(const std::string& nickname) override;
    void PlayAction(const std::string& nickname, int actionCommand) override;

    // True lets the list move on to its next stage.
    bool OfferListRow(int listKind, int listState, const std::string& record) override;
    void FinishOtherList(int listKind) override;
    bool ReleaseWaitingWindow() override;
    void ShowUserInformation(const std::string& record) override;

private:
    // Must outlive this object.
    CChatCtrl& ctrl_;
};
