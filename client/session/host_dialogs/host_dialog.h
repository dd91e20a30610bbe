// host_dialog.h: CHostTimedDialog, the base of the session's host dialogs that a timer of their own
// ends: started by StartTimer, the timer ends the dialog with TimeoutResult and goes when the dialog
// ends.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

class CHostTimedDialog : public CDialog, public MessageWindow {
public:
    ~CHostTimedDialog() override;

    int DoModal() override;
    void OnTimer(UINT_PTR id);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    CHostTimedDialog(QWidget* parent, Qt::WindowFlags flags, UINT_PTR timerId);
    void StartTimer(UINT elapseMs);
    // The id the dialog ends with when its time is up.
    virtual int TimeoutResult() const = 0;

private:
    UINT_PTR m_nTimerId;
};
