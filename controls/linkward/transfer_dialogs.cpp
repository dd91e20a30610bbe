// transfer_dialogs.cpp: the driver's progress dialogs and wait box behind the transfers' view, with
// the transfer values they read taken from the session's link state and current files.
#include "controls/linkward/transfer_dialogs.h"

#include "controls/linkward/linkward_ctrl.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QTimer>

// Stands between the file transfers and the dialog windows and passes calls both ways. Calls from
// the transfers name a ProgressDialog, which Dialog() turns into one of four windows. Calls from
// the dialogs read the session through Transfer() and send the member's stop back through
// WaitDialog() or StopDownload(). Both directions share m_values, which is declared before the
// dialogs and so exists when they are given *this.
TransferDialogs::TransferDialogs(CLinkwardCtrl& control)
    : m_control(control), m_info(*this, &control), m_file(*this, &control), m_multi(*this, &control),
      m_upgrade(*this, &control), m_wait(&control) {
    for (CProgressDlgBase* dialog :
         {static_cast<CProgressDlgBase*>(&m_info), static_cast<CProgressDlgBase*>(&m_file),
          static_cast<CProgressDlgBase*>(&m_multi), static_cast<CProgressDlgBase*>(&m_upgrade)}) {
        dialog->hide();
        dialog->SendMessage(WM_PROGRESSDLG, 'E', 0);
    }
    m_wait.hide();
}

CProgressDlgBase& TransferDialogs::Dialog(ProgressDialog dialog) {
    switch (dialog) {
    case ProgressDialog::InfoFile:
        return m_info;
    case ProgressDialog::FileTransfer:
        return m_file;
    case ProgressDialog::MultiTransfer:
        return m_multi;
    case ProgressDialog::Upgrade:
        break;
    }
    // Upgrade leaves the switch to arrive here, so the function has a window to return on every
    // path.
    return m_upgrade;
}

void TransferDialogs::ShowDialog(ProgressDialog dialog) {
    CProgressDlgBase& window = Dialog(dialog);
    // Centred while still hidden, so the window does not appear in one place and then jump.
    CenterWindow(window);
    window.show();
}

void TransferDialogs::HideDialog(ProgressDialog dialog) {
    Dialog(dialog).hide();
}

bool TransferDialogs::IsDialogVisible(ProgressDialog dialog) {
    return Dialog(dialog).isVisible();
}

void TransferDialogs::Notify(ProgressDialog dialog, WPARAM code, LPARAM value) {
    Dialog(dialog).SendMessage(WM_PROGRESSDLG, code, value);
}

// Returns null for the InfoFile and Upgrade dialogs. The callers read that as an unchecked box, or
// as nothing to clear.
QCheckBox* TransferDialogs::Box(ProgressDialog dialog, bool powerOff) {
    if (dialog == ProgressDialog::FileTransfer) {
        return powerOff ? m_file.PowerOffBox() : m_file.AutoCloseBox();
    }
    if (dialog == ProgressDialog::MultiTransfer) {
        return powerOff ? m_multi.PowerOffBox() : m_multi.AutoCloseBox();
    }
    return nullptr;
}

bool TransferDialogs::DisconnectWhenDone(ProgressDialog dialog) {
    const QCheckBox* box = Box(dialog, false);
    return box != nullptr && box->isChecked();
}

void TransferDialogs::ClearDisconnectWhenDone(ProgressDialog dialog) {
    if (QCheckBox* box = Box(dialog, false)) {
        box->setChecked(false);
    }
}

bool TransferDialogs::PowerOffWhenDone(ProgressDialog dialog) {
    const QCheckBox* box = Box(dialog, true);
    return box != nullptr && box->isChecked();
}

void TransferDialogs::ShowWait(std::string_view text) {
    m_wait.SetText(std::string(text));
    m_wait.CenterAndShow();
}

void TransferDialogs::HideWait() {
    m_wait.hide();
}

// reject() is also what Escape triggers in a QDialog, so a cancel from code and one from the
// keyboard take the same path.
void TransferDialogs::PressCancel(ProgressDialog dialog) {
    Dialog(dialog).reject();
}

// Refreshes and returns the same object on each call, so a reference kept from an earlier call
// sees the new values too. cancelRequested and nextFileRequested are left alone here, because
// PassUploadStop still has to read them.
TransferValues& TransferDialogs::Transfer() {
    FileTransfers& transfers = m_control.Session().Transfers();
    const LinkState& state = m_control.Session().Link().State();
    m_values.transferKind = state.transferKind;
    m_values.downloadPosition = static_cast<LONG>(state.downloadPosition);
    m_values.uploadPosition = static_cast<LONG>(state.uploadPosition);
    // The direction is asked of the values just refreshed, so transferKind has to be copied before
    // this point.
    const TransferHeader& header =
        m_values.Uploading() ? transfers.UploadHeader() : transfers.DownloadHeader();
    m_values.fileSize = static_cast<LONG>(header.size);
    m_values.hostName = header.name;
    m_values.localPath = transfers.DownloadPath();
    m_values.fileCount = header.files;
    m_values.filesRemaining = header.left;
    m_values.batchTotal = static_cast<LONG>(header.total);
    m_values.batchRemaining = static_cast<LONG>(header.bytesLeft);
    m_values.transferRunning = transfers.Flags().running;
    return m_values;
}

HWND TransferDialogs::ControlWindow() const {
    return m_control.GetSafeHwnd();
}

CDriverWaitDlg& TransferDialogs::WaitDialog() {
    // Every Cancel and Next passes here just before the dialog records its request.
    m_values.cancelRequested = false;
    m_values.nextFileRequested = false;
    if (m_values.Uploading()) {
        // The zero timer fires once control is back in the event loop, after the dialog has set
        // its flag; calling PassUploadStop directly would find both flags still false. With m_wait
        // as context, the pending call is dropped if the dialogs are destroyed first.
        QTimer::singleShot(0, &m_wait, [this] { PassUploadStop(); });
    }
    return m_wait;
}

void TransferDialogs::PassUploadStop() {
    if (m_values.cancelRequested || m_values.nextFileRequested) {
        // The argument is true for going on to the next file and false for a cancel. When both
        // flags are set, the cancel wins.
        m_control.Session().Transfers().MemberStops(!m_values.cancelRequested);
    }
}

void TransferDialogs::StopDownload(BYTE letter) {
    // Letter 'A' maps to the same true that PassUploadStop passes for the next file; any other
    // letter is passed as a cancel.
    m_control.Session().Transfers().MemberStops(letter == 'A');
}

std::string TransferDialogs::GetProfileString(const char* section, const char* key) {
    return m_control.GetProfileString(section, key, "");
}
