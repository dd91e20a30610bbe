// file_transfer_dlg.h: CFileTransferDlg, the progress of a single download or upload, with the
// boxes that ask for the end of the session and a power-off after a download, and Cancel.
#pragma once

#include "controls/linkward/dialogs/progress_dlg.h"

class QCheckBox;
class QPushButton;

class CFileTransferDlg : public CProgressDlgBase {
public:
    static constexpr int kTemplateId = 201;
    static constexpr int kNameId = 204;
    static constexpr int kTimeId = 205;
    static constexpr int kBytesId = 206;
    static constexpr int kAutoCloseId = 203;
    static constexpr int kPowerOffId = 207;
    static constexpr int kBoxFrameId = 218;
    static constexpr int kPlaceholderId = 1001;
    static constexpr int kBarId = 503;

    explicit CFileTransferDlg(ProgressDialogOwner& owner, QWidget* parent = nullptr);

    // Read by the transfer code when a download ends.
    QCheckBox* AutoCloseBox() const { return m_pAutoClose; }
    QCheckBox* PowerOffBox() const { return m_pPowerOff; }

    // Cancel (also Escape).
    void reject() override;

protected:
    void OnProgressCommand(WPARAM command) override;

private:
    void Update();

    ForwardBar m_bar;
    LONG m_lStart = 0;
    QCheckBox* m_pAutoClose;
    QCheckBox* m_pPowerOff;
    QWidget* m_pBoxFrame;
};
