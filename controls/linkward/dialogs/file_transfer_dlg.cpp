// file_transfer_dlg.cpp: the single-file transfer dialog.
#include "controls/linkward/dialogs/file_transfer_dlg.h"

#include "controls/linkward/dialogs/dialog_layout.h"
#include "controls/linkward/dialogs/progress_math.h"

#include <QCheckBox>
#include <QPushButton>

// Shows one file's transfer, driven by command codes that reach OnProgressCommand. 'D' prepares
// the window for a direction, 'A' names the file, 'B' redraws the figures and 'E' clears the clock
// and the bar. The figures are read afresh from the owner's transfer values on each 'B', so the
// dialog itself keeps little more than the start time. Cancel only raises requests on the owner's
// side.
CFileTransferDlg::CFileTransferDlg(ProgressDialogOwner& owner, QWidget* parent)
    : CProgressDlgBase(owner, parent, kTemplateId, "\xC6\xC4\xC0\xCF \xC0\xFC\xBC\xDB", // 파일 전송
                       QSize(230, 110)) {
    AddStatic(this, m_units, kNameId, "", QRect(7, 7, 216, 10));
    AddStatic(this, m_units, 0, "\xC1\xF8\xC7\xE0\xBD\xC3\xB0\xA3:", QRect(7, 21, 40, 10)); // 진행시간:
    AddStatic(this, m_units, kTimeId, "", QRect(50, 21, 173, 10));
    AddStatic(this, m_units, 0, "\xC6\xC4\xC0\xCF\xC5\xA9\xB1\xE2:", QRect(7, 33, 40, 10)); // 파일크기:
    AddStatic(this, m_units, kBytesId, "", QRect(50, 33, 173, 10));
    m_bar.Attach(CreateBar(kPlaceholderId, QRect(7, 46, 216, 14), kBarId));
    const EndBox box = AddEndOfTransferBox({kBoxFrameId, kAutoCloseId, kPowerOffId}, 66,
                                           " \xBD\xC3\xBD\xBA\xC5\xDB \xC1\xBE\xB7\xE1"); //  시스템 종료
    m_pBoxFrame = box.frame;
    m_pAutoClose = box.autoClose;
    m_pPowerOff = box.powerOff;
    QPushButton* cancel = AddButton(this, m_units, 2, "\xC3\xEB\xBC\xD2", QRect(173, 89, 50, 14)); // 취소

    connect(cancel, &QPushButton::clicked, this, &CFileTransferDlg::reject);
}

void CFileTransferDlg::OnProgressCommand(WPARAM command) {
    const TransferValues& transfer = m_owner.Transfer();
    switch (command) {
    case 64:
        m_bar.Reset();
        break;
    case 'A':
        // Both 'A' and 'D' restart the clock, so the pace is measured from whichever came last;
        // one of them has to precede 'B', or the elapsed time is counted from 0.
        m_lStart = ProgressNow();
        SetControlText(kNameId, transfer.Uploading() ? transfer.hostName : transfer.localPath);
        break;
    case 'B':
        Update();
        break;
    case 'D': {
        m_bar.Reset();
        m_lStart = ProgressNow();
        const bool download = !transfer.Uploading();
        // The end-of-session and power-off choices apply to downloads only. The casts give the
        // list a single element type, which the loop needs to deduce it.
        for (QWidget* control :
             {static_cast<QWidget*>(m_pAutoClose), static_cast<QWidget*>(m_pPowerOff), m_pBoxFrame}) {
            control->setVisible(download);
        }
        SetCaption(download ? "\xB3\xBB\xB7\xC1\xB9\xDE\xB1\xE2"            // 내려받기
                            : "\xC6\xC4\xC0\xCF \xBF\xC3\xB8\xAE\xB1\xE2"); // 파일 올리기
        break;
    }
    case 'E':
        m_lStart = 0;
        m_bar.Reset();
        break;
    default:
        break;
    }
}

void CFileTransferDlg::Update() {
    const TransferValues& transfer = m_owner.Transfer();
    const LONG position = transfer.Position();
    SetControlText(kBytesId, BytesText(position, transfer.fileSize));
    m_bar.Advance(ProgressPercent(position, transfer.fileSize));
    SetControlText(kTimeId, PaceText(MeasurePace(transfer.fileSize, position, m_lStart, ProgressNow())));
}

void CFileTransferDlg::reject() {
    // QDialog::reject is not called here, so this override does not itself close the window.
    // Unticking the box keeps a cancelled download from being taken as a request to end the
    // session.
    StopTransfer('B');
    m_owner.Transfer().cancelRequested = true;
    m_pAutoClose->setChecked(false);
}
