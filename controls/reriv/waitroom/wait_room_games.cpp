// wait_room_games.cpp: the lobby's game-request notices and game-record commands: the notices of a
// received and of the own pending request with their answers, the record request from the browse
// dialog or the record list, and the record list's cancel and close.
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "chatcommon/text_fields.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"
#include "controls/reriv/waitroom/game_request_dlgs.h"
#include "controls/reriv/waitroom/record_dialogs.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"

namespace reriv {

namespace {

// Shows the notices for a received game request and for the own pending one, and asks the host for
// game records from the browse dialog or the open record list. The lobby owns the notices and the
// record list through raw pointers in which null means closed, so each deletion is followed by
// clearing the pointer. Record requests set tag_ before sending, since the intake reads it to
// decide what an answer belongs to.
constexpr int kRecordTag = 9;
constexpr int kRecordListTag = 59;

} // namespace

void CWaitRoomWnd::ShowGameRequest(const std::string& text) {
    // While a notice is open, a further request is dropped and the first text stays; the result
    // notice works the same way.
    if (requestNotice_) {
        return;
    }
    requestNotice_ = new CGameRequestReceivedDlg(*this);
    requestNotice_->SetText(chatcommon::ConvertNewlines(text, false));
    requestNotice_->show();
}

void CWaitRoomWnd::ShowGameRequestResult(const std::string& text) {
    if (resultNotice_) {
        return;
    }
    resultNotice_ = new CGameRequestResultDlg(*this);
    resultNotice_->SetText(chatcommon::ConvertNewlines(text, false));
    resultNotice_->show();
}

void CWaitRoomWnd::CloseGameRequestNotices() {
    delete requestNotice_;
    requestNotice_ = nullptr;
    delete resultNotice_;
    resultNotice_ = nullptr;
}

void CWaitRoomWnd::OnGameRequestAnswer(UINT command) {
    if (command == LobbyCommand::AnswerGameRequest && requestNotice_) {
        // The answer is read from the dialog, so it must be sent before the dialog is deleted.
        SendRequest(1, requestNotice_->Answer().c_str());
        delete requestNotice_;
        requestNotice_ = nullptr;
    } else if (command == LobbyCommand::CancelOwnRequest && resultNotice_) {
        SendRequest(1, resultNotice_->Answer().c_str());
        delete resultNotice_;
        resultNotice_ = nullptr;
    }
    tag_ = 1;
}

void CWaitRoomWnd::OnRecordRequest() {
    CRecordBrowseDlg* browse = toolbar_ ? toolbar_->RecordBrowse() : nullptr;
    if (browse) {
        ShowWaitNotice();
        const int choice = browse->Choice();
        // Choice 1 with member abc sends "ID|abc|", choice 2 with number 12 sends "S|12|", and any
        // other choice sends "L|".
        std::string text = "L|";
        if (choice == 1) {
            text = "ID|" + browse->MemberId() + "|";
            recordListCaption_ = browse->MemberId();
        } else if (choice == 2) {
            text = "S|" + browse->Number() + "|";
        }
        // Choice 2 asks for a single record and needs no list; an open list is reused.
        if (choice != 2 && !recordList_) {
            recordList_ = new CRecentResultsDlg(*this);
            if (choice == 1) {
                recordList_->SetCaption(recordListCaption_ + reriv_text::kRecordListSuffix);
            }
            recordList_->EnableCancel(false);
            recordList_->show();
            ShowWaitNotice();
        }
        tag_ = kRecordTag;
        busy_ = true;
        SendRequest(1, text.c_str());
        // The browse pointer must not be used after this, so its values were copied into the text
        // earlier.
        toolbar_->CloseRecordBrowse();
        OnCloseCommand();
    } else if (recordList_) {
        ShowWaitNotice();
        const std::string text = "S|" + handOver_ + "|";
        tag_ = kRecordListTag;
        CancelRecordList();
        // Set again after the cancel, which clears busy_ and ends in OnCloseCommand, so that the
        // new request starts with its own tag and busy flag.
        tag_ = kRecordListTag;
        busy_ = true;
        if (IsSafeRequestField(handOver_)) {
            SendRequest(1, text.c_str());
        }
    }
}

void CWaitRoomWnd::CancelRecordList() {
    // The stop request goes out only while rows are still due. The intake sets its text, "ID|S|"
    // or "L|S|", from the kind of list being received.
    if (recordList_ && !recordList_->AllReceived()) {
        tag_ = kRecordListTag;
        SendRequest(1, stopRequest_.c_str());
    }
    busy_ = false;
    CloseRecordList();
}

void CWaitRoomWnd::CloseRecordList() {
    delete recordList_;
    recordList_ = nullptr;
    OnCloseCommand();
}

} // namespace reriv
