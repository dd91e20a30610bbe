// room_list_dlg.cpp: the room list dialogs 3141 and 3131.
#include "controls/reriv/lobbydlgs/room_list_dlg.h"

#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbydlgs/lookup_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QPushButton>
#include <array>

namespace reriv {

namespace {

using namespace reriv_lookup_text;

constexpr std::array<int, 5> kRoomWeights{3, 2, 5, 2, 22};
constexpr std::array<int, 2> kMemberWeights{5, 3};

} // namespace

// The values are positional and follow the field order of Kind, so a field added there needs a
// value at the same place in both tables. The 0 is waitListId, which makes the constructor leave
// out the waiting list.
const CRoomListDlg::Kind CRoomListDlg::kRoomList = {
    3141, kRoomListCaption, 3142, 2143, 3144, 3145, 0, 20, 20, kNoMoreChatRooms, kChatRoomCaption};
// 3133 is the waiting list's ID. It stands seventh, after the next button's, because waitListId
// comes after nextId in Kind.
const CRoomListDlg::Kind CRoomListDlg::kWaitRoomList = {
    3131, kWaitRoomListCaption, 3132, 3134, 3135, 3136, 3133, 19, 19, kNoMoreGameRooms, kGameRoomCaption};

// A non-zero waitListId makes the dialog taller and moves the room and member lists below the
// waiting list. Only a reference to the kind is kept, so it must outlive the dialog, as the two
// static tables do.
CRoomListDlg::CRoomListDlg(CWaitRoomWnd& owner, const Kind& kind)
    : CLobbyDialog(owner, kind.templateId, kind.caption, 400, kind.waitListId ? 220 : 170), kind_(kind) {
    const DialogUnits& du = Units();
    header_ = new CLobbyCountHeader(owner);
    header_->setParent(this);
    header_->setObjectName(QString::number(kind.headerId));
    header_->setGeometry(du.Rect(7, 5, 386, 12));
    int listTop = 20;
    if (kind.waitListId) {
        waiting_ = new CWaitMemberListView(owner);
        waiting_->setParent(this);
        waiting_->setObjectName(QString::number(kind.waitListId));
        waiting_->setGeometry(du.Rect(7, 20, 386, 50));
        listTop = 75;
    }
    const int listHeight = kind.waitListId ? 115 : 120;
    rooms_ = new CRoomListView(owner);
    rooms_->setParent(this);
    rooms_->setObjectName(QString::number(kind.roomListId));
    rooms_->setGeometry(du.Rect(7, listTop, 280, listHeight));
    // Replaces the heading of the view's fourth column for this dialog.
    rooms_->headerItem()->setText(3, platform::FromCp949(kTitleColumn));
    members_ = new CRoomMemberListView(owner);
    members_->setParent(this);
    members_->setObjectName(QString::number(kind.memberListId));
    members_->setGeometry(du.Rect(292, listTop, 101, listHeight));
    rooms_->SetMemberView(members_);
    // The buttons follow the lists: 20 + 120 + 8 = 148 without the waiting list, 75 + 115 + 8 =
    // 198 with it. Both leave room for the 14 units of button height in heights of 170 and 220.
    const int buttonTop = listTop + listHeight + 8;
    next_ = AddButton(kind.nextId, kNextListButton, 280, buttonTop, 50, 14);
    ok_ = AddButton(1, reriv_text::kOk, 340, buttonTop, 50, 14);
    // Both wait for the end of the first list.
    next_->setEnabled(false);
    ok_->setEnabled(false);
    connect(next_, &QPushButton::clicked, this, [this] { OnNextList(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, kind.okKind, *ok_);
    // Runs after both views have their geometry, because the column widths are worked out from it.
    SizeColumns();
    CentreOnLobby();
}

void CRoomListDlg::SetHeaderCount(long count) {
    header_->SetCount(count);
}

void CRoomListDlg::ShowRoomCount() {
    SetHeaderCount(rooms_->RowCount());
}

void CRoomListDlg::ClearLists() {
    rooms_->Clear();
    members_->Clear();
    if (waiting_) {
        waiting_->Clear();
    }
}

// Without a waiting list the record is dropped and 0 members are reported.
int CRoomListDlg::AddWaitingRecord(std::string_view members) {
    return waiting_ ? waiting_->Fill(members) : 0;
}

void CRoomListDlg::AddRoomRecord(std::string_view record) {
    rooms_->AddRoom(record);
}

void CRoomListDlg::FinishRoomList() {
    rooms_->ShowNewRows();
}

// This class does not call it itself: the buttons start disabled, and the owner of the dialog
// decides when they may be used.
void CRoomListDlg::EnableButtons(bool enable) {
    ok_->setEnabled(enable);
    next_->setEnabled(enable);
}

// At the end of the rooms the user gets a message and no request goes out. Otherwise the tag, 20
// or 19 by template, is set before sending, so it is in place whenever the reply arrives. The
// lists are not cleared here; that is the separate ClearLists.
void CRoomListDlg::OnNextList() {
    CWaitRoomWnd& lobby = Owner();
    if (lobby.EndOfRooms()) {
        platform::MessageBox(this, kind_.noMoreText, kind_.noMoreCaption, platform::MB_ICONEXCLAMATION);
        return;
    }
    lobby.SetRequestTag(kind_.requestTag);
    lobby.SendRequest(1, lobby.Session().NextRangeRequest().c_str());
    lobby.SetBusy(true);
    lobby.ShowWaitNotice();
}

void CRoomListDlg::OnOK() {
    PostToLobby(LobbyCommand::CloseRoomLists);
}

void CRoomListDlg::resizeEvent(QResizeEvent* event) {
    CLobbyDialog::resizeEvent(event);
    SizeColumns();
}

// Measures inside the frame of each view, so the frame is not counted as column space. It runs
// from the constructor and again after each resize of the dialog.
void CRoomListDlg::SizeColumns() {
    rooms_->SetColumnWidths(rooms_->contentsRect().width(), kRoomWeights);
    members_->SetColumnWidths(members_->contentsRect().width(), kMemberWeights);
}

} // namespace reriv
