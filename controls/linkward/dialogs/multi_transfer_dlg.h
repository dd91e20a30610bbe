// multi_transfer_dlg.h: CMultiTransferDlg, the progress of a batch of files: the current file and
// the whole batch, each with its bar, the boxes for the end of the session and a power-off after a
// download, Next and Cancel.
#pragma once

#include "controls/linkward/dialogs/progress_dlg.h"

class QCheckBox;
class QPushButton;

class CMultiTransferDlg : public CProgressDlgBase {
public:
    static constexpr int kTemplateId = 204;
    static constexpr int kNameId = 210;
    static constexpr int kFileTimeId = 212;
    static constexpr int kFileBytesId = 213;
    static constexpr int kBatchTimeId = 208;
    static constexpr int kBatchBytesId = 209;
    static constexpr int kAutoCloseId = 214;
    static constexpr int kPowerOffId = 215;
    static constexpr int kBoxFrameId = 219;
    static constexpr int kNextId = 3;
    static constexpr int kFilePlaceholderId = 211;
    static constexpr int kFileBarId = 501;
    static constexpr int kBatchPlaceholderId = 1002;
    static constexpr int kBatchBarId = 502;

    explicit CMultiTransferDlg(ProgressDialogOwner& owner, QWidget* parent = nullptr);

    // Read by the transfer code when a download ends.
    QCheckBox* AutoCloseBox() const { return m_pAutoClose; }
    QCheckBox* PowerOffBox() const { return m_pPowerOff; }

    // Cancel (also Escape).
    void reject() override;
    // "다음": on to the next file.
    void OnNext();

protected:
    void OnProgressCommand(WPARAM command) override;

private:
    void ResetBars();
    void StartFile();
    void Update();

    ForwardBar m_fileBar;
    ForwardBar m_batchBar;
    LONG m_lFileStart = 0;
    LONG m_lBatchStart = 0;
    QCheckBox* m_pAutoClose;
    QCheckBox* m_pPowerOff;
    QWidget* m_pBoxFrame;
    QPushButton* m_pNext;
};
