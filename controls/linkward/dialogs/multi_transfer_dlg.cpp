// multi_transfer_dlg.cpp: the batch transfer dialog.
#include "controls/linkward/dialogs/multi_transfer_dlg.h"

#include "controls/linkward/dialogs/dialog_layout.h"
#include "controls/linkward/dialogs/progress_math.h"

#include <QCheckBox>
#include <QPushButton>
#include <cstdio>

// Shows a batch of files with two bars, one for the current file and one for the whole batch. 'D'
// starts the batch clock, 'A' starts a file with its own clock and title, and 'B' recomputes both
// levels from the owner's transfer values. The batch clock and bar run on across files, so 'D' has
// to come once before the first 'B' and 'A' before each file's. Next and Cancel both stop the
// current transfer but leave different flags for the owner.
CMultiTransferDlg::CMultiTransferDlg(ProgressDialogOwner& owner, QWidget* parent)
    : CProgressDlgBase(owner, parent, kTemplateId, "\xC6\xC4\xC0\xCF \xC0\xFC\xBC\xDB", // 파일 전송
                       QSize(230, 158)) {
    AddStatic(this, m_units, kNameId, "", QRect(7, 7, 216, 10));
    AddStatic(this, m_units, kFileTimeId, "", QRect(7, 20, 216, 10));
    AddStatic(this, m_units, kFileBytesId, "", QRect(7, 31, 216, 10));
    m_fileBar.Attach(CreateBar(kFilePlaceholderId, QRect(7, 43, 216, 14), kFileBarId));
    AddStatic(this, m_units, 0, "\xC3\xD1\xC0\xFC\xBC\xDB\xB7\xFC", QRect(7, 63, 60, 10)); // 총전송률
    AddStatic(this, m_units, kBatchTimeId, "", QRect(7, 75, 216, 10));
    AddStatic(this, m_units, kBatchBytesId, "", QRect(7, 86, 216, 10));
    m_batchBar.Attach(CreateBar(kBatchPlaceholderId, QRect(7, 98, 216, 14), kBatchBarId));
    const EndBox box = AddEndOfTransferBox({kBoxFrameId, kAutoCloseId, kPowerOffId}, 116,
                                           "\xBD\xC3\xBD\xBA\xC5\xDB \xC1\xBE\xB7\xE1"); // 시스템 종료
    m_pBoxFrame = box.frame;
    m_pAutoClose = box.autoClose;
    m_pPowerOff = box.powerOff;
    m_pNext = AddButton(this, m_units, kNextId, "\xB4\xD9\xC0\xBD", QRect(173, 120, 50, 14));       // 다음
    QPushButton* cancel = AddButton(this, m_units, 2, "\xC3\xEB\xBC\xD2", QRect(173, 139, 50, 14)); // 취소

    connect(m_pNext, &QPushButton::clicked, this, &CMultiTransferDlg::OnNext);
    connect(cancel, &QPushButton::clicked, this, &CMultiTransferDlg::reject);
}

void CMultiTransferDlg::OnProgressCommand(WPARAM command) {
    switch (command) {
    case 64:
        ResetBars();
        break;
    case 'A':
        StartFile();
        break;
    case 'B':
        Update();
        break;
    case 'D': {
        // Only the batch clock starts here; the file clock waits for 'A'. Command 64 is what
        // empties both bars without touching the clocks.
        m_lBatchStart = ProgressNow();
        const bool download = !m_owner.Transfer().Uploading();
        for (QWidget* control :
             {static_cast<QWidget*>(m_pAutoClose), static_cast<QWidget*>(m_pPowerOff), m_pBoxFrame}) {
            control->setVisible(download);
        }
        break;
    }
    case 'E':
        m_lFileStart = 0;
        m_lBatchStart = 0;
        ResetBars();
        break;
    default:
        break;
    }
}

void CMultiTransferDlg::ResetBars() {
    m_fileBar.Reset();
    m_batchBar.Reset();
}

void CMultiTransferDlg::StartFile() {
    const TransferValues& transfer = m_owner.Transfer();
    if (transfer.Uploading()) {
        SetCaption("\xC6\xC4\xC0\xCF \xBF\xC3\xB8\xAE\xB1\xE2"); // 파일 올리기
    } else {
        char title[48];
        // filesRemaining counts the current file too: with 5 files, 5 remaining gives (1/5) and 1
        // remaining gives (5/5). The text needs at most 34 bytes even with two 11-character
        // numbers, so it fits the buffer.
        std::snprintf(title, sizeof title, "\xC6\xC4\xC0\xCF\xB9\xDE\xB1\xE2(%d/%d)", // 파일받기(%d/%d)
                      transfer.fileCount - transfer.filesRemaining + 1, static_cast<int>(transfer.fileCount));
        SetCaption(title);
    }
    SetControlText(kNameId, transfer.Uploading() ? transfer.hostName : transfer.localPath);
    // A value of 1 means this is the last file, with nothing to skip to.
    m_pNext->setVisible(transfer.filesRemaining > 1);
    // The new file's bar starts again from 0, the percentage it remembers with it.
    m_fileBar.Reset();
    m_lFileStart = ProgressNow();
}

void CMultiTransferDlg::Update() {
    const TransferValues& transfer = m_owner.Transfer();
    const LONG now = ProgressNow();
    const LONG position = transfer.Position();
    // Bytes of finished files plus the position in the current one. With a total of 1000, 700
    // remaining and position 100, done is 400. This holds only while batchRemaining still includes
    // the whole current file; lowering it during the file would count those bytes twice. The first
    // cast makes the whole sum 64-bit.
    const std::int64_t done =
        static_cast<std::int64_t>(position) + transfer.batchTotal - transfer.batchRemaining;
    SetControlText(kFileBytesId, BytesText(position, transfer.fileSize));
    SetControlText(kBatchBytesId, BytesText(static_cast<LONG>(done), transfer.batchTotal));
    m_fileBar.Advance(ProgressPercent(position, transfer.fileSize));
    m_batchBar.Advance(ProgressPercent(static_cast<LONG>(done), transfer.batchTotal));
    const TransferPace pace = MeasurePace(transfer.fileSize, position, m_lFileStart, now);
    SetControlText(kFileTimeId, PaceText(pace));
    // Batch values that do not add up leave the batch line as it was rather than divide by zero.
    if (pace.measured && done >= 1) {
        const std::int64_t elapsed = static_cast<std::int64_t>(now) - m_lBatchStart;
        // Assumes the rest runs at the average speed so far: 400 of 1000 done in 20 leaves 600 *
        // 20 / 400 = 30. The product is taken in 64 bits, since bytes times time soon exceeds a
        // LONG, and the division drops the fraction.
        const std::int64_t remaining = (transfer.batchTotal - done) * elapsed / done;
        SetControlText(kBatchTimeId, TimeSpanText(elapsed) + " / " + TimeSpanText(remaining));
    }
}

void CMultiTransferDlg::reject() {
    StopTransfer('B');
    m_owner.Transfer().cancelRequested = true;
    m_pAutoClose->setChecked(false);
}

void CMultiTransferDlg::OnNext() {
    // Unlike Cancel, this passes 'A', leaves cancelRequested alone and keeps the end-of-session
    // tick, so the member's choice still stands for the rest of the batch.
    StopTransfer('A');
    m_owner.Transfer().nextFileRequested = true;
}
