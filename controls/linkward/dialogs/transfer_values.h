// transfer_values.h: what the progress dialogs read of the transfer under way and ask of the driver
// that owns them. The transfer code writes the values; the dialogs set only the two request flags.
#pragma once

#include "controls/linkward/driver_messages.h"

#include <string>

class CDriverWaitDlg;

// To a progress dialog from the transfer code: wParam is a command letter (or 64), lParam 0. The
// dialogs answer with WM_HIDEPROGRESS to the driver.
constexpr UINT WM_PROGRESSDLG = 1032;

// The transfer kind while an upload runs; any other kind is a download.
constexpr BYTE kTransferUpload = 'B';

struct TransferValues {
    LONG fileSize = 0; // 0: no transfer, the dialogs ignore every command
    LONG downloadPosition = 0;
    LONG uploadPosition = 0;
    BYTE transferKind = 'A';
    std::string hostName;  // CP949, as the host gave it (an upload's name as sent)
    std::string localPath; // CP949, the download's path on disk
    WORD fileCount = 0;
    WORD filesRemaining = 0; // counts the current file
    LONG batchTotal = 0;
    LONG batchRemaining = 0; // bytes still to come when the current file began
    bool transferRunning = false;
    bool cancelRequested = false;
    bool nextFileRequested = false;

    bool Uploading() const { return transferKind == kTransferUpload; }
    LONG Position() const { return Uploading() ? uploadPosition : downloadPosition; }
};

class ProgressDialogOwner {
public:
    virtual TransferValues& Transfer() = 0;
    // Where WM_HIDEPROGRESS is posted.
    virtual HWND ControlWindow() const = 0;
    virtual CDriverWaitDlg& WaitDialog() = 0;
    // The member stopped a download ('B' cancel, 'A' on to the next file): tell the host, set the
    // download letter to '1', and cut the download file at its position and close it.
    virtual void StopDownload(BYTE letter) = 0;
    // A value of the main client's profile (CP949).
    virtual std::string GetProfileString(const char* section, const char* key) = 0;

protected:
    ~ProgressDialogOwner() = default;
};
