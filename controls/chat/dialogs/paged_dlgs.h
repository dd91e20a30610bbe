// paged_dlgs.h: the paged list dialogs that show the host's long answers page by page, keeping
// every page in memory: the user list 3025, the expression commands 3040, the minutes 3044 and the
// club users 3048, with their list windows CChatInviteListBox (whose lines can be invited from)
// and CChatClubUserList; and the user information dialog 3029. Cancel, and OK of 3029, hand the
// control its close commands; "다음" past the kept pages asks the host for the next page.
#pragma once

#include "chatcommon/paged_list.h"
#include "controls/chat/dialogs/command_dialog.h"

#include <QListWidget>
#include <QTreeWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CChatInviteListBox : public QListWidget {
public:
    // wordIndex: the word of a line that names the member (1 after the line number).
    CChatInviteListBox(CChatCtrl& owner, QWidget* parent, bool inviteAllowed, int wordIndex);
    // Menu 1795's invite command 1796 on the selected line.
    void RunInvite();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CChatCtrl& owner_;
    bool inviteAllowed_;
    int wordIndex_;
};

class CChatClubUserList : public QTreeWidget {
public:
    CChatClubUserList(CChatCtrl& owner, QWidget* parent);
    void AddLine(const std::string& line);
    int ImageOf(int row) const;
    void RunInvite();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CChatCtrl& owner_;
    std::vector<QIcon> icons_;
};

class CChatPagedListDlg : public CChatCommandDialog {
public:
    static constexpr unsigned kCancelCommand = 33363;
    struct Kind {
        int templateId;
        const char* caption;
        int width;
        int height;
        int listId;
        int nextId;
        int previousId;
        int pageSize;
        int skipLines;
        CChatPagedList::Style style;
        const char* nextRequest;
        bool waitOnNext;
        const char* header;
    };
    static const Kind kUserList;
    static const Kind kExpressions;
    static const Kind kMinutes;
    static const Kind kClubUsers;

    CChatPagedListDlg(CChatCtrl& owner, const Kind& kind);

    // One page of the host's list; last when the host marked it the last.
    void ReceivePage(std::string_view text, bool last);
    void OnNext();
    void OnPrevious();
    void OnOK() override { OnCancel(); }
    void OnCancel() override { PostClose(kCancelCommand); }

    bool IsFinished() const override { return pages_.IsFinished(); }
    const CChatPagedList& Pages() const { return pages_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The lines the list window shows now.
    std::vector<std::string> ShownLines() const;
    CChatInviteListBox* ListBox() const { return listBox_; }
    CChatClubUserList* ClubList() const { return clubList_; }

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    void ClearWindow();
    void Show(const std::string& line);
    void UpdateButtons();

    const Kind& kind_;
    CChatPagedList pages_;
    CChatInviteListBox* listBox_ = nullptr;
    CChatClubUserList* clubList_ = nullptr;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* cancel_;
};

class CChatUserInfoDlg : public CChatCommandDialog {
public:
    static constexpr int kTemplate = 3029;
    static constexpr unsigned kCloseCommand = 33364;
    explicit CChatUserInfoDlg(CChatCtrl& owner);
    // The member record of the host's answer.
    void Fill(std::string_view record);
    // The CP949 text of field id (3030-3037).
    std::string FieldText(int id) const;
    void OnOK() override { PostClose(kCloseCommand); }
    void OnCancel() override { OnOK(); }

protected:
    void OnCloseBox() override { OnOK(); }

private:
    std::vector<QLineEdit*> fields_;
    QPlainTextEdit* introduction_;
};
