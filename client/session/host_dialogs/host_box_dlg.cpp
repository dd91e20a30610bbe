// host_box_dlg.cpp: the notice and message boxes' icon and text, laid out in dialog units, and
// their showing.
#include "client/session/host_dialogs/host_box_dlg.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/host_icon.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QLabel>
#include <QPlainTextEdit>

// Builds the icon and the read-only text, and leaves the rest to the derived box, which adds its
// buttons and size in its own constructor. The texts, icon kind and time-out are public members
// read in OnInitDialog, so they must be set before DoModal.
CHostBoxDlg::CHostBoxDlg(QWidget* parent, UINT id, UINT_PTR timerId, const QRect& textRect, int timeout,
                         BOOL timeoutOn)
    : CHostTimedDialog(parent ? parent : HostMainWindow(), Qt::WindowFlags(), timerId), m_nTimeout(timeout),
      m_bTimeoutOn(timeoutOn) {
    setObjectName(QString::number(id));
    setFont(SettingsDialogFont());
    const DialogUnits du(font());

    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QString::number(IDC_ICON));
    // The position scales with the font, but the size is in pixels because HostIconPixmap gives a
    // 32 by 32 picture.
    m_pIcon->setGeometry(du.X(7), du.Y(7), 32, 32);

    m_pText = new QPlainTextEdit(this);
    m_pText->setObjectName(QString::number(IDC_TEXT));
    m_pText->setReadOnly(true);
    m_pText->setFrameShape(QFrame::NoFrame);
    m_pText->setGeometry(du.Rect(textRect.x(), textRect.y(), textRect.width(), textRect.height()));
}

BOOL CHostBoxDlg::OnInitDialog() {
    if (!m_strTitle.empty()) {
        setWindowTitle(platform::FromCp949(m_strTitle));
    }
    m_pText->setPlainText(HostText(m_strText));
    // Called here and not from the constructor: the call is virtual and needs the derived box's
    // buttons and settings in place.
    ShowButtons();
    m_pIcon->setPixmap(HostIconPixmap(m_nIconKind));
    if (m_bTimeoutOn) {
        StartTimer(static_cast<UINT>(m_nTimeout));
    }
    CenterOnMainWindow(*this);
    return TRUE;
}
