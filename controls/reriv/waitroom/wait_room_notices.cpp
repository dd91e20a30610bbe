// wait_room_notices.cpp: the lobby's notices: creating each on demand (at most one of a kind),
// the texts they are given (cut at the last whole character within their limits), their close
// commands and the welcome notice's time-out.
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "chatcommon/notice_dialogs.h"
#include "chatcommon/text_fields.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

namespace reriv {

namespace {

// Only spaces are skipped, not tabs or newlines. For "  hi" the first other character is at 2,
// giving "hi"; a text of spaces alone gives an empty view. The result points into the argument,
// which must outlive it.
std::string_view SkipLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Taking the pointer by reference lets the caller's member be nulled too, which is what the "if
// (!dialog)" tests in the Show methods rely on. A null pointer is accepted.
template <typename T> void DeleteDialog(T*& dialog) {
    delete dialog;
    dialog = nullptr;
}

} // namespace

void CWaitRoomWnd::ShowWelcomeWait() {
    // A repeated call leaves the running timer alone, so it doesn't extend the wait.
    if (!welcome_) {
        welcome_ = new CLobbyWelcomeDlg(this);
        welcome_->Create(GetSafeHwnd(), kWelcomeTimer, kWelcomeTickMs);
    }
}

void CWaitRoomWnd::CloseWelcome() {
    if (welcome_) {
        welcome_->StopTimer();
        DeleteDialog(welcome_);
    }
}

void CWaitRoomWnd::ShowWaitNotice() {
    if (!wait_) {
        wait_ = new chatcommon::CChatWaitDlg(this);
        wait_->show();
    } else {
        wait_->raise();
    }
}

void CWaitRoomWnd::CloseWaitNotice() {
    DeleteDialog(wait_);
}

void CWaitRoomWnd::ShowRoomNotice(const std::string& text) {
    if (!roomNotice_) {
        roomNotice_ = new chatcommon::CChatFlashNoteDlg(this, GetSafeHwnd(), LobbyCommand::CloseRoomNotice);
    }
    // Newlines are converted before the cut, so the limit applies to the text as displayed.
    roomNotice_->SetText(platform::TruncateDbcs(chatcommon::ConvertNewlines(text, false), kNoticeLimit));
    roomNotice_->show();
    ApplyConfigKind();
}

// Unlike the other notices, the board collects texts: each call appends to what is already there.
// An empty text just opens the board.
void CWaitRoomWnd::ShowLongNotice(const std::string& text) {
    if (!noticeBoard_) {
        noticeBoard_ = new CRerivNoticeBoardDlg(*this);
        noticeBoard_->show();
    }
    if (!text.empty()) {
        noticeBoard_->AppendText(chatcommon::ConvertNewlines(text, true));
    }
}

void CWaitRoomWnd::ShowChatNotice(const std::string& text) {
    if (!chatNotice_) {
        chatNotice_ = new chatcommon::CChatNoticeDlg(this, GetSafeHwnd(), LobbyCommand::CloseChatNotice);
    }
    // The cut comes before the newline conversion here, so kNoticeLimit bounds the text as
    // received, after its leading spaces are gone.
    const std::string shown = platform::TruncateDbcs(SkipLeadingBlanks(text), kNoticeLimit);
    chatNotice_->SetText(chatcommon::ConvertNewlines(shown, true));
    chatNotice_->show();
}

void CWaitRoomWnd::ShowShortNotice(const std::string& text) {
    // Any game request notices are closed first, whether or not a short notice is already open.
    CloseGameRequestNotices();
    if (!shortNotice_) {
        shortNotice_ = new CRerivNoticeDlg(*this);
    }
    const std::string line = chatcommon::ConvertNewlines(SkipLeadingBlanks(text), false);
    shortNotice_->SetText(platform::TruncateDbcs(line, kNoticeLimit));
    shortNotice_->show();
}

void CWaitRoomWnd::ShowInputBox(const std::string& prompt) {
    // An open box keeps its prompt and whatever has been typed; the new prompt is dropped.
    if (inputBox_) {
        return;
    }
    inputBox_ = new CRerivInputDlg(*this);
    inputBox_->SetPrompt(platform::TruncateDbcs(chatcommon::ConvertNewlines(prompt, false), kLineLimit));
    inputBox_->show();
}

void CWaitRoomWnd::CloseNotice(UINT command) {
    switch (command) {
    case LobbyCommand::CloseRoomNotice:
        DeleteDialog(roomNotice_);
        // Closing the room notice ends here and leaves the configuration kind and the focus as
        // they are. The other three notices go on to the shared steps below.
        return;
    case LobbyCommand::CloseNoticeBoard:
        DeleteDialog(noticeBoard_);
        break;
    case LobbyCommand::CloseChatNotice:
        DeleteDialog(chatNotice_);
        break;
    case LobbyCommand::CloseShortNotice:
        DeleteDialog(shortNotice_);
        break;
    default:
        return;
    }
    ApplyConfigKind();
    if (inRoom_) {
        FocusInputLine();
    }
}

void CWaitRoomWnd::CloseRoomListDialogs() {
    lookups_->CloseRoomLists(inRoom_);
    FocusInputLine();
}

void CWaitRoomWnd::OnInputOk() {
    if (!inputBox_) {
        return;
    }
    // The text is copied out before the box is deleted, and the box is gone before the request is
    // sent. An empty entry is sent as well.
    const std::string typed = inputBox_->Text();
    DeleteDialog(inputBox_);
    SendRequest(2, typed.c_str());
}

// Cancelling also ends the pending exchange: busy_ is cleared and tag_ goes back to 1 before "Q|"
// is sent as kind 8.
void CWaitRoomWnd::OnInputCancel() {
    DeleteDialog(inputBox_);
    busy_ = false;
    tag_ = 1;
    SendRequest(8, "Q|");
}

void CWaitRoomWnd::OnWelcomeTimeout() {
    // The welcome notice may already have been closed, in which case the time-out has no effect.
    if (!welcome_) {
        return;
    }
    // The timer must be stopped before the message box appears, or it could fire again while the
    // box waits for an answer. The lobby window is destroyed only after the user has dismissed the
    // message.
    CloseWelcome();
    platform::MessageBox(this, reriv_text::kLinkFailure, reriv_text::kChatError,
                         platform::MB_ICONEXCLAMATION);
    DestroyWindow();
}

} // namespace reriv
