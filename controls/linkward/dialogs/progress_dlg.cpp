// progress_dlg.cpp: the progress dialogs' shared behaviour.
#include "controls/linkward/dialogs/progress_dlg.h"

#include "controls/linkward/dialogs/dialog_layout.h"
#include "controls/linkward/dialogs/driver_wait_dlg.h"
#include "platform/text/cp949.h"
#include "veskutil/staticprogress.h"

#include <QCheckBox>
#include <QLabel>
#include <QShowEvent>

// Common ground of the progress dialogs: a message passes WindowProc, which drops it while the
// file size is 0, and goes on to the derived dialog's OnProgressCommand. Showing and hiding feed
// command 64 through the same gate. Derived constructors build their controls with the helpers
// here, and SetControlText later finds a label by its numeric id, used as object name. ForwardBar
// remembers the highest percentage since its last reset, and needs Attach before its first Advance
// or Reset.
void ForwardBar::Advance(int percent) {
    if (percent > m_nLast) {
        m_pBar->SetPos(percent);
        m_nLast = percent;
    }
}

void ForwardBar::Reset() {
    m_pBar->SetPos(0);
    // Cleared together with the bar; otherwise the next file's percentages would be ignored until
    // they passed the old one.
    m_nLast = 0;
}

CProgressDlgBase::CProgressDlgBase(ProgressDialogOwner& owner, QWidget* parent, int templateId,
                                   const char* caption, QSize sizeDu)
    : QDialog(parent), m_owner(owner), m_units(ProgressDialogFont()) {
    setObjectName(QString::number(templateId));
    setFont(ProgressDialogFont());
    SetCaption(caption);
    setFixedSize(m_units.Rect(0, 0, sizeDu.width(), sizeDu.height()).size());
}

LRESULT CProgressDlgBase::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_PROGRESSDLG && m_owner.Transfer().fileSize != 0) {
        OnProgressCommand(wParam);
    }
    return 0;
}

void CProgressDlgBase::OnShowWindow(bool show, UINT status) {
    // The message is posted, not sent, so the owner's window handles it after this show event has
    // returned.
    if (show && status == SW_PARENTOPENING && !m_owner.Transfer().transferRunning) {
        ::PostMessage(m_owner.ControlWindow(), WM_HIDEPROGRESS, 0, 0);
    }
    // Runs on hiding too. The derived dialog decides what 64 does; the package dialogs leave it to
    // their default case.
    WindowProc(WM_PROGRESSDLG, 64, 0);
}

void CProgressDlgBase::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system: the parent window is being restored.
    OnShowWindow(true, event->spontaneous() ? SW_PARENTOPENING : 0);
    QDialog::showEvent(event);
}

void CProgressDlgBase::hideEvent(QHideEvent* event) {
    OnShowWindow(false, 0);
    QDialog::hideEvent(event);
}

CStaticProgress* CProgressDlgBase::CreateBar(int placeholderId, QRect placeholderDu, int barId) {
    QWidget* placeholder = AddFrame(this, m_units, placeholderId, placeholderDu);
    auto* bar = new CStaticProgress;
    bar->Create(placeholder->geometry().adjusted(2, 2, -2, -2), this, barId);
    return bar;
}

void CProgressDlgBase::StopTransfer(BYTE letter) {
    TransferValues& transfer = m_owner.Transfer();
    const bool download = !transfer.Uploading();
    if (download) {
        m_owner.StopDownload(letter);
    }
    hide();
    CDriverWaitDlg& wait = m_owner.WaitDialog();
    wait.SetText(
        download ? "\xBC\xF6\xBD\xC5\xC1\xDF\xC0\xCE \xB5\xA5\xC0\xCC\xC5\xB8\xB8\xA6 "
                   "\xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9." // 수신중인 데이타를 정리중입니다.
                 : "\xBC\xDB\xBD\xC5\xC1\xDF\xC0\xCE \xB5\xA5\xC0\xCC\xC5\xB8\xB8\xA6 "
                   "\xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9."); // 송신중인 데이타를 정리중입니다.
    wait.CenterAndShow();
}

CProgressDlgBase::EndBox CProgressDlgBase::AddEndOfTransferBox(const EndBoxIds& ids, int topDu,
                                                               const char* powerOffText) {
    EndBox box;
    box.frame = AddFrame(this, m_units, ids.frame, QRect(7, topDu, 156, 37));
    box.autoClose =
        AddCheckBox(this, m_units, ids.autoClose,
                    " \xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2\xC8\xC4 \xC0\xDA\xB5\xBF \xC1\xBE\xB7\xE1",
                    QRect(13, topDu + 6, 144, 10)); //  파일 받기후 자동 종료
    box.powerOff = AddCheckBox(this, m_units, ids.powerOff, powerOffText, QRect(13, topDu + 21, 144, 10));
    box.powerOff->setChecked(false);
    box.powerOff->setEnabled(false);
    QCheckBox* first = box.autoClose;
    QCheckBox* second = box.powerOff;
    // clicked is emitted for the user's clicks, not for setChecked, so code that clears the first
    // box leaves the second as it is. The pointers are copied because box is gone once this
    // function returns.
    QObject::connect(first, &QCheckBox::clicked, second, [first, second] {
        if (first->isChecked()) {
            second->setEnabled(true);
        } else {
            // Disabling alone would keep the check mark, and the box could still be read as
            // chosen.
            second->setChecked(false);
            second->setEnabled(false);
        }
    });
    return box;
}

void CProgressDlgBase::SetCaption(const char* cp949) {
    setWindowTitle(platform::FromCp949(cp949));
}

void CProgressDlgBase::SetControlText(int id, const std::string& cp949) {
    // The id must belong to a label placed directly on the dialog: the search goes no deeper, and
    // its result is used at once.
    findChild<QLabel*>(QString::number(id), Qt::FindDirectChildrenOnly)->setText(platform::FromCp949(cp949));
}
