// chat_dialogs.cpp: opening the chat control's dialogs with their texts, and closing them.
#include "controls/chat/chat_dialogs.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_texts.h"
#include "controls/chat/dialogs/create_dlgs.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/dialogs/join_dlgs.h"
#include "controls/chat/dialogs/notice_dlgs.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/notice_texts.h"

#include <algorithm>

namespace {

// A popup larger than this many characters across or down is held to it.
constexpr int kPopupLimit = 200;

// Only the space character counts as blank, so a tab or line break at the start stays. Empty or
// all-space text is handled apart because find_first_not_of then gives npos, which substr would
// throw on.
std::string WithoutLeadingBlanks(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// CR LF line breaks as a Qt text shows them.
std::string ForDisplay(const std::string& text) {
    std::string out = CChatSession::ConvertNewlines(text, true);
    std::string shown;
    shown.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A CR is dropped wherever it stands: CR LF becomes LF alone, and a CR without an LF
        // disappears without leaving a break.
        if (out[i] == '\r') {
            continue;
        }
        shown += out[i];
    }
    return shown;
}

// The pointer is cleared at once, although the dialog object lives until the event loop deletes
// it. The accessors therefore give null straight away, and the next show operation builds a new
// dialog instead of reusing the dying one.
template <typename T> void Drop(QPointer<T>& dialog) {
    DestroyLater(dialog.data());
    dialog = nullptr;
}

using chatcommon::Present;

} // namespace

void DestroyLater(QWidget* dialog) {
    // Null is accepted, so the close operations may be called whether or not their dialog is open.
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
    }
}

CChatDialogs::CChatDialogs(CChatCtrl& ctrl) : ctrl_(ctrl) {}

CChatDialogs::~CChatDialogs() {
    CloseAll();
}

// The welcome dialog goes through CloseWelcome because its timer has to be stopped; the others
// only need Drop. A new dialog member needs its own line here.
void CChatDialogs::CloseAll() {
    CloseWelcome();
    Drop(start_);
    Drop(wait_);
    Drop(flash_);
    Drop(long_);
    Drop(board_);
    Drop(short_);
    Drop(popup_);
    Drop(input_);
    Drop(vote_);
    Drop(survey_);
    Drop(join_);
    Drop(joinLive_);
    Drop(create_);
}

void CChatDialogs::ShowWelcome() {
    if (!welcome_) {
        welcome_ = new CChatWelcomeDlg(ctrl_, CChatWelcomeDlg::kTimer, CChatWelcomeDlg::kIntervalMs);
        welcome_->show();
    }
}

void CChatDialogs::CloseWelcome() {
    // Deletion is deferred, so the timer is stopped first; the hidden dialog still exists until
    // the event loop runs.
    if (welcome_) {
        welcome_->StopTimer();
    }
    Drop(welcome_);
}

void CChatDialogs::ShowStartNotice(const std::string& text) {
    // The welcome dialog gives way even when no start notice follows.
    CloseWelcome();
    // Chat kind 2 with sub kind 1 has no start notice, and one left open from before is closed.
    if (ctrl_.GetChatKind() == 2 && ctrl_.GetSubKind() == 1) {
        CloseStartNotice();
        return;
    }
    // An open start notice keeps its first text; the new text is ignored.
    if (!start_) {
        start_ = new CChatStartNoticeDlg(ctrl_);
        start_->SetText(ForDisplay(text));
        Present(start_);
    }
}

void CChatDialogs::CloseStartNotice() {
    Drop(start_);
}

void CChatDialogs::ShowWait() {
    if (!wait_) {
        wait_ = new chatcommon::CChatWaitDlg(&ctrl_);
        wait_->show();
    }
}

void CChatDialogs::CloseWait() {
    Drop(wait_);
}

void CChatDialogs::ShowFlashNote(const std::string& text) {
    if (!flash_) {
        flash_ = new chatcommon::CChatFlashNoteDlg(&ctrl_, ctrl_.GetSafeHwnd(), kFlashNoteClosed);
    }
    // The member is held as a plain QDialog, so reaching SetText needs the cast. It holds because
    // flash_ is only ever filled with this type, just above.
    static_cast<chatcommon::CChatFlashNoteDlg*>(flash_.data())
        ->SetText(CChatSession::ConvertNewlines(text, false));
    flash_->show();
}

void CChatDialogs::CloseFlashNote() {
    Drop(flash_);
}

void CChatDialogs::ShowLongNotice(const std::string& text) {
    if (!long_) {
        long_ = new CChatLongNoticeDlg(ctrl_);
    }
    // Texts of successive calls gather in the same dialog until it is closed. An empty text adds
    // nothing and just presents the dialog.
    if (!text.empty()) {
        long_->AppendText(ForDisplay(text));
    }
    Present(long_);
}

void CChatDialogs::CloseLongNotice() {
    Drop(long_);
}

void CChatDialogs::ShowNoticeBoard(const std::string& text) {
    if (!board_) {
        board_ = new CChatNoticeDlg(ctrl_);
    }
    board_->SetText(ForDisplay(WithoutLeadingBlanks(text)));
    Present(board_);
}

void CChatDialogs::CloseNoticeBoard() {
    Drop(board_);
}

void CChatDialogs::ShowShortNotice(const std::string& text) {
    if (!short_) {
        short_ = new CChatShortNoticeDlg(ctrl_);
    }
    short_->SetText(CChatSession::ConvertNewlines(WithoutLeadingBlanks(text), false));
    Present(short_);
}

void CChatDialogs::CloseShortNotice() {
    Drop(short_);
}

void CChatDialogs::ShowTextPopup(std::string_view record) {
    if (!popup_) {
        popup_ = new CChatTextPopupDlg(ctrl_);
        // Only a new popup is moved to the control's top left corner. An open one stays where it
        // is while its size and text are renewed.
        popup_->move(ctrl_.mapToGlobal(QPoint(0, 0)));
    }
    std::string field;
    CChatSession::GetField(record, 3, '|', field, 19);
    const chat_notice::PopupSize size = chat_notice::ParsePopupSize(field);
    const QSize character = popup_->CharacterSize();
    // The size is counted in characters, plus two each way as a margin. A size of 40 by 10 with
    // characters of 8 by 16 pixels gives 42 * 8 = 336 by 12 * 16 = 192 pixels; 500 columns are
    // held to 200 and give 202.
    const int columns = std::clamp(size.columns, 0, kPopupLimit) + 2;
    const int rows = std::clamp(size.rows, 0, kPopupLimit) + 2;
    popup_->setFixedSize(columns * character.width(), rows * character.height());
    std::string text;
    // The limit is one more than the whole record's length, so the text cannot reach it.
    CChatSession::GetField(record, 4, '|', text, record.size() + 1);
    popup_->ReplaceText(ForDisplay(text));
    Present(popup_);
}

void CChatDialogs::CloseTextPopup() {
    Drop(popup_);
}

void CChatDialogs::ShowInputBox(const std::string& prompt) {
    if (input_) {
        return;
    }
    // The keyword is looked for in the prompt as received, and only when the box is created; a
    // later prompt is ignored while the box is open.
    input_ = new CChatInputBoxDlg(ctrl_, prompt.find(chat_text::kKeyword) != std::string::npos);
    input_->SetPrompt(CChatSession::ConvertNewlines(prompt, false));
    Present(input_);
}

void CChatDialogs::CloseInputBox() {
    Drop(input_);
}

void CChatDialogs::ShowVote(const std::string& text) {
    // An open vote keeps its contents; a second one is not queued.
    if (vote_) {
        return;
    }
    vote_ = new CChatVoteDlg(ctrl_);
    vote_->Fill(text);
    Present(vote_);
}

void CChatDialogs::CloseVote() {
    Drop(vote_);
}

void CChatDialogs::ShowSurveyNotice(const std::string& text) {
    if (survey_) {
        return;
    }
    survey_ = new CChatSurveyNoticeDlg(ctrl_);
    if (!text.empty()) {
        survey_->SetText(ForDisplay(text));
    }
    Present(survey_);
}

void CChatDialogs::CloseSurveyNotice() {
    Drop(survey_);
}

void CChatDialogs::OpenJoinDialog() {
    std::string preset;
    // The preset stays empty inside a room or without a room list. It reaches only a newly created
    // dialog, so an open one keeps what it has.
    if (!ctrl_.IsInRoom() && ctrl_.RoomListView()) {
        preset = ctrl_.RoomListView()->GetSelectedCell(0);
    }
    // The audience seats join a room by number only: the live dialog offers the audience room.
    if (ctrl_.GetChatKind() == 3 && !ctrl_.IsAudience()) {
        if (!joinLive_) {
            joinLive_ = new CChatJoinLiveDlg(ctrl_, preset);
        }
        Present(joinLive_);
        return;
    }
    if (!join_) {
        join_ = new CChatJoinDlg(ctrl_, preset);
    }
    Present(join_);
}

void CChatDialogs::CloseJoinDialogs() {
    // Both are dropped because the chat kind or audience state may have changed since the dialog
    // was opened.
    Drop(join_);
    Drop(joinLive_);
}

CChatCreateDlg* CChatDialogs::OpenCreateDialog() {
    // The chat kind is read only at creation. The dialog returned still belongs to this object, so
    // callers must not delete it or keep it past CloseCreateDialog.
    if (!create_) {
        create_ = CChatCreateDlg::ForChatKind(ctrl_, ctrl_.GetChatKind());
    }
    Present(create_);
    return create_;
}

void CChatDialogs::CloseCreateDialog() {
    Drop(create_);
}
