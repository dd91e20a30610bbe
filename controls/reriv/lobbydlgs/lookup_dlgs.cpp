// lookup_dlgs.cpp: the roster, room information, own room and room search dialogs.
#include "controls/reriv/lobbydlgs/lookup_dlgs.h"

#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbydlgs/lookup_lists.h"
#include "controls/reriv/lobbydlgs/lookup_records.h"
#include "controls/reriv/lobbydlgs/lookup_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace reriv {

namespace {

using namespace reriv_lookup_text;

// Builds four lobby lookup dialogs and fills them from record text handed in by callers. The
// roster, room information and own room dialogs take one record through Fill, while the search
// dialog takes one room per AddRoom call and shows the members of the row picked in its table.
// Parsing is left to the record functions, which return CP949 strings, and these become Qt text
// only when put into a widget. The dialogs never close themselves here: they post a command to the
// lobby, and a join also leaves the room number there first.
constexpr int kRosterKind = 50;
constexpr int kInfoKind = 51;
constexpr int kSearchKind = 52;
// Has the same value as kSearchKind but a different use: this one is the lobby's request tag, the
// other a key kind given to controls.
constexpr int kJoinTag = 52;
constexpr int kOutputMargin = 22;

// Number and tag are stored before Join is posted, so they are in place whenever the lobby handles
// the command. CloseLookups is posted after Join to keep the join request ahead of the closing of
// the dialogs.
void JoinRoom(CWaitRoomWnd& lobby, const std::string& number) {
    lobby.SetHandOver(number);
    lobby.SetRequestTag(kJoinTag);
    lobby.PostMessage(WM_COMMAND, LobbyCommand::Join);
    lobby.PostMessage(WM_COMMAND, LobbyCommand::CloseLookups);
}

// Only a single letter O counts as open; an empty or longer kind gives the keyword text. With
// ignoreCase "o" is open too, without it "o" gives the keyword text.
std::string RoomKindText(std::string_view kind, bool ignoreCase) {
    const bool open = ignoreCase ? kind.size() == 1 && (kind[0] == 'O' || kind[0] == 'o') : kind == "O";
    return open ? kOpen : kKeyword;
}

} // namespace

// 3551.

CWaitRosterDlg::CWaitRosterDlg(CWaitRoomWnd& owner)
    : CLobbyDialog(owner, kTemplate, kRosterCaption, 240, 170) {
    const DialogUnits& du = Units();
    count_ = listwnd::AddStatic(this, du, 3552, "", 7, 6, 100, 9);
    roster_ = new CRosterList(owner, *this, kRosterKind, this);
    roster_->setObjectName(QStringLiteral("3553"));
    roster_->setGeometry(du.Rect(7, 18, 226, 124));
    ok_ = AddButton(1, reriv_text::kOk, 95, 150, 50, 14);
    // Stays disabled until Fill has put in the members.
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, kRosterKind, *ok_);
    CentreOnLobby();
}

// Appends to the roster without clearing it, so call it once per dialog. SelectOwnRow has to come
// afterwards, because the own row is found while the entries are added.
void CWaitRosterDlg::Fill(std::string_view members) {
    const std::vector<WaitingMember> sorted = ParseWaitingMembers(members);
    for (const WaitingMember& member : sorted) {
        roster_->AddEntry(member.nickname, member.id);
    }
    char text[32];
    // The cast matters: a variadic call does not convert the size to the int that is passed for
    // the format. The buffer size bounds the result.
    std::snprintf(text, sizeof text, kCountFormat, static_cast<int>(sorted.size()));
    count_->setText(platform::FromCp949(text));
    ok_->setEnabled(true);
}

void CWaitRosterDlg::SelectOwnRow() {
    roster_->SelectOwnRow();
}

std::string CWaitRosterDlg::CountText() const {
    return platform::ToCp949(count_->text());
}

void CWaitRosterDlg::OnOK() {
    PostToLobby(LobbyCommand::CloseLookup);
}

// 3541.

CRoomInfoDlg::CRoomInfoDlg(CWaitRoomWnd& owner) : CLobbyDialog(owner, kTemplate, kRoomInfoCaption, 240, 190) {
    const DialogUnits& du = Units();
    // 3542 number, 3543 kind, 3544 grade, 3545 people, 3546 state.
    const char* labels[] = {kNumberLabel, kKindLabel, kGradeLabel, kPeopleLabel, kStateLabel};
    // Row i gets control ID 3542 + i and an edit at y = 6 + 15 * i, so the last row is 3546 at y =
    // 66, above the members label at 82. Fill and FieldText rely on this order of fields_.
    for (int i = 0; i < 5; ++i) {
        listwnd::AddStatic(this, du, 0, labels[i], 7, 8 + i * 15, 60, 9);
        QLineEdit* field = listwnd::AddEdit(this, du, 3542 + i, 70, 6 + i * 15, 163, 12);
        field->setReadOnly(true);
        new CKeyEdit(*this, kInfoKind, *field);
        fields_.push_back(field);
    }
    listwnd::AddStatic(this, du, 0, kMembersLabel, 7, 82, 60, 9);
    roster_ = new CRosterList(owner, *this, kInfoKind, this);
    roster_->setObjectName(QStringLiteral("3547"));
    roster_->setGeometry(du.Rect(7, 93, 226, 70));
    join_ = AddButton(kJoinId, kJoinButton, 62, 170, 50, 14);
    ok_ = AddButton(1, reriv_text::kOk, 128, 170, 50, 14);
    // Comes after both buttons exist, since it uses both pointers. Fill does not enable them; the
    // owner of the dialog does so through EnableButtons(true).
    EnableButtons(false);
    connect(join_, &QPushButton::clicked, this, [this] { OnJoin(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, kInfoKind, *ok_);
    CentreOnLobby();
}

void CRoomInfoDlg::Fill(std::string_view record) {
    const LookupRoom room = ParseRoomInfo(Owner().Session(), record);
    // Kept as the parsed bytes, so that OnJoin sends the number without reading it back from the
    // edit field.
    roomNumber_ = room.number;
    fields_[0]->setText(platform::FromCp949(room.number));
    fields_[1]->setText(platform::FromCp949(RoomKindText(room.kind, true)));
    fields_[2]->setText(platform::FromCp949(room.grade));
    // Shows the count as sent, not the number of roster rows: a count of 12 is shown as 12
    // although the parser keeps at most ten members.
    fields_[3]->setText(platform::FromCp949(room.count + kPeopleSuffix));
    fields_[4]->setText(platform::FromCp949(room.state));
    for (const LookupMember& member : room.members) {
        roster_->AddEntry(member.nickname, member.id);
    }
    // Qt ignores setFocus on a disabled widget, so the focus moves here only if
    // EnableButtons(true) was called before Fill.
    ok_->setFocus();
}

void CRoomInfoDlg::EnableButtons(bool enable) {
    ok_->setEnabled(enable);
    join_->setEnabled(enable);
}

void CRoomInfoDlg::SelectOwnRow() {
    roster_->SelectOwnRow();
}

void CRoomInfoDlg::OnJoin() {
    // Nothing while the lobby is busy or another window waits for the member.
    if (!Owner().AcceptsListClicks()) {
        return;
    }
    JoinRoom(Owner(), roomNumber_);
}

// Maps the control ID to an index: 3544 gives 2, the grade. An ID outside 3542 to 3546 gives an
// empty string.
std::string CRoomInfoDlg::FieldText(int id) const {
    const int index = id - 3542;
    return index >= 0 && index < static_cast<int>(fields_.size())
               ? platform::ToCp949(fields_[static_cast<std::size_t>(index)]->text())
               : std::string();
}

void CRoomInfoDlg::OnOK() {
    PostToLobby(LobbyCommand::CloseLookup);
}

// 3565.

CMyRoomDlg::CMyRoomDlg(CWaitRoomWnd& owner) : CLobbyDialog(owner, kTemplate, kMyRoomCaption, 140, 120) {
    const DialogUnits& du = Units();
    listwnd::AddStatic(this, du, 0, kPeopleLabel, 7, 6, 30, 9);
    count_ = listwnd::AddStatic(this, du, 3566, "", 38, 6, 30, 9);
    listwnd::AddStatic(this, du, 0, kKindLabel, 72, 6, 30, 9);
    kind_ = listwnd::AddStatic(this, du, 3567, "", 100, 6, 35, 9);
    list_ = new CMyRoomMemberList(owner, this);
    list_->setGeometry(du.Rect(7, 18, 126, 95));
}

// The kind is compared case-sensitively here, unlike in the room information: a kind of "o" shows
// as keyword. Members are appended, so one call per dialog is expected.
void CMyRoomDlg::Fill(std::string_view record) {
    const LookupRoom room = ParseRoomInfo(Owner().Session(), record);
    kind_->setText(platform::FromCp949(RoomKindText(room.kind, false)));
    count_->setText(platform::FromCp949(room.count + kPeopleSuffix));
    for (const LookupMember& member : room.members) {
        list_->AddMember(member.nickname, member.id, member.state);
    }
}

std::string CMyRoomDlg::CountText() const {
    return platform::ToCp949(count_->text());
}

std::string CMyRoomDlg::KindText() const {
    return platform::ToCp949(kind_->text());
}

void CMyRoomDlg::PlaceOverOutput() {
    const CLobbyOutputView* output = Owner().OutputView();
    if (!output) {
        return;
    }
    // With a view 600 wide and 200 high whose top left is at (100, 100) on screen, the corner is
    // (678, 300); a frame of 200 by 150 then goes to (478, 150). The frame size is used so that
    // the title bar and borders count too.
    const QPoint corner = output->mapToGlobal(QPoint(output->width() - kOutputMargin, output->height()));
    const QRect frame = frameGeometry();
    move(corner.x() - frame.width(), corner.y() - frame.height());
}

void CMyRoomDlg::OnCloseBox() {
    PostToLobby(LobbyCommand::CloseLookup);
}

// A resize keeps the top left corner, so the dialog is moved again to hold its lower right corner
// in place. The move does not change the size and so causes no further resize.
void CMyRoomDlg::resizeEvent(QResizeEvent* event) {
    CLobbyDialog::resizeEvent(event);
    PlaceOverOutput();
}

// 3561.

CRoomSearchDlg::CRoomSearchDlg(CWaitRoomWnd& owner, const char* title)
    : CLobbyDialog(owner, kTemplate, title, 280, 190) {
    const DialogUnits& du = Units();
    // The table reports row changes to ShowMembers, which uses roster_. It has no rows until
    // AddRoom is called, so creating it before the roster does no harm.
    rooms_ = new CRoomTableList(owner, *this, this);
    rooms_->setGeometry(du.Rect(7, 7, 266, 90));
    listwnd::AddStatic(this, du, 0, kMembersLabel, 7, 101, 60, 9);
    roster_ = new CRosterList(owner, *this, kSearchKind, this);
    roster_->setObjectName(QStringLiteral("3563"));
    roster_->setGeometry(du.Rect(7, 112, 266, 52));
    join_ = AddButton(kJoinId, kJoinButton, 82, 170, 50, 14);
    ok_ = AddButton(1, reriv_text::kOk, 148, 170, 50, 14);
    EnableButtons(false);
    connect(join_, &QPushButton::clicked, this, [this] { OnJoin(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, kSearchKind, *ok_);
    rooms_->SizeColumns();
    CentreOnLobby();
}

// Index n of members_ belongs to row n of the table, so both must grow together and in the same
// order. The members go in first, so a row never exists without its entry.
void CRoomSearchDlg::AddRoom(std::string_view record, bool takeKind) {
    const LookupRoom room = ParseFoundRoom(record, takeKind);
    CRoomMembers members;
    for (const LookupMember& member : room.members) {
        // The ID keeps its state suffix here; the roster splits it off when the row is shown.
        members.members.push_back({member.nickname, member.id, member.state});
    }
    members_.push_back(std::move(members));
    rooms_->AddRow(room.number, room.kind, room.count, room.grade, room.state);
}

// The old members are cleared before the range check, so an invalid row such as -1 leaves an empty
// roster.
void CRoomSearchDlg::ShowMembers(int row) {
    roster_->Clear();
    if (row < 0 || row >= RoomCount()) {
        return;
    }
    for (const RoomMember& member : members_[static_cast<std::size_t>(row)].members) {
        roster_->AddEntry(member.nickname, member.id);
    }
}

void CRoomSearchDlg::EnableButtons(bool enable) {
    ok_->setEnabled(enable);
    join_->setEnabled(enable);
}

// Without a selected row the number is empty and nothing is posted.
void CRoomSearchDlg::OnJoin() {
    const std::string number = rooms_->GetSelectedRoom();
    if (!number.empty()) {
        JoinRoom(Owner(), number);
    }
}

void CRoomSearchDlg::OnOK() {
    PostToLobby(LobbyCommand::CloseLookup);
}

void CRoomSearchDlg::resizeEvent(QResizeEvent* event) {
    CLobbyDialog::resizeEvent(event);
    // The column widths are computed from the table's width and not kept up by Qt, so they are set
    // again here.
    rooms_->SizeColumns();
}

} // namespace reriv
