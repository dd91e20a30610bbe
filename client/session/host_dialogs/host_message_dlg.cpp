// host_message_dlg.cpp: the message box's buttons in dialog units and its time-out's answer.
#include "client/session/host_dialogs/host_message_dlg.h"

#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QPushButton>

CHostMessageDlg::CHostMessageDlg(QWidget* parent, int timeout)
    : CHostBoxDlg(parent, IDD, kTimerId, QRect(29, 7, 250, 34), timeout, timeout != -1) {
    const DialogUnits du(font());
    // From the right end leftwards, 34 units apart.
    for (int k = 0; k < kMaxButtons; ++k) {
        auto* button = new QPushButton(this);
        const int id = static_cast<int>(kFirstButton) + k;
        button->setObjectName(QString::number(id));
        button->setGeometry(du.Rect(245 - 34 * k, 46, 34, 14));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, id] { EndDialog(id); });
        m_pButtons[k] = button;
    }
    setFixedSize(du.X(286), du.Y(67));
}

void CHostMessageDlg::ShowButtons() {
    for (int k = 0; k < m_nCount && k < kMaxButtons; ++k) {
        m_pButtons[k]->setText(platform::FromCp949(m_strCaptions[k]));
        m_pButtons[k]->show();
    }
    // After the buttons are shown: a hidden button takes no focus.
    if (m_nDefault >= 1 && m_nDefault <= kMaxButtons) {
        QPushButton* button = m_pButtons[m_nDefault - 1];
        button->setDefault(true);
        button->setFocus();
    }
}

int CHostMessageDlg::TimeoutResult() const {
    return static_cast<int>(kFirstButton) - 1 + m_nDefault;
}
