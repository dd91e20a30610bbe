// chat_packet_site.h: CChatCtrlPacketSite, what the host-packet handlers reach through in the real
// control: the main client's data and requests, the lobby and room panes, and the notices. The
// welcome, start, short, long, survey, popup, input-box and vote dialogs are not part of this
// build: the texts they would show go to the chat notice board, and the steps that wait for their
// close go on when the board is confirmed.
#pragma once

#include "controls/chat/chat_packets.h"

#include <QPointer>
#include <memory>

class CChatCtrl;
class QDialog;

class CChatCtrlPacketSite : public CChatPacketSite {
public:
    // The command the notice board posts when it is confirmed, and the flash note when it goes.
    static constexpr UINT kNoticeClosed = 33435;
    static constexpr UINT kFlashNoteClosed = 33433;

    explicit CChatCtrlPacketSite(CChatCtrl& ctrl);
    ~CChatCtrlPacketSite() override;

    void SetPackets(CChatHostPackets* packets) { packets_ = packets; }
    // The notice board's and the flash note's close commands; false for other commands.
    bool OnCommand(UINT command);
    void CloseAll();

    std::string_view PullHostData(short option) override;
    void ReleaseHostData(std::size_t length) override;
    void HandBack(char letter, LPARAM lParam) override;
    void SendToHost(int requestKind, const std::string& record) override;
    void ReleaseStartLock() override;
    void WarningBox(const char* text, const char* title) override;

    int ChatKind() const override;
    int SubKind() const override;
    bool InRoom() const override;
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
    void SetNoMoreRooms(bool none) override { noMoreRooms_ = none; }
    std::string SharedText() const override;

    void ShowWelcome() override {}
    void CloseWelcome() override {}
    void ShowStartNotice(const std::string&) override {}
    void ShowShortNotice(const std::string& text) override { ShowNoticeBoard(text); }
    void ShowLongNotice(const std::string& text) override { ShowNoticeBoard(text); }
    void ShowNoticeBoard(const std::string& text) override;
    void ShowSurveyNotice(const std::string& text) override { ShowNoticeBoard(text); }
    void ShowTextPopup(std::string_view) override {}
    void ShowFlashNote(const std::string& text) override;
    void ShowInputBox(const std::string&) override {}
    void ShowVote(const std::string&) override {}
    void ShowWait() override;
    void CloseWait() override;
    bool AskReport(const std::string&) override { return false; }
    void CloseControl() override;

    void EnterRoomScreen() override;
    void LeaveRoomScreen() override;
    void FocusInput() override {}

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
    void ShowPicture(const std::string&, const std::string&) override {}
    void MarkTalking(const std::string&) override {}
    void PlayAction(const std::string&, int) override {}

    bool OfferListRow(int, int, const std::string&) override { return false; }
    void FinishOtherList(int) override {}
    bool ReleaseWaitingWindow() override { return false; }
    void ShowUserInformation(const std::string&) override {}

    bool NoMoreRooms() const { return noMoreRooms_; }
    QDialog* NoticeBoard() const;
    QDialog* WaitDialog() const;

private:
    CChatCtrl& ctrl_;
    CChatHostPackets* packets_ = nullptr;
    bool noMoreRooms_ = false;
    QPointer<QDialog> wait_;
    QPointer<QDialog> flashNote_;
    QPointer<QDialog> notice_;
};
