// chat_packet_site.cpp: the chat control as the host-packet handlers' site: data and requests go
// through the control's events, rows and lines to its lobby and room panes, notices to the shared
// notice dialogs.
#include "controls/chat/chat_packet_site.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/room_data.h"
#include "controls/chat/room_views.h"
#include "platform/prompt/prompt.h"

using namespace ChatEvents;

namespace {

constexpr LONG kHostEvent = 1030;

LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

template <typename T> void Destroy(QPointer<T>& dialog) {
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
    }
    dialog = nullptr;
}

} // namespace

CChatCtrlPacketSite::CChatCtrlPacketSite(CChatCtrl& ctrl) : ctrl_(ctrl) {}

CChatCtrlPacketSite::~CChatCtrlPacketSite() {
    CloseAll();
}

void CChatCtrlPacketSite::CloseAll() {
    Destroy(wait_);
    Destroy(flashNote_);
    Destroy(notice_);
}

bool CChatCtrlPacketSite::OnCommand(UINT command) {
    if (command == kFlashNoteClosed) {
        Destroy(flashNote_);
        if (packets_ && packets_->ConfigStep() == CChatHostPackets::kStepLeave) {
            ShowWait();
        }
        return true;
    }
    if (command == kNoticeClosed) {
        Destroy(notice_);
        if (packets_) {
            packets_->ContinueAfterNotice();
        }
        return true;
    }
    return false;
}

std::string_view CChatCtrlPacketSite::PullHostData(short option) {
    char* data = nullptr;
    LONG length = 0;
    EventGetSvcData::Fire(ctrl_, Address(&data), Address(&length), option);
    if (data == nullptr || length <= 0) {
        return {};
    }
    return {data, static_cast<std::size_t>(length)};
}

void CChatCtrlPacketSite::ReleaseHostData(std::size_t length) {
    EventUpdateSvcData::Fire(ctrl_, static_cast<LONG>(length));
}

void CChatCtrlPacketSite::HandBack(char letter, LPARAM lParam) {
    EventSendMsg::Fire(ctrl_, 2, kHostEvent, static_cast<WPARAM>(letter), lParam, ctrl_.SendOption());
}

void CChatCtrlPacketSite::SendToHost(int requestKind, const std::string& record) {
    ctrl_.SendToHost(requestKind, record.c_str());
}

void CChatCtrlPacketSite::ReleaseStartLock() {
    ctrl_.GiveBackStartLock();
}

void CChatCtrlPacketSite::WarningBox(const char* text, const char* title) {
    platform::MessageBox(&ctrl_, text, title, platform::MB_OK | platform::MB_ICONWARNING);
}

int CChatCtrlPacketSite::ChatKind() const {
    return ctrl_.GetChatKind();
}

int CChatCtrlPacketSite::SubKind() const {
    return ctrl_.GetSubKind();
}

bool CChatCtrlPacketSite::InRoom() const {
    return ctrl_.IsInRoom();
}

int CChatCtrlPacketSite::PendingKind() const {
    return ctrl_.PendingKind();
}

void CChatCtrlPacketSite::SetPendingKind(int kind) {
    ctrl_.SetPendingKind(kind);
}

void CChatCtrlPacketSite::SetBusy(bool busy) {
    ctrl_.SetBusy(busy);
}

int CChatCtrlPacketSite::RoomListSetting() const {
    return ctrl_.RoomListSetting();
}

const std::string& CChatCtrlPacketSite::ChatId() const {
    return ctrl_.ChatId();
}

void CChatCtrlPacketSite::SetChatId(const std::string& id) {
    ctrl_.SetChatId(id);
}

const std::string& CChatCtrlPacketSite::PictureLetter() const {
    return ctrl_.PictureLetter();
}

const std::string& CChatCtrlPacketSite::OwnNickname() const {
    return ctrl_.OwnNickname();
}

void CChatCtrlPacketSite::SetOwnNickname(const std::string& nickname) {
    ctrl_.SetOwnNickname(nickname);
}

void CChatCtrlPacketSite::SetAudience(bool audience) {
    ctrl_.SetAudience(audience);
}

std::string CChatCtrlPacketSite::SharedText() const {
    return ctrl_.SharedText();
}

void CChatCtrlPacketSite::ShowNoticeBoard(const std::string& text) {
    if (!notice_) {
        auto* board = new chatcommon::CChatNoticeDlg(&ctrl_, ctrl_.GetSafeHwnd(), kNoticeClosed);
        notice_ = board;
    }
    static_cast<chatcommon::CChatNoticeDlg*>(notice_.data())->SetText(text);
    notice_->show();
}

void CChatCtrlPacketSite::ShowFlashNote(const std::string& text) {
    if (!flashNote_) {
        flashNote_ = new chatcommon::CChatFlashNoteDlg(&ctrl_, ctrl_.GetSafeHwnd(), kFlashNoteClosed);
    }
    static_cast<chatcommon::CChatFlashNoteDlg*>(flashNote_.data())
        ->SetText(CChatSession::ConvertNewlines(text, false));
    flashNote_->show();
}

void CChatCtrlPacketSite::ShowWait() {
    if (!wait_) {
        wait_ = new chatcommon::CChatWaitDlg(&ctrl_);
        wait_->show();
    }
}

void CChatCtrlPacketSite::CloseWait() {
    Destroy(wait_);
}

QDialog* CChatCtrlPacketSite::NoticeBoard() const {
    return notice_.data();
}

QDialog* CChatCtrlPacketSite::WaitDialog() const {
    return wait_.data();
}

void CChatCtrlPacketSite::CloseControl() {
    ctrl_.DestroyControlWindow();
}

void CChatCtrlPacketSite::EnterRoomScreen() {
    if (ctrl_.IsInRoom()) {
        ctrl_.DestroyRoomWindows();
    } else {
        ctrl_.DestroyLobbyWindows();
    }
    ctrl_.CreateRoomWindows();
    ctrl_.SetInRoom(true);
    ctrl_.LayoutRoom();
}

void CChatCtrlPacketSite::LeaveRoomScreen() {
    ctrl_.DestroyRoomWindows();
    ctrl_.CreateLobbyWindows();
    ctrl_.SetInRoom(false);
    ctrl_.LayoutLobby();
}

void CChatCtrlPacketSite::AddWaitingUsers(const std::string& row) {
    if (CChatWaitUserView* view = ctrl_.WaitUserView()) {
        view->Fill(row);
        if (CChatLobbyTitle* title = ctrl_.LobbyTitle()) {
            title->SetCount(static_cast<long>(view->Ids().size()));
        }
    }
}

void CChatCtrlPacketSite::AddRoom(const std::string& record) {
    if (CChatRoomListView* view = ctrl_.RoomListView()) {
        view->AddRoomRecord(record);
    }
}

void CChatCtrlPacketSite::AddAudienceRow(const std::string& record) {
    if (CChatRoomListView* view = ctrl_.RoomListView()) {
        std::string count;
        CChatSession::GetField(record, 1, '|', count, record.size());
        view->AddAudienceRoom(count);
    }
}

void CChatCtrlPacketSite::FinishRoomList() {
    if (CChatRoomListView* view = ctrl_.RoomListView()) {
        view->FinishPage();
    }
}

void CChatCtrlPacketSite::ShowRoomCountInTitle() {
    if (ctrl_.RoomListView() && ctrl_.LobbyTitle()) {
        ctrl_.LobbyTitle()->SetCount(ctrl_.RoomListView()->RowCount());
    }
}

void CChatCtrlPacketSite::LoadRoom(const std::string& record) {
    CChatRoomData* room = ctrl_.RoomData();
    if (room == nullptr) {
        return;
    }
    room->ParseRoomRecord(record);
    if (CChatRoomTitle* title = ctrl_.RoomTitle()) {
        title->SetRoom(room->GetRoomNumber(), room->GetRoomType(), room->GetOwnerText(), room->GetTitle());
    }
    if (CChatMemberList* members = ctrl_.MemberList()) {
        for (const CChatRoomData::Participant& p : room->Participants()) {
            members->AddMember(p.nickname, p.id);
        }
    }
}

void CChatCtrlPacketSite::SetAudienceCount(const std::string& count) {
    if (CChatRoomTitle* title = ctrl_.RoomTitle()) {
        title->SetAudienceCount(count);
    }
}

void CChatCtrlPacketSite::AppendLine(const std::string& speaker, const std::string& text) {
    if (CChatOutputView* view = ctrl_.OutputView()) {
        view->AppendLine(speaker, text);
    }
}

void CChatCtrlPacketSite::SetRoomTitle(const std::string& title) {
    if (CChatRoomTitle* bar = ctrl_.RoomTitle()) {
        bar->SetTitle(title);
    }
}

void CChatCtrlPacketSite::SetRoomOwner(const std::string& owner) {
    if (CChatRoomTitle* bar = ctrl_.RoomTitle()) {
        bar->SetOwner(owner);
    }
}

void CChatCtrlPacketSite::AddParticipant(const std::string& nickname, const std::string& id,
                                         const std::string& letter) {
    if (CChatRoomData* room = ctrl_.RoomData()) {
        room->AddParticipant(nickname, id, letter);
    }
    if (CChatMemberList* members = ctrl_.MemberList()) {
        members->AddMember(nickname, id);
    }
}

void CChatCtrlPacketSite::RemoveParticipant(const std::string& id) {
    if (CChatRoomData* room = ctrl_.RoomData()) {
        room->RemoveParticipant(id);
    }
    if (CChatMemberList* members = ctrl_.MemberList()) {
        members->RemoveMember(id);
    }
}

void CChatCtrlPacketSite::RenameParticipant(const std::string& id, const std::string& nickname) {
    if (CChatRoomData* room = ctrl_.RoomData()) {
        room->RenameParticipant(id, nickname);
    }
    if (CChatMemberList* members = ctrl_.MemberList()) {
        members->RenameMember(id, nickname);
    }
}
