// chat_dialogs.h: CChatDialogs, the chat control's notice, input, vote, welcome, join and creation
// dialogs: one of each at most, opened by the control's show operations and destroyed by the
// commands they hand back. A dialog is destroyed with deferred deletion, so a dialog whose
// synchronous command destroys it returns from that call safely. Texts are CP949.
#pragma once

#include "controls/chat/dialogs/create_dlgs.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/dialogs/join_dlgs.h"
#include "controls/chat/dialogs/notice_dlgs.h"

#include <QPointer>
#include <string>
#include <string_view>

class CChatCtrl;

class CChatDialogs {
public:
    static constexpr unsigned kFlashNoteClosed = 33433;

    explicit CChatDialogs(CChatCtrl& ctrl);
    ~CChatDialogs();
    CChatDialogs(const CChatDialogs&) = delete;
    CChatDialogs& operator=(const CChatDialogs&) = delete;

    void ShowWelcome();
    void CloseWelcome();
    void ShowStartNotice(const std::string& text);
    void CloseStartNotice();
    void ShowWait();
    void CloseWait();
    void ShowFlashNote(const std::string& text);
    void CloseFlashNote();
    void ShowLongNotice(const std::string& text);
    void CloseLongNotice();
    void ShowNoticeBoard(const std::string& text);
    void CloseNoticeBoard();
    void ShowShortNotice(const std::string& text);
    void CloseShortNotice();
    void ShowTextPopup(std::string_view record);
    void CloseTextPopup();
    void ShowInputBox(const std::string& prompt);
    void CloseInputBox();
    void ShowVote(const std::string& text);
    void CloseVote();
    void ShowSurveyNotice(const std::string& text);
    void CloseSurveyNotice();

    // The join dialog of the chat kind (2066 in live chat), preset with the room selected in the
    // lobby; an open one is brought forward.
    void OpenJoinDialog();
    void CloseJoinDialogs();
    // The creation dialog of the chat kind; an open one is brought forward.
    CChatCreateDlg* OpenCreateDialog();
    void CloseCreateDialog();

    // Every dialog goes (the control's destruction).
    void CloseAll();

    CChatWelcomeDlg* Welcome() const { return welcome_; }
    CChatStartNoticeDlg* StartNotice() const { return start_; }
    QDialog* Wait() const { return wait_; }
    QDialog* FlashNote() const { return flash_; }
    CChatLongNoticeDlg* LongNotice() const { return long_; }
    CChatNoticeDlg* NoticeBoard() const { return board_; }
    CChatShortNoticeDlg* ShortNotice() const { return short_; }
    CChatTextPopupDlg* TextPopup() const { return popup_; }
    CChatInputBoxDlg* InputBox() const { return input_; }
    CChatVoteDlg* Vote() const { return vote_; }
    CChatSurveyNoticeDlg* SurveyNotice() const { return survey_; }
    CChatJoinDlg* JoinDialog() const { return join_; }
    CChatJoinLiveDlg* JoinLiveDialog() const { return joinLive_; }
    CChatCreateDlg* CreateDialog() const { return create_; }

private:
    CChatCtrl& ctrl_;
    QPointer<CChatWelcomeDlg> welcome_;
    QPointer<CChatStartNoticeDlg> start_;
    QPointer<QDialog> wait_;
    QPointer<QDialog> flash_;
    QPointer<CChatLongNoticeDlg> long_;
    QPointer<CChatNoticeDlg> board_;
    QPointer<CChatShortNoticeDlg> short_;
    QPointer<CChatTextPopupDlg> popup_;
    QPointer<CChatInputBoxDlg> input_;
    QPointer<CChatVoteDlg> vote_;
    QPointer<CChatSurveyNoticeDlg> survey_;
    QPointer<CChatJoinDlg> join_;
    QPointer<CChatJoinLiveDlg> joinLive_;
    QPointer<CChatCreateDlg> create_;
};

// Hides the dialog and deletes it once control returns to the event loop.
void DestroyLater(QWidget* dialog);
