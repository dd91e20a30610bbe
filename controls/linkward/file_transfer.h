// file_transfer.h: where the frame protocol hands file transfers over to the download and upload
// code. The link runs without one until that code is attached; frames meant for it are then left
// alone (acknowledged where the protocol says so).
#pragma once

#include "controls/linkward/frame_receiver.h"

#include <string>

class FileTransfer {
public:
    // Control 'E' naming a download letter ('M', 'N', 'b', 'j', 'm', 'n', 'o').
    virtual void OpenDownload(const ReceivedFrame& control) = 0;
    // A good data frame of a download letter in receive mode 'E'.
    virtual void ReceiveDownloadData(const ReceivedFrame& data) = 0;
    // Control 'I'.
    virtual void FileCommand(const ReceivedFrame& control) = 0;
    // Control 'F' moved the positions: the progress dialog in use learns it.
    virtual void PositionResumed() = 0;
    // How far control 'F' may move the download position.
    virtual DWORD ResumeLimit() = 0;
    // While a transfer of 'M' or 'o' is cancelled or a file skipped, its errors are not reported.
    virtual bool StoppingDownload(BYTE letter) = 0;
    // Whether downloads go to the temporary folder; requests are dropped meanwhile.
    virtual bool DownloadingToTempFolder() = 0;
    // The line is dropped or the transfer ended: the download file is cut at its position and
    // closed, the upload file closed, and the kinds of the current download forgotten.
    virtual void CloseFiles() = 0;
    // An 'E' or 'R' request announced its file list; total is the bytes of the files found.
    virtual void BeginUpload(const std::string& record, DWORD total) = 0;
    virtual void HideWaitDialog() = 0;

protected:
    ~FileTransfer() = default;
};

// Data letters that carry files and streams.
bool IsDownloadLetter(BYTE letter);
