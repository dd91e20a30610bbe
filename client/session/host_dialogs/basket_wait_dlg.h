// basket_wait_dlg.h: CBasketWaitDlg (dialog 149), the small box that asks the host whether the
// member's download basket holds files when the member disconnects ("BBYE|", letter 'U'). It runs as
// the message target, takes the host's 'K' answer, leaves it in the service manager's basket flag
// and ends with IDOK (files waiting) or IDCANCEL (none, or Escape). Other session events go on to
// the frame.
#pragma once

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/host_wait_cursor.h"
#include "platform/dialog/dialog.h"

class CBasketWaitDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 149;

    explicit CBasketWaitDlg(QWidget* parent = nullptr,
                            CHostDialogSession& session = ProgramHostDialogSession());

    int DoModal() override;
    // Centres the box; an answer already waiting in the service-data ring is taken as the answer,
    // otherwise the question goes out.
    BOOL OnInitDialog() override;
    LRESULT OnHostEvent(WPARAM wParam, LPARAM lParam);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The box has no button: Enter does nothing, Escape gives up waiting.
    void OnOK() override {}

protected:
    // The frame, which gets the session events this dialog does not handle.
    virtual HWND GetFrameHwnd() const;

private:
    CHostDialogSession& m_session;
    // The member is kept from the rest of the program while the question is out; modality already
    // keeps the mouse from the other windows, so only the pointer changes.
    CHostWaitCursor m_wait{Qt::BusyCursor};
};
