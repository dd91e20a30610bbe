// settings_dlgs.h: the two dialogs of the chat's settings menu: the header and footer dialog 2231
// (the stored lists CHATHEAD and CHATTAIL, at most ten each, and the texts put around every line
// the member sends) and the room-list view dialog 2232 (which lobby lists, and the room range). They
// are the shared dialogs of chatcommon/command_dlgs.h with the chat's ids, key kinds and profile;
// OK leaves settings choice 6 or 7 in the control and posts 33345, Cancel and the close box 33346.
#pragma once

#include "chatcommon/command_dlgs.h"
#include "controls/chat/command_records.h"
#include "controls/chat/key_controls.h"

class CChatCtrl;
class QComboBox;

// The editable drop-down of a header or footer: its edit part (child 1001) with the key subclass
// of the dialog, limited to 50 bytes.
class CChatEditCombo {
public:
    explicit CChatEditCombo(QComboBox& combo) : combo_(combo) {}
    void Attach(CKeyDialog& owner, int dialogId);
    std::string GetText() const;
    void SetText(const std::string& text);

private:
    QComboBox& combo_;
};

class CChatHeadTailDlg : public chatcommon::CHeadTailDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 2231;
    explicit CChatHeadTailDlg(CChatCtrl& owner);
    chat_request::CommandFields Fields() const { return {Header(), Tail(), true, 0}; }
    CChatEditCombo& HeaderBox() { return headerBox_; }
    CChatEditCombo& FooterBox() { return footerBox_; }
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CChatCtrl& owner_;
    CChatEditCombo headerBox_;
    CChatEditCombo footerBox_;
};

class CChatListViewDlg : public chatcommon::CListSettingsDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 2232;
    explicit CChatListViewDlg(CChatCtrl& owner);
    chat_request::CommandFields Fields() const { return {Range(), {}, true, 0}; }
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CChatCtrl& owner_;
};
