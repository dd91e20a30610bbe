// host_dialog.h: the bases of the session's modal host dialogs. CHostDialog runs OnInitDialog once,
// when the dialog is first shown, ends with IDCANCEL on Escape and the close box, and gives from
// DoModal the id the dialog ended with. CHostTimedDialog is one that a timer of its own ends: started
// by StartTimer, the timer ends the dialog with TimeoutResult and goes when the dialog ends.
#pragma once

#include "platform/core/messages.h"

#include <QDialog>

class CHostDialog : public QDialog {
public:
    // The id the dialog ended with; IDCANCEL for a dialog rejected without one.
    int DoModal();
    virtual BOOL OnInitDialog() = 0;

    void reject() override;

protected:
    explicit CHostDialog(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void showEvent(QShowEvent* event) override;

private:
    bool m_bInitDone = false;
};

class CHostTimedDialog : public CHostDialog, public MessageWindow {
public:
    ~CHostTimedDialog() override;

    int DoModal();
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
