// input_dlgs.h: the two dialogs in which the member answers the host: the input box 2408 (a host
// question with one field; in keyword mode four capitals without blanks) and the vote 2416 (a
// question, its numbered choices and the number of the answer). Each checks its field, warns and
// stays open on a bad one, and otherwise hands its command to the control, which sends the answer
// and destroys the dialog.
#pragma once

#include "controls/chat/dialogs/chat_dialog.h"
#include "controls/chat/notice_texts.h"

class QLabel;
class QPlainTextEdit;

class CChatInputBoxDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2408;
    static constexpr unsigned kOkCommand = 33438;
    static constexpr unsigned kCancelCommand = 33439;
    // keyword: the host's prompt asked for a keyword.
    CChatInputBoxDlg(CChatCtrl& owner, bool keyword);
    void SetPrompt(const std::string& text);
    std::string Prompt() const;
    bool IsKeywordMode() const { return keyword_; }
    // What the member entered, taken at OK.
    const std::string& EnteredText() const { return entered_; }
    QLineEdit* Edit() const { return edit_; }
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    bool keyword_;
    std::string entered_;
    QLabel* prompt_;
    QLineEdit* edit_;
};

class CChatVoteDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2416;
    static constexpr unsigned kOkCommand = 33440;
    explicit CChatVoteDlg(CChatCtrl& owner);
    void Fill(const std::string& text);
    const chat_notice::VoteText& Vote() const { return vote_; }
    // The number the member chose, taken at OK.
    const std::string& Answer() const { return answer_; }
    QLineEdit* AnswerEdit() const { return answerEdit_; }
    void OnOK() override;
    void OnCancel() override { OnOK(); }

private:
    chat_notice::VoteText vote_;
    std::string answer_;
    QLineEdit* question_;
    QPlainTextEdit* choices_;
    QLineEdit* answerEdit_;
};
