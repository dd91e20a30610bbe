// search_dlgs.h: the information-search menu's window CChatSearchMenu (commands 1852-1861) and its
// two dialogs: CChatUserSearchDlg 2201, which asks for a member ID or a nickname, and
// CChatClubSearchDlg 2202, which searches all club users or one ID. The dialogs check what was
// entered and hand the control its information-search command; the menu window carries their
// fields to the control.
#pragma once

#include "controls/chat/command_windows.h"
#include "controls/chat/dialogs/chat_dialog.h"

#include <QPointer>

class QLabel;
class QRadioButton;

class CChatUserSearchDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2201;
    explicit CChatUserSearchDlg(CChatCtrl& owner);
    // 1852 user information, 1854 presence, 1855 nickname.
    void SetMode(int mode);
    int Mode() const { return mode_; }
    const std::string& EnteredText() const { return entered_; }
    QLineEdit* Edit() const { return edit_; }
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    int mode_ = 1852;
    std::string entered_;
    QLabel* prompt_;
    QLabel* label_;
    QLineEdit* edit_;
};

class CChatClubSearchDlg : public CChatDialog {
public:
    static constexpr int kTemplate = 2202;
    explicit CChatClubSearchDlg(CChatCtrl& owner);
    // 0 every club user, 1 one ID.
    void SetMode(int mode);
    int Mode() const { return mode_; }
    const std::string& EnteredText() const { return entered_; }
    QLineEdit* Edit() const { return edit_; }
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    int mode_ = 0;
    std::string entered_;
    QRadioButton* all_;
    QRadioButton* byId_;
    QLineEdit* edit_;
};

class CChatSearchMenu : public IChatCommandWindow {
public:
    explicit CChatSearchMenu(CChatCtrl& owner) : owner_(owner) {}
    ~CChatSearchMenu() override;

    // Commands 1852-1861; others do nothing.
    void RunCommand(int command) override;
    // The entered text of the open dialog; mode 1 with the option set for a club search by ID.
    chat_request::CommandFields Fields() const override;
    void Destroy() override { delete this; }

    CChatUserSearchDlg* UserSearch() const { return userSearch_; }
    CChatClubSearchDlg* ClubSearch() const { return clubSearch_; }

private:
    CChatCtrl& owner_;
    QPointer<CChatUserSearchDlg> userSearch_;
    QPointer<CChatClubSearchDlg> clubSearch_;
};
