// host_box_dlg.h: CHostBoxDlg, what the session's notice box (CHostNoticeDlg) and the host's message
// box (CHostMessageDlg) share: the icon for the icon kind, the host's text in a read-only edit, the
// title the host may give, the time-out that ends the box, and the box centred on the main window
// once shown. Each box adds its own buttons and what its time-out answers. Texts are CP949.
#pragma once

#include "client/session/host_dialogs/host_dialog.h"

#include <QRect>
#include <string>

class QLabel;
class QPlainTextEdit;

class CHostBoxDlg : public CHostTimedDialog {
public:
    static constexpr UINT IDC_TEXT = 1052;
    static constexpr UINT IDC_ICON = 1053;

    BOOL OnInitDialog() override;

    // Set before DoModal. An empty title keeps the box's own.
    std::string m_strTitle;
    std::string m_strText;
    // 16 stop, 32 question, 48 exclamation, anything else information.
    int m_nIconKind = 64;
    // Milliseconds; the box keeps no time when m_bTimeoutOn is FALSE.
    int m_nTimeout;
    BOOL m_bTimeoutOn;

protected:
    // Without a parent the main window owns the box. textRect in dialog units.
    CHostBoxDlg(QWidget* parent, UINT id, UINT_PTR timerId, const QRect& textRect, int timeout,
                BOOL timeoutOn);
    // Shows the box's buttons and gives one the focus, once the texts are in.
    virtual void ShowButtons() = 0;

private:
    QLabel* m_pIcon;
    QPlainTextEdit* m_pText;
};
