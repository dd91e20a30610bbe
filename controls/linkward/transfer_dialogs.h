// transfer_dialogs.h: TransferDialogs, the driver control's four progress dialogs and its wait box
// as the file transfers see them (TransferProgressView), and the control as the dialogs see it
// (ProgressDialogOwner). The control makes one at window creation and drops it at destruction.
#pragma once

#include "controls/linkward/dialogs/driver_wait_dlg.h"
#include "controls/linkward/dialogs/file_transfer_dlg.h"
#include "controls/linkward/dialogs/multi_transfer_dlg.h"
#include "controls/linkward/dialogs/package_dlg.h"
#include "controls/linkward/transfer_progress_view.h"

class CLinkwardCtrl;

class TransferDialogs final : public TransferProgressView, public ProgressDialogOwner {
public:
    // The dialogs are created hidden, children of the control, and told 'E'.
    explicit TransferDialogs(CLinkwardCtrl& control);

    // TransferProgressView.
    void ShowDialog(ProgressDialog dialog) override;
    void HideDialog(ProgressDialog dialog) override;
    bool IsDialogVisible(ProgressDialog dialog) override;
    void Notify(ProgressDialog dialog, WPARAM code, LPARAM value) override;
    bool DisconnectWhenDone(ProgressDialog dialog) override;
    bool PowerOffWhenDone(ProgressDialog dialog) override;
    void ClearDisconnectWhenDone(ProgressDialog dialog) override;
    void ShowWait(std::string_view text) override;
    void HideWait() override;
    void PressCancel(ProgressDialog dialog) override;

    // ProgressDialogOwner. The values are read afresh from the transfers each time.
    TransferValues& Transfer() override;
    HWND ControlWindow() const override;
    CDriverWaitDlg& WaitDialog() override;
    void StopDownload(BYTE letter) override;
    std::string GetProfileString(const char* section, const char* key) override;

private:
    CProgressDlgBase& Dialog(ProgressDialog dialog);
    // The box of a dialog that has it (the package dialogs have none).
    QCheckBox* Box(ProgressDialog dialog, bool powerOff);
    // An upload stopped in a dialog reaches the upload once the dialog is done with it.
    void PassUploadStop();

    CLinkwardCtrl& m_control;
    TransferValues m_values;
    CInfoFileDlg m_info;
    CFileTransferDlg m_file;
    CMultiTransferDlg m_multi;
    CUpgradeDlg m_upgrade;
    CDriverWaitDlg m_wait;
};
