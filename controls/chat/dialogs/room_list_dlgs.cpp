// room_list_dlgs.cpp: the two room-list dialogs over the lobby's views.
#include "controls/chat/dialogs/room_list_dlgs.h"

#include "chatcommon/notice_dialogs.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/dialogs/list_texts.h"
#include "controls/chat/lobby_views.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"

#include <QPushButton>

using namespace chat_list_text;

namespace {

// The lobby views keep their own behaviour; the dialog only takes them in and colours them.
template <typename View> View* TakeIn(View* view, QWidget* dialog, int id, QRect where) {
    // setParent hides the widget and moves it to the new parent's origin, so the geometry is set
    // afterwards and show() is needed at the end.
    view->setParent(dialog);
    view->setObjectName(QString::number(id));
    view->setGeometry(where);
    // Works on a copy of the view's own palette, so roles other than Base and Text keep their
    // colours.
    QPalette colours = view->palette();
    colours.setColor(QPalette::Base, dialog->palette().color(QPalette::Base));
    colours.setColor(QPalette::Text, dialog->palette().color(QPalette::WindowText));
    view->setPalette(colours);
    view->show();
    return view;
}

} // namespace

CChatRoomListDlg::CChatRoomListDlg(CChatCtrl& owner, int templateId)
    : CChatDialog(owner, templateId, templateId == 2131 ? kWaitRoomListCaption : kRoomListCaption,
                  templateId == 2131 ? 465 : 409, templateId == 2131 ? 291 : 221) {
    const bool wait = templateId == 2131;
    // The waiting users fill the units from 18 to 92, so the 2131 lists start at 94 + 2 = 96;
    // without them they start at 18.
    const int top = wait ? 94 : 0;
    const int width = wait ? 465 : 409;
    title_ =
        TakeIn(new CChatLobbyTitle(owner, 0), this, wait ? 2132 : 2142, Units().Rect(3, 3, width - 6, 14));
    title_->SetCountsRooms(!wait);
    if (wait) {
        // Made for 2131 only. In 2141 waiting_ stays null, which Reset and AddWaitingUsers test
        // for.
        waiting_ = TakeIn(new CChatWaitUserView(owner, 0), this, 2133, Units().Rect(3, 18, 459, 74));
    }
    rooms_ = TakeIn(new CChatRoomListView(owner, 0), this, wait ? 2134 : 2143,
                    Units().Rect(3, top + (wait ? 2 : 18), width - 126, 175));
    participants_ = TakeIn(new CChatRoomUserView(owner, 0), this, wait ? 2135 : 2144,
                           Units().Rect(width - 120, top + (wait ? 2 : 18), 117, 175));
    participants_->SetColumnWidths(participants_->viewport()->width(), {5, 4});
    // The two lists are linked only after both exist. The room list gets the same page request as
    // the next button, so both ways go through OnNextPage.
    rooms_->ServeDialog(participants_, [this] { OnNextPage(); });
    participants_->SetRoomList(rooms_);
    rooms_->SetColumnWidths();
    const int y = (wait ? 291 : 221) - 20;
    next_ = listwnd::AddButton(this, Units(), wait ? 2136 : 2145, kNextListButton, width / 2 - 60, y, 50, 14);
    ok_ = listwnd::AddButton(this, Units(), 1, kOkButton, width / 2 + 10, y, 50, 14);
    for (QPushButton* button : {next_, ok_}) {
        button->setAutoDefault(false);
        // Both buttons stay disabled until EnableButtons, which FinishPage calls once a page is
        // in.
        button->setEnabled(false);
    }
    connect(next_, &QPushButton::clicked, this, [this] { OnNextPage(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, templateId, *ok_);
    Centre();
}

void CChatRoomListDlg::Reset() {
    // Empties the lists only; the title count and the buttons keep their state.
    if (waiting_) {
        waiting_->Clear();
    }
    rooms_->Clear();
    participants_->Clear();
}

int CChatRoomListDlg::AddWaitingUsers(std::string_view text) {
    if (!waiting_) {
        return 0;
    }
    const int added = waiting_->Fill(text);
    waiting_->doItemsLayout();
    // The title gets the number of IDs the view now holds, while the caller gets what Fill
    // returned for this text.
    SetCount(static_cast<long>(waiting_->Ids().size()));
    return added;
}

void CChatRoomListDlg::AddRooms(std::string_view record) {
    rooms_->AddRoomRecord(record);
}

void CChatRoomListDlg::AddAudienceRoom(std::string_view record) {
    std::string count;
    // A field cannot be longer than its record, so the limit of record size plus one does not cut
    // it.
    CChatSession::GetField(record, 1, '|', count, record.size() + 1);
    rooms_->AddAudienceRoom(count);
}

void CChatRoomListDlg::FinishPage() {
    // Runs after the rows of a page have been added; the buttons are enabled before the dialog is
    // presented.
    rooms_->FinishPage();
    EnableButtons(true);
    chatcommon::Present(this);
}

void CChatRoomListDlg::SetCount(long count) {
    title_->SetCount(count);
}

void CChatRoomListDlg::ShowRoomCount() {
    title_->SetCount(rooms_->RowCount());
}

void CChatRoomListDlg::EnableButtons(bool flag) {
    ok_->setEnabled(flag);
    const int kind = Owner().GetChatKind();
    // With flag true in chat kind 2, OK is enabled but the next button is not.
    next_->setEnabled(flag && (kind == 0 || kind == 3));
}

void CChatRoomListDlg::OnNextPage() {
    CChatCtrl& owner = Owner();
    // Checked before anything is changed, so the refusal leaves neither a pending kind nor the
    // busy state behind.
    if (owner.NoMoreRooms()) {
        platform::MessageBox(this, kNoMoreRooms, kRoomCaption, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // The pending kind, 25 for 2131 and 26 for 2141, is set before the request goes out, so that
    // the answer can be told apart. The busy state then makes AcceptsListClick refuse clicks.
    owner.SetPendingKind(PendingKind());
    owner.SendToHost(1, owner.Session().NextRoomRangeRequest().c_str());
    owner.SetBusy(true);
    owner.ShowWait();
}
