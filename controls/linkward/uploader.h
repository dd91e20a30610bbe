// uploader.h: the sending side of file transfers: the file list of an 'E' or 'R' request, kept
// here for the whole upload, sent one file at a time (transfer start, header, resume position,
// blocks of 1024 bytes, file done) and ended with the notice to the service window.
#pragma once

#include "controls/linkward/command_sender.h"
#include "controls/linkward/transfer_file.h"
#include "controls/linkward/transfer_header.h"
#include "controls/linkward/transfer_progress_view.h"

#include <vector>

class Uploader {
public:
    // What UploadStep returns.
    static constexpr int kWait = 0;
    static constexpr int kGoOn = 1;
    static constexpr int kDone = 3;
    static constexpr int kFailed = 4;

    Uploader(HostLink& link, DriverPort& port, TransferFlags& flags)
        : link_(link), port_(port), flags_(flags) {}

    // The request's record: the file count and the full paths, each followed by "|".
    void Begin(const std::string& record, DWORD total);
    int UploadStep();
    // WM_UPLOADNEXT.
    void OnUploadNext();
    void Close() { file_.Close(); }
    // The current file, as the progress dialogs show it.
    const TransferHeader& Header() const { return header_; }

private:
    int StepStart();
    int StepBlock();
    int StepFileDone();
    int StepEnd(bool cancelled);
    int Fail(const char* format);
    void NotifyDialog() { flags_.view->Notify(flags_.FileDialog(), 'B', 0); }

    HostLink& link_;
    DriverPort& port_;
    TransferFlags& flags_;
    TransferFile file_;
    std::vector<std::string> paths_;
    std::string path_;
    TransferHeader header_;
    BYTE step_ = 'A';
    bool resumeSent_ = false;
};
