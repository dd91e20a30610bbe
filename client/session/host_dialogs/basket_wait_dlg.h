// basket_wait_dlg.h: CBasketWaitDlg (dialog 149), the small box that asks the host whether the
// member's download basket holds files when the member disconnects ("BBYE|", letter 'U'). It runs as
// the message target, takes the host's 'K' answer, leaves it in the service manager's basket flag
// and ends with IDOK (files waiting) or IDCANCEL (none, or Escape). Other session events go on to
// the frame.
#pragma once

#include "platform/core/messages.h"

#include <QDialog>

class CBasketWaitDlg : public QDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 149;

    explicit CBasketWaitDlg(QWidget* parent = nullptr);
    ~CBasketWaitDlg() override;

    int DoModal();
    // Centres the box; an answer already waiting in the service-data ring is taken as the answer,
    // otherwise the question goes out.
    BOOL OnInitDialog();
    LRESULT OnHostEvent(WPARAM wParam, LPARAM lParam);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The box has no button: Enter does nothing, Escape gives up waiting.
    void accept() override {}
    void reject() override;

protected:
    // The frame, which gets the session events this dialog does not handle.
    virtual HWND GetFrameHwnd() const;
    void showEvent(QShowEvent* event) override;

private:
    void BeginWait();
    void EndWait();

    bool m_bWaiting = false;
    bool m_bInitDone = false;
};
