// chat_packet_site.cpp: the chat control as the host-packet handlers' site: data and requests go
// through the control's events, rows and lines to its lobby and room panes, notices to the shared
// notice dialogs.
#include "controls/chat/chat_packet_site.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_toolbar.h"
#include "controls/chat/dialogs/help_dlgs.h"
#include "controls/chat/input_line.h"
#include "controls/chat/list_windows.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/picture_strip.h"
#include "controls/chat/room_data.h"
#include "controls/chat/room_views.h"
#include "platform/prompt/prompt.h"

using namespace ChatEvents;

namespace {

// Carries out on the live control what the host-packet handlers ask for. Host data comes in
// through PullHostData and is acknowledged through ReleaseHostData, both as fired events. The
// other calls are forwarded through ctrl_: state and requests to the control itself, notices to
// Dialogs(), list rows to ListWindows(), room and lobby changes to the panes. Panes are looked up
// at each call and tested for null rather than kept, since EnterRoomScreen and LeaveRoomScreen
// replace them.
constexpr LONG kHostEvent = 1030;

// Lets a pointer travel in an integer event argument; the receiver has to cast it back before
// writing through it.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

} // namespace

// Keeps a reference only, so the control must outlive this object.
CChatCtrlPacketSite::CChatCtrlPacketSite(CChatCtrl& ctrl) : ctrl_(ctrl) {}

// The result is a view of the host's memory, not a copy, so anything needed later is copied or
// parsed before ReleaseHostData. The handlers pass option 0 to read one record and 1 to take the
// whole piece.
std::string_view CChatCtrlPacketSite::PullHostData(short option) {
    char* data = nullptr;
    LONG length = 0;
    // The event gets the addresses of the two locals, which are read on the next line, so the host
    // has to fill them before Fire returns. If nobody answers they stay null and 0.
    EventGetSvcData::Fire(ctrl_, Address(&data), Address(&length), option);
    // The length is tested before the cast, because a LONG of -1 would become a huge size_t.
    if (data == nullptr || length <= 0) {
        return {};
    }
    return {data, static_cast<std::size_t>(length)};
}

// Tells the host how many bytes were used up. Depending on the letter, the handlers pass the
// length of one record, the announced piece length or the size of the view.
void CChatCtrlPacketSite::ReleaseHostData(std::size_t length) {
    EventUpdateSvcData::Fire(ctrl_, static_cast<LONG>(length));
}

// Gives a packet back to the host when the handlers have no branch for its kind. The letter
// travels as the WPARAM, so 'K' arrives as 75, and lParam goes back unchanged.
void CChatCtrlPacketSite::HandBack(char letter, LPARAM lParam) {
    EventSendMsg::Fire(ctrl_, 2, kHostEvent, static_cast<WPARAM>(letter), lParam, ctrl_.SendOption());
}

// The record goes over as a NUL-terminated string, so a NUL inside it would end it early.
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

std::string CChatCtrlPacketSite::RequestedName() const {
    return ctrl_.RequestedName();
}

void CChatCtrlPacketSite::SetNoMoreRooms(bool none) {
    ctrl_.SetNoMoreRooms(none);
}

void CChatCtrlPacketSite::ShowWelcome() {
    ctrl_.Dialogs().ShowWelcome();
}

void CChatCtrlPacketSite::CloseWelcome() {
    ctrl_.Dialogs().CloseWelcome();
}

void CChatCtrlPacketSite::ShowStartNotice(const std::string& text) {
    ctrl_.Dialogs().ShowStartNotice(text);
}

void CChatCtrlPacketSite::ShowShortNotice(const std::string& text) {
    ctrl_.Dialogs().ShowShortNotice(text);
}

void CChatCtrlPacketSite::ShowLongNotice(const std::string& text) {
    ctrl_.Dialogs().ShowLongNotice(text);
}

void CChatCtrlPacketSite::ShowNoticeBoard(const std::string& text) {
    ctrl_.Dialogs().ShowNoticeBoard(text);
}

void CChatCtrlPacketSite::ShowSurveyNotice(const std::string& text) {
    ctrl_.Dialogs().ShowSurveyNotice(text);
}

// The focus is moved to the input line once the popup call has returned.
void CChatCtrlPacketSite::ShowTextPopup(std::string_view record) {
    ctrl_.Dialogs().ShowTextPopup(record);
    FocusInput();
}

void CChatCtrlPacketSite::ShowFlashNote(const std::string& text) {
    ctrl_.Dialogs().ShowFlashNote(text);
}

void CChatCtrlPacketSite::ShowInputBox(const std::string& text) {
    ctrl_.Dialogs().ShowInputBox(text);
}

void CChatCtrlPacketSite::ShowVote(const std::string& text) {
    ctrl_.Dialogs().ShowVote(text);
}

void CChatCtrlPacketSite::ShowWait() {
    ctrl_.Dialogs().ShowWait();
}

void CChatCtrlPacketSite::CloseWait() {
    ctrl_.Dialogs().CloseWait();
}

void CChatCtrlPacketSite::FocusInput() {
    ctrl_.FocusInputInRoom();
}

// Accepts an ID or a nickname: the ID is looked up first, and the nickname only if no ID matches.
// With no match, or no strip, nothing happens.
void CChatCtrlPacketSite::ShowPicture(const std::string& id, const std::string& letter) {
    if (CChatPictureStrip* strip = ctrl_.PictureStrip()) {
        // The withdrawn-photo line names the participant by nickname.
        const int k = strip->FindById(id) >= 0 ? strip->FindById(id) : strip->FindByNickname(id);
        if (k >= 0) {
            // The window's own ID is passed on, because the argument may have been a nickname.
            strip->Window(k).ReloadPicture(strip->Window(k).Id(), letter);
        }
    }
}

void CChatCtrlPacketSite::MarkTalking(const std::string& nickname) {
    if (CChatPictureStrip* strip = ctrl_.PictureStrip()) {
        strip->HighlightSpeaker(nickname);
    }
}

void CChatCtrlPacketSite::PlayAction(const std::string& nickname, int actionCommand) {
    if (CChatPictureStrip* strip = ctrl_.PictureStrip()) {
        strip->PlayActionOf(nickname, actionCommand);
    }
}

void CChatCtrlPacketSite::CloseControl() {
    ctrl_.DestroyControlWindow();
}

// Swaps the panes in a fixed order: list windows, old panes, new panes, flag, layout. It has to
// run before the room's record arrives, since LoadRoom fills the panes made here.
void CChatCtrlPacketSite::EnterRoomScreen() {
    ctrl_.ListWindows().CloseRoomWindows();
    // The flag still describes the old screen here, so going straight from one room to another
    // takes down room panes, and coming from the lobby takes down lobby panes.
    if (ctrl_.IsInRoom()) {
        ctrl_.DestroyRoomWindows();
    } else {
        ctrl_.DestroyLobbyWindows();
    }
    ctrl_.CreateRoomWindows();
    // Changed only after the old panes were chosen by it and the new ones made. From here on
    // InRoom() steers packets into the room branches.
    ctrl_.SetInRoom(true);
    ctrl_.LayoutRoom();
}

// The reverse of EnterRoomScreen but without its test of the old screen: the caller must know that
// a room is showing, as ContinueAfterNotice does through InRoom().
void CChatCtrlPacketSite::LeaveRoomScreen() {
    ctrl_.ListWindows().CloseRoomWindows();
    ctrl_.DestroyRoomWindows();
    ctrl_.CreateLobbyWindows();
    ctrl_.SetInRoom(false);
    ctrl_.LayoutLobby();
}

void CChatCtrlPacketSite::AddWaitingUsers(const std::string& row) {
    if (CChatWaitUserView* view = ctrl_.WaitUserView()) {
        view->Fill(row);
        if (CChatLobbyTitle* title = ctrl_.LobbyTitle()) {
            // Read back from the view after Fill; asked earlier, it would be the count without
            // this row.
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
        // Field 1 holds the count, so "X|12|" gives "12". The record's own size as the limit
        // leaves the field uncut.
        CChatSession::GetField(record, 1, '|', count, record.size());
        view->AddAudienceRoom(count);
    }
}

void CChatCtrlPacketSite::FinishRoomList() {
    if (CChatRoomListView* view = ctrl_.RoomListView()) {
        view->FinishPage();
    }
}

// Counts the rows already in the list, so it belongs at the end of a page, where EndList calls it.
void CChatCtrlPacketSite::ShowRoomCountInTitle() {
    if (ctrl_.RoomListView() && ctrl_.LobbyTitle()) {
        ctrl_.LobbyTitle()->SetCount(ctrl_.RoomListView()->RowCount());
    }
}

// Parses the record into the room data first and fills title bar, picture strip and member list
// from the parsed result. Without room data the panes are left untouched.
void CChatCtrlPacketSite::LoadRoom(const std::string& record) {
    CChatRoomData* room = ctrl_.RoomData();
    if (room == nullptr) {
        return;
    }
    room->ParseRoomRecord(record);
    if (CChatRoomTitle* title = ctrl_.RoomTitle()) {
        title->SetRoom(room->GetRoomNumber(), room->GetRoomType(), room->GetOwnerText(), room->GetTitle());
    }
    for (const CChatRoomData::Participant& p : room->Participants()) {
        if (CChatPictureStrip* strip = ctrl_.PictureStrip()) {
            strip->AddPerson(p.nickname, p.id, p.letter);
        }
        if (CChatMemberList* members = ctrl_.MemberList()) {
            members->AddMember(p.nickname, p.id);
        }
    }
}

void CChatCtrlPacketSite::SetAudienceCount(const std::string& count) {
    if (CChatRoomTitle* title = ctrl_.RoomTitle()) {
        title->SetAudienceCount(count);
    }
}

// An empty speaker marks a line that nobody speaks: system lines and played actions come that way.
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

// Participants are kept in three places: room data, picture strip and member list. Adding,
// removing and renaming must reach all three, or they would disagree about who is in the room.
// Each is tested on its own, so a missing one does not hold up the others.
void CChatCtrlPacketSite::AddParticipant(const std::string& nickname, const std::string& id,
                                         const std::string& letter) {
    if (CChatRoomData* room = ctrl_.RoomData()) {
        room->AddParticipant(nickname, id, letter);
    }
    if (CChatPictureStrip* strip = ctrl_.PictureStrip()) {
        strip->AddPerson(nickname, id, letter);
    }
    if (CChatMemberList* members = ctrl_.MemberList()) {
        members->AddMember(nickname, id);
    }
}

// Goes by ID in all three places, so an earlier change of nickname does not matter.
void CChatCtrlPacketSite::RemoveParticipant(const std::string& id) {
    if (CChatRoomData* room = ctrl_.RoomData()) {
        room->RemoveParticipant(id);
    }
    if (CChatPictureStrip* strip = ctrl_.PictureStrip()) {
        strip->RemoveById(id);
    }
    if (CChatMemberList* members = ctrl_.MemberList()) {
        members->RemoveMember(id);
    }
}

// The ID stays the key and only the nickname changes. The strip must follow too, because
// MarkTalking and PlayAction find people by nickname.
void CChatCtrlPacketSite::RenameParticipant(const std::string& id, const std::string& nickname) {
    if (CChatRoomData* room = ctrl_.RoomData()) {
        room->RenameParticipant(id, nickname);
    }
    if (CChatPictureStrip* strip = ctrl_.PictureStrip()) {
        strip->RenameById(id, nickname);
    }
    if (CChatMemberList* members = ctrl_.MemberList()) {
        members->RenameMember(id, nickname);
    }
}

// A true result lets the row handlers move listState_ on, and with it the next request EndList
// sends.
bool CChatCtrlPacketSite::OfferListRow(int listKind, int listState, const std::string& record) {
    return ctrl_.ListWindows().OfferListRow(listKind, listState, record);
}

void CChatCtrlPacketSite::FinishOtherList(int listKind) {
    ctrl_.ListWindows().FinishOtherList(listKind);
}

// When this is true, OnInfoDialog leaves the control busy after the last piece.
bool CChatCtrlPacketSite::ReleaseWaitingWindow() {
    return ctrl_.ListWindows().ReleaseWaitingWindow();
}

void CChatCtrlPacketSite::ShowUserInformation(const std::string& record) {
    ctrl_.ListWindows().ShowUserInformation(record);
}

// Runs the question as a modal Qt dialog, which processes events while it waits. Closing it
// without accepting counts as no.
bool CChatCtrlPacketSite::AskReport(const std::string& question) {
    CChatReportDlg dialog(question, &ctrl_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Recording is switched on only after a yes; a missing toolbar does not change the answer.
    if (accepted) {
        if (CChatToolBar* bar = ctrl_.ToolBar()) {
            bar->SetReportRecording(true);
        }
    }
    return accepted;
}
