// command_menu.h: CChatCommandMenu, the hidden window (child 522 of the chat control) that carries
// out the commands of the room's "명령어" menu 1831 and owns their modeless dialogs while they are
// open. It registers as the control's command-menu window: a confirmed dialog leaves its command
// choice in the control and posts 33341, whose handler reads the fields of that dialog here; the
// control destroys the window, with every dialog, on 33341 and on 33342.
#pragma once

#include "controls/chat/command_windows.h"

#include <QPointer>
#include <QWidget>

class CChatCtrl;
class CChatCommandDlg;
class CChatExprCmdDlg;
class CChatQuestionDlg;
class CChatOptionDlg;
class CChatAllowDlg;
class CChatSaveDlg;
class CChatCommandDialogFields;

class CChatCommandMenu : public QWidget, public IChatCommandWindow {
public:
    static constexpr int kId = 522;

    // The control's command-menu window, created and registered when missing.
    static CChatCommandMenu& Of(CChatCtrl& owner);

    explicit CChatCommandMenu(CChatCtrl& owner);
    ~CChatCommandMenu() override;

    // One command of menu 1831 (1832-1844, 32890, 32891); a dialog that is open is activated and
    // set to the command's mode.
    void Run(int command);
    // The slash commands' argument for the dialog of command (1834, 1837 or 1840) just run.
    void Preset(int command, const std::string& argument);

    // A dialog's OK: the command choice goes to the control and 33341 is posted.
    void Confirm(int choice, const CChatCommandDialogFields& dialog);
    // A dialog's Cancel or close box: 33342.
    void Cancel();

    CChatCommandDlg* InputDialog() const;
    CChatExprCmdDlg* ExpressionDialog() const;
    CChatQuestionDlg* QuestionDialog() const;
    CChatOptionDlg* OptionDialog() const;
    CChatAllowDlg* AllowDialog() const;
    CChatSaveDlg* SaveDialog() const;

    // IChatCommandWindow: the fields of the dialog confirmed last.
    chat_request::CommandFields Fields() const override;
    void RunCommand(int command) override { Run(command); }
    void Destroy() override;

private:
    template <typename Dialog> Dialog* Open(QPointer<Dialog>& slot);

    CChatCtrl& owner_;
    QPointer<CChatCommandDlg> input_;
    QPointer<CChatExprCmdDlg> expression_;
    QPointer<CChatQuestionDlg> question_;
    QPointer<CChatOptionDlg> option_;
    QPointer<CChatAllowDlg> allow_;
    QPointer<CChatSaveDlg> save_;
    const CChatCommandDialogFields* confirmed_ = nullptr;
};
