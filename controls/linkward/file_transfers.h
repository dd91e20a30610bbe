// file_transfers.h: the driver's file transfers as the frame protocol and the driver's window see
// them: downloads and uploads behind the link's FileTransfer hooks, the window messages that move
// them, and the member's cancel and skip from the progress dialogs.
#pragma once

#include "controls/linkward/downloader.h"
#include "controls/linkward/uploader.h"

class FileTransfers final : public FileTransfer {
public:
    FileTransfers(HostLink& link, CommandSender& sender, DriverPort& port);

    // The dialogs (none: nothing is shown).
    void SetView(TransferProgressView* view) { flags_.view = view != nullptr ? view : &noView_; }

    // FileTransfer.
    void OpenDownload(const ReceivedFrame& control) override { download_.OpenDownload(control); }
    void ReceiveDownloadData(const ReceivedFrame& data) override { download_.ReceiveData(data); }
    void FileCommand(const ReceivedFrame& control) override { download_.FileCommand(control); }
    void PositionResumed() override { download_.NotifyProgressDialog('B', 0); }
    DWORD ResumeLimit() override { return download_.ResumeLimit(); }
    bool StoppingDownload(BYTE) override { return flags_.cancel || flags_.skip; }
    bool DownloadingToTempFolder() override { return download_.Temporary(); }
    void CloseFiles() override;
    void BeginUpload(const std::string& record, DWORD total) override { upload_.Begin(record, total); }
    void HideWaitDialog() override { flags_.view->HideWait(); }

    // The transfer messages of the driver's window; false for any other message.
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The member pressed Cancel (skip false) or Next (skip true) in a progress dialog.
    void MemberStops(bool skip);

    const TransferFlags& Flags() const { return flags_; }
    const TransferHeader& DownloadHeader() const { return download_.Header(); }
    const std::string& DownloadPath() const { return download_.Path(); }
    const TransferHeader& UploadHeader() const { return upload_.Header(); }

private:
    void HideProgressDialogs();

    HostLink& link_;
    NoProgressView noView_;
    TransferFlags flags_;
    Downloader download_;
    Uploader upload_;
};
