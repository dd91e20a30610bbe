// command_dlgs.h: the six dialogs of the chat room's command menu: the input dialog 2161 (new
// nickname, room title, room size, kick), the expression command 2162, the question 2163, the
// option dialog 2164 (room state, echo, whisper), the allow dialog 2165 (invitation permission,
// message refusal) and the save dialog 2166. They belong to CChatCommandMenu: OK checks the fields
// and hands the command choice to the menu, which posts 33341 to the control; Cancel and the close
// box post 33342. The option, allow, expression and save dialogs are the shared ones of
// chatcommon/command_dlgs.h with the chat's ids and key kinds.
#pragma once

#include "chatcommon/command_dlgs.h"
#include "controls/chat/command_records.h"
#include "controls/chat/dialogs/chat_dialog.h"

class CChatCommandMenu;
class CChatCharEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// What every command dialog gives the menu when it is confirmed.
class CChatCommandDialogFields {
public:
    virtual ~CChatCommandDialogFields() = default;
    virtual chat_request::CommandFields Fields() const = 0;
};

class CChatCommandDlg : public CChatDialog, public CChatCommandDialogFields {
public:
    static constexpr int kTemplate = 2161;
    static constexpr int kPromptId = 2167;
    static constexpr int kHintId = 2168;
    static constexpr int kSpecialId = 2169;
    static constexpr int kEditId = 2170;
    enum Mode { kNickname = 1832, kTitle = 1835, kSize = 1836, kKick = 1838 };

    CChatCommandDlg(CChatCtrl& owner, CChatCommandMenu& menu);
    void SetMode(int mode);
    int CurrentMode() const { return mode_; }
    const std::string& Text() const { return text_; }
    QLineEdit* Edit() const;
    chat_request::CommandFields Fields() const override { return {text_, {}, true, 0}; }
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    CChatCommandMenu& menu_;
    int mode_ = kNickname;
    std::string text_;
    QLabel* prompt_;
    QLabel* hint_;
    CChatCharEdit* edit_;
    QPushButton* special_;
};

class CChatQuestionDlg : public CChatDialog, public CChatCommandDialogFields {
public:
    static constexpr int kTemplate = 2163;
    static constexpr int kEditId = 2173;

    CChatQuestionDlg(CChatCtrl& owner, CChatCommandMenu& menu);
    const std::string& Text() const { return text_; }
    QPlainTextEdit* Edit() const { return edit_; }
    chat_request::CommandFields Fields() const override { return {text_, {}, true, 0}; }
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnCloseBox() override { OnCancel(); }

private:
    CChatCommandMenu& menu_;
    std::string text_;
    QPlainTextEdit* edit_;
};

class CChatExprCmdDlg : public chatcommon::CExpressionDlg,
                        public CKeyDialog,
                        public CChatCommandDialogFields {
public:
    static constexpr int kTemplate = 2162;
    CChatExprCmdDlg(CChatCtrl& owner, CChatCommandMenu& menu);
    chat_request::CommandFields Fields() const override { return {Command(), Expression(), true, 0}; }
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }
    void OnFocusStep() override { ToggleEdits(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CChatCommandMenu& menu_;
};

class CChatOptionDlg : public chatcommon::COptionDlg, public CKeyDialog, public CChatCommandDialogFields {
public:
    static constexpr int kTemplate = 2164;
    enum MenuMode { kState = 1837, kEcho = 1839, kWhisper = 1840 };
    CChatOptionDlg(CChatCtrl& owner, CChatCommandMenu& menu);
    void SetMenuMode(int mode);
    // The slash command's argument ("K", "P" for the state, "S" or another for the whisper).
    void Preset(const std::string& argument);
    chat_request::CommandFields Fields() const override;
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CChatCtrl& owner_;
    CChatCommandMenu& menu_;
};

class CChatAllowDlg : public chatcommon::CPermitDlg, public CKeyDialog, public CChatCommandDialogFields {
public:
    static constexpr int kTemplate = 2165;
    enum MenuMode { kInvitation = 1833, kRefusal = 1841 };
    CChatAllowDlg(CChatCtrl& owner, CChatCommandMenu& menu);
    void SetMenuMode(int mode);
    chat_request::CommandFields Fields() const override;
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CChatCommandMenu& menu_;
};

class CChatSaveDlg : public chatcommon::CSaveChatDlg, public CKeyDialog, public CChatCommandDialogFields {
public:
    static constexpr int kTemplate = 2166;
    CChatSaveDlg(CChatCtrl& owner, CChatCommandMenu& menu);
    chat_request::CommandFields Fields() const override { return {Path(), {}, true, Page()}; }
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CChatCommandMenu& menu_;
};
