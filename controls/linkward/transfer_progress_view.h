// transfer_progress_view.h: what the file transfers need of the progress dialogs and the wait
// dialog: show, hide, notify, and read the end-of-transfer boxes. The driver control hands in the
// dialogs; until it does, transfers run with no view (NoProgressView).
#pragma once

#include "platform/core/wintypes.h"

#include <string_view>

enum class ProgressDialog { InfoFile, FileTransfer, MultiTransfer, Upgrade };

class TransferProgressView {
public:
    // Centres and shows the dialog.
    virtual void ShowDialog(ProgressDialog dialog) = 0;
    virtual void HideDialog(ProgressDialog dialog) = 0;
    virtual bool IsDialogVisible(ProgressDialog dialog) = 0;
    // WM_PROGRESSDLG(code, value) to the dialog.
    virtual void Notify(ProgressDialog dialog, WPARAM code, LPARAM value) = 0;
    // The disconnect-when-done and power-off boxes of the dialog.
    virtual bool DisconnectWhenDone(ProgressDialog dialog) = 0;
    virtual bool PowerOffWhenDone(ProgressDialog dialog) = 0;
    // Unchecks the disconnect-when-done box of the dialog, where it has one.
    virtual void ClearDisconnectWhenDone(ProgressDialog dialog) = 0;
    // The wait dialog, centred, with its text.
    virtual void ShowWait(std::string_view text) = 0;
    virtual void HideWait() = 0;
    // The dialog's Cancel button, as if the member pressed it.
    virtual void PressCancel(ProgressDialog dialog) = 0;

protected:
    ~TransferProgressView() = default;
};

class NoProgressView final : public TransferProgressView {
public:
    void ShowDialog(ProgressDialog) override {}
    void HideDialog(ProgressDialog) override {}
    bool IsDialogVisible(ProgressDialog) override { return false; }
    void Notify(ProgressDialog, WPARAM, LPARAM) override {}
    bool DisconnectWhenDone(ProgressDialog) override { return false; }
    bool PowerOffWhenDone(ProgressDialog) override { return false; }
    void ClearDisconnectWhenDone(ProgressDialog) override {}
    void ShowWait(std::string_view) override {}
    void HideWait() override {}
    void PressCancel(ProgressDialog) override {}
};

// What the download and the upload share: the member's cancel and skip, the running transfer's
// file count (which picks the dialog) and the view.
struct TransferFlags {
    bool cancel = false;
    bool skip = false;
    bool running = false;
    int files = 1;
    TransferProgressView* view = nullptr;

    ProgressDialog FileDialog() const {
        return files > 1 ? ProgressDialog::MultiTransfer : ProgressDialog::FileTransfer;
    }
};
