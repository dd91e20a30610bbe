// chat_permit_dlg.h: CChatPermitDlg (dialog 153, "대화초대 허용상태 변경"), where the member allows or
// refuses invitations to chat. It asks the host for the current state ("ME|S|"), shows the host's
// answer (event 'Q', four fields, the state text in field 3) and offers one button that asks the
// host to switch it ("ME|Y|" allow, "ME|N|" refuse). Its caller makes it the message target window
// while it runs; every other event goes on to the frame unchanged.
#pragma once

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/host_wait_cursor.h"
#include "platform/dialog/dialog.h"

class QLabel;
class QPushButton;

class CChatPermitDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 153;
    static constexpr UINT IDC_STATE = 1041;
    static constexpr UINT IDC_SWITCH = 1043;

    explicit CChatPermitDlg(QWidget* parent = nullptr,
                            CHostDialogSession& session = ProgramHostDialogSession());

    // IDOK once closed with its button, IDCANCEL otherwise.
    int DoModal() override;
    // Runs when the dialog is first shown: centred on its parent, the state asked for.
    BOOL OnInitDialog() override;
    // The switch button: asks for the opposite of the state shown.
    void OnSwitch();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnHostEvent(WPARAM wParam, LPARAM lParam);

    CHostDialogSession& m_session;
    QLabel* m_pState;
    QPushButton* m_pSwitch;
    CHostWaitCursor m_wait{Qt::BusyCursor};
};
