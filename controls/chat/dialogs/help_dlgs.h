// help_dlgs.h: the chat toolbar's help dialog 2251 (the host's command list and, on a double click,
// one command's explanation), its invite dialog 2081 (the member ID to invite into the room) and
// the report dialog 315 (the host's notice before a report of offensive talk starts, run modally).
// The help and invite dialogs register with the control while they exist and hand back 33348,
// 33335 and 33336; the control sends and destroys them.
#pragma once

#include "chatcommon/command_dlgs.h"
#include "controls/chat/command_windows.h"
#include "controls/chat/key_controls.h"

class CChatCtrl;

class CChatHelpDlg : public chatcommon::CHelpDlg, public CKeyDialog, public IChatCommandWindow {
public:
    static constexpr int kTemplate = 2251;
    static constexpr unsigned kCloseCommand = 33348;
    // Opens the dialog, list and OK disabled until the host's list has come.
    explicit CChatHelpDlg(CChatCtrl& owner);

    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }
    chat_request::CommandFields Fields() const override { return {}; }
    void Activate() override;
    void Destroy() override;

protected:
    void Confirmed() override;
    void Cancelled() override { Confirmed(); }
    void AskDescription(const std::string& request) override;

private:
    CChatCtrl& owner_;
};

class CChatInviteDlg : public chatcommon::CInviteDlg, public CKeyDialog, public IChatCommandWindow {
public:
    static constexpr int kTemplate = 2081;
    explicit CChatInviteDlg(CChatCtrl& owner);

    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }
    chat_request::CommandFields Fields() const override { return {Id(), {}, true, 0}; }
    void Activate() override;
    void Destroy() override;

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CChatCtrl& owner_;
};

// Modal: exec() gives Accepted for "신고 시작".
class CChatReportDlg : public QDialog {
public:
    static constexpr int kTemplate = 315;
    static constexpr int kTextId = 407;
    CChatReportDlg(const std::string& text, QWidget* parent);
};
