// search_dlgs.h: the windows of the lobby's "검색" menu (1851): CSearchMenuWnd (hidden child 509,
// which carries the menu's commands out), CUserSearchDlg (3202 "이용자 검색", asking for the ID or
// nickname a command needs), the paged answers CUserListDlg (3522, with the invite menu of its
// CPagedListBox) and CExpressionListDlg (3534), and CProfileDlg (3526), one member's profile. The
// lobby's command 33385 sends the request with the search kind these windows leave; 33386, 33393
// and 33394 close them. Texts are CP949.
#pragma once

#include "chatcommon/paged_list.h"
#include "controls/reriv/lobbydlgs/lobby_dialog.h"

#include <QListWidget>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace reriv {

class CUserSearchDlg;

class CSearchMenuWnd : public QWidget {
public:
    static constexpr unsigned kId = 509;
    explicit CSearchMenuWnd(CWaitRoomWnd& lobby);
    ~CSearchMenuWnd() override;
    // Menu commands 1852 .. 1858; others do nothing.
    void DoCommand(int command);
    CUserSearchDlg* Dialog() const { return dialog_; }

private:
    CWaitRoomWnd& lobby_;
    CUserSearchDlg* dialog_ = nullptr;
};

class CUserSearchDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3202;
    static constexpr int kEditId = 3205;
    CUserSearchDlg(CWaitRoomWnd& owner, int command);
    // 1852 a profile, 1854 a current user, 1855 a nickname.
    void SetMode(int command);
    QLineEdit* Edit() const { return edit_; }
    std::string Prompt() const;
    std::string Label() const;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    int command_ = 0;
    QLabel* prompt_;
    QLabel* label_;
    QLineEdit* edit_;
    CKeyEdit* editKeys_ = nullptr;
    bool upperCase_ = false;
};

class CPagedListBox : public QListWidget {
public:
    CPagedListBox(CWaitRoomWnd& owner, bool invite, QWidget* parent);
    // Command 1808: the selected line's member ID (its second word) is invited.
    void RunInvite();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    bool invite_;
};

class CPagedListDlg : public CLobbyDialog {
public:
    struct Kind {
        int templateId;
        const char* caption;
        int listId;
        int nextId;
        int previousId;
        int cancelKind;
        int skipLines;
        CChatPagedList::Style style;
        const char* nextRequest;
    };

    CPagedListDlg(CWaitRoomWnd& owner, const Kind& kind, bool invite);
    // One page of the host's list; final for the page of state "F".
    void AddPage(std::string_view text, bool final);
    void OnNext();
    void OnPrevious();
    bool IsFinal() const { return pages_.IsFinished(); }
    const CChatPagedList& Pages() const { return pages_; }
    std::vector<std::string> ShownLines() const;
    CPagedListBox* ListBox() const { return list_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* CancelButton() const { return cancel_; }
    void OnOK() override { OnCancel(); }
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    void Show(const std::string& line);
    void UpdateButtons();

    const Kind& kind_;
    CChatPagedList pages_;
    CPagedListBox* list_;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* cancel_;
};

class CUserListDlg : public CPagedListDlg {
public:
    static const Kind kKind;
    explicit CUserListDlg(CWaitRoomWnd& owner) : CPagedListDlg(owner, kKind, true) {}
};

class CExpressionListDlg : public CPagedListDlg {
public:
    static const Kind kKind;
    explicit CExpressionListDlg(CWaitRoomWnd& owner) : CPagedListDlg(owner, kKind, false) {}
};

class CProfileDlg : public CLobbyDialog {
public:
    static constexpr int kTemplate = 3526;
    static constexpr int kIntroId = 3535;
    explicit CProfileDlg(CWaitRoomWnd& owner);
    // The profile text of the host's answer.
    void Fill(std::string_view text);
    // The text of field 3527 .. 3535.
    std::string FieldText(int id) const;
    void OnOK() override;
    void OnCancel() override { OnOK(); }

protected:
    void OnCloseBox() override { OnOK(); }

private:
    std::vector<QLineEdit*> fields_;
    QPlainTextEdit* introduction_;
};

} // namespace reriv
